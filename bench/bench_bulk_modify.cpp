// Bulk modify over all member lines of the synthetic tower: the values the
// selected members share (the dialog opening) and one change applied to every
// line (OK), at 10 and 100 panels (100 panels: about 5,000 joints). Each line is
// split once whatever the number of rows, so ten times the lines should take
// about ten times as long.
#include "app/ModelDocument.h"
#include "edit/BulkModify.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

namespace {

// The member lines of body 1 of the synthetic tower, or none when it does not load.
StringList MemberLines(int panels, CModelDocument& doc)
{
    SyntheticTowerOptions options;
    options.panels = panels;
    StringList lines;
    if (doc.File().LoadBytes(MakeSyntheticTower(options), "synthetic.quarb")) doc.GetFileStrings(1, 13, lines);
    return lines;
}

} // namespace

static void BM_BulkModifyGather(benchmark::State& state)
{
    LoadReferenceData();
    CModelDocument doc;
    const StringList lines = MemberLines(static_cast<int>(state.range(0)), doc);
    if (lines.empty()) {
        state.SkipWithError("the synthetic tower did not load");
        return;
    }
    for (auto _ : state) {
        CBulkModifyPresenter presenter(13, lines, {});
        benchmark::DoNotOptimize(presenter.Text(0));
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.SetComplexityN(static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_BulkModifyGather)->ArgName("panels")->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

static void BM_BulkModifyApply(benchmark::State& state)
{
    LoadReferenceData();
    CModelDocument doc;
    const StringList lines = MemberLines(static_cast<int>(state.range(0)), doc);
    if (lines.empty()) {
        state.SkipWithError("the synthetic tower did not load");
        return;
    }
    CBulkModifyPresenter presenter(13, lines, {});
    presenter.SetText(presenter.FindRow("Beta"), "=+45");
    for (auto _ : state) {
        StringList out;
        std::string message;
        if (presenter.Ok(out, message) != CBulkModifyPresenter::OkResult::Lines) {
            state.SkipWithError(message.c_str());
            return;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.SetComplexityN(static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_BulkModifyApply)->ArgName("panels")->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();
