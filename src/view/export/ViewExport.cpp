/*
 * Gathers the view's state for the exports into one ExportView. The plot is kept by pointer and
 * must outlive the result; the joint flags and clearance lines are held by value.
 */
#include "view/export/ViewExport.h"

#include "view/MainViewState.h"

ExportView MakeExportView(const CMainViewState& state, const C2DPlot& plot, std::vector<DoubleLine3D> clearanceLines)
{
    ExportView view;
    view.plot = &plot;
    view.primaryOnly = state.options.Member_ShowPrimaryOnly != 0;
    if (state.Substructure) {
        // Labels index this directly from 0 through the limit, hence the + 1.
        view.visibleJoints.assign(static_cast<std::size_t>(kJointLabelLimit) + 1, 0);
        for (int label = 0; label <= kJointLabelLimit; ++label)
            view.visibleJoints[static_cast<std::size_t>(label)] = state.IsJointVisible(label) ? 1 : 0;
    }
    view.clearanceLines = std::move(clearanceLines);
    return view;
}
