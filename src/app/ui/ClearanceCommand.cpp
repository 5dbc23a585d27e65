#include "app/ui/ClearanceCommand.h"

#include "app/ClearanceTool.h"
#include "app/Application.h"
#include "app/ui/FrameHost.h"
#include "ui/CommandTable.h"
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

// The bar that holds the command's button (the frame's "Design Tools" panel),
// made with the panel when the frame has none.
wxRibbonButtonBar* DesignToolsBar(wxRibbonPage* page)
{
    if (wxRibbonButtonBar* bar = FindCommandBar(page, ID_CONDUCTORCLEARANCE)) return bar;
    auto* bar = new wxRibbonButtonBar(new wxRibbonPanel(page, wxID_ANY, "Design Tools"));
    AddCommandButtons(bar, {ID_CONDUCTORCLEARANCE});
    return bar;
}

} // namespace

void AddConductorClearanceCommand(IFrameHost& frame, wxRibbonPage* tools)
{
    wxRibbonButtonBar* bar = DesignToolsBar(tools);
    // Disabled without a model whose first configuration exists, and while a
    // stop waits for a worker (the table's rule).
    bar->Bind(
        wxEVT_UPDATE_UI, [&frame](wxUpdateUIEvent& e) { e.Enable(CommandEnabled(frame.App(), ID_CONDUCTORCLEARANCE)); },
        ID_CONDUCTORCLEARANCE);
    BindCommand(frame.Frame(), ID_CONDUCTORCLEARANCE, [&frame] { ShowConductorClearance(frame); });
}

CClearanceTool* ShowConductorClearance(IFrameHost& frame)
{
    if (!HasFirstConfiguration(frame.Document().Model())) return nullptr;
    return &frame.ToolWindows().Show<CClearanceTool>(
        [&frame] { return new CClearanceTool(&frame.Frame(), frame.App(), frame.View()); });
}
