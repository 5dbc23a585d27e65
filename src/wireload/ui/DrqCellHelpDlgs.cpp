/*
 * Shows help for a grid cell and, in two of the three dialogs, lets the user pick a value. The
 * picking dialogs keep the texts in a vector parallel to the list box, and Accept uses the
 * selected index to look the text up there. Accept serves both OK and a double click and ends the
 * dialog only when something is selected. Nothing is written to the document here: the caller
 * reads the result after ShowModal returns wxID_OK.
 */
#include "wireload/ui/DrqCellHelpDlgs.h"

#include "ui/CoreText.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "wireload/CellHelp.h"
#include "wireload/ui/DrqResourceIds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// With `cancel` false the row has no wxID_CANCEL button, which suits a text that offers no choice.
wxSizer* OkCancel(wxDialog* dialog, bool cancel)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(dialog, wxID_OK, "OK"), 0, wxRIGHT, 7);
    if (cancel) buttons->Add(new wxButton(dialog, wxID_CANCEL, "Cancel"), 0);
    return buttons;
}

// GTK puts a list's cursor, and with it the selection, on the first row when
// the list takes the focus as the dialog opens: OK would then write a value the
// user never chose. The focus starts on Cancel and the list without a
// selection, so that only the user's own pick counts.
void StartWithoutSelection(wxDialog* dialog, wxListBox* list)
{
    dialog->Bind(wxEVT_INIT_DIALOG, [dialog, list](wxInitDialogEvent& event) {
        event.Skip();
        // FindWindow gives null when the dialog has no Cancel button; the focus then stays where
        // it is.
        if (wxWindow* cancel = dialog->FindWindow(wxID_CANCEL)) cancel->SetFocus();
        list->SetSelection(wxNOT_FOUND);
    });
    dialog->Bind(wxEVT_SHOW, [dialog, list](wxShowEvent& event) {
        event.Skip();
        // The same event arrives when the dialog is hidden, and there is nothing to reset then.
        if (!event.IsShown()) return;
        if (wxWindow* cancel = dialog->FindWindow(wxID_CANCEL)) cancel->SetFocus();
        // Also after the focus events of the opening have been handled.
        list->CallAfter([list] { list->SetSelection(wxNOT_FOUND); });
    });
}

} // namespace

CCellHelpMessageDlg::CCellHelpMessageDlg(wxWindow* parent, const std::string& text, const std::string& example)
    : wxDialog(parent, wxID_ANY, "Cell Help")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* help = new wxStaticText(this, IDC_CELL_HELP_MESSAGE_HELP, FromCoreText(text));
    // Wrapped before SetSizerAndFit, so that the dialog's size allows for the extra lines.
    help->Wrap(360);
    sizer->Add(help, 0, wxALL, 10);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Example:"), 0, wxLEFT | wxRIGHT, 10);
    auto* sample = new wxStaticText(this, IDC_CELL_HELP_MESSAGE_SAMPLE, FromCoreText(example));
    sample->Wrap(340);
    sizer->Add(sample, 0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
    sizer->Add(OkCancel(this, false), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);
}

CCellHelpListDlg::CCellHelpListDlg(wxWindow* parent, const std::string& text, const StringList& values)
    : wxDialog(parent, wxID_ANY, "Cell Help"), Values(values)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* help = new wxStaticText(this, IDC_CELL_HELP_LIST_HELP, FromCoreText(text));
    help->Wrap(340);
    sizer->Add(help, 0, wxALL, 10);
    ValueList = new wxListBox(this, IDC_CELL_HELP_LIST_VALUE_LIST, wxDefaultPosition, wxSize(340, 160), 0, nullptr, wxLB_SINGLE);
    // The list is unsorted, so index i in it stays Values[i].
    for (const std::string& value : Values) ValueList->Append(FromCoreText(value));
    sizer->Add(ValueList, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(OkCancel(this, true), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
    ValueList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Accept(); });
    StartWithoutSelection(this, ValueList);
}

void CCellHelpListDlg::Accept()
{
    const int selection = ValueList->GetSelection();
    if (selection == wxNOT_FOUND) {
        ShowMessage("Please select a value.");
        return;
    }
    // Set just before the dialog ends with OK; on any other way out it keeps its empty initial
    // text.
    ChosenValue = Values[selection];
    EndModal(wxID_OK);
}

// The configuration is held by reference and read on each Fill, so it must outlive the dialog.
CWirePickerDlg::CWirePickerDlg(wxWindow* parent, const CDRQConfiguration& configuration)
    : wxDialog(parent, wxID_ANY, "Cell Help"), Configuration(configuration)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    static const char* const kKinds[3] = {"Conductor", "Ground Wire", "Fiber"};
    for (int k = 0; k < 3; ++k) {
        // wxRB_GROUP on the first button starts the group and the next two join it. The ids run on
        // from IDC_WIRE_PICKER_FIRST_KIND, so its two successors must stay free for them.
        Kinds[k] = new wxRadioButton(this, IDC_WIRE_PICKER_FIRST_KIND + k, kKinds[k], wxDefaultPosition, wxDefaultSize,
                                     k == 0 ? wxRB_GROUP : 0);
        sizer->Add(Kinds[k], 0, wxLEFT | wxRIGHT | wxTOP, 10);
        Kinds[k]->Bind(wxEVT_RADIOBUTTON, [this, k](wxCommandEvent&) { SetKind(kKinds[k]); });
    }
    // Agrees with Kind's initial "Conductor". SetValue sends no event, so the list is filled by
    // the explicit call below.
    Kinds[0]->SetValue(true);
    Common = new wxCheckBox(this, IDC_WIRE_PICKER_COMMON, "List most common");
    sizer->Add(Common, 0, wxALL, 10);
    Common->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Fill(); });
    WireList = new wxListBox(this, IDC_WIRE_PICKER_WIRE_LIST, wxDefaultPosition, wxSize(280, 300), 0, nullptr, wxLB_SINGLE);
    sizer->Add(WireList, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(OkCancel(this, true), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
    WireList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Accept(); });
    // Called once Common and WireList exist, since Fill uses both.
    Fill();
    StartWithoutSelection(this, WireList);
}

void CWirePickerDlg::SetKind(const std::string& kind)
{
    Kind = kind;
    static const char* const kKinds[3] = {"Conductor", "Ground Wire", "Fiber"};
    // Brings the buttons in line when the kind is set from code; after a click the button is
    // already on.
    for (int k = 0; k < 3; ++k)
        if (kind == kKinds[k]) Kinds[k]->SetValue(true);
    Fill();
}

void CWirePickerDlg::SetCommonOnly(bool common)
{
    // Setting the box from code sends no event, so the list has to be refilled here.
    Common->SetValue(common);
    Fill();
}

void CWirePickerDlg::Fill()
{
    // Wires and the list box are replaced together to keep their indexes equal. Clearing the list
    // also drops the selection, so a wire must be picked again after the kind or the filter
    // changes.
    Wires = FilterWires(Configuration, Kind, Common->GetValue());
    WireList->Clear();
    for (const std::string& wire : Wires) WireList->Append(FromCoreText(wire));
}

void CWirePickerDlg::Accept()
{
    const int selection = WireList->GetSelection();
    if (selection == wxNOT_FOUND) {
        ShowMessage("Please select a wire.");
        return;
    }
    // Emptied first, so that a wire without catalogue data yields empty texts and not those of an
    // earlier pick.
    DiameterText.clear();
    UnitWeightText.clear();
    if (const WireDataStruct* data = FindWireData(Configuration, Wires[selection])) {
        DiameterText = Trim(data->Diameter);
        UnitWeightText = Trim(data->UnitWeight);
    }
    EndModal(wxID_OK);
}
