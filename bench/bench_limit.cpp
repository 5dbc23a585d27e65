// The cost of one run of the limit analysis's run loop against one assembly
// and one solve of the linear analysis, on synthetic towers of about 500 and
// 2,000 joints (truss), on one thread. Goal: a run costs at most 1.3 x
// (assembly + solve).
//
// BM_AssemblyAndSolve: per iteration the linear steps of one load case on a
// prepared engine: zeroing, CreateK, CreateX, CreateP, Solve.
// BM_LimitRun: per iteration a whole quiet run loop on a prepared limit model;
// the counter run_ms is the time of one run of the loop (iteration / runs).
// BM_LimitAnalysis: a whole limit analysis as the program runs it (set-up,
// renumbering and results included), with its collapse factor.
// BM_LimitAnalysisThreads: the same on the 2,000-joint tower on one thread and
// on 8, whose factorisations the threads share (for the busy machine:
// bench/beside_busy_processes.sh).
#include "analysis/Analysis.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Loads reach the collapse of these towers in about 20 good steps.
SyntheticTowerOptions Tower(int joints)
{
    SyntheticTowerOptions o;
    if (joints == 500) {
        o.faceDivisions = 4;
        o.panels = 30;
    } else {
        o.faceDivisions = 12;
        o.panels = 40;
    }
    o.legs = 0;
    o.loadCases = 1;
    o.limitOptions = "0.2,0.2,0.05,10,500,0.01";
    return o;
}

// The engine set up as the limit analysis sets it up before its run loop.
bool PrepareEngine(benchmark::State& state, CModelData& model)
{
    CAnalysis& engine = *model.AnalysisEngine;
    engine.Model = &model;
    engine.Config = model.GetComponentConfigurationConfig(1);
    if (!engine.Config) {
        state.SkipWithError("the synthetic tower did not generate");
        return false;
    }
    engine.QuietMode = 1;
    engine.Threads = 1; // both sides solve on one thread
    engine.CurrentLoadCaseColumn = engine.FindLimitLoadCase();
    engine.DofPerJoint = 3;
    engine.InitArrays();
    engine.OptimizeJointNumbers();
    engine.EquationCount = engine.DofPerJoint * (static_cast<int>(engine.PositionTable.size()) - 1);
    engine.AllocateP();
    return true;
}

void BM_AssemblyAndSolve(benchmark::State& state)
{
    LoadReferenceData();
    SyntheticModel tower;
    if (!tower.Load(state, Tower(static_cast<int>(state.range(0))))) return;
    if (!PrepareEngine(state, tower.model)) return;
    CAnalysis& engine = *tower.model.AnalysisEngine;
    for (auto _ : state) {
        engine.InitLoadCase(1);
        engine.CreateK();
        engine.CreateX(1, 1);
        engine.CreateP(1, 1);
        engine.Solve(1, 1, OutputLevel::Verbose);
        benchmark::DoNotOptimize(engine.X(1, 1));
    }
    state.counters["equations"] = engine.EquationCount;
    state.counters["half_band"] = engine.HalfBandwidth;
}

void BM_LimitRun(benchmark::State& state)
{
    LoadReferenceData();
    SyntheticModel tower;
    if (!tower.Load(state, Tower(static_cast<int>(state.range(0))))) return;
    if (!PrepareEngine(state, tower.model)) return;
    CAnalysis& engine = *tower.model.AnalysisEngine;
    engine.PrepareLimitModel();
    CLimitRunContext run;
    run.Quiet = true;
    run.Allocate(*engine.GetLimitModel());
    int runs = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        try {
            engine.RunLimitLoop(run);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        runs += run.Runs;
    }
    state.counters["runs_per_loop"] = runs / static_cast<double>(state.iterations());
    state.counters["run_ms"] = runs > 0 ? 1000.0 * seconds / runs : 0.0;
    state.counters["collapse"] = run.IncrementedLoadFactor;
}

// threads: the analysis's threads, 0 for every core.
void LimitAnalysis(benchmark::State& state, int threads)
{
    LoadReferenceData();
    SyntheticModel tower;
    if (!tower.Load(state, Tower(static_cast<int>(state.range(0))))) return;
    CModelData& model = tower.model;
    if (!model.GetComponentConfigurationConfig(1)) {
        state.SkipWithError("the synthetic tower did not generate");
        return;
    }
    model.AnalysisEngine->Model = &model;
    model.AnalysisEngine->Threads = threads;
    for (auto _ : state) {
        model.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
        if (!model.AnalysisEngine->ResultsValid.load()) {
            state.SkipWithError("the limit analysis failed");
            return;
        }
    }
    state.counters["runs"] = model.AnalysisEngine->LimitRuns;
    state.counters["collapse"] = model.AnalysisEngine->IncrementedLoadFactor;
}

void BM_LimitAnalysis(benchmark::State& state) { LimitAnalysis(state, 0); }
void BM_LimitAnalysisThreads(benchmark::State& state) { LimitAnalysis(state, static_cast<int>(state.range(1))); }

} // namespace

BENCHMARK(BM_AssemblyAndSolve)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LimitRun)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LimitAnalysis)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LimitAnalysisThreads)
    ->ArgsProduct({{2000}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
