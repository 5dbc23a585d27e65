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

void AddPlotOptionsPanel(wxRibbonPage* page)
{
    auto* bar = new wxRibbonButtonBar(new wxRibbonPanel(page, wxID_ANY, "Plot Options"));
    const wxBitmap icon = RibbonIcon(wxART_REPORT_VIEW);
    for (const Button& button : kButtons) bar->AddButton(button.id, button.label, icon);
}

void BindPlotOptionsCommands(wxWindow* frame, std::function<CMainView*()> view)
{
    for (const Button& button : kButtons) {
        const int id = button.id;
        BindCommand(*frame, id, [view, id] {
            CMainView* v = view();
            if (v && v->State().IsCommandEnabled(id)) v->RunCommand(id);
        });
        // Greyed while the view shows no model, as its own plot option commands.
        frame->Bind(
            wxEVT_UPDATE_UI,
            [view, id](wxUpdateUIEvent& e) {
                CMainView* v = view();
                e.Enable(v && v->State().IsCommandEnabled(id));
            },
            id);
    }
}
