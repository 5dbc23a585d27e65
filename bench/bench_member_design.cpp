// Member design searches on the 2,000-joint synthetic tower (200 member
// groups, each given forces that rise with its panel and a design profile of
// about 60 single angles):
//
// - FullTowerSearch: the whole pass of the full tower optimisation over every
//   row. "Plain" is the plain loops on one thread (every candidate in list
//   order, no cache); the others try candidates by rising value with the
//   capacity cache (emptied before each run, outside the timing) on 1 to 8
//   threads. "Cached" is what the program does: a thread more only for each
//   256 rows or candidates; "EveryThread" spreads even these few rows over
//   every thread, to show what waking helpers costs.
// - WindowSearch: the member optimisation window's ranking of one group judged
//   together with three continuous groups, plain and cached likewise.
//
// Every run checks that its sections equal the plain loops'. The load average
// (counter "load1") and the CPU time of all threads per run ("cpu_ms") are
// reported, since other work on the machine slows the threaded runs.
#include "analysis/RedundantDesign.h"
#include "design/SectionSearch.h"
#include "model/Body.h"
#include "model/MemberDesignProfile.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/SectionV9.h"
#include "support/SyntheticModel.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

double LoadAverage()
{
    double load = 0.0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0.0;
        std::fclose(f);
    }
    return load;
}

double ProcessCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Fixture {
    SyntheticModel synthetic;
    CMemberDesignProfile profile;
    std::vector<DesignMemberGroupStruct> rows;
    std::vector<const CSectionV9*> reference;
    std::vector<std::string> windowReference;
    CostFactorData costs;
    bool loaded = false;

    bool Load(benchmark::State& state)
    {
        if (loaded) return true;
        if (!synthetic.Load(state, SyntheticTowerOptions{})) return false;
        CModelData& model = synthetic.model;
        model.Stress = StressMethodCode::ASCE10;
        // The window designs a primary group from analysis results only: the
        // forces below stand for them.
        model.AnalysisComplete = 1;
        model.ResultsValid = 1;
        CBody* body = model.GetBody(1);
        if (!body) {
            state.SkipWithError("body 1 was not generated");
            return false;
        }
        // ESE angles of availability 1 and thickness 3/16 in or more: about 60.
        profile.SourceLine = "Profile = B; SectionFamily = ESE; Stress = 1; klr = 0; Avail = 1; Th = 0.1875;";
        profile.ParseProfile();
        profile.GetCandidateSections();
        int k = 0;
        for (int i = 1; i <= body->MemberGroupCount(); ++i) {
            CMemberGroup* group = body->MemberGroups.Get(i);
            if (!group || !group->Members || group->Members->empty()) continue;
            group->DesignProfile = &profile;
            DesignMemberGroupStruct row;
            row.Group = group;
            row.DesignProfile = &profile;
            // Forces rising down the tower, legs carrying the most.
            const double scale = (group->MType == 3 ? 4.0 : 1.0) * (1.0 + 0.5 * (k % 40));
            row.MaxCompression = 0.9 * scale;
            row.MaxTension = 0.7 * scale;
            rows.push_back(row);
            ++k;
        }
        DesignSettings settings;
        std::vector<DesignMemberGroupStruct> plain = rows;
        CFullTowerSearch(model, costs, settings).SelectSections(plain);
        for (const auto& row : plain) reference.push_back(row.ChosenSection);
        CMemberDesignSearch window = WindowSearch({});
        window.SelectMembers();
        for (const auto& result : window.Ranked) windowReference.push_back(result.Section->Description);
        loaded = true;
        return true;
    }

    // The first leg group judged with three more as its continuous groups.
    CMemberDesignSearch WindowSearch(SearchExecution execution)
    {
        CMemberDesignSearch search(synthetic.model, costs, execution);
        int legs = 0;
        for (const DesignMemberGroupStruct& row : rows) {
            if (row.Group->MType != 3 || legs == 4) continue;
            search.Groups.push_back({row.Group, row.Group->Members->front(), row.MaxTension, row.MaxCompression});
            ++legs;
        }
        return search;
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void Report(benchmark::State& state, double cpuMs, int threads)
{
    state.counters["threads"] = threads;
    state.counters["load1"] = LoadAverage();
    state.counters["cpu_ms"] =
        benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

void FullTowerSearch(benchmark::State& state, bool plain, bool everyThread = false)
{
    Fixture& f = Shared();
    if (!f.Load(state)) return;
    const int threads = plain ? 1 : static_cast<int>(state.range(0));
    CTrialCapacityCache cache;
    CSearchThreadPool pool;
    SearchExecution execution = plain ? SearchExecution{} : SearchExecution{threads, &cache, &pool};
    if (everyThread) execution.MinSlotsPerThread = 1;
    double cpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        cache.Clear();
        std::vector<DesignMemberGroupStruct> rows = f.rows;
        state.ResumeTiming();
        const double start = ProcessCpuMs();
        CFullTowerSearch(f.synthetic.model, f.costs, DesignSettings{}, execution).SelectSections(rows);
        cpu += ProcessCpuMs() - start;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].ChosenSection != f.reference[i]) {
                state.SkipWithError("a section differs from the plain loops'");
                return;
            }
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(f.rows.size());
    state.counters["candidates"] = static_cast<double>(f.profile.Candidates.size());
    Report(state, cpu, threads);
}

void WindowSearch(benchmark::State& state, bool plain, bool everyThread = false)
{
    Fixture& f = Shared();
    if (!f.Load(state)) return;
    const int threads = plain ? 1 : static_cast<int>(state.range(0));
    CTrialCapacityCache cache;
    CSearchThreadPool pool;
    SearchExecution execution = plain ? SearchExecution{} : SearchExecution{threads, &cache, &pool};
    if (everyThread) execution.MinSlotsPerThread = 1;
    double cpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        cache.Clear();
        CMemberDesignSearch search = f.WindowSearch(execution);
        state.ResumeTiming();
        const double start = ProcessCpuMs();
        search.SelectMembers();
        cpu += ProcessCpuMs() - start;
        if (search.Ranked.size() != f.windowReference.size()) {
            state.SkipWithError("the ranking differs from the plain loops'");
            return;
        }
        for (std::size_t i = 0; i < search.Ranked.size(); ++i)
            if (search.Ranked[i].Section->Description != f.windowReference[i]) {
                state.SkipWithError("the ranking differs from the plain loops'");
                return;
            }
    }
    Report(state, cpu, threads);
}

void BM_FullTowerSearch_Plain(benchmark::State& state) { FullTowerSearch(state, true); }
void BM_FullTowerSearch_Cached(benchmark::State& state) { FullTowerSearch(state, false); }
void BM_FullTowerSearch_EveryThread(benchmark::State& state) { FullTowerSearch(state, false, true); }
void BM_WindowSearch_Plain(benchmark::State& state) { WindowSearch(state, true); }
void BM_WindowSearch_Cached(benchmark::State& state) { WindowSearch(state, false); }
void BM_WindowSearch_EveryThread(benchmark::State& state) { WindowSearch(state, false, true); }

} // namespace

BENCHMARK(BM_FullTowerSearch_Plain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullTowerSearch_Cached)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullTowerSearch_EveryThread)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowSearch_Plain)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WindowSearch_Cached)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WindowSearch_EveryThread)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();
