// The one worker class: a run ends when stopped even while it waits for an
// answer from the thread that stops it, a second Stop during a Stop returns at
// once, and a run's OK messages are shown after it.
#include "model/Worker.h"

#include "model/Services.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>

namespace {

// A user-interface thread that never answers: the question is posted and the
// worker waits for it the way the window layer makes it wait.
class UnansweredQuestions : public IMessageService {
public:
    MessageResult Show(const std::string& text, MessageButtons buttons, MessageIcon) override
    {
        std::promise<MessageResult> promise;
        std::future<MessageResult> answer = promise.get_future();
        {
            std::lock_guard lock(mutex);
            asked.push_back(text);
        }
        waiting = true;
        const MessageResult result = AwaitAnswer(answer, buttons);
        waiting = false;
        return result;
    }
    std::mutex mutex;
    std::vector<std::string> asked;
    std::atomic<bool> waiting{false};
};

class ScopedMessages {
public:
    explicit ScopedMessages(IMessageService* messages)
    {
        ServiceSet set = CurrentServices();
        set.messages = messages;
        previous_ = InstallServices(set);
    }
    ~ScopedMessages() { InstallServices(previous_); }

private:
    ServiceSet previous_;
};

} // namespace

TEST(Worker, StopEndsARunThatWaitsForAnAnswer)
{
    UnansweredQuestions ui;
    ScopedMessages installed(&ui);
    CWorker worker;
    std::atomic<int> answer{-1};
    for (const MessageButtons buttons : {MessageButtons::YesNo, MessageButtons::OkCancel}) {
        answer = -1;
        ASSERT_TRUE(worker.Start([&answer, buttons](std::stop_token) {
            answer = static_cast<int>(AskMessage("Would you like to try an additional 25 runs?", buttons,
                                                 MessageIcon::Question));
        }));
        while (!ui.waiting) std::this_thread::yield();
        // The owner stops the run without ever answering; the stop must not hang.
        auto stopped = std::async(std::launch::async, [&worker] { return worker.Stop(); });
        ASSERT_EQ(stopped.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "Stop hangs";
        EXPECT_TRUE(stopped.get());
        EXPECT_FALSE(worker.IsRunning());
        EXPECT_EQ(answer.load(), static_cast<int>(buttons == MessageButtons::YesNo ? MessageResult::No
                                                                                   : MessageResult::Cancel));
    }
}

TEST(Worker, AQuestionAfterAStopIsAnsweredAtOnce)
{
    ScopedFakeServices services;
    CWorker worker;
    std::atomic<int> answer{-1};
    std::atomic<bool> stopSeen{false};
    worker.Start([&](std::stop_token stop) {
        while (!stop.stop_requested()) std::this_thread::yield();
        stopSeen = true;
        answer = static_cast<int>(AskMessage("Continue?", MessageButtons::YesNo, MessageIcon::Question));
    });
    EXPECT_TRUE(worker.Stop());
    EXPECT_TRUE(stopSeen);
    EXPECT_EQ(answer.load(), static_cast<int>(MessageResult::No));
    // Nobody was asked.
    EXPECT_TRUE(services.messages.Texts().empty());
}

TEST(Worker, StopPressedTwiceDuringTheWaitReturnsAtOnce)
{
    ScopedFakeServices services;
    CWorker worker;
    std::atomic<bool> release{false};
    worker.Start([&release](std::stop_token) {
        // A run that takes a while to notice its stop.
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    int slices = 0;
    bool innerStop = true;
    bool innerStart = true;
    const bool stopped = worker.Stop([&] {
        // What a command delivered during the wait would do.
        ++slices;
        EXPECT_TRUE(worker.IsStopping());
        innerStop = worker.Stop();
        innerStart = worker.Start([](std::stop_token) {});
        release = true;
    });
    EXPECT_TRUE(stopped);
    EXPECT_GE(slices, 1);
    EXPECT_FALSE(innerStop);
    EXPECT_FALSE(innerStart);
    EXPECT_FALSE(worker.IsStopping());
    EXPECT_FALSE(worker.HasThread());
    // The worker can be used again.
    std::atomic<bool> ran{false};
    EXPECT_TRUE(worker.Start([&ran](std::stop_token) { ran = true; }));
    EXPECT_TRUE(worker.WaitFor(std::chrono::seconds(10)));
    EXPECT_TRUE(ran);
}

TEST(Worker, OkMessagesOfARunAreShownAfterIt)
{
    ScopedFakeServices services;
    CWorker worker;
    std::atomic<bool> shownDuringRun{true};
    worker.Start([&](std::stop_token) {
        ShowMessage("Leg %s in quadrant %d cannot be generated: its height is 0.", "L1", 2);
        ShowMessage("Second");
        shownDuringRun = !services.messages.Texts().empty();
    });
    ASSERT_TRUE(worker.WaitFor(std::chrono::seconds(10)));
    worker.Stop();
    EXPECT_FALSE(shownDuringRun);
    EXPECT_EQ(services.messages.Texts(),
              (std::vector<std::string>{"Leg L1 in quadrant 2 cannot be generated: its height is 0.", "Second"}));
}

TEST(Worker, AnExceptionDoesNotLeaveTheThread)
{
    ScopedFakeServices services;
    CWorker worker;
    worker.Start([](std::stop_token) { throw std::runtime_error("broken"); });
    ASSERT_TRUE(worker.WaitFor(std::chrono::seconds(10)));
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(WorkerStopRequested()); // not a worker thread
}
