#include "footing/FootingSearch.h"

#include <algorithm>
#include <vector>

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
