// A whole run of synthetic towers of about 500, 2,000, 5,000, 10,000 and 16,000
// joints per body, truss and frame: reading the model text, generating every
// configuration (the body with two leg extensions, so two configurations), the
// model checker and the analysis of 3 load cases, on 1 thread and on 8. Wall-clock
// time; the time per joint should stay flat as the tower grows.
#include "analysis/Analysis.h"
#include "model/ComponentConfiguration.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WholeRun(benchmark::State& state)
{
    LoadReferenceData();
    SyntheticTowerOptions o = TowerOfJoints(static_cast<int>(state.range(0)));
    o.frame = state.range(1) != 0;
    const std::string text = MakeSyntheticTower(o);
    for (auto _ : state) {
        CModelData model;
        CModelFile file(&model);
        if (!LoadTowerText(state, file, text) || !GeneratedAndAnalysed(state, model, static_cast<int>(state.range(2))))
            return;
    }
    SetTowerCounters(state, o);
}

} // namespace

// Arguments: joints per body, frame (0/1), threads.
BENCHMARK(BM_WholeRun)
    ->ArgsProduct({{500, 2000, 5000, 10000, 16000}, {0, 1}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
