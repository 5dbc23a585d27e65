#pragma once
// Helper threads kept from one search to the next, so that a short search does
// not pay for starting them (thread creation, stacks, and unmapping them again,
// which stops every core that runs a thread of the program). The footing
// searches and the leg optimisation keep one per search object.
//
// A sleeping helper takes tens of microseconds to wake on a virtual machine,
// longer than a whole short search. A pool made with a spin time keeps its
// helpers polling for that long after each round (and after Rouse) before
// they sleep, so that searches that follow each other closely find them
// awake; a helper that finds the system holding it back (other programs keep
// the cores busy, model/CoreShare.h) sleeps at once instead, so that its polls
// take no time from the search's threads. Share never waits for a helper that
// is still waking: the caller's own thread does the work that the helpers do
// not take in time.
//
// Run, Share and Rouse are called by one thread at a time (the search's own);
// the destructor ends the helpers.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CSearchThreadPool {
public:
    explicit CSearchThreadPool(std::chrono::microseconds spin = std::chrono::microseconds(0));
    ~CSearchThreadPool();
    CSearchThreadPool(const CSearchThreadPool&) = delete;
    CSearchThreadPool& operator=(const CSearchThreadPool&) = delete;

    // work(t) on helper threads for t = 1..threads-1 and work(0) on the caller;
    // returns when every call has returned.
    void Run(int threads, const std::function<void(int thread)>& work);
    // work(0) on the caller and work(t), t = 1..threads-1, on each helper that
    // starts before the caller's own call has returned; returns when every
    // call made has returned. For work handed out through a shared counter,
    // which any one call finishes alone.
    void Share(int threads, const std::function<void(int thread)>& work);
    // Starts the helpers of a coming round of that many threads and wakes the
    // sleeping ones, without waiting for them; they poll for the spin time.
    void Rouse(int threads);
    // Helper threads started so far (they stay until the pool goes).
    int HelperCount() const;

private:
    void Helper(int index);
    void StartHelpers(int helpers);
    void Round(int threads, const std::function<void(int)>& work, bool share);
    // Polls until pred() holds or the spin time has passed; true when it holds.
    template <class Pred>
    bool Spin(Pred pred) const;

    // The gate of a round: its number, whether it is closed to helpers, and
    // how many helpers are inside it. A helper enters only an open gate of
    // the round it saw, and reads the job only while inside; the caller
    // closes the gate and waits for it to empty before it returns.
    static constexpr unsigned long long kInside = (1ULL << 23) - 1;
    static constexpr unsigned long long kClosed = 1ULL << 23;
    static constexpr int kRoundShift = 24;

    const std::chrono::microseconds spin_;
    std::vector<std::jthread> helpers_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    // The round's job, set before its gate opens and read only inside it.
    const std::function<void(int)>* job_ = nullptr;
    int wanted_ = 0;     // helpers that take part in this round: 1..wanted_
    bool share_ = false; // a shared round: helpers not yet started when the caller is done stay out
    unsigned long long rounds_ = 0;
    std::atomic<unsigned long long> gate_{kClosed};
    std::atomic<unsigned> wakes_{0};           // rounds, rousings and the end published
    std::atomic<int> started_{0};              // helpers that took part in this round
    std::atomic<bool> quitting_{false};
};
