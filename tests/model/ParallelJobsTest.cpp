// Ordered parallel jobs: every job runs once, the commits come in job order, each
// after its job and every job before it are done, however the jobs' lengths make
// them finish; a false commit ends the run, no job committed after it.
#include "model/ParallelJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace {

struct JobsCase {
    int count, threads;
    int stopAt; // the job whose commit returns false; -1: none
};

TEST(ParallelJobs, CommitsEachJobInOrderOnceItIsDone)
{
    const JobsCase cases[] = {{1, 4, -1},  {7, 1, -1},  {64, 2, -1}, {64, 4, -1}, {200, 8, -1},
                              {3, 16, -1}, {64, 4, 10}, {64, 8, 0},  {20, 1, 5}};
    std::mt19937 rng(7);
    for (const JobsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " jobs, " << c.threads << " threads, stop at " << c.stopAt);
        // Rounds with jobs of random lengths, so that they end in ever other orders
        // and the calling thread waits on jobs ended before, during and after its wait.
        for (int round = 0; round < 20; ++round) {
            std::vector<int> lengths(static_cast<std::size_t>(c.count));
            for (int& microseconds : lengths) microseconds = static_cast<int>(rng() % 4 == 0 ? rng() % 300 : 0);
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.count));
            std::vector<std::atomic<bool>> done(static_cast<std::size_t>(c.count));
            std::atomic<int> lanesBusy{0}, mostLanesBusy{0};
            std::vector<int> committed;
            RunOrderedJobs(
                c.count, c.threads,
                [&](int job, int lane) {
                    EXPECT_GE(lane, 0);
                    EXPECT_LT(lane, c.threads);
                    const int busy = ++lanesBusy;
                    int most = mostLanesBusy.load();
                    while (busy > most && !mostLanesBusy.compare_exchange_weak(most, busy)) {
                    }
                    ++runs[static_cast<std::size_t>(job)];
                    std::this_thread::sleep_for(std::chrono::microseconds(lengths[static_cast<std::size_t>(job)]));
                    done[static_cast<std::size_t>(job)] = true;
                    --lanesBusy;
                },
                [&](int job) {
                    for (int before = 0; before <= job; ++before) EXPECT_TRUE(done[static_cast<std::size_t>(before)]);
                    committed.push_back(job);
                    return job != c.stopAt;
                });
            const int last = c.stopAt >= 0 ? c.stopAt : c.count - 1;
            ASSERT_EQ(static_cast<int>(committed.size()), last + 1);
            for (int job = 0; job <= last; ++job) EXPECT_EQ(committed[static_cast<std::size_t>(job)], job);
            for (int job = 0; job < c.count; ++job) {
                EXPECT_LE(runs[static_cast<std::size_t>(job)].load(), 1) << job;
                if (job <= last) {
                    EXPECT_EQ(runs[static_cast<std::size_t>(job)].load(), 1) << job;
                }
            }
            EXPECT_LE(mostLanesBusy.load(), c.threads);
        }
    }
}

} // namespace
