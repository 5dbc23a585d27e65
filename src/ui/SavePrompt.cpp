/*
 * Asks for a file name in a loop until the user cancels or a completed path passes the replace
 * question. Each answer comes from the installed hook or the system dialog and then takes the same
 * route through the extension and the question.
 */
#include "ui/SavePrompt.h"

#include "model/SafeFile.h"
#include "ui/CoreText.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {
SaveDialogHook g_saveDialogHook;
}

SaveDialogHook SetSaveDialogHook(SaveDialogHook hook)
{
    SaveDialogHook previous = std::move(g_saveDialogHook);
    g_saveDialogHook = std::move(hook);
    return previous;
}

std::string PromptSaveFileName(wxWindow* parent, const std::string& proposed, const std::string& filter,
                               const std::string& extension, const wxString& title)
{
    const wxFileName start(FromCorePath(proposed));
    wxString folder = start.GetPath(), name = start.GetFullName();
    for (;;) {
        wxString chosen;
        if (g_saveDialogHook) {
            chosen = g_saveDialogHook(folder, name);
        } else {
            // No overwrite prompt here: it would judge the name before the
            // extension is added.
            wxFileDialog dialog(parent, title, folder, name, wxString::FromUTF8(filter), wxFD_SAVE);
            if (dialog.ShowModal() == wxID_OK) chosen = dialog.GetPath();
        }
        if (chosen.empty()) return {};
        const std::string typed = ToCorePath(chosen);
        const std::string path = extension == "quarb" ? WithModelExtension(typed) : WithFileExtension(typed, extension);
        if (ConfirmReplacingFile(path)) return path;
        // The next round starts from the name as typed, not from the completed path, so the user
        // sees their own text again and the extension is worked out afresh.
        const wxFileName again(chosen);
        folder = again.GetPath();
        name = again.GetFullName();
    }
}
