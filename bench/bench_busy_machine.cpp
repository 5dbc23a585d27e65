// The analysis beside busy processes: the 16,000-joint explicit synthetic towers
// (truss and frame, two configurations, 3 load cases: the towers of
// `write_synthetic_tower --explicit [--frame]`) analysed on one thread and on the
// default thread count (every core) while K other processes keep cores busy,
// each a loop that never sleeps (as `while :; do :; done`).
//
// Each iteration analyses the tower once on one thread and once on the default
// count, the two in turn (which comes first alternates). The benchmark's time is
// the default count's; the counters give the mean of each (seconds) and `ratio`,
// the default count's time over the one thread's: the goal is at most 1.2 on any
// background, and the idle machine's speed-up (a ratio well below 1) at K = 0.
// `load` is the load average (one minute) before the busy processes started.
//
// Arguments: the tower (0 truss, 1 frame) and K in half the machine's cores
// (0, 1, 2, 4: none, half the cores, all, twice as many). For the table of
// docs/performance.md across builds, bench/busy_machine_table.sh runs
// analyze_model in the same way.
#include "analysis/Analysis.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <thread>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// K processes that keep a core busy each until they are ended.
class BusyProcesses {
public:
    explicit BusyProcesses(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                // Only a loop in the copy of this process: no lock, no allocation.
                volatile unsigned long spins = 0;
                for (;;) spins = spins + 1;
            }
            if (pid > 0) pids_.push_back(pid);
        }
        // Let the system spread them over the cores before the timing starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ~BusyProcesses()
    {
        for (pid_t pid : pids_) kill(pid, SIGKILL);
        for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;
    int Count() const { return static_cast<int>(pids_.size()); }

private:
    std::vector<pid_t> pids_;
};

void BM_BusyMachine(benchmark::State& state)
{
    LoadReferenceData();
    SyntheticTowerOptions o = TowerOfJoints(16000);
    o.explicitRecords = true;
    o.frame = state.range(0) != 0;
    SyntheticModel tower;
    if (!tower.Load(state, o)) return;
    CModelData& model = tower.model;
    // Generated once, before the timing and the busy processes.
    if (!GeneratedAndAnalysed(state, model, 0)) return;

    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double load = 0.0;
    if (getloadavg(&load, 1) != 1) load = -1.0;
    const BusyProcesses busy(static_cast<int>(state.range(1)) * cores / 2);

    double oneThread = 0.0, defaultThreads = 0.0;
    int iteration = 0;
    for (auto _ : state) {
        double seconds[2] = {0.0, 0.0}; // one thread, the default count
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (turn + iteration) % 2;
            const auto start = Clock::now();
            if (!AnalyseTower(state, model, which == 0 ? 1 : 0)) return;
            seconds[which] = std::chrono::duration<double>(Clock::now() - start).count();
        }
        oneThread += seconds[0];
        defaultThreads += seconds[1];
        state.SetIterationTime(seconds[1]);
        ++iteration;
    }
    state.counters["busy"] = busy.Count();
    state.counters["load"] = load;
    state.counters["one_thread_s"] = oneThread / std::max(iteration, 1);
    state.counters["default_s"] = defaultThreads / std::max(iteration, 1);
    state.counters["ratio"] = oneThread > 0.0 ? defaultThreads / oneThread : 0.0;
}

} // namespace

BENCHMARK(BM_BusyMachine)
    ->ArgNames({"frame", "busy_half_cores"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
