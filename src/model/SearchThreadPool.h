#pragma once
// Helper threads kept from one search to the next, so that a short search does
// not pay for starting them (thread creation, stacks, and unmapping them again,
// which stops every core that runs a thread of the program). The footing
// searches and the leg optimisation keep one per search object.
//
// Run is called by one thread at a time (the search's own); the destructor ends
// the helpers.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CSearchThreadPool {
public:
    CSearchThreadPool() = default;
    ~CSearchThreadPool();
    CSearchThreadPool(const CSearchThreadPool&) = delete;
    CSearchThreadPool& operator=(const CSearchThreadPool&) = delete;

    // work(t) on helper threads for t = 1..threads-1 and work(0) on the caller;
    // returns when every call has returned.
    void Run(int threads, const std::function<void(int thread)>& work);
    // Helper threads started so far (they stay until the pool goes).
    int HelperCount() const;

private:
    void Helper(int index);
    std::vector<std::jthread> helpers_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const std::function<void(int)>* job_ = nullptr;
    unsigned long long round_ = 0;
    int wanted_ = 0;    // helpers that take part in this round
    int running_ = 0;   // helpers of this round still working
    bool quit_ = false;
};
