#include "view/ui/PrintCommands.h"

#include "ui/CommandTable.h"
#include "ui/RibbonCommands.h"
#include "view/MainViewState.h"
#include "view/ui/MainView.h"

#include <wx/ribbon/buttonbar.h>

void BindPrintCommands(wxWindow* frame, std::function<CMainView*()> view)
{
    for (const int id : {kCmdPrint, kCmdQuickPrint, kCmdPrintPreview, kCmdPrintPreviewCycle}) {
        BindCommand(*frame, id, [view, id] {
            if (CMainView* target = view ? view() : nullptr) target->RunCommand(id);
        });
    }
    // "Print Preview" carries a check mark while the view's preview is shown.
    wxRibbonButtonBar* bar = FindCommandBar(frame, kCmdPrintPreview);
    if (!bar) return;
    bar->Bind(
        wxEVT_UPDATE_UI,
        [view](wxUpdateUIEvent& e) {
            CMainView* target = view ? view() : nullptr;
            e.Check(target && target->IsPreviewShown());
            e.Skip(); // the frame's rule enables it
        },
        kCmdPrintPreview);
}
