#include "app/ui/PlotOptionsRibbon.h"

#include "app/ui/RibbonCommands.h"
#include "view/PlotOptionSheetModel.h"
#include "view/ui/MainView.h"

#include <wx/artprov.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

namespace {

struct Button {
    int id;
    const char* label;
};
const Button kButtons[] = {
    {kCmdPlotOptionsJoints, "Joints"},           {kCmdPlotOptionsMembers, "Members"},
    {kCmdPlotOptionsLoads, "Loads"},             {kCmdPlotOptionsWindPanels, "Wind Panels"},
    {kCmdPlotOptionsReactions, "Reactions"},     {kCmdPlotOptionsDeflections, "Deflections"},
    {kCmdPlotOptionsForceStress, "Force / Stress"}, {kCmdPlotOptionsText, "Text"},
};

} // namespace

void AddPlotOptionsPanel(wxRibbonPage* page, std::function<CMainView*()> view)
{
    auto* bar = new wxRibbonButtonBar(new wxRibbonPanel(page, wxID_ANY, "Plot Options"));
    const wxBitmap icon = RibbonIcon(wxART_REPORT_VIEW);
    for (const Button& button : kButtons) {
        bar->AddButton(button.id, button.label, icon);
        if (!view) continue;
        // Greyed while the view shows no model, as its own plot option commands;
        // with one, the frame's rule (no command during a stop) decides.
        const int id = button.id;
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

void BindPlotOptionsCommands(wxWindow* frame, std::function<CMainView*()> view)
{
    for (const Button& button : kButtons) {
        const int id = button.id;
        BindCommand(*frame, id, [view, id] {
            CMainView* v = view();
            if (v && v->State().IsCommandEnabled(id)) v->RunCommand(id);
        });
    }
}
