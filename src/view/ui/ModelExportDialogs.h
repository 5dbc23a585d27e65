#pragma once
// The dialogs of the model exports: "Export to SAP 2000 S2K Model" (one
// configuration to a SAP2000 text input) and "Export Joints and Members"
// (the offset-rotation-offset and the choice of the joints-and-members table
// or the Wokel3D input). The writing is the core's (view/export/ModelFiles.h).

#include "view/export/ModelFiles.h"

#include <wx/dialog.h>

#include <array>
#include <functional>
#include <string>

class CConfig;
class CModelData;
class wxChoice;
class wxTextCtrl;

// Asks for a file to save: proposed path (the core's path bytes), wx filter,
// default extension. Returns the chosen path, empty when cancelled. The
// extension is added to the typed name first (a model's Save As adds ".quarb"
// unless the name has a model extension), then an existing file of that final
// name is replaced only when the user agrees; No shows the prompt again.
using SaveFilePrompt =
    std::function<std::string(const std::string& proposed, const std::string& filter, const std::string& extension)>;
std::string PromptSaveFileName(wxWindow* parent, const std::string& proposed, const std::string& filter,
                               const std::string& extension);
// Window tests stand in for the system's file dialog: given the proposed folder
// and name, the path the user chose (empty: cancelled). Returns the previous.
using SaveDialogHook = std::function<wxString(const wxString& folder, const wxString& name)>;
SaveDialogHook SetSaveDialogHook(SaveDialogHook hook);

class CExportSAP2000Dlg : public wxDialog {
public:
    CExportSAP2000Dlg(wxWindow* parent, CModelData* model);

    // The OK button: asks for the file, writes it and closes the dialog with
    // OK; every error is shown and leaves the dialog open. True when written.
    bool OnOk();
    wxChoice* List() const { return list_; }
    SaveFilePrompt prompt;

private:
    CModelData* model_;
    wxChoice* list_ = nullptr;
};

class CExportJMD_Dialog : public wxDialog {
public:
    explicit CExportJMD_Dialog(wxWindow* parent);

    // "Export JMD" (false) and "Export Wokel3D" (true): validates the fields,
    // asks for the file and closes the dialog with OK. True when closed.
    bool OnExport(bool wokel);
    wxTextCtrl* Field(int index) const { return fields_[static_cast<std::size_t>(index)]; }

    JmdTransform transform;
    std::string jmdPath;
    std::string wokelPath;
    SaveFilePrompt prompt;

private:
    std::array<wxTextCtrl*, 7> fields_{};
};

// The view's command: runs the dialog and writes the chosen file of the
// configuration (which may be null: the writer reports it).
void RunJointMemberExport(wxWindow* parent, const CConfig* config);
