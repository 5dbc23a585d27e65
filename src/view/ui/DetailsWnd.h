#pragma once
// The Details pane: a toolbar with one check button per detail mode and a
// list of text lines. The pane only keeps the mode (CDetailsPaneState) and
// shows the lines the main view's picks send it; it tells the view every
// change of mode. It fills the update manager's Details slot while it lives:
// a new model (1000) turns the mode to None, an update (1001) empties the
// lines. Hiding the pane turns detail reporting off; showing it brings the
// mode back.

#include "app/UpdateManager.h"
#include "model/Common.h"
#include "view/DetailsPane.h"

#include <wx/panel.h>

#include <functional>

class wxListBox;
class wxToolBar;

class CDetailsWnd : public wxPanel, public IUpdateWindow {
public:
    // updates may be null (no registration).
    CDetailsWnd(wxWindow* parent, CUpdateManager* updates, wxWindowID id = wxID_ANY);
    ~CDetailsWnd() override;

    CDetailsPaneState& State() { return state_; }
    wxListBox* List() const { return list_; }
    wxToolBar* ToolBar() const { return toolbar_; }
    int Mode() const { return state_.Mode(); }

    // The lines to show (replacing the shown ones); null changes nothing.
    void ShowLines(const StringList* lines);
    // A toolbar button's command.
    void ChooseMode(int id);
    // "Reset All" of the view: None, the lines emptied, the view not told.
    void Reset();
    // The pane was shown or hidden (acts only on a change).
    void PaneShown(bool shown);
    bool Show(bool show = true) override;
    // Leaves the update manager now (its owner goes before the pane does).
    void DetachUpdates();

    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;

    // Whether a document is open (the buttons are disabled without one, and
    // without this answer).
    std::function<bool()> documentOpen;

private:
    void ClearLines();
    void RecomputeExtent();

    CDetailsPaneState state_;
    CUpdateManager* updates_ = nullptr;
    wxToolBar* toolbar_ = nullptr;
    wxListBox* list_ = nullptr;
    bool paneShown_ = true;
};
