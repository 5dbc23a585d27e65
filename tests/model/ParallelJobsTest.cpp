// Ordered parallel jobs: every job runs once, the commits come in job order, each
// after its job and every job before it are done, however the jobs' lengths make
// them finish; a false commit ends the run, no job committed after it. The threads
// are kept between calls: calls made from inside a job and calls from several
// threads at once all get on, each lane used by one job of a call at a time.
#include "model/ParallelJobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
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
            std::vector<std::atomic<bool>> laneBusy(static_cast<std::size_t>(c.threads));
            std::vector<int> committed;
            RunOrderedJobs(
                c.count, c.threads,
                [&](int job, int lane) {
                    EXPECT_GE(lane, 0);
                    ASSERT_LT(lane, c.threads);
                    EXPECT_FALSE(laneBusy[static_cast<std::size_t>(lane)].exchange(true)) << "lane " << lane << " twice";
                    const int busy = ++lanesBusy;
                    int most = mostLanesBusy.load();
                    while (busy > most && !mostLanesBusy.compare_exchange_weak(most, busy)) {
                    }
                    ++runs[static_cast<std::size_t>(job)];
                    std::this_thread::sleep_for(std::chrono::microseconds(lengths[static_cast<std::size_t>(job)]));
                    done[static_cast<std::size_t>(job)] = true;
                    --lanesBusy;
                    laneBusy[static_cast<std::size_t>(lane)] = false;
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

// One call's jobs of random lengths, checked as above: each job runs at most once
// and those up to the stop exactly once, each on a lane of its own while it runs,
// the commits in order after their jobs. Returns the sum of the committed jobs'
// values, for the caller to compare with the serial sum.
long long CheckedRun(int count, int threads, int stopAt, unsigned seed,
                     const std::function<long long(int job)>& value = [](int job) { return job; })
{
    std::mt19937 rng(seed);
    std::vector<int> lengths(static_cast<std::size_t>(count));
    for (int& microseconds : lengths) microseconds = static_cast<int>(rng() % 3 == 0 ? rng() % 200 : 0);
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
    std::vector<long long> values(static_cast<std::size_t>(count));
    std::vector<std::atomic<bool>> laneBusy(static_cast<std::size_t>(std::max(threads, 1)));
    std::vector<std::atomic<bool>> done(static_cast<std::size_t>(count));
    long long sum = 0;
    int next = 0;
    RunOrderedJobs(
        count, threads,
        [&](int job, int lane) {
            EXPECT_GE(lane, 0);
            if (lane < 0 || lane >= static_cast<int>(laneBusy.size())) {
                ADD_FAILURE() << "lane " << lane << " of " << threads;
                return;
            }
            EXPECT_FALSE(laneBusy[static_cast<std::size_t>(lane)].exchange(true)) << "lane " << lane << " twice";
            ++runs[static_cast<std::size_t>(job)];
            std::this_thread::sleep_for(std::chrono::microseconds(lengths[static_cast<std::size_t>(job)]));
            values[static_cast<std::size_t>(job)] = value(job);
            done[static_cast<std::size_t>(job)] = true;
            laneBusy[static_cast<std::size_t>(lane)] = false;
        },
        [&](int job) {
            EXPECT_EQ(job, next++);
            EXPECT_TRUE(done[static_cast<std::size_t>(job)]) << job;
            sum += values[static_cast<std::size_t>(job)];
            return job != stopAt;
        });
    const int last = stopAt >= 0 ? std::min(stopAt, count - 1) : count - 1;
    EXPECT_EQ(next, last + 1);
    for (int job = 0; job < count; ++job) {
        EXPECT_LE(runs[static_cast<std::size_t>(job)].load(), 1) << job;
        if (job <= last) {
            EXPECT_EQ(runs[static_cast<std::size_t>(job)].load(), 1) << job;
        }
    }
    return sum;
}

long long SerialSum(int count, int stopAt)
{
    const int last = stopAt >= 0 ? std::min(stopAt, count - 1) : count - 1;
    return static_cast<long long>(last) * (last + 1) / 2;
}

struct NestedCase {
    int outerCount, outerThreads;
    int innerCount, innerThreads, innerStopAt;
};

// A job that runs a call of its own (the analysis's configurations each share their
// factorisation): the inner calls find the helpers busy with the outer one and get on
// with those left, or on their own threads, whatever the thread counts.
TEST(ParallelJobs, CallsFromInsideJobsGetOn)
{
    const NestedCase cases[] = {{8, 8, 40, 8, -1}, {16, 4, 30, 4, -1}, {4, 2, 100, 8, 17},
                                {8, 8, 20, 1, -1}, {3, 8, 50, 3, 0},   {12, 8, 64, 16, -1}};
    for (const NestedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outerCount << "x" << c.outerThreads << " around " << c.innerCount << "x"
                                        << c.innerThreads << " stop at " << c.innerStopAt);
        const long long inner = SerialSum(c.innerCount, c.innerStopAt);
        const long long sum = CheckedRun(c.outerCount, c.outerThreads, -1, 11, [&](int job) {
            EXPECT_EQ(CheckedRun(c.innerCount, c.innerThreads, c.innerStopAt, 100 + static_cast<unsigned>(job)), inner);
            return inner + job;
        });
        EXPECT_EQ(sum, inner * c.outerCount + SerialSum(c.outerCount, -1));
    }
}

// Calls from several threads at once (the window's generation while an analysis
// runs in the background): each call gets on and gets its own results.
TEST(ParallelJobs, CallsFromSeveralThreadsAtOnceGetOn)
{
    const JobsCase cases[] = {{50, 8, -1}, {200, 4, -1}, {30, 8, 12}, {9, 3, -1}, {80, 16, 79}};
    constexpr int kCallers = 3, kRounds = 15;
    std::vector<std::thread> callers;
    for (int t = 0; t < kCallers; ++t)
        callers.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round)
                for (const JobsCase& c : cases) {
                    const unsigned seed = static_cast<unsigned>(1000 * t + 10 * round + c.count);
                    EXPECT_EQ(CheckedRun(c.count, c.threads, c.stopAt, seed), SerialSum(c.count, c.stopAt))
                        << c.count << " jobs, " << c.threads << " threads, caller " << t;
                }
        });
    for (std::thread& t : callers) t.join();
}

struct ThrowCase {
    int count, threads;
    int thrower;     // the job that throws
    bool inCommit;   // its commit throws, not the job
};

// An exception passes to the caller after the commits of every job before it, and
// no commit comes after it, as on one thread.
TEST(ParallelJobs, AnExceptionPassesAfterTheCommitsBeforeIt)
{
    const ThrowCase cases[] = {{40, 1, 7, false}, {40, 8, 7, false}, {40, 8, 0, false}, {40, 8, 39, false},
                               {40, 1, 7, true},  {40, 8, 7, true},  {200, 4, 150, false}, {5, 8, 4, true}};
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " jobs, " << c.threads << " threads, throws at " << c.thrower
                                        << (c.inCommit ? " in the commit" : " in the job"));
        for (int round = 0; round < 10; ++round) {
            std::vector<int> committed;
            try {
                RunOrderedJobs(
                    c.count, c.threads,
                    [&](int job, int) {
                        if (job % 3 == round % 3) std::this_thread::sleep_for(std::chrono::microseconds(50));
                        if (!c.inCommit && job == c.thrower) throw std::runtime_error("job " + std::to_string(job));
                    },
                    [&](int job) {
                        committed.push_back(job);
                        if (c.inCommit && job == c.thrower) throw std::runtime_error("job " + std::to_string(job));
                        return true;
                    });
                ADD_FAILURE() << "no exception";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "job " + std::to_string(c.thrower));
            }
            const int last = c.inCommit ? c.thrower : c.thrower - 1;
            ASSERT_EQ(static_cast<int>(committed.size()), last + 1);
            for (int job = 0; job <= last; ++job) EXPECT_EQ(committed[static_cast<std::size_t>(job)], job);
        }
    }
}

// The threads are kept: calls one after another run on the same few threads, not
// on new ones each time.
TEST(ParallelJobs, CallsOneAfterAnotherShareTheirThreads)
{
    // A thread's own object, made once on each thread that runs a job (the ids of
    // ended threads come back for new ones: they would not tell).
    static std::atomic<int> threadsSeen{0};
    struct Seen {
        Seen() { ++threadsSeen; }
    };
    const int before = threadsSeen.load();
    for (int call = 0; call < 40; ++call)
        RunOrderedJobs(
            16, 8,
            [&](int, int) {
                thread_local Seen seen;
                (void)seen;
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            },
            [](int) { return true; });
    const int cores = std::max(static_cast<int>(std::thread::hardware_concurrency()), MachineThreads());
    EXPECT_LE(threadsSeen.load() - before, cores);
}

} // namespace
