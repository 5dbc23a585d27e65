#include "app/ui/CalculatorCommands.h"

#include "app/ui/MainFrame.h"
#include "app/ui/RibbonCommands.h"
#include "calculators/ui/RuptureDlg.h"
#include "calculators/ui/SectionCalculatorDlg.h"
#include "calculators/ui/VStringDlg.h"
#include "model/WindowPlacement.h"
#include "reports/ui/ReportCommands.h"

#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/ribbon/buttonbar.h>

namespace {

template <class Tool>
Tool* FindTool(const CMainFrame& frame)
{
    for (wxWindow* child : frame.GetChildren())
        if (auto* tool = dynamic_cast<Tool*>(child)) return tool;
    return nullptr;
}

// Made on first use with the frame as parent; shown, back onto the primary
// screen with its size unchanged, and raised.
template <class Tool>
Tool* ShowTool(CMainFrame& frame)
{
    Tool* tool = FindTool<Tool>(frame);
    if (!tool) tool = new Tool(&frame);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const wxRect r = tool->GetRect();
    const ScreenRect moved = MoveRectOntoScreen({screen.x, screen.y, screen.GetRight() + 1, screen.GetBottom() + 1},
                                                {r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1});
    tool->Move(moved.left, moved.top);
    tool->Show();
    tool->Raise();
    return tool;
}

} // namespace

void AddCalculatorCommands(CMainFrame& frame, wxRibbonButtonBar* bar)
{
    // Before "Select Output" when the bar has it, else at the end.
    std::size_t at = bar->GetButtonCount();
    for (std::size_t i = 0; i < bar->GetButtonCount(); ++i)
        if (bar->GetItemId(bar->GetItem(i)) == ID_SELECT_OUTPUT) at = i;
    bar->InsertButton(at, ID_SECTION_PROPERTY, "Section Property", RibbonIcon(wxART_REPORT_VIEW));
    bar->InsertButton(at + 1, ID_VSTRING_LOAD, "V-String Load", RibbonIcon(wxART_GO_DOWN));
    bar->InsertButton(at + 2, ID_CONNECTION_RUTURE, "Connection Rupture", RibbonIcon(wxART_CUT));
    BindCommand(frame, ID_SECTION_PROPERTY, [&frame] { ShowSectionCalculator(frame); });
    BindCommand(frame, ID_VSTRING_LOAD, [&frame] { ShowVStringCalculator(frame); });
    BindCommand(frame, ID_CONNECTION_RUTURE, [&frame] { ShowRuptureTool(frame); });
}

CCalcSectionPropertyDlg* ShowSectionCalculator(CMainFrame& frame) { return ShowTool<CCalcSectionPropertyDlg>(frame); }
CVStringDlg* ShowVStringCalculator(CMainFrame& frame) { return ShowTool<CVStringDlg>(frame); }
CRuptureDlg* ShowRuptureTool(CMainFrame& frame) { return ShowTool<CRuptureDlg>(frame); }
CCalcSectionPropertyDlg* FindSectionCalculator(const CMainFrame& frame) { return FindTool<CCalcSectionPropertyDlg>(frame); }
CVStringDlg* FindVStringCalculator(const CMainFrame& frame) { return FindTool<CVStringDlg>(frame); }
CRuptureDlg* FindRuptureTool(const CMainFrame& frame) { return FindTool<CRuptureDlg>(frame); }
