#pragma once
// The window layer's IRecordDialogOpener: one registry of the dialogs that the
// edit pane's Add and Edit open, by record kind (the request's LineType). Every
// kind whose form is on the record dialog host is open from the start (a form
// added to the host's table opens without more). Dialogs of their own (the
// model options sheet, the leg sheet, Add Multiple Legs, the insulator
// editor...) register an open function; until a kind has one the pane keeps its
// Add and Edit disabled.
//
// User-interface thread only.

#include "records/RecordOpener.h"

#include <functional>
#include <map>

class CApplication;
class CMainView;
class wxWindow;

// Shows the dialog of a request modally; true on OK with the record's new lines
// in the result. `insert` takes the lines of the dialog's Insert button.
using RecordDialogOpenFunction =
    std::function<bool(const RecordDialogRequest& request, IRecordInsertTarget& insert, RecordDialogResult& result)>;

class CRecordDialogOpener : public IRecordDialogOpener {
public:
    // The dialogs' parent; `view` gives the main view that joint picking listens
    // to (may give null).
    CRecordDialogOpener(wxWindow* parent, CApplication& app, std::function<CMainView*()> view = {});

    // The dialog of a record kind; replaces an earlier one.
    void Register(EditOperation kind, RecordDialogOpenFunction open);

    bool CanOpen(EditOperation lineType) const override;
    bool Open(const RecordDialogRequest& request, IRecordInsertTarget& insert, RecordDialogResult& result) override;

    wxWindow* Parent() const { return parent_; }
    CApplication& App() const { return app_; }

private:
    bool OpenOnHost(const RecordDialogRequest& request, IRecordInsertTarget& insert, RecordDialogResult& result);

    wxWindow* parent_;
    CApplication& app_;
    std::function<CMainView*()> view_;
    std::map<EditOperation, RecordDialogOpenFunction> kinds_;
};
