#include "model/CoreShare.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <mutex>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

long long Nanoseconds(std::chrono::nanoseconds d) { return static_cast<long long>(d.count()); }

// The least wait that judges a thread held back: a time slice given to another
// program is milliseconds, a wake-up microseconds.
constexpr long long kLeastHeldBackWait = 1000000;

std::atomic<HeldBackProbe> heldBackProbe{nullptr};

#if defined(__linux__)
// The thread's own scheduler figures, kept open for the thread's life: a look
// is one read, not an open and a close.
struct SchedStatFile {
    int fd = -2; // -2: not opened yet, -1: not there
    ~SchedStatFile()
    {
        if (fd >= 0) close(fd);
    }
};
#endif

} // namespace

bool ReadThreadCoreTimes(ThreadCoreTimes& times)
{
#if defined(__linux__)
    thread_local SchedStatFile file;
    if (file.fd == -2) file.fd = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (file.fd < 0) return false;
    char text[128];
    const ssize_t length = pread(file.fd, text, sizeof text - 1, 0);
    if (length <= 0) return false;
    text[length] = '\0';
    // "time on a core, time waiting on a run queue, time slices", in nanoseconds.
    char* end = nullptr;
    const long long running = std::strtoll(text, &end, 10);
    if (end == text) return false;
    char* after = nullptr;
    const long long waiting = std::strtoll(end, &after, 10);
    if (after == end) return false;
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) != 0) return false;
    times.running = running;
    times.waiting = waiting;
    times.involuntarySwitches = usage.ru_nivcsw;
    return true;
#else
    (void)times;
    return false;
#endif
}

CHeldBackWatch::Judgement CHeldBackWatch::Look()
{
    if (const HeldBackProbe probe = heldBackProbe.load(std::memory_order_acquire))
        return probe() ? Judgement::HeldBack : Judgement::Free;
    const auto now = Clock::now();
    if (now < nextLook_) return Judgement::None;
    nextLook_ = now + kLookEvery;
    ThreadCoreTimes times;
    if (!ReadThreadCoreTimes(times)) {
        nextLook_ = now + std::chrono::hours(1); // the system does not tell: never look again
        return Judgement::None;
    }
    if (!started_) {
        last_ = times;
        started_ = true;
        return Judgement::None;
    }
    const long long waited = times.waiting - last_.waiting;
    const long long ready = times.running - last_.running + waited;
    if (ready < Nanoseconds(kWindow)) return Judgement::None; // too little to judge: the window grows
    const bool held = times.involuntarySwitches > last_.involuntarySwitches && waited >= kLeastHeldBackWait &&
                      4 * waited > ready;
    last_ = times;
    return held ? Judgement::HeldBack : Judgement::Free;
}

CHeldBackWatch& ThreadHeldBackWatch()
{
    thread_local CHeldBackWatch watch;
    return watch;
}

namespace {

// The share of the wanted threads that the last report left, and when it came.
struct ShareState {
    std::mutex mutex;
    double share = 1.0;
    long long reportedAt = 0;
    // reportedAt for readers without the lock; LLONG_MIN: no report holds.
    std::atomic<long long> lastReport{LLONG_MIN};
};

ShareState& State()
{
    static ShareState state;
    return state;
}

long long Since(Clock::time_point at) { return Nanoseconds(at.time_since_epoch()); }

// The share now, under the state's lock: from the reported one back to 1 over kShareRecovery.
double CurrentShare(const ShareState& s, long long now)
{
    const double recovery = static_cast<double>(Nanoseconds(kShareRecovery));
    const double since = static_cast<double>(now - s.reportedAt);
    if (since >= recovery) return 1.0;
    return s.share + (1.0 - s.share) * std::max(since, 0.0) / recovery;
}

} // namespace

int SharedThreads(int wanted) { return wanted <= 1 ? 1 : SharedThreads(wanted, Clock::now()); }

int SharedThreads(int wanted, Clock::time_point at)
{
    if (wanted <= 1) return 1;
    ShareState& s = State();
    const long long now = Since(at);
    const long long last = s.lastReport.load(std::memory_order_acquire);
    if (last == LLONG_MIN || now - last >= Nanoseconds(kShareRecovery)) return wanted;
    std::lock_guard<std::mutex> lock(s.mutex);
    const double share = CurrentShare(s, now);
    return static_cast<int>(std::clamp<long long>(std::llround(wanted * share), 1, wanted));
}

void ReportHeldBack(int wanted, int kept) { ReportHeldBack(wanted, kept, Clock::now()); }

void ReportHeldBack(int wanted, int kept, Clock::time_point at)
{
    if (wanted <= 1 || kept >= wanted) return;
    ShareState& s = State();
    const long long now = Since(at);
    std::lock_guard<std::mutex> lock(s.mutex);
    const double share = static_cast<double>(std::max(kept, 1)) / wanted;
    s.share = std::min(CurrentShare(s, now), share);
    s.reportedAt = now;
    s.lastReport.store(now, std::memory_order_release);
}

void SetHeldBackProbe(HeldBackProbe probe) { heldBackProbe.store(probe, std::memory_order_release); }

void ResetSharedThreads()
{
    ShareState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.share = 1.0;
    s.reportedAt = 0;
    s.lastReport.store(LLONG_MIN, std::memory_order_release);
}
