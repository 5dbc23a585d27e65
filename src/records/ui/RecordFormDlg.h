#pragma once
// The generic host of the record dialogs: it lays out a record form's field
// table (records/RecordForm.h) on its pages, a label and a control per field kind
// (edit box; drop-down list for fixed choices, editable combo box for the
// model's lists and for a sorted list that takes typing; check box; a choice of
// the tabs), a "Pick" button beside each
// field that takes a joint from the plot, and the hint area that shows the hint
// of the field with the focus. It only mirrors the form: OK copies the controls
// into the form, the form validates (the first refused field gets the focus) and
// the edit goes through CApplication::ApplyEdit. A record kind whose page is
// irregular adds a custom panel to its page (AddCustomPanel), nothing more.
//
// Joints picked in the plot (EVT_PICK_JOINT, view/ui/JointPicking.h) go into the
// focused field that picks joints, else the first one, and the focus moves to the
// next such field, so consecutive picks fill consecutive fields.
//
// Hosting a record dialog (CRecordDialogPresenter, records/RecordDialog.h),
// it takes the presenter's caption, offers Insert when the presenter does,
// shows the hint's name in bold above its text, the form's sketch beside the
// fields and the form's own buttons, and asks the presenter what OK and Insert
// do (a host without a form treats OK as Cancel).

#include "records/RecordForm.h"
#include "ui/ResizableDialog.h"

class CBoldStatic;
class CDrawEmf;
class CRecordDialogPresenter;

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CApplication;
class CMainView;
class wxBookCtrlBase;
class wxButton;
class wxListBox;
class wxPanel;
class wxStaticBox;
class wxStaticText;

class wxSizer;
class wxFlexGridSizer;

// The hint area of the record form's host, which the model options sheet's
// pages show too: a box with the hint's name in bold and its text beneath,
// wrapped to the box's width; room for three lines. In a window that grows
// (the host) a hint that needs more lines makes the area and the window taller;
// a page of a sheet keeps its size.
class CFormHintArea {
public:
    // The area goes into the sizer with its flags and border.
    CFormHintArea(wxWindow* parent, wxSizer* sizer, int flags, int border, bool growsWindow = true);
    // Shows a hint ("<name>=<text>").
    void Show(const std::string& hint) { Show(name_, text_, grows_, hint); }
    // Shows the hint while the control has the focus (an empty hint: nothing).
    void Attach(wxWindow* control, const std::string& hint);
    CBoldStatic* Name() const { return name_; }
    CBoldStatic* Text() const { return text_; }

private:
    // On the statics, not the area: they live as long as the controls.
    static void Show(CBoldStatic* name, CBoldStatic* text, bool grows, const std::string& hint);
    CBoldStatic* name_ = nullptr;
    CBoldStatic* text_ = nullptr;
    bool grows_ = true;
};

// How the host shows a form: a record dialog (OK, Cancel and the hint area,
// resizable), or a tool's window that stays open beside the plot (modeless: no
// OK or Cancel, no hint area, a fixed size; the tool closes it).
enum class RecordFormHostMode { Dialog, ToolWindow };

class CRecordFormDlg : public CResizableDialog {
public:
    CRecordFormDlg(wxWindow* parent, CRecordForm& form, const std::string& profileSection,
                   RecordFormHostMode mode = RecordFormHostMode::Dialog);
    CRecordFormDlg(wxWindow* parent, CRecordDialogPresenter& presenter);

    // The control of field i (wxTextCtrl, wxComboBox, wxCheckBox or wxChoice).
    wxWindow* Control(std::size_t i) const { return controls_[i]; }
    // The text beside field i (null where the control carries its own label).
    wxStaticText* FieldLabel(std::size_t i) const { return labels_[i]; }
    // The group box that holds field i (FieldSpec::group), null outside any.
    wxStaticBox* Group(std::size_t i) const { return groups_[i]; }
    // The window field i's controls are children of: its group box, else its
    // page (a control added beside the field is made on it).
    wxWindow* FieldParent(std::size_t i) const;
    // The hint area: the focused field's hint name (bold) and its text (null
    // in a tool's window, which has none).
    CBoldStatic* HintName() const { return hints_ ? hints_->Name() : nullptr; }
    CBoldStatic* Hint() const { return hints_ ? hints_->Text() : nullptr; }
    RecordFormHostMode Mode() const { return mode_; }
    wxWindow* InsertButton() const { return insert_; }
    CDrawEmf* Picture() const { return picture_; }
    // The picture beside a page's fields (RecordFormSpec::pagePicture); null
    // when the form has none.
    CDrawEmf* PagePicture(int page) const;
    // The unit text right of field i; null when the field has no unit.
    wxStaticText* Unit(std::size_t i) const { return units_[i]; }
    // The form's own buttons, in order.
    const std::vector<wxWindow*>& FormButtons() const { return formButtons_; }
    // The panel of a page (from 0), for a custom panel of an irregular record.
    wxPanel* Page(int page) const;
    void AddCustomPanel(int page, wxWindow* panel);
    // A panel of the page's below its fields (a list that belongs to them).
    void AddBelowFields(int page, wxWindow* panel);
    // A small control of the page's in the place beside field i (arrows beside a count).
    void AddBeside(std::size_t i, wxWindow* control);
    // A button of the dialog's own, left of OK and Cancel (after Insert); in a
    // tool's window, in a row of its own at the bottom.
    wxButton* AddButton(const wxString& label);
    // The pages' book (null for a form of one page).
    wxBookCtrlBase* Book() const { return book_; }
    // A page of the window's own after the form's pages (made with Book() as
    // its parent; a form of named pages only). Page(n) and the fields' pages
    // keep their numbers.
    void AddOwnPage(wxWindow* page, const wxString& tab);
    // A strip across the window under the pages (a tool's results), its
    // windows the dialog's children.
    void AddStrip(wxSizer* strip);
    // Sizes the dialog again as it was made, before it shows: for a window that
    // added a panel or widened its controls.
    void Refit();

    // The form's texts into the controls, and back.
    void ShowForm();
    void ReadControls();
    // What OK does: true (and the dialog ends with OK) when the form validates.
    bool Accept();
    // What OK asks instead of the form's own checks, after the controls went
    // into the form: an editor whose presenter holds the rules (the option
    // editors). True accepts.
    void SetAcceptCheck(std::function<bool()> check) { acceptCheck_ = std::move(check); }
    // What a change of a field does, besides putting its text into the form:
    // called after every keystroke in an edit or combo box and every pick,
    // check or radio choice, with the field's text already in the form; the
    // controls show the form again afterwards (a hook may refill a list).
    // Filling the controls from the form calls nothing.
    void SetChangeHook(std::function<void(std::size_t field)> hook) { changeHook_ = std::move(hook); }
    // Check-all mode: a list under the fields shows every field's refusal
    // ("<label>: <message>", CRecordForm::Refusals; a field's own check's
    // messages as they are) after each change, and OK,
    // while any field is refused, lists them and focuses the first without a
    // message box. Made before the dialog shows.
    void SetCheckAll();
    // The list of refusals of check-all mode (null otherwise).
    wxListBox* RefusalList() const { return refusals_; }
    // What Insert does: true when the form validated and its lines went to the
    // insert target; the dialog stays open with the next record's fields cleared.
    bool Insert();
    // A joint picked in the plot.
    void PickJoint(int label);
    // The field that has (or was last given) the focus; -1 before any.
    int CurrentField() const { return current_; }
    // Gives field i the focus (its page shown) and shows its hint.
    void FocusField(std::size_t i);
    // Shows a hint ("<name>=<text>") in the hint area: a custom panel's control
    // shows its own while it has the focus.
    void ShowHintText(const std::string& hint);

private:
    void Build(const std::string& title);
    void ShowHint(std::size_t i);
    void ShowPicture();
    // The control's text into field i of the form (ReadControls for one field).
    void ReadControl(std::size_t i);
    // A user's change of field i: the hook, the form shown again, the refusals.
    void Changed(std::size_t i);
    void ShowRefusals();

    CRecordDialogPresenter* presenter_ = nullptr;
    CRecordForm& form_;
    wxBookCtrlBase* book_ = nullptr;
    // Fits a form taller than the screen allows: its long pages stand their
    // fields in two columns, and what is still too tall scrolls.
    void FitScreen();
    // Page p's fields outside groups in two columns side by side, split where
    // the rows' height is halved; false when the page has too few to split.
    bool SplitPage(std::size_t p);
    // A text of several lines as wide as its widest line and as tall as 20
    // lines, within the screen and the given height.
    void FitTextFields(int tallest);
    std::vector<wxPanel*> pages_;
    std::vector<wxBoxSizer*> columns_;  // each page's column of fields
    std::vector<wxFlexGridSizer*> plainGrids_;  // each page's fields outside groups
    std::vector<bool> split_;                   // each page's fields stand in two columns
    std::vector<wxWindow*> controls_;
    std::vector<std::pair<wxSizer*, std::size_t>> besides_;  // each field's third cell
    wxBoxSizer* buttonRow_ = nullptr;
    std::size_t ownButtons_ = 0;  // the buttons before the row's stretch
    std::vector<wxStaticText*> labels_;  // null where the control carries its own label
    std::vector<wxStaticBox*> groups_;   // each field's group box, null outside any
    std::unique_ptr<CFormHintArea> hints_;
    wxWindow* insert_ = nullptr;
    CDrawEmf* picture_ = nullptr;
    RecordFormHostMode mode_ = RecordFormHostMode::Dialog;
    wxSizer* strips_ = nullptr;  // the strips under the pages
    std::vector<CDrawEmf*> pagePictures_;  // per page, with pagePicture
    std::vector<wxStaticText*> units_;     // per field, null without a unit
    std::function<void(std::size_t)> changeHook_;
    wxListBox* refusals_ = nullptr;
    bool mirroring_ = false;  // the controls are being filled from the form
    std::vector<wxWindow*> formButtons_;
    int current_ = -1;
    std::function<bool()> acceptCheck_;
};

// Runs the record dialog of the presenter with joint picking on the view, at
// the record dialogs' saved position (pulled onto its monitor), and saves the
// position when the dialog was moved. True after OK: the presenter's Lines()
// hold the record's lines.
bool RunRecordDialog(wxWindow* parent, CMainView* view, CRecordDialogPresenter& presenter);

// Runs a dialog of the record dialogs' family (run: ShowModal or the pick loop)
// at their saved position, pulled onto its monitor, and saves the position when
// the dialog was moved. Returns run's code.
int RunAtSavedPosition(wxDialog& dialog, const std::function<int()>& run);
// Only moves the dialog there (a dialog that reads the position but never writes it).
void MoveToSavedPosition(wxDialog& dialog);

// Runs the host for the form (read from place's row when it edits, or from
// `line` when given) with joint picking on the view, and on OK applies the one
// edit through the application. Returns true when the edit was applied.
bool RunRecordForm(wxWindow* parent, CApplication& app, CMainView* view, CRecordForm& form, const RecordPlace& place,
                   const std::string& profileSection);
