// Generation of a synthetic tower of about 2,000 joints and 6,000 members per
// body: reading the model text, generating one body, and generating every
// configuration (bodies times leg extensions) after a rebuild.
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

namespace {

SyntheticTowerOptions Tower(int bodies, int legs)
{
    SyntheticTowerOptions options;
    options.bodies = bodies;
    options.legs = legs;
    return options;
}

void SetCounters(benchmark::State& state, const SyntheticTowerOptions& options)
{
    const SyntheticTowerCounts counts = CountSyntheticTower(options);
    state.counters["joints"] = counts.jointsPerBody;
    state.counters["members"] = counts.membersPerBody;
    state.counters["configs"] = counts.configurations;
}

} // namespace

static void BM_ReadSyntheticTower(benchmark::State& state)
{
    const SyntheticTowerOptions options = Tower(1, 2);
    const std::string text = MakeSyntheticTower(options);
    for (auto _ : state) {
        CModelData model;
        CModelFile file(&model);
        benchmark::DoNotOptimize(file.LoadBytes(text, "synthetic.quarb"));
    }
    SetCounters(state, options);
}
BENCHMARK(BM_ReadSyntheticTower)->Unit(benchmark::kMillisecond);

static void BM_GenerateBody(benchmark::State& state)
{
    const SyntheticTowerOptions options = Tower(1, 2);
    SyntheticModel tower;
    if (!tower.Load(state, options)) return;
    CModelData& model = tower.model;
    [[maybe_unused]] CModelFile& file = tower.file;
    for (auto _ : state) {
        state.PauseTiming();
        file.RebuildModel();
        state.ResumeTiming();
        benchmark::DoNotOptimize(model.GetBody(1));
    }
    SetCounters(state, options);
}
BENCHMARK(BM_GenerateBody)->Unit(benchmark::kMillisecond);

// Every configuration of `bodies` bodies with three leg extensions each.
static void BM_GenerateAllConfigurations(benchmark::State& state)
{
    const SyntheticTowerOptions options = Tower(static_cast<int>(state.range(0)), 3);
    SyntheticModel tower;
    if (!tower.Load(state, options)) return;
    CModelData& model = tower.model;
    [[maybe_unused]] CModelFile& file = tower.file;
    for (auto _ : state) {
        state.PauseTiming();
        file.RebuildModel();
        state.ResumeTiming();
        model.GenerateAllComponentConfigurations();
        benchmark::DoNotOptimize(model.ConfigurationCount());
    }
    SetCounters(state, options);
}
BENCHMARK(BM_GenerateAllConfigurations)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
