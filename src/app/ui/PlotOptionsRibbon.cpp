#include "app/ui/PlotOptionsRibbon.h"

#include "ui/CommandTable.h"
#include "ui/RibbonCommands.h"
#include "view/PlotOptionSheetModel.h"
#include "view/ui/MainView.h"

#include <wx/artprov.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

namespace {

// Their labels and picture are the command table's (ui/CommandTable.h).
const int kButtons[] = {
    kCmdPlotOptionsJoints,     kCmdPlotOptionsMembers,     kCmdPlotOptionsLoads,       kCmdPlotOptionsWindPanels,
    kCmdPlotOptionsReactions,  kCmdPlotOptionsDeflections, kCmdPlotOptionsForceStress, kCmdPlotOptionsText,
};

} // namespace

void BindPlotOptionsCommands(wxWindow* frame, std::function<CMainView*()> view)
{
    // The panel's buttons ask their bar before the frame.
    wxRibbonButtonBar* bar = FindCommandBar(frame, kButtons[0]);
    for (const int id : kButtons) {
        BindCommand(*frame, id, [view, id] {
            CMainView* v = view();
            if (v && v->State().IsCommandEnabled(id)) v->RunCommand(id);
        });
        if (!bar) continue;
        // Greyed while the view shows no model, as the view's own plot option
        // commands; with one, the frame's rule (no command during a stop) decides.
        bar->Bind(
            wxEVT_UPDATE_UI,
            [view, id](wxUpdateUIEvent& e) {
                CMainView* v = view();
                const bool enabled = v && v->State().IsCommandEnabled(id);
                e.Enable(enabled);
                if (enabled) e.Skip();
            },
            id);
    }
}
