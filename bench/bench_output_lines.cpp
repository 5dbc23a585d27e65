// The analysis pane's output: a worker posts its lines to the pane's inbox and
// the user-interface thread applies them in one tick; switching the output
// level refills the shown lines from the kept ones. Both must stay linear in
// the number of lines (a verbose run of a large tower writes hundreds of
// thousands).
#include "app/ColorList.h"

#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Lines as a verbose run writes them: a third at each level, a few coloured.
std::vector<ProgressLine> MakeLines(std::size_t n)
{
    std::vector<ProgressLine> lines;
    lines.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        ProgressLine line;
        line.Text = "  Analyzing load case LC" + std::to_string(i % 97) + " of configuration " + std::to_string(i);
        line.Level = static_cast<OutputLevel>(i % 3);
        line.Colour = i % 50 == 0 ? LineColour::Red : LineColour::Black;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

// A worker thread posts every line while the user-interface thread applies what
// has arrived, tick after tick, until all are shown.
static void BM_AppendFromWorker(benchmark::State& state)
{
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::vector<ProgressLine> lines = MakeLines(n);
    for (auto _ : state) {
        CColorListModel list;
        list.SetDisplayLevel(2);
        std::thread worker([&] {
            for (const ProgressLine& line : lines) static_cast<IProgressOutput&>(list).AddLine(line);
        });
        std::size_t ticks = 0;
        while (list.Kept().size() < n) {
            list.TakePosted();
            ++ticks;
        }
        worker.join();
        benchmark::DoNotOptimize(ticks);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AppendFromWorker)->RangeMultiplier(4)->Range(12500, 200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Verbose, minimum, normal and back: each switch refills from every kept line.
static void BM_SwitchLevel(benchmark::State& state)
{
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    CColorListModel list;
    for (const ProgressLine& line : MakeLines(n))
        list.AddLine(line.Text, CColorListModel::ColourOf(line.Colour), static_cast<int>(line.Level));
    for (auto _ : state) {
        for (int level : {2, 0, 1}) {
            list.SetDisplayLevel(level);
            benchmark::DoNotOptimize(list.Shown().size());
        }
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 3 * state.range(0));
}
BENCHMARK(BM_SwitchLevel)->RangeMultiplier(4)->Range(12500, 200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
