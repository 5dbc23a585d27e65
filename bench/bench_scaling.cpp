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
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

namespace {

SyntheticTowerOptions Tower(int joints, bool frame)
{
    SyntheticTowerOptions o;
    o.faceDivisions = joints <= 500 ? 4 : joints <= 2000 ? 12 : 20;
    // 4 x faceDivisions joints per level, panels + 1 levels.
    o.panels = joints / (4 * o.faceDivisions) - 1;
    o.frame = frame;
    o.legs = 2;
    o.loadCases = 3;
    return o;
}

void BM_WholeRun(benchmark::State& state)
{
    LoadReferenceData();
    const SyntheticTowerOptions o = Tower(static_cast<int>(state.range(0)), state.range(1) != 0);
    const std::string text = MakeSyntheticTower(o);
    for (auto _ : state) {
        CModelData model;
        CModelFile file(&model);
        if (!file.LoadBytes(text, "synthetic.quarb")) {
            state.SkipWithError("the synthetic tower did not load");
            return;
        }
        const int n = model.ComponentConfigurationCount();
        if (n == 0 || !model.GetComponentConfiguration(n)) {
            state.SkipWithError("the synthetic tower did not generate");
            return;
        }
        model.AnalysisEngine->Model = &model;
        model.AnalysisEngine->Threads = static_cast<int>(state.range(2));
        model.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
        if (!model.AnalysisEngine->ResultsValid.load()) {
            state.SkipWithError("the analysis failed");
            return;
        }
    }
    const SyntheticTowerCounts counts = CountSyntheticTower(o);
    state.counters["joints"] = counts.jointsPerBody;
    state.counters["members"] = counts.membersPerBody;
    state.counters["configs"] = counts.configurations;
}

} // namespace

// Arguments: joints per body, frame (0/1), threads.
BENCHMARK(BM_WholeRun)
    ->ArgsProduct({{500, 2000, 5000, 10000, 16000}, {0, 1}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
