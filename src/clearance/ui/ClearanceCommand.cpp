/*
 * Ties the command to the function that shows the clearance tool, and lets the command table
 * decide when its ribbon button is enabled. The model is tested again when the command runs, so
 * the tool is not shown without a generated first configuration, whatever state the button is in.
 */
#include "clearance/ui/ClearanceCommand.h"

#include "clearance/ClearanceTool.h"
#include "app/Application.h"
#include "ui/FrameHost.h"
#include "ui/CommandTable.h"
#include "ui/RibbonCommands.h"
#include "ui/ToolWindows.h"
#include "model/ModelData.h"
#include "model/WindowPlacement.h"
#include "clearance/ui/ClearanceToolDlg.h"
#include "view/ui/MainView.h"

#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

void BindConductorClearanceCommand(IFrameHost& frame)
{
    BindCommand(frame.Frame(), ID_CONDUCTORCLEARANCE, [&frame] { ShowConductorClearance(frame); });
    wxRibbonButtonBar* bar = FindCommandBar(&frame.Frame(), ID_CONDUCTORCLEARANCE);
    // Without a button bar the command itself stays bound; only the enabling rule is left out.
    if (!bar) return;
    // Disabled without a model whose first configuration exists, and while a
    // stop waits for a worker (the table's rule).
    bar->Bind(
        wxEVT_UPDATE_UI, [&frame](wxUpdateUIEvent& e) { e.Enable(CommandEnabled(frame.App(), ID_CONDUCTORCLEARANCE)); },
        ID_CONDUCTORCLEARANCE);
}

CClearanceTool* ShowConductorClearance(IFrameHost& frame)
{
    if (!HasFirstConfiguration(frame.Document().Model())) return nullptr;
    return &frame.ToolWindows().Show<CClearanceTool>(
        [&frame] { return new CClearanceTool(&frame.Frame(), frame.App(), frame.View()); });
}
