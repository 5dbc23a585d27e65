// One configuration's analysis on 1 to 8 threads, and the band factorisation on
// its own beside OpenBLAS's LAPACK dpbtrf on as many threads (same band memory).
//
// BM_ConfigurationThreads: the linear analysis of a synthetic frame tower, 3 load
// cases, 80 joints per level, from 2,000 to 16,000 joints, on 1, 2, 4 and 8 threads.
// Third argument 0: one configuration (supports under the body, no leg extensions);
// 2: two leg blocks, so several configurations, which share the threads among them.
// Generation is done before the timed part. Wall-clock time; cpu_ms is the whole
// process's CPU time per run and cores that over the wall-clock time (how many cores
// the run had on average). equations and halfband are the configuration's band when
// there is one (on one thread, the last one's); configurations analysed side by side
// keep their bands on lanes of their own, and then they are not reported.
//
// BM_RenumberThreads: the joint numbering of the same frame tower's configuration
// (every active joint tried as the start) on 1 and 8 threads.
//
// BM_FactorThreads / BM_LapackFactorThreads: a band of the 16,000-joint frame's
// half-bandwidth, 24,000 to 96,000 equations, factorised on 1, 2, 4 and 8 threads.
//
// BM_BandAllocate: a band of that size sized and cleared as the analysis does it, on
// 1, 4 and 8 threads: fresh from the system each time (second argument 0: the
// system's first touch of its pages is in the time), or kept and cleared again (1).
#include "analysis/Analysis.h"
#include "analysis/BandedSolver.h"
#include "analysis/Renumber.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>

extern "C" {
void openblas_set_num_threads(int threads);
void dpbtrf_(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab, int* info);
}

namespace {

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Adds the process's CPU time over the timed part of every iteration.
class CpuClock {
public:
    void Start()
    {
        start_ = ProcessCpuSeconds();
        wallStart_ = std::chrono::steady_clock::now();
    }
    void Stop()
    {
        total_ += ProcessCpuSeconds() - start_;
        wall_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    }
    void Report(benchmark::State& state) const
    {
        const double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["cpu_ms"] = 1e3 * total_ / runs;
        state.counters["cores"] = wall_ > 0.0 ? total_ / wall_ : 0.0;
    }

private:
    double start_ = 0.0, total_ = 0.0, wall_ = 0.0;
    std::chrono::steady_clock::time_point wallStart_;
};

void BM_ConfigurationThreads(benchmark::State& state)
{
    LoadReferenceData();
    SyntheticTowerOptions o;
    o.faceDivisions = 20;
    o.panels = static_cast<int>(state.range(0)) / (4 * o.faceDivisions) - 1;
    o.frame = true;
    o.legs = static_cast<int>(state.range(2));
    o.loadCases = 3;
    SyntheticModel tower;
    if (!tower.Load(state, o)) return;
    CModelData& model = tower.model;
    model.GenerateAllComponentConfigurations();
    const int threads = static_cast<int>(state.range(1));
    CpuClock cpu;
    for (auto _ : state) {
        cpu.Start();
        const bool analysed = AnalyseTower(state, model, threads);
        cpu.Stop();
        if (!analysed) return;
    }
    cpu.Report(state);
    state.counters["joints"] = CountSyntheticTower(o).jointsPerBody;
    const int configurations = model.ComponentConfigurationCount();
    state.counters["configurations"] = configurations;
    // Configurations analysed side by side keep their band on their own lane.
    if (configurations == 1 || state.range(1) == 1) {
        state.counters["equations"] = model.AnalysisEngine->EquationCount;
        state.counters["halfband"] = model.AnalysisEngine->HalfBandwidth;
    }
}

void BM_RenumberThreads(benchmark::State& state)
{
    LoadReferenceData();
    SyntheticTowerOptions o;
    o.faceDivisions = 20;
    o.panels = static_cast<int>(state.range(0)) / (4 * o.faceDivisions) - 1;
    o.frame = true;
    o.legs = 0;
    o.loadCases = 3;
    SyntheticModel tower;
    if (!tower.Load(state, o)) return;
    CModelData& model = tower.model;
    model.GenerateAllComponentConfigurations();
    CComponentConfiguration* record = model.GetComponentConfiguration(1);
    CConfig* config = record ? record->GetConfig() : nullptr;
    if (!config) {
        state.SkipWithError("no configuration");
        return;
    }
    // The connectivity the analysis numbers: active joints, primary members.
    RenumberInput input;
    for (int i = 1; i <= config->JointCount(); ++i)
        if (const CJoint* joint = config->Joints.Get(i); joint && joint->PS) input.activeJoints.push_back(joint->Joint);
    for (int i = 1; i <= config->MemberCount(); ++i) {
        const CMember* member = config->Members.Get(i);
        if (member && member->MemberGroup && member->MemberGroup->IsPrimary())
            input.members.emplace_back(member->JtA, member->JtB);
    }
    std::vector<std::uint16_t> map, positions;
    int bandwidth = 0;
    CpuClock cpu;
    for (auto _ : state) {
        cpu.Start();
        CRenumber renumber(input);
        renumber.Renumber(map, positions, nullptr, static_cast<int>(state.range(1)));
        bandwidth = renumber.Bandwidth();
        cpu.Stop();
    }
    cpu.Report(state);
    state.counters["joints"] = static_cast<double>(input.activeJoints.size());
    state.counters["bandwidth"] = bandwidth;
    state.SetComplexityN(static_cast<benchmark::IterationCount>(input.activeJoints.size()));
}

// Half-bandwidth of the 16,000-joint frame tower's band (BM_ConfigurationThreads's counter).
constexpr int kFrameHalfBandwidth = 733;

void BM_FactorThreads(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CBandMatrix base;
    MakeBand(base, n, kFrameHalfBandwidth);
    CBandSolver solver;
    std::vector<char> pivots;
    CBandMatrix K;
    CpuClock cpu;
    for (auto _ : state) {
        state.PauseTiming();
        K = base;
        state.ResumeTiming();
        cpu.Start();
        solver.Factor(K, {}, pivots, nullptr, static_cast<int>(state.range(1)));
        cpu.Stop();
        benchmark::DoNotOptimize(K.Data());
    }
    cpu.Report(state);
    state.SetComplexityN(n);
}

void BM_LapackFactorThreads(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CBandMatrix base;
    MakeBand(base, n, kFrameHalfBandwidth);
    CBandMatrix K;
    CpuClock cpu;
    for (auto _ : state) {
        state.PauseTiming();
        K = base;
        openblas_set_num_threads(static_cast<int>(state.range(1)));
        state.ResumeTiming();
        cpu.Start();
        const int kd = kFrameHalfBandwidth - 1, ldab = kFrameHalfBandwidth;
        int info = 0;
        dpbtrf_("L", &n, &kd, K.Data(), &ldab, &info);
        cpu.Stop();
        benchmark::DoNotOptimize(K.Data());
    }
    cpu.Report(state);
    openblas_set_num_threads(1);
    state.SetComplexityN(n);
}

void BM_BandAllocate(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool kept = state.range(1) != 0;
    const int threads = static_cast<int>(state.range(2));
    CBandMatrix K;
    if (kept) K.Allocate(n, kFrameHalfBandwidth, threads);
    for (auto _ : state) {
        if (kept) {
            K.Zero(threads);
        } else {
            state.PauseTiming();
            K.Free();
            state.ResumeTiming();
            K.Allocate(n, kFrameHalfBandwidth, threads);
        }
        benchmark::DoNotOptimize(K.Data());
    }
    state.counters["MB"] = static_cast<double>(n) * kFrameHalfBandwidth * sizeof(double) / 1e6;
}

} // namespace

// Arguments: joints, threads.
BENCHMARK(BM_ConfigurationThreads)
    ->ArgsProduct({{2000, 5000, 10000, 16000}, {1, 8}, {0, 2}})
    ->Args({16000, 2, 2})
    ->Args({16000, 4, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
// Arguments: joints, threads.
BENCHMARK(BM_RenumberThreads)
    ->ArgsProduct({{4000, 8000, 16000}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
// Arguments: equations, threads.
BENCHMARK(BM_FactorThreads)
    ->ArgsProduct({{24000, 48000, 96000}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_LapackFactorThreads)
    ->ArgsProduct({{24000, 48000, 96000}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
// Arguments: equations, kept, threads.
BENCHMARK(BM_BandAllocate)
    ->ArgsProduct({{96000}, {0, 1}, {1, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
