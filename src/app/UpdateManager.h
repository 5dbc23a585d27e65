#pragma once
// CUpdateManager turns the application's events (UpdateEvent) into a fixed list
// of update messages for the windows in its slots, queues each distinct
// (window, code, parameter) once and sends the queue in order. While it sends,
// new events are ignored (only a trace line remains), so a window that reacts to
// an update by raising another event cannot start a broadcast inside the first;
// the stop event is the exception and is always honoured.
//
// Slots: the presenter of every view, pane and tool window (CSlotPresenter,
// app/SlotPresenter.h) takes its own slot when it is made and empties it when
// it goes; emptying a slot also drops the
// window's queued messages, so nothing reaches a window that is gone. Slot 17 is
// the debug message pane's and is never addressed by an event.
//
// Threads: ProcessEvent belongs to the user-interface thread (the thread that
// built the manager). Workers call PostEvent (ProcessEvent called on another
// thread posts too): the event waits in a locked list and is broadcast on the
// user-interface thread after the broadcast under way, or when the window layer,
// woken by the post notifier, calls DeliverPosted. A posted event is never lost
// to the ignore rule.
//
// Beside the slots, plain receivers (IUpdateReceiver) may register to hear every
// broadcast event itself, after the windows' messages were sent.

#include "model/UpdateEvents.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The message numbers of the two stop requests sent to the analysis pane.
inline constexpr int WM_STOP_ANALYSIS = 1172;
inline constexpr int WM_STOP_MODEL_CHECKER = 1173;

enum UpdateSlot : int {
    SLOT_VIEW = 0,
    SLOT_EDIT = 1,
    SLOT_MEMBER_DESIGN = 2,
    SLOT_DETAILS = 3,
    SLOT_DATA_VIEWER = 4,
    SLOT_CAPACITY = 5,
    SLOT_LIMIT_CURVE = 6,
    SLOT_CVA_CURVE = 7,
    SLOT_LOAD_HISTORY = 8,
    SLOT_ANALYSIS = 9,
    SLOT_CLEARANCE = 11,
    SLOT_LEG_DESIGNER = 12,
    SLOT_SELECT_OUTPUT = 13,
    SLOT_DEBUG = 17,
};
inline constexpr int kUpdateSlotCount = 18;

// A window that receives update messages.
class IUpdateWindow {
public:
    virtual ~IUpdateWindow() = default;
    virtual void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) = 0;
    // WM_STOP_ANALYSIS or WM_STOP_MODEL_CHECKER (the analysis pane only).
    virtual void OnStopRequest(int /*message*/) {}
    // The open model was replaced or rebuilt (EVENT_LOADFILE, EVENT_EDITFILE,
    // EVENT_UNDO, EVENT_RELOADFILE, and EVENT_ANALYSISCOMPLETE's hand-over): called
    // on every window in a slot before any window hears the event, so a
    // presenter takes the new model and forgets what pointed into the old one
    // before anybody can ask it.
    virtual void OnModelChanged(UpdateEvent /*event*/) {}
};

// The events after which the open model is another object, or was rebuilt.
bool ChangesModel(UpdateEvent event);

// Hears every broadcast event as it was raised.
class IUpdateReceiver {
public:
    virtual ~IUpdateReceiver() = default;
    virtual void OnUpdate(UpdateEvent event, std::intptr_t param) = 0;
};

struct UpdateMessageData {
    IUpdateWindow* Target = nullptr;
    UpdateMessageCode Code = EVENT_MESSAGE_UPDATE;
    std::intptr_t Param = 0;
    bool operator==(const UpdateMessageData&) const = default;
};

class CUpdateManager {
public:
    CUpdateManager();
    ~CUpdateManager();
    CUpdateManager(const CUpdateManager&) = delete;
    CUpdateManager& operator=(const CUpdateManager&) = delete;

    // ---- slots
    // A window fills its slot (null empties it); the window that leaves the slot
    // loses its queued messages. Slots outside 0 to 17 are ignored.
    void SetSlot(int slot, IUpdateWindow* window);
    // Empties every slot that holds the window and drops its queued messages.
    void ClearWindow(IUpdateWindow* window);
    IUpdateWindow* Slot(int slot) const;

    // ---- events
    // Broadcasts one event (user-interface thread; from another thread it posts).
    void ProcessEvent(UpdateEvent event, std::intptr_t param = 0);
    // Any thread: the event is broadcast later on the user-interface thread.
    void PostEvent(UpdateEvent event, std::intptr_t param = 0);
    // User-interface thread: broadcasts the posted events in the order posted;
    // does nothing while a broadcast is under way (its end delivers them).
    void DeliverPosted();
    std::size_t PostedCount() const;
    // Called (on the posting thread) after each post, for the window layer to
    // schedule DeliverPosted on the user-interface thread.
    void SetPostNotifier(std::function<void()> notifier) { postNotifier_ = std::move(notifier); }
    // Runs on every stop event before the analysis pane hears of it (the
    // application stops its workers here), also during a broadcast.
    void SetStopHandler(std::function<void()> handler) { stopHandler_ = std::move(handler); }
    // Run at the start of every broadcast (before any window hears the event)
    // and at its end (after the plain receivers); the application hands an
    // analysed copy over in the first and lets the replaced model go in the last.
    void SetBroadcastHooks(std::function<void(UpdateEvent)> before, std::function<void(UpdateEvent)> after)
    {
        beforeBroadcast_ = std::move(before);
        afterBroadcast_ = std::move(after);
    }

    // ---- queue
    // Appends unless the window is null or the same entry is already queued.
    void AddUpdateMessage(IUpdateWindow* window, UpdateMessageCode code, std::intptr_t param = 0);
    // Sends the queued messages in order, each removed before it is sent.
    void SendMessagesToUpdateSystem();
    std::size_t QueuedCount() const { return queue_.size(); }
    bool IsIgnoringNewEvents() const { return ignoreNewEvents_; }

    // ---- plain receivers (a receiver registered twice hears once)
    void Register(IUpdateReceiver* receiver);
    void Deregister(IUpdateReceiver* receiver);
    bool IsRegistered(const IUpdateReceiver* receiver) const;
    std::size_t ReceiverCount() const { return receivers_.size(); }
    // Tells the plain receivers only, in the order of registration; a receiver
    // deregistered meanwhile hears nothing more, one registered meanwhile hears
    // the next event.
    void Deliver(UpdateEvent event, std::intptr_t param = 0);

private:
    void Broadcast(UpdateEvent event, std::intptr_t param);
    void QueueEvent(UpdateEvent event, std::intptr_t param, int pass);
    void SendStop();
    void NotifyModelChanged(UpdateEvent event);
    void DeliverPostedNow();
    void Add(int slot, UpdateMessageCode code, std::intptr_t param = 0);

    IUpdateWindow* slots_[kUpdateSlotCount] = {};
    bool ignoreNewEvents_ = false;
    int depth_ = 0;
    bool deliveringPosted_ = false;
    std::deque<UpdateMessageData> queue_;
    std::vector<IUpdateReceiver*> receivers_;
    std::thread::id uiThread_;
    mutable std::mutex postedMutex_;
    std::deque<std::pair<UpdateEvent, std::intptr_t>> posted_;
    std::function<void()> postNotifier_;
    std::function<void()> stopHandler_;
    std::function<void(UpdateEvent)> beforeBroadcast_;
    std::function<void(UpdateEvent)> afterBroadcast_;
};

// A plain receiver made of a function, registered for its own lifetime.
class CUpdateRegistration : public IUpdateReceiver {
public:
    using Handler = std::function<void(UpdateEvent event, std::intptr_t param)>;
    CUpdateRegistration(CUpdateManager& manager, Handler handler);
    ~CUpdateRegistration() override;
    CUpdateRegistration(const CUpdateRegistration&) = delete;
    CUpdateRegistration& operator=(const CUpdateRegistration&) = delete;

    void OnUpdate(UpdateEvent event, std::intptr_t param) override;

private:
    CUpdateManager& manager_;
    Handler handler_;
};

// A window made of a function, in its slot for its own lifetime.
class CUpdateSlotRegistration : public IUpdateWindow {
public:
    using Handler = std::function<void(UpdateMessageCode code, std::intptr_t param)>;
    CUpdateSlotRegistration(CUpdateManager& manager, int slot, Handler handler);
    ~CUpdateSlotRegistration() override;
    CUpdateSlotRegistration(const CUpdateSlotRegistration&) = delete;
    CUpdateSlotRegistration& operator=(const CUpdateSlotRegistration&) = delete;

    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;

private:
    CUpdateManager& manager_;
    Handler handler_;
};
