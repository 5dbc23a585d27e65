#pragma once
// "Message Options": which categories of trace lines the debug message pane
// shows and how many lines at most; written to the profile on OK.

#include <wx/dialog.h>

class wxCheckListBox;
class wxTextCtrl;

class CMessageOptionsDlg : public wxDialog {
public:
    explicit CMessageOptionsDlg(wxWindow* parent);
    wxCheckListBox* Items() const { return items_; }
    wxTextCtrl* DisplayCount() const { return count_; }
    // What OK does: false, with the message shown, when the count is refused.
    bool Apply();

private:
    wxCheckListBox* items_ = nullptr;
    wxTextCtrl* count_ = nullptr;
};
