// The data viewer's tables on analysed synthetic towers of about 2,000 and
// 5,000 joints (frame analysis, 40 load cases, one configuration): building
// "Members" and "Member Forces" (one row per member and load case), the first
// screenful of Member Forces shown (built, then 40 rows' texts), the first
// screen as the pane makes it (a new pane state choosing the configuration and
// the type, then the texts and bold flags of 40 rows), every text of the table
// made once, and
// sorting the larger table, which permutes row indexes only. Goals: the
// 5,000-joint builds within 3 times the 2,000-joint ones, and a sort that
// grows as n log n (the sort benchmarks report their complexity).
#include "analysis/Analysis.h"
#include "app/DataViewerState.h"
#include "app/UpdateManager.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "reports/dataviewer/DataViewerRows.h"
#include "reports/dataviewer/ReportTable.h"
#include "reports/dataviewer/ReportTypes.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

namespace {

// Panels per body giving about 2,000 and 5,000 joints (48 joints per level).
int PanelsFor(int joints) { return joints / 48 - 1; }

SyntheticTowerOptions Tower(int joints)
{
    SyntheticTowerOptions o;
    o.panels = PanelsFor(joints);
    o.bodies = 1;
    o.legs = 0;
    o.loadCases = 40;
    o.frame = true;
    return o;
}

// The analysed tower of that size, built once per program run; null (the
// benchmark skipped) when it does not load or analyse.
SyntheticModel* AnalysedTower(benchmark::State& state, int joints)
{
    static std::map<int, std::unique_ptr<SyntheticModel>> towers;
    auto it = towers.find(joints);
    if (it == towers.end()) {
        LoadReferenceData();
        auto made = std::make_unique<SyntheticModel>();
        bool ready = made->Load(state, Tower(joints));
        if (ready) {
            made->model.GenerateAllComponentConfigurations();
            ready = AnalyseTower(state, made->model, 0);
        }
        if (!ready) made.reset();
        it = towers.emplace(joints, std::move(made)).first;
        if (!ready) return nullptr; // skipped with the reason
    }
    if (!it->second) state.SkipWithError("the synthetic tower did not analyse");
    return it->second.get();
}

void BuildTable(benchmark::State& state, int type)
{
    SyntheticModel* tower = AnalysedTower(state, static_cast<int>(state.range(0)));
    if (!tower) return;
    CConfig* config = tower->model.GetComponentConfigurationConfig(1);
    ReportTableStruct table;
    for (auto _ : state) {
        BuildReportRows(type, &tower->model, config, table);
        benchmark::DoNotOptimize(table.cells.data());
    }
    state.counters["joints"] = config->JointCount();
    state.counters["members"] = config->MemberCount();
    state.counters["rows"] = table.rows;
}

// The table built and the texts of its first `shown` rows (every column), as
// the list asks for them.
void ShowRows(benchmark::State& state, int shown)
{
    SyntheticModel* tower = AnalysedTower(state, static_cast<int>(state.range(0)));
    if (!tower) return;
    CConfig* config = tower->model.GetComponentConfigurationConfig(1);
    ReportTableStruct table;
    std::size_t characters = 0;
    for (auto _ : state) {
        BuildReportRows(RT_MEMBER_FORCES, &tower->model, config, table);
        for (int r = 0; r < std::min(shown, table.rows); ++r)
            for (int c = 0; c < table.columns; ++c) characters += table.GetCell(r, c).size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["rows"] = table.rows;
}

// What the list shows first: a screenful of 40 rows.
void BM_MemberForcesFirstRows(benchmark::State& state) { ShowRows(state, 40); }

// What the pane does before it shows rows, in a new pane (its table in fresh
// memory, as when the pane first opens): it chooses the configuration, then
// Member Forces, and the list asks the texts and bold flags of a screenful.
void BM_FirstScreen(benchmark::State& state)
{
    SyntheticModel* tower = AnalysedTower(state, static_cast<int>(state.range(0)));
    if (!tower) return;
    CModelData* model = &tower->model;
    std::size_t characters = 0;
    int rows = 0;
    for (auto _ : state) {
        CUpdateManager updates;
        CDataViewerState::Sources sources;
        sources.model = [model] { return model; };
        sources.workerRunning = [] { return false; };
        CDataViewerState pane(updates, std::move(sources));
        pane.ChooseConfig(model->BodyCount() + 1); // "C1 - ..."
        pane.ChooseType(RT_MEMBER_FORCES);
        rows = pane.Table().rows;
        const int columns = static_cast<int>(pane.Columns().size());
        for (int r = 0; r < std::min(40, rows); ++r)
            for (int c = 0; c < columns; ++c) characters += pane.Cell(r, c).size() + (pane.IsBold(r, c) ? 1 : 0);
        benchmark::DoNotOptimize(characters);
    }
    state.counters["rows"] = rows;
}

// The whole table as text: every cell's text made once (what a copy of the table makes).
void BM_MemberForcesEveryText(benchmark::State& state) { ShowRows(state, std::numeric_limits<int>::max()); }

void BM_Members(benchmark::State& state) { BuildTable(state, RT_MEMBERS); }
void BM_MemberForces(benchmark::State& state) { BuildTable(state, RT_MEMBER_FORCES); }

// Sorts the first n rows of the 5,000-joint tower's Member Forces on a numeric
// column (Axial) and on a text column (Label), descending.
void Sort(benchmark::State& state, int column, bool numeric)
{
    SyntheticModel* tower = AnalysedTower(state, 5000);
    if (!tower) return;
    ReportTableStruct full;
    BuildReportRows(RT_MEMBER_FORCES, &tower->model, tower->model.GetComponentConfigurationConfig(1), full);
    ReportTableStruct table = full;
    table.Init(static_cast<int>(std::min<long>(state.range(0), full.rows)), full.columns);
    table.sortColumn = column;
    table.numericSort = numeric;
    for (auto _ : state) {
        table.sortDirection = table.sortDirection == -1 ? 1 : -1; // every pass reorders
        table.Sort();
        benchmark::DoNotOptimize(table.order.data());
    }
    state.SetComplexityN(table.rows);
}

void BM_SortNumeric(benchmark::State& state) { Sort(state, 4, true); }
void BM_SortText(benchmark::State& state) { Sort(state, 1, false); }

} // namespace

BENCHMARK(BM_Members)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberForces)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberForcesFirstRows)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstScreen)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberForcesEveryText)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SortNumeric)->RangeMultiplier(4)->Range(4096, 1 << 20)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortText)->RangeMultiplier(4)->Range(4096, 1 << 20)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);
