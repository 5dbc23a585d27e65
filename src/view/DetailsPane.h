#pragma once
// The Details pane's state without its window: the detail mode in force (one
// of the thirteen command ids of its toolbar, None at first), the mode saved
// while the pane is hidden, and what each change does: whether the main view
// is told the new mode (sendModeToView) and whether the shown lines are
// emptied (the return values). User-interface thread only.

#include "model/UpdateEvents.h"
#include "view/DetailsText.h"

#include <functional>
#include <string>
#include <vector>

// One button of the pane's toolbar: its mode id, short label (the tooltip) and
// description (the help text); a separator follows when separatorAfter.
struct DetailsModeInfo {
    int id;
    const char* label;
    const char* description;
    bool separatorAfter;
};

class CDetailsPaneState {
public:
    // The thirteen modes in toolbar order.
    static const std::vector<DetailsModeInfo>& Modes();

    int Mode() const { return mode_; }

    // A toolbar button: the mode becomes id (also when already in force) and
    // the view is told. The lines are emptied.
    void ChooseMode(int id);
    // The pane was shown or hidden: hiding saves the mode and turns it to
    // None, showing brings the saved mode back; the view is told either way.
    // The lines are emptied.
    void Shown(bool shown);
    // "Reset All" in the view: None, the view not told. The lines are emptied.
    void Reset();
    // An update message: EVENT_MESSAGE_CLEAR_ALL (a new model) sets None and
    // tells the view, keeping the lines; EVENT_MESSAGE_UPDATE keeps the mode and
    // empties the lines. True when
    // the lines are to be emptied.
    bool HandleUpdate(int code);
    // A toolbar button's state: enabled while a document is open, checked for
    // the mode in force.
    bool IsEnabled(bool documentOpen) const { return documentOpen; }
    bool IsChecked(int id, bool documentOpen) const { return documentOpen && id == mode_; }

    // Tells the main view the mode (null when no view is there: only the pane changes).
    std::function<void(int mode)> sendModeToView;

private:
    void SetAndTell(int mode);

    int mode_ = kDetailsNone;
    int saved_ = kDetailsNone;
};
