#pragma once
// The insulator record dialog: the record dialogs' host (records/ui/RecordFormDlg.h)
// with the insulator's fields, and beside them a custom panel with the
// sub-conductor and yoke/grading ring lists (Add, Edit, Delete, a double click
// edits) and the live sketch. It mirrors CInsulatorEditorPresenter and decides
// nothing; the row dialogs are the host on the presenter's row forms.

#include "leg/InsulatorEditor.h"

#include <wx/dc.h>
#include <wx/window.h>

class CQuickList;
class CRecordFormDlg;

// Paints a CDraw2D sketch (white, a sunken edge, 10 pixels of margin).
class CSketchCtrl : public wxWindow {
public:
    CSketchCtrl(wxWindow* parent, const CDraw2D& canvas, const wxSize& size);
    // What the control paints, into any device context of that size.
    void Render(wxDC& dc, const wxSize& client) const;

private:
    const CDraw2D& canvas_;
};

// The lists and the sketch of the insulator dialog, on the host's page.
class CInsulatorPanel : public wxWindow {
public:
    CInsulatorPanel(CRecordFormDlg& host, CInsulatorEditorPresenter& presenter);

    CQuickList* List(CInsulatorEditorPresenter::Rows rows) const;
    wxWindow* Button(CInsulatorEditorPresenter::Rows rows, int which) const;  // 0 Add, 1 Edit, 2 Delete
    const CInsulatorEditorPresenter& Presenter() const { return presenter_; }
    CSketchCtrl* Sketch() const { return sketch_; }
    // After a field changed: the working copy, the angle field's state, the sketch.
    void FieldsChanged();
    void AddRow(CInsulatorEditorPresenter::Rows rows);
    void EditRow(CInsulatorEditorPresenter::Rows rows);
    void DeleteRow(CInsulatorEditorPresenter::Rows rows);

private:
    void Reload(CInsulatorEditorPresenter::Rows rows);
    // The row dialog on the texts; true on OK with the accepted texts.
    bool RunRowDialog(CInsulatorEditorPresenter::Rows rows, bool edit, StringList& texts);

    CRecordFormDlg& host_;
    CInsulatorEditorPresenter& presenter_;
    CQuickList* lists_[2] = {nullptr, nullptr};
    wxWindow* buttons_[2][3] = {};
    CSketchCtrl* sketch_ = nullptr;
};

// Shows the dialog modally at the record dialogs' saved position; true after OK
// with the block in presenter.Lines().
bool RunInsulatorEditor(wxWindow* parent, CInsulatorEditorPresenter& presenter);
