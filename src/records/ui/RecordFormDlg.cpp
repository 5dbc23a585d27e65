#include "records/ui/RecordFormDlg.h"

#include "app/Application.h"
#include "records/RecordDialog.h"
#include "app/FieldBinding.h"
#include "records/SectionForm.h"
#include "calculators/ui/SectionCalculatorDlg.h"
#include "model/Services.h"
#include "ui/TextFit.h"
#include "ui/CoreText.h"
#include "ui/DrawEmf.h"
#include "ui/controls/SmallControls.h"
#include "view/ui/JointPicking.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <variant>

namespace {

wxWindow* MakeControl(wxWindow* parent, const FieldSpec& fieldSpec, const CRecordForm::FieldModel& model)
{
    const wxWindowID id = fieldSpec.windowId != 0 ? fieldSpec.windowId : wxID_ANY;
    if (fieldSpec.flags & kFieldStatic) return new wxStaticText(parent, id, "");
    switch (fieldSpec.kind) {
    case FieldKind::Choice: {
        if (fieldSpec.flags & kFieldRadio) {
            wxArrayString items;
            for (const std::string& item : std::get<CComboFieldModel>(model).Items) items.Add(FromCoreText(item));
            return new wxRadioBox(parent, id, FromCoreText(fieldSpec.label), wxDefaultPosition, wxDefaultSize,
                                  items, 1, wxRA_SPECIFY_ROWS);
        }
        if (fieldSpec.flags & kFieldDropList) {
            auto* list = new wxChoice(parent, id);
            for (const std::string& item : std::get<CComboFieldModel>(model).Items) list->Append(FromCoreText(item));
            return list;
        }
        const long style = PicksFromListOnly(fieldSpec) ? wxCB_DROPDOWN | wxCB_READONLY : wxCB_DROPDOWN;
        auto* combo = new wxComboBox(parent, id, "", wxDefaultPosition, wxSize(160, -1), 0, nullptr, style);
        for (const std::string& item : std::get<CComboFieldModel>(model).Items) combo->Append(FromCoreText(item));
        return combo;
    }
    case FieldKind::Check:
        return new wxCheckBox(parent, id, FromCoreText(fieldSpec.label));
    case FieldKind::Tab: {
        auto* tabs = new wxChoice(parent, id);
        for (const std::string& tab : fieldSpec.items) tabs->Append(FromCoreText(tab));
        return tabs;
    }
    default:
        if (fieldSpec.flags & kFieldMultiLine)
            return new wxTextCtrl(parent, id, "", wxDefaultPosition, wxSize(360, 140),
                                  wxTE_MULTILINE | wxHSCROLL);
        return new wxTextCtrl(parent, id, "", wxDefaultPosition,
                              wxSize(fieldSpec.kind == FieldKind::Comment ? 280 : 120, -1));
    }
}

// The windows a form's button runs (FormButton::windowStep), by name: each
// changes the form and returns the field to focus (-1 none).
int RunWindowStep(const std::string& step, wxWindow* parent, CRecordForm& form)
{
    if (step == "SectionCalculator") {
        const std::optional<SectionRecordValues> values = RunSectionCalculator(parent);
        if (!values) return -1;
        const std::string refusal = FillSectionFromCalculator(form, *values);
        if (!refusal.empty()) ShowMessage("%s", refusal.c_str());
        return -1;
    }
    return -1;
}

} // namespace

CRecordFormDlg::CRecordFormDlg(wxWindow* parent, CRecordForm& form, const std::string& profileSection,
                               RecordFormHostMode mode)
    : CResizableDialog(parent, FromCoreText(form.Spec().title), profileSection,
                       mode == RecordFormHostMode::ToolWindow ? wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX
                                                              : wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      form_(form)
{
    mode_ = mode;
    Build(form.Spec().title);
}

CRecordFormDlg::CRecordFormDlg(wxWindow* parent, CRecordDialogPresenter& presenter)
    : CResizableDialog(parent, FromCoreText(presenter.Caption()),
                       "RecordDialog" + std::to_string(presenter.LineType())),
      presenter_(&presenter), form_(presenter.Form())
{
    Build(presenter.Caption());
}

void CRecordFormDlg::Build(const std::string&)
{
    const RecordFormSpec& fieldSpec = form_.Spec();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    std::vector<wxFlexGridSizer*> grids;
    std::vector<wxBoxSizer*> columns;
    const std::size_t pageCount = std::max<std::size_t>(1, fieldSpec.pages.size());
    // The pages scroll when the form is taller than the screen allows (FitScreen).
    if (fieldSpec.pages.empty()) {
        pages_.push_back(new wxScrolledWindow(this, wxID_ANY));
        sizer->Add(pages_[0], 1, wxEXPAND | wxALL, 8);
    } else {
        book_ = new wxNotebook(this, wxID_ANY);
        for (const std::string& page : fieldSpec.pages) {
            pages_.push_back(new wxScrolledWindow(book_, wxID_ANY));
            book_->AddPage(pages_.back(), FromCoreText(page));
        }
        sizer->Add(book_, 1, wxEXPAND | wxALL, 8);
    }
    // The pictures' own size, else the host's.
    const RecordFormSpec::PictureSize& ownSize = fieldSpec.pictureSize;
    const wxSize pictureSize =
        ownSize.width > 0 && ownSize.height > 0 ? FromDIP(wxSize(ownSize.width, ownSize.height)) : wxSize(200, 200);
    const auto pictureId = [&fieldSpec](std::size_t p) -> wxWindowID {
        return p < fieldSpec.pagePictureIds.size() && fieldSpec.pagePictureIds[p] != 0 ? fieldSpec.pagePictureIds[p]
                                                                                        : wxID_ANY;
    };
    for (std::size_t p = 0; p < pageCount; ++p) {
        auto* grid = new wxFlexGridSizer(3, 4, 8);
        grid->AddGrowableCol(1);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(grid, 0, wxEXPAND | wxALL, 4);
        // The record's sketch stands beside the first page's fields.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(column, 1, wxEXPAND);
        if (fieldSpec.pagePicture) {
            // A picture per page, each beside its own page's fields.
            pagePictures_.push_back(new CDrawEmf(pages_[p], pictureId(p), wxDefaultPosition, pictureSize));
            row->Add(pagePictures_.back(), 0, wxALL, 4);
        } else if (p == 0 && fieldSpec.picture) {
            picture_ = new CDrawEmf(pages_[p], pictureId(p), wxDefaultPosition, pictureSize);
            row->Add(picture_, 0, wxALL, 4);
        }
        pages_[p]->SetSizer(row);
        grids.push_back(grid);
        plainGrids_.push_back(grid);
        split_.push_back(false);
        columns.push_back(column);
        columns_.push_back(column);
    }
    // Each page's open group box (null before its first group): a field that
    // opens a group starts a box of its own grid below the page's fields.
    std::vector<wxStaticBox*> openGroups(pageCount, nullptr);
    for (std::size_t i = 0; i < fieldSpec.fields.size(); ++i) {
        const FieldSpec& field = fieldSpec.fields[i];
        const std::size_t p = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, field.page)), pageCount - 1);
        if (!field.group.empty()) {
            auto* box = new wxStaticBoxSizer(wxVERTICAL, pages_[p], FromCoreText(field.group));
            auto* grid = new wxFlexGridSizer(3, 4, 8);
            grid->AddGrowableCol(1);
            box->Add(grid, 0, wxEXPAND | wxALL, 4);
            // Below the page's plain fields and the groups before it, above its buttons and panels.
            columns[p]->Add(box, 0, wxEXPAND | wxALL, 4);
            grids[p] = grid;
            openGroups[p] = box->GetStaticBox();
        }
        groups_.push_back(openGroups[p]);
        // A field in a group is a child of its box.
        wxWindow* parent = openGroups[p] ? static_cast<wxWindow*>(openGroups[p]) : pages_[p];
        wxWindow* control = MakeControl(parent, field, form_.Field(i));
        controls_.push_back(control);
        const bool ownLabel = field.kind == FieldKind::Check || (field.flags & kFieldRadio);
        auto* label = new wxStaticText(parent, wxID_ANY, ownLabel ? "" : FromCoreText(field.label));
        labels_.push_back(ownLabel ? nullptr : label);
        grids[p]->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        grids[p]->Add(control, 1, wxEXPAND);
        besides_.emplace_back(grids[p], grids[p]->GetItemCount());
        if (field.flags & kFieldPicksJoint) {
            auto* pick = new wxButton(parent, wxID_ANY, "Pick", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
            // Pick puts the focus on its field: the next joint clicked in the plot goes there.
            pick->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { FocusField(i); });
            grids[p]->Add(pick, 0, wxALIGN_CENTER_VERTICAL);
            units_.push_back(nullptr);
        } else if (!field.unit.empty()) {
            units_.push_back(new wxStaticText(parent, wxID_ANY, FromCoreText(field.unit)));
            grids[p]->Add(units_.back(), 0, wxALIGN_CENTER_VERTICAL);
        } else {
            grids[p]->AddSpacer(0);
            units_.push_back(nullptr);
        }
        control->Bind(wxEVT_SET_FOCUS, [this, i](wxFocusEvent& e) {
            current_ = static_cast<int>(i);
            ShowHint(i);
            form_.SetFocusedField(current_);
            ShowPicture();
            e.Skip();
        });
        // Feet and inches ("12:6") become decimal feet when the field is left.
        if (field.flags & kFieldFeetInches) {
            control->Bind(wxEVT_KILL_FOCUS, [control](wxFocusEvent& e) {
                if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
                    const std::string typed = ToCoreText(edit->GetValue());
                    const std::string converted = ConvertFeetInchesText(typed);
                    if (converted != typed) edit->SetValue(FromCoreText(converted));
                }
                e.Skip();
            });
        }
        // A choice changes the sketch at once (the joint's ICD, the support's type).
        // A pick may change other fields (a list refilled, rows relabelled, fields
        // shown or hidden): what the user typed goes into the form first.
        auto chosen = [this, i](wxCommandEvent& e) {
            ReadControls();
            form_.Choose(i, form_.Text(i));
            ShowForm();
            current_ = static_cast<int>(i);
            ShowHint(i);
            Changed(i);
            e.Skip();
        };
        control->Bind(wxEVT_COMBOBOX, chosen);
        control->Bind(wxEVT_CHOICE, chosen);
        control->Bind(wxEVT_RADIOBOX, chosen);
        // Every keystroke (and a check box's click) goes into the form at once.
        auto typed = [this, i](wxCommandEvent& e) {
            e.Skip();
            // A host without a hook or check-all reads its controls when it needs them.
            if (mirroring_ || (!changeHook_ && !refusals_)) return;
            ReadControl(i);
            Changed(i);
        };
        control->Bind(wxEVT_TEXT, typed);
        control->Bind(wxEVT_CHECKBOX, typed);
        form_.Binding(i).OnRefused = [this, i, control](const std::string&) {
            FocusField(i);
            if (auto* text = dynamic_cast<wxTextCtrl*>(control)) text->SelectAll();
        };
    }
    if (!fieldSpec.buttons.empty()) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (std::size_t b = 0; b < fieldSpec.buttons.size(); ++b) {
            auto* button = new wxButton(pages_[0], wxID_ANY, FromCoreText(fieldSpec.buttons[b].label));
            button->Bind(wxEVT_BUTTON, [this, b](wxCommandEvent&) {
                ReadControls();
                const FormButton& formButton = form_.Spec().buttons[b];
                const int focus = formButton.windowStep.empty() ? formButton.action(form_)
                                                                : RunWindowStep(formButton.windowStep, this, form_);
                ShowForm();
                if (focus >= 0) FocusField(static_cast<std::size_t>(focus));
            });
            formButtons_.push_back(button);
            row->Add(button, 0, wxRIGHT, 8);
        }
        columns[0]->Add(row, 0, wxALL, 4);
    }
    if (mode_ == RecordFormHostMode::ToolWindow) {
        // A tool's window: no hint area, no OK or Cancel; Enter accepts nothing.
        SetSizer(sizer);
        Bind(EVT_PICK_JOINT, [this](wxCommandEvent& e) { PickJoint(e.GetInt()); });
        ShowForm();
        FitScreen();
        FinishLayout();
        return;
    }
    // The hint area: the focused field's name in bold, its hint beneath.
    hints_ = std::make_unique<CFormHintArea>(this, sizer, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    if (presenter_ && presenter_->ShowsInsert()) {
        auto* insert = new wxButton(this, wxID_ANY, "Insert");
        insert->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Insert(); });
        insert_ = insert;
        buttonRow->Add(insert, 0, wxRIGHT, 8);
        ++ownButtons_;
    }
    buttonRow_ = buttonRow;
    buttonRow->AddStretchSpacer();
    auto* buttons = new wxStdDialogButtonSizer();
    // OK is the default button: Enter in a field accepts the record.
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    buttonRow->Add(buttons, 0);
    sizer->Add(buttonRow, 0, wxEXPAND | wxALL, 8);
    SetSizer(sizer);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndPickDialog(*this, wxID_CANCEL); }, wxID_CANCEL);
    Bind(EVT_PICK_JOINT, [this](wxCommandEvent& e) { PickJoint(e.GetInt()); });
    ShowForm();
    FitScreen();
    FinishLayout();
}

void CRecordFormDlg::FitScreen()
{
    // A dialog fits a screen of 800 pixels with its frame (and a smaller one):
    // a taller form scrolls its pages, the hint area and the buttons stay in view.
    const int display = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    const int screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea().height;
    const int limit = std::min(800, screen) - FromDIP(70);
    // Every tab in view (after the pages' own content is in place), every
    // line of a text of several lines whole.
    if (book_) FitBookTabs(*book_);
    FitTextFields(limit / 2);
    int excess = GetSizer()->CalcMin().y - limit;
    if (excess <= 0) return;
    // Fields side by side first: a form read at a glance, not by scrolling.
    bool split = false;
    for (std::size_t p = 0; p < pages_.size(); ++p)
        if (!split_[p] && pages_[p]->GetSizer()->CalcMin().y > limit / 2) split = SplitPage(p) || split;
    if (split) {
        Layout();
        excess = GetSizer()->CalcMin().y - limit;
        if (excess <= 0) return;
    }
    int tallest = 0;
    for (wxPanel* page : pages_) tallest = std::max(tallest, page->GetSizer()->CalcMin().y);
    const int room = std::max(FromDIP(120), tallest - excess);
    for (wxPanel* page : pages_) {
        auto* scrolled = dynamic_cast<wxScrolledWindow*>(page);
        if (!scrolled) continue;
        const wxSize need = page->GetSizer()->CalcMin();
        if (need.y <= room) continue;
        scrolled->SetScrollRate(0, FromDIP(10));
        scrolled->SetMinSize(wxSize(need.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, scrolled), room));
        scrolled->FitInside();
    }
    Layout();
}

void CRecordFormDlg::FitTextFields(int tallest)
{
    // As wide as the screen allows the dialog to be.
    const int display = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    const int screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea().width;
    const int widest = std::min(1280, screen) - FromDIP(120);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        auto* text = dynamic_cast<wxTextCtrl*>(controls_[i]);
        if (!text || !(form_.Spec().fields[i].flags & kFieldMultiLine)) continue;
        const int wanted = FittedTextWidth(*text) + FromDIP(40);
        // A screenful of lines: up to 20.
        const int rows = std::min(text->GetNumberOfLines(), 20);
        const int high = std::min(rows * text->GetCharHeight() + FromDIP(16), tallest);
        const wxSize least = text->GetMinSize();
        text->SetMinSize(wxSize(std::max(least.x, std::min(wanted, widest)), std::max(least.y, high)));
    }
}

bool CRecordFormDlg::SplitPage(std::size_t p)
{
    wxFlexGridSizer* left = plainGrids_[p];
    const int columns = left->GetCols();
    const int rows = static_cast<int>(left->GetItemCount()) / columns;
    if (rows < 6) return false;
    // The first row of the right column: where the rows above hold half the height.
    std::vector<int> heights(static_cast<std::size_t>(rows), 0);
    int total = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            heights[static_cast<std::size_t>(r)] =
                std::max(heights[static_cast<std::size_t>(r)],
                         left->GetItem(static_cast<std::size_t>(r * columns + c))->CalcMin().y);
        total += heights[static_cast<std::size_t>(r)];
    }
    int first = 0;
    for (int above = 0; first < rows && above + heights[static_cast<std::size_t>(first)] / 2 < total / 2; ++first)
        above += heights[static_cast<std::size_t>(first)];
    first = std::clamp(first, 1, rows - 1);
    auto* right = new wxFlexGridSizer(columns, left->GetVGap(), left->GetHGap());
    right->AddGrowableCol(1);
    // The rows move in order: each cell's window (or spacer) with its flags.
    const std::size_t from = static_cast<std::size_t>(first * columns);
    while (left->GetItemCount() > from) {
        wxSizerItem* item = left->GetItem(from);
        const int proportion = item->GetProportion();
        const int flag = item->GetFlag();
        const int border = item->GetBorder();
        if (wxWindow* window = item->GetWindow()) {
            left->Detach(window);
            right->Add(window, proportion, flag, border);
        } else {
            const wxSize size = item->GetSpacer();
            left->Detach(static_cast<int>(from));
            right->Add(size.x, size.y, proportion, flag, border);
        }
    }
    // The fields that moved find their third cell in the right column.
    for (auto& [sizer, index] : besides_)
        if (sizer == left && index >= from) {
            sizer = right;
            index -= from;
        }
    wxBoxSizer* column = columns_[p];
    auto* pair = new wxBoxSizer(wxHORIZONTAL);
    const int at = [&] {
        for (std::size_t i = 0; i < column->GetItemCount(); ++i)
            if (column->GetItem(i)->GetSizer() == left) return static_cast<int>(i);
        return 0;
    }();
    column->Detach(left);
    pair->Add(left, 1, wxEXPAND);
    pair->Add(right, 1, wxEXPAND | wxLEFT, FromDIP(16));
    column->Insert(static_cast<std::size_t>(at), pair, 0, wxEXPAND | wxALL, 4);
    split_[p] = true;
    return true;
}

wxWindow* CRecordFormDlg::FieldParent(std::size_t i) const
{
    if (wxStaticBox* box = groups_.at(i)) return box;
    return Page(std::clamp(form_.Spec().fields[i].page, 0, static_cast<int>(pages_.size()) - 1));
}

wxPanel* CRecordFormDlg::Page(int page) const
{
    return pages_[static_cast<std::size_t>(std::clamp(page, 0, static_cast<int>(pages_.size()) - 1))];
}

void CRecordFormDlg::AddCustomPanel(int page, wxWindow* panel)
{
    Page(page)->GetSizer()->Add(panel, 1, wxEXPAND | wxALL, 4);
    Refit();
}

void CRecordFormDlg::AddBelowFields(int page, wxWindow* panel)
{
    columns_[static_cast<std::size_t>(std::clamp(page, 0, static_cast<int>(columns_.size()) - 1))]->Add(
        panel, 1, wxEXPAND | wxALL, 4);
    Refit();
}

void CRecordFormDlg::AddBeside(std::size_t i, wxWindow* control)
{
    const auto& [grid, index] = besides_.at(i);
    // The cell's spacer (a sizer's spacer is deleted with its item).
    grid->Replace(index, new wxSizerItem(control, wxSizerFlags().CenterVertical()));
    Refit();
}

wxButton* CRecordFormDlg::AddButton(const wxString& label)
{
    if (!buttonRow_) {
        // A tool's window: its buttons in a row of their own at the bottom.
        buttonRow_ = new wxBoxSizer(wxHORIZONTAL);
        GetSizer()->Add(buttonRow_, 0, wxEXPAND | wxALL, 8);
    }
    auto* button = new wxButton(this, wxID_ANY, label);
    buttonRow_->Insert(ownButtons_++, button, 0, wxRIGHT, 8);
    Refit();
    return button;
}

void CRecordFormDlg::AddOwnPage(wxWindow* page, const wxString& tab)
{
    wxCHECK_RET(book_, "a form of named pages only");
    book_->AddPage(page, tab);
    Refit();
}

void CRecordFormDlg::AddStrip(wxSizer* strip)
{
    if (!strips_) {
        strips_ = new wxBoxSizer(wxVERTICAL);
        // Right under the pages.
        GetSizer()->Insert(1, strips_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    }
    strips_->Add(strip, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    Refit();
}

void CRecordFormDlg::Refit()
{
    if (IsShown()) {
        // A shown window grows with what was added to it (a tool's button
        // row), so that nothing already in it is squeezed.
        const wxSize need = GetSizer()->CalcMin();
        const wxSize have = GetClientSize();
        if (need.x > have.x || need.y > have.y) {
            const wxSize size(std::max(need.x, have.x), std::max(need.y, have.y));
            SetMinClientSize(size);
            SetClientSize(size);
        }
        Layout();
        return;
    }
    FitScreen();
    FinishLayout();
}

void CRecordFormDlg::ShowPicture()
{
    if (picture_) picture_->SetEmf(form_.Picture());
    for (std::size_t p = 0; p < pagePictures_.size(); ++p)
        pagePictures_[p]->SetEmf(form_.Spec().pagePicture(form_, static_cast<int>(p)));
}

CDrawEmf* CRecordFormDlg::PagePicture(int page) const
{
    if (pagePictures_.empty()) return nullptr;
    return pagePictures_[static_cast<std::size_t>(std::clamp(page, 0, static_cast<int>(pagePictures_.size()) - 1))];
}

void CRecordFormDlg::Changed(std::size_t i)
{
    if (changeHook_) {
        changeHook_(i);
        ShowForm();
    }
    if (refusals_) ShowRefusals();
}

void CRecordFormDlg::SetCheckAll()
{
    if (refusals_) return;
    refusals_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 4 * GetCharHeight() + 8));
    // Under the pages and their strips, above the hint area.
    GetSizer()->Insert(strips_ ? 2 : 1, refusals_, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    ShowRefusals();
    Refit();
}

void CRecordFormDlg::ShowRefusals()
{
    wxArrayString rows;
    for (const FormRefusal& refusal : form_.Refusals()) {
        // A field's own check names the field in its messages.
        if (form_.Spec().fields[static_cast<std::size_t>(refusal.field)].ownCheck) {
            rows.Add(FromCoreText(refusal.message));
            continue;
        }
        std::string label = form_.Label(static_cast<std::size_t>(refusal.field));
        while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
        rows.Add(FromCoreText(label + ": " + refusal.message));
    }
    if (rows != refusals_->GetStrings()) refusals_->Set(rows);
}

void CRecordFormDlg::ShowForm()
{
    // Filling the controls is no user's change.
    const bool wasMirroring = mirroring_;
    mirroring_ = true;
    bool relaid = false;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const wxString text = FromCoreText(form_.Text(i));
        // Which fields show and what they are called follow the form's state.
        const bool shown = form_.Shown(i);
        if (controls_[i]->IsShown() != shown) {
            controls_[i]->Show(shown);
            if (labels_[i]) labels_[i]->Show(shown);
            relaid = true;
        }
        if (labels_[i] && form_.Spec().labelOf) {
            const wxString label = FromCoreText(form_.Label(i));
            if (labels_[i]->GetLabel() != label) {
                labels_[i]->SetLabel(label);
                relaid = true;
            }
        }
        if (auto* line = dynamic_cast<wxStaticText*>(controls_[i])) {
            line->SetLabel(text);
        } else if (auto* edit = dynamic_cast<wxTextCtrl*>(controls_[i])) {
            // An edit showing its text already keeps its caret and selection.
            if (edit->GetValue() != text) edit->ChangeValue(text);
        } else if (auto* combo = dynamic_cast<wxComboBox*>(controls_[i])) {
            // The model may have added the line's value as a new item, or refilled the list.
            const auto& items = std::get<CComboFieldModel>(form_.Field(i)).Items;
            bool same = combo->GetCount() == items.size();
            for (unsigned n = 0; same && n < items.size(); ++n) same = ToCoreText(combo->GetString(n)) == items[n];
            if (!same) {
                combo->Clear();
                for (const std::string& item : items) combo->Append(FromCoreText(item));
            }
            const int selection = std::get<CComboFieldModel>(form_.Field(i)).Selection;
            if (selection >= 0) combo->SetSelection(selection);
            else combo->ChangeValue(text);
        } else if (auto* check = dynamic_cast<wxCheckBox*>(controls_[i])) {
            check->SetValue(text == "1");
        } else if (auto* radio = dynamic_cast<wxRadioBox*>(controls_[i])) {
            radio->SetSelection(std::max(0, std::get<CComboFieldModel>(form_.Field(i)).Selection));
        } else if (auto* tabs = dynamic_cast<wxChoice*>(controls_[i]); tabs && form_.Spec().fields[i].kind == FieldKind::Tab) {
            tabs->SetSelection(std::get<CTabFieldModel>(form_.Field(i)).Selection);
        } else if (auto* list = dynamic_cast<wxChoice*>(controls_[i])) {
            // A drop-down list: its items as the form holds them, its selection.
            const auto& model = std::get<CComboFieldModel>(form_.Field(i));
            bool same = list->GetCount() == model.Items.size();
            for (unsigned n = 0; same && n < model.Items.size(); ++n) same = ToCoreText(list->GetString(n)) == model.Items[n];
            if (!same) {
                list->Clear();
                for (const std::string& item : model.Items) list->Append(FromCoreText(item));
            }
            list->SetSelection(model.Selection >= 0 ? model.Selection : wxNOT_FOUND);
        }
    }
    mirroring_ = wasMirroring;
    ShowPicture();
    if (relaid && GetSizer()) {
        // Fields shown now may need more room than the dialog has: it grows, never shrinks.
        const wxSize need = GetSizer()->ComputeFittingWindowSize(this);
        const wxSize size = GetSize();
        if (need.x > size.x || need.y > size.y) {
            const wxSize grown(std::max(need.x, size.x), std::max(need.y, size.y));
            SetMinSize(grown);
            SetSize(grown);
        }
        Layout();
        for (wxPanel* page : pages_)
            if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(page)) scrolled->FitInside();
    }
}

void CRecordFormDlg::ReadControls()
{
    for (std::size_t i = 0; i < controls_.size(); ++i) ReadControl(i);
}

void CRecordFormDlg::ReadControl(std::size_t i)
{
    if (auto* edit = dynamic_cast<wxTextCtrl*>(controls_[i])) form_.SetText(i, ToCoreText(edit->GetValue()));
    else if (auto* combo = dynamic_cast<wxComboBox*>(controls_[i])) {
        // A list without a selection shows a value it does not hold (a code,
        // section or material kept as written): the form keeps it.
        if (PicksFromListOnly(form_.Spec().fields[i]) && combo->GetSelection() == wxNOT_FOUND) return;
        form_.SetText(i, ToCoreText(combo->GetValue()));
    }
    else if (auto* check = dynamic_cast<wxCheckBox*>(controls_[i])) form_.SetText(i, check->GetValue() ? "1" : "0");
    else if (auto* radio = dynamic_cast<wxRadioBox*>(controls_[i]))
        form_.SetText(i, form_.Spec().fields[i].items.at(static_cast<std::size_t>(std::max(0, radio->GetSelection()))));
    else if (auto* tabs = dynamic_cast<wxChoice*>(controls_[i]); tabs && form_.Spec().fields[i].kind == FieldKind::Tab)
        form_.SetText(i, std::to_string(std::max(0, tabs->GetSelection()) + 1));
    else if (auto* list = dynamic_cast<wxChoice*>(controls_[i])) {
        // A list with nothing selected keeps the form's text.
        if (list->GetSelection() != wxNOT_FOUND) form_.SetText(i, ToCoreText(list->GetStringSelection()));
    }
}

bool CRecordFormDlg::Accept()
{
    ReadControls();
    if (presenter_) {
        // Picking stays on while the dialog stays open after a refusal.
        switch (presenter_->Ok()) {
        case CRecordDialogPresenter::Outcome::Stay: return false;
        case CRecordDialogPresenter::Outcome::Cancel: EndPickDialog(*this, wxID_CANCEL); return false;
        case CRecordDialogPresenter::Outcome::Ok: break;
        }
    } else if (acceptCheck_) {
        if (!acceptCheck_()) return false;
    } else if (refusals_) {
        // Check-all: every refusal listed, the first refused field focused, no message box.
        ShowRefusals();
        const std::vector<FormRefusal> refused = form_.Refusals();
        if (!refused.empty()) {
            FocusField(static_cast<std::size_t>(refused.front().field));
            return false;
        }
        if (form_.Validate()) return false;
    } else if (form_.Validate()) {
        return false;
    }
    EndPickDialog(*this, wxID_OK);
    return true;
}

bool CRecordFormDlg::Insert()
{
    if (!presenter_) return false;
    ReadControls();
    if (presenter_->Insert()) return false;
    ShowForm();
    if (presenter_->InsertFocus() >= 0) FocusField(static_cast<std::size_t>(presenter_->InsertFocus()));
    return true;
}

void CRecordFormDlg::FocusField(std::size_t i)
{
    current_ = static_cast<int>(i);
    if (book_) {
        const int page = std::clamp(form_.Spec().fields[i].page, 0, static_cast<int>(pages_.size()) - 1);
        if (book_->GetSelection() != page) book_->SetSelection(static_cast<std::size_t>(page));
    }
    controls_[i]->SetFocus();
    ShowHint(i);
}

void CRecordFormDlg::PickJoint(int label)
{
    // What the user typed elsewhere stays: the controls go into the form first.
    ReadControls();
    const int next = form_.PickJoint(label, current_);
    if (next < 0) return;
    ShowForm();
    FocusField(static_cast<std::size_t>(next));
}

void CRecordFormDlg::ShowHint(std::size_t i)
{
    ShowHintText(presenter_ ? presenter_->Hint(static_cast<int>(i)) : form_.Spec().fields[i].hint);
}

void CRecordFormDlg::ShowHintText(const std::string& hint)
{
    if (hints_) hints_->Show(hint);
}

CFormHintArea::CFormHintArea(wxWindow* parent, wxSizer* sizer, int flags, int border, bool growsWindow)
    : grows_(growsWindow)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, "");
    // A page of a sheet: the name takes its width from the sizer, never from its text.
    name_ = new CBoldStatic(box->GetStaticBox(), wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                            growsWindow ? 0 : wxST_NO_AUTORESIZE);
    // Room for a hint of three lines (Show wraps it to the area's width).
    text_ = new CBoldStatic(box->GetStaticBox(), wxID_ANY, "", wxDefaultPosition,
                            wxSize(-1, 3 * parent->GetCharHeight() + 4), wxST_NO_AUTORESIZE);
    box->Add(name_, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    box->Add(text_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    sizer->Add(box, 0, flags, border);
}

void CFormHintArea::Attach(wxWindow* control, const std::string& hint)
{
    if (hint.empty()) return;
    CBoldStatic* name = name_;
    CBoldStatic* text = text_;
    const bool grows = grows_;
    control->Bind(wxEVT_SET_FOCUS, [name, text, grows, hint](wxFocusEvent& e) {
        Show(name, text, grows, hint);
        e.Skip();
    });
}

void CFormHintArea::Show(CBoldStatic* name, CBoldStatic* text, bool grows, const std::string& hint)
{
    const HintParts parts = SplitHint(hint);
    name->SetText(FromCoreText(parts.name), true);
    text->SetText(FromCoreText(parts.text), false);
    // A growing window wraps at 200 pixels at least; a page of a sheet within
    // its area, so that the wrapped text never asks for a wider page.
    const int width = text->GetClientSize().GetWidth();
    text->Wrap(grows ? std::max(200, width) : std::max(100, width - 4));
    // A longer hint makes its area taller rather than losing its last line.
    const int needed = text->GetBestSize().y;
    if (!grows || needed <= text->GetSize().y) return;
    text->SetMinSize(wxSize(-1, needed));
    wxWindow* window = wxGetTopLevelParent(text);
    if (!window || !window->GetSizer()) return;
    const wxSize need = window->GetSizer()->ComputeFittingWindowSize(window);
    if (need.y > window->GetSize().y) window->SetSize(wxSize(window->GetSize().x, need.y));
    window->Layout();
}

bool RunRecordForm(wxWindow* parent, CApplication& app, CMainView* view, CRecordForm& form, const RecordPlace& place,
                   const std::string& profileSection)
{
    if (!place.insert && place.row >= 0 && static_cast<std::size_t>(place.row) < place.lines.size())
        form.Read(place.lines[static_cast<std::size_t>(place.row)]);
    CRecordFormDlg dialog(parent, form, profileSection);
    if (RunJointPickDialog(dialog, view) != wxID_OK) return false;
    EditFileStruct edit = form.MakeEdit(place);
    return app.ApplyEdit(edit);
}

void MoveToSavedPosition(wxDialog& dialog)
{
    std::vector<ScreenRect> monitors;
    for (unsigned n = 0; n < wxDisplay::GetCount(); ++n) {
        const wxRect area = wxDisplay(n).GetGeometry();
        monitors.push_back({area.GetLeft(), area.GetTop(), area.GetRight() + 1, area.GetBottom() + 1});
    }
    const wxSize size = dialog.GetSize();
    ScreenRect placed;
    if (SavedRecordDialogPlacement(monitors, size.GetWidth(), size.GetHeight(), placed))
        dialog.Move(placed.left, placed.top);
}

int RunAtSavedPosition(wxDialog& dialog, const std::function<int()>& run)
{
    MoveToSavedPosition(dialog);
    const wxPoint opened = dialog.GetPosition();
    const int code = run();
    const wxPoint closed = dialog.GetPosition();
    if (closed != opened) SaveRecordDialogPosition(closed.x, closed.y);
    return code;
}

bool RunRecordDialog(wxWindow* parent, CMainView* view, CRecordDialogPresenter& presenter)
{
    CRecordFormDlg dialog(parent, presenter);
    // A form that takes joints runs with picking on; the others are modal.
    const auto& fields = presenter.Form().Spec().fields;
    const bool picks = std::any_of(fields.begin(), fields.end(),
                                   [](const FieldSpec& field) { return (field.flags & kFieldPicksJoint) != 0; });
    return RunAtSavedPosition(dialog, [&] { return picks ? RunJointPickDialog(dialog, view) : dialog.ShowModal(); }) ==
           wxID_OK;
}
