#pragma once
// The Reorder Model dialog over CReorderModelDialogModel: the two notes, the
// progress list (Operation, Status) and the Reorder, OK and Cancel buttons; and
// the ribbon button that runs the command.

#include "modeltools/ReorderModelCommand.h"

#include <wx/dialog.h>

class CApplication;
class IFrameHost;
class CQuickList;
class wxButton;
class wxRibbonPage;

class CReorderModelDlg : public wxDialog {
public:
    CReorderModelDlg(wxWindow* parent, CReorderModelDialogModel& model);

    // The Reorder button's work (also for tests).
    void OnReorder();
    CQuickList* ProgressList() const { return list_; }
    wxButton* ReorderButton() const { return reorder_; }
    wxButton* OkButton() const { return ok_; }
    wxButton* CancelButton() const { return cancel_; }

private:
    void ShowRows();
    void ShowButtons();

    CReorderModelDialogModel& model_;
    CQuickList* list_ = nullptr;
    wxButton* reorder_ = nullptr;
    wxButton* ok_ = nullptr;
    wxButton* cancel_ = nullptr;
};

// The Reorder Model command on the frame (its button on the ribbon's "Model
// Tools" bar); enabled by the document's rule while no stop waits.
void BindReorderModelCommand(IFrameHost& frame);
// The command: stops the workers, then runs the dialog modally over the document.
void RunReorderModel(wxWindow* parent, CApplication& app);
