#pragma once
// The leg property sheet ("General", "Main Leg", "Diagonals") and the
// add-multiple-legs dialog. They mirror CLegSheetPresenter and
// CAddMultipleLegsPresenter (leg/LegSheet.h) and decide nothing: the
// controls go into the presenter before every check, a refusal shows its page
// with the field's text selected, and each page's sketch is the leg diagram of
// the leg designer (CLegDiagramCtrl) with the selected rows' members thick.

#include "leg/LegSheet.h"

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/propdlg.h>

#include <string>
#include <utility>
#include <vector>

class CBoldStatic;
class CLegDiagramCtrl;
class CQuickList;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxSpinButton;
class wxTextCtrl;

// The hint area of a page: the focused control's hint name in bold, its text beneath.
class CHintArea {
public:
    // Adds the framed area to the sizer of parent.
    void Create(wxWindow* parent, wxSizer* sizer);
    // Shows control's hint ("name=text") whenever it gets the focus.
    void Attach(wxWindow* control, const std::string& hint);
    CBoldStatic* Name() const { return name_; }
    CBoldStatic* Text() const { return text_; }

private:
    CBoldStatic* name_ = nullptr;
    CBoldStatic* text_ = nullptr;
};

class CLegMemberPageWnd : public wxPanel {
public:
    CLegMemberPageWnd(wxWindow* parent, CLegSheetPresenter& sheet, LegPage page);

    // The presenter's values into the controls, and back.
    void ShowValues();
    void ReadControls();
    void RefreshRows();
    void UpdateSketch();
    // The control of a checked field (LegSheetField), for a refusal.
    wxWindow* FieldControl(int field) const;

    wxChoice* code = nullptr;
    wxChoice* section = nullptr;
    wxChoice* material = nullptr;
    wxChoice* pattern = nullptr;
    wxTextCtrl* bracePoints = nullptr;
    wxSpinButton* braceArrows = nullptr;
    wxSpinButton* redundantArrows = nullptr;
    CQuickList* redundants = nullptr;
    wxTextCtrl* boltCount = nullptr;
    wxChoice* boltType = nullptr;
    wxTextCtrl* shearPlanes = nullptr;
    wxTextCtrl* bearingSurfaces = nullptr;
    wxTextCtrl* tensionHoles = nullptr;
    wxCheckBox* stagger = nullptr;
    CLegDiagramCtrl* sketch = nullptr;
    CHintArea hint;

    // One step of the "<>" control on the selected rows (next: forward).
    void StepSelected(bool next);

private:
    CLegMemberPage& Page() const { return sheet_.Page(page_); }

    CLegSheetPresenter& sheet_;
    LegPage page_;
    bool showing_ = false;
};

class CLegSheetDlg : public wxPropertySheetDialog {
public:
    CLegSheetDlg(wxWindow* parent, CLegSheetPresenter& sheet);

    wxWindow* InsertButton() const { return insert_; }
    wxWindow* AddMultipleButton() const { return addMultiple_; }
    wxTextCtrl* Label() const { return fields_[kLegLabel]; }
    wxTextCtrl* GeneralField(int field) const { return fields_[field]; }
    CLegMemberPageWnd* MemberPage(LegPage page) const { return page == LegPage::Diagonals ? diagonal_ : leg_; }
    CHintArea& GeneralHint() { return hint_; }
    bool AddMultipleChosen() const { return addMultipleChosen_; }

    void ReadControls();
    bool Accept();
    bool Insert();
    void AddMultiple();

private:
    void ShowRefusal(const LegSheetRefusal& refusal);

    CLegSheetPresenter& sheet_;
    wxTextCtrl* fields_[6] = {};
    CHintArea hint_;
    CLegMemberPageWnd* leg_ = nullptr;
    CLegMemberPageWnd* diagonal_ = nullptr;
    wxWindow* insert_ = nullptr;
    wxWindow* addMultiple_ = nullptr;
    bool addMultipleChosen_ = false;
};

// Shows the sheet modally at the record dialogs' saved position. True after OK
// with the block in sheet.Lines(); addMultiple is set when "Add Multiple" closed it.
bool RunLegSheet(wxWindow* parent, CLegSheetPresenter& sheet, bool& addMultiple);

class CAddMultipleLegsDlg : public wxDialog {
public:
    CAddMultipleLegsDlg(wxWindow* parent, CAddMultipleLegsPresenter& presenter);

    // Top, bottom, stub, body, start, increment, stop.
    wxTextCtrl* Field(int i) const { return fields_[i]; }
    wxListBox* Preview() const { return preview_; }
    bool Accept();

private:
    void ReadControls();
    void RefreshPreview();

    CAddMultipleLegsPresenter& presenter_;
    wxTextCtrl* fields_[7] = {};
    wxChoice* choices_[7] = {};  // main code, section, material; diagonal code, section, material; pattern
    wxListBox* preview_ = nullptr;
    CHintArea hint_;
};

// Shows the dialog modally; true after OK (its checks passed).
bool RunAddMultipleLegs(wxWindow* parent, CAddMultipleLegsPresenter& presenter);
