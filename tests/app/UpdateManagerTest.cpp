// The update manager: every registered receiver gets each event once, in the
// order of registration, and receivers may come and go in the middle of a
// delivery. The application object stops its workers on a stop event before the
// receivers hear of it.
#include "app/UpdateManager.h"

#include "app/Application.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

namespace {

// Writes "<name>:<event>" into a shared log and runs an optional action first.
class Recorder : public IUpdateReceiver {
public:
    // The log is held by reference, so recorders built on one vector show the order across
    // receivers, and that vector must outlive them.
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void OnUpdate(UpdateEvent event, std::intptr_t param) override
    {
        // The entry is written before the action runs, so whatever the action sets off is logged
        // after it. Event 1 with parameter 7 at receiver b gives "b:1/7".
        log_.push_back(name_ + ":" + std::to_string(static_cast<int>(event)) + "/" + std::to_string(param));
        if (action) action();
    }
    std::function<void()> action;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

} // namespace

TEST(UpdateManager, EveryReceiverOnceInTheOrderOfRegistration)
{
    CUpdateManager manager;
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log), c("c", log);
    manager.Register(&b);
    manager.Register(&a);
    manager.Register(&b); // twice: still once
    // A null receiver is not counted: five calls to Register leave three receivers.
    manager.Register(nullptr);
    manager.Register(&c);
    EXPECT_EQ(manager.ReceiverCount(), 3u);
    manager.Deliver(EVENT_EDITFILE, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1/7", "a:1/7", "c:1/7"}));

    log.clear();
    manager.Deregister(&a);
    manager.Deregister(&a); // not registered any more: nothing happens
    // No parameter is given here, and the expected entries ending in "/0" pin the default at zero.
    manager.Deliver(EVENT_ANALYSISCOMPLETE);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2/0", "c:2/0"}));
    EXPECT_FALSE(manager.IsRegistered(&a));
}

TEST(UpdateManager, ReceiversComingAndGoingDuringADelivery)
{
    CUpdateManager manager;
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log), c("c", log), late("late", log);
    manager.Register(&a);
    manager.Register(&b);
    manager.Register(&c);
    // a removes c (not yet reached) and adds late; b removes itself.
    a.action = [&] {
        // Both changes hit the manager's list while Deliver is still walking it. A receiver
        // removed before its turn must be skipped, and one added must wait for the next event.
        manager.Deregister(&c);
        manager.Register(&late);
    };
    // Here the receiver being called takes itself out, which must neither upset the running
    // delivery nor make it skip or repeat a neighbour.
    b.action = [&] { manager.Deregister(&b); };
    manager.Deliver(EVENT_LOADFILE);
    EXPECT_EQ(log, (std::vector<std::string>{"a:0/0", "b:0/0"})) << "c left before its turn; late came after the start";

    log.clear();
    a.action = nullptr;
    manager.Deliver(EVENT_UNDO);
    // Only a and late remain, since b and c deregistered during the first delivery. The newcomer
    // takes its place at the end of the order.
    EXPECT_EQ(log, (std::vector<std::string>{"a:5/0", "late:5/0"}));
}

TEST(UpdateManager, ARegistrationLeavesWithItsOwner)
{
    CUpdateManager manager;
    std::vector<UpdateEvent> heard;
    {
        // The registration object is the only thing keeping the lambda registered; the inner scope
        // ends its life, so the later EVENT_UPDATEVIEW must not reach heard.
        CUpdateRegistration registration(manager, [&heard](UpdateEvent event, std::intptr_t) { heard.push_back(event); });
        EXPECT_EQ(manager.ReceiverCount(), 1u);
        manager.Deliver(EVENT_CONFIGCHANGE);
    }
    EXPECT_EQ(manager.ReceiverCount(), 0u);
    manager.Deliver(EVENT_UPDATEVIEW);
    EXPECT_EQ(heard, std::vector<UpdateEvent>{EVENT_CONFIGCHANGE});
}

TEST(UpdateManager, TheApplicationStopsItsWorkersBeforeReceiversHearAStop)
{
    ScopedFakeServices services;
    CApplication app;
    // Starts as true so that the check below fails if the stop event never reaches the receiver,
    // as well as when the worker is still there.
    bool runningWhenHeard = true;
    std::vector<UpdateEvent> heard;
    CUpdateRegistration registration(app.Updates(), [&](UpdateEvent event, std::intptr_t) {
        heard.push_back(event);
        // Sampled inside the receiver, and only for the stop event, because a check after
        // DeliverUpdate returns could not tell whether the worker ended before or after the
        // receiver was called.
        if (event == EVENT_STOPANALYSIS) runningWhenHeard = app.AnalysisWorker().HasThread();
    });
    // A run that only ends when it is asked to.
    ASSERT_TRUE(app.AnalysisWorker().Start([](std::stop_token stop) {
        while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }));
    // The worker loops until its stop token is set, so this call has to request the stop as well
    // as wait for the thread; waiting alone would hang the test.
    app.DeliverUpdate(EVENT_STOPANALYSIS);
    EXPECT_FALSE(runningWhenHeard);
    EXPECT_FALSE(app.IsAnalysisRunning());
    app.DeliverUpdate(EVENT_ANALYSISCOMPLETE, 3);
    EXPECT_EQ(heard, (std::vector<UpdateEvent>{EVENT_STOPANALYSIS, EVENT_ANALYSISCOMPLETE}));
}

// ---------------------------------------------------------------- window slots

namespace {

// A window in one slot that writes "<slot>:<code>[/param]" into a shared log.
class SlotWindow : public IUpdateWindow {
public:
    SlotWindow(int slot, std::vector<std::string>& log) : slot_(slot), log_(log) {}
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override
    {
        std::string entry = std::to_string(slot_) + ":" + std::to_string(static_cast<int>(code));
        // A zero parameter is left out of the entry, so "0:1001" means that slot 0 got code 1001
        // with parameter 0, while "1:1004/77" shows a parameter passed through.
        if (param) entry += "/" + std::to_string(param);
        log_.push_back(entry);
        // The action gets the code so that a test can react to one message and let the others
        // pass; it runs after the entry is logged.
        if (action) action(code);
    }
    // Stop requests arrive through their own method and not as a coded message, hence the separate
    // "stop" form, as in "9:stop1172".
    void OnStopRequest(int message) override { log_.push_back(std::to_string(slot_) + ":stop" + std::to_string(message)); }
    std::function<void(UpdateMessageCode)> action;

private:
    int slot_;
    std::vector<std::string>& log_;
};

struct AllWindows {
    explicit AllWindows(CUpdateManager& manager)
    {
        for (int slot : {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 17}) {
            // The manager is given a raw pointer. Each window is allocated on its own, so its
            // address stays valid when the vector grows.
            windows.push_back(std::make_unique<SlotWindow>(slot, log));
            manager.SetSlot(slot, windows.back().get());
        }
    }
    SlotWindow& At(int slot)
    {
        // Must list the same slots in the same order as the constructor, because the position here
        // is the index into windows. The numbering has gaps: slot 6 sits at index 5.
        static const int order[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 17};
        for (std::size_t i = 0; i < std::size(order); ++i)
            if (order[i] == slot) return *windows[i];
        throw std::out_of_range("slot");
    }
    // Declared before windows because each window keeps a reference to it; members are destroyed
    // in reverse order, so the log goes last.
    std::vector<std::string> log;
    std::vector<std::unique_ptr<SlotWindow>> windows;
};

using Log = std::vector<std::string>;

} // namespace

TEST(UpdateManager, EveryEventReachesItsWindowsInTheFixedOrder)
{
    ScopedFakeServices services;
    const std::intptr_t p = 77;
    // The ten updates that end an edit, an undo and a reload alike. They carry no parameter, even
    // though the event was raised with 77.
    const Log afterEdit = {"11:1001", "0:1001", "4:1001", "3:1001", "8:1001", "7:1001", "6:1001", "2:1001", "9:1001",
                           "13:1001"};
    auto with = [](Log head, const Log& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const struct {
        UpdateEvent event;
        Log expected;
    } cases[] = {
        {EVENT_LOADFILE,
         {"8:1003", "7:1003", "6:1003", "2:1003", "4:1000", "3:1000", "0:1000", "1:1000", "9:1001", "13:1000",
          "1:1002", "11:1002", "0:1001", "4:1001", "3:1001", "13:1002"}},
        {EVENT_EDITFILE, with({"1:1004/77"}, afterEdit)},
        {EVENT_ANALYSISCOMPLETE, {"0:1006", "3:1006", "4:1006", "2:1006", "6:1006", "7:1006", "8:1006", "12:1006"}},
        {EVENT_CONFIGCHANGE, {"0:1007/77", "4:1007/77", "3:1007", "2:1001", "6:1001", "7:1001", "8:1001", "13:1001"}},
        {EVENT_UNUSED4, {}},
        {EVENT_UNDO, with({"1:1005/77"}, afterEdit)},
        {EVENT_EDITSELECTIONCHANGE, {"0:1009", "3:1009", "2:1001", "6:1001", "7:1001", "8:1001"}},
        {EVENT_VIEWERSELECTIONCHANGE, {"0:1010"}},
        {EVENT_RELOADFILE, with({"1:1002"}, afterEdit)},
        {EVENT_UNUSED9, {}},
        {EVENT_UPDATEVIEW, {"0:1001"}},
        {EVENT_CLEARANCECHANGE, {"0:1001"}},
        {EVENT_CHECKERPROGRESS, {"9:1011/77"}},
        {EVENT_STOPANALYSIS, {"9:stop1172", "9:stop1173"}},
    };
    for (const auto& c : cases) {
        // A new manager and new windows for each event, so no queue, flag or log entry carries
        // over from one case to the next.
        CUpdateManager manager;
        AllWindows windows(manager);
        manager.ProcessEvent(c.event, p);
        EXPECT_EQ(windows.log, c.expected) << "event " << c.event;
        EXPECT_EQ(manager.QueuedCount(), 0u);
        EXPECT_FALSE(manager.IsIgnoringNewEvents());
    }
}

TEST(UpdateManager, LoadClearsEveryWindowBeforeAnyReloadsAndTracesItsPasses)
{
    ScopedFakeServices services;
    CUpdateManager manager;
    std::vector<std::string> log;
    SlotWindow view(SLOT_VIEW, log), edit(SLOT_EDIT, log);
    manager.SetSlot(SLOT_VIEW, &view);
    manager.SetSlot(SLOT_EDIT, &edit);
    manager.ProcessEvent(EVENT_LOADFILE);
    // The clearing pass (1000) reaches both windows before either reloads. The order then turns
    // round: the edit window loads (1002) before the view redraws (1001).
    EXPECT_EQ(log, (Log{"0:1000", "1:1000", "1:1002", "0:1001"}));
    EXPECT_EQ(services.trace.lines,
              (Log{"Process - bIgnoreNewEvents = TRUE", "Process - SendMessagesToUpdateSystem",
                   "Process - SendMessagesToUpdateSystem", "Process - bIgnoreNewEvents = FALSE"}));

    // With no window at all every event still writes its trace lines.
    CUpdateManager empty;
    services.trace.lines.clear();
    // Parameter 5 differs from the event's own number, which shows that the 1 at the end of the
    // first trace line is the event and not its parameter.
    empty.ProcessEvent(EVENT_EDITFILE, 5);
    EXPECT_EQ(services.trace.lines,
              (Log{"CQUARBDoc::  CUpdateManager::ProcessEvent - processing event - EVENT_EDITFILE 1",
                   "Process - bIgnoreNewEvents = TRUE", "Process - SendMessagesToUpdateSystem",
                   "Process - bIgnoreNewEvents = FALSE"}));
}

TEST(UpdateManager, DuplicatesQueueOnceAndNullWindowsNotAtAll)
{
    CUpdateManager manager;
    std::vector<std::string> log;
    SlotWindow a(0, log), b(1, log);
    manager.AddUpdateMessage(&a, EVENT_MESSAGE_UPDATE);
    manager.AddUpdateMessage(&a, EVENT_MESSAGE_UPDATE);
    manager.AddUpdateMessage(&a, EVENT_MESSAGE_UPDATE, 3); // another parameter: another entry
    manager.AddUpdateMessage(&b, EVENT_MESSAGE_UPDATE);
    manager.AddUpdateMessage(nullptr, EVENT_MESSAGE_UPDATE);
    // Window, code and parameter together decide what counts as a duplicate. Of five calls, the
    // repeated one and the null one add nothing, which leaves three.
    EXPECT_EQ(manager.QueuedCount(), 3u);
    manager.SendMessagesToUpdateSystem();
    EXPECT_EQ(log, (Log{"0:1001", "0:1001/3", "1:1001"}));
}

TEST(UpdateManager, AnEventRaisedDuringABroadcastIsOnlyTracedButAStopIsHonoured)
{
    ScopedFakeServices services;
    CUpdateManager manager;
    AllWindows windows(manager);
    int stops = 0;
    manager.SetStopHandler([&stops] { ++stops; });
    windows.At(SLOT_VIEW).action = [&](UpdateMessageCode code) {
        if (code != EVENT_MESSAGE_UPDATE) return;
        // Raised on the same thread from inside the edit's broadcast, so the event is dropped with
        // a trace line and is not kept for later.
        manager.ProcessEvent(EVENT_CONFIGCHANGE, 4);
        manager.ProcessEvent(EVENT_STOPANALYSIS);
    };
    manager.ProcessEvent(EVENT_EDITFILE, 1);
    EXPECT_EQ(std::count(services.trace.lines.begin(), services.trace.lines.end(), "Process - Ignored New Event - 3"), 1);
    // The stop leaves the same "Ignored" trace line as the config change, yet its handler runs and
    // slot 9 still gets its stop requests.
    EXPECT_EQ(std::count(services.trace.lines.begin(), services.trace.lines.end(), "Process - Ignored New Event - 13"), 1);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(std::count(windows.log.begin(), windows.log.end(), "0:1007/4"), 0) << "the config change was ignored";
    EXPECT_EQ(std::count(windows.log.begin(), windows.log.end(), "9:stop1172"), 1) << "the stop was not";
    EXPECT_FALSE(manager.IsIgnoringNewEvents());
}

TEST(UpdateManager, AWindowLeavingItsSlotTakesItsQueuedMessagesWithIt)
{
    CUpdateManager manager;
    AllWindows windows(manager);
    // The view (third to hear an edit) closes the Details pane and the data viewer
    // while their messages are still queued; the Details pane is destroyed.
    auto details = std::move(windows.windows[3]);
    windows.At(SLOT_VIEW).action = [&](UpdateMessageCode) {
        // Two ways of leaving are tried: by window pointer here and by emptying the slot on the
        // next line. The pointer must be cleared before the window is destroyed, as its message is
        // still queued.
        manager.ClearWindow(details.get());
        manager.SetSlot(SLOT_DATA_VIEWER, nullptr);
        details.reset();
    };
    manager.ProcessEvent(EVENT_EDITFILE, 9);
    // An edit normally goes on from slot 0 to slots 4 and 3. Both entries are missing, and the
    // rest keep their order.
    EXPECT_EQ(windows.log, (Log{"1:1004/9", "11:1001", "0:1001", "8:1001", "7:1001", "6:1001", "2:1001", "9:1001",
                                "13:1001"}));
    EXPECT_EQ(manager.Slot(SLOT_DETAILS), nullptr);
}

TEST(UpdateManager, AWorkerEventLandsAfterTheCurrentBroadcast)
{
    ScopedFakeServices services;
    CUpdateManager manager;
    AllWindows windows(manager);
    int notified = 0;
    manager.SetPostNotifier([&notified] { ++notified; });
    // While the view handles an edit, the analysis ends on its worker thread.
    windows.At(SLOT_VIEW).action = [&](UpdateMessageCode code) {
        // Needed to end the test: the analysis-complete event later reaches the view too, as code
        // 1006, and without this check it would start another worker each time.
        if (code != EVENT_MESSAGE_UPDATE) return;
        std::thread worker([&manager] { manager.ProcessEvent(EVENT_ANALYSISCOMPLETE); });
        // Joining here makes sure the event is raised while the edit's broadcast is still under
        // way. Coming from another thread, it is posted for later and not dropped.
        worker.join();
        EXPECT_EQ(manager.PostedCount(), 1u);
        manager.DeliverPosted(); // the window layer woken during the broadcast: too early, nothing yet
    };
    manager.ProcessEvent(EVENT_EDITFILE, 2);
    EXPECT_EQ(notified, 1);
    // Nothing outside the view's action asks for delivery, so ProcessEvent itself must have
    // delivered the posted event before returning.
    EXPECT_EQ(manager.PostedCount(), 0u);
    const auto complete = std::find(windows.log.begin(), windows.log.end(), "0:1006");
    const auto lastEdit = std::find(windows.log.begin(), windows.log.end(), "13:1001");
    // An assertion that ends the test, because the comparison below would also pass with an end
    // iterator and hide a lost event.
    ASSERT_NE(complete, windows.log.end()) << "the analysis-complete event was lost";
    EXPECT_GT(complete, lastEdit);
    EXPECT_EQ(std::count(services.trace.lines.begin(), services.trace.lines.end(), "Process - Ignored New Event - 2"), 0);

    // Posted outside any broadcast: delivered when the window layer asks.
    windows.log.clear();
    windows.At(SLOT_VIEW).action = nullptr;
    // PostEvent only stores the event, even with no broadcast running; the log stays empty until
    // DeliverPosted is called on the test's own thread.
    std::thread worker([&manager] { manager.PostEvent(EVENT_CHECKERPROGRESS, 4); });
    worker.join();
    EXPECT_TRUE(windows.log.empty());
    manager.DeliverPosted();
    EXPECT_EQ(windows.log, (Log{"9:1011/4"}));

    // Many posted events are delivered in order, one after the other.
    windows.log.clear();
    std::thread many([&manager] {
        // Each step has its own parameter, so the first and last entries together with the count
        // of 2000 would show a lost or merged event.
        for (int step = 1; step <= 2000; ++step) manager.PostEvent(EVENT_CHECKERPROGRESS, step);
    });
    many.join();
    manager.DeliverPosted();
    ASSERT_EQ(windows.log.size(), 2000u);
    EXPECT_EQ(windows.log.front(), "9:1011/1");
    EXPECT_EQ(windows.log.back(), "9:1011/2000");
}
