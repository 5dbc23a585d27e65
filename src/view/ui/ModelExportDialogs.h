#pragma once
// The dialogs of the model exports: "Export to SAP 2000 S2K Model" (one
// configuration to a SAP2000 text input) and "Export Joints and Members"
// (the offset-rotation-offset and the choice of the joints-and-members table
// or the Wokel3D input). The writing is the core's (view/export/ModelFiles.h).

#include "ui/SavePrompt.h"
#include "view/export/ModelFiles.h"

#include <wx/dialog.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

class IActiveDocument;

class CConfig;
class CModelData;
class wxChoice;
class wxTextCtrl;

// How the export dialogs ask for their file (PromptSaveFileName, ui/SavePrompt.h,
// unless a test puts its own answer here): proposed path (the core's path
// bytes), wx filter, default extension; the chosen path, empty when cancelled.
using SaveFilePrompt =
    std::function<std::string(const std::string& proposed, const std::string& filter, const std::string& extension)>;

class CExportSAP2000Dlg : public wxDialog {
public:
    CExportSAP2000Dlg(wxWindow* parent, CModelData* model);

    // The OK button: asks for the file, writes it and closes the dialog with
    // OK; every error is shown and leaves the dialog open. True when written.
    bool OnOk();
    wxChoice* List() const { return list_; }
    SaveFilePrompt prompt;
    // The document whose path the file name proposes (null: none).
    const IActiveDocument* document = nullptr;

private:
    CModelData* model_;
    wxChoice* list_ = nullptr;
    // The configuration number of each entry of the list.
    std::vector<int> numbers_;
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
    // The document whose path the file names propose (null: none).
    const IActiveDocument* document = nullptr;

private:
    std::array<wxTextCtrl*, 7> fields_{};
};

// The view's command: runs the dialog and writes the chosen file of the
// configuration (which may be null: the writer reports it).
void RunJointMemberExport(wxWindow* parent, const CConfig* config, const IActiveDocument* document);
