#pragma once
// The row builders of the data viewer: one per report type, each filling the
// table with the texts of its columns (ReportColumns) in the order it lists
// them. A builder clears the table first, sets the table's type to its own
// number once its preconditions hold (a model, a selected configuration or
// body where the type shows one, results where it shows results), and leaves
// type 0 with no rows otherwise, so the list shows the type's empty text.
//
// config is the configuration or body whose data the configuration-bound
// types show (null: none); the summaries read the whole model. Builders read
// the model and its results and generate configurations and their load data
// on first request: call them on the user-interface thread while no worker
// runs.

#include <string>

class CCapacity;
class CConfig;
class CModelData;
struct ReportTableStruct;
struct SummaryReportDataStruct;

// Builds type 0 to 22 (type 0: an empty table). A type outside that range
// leaves an empty table and returns false.
bool BuildReportRows(int type, CModelData* model, CConfig* config, ReportTableStruct& table);

// The Utilization cell of an axial summary row: the largest of the member
// compression (C) and tension (T) ratios and, with bolts, the bolt shear (S)
// and bearing (B) ratios, capped at 99.999, with the letter of the first of
// C, T, S, B that equals it; empty when none does (a ratio that is no number).
// A member capacity of 0 or less gives 99.999 under a force, else 0.
std::string AxialUtilizationText(const SummaryReportDataStruct& row, const CCapacity* capacity);
