/*
 * Connects the calculator commands to their tool windows. A command bound on the frame calls the
 * matching Show function, which goes through one template to the frame's tool-window registry; the
 * Find functions look in the same registry without creating anything.
 */
#include "app/ui/CalculatorCommands.h"

#include "ui/FrameHost.h"
#include "ui/RibbonCommands.h"
#include "ui/ToolWindows.h"
#include "calculators/ui/RuptureDlg.h"
#include "calculators/ui/SectionCalculatorDlg.h"
#include "calculators/ui/VStringDlg.h"
#include "reports/ui/ReportCommands.h"

#include <wx/artprov.h>
#include <wx/ribbon/buttonbar.h>

namespace {

// Made on first use with the frame as parent; shown on the primary screen and raised.
template <class Tool>
Tool* ShowTool(IFrameHost& frame)
{
    // The registry calls the lambda only when it has to make the window. The returned pointer is
    // borrowed: the frame is the window's parent, so callers must not delete it.
    return &frame.ToolWindows().Show<Tool>([&frame] { return new Tool(&frame.Frame()); });
}

} // namespace

void BindCalculatorCommands(IFrameHost& frame)
{
    // The stored handlers capture the frame by reference, so it must outlive its bindings.
    BindCommand(frame.Frame(), ID_SECTION_PROPERTY, [&frame] { ShowSectionCalculator(frame); });
    BindCommand(frame.Frame(), ID_VSTRING_LOAD, [&frame] { ShowVStringCalculator(frame); });
    BindCommand(frame.Frame(), ID_CONNECTION_RUTURE, [&frame] { ShowRuptureTool(frame); });
}

CCalcSectionPropertyDlg* ShowSectionCalculator(IFrameHost& frame) { return ShowTool<CCalcSectionPropertyDlg>(frame); }
CVStringDlg* ShowVStringCalculator(IFrameHost& frame) { return ShowTool<CVStringDlg>(frame); }
CRuptureDlg* ShowRuptureTool(IFrameHost& frame) { return ShowTool<CRuptureDlg>(frame); }
CCalcSectionPropertyDlg* FindSectionCalculator(IFrameHost& frame) { return frame.ToolWindows().Find<CCalcSectionPropertyDlg>(); }
CVStringDlg* FindVStringCalculator(IFrameHost& frame) { return frame.ToolWindows().Find<CVStringDlg>(); }
CRuptureDlg* FindRuptureTool(IFrameHost& frame) { return frame.ToolWindows().Find<CRuptureDlg>(); }
