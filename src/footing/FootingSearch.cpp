#include "footing/FootingSearch.h"

#include <algorithm>
#include <vector>

CSearchThreadPool::~CSearchThreadPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    helpers_.clear();  // joins
}

void CSearchThreadPool::Helper(int index)
{
    unsigned long long seen = 0;
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || (round_ != seen && index <= wanted_); });
            if (quit_) return;
            seen = round_;
            job = job_;
        }
        (*job)(index);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (--running_ == 0) finished_.notify_all();
        }
    }
}

void CSearchThreadPool::Run(int threads, const std::function<void(int thread)>& work)
{
    const int helpers = threads - 1;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        while (static_cast<int>(helpers_.size()) < helpers) {
            const int index = static_cast<int>(helpers_.size()) + 1;
            helpers_.emplace_back([this, index] { Helper(index); });
        }
        job_ = &work;
        wanted_ = helpers;
        running_ = helpers;
        ++round_;
    }
    if (helpers > 0) wake_.notify_all();
    work(0);
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return running_ == 0; });
    job_ = nullptr;
}

bool RunSideBySide(CSearchThreadPool& pool, long long count, int threads, std::stop_token stop,
                   const CSharedBestWeight& best, const FootingProgressSink& sink,
                   const std::function<void(int thread, long long item)>& body)
{
    if (threads < 1) threads = 1;
    // The only counter the threads share; an item handed out is as good as
    // done for the progress report, which needs no exact count.
    std::atomic<long long> next{0};
    auto handedOut = [&] { return std::min(next.load(std::memory_order_relaxed), count); };
    auto work = [&](int thread) {
        using Clock = std::chrono::steady_clock;
        // The first report follows the first item at once.
        auto lastReport = Clock::now() - std::chrono::seconds(1);
        double lastBest = kMissingValue;
        for (;;) {
            if (stop.stop_requested()) return;
            const long long item = next.fetch_add(1, std::memory_order_relaxed);
            if (item >= count) return;
            body(thread, item);
            if (thread == 0 && sink) {
                // Every tenth of a second, and whenever a lighter design has passed.
                const auto now = Clock::now();
                const double bestNow = best.Get();
                if (now - lastReport >= std::chrono::milliseconds(100) || bestNow != lastBest) {
                    lastReport = now;
                    lastBest = bestNow;
                    sink(FootingSearchProgress{handedOut(), count, bestNow});
                }
            }
        }
    };
    pool.Run(threads, work);
    // Without a stop every item was evaluated: each thread leaves only when none is left.
    const bool complete = !stop.stop_requested();
    if (sink) sink(FootingSearchProgress{complete ? count : handedOut(), count, best.Get()});
    return complete;
}

int DefaultSearchThreads()
{
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}
