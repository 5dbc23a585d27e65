// State that threads share: the random generator's shuffle table, the installed
// services and the resource bytes. Each test runs the same work on several
// threads at once; the threaded test pass (ThreadSanitizer) reports any race.
#include "model/RandomGenerator.h"
#include "model/Resources.h"
#include "model/Services.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(SharedState, EachThreadDrawsItsOwnRandomSequence)
{
    std::vector<double> expected;
    std::int32_t seed = -12345;
    for (int i = 0; i < 20000; ++i) expected.push_back(GetRandomUniform(seed));

    std::vector<std::vector<double>> drawn(4);
    std::vector<std::thread> threads;
    for (auto& run : drawn)
        threads.emplace_back([&run] {
            std::int32_t own = -12345;
            for (int i = 0; i < 20000; ++i) run.push_back(GetRandomUniform(own));
        });
    for (auto& t : threads) t.join();
    for (const auto& run : drawn) EXPECT_TRUE(run == expected);
}

TEST(SharedState, ServicesAreReadWhileOthersAreInstalled)
{
    ScopedFakeServices services;
    std::atomic<bool> done{false};
    std::thread installer([&] {
        for (int i = 0; i < 2000; ++i) {
            const ServiceSet previous = InstallServices(CurrentServices());
            InstallServices(previous);
        }
        done = true;
    });
    std::thread user([&] {
        do {
            LogMessage("trace from a worker");
            RaiseUpdateEvent(EVENT_EDITFILE, 0);
        } while (!done);
    });
    installer.join();
    user.join();
    EXPECT_FALSE(services.trace.lines.empty());
}

TEST(SharedState, AResourceViewOutlivesItsReplacement)
{
    SetResourceOverride(IDR_NEW_MODEL_TEMPLATE, std::string(4096, 'a'));
    std::string_view view;
    ASSERT_TRUE(GetResourceBytes(IDR_NEW_MODEL_TEMPLATE, view));
    // Another thread replaces the resource while the view is still in use.
    std::thread replace([] {
        SetResourceOverride(IDR_NEW_MODEL_TEMPLATE, std::string(4096, 'b'));
        ClearResourceOverrides();
    });
    replace.join();
    EXPECT_EQ(view, std::string(4096, 'a'));
    std::string_view embedded;
    ASSERT_TRUE(GetResourceBytes(IDR_NEW_MODEL_TEMPLATE, embedded));
    EXPECT_EQ(embedded.substr(0, 28), "QUARB Input File - Version 9");
}
