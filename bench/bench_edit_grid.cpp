// The edit grid's fill of the Joints and Members views of the synthetic tower
// (25 and 100 panels: about 1,250 and 5,000 joints), in file order and sorted
// descending (Joints by "Jnt", numeric; Members by "Label", a label column).
// Goals: four times the rows cost at most five times the time; a sorted fill
// stays within three times an unsorted one.
#include "app/ModelDocument.h"
#include "edit/EditGridModel.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

static void BM_EditGridFill(benchmark::State& state)
{
    LoadReferenceData();
    const int section = static_cast<int>(state.range(0));
    SyntheticTowerOptions options;
    options.panels = static_cast<int>(state.range(1));
    const bool sorted = state.range(2) != 0;
    CModelDocument doc;
    if (!doc.File().LoadBytes(MakeSyntheticTower(options), "synthetic.quarb")) {
        state.SkipWithError("the synthetic tower did not load");
        return;
    }
    CEditGridModel grid;
    grid.SetDocument(&doc);
    grid.RaiseEvent = [](UpdateEvent, std::intptr_t) {};
    grid.SetEditGridData(-1, 1, 0, section);
    grid.HeaderClick(0);
    for (auto _ : state) {
        if (sorted) grid.SortDescending();
        else grid.SetEditGridData();
        benchmark::DoNotOptimize(grid.Data().Cells.data());
    }
    state.counters["rows"] = grid.Rows();
    state.SetComplexityN(grid.Rows());
}
BENCHMARK(BM_EditGridFill)
    ->ArgNames({"section", "panels", "sorted"})
    ->ArgsProduct({{11, 13}, {25, 100}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
