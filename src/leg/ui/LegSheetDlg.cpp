#include "leg/ui/LegSheetDlg.h"

#include "records/RecordDialog.h"
#include "leg/ui/LegDesignerDlg.h"
#include "records/ui/RecordFormDlg.h"
#include "ui/CoreText.h"
#include "ui/controls/QuickList.h"
#include "ui/controls/SmallControls.h"
#include "view/RecordPictures.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <vector>


// ---------------------------------------------------------------- member page

CLegMemberPageWnd::CLegMemberPageWnd(CRecordFormDlg& host, CLegSheetForm& form, LegPage page)
    : form_(form), page_(page)
{
    auto control = [&host, page](int field) { return host.Control(LegFormField(page, field)); };
    code = dynamic_cast<wxComboBox*>(control(kLegFormCode));
    section = dynamic_cast<wxComboBox*>(control(kLegFormSection));
    material = dynamic_cast<wxComboBox*>(control(kLegFormMaterial));
    pattern = dynamic_cast<wxComboBox*>(control(kLegFormPattern));
    bracePoints = dynamic_cast<wxTextCtrl*>(control(kLegFormBracePoints));
    boltCount = dynamic_cast<wxTextCtrl*>(control(kLegFormBoltCount));
    boltType = dynamic_cast<wxComboBox*>(control(kLegFormBoltType));
    shearPlanes = dynamic_cast<wxTextCtrl*>(control(kLegFormShearPlanes));
    bearingSurfaces = dynamic_cast<wxTextCtrl*>(control(kLegFormBearingSurfaces));
    tensionHoles = dynamic_cast<wxTextCtrl*>(control(kLegFormTensionHoles));
    const bool diagonal = page == LegPage::Diagonals;
    if (diagonal) stagger = dynamic_cast<wxCheckBox*>(host.Control(kLegFormStagger));
    wxPanel* fields = host.Page(static_cast<int>(page));

    // Brace points take digits, or a step of the arrows beside them.
    bracePoints->SetValidator(wxTextValidator(wxFILTER_DIGITS));
    braceArrows = new wxSpinButton(fields, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    braceArrows->SetRange(0, 16);
    host.AddBeside(LegFormField(page, kLegFormBracePoints), braceArrows);

    auto* listPanel = new wxPanel(fields);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    redundants = new CQuickList(listPanel, wxID_ANY, wxDefaultPosition, wxSize(300, 140));
    for (const auto& [name, width] : {std::pair{"Label", 80}, std::pair{"Brace", 40}, std::pair{"Section", 100},
                                      std::pair{"Fy", 60}})
        redundants->AppendColumn(name, wxLIST_FORMAT_CENTRE, width);
    redundants->SetEmptyText("No redundants found");
    redundants->onGetCell = [this](QuickListCell& cell) {
        cell.text = FromCoreText(Page().Cell(form_.Sheet().label, cell.row, cell.column));
    };
    redundantArrows =
        new wxSpinButton(listPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_HORIZONTAL | wxSP_ARROW_KEYS);
    redundantArrows->SetRange(-1000000, 1000000);
    redundantArrows->SetValue(0);
    listRow->Add(redundants, 1, wxEXPAND);
    listRow->Add(redundantArrows, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
    // Sized to its contents from the start: a panel laid out at its first tiny
    // size would squeeze the arrows below what the toolkit can draw.
    listPanel->SetSizerAndFit(listRow);
    host.AddBelowFields(static_cast<int>(page), listPanel);

    auto* sketchPanel = new wxPanel(fields);
    auto* right = new wxBoxSizer(wxVERTICAL);
    sketch = new CLegDiagramCtrl(sketchPanel, wxID_ANY);
    right->Add(sketch, 1, wxEXPAND);
    right->Add(new wxStaticText(sketchPanel, wxID_ANY, "Not to scale"), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
    sketchPanel->SetSizerAndFit(right);
    host.AddCustomPanel(static_cast<int>(page), sketchPanel);

    // The list's hint, in the host's hint area while it (or its rows window) has the focus.
    const std::string hint = diagonal ? "Leg redundants=Use <> buttons to set the redundants"
                                      : "Leg redundants=Use the <> control to set the redundants";
    std::vector<wxWindow*> targets = {redundants};
    for (wxWindow* child : redundants->GetChildren()) targets.push_back(child);
    for (wxWindow* target : targets)
        target->Bind(wxEVT_SET_FOCUS, [&host, hint](wxFocusEvent& e) {
            host.ShowHintText(hint);
            e.Skip();
        });

    braceArrows->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) {
        bracePoints->SetValue(std::to_string(e.GetPosition()));  // the text event refreshes
    });
    bracePoints->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        Page().SetBracePoints(ToCoreText(bracePoints->GetValue()));
        RefreshRows();
        UpdateSketch();
        e.Skip();
    });
    // "<>": the right arrow steps forward through the model's redundants, the left one back.
    redundantArrows->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { StepSelected(true); });
    redundantArrows->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { StepSelected(false); });
    auto selectionChanged = [this](wxListEvent& e) {
        UpdateSketch();
        e.Skip();
    };
    redundants->Bind(wxEVT_LIST_ITEM_SELECTED, selectionChanged);
    redundants->Bind(wxEVT_LIST_ITEM_DESELECTED, selectionChanged);
    ShowBracePoints();
    RefreshRows();
    UpdateSketch();
}

void CLegMemberPageWnd::StepSelected(bool next)
{
    const std::vector<int> rows = redundants->GetSelectedItems();
    Page().Step(rows, next);
    // The arrows' position is left where the click put it: setting it here,
    // inside the arrows' own event, reaches the handler again as a click the
    // other way and would take the step back. Its range is wide enough for
    // any number of clicks.
    redundants->Refresh();
    redundants->Update();
}

void CLegMemberPageWnd::ShowBracePoints()
{
    bracePoints->ChangeValue(FromCoreText(Page().bracePoints));
    braceArrows->SetValue(std::clamp(Page().BracePointCount(), 0, 16));
}

void CLegMemberPageWnd::RefreshRows()
{
    redundants->SetItemCount(Page().RowCount());
    redundants->DeselectAll();
    redundants->FitColumns();
    redundants->Refresh();
}

void CLegMemberPageWnd::UpdateSketch()
{
    form_.Sheet().UpdateSketch(sketch->Diagram, page_, redundants->GetSelectedItems());
    sketch->Refresh();
}

// ---------------------------------------------------------------- sheet

CLegSheetDlg::CLegSheetDlg(wxWindow* parent, CLegSheetPresenter& sheet)
    : CLegSheetFormHolder(sheet), CRecordFormDlg(parent, legForm_.Form(), ""), sheet_(sheet)
{
    leg_ = std::make_unique<CLegMemberPageWnd>(*this, legForm_, LegPage::MainLeg);
    diagonal_ = std::make_unique<CLegMemberPageWnd>(*this, legForm_, LegPage::Diagonals);
    if (!sheet.EditMode()) {
        insert_ = AddButton("&Insert");
        addMultiple_ = AddButton("&Add Multiple");
        insert_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Insert(); });
        addMultiple_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddMultiple(); });
    }
    SetAcceptCheck([this] { return Check(); });
    // A pattern picked recounts its page's rows and redraws its sketch.
    legForm_.changed = [this](std::size_t field) {
        for (LegPage page : {LegPage::MainLeg, LegPage::Diagonals})
            if (field == LegFormField(page, kLegFormPattern)) {
                MemberPage(page)->RefreshRows();
                MemberPage(page)->UpdateSketch();
            }
    };
    // Each page shows the current values of both: rows recounted (none selected), sketch redrawn.
    Book()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        ReadControls();
        legForm_.FromForm();
        const int page = e.GetSelection();
        if (page == static_cast<int>(LegPage::MainLeg) || page == static_cast<int>(LegPage::Diagonals)) {
            MemberPage(static_cast<LegPage>(page))->RefreshRows();
            MemberPage(static_cast<LegPage>(page))->UpdateSketch();
        }
        e.Skip();
    });
    Refit();
    FocusField(kLegLabel);
}

wxTextCtrl* CLegSheetDlg::GeneralField(int field) const
{
    return dynamic_cast<wxTextCtrl*>(Control(static_cast<std::size_t>(std::clamp(field, 0, 5))));
}

void CLegSheetDlg::ShowRefusal(const LegSheetRefusal& refusal)
{
    const std::size_t field = LegFormFieldOf(refusal);
    FocusField(field);
    if (auto* text = dynamic_cast<wxTextCtrl*>(Control(field))) text->SelectAll();
}

bool CLegSheetDlg::Check()
{
    legForm_.FromForm();
    if (LegSheetRefusal refusal = sheet_.Validate()) {
        ShowRefusal(refusal);
        return false;
    }
    return sheet_.Ok();
}

bool CLegSheetDlg::Insert()
{
    ReadControls();
    legForm_.FromForm();
    if (LegSheetRefusal refusal = sheet_.Insert()) {
        ShowRefusal(refusal);
        return false;
    }
    // The next leg differs in its label and leg height.
    legForm_.ToForm();
    ShowForm();
    FocusField(kLegLabel);
    return true;
}

void CLegSheetDlg::AddMultiple()
{
    addMultipleChosen_ = true;
    EndModal(wxID_OK);
}

bool RunLegSheet(wxWindow* parent, CLegSheetPresenter& sheet, bool& addMultiple)
{
    CLegSheetDlg dialog(parent, sheet);
    const bool ok = RunAtSavedPosition(dialog, [&dialog] { return dialog.ShowModal(); }) == wxID_OK;
    addMultiple = ok && dialog.AddMultipleChosen();
    return ok && !addMultiple;
}

// ---------------------------------------------------------------- add multiple

CAddMultipleLegsDlg::CAddMultipleLegsDlg(wxWindow* parent, CAddMultipleLegsPresenter& presenter)
    : CAddMultipleLegsFormHolder(presenter), CRecordFormDlg(parent, addForm_.Form(), ""), presenter_(presenter)
{
    auto* panel = new wxPanel(Page(0));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(panel, wxID_ANY, "Leg label preview"));
    preview_ = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(220, 200));
    column->Add(preview_, 1, wxEXPAND);
    panel->SetSizerAndFit(column);
    // Beside the groups and the sketch: below them the dialog would outgrow the screen.
    AddCustomPanel(0, panel);
    // The lists show their longest items (a code's name) whole, within reason.
    for (std::size_t i = kAddLegsHeights; i < AddMultipleLegsFields().fields.size(); ++i) {
        wxWindow* list = Control(i);
        list->SetMinSize(wxDefaultSize);
        list->InvalidateBestSize();
        list->SetMinSize(wxSize(std::clamp(list->GetBestSize().x, FromDIP(200), FromDIP(320)), -1));
    }
    // Only the four series fields change the preview.
    for (int i = 3; i < 7; ++i)
        Field(i)->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
            ReadControls();
            addForm_.FromForm();
            RefreshPreview();
            e.Skip();
        });
    SetAcceptCheck([this] { return Check(); });
    RefreshPreview();
    Refit();
    FocusField(0);
}

wxTextCtrl* CAddMultipleLegsDlg::Field(int i) const
{
    return dynamic_cast<wxTextCtrl*>(Control(static_cast<std::size_t>(std::clamp(i, 0, 6))));
}

void CAddMultipleLegsDlg::RefreshPreview()
{
    preview_->Clear();
    for (const std::string& label : presenter_.Preview()) preview_->Append(FromCoreText(label));
}

bool CAddMultipleLegsDlg::Check()
{
    addForm_.FromForm();
    const FormRefusal refusal = presenter_.Validate();
    if (!refusal) return true;
    // The series as a whole (field 7) has no field of its own.
    if (refusal.field >= 0 && refusal.field < static_cast<int>(kAddLegsHeights)) {
        FocusField(static_cast<std::size_t>(refusal.field));
        Field(refusal.field)->SelectAll();
    }
    return false;
}

bool RunAddMultipleLegs(wxWindow* parent, CAddMultipleLegsPresenter& presenter)
{
    CAddMultipleLegsDlg dialog(parent, presenter);
    // The dialog opens where the record dialogs were left; it never saves a position.
    MoveToSavedPosition(dialog);
    return dialog.ShowModal() == wxID_OK;
}
