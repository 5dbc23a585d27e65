/*
 * Lets the user export a model through two modal dialogs, one for a SAP 2000 text file and one for
 * joint and member data. Both ask for the target through a replaceable callback and end through
 * FinishDialog. The SAP 2000 dialog runs the export inside its OK handler, so an error can be
 * shown while it stays open. The joint dialog only collects a checked transform and one path;
 * RunJointMemberExport picks them up after it has closed with OK and calls the writer. The
 * document pointer is set after construction and must be in place before a button handler proposes
 * a file name from it.
 */
#include "view/ui/ModelExportDialogs.h"

#include "ui/CoreText.h"
#include "model/SafeFile.h"
#include "model/Services.h"
#include "ui/ResourceIds.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <exception>

namespace {

// Ends a modal run; outside one (tests call the handlers directly) it only
// records the answer.
void FinishDialog(wxDialog& dialog, int code)
{
    if (dialog.IsModal())
        dialog.EndModal(code);
    else
        dialog.SetReturnCode(code);
}

// The callback keeps the raw parent pointer, so it must not outlive that window. Each dialog
// passes itself and holds the callback as a member, which ties the two lifetimes together.
SaveFilePrompt DefaultPrompt(wxWindow* parent)
{
    return [parent](const std::string& proposed, const std::string& filter, const std::string& extension) {
        return PromptSaveFileName(parent, proposed, filter, extension);
    };
}

} // namespace

CExportSAP2000Dlg::CExportSAP2000Dlg(wxWindow* parent, CModelData* model)
    : wxDialog(parent, wxID_ANY, "Export to SAP 2000 S2K Model"), prompt(DefaultPrompt(this)), model_(model)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const char* texts[] = {
        "This operation creates a simple SAP 2000 input file based on a single Quarb configuration.",
        "Joints and members defined as primary in Quarb are converted.  Secondary joints and members are not "
        "converted. Loads, supports, wind panels, and many other options in Quarb are not converted.",
        "Select the Quarb Configuration to base the SAP 2000 S2K file on."};
    for (const char* text : texts) {
        auto* label = new wxStaticText(this, wxID_ANY, text);
        label->Wrap(420);
        sizer->Add(label, 0, wxALL, 6);
    }
    list_ = new wxChoice(this, IDC_EXPORT_SAP2000_CONFIGURATION);
    // Each entry adds one row to the list and one number to numbers_, so a row's position finds
    // its configuration number. Sorting the list or adding to only one of the two would export the
    // wrong configuration.
    for (const Sap2000Choice& choice : Sap2000ConfigurationChoices(model)) {
        list_->Append(wxString::FromUTF8(choice.Label));
        numbers_.push_back(choice.Number);
    }
    if (list_->GetCount() > 0) list_->SetSelection(0);
    sizer->Add(list_, 0, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

bool CExportSAP2000Dlg::OnOk()
{
    try {
        const std::string path =
            prompt(GetModelPathWithExtension(document, "s2k"), "SAP 2000 Files (*.s2k)|*.s2k", "s2k");
        const int selected = list_->GetSelection();
        // An empty list or no selection gives -1, which the range check turns into configuration
        // number 0 instead of an index.
        const int n = selected >= 0 && static_cast<std::size_t>(selected) < numbers_.size()
                          ? numbers_[static_cast<std::size_t>(selected)]
                          : 0;
        const std::string done = ExportSap2000(model_, n, path);
        // The text goes through "%s" so that a percent sign in it, from a path for instance, is
        // not read as a format.
        ShowMessage("%s", done.c_str());
        FinishDialog(*this, wxID_OK);
        return true;
    } catch (const CQuarbError& error) {
        ShowMessage("%s", error.what());
    } catch (const std::exception& error) {
        // Other exceptions have their text cut to 255 characters. The temporary string lives until
        // the call returns, so its c_str() stays valid for the message.
        ShowMessage("%s", std::string(error.what()).substr(0, 255).c_str());
    } catch (...) {
        ShowMessage("An unexpected error has occured.");
    }
    return false;
}

CExportJMD_Dialog::CExportJMD_Dialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Export Joints and Members"), prompt(DefaultPrompt(this))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The index serves twice: as the slot in fields_ and as the offset of the control's ID from
    // IDC_EXPORT_JMD_FIRST_FIELD. Index 3, the rotation, is therefore fields_[3] with the ID first
    // + 3.
    auto row = [this](wxSizer* into, int index, const char* label, const char* unit) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        fields_[static_cast<std::size_t>(index)] = new wxTextCtrl(this, IDC_EXPORT_JMD_FIRST_FIELD + index);
        line->Add(fields_[static_cast<std::size_t>(index)], 1, wxALL, 4);
        line->Add(new wxStaticText(this, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        into->Add(line, 0, wxEXPAND);
    };
    auto* before = new wxStaticBoxSizer(wxVERTICAL, this, "Offset before rotation");
    row(before, 0, "dX", "feet");
    row(before, 1, "dY", "feet");
    row(before, 2, "dZ", "feet");
    sizer->Add(before, 0, wxEXPAND | wxALL, 6);
    row(sizer, 3, "Rotation about Z axis", "degrees");
    auto* after = new wxStaticBoxSizer(wxVERTICAL, this, "Offset after rotation");
    row(after, 4, "dX", "feet");
    row(after, 5, "dY", "feet");
    row(after, 6, "dZ", "feet");
    sizer->Add(after, 0, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_EXPORT_JMD, "Export JMD"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, IDC_EXPORT_WOKEL3D, "Export Wokel3D"), 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExport(false); }, IDC_EXPORT_JMD);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExport(true); }, IDC_EXPORT_WOKEL3D);
}

bool CExportJMD_Dialog::OnExport(bool wokel)
{
    // The order follows the rows of the constructor: 0 to 2 the offset before, 3 the rotation, 4
    // to 6 the offset after.
    std::array<std::string, 7> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = fields_[i]->GetValue().utf8_string();
    std::string message;
    JmdTransform values;
    // The result is the index of the refused field, or negative when all are accepted. The numbers
    // go to a local first, so a refusal or a cancelled prompt leaves transform as it was.
    const int refused = ValidateJmdFields(texts, values, message);
    if (refused >= 0) {
        ShowMessage("%s", message.c_str());
        wxTextCtrl* field = fields_[static_cast<std::size_t>(refused)];
        field->SetFocus();
        field->SelectAll();
        return false;
    }
    const std::string path = wokel ? prompt(GetModelPathWithExtension(document, "dat"), "Wokel3D files (*.dat)|*.dat", "dat")
                                   : prompt(GetModelPathWithExtension(document, "jmd"), "Joint Member Data (*.jmd)|*.jmd", "jmd");
    if (path.empty()) return false;
    // Setting one path and clearing the other leaves exactly one filled, even if an earlier call
    // chose the other format. RunJointMemberExport tells the format by which path is not empty.
    transform = values;
    (wokel ? wokelPath : jmdPath) = path;
    (wokel ? jmdPath : wokelPath).clear();
    FinishDialog(*this, wxID_OK);
    return true;
}

void RunJointMemberExport(wxWindow* parent, const CConfig* config, const IActiveDocument* document)
{
    CExportJMD_Dialog dialog(parent);
    dialog.document = document;
    if (dialog.ShowModal() != wxID_OK) return;
    if (!dialog.jmdPath.empty()) WriteJointMemberFile(config, dialog.jmdPath, dialog.transform);
    if (!dialog.wokelPath.empty()) WriteWokel3DFile(config, dialog.wokelPath, dialog.transform);
}
