/*
 * Builds a dialog at run time from a form's list of fields and carries text both ways between the
 * form and the controls. One control is made per field in field order, so one index finds a
 * field's control, its spec, its model and its binding. ShowForm fills the controls; Accept reads
 * them back, lets the form validate and closes only when nothing is refused. Joints picked in the
 * plot arrive as events and fill the joint fields in turn. RunRecordForm wraps the whole cycle and
 * hands the accepted form to the application as an edit.
 */
#include "app/ui/RecordFormDlg.h"

#include "app/Application.h"
#include "ui/CoreText.h"
#include "view/ui/JointPicking.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <variant>

namespace {

// The widget class chosen here is the only record of how a field is shown and read: ShowForm and
// ReadControls find it again by dynamic_cast, so a new kind of control needs a branch in both.
wxWindow* MakeControl(wxWindow* parent, const FieldSpec& fieldSpec, const CRecordForm::FieldModel& model)
{
    switch (fieldSpec.kind) {
    case FieldKind::Choice: {
        // Only a fixed list is read-only; choices from another source also accept typed text.
        const long style = fieldSpec.source == ChoiceSource::Fixed ? wxCB_DROPDOWN | wxCB_READONLY : wxCB_DROPDOWN;
        auto* combo = new wxComboBox(parent, wxID_ANY, "", wxDefaultPosition, wxSize(160, -1), 0, nullptr, style);
        for (const std::string& item : std::get<CComboFieldModel>(model).Items) combo->Append(FromCoreText(item));
        return combo;
    }
    case FieldKind::Check:
        return new wxCheckBox(parent, wxID_ANY, FromCoreText(fieldSpec.label));
    case FieldKind::Tab: {
        auto* tabs = new wxChoice(parent, wxID_ANY);
        for (const std::string& tab : fieldSpec.items) tabs->Append(FromCoreText(tab));
        return tabs;
    }
    default:
        return new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition,
                              wxSize(fieldSpec.kind == FieldKind::Comment ? 280 : 120, -1));
    }
}

} // namespace

CRecordFormDlg::CRecordFormDlg(wxWindow* parent, CRecordForm& form, const std::string& profileSection)
    : CResizableDialog(parent, FromCoreText(form.Spec().title), profileSection), form_(form)
{
    const RecordFormSpec& fieldSpec = form.Spec();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    std::vector<wxFlexGridSizer*> grids;
    // A form without pages still gets one plain panel, so pageCount is at least 1 and equals
    // pages_.size().
    const std::size_t pageCount = std::max<std::size_t>(1, fieldSpec.pages.size());
    if (fieldSpec.pages.empty()) {
        pages_.push_back(new wxPanel(this));
        sizer->Add(pages_[0], 1, wxEXPAND | wxALL, 8);
    } else {
        book_ = new wxNotebook(this, wxID_ANY);
        for (const std::string& page : fieldSpec.pages) {
            pages_.push_back(new wxPanel(book_));
            book_->AddPage(pages_.back(), FromCoreText(page));
        }
        sizer->Add(book_, 1, wxEXPAND | wxALL, 8);
    }
    for (std::size_t p = 0; p < pageCount; ++p) {
        // Three cells per field: label, control, then Pick button or filler. Only the control
        // column grows.
        auto* grid = new wxFlexGridSizer(3, 4, 8);
        grid->AddGrowableCol(1);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(grid, 0, wxEXPAND | wxALL, 4);
        pages_[p]->SetSizer(column);
        grids.push_back(grid);
    }
    for (std::size_t i = 0; i < fieldSpec.fields.size(); ++i) {
        const FieldSpec& field = fieldSpec.fields[i];
        // An out-of-range page is clamped: with three pages, -1 lands on page 0 and 7 on page 2.
        const std::size_t p = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, field.page)), pageCount - 1);
        wxPanel* page = pages_[p];
        wxWindow* control = MakeControl(page, field, form.Field(i));
        controls_.push_back(control);
        // A check box carries its own label, but the empty text must still take up the label cell.
        grids[p]->Add(new wxStaticText(page, wxID_ANY, field.kind == FieldKind::Check ? "" : FromCoreText(field.label)),
                      0, wxALIGN_CENTER_VERTICAL);
        grids[p]->Add(control, 1, wxEXPAND);
        if (field.flags & kFieldPicksJoint) {
            auto* pick = new wxButton(page, wxID_ANY, "Pick", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
            // Pick puts the focus on its field: the next joint clicked in the plot goes there.
            pick->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { FocusField(i); });
            grids[p]->Add(pick, 0, wxALIGN_CENTER_VERTICAL);
        } else {
            // Without this filler the next field's label would slide into the third column and
            // shift each later row.
            grids[p]->AddSpacer(0);
        }
        // current_ keeps the last focused field even after focus leaves for the plot, which is how
        // PickJoint knows its target. Skip lets the control do its own focus handling.
        control->Bind(wxEVT_SET_FOCUS, [this, i](wxFocusEvent& e) {
            current_ = static_cast<int>(i);
            ShowHint(i);
            e.Skip();
        });
        form.Binding(i).OnRefused = [this, i, control](const std::string&) {
            FocusField(i);
            if (auto* text = dynamic_cast<wxTextCtrl*>(control)) text->SelectAll();
        };
    }
    hint_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxSize(-1, 36), wxST_NO_AUTORESIZE);
    sizer->Add(hint_, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizer(sizer);
    // These handlers do not skip the event, so wxDialog's default closing does not run and the
    // dialog stays open when Accept refuses.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndPickDialog(*this, wxID_CANCEL); }, wxID_CANCEL);
    Bind(EVT_PICK_JOINT, [this](wxCommandEvent& e) { PickJoint(e.GetInt()); });
    ShowForm();
    FinishLayout();
}

wxPanel* CRecordFormDlg::Page(int page) const
{
    return pages_[static_cast<std::size_t>(std::clamp(page, 0, static_cast<int>(pages_.size()) - 1))];
}

void CRecordFormDlg::AddCustomPanel(int page, wxWindow* panel)
{
    // The grid above has proportion 0 and the panel 1, so the panel takes the page's spare height.
    Page(page)->GetSizer()->Add(panel, 1, wxEXPAND | wxALL, 4);
    Layout();
}

void CRecordFormDlg::ShowForm()
{
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const wxString text = FromCoreText(form_.Text(i));
        if (auto* edit = dynamic_cast<wxTextCtrl*>(controls_[i])) {
            // ChangeValue, unlike SetValue, sends no text event while the form is being shown.
            edit->ChangeValue(text);
        } else if (auto* combo = dynamic_cast<wxComboBox*>(controls_[i])) {
            // The model may have added the line's value as a new item.
            const auto& items = std::get<CComboFieldModel>(form_.Field(i)).Items;
            if (combo->GetCount() != items.size()) {
                combo->Clear();
                for (const std::string& item : items) combo->Append(FromCoreText(item));
            }
            const int selection = std::get<CComboFieldModel>(form_.Field(i)).Selection;
            // A negative selection means the text is no list item, so it is shown as typed text.
            if (selection >= 0) combo->SetSelection(selection);
            else combo->ChangeValue(text);
        } else if (auto* check = dynamic_cast<wxCheckBox*>(controls_[i])) {
            check->SetValue(text == "1");
        } else if (auto* tabs = dynamic_cast<wxChoice*>(controls_[i])) {
            tabs->SetSelection(std::get<CTabFieldModel>(form_.Field(i)).Selection);
        }
    }
}

// The combo box is tested before wxChoice, here and in ShowForm, because wxComboBox derives from
// wxChoice in some wxWidgets ports. Tabs are stored counting from one: selection 2 becomes "3",
// and no selection (-1) becomes "1".
void CRecordFormDlg::ReadControls()
{
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (auto* edit = dynamic_cast<wxTextCtrl*>(controls_[i])) form_.SetText(i, ToCoreText(edit->GetValue()));
        else if (auto* combo = dynamic_cast<wxComboBox*>(controls_[i])) form_.SetText(i, ToCoreText(combo->GetValue()));
        else if (auto* check = dynamic_cast<wxCheckBox*>(controls_[i])) form_.SetText(i, check->GetValue() ? "1" : "0");
        else if (auto* tabs = dynamic_cast<wxChoice*>(controls_[i]))
            form_.SetText(i, std::to_string(std::max(0, tabs->GetSelection()) + 1));
    }
}

bool CRecordFormDlg::Accept()
{
    ReadControls();
    // A true result from Validate means refusal. The form already holds the new texts by then, but
    // no edit is made until the dialog ends with OK.
    if (form_.Validate()) return false;
    EndPickDialog(*this, wxID_OK);
    return true;
}

void CRecordFormDlg::FocusField(std::size_t i)
{
    // Set here as well as in the focus handler, so the next pick is right even if the focus event
    // arrives later.
    current_ = static_cast<int>(i);
    controls_[i]->SetFocus();
    ShowHint(i);
}

// Writes the joint into the current picking field and moves on to the next, wrapping at the end.
// With picking fields 0, 1 and 3 and current_ at 1, the label goes to field 1 and focus to 3; the
// next pick fills 3 and returns to 0.
void CRecordFormDlg::PickJoint(int label)
{
    const auto& fields = form_.Spec().fields;
    std::vector<std::size_t> picking;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].flags & kFieldPicksJoint) picking.push_back(i);
    if (picking.empty()) return;
    std::size_t at = picking.size();
    for (std::size_t k = 0; k < picking.size(); ++k)
        if (static_cast<int>(picking[k]) == current_) at = k;
    // The current field takes no joints: the pick is dropped if the form demands focus, otherwise
    // it goes to the first picking field.
    if (at == picking.size()) {
        if (form_.Spec().picksNeedFocus) return;
        at = 0;
    }
    const std::size_t field = picking[at];
    if (auto* edit = dynamic_cast<wxTextCtrl*>(controls_[field])) edit->ChangeValue(wxString::Format("%d", label));
    FocusField(picking[(at + 1) % picking.size()]);
}

void CRecordFormDlg::ShowHint(std::size_t i) { hint_->SetLabel(FromCoreText(form_.Spec().fields[i].hint)); }

bool RunRecordForm(wxWindow* parent, CApplication& app, CMainView* view, CRecordForm& form, const RecordPlace& place,
                   const std::string& profileSection)
{
    // Only an existing row is read into the form; for an insertion or a row outside the lines the
    // form keeps what the caller put in it.
    if (!place.insert && place.row >= 0 && static_cast<std::size_t>(place.row) < place.lines.size())
        form.Read(place.lines[static_cast<std::size_t>(place.row)]);
    CRecordFormDlg dialog(parent, form, profileSection);
    if (RunJointPickDialog(dialog, view) != wxID_OK) return false;
    EditFileStruct edit = form.MakeEdit(place);
    return app.ApplyEdit(edit);
}
