/*
 * Passes the view slot's model changes and messages on to the view state.
 */
#include "app/MainViewPresenter.h"

#include "app/Application.h"
#include "view/MainViewState.h"

CMainViewPresenter::CMainViewPresenter(CApplication& app, CMainViewState& state, std::function<void()> repaint)
    : CSlotPresenter(app.Updates(), SLOT_VIEW), app_(app), state_(state), repaint_(std::move(repaint))
{
    state_.ReplaceModel(&app_.Document().Model());
}

// Detaches while the state reference and the callback still exist.
CMainViewPresenter::~CMainViewPresenter() { Detach(); }

void CMainViewPresenter::OnModelChanged(UpdateEvent) { state_.ReplaceModel(&app_.Document().Model()); }

void CMainViewPresenter::OnUpdateMessage(UpdateMessageCode code, std::intptr_t param)
{
    state_.HandleEvent(static_cast<int>(code), static_cast<long>(param));
    // Runs after the state has handled the message, so the repaint can show its result; calling an
    // empty std::function would throw.
    if (repaint_) repaint_();
}
