// Reading numbers out of record text: the innermost step of every model load.
#include "model/NumberText.h"

#include <benchmark/benchmark.h>

static void BM_ParseLeadingDouble(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(ParseLeadingDouble(" 123.456789"));
}
BENCHMARK(BM_ParseLeadingDouble);
