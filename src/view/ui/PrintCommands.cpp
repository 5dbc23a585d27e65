#include "view/ui/PrintCommands.h"

#include "ui/RibbonCommands.h"
#include "view/MainViewState.h"
#include "view/ui/MainView.h"

#include <wx/ribbon/buttonbar.h>

void AddPrintCommands(wxWindow* frame, wxRibbonButtonBar* bar, std::function<CMainView*()> view)
{
    struct Command {
        int id;
        const char* label;
    };
    static const Command kCommands[] = {
        {kCmdPrint, "Print"},
        {kCmdQuickPrint, "Quick Print"},
        {kCmdPrintPreview, "Print Preview"},
        {kCmdPrintPreviewCycle, "Print Preview - Cycle Load Cases"},
    };
    for (const Command& command : kCommands) {
        const bool preview = command.id == kCmdPrintPreview || command.id == kCmdPrintPreviewCycle;
        bar->AddButton(command.id, command.label, RibbonIcon(preview ? wxART_FIND : wxART_PRINT));
        const int id = command.id;
        BindCommand(*frame, id, [view, id] {
            if (CMainView* target = view ? view() : nullptr) target->RunCommand(id);
        });
    }
}
