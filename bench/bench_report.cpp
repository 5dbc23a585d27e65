// The report sections that echo the model and its loads, on synthetic towers
// of about 2,000 and 5,000 joints (one body on pinned supports, one
// configuration) with 40 load cases. Beside the tower's own joint loads every
// fourth joint carries a joint load and every fortieth a V-string load in
// every load case, and every eighth joint a wind load, so that the joint-load
// tables have rows to find. The goal: 5,000 joints within three times the
// time of 2,000 (the loads of a joint are found through tables by joint label,
// not by a scan per joint).
//
// The whole analysis report (all 21 sections of the "Analysis Report" after an
// analysis) against the analysis itself, on the same towers of about 2,000 and
// 5,000 joints with 40 load cases and two leg extensions (so several
// configurations): BM_Analysis times the linear analysis (one thread), and
// BM_WholeAnalysisReport the report of its results. The goal: the report
// takes less time than the analysis.
#include "analysis/Analysis.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/JointLoad.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "model/VStringLoad.h"
#include "reports/Report.h"
#include "reports/ReportChoice.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

namespace {

SyntheticTowerOptions Tower(int panels)
{
    SyntheticTowerOptions o;
    o.panels = panels;
    o.legs = 0;
    o.loadCases = 40;
    return o;
}

// The generated tower with the extra loads, built once per size.
SyntheticModel* LoadedTower(benchmark::State& state, int panels)
{
    static std::map<int, std::unique_ptr<SyntheticModel>> towers;
    auto& tower = towers[panels];
    if (!tower) {
        LoadReferenceData();
        auto made = std::make_unique<SyntheticModel>();
        if (!made->Load(state, Tower(panels))) return nullptr;
        CModelData& model = made->model;
        model.GenerateAllComponentConfigurations();
        for (int c = 1; c <= model.ComponentConfigurationCount(); ++c) {
            CConfig* config = model.GetComponentConfiguration(c)->GetConfig();
            config->GetDeadLoads();
            CWindLoadCalcData& wind = config->GetWindLoads();
            for (int lc = 1; lc <= model.LoadCaseCount(); ++lc) {
                const std::string label = model.GetLoadCaseLabel(static_cast<std::uint16_t>(lc));
                int k = 0;
                for (const auto& joint : config->Joints) {
                    ++k;
                    if (k % 4 == 0) {
                        CJointLoad* load = config->JointLoads.Emplace();
                        load->JointLoad = label;
                        load->Joint = joint->Joint;
                        load->FX = 0.125 * lc;
                        load->FZ = -0.5;
                        load->Inc[2] = 1;
                    }
                    if (k % 40 == 0) {
                        CVStringLoad* load = config->VStringLoads.Emplace();
                        load->VStringLoad = label;
                        load->Jnt1 = joint->Joint;
                        load->Jnt2 = config->Joints.Get(k - 1)->Joint;
                        load->PZ = -2.0;
                        load->JointForces[2] = -1.0;
                        load->JointForces[5] = -1.0;
                    }
                    if (k % 8 == 0) wind.AddLoad(lc, joint->Joint, 0.25, 0.0);
                }
            }
        }
        tower = std::move(made);
    }
    return tower.get();
}

void BM_ModelAndLoadSections(benchmark::State& state)
{
    const int panels = static_cast<int>(state.range(0));
    SyntheticModel* tower = LoadedTower(state, panels);
    if (!tower) return;
    CReport report;
    report.Path = (std::filesystem::temp_directory_path() / Format("bench_report_%d.rpt", panels)).string();
    report.Model = &tower->model;
    tower->file.GetAllLines(report.InputLines);
    ReportFlags& f = report.Flags;
    f.CoverPage = f.InputFile = f.Joints = f.Members = f.SectionProperties = f.MaterialProperties = f.Supports = 1;
    f.MemberDetails = f.JointLoads = f.VStringLoads = f.WindPanels = f.WindLoadsByJoint = f.AnalysisLog = 1;
    f.MemberCapacities = f.LimitConstantLoads = f.LimitIncrementedLoads = 1;
    tower->model.Config = 1;
    tower->model.LC = "LC1";
    report.OpenWhenDone = false;
    for (auto _ : state) report.CreateReport(nullptr);
    const CConfig* config = tower->model.GetComponentConfiguration(1)->GetConfig();
    state.counters["joints"] = config->JointCount();
    state.counters["members"] = config->MemberCount();
    state.counters["joint_loads"] = config->JointLoadCount();
    state.counters["load_cases"] = tower->model.LoadCaseCount();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(report.Path));
    std::filesystem::remove(report.Path);
}

// The tower of the analysis and report comparison: 2,000 or 5,000 joints.
SyntheticTowerOptions AnalysedTower(int joints)
{
    SyntheticTowerOptions o;
    o.faceDivisions = joints <= 2000 ? 12 : 20;
    o.panels = joints <= 2000 ? 40 : 62;
    o.loadCases = 40;
    o.legs = 2;
    return o;
}

// The analysed tower, built and analysed once per size.
SyntheticModel* AnalysedModel(benchmark::State& state, int joints)
{
    static std::map<int, std::unique_ptr<SyntheticModel>> towers;
    auto& tower = towers[joints];
    if (!tower) {
        LoadReferenceData();
        auto made = std::make_unique<SyntheticModel>();
        if (!made->Load(state, AnalysedTower(joints))) return nullptr;
        CModelData& model = made->model;
        model.GenerateAllComponentConfigurations();
        model.AnalysisEngine->Model = &model;
        model.AnalysisEngine->Threads = 1;
        model.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
        if (!model.ResultsValid) {
            state.SkipWithError("the analysis failed");
            return nullptr;
        }
        tower = std::move(made);
    }
    return tower.get();
}

void BM_Analysis(benchmark::State& state)
{
    const int joints = static_cast<int>(state.range(0));
    SyntheticModel* tower = AnalysedModel(state, joints);
    if (!tower) return;
    CModelData& model = tower->model;
    for (auto _ : state) {
        model.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
        if (!model.ResultsValid) {
            state.SkipWithError("the analysis failed");
            return;
        }
    }
    state.counters["joints"] = model.GetComponentConfiguration(1)->GetConfig()->JointCount();
    state.counters["configurations"] = model.ComponentConfigurationCount();
}

void BM_WholeAnalysisReport(benchmark::State& state)
{
    const int joints = static_cast<int>(state.range(0));
    SyntheticModel* tower = AnalysedModel(state, joints);
    if (!tower) return;
    CReport report;
    report.Path = (std::filesystem::temp_directory_path() / Format("bench_whole_report_%d.rpt", joints)).string();
    report.Model = &tower->model;
    tower->file.GetAllLines(report.InputLines);
    CReportChoice choice(ReportKind::Analysis, true);
    choice.TickAll();
    report.Flags = choice.Flags();
    report.OpenWhenDone = false;
    for (auto _ : state) report.CreateReport(nullptr);
    state.counters["joints"] = tower->model.GetComponentConfiguration(1)->GetConfig()->JointCount();
    state.counters["configurations"] = tower->model.ComponentConfigurationCount();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(report.Path));
    std::filesystem::remove(report.Path);
}

} // namespace

// 40 panels: about 2,000 joints; 104 panels: about 5,000.
BENCHMARK(BM_ModelAndLoadSections)->Arg(40)->Arg(104)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analysis)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WholeAnalysisReport)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
