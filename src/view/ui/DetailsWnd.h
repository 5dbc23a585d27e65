#pragma once
// The Details pane: a tool strip with one check tool per detail mode (its
// rows wrap to the pane's width, so every mode shows) and a list of text lines. The pane only keeps the mode (CDetailsPaneState) and
// shows the lines the main view's picks send it; it tells the view every
// change of mode. Its presenter (CDetailsPanePresenter, app/SlotPresenters.h)
// fills the update manager's Details slot while the pane lives: a new model
// (EVENT_MESSAGE_CLEAR_ALL) turns the mode to None, an update (EVENT_MESSAGE_UPDATE) empties the lines. Hiding the
// pane turns detail reporting off; showing it brings the mode back.

#include "app/SlotPresenters.h"
#include "model/Common.h"
#include "view/DetailsPane.h"

#include <wx/panel.h>

#include <functional>

class wxListBox;
class CToolStrip;

class CDetailsWnd : public wxPanel {
public:
    // updates may be null (no registration).
    CDetailsWnd(wxWindow* parent, CUpdateManager* updates, wxWindowID id = wxID_ANY);
    ~CDetailsWnd() override;

    CDetailsPaneState& State() { return presenter_.State(); }
    wxListBox* List() const { return list_; }
    CToolStrip* ToolBar() const { return toolbar_; }
    int Mode() const { return presenter_.State().Mode(); }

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

    // Whether a document is open (the buttons are disabled without one, and
    // without this answer).
    std::function<bool()> documentOpen;

private:
    void ClearLines();
    void RecomputeExtent();
    // The strip's rows at the top, the list below them.
    void AdjustLayout();

    CDetailsPanePresenter presenter_;
    CToolStrip* toolbar_ = nullptr;
    wxListBox* list_ = nullptr;
    bool paneShown_ = true;
};
