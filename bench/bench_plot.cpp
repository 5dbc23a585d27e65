// The plot pass for one rotation step: projecting a synthetic tower's display
// list and resolving its drawing records, joint and member labels on. The
// goal is a 60 Hz frame (16 ms) at 5,000 joints, growing linearly with the
// items.
#include "analysis/Analysis.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"
#include "view/MainViewState.h"
#include "view/Plot.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

// A square lattice tower: four legs tapering upward, a horizontal ring and an
// X-brace on each face at every level. joints = 4 * levels.
void BuildTower(C3DPlot& plot, int joints)
{
    const int levels = joints / 4;
    std::vector<Vertex*> ring[2];
    int label = 0;
    for (int level = 0; level < levels; ++level) {
        const float z = level * 60.0f;
        const float half = 240.0f - 180.0f * level / std::max(levels - 1, 1);
        std::vector<Vertex*>& now = ring[level % 2];
        std::vector<Vertex*>& below = ring[(level + 1) % 2];
        now.clear();
        const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        for (const auto& c : corners) {
            Vertex* v = plot.AddVertex(c[0], c[1], z, nullptr, 0);
            now.push_back(v);
            plot.AddObject(std::make_unique<C3DLabel>(v, std::to_string(++label), 1));
        }
        for (int i = 0; i < 4; ++i) {
            Vertex* a = now[i];
            Vertex* b = now[(i + 1) % 4];
            plot.AddObject(std::make_unique<C3DLine>(a, b, a));
            if (level == 0) continue;
            Vertex* la = below[i];
            Vertex* lb = below[(i + 1) % 4];
            plot.AddObject(std::make_unique<C3DLine>(la, a, la));
            plot.AddObject(std::make_unique<C3DLine>(la, b, la));
            plot.AddObject(std::make_unique<C3DLine>(lb, a, lb));
            plot.AddObject(std::make_unique<C3DLineLabel>(la, a, "L" + std::to_string(level), 1));
        }
    }
}

void BM_PlotRotationStep(benchmark::State& state)
{
    C3DPlot plot;
    BuildTower(plot, static_cast<int>(state.range(0)));
    CFixedTextMeasure measure(8, 16);
    const DeviceRect rect{0, 0, 1200, 900};
    plot.Project();
    plot.Draw(measure, rect);
    std::size_t records = 0;
    for (auto _ : state) {
        plot.A += 1;
        plot.projectionDirty = 1;
        plot.extentsDirty = 1;
        plot.Project();
        const DeviceDrawing drawing = plot.Draw(measure, rect);
        records = drawing.items.size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["items"] = static_cast<double>(plot.Items().size());
    state.counters["records"] = static_cast<double>(records);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlotRotationStep)->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The display list build (UpdatePlotData) of the synthetic tower's first
// configuration: undeflected, or after an analysis with both shapes, force
// colours and joint and force labels. The goal
// is the undeflected build within a 60 Hz frame (16 ms) at 5,000 joints,
// growing linearly from 500.
void UpdatePlotDataRun(benchmark::State& state, bool analysed)
{
    LoadReferenceData();
    const int joints = static_cast<int>(state.range(0));
    SyntheticTowerOptions o = TowerOfJoints(joints);
    o.legs = 0;
    CModelData model;
    CModelFile file(&model);
    if (!LoadTowerText(state, file, MakeSyntheticTower(o))) return;
    C3DPlot plot;
    CMainViewState view(plot);
    view.SetModel(&model);
    view.ResetAll();
    if (analysed) {
        model.AnalysisEngine->Model = &model;
        model.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
        if (!model.AnalysisEngine->ResultsValid.load()) {
            state.SkipWithError("the analysis failed");
            return;
        }
        view.options.DeflectedShape = 2;
        view.options.ForceStress_Force_Stress = 1;
        view.options.ForceStress_Show_Ranges = 1;
        view.options.Joint_Label_All = 1;
        view.options.UpdateDerived();
    }
    view.UpdatePlotData();
    if (!view.GetCurrentConfig()) {
        state.SkipWithError("no configuration");
        return;
    }
    for (auto _ : state) {
        view.UpdatePlotData();
        benchmark::DoNotOptimize(plot.Items().size());
    }
    state.counters["joints"] = view.GetCurrentConfig()->JointCount();
    state.counters["items"] = static_cast<double>(plot.Items().size());
    state.SetComplexityN(view.GetCurrentConfig()->JointCount());
}
void BM_UpdatePlotDataUndeflected(benchmark::State& state) { UpdatePlotDataRun(state, false); }
void BM_UpdatePlotDataAnalysed(benchmark::State& state) { UpdatePlotDataRun(state, true); }
BENCHMARK(BM_UpdatePlotDataUndeflected)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_UpdatePlotDataAnalysed)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace
