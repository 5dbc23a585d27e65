#include "ui/RibbonCommands.h"

#include "app/Application.h"
#include "app/ModelToolGuard.h"
#include "ui/CommandTable.h"

#include <wx/ribbon/buttonbar.h>

void BindCommand(wxEvtHandler& handler, int id, std::function<void()> action)
{
    // No exception leaves a command: it is shown and the program goes on.
    handler.Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [action](wxRibbonButtonBarEvent&) { RunGuardedCommand(action); }, id);
    handler.Bind(wxEVT_MENU, [action](wxCommandEvent&) { RunGuardedCommand(action); }, id);
}

void BindDocumentCommand(wxEvtHandler& frame, CApplication& app, wxRibbonButtonBar* bar, int id,
                         std::function<void()> action)
{
    // The command table's rule: the document's, and no stop pending.
    const auto enabled = [&app, id] { return CommandEnabled(app, id); };
    BindCommand(frame, id, [enabled, action] {
        if (enabled()) action();
    });
    bar->Bind(wxEVT_UPDATE_UI, [enabled](wxUpdateUIEvent& e) { e.Enable(enabled()); }, id);
}
