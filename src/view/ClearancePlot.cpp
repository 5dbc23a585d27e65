// The main view's last plot builder: the conductor clearance envelope.

#include "model/Config.h"
#include "model/Services.h"
#include "view/PlotBuilder.h"

#include <memory>

// Rebuilds the envelope only when the refresh flag is set; other calls draw the lines kept from
// the last build. Without a configuration, model or envelope it returns early and leaves the flag
// as it is.
void CPlotBuilder::AddConductorClearanceToPlot()
{
    const CConfig* config = GetCurrentConfig();
    if (!config || !config->Model) return;
    const PlotClearanceState& state = input_.clearance;
    if (!state.envelope) return;
    CClearanceEnvelope& clearance = *state.envelope;
    if (state.refresh && *state.refresh) {
        LogMessage("CQUARB9View::AddConductorClearanceToPlot() Updating clearance plot list");
        clearance.Clear();
        // The measured points go together with the envelope, so the Details modes cannot measure
        // against a previous one.
        if (state.points) state.points->clear();
        std::vector<const CConductorClearancePlotInfo_V9*> entries;
        // With no entries the lists just cleared stay empty. The flag is reset here too, so the
        // source is not asked again until the next refresh request.
        if (!state.source || !state.source->GetClearanceList(entries) || entries.empty()) {
            *state.refresh = 0;
            return;
        }
        clearance.Build(*config, entries);
        *state.refresh = 0;
        // The points the Details pane's clearance modes measure.
        if (state.points) {
            state.points->reserve(clearance.Points().size());
            // Excluded points are copied with their mark rather than dropped, which keeps this
            // list parallel to the envelope's.
            for (const CCInsulatorPoint& p : clearance.Points())
                state.points->push_back({p.x, p.y, p.z, p.diameter, p.excluded});
        }
        LogMessage("CQUARB9View::AddConductorClearanceToPlot() Generated %d points, %d lines",
                   static_cast<int>(clearance.Points().size()), static_cast<int>(clearance.Lines().size()));
    }
    // Red, one pixel, no member; the vertices carry no joint.
    for (const DoubleLine3D& l : clearance.Lines()) {
        Vertex* a = plot_.AddVertex(static_cast<float>(l.x1), static_cast<float>(l.y1), static_cast<float>(l.z1));
        Vertex* b = plot_.AddVertex(static_cast<float>(l.x2), static_cast<float>(l.y2), static_cast<float>(l.z2));
        C3DLine* line = plot_.AddObject(std::make_unique<C3DLine>(a, b));
        line->colour = 255;
        line->width = 1;
    }
    if (!clearance.Lines().empty()) {
        plot_.projectionDirty = 1;
        plot_.extentsDirty = 1;
    }
}
