#pragma once
// The small presenters of the one way to hear (app/SlotPresenter.h): the
// Details pane, the Select Output tool, the conductor clearance tool, the
// capacity calculator and the three limit tool windows.

#include "app/SlotPresenter.h"
#include "app/UpdateManager.h"
#include "reports/SelectOutput.h"
#include "view/DetailsPane.h"

#include <functional>

class CModelData;

// The Details pane's mode: a new model (EVENT_MESSAGE_CLEAR_ALL) turns it to
// None, an update (EVENT_MESSAGE_UPDATE) empties the lines (told as a change).
class CDetailsPanePresenter : public CSlotPresenter {
public:
    explicit CDetailsPanePresenter(CUpdateManager* updates) : CSlotPresenter(updates, SLOT_DETAILS) {}
    CDetailsPaneState& State() { return state_; }
    const CDetailsPaneState& State() const { return state_; }
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;

private:
    CDetailsPaneState state_;
};

// The Select Output tool's choice: refilled from the model's flags on an update,
// a load, an edit or an undo, emptied on a clear; any other message is a fault
// the user is warned of.
class CSelectOutputPresenter : public CSlotPresenter {
public:
    // `model` gives the active document's model: null model with `haveDocument`
    // false when no document is open.
    using ModelSource = std::function<CModelData*(bool& haveDocument)>;
    CSelectOutputPresenter(CUpdateManager& updates, ModelSource model);

    CSelectOutputChoice& Choice() { return choice_; }
    // The lists from the model's flags, every item selected (the tool's start).
    void Start();
    // Update: the choice into the model's flags and the analysis-complete event;
    // a refusal's message is shown instead and nothing is raised.
    void Apply();
    // Close: every item selected and every flag 1 (told as a change), then the
    // analysis-complete event.
    void Close();
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;

private:
    void Fill();

    CUpdateManager& manager_;
    ModelSource model_;
    CSelectOutputChoice choice_;
};

// The member capacity calculator: a model just read tells the window to list
// that model's sections (the other inputs stay as the user left them).
class CCapacityToolPresenter : public CSlotPresenter {
public:
    explicit CCapacityToolPresenter(CUpdateManager& updates) : CSlotPresenter(&updates, SLOT_CAPACITY) {}
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;
};

// A limit tool window's slot: nothing while the window is not shown (its next
// showing rebuilds it); a file load asks it to hide (told as EVENT_MESSAGE_HIDE);
// every other message asks it to rebuild.
class CLimitToolPresenter : public CSlotPresenter {
public:
    CLimitToolPresenter(CUpdateManager& updates, int slot, std::function<bool()> shown);
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;

private:
    std::function<bool()> shown_;
};
