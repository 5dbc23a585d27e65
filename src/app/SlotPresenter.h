#pragma once
// The one way a window hears updates: its presenter (core) takes the window's
// slot in the update manager, receives the update messages, keeps or decides
// what the window shows, and tells the window to render (onChanged); the window
// never registers itself. Every presenter that hears the update manager derives
// from CSlotPresenter; `CAnalysisPaneModel` (app/AnalysisPane.h) is the fullest
// example, app/SlotPresenters.h holds the small ones.

#include "app/UpdateManager.h"

#include <functional>

class CSlotPresenter : public IUpdateWindow {
public:
    // Takes `slot` of `updates` (null: hears nothing).
    CSlotPresenter(CUpdateManager* updates, int slot);
    CSlotPresenter(CUpdateManager& updates, int slot) : CSlotPresenter(&updates, slot) {}
    // Empties the slot.
    ~CSlotPresenter() override;
    CSlotPresenter(const CSlotPresenter&) = delete;
    CSlotPresenter& operator=(const CSlotPresenter&) = delete;

    // Leaves the update manager now (its owner goes before the window does, or
    // a presenter's destructor leaves before it lets anything go).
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
