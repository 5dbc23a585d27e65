#include "model/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

int MachineThreads()
{
    // Asked once: the library reads the system's count of processors on every
    // call, and each threaded step of generation asks.
    static const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    return threads;
}

namespace {

// What one call of RunOrderedJobs shares with the helpers that work for it. It
// lives on the calling thread's stack: the call returns only once no helper is
// in it and none of its tickets waits in the pool.
struct OrderedCall {
    OrderedCall(int jobs, const std::function<void(int, int)>& work)
        : count(jobs), work(work), done(static_cast<std::size_t>(jobs), 0)
    {
    }

    const int count;
    const std::function<void(int, int)>& work;
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<char> done; // per job: 1 once it has run (or thrown)
    // The job the calling thread waits for (-1: none): a helper wakes it only when it
    // finishes that one, not for every job it finishes.
    int awaited = -1;
    int lanes = 1;    // lane 0 is the calling thread's
    int helpers = 0;  // helpers in the call now
    int thrownJob = INT_MAX; // the first job that threw, and what it threw
    std::exception_ptr thrown;

    // Runs the next jobs on `lane` until none is left, the run stops, or (for a
    // helper) `leave` says so; whether it ran out of jobs.
    template <class Leave>
    bool RunJobs(int lane, Leave leave)
    {
        for (;;) {
            if (stop.load(std::memory_order_acquire) || leave()) return false;
            const int job = next.fetch_add(1, std::memory_order_relaxed);
            if (job >= count) return true;
            std::exception_ptr failure;
            try {
                work(job, lane);
            } catch (...) {
                failure = std::current_exception();
            }
            bool wake = false;
            {
                std::lock_guard<std::mutex> lock(mutex);
                done[static_cast<std::size_t>(job)] = 1;
                if (failure && job < thrownJob) {
                    thrownJob = job;
                    thrown = failure;
                }
                wake = job == awaited;
            }
            // Every job before this one has started: none after it is to be committed.
            if (failure) stop.store(true, std::memory_order_release);
            if (wake) changed.notify_one();
        }
    }
};

// The helpers kept for the life of the process. A call puts one ticket per helper
// it wants in the queue; a free helper takes the oldest ticket, works in that call
// while it has jobs, and comes back for the next. The object is never destroyed
// (a call made while the process ends still finds it); at the end the helpers are
// told to close and joined, and the calls after that run on their callers alone.
class HelperPool {
public:
    static HelperPool& Get()
    {
        static HelperPool* const pool = new HelperPool;
        // Made after the pool, so ended before it would be: joins the helpers at exit.
        static const struct Closer {
            ~Closer() { pool->Close(); }
        } closer;
        return *pool;
    }

    // Asks for `wanted` helpers for the call.
    void Post(OrderedCall& call, int wanted)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) return;
        try {
            for (int i = 0; i < wanted; ++i) tickets_.push_back(&call);
        } catch (...) {
            // Out of memory: no ticket of the call stays behind, the calling thread works alone.
            tickets_.erase(std::remove(tickets_.begin(), tickets_.end(), &call), tickets_.end());
            return;
        }
        // Start helpers while the tickets outnumber the free ones.
        while (idle_ < static_cast<int>(tickets_.size()) && static_cast<int>(threads_.size()) < limit_) {
            try {
                threads_.emplace_back([this] { Serve(); });
            } catch (...) {
                break; // no more threads: the calling thread works on with those there are
            }
            ++idle_;
        }
        for (int i = 0; i < wanted; ++i) wake_.notify_one();
    }

    // Takes back the call's tickets no helper took; afterwards no helper enters it.
    void Withdraw(OrderedCall& call)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tickets_.erase(std::remove(tickets_.begin(), tickets_.end(), &call), tickets_.end());
    }

private:
    HelperPool()
    {
        const unsigned cores = std::thread::hardware_concurrency();
        limit_ = static_cast<int>(std::max(cores, static_cast<unsigned>(MachineThreads()))) - 1;
    }

    void Close()
    {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closed_ = true;
            closing_.store(true, std::memory_order_release);
            tickets_.clear();
            threads.swap(threads_);
        }
        wake_.notify_all();
        for (std::thread& t : threads) t.join();
    }

    void Serve()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return closed_ || !tickets_.empty(); });
            if (closed_) return;
            OrderedCall& call = *tickets_.front();
            tickets_.pop_front();
            --idle_;
            int lane = 0;
            {
                // Entered under the pool's lock: the caller withdraws its tickets under
                // it, then waits until no helper is in the call.
                std::lock_guard<std::mutex> callLock(call.mutex);
                lane = call.lanes++;
                ++call.helpers;
            }
            lock.unlock();
            call.RunJobs(lane, [&] { return closing_.load(std::memory_order_acquire); });
            {
                // Told under the call's lock, so the caller cannot end the call (and
                // its condition variable) before the telling is done.
                std::lock_guard<std::mutex> callLock(call.mutex);
                --call.helpers;
                call.changed.notify_all();
            }
            lock.lock();
            ++idle_;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<OrderedCall*> tickets_;
    std::vector<std::thread> threads_;
    int idle_ = 0;  // helpers started and waiting for a ticket
    int limit_ = 0; // helpers at most
    bool closed_ = false;
    std::atomic<bool> closing_{false};
};

} // namespace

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

    OrderedCall call(count, work);
    HelperPool& pool = HelperPool::Get();
    pool.Post(call, threads - 1);

    std::exception_ptr failure;
    bool jobsLeft = true;
    for (int job = 0; job < count; ++job) {
        // Takes jobs of its own while the one to commit is not done.
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(call.mutex);
                if (call.done[static_cast<std::size_t>(job)] != 0) break;
                if (!jobsLeft || call.stop.load(std::memory_order_acquire)) {
                    call.awaited = job;
                    call.changed.wait(lock, [&] { return call.done[static_cast<std::size_t>(job)] != 0; });
                    call.awaited = -1;
                    break;
                }
            }
            // One job at a time, so that the commits follow soon after their jobs.
            int taken = 0;
            if (call.RunJobs(0, [&] { return taken++ > 0; })) {
                jobsLeft = false;
                pool.Withdraw(call); // nothing left for a helper to take
            }
        }
        {
            std::lock_guard<std::mutex> lock(call.mutex);
            if (job == call.thrownJob) failure = call.thrown;
        }
        bool go = false;
        if (!failure) {
            try {
                go = commit(job);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (!go) {
            call.stop.store(true, std::memory_order_release);
            break;
        }
    }

    pool.Withdraw(call);
    {
        std::unique_lock<std::mutex> lock(call.mutex);
        call.changed.wait(lock, [&] { return call.helpers == 0; });
    }
    if (failure) std::rethrow_exception(failure);
}
