#include "model/SearchThreadPool.h"

#include "model/CoreShare.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

CSearchThreadPool::CSearchThreadPool(std::chrono::microseconds spin) : spin_(spin) {}

CSearchThreadPool::~CSearchThreadPool()
{
    quitting_.store(true);
    wakes_.fetch_add(1, std::memory_order_release);
    wakes_.notify_all();
    helpers_.clear();  // joins
}

int CSearchThreadPool::HelperCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(helpers_.size());
}

template <class Pred>
bool CSearchThreadPool::Spin(Pred pred) const
{
    if (spin_.count() <= 0) return pred();
    const auto until = std::chrono::steady_clock::now() + spin_;
    for (unsigned n = 1;; ++n) {
        if (pred()) return true;
        // The clock is read now and then: it costs more than a poll.
        if (n % 64 == 0 && std::chrono::steady_clock::now() >= until) return pred();
        Pause();
    }
}

void CSearchThreadPool::Helper(int index)
{
    unsigned seen = 0;
    unsigned long long entered = 0; // the last round entered
    // A helper the system holds back sleeps at once after a round: its polls would
    // take time from the search's own threads (see CoreShare.h).
    CHeldBackWatch watch;
    bool poll = true;
    for (;;) {
        if (const auto judged = watch.Look(); judged != CHeldBackWatch::Judgement::None)
            poll = judged == CHeldBackWatch::Judgement::Free;
        // Sleeping helpers wait on the count itself: a wake takes no lock they
        // would queue for.
        if (!(poll && Spin([&] { return wakes_.load(std::memory_order_acquire) != seen; })))
            wakes_.wait(seen, std::memory_order_acquire);
        if (quitting_.load()) return;
        seen = wakes_.load(std::memory_order_acquire);
        // Enter the gate if it is open (a rousing leaves it closed) and of a
        // round this helper has not taken part in yet.
        unsigned long long gate = gate_.load(std::memory_order_acquire);
        bool inside = false;
        while (!(gate & kClosed) && (gate >> kRoundShift) != entered && !inside)
            inside = gate_.compare_exchange_weak(gate, gate + 1, std::memory_order_acq_rel);
        if (!inside) continue;
        entered = gate >> kRoundShift;
        const bool share = share_;
        if (index <= wanted_) {
            started_.fetch_add(1, std::memory_order_relaxed);
            (*job_)(index);
            // Held back in its part of a shared round, which the caller then waited for:
            // the rounds of the next while take fewer helpers.
            if (share && watch.HeldBack()) {
                poll = false;
                ReportHeldBack(wanted_ + 1, 1);
            }
        }
        const unsigned long long left = gate_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        // The caller waits once it is done (a shared round) or for every helper (Run).
        if ((left & kInside) == 0 && (!share || (left & kClosed))) {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.notify_all();
        }
    }
}

void CSearchThreadPool::StartHelpers(int helpers)
{
    while (static_cast<int>(helpers_.size()) < helpers) {
        const int index = static_cast<int>(helpers_.size()) + 1;
        helpers_.emplace_back([this, index] { Helper(index); });
    }
}

void CSearchThreadPool::Rouse(int threads)
{
    const int helpers = SharedThreads(threads) - 1;
    if (helpers <= 0) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        StartHelpers(helpers);
    }
    wakes_.fetch_add(1, std::memory_order_release);
    wakes_.notify_all();
}

void CSearchThreadPool::Round(int threads, const std::function<void(int)>& work, bool share)
{
    // A shared round gives work to as many helpers as the machine lets this
    // program use now (model/CoreShare.h): the caller does what they do not take.
    // A caller that the system holds back shares its cores with other programs
    // and with its own polling helpers; it goes on alone for a while.
    if (share) {
        if (threads > 1 && ThreadHeldBackWatch().HeldBack()) ReportHeldBack(threads, 1);
        threads = SharedThreads(threads);
    }
    const int helpers = threads - 1;
    if (helpers <= 0) {
        work(0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        StartHelpers(helpers);
    }
    // Read by helpers only inside the gate, which opens after these are set.
    job_ = &work;
    wanted_ = helpers;
    share_ = share;
    started_.store(0, std::memory_order_relaxed);
    ++rounds_;
    gate_.store(rounds_ << kRoundShift, std::memory_order_release);
    wakes_.fetch_add(1, std::memory_order_release);
    wakes_.notify_all();
    // The job is the caller's: whatever happens, no helper may be inside the
    // gate once this returns. Run first waits for every wanted helper to have
    // taken its part; Share closes the gate to helpers not yet started.
    struct Finish {
        CSearchThreadPool& pool;
        bool share;
        int helpers;
        void WaitFor(const std::function<bool()>& done) const
        {
            if (pool.Spin(done)) return;
            std::unique_lock<std::mutex> lock(pool.mutex_);
            pool.finished_.wait(lock, done);
        }
        ~Finish()
        {
            const auto empty = [this] { return (pool.gate_.load(std::memory_order_acquire) & kInside) == 0; };
            if (!share)
                WaitFor([&] { return pool.started_.load(std::memory_order_relaxed) >= helpers && empty(); });
            pool.gate_.fetch_or(kClosed, std::memory_order_acq_rel);
            WaitFor(empty);
            pool.job_ = nullptr;
        }
    } finish{*this, share, helpers};
    work(0);
}

void CSearchThreadPool::Run(int threads, const std::function<void(int thread)>& work) { Round(threads, work, false); }

void CSearchThreadPool::Share(int threads, const std::function<void(int thread)>& work) { Round(threads, work, true); }
