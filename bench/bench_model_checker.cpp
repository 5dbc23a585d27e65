// The model checker on a synthetic tower of about 2,000 joints and 6,000
// members per body, next to the generation it follows: the error checks and
// the warning checks on generated bodies and configurations, the joint checks
// of one body alone (every joint against every other), and generation itself
// as the yardstick.
#include "checker/ModelChecker.h"
#include "model/Body.h"
#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

namespace {

SyntheticTowerOptions Tower()
{
    SyntheticTowerOptions options;
    options.bodies = 1;
    options.legs = 2;
    return options;
}

void SetCounters(benchmark::State& state, const SyntheticTowerOptions& options, const CModelData& model)
{
    const SyntheticTowerCounts counts = CountSyntheticTower(options);
    state.counters["joints"] = counts.jointsPerBody;
    state.counters["members"] = counts.membersPerBody;
    state.counters["errors"] = static_cast<double>(model.Checker->ErrorList().size());
    state.counters["warnings"] = static_cast<double>(model.Checker->WarningList().size());
}

// Rebuilds the model and generates everything the checks would generate, so
// that the timed part is the checking alone.
void Prepare(CModelFile& file, CModelData& model)
{
    file.RebuildModel();
    model.GenerateAllComponentConfigurations();
}

} // namespace

static void BM_GenerateTower(benchmark::State& state)
{
    const SyntheticTowerOptions options = Tower();
    SyntheticModel tower;
    if (!tower.Load(state, options)) return;
    for (auto _ : state) tower.RegenerateConfigurations(state);
    SetCounters(state, options, tower.model);
}
BENCHMARK(BM_GenerateTower)->Unit(benchmark::kMillisecond);

// Times one kind of checks (errors or warnings) on a freshly rebuilt model.
template <class Checks>
static void RunChecks(benchmark::State& state, Checks checks)
{
    const SyntheticTowerOptions options = Tower();
    SyntheticModel tower;
    if (!tower.Load(state, options)) return;
    for (auto _ : state) {
        state.PauseTiming();
        Prepare(tower.file, tower.model);
        state.ResumeTiming();
        benchmark::DoNotOptimize(checks(tower.model).size());
    }
    SetCounters(state, options, tower.model);
}

static void BM_ErrorChecks(benchmark::State& state)
{
    RunChecks(state, [](CModelData& model) -> StringList& { return model.GetCheckerErrors(); });
}
BENCHMARK(BM_ErrorChecks)->Unit(benchmark::kMillisecond);

static void BM_WarningChecks(benchmark::State& state)
{
    RunChecks(state, [](CModelData& model) -> StringList& { return model.GetCheckerWarnings(); });
}
BENCHMARK(BM_WarningChecks)->Unit(benchmark::kMillisecond);

// The joint and member checks of the generated body: the comparisons of every
// joint (and member) with every later one.
static void BM_JointAndMemberChecks(benchmark::State& state)
{
    const SyntheticTowerOptions options = Tower();
    SyntheticModel tower;
    if (!tower.Load(state, options)) return;
    CModelData& model = tower.model;
    [[maybe_unused]] CModelFile& file = tower.file;
    CBody* body = model.GetBody(1);
    if (!body) {
        state.SkipWithError("the synthetic body did not generate");
        return;
    }
    for (auto _ : state) {
        model.Checker->Reset();
        model.Checker->CheckForErrors_Joints(body);
        model.Checker->CheckForErrors_Members(body);
        benchmark::DoNotOptimize(model.Checker->WarningList().size());
    }
    SetCounters(state, options, model);
    state.counters["bodyJoints"] = body->JointCount();
    state.counters["bodyMembers"] = body->MemberCount();
}
BENCHMARK(BM_JointAndMemberChecks)->Unit(benchmark::kMillisecond);
