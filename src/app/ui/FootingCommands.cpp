#include "app/ui/FootingCommands.h"

#include "app/ui/FrameHost.h"
#include "footing/ui/FootingToolDlgs.h"
#include "model/WindowPlacement.h"
#include "ui/CommandTable.h"
#include "ui/RibbonCommands.h"
#include "ui/ToolWindows.h"

#include <wx/display.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

namespace {

// Made on first use with the frame as parent; shown, back onto the primary
// screen with its size unchanged, and raised.
template <class Tool>
Tool* ShowTool(IFrameHost& frame)
{
    Tool* tool = &frame.ToolWindows().Open<Tool>([&frame] { return new Tool(&frame.Frame()); });
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const wxRect r = tool->GetRect();
    const ScreenRect moved = MoveRectOntoScreen({screen.x, screen.y, screen.GetRight() + 1, screen.GetBottom() + 1},
                                                {r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1});
    tool->Move(moved.left, moved.top);
    tool->Show();
    tool->Raise();
    return tool;
}

// The panel's bar: the one that holds the conductor clearance command, or a new
// "Design Tools" panel.
wxRibbonButtonBar* DesignToolsBar(wxRibbonPage* page)
{
    if (wxRibbonButtonBar* bar = FindCommandBar(page, ID_CONDUCTORCLEARANCE)) return bar;
    return new wxRibbonButtonBar(new wxRibbonPanel(page, wxID_ANY, "Design Tools"));
}

} // namespace

void AddFootingCommands(IFrameHost& frame, wxRibbonPage* tools)
{
    AddCommandButtons(DesignToolsBar(tools), {ID_GRILLAGE_FOOTING, ID_PLATE_FOOTING, ID_PAD_PIER_FOOTING});
    BindCommand(frame.Frame(), ID_GRILLAGE_FOOTING, [&frame] { ShowGrillageFooting(frame); });
    BindCommand(frame.Frame(), ID_PLATE_FOOTING, [&frame] { ShowPlateFooting(frame); });
    BindCommand(frame.Frame(), ID_PAD_PIER_FOOTING, [&frame] { ShowPadPierFooting(frame); });
}

CFootingDesignDlg* ShowGrillageFooting(IFrameHost& frame) { return ShowTool<CFootingDesignDlg>(frame); }
CPlateFootingDlg* ShowPlateFooting(IFrameHost& frame) { return ShowTool<CPlateFootingDlg>(frame); }
CPadPierDialog* ShowPadPierFooting(IFrameHost& frame) { return ShowTool<CPadPierDialog>(frame); }
CFootingDesignDlg* FindGrillageFooting(IFrameHost& frame) { return frame.ToolWindows().Find<CFootingDesignDlg>(); }
CPlateFootingDlg* FindPlateFooting(IFrameHost& frame) { return frame.ToolWindows().Find<CPlateFootingDlg>(); }
CPadPierDialog* FindPadPierFooting(IFrameHost& frame) { return frame.ToolWindows().Find<CPadPierDialog>(); }
