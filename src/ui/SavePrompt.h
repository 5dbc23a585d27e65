#pragma once
// The one save prompt of both programs' windows. The typed name gets its
// extension first (compared without regard to case; a model's Save As adds
// ".quarb" unless the name has a model extension), and only then is an
// existing file of that final name replaced, when the user agrees ("The file
// <path> already exists. Do you want to replace it?"); No shows the prompt
// again. The system's dialog is never asked to judge the name itself: it would
// judge it before the extension is added.
//
// Paths are the core's path bytes on both sides (ui/CoreText.h). It needs
// only the base library, so DRQ's windows use it as QUARB9's do.

#include <wx/string.h>

#include <functional>
#include <string>

class wxWindow;

// proposed: the path offered (its folder and name); filter: the dialog's wx
// filter; extension: added when the typed name lacks it (empty: none). The
// chosen path, empty when cancelled.
std::string PromptSaveFileName(wxWindow* parent, const std::string& proposed, const std::string& filter,
                               const std::string& extension, const wxString& title = "Save As");

// Window tests stand in for the system's file dialog: given the proposed folder
// and name, the path the user chose (empty: cancelled). Returns the previous.
using SaveDialogHook = std::function<wxString(const wxString& folder, const wxString& name)>;
SaveDialogHook SetSaveDialogHook(SaveDialogHook hook);
