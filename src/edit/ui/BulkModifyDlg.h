#pragma once
// "Modify": bulk modify's window. A property grid with one category per group
// of CBulkModifyPresenter's rows (all expanded), a description box under it,
// list rows as choices and the others as text; a changed row is drawn bold.
// Everything it decides is the presenter's (edit/BulkModify.h). Its
// placement is kept under "ModifyDlg"/"WindowSize".

#include "edit/BulkModify.h"
#include "ui/ResizableDialog.h"

#include <vector>

class CEditPanePresenter;
class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridManager;

class CBulkModifyDlg : public CResizableDialog {
public:
    CBulkModifyDlg(wxWindow* parent, CBulkModifyPresenter& presenter);
    ~CBulkModifyDlg() override;

    // The dialog open now (null when none), for the window tests.
    static CBulkModifyDlg* Active();

    wxPropertyGrid* Grid() const;
    CBulkModifyPresenter& Presenter() const { return presenter_; }
    // The value row of the presenter's row.
    wxPGProperty* Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    // OK: true when the dialog ended (with the new lines, or with nothing to
    // apply); false when a row was refused (its message shown).
    bool Accept();
    const StringList& Lines() const { return lines_; }

private:
    void OnChanged(wxPGProperty* property);
    void ShowRow(int row);

    CBulkModifyPresenter& presenter_;
    wxPropertyGridManager* manager_ = nullptr;
    std::vector<wxPGProperty*> rows_;
    StringList lines_;
};

// Shows the dialog modally over `parent`; true with the new lines when OK has
// something to apply.
bool ShowBulkModifyDialog(wxWindow* parent, CBulkModifyPresenter& presenter, StringList& lines);
// Gives the edit pane's Modify command this dialog.
void InstallBulkModifyCommand(CEditPanePresenter& pane, wxWindow* parent);
