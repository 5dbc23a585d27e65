/*
 * Ties command ids to actions, so that a ribbon button and a menu item with the same id run the
 * same guarded code. Document commands add one availability test, shared by the button's look and
 * the command itself.
 */
#include "app/ui/RibbonCommands.h"

#include "app/Application.h"
#include "app/DocumentCommands.h"
#include "app/ModelToolGuard.h"
#include "app/ui/MainFrame.h"

#include <wx/ribbon/buttonbar.h>

wxBitmap RibbonIcon(const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, wxSize(32, 32)); }

void BindCommand(wxEvtHandler& handler, int id, std::function<void()> action)
{
    // No exception leaves a command: it is shown and the program goes on.
    handler.Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [action](wxRibbonButtonBarEvent&) { RunGuardedCommand(action); }, id);
    handler.Bind(wxEVT_MENU, [action](wxCommandEvent&) { RunGuardedCommand(action); }, id);
}

void BindDocumentCommand(CMainFrame& frame, wxRibbonButtonBar* bar, int id, std::function<void()> action)
{
    const auto enabled = [&frame, id] {
        return !frame.App().IsStopping() && IsDocumentCommandEnabled(frame.Document(), id);
    };
    // Tested again on running: the button's state may be stale, and a menu event does not pass
    // through the button.
    BindCommand(frame, id, [enabled, action] {
        if (enabled()) action();
    });
    bar->Bind(wxEVT_UPDATE_UI, [enabled](wxUpdateUIEvent& e) { e.Enable(enabled()); }, id);
}
