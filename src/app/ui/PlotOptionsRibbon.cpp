/*
 * Creates the plot option buttons and routes their commands to the current main view, both from
 * the one id list kButtons, so a button added there is also bound.
 */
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

void AddPlotOptionsPanel(wxRibbonPage* page)
{
    auto* bar = new wxRibbonButtonBar(new wxRibbonPanel(page, wxID_ANY, "Plot Options"));
    for (const int id : kButtons) AddCommandButtons(bar, {id});
}

void BindPlotOptionsCommands(wxWindow* frame, std::function<CMainView*()> view)
{
    for (const int id : kButtons) {
        // Captured by value because the handler outlives this call; view() is asked again at each
        // click, so a null view does nothing.
        BindCommand(*frame, id, [view, id] {
            if (CMainView* v = view()) v->RunCommand(id);
        });
    }
}
