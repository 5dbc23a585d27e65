/*
 * Connects the footing commands to their design windows. Each handler calls a Show function, and
 * all of these share one template that asks the frame's tool-window registry for the window; the
 * Find functions query that registry and leave a missing window unmade.
 */
#include "app/ui/FootingCommands.h"

#include "ui/FrameHost.h"
#include "footing/ui/FootingToolDlgs.h"
#include "ui/CommandTable.h"
#include "ui/RibbonCommands.h"
#include "ui/ToolWindows.h"

#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

namespace {

// Made on first use with the frame as parent; shown on the primary screen and raised.
template <class Tool>
Tool* ShowTool(IFrameHost& frame)
{
    // The window type selects the registry entry, so Show and Find must name the same class to
    // reach the same window. Callers get a pointer they do not own.
    return &frame.ToolWindows().Show<Tool>([&frame] { return new Tool(&frame.Frame()); });
}

} // namespace

void BindFootingCommands(IFrameHost& frame)
{
    // Binding creates no window; the work waits until the command arrives, when the captured frame
    // reference must still be valid.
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
