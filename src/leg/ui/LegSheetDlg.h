#pragma once
// The leg property sheet ("General", "Main Leg", "Diagonals") and the
// add-multiple-legs dialog. They mirror CLegSheetPresenter and
// CAddMultipleLegsPresenter (leg/LegSheet.h) and decide nothing. The sheet is
// the record form's host over the sheet's field table (CLegSheetForm): the
// controls go into the presenter before every check, a refusal shows its page
// with the field's text selected, and each member page adds its redundant list
// and the leg diagram of the leg designer (CLegDiagramCtrl) with the selected
// rows' members thick. The add-multiple-legs dialog is the host over its own
// table (CAddMultipleLegsForm) in its three group boxes,
// with the leg label preview beside the fields and the sketch.

#include "leg/LegSheet.h"
#include "records/ui/RecordFormDlg.h"

#include <wx/dialog.h>
#include <wx/panel.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CBoldStatic;
class CLegDiagramCtrl;
class CQuickList;
class wxBookCtrlBase;
class wxCheckBox;
class wxComboBox;
class wxListBox;
class wxSpinButton;
class wxTextCtrl;

// The windows a member page adds to the host's fields: the redundant list with
// its "<>" arrows below them, the arrows beside the brace points and the
// sketch beside the fields. The page's fields are the host's controls.
class CLegMemberPageWnd {
public:
    CLegMemberPageWnd(CRecordFormDlg& host, CLegSheetForm& form, LegPage page);

    void RefreshRows();
    void UpdateSketch();
    // One step of the "<>" control on the selected rows (next: forward).
    void StepSelected(bool next);
    // The brace points shown again with their arrows.
    void ShowBracePoints();

    // The host's controls of the page's fields.
    wxComboBox* code = nullptr;
    wxComboBox* section = nullptr;
    wxComboBox* material = nullptr;
    wxComboBox* pattern = nullptr;
    wxTextCtrl* bracePoints = nullptr;
    wxTextCtrl* boltCount = nullptr;
    wxComboBox* boltType = nullptr;
    wxTextCtrl* shearPlanes = nullptr;
    wxTextCtrl* bearingSurfaces = nullptr;
    wxTextCtrl* tensionHoles = nullptr;
    wxCheckBox* stagger = nullptr;
    // The page's own windows.
    wxSpinButton* braceArrows = nullptr;
    wxSpinButton* redundantArrows = nullptr;
    CQuickList* redundants = nullptr;
    CLegDiagramCtrl* sketch = nullptr;

private:
    CLegMemberPage& Page() const { return form_.Sheet().Page(page_); }

    CLegSheetForm& form_;
    LegPage page_;
};

// Makes the sheet's form before the host that shows it.
class CLegSheetFormHolder {
protected:
    explicit CLegSheetFormHolder(CLegSheetPresenter& sheet) : legForm_(sheet) {}
    CLegSheetForm legForm_;
};

// The sheet is the record form's host over the sheet's field table, its pages
// a notebook; "Insert" and "Add Multiple" when adding.
class CLegSheetDlg : private CLegSheetFormHolder, public CRecordFormDlg {
public:
    CLegSheetDlg(wxWindow* parent, CLegSheetPresenter& sheet);

    wxWindow* InsertButton() const { return insert_; }
    wxWindow* AddMultipleButton() const { return addMultiple_; }
    wxTextCtrl* Label() const { return GeneralField(kLegLabel); }
    wxTextCtrl* GeneralField(int field) const;
    CLegMemberPageWnd* MemberPage(LegPage page) const
    {
        return page == LegPage::Diagonals ? diagonal_.get() : leg_.get();
    }
    wxBookCtrlBase* GetBookCtrl() const { return Book(); }
    bool AddMultipleChosen() const { return addMultipleChosen_; }

    bool Insert();
    void AddMultiple();

private:
    // OK's check: the presenter's, a refusal shown on its page.
    bool Check();
    void ShowRefusal(const LegSheetRefusal& refusal);

    CLegSheetPresenter& sheet_;
    std::unique_ptr<CLegMemberPageWnd> leg_;
    std::unique_ptr<CLegMemberPageWnd> diagonal_;
    wxWindow* insert_ = nullptr;
    wxWindow* addMultiple_ = nullptr;
    bool addMultipleChosen_ = false;
};

// Shows the sheet modally at the record dialogs' saved position. True after OK
// with the block in sheet.Lines(); addMultiple is set when "Add Multiple" closed it.
bool RunLegSheet(wxWindow* parent, CLegSheetPresenter& sheet, bool& addMultiple);

// Makes the dialog's form before the host that shows it.
class CAddMultipleLegsFormHolder {
protected:
    explicit CAddMultipleLegsFormHolder(CAddMultipleLegsPresenter& presenter) : addForm_(presenter) {}
    CAddMultipleLegsForm addForm_;
};

// The record form's host over the dialog's field table, with the leg label
// preview beside the fields; OK asks the presenter (its order, its messages).
class CAddMultipleLegsDlg : private CAddMultipleLegsFormHolder, public CRecordFormDlg {
public:
    CAddMultipleLegsDlg(wxWindow* parent, CAddMultipleLegsPresenter& presenter);

    // The heights' edit boxes: top, bottom, stub, body, start, increment, stop.
    wxTextCtrl* Field(int i) const;
    wxListBox* Preview() const { return preview_; }

private:
    // OK's check: the presenter's, the refused height focused with its text selected.
    bool Check();
    void RefreshPreview();

    CAddMultipleLegsPresenter& presenter_;
    wxListBox* preview_ = nullptr;
};

// Shows the dialog modally; true after OK (its checks passed).
bool RunAddMultipleLegs(wxWindow* parent, CAddMultipleLegsPresenter& presenter);
