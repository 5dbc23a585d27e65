#pragma once
// One background run at a time on a std::jthread: the analysis, the model
// checker and every later long task use this class, owned by the application
// object (or a test), never by the model.
//
// Start, Stop and the destructor belong to one owning thread (the user-interface
// thread). Stop asks the run to stop through the thread's stop token, then waits
// for it in 100 ms slices; it never processes events of its own, and a call made
// while a Stop is already waiting (from the optional whileWaiting callback, say)
// returns at once instead of joining the thread a second time. The owner disables
// its commands while IsStopping is true.
//
// A run never waits on the owning thread while the owner may be waiting on it:
// on the worker's thread an OK message is collected and shown once the run has
// ended, and a question is answered by the user only until a stop is requested
// (then at once by its cautious answer: No, or Cancel).

#include "model/Common.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

class CWorker {
public:
    using Job = std::function<void(std::stop_token)>;

    CWorker() = default;
    // Stops a run still under way and waits for it.
    ~CWorker();
    CWorker(const CWorker&) = delete;
    CWorker& operator=(const CWorker&) = delete;

    // Stops a previous run, then starts job on a new thread. False (and nothing
    // started) while a Stop is waiting. Throws std::system_error (and stays
    // idle) when the system cannot make a thread.
    bool Start(Job job);
    // Requests a stop and waits for the thread; whileWaiting runs after every
    // 100 ms slice of the wait. True when a thread was stopped; false when there
    // was none or another Stop is already waiting for it.
    bool Stop(const std::function<void()>& whileWaiting = {});
    // Asks the run to stop and returns at once: for an owner that must not wait
    // (a window whose worker may be asking it a question); the run's end shows
    // itself through the run's own report, and a later Stop joins the thread.
    void RequestStop()
    {
        if (thread_.joinable()) thread_.request_stop();
    }
    // Waits up to timeout for the run to end; true when it has ended.
    bool WaitFor(std::chrono::milliseconds timeout);
    bool IsRunning() const { return running_.load(); }
    bool IsStopping() const { return stopping_.load(); }
    // A thread exists (running, or ended and not yet joined).
    bool HasThread() const { return thread_.joinable(); }

private:
    void Run(const Job& job, std::stop_token stop);

    std::jthread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable done_;
};

// True when the worker run on the calling thread has been asked to stop; false
// on any thread that is not a worker's.
bool WorkerStopRequested();
