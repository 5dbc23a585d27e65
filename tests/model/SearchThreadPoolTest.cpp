// The search thread pool: every round's work is done once, by the threads it
// promises, whether the helpers sleep between rounds or poll; no helper holds
// a round's work after the round has returned (the work lives on the caller's
// stack, so a late helper shows as a use after return under the sanitizers).
#include "model/SearchThreadPool.h"

#include "model/CoreShare.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using std::chrono::microseconds;

// One round of `items` items handed out through a counter; the counts of each
// item and thread are checked once the round has returned.
void ShareOnce(CSearchThreadPool& pool, int threads, int items, bool share)
{
    std::vector<std::atomic<int>> done(static_cast<std::size_t>(items));
    std::vector<std::atomic<int>> calls(static_cast<std::size_t>(threads));
    std::atomic<int> next{0};
    const auto work = [&](int thread) {
        ASSERT_GE(thread, 0);
        ASSERT_LT(thread, threads);
        calls[static_cast<std::size_t>(thread)].fetch_add(1);
        for (int i = next.fetch_add(1); i < items; i = next.fetch_add(1)) done[static_cast<std::size_t>(i)].fetch_add(1);
    };
    if (share)
        pool.Share(threads, work);
    else
        pool.Run(threads, work);
    for (int i = 0; i < items; ++i) ASSERT_EQ(done[static_cast<std::size_t>(i)].load(), 1) << "item " << i;
    // Run calls every thread once; Share calls the caller once and each helper at most once.
    EXPECT_EQ(calls[0].load(), 1);
    for (int t = 1; t < threads; ++t) {
        const int n = calls[static_cast<std::size_t>(t)].load();
        if (share)
            EXPECT_LE(n, 1) << "thread " << t;
        else
            EXPECT_EQ(n, 1) << "thread " << t;
    }
}

} // namespace

TEST(SearchThreadPool, EveryRoundDoesEachItemOnceWhetherHelpersSleepOrPoll)
{
    for (const microseconds spin : {microseconds(0), microseconds(500)}) {
        SCOPED_TRACE(spin.count());
        CSearchThreadPool pool(spin);
        // Rounds of every size in turn, run and shared, some right after
        // another and some after the helpers have gone back to sleep.
        for (int round = 0; round < 400; ++round) {
            const int threads = 1 + round % 8;
            ShareOnce(pool, threads, round % 5 == 0 ? 0 : 1 + round % 97, round % 2 == 0);
            if (round % 50 == 0) std::this_thread::sleep_for(spin + std::chrono::milliseconds(1));
            if (round % 7 == 0) pool.Rouse(threads);
        }
        EXPECT_EQ(pool.HelperCount(), 7);
    }
}

TEST(SearchThreadPool, RunWaitsForEveryThreadHoweverLateItStarts)
{
    CSearchThreadPool pool;
    std::atomic<int> parts{0};
    pool.Run(4, [&](int thread) {
        if (thread != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        parts.fetch_add(1);
    });
    EXPECT_EQ(parts.load(), 4);
}

TEST(SearchThreadPool, EndsWhileItsHelpersPollOrSleep)
{
    for (const microseconds spin : {microseconds(0), microseconds(60'000'000)}) {
        const auto start = std::chrono::steady_clock::now();
        {
            CSearchThreadPool pool(spin);
            pool.Rouse(8);
            std::atomic<int> n{0};
            pool.Run(8, [&](int) { n.fetch_add(1); });
            EXPECT_EQ(n.load(), 8);
        }
        // The destructor does not wait for a minute's poll to run out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << spin.count();
    }
}

// On a machine whose other programs keep the cores busy a shared round is the
// caller's alone for a while: when the caller finds itself held back, and when
// a helper finds itself held back in its part of a round. Run keeps every thread: its work
// is promised to each.
TEST(SearchThreadPool, SharedRoundsGoOnAloneAfterTheSystemHeldAThreadBack)
{
    CSearchThreadPool pool;
    const auto threadsCalled = [&](int threads, bool share) {
        std::atomic<int> calls{0};
        const auto work = [&](int) { calls.fetch_add(1); };
        if (share)
            pool.Share(threads, work);
        else
            pool.Run(threads, work);
        return calls.load();
    };

    ResetSharedThreads();
    SetHeldBackProbe([] { return true; });
    EXPECT_EQ(threadsCalled(8, true), 1);
    EXPECT_EQ(threadsCalled(4, false), 4);
    SetHeldBackProbe(nullptr);
    EXPECT_LT(SharedThreads(8), 8);

    // A helper that the system holds back in its part of a shared round.
    ResetSharedThreads();
    static thread_local bool isHelper = false;
    SetHeldBackProbe([] { return isHelper; });
    std::atomic<bool> helperIn{false};
    pool.Share(2, [&](int thread) {
        if (thread == 1) {
            isHelper = true;
            helperIn.store(true);
            return;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!helperIn.load() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    });
    SetHeldBackProbe(nullptr);
    if (helperIn.load()) {
        EXPECT_EQ(SharedThreads(2), 1);
    }
    // A free machine: every thread again once the share has grown back.
    ResetSharedThreads();
    EXPECT_EQ(SharedThreads(8), 8);
}
