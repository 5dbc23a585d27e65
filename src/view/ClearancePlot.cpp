// The main view's last plot builder: the conductor clearance envelope.

#include "model/Config.h"
#include "model/Services.h"
#include "view/MainViewState.h"

#include <memory>

void CMainViewState::AddConductorClearanceToPlot()
{
    const CConfig* config = GetCurrentConfig();
    if (!config || !config->Model) return;
    if (ClearanceRefresh) {
        LogMessage("CQUARB9View::AddConductorClearanceToPlot() Updating clearance plot list");
        clearance_.Clear();
        DetailsClearancePoints.clear();
        std::vector<const CConductorClearancePlotInfo_V9*> entries;
        if (!clearanceSource_ || !clearanceSource_->GetClearanceList(entries) || entries.empty()) {
            ClearanceRefresh = 0;
            return;
        }
        clearance_.Build(*config, entries);
        ClearanceRefresh = 0;
        // The points the Details pane's clearance modes measure.
        DetailsClearancePoints.reserve(clearance_.Points().size());
        for (const CCInsulatorPoint& p : clearance_.Points())
            DetailsClearancePoints.push_back({p.x, p.y, p.z, p.diameter, p.excluded});
        LogMessage("CQUARB9View::AddConductorClearanceToPlot() Generated %d points, %d lines",
                   static_cast<int>(clearance_.Points().size()), static_cast<int>(clearance_.Lines().size()));
    }
    // Red, one pixel, no member; the vertices carry no joint.
    for (const DoubleLine3D& l : clearance_.Lines()) {
        Vertex* a = plot_.AddVertex(static_cast<float>(l.x1), static_cast<float>(l.y1), static_cast<float>(l.z1));
        Vertex* b = plot_.AddVertex(static_cast<float>(l.x2), static_cast<float>(l.y2), static_cast<float>(l.z2));
        C3DLine* line = plot_.AddObject(std::make_unique<C3DLine>(a, b));
        line->colour = 255;
        line->width = 1;
    }
    if (!clearance_.Lines().empty()) {
        plot_.projectionDirty = 1;
        plot_.extentsDirty = 1;
    }
}
