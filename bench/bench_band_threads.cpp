// One configuration's analysis on 1 to 8 threads, and the band factorisation on
// its own beside OpenBLAS's LAPACK dpbtrf on as many threads (same band memory).
//
// BM_ConfigurationThreads: the linear analysis of a synthetic frame tower with one
// configuration (supports under the body, no leg extensions), 3 load cases, 80
// joints per level, from 2,000 to 16,000 joints, on 1, 2, 4 and 8 threads.
// Generation is done before the timed part. Wall-clock time.
//
// BM_FactorThreads / BM_LapackFactorThreads: a band of the 16,000-joint frame's
// half-bandwidth, 24,000 to 96,000 equations, factorised on 1, 2, 4 and 8 threads.
#include "analysis/Analysis.h"
#include "analysis/BandedSolver.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

extern "C" {
void openblas_set_num_threads(int threads);
void dpbtrf_(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab, int* info);
}

namespace {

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
    for (auto _ : state)
        if (!AnalyseTower(state, model, static_cast<int>(state.range(1)))) return;
    state.counters["joints"] = CountSyntheticTower(o).jointsPerBody;
    state.counters["equations"] = model.AnalysisEngine->EquationCount;
    state.counters["halfband"] = model.AnalysisEngine->HalfBandwidth;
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
    for (auto _ : state) {
        state.PauseTiming();
        K = base;
        state.ResumeTiming();
        solver.Factor(K, {}, pivots, nullptr, static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(K.Data());
    }
    state.SetComplexityN(n);
}

void BM_LapackFactorThreads(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CBandMatrix base;
    MakeBand(base, n, kFrameHalfBandwidth);
    CBandMatrix K;
    for (auto _ : state) {
        state.PauseTiming();
        K = base;
        openblas_set_num_threads(static_cast<int>(state.range(1)));
        state.ResumeTiming();
        const int kd = kFrameHalfBandwidth - 1, ldab = kFrameHalfBandwidth;
        int info = 0;
        dpbtrf_("L", &n, &kd, K.Data(), &ldab, &info);
        benchmark::DoNotOptimize(K.Data());
    }
    openblas_set_num_threads(1);
    state.SetComplexityN(n);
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
