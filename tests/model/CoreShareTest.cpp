// What the system gives the program's threads: a report of threads held back
// lowers the threads the next steps start, which grow back to every thread
// wanted over the recovery time; and the watch finds a thread held back when
// the system makes it share its core.
#include "model/CoreShare.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Every test leaves the share as it found none.
struct ShareReset {
    ShareReset() { ResetSharedThreads(); }
    ~ShareReset() { ResetSharedThreads(); }
};

TEST(CoreShare, ReportsLowerTheThreadsStartedUntilTheyGrowBack)
{
    const ShareReset reset;
    const Clock::time_point t0 = Clock::now();
    EXPECT_EQ(SharedThreads(8, t0), 8);
    EXPECT_EQ(SharedThreads(1, t0), 1);
    EXPECT_EQ(SharedThreads(0, t0), 1);

    // A step that kept every thread, or had one, reports nothing.
    ReportHeldBack(8, 8, t0);
    ReportHeldBack(1, 0, t0);
    EXPECT_EQ(SharedThreads(8, t0), 8);

    // Two of eight kept: a quarter of any count, at least one.
    ReportHeldBack(8, 2, t0);
    struct Expected {
        int wanted, threads;
    };
    for (const Expected& e : {Expected{8, 2}, Expected{4, 1}, Expected{16, 4}, Expected{2, 1}, Expected{1, 1}})
        EXPECT_EQ(SharedThreads(e.wanted, t0), e.threads) << e.wanted << " wanted";

    // A later report of more threads kept does not raise the share; a lower one lowers it.
    ReportHeldBack(4, 3, t0);
    EXPECT_EQ(SharedThreads(8, t0), 2);
    ReportHeldBack(8, 1, t0);
    EXPECT_EQ(SharedThreads(8, t0), 1);

    // Back to every thread over the recovery time, from the last report.
    const auto half = kShareRecovery / 2;
    EXPECT_EQ(SharedThreads(8, t0 + half), 5); // 1/8 + (7/8) / 2 of 8 = 4.5, rounded
    EXPECT_EQ(SharedThreads(8, t0 + kShareRecovery * 3 / 4), 6); // 1/8 + (7/8) 3/4 of 8 = 6.25
    EXPECT_EQ(SharedThreads(8, t0 + kShareRecovery), 8);

    // A report while it grows back starts from where it had grown to.
    ReportHeldBack(8, 6, t0 + half);
    EXPECT_EQ(SharedThreads(8, t0 + half), 5);
    EXPECT_EQ(SharedThreads(8, t0 + half + kShareRecovery), 8);

    ResetSharedThreads();
    EXPECT_EQ(SharedThreads(8, t0), 8);
}

TEST(CoreShare, AProbeAnswersForEveryWatch)
{
    static std::atomic<int> asked{0};
    SetHeldBackProbe([] { return ++asked % 2 == 0; });
    CHeldBackWatch watch;
    EXPECT_FALSE(watch.HeldBack());
    EXPECT_TRUE(watch.HeldBack());
    SetHeldBackProbe(nullptr);
    EXPECT_EQ(asked.load(), 2);
}

#if defined(__linux__)
// Two threads that never wait, held to one core: the system gives each about half
// of it, in time slices, so each finds itself held back within a few slices. (A
// thread alone is not tested: another program may share its core at any time.)
TEST(CoreShare, ThreadsSharingOneCoreFindThemselvesHeldBack)
{
    ThreadCoreTimes times;
    ASSERT_TRUE(ReadThreadCoreTimes(times)) << "the system's per-thread figures";
    cpu_set_t set;
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    int core = 0;
    while (core < CPU_SETSIZE && !CPU_ISSET(core, &set)) ++core;
    ASSERT_LT(core, CPU_SETSIZE);

    std::atomic<int> found{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&] {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(core, &one);
            pthread_setaffinity_np(pthread_self(), sizeof one, &one);
            CHeldBackWatch watch;
            volatile double x = 1.0;
            const auto until = Clock::now() + std::chrono::seconds(20);
            while (!stop.load() && Clock::now() < until) {
                for (int i = 0; i < 1000; ++i) x = x * 1.0000001;
                if (watch.HeldBack()) {
                    ++found;
                    break;
                }
            }
            // Stay on the core until both have looked: alone, the other would not be held back.
            while (!stop.load() && found.load() < 2 && Clock::now() < until) x = x * 1.0000001;
            stop = true;
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(found.load(), 2);
    ThreadCoreTimes later;
    ASSERT_TRUE(ReadThreadCoreTimes(later));
    EXPECT_GE(later.running, times.running);
}
#endif

} // namespace
