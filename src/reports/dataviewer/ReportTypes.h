#pragma once
// The data viewer's vocabulary: the 22 report types and "None" (the item index
// of the type list is the type number), each type's columns (TableColumn:
// heading, profile key under "ReportViewer", default width, alignment, numeric
// sort, bold over 1.0), its empty text, when it is rebuilt, and which column
// names the rows that the main view highlights.

#include "model/TableColumn.h"

#include <string>
#include <vector>

class CModelData;

inline constexpr int kReportTypeCount = 23; // "None" and types 1 to 22
inline constexpr const char* kDataViewerSection = "ReportViewer";

enum ReportType : int {
    RT_NONE = 0,
    RT_JOINTS = 1,
    RT_MEMBERS = 2,
    RT_JOINT_LOADS = 3,
    RT_ANALYSIS_LOG = 4,
    RT_DISPLACEMENTS = 5,
    RT_MEMBER_FORCES = 6,
    RT_RESTRAINT_FORCES = 7,
    RT_EQUILIBRIUM = 8,
    RT_SUMMARY_AXIAL = 9,
    RT_SUMMARY_COMBINED = 10,
    RT_WEIGHT = 11,
    RT_LIMIT = 12,
    RT_CVA_FACTORS = 13,
    RT_CVA_FAILURES = 14,
    RT_WORKER_LOAD = 15,
    RT_CONNECTION = 16,
    RT_RUPTURE = 17,
    RT_STITCH = 18,
    RT_FOOTING = 19,
    RT_SECONDARY = 20,
    RT_STIFFNESS = 21,
    RT_REDUNDANTS = 22,
};

// The combo text of a type ("None" for 0); "" outside 0 to 22.
const char* ReportTypeName(int type);
// The type whose name equals the text; -1 for none.
int ReportTypeFromName(const std::string& name);
// The list's text for a type without rows.
const char* ReportEmptyText(int type);
// The columns of a type as the list shows them. Types 5 and 6 depend on the
// model: "Joint Displacements" has 8 columns for a frame model and 5 otherwise;
// "Member Forces" 14 for a frame model, 5 for a truss model, 4 without a model.
std::vector<TableColumn> ReportColumns(int type, const CModelData* model);
// Whether an update rebuilds the shown type.
bool RebuiltAfterAnalysis(int type);
bool RebuiltOnTrackedConfigChange(int type);
// The column whose texts name the selected rows for the main view (member or
// group labels), or -1 when the type names none.
int SelectedLabelColumn(int type);
// Whether the cell shows bold: its column is marked and its leading value is
// above 1.0.
bool IsBoldCell(int type, int column, const std::string& text);
// The layouts whose widths may be saved: the column count of a type's set (for
// types 5 and 6 any of their layouts' counts); types 4 and 11 to 22 accept any.
bool CanSaveWidths(int type, int columnCount);
