#pragma once
// Ordered parallel work: jobs 0..count-1 run on up to `threads` worker threads,
// each worker with a lane number of its own (0..threads-1) for its private
// context; the calling thread commits the jobs in job order, each as soon as it
// and every job before it are done. A commit that returns false stops the run:
// no further job starts, the workers finish the ones they hold, and the call
// returns once every worker has ended. With one thread the jobs run on the calling
// thread, each committed right after it.
//
// work must not throw (it keeps its failure in its result slot, which the caller
// sizes before the run); commit runs on the calling thread only.

#include <functional>

// The machine's cores, at most 8: the threads of the steps that share their
// work whatever the analysis's own setting (generation, the input check).
int MachineThreads();

void RunOrderedJobs(int count, int threads, const std::function<void(int job, int lane)>& work,
                    const std::function<bool(int job)>& commit);
