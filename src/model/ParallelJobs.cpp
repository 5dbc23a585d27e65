#include "model/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

int MachineThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 8u));
}

void RunOrderedJobs(int count, int threads, const std::function<void(int job, int lane)>& work,
                    const std::function<bool(int job)>& commit)
{
    if (count <= 0) return;
    threads = std::clamp(threads, 1, count);
    if (threads == 1) {
        for (int job = 0; job < count; ++job) {
            work(job, 0);
            if (!commit(job)) return;
        }
        return;
    }

    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable doneChanged;
    std::vector<char> done(static_cast<std::size_t>(count), 0);
    // The job the calling thread waits for (-1: none): a worker wakes it only when it
    // finishes that one, not for every job it finishes.
    int awaited = -1;

    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int lane = 0; lane < threads; ++lane)
        workers.emplace_back([&, lane] {
            for (;;) {
                if (stop.load()) break;
                const int job = next.fetch_add(1);
                if (job >= count) break;
                work(job, lane);
                bool wake = false;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    done[static_cast<std::size_t>(job)] = 1;
                    wake = job == awaited;
                }
                if (wake) doneChanged.notify_one();
            }
        });

    std::exception_ptr failure;
    for (int job = 0; job < count; ++job) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            awaited = job;
            doneChanged.wait(lock, [&] { return done[static_cast<std::size_t>(job)] != 0; });
            awaited = -1;
        }
        bool go = false;
        try {
            go = commit(job);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!go) {
            stop = true;
            break;
        }
    }
    for (std::thread& t : workers) t.join();
    if (failure) std::rethrow_exception(failure);
}
