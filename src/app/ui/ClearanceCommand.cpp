#include "app/ui/ClearanceCommand.h"

#include "app/ClearanceTool.h"
#include "app/ui/MainFrame.h"
#include "app/ui/RibbonCommands.h"
#include "model/ModelData.h"
#include "model/WindowPlacement.h"
#include "view/ui/ClearanceTool.h"
#include "view/ui/MainView.h"

#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

namespace {

// The "Design Tools" panel's button bar, made when the page has none.
wxRibbonButtonBar* DesignToolsBar(wxRibbonPage* page)
{
    for (wxWindow* child : page->GetChildren()) {
        auto* panel = wxDynamicCast(child, wxRibbonPanel);
        if (!panel || panel->GetLabel() != "Design Tools") continue;
        for (wxWindow* inner : panel->GetChildren())
            if (auto* bar = wxDynamicCast(inner, wxRibbonButtonBar)) return bar;
    }
    return new wxRibbonButtonBar(new wxRibbonPanel(page, wxID_ANY, "Design Tools"));
}

} // namespace

void AddConductorClearanceCommand(CMainFrame& frame, wxRibbonPage* tools)
{
    wxRibbonButtonBar* bar = DesignToolsBar(tools);
    bar->AddButton(ID_CONDUCTORCLEARANCE, "Conductor Clearance", RibbonIcon(wxART_FIND));
    // Disabled without a model whose first configuration exists, and while a
    // stop waits for a worker.
    bar->Bind(
        wxEVT_UPDATE_UI,
        [&frame](wxUpdateUIEvent& e) { e.Enable(HasFirstConfiguration(frame.Document().Model()) && !frame.App().IsStopping()); },
        ID_CONDUCTORCLEARANCE);
    BindCommand(frame, ID_CONDUCTORCLEARANCE, [&frame] { ShowConductorClearance(frame); });
}

CClearanceTool* FindConductorClearance(const CMainFrame& frame)
{
    for (wxWindow* child : frame.GetChildren())
        if (auto* tool = dynamic_cast<CClearanceTool*>(child)) return tool;
    return nullptr;
}

CClearanceTool* ShowConductorClearance(CMainFrame& frame)
{
    if (!HasFirstConfiguration(frame.Document().Model())) return nullptr;
    CClearanceTool* tool = FindConductorClearance(frame);
    if (!tool) tool = new CClearanceTool(&frame, frame.App(), frame.View());
    // Back onto the primary screen, size unchanged.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const wxRect r = tool->GetRect();
    const ScreenRect moved = MoveRectOntoScreen({screen.x, screen.y, screen.GetRight() + 1, screen.GetBottom() + 1},
                                                {r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1});
    tool->Move(moved.left, moved.top);
    tool->Show();
    tool->Raise();
    return tool;
}

void DestroyConductorClearance(CMainFrame& frame)
{
    if (CClearanceTool* tool = FindConductorClearance(frame)) delete tool;
}
