#pragma once
// The main view's presenter: the window of the update manager's view slot. It
// holds the view's state (CMainViewState) and gives it the open model the
// moment the model is replaced or rebuilt, before any window hears the event,
// so nothing the view answers (status texts, command states, picks) ever
// reads a model that is gone. Update messages go to the state; the window
// repaints through the given callback.
// User-interface thread only.

#include "app/SlotPresenter.h"

#include <functional>

class CApplication;
class CMainViewState;

class CMainViewPresenter : public CSlotPresenter {
public:
    // Fills the view slot and gives the state the open model.
    CMainViewPresenter(CApplication& app, CMainViewState& state, std::function<void()> repaint);
    // Empties the slot.
    ~CMainViewPresenter() override;
    CMainViewPresenter(const CMainViewPresenter&) = delete;
    CMainViewPresenter& operator=(const CMainViewPresenter&) = delete;

    void OnModelChanged(UpdateEvent event) override;
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;

private:
    CApplication& app_;
    CMainViewState& state_;
    std::function<void()> repaint_;
};
