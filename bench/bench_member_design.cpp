// Member design searches on the 2,000-joint synthetic tower (200 member
// groups, each given forces that rise with its panel and a design profile of
// about 60 single angles):
//
// - FullTowerSearch: the whole pass of the full tower optimisation over every
//   row. "Plain" is the plain loops on one thread (every candidate in list
//   order, no cache); the others try candidates by rising value with the
//   capacity cache on 1 to 8 threads, as the program does (a thread more for
//   each 16 rows). "EveryThread" spreads even a single row per thread.
// - WindowSearch: the member optimisation window's ranking of one group judged
//   together with three continuous groups, plain and cached likewise (a
//   thread more for each 64 candidates: with 60, the cached runs stay on one).
//
// Each run is timed alone with a steady clock. The cache is emptied before
// each run (outside the timing), as after any change of the model, except in
// WindowSearch_Kept (the window searching again before the model changes).
// The runs follow each other at once, the pool's helpers still polling from
// the run before, except in the "Asleep" runs, which start after a pause long
// enough for them to sleep (as the first search after an analysis finds them).
//
// Every run checks that its sections equal the plain loops'. The counters give
// the trial capacities worked out per run and the load average ("load1"),
// since other work on the machine slows the threaded runs.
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
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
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

// How a run is timed: back to back (the helpers of the pool still awake from
// the run before, as in the chains and rows of one search or one ranking
// after another) or after a pause long enough for them to fall asleep, as
// the first search after an analysis finds them.
// Kept: back to back with the cache kept from the run before, as when the
// window searches again before the model changes.
enum class Start { BackToBack, Asleep, Kept };

// Times `run` alone with a steady clock (setup and checks are outside), and
// reports the threads, the trial capacities worked out per run and the load
// average (other work on the machine slows the threaded runs).
template <class Setup, class Run, class Check>
void TimeRuns(benchmark::State& state, int threads, Start start, CTrialCapacityCache& cache, Setup setup, Run run,
              Check check)
{
    double capacities = 0.0;
    for (auto _ : state) {
        if (start != Start::Kept) cache.Clear();
        setup();
        if (start == Start::Asleep)
            std::this_thread::sleep_for(SearchExecution::HelperSpin + std::chrono::milliseconds(2));
        const auto begin = std::chrono::steady_clock::now();
        run();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        if (!check()) {
            state.SkipWithError("the result differs from the plain loops'");
            return;
        }
        capacities += static_cast<double>(cache.Size());
    }
    state.counters["threads"] = threads;
    state.counters["capacities"] = benchmark::Counter(capacities, benchmark::Counter::kAvgIterations);
    state.counters["load1"] = LoadAverage();
}

SearchExecution ExecutionOf(bool plain, int threads, CTrialCapacityCache& cache, CSearchThreadPool& pool,
                            bool everyThread)
{
    if (plain) return SearchExecution{};
    SearchExecution execution{threads, &cache, &pool};
    if (everyThread) execution.MinSlotsPerThread = execution.MinCandidatesPerThread = 1;
    return execution;
}

void FullTowerSearch(benchmark::State& state, bool plain, Start start = Start::BackToBack, bool everyThread = false)
{
    Fixture& f = Shared();
    if (!f.Load(state)) return;
    const int threads = plain ? 1 : static_cast<int>(state.range(0));
    CTrialCapacityCache cache;
    CSearchThreadPool pool(SearchExecution::HelperSpin);
    const SearchExecution execution = ExecutionOf(plain, threads, cache, pool, everyThread);
    std::vector<DesignMemberGroupStruct> rows;
    TimeRuns(
        state, threads, start, cache, [&] { rows = f.rows; },
        [&] { CFullTowerSearch(f.synthetic.model, f.costs, DesignSettings{}, execution).SelectSections(rows); },
        [&] {
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i].ChosenSection != f.reference[i]) return false;
            return true;
        });
    state.counters["rows"] = static_cast<double>(f.rows.size());
    state.counters["candidates"] = static_cast<double>(f.profile.Candidates.size());
}

void WindowSearch(benchmark::State& state, bool plain, Start start = Start::BackToBack, bool everyThread = false)
{
    Fixture& f = Shared();
    if (!f.Load(state)) return;
    const int threads = plain ? 1 : static_cast<int>(state.range(0));
    CTrialCapacityCache cache;
    CSearchThreadPool pool(SearchExecution::HelperSpin);
    const SearchExecution execution = ExecutionOf(plain, threads, cache, pool, everyThread);
    std::optional<CMemberDesignSearch> search;
    TimeRuns(
        state, threads, start, cache, [&] { search.emplace(f.WindowSearch(execution)); },
        [&] { search->SelectMembers(); },
        [&] {
            if (search->Ranked.size() != f.windowReference.size()) return false;
            for (std::size_t i = 0; i < search->Ranked.size(); ++i)
                if (search->Ranked[i].Section->Description != f.windowReference[i]) return false;
            return true;
        });
    state.counters["ranked"] = static_cast<double>(f.windowReference.size());
}

void BM_FullTowerSearch_Plain(benchmark::State& state) { FullTowerSearch(state, true); }
void BM_FullTowerSearch_Cached(benchmark::State& state) { FullTowerSearch(state, false); }
void BM_FullTowerSearch_Asleep(benchmark::State& state) { FullTowerSearch(state, false, Start::Asleep); }
void BM_FullTowerSearch_EveryThread(benchmark::State& state)
{
    FullTowerSearch(state, false, Start::BackToBack, true);
}
void BM_WindowSearch_Plain(benchmark::State& state) { WindowSearch(state, true); }
void BM_WindowSearch_Cached(benchmark::State& state) { WindowSearch(state, false); }
void BM_WindowSearch_Asleep(benchmark::State& state) { WindowSearch(state, false, Start::Asleep); }
void BM_WindowSearch_Kept(benchmark::State& state) { WindowSearch(state, false, Start::Kept); }
void BM_WindowSearch_EveryThread(benchmark::State& state) { WindowSearch(state, false, Start::BackToBack, true); }

} // namespace

BENCHMARK(BM_FullTowerSearch_Plain)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_FullTowerSearch_Cached)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_FullTowerSearch_Asleep)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(500);
BENCHMARK(BM_FullTowerSearch_EveryThread)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_WindowSearch_Plain)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_WindowSearch_Cached)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_WindowSearch_Asleep)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(500);
BENCHMARK(BM_WindowSearch_Kept)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_WindowSearch_EveryThread)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->UseManualTime();
