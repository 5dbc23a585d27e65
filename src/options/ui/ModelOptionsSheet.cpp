/*
 * Shows the model options in wxWidgets: a property sheet with one window per page, and the modal
 * editors for single rows and for the limit options. Values live in the presenters; ToControls
 * copies them into a page's controls and FromControls reads them back, which the sheet does for
 * all pages before it asks its presenter to accept. The editors go through a record form in
 * between, so their values pass from controls to form to field models and back. A refused field
 * reaches its control through the OnRefused callback set here. Windows hold references to their
 * presenters, which therefore have to outlive them.
 */
#include "options/ui/ModelOptionsSheet.h"

#include "app/Application.h"
#include "modelfile/RecordFieldEditors.h"
#include "records/ui/RecordDialogOpener.h"
#include "ui/TextFit.h"
#include "ui/CoreText.h"
#include "ui/controls/QuickList.h"
#include "ui/controls/SmallControls.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The texts come from the model, so each is converted with FromCoreText before it reaches a
// control.
wxArrayString Items(const StringList& items)
{
    wxArrayString out;
    for (const std::string& item : items) out.Add(FromCoreText(item));
    return out;
}

// Overload for the fixed lists built into the presenters. The literals go straight into wxString
// by its own narrow conversion and not through FromCoreText, so they should stay plain ASCII.
template <std::size_t N>
wxArrayString Items(const std::array<const char*, N>& items)
{
    wxArrayString out;
    for (const char* item : items) out.Add(item);
    return out;
}

// The refusal's focus: the control's text selected.
void FocusControl(wxWindow* control)
{
    // Null is accepted, so a field without a control of its own can be passed on unchecked. Only a
    // wxTextCtrl gets its text selected; a choice or combo box just receives the focus.
    if (!control) return;
    control->SetFocus();
    if (auto* text = dynamic_cast<wxTextCtrl*>(control)) text->SelectAll();
}

// An edit box bound to a field model: text in, refusal focus.
wxTextCtrl* BoundText(wxWindow* parent, wxSizer* grid, const char* label, CEditFieldModel& field)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* text = new wxTextCtrl(parent, wxID_ANY, FromCoreText(field.Text), wxDefaultPosition, wxSize(140, -1));
    grid->Add(text, 1, wxEXPAND);
    // The callback holds the bare control pointer, so the field must not be refused through it
    // once the window is destroyed. Setting OnRefused again replaces this callback, as
    // COptionPageWnd::OnRefusedFocus does.
    field.OnRefused = [text](const std::string&) { FocusControl(text); };
    return text;
}

void ReadText(wxTextCtrl* text, CEditFieldModel& field) { field.Text = ToCoreText(text->GetValue()); }

// A list wide enough that its texts read whole ("ESE - Single Angle Equal Legs").
void WidenToItems(wxWindow& dialog, wxComboBox* list)
{
    // The lower bound keeps a list of short or no items at a usable width. It is scaled for the
    // screen's resolution, while the text extents below are in real pixels already.
    int widest = dialog.FromDIP(160);
    for (unsigned n = 0; n < list->GetCount(); ++n) widest = std::max(widest, list->GetTextExtent(list->GetString(n)).x);
    // Room for the box's frame and its drop-down button beside the text.
    list->SetMinSize(wxSize(widest + dialog.FromDIP(64), -1));
}

// PopupMenu returns only when the menu is closed, which is why the callers can build the menu as a
// local variable and bind handlers that use their own window.
void ShowMenuBelow(wxWindow* owner, wxButton* button, wxMenu& menu)
{
    // The button may sit on a nested panel, so its lower left corner is taken through screen
    // coordinates into those of the owner, which PopupMenu expects.
    const wxPoint corner = owner->ScreenToClient(button->ClientToScreen(wxPoint(0, button->GetSize().y)));
    owner->PopupMenu(&menu, corner);
}

} // namespace

// ---------------------------------------------------------------- editors on the host

COptionEditorDlg::COptionEditorDlg(wxWindow* parent, COptionEditorForm& form, std::function<FormRefusal()> validate)
    : CRecordFormDlg(parent, form.Form(), std::string()), editorForm_(form)
{
    // Form positions and control positions are the same index, so the callback only needs to
    // remember i.
    for (std::size_t i = 0; i < form.FieldCount(); ++i) {
        CEditFieldModel* model = form.Model(i);
        // An entry without a field model cannot be refused by field validation, so there is
        // nothing to bind.
        if (!model) continue;
        model->OnRefused = [this, i](const std::string&) {
            FocusField(i);
            // Text is null for a drop-down field, because wxComboBox is not a wxTextCtrl; such a
            // field is focused without a selection.
            if (wxTextCtrl* text = Text(i)) text->SelectAll();
        };
    }
    // The form's texts are copied into the field models first, because the validation looks at the
    // models. A refusal makes the check return false, which keeps the editor open with the refused
    // field in focus.
    SetAcceptCheck([this, validate = std::move(validate)] {
        editorForm_.FromForm();
        return !validate();
    });
}

// Null when the control at this position is not a plain edit box; callers that use the result
// directly must know the kind of the field.
wxTextCtrl* COptionEditorDlg::Text(std::size_t i) const { return dynamic_cast<wxTextCtrl*>(Control(i)); }

// Both steps are needed after a change to the presenter: ToForm brings the field models into the
// form, and ShowForm brings the form into the controls. With ShowForm alone the controls would
// show the old values again.
void COptionEditorDlg::ShowPresenter()
{
    editorForm_.ToForm();
    ShowForm();
}

// ---------------------------------------------------------------- wind profile

namespace {
// Each entry points at the presenter's own field, so the editor writes into the presenter
// directly; the presenter must stay at its address while the editor is open. Labels and fields are
// matched by index.
std::vector<OptionEditorField> WindProfileFields(CWindProfileEditorPresenter& presenter)
{
    std::vector<OptionEditorField> fields;
    for (std::size_t i = 0; i < presenter.fields.size(); ++i)
        fields.push_back({CWindProfileEditorPresenter::Labels()[i], &presenter.fields[i]});
    return fields;
}
} // namespace

// The holder is listed first among the bases because the dialog base is handed ownForm_, which has
// to be constructed by then.
CWindProfileDlg::CWindProfileDlg(wxWindow* parent, CWindProfileEditorPresenter& presenter)
    : COptionEditorFormHolder(presenter.Caption(), WindProfileFields(presenter)),
      COptionEditorDlg(parent, ownForm_, [&presenter] { return presenter.Validate(); }), presenter_(presenter)
{
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = Text(i);
    auto* side = new wxPanel(Page(0));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    select_ = new wxButton(side, wxID_ANY, "Select");
    sizer->Add(select_, 0, wxBOTTOM, 12);
    sizer->Add(new wxStaticText(side, wxID_ANY, "kz = c1 (Z / Zg) ^ (c2 / Alpha)"));
    side->SetSizer(sizer);
    // The panel is filled before it is added, so that the form page can measure it with its
    // contents.
    AddCustomPanel(0, side);
    select_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowPresets(); });
}

void CWindProfileDlg::ShowPresets()
{
    wxMenu menu;
    for (const auto& preset : CWindProfileEditorPresenter::Presets()) menu.Append(preset.command, preset.name);
    // The menu item's id is the preset's command, so one handler serves every entry and passes the
    // id on.
    menu.Bind(wxEVT_MENU, [this](wxCommandEvent& e) { ApplyPreset(e.GetId()); });
    ShowMenuBelow(this, select_, menu);
}

void CWindProfileDlg::ApplyPreset(int command)
{
    // What the user typed stays where the preset sets nothing.
    ReadControls();
    // The second half of reading: ReadControls brings the controls into the form, this brings the
    // form into the fields. Without the pair, ShowPresenter below would write the older field
    // values over what was typed.
    editorForm_.FromForm();
    presenter_.ApplyPreset(command);
    ShowPresenter();
    // The focus returns to the first field with its text selected, ready to be typed over after
    // the choice from the menu.
    FocusField(0);
    fields[0]->SelectAll();
}

// ---------------------------------------------------------------- limit options

namespace {
// Built like the wind profile's list: label and field share an index, and the entries refer to the
// presenter's fields themselves.
std::vector<OptionEditorField> LimitOptionFields(CLimitOptionsPresenter& presenter)
{
    std::vector<OptionEditorField> fields;
    for (std::size_t i = 0; i < presenter.fields.size(); ++i)
        fields.push_back({CLimitOptionsPresenter::Labels()[i], &presenter.fields[i]});
    return fields;
}
} // namespace

CLimitOptionsDlg::CLimitOptionsDlg(wxWindow* parent, CLimitOptionsPresenter& presenter)
    : COptionEditorFormHolder("Limit Options", LimitOptionFields(presenter)),
      COptionEditorDlg(parent, ownForm_, [&presenter] { return presenter.Validate(); }), presenter_(presenter)
{
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = Text(i);
    auto* side = new wxPanel(Page(0));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* reset = new wxButton(side, wxID_ANY, "Default");
    sizer->Add(reset);
    side->SetSizer(sizer);
    AddCustomPanel(0, side);
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The defaults go into the presenter at once, yet Cancel still discards them, because
        // EditLimitOptions works on a separate presenter and takes it over only after OK.
        presenter_.SetDefaults();
        ShowPresenter();
    });
}

// ---------------------------------------------------------------- redundant

namespace {
// None of these entries refers to a field model: the label is display text and the three lists are
// choices. Their order has to match the positions by which the dialog fetches its controls.
std::vector<OptionEditorField> RedundantFields(const CRedundantEditorPresenter& presenter)
{
    const auto& codes = CRedundantEditorPresenter::CodeItems();
    return {{"Label", false, {}, OptionControlHint("Redundant label")},
            {"Material", true, presenter.materials, OptionControlHint("Material")},
            {"Code", true, StringList(codes.begin(), codes.end()), OptionControlHint("Code")},
            {"Section", true, presenter.sections, OptionControlHint("Section")}};
}
} // namespace

CRedundantDlg::CRedundantDlg(wxWindow* parent, CRedundantEditorPresenter& presenter)
    : COptionEditorFormHolder(presenter.Caption(), RedundantFields(presenter)),
      COptionEditorDlg(parent, ownForm_,
                       [this, &presenter] {
                           // Read when OK is pressed, by which time the constructor has set the
                           // list pointers; the check must not run earlier. The positions in the
                           // lists are handed over as they are, and the empty refusal lets the
                           // editor close.
                           presenter.SelectMaterial(material->GetSelection());
                           presenter.SelectSection(section->GetSelection());
                           return FormRefusal{};
                       }),
      presenter_(presenter)
{
    label = Text(kLabel);
    // The label identifies the redundant and is shown for reference only, so it can take the focus
    // for its hint but no typing.
    label->SetEditable(false);
    material = dynamic_cast<wxComboBox*>(Control(kMaterial));
    code = dynamic_cast<wxComboBox*>(Control(kCode));
    section = dynamic_cast<wxComboBox*>(Control(kSection));
    for (wxComboBox* list : {material, code, section}) WidenToItems(*this, list);
    // The lists have just been given new minimum sizes, so the dialog has to be laid out again to
    // make room for them.
    Refit();
    // Set on the form and not on the control; ShowSelections ends in ShowForm, which brings it to
    // the screen.
    ownForm_.Form().SetText(kLabel, presenter.label);
    ShowSelections();
    code->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
        // Choosing a code can change which sections are offered, so the presenter is told at once
        // and the lists are shown anew from it. The event is then skipped so that other handlers
        // of the list still receive it.
        presenter_.SelectCode(code->GetSelection());
        ShowSelections();
        e.Skip();
    });
}

void CRedundantDlg::ShowSelections()
{
    CRecordForm& form = ownForm_.Form();
    // The section items are replaced before the selection below, since presenter_.section is a
    // position in the new list.
    form.SetItems(kSection, presenter_.sections);
    const std::pair<Field, int> selected[3] = {
        {kMaterial, presenter_.material}, {kCode, presenter_.code}, {kSection, presenter_.section}};
    for (const auto& [field, index] : selected) {
        auto& list = std::get<CComboFieldModel>(form.Field(field));
        // The range test passes over a choice that has no entry: with three items, 0 to 2 are
        // selected, while -1 or 3 is not handed to Select.
        if (index >= 0 && index < static_cast<int>(list.Items.size())) list.Select(index);
    }
    ShowForm();
}

// ---------------------------------------------------------------- bolt

namespace {
std::vector<OptionEditorField> BoltFields(CBoltEditorPresenter& presenter)
{
    // Matched with the presenter's fields by index. The loop runs over the fields, so the table
    // must have at least as many labels as there are fields.
    static const char* const kLabels[6] = {"Label", "Diameter", "Fu", "Spacing", "Edge distance", "End distance"};
    std::vector<OptionEditorField> fields;
    for (std::size_t i = 0; i < presenter.fields.size(); ++i) fields.push_back({kLabels[i], &presenter.fields[i]});
    return fields;
}
} // namespace

CBoltDlg::CBoltDlg(wxWindow* parent, CBoltEditorPresenter& presenter)
    : COptionEditorFormHolder(presenter.Caption(), BoltFields(presenter)),
      COptionEditorDlg(parent, ownForm_,
                       [this, &presenter] {
                           // The radio buttons are not part of the form, so they are read here
                           // separately; otherwise the presenter would validate and keep the
                           // choices it had before the editor was used.
                           ReadGroups();
                           return presenter.Validate();
                       }),
      presenter_(presenter)
{
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = Text(i);
    auto* side = new wxPanel(Page(0));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    select_ = new wxButton(side, wxID_ANY, "Select");
    sizer->Add(select_, 0, wxBOTTOM, 10);
    auto* threadBox = new wxStaticBoxSizer(wxVERTICAL, side, "Threads");
    // The group style on the first button starts a new radio group, and the buttons created after
    // it belong to it until the next one with that style. Creation order therefore matters:
    // threads and holes must not be mixed.
    threads[0] = new wxRadioButton(threadBox->GetStaticBox(), wxID_ANY, "Included", wxDefaultPosition, wxDefaultSize,
                                   wxRB_GROUP);
    threads[1] = new wxRadioButton(threadBox->GetStaticBox(), wxID_ANY, "Excluded");
    for (wxRadioButton* radio : threads) threadBox->Add(radio, 0, wxALL, 2);
    sizer->Add(threadBox, 0, wxEXPAND | wxBOTTOM, 6);
    auto* holeBox = new wxStaticBoxSizer(wxVERTICAL, side, "Holes");
    holes[0] = new wxRadioButton(holeBox->GetStaticBox(), wxID_ANY, "Drilled", wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP);
    holes[1] = new wxRadioButton(holeBox->GetStaticBox(), wxID_ANY, "Punched");
    holes[2] = new wxRadioButton(holeBox->GetStaticBox(), wxID_ANY, "Auto");
    for (wxRadioButton* radio : holes) holeBox->Add(radio, 0, wxALL, 2);
    sizer->Add(holeBox, 0, wxEXPAND);
    side->SetSizer(sizer);
    AddCustomPanel(0, side);
    // These buttons have no field entry that could carry a hint, so each is paired with the name
    // under which OptionControlHint keeps its text.
    const std::pair<wxRadioButton*, const char*> hinted[5] = {{threads[0], "Threads included"},
                                                              {threads[1], "Threads excluded"},
                                                              {holes[0], "Drilled"},
                                                              {holes[1], "Punched"},
                                                              {holes[2], "Auto holes"}};
    for (const auto& [radio, name] : hinted) {
        const std::string hint = OptionControlHint(name);
        // The hint is captured by value because the local string ends with each pass of the loop.
        // Skipping the event leaves the normal focus handling of the button in place.
        radio->Bind(wxEVT_SET_FOCUS, [this, hint](wxFocusEvent& e) {
            ShowHintText(hint);
            e.Skip();
        });
    }
    // Comes after the buttons are created, because it sets them as well as the text fields.
    ShowValues();
    select_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowPresets(); });
}

void CBoltDlg::ShowValues()
{
    ShowPresenter();
    // A radio group shows its choice; with none (several bolts selected for
    // Add) the group stays as it was made.
    if (presenter_.threads >= 0 && presenter_.threads < static_cast<int>(threads.size()))
        threads[static_cast<std::size_t>(presenter_.threads)]->SetValue(true);
    // The position in the array is the presenter's value: 0 drilled, 1 punched, 2 auto. ReadGroups
    // has to use the same numbers in reverse.
    if (presenter_.holes >= 0 && presenter_.holes < static_cast<int>(holes.size()))
        holes[static_cast<std::size_t>(presenter_.holes)]->SetValue(true);
}

void CBoltDlg::ReadGroups()
{
    // Threads become 0 for included and 1 for excluded. A group with no button set gives -1, the
    // value ShowValues passes over, so "no choice" survives being shown and read back.
    presenter_.threads = threads[0]->GetValue() ? 0 : threads[1]->GetValue() ? 1 : -1;
    presenter_.holes = holes[0]->GetValue() ? 0 : holes[1]->GetValue() ? 1 : holes[2]->GetValue() ? 2 : -1;
}

void CBoltDlg::ShowPresets()
{
    wxMenu menu;
    for (const char* name : CBoltEditorPresenter::PresetMenus()) {
        // Allocated on the heap because AppendSubMenu gives it to the outer menu, which deletes it
        // together with itself.
        auto* sub = new wxMenu;
        // Each submenu picks its own presets from the one common list. The name is compared as a
        // std::string, since comparing the two character pointers would compare addresses and not
        // texts.
        for (const auto& preset : CBoltEditorPresenter::Presets())
            if (std::string(preset.menu) == name) sub->Append(preset.command, preset.size);
        menu.AppendSubMenu(sub, name);
    }
    // Bound once on the outer menu and reached from the submenus too; the item's id is the
    // preset's command.
    menu.Bind(wxEVT_MENU, [this](wxCommandEvent& e) { ApplyPreset(e.GetId()); });
    ShowMenuBelow(this, select_, menu);
}

void CBoltDlg::ApplyPreset(int command)
{
    presenter_.ApplyPreset(command);
    ShowValues();
}

// ---------------------------------------------------------------- member profile

namespace {
std::vector<OptionEditorField> DesignProfileFields(CDesignProfileEditorPresenter& presenter)
{
    using P = CDesignProfileEditorPresenter;
    // Three kinds of entry are mixed here: plain edit fields, pure choices without a field model
    // (Section and Availability), and edit fields that also offer a list (kl/r, Leg and Th). The
    // constructor fetches each control by its position, so the order must not change on its own.
    return {{"Label", &presenter.fields[P::kLabel]},
            {"Section", true, presenter.families, OptionControlHint("Family")},
            {"Stress", &presenter.fields[P::kStress]},
            {"kl/r", &presenter.fields[P::kKlr], presenter.klrItems},
            {"Availability", true, presenter.availabilities, OptionControlHint("Availability")},
            {"Leg", &presenter.fields[P::kLeg], presenter.legItems},
            {"Th", &presenter.fields[P::kTh], presenter.thItems}};
}
} // namespace

CDesignProfileDlg::CDesignProfileDlg(wxWindow* parent, CDesignProfileEditorPresenter& presenter)
    : COptionEditorFormHolder(presenter.Caption(), DesignProfileFields(presenter)),
      COptionEditorDlg(parent, ownForm_,
                       [this, &presenter] {
                           // The two pure choices have no field model, so their positions are
                           // copied into the presenter before it validates; -1 stands for nothing
                           // chosen. The other fields have already been copied from the form at
                           // this point.
                           presenter.family = family->GetSelection();
                           presenter.availability = availability->GetSelection();
                           return presenter.Validate();
                       })
{
    label = Text(kLabel);
    stress = Text(kStress);
    family = dynamic_cast<wxComboBox*>(Control(kFamily));
    availability = dynamic_cast<wxComboBox*>(Control(kAvailability));
    klr = dynamic_cast<wxComboBox*>(Control(kKlr));
    leg = dynamic_cast<wxComboBox*>(Control(kLeg));
    th = dynamic_cast<wxComboBox*>(Control(kTh));
    // Only the section families have texts long enough to need this; the layout is then redone for
    // the wider list.
    WidenToItems(*this, family);
    Refit();
    // The family and availability as the row has them; none when the editor
    // starts without a row.
    CRecordForm& form = ownForm_.Form();
    const std::pair<Field, int> selected[2] = {{kFamily, presenter.family}, {kAvailability, presenter.availability}};
    for (const auto& [field, index] : selected) {
        auto& list = std::get<CComboFieldModel>(form.Field(field));
        // Emptied first, so that a position outside the list, such as -1, leaves the box blank and
        // does not show an entry the row does not have.
        list.Selection = -1;
        list.Text.clear();
        if (index >= 0 && index < static_cast<int>(list.Items.size())) list.Select(index);
    }
    ShowForm();
}

// ---------------------------------------------------------------- pages

COptionPageWnd::COptionPageWnd(wxWindow* parent, CModelOptionsSheet& sheet, int page)
    : wxPanel(parent), sheet_(sheet), page_(page)
{
}

void COptionPageWnd::FinishPage(wxSizer* body)
{
    // The hint area is created here, so a page must call FinishPage before it attaches any hint;
    // until then hints_ is null. The body takes the spare height and the hints stand below it.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(body, 1, wxEXPAND | wxALL, 6);
    // The sheet keeps its size: a page's hint is wrapped to the area as it is.
    hints_ = std::make_unique<CFormHintArea>(this, sizer, wxEXPAND | wxALL, 6, false);
    SetSizer(sizer);
}

wxTextCtrl* COptionPageWnd::AddText(wxWindow* parent, wxSizer* grid, const char* label, CEditFieldModel& field)
{
    // The parent may be a static box on the page and not the page itself, so it is passed in; the
    // page number still comes from this object.
    wxTextCtrl* text = BoundText(parent, grid, label, field);
    // Replaces the callback set by BoundText, which only focuses the control: on the sheet the
    // refused field may be on a page that is not in front.
    OnRefusedFocus(field, text);
    return text;
}

void COptionPageWnd::OnRefusedFocus(CEditFieldModel& field, wxWindow* control)
{
    const int page = page_;
    CModelOptionsSheet* sheet = &sheet_;
    field.OnRefused = [sheet, page, control](const std::string&) {
        // The page is brought to the front before the focus is set, because a control on a hidden
        // page cannot usefully take the focus.
        sheet->SelectPage(page);
        FocusControl(control);
    };
}

// General

CGeneralPageWnd::CGeneralPageWnd(wxWindow* parent, CModelOptionsSheet& sheet)
    : COptionPageWnd(parent, sheet, COptionsSheetPresenter::kGeneral)
{
    CGeneralOptionsPresenter& p = sheet.Presenter().general;
    auto* body = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    towerId = AddText(this, grid, "Tower ID", p.towerId);
    grid->Add(new wxStaticText(this, wxID_ANY, "Tower Type"), 0, wxALIGN_CENTER_VERTICAL);
    type = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, Items(CGeneralOptionsPresenter::TypeItems()));
    grid->Add(type);
    grid->Add(new wxStaticText(this, wxID_ANY, "Stress Check"), 0, wxALIGN_CENTER_VERTICAL);
    stress = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, Items(CGeneralOptionsPresenter::StressItems()));
    grid->Add(stress);
    body->Add(grid, 0, wxALL, 4);
    auto* restraints = new wxStaticBoxSizer(wxHORIZONTAL, this, "Restraints");
    translational = new wxCheckBox(restraints->GetStaticBox(), wxID_ANY, "Translational");
    rotational = new wxCheckBox(restraints->GetStaticBox(), wxID_ANY, "Rotational");
    automatic = new wxCheckBox(restraints->GetStaticBox(), wxID_ANY, "Auto");
    for (wxCheckBox* box : {translational, rotational, automatic}) restraints->Add(box, 0, wxALL, 6);
    body->Add(restraints, 0, wxALL, 4);
    FinishPage(body);
    // The hints can be attached only from here on, since FinishPage creates the area that shows
    // them.
    hints_->Attach(towerId, p.towerId.HintText);
    hints_->Attach(type, OptionControlHint("Tower type"));
    hints_->Attach(stress, OptionControlHint("Stress check"));
    hints_->Attach(translational, OptionControlHint("Translational"));
    hints_->Attach(rotational, OptionControlHint("Rotational"));
    hints_->Attach(automatic, OptionControlHint("Auto"));
    automatic->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // The presenter gets the new state first, because RestraintBoxesEnabled is asked right
        // after it and decides whether the two other boxes can be used.
        sheet_.Presenter().general.automatic = automatic->GetValue();
        const bool enabled = sheet_.Presenter().general.RestraintBoxesEnabled();
        translational->Enable(enabled);
        rotational->Enable(enabled);
    });
    ToControls();
}

void CGeneralPageWnd::ToControls()
{
    const CGeneralOptionsPresenter& p = sheet_.Presenter().general;
    // ChangeValue sets the text without sending a text event, so filling the page does not look
    // like typing.
    towerId->ChangeValue(FromCoreText(p.towerId.Text));
    type->SetSelection(p.towerType);
    stress->SetSelection(p.stressCheck);
    translational->SetValue(p.translational);
    rotational->SetValue(p.rotational);
    automatic->SetValue(p.automatic);
    // Setting a check box from code sends no check box event, so the handler bound in the
    // constructor does not run and the enabled state has to be set here too.
    translational->Enable(p.RestraintBoxesEnabled());
    rotational->Enable(p.RestraintBoxesEnabled());
}

void CGeneralPageWnd::FromControls()
{
    CGeneralOptionsPresenter& p = sheet_.Presenter().general;
    ReadText(towerId, p.towerId);
    p.towerType = type->GetSelection();
    p.stressCheck = stress->GetSelection();
    p.translational = translational->GetValue();
    p.rotational = rotational->GetValue();
    p.automatic = automatic->GetValue();
}

// The tower ID is the page's one edit box, so it takes the focus whatever the field number is.
wxWindow* CGeneralPageWnd::FieldControl(int) const { return towerId; }

// Analysis

CAnalysisPageWnd::CAnalysisPageWnd(wxWindow* parent, CModelOptionsSheet& sheet)
    : COptionPageWnd(parent, sheet, COptionsSheetPresenter::kAnalysis)
{
    CAnalysisOptionsPresenter& p = sheet.Presenter().analysis;
    auto* body = new wxBoxSizer(wxVERTICAL);
    auto* type = new wxStaticBoxSizer(wxHORIZONTAL, this, "Analysis Type");
    // The group style ties the two buttons together, so that setting one clears the other.
    truss = new wxRadioButton(type->GetStaticBox(), wxID_ANY, "Truss Analysis", wxDefaultPosition, wxDefaultSize,
                              wxRB_GROUP);
    frame = new wxRadioButton(type->GetStaticBox(), wxID_ANY, "Frame Analysis");
    type->Add(truss, 0, wxALL, 4);
    type->Add(frame, 0, wxALL, 4);
    body->Add(type, 0, wxEXPAND | wxALL, 4);
    auto* limitBox = new wxStaticBoxSizer(wxVERTICAL, this, "Limit Analysis");
    wxWindow* lb = limitBox->GetStaticBox();
    limit = new wxCheckBox(lb, wxID_ANY, "Run Limit Analysis");
    limitBox->Add(limit, 0, wxALL, 4);
    auto* limitGrid = new wxFlexGridSizer(2, 4, 8);
    limitGrid->Add(new wxStaticText(lb, wxID_ANY, "Configuration"), 0, wxALIGN_CENTER_VERTICAL);
    // Not read-only: a label that is not in the list can be typed or shown. That is why ToControls
    // and FromControls use the text of the box and not its selected position.
    configuration = new wxComboBox(lb, wxID_ANY, "", wxDefaultPosition, wxSize(200, -1), Items(p.configurationItems),
                                   wxCB_DROPDOWN);
    limitGrid->Add(configuration);
    limitGrid->Add(new wxStaticText(lb, wxID_ANY, "Load Case"), 0, wxALIGN_CENTER_VERTICAL);
    loadCase = new wxComboBox(lb, wxID_ANY, "", wxDefaultPosition, wxSize(200, -1), Items(p.loadCaseItems),
                              wxCB_DROPDOWN);
    limitGrid->Add(loadCase);
    auto* optionsButton = new wxButton(lb, wxID_ANY, "Limit Options");
    limitGrid->Add(optionsButton);
    limitOptions = new wxStaticText(lb, wxID_ANY, "", wxDefaultPosition, wxSize(200, -1));
    limitGrid->Add(limitOptions, 0, wxALIGN_CENTER_VERTICAL);
    limitBox->Add(limitGrid, 0, wxALL, 4);
    body->Add(limitBox, 0, wxEXPAND | wxALL, 4);
    auto* cvaBox = new wxStaticBoxSizer(wxVERTICAL, this, "Capacity Variation Analysis");
    wxWindow* cb = cvaBox->GetStaticBox();
    cva = new wxCheckBox(cb, wxID_ANY, "Run Capacity Variation Analysis");
    cvaBox->Add(cva, 0, wxALL, 4);
    auto* cvaGrid = new wxFlexGridSizer(2, 4, 8);
    runs = AddText(cb, cvaGrid, "Runs", p.runs);
    cvaSeed = AddText(cb, cvaGrid, "CVA Seed", p.cvaSeed);
    limitSeed = AddText(cb, cvaGrid, "Limit Seed", p.limitSeed);
    cvaBox->Add(cvaGrid, 0, wxALL, 4);
    body->Add(cvaBox, 0, wxEXPAND | wxALL, 4);
    FinishPage(body);
    hints_->Attach(truss, OptionControlHint("Truss"));
    hints_->Attach(frame, OptionControlHint("Frame"));
    hints_->Attach(limit, OptionControlHint("Run limit"));
    hints_->Attach(configuration, OptionControlHint("Configuration"));
    hints_->Attach(loadCase, OptionControlHint("Load case"));
    hints_->Attach(cva, OptionControlHint("Run CVA"));
    hints_->Attach(runs, p.runs.HintText);
    hints_->Attach(cvaSeed, p.cvaSeed.HintText);
    hints_->Attach(limitSeed, p.limitSeed.HintText);
    // The options are edited in a dialog of their own; the text beside the button only shows the
    // result.
    optionsButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditLimitOptions(); });
    ToControls();
}

void CAnalysisPageWnd::EditLimitOptions()
{
    CAnalysisOptionsPresenter& p = sheet_.Presenter().analysis;
    // A separate presenter for the dialog, so leaving it by Cancel changes nothing on the page. It
    // is declared before the dialog, which keeps a reference to it.
    CLimitOptionsPresenter presenter = p.LimitOptionsDialog();
    CLimitOptionsDlg dialog(this, presenter);
    if (dialog.ShowModal() != wxID_OK) return;
    p.TakeLimitOptions(presenter);
    // The label is refreshed at once, but this is for display only; the page's presenter already
    // holds the value.
    limitOptions->SetLabel(FromCoreText(p.limitOptions));
}

void CAnalysisPageWnd::ToControls()
{
    const CAnalysisOptionsPresenter& p = sheet_.Presenter().analysis;
    // One flag drives both buttons, so exactly one of them is set after filling: false gives truss
    // and true gives frame.
    truss->SetValue(!p.frame);
    frame->SetValue(p.frame);
    limit->SetValue(p.limit);
    configuration->SetValue(FromCoreText(p.configuration));
    loadCase->SetValue(FromCoreText(p.loadCase));
    limitOptions->SetLabel(FromCoreText(p.limitOptions));
    cva->SetValue(p.cva);
    runs->ChangeValue(FromCoreText(p.runs.Text));
    cvaSeed->ChangeValue(FromCoreText(p.cvaSeed.Text));
    limitSeed->ChangeValue(FromCoreText(p.limitSeed.Text));
}

void CAnalysisPageWnd::FromControls()
{
    CAnalysisOptionsPresenter& p = sheet_.Presenter().analysis;
    // Reading the frame button is enough, since the truss button is its opposite. The limit
    // options are not read here because no control edits them; EditLimitOptions has stored them
    // directly.
    p.frame = frame->GetValue();
    p.limit = limit->GetValue();
    p.configuration = ToCoreText(configuration->GetValue());
    p.loadCase = ToCoreText(loadCase->GetValue());
    p.cva = cva->GetValue();
    ReadText(runs, p.runs);
    ReadText(cvaSeed, p.cvaSeed);
    ReadText(limitSeed, p.limitSeed);
}

wxWindow* CAnalysisPageWnd::FieldControl(int field) const
{
    switch (field) {
    case CAnalysisOptionsPresenter::kRuns: return runs;
    case CAnalysisOptionsPresenter::kCvaSeed: return cvaSeed;
    case CAnalysisOptionsPresenter::kLimitSeed: return limitSeed;
    // Any other refused field leads to the load case box.
    default: return loadCase;
    }
}

// Dead load factors

CDeadLoadPageWnd::CDeadLoadPageWnd(wxWindow* parent, CModelOptionsSheet& sheet)
    : COptionPageWnd(parent, sheet, COptionsSheetPresenter::kDeadLoads)
{
    CDeadLoadOptionsPresenter& p = sheet.Presenter().deadLoads;
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    // Control, label, field model and the field number of a refusal share one index throughout
    // this page, so the three lists have to stay in step.
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = AddText(this, grid, CDeadLoadOptionsPresenter::Labels()[i], p.fields[i]);
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(grid, 0, wxALL, 4);
    FinishPage(body);
    for (std::size_t i = 0; i < fields.size(); ++i) hints_->Attach(fields[i], p.fields[i].HintText);
    ToControls();
}

void CDeadLoadPageWnd::ToControls()
{
    const CDeadLoadOptionsPresenter& p = sheet_.Presenter().deadLoads;
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->ChangeValue(FromCoreText(p.fields[i].Text));
}

void CDeadLoadPageWnd::FromControls()
{
    CDeadLoadOptionsPresenter& p = sheet_.Presenter().deadLoads;
    for (std::size_t i = 0; i < fields.size(); ++i) ReadText(fields[i], p.fields[i]);
}

wxWindow* CDeadLoadPageWnd::FieldControl(int field) const
{
    // A number outside the array, such as -1, gives null, and the sheet then shows the page
    // without moving the focus.
    return field >= 0 && field < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(field)] : nullptr;
}

// List pages

CListPageWnd::CListPageWnd(wxWindow* parent, CModelOptionsSheet& sheet, int page) : COptionPageWnd(parent, sheet, page) {}

void CListPageWnd::BuildList(wxWindow* parent, wxSizer* sizer, const std::vector<TableColumn>& columns,
                             std::vector<int>& widths)
{
    // A pointer to the presenter's widths is kept, not a copy: FromControls writes the user's
    // widths back through it, and the presenter stores them on OK. The vector must therefore
    // outlive the page.
    widths_ = &widths;
    list = new CQuickList(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 200));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The first column is aligned left and the others right. A column for which no width is
        // stored takes its default.
        list->AppendColumn(columns[i].Title, i == 0 ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_RIGHT,
                           i < widths.size() ? widths[i] : columns[i].Width);
        // A width other than the column's default is one the user saved.
        if (i < widths.size() && widths[i] != columns[i].Width) list->KeepUserWidth(static_cast<int>(i));
    }
    list->SetEmptyText("");
    // The list asks for each cell's text when it draws it, so rows are never copied into the
    // control; after a change it only needs the new count and a redraw.
    list->onGetCell = [this](QuickListCell& cell) {
        // A request for a row the presenter does not have leaves the cell as it came, without
        // asking the presenter.
        if (cell.row < 0 || cell.row >= static_cast<int>(RowCount())) return;
        cell.text = FromCoreText(Cell(cell.row, cell.column));
        cell.selectedTextColour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
        cell.selectedBackColour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        // The same colour as with the focus, so the selected rows stay clearly marked while the
        // user works with the buttons below the list.
        cell.inactiveSelectedBackColour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    };
    list->onDoubleClick = [this] { Edit(); };
    sizer->Add(list, 1, wxEXPAND | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* add = new wxButton(parent, wxID_ANY, "Add");
    auto* edit = new wxButton(parent, wxID_ANY, "Edit");
    auto* remove = new wxButton(parent, wxID_ANY, "Delete");
    for (wxButton* button : {add, edit, remove}) buttons->Add(button, 0, wxRIGHT, 6);
    sizer->Add(buttons, 0, wxALL, 4);
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Add(); });
    edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Edit(); });
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Delete(); });
}

// Needed before anything acts on the selected rows, because the presenter does not follow the
// list's selection by itself.
void CListPageWnd::ReadSelection() { PresenterSelection() = list->GetSelectedItems(); }

void CListPageWnd::ShowRows()
{
    // The count comes first, since a row can only be selected once the list knows it exists.
    list->SetItemCount(static_cast<long>(RowCount()));
    list->SetSelectedItems(PresenterSelection());
    // Fitted after the new rows are in, as their texts may need more room than the old ones.
    list->FitColumns();
    list->Refresh();
}

void CListPageWnd::ToControls() { ShowRows(); }

void CListPageWnd::FromControls()
{
    ReadSelection();
    // Null as long as BuildList has not run; there are then no widths to write back.
    if (!widths_) return;
    // The columns' own widths (as given, or as the user dragged them), not
    // the widening that holds their headings and cells.
    const std::vector<int>& own = list->OwnColumnWidths();
    // Bounded by both lists, so a difference in length neither reads past the list's columns nor
    // adds widths to the presenter.
    for (std::size_t i = 0; i < widths_->size() && i < own.size(); ++i) (*widths_)[i] = own[i];
}

// Wind

CWindPageWnd::CWindPageWnd(wxWindow* parent, CModelOptionsSheet& sheet)
    : CEditorListPageWnd(parent, sheet, COptionsSheetPresenter::kWind)
{
    CWindOptionsPresenter& p = sheet.Presenter().wind;
    auto* body = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    adf = AddText(this, grid, "Air density factor", p.adf);
    shape = AddText(this, grid, "Shape factor", p.shape);
    body->Add(grid, 0, wxALL, 4);
    body->Add(new wxStaticText(this, wxID_ANY, "Wind profiles"), 0, wxLEFT | wxTOP, 4);
    // The list is built before the call of ToControls below, which fills it through the base
    // class.
    BuildList(this, body, CWindOptionsPresenter::Columns(), p.widths);
    FinishPage(body);
    hints_->Attach(adf, p.adf.HintText);
    hints_->Attach(shape, p.shape.HintText);
    ToControls();
}

void CWindPageWnd::ToControls()
{
    const CWindOptionsPresenter& p = sheet_.Presenter().wind;
    adf->ChangeValue(FromCoreText(p.adf.Text));
    shape->ChangeValue(FromCoreText(p.shape.Text));
    // The base class shows the rows; without this call only the two factors would be filled.
    CListPageWnd::ToControls();
}

void CWindPageWnd::FromControls()
{
    CWindOptionsPresenter& p = sheet_.Presenter().wind;
    ReadText(adf, p.adf);
    ReadText(shape, p.shape);
    // Reads the selection and the column widths, which the base class handles for every list page.
    CListPageWnd::FromControls();
}

// The page has two edit boxes, so any field other than the air density factor leads to the shape
// factor.
wxWindow* CWindPageWnd::FieldControl(int field) const { return field == CWindOptionsPresenter::kAdf ? adf : shape; }

// Redundants

CRedundantPageWnd::CRedundantPageWnd(wxWindow* parent, CModelOptionsSheet& sheet)
    : CEditorListPageWnd(parent, sheet, COptionsSheetPresenter::kRedundants)
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    // The presenter's own widths vector is passed by reference, because BuildList keeps its
    // address.
    BuildList(this, body, CRedundantOptionsPresenter::Columns(), sheet.Presenter().redundants.widths);
    FinishPage(body);
    ToControls();
}

// Bolts

CBoltPageWnd::CBoltPageWnd(wxWindow* parent, CModelOptionsSheet& sheet)
    : CEditorListPageWnd(parent, sheet, COptionsSheetPresenter::kBolts)
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    BuildList(this, body, CBoltOptionsPresenter::Columns(), sheet.Presenter().bolts.widths);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Default"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    defaultBolt = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(180, -1));
    row->Add(defaultBolt);
    body->Add(row, 0, wxALL, 4);
    FinishPage(body);
    // The choice goes to the presenter at once, so a later FillDefaultBox, which sets the box from
    // the presenter, shows the user's choice again.
    defaultBolt->Bind(wxEVT_CHOICE,
                      [this](wxCommandEvent&) { sheet_.Presenter().bolts.SelectDefault(defaultBolt->GetSelection()); });
    ToControls();
}

void CBoltPageWnd::FillDefaultBox()
{
    const CBoltOptionsPresenter& p = sheet_.Presenter().bolts;
    // The items are set before the selection, because the selection is a position in the new items
    // and replacing the items clears the old one.
    defaultBolt->Set(Items(p.DefaultBoxItems()));
    defaultBolt->SetSelection(p.DefaultBoxSelection());
}

void CBoltPageWnd::ToControls()
{
    // Refilled along with the rows, so that the box and the list show the same state of the
    // presenter.
    FillDefaultBox();
    CListPageWnd::ToControls();
}

void CBoltPageWnd::FromControls()
{
    // Read again at OK, so the presenter has the box's final state even if no choice event came
    // before.
    sheet_.Presenter().bolts.SelectDefault(defaultBolt->GetSelection());
    CListPageWnd::FromControls();
}

// Design profiles

CDesignProfilePageWnd::CDesignProfilePageWnd(wxWindow* parent, CModelOptionsSheet& sheet)
    : CEditorListPageWnd(parent, sheet, COptionsSheetPresenter::kProfiles)
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    BuildList(this, body, CDesignProfileOptionsPresenter::Columns(), sheet.Presenter().profiles.widths);
    FinishPage(body);
    // Called in each page's constructor and not in a common base, because the list must exist and
    // the calls to the page's own overrides work only once its own constructor runs.
    ToControls();
}

// ---------------------------------------------------------------- the sheet

CModelOptionsSheet::CModelOptionsSheet(wxWindow* parent, COptionsSheetPresenter& presenter) : presenter_(presenter)
{
    // OK and Cancel only, and no close box.
    Create(parent, wxID_ANY, "Edit Model Options", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxRESIZE_BORDER);
    wxBookCtrlBase* book = GetBookCtrl();
    // The order is that of COptionsSheetPresenter::Page: titles, refusals and SelectPage all use
    // the page number as the index here. The pages are children of the book, which deletes them.
    pages_ = {new CGeneralPageWnd(book, *this),   new CAnalysisPageWnd(book, *this),  new CBoltPageWnd(book, *this),
              new CDeadLoadPageWnd(book, *this),  new CRedundantPageWnd(book, *this), new CWindPageWnd(book, *this),
              new CDesignProfilePageWnd(book, *this)};
    for (std::size_t i = 0; i < pages_.size(); ++i)
        book->AddPage(pages_[i], COptionsSheetPresenter::PageTitles()[i]);
    FitBookTabs(*book);
    CreateButtons(wxOK | wxCANCEL);
    LayoutDialog();
    // The event is not skipped, so the dialog's default handling of OK, which would close it, does
    // not run; the sheet closes only when Accept ends it, and stays open after a refusal.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);

    // At the top right of the owner pane, then at the shared editor position
    // when one is saved.
    const wxRect r = GetRect();
    // The right and bottom edges lie one past the window, so that right minus left is the width,
    // as BesidePane computes it.
    ScreenRect rect{r.x, r.y, r.x + r.width, r.y + r.height};
    if (parent) {
        const wxRect p = parent->GetScreenRect();
        rect = CEditorPosition::BesidePane({p.x, p.y, p.x + p.width, p.y + p.height}, rect);
        Move(rect.left, rect.top);
    } else {
        CentreOnScreen();
    }
    std::vector<ScreenRect> monitors;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        const wxRect area = wxDisplay(i).GetClientArea();
        // wxRect::GetRight is the last pixel inside the area, hence the 1: an area from 0 with a
        // width of 1920 has its right at 1919 and is passed as 1920.
        monitors.push_back({area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1});
    }
    // A saved position wins over the place beside the pane; when there is none, the window stays
    // where it was just put.
    if (CEditorPosition::Place(monitors, rect)) Move(rect.left, rect.top);
    Bind(wxEVT_MOVE, [this](wxMoveEvent& e) {
        // Taken from the window and not from the event, so that it is the same corner that Move
        // sets when the position is used again.
        const wxPoint at = GetPosition();
        position_.Moved(at.x, at.y);
        e.Skip();
    });
}

CModelOptionsSheet::~CModelOptionsSheet()
{
    // Written on closing by OK and by Cancel alike, since the position has nothing to do with the
    // edit.
    position_.Store();
}

void CModelOptionsSheet::SelectPage(int page)
{
    // ChangeSelection switches the page without sending page change events. A page number outside
    // the sheet, such as -1 of an empty refusal, is ignored.
    if (page >= 0 && page < static_cast<int>(pages_.size())) GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(page));
}

int CModelOptionsSheet::CurrentPage() const { return GetBookCtrl()->GetSelection(); }

bool CModelOptionsSheet::Accept()
{
    // All pages are read, not only the one in front, because the presenter checks and collects the
    // whole sheet. A page left out here would be judged by the values it had before the user's
    // last changes.
    for (COptionPageWnd* page : pages_) page->FromControls();
    // The edit is kept in the sheet, so the caller can ask for it through HasEdit and Edit after
    // the modal loop has ended.
    const COptionsSheetPresenter::Refusal refusal = presenter_.Accept(edit_, hasEdit_);
    if (refusal) {
        // The field's OnRefused made its page active and focused it already;
        // a refusal without a bound control still shows its page.
        SelectPage(refusal.page);
        // A refusal of page 3 and field 2 shows the dead load page and focuses its third box. The
        // index is valid, since a refusal counts as one only with a page of 0 or more.
        if (wxWindow* control = pages_[static_cast<std::size_t>(refusal.page)]->FieldControl(refusal.field))
            FocusControl(control);
        return false;
    }
    // EndModal is allowed only while the dialog runs modally; otherwise the result is just
    // returned and the window stays open.
    if (IsModal()) EndModal(wxID_OK);
    return true;
}

bool OpenModelOptionsSheet(wxWindow* parent, CModelDocument& document, const StringList& section, StringList& lines)
{
    // Works on the section the caller passes in and takes only the labels and section lists from
    // the document. The presenter is declared before the sheet, so it is destroyed after the sheet
    // that refers to it.
    COptionsSheetPresenter presenter(section, OptionsModelSourceOf(document));
    CModelOptionsSheet sheet(parent, presenter);
    // Cancel and an OK without changes both give false, so the caller's lines are left alone in
    // either case.
    if (sheet.ShowModal() != wxID_OK || !sheet.HasEdit()) return false;
    // The controls were already read when OK was accepted, so the presenter can be asked for the
    // new lines directly. They are returned to the caller and not applied here.
    lines = presenter.Collect();
    return true;
}

void RegisterModelOptionsSheet(CRecordDialogOpener& opener)
{
    // The handler keeps a pointer to the opener, and asks it for the parent window and the
    // document only when a request arrives, so both are the current ones at that time. The insert
    // target is not used by this sheet.
    CRecordDialogOpener* registry = &opener;
    opener.Register(EditOperation::Options,
                    [registry](const RecordDialogRequest& request, IRecordInsertTarget&, RecordDialogResult& result) {
                        return OpenModelOptionsSheet(registry->Parent(), registry->App().Document(), request.Lines,
                                                     result.Lines);
                    });
}

bool RunModelOptionsSheet(wxWindow* parent, CApplication& app)
{
    // Reads the section from the document itself, unlike OpenModelOptionsSheet, and applies the
    // result as well. As there, the presenter must come before the sheet.
    COptionsSheetPresenter presenter(OptionSectionOf(app.Document()), OptionsModelSourceOf(app.Document()));
    CModelOptionsSheet sheet(parent, presenter);
    if (sheet.ShowModal() != wxID_OK || !sheet.HasEdit()) return false;
    // Returns the application's answer, so true means that the options really were changed.
    return app.ApplyEdit(sheet.Edit());
}

