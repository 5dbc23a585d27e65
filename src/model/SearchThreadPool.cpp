#include "model/SearchThreadPool.h"

CSearchThreadPool::~CSearchThreadPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    helpers_.clear();  // joins
}

int CSearchThreadPool::HelperCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(helpers_.size());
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
