/*
 * Connects windows to the update manager through presenters. The base class takes a slot on
 * construction and gives it up in Detach; each derived OnUpdateMessage brings its own state up to
 * date first and then calls Changed, so the window renders from finished state. The Select Output
 * presenter also raises events itself, after writing the user's choice into the model.
 */
#include "app/SlotPresenters.h"

#include "model/ModelData.h"
#include "model/Services.h"

CSlotPresenter::CSlotPresenter(CUpdateManager* updates, int slot) : updates_(updates)
{
    // The derived part is not built yet, so no message may be sent until its constructor has
    // finished; SetSlot itself sends none.
    if (updates_) updates_->SetSlot(slot, this);
}

CSlotPresenter::~CSlotPresenter() { Detach(); }

void CSlotPresenter::Detach()
{
    // ClearWindow also drops messages still queued for this presenter. The null pointer afterwards
    // makes a second Detach, such as the destructor's, do nothing.
    if (updates_) updates_->ClearWindow(this);
    updates_ = nullptr;
}

// ---------------------------------------------------------------- Details

void CDetailsPanePresenter::OnUpdateMessage(UpdateMessageCode code, std::intptr_t)
{
    if (state_.HandleUpdate(code)) Changed(code);
}

// ---------------------------------------------------------------- Select Output

CSelectOutputPresenter::CSelectOutputPresenter(CUpdateManager& updates, ModelSource model)
    : CSlotPresenter(&updates, SLOT_SELECT_OUTPUT), manager_(updates), model_(std::move(model))
{
}

void CSelectOutputPresenter::Fill()
{
    bool haveDocument = false;
    // The model is asked for anew each time and its pointer is not kept, so a replaced document
    // leaves nothing stale here. An empty source counts as no open document.
    CModelData* model = model_ ? model_(haveDocument) : nullptr;
    choice_.Fill(model, haveDocument);
}

void CSelectOutputPresenter::Start()
{
    Fill();
    choice_.SelectAll();
    Changed(EVENT_MESSAGE_UPDATE);
}

void CSelectOutputPresenter::Apply()
{
    bool haveDocument = false;
    CModelData* model = model_ ? model_(haveDocument) : nullptr;
    const std::string message = choice_.Apply(model, haveDocument);
    if (!message.empty()) {
        // The text goes through "%s" so that a percent sign in it is not read as a format.
        ShowMessage("%s", message.c_str());
        return;
    }
    // The manager queues no message to the Select Output slot for this event, so the choice just
    // applied is not refilled and lost.
    manager_.ProcessEvent(EVENT_ANALYSISCOMPLETE, 0);
}

void CSelectOutputPresenter::Close()
{
    bool haveDocument = false;
    CModelData* model = model_ ? model_(haveDocument) : nullptr;
    choice_.Close(model);
    // The window renders the reset choice before the other windows hear of the changed flags.
    Changed(EVENT_MESSAGE_UPDATE);
    manager_.ProcessEvent(EVENT_ANALYSISCOMPLETE, 0);
}

void CSelectOutputPresenter::OnUpdateMessage(UpdateMessageCode code, std::intptr_t)
{
    switch (code) {
    case EVENT_MESSAGE_CLEAR_ALL:
        choice_.Clear();
        Changed(code);
        break;
    case EVENT_MESSAGE_LOADFILE:
        // A model just read prints everything: every item selected.
        Fill();
        choice_.SelectAll();
        Changed(code);
        break;
    case EVENT_MESSAGE_UPDATE:
    case EVENT_MESSAGE_EDIT:
    case EVENT_MESSAGE_UNDO:
        // Refilled with nothing selected, until the user chooses again.
        Fill();
        Changed(code);
        break;
    default:
        ShowMessage("Warning - an event message sent to the Select Output dialog was not handled.");
        break;
    }
}

// ---------------------------------------------------------------- capacity calculator

void CCapacityToolPresenter::OnUpdateMessage(UpdateMessageCode code, std::intptr_t)
{
    if (code == EVENT_MESSAGE_LOADFILE) Changed(code);
}

// ---------------------------------------------------------------- limit tools

CLimitToolPresenter::CLimitToolPresenter(CUpdateManager& updates, int slot, std::function<bool()> shown)
    : CSlotPresenter(&updates, slot), shown_(std::move(shown))
{
}

void CLimitToolPresenter::OnUpdateMessage(UpdateMessageCode code, std::intptr_t)
{
    // A window that is not shown ignores updates: the next showing rebuilds it.
    if (!shown_ || !shown_()) return;
    // The code is passed on as it came, so the window itself must tell EVENT_MESSAGE_HIDE from the
    // codes that ask for a rebuild.
    Changed(code);
}
