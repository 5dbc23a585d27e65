/*
 * Puts two dialogs over the window-free clearance models. In the tool, typing goes straight to
 * SetField, while list, add and delete actions change the model and then call Mirror to copy it
 * back to the controls; update messages reach Mirror through the presenter. The add dialog keeps
 * its joint texts in the controls and copies them to its model on a pick or on OK. Both dialogs
 * lend the view a raw pointer, as clearance source or as pick target, and their destructors
 * withdraw it if it is still theirs.
 */
#include "clearance/ui/ClearanceToolDlg.h"

#include "app/Application.h"
#include "app/SlotPresenters.h"
#include "clearance/ClearancePresenter.h"
#include "ui/CoreText.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "ui/ResourceIds.h"
#include "view/ui/JointPicking.h"
#include "view/ui/MainView.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// The control ids of the tool's template.
constexpr int kFieldIds[kClearanceFieldCount] = {IDC_CLEARANCE_SWING_MIN, IDC_CLEARANCE_SWING_MAX, IDC_CLEARANCE_SWING_STEPS, IDC_CLEARANCE_SLOPE_POSITIVE, IDC_CLEARANCE_SLOPE_NEGATIVE, IDC_CLEARANCE_LINE_ANGLE, IDC_CLEARANCE_RANGE_MIN, IDC_CLEARANCE_RANGE_MAX, IDC_CLEARANCE_RANGE_STEP, IDC_CLEARANCE_DEPARTURE_ANGLE};

// Shows lines in a list box, changing it only where it differs.
void ShowLines(wxListBox* list, const StringList& lines, int selection)
{
    // The comparison stops at the first difference. An unchanged list is not cleared and refilled,
    // so only its selection is set again.
    bool same = list->GetCount() == lines.size();
    for (std::size_t i = 0; same && i < lines.size(); ++i) same = list->GetString(static_cast<unsigned>(i)) == FromCoreText(lines[i]);
    if (!same) {
        list->Clear();
        for (const std::string& line : lines) list->Append(FromCoreText(line));
    }
    // SetSelection sends no wxEVT_LISTBOX, so mirroring does not run the list's own handler.
    if (selection >= 0 && selection < static_cast<int>(list->GetCount()))
        list->SetSelection(selection);
    else
        list->SetSelection(wxNOT_FOUND);
}

} // namespace

// ---------------------------------------------------------------- the tool

CClearanceTool::CClearanceTool(wxWindow* parent, CApplication& app, CMainView* view)
    : wxDialog(parent, wxID_ANY, "Clearances", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, kWindowName),
      app_(app), view_(view)
{
    // The controls are made with plain new because the dialog, as their parent window, deletes
    // them; SetSizerAndFit below hands it the sizers too.
    list_ = new wxListBox(this, IDC_CLEARANCE_LIST, wxDefaultPosition, wxSize(220, 120), 0, nullptr, wxLB_SINGLE);
    add_ = new wxButton(this, IDC_CLEARANCE_ADD, "Add...");
    delete_ = new wxButton(this, IDC_CLEARANCE_DELETE, "Delete");
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(add_, 0, wxBOTTOM, 4);
    buttons->Add(delete_);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(list_, 1, wxEXPAND | wxRIGHT, 6);
    top->Add(buttons);

    // A field with its label and, where it has one, its spin button; the spin
    // works on the field's whole number and limits only the arrows.
    auto field = [this](wxSizer* sizer, wxWindow* parent, int index, const char* label, int lo, int hi) {
        sizer->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
        // kFieldIds and fields_ are both indexed by ClearanceField, so the id table must keep the
        // order of that enum.
        auto* text = new wxTextCtrl(parent, kFieldIds[index], "", wxDefaultPosition, wxSize(64, -1));
        fields_[static_cast<std::size_t>(index)] = text;
        // A field without a spin keeps a margin of its own from the box's edge.
        sizer->Add(text, 0, wxALIGN_CENTER_VERTICAL | (lo == hi ? wxRIGHT : 0), 4);
        // SetValue sends this event too, so a spin step reaches the model the same way as typing.
        // The index and the pointer are captured by value because the handler outlives this
        // lambda's parameters.
        text->Bind(wxEVT_TEXT, [this, index, text](wxCommandEvent&) { model_.SetField(index, ToCoreText(text->GetValue())); });
        // Equal limits, passed as 0 and 0, mean a field without a spin button.
        if (lo == hi) return;
        auto* spin = new wxSpinButton(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
        spin->SetRange(lo, hi);
        sizer->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        auto step = [text, lo, hi](wxSpinEvent& e, int by) {
            e.Veto();  // the field, not the button, holds the value
            // In a field limited to 90, the text "89" steps up to 90, and another step gives 91,
            // clamped back to 90. A typed 120 stays as it is until an arrow is used; either arrow
            // then gives 90.
            const int value = std::clamp(ParseLeadingInt(ToCoreText(text->GetValue())) + by, lo, hi);
            text->SetValue(wxString::Format("%d", value));
        };
        // The handlers copy step, and with it the text pointer and the limits, since those locals
        // are gone when an arrow is pressed.
        spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) { step(e, 1); });
        spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) { step(e, -1); });
    };
    auto group = [this](const char* caption) {
        auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, caption);
        return box;
    };
    // All ten fields must be created before the first Mirror, which uses every slot of fields_
    // without a null test.
    auto* swing = group("Swing");
    field(swing, swing->GetStaticBox(), kFieldSwingMin, "Min", -90, 90);
    field(swing, swing->GetStaticBox(), kFieldSwingMax, "Max", -90, 90);
    field(swing, swing->GetStaticBox(), kFieldSwingSteps, "NStep", 0, 0);
    auto* slope = group("Slope");
    field(slope, slope->GetStaticBox(), kFieldSlopePositive, "X > 0", -60, 60);
    field(slope, slope->GetStaticBox(), kFieldSlopeNegative, "X < 0", -60, 60);
    auto* angles = new wxBoxSizer(wxHORIZONTAL);
    field(angles, this, kFieldLineAngle, "Line Angle", -90, 90);
    auto* range = group("Range");
    field(range, range->GetStaticBox(), kFieldRangeMin, "Min X", 0, 0);
    field(range, range->GetStaticBox(), kFieldRangeMax, "Max X", 0, 0);
    field(range, range->GetStaticBox(), kFieldRangeStep, "Step", 0, 0);
    field(angles, this, kFieldDepartureAngle, "Departure angle", 0, 0);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 1, wxEXPAND | wxALL, 6);
    sizer->Add(swing, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    sizer->Add(slope, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    sizer->Add(range, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    sizer->Add(angles, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizerAndFit(sizer);

    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        // With nothing selected the list box returns wxNOT_FOUND, which is -1, and the model takes
        // that as no selection. Mirror then shows the fields the model refilled.
        model_.Select(list_->GetSelection());
        Mirror();
    });
    add_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunAdd(); });
    delete_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunDelete(); });
    // The close box only hides the tool; the frame deletes it with itself.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        SetReturnCode(wxID_OK);
        Hide();
    });
    // Shown or hidden, the view draws or drops the envelope.
    Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
        e.Skip();
        model_.SetVisible(e.IsShown());
    });

    if (view_) {
        // The view gets a plain pointer to a member of this dialog, and the sink below captures
        // this, so both must be withdrawn before the dialog is gone.
        view_->State().SetClearanceSource(&model_);
        // The clearance the Details pane measures shows in the caption.
        view_->State().Details().ClearanceValueSink = [this](const std::string& inches) { SetClearanceValue(&inches); };
    }
    // The presenter first: the tool raises its changes through it.
    presenter_ = std::make_unique<CClearanceToolPresenter>(app_.Updates(), model_,
                                                           [this] { return &app_.Document().Model(); });
    presenter_->onChanged = [this](UpdateMessageCode) { Mirror(); };
    model_.Initialise();
    Mirror();
}

CClearanceTool::~CClearanceTool()
{
    // Goes first, so that no update message calls Mirror during the teardown, and while model_,
    // which the presenter refers to, still exists.
    presenter_.reset();
    // If another source has been set in the meantime, both it and the caption sink are left alone.
    if (view_ && view_->State().ClearanceSourceIs(&model_)) {
        view_->State().SetClearanceSource(nullptr);
        view_->State().Details().ClearanceValueSink = nullptr;
    }
}

// Copies one way, from model to controls. The model does not know its dialog, so each handler that
// changes the list or the selection has to call this afterwards.
void CClearanceTool::Mirror()
{
    ShowLines(list_, model_.Lines(), model_.Selection());
    for (int i = 0; i < kClearanceFieldCount; ++i) {
        const wxString text = FromCoreText(model_.Fields[static_cast<std::size_t>(i)]);
        // Filling the fields is no edit: ChangeValue sends no text event.
        if (fields_[static_cast<std::size_t>(i)]->GetValue() != text) fields_[static_cast<std::size_t>(i)]->ChangeValue(text);
    }
}

void CClearanceTool::SetClearanceValue(const std::string* inches)
{
    SetTitle(FromCoreText(CClearanceToolModel::Caption(inches)));
}

void CClearanceTool::RunAdd()
{
    // The nested loop may outlive either window (a forced close of the frame
    // deletes both), so both are watched.
    wxWeakRef<CClearanceTool> self(this);
    // Created on the heap so that Destroy can end it and the weak reference can tell when it is
    // already gone.
    wxWeakRef<CAddClearance> dialog(new CAddClearance(this, &app_.Document().Model(), view_.get()));
    const int code = RunJointPickDialog(*dialog, view_.get());
    // If this tool is gone, no member may be touched any more; if only the dialog is gone, there
    // is no result to read and nothing left to destroy.
    if (!self || !dialog) return;
    const CAddClearanceModel& chosen = dialog->Model();
    // The texts are copied because chosen refers into the dialog, which is given up on the next
    // line. Destroy comes before the test of the code so that a cancelled dialog is released too.
    const std::string insulator = chosen.ChosenInsulator, joint1 = chosen.Joint1Text, joint2 = chosen.Joint2Text;
    dialog->Destroy();
    if (code != wxID_OK) return;
    model_.Add(insulator, joint1, joint2);
    Mirror();
}

void CClearanceTool::RunDelete()
{
    // The result can be ignored: without a selection the model shows its message and changes
    // nothing, and Mirror then finds nothing to update.
    model_.DeleteSelected();
    Mirror();
}

// ---------------------------------------------------------------- "Add Clearance"

CAddClearance::CAddClearance(wxWindow* parent, const CModelData* model, CMainView* view)
    : wxDialog(parent, wxID_ANY, "Add Clearance"), model_(model), view_(view)
{
    list_ = new wxListBox(this, IDC_ADD_CLEARANCE_LIST, wxDefaultPosition, wxSize(200, 140), 0, nullptr, wxLB_SINGLE);
    // Names are appended in the model's order to an unsorted list box, so a list position can be
    // used directly as the model's Selection.
    for (const std::string& name : model_.Insulators) list_->Append(FromCoreText(name));
    if (model_.Selection >= 0) list_->SetSelection(model_.Selection);
    joint1_ = new wxTextCtrl(this, IDC_ADD_CLEARANCE_JOINT1, "", wxDefaultPosition, wxSize(80, -1));
    joint2_ = new wxTextCtrl(this, IDC_ADD_CLEARANCE_JOINT2, "", wxDefaultPosition, wxSize(80, -1));
    auto* joints = new wxFlexGridSizer(2, 4, 6);
    joints->Add(new wxStaticText(this, wxID_ANY, "Joint 1"), 0, wxALIGN_CENTER_VERTICAL);
    joints->Add(joint1_);
    joints->Add(new wxStaticText(this, wxID_ANY, "Joint 2"), 0, wxALIGN_CENTER_VERTICAL);
    joints->Add(joint2_);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    ok->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(cancel);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list_, 1, wxEXPAND | wxALL, 6);
    sizer->Add(joints, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(sizer);

    // A refused joint takes the focus with its text selected.
    model_.Joint1.OnRefused = [this](const std::string&) { FocusField(CAddClearanceModel::kJoint1); };
    model_.Joint2.OnRefused = [this](const std::string&) { FocusField(CAddClearanceModel::kJoint2); };

    // Where the focus was last inside the dialog: a click in the plot moves
    // the system's focus away, the dialog's own field stays chosen.
    auto track = [this](wxWindow* w, CAddClearanceModel::Field field) {
        w->Bind(wxEVT_SET_FOCUS, [this, field](wxFocusEvent& e) {
            // Skipping lets the native control finish its own focus handling, which it needs to
            // work properly.
            e.Skip();
            focused_ = field;
        });
    };
    track(list_, CAddClearanceModel::kInsulatorList);
    track(joint1_, CAddClearanceModel::kJoint1);
    track(joint2_, CAddClearanceModel::kJoint2);
    // The buttons count as no field, so a pick made after one of them had the focus goes to Joint
    // 1.
    track(ok, CAddClearanceModel::kNone);
    track(cancel, CAddClearanceModel::kNone);

    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        model_.Select(list_->GetSelection());
        ApplySelectionRule();
    });
    Bind(EVT_PICK_JOINT, &CAddClearance::OnPickJoint, this);
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); });
    // OK, Cancel and the close box all leave through EndPickDialog, to match RunJointPickDialog in
    // RunAdd. The handlers do not skip their events, so wxDialog's default closing does not run as
    // well.
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndPickDialog(*this, wxID_CANCEL); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndPickDialog(*this, wxID_CANCEL); });
    // Needed once by hand, because the initial SetSelection sends no event that would apply the
    // rule to the first insulator.
    ApplySelectionRule();
}

CAddClearance::~CAddClearance() { ClearPickTarget(); }

void CAddClearance::ClearPickTarget()
{
    // Clears the target only while it is this dialog, so a target set by another window stays.
    if (view_ && view_->PickTarget() == this) view_->SetPickTarget(nullptr);
}

void CAddClearance::ApplySelectionRule() { joint2_->Enable(model_.Joint2Enabled()); }

void CAddClearance::FocusField(CAddClearanceModel::Field field)
{
    wxWindow* target = field == CAddClearanceModel::kInsulatorList ? static_cast<wxWindow*>(list_)
                       : field == CAddClearanceModel::kJoint1     ? joint1_
                       : field == CAddClearanceModel::kJoint2     ? joint2_
                                                                  : nullptr;
    // For an I-string, a pick into Joint 1 returns kJoint2, whose box is disabled; the OK button
    // takes the focus instead.
    if (target == joint2_ && !joint2_->IsEnabled()) target = FindWindow(wxID_OK);
    // kNone has no control, so the focus and the remembered field stay unchanged.
    if (!target) return;
    target->SetFocus();
    if (auto* text = dynamic_cast<wxTextCtrl*>(target)) text->SelectAll();
    focused_ = field;
}

void CAddClearance::OnPickJoint(wxCommandEvent& event)
{
    // Typed text lives only in the boxes until now. Both are copied first because PickJoint
    // replaces one and the other is written back below; otherwise an outdated text would overwrite
    // what was typed.
    model_.Joint1.Text = ToCoreText(joint1_->GetValue());
    model_.Joint2.Text = ToCoreText(joint2_->GetValue());
    const CAddClearanceModel::Field next = model_.PickJoint(event.GetInt(), focused_);
    joint1_->ChangeValue(FromCoreText(model_.Joint1.Text));
    joint2_->ChangeValue(FromCoreText(model_.Joint2.Text));
    FocusField(next);
}

void CAddClearance::OnOk()
{
    // No picks while the checks show their messages.
    ClearPickTarget();
    // Validate reads the model, not the boxes, so the current texts have to be copied before it
    // runs.
    model_.Joint1.Text = ToCoreText(joint1_->GetValue());
    model_.Joint2.Text = ToCoreText(joint2_->GetValue());
    const CAddClearanceModel::Field refused = model_.Validate();
    if (refused == CAddClearanceModel::kNone) {
        // On success the pick target stays cleared, so no further joint arrives while the dialog
        // is closing.
        EndPickDialog(*this, wxID_OK);
        return;
    }
    // Only the list needs the focus set here, as a refused joint uses its OnRefused callback.
    if (refused == CAddClearanceModel::kInsulatorList) FocusField(refused);
    // The dialog stays open and waits for joints again.
    if (view_) view_->SetPickTarget(this);
}
