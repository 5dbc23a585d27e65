#pragma once
// Synthetic towers read, generated and analysed for the benchmarks, and the
// setup the benchmark programs share.

#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

#include <string>

class CBandMatrix;

// Loads a model text into the file's model; false, with the benchmark marked as
// skipped, when it does not load.
bool LoadTowerText(benchmark::State& state, CModelFile& file, const std::string& text);

struct SyntheticModel {
    CModelData model;
    CModelFile file{&model};

    // False, with the benchmark marked as skipped, when the text does not load.
    bool Load(benchmark::State& state, const SyntheticTowerOptions& options)
    {
        return LoadTowerText(state, file, MakeSyntheticTower(options));
    }
    // Rebuilds the model from its lines outside the timed part, then generates
    // every configuration (timed).
    void RegenerateConfigurations(benchmark::State& state);
};

// A tower of about `joints` joints per body: 4 x faceDivisions joints per level
// (4 divisions up to 500 joints, 12 up to 2,000, 20 above), as many levels as
// fit, two leg extensions (so two configurations) and 3 load cases.
SyntheticTowerOptions TowerOfJoints(int joints);

// The joints and members per body and the configurations, as counters.
void SetTowerCounters(benchmark::State& state, const SyntheticTowerOptions& options);

// The analysis of every configuration of the model on that many threads; false,
// with the benchmark marked as skipped, when it gives no valid results.
bool AnalyseTower(benchmark::State& state, CModelData& model, int threads);
// The same when the model has generated its last configuration first.
bool GeneratedAndAnalysed(benchmark::State& state, CModelData& model, int threads);

// A stiffness-like band of n equations and half-bandwidth hb: diagonally
// dominant, symmetric, the same numbers on every call.
void MakeBand(CBandMatrix& K, int n, int hb);
