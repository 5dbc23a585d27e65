// Reading the model text and generating its configurations, for synthetic
// truss towers of about 2,000, 5,000 and 16,000 joints (the shapes of
// bench_scaling, two leg extensions, so two configurations), written with
// symmetry codes or with every joint and member as a record of its own
// ("explicit": about 65,000 lines at 16,000 joints). Each benchmark reports
// its growth with the number of lines (read) or members (generation).
#include "model/ComponentConfiguration.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LoadRecords.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticModel.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

SyntheticTowerOptions Tower(int joints, bool explicitRecords)
{
    SyntheticTowerOptions o = TowerOfJoints(joints);
    o.explicitRecords = explicitRecords;
    return o;
}

// Arguments: joints per body, explicit (0/1).
void BM_ReadModelText(benchmark::State& state)
{
    LoadReferenceData();
    const std::string text = MakeSyntheticTower(Tower(static_cast<int>(state.range(0)), state.range(1) != 0));
    for (auto _ : state) {
        CModelData model;
        CModelFile file(&model);
        if (!LoadTowerText(state, file, text)) return;
        benchmark::DoNotOptimize(model.ComponentConfigurationCount());
    }
    const auto lines = std::count(text.begin(), text.end(), '\n');
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["us_per_line"] =
        benchmark::Counter(static_cast<double>(lines) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
    state.SetComplexityN(lines);
}
BENCHMARK(BM_ReadModelText)
    ->ArgNames({"joints", "explicit"})
    ->ArgsProduct({{2000, 5000, 16000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Every configuration, after a rebuild of the model from its lines (not timed).
void BM_GenerateConfigurations(benchmark::State& state)
{
    LoadReferenceData();
    const SyntheticTowerOptions o = Tower(static_cast<int>(state.range(0)), state.range(1) != 0);
    SyntheticModel tower;
    if (!tower.Load(state, o)) return;
    for (auto _ : state) tower.RegenerateConfigurations(state);
    const SyntheticTowerCounts counts = CountSyntheticTower(o);
    const double members = static_cast<double>(counts.membersPerBody) * counts.configurations;
    state.counters["members"] = members;
    state.counters["us_per_member"] = benchmark::Counter(
        members * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(static_cast<std::int64_t>(members));
}
// At least two seconds each: a single run of the largest tower mostly measures
// the first touch of fresh memory.
BENCHMARK(BM_GenerateConfigurations)
    ->ArgNames({"joints", "explicit"})
    ->ArgsProduct({{2000, 5000, 16000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Complexity(benchmark::oN);

// The record readers alone, over lines of the kinds a tower has most of (argument: 0 joints,
// 1 members, 2 joint loads, 3 member groups), each line read into a new record.
void BM_ReadRecordLines(benchmark::State& state)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= 1000; ++n) {
        const std::string i = std::to_string(n);
        if (state.range(0) == 0)
            lines.push_back("Joint = " + i + "; ICD = 2; X = " + i + ".125; Y = -3.5; Z = 120.75; SJ = 4,5; / j" + i);
        else if (state.range(0) == 1)
            lines.push_back("Member = M" + i + "; IQ = 3; JtA = " + i + "; JtB = 7; RelA = 101; Beta = 45;");
        else if (state.range(0) == 2)
            lines.push_back("Joint Load = LC1; Joint = " + i + "; FX = 1.5; FY = -2; FZ = 3.25; Inc = 1,0,1;");
        else
            lines.push_back("Member Group = G" + i + "; MType = 2; Section = L3x3x1/4; Mat = 1; Eq = UC; Lx = 4; "
                            "Jtx = 1,2; Bolt = A325, 2, 1, 1; TO = T;");
    }
    for (auto _ : state) {
        for (const std::string& line : lines) {
            if (state.range(0) == 0) benchmark::DoNotOptimize(ParseJointLine(line, 1));
            else if (state.range(0) == 1) benchmark::DoNotOptimize(ParseMemberLine(line, 1));
            else if (state.range(0) == 2) benchmark::DoNotOptimize(ParseJointLoadLine(line));
            else benchmark::DoNotOptimize(ParseMemberGroupLine(line, 1));
        }
    }
    state.counters["ns_per_line"] = benchmark::Counter(
        static_cast<double>(lines.size()) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadRecordLines)->ArgName("kind")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
