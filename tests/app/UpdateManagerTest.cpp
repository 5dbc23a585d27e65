// The update manager: every registered receiver gets each event once, in the
// order of registration, and receivers may come and go in the middle of a
// delivery. The application object stops its workers on a stop event before the
// receivers hear of it.
#include "app/UpdateManager.h"

#include "app/Application.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Writes "<name>:<event>" into a shared log and runs an optional action first.
class Recorder : public IUpdateReceiver {
public:
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void OnUpdate(UpdateEvent event, std::intptr_t param) override
    {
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
    manager.Register(nullptr);
    manager.Register(&c);
    EXPECT_EQ(manager.ReceiverCount(), 3u);
    manager.Deliver(EVENT_EDITFILE, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1/7", "a:1/7", "c:1/7"}));

    log.clear();
    manager.Deregister(&a);
    manager.Deregister(&a); // not registered any more: nothing happens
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
        manager.Deregister(&c);
        manager.Register(&late);
    };
    b.action = [&] { manager.Deregister(&b); };
    manager.Deliver(EVENT_LOADFILE);
    EXPECT_EQ(log, (std::vector<std::string>{"a:0/0", "b:0/0"})) << "c left before its turn; late came after the start";

    log.clear();
    a.action = nullptr;
    manager.Deliver(EVENT_UNDO);
    EXPECT_EQ(log, (std::vector<std::string>{"a:5/0", "late:5/0"}));
}

TEST(UpdateManager, ARegistrationLeavesWithItsOwner)
{
    CUpdateManager manager;
    std::vector<UpdateEvent> heard;
    {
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
    bool runningWhenHeard = true;
    std::vector<UpdateEvent> heard;
    CUpdateRegistration registration(app.Updates(), [&](UpdateEvent event, std::intptr_t) {
        heard.push_back(event);
        if (event == EVENT_STOPANALYSIS) runningWhenHeard = app.AnalysisWorker().HasThread();
    });
    // A run that only ends when it is asked to.
    ASSERT_TRUE(app.AnalysisWorker().Start([](std::stop_token stop) {
        while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }));
    app.DeliverUpdate(EVENT_STOPANALYSIS);
    EXPECT_FALSE(runningWhenHeard);
    EXPECT_FALSE(app.IsAnalysisRunning());
    app.DeliverUpdate(EVENT_ANALYSISCOMPLETE, 3);
    EXPECT_EQ(heard, (std::vector<UpdateEvent>{EVENT_STOPANALYSIS, EVENT_ANALYSISCOMPLETE}));
}
