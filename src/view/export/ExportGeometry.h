#pragma once
// What the exports take from the view: the display list, the plot options
// that filter members, the substructure and the clearance envelope. Also the
// distinct projected lines of a display list, a small builder of the member
// plot of a configuration at fixed angles, and the clock that dates exports.

#include "view/Plot.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CConfig;

// A projected point of a collected line (projected inches, y downward).
struct DoublePoint {
    double x = 0.0;
    double y = 0.0;
};

struct ProjectedLine {
    DoublePoint start;
    DoublePoint end;
};

// The view's state that the exports read.
struct ExportView {
    const C2DPlot* plot = nullptr;
    // Plot option Member_ShowPrimaryOnly.
    bool primaryOnly = false;
    // The substructure in force: nonzero entry (by joint label) for a joint
    // shown in it. Empty when no substructure is in force.
    std::vector<std::uint8_t> visibleJoints;
    // The clearance envelope lines, inches.
    std::vector<DoubleLine3D> clearanceLines;
};

// Lines shorter than or exactly this (projected inches) are dropped, and ends
// this close count as the same point.
inline constexpr double kDistinctLineTolerance = 0.1;

// Every display-list item that is exactly a C3DLine with both vertices, in
// list order, less the short lines and the duplicates (either direction).
std::vector<ProjectedLine> CollectDistinctLines(const C2DPlot& plot);

// Every C3DLine with both vertices, in list order: their model ends (inches).
std::vector<DoubleLine3D> CollectPlotLines3D(const C2DPlot& plot);

// The local date of an export.
struct ExportDate {
    int year = 1970;  // four digits
    int month = 1;
    int day = 1;
};
using ExportClock = std::function<ExportDate()>;
// Installs the clock the exports read (tests install their own); an empty
// function restores the system clock. Returns the clock installed before.
ExportClock SetExportClock(ExportClock clock);
ExportDate TodayForExport();
// "%y%m%d": two digits each.
std::string FormatExportDate(const ExportDate& date);
