/*
 * Prepares what the benchmarks time: a synthetic tower read into a model, its regenerated
 * configurations, a finished analysis and a bare band matrix. The functions that can fail mark the
 * benchmark state as skipped and return false, so a caller has to stop on false.
 */
#include "support/SyntheticModel.h"

#include "analysis/Analysis.h"
#include "analysis/BandMatrix.h"
#include "model/ComponentConfiguration.h"

#include <random>

bool LoadTowerText(benchmark::State& state, CModelFile& file, const std::string& text)
{
    if (file.LoadBytes(text, "synthetic.quarb")) return true;
    state.SkipWithError("the synthetic tower did not load");
    return false;
}

void SyntheticModel::RegenerateConfigurations(benchmark::State& state)
{
    state.PauseTiming();
    file.RebuildModel();
    state.ResumeTiming();
    model.GenerateAllComponentConfigurations();
    benchmark::DoNotOptimize(model.ConfigurationCount());
}

SyntheticTowerOptions TowerOfJoints(int joints)
{
    SyntheticTowerOptions o;
    // For 2,000 joints: 12 divisions, 48 joints per level, 2000 / 48 = 41 levels, so 40 panels and
    // 1,968 joints.
    o.faceDivisions = joints <= 500 ? 4 : joints <= 2000 ? 12 : 20;
    // 4 x faceDivisions joints per level, panels + 1 levels.
    o.panels = joints / (4 * o.faceDivisions) - 1;
    o.legs = 2;
    o.loadCases = 3;
    return o;
}

void SetTowerCounters(benchmark::State& state, const SyntheticTowerOptions& options)
{
    const SyntheticTowerCounts counts = CountSyntheticTower(options);
    state.counters["joints"] = counts.jointsPerBody;
    state.counters["members"] = counts.membersPerBody;
    state.counters["configs"] = counts.configurations;
}

bool AnalyseTower(benchmark::State& state, CModelData& model, int threads)
{
    model.AnalysisEngine->Model = &model;
    model.AnalysisEngine->Threads = threads;
    model.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
    if (model.AnalysisEngine->ResultsValid.load()) return true;
    state.SkipWithError("the analysis failed");
    return false;
}

bool GeneratedAndAnalysed(benchmark::State& state, CModelData& model, int threads)
{
    const int n = model.ComponentConfigurationCount();
    if (n == 0 || !model.GetComponentConfiguration(n)) {
        state.SkipWithError("the synthetic tower did not generate");
        return false;
    }
    return AnalyseTower(state, model, threads);
}

void MakeBand(CBandMatrix& K, int n, int hb)
{
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    K.Allocate(n, hb);
    for (int i = 1; i <= n; ++i) {
        // A full row has at most 2 (hb - 1) entries beside the diagonal, each no larger than 1 in
        // size, so 2 hb exceeds their sum and the factorisation meets no zero pivot.
        K(i, 1) = 2.0 * hb;
        for (int j = 2; j <= hb && i + j - 1 <= n; ++j) K(i, j) = u(rng);
    }
}
