#include "leg/ui/LegSheetDlg.h"

#include "records/RecordDialog.h"
#include "leg/ui/LegDesignerDlg.h"
#include "records/ui/RecordFormDlg.h"
#include "ui/CoreText.h"
#include "ui/DrawEmf.h"
#include "ui/controls/QuickList.h"
#include "ui/controls/SmallControls.h"
#include "view/RecordPictures.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <vector>

namespace {

void Fill(wxChoice* choice, const LegChoice& values)
{
    choice->Clear();
    for (const std::string& item : values.items) choice->Append(FromCoreText(item));
    choice->SetSelection(values.selection >= 0 ? values.selection : wxNOT_FOUND);
}

void Read(wxChoice* choice, LegChoice& values)
{
    const int selection = choice->GetSelection();
    values.selection = selection == wxNOT_FOUND ? -1 : selection;
}

// A label and its control in a two-column grid.
template <class Control>
Control* Row(wxWindow* parent, wxFlexGridSizer* grid, const char* label, Control* control)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
    return control;
}

wxTextCtrl* Text(wxWindow* parent, int width = 120)
{
    return new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxSize(width, -1));
}

void Select(wxWindow* control)
{
    control->SetFocus();
    if (auto* text = dynamic_cast<wxTextCtrl*>(control)) text->SelectAll();
}

} // namespace

// ---------------------------------------------------------------- hint area

void CHintArea::Create(wxWindow* parent, wxSizer* sizer)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent);
    // Both take the box's width from the sizer (a name sized to its first text
    // would cut a longer, bold one); the text has room for three wrapped lines.
    name_ = new CBoldStatic(box->GetStaticBox(), wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    text_ = new CBoldStatic(box->GetStaticBox(), wxID_ANY, "", wxDefaultPosition,
                            wxSize(-1, 3 * parent->GetCharHeight() + 4), wxST_NO_AUTORESIZE);
    box->Add(name_, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    box->Add(text_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    sizer->Add(box, 0, wxEXPAND | wxALL, 6);
}

void CHintArea::Attach(wxWindow* control, const std::string& hint)
{
    // A list takes the focus in its rows window: the hint follows it there too.
    std::vector<wxWindow*> targets = {control};
    for (wxWindow* child : control->GetChildren()) targets.push_back(child);
    for (wxWindow* target : targets)
        target->Bind(wxEVT_SET_FOCUS, [this, hint](wxFocusEvent& e) {
            const HintParts parts = SplitHint(hint);
            name_->SetText(FromCoreText(parts.name), true);
            text_->SetText(FromCoreText(parts.text), false);
            text_->Wrap(std::max(100, text_->GetClientSize().GetWidth() - 4));
            e.Skip();
        });
}

// ---------------------------------------------------------------- member page

CLegMemberPageWnd::CLegMemberPageWnd(wxWindow* parent, CLegSheetPresenter& sheet, LegPage page)
    : wxPanel(parent), sheet_(sheet), page_(page)
{
    const bool diagonal = page == LegPage::Diagonals;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    grid->AddGrowableCol(1);
    code = Row(this, grid, "Code", new wxChoice(this, wxID_ANY));
    section = Row(this, grid, "Section", new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(180, -1)));
    material = Row(this, grid, "Material", new wxChoice(this, wxID_ANY));
    pattern = Row(this, grid, "Pattern", new wxChoice(this, wxID_ANY));
    grid->Add(new wxStaticText(this, wxID_ANY, "Brace points"), 0, wxALIGN_CENTER_VERTICAL);
    auto* braceRow = new wxBoxSizer(wxHORIZONTAL);
    bracePoints = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(60, -1), 0,
                                 wxTextValidator(wxFILTER_DIGITS));
    braceArrows = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    braceArrows->SetRange(0, 16);
    braceRow->Add(bracePoints, 0);
    braceRow->Add(braceArrows, 0, wxLEFT, 2);
    grid->Add(braceRow);
    boltCount = Row(this, grid, "Number of bolts", Text(this));
    boltType = Row(this, grid, "Bolt Type", new wxChoice(this, wxID_ANY));
    shearPlanes = Row(this, grid, "Shear Planes per Bolt", Text(this));
    bearingSurfaces = Row(this, grid, "Bearing Surfaces per Bolt", Text(this));
    tensionHoles = Row(this, grid, "Tension holes", Text(this));
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(grid, 0, wxEXPAND | wxALL, 4);
    if (diagonal) {
        stagger = new wxCheckBox(this, wxID_ANY, "Use 1.2 factor for staggered joints");
        left->Add(stagger, 0, wxALL, 4);
    }
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    redundants = new CQuickList(this, wxID_ANY, wxDefaultPosition, wxSize(300, 140));
    for (const auto& [name, width] : {std::pair{"Label", 80}, std::pair{"Brace", 40}, std::pair{"Section", 100},
                                      std::pair{"Fy", 60}})
        redundants->AppendColumn(name, wxLIST_FORMAT_CENTRE, width);
    redundants->SetEmptyText("No redundants found");
    redundants->onGetCell = [this](QuickListCell& cell) {
        cell.text = FromCoreText(Page().Cell(sheet_.label, cell.row, cell.column));
    };
    redundantArrows =
        new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_HORIZONTAL | wxSP_ARROW_KEYS);
    redundantArrows->SetRange(-1000000, 1000000);
    redundantArrows->SetValue(0);
    listRow->Add(redundants, 1, wxEXPAND);
    listRow->Add(redundantArrows, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
    left->Add(listRow, 1, wxEXPAND | wxALL, 4);
    row->Add(left, 1, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    sketch = new CLegDiagramCtrl(this, wxID_ANY);
    right->Add(sketch, 1, wxEXPAND);
    right->Add(new wxStaticText(this, wxID_ANY, "Not to scale"), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
    row->Add(right, 0, wxEXPAND | wxALL, 4);
    top->Add(row, 1, wxEXPAND);
    hint.Create(this, top);
    SetSizer(top);

    hint.Attach(code, "Code=Select the code to reduce the number of available sections");
    hint.Attach(section, "Section=Select the section");
    hint.Attach(material, "Material=Select the material");
    hint.Attach(pattern, diagonal ? "Pattern=Select the diagonal bracing pattern to use."
                                  : "Pattern=Select the main leg bracing pattern to use.");
    hint.Attach(bracePoints, diagonal ? "Brace points=Enter the number of diagonal brace points"
                                      : "Brace points=Enter the number of leg brace points");
    hint.Attach(redundants, diagonal ? "Leg redundants=Use <> buttons to set the redundants"
                                     : "Leg redundants=Use the <> control to set the redundants");
    hint.Attach(boltCount, "Number of bolts=Enter the total number of bolts used in the connection");
    hint.Attach(boltType, "Bolt type=Specify the type of bolt to use. Specify Default to use the default bolt type "
                          "defined in Model Options");
    hint.Attach(shearPlanes, "Shear planes per bolt=Enter 1 for single shear or 2 for double shear");
    hint.Attach(bearingSurfaces, "Bearing surfaces per bolt=Enter 1 for single bearing or 2 for double bearing");
    hint.Attach(tensionHoles, "Tension Holes=Specify the number of holes to subtract from the cross sectional area "
                              "to determine tension capacity.");
    if (stagger)
        hint.Attach(stagger, "Use 1.2 factor for staggered joints=Check option to use 1.2 lx/rx for staggered "
                             "bracing. Note that lz/rz will not change.");

    code->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        Page().SelectCode(code->GetSelection());
        Fill(section, Page().section);
    });
    pattern->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        Page().SelectPattern(pattern->GetSelection());
        RefreshRows();
        UpdateSketch();
    });
    braceArrows->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) {
        bracePoints->SetValue(std::to_string(e.GetPosition()));  // the text event refreshes
    });
    bracePoints->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (showing_) return;
        Page().SetBracePoints(ToCoreText(bracePoints->GetValue()));
        RefreshRows();
        UpdateSketch();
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
    ShowValues();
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

void CLegMemberPageWnd::ShowValues()
{
    showing_ = true;
    CLegMemberPage& p = Page();
    Fill(code, p.code);
    Fill(section, p.section);
    Fill(material, p.material);
    Fill(pattern, p.pattern);
    Fill(boltType, p.boltType);
    bracePoints->ChangeValue(FromCoreText(p.bracePoints));
    braceArrows->SetValue(std::clamp(p.BracePointCount(), 0, 16));
    boltCount->ChangeValue(FromCoreText(p.boltCount));
    shearPlanes->ChangeValue(FromCoreText(p.shearPlanes));
    bearingSurfaces->ChangeValue(FromCoreText(p.bearingSurfaces));
    tensionHoles->ChangeValue(FromCoreText(p.tensionHoles));
    if (stagger) stagger->SetValue(sheet_.stagger);
    showing_ = false;
    RefreshRows();
    UpdateSketch();
}

void CLegMemberPageWnd::ReadControls()
{
    CLegMemberPage& p = Page();
    Read(code, p.code);
    Read(section, p.section);
    Read(material, p.material);
    Read(pattern, p.pattern);
    Read(boltType, p.boltType);
    p.SetBracePoints(ToCoreText(bracePoints->GetValue()));
    p.boltCount = ToCoreText(boltCount->GetValue());
    p.shearPlanes = ToCoreText(shearPlanes->GetValue());
    p.bearingSurfaces = ToCoreText(bearingSurfaces->GetValue());
    p.tensionHoles = ToCoreText(tensionHoles->GetValue());
    if (stagger) sheet_.stagger = stagger->GetValue();
}

void CLegMemberPageWnd::RefreshRows()
{
    redundants->SetItemCount(Page().RowCount());
    redundants->DeselectAll();
    redundants->Refresh();
}

void CLegMemberPageWnd::UpdateSketch()
{
    sheet_.UpdateSketch(sketch->Diagram, page_, redundants->GetSelectedItems());
    sketch->Refresh();
}

wxWindow* CLegMemberPageWnd::FieldControl(int field) const
{
    switch (field) {
    case kLegBracePoints: return bracePoints;
    case kLegBoltCount: return boltCount;
    case kLegShearPlanes: return shearPlanes;
    case kLegBearingSurfaces: return bearingSurfaces;
    case kLegTensionHoles: return tensionHoles;
    default: return bracePoints;
    }
}

// ---------------------------------------------------------------- sheet

CLegSheetDlg::CLegSheetDlg(wxWindow* parent, CLegSheetPresenter& sheet) : sheet_(sheet)
{
    Create(parent, wxID_ANY, FromCoreText(sheet.Caption()));
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = GetBookCtrl();

    auto* general = new wxPanel(book);
    auto* generalSizer = new wxBoxSizer(wxVERTICAL);
    auto* generalRow = new wxBoxSizer(wxHORIZONTAL);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    const char* const labels[6] = {"Label", "Top height", "Leg height", "Bottom height", "Stub height", "Comment"};
    const char* const hints[6] = {"Label=Enter the label for the leg (1 - 12 chars)", "Top height=Enter the dimension in feet",
                                  "Leg height=Enter the dimension in feet", "Bottom height=Enter the dimension in feet",
                                  "Stub height=Enter the dimension in feet", "Comment=Enter a comment (40 chars max)"};
    const std::string* values[6] = {&sheet.label, &sheet.topHeight, &sheet.height, &sheet.bottomHeight,
                                    &sheet.stubHeight, &sheet.comment};
    for (int i = 0; i < 6; ++i) {
        fields_[i] = Row(general, grid, labels[i], Text(general, i == 5 ? 280 : 120));
        fields_[i]->ChangeValue(FromCoreText(*values[i]));
    }
    generalRow->Add(grid, 1, wxALL, 6);
    auto* picture = new CDrawEmf(general, wxID_ANY, wxDefaultPosition, wxSize(200, 200));
    picture->SetEmf(kLegExtensionPicture);
    generalRow->Add(picture, 0, wxALL, 6);
    generalSizer->Add(generalRow, 1, wxEXPAND);
    hint_.Create(general, generalSizer);
    for (int i = 0; i < 6; ++i) hint_.Attach(fields_[i], hints[i]);
    general->SetSizer(generalSizer);
    book->AddPage(general, "General");
    leg_ = new CLegMemberPageWnd(book, sheet, LegPage::MainLeg);
    book->AddPage(leg_, "Main Leg");
    diagonal_ = new CLegMemberPageWnd(book, sheet, LegPage::Diagonals);
    book->AddPage(diagonal_, "Diagonals");

    if (!sheet.EditMode()) {
        auto* extra = new wxBoxSizer(wxHORIZONTAL);
        auto* insert = new wxButton(this, wxID_ANY, "&Insert");
        auto* addMultiple = new wxButton(this, wxID_ANY, "&Add Multiple");
        extra->Add(insert, 0, wxRIGHT, 8);
        extra->Add(addMultiple, 0);
        insert->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Insert(); });
        addMultiple->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddMultiple(); });
        insert_ = insert;
        addMultiple_ = addMultiple;
        GetInnerSizer()->Add(extra, 0, wxTOP, 6);
    }
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
    // Each page shows the current values of both: rows recounted (none selected), sketch redrawn.
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        ReadControls();
        if (auto* page = dynamic_cast<CLegMemberPageWnd*>(GetBookCtrl()->GetPage(static_cast<std::size_t>(e.GetSelection())))) {
            page->RefreshRows();
            page->UpdateSketch();
        }
        e.Skip();
    });
    LayoutDialog();
    fields_[kLegLabel]->SetFocus();
}

void CLegSheetDlg::ReadControls()
{
    std::string* values[6] = {&sheet_.label, &sheet_.topHeight, &sheet_.height, &sheet_.bottomHeight,
                              &sheet_.stubHeight, &sheet_.comment};
    for (int i = 0; i < 6; ++i) *values[i] = ToCoreText(fields_[i]->GetValue());
    leg_->ReadControls();
    diagonal_->ReadControls();
}

void CLegSheetDlg::ShowRefusal(const LegSheetRefusal& refusal)
{
    GetBookCtrl()->SetSelection(static_cast<std::size_t>(refusal.page));
    wxWindow* control = refusal.page == LegPage::General ? fields_[std::clamp(refusal.field, 0, 5)]
                                                         : MemberPage(refusal.page)->FieldControl(refusal.field);
    Select(control);
}

bool CLegSheetDlg::Accept()
{
    ReadControls();
    if (LegSheetRefusal refusal = sheet_.Validate()) {
        ShowRefusal(refusal);
        return false;
    }
    if (!sheet_.Ok()) return false;
    EndModal(wxID_OK);
    return true;
}

bool CLegSheetDlg::Insert()
{
    ReadControls();
    if (LegSheetRefusal refusal = sheet_.Insert()) {
        ShowRefusal(refusal);
        return false;
    }
    // The next leg differs in its label and leg height.
    GetBookCtrl()->SetSelection(0);
    fields_[kLegLabel]->ChangeValue(FromCoreText(sheet_.label));
    fields_[kLegHeight]->ChangeValue(FromCoreText(sheet_.height));
    fields_[kLegLabel]->SetFocus();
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
    : wxDialog(parent, wxID_ANY, "Add multiple legs"), presenter_(presenter)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* groups = new wxBoxSizer(wxVERTICAL);

    auto* dimensions = new wxStaticBoxSizer(wxVERTICAL, this, "Dimensions");
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    const char* const labels[7] = {"Top height", "Bottom height", "Stub height", "Body height", "Start leg height",
                                   "Height increment", "Stop leg height"};
    const char* const hints[7] = {"Top height=Enter the dimension in feet (typically 3')",
                                  "Bottom height=Enter the dimension in feet (typically 0, 2.5, 3, or 4')",
                                  "Stub height=Enter the dimension in feet",
                                  "Body height=Enter the dimension in feet",
                                  "Start leg height=Enter the dimension in feet",
                                  "Height increment=Enter the dimension in feet",
                                  "Stop leg height=Enter the dimension in feet"};
    const std::string* values[7] = {&presenter.topHeight, &presenter.bottomHeight, &presenter.stubHeight,
                                    &presenter.body, &presenter.start, &presenter.increment, &presenter.stop};
    for (int i = 0; i < 7; ++i) {
        fields_[i] = Row(dimensions->GetStaticBox(), grid, labels[i], Text(dimensions->GetStaticBox()));
        fields_[i]->ChangeValue(FromCoreText(*values[i]));
    }
    dimensions->Add(grid, 0, wxALL, 4);
    groups->Add(dimensions, 0, wxEXPAND | wxALL, 4);

    const char* const groupNames[2] = {"Main Leg", "Diagonal"};
    const char* const choiceLabels[3] = {"Code", "Section", "Material"};
    const char* const prefixes[2] = {"Main Leg ", "Diagonal "};
    const char* const choiceHints[3] = {"code=Select the code to reduce the number of available sections",
                                        "section=Select the section", "material=Select the material"};
    for (int g = 0; g < 2; ++g) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, groupNames[g]);
        auto* boxGrid = new wxFlexGridSizer(2, 4, 8);
        for (int c = 0; c < 3; ++c) {
            choices_[g * 3 + c] = Row(box->GetStaticBox(), boxGrid, choiceLabels[c],
                                      new wxChoice(box->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(200, -1)));
        }
        if (g == 1) choices_[6] = Row(box->GetStaticBox(), boxGrid, "Pattern", new wxChoice(box->GetStaticBox(), wxID_ANY));
        box->Add(boxGrid, 0, wxALL, 4);
        groups->Add(box, 0, wxEXPAND | wxALL, 4);
    }
    row->Add(groups, 0);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "Leg label preview"));
    preview_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(220, 200));
    right->Add(preview_, 1, wxEXPAND);
    auto* picture = new CDrawEmf(this, wxID_ANY, wxDefaultPosition, wxSize(200, 200));
    picture->SetEmf(kLegExtensionPicture);
    right->Add(picture, 0, wxTOP, 6);
    row->Add(right, 1, wxEXPAND | wxALL, 4);
    top->Add(row, 1, wxEXPAND);
    hint_.Create(this, top);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    for (int i = 0; i < 7; ++i) hint_.Attach(fields_[i], hints[i]);
    for (int g = 0; g < 2; ++g)
        for (int c = 0; c < 3; ++c) hint_.Attach(choices_[g * 3 + c], std::string(prefixes[g]) + choiceHints[c]);
    hint_.Attach(choices_[6], "Diagonal pattern=Select the bracing pattern");

    LegChoice* lists[7] = {&presenter.mainCode, &presenter.mainSection, &presenter.mainMaterial, &presenter.diagonalCode,
                           &presenter.diagonalSection, &presenter.diagonalMaterial, &presenter.pattern};
    for (int i = 0; i < 7; ++i) Fill(choices_[i], *lists[i]);
    choices_[0]->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        presenter_.SelectMainCode(choices_[0]->GetSelection());
        Fill(choices_[1], presenter_.mainSection);
    });
    choices_[3]->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        presenter_.SelectDiagonalCode(choices_[3]->GetSelection());
        Fill(choices_[4], presenter_.diagonalSection);
    });
    // Only the four series fields change the preview.
    for (int i = 3; i < 7; ++i)
        fields_[i]->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
            ReadControls();
            RefreshPreview();
        });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
    RefreshPreview();
}

void CAddMultipleLegsDlg::ReadControls()
{
    std::string* values[7] = {&presenter_.topHeight, &presenter_.bottomHeight, &presenter_.stubHeight,
                              &presenter_.body, &presenter_.start, &presenter_.increment, &presenter_.stop};
    for (int i = 0; i < 7; ++i) *values[i] = ToCoreText(fields_[i]->GetValue());
    LegChoice* lists[7] = {&presenter_.mainCode, &presenter_.mainSection, &presenter_.mainMaterial,
                           &presenter_.diagonalCode, &presenter_.diagonalSection, &presenter_.diagonalMaterial,
                           &presenter_.pattern};
    for (int i = 0; i < 7; ++i) Read(choices_[i], *lists[i]);
}

void CAddMultipleLegsDlg::RefreshPreview()
{
    preview_->Clear();
    for (const std::string& label : presenter_.Preview()) preview_->Append(FromCoreText(label));
}

bool CAddMultipleLegsDlg::Accept()
{
    ReadControls();
    const FormRefusal refusal = presenter_.Validate();
    if (refusal) {
        if (refusal.field < 7) Select(fields_[refusal.field]);
        return false;
    }
    EndModal(wxID_OK);
    return true;
}

bool RunAddMultipleLegs(wxWindow* parent, CAddMultipleLegsPresenter& presenter)
{
    CAddMultipleLegsDlg dialog(parent, presenter);
    // The dialog opens where the record dialogs were left; it never saves a position.
    MoveToSavedPosition(dialog);
    return dialog.ShowModal() == wxID_OK;
}
