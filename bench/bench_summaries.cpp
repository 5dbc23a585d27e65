// The member-group and combined-stress summaries on an analysed synthetic
// tower of about 6,000 members per configuration, 4 configurations (one body,
// four leg extensions) and 40 load cases, frame analysis. The yardstick is one
// pass over every force record (reading each axial force once): each summary
// should cost at most twice that.
#include "analysis/Analysis.h"
#include "analysis/ResultSummaries.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Member.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Both the build in AnalysedTower and the member count in SetCounters call this, so the options
// must stay in one place for the reported count to match the tower measured.
SyntheticTowerOptions Tower()
{
    SyntheticTowerOptions o;
    o.bodies = 1;
    o.legs = 4;
    o.loadCases = 40;
    o.frame = true;
    return o;
}

// The analysed tower, built once for every benchmark of the program; null
// (with the benchmark marked as skipped) when it does not load or analyse.
SyntheticModel* AnalysedTower(benchmark::State& state)
{
    static std::unique_ptr<SyntheticModel> tower;
    // Set before the attempt, so a tower that fails to load or analyse is not tried again by the
    // next benchmark; each later call goes straight to the null check below.
    static bool tried = false;
    if (!tried) {
        tried = true;
        LoadReferenceData();
        auto made = std::make_unique<SyntheticModel>();
        if (made->Load(state, Tower())) {
            CModelData& model = made->model;
            model.GenerateAllComponentConfigurations();
            model.AnalysisEngine->Model = &model;
            model.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
            // Ownership moves only once the results are valid; otherwise `made` is destroyed here
            // and `tower` stays null. The move hands over the pointer alone, so the address given
            // to the engine as its Model still holds.
            if (model.AnalysisEngine->ResultsValid.load()) tower = std::move(made);
        }
    }
    // Outside the `tried` block because every benchmark has its own state, and each must be marked
    // as skipped, not just the one that made the attempt.
    if (!tower) state.SkipWithError("the synthetic tower did not analyse");
    return tower.get();
}

void SetCounters(benchmark::State& state, CModelData& model)
{
    long records = 0;
    for (int i = 1; i <= model.ComponentConfigurationCount(); ++i) {
        const CConfig* config = model.GetComponentConfiguration(i)->GetConfig();
        // Each member with forces adds one less than its vector's size: 41 entries count as 40
        // records.
        for (const auto& member : config->Members)
            if (member && member->Forces) records += static_cast<long>(member->Forces->size()) - 1;
    }
    state.counters["configurations"] = model.ComponentConfigurationCount();
    state.counters["members"] = CountSyntheticTower(Tower()).membersPerBody;
    state.counters["force_records"] = static_cast<double>(records);
}

} // namespace

// Visits configurations, members and forces in nested loops and adds up one field of each record,
// so the time is that of reaching the records with next to no arithmetic.
static void BM_OnePassOverForceRecords(benchmark::State& state)
{
    SyntheticModel* tower = AnalysedTower(state);
    if (!tower) return;
    CModelData& model = tower->model;
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 1; i <= model.ComponentConfigurationCount(); ++i) {
            const CConfig* config = model.GetComponentConfiguration(i)->GetConfig();
            for (const auto& member : config->Members) {
                if (!member || !member->Forces) continue;
                for (const auto& force : *member->Forces)
                    if (force) sum += force->Axial;
            }
        }
        // Without a use of the sum the optimiser could drop the whole pass.
        benchmark::DoNotOptimize(sum);
    }
    SetCounters(state, model);
}
BENCHMARK(BM_OnePassOverForceRecords)->Unit(benchmark::kMillisecond);

static void BM_MemberGroupSummary(benchmark::State& state)
{
    SyntheticModel* tower = AnalysedTower(state);
    if (!tower) return;
    CModelData& model = tower->model;
    std::size_t rows = 0;
    for (auto _ : state) {
        // Declared inside the loop so that each iteration starts from an empty vector and its
        // growth is part of the time.
        std::vector<SummaryReportDataStruct> summary;
        model.GetSummaryReportData(summary);
        rows = summary.size();
        benchmark::DoNotOptimize(summary.data());
    }
    SetCounters(state, model);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_MemberGroupSummary)->Unit(benchmark::kMillisecond);

static void BM_CombinedSummary(benchmark::State& state)
{
    SyntheticModel* tower = AnalysedTower(state);
    if (!tower) return;
    CModelData& model = tower->model;
    std::size_t rows = 0;
    for (auto _ : state) {
        std::vector<SummaryReportFrameDataStruct> summary;
        model.GetSummaryReportFrameData(summary);
        rows = summary.size();
        benchmark::DoNotOptimize(summary.data());
    }
    // Runs after the timed loop, so its own walk over the members adds nothing to the result.
    SetCounters(state, model);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CombinedSummary)->Unit(benchmark::kMillisecond);
