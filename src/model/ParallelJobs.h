#pragma once
// Ordered parallel work: jobs 0..count-1 run on up to `threads` lanes at a time,
// each lane a number of its own (0..threads-1, unique among the lanes of one call)
// for its private context; the calling thread commits the jobs in job order, each
// as soon as it and every job before it are done. A commit that returns false
// stops the run: no further job starts, the lanes finish the ones they hold, and
// the call returns once no other thread works for it. With one thread the jobs
// run on the calling thread, each committed right after it.
//
// The lanes are the calling thread itself (lane 0, it takes jobs while it has
// none to commit) and the helpers of a pool of threads kept for the life of the
// process (started when first wanted, at most one fewer than the machine's
// cores). A call asks for threads - 1 helpers and goes on with those that are
// free: a call made from inside a job, or calls from several threads at once,
// always get on, on their calling threads alone if need be. A job must therefore
// never wait for another job of its own call to start, and, running on whichever
// thread takes it, must not rely on what belongs to the calling thread (its
// message service, a worker's stop request, thread-local state).
//
// An exception of a job passes to the caller once every job before it is
// committed and no other thread works for the call; no commit follows it. An
// exception of a commit passes likewise. Commits run on the calling thread only.

#include <functional>

// The machine's cores, at most 8: the threads of the steps that share their
// work whatever the analysis's own setting (generation, the input check).
int MachineThreads();

void RunOrderedJobs(int count, int threads, const std::function<void(int job, int lane)>& work,
                    const std::function<bool(int job)>& commit);
