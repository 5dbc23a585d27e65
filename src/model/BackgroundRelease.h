#pragma once
// Memory freed on a thread of its own. Freeing a large model's records (a
// 16,000-joint tower's bodies and configurations: a few hundred thousand
// records) takes longer than many of the steps that follow it; a rebuild after
// an edit hands the records it drops here and goes on at once.
//
// One thread, started on the first hand-over and kept for the life of the
// program, destroys what it is handed in the order handed. What is handed must
// be owned by nothing else and must not touch anything another thread may be
// using while it is destroyed (the model it came from, in particular): the
// caller cuts such links before handing it over.

#include <memory>

// What ReleaseInBackground destroys: derive and hold what is to be freed.
class BackgroundReleasable {
public:
    virtual ~BackgroundReleasable() = default;
};

// Hands `item` to the release thread. Where the thread cannot be started (or
// the program is ending), the item is destroyed at once on the calling thread.
void ReleaseInBackground(std::unique_ptr<BackgroundReleasable> item) noexcept;

// Returns once everything handed over before the call has been destroyed.
void WaitForBackgroundReleases() noexcept;
