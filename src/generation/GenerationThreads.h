#pragma once
// Threads for the generation steps whose work is independent per member or
// per joint. The results never depend on the number of threads: each job
// writes only what belongs to its own members or joints, or hands what it
// found to the calling thread, which sets it in order (RunOrderedJobs).

#include "model/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

// An upper bound on the threads below, 0 for none: a test sets 1 to compare a
// run on the calling thread alone with one on several threads.
inline std::atomic<int>& GenerationThreadLimit()
{
    static std::atomic<int> limit{0};
    return limit;
}

// The machine's cores, at most 8 (and at most the limit above, when set).
inline int GenerationThreads()
{
    const int threads = MachineThreads();
    const int limit = GenerationThreadLimit().load();
    return limit > 0 ? std::min(threads, limit) : threads;
}

// Calls work(first, last) over the items 1..count in runs of at most `perJob`
// items, on several threads when there is more than one run. With one thread
// the calling thread makes a single run over all the items, as a plain loop
// would. An exception of a run passes to the caller once every thread has
// ended.
template <class Work>
void ForEachItemRun(int count, int perJob, Work work)
{
    const int jobs = (count + perJob - 1) / perJob;
    if (jobs <= 0) return;
    if (GenerationThreads() == 1) {
        work(1, count);
        return;
    }
    std::vector<std::exception_ptr> failed(static_cast<std::size_t>(jobs));
    RunOrderedJobs(
        jobs, std::min(jobs, GenerationThreads()),
        [&](int job, int) {
            try {
                work(job * perJob + 1, std::min(count, (job + 1) * perJob));
            } catch (...) {
                failed[static_cast<std::size_t>(job)] = std::current_exception();
            }
        },
        [&](int job) {
            if (failed[static_cast<std::size_t>(job)]) std::rethrow_exception(failed[static_cast<std::size_t>(job)]);
            return true;
        });
}
