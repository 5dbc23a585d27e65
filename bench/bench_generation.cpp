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

} // namespace

static void BM_ReadSyntheticTower(benchmark::State& state)
{
    const SyntheticTowerOptions options = Tower(1, 2);
    const std::string text = MakeSyntheticTower(options);
    for (auto _ : state) {
        CModelData model;
        CModelFile file(&model);
        if (!LoadTowerText(state, file, text)) return;
    }
    SetTowerCounters(state, options);
}
BENCHMARK(BM_ReadSyntheticTower)->Unit(benchmark::kMillisecond);

static void BM_GenerateBody(benchmark::State& state)
{
    const SyntheticTowerOptions options = Tower(1, 2);
    SyntheticModel tower;
    if (!tower.Load(state, options)) return;
    for (auto _ : state) {
        state.PauseTiming();
        tower.file.RebuildModel();
        state.ResumeTiming();
        benchmark::DoNotOptimize(tower.model.GetBody(1));
    }
    SetTowerCounters(state, options);
}
BENCHMARK(BM_GenerateBody)->Unit(benchmark::kMillisecond);

// Every configuration of `bodies` bodies with three leg extensions each.
static void BM_GenerateAllConfigurations(benchmark::State& state)
{
    const SyntheticTowerOptions options = Tower(static_cast<int>(state.range(0)), 3);
    SyntheticModel tower;
    if (!tower.Load(state, options)) return;
    for (auto _ : state) tower.RegenerateConfigurations(state);
    SetTowerCounters(state, options);
}
BENCHMARK(BM_GenerateAllConfigurations)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
