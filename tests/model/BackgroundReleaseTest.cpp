// The release thread: what it is handed is destroyed there, in the order
// handed, and a wait returns only once everything handed before it is gone. A
// model that frees its dropped records there is left empty and whole at once,
// and the records it dropped no longer reach it.
#include "model/BackgroundRelease.h"
#include "model/Body.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "model/RecordPool.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct ReleaseLog {
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
};

// Records its number and thread when destroyed; the first may hold the
// release thread until it is let go.
struct LoggedItem : BackgroundReleasable {
    LoggedItem(ReleaseLog& log, int number, std::shared_future<void> letGo = {})
        : log(log), number(number), letGo(std::move(letGo))
    {
    }
    ~LoggedItem() override
    {
        if (letGo.valid()) letGo.wait();
        std::lock_guard<std::mutex> lock(log.mutex);
        log.order.push_back(number);
        log.threads.push_back(std::this_thread::get_id());
    }
    ReleaseLog& log;
    int number;
    std::shared_future<void> letGo;
};

// A model with a body and a configuration of a few joints and members each.
void AddRecords(CModelData& model)
{
    for (int n = 1; n <= 2; ++n) {
        std::unique_ptr<CConfig> config = n == 1 ? std::make_unique<CBody>() : std::make_unique<CConfig>();
        config->Model = &model;
        for (int j = 1; j <= 20; ++j) config->AddJoint(static_cast<std::uint16_t>(j), j, 0.0, 10.0 * j);
        for (int m = 0; m < 10; ++m) config->Members.Add(std::make_unique<CMember>());
        if (n == 1) {
            auto* body = static_cast<CBody*>(config.release());
            body->KeepReadLists();
            body->ReadLists->Model = &model;
            model.Bodies.Add(std::unique_ptr<CBody>(body));
        } else {
            model.Configurations.Add(std::move(config));
        }
    }
}

} // namespace

TEST(BackgroundRelease, DestroysOnItsOwnThreadInTheOrderHandedAndAWaitSeesAllGone)
{
    WaitForBackgroundReleases();
    ReleaseLog log;
    std::promise<void> letGo;
    ReleaseInBackground(std::make_unique<LoggedItem>(log, 1, letGo.get_future().share()));
    ReleaseInBackground(std::make_unique<LoggedItem>(log, 2));
    ReleaseInBackground(std::make_unique<LoggedItem>(log, 3));
    ReleaseInBackground(nullptr);
    {
        // Nothing is destroyed while the first is held.
        std::lock_guard<std::mutex> lock(log.mutex);
        EXPECT_TRUE(log.order.empty());
    }
    std::thread later([&letGo] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        letGo.set_value();
    });
    WaitForBackgroundReleases();
    {
        std::lock_guard<std::mutex> lock(log.mutex);
        EXPECT_EQ(log.order, (std::vector<int>{1, 2, 3}));
        ASSERT_EQ(log.threads.size(), 3u);
        EXPECT_NE(log.threads[0], std::this_thread::get_id());
        EXPECT_EQ(log.threads[1], log.threads[0]);
        EXPECT_EQ(log.threads[2], log.threads[0]);
    }
    later.join();
}

TEST(BackgroundRelease, AModelFreesWhatItDropsThereAndKeepsWhatFollows)
{
    ScopedFakeServices services;
    WaitForBackgroundReleases();
    const std::size_t joints = PoolOf<CJoint>().SlotsInUse();
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "released in the background" : "released at once");
        CModelData model;
        model.ReleaseInBackground = background;
        AddRecords(model);
        // The release thread held while the model is emptied and used again.
        ReleaseLog log;
        std::promise<void> letGo;
        ReleaseInBackground(std::make_unique<LoggedItem>(log, 1, letGo.get_future().share()));
        model.ClearAndReset();
        EXPECT_EQ(model.BodyCount(), 0);
        EXPECT_EQ(model.ConfigurationCount(), 0);
        EXPECT_EQ(model.LegCount(), 0);
        EXPECT_EQ(model.ComponentConfigurationCount(), 0);
        if (kRecordPoolsOn) {
            // 20 joints in the body, 20 in its copy as read, 20 in the configuration.
            EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), joints + (background ? 60 : 0));
        }
        // What the model holds next is its own: the dropped configurations
        // no longer clear its output when they are freed.
        AddRecords(model);
        model.AnalysisOutput.push_back("kept");
        letGo.set_value();
        WaitForBackgroundReleases();
        EXPECT_EQ(model.AnalysisOutput, (StringList{"kept"}));
        EXPECT_EQ(model.BodyCount(), 1);
        EXPECT_EQ(model.ConfigurationCount(), 1);
        EXPECT_EQ(model.Bodies.Get(1)->JointCount(), 20);
        EXPECT_EQ(model.Bodies.Get(1)->ReadLists->JointCount(), 20);
        EXPECT_DOUBLE_EQ(model.Configurations.Get(1)->GetJoint(7)->Z, 70.0);
        if (kRecordPoolsOn) {
            EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), joints + 60);
        }
    }
    WaitForBackgroundReleases();
    if (kRecordPoolsOn) {
        EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), joints);
    }
}
