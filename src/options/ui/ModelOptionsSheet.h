#pragma once
// The model options sheet: a modal property sheet of seven pages ("General",
// "Analysis", "Bolts", "Dead Load Factors", "Redundants", "Wind", "Design
// Profiles") over the core's COptionsSheetPresenter, with OK and Cancel and no
// close box, and the editors of the list pages (wind profile, redundant, bolt,
// member profile) and the limit options dialog. The windows only mirror the
// presenters: OK copies every page's controls into them, the presenter checks
// (a refusal shows its message, makes the field's page active and focuses the
// field) and collects the new option section; the caller applies it.
//
// The sheet opens at the shared editor position ("EditWindows", kept on the
// nearest monitor) and writes its position there when it was moved.

#include "options/OptionEditorForm.h"
#include "options/OptionsSheet.h"
#include "records/ui/RecordFormDlg.h"

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/propdlg.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CApplication;
class CModelDocument;
class CRecordDialogOpener;
class CQuickList;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxRadioButton;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

// ---- editors

// The form of an option editor, made before the host that shows it.
struct COptionEditorFormHolder {
    COptionEditorFormHolder(const std::string& title, const std::vector<OptionEditorField>& fields)
        : ownForm_(title, fields)
    {
    }
    COptionEditorForm ownForm_;
};

// An option editor on the record form's host (records/ui/RecordFormDlg.h): the
// host lays out the editor's field table and shows the focused field's hint; OK
// copies the fields into the presenter and asks its check (`validate`); a
// refusal focuses its field with the text selected.
class COptionEditorDlg : public CRecordFormDlg {
public:
    COptionEditorDlg(wxWindow* parent, COptionEditorForm& form, std::function<FormRefusal()> validate);
    // The edit box of field i.
    wxTextCtrl* Text(std::size_t i) const;

protected:
    // The presenter changed its fields (a preset): the form and the controls follow.
    void ShowPresenter();
    COptionEditorForm& editorForm_;
};

// The limit options on the record form's host: the seven edit boxes from the
// editor's field table, and "Default" beside them.
class CLimitOptionsDlg : private COptionEditorFormHolder, public COptionEditorDlg {
public:
    CLimitOptionsDlg(wxWindow* parent, CLimitOptionsPresenter& presenter);
    std::array<wxTextCtrl*, CLimitOptionsPresenter::kCount> fields{};

private:
    CLimitOptionsPresenter& presenter_;
};

// The wind profile editor on the record form's host: its seven edit boxes from
// the editor's field table, "Select" (the presets) and the kz formula beside them.
class CWindProfileDlg : private COptionEditorFormHolder, public COptionEditorDlg {
public:
    CWindProfileDlg(wxWindow* parent, CWindProfileEditorPresenter& presenter);
    void ApplyPreset(int command);
    std::array<wxTextCtrl*, 7> fields{};

private:
    void ShowPresets();
    CWindProfileEditorPresenter& presenter_;
    wxButton* select_ = nullptr;
};

// The redundant editor on the record form's host: the label (read only) and
// the material, code and section lists from the editor's field table; a code
// picked refills the sections.
class CRedundantDlg : private COptionEditorFormHolder, public COptionEditorDlg {
public:
    CRedundantDlg(wxWindow* parent, CRedundantEditorPresenter& presenter);
    wxTextCtrl* label = nullptr;
    wxComboBox* material = nullptr;
    wxComboBox* code = nullptr;
    wxComboBox* section = nullptr;

private:
    enum Field { kLabel, kMaterial, kCode, kSection };
    // The presenter's lists and selections into the form and the controls.
    void ShowSelections();
    CRedundantEditorPresenter& presenter_;
};

// The bolt editor on the record form's host: its six edit boxes from the
// editor's field table; "Select" (the presets) and the Threads and Holes groups
// beside them, their hints in the host's hint area.
class CBoltDlg : private COptionEditorFormHolder, public COptionEditorDlg {
public:
    CBoltDlg(wxWindow* parent, CBoltEditorPresenter& presenter);
    void ApplyPreset(int command);
    std::array<wxTextCtrl*, 6> fields{};
    std::array<wxRadioButton*, 2> threads{};
    std::array<wxRadioButton*, 3> holes{};

private:
    void ShowValues();
    void ShowPresets();
    // The radio groups into the presenter (OK).
    void ReadGroups();
    CBoltEditorPresenter& presenter_;
    wxButton* select_ = nullptr;
};

// The member profile editor on the record form's host: the label and stress
// boxes, the section family and availability lists from the editor's field
// table, and kl/r, Leg and Th as sorted lists of common values that take
// typing (an entry the lists lack kept as typed).
class CDesignProfileDlg : private COptionEditorFormHolder, public COptionEditorDlg {
public:
    CDesignProfileDlg(wxWindow* parent, CDesignProfileEditorPresenter& presenter);
    wxTextCtrl* label = nullptr;
    wxTextCtrl* stress = nullptr;
    wxComboBox* family = nullptr;
    wxComboBox* availability = nullptr;
    wxComboBox* klr = nullptr;
    wxComboBox* leg = nullptr;
    wxComboBox* th = nullptr;

private:
    enum Field { kLabel, kFamily, kStress, kKlr, kAvailability, kLeg, kTh };
};

// ---- the sheet

class CModelOptionsSheet;

// One page: its controls mirror its presenter.
class COptionPageWnd : public wxPanel {
public:
    COptionPageWnd(wxWindow* parent, CModelOptionsSheet& sheet, int page);
    virtual void ToControls() = 0;
    virtual void FromControls() = 0;
    // The control of the presenter's field number (for a refusal's focus).
    virtual wxWindow* FieldControl(int /*field*/) const { return nullptr; }
    // The page's hint area, the record form host's (records/ui/RecordFormDlg.h).
    CFormHintArea& Hints() { return *hints_; }

protected:
    // A label and a text box bound to a field model.
    wxTextCtrl* AddText(wxWindow* parent, wxSizer* grid, const char* label, CEditFieldModel& field);
    // Refusals give the field's page and control the focus.
    void OnRefusedFocus(CEditFieldModel& field, wxWindow* control);
    void FinishPage(wxSizer* body);

    CModelOptionsSheet& sheet_;
    int page_;
    std::unique_ptr<CFormHintArea> hints_;
};

class CModelOptionsSheet : public wxPropertySheetDialog {
public:
    CModelOptionsSheet(wxWindow* parent, COptionsSheetPresenter& presenter);
    ~CModelOptionsSheet() override;

    COptionsSheetPresenter& Presenter() { return presenter_; }
    COptionPageWnd* PageWnd(int page) const { return pages_[static_cast<std::size_t>(page)]; }
    template <class Page>
    Page* PageAs(int page) const { return dynamic_cast<Page*>(PageWnd(page)); }
    void SelectPage(int page);
    int CurrentPage() const;
    // OK: every page's controls into the presenters, the checks, the new section;
    // true (and the modal sheet ends with OK) when accepted.
    bool Accept();
    // After OK: the edit to apply (false when the section did not change).
    bool HasEdit() const { return hasEdit_; }
    EditFileStruct& Edit() { return edit_; }

private:
    COptionsSheetPresenter& presenter_;
    std::vector<COptionPageWnd*> pages_;
    CEditorPosition position_;
    EditFileStruct edit_;
    bool hasEdit_ = false;
};

// The pages the tests address.
class CGeneralPageWnd : public COptionPageWnd {
public:
    CGeneralPageWnd(wxWindow* parent, CModelOptionsSheet& sheet);
    void ToControls() override;
    void FromControls() override;
    wxWindow* FieldControl(int) const override;
    wxTextCtrl* towerId = nullptr;
    wxChoice* type = nullptr;
    wxChoice* stress = nullptr;
    wxCheckBox* translational = nullptr;
    wxCheckBox* rotational = nullptr;
    wxCheckBox* automatic = nullptr;
};

class CAnalysisPageWnd : public COptionPageWnd {
public:
    CAnalysisPageWnd(wxWindow* parent, CModelOptionsSheet& sheet);
    void ToControls() override;
    void FromControls() override;
    wxWindow* FieldControl(int field) const override;
    void EditLimitOptions();
    wxRadioButton* truss = nullptr;
    wxRadioButton* frame = nullptr;
    wxCheckBox* limit = nullptr;
    wxComboBox* configuration = nullptr;
    wxComboBox* loadCase = nullptr;
    wxStaticText* limitOptions = nullptr;
    wxCheckBox* cva = nullptr;
    wxTextCtrl* runs = nullptr;
    wxTextCtrl* cvaSeed = nullptr;
    wxTextCtrl* limitSeed = nullptr;
};

class CDeadLoadPageWnd : public COptionPageWnd {
public:
    CDeadLoadPageWnd(wxWindow* parent, CModelOptionsSheet& sheet);
    void ToControls() override;
    void FromControls() override;
    wxWindow* FieldControl(int field) const override;
    std::array<wxTextCtrl*, CDeadLoadOptionsPresenter::kCount> fields{};
};

// A list page: the list, Add, Edit, Delete; its presenter behind functions.
class CListPageWnd : public COptionPageWnd {
public:
    CListPageWnd(wxWindow* parent, CModelOptionsSheet& sheet, int page);
    void ToControls() override;
    void FromControls() override;
    virtual void Add() = 0;
    virtual void Edit() = 0;
    virtual void Delete() = 0;
    CQuickList* list = nullptr;

protected:
    // Builds the list with the page's columns and the three buttons.
    void BuildList(wxWindow* parent, wxSizer* sizer, const std::vector<TableColumn>& columns,
                   std::vector<int>& widths);
    // The list's selection into the presenter, and the presenter's rows back.
    std::vector<int>& Selection();
    void ReadSelection();
    void ShowRows();
    virtual std::size_t RowCount() const = 0;
    virtual std::string Cell(int row, int column) const = 0;
    virtual std::vector<int>& PresenterSelection() = 0;
    std::vector<int>* widths_ = nullptr;
};

// A list page whose rows one presenter of the sheet holds (`member`), with Add
// and Edit running one editor dialog between the presenter's Begin and Finish.
template <class Rows, class Editor, class EditorDlg, Rows COptionsSheetPresenter::*member>
class CEditorListPageWnd : public CListPageWnd {
public:
    using CListPageWnd::CListPageWnd;
    void Add() override
    {
        ReadSelection();
        Editor editor = Page().BeginAdd();
        EditorDlg dialog(this, editor);
        if (dialog.ShowModal() != wxID_OK) return;
        Page().FinishAdd(editor);
        RowsChanged();
        ShowRows();
    }
    void Edit() override
    {
        ReadSelection();
        Editor editor;
        if (!Page().BeginEdit(editor)) return;
        EditorDlg dialog(this, editor);
        if (dialog.ShowModal() != wxID_OK) return;
        Page().FinishEdit(editor);
        RowsChanged();
        ShowRows();
    }
    void Delete() override
    {
        ReadSelection();
        Page().DeleteSelected();
        RowsChanged();
        ShowRows();
    }

protected:
    Rows& Page() const { return sheet_.Presenter().*member; }
    // After Add, Edit or Delete changed the rows, before the list shows them.
    virtual void RowsChanged() {}

private:
    std::size_t RowCount() const override { return Page().rows.size(); }
    std::string Cell(int row, int column) const override { return Page().CellText(row, column); }
    std::vector<int>& PresenterSelection() override { return Page().selection; }
};

class CWindPageWnd : public CEditorListPageWnd<CWindOptionsPresenter, CWindProfileEditorPresenter, CWindProfileDlg,
                                               &COptionsSheetPresenter::wind> {
public:
    CWindPageWnd(wxWindow* parent, CModelOptionsSheet& sheet);
    void ToControls() override;
    void FromControls() override;
    wxWindow* FieldControl(int field) const override;
    wxTextCtrl* adf = nullptr;
    wxTextCtrl* shape = nullptr;
};

class CRedundantPageWnd
    : public CEditorListPageWnd<CRedundantOptionsPresenter, CRedundantEditorPresenter, CRedundantDlg,
                                &COptionsSheetPresenter::redundants> {
public:
    CRedundantPageWnd(wxWindow* parent, CModelOptionsSheet& sheet);
};

class CBoltPageWnd : public CEditorListPageWnd<CBoltOptionsPresenter, CBoltEditorPresenter, CBoltDlg,
                                               &COptionsSheetPresenter::bolts> {
public:
    CBoltPageWnd(wxWindow* parent, CModelOptionsSheet& sheet);
    void ToControls() override;
    void FromControls() override;
    wxChoice* defaultBolt = nullptr;

protected:
    // The default box lists the bolts, so it follows every change of the rows.
    void RowsChanged() override { FillDefaultBox(); }

private:
    void FillDefaultBox();
};

class CDesignProfilePageWnd
    : public CEditorListPageWnd<CDesignProfileOptionsPresenter, CDesignProfileEditorPresenter, CDesignProfileDlg,
                                &COptionsSheetPresenter::profiles> {
public:
    CDesignProfilePageWnd(wxWindow* parent, CModelOptionsSheet& sheet);
};

// Shows the sheet on an option section of the document's model (the edit
// pane's Options node opens it so); true when OK changed the section, whose new
// lines are then in `lines`. Cancel, or OK without a change, gives false.
bool OpenModelOptionsSheet(wxWindow* parent, CModelDocument& document, const StringList& section, StringList& lines);

// Registers the sheet with the edit pane's opener: its "Model Options" node
// opens it (EditOperation::Options, OpenModelOptionsSheet).
void RegisterModelOptionsSheet(CRecordDialogOpener& opener);

// Opens the sheet on the application's open model and, on OK, applies the new
// option section as one undoable edit. True when an edit was applied.
bool RunModelOptionsSheet(wxWindow* parent, CApplication& app);
