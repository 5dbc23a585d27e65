#pragma once
// The one way a window hears updates: its presenter (core) takes the window's
// slot in the update manager, receives the update messages, keeps or decides
// what the window shows, and tells the window to render (onChanged); the window
// never registers itself. `CAnalysisPaneModel` (app/AnalysisPane.h) is the
// fullest example; the presenters here serve the Details pane, the Select
// Output tool, the conductor clearance tool and the three limit tool windows.

#include "app/ClearanceTool.h"
#include "app/UpdateManager.h"
#include "reports/SelectOutput.h"
#include "view/DetailsPane.h"

#include <functional>

class CModelData;

class CSlotPresenter : public IUpdateWindow {
public:
    // Takes `slot` of `updates` (null: hears nothing).
    CSlotPresenter(CUpdateManager* updates, int slot);
    // Empties the slot.
    ~CSlotPresenter() override;
    CSlotPresenter(const CSlotPresenter&) = delete;
    CSlotPresenter& operator=(const CSlotPresenter&) = delete;

    // Leaves the update manager now (its owner goes before the window does).
    void Detach();
    bool IsAttached() const { return updates_ != nullptr; }

    // The window's render, told after the presenter changed what the window
    // shows (or, for the limit tools, what it is to rebuild); the code says why.
    std::function<void(UpdateMessageCode code)> onChanged;

protected:
    void Changed(UpdateMessageCode code)
    {
        if (onChanged) onChanged(code);
    }
    CUpdateManager* Updates() const { return updates_; }

private:
    CUpdateManager* updates_;
};

// The Details pane's mode: a new model (1000) turns it to None, an update
// (1001) empties the lines (told as a change).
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

// The conductor clearance tool: an update rebuilds the entries from the model, a
// load empties them; either is told as a change.
class CClearanceToolPresenter : public CSlotPresenter {
public:
    CClearanceToolPresenter(CUpdateManager& updates, CClearanceToolModel& tool, std::function<const CModelData*()> model);
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;

private:
    CClearanceToolModel& tool_;
    std::function<const CModelData*()> model_;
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
