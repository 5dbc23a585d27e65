#pragma once
// Lines handed over from any thread to the user-interface thread: Post locks and
// appends (and calls the waker, for the window layer to schedule a Take on its
// thread); Take, on the user-interface thread, empties the inbox in order. The
// models that keep and show lines are touched only by that thread.
// The waker is read and called under the same lock that SetWaker takes, so a
// window that clears it while it goes never meets a worker half-way through a
// call; a waker must therefore only schedule work, never post to this inbox.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

template <class Line>
class CLineInbox {
public:
    void Post(Line line)
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        if (waker_) waker_();
    }
    std::vector<Line> Take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }
    // Called on the posting thread, under the inbox's lock; null clears it and
    // returns only once no Post is calling the old one.
    void SetWaker(std::function<void()> waker)
    {
        std::function<void()> old;
        {
            std::lock_guard lock(mutex_);
            old = std::exchange(waker_, std::move(waker));
        }
    }

private:
    std::mutex mutex_;
    std::vector<Line> lines_;
    std::function<void()> waker_;
};
