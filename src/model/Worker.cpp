#include "model/Worker.h"

#include "model/Services.h"

#include <vector>

namespace {

// The message service of a worker's thread: OK messages are kept for the end of
// the run, questions go to the installed service until a stop is requested.
class WorkerMessages : public IMessageService {
public:
    explicit WorkerMessages(std::stop_token stop) : stop_(std::move(stop)) {}

    MessageResult Show(const std::string& text, MessageButtons buttons, MessageIcon icon) override
    {
        if (buttons == MessageButtons::Ok) {
            collected_.push_back({text, icon});
            return MessageResult::Ok;
        }
        if (stop_.stop_requested()) return CautiousAnswer(buttons);
        return InstalledMessages().Show(text, buttons, icon);
    }

    void ShowCollected()
    {
        for (const auto& [text, icon] : collected_) InstalledMessages().Show(text, MessageButtons::Ok, icon);
        collected_.clear();
    }

private:
    std::stop_token stop_;
    std::vector<std::pair<std::string, MessageIcon>> collected_;
};

thread_local const std::stop_token* t_workerStop = nullptr;

} // namespace

bool WorkerStopRequested() { return t_workerStop && t_workerStop->stop_requested(); }

CWorker::~CWorker() { Stop(); }

bool CWorker::Start(Job job)
{
    if (stopping_.load()) return false;
    Stop();
    if (stopping_.load()) return false;
    running_ = true;
    try {
        thread_ = std::jthread([this, job = std::move(job)](std::stop_token stop) { Run(job, std::move(stop)); });
    } catch (...) {
        // No thread: nothing runs, and the caller learns why.
        running_ = false;
        throw;
    }
    return true;
}

void CWorker::Run(const Job& job, std::stop_token stop)
{
    WorkerMessages messages(stop);
    {
        t_workerStop = &stop;
        ScopedThreadMessages scope(&messages);
        // Nothing may leave the thread; a job reports its own failures.
        try {
            job(stop);
        } catch (...) {
        }
        t_workerStop = nullptr;
    }
    // Shown from here on, outside the run: an OK box from a worker never waits.
    try {
        messages.ShowCollected();
    } catch (...) {
    }
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    done_.notify_all();
}

bool CWorker::WaitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, timeout, [this] { return !running_.load(); });
}

bool CWorker::Stop(const std::function<void()>& whileWaiting)
{
    if (!thread_.joinable()) return false;
    bool expected = false;
    if (!stopping_.compare_exchange_strong(expected, true)) return false;
    thread_.request_stop();
    while (!WaitFor(std::chrono::milliseconds(100)))
        if (whileWaiting) whileWaiting();
    thread_.join();
    thread_ = std::jthread();
    stopping_ = false;
    return true;
}
