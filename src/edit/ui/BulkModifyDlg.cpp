/*
 * Shows the presenter's fields in a property grid, hands each edit back to the presenter and
 * redraws from its answer. The constructor stores one property per presenter row in rows_, and
 * each property carries its row number as client data, so a grid event can be traced back to its
 * row. OnChanged passes the edited text to SetText, then ShowRow reads the row again, so the grid
 * shows what the presenter holds rather than what was typed. Accept collects the result in lines_
 * and ends the modal loop, after which ShowBulkModifyDialog copies it to the caller.
 */
#include "edit/ui/BulkModifyDlg.h"

#include "ui/CoreText.h"
#include "ui/ResourceIds.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

// Set at the end of the constructor; the destructor clears it only while it still points to that
// same dialog.
CBulkModifyDlg* g_active = nullptr;

wxPGChoices ChoicesOf(const StringList& options)
{
    wxPGChoices choices;
    for (const std::string& option : options) choices.Add(FromCoreText(option));
    return choices;
}

// A text that is not among the options gives 0, the same as the first option: with A, B, C, the
// text B gives 1 and X gives 0.
int IndexOf(const StringList& options, const std::string& text)
{
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i] == text) return static_cast<int>(i);
    return 0;
}

} // namespace

CBulkModifyDlg::CBulkModifyDlg(wxWindow* parent, CBulkModifyPresenter& presenter)
    : CResizableDialog(parent, "Modify", "ModifyDlg"), presenter_(presenter)
{
    // Tall enough for a group of rows above a description of three lines, and
    // wide enough that the centred splitter leaves each row's name whole.
    int widest = 0;
    for (const FieldInfoStruct& field : presenter_.Fields())
        widest = std::max(widest, GetTextExtent(FromCoreText(field.Label)).x);
    wxSize size = ConvertDialogToPixels(wxSize(203, 200));
    // The centred splitter gives the names half the width, hence the doubling: a widest label of
    // 200 pixels at normal scale asks for 2 * (200 + 48) = 496. The cap of 1000 wins over a longer
    // label.
    size.x = std::min(FromDIP(1000), std::max(size.x, 2 * (widest + FromDIP(48))));
    manager_ = new wxPropertyGridManager(this, IDC_BULK_MODIFY_MANAGER, wxDefaultPosition, size,
                                         wxPG_DESCRIPTION | wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER);
    manager_->AddPage();
    manager_->SetDescBoxHeight(3 * GetCharHeight() + 12);
    wxPropertyGrid* grid = manager_->GetGrid();
    const auto& fields = presenter_.Fields();
    // Sized before the loop because entries are stored by presenter row, not in order of creation.
    // The groups must cover every row, since ShowRow dereferences the entry it is given.
    rows_.assign(fields.size(), nullptr);
    for (const auto& run : presenter_.Groups()) {
        wxPGProperty* category = grid->Append(new wxPropertyCategory(FromCoreText(run.name), wxPG_LABEL));
        for (int row = run.first; row < run.first + run.count; ++row) {
            const FieldInfoStruct& field = fields[static_cast<std::size_t>(row)];
            // Each row has a name of its own: several rows share a label.
            const wxString name = wxString::Format("row%d", row);
            wxPGProperty* property = presenter_.IsList(row)
                                         ? static_cast<wxPGProperty*>(new wxEnumProperty(FromCoreText(field.Label), name))
                                         : new wxStringProperty(FromCoreText(field.Label), name);
            property->SetHelpString(FromCoreText(field.HelpText));
            property->SetClientData(reinterpret_cast<void*>(static_cast<std::intptr_t>(row)));
            // The property must be in the grid and in rows_ before ShowRow, which finds it there
            // and may replace it.
            rows_[static_cast<std::size_t>(row)] = grid->AppendIn(category, property);
            ShowRow(row);
        }
    }
    grid->ExpandAll();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(manager_, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(sizer);
    FinishLayout();

    manager_->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& e) { OnChanged(e.GetProperty()); });
    // The handler does not skip the event, so wxDialog's own OK handling does not run and a
    // refused row leaves the dialog open.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
    g_active = this;
}

CBulkModifyDlg::~CBulkModifyDlg()
{
    if (g_active == this) g_active = nullptr;
}

CBulkModifyDlg* CBulkModifyDlg::Active() { return g_active; }

wxPropertyGrid* CBulkModifyDlg::Grid() const { return manager_->GetGrid(); }

void CBulkModifyDlg::ShowRow(int row)
{
    // A reference into rows_, so the assignment after ReplaceProperty also updates the table; the
    // old property is deleted by that call.
    wxPGProperty*& property = rows_.at(static_cast<std::size_t>(row));
    const bool list = presenter_.IsList(row);
    const bool isList = dynamic_cast<wxEnumProperty*>(property) != nullptr;
    if (list != isList) {
        // A section row turns into a list (or back) when its code row is picked.
        wxPGProperty* replacement = list ? static_cast<wxPGProperty*>(new wxEnumProperty(property->GetLabel(), wxPG_LABEL))
                                         : new wxStringProperty(property->GetLabel(), wxPG_LABEL);
        // Copied while the old property still exists. Without the client data, an edit of the new
        // property would be taken for row 0.
        replacement->SetHelpString(property->GetHelpString());
        replacement->SetClientData(property->GetClientData());
        property = Grid()->ReplaceProperty(property, replacement);
    }
    if (list) {
        const StringList options = presenter_.Options(row);
        // The choices go in before the value, which is an index into them.
        property->SetChoices(ChoicesOf(options));
        property->SetValue(IndexOf(options, presenter_.Text(row)));
    } else {
        property->SetValue(FromCoreText(presenter_.Text(row)));
    }
    // The presenter's verdict replaces the grid's own modified mark, so a row edited back to an
    // unchanged state loses its bold.
    property->SetModifiedStatus(presenter_.IsChanged(row));
    Grid()->RefreshProperty(property);
}

void CBulkModifyDlg::OnChanged(wxPGProperty* property)
{
    if (!property || property->IsCategory()) return;
    const int row = static_cast<int>(reinterpret_cast<std::intptr_t>(property->GetClientData()));
    const std::string text = ToCoreText(property->GetValueAsString());
    const bool others = presenter_.SetText(row, text);
    ShowRow(row);
    // A true from SetText redraws all the rows, since the edit may have altered their text or
    // their kind.
    if (others)
        for (std::size_t i = 0; i < rows_.size(); ++i) ShowRow(static_cast<int>(i));
}

bool CBulkModifyDlg::Accept()
{
    // Text still in the open cell editor reaches the presenter through OnChanged before Ok reads
    // the rows.
    Grid()->CommitChangesFromEditor();
    std::string message;
    switch (presenter_.Ok(lines_, message)) {
    case CBulkModifyPresenter::OkResult::Refused:
        wxMessageBox(FromCoreText(message), "Modify", wxOK | wxICON_EXCLAMATION, this);
        return false;
    // Ends as a cancel although Accept returns true, so ShowBulkModifyDialog reports false and
    // leaves the caller's lines untouched.
    case CBulkModifyPresenter::OkResult::NoChange:
        lines_.clear();
        EndModal(wxID_CANCEL);
        return true;
    case CBulkModifyPresenter::OkResult::Lines:
        EndModal(wxID_OK);
        return true;
    }
    return false;
}

bool ShowBulkModifyDialog(wxWindow* parent, CBulkModifyPresenter& presenter, StringList& lines)
{
    CBulkModifyDlg dialog(parent, presenter);
    if (dialog.ShowModal() != wxID_OK) return false;
    lines = dialog.Lines();
    return true;
}

void InstallBulkModifyCommand(CEditPanePresenter& pane, wxWindow* parent)
{
    // The lambda keeps the bare pointer, so parent must live for as long as the command can run.
    // Its top-level window is looked up at each call.
    RegisterBulkModifyCommand(pane, [parent](CBulkModifyPresenter& presenter, StringList& lines) {
        return ShowBulkModifyDialog(wxGetTopLevelParent(parent), presenter, lines);
    });
}
