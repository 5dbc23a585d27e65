#include "model/BackgroundRelease.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace {

class ReleaseThread {
public:
    ReleaseThread() = default;
    ~ReleaseThread()
    {
        // Whatever is still queued is destroyed before the thread ends.
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    ReleaseThread(const ReleaseThread&) = delete;
    ReleaseThread& operator=(const ReleaseThread&) = delete;

    // False when the thread could not be started: the caller keeps the item.
    bool Hand(std::unique_ptr<BackgroundReleasable>& item)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return false;
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { Run(); });
            } catch (...) {
                return false;
            }
        }
        try {
            queue_.push_back(std::move(item));
        } catch (...) {
            return false;
        }
        ++handed_;
        wake_.notify_all();
        return true;
    }

    void Wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        const std::uint64_t target = handed_;
        done_.wait(lock, [&] { return released_ >= target; });
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return; // stopping, with nothing left
            std::unique_ptr<BackgroundReleasable> item = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            item.reset();
            lock.lock();
            ++released_;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::unique_ptr<BackgroundReleasable>> queue_;
    std::uint64_t handed_ = 0;
    std::uint64_t released_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

// Set once the thread's owner has been destroyed (the program is ending): a
// later hand-over frees on the calling thread. Constant-initialised, so it
// may be read at any point of the program's end.
std::atomic<bool> g_releaseThreadGone{false};

struct ReleaseThreadOwner {
    ReleaseThread thread;
    ~ReleaseThreadOwner() { g_releaseThreadGone.store(true, std::memory_order_release); }
};

ReleaseThread& TheReleaseThread()
{
    static ReleaseThreadOwner owner;
    return owner.thread;
}

} // namespace

void ReleaseInBackground(std::unique_ptr<BackgroundReleasable> item) noexcept
{
    if (!item) return;
    if (!g_releaseThreadGone.load(std::memory_order_acquire) && TheReleaseThread().Hand(item)) return;
    item.reset();
}

void WaitForBackgroundReleases() noexcept
{
    if (g_releaseThreadGone.load(std::memory_order_acquire)) return;
    TheReleaseThread().Wait();
}
