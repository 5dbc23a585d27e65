#pragma once
// What the exports read of the main view: its own plot (the display list the
// window paints), its "primary members only" option, the substructure in force
// and the clearance envelope lines it holds.

#include "view/export/ExportGeometry.h"

#include <vector>

class CMainViewState;

ExportView MakeExportView(const CMainViewState& state, const C2DPlot& plot,
                          std::vector<DoubleLine3D> clearanceLines = {});
