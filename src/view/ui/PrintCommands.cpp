/*
 * Adds the print buttons to the bar and binds each command on the frame to a handler that passes
 * its id to the view.
 */
#include "view/ui/PrintCommands.h"

#include "ui/CommandTable.h"
#include "ui/RibbonCommands.h"
#include "view/MainViewState.h"
#include "view/ui/MainView.h"

#include <wx/ribbon/buttonbar.h>

void AddPrintCommands(wxWindow* frame, wxRibbonButtonBar* bar, std::function<CMainView*()> view)
{
    AddCommandButtons(bar, {kCmdPrint, kCmdQuickPrint, kCmdPrintPreview, kCmdPrintPreviewCycle});
    for (const int id : {kCmdPrint, kCmdQuickPrint, kCmdPrintPreview, kCmdPrintPreviewCycle}) {
        // Captured by value, because the handlers outlive this call.
        BindCommand(*frame, id, [view, id] {
            if (CMainView* target = view ? view() : nullptr) target->RunCommand(id);
        });
    }
}
