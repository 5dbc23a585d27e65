#pragma once
// What the system gives this program's threads. Threads that hand work on to
// each other wait for each other, and when other programs keep the machine's
// cores busy the system holds a thread back for a time slice (milliseconds)
// now and then: the threads that wait for it wait that long, and a chain of
// hand-overs (a factorisation's panels, the shared back substitution's blocks)
// stops each time.
//
// So a thread of such a chain watches itself (CHeldBackWatch): once it finds
// the system holding it back, it leaves the shared work to the others (never
// the last one), and the step reports how many of its threads stayed
// (ReportHeldBack). The chained steps after it ask SharedThreads how many
// threads to start, and start as many as stayed; the share grows back to every
// thread wanted over kShareRecovery after the last report, so a machine that
// becomes free is used again, and a busy one costs one more look now and then.
// Work divided into independent jobs (RunOrderedJobs) keeps its threads: no job
// waits on another, the system gives each thread its turn, and fewer threads
// would only leave their turns to the other programs. Helpers that poll for
// work between rounds (CSearchThreadPool) sleep at once while held back.
//
// Held back: over the last few milliseconds that the thread was ready to run
// (running or waiting for a core), the system took its core from it (an
// involuntary switch) and it waited for one at least a millisecond and more
// than a quarter of that time. Waking from a wait of its own is not being held
// back: it is no involuntary switch, and its wake-up costs microseconds. Where
// the system keeps no such per-thread figures, no thread is ever found held back
// (the threads then stay, as they always did).
//
// None of this changes what a step computes: the steps that use it give the
// same bits on any number of threads.

#include <chrono>

// The calling thread's time on a core and time waiting for one while ready to
// run, in nanoseconds since it started, and the times the system took the core
// from it; false where the system does not tell.
struct ThreadCoreTimes {
    long long running = 0;
    long long waiting = 0;
    long long involuntarySwitches = 0;
};
bool ReadThreadCoreTimes(ThreadCoreTimes& times);

// One thread's look at whether the system holds it back, for a thread that
// works on a shared piece of work: call HeldBack between units of work. It reads
// the clock each call and the thread's figures at most every kLookEvery.
class CHeldBackWatch {
public:
    static constexpr std::chrono::microseconds kLookEvery{1000};
    // Ready-to-run time a judgement covers at least.
    static constexpr std::chrono::microseconds kWindow{4000};

    enum class Judgement { None, Free, HeldBack };
    // The judgement of the time since the last one, once that is at least kWindow of
    // being ready to run; None before.
    Judgement Look();
    // True when Look judges this thread held back.
    bool HeldBack() { return Look() == Judgement::HeldBack; }

private:
    std::chrono::steady_clock::time_point nextLook_{};
    ThreadCoreTimes last_;
    bool started_ = false;
};

// The calling thread's own watch, kept for the thread's life: its windows run on
// across the short steps the thread takes part in (a limit analysis factorises
// many small bands one after another).
CHeldBackWatch& ThreadHeldBackWatch();

// How long the share takes to grow back to every thread wanted after a report.
inline constexpr std::chrono::milliseconds kShareRecovery{1000};

// The threads a step that wants `wanted` should start now: all of them, or
// fewer while the steps before found threads held back (at least 1).
int SharedThreads(int wanted);
int SharedThreads(int wanted, std::chrono::steady_clock::time_point now);

// A step that wanted `wanted` threads ended with `kept` of them at work, the
// others having left it held back: the share falls to kept / wanted of every
// thread wanted (or stays lower, where it was lower still).
void ReportHeldBack(int wanted, int kept);
void ReportHeldBack(int wanted, int kept, std::chrono::steady_clock::time_point now);

// Tests: while a probe is set, every CHeldBackWatch::Look judges what the probe
// returns (true: held back; called on the watching thread), and ResetSharedThreads
// forgets every report.
using HeldBackProbe = bool (*)();
void SetHeldBackProbe(HeldBackProbe probe);
void ResetSharedThreads();
