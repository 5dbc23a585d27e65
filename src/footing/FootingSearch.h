#pragma once
// What the two footing searches share: their progress report, the helper
// threads and the loop that evaluates candidates side by side. A search runs off
// the user-interface thread on a CWorker (model/Worker.h), whose stop token it
// polls.
//
// A search hands out its candidates (or groups of them) in enumeration order
// through one atomic index to N threads; each thread keeps its own capacity
// object and its own best candidate, so no lock guards the work, and the bests
// are merged at the end by (weight, enumeration order): the lowest weight wins
// and a tie goes to the earliest, whatever the thread count.

#include "model/Common.h"
#include "model/SearchThreadPool.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

struct FootingSearchProgress {
    long long done = 0;          // candidates (or groups) evaluated
    long long total = 0;
    double bestWeight = kMissingValue;  // lb; kMissingValue while none passes
};
// Called on the search's own thread (never on a helper thread) after its first
// candidate, every tenth of a second, when a lighter design has passed and once
// at the end; the window layer marshals it.
using FootingProgressSink = std::function<void(const FootingSearchProgress&)>;

// The lowest weight found so far, shared by the threads so that each can skip a
// candidate that is heavier than a passing one; only ever lowered.
class CSharedBestWeight {
public:
    double Get() const { return value_.load(std::memory_order_relaxed); }
    void Offer(double weight)
    {
        double current = value_.load(std::memory_order_relaxed);
        while (weight < current && !value_.compare_exchange_weak(current, weight, std::memory_order_relaxed)) {
        }
    }

private:
    std::atomic<double> value_{kMissingValue};
};

// Runs body(thread, item) for every item 0..count-1 on `threads` threads (the
// calling thread is thread 0, the others from `pool`); items are handed out in
// order. Returns false when a stop was requested before every item was done.
bool RunSideBySide(CSearchThreadPool& pool, long long count, int threads, std::stop_token stop,
                   const CSharedBestWeight& best, const FootingProgressSink& sink,
                   const std::function<void(int thread, long long item)>& body);

// The thread count a search uses by default: the hardware's, at least 1.
int DefaultSearchThreads();
