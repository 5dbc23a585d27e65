// The linear analysis of synthetic towers of about 500, 2,000 and 5,000 joints:
// truss and frame, 1 and 40 load cases, with and without tension-only bracing,
// two leg extensions (so several configurations), on one thread; and the 2,000-joint
// truss with 40 load cases, linear and tension-only, on 1 and 8 threads. Generation
// is done before the timed part; each iteration runs the whole analysis of every
// configuration (wall-clock time).
#include "analysis/Analysis.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LinearAnalysis(benchmark::State& state)
{
    LoadReferenceData();
    SyntheticTowerOptions o = TowerOfJoints(static_cast<int>(state.range(0)));
    if (state.range(0) == 5000) o.panels = 62; // 63 levels, as this benchmark has always had
    o.frame = state.range(1) != 0;
    o.loadCases = static_cast<int>(state.range(2));
    o.tensionOnly = state.range(3) != 0;
    SyntheticModel tower;
    if (!tower.Load(state, o)) return;
    CModelData& model = tower.model;
    const int threads = state.range(4) > 0 ? static_cast<int>(state.range(4)) : 1;
    for (auto _ : state)
        if (!GeneratedAndAnalysed(state, model, threads)) return;
    state.counters["joints"] = CountSyntheticTower(o).jointsPerBody;
    state.counters["configurations"] = model.ComponentConfigurationCount();
}

} // namespace

// Arguments: joints, frame (0/1), load cases, tension-only (0/1), threads.
BENCHMARK(BM_LinearAnalysis)
    ->ArgsProduct({{500, 2000, 5000}, {0, 1}, {1, 40}, {0, 1}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_LinearAnalysis)
    ->Name("BM_Threads")
    ->ArgsProduct({{2000}, {0}, {40}, {0, 1}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->Iterations(1);
