#include "app/ui/ClearanceCommand.h"

#include "app/ClearanceTool.h"
#include "app/Application.h"
#include "app/ui/FrameHost.h"
#include "ui/RibbonCommands.h"
#include "ui/ToolWindows.h"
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

void AddConductorClearanceCommand(IFrameHost& frame, wxRibbonPage* tools)
{
    wxRibbonButtonBar* bar = DesignToolsBar(tools);
    bar->AddButton(ID_CONDUCTORCLEARANCE, "Conductor Clearance", RibbonIcon(wxART_FIND));
    // Disabled without a model whose first configuration exists, and while a
    // stop waits for a worker.
    bar->Bind(
        wxEVT_UPDATE_UI,
        [&frame](wxUpdateUIEvent& e) { e.Enable(HasFirstConfiguration(frame.Document().Model()) && !frame.App().IsStopping()); },
        ID_CONDUCTORCLEARANCE);
    BindCommand(frame.Frame(), ID_CONDUCTORCLEARANCE, [&frame] { ShowConductorClearance(frame); });
}

CClearanceTool* ShowConductorClearance(IFrameHost& frame)
{
    if (!HasFirstConfiguration(frame.Document().Model())) return nullptr;
    CClearanceTool* tool = &frame.ToolWindows().Open<CClearanceTool>(
        [&frame] { return new CClearanceTool(&frame.Frame(), frame.App(), frame.View()); });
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
