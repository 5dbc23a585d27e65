// Reorder Model on the synthetic tower: the whole run (seven passes with their
// rebuilds and checks) for 10 to 80 panels (the default 40 panels give about
// 2,000 joints), and the line sorter alone on 1,000 to 64,000 member lines.
#include "modeltools/ModelStringList.h"
#include "modeltools/ReorderModel.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

static void BM_ReorderSyntheticTower(benchmark::State& state)
{
    LoadReferenceData();
    SyntheticTowerOptions options;
    options.panels = static_cast<int>(state.range(0));
    SyntheticModel tower;
    if (!tower.Load(state, options)) return;
    StringList lines;
    tower.file.GetAllLines(lines);
    std::size_t resultLines = 0;
    for (auto _ : state) {
        CReorderModel run;
        try {
            resultLines = run.Run(tower.model, lines).size();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    const SyntheticTowerCounts counts = CountSyntheticTower(options);
    state.counters["joints"] = counts.jointsPerBody;
    state.counters["members"] = counts.membersPerBody;
    state.counters["lines_in"] = static_cast<double>(lines.size());
    state.counters["lines_out"] = static_cast<double>(resultLines);
    state.SetComplexityN(counts.jointsPerBody);
}
BENCHMARK(BM_ReorderSyntheticTower)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond)->Complexity();

static void BM_SortMemberLines(benchmark::State& state)
{
    // Labels repeat (groups of members), JtA falls: the sort has real work.
    StringList lines;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        lines.push_back(Format("Member = G%d; JtA = %d; JtB = %d;", (i * 7919) % (n / 8 + 1), n - i, n - i + 4));
    for (auto _ : state) {
        ModelLineSorter sorter;
        sorter.Lines = lines;
        sorter.PrimaryKey = "Member";
        sorter.SecondaryKey = "JtA";
        sorter.SecondaryNumeric = true;
        sorter.Sort();
        benchmark::DoNotOptimize(sorter.Lines.data());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SortMemberLines)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
