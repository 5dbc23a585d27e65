#pragma once
// A model read from a synthetic tower's text, for the benchmarks.

#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

struct SyntheticModel {
    CModelData model;
    CModelFile file{&model};

    // False, with the benchmark marked as skipped, when the text does not load.
    bool Load(benchmark::State& state, const SyntheticTowerOptions& options)
    {
        if (file.LoadBytes(MakeSyntheticTower(options), "synthetic.quarb")) return true;
        state.SkipWithError("the synthetic tower did not load");
        return false;
    }
};
