// A 200-run capacity variation analysis of a synthetic tower of 176 joints
// (10 panels) (limit curve 30 on every group, CVA data sets on legs, diagonals and
// horizontals) on 1 to 8 threads. Goal: 8 threads at least 5 x faster than 1.
// The run seeds and load data are made first, each thread owns its run
// context, and the results are committed in run order, so every thread count
// gives the same results (the counter mean_factor shows it).
#include "analysis/Analysis.h"
#include "analysis/LimitResults.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CVA(benchmark::State& state)
{
    LoadReferenceData();
    SyntheticTowerOptions o;
    o.faceDivisions = 4;
    o.panels = 10;
    o.legs = 0;
    o.loadCases = 1;
    o.limitOptions = "2,1,0.1,10,500,0.02";
    SyntheticModel tower;
    if (!tower.Load(state, o)) return;
    CModelData& model = tower.model;
    CConfig* config = model.GetComponentConfigurationConfig(1);
    if (!config) {
        state.SkipWithError("the synthetic tower did not generate");
        return;
    }
    model.CVA = 1;
    model.Runs = 200;
    model.CVASeed = 1;
    CAnalysis& engine = *model.AnalysisEngine;
    engine.Model = &model;
    engine.Threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine.RunAnalysis([](const ProgressLine&) {});
        if (!engine.ResultsValid.load()) {
            state.SkipWithError("the CVA failed");
            return;
        }
    }
    const CVASummary s = SummarizeCVARuns(config->CVAList);
    state.counters["threads"] = static_cast<double>(state.range(0));
    state.counters["runs"] = s.Runs;
    state.counters["failed"] = s.Failed;
    state.counters["mean_factor"] = s.Mean;
    state.counters["std_dev"] = s.StdDev;
}

} // namespace

BENCHMARK(BM_CVA)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
