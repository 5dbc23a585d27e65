// Reading the model text and generating its configurations, for synthetic
// truss towers of about 2,000, 5,000 and 16,000 joints (the shapes of
// bench_scaling, two leg extensions, so two configurations), written with
// symmetry codes or with every joint and member as a record of its own
// ("explicit": about 65,000 lines at 16,000 joints). Each benchmark reports
// its growth with the number of lines (read) or members (generation).
#include "model/ComponentConfiguration.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

SyntheticTowerOptions Tower(int joints, bool explicitRecords)
{
    SyntheticTowerOptions o = TowerOfJoints(joints);
    o.explicitRecords = explicitRecords;
    return o;
}

// Arguments: joints per body, explicit (0/1).
void BM_ReadModelText(benchmark::State& state)
{
    LoadReferenceData();
    const std::string text = MakeSyntheticTower(Tower(static_cast<int>(state.range(0)), state.range(1) != 0));
    for (auto _ : state) {
        CModelData model;
        CModelFile file(&model);
        if (!LoadTowerText(state, file, text)) return;
        benchmark::DoNotOptimize(model.ComponentConfigurationCount());
    }
    const auto lines = std::count(text.begin(), text.end(), '\n');
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["us_per_line"] =
        benchmark::Counter(static_cast<double>(lines) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
    state.SetComplexityN(lines);
}
BENCHMARK(BM_ReadModelText)
    ->ArgNames({"joints", "explicit"})
    ->ArgsProduct({{2000, 5000, 16000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Every configuration, after a rebuild of the model from its lines (not timed).
void BM_GenerateConfigurations(benchmark::State& state)
{
    LoadReferenceData();
    const SyntheticTowerOptions o = Tower(static_cast<int>(state.range(0)), state.range(1) != 0);
    SyntheticModel tower;
    if (!tower.Load(state, o)) return;
    for (auto _ : state) tower.RegenerateConfigurations(state);
    const SyntheticTowerCounts counts = CountSyntheticTower(o);
    const double members = static_cast<double>(counts.membersPerBody) * counts.configurations;
    state.counters["members"] = members;
    state.counters["us_per_member"] = benchmark::Counter(
        members * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(static_cast<std::int64_t>(members));
}
// At least two seconds each: a single run of the largest tower mostly measures
// the first touch of fresh memory.
BENCHMARK(BM_GenerateConfigurations)
    ->ArgNames({"joints", "explicit"})
    ->ArgsProduct({{2000, 5000, 16000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Complexity(benchmark::oN);

} // namespace
