/*
 * Carries events from the program to its windows in a fixed order. An event raised on the UI
 * thread is broadcast at once, one from another thread waits in a locked list. A broadcast first
 * tells the windows that the model changed, then turns the event into queued messages for the
 * slots, sends them, and last calls the plain receivers. Most state here has no lock and belongs
 * to the UI thread; ignoreNewEvents_ and depth_ keep a broadcast from being disturbed by events
 * raised inside it.
 */
#include "app/UpdateManager.h"

#include "model/Services.h"

#include <algorithm>

// The thread that constructs the manager counts as the UI thread from then on, so it must be built
// there.
CUpdateManager::CUpdateManager() : uiThread_(std::this_thread::get_id()) {}

CUpdateManager::~CUpdateManager() = default;

// ---------------------------------------------------------------- slots

void CUpdateManager::SetSlot(int slot, IUpdateWindow* window)
{
    if (slot < 0 || slot >= kUpdateSlotCount) return;
    // The displaced window may be about to go, and the queue holds bare pointers, so its waiting
    // messages go too unless it still holds another slot.
    IUpdateWindow* previous = slots_[slot];
    slots_[slot] = window;
    if (previous && previous != window) {
        // Still in another slot (a tool that fills two): keep its messages.
        if (std::find(std::begin(slots_), std::end(slots_), previous) == std::end(slots_))
            std::erase_if(queue_, [previous](const UpdateMessageData& entry) { return entry.Target == previous; });
    }
}

void CUpdateManager::ClearWindow(IUpdateWindow* window)
{
    // A window must come through here before it is destroyed. All its slots and queued messages
    // are dropped, so a later send cannot reach it.
    if (!window) return;
    for (IUpdateWindow*& slot : slots_)
        if (slot == window) slot = nullptr;
    std::erase_if(queue_, [window](const UpdateMessageData& entry) { return entry.Target == window; });
}

IUpdateWindow* CUpdateManager::Slot(int slot) const
{
    return slot >= 0 && slot < kUpdateSlotCount ? slots_[slot] : nullptr;
}

// ---------------------------------------------------------------- events

void CUpdateManager::ProcessEvent(UpdateEvent event, std::intptr_t param)
{
    // Slots and queue are not locked, so another thread only posts the event; the UI thread
    // broadcasts it later.
    if (std::this_thread::get_id() != uiThread_) {
        PostEvent(event, param);
        return;
    }
    // Inside a broadcast that shuts out new events, the event is dropped and not put off: no slot
    // message and no plain receiver follows. Only the two exceptions below still act on it.
    if (ignoreNewEvents_) {
        LogMessage("Process - Ignored New Event - %d", static_cast<int>(event));
        // A stop must never be lost: the model is about to change under the workers.
        if (event == EVENT_STOPANALYSIS) SendStop();
        // Nor may a presenter keep the model that an ignored event replaced.
        NotifyModelChanged(event);
        return;
    }
    Broadcast(event, param);
}

void CUpdateManager::PostEvent(UpdateEvent event, std::intptr_t param)
{
    {
        // The lock ends with this block, before the notifier runs, so the notifier may itself ask
        // for PostedCount. It runs on the posting thread.
        std::lock_guard lock(postedMutex_);
        posted_.emplace_back(event, param);
    }
    if (postNotifier_) postNotifier_();
}

std::size_t CUpdateManager::PostedCount() const
{
    std::lock_guard lock(postedMutex_);
    return posted_.size();
}

void CUpdateManager::DeliverPosted()
{
    // During a broadcast nothing is taken from the list; the end of the outermost broadcast
    // delivers what is waiting.
    if (depth_ > 0 || ignoreNewEvents_) return;
    DeliverPostedNow();
}

void CUpdateManager::DeliverPostedNow()
{
    // One loop delivers them all: the end of each broadcast below must not start
    // another loop inside this one.
    if (deliveringPosted_) return;
    deliveringPosted_ = true;
    for (;;) {
        std::pair<UpdateEvent, std::intptr_t> next;
        {
            // The lock covers only the taking of one event. Held through the broadcast, it would
            // block every thread that posts meanwhile. Events posted during a broadcast are picked
            // up by the next turn of this loop.
            std::lock_guard lock(postedMutex_);
            if (posted_.empty()) break;
            next = posted_.front();
            posted_.pop_front();
        }
        Broadcast(next.first, next.second);
    }
    deliveringPosted_ = false;
}

// Names the events after which a window may hold on to a model that was replaced or altered; for
// these OnModelChanged goes out before any queued message.
bool ChangesModel(UpdateEvent event)
{
    switch (event) {
    case EVENT_LOADFILE:
    case EVENT_EDITFILE:
    case EVENT_UNDO:
    case EVENT_RELOADFILE:
    case EVENT_ANALYSISCOMPLETE: return true;
    default: return false;
    }
}

void CUpdateManager::NotifyModelChanged(UpdateEvent event)
{
    if (!ChangesModel(event)) return;
    // Each window once, in slot order; a slot emptied meanwhile is skipped.
    for (int slot = 0; slot < kUpdateSlotCount; ++slot) {
        IUpdateWindow* window = slots_[slot];
        // Only the slots before this one are searched: a window in slots 2 and 5 is told at 2,
        // found again at 5 and passed over.
        if (!window || std::find(slots_, slots_ + slot, window) != slots_ + slot) continue;
        window->OnModelChanged(event);
    }
}

void CUpdateManager::Broadcast(UpdateEvent event, std::intptr_t param)
{
    // Counts nested broadcasts. Events outside the list below, such as EVENT_UPDATEVIEW, do not
    // shut out new ones, so a receiver can start another broadcast inside theirs.
    ++depth_;
    if (beforeBroadcast_) beforeBroadcast_(event);
    // Comes before any message is sent, so that no window handles one while still holding the old
    // model.
    NotifyModelChanged(event);
    // Messages still waiting were meant for the model that is being replaced.
    if (event == EVENT_LOADFILE) queue_.clear();
    switch (event) {
    case EVENT_LOADFILE:
    case EVENT_EDITFILE:
    case EVENT_ANALYSISCOMPLETE:
    case EVENT_CONFIGCHANGE:
    case EVENT_UNDO:
    case EVENT_EDITSELECTIONCHANGE:
    case EVENT_VIEWERSELECTIONCHANGE:
    case EVENT_RELOADFILE:
        if (event == EVENT_EDITFILE)
            LogMessage("CQUARBDoc::  CUpdateManager::ProcessEvent - processing event - EVENT_EDITFILE 1");
        LogMessage("Process - bIgnoreNewEvents = TRUE");
        ignoreNewEvents_ = true;
        break;
    default: break;
    }
    // A load goes out in two rounds, and the first is sent in full before the second is queued:
    // every window has hidden or emptied itself before any window fills from the new model.
    if (event == EVENT_LOADFILE) {
        QueueEvent(event, param, 1);
        LogMessage("Process - SendMessagesToUpdateSystem");
        SendMessagesToUpdateSystem();
        QueueEvent(event, param, 2);
    } else {
        QueueEvent(event, param, 0);
    }
    // The stop goes out directly, as QueueEvent has no messages for this event.
    if (event == EVENT_STOPANALYSIS) SendStop();
    LogMessage("Process - SendMessagesToUpdateSystem");
    SendMessagesToUpdateSystem();
    // Plain receivers come after the slots, so they find the windows already brought up to date.
    Deliver(event, param);
    if (afterBroadcast_) afterBroadcast_(event);
    LogMessage("Process - bIgnoreNewEvents = FALSE");
    ignoreNewEvents_ = false;
    --depth_;
    // Only the outermost broadcast delivers posted events, so they run after it and not in its
    // midst. The flag and the depth are reset first, as each posted event starts a broadcast of
    // its own.
    if (depth_ == 0) DeliverPostedNow();
}

void CUpdateManager::SendStop()
{
    if (stopHandler_) stopHandler_();
    if (IUpdateWindow* pane = slots_[SLOT_ANALYSIS]) {
        pane->OnStopRequest(WM_STOP_ANALYSIS);
        // The slot is read again because the pane may have left it while handling the first
        // request.
        if (IUpdateWindow* still = slots_[SLOT_ANALYSIS]) still->OnStopRequest(WM_STOP_MODEL_CHECKER);
    }
}

void CUpdateManager::Add(int slot, UpdateMessageCode code, std::intptr_t param)
{
    // An empty slot passes null, which AddUpdateMessage drops, so QueueEvent need not know which
    // windows exist.
    AddUpdateMessage(slots_[slot], code, param);
}

// Holds the table of who hears what. The order of the Add calls is the order of delivery, so
// moving a line changes which window updates first. `pass` matters only for a load: 1 hides and
// clears, any other value fills.
void CUpdateManager::QueueEvent(UpdateEvent event, std::intptr_t param, int pass)
{
    // The receivers of an edit after the edit pane's own entry; undo and reload
    // share them.
    auto afterEdit = [this] {
        Add(SLOT_CLEARANCE, EVENT_MESSAGE_UPDATE);
        Add(SLOT_VIEW, EVENT_MESSAGE_UPDATE);
        Add(SLOT_DATA_VIEWER, EVENT_MESSAGE_UPDATE);
        Add(SLOT_DETAILS, EVENT_MESSAGE_UPDATE);
        Add(SLOT_LOAD_HISTORY, EVENT_MESSAGE_UPDATE);
        Add(SLOT_CVA_CURVE, EVENT_MESSAGE_UPDATE);
        Add(SLOT_LIMIT_CURVE, EVENT_MESSAGE_UPDATE);
        Add(SLOT_MEMBER_DESIGN, EVENT_MESSAGE_UPDATE);
        Add(SLOT_ANALYSIS, EVENT_MESSAGE_UPDATE);
        Add(SLOT_SELECT_OUTPUT, EVENT_MESSAGE_UPDATE);
    };
    // Four tools that show results, with the code left to the caller: a finished analysis sends
    // its own code, while configuration and selection changes send a plain update.
    auto resultTools = [this](UpdateMessageCode code) {
        Add(SLOT_MEMBER_DESIGN, code);
        Add(SLOT_LIMIT_CURVE, code);
        Add(SLOT_CVA_CURVE, code);
        Add(SLOT_LOAD_HISTORY, code);
    };
    switch (event) {
    case EVENT_LOADFILE:
        if (pass == 1) {
            Add(SLOT_LOAD_HISTORY, EVENT_MESSAGE_HIDE);
            Add(SLOT_CVA_CURVE, EVENT_MESSAGE_HIDE);
            Add(SLOT_LIMIT_CURVE, EVENT_MESSAGE_HIDE);
            Add(SLOT_MEMBER_DESIGN, EVENT_MESSAGE_HIDE);
            Add(SLOT_DATA_VIEWER, EVENT_MESSAGE_CLEAR_ALL);
            Add(SLOT_DETAILS, EVENT_MESSAGE_CLEAR_ALL);
            Add(SLOT_VIEW, EVENT_MESSAGE_CLEAR_ALL);
            Add(SLOT_EDIT, EVENT_MESSAGE_CLEAR_ALL);
            // The analysis pane is sent an update in this round, where the other panes are
            // cleared, and has no entry in the second.
            Add(SLOT_ANALYSIS, EVENT_MESSAGE_UPDATE);
            Add(SLOT_SELECT_OUTPUT, EVENT_MESSAGE_CLEAR_ALL);
        } else {
            Add(SLOT_EDIT, EVENT_MESSAGE_LOADFILE);
            Add(SLOT_CLEARANCE, EVENT_MESSAGE_LOADFILE);
            Add(SLOT_VIEW, EVENT_MESSAGE_UPDATE);
            Add(SLOT_DATA_VIEWER, EVENT_MESSAGE_UPDATE);
            Add(SLOT_DETAILS, EVENT_MESSAGE_UPDATE);
            Add(SLOT_SELECT_OUTPUT, EVENT_MESSAGE_LOADFILE);
            Add(SLOT_CAPACITY, EVENT_MESSAGE_LOADFILE);
        }
        break;
    case EVENT_EDITFILE:
        // The edit pane comes first, so the windows after it update once it has taken in the edit.
        // `param` goes to it alone.
        Add(SLOT_EDIT, EVENT_MESSAGE_EDIT, param);
        afterEdit();
        break;
    case EVENT_ANALYSISCOMPLETE:
        Add(SLOT_VIEW, EVENT_MESSAGE_ANALYSISCOMPLETE);
        Add(SLOT_DETAILS, EVENT_MESSAGE_ANALYSISCOMPLETE);
        Add(SLOT_DATA_VIEWER, EVENT_MESSAGE_ANALYSISCOMPLETE);
        resultTools(EVENT_MESSAGE_ANALYSISCOMPLETE);
        Add(SLOT_LEG_DESIGNER, EVENT_MESSAGE_ANALYSISCOMPLETE);
        break;
    case EVENT_CONFIGCHANGE:
        Add(SLOT_VIEW, EVENT_MESSAGE_CONFIGCHANGE, param);
        Add(SLOT_DATA_VIEWER, EVENT_MESSAGE_CONFIGCHANGE, param);
        Add(SLOT_DETAILS, EVENT_MESSAGE_CONFIGCHANGE);
        resultTools(EVENT_MESSAGE_UPDATE);
        Add(SLOT_SELECT_OUTPUT, EVENT_MESSAGE_UPDATE);
        break;
    case EVENT_UNDO:
        Add(SLOT_EDIT, EVENT_MESSAGE_UNDO, param);
        afterEdit();
        break;
    case EVENT_EDITSELECTIONCHANGE:
        Add(SLOT_VIEW, EVENT_MESSAGE_EDITSELECTIONCHANGE);
        Add(SLOT_DETAILS, EVENT_MESSAGE_EDITSELECTIONCHANGE);
        resultTools(EVENT_MESSAGE_UPDATE);
        break;
    case EVENT_VIEWERSELECTIONCHANGE: Add(SLOT_VIEW, EVENT_MESSAGE_VIEWERSELECTIONCHANGE); break;
    case EVENT_RELOADFILE:
        // Unlike a load, a reload sends no hide or clear: the edit pane reads the model again and
        // the tools get an update, so open tools are not asked to close.
        Add(SLOT_EDIT, EVENT_MESSAGE_LOADFILE);
        afterEdit();
        break;
    case EVENT_UPDATEVIEW:
    case EVENT_CLEARANCECHANGE: Add(SLOT_VIEW, EVENT_MESSAGE_UPDATE); break;
    case EVENT_CHECKERPROGRESS: Add(SLOT_ANALYSIS, EVENT_MESSAGE_CHECKERPROGRESS, param); break;
    default: break;
    }
}

// ---------------------------------------------------------------- queue

void CUpdateManager::AddUpdateMessage(IUpdateWindow* window, UpdateMessageCode code, std::intptr_t param)
{
    if (!window) return;
    const UpdateMessageData entry{window, code, param};
    // An entry equal to one still waiting is dropped, so a window that fills two slots gets one
    // update and not two. An entry already sent no longer counts, and the same message can be
    // queued again.
    if (std::find(queue_.begin(), queue_.end(), entry) != queue_.end()) return;
    queue_.push_back(entry);
}

void CUpdateManager::SendMessagesToUpdateSystem()
{
    // Each entry leaves the queue before it is sent: a window that empties its
    // slot while handling a message takes its later entries with it, and the
    // entry under way is never sent twice.
    while (!queue_.empty()) {
        // Copied, since pop_front destroys the element. Messages added by a handler join the end
        // of the queue and are sent by this same loop.
        const UpdateMessageData entry = queue_.front();
        queue_.pop_front();
        entry.Target->OnUpdateMessage(entry.Code, entry.Param);
    }
}

// ---------------------------------------------------------------- plain receivers

void CUpdateManager::Register(IUpdateReceiver* receiver)
{
    // Each receiver is listed once, so registering twice does not make it hear an event twice.
    if (receiver && !IsRegistered(receiver)) receivers_.push_back(receiver);
}

void CUpdateManager::Deregister(IUpdateReceiver* receiver) { std::erase(receivers_, receiver); }

bool CUpdateManager::IsRegistered(const IUpdateReceiver* receiver) const
{
    return std::find(receivers_.begin(), receivers_.end(), receiver) != receivers_.end();
}

void CUpdateManager::Deliver(UpdateEvent event, std::intptr_t param)
{
    // The list may change under a receiver's hands: walk a copy and skip anyone
    // who left meanwhile.
    const std::vector<IUpdateReceiver*> receivers = receivers_;
    for (IUpdateReceiver* receiver : receivers)
        if (IsRegistered(receiver)) receiver->OnUpdate(event, param);
}

CUpdateRegistration::CUpdateRegistration(CUpdateManager& manager, Handler handler)
    : manager_(manager), handler_(std::move(handler))
{
    // Ties the registration to this object's lifetime. The manager is held by reference and must
    // outlive it, as the destructor calls it again.
    manager_.Register(this);
}

CUpdateRegistration::~CUpdateRegistration() { manager_.Deregister(this); }

void CUpdateRegistration::OnUpdate(UpdateEvent event, std::intptr_t param)
{
    if (handler_) handler_(event, param);
}

CUpdateSlotRegistration::CUpdateSlotRegistration(CUpdateManager& manager, int slot, Handler handler)
    : manager_(manager), handler_(std::move(handler))
{
    // Takes the slot from whoever held it; the former holder is not told.
    manager_.SetSlot(slot, this);
}

// Slots are cleared by holder and not by number, so a window that has since taken this slot keeps
// it.
CUpdateSlotRegistration::~CUpdateSlotRegistration() { manager_.ClearWindow(this); }

void CUpdateSlotRegistration::OnUpdateMessage(UpdateMessageCode code, std::intptr_t param)
{
    if (handler_) handler_(code, param);
}
