// The leg optimisation of 12 legs over 60 main-leg and 60 diagonal candidates:
// the plain walk of every combination (one leg after another), and the cached
// search of the run on 1, 2, 4 and 8 threads. Every run checks that each leg's
// design equals the plain walk's. The machine's load average is reported with
// each run (the counter "load1"), since other work on the machine slows the
// threaded runs, and so is the CPU time of all threads per run.
#include "design/legdesigner/LegDesignModel.h"
#include "design/legdesigner/LegDesignerLeg.h"
#include "design/legdesigner/LegOptimization.h"
#include "model/LegPatternData.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "model/SectionDataV9.h"
#include "model/SectionV9.h"
#include "model/Services.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <sys/resource.h>
#include <memory>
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

// The time of legs searched one after another in order on `threads` threads,
// each leg going to the first thread that is free (as the run hands them out):
// the best the threads can do with whole legs as the unit of work.
double ListScheduleMs(const std::vector<double>& legMs, int threads)
{
    std::vector<double> free(static_cast<std::size_t>(threads), 0.0);
    for (double ms : legMs) {
        const auto first = std::min_element(free.begin(), free.end());
        *first += ms;
    }
    return *std::max_element(free.begin(), free.end());
}

// CPU time of the whole process (every thread), milliseconds.
double ProcessCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// 60 sections spread evenly over a sorted list (so still sorted).
std::vector<const CSectionV9*> Spread(const std::vector<const CSectionV9*>& all, std::size_t count)
{
    std::vector<const CSectionV9*> out;
    for (std::size_t i = 0; i < count && !all.empty(); ++i) out.push_back(all[i * all.size() / count]);
    return out;
}

struct Fixture {
    CModelData model;
    std::unique_ptr<CLegDesignModel> view;
    std::vector<std::unique_ptr<CLegDesignerLeg>> legs;
    std::vector<const CSectionV9*> legCandidates, diagonalCandidates;
    LegOptimizationData limits;
    std::vector<LegOptimizationChoice> reference;

    Fixture()
    {
        model.Clear();
        model.ResetDefaults();
        for (const char* line : {"General Info = Bench; SType = Standard; Stress = ASCE10;",
                                 "Dead Load Factors = 1.15, 1.25, 1.15; Worker Load = 250; Worker SF = 1.5;",
                                 "Redundant = Def; Section = L2x2x3/16; MAT = 1;",
                                 "Redundant = R2; Section = L2-1/2x2-1/2x3/16; MAT = 1;",
                                 "Redundant = R3; Section = L3x3x3/16; MAT = 1;",
                                 "Redundant = R4; Section = L4x4x1/4; MAT = 1;"})
            model.ParseLine(line);
        view = std::make_unique<CLegDesignModel>(model);
        limits.LegSection = "All";
        limits.DiagonalSection = "All";
        limits.MaxStress = 1.0;
        std::vector<const CSectionV9*> all;
        BuildCandidateSectionList(*view, "All", all, false);
        legCandidates = Spread(all, 60);
        all.clear();
        BuildCandidateSectionList(*view, "All", all, true);
        diagonalCandidates = Spread(all, 60);
        for (int i = 0; i < 12; ++i) {
            auto leg = std::make_unique<CLegDesignerLeg>(view.get());
            CLegDesignCalc& c = leg->Calc;
            c.SetText(CLegDesignCalc::kName, "L" + std::to_string(5 * (i + 1)));
            c.TopHeight = 0;
            c.Height = 5.0 * (i + 1);
            c.BottomHeight = 0;
            c.StubHeight = 1.5;
            c.Width = 1.0 + 0.1 * i;
            c.Slope = 6.0;
            c.StressMethod = view->StressMethod();
            c.WeightFactor = view->LegWeightFactor();
            c.LegForce = 80.0 + 10.0 * i;
            c.DiagonalForce = 4.0 + 0.5 * i;
            c.LegMaterialNumber = 2;
            c.DiagonalMaterialNumber = 1;
            c.LegPatternName = LegPatternNameOf(i % 2);
            c.DiagonalPatternName = DiagonalPatternNameOf(i % 4);
            c.LegRedundantLabels = {"R2"};
            c.Stagger = i % 3 == 0;
            c.Reset();
            legs.push_back(std::move(leg));
        }
        for (const auto& leg : legs) {
            auto copy = leg->MakeWorkingCopy();
            COptimizeLeg search(legCandidates, diagonalCandidates, limits, *copy);
            search.Optimize();
            reference.push_back(search.Choice());
        }
    }
    std::vector<CLegDesignerLeg*> Legs() const
    {
        std::vector<CLegDesignerLeg*> out;
        for (const auto& leg : legs) out.push_back(leg.get());
        return out;
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_LegOptimisationPlain(benchmark::State& state)
{
    Fixture& f = Shared();
    state.counters["load1"] = LoadAverage();
    long long trials = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < f.legs.size(); ++i) {
            auto copy = f.legs[i]->MakeWorkingCopy();
            COptimizeLeg search(f.legCandidates, f.diagonalCandidates, f.limits, *copy);
            search.OptimizePlain();
            trials += search.Trials();
            if (!(search.Choice() == f.reference[i])) state.SkipWithError("the plain walk differs from the search");
        }
    }
    state.counters["trials"] = static_cast<double>(trials);
}

// The cached search as the run performs it: legs side by side on the given
// threads, each with its own scratch records, on threads kept from one run to
// the next as the designer keeps them (the run's own candidate lists would be
// the full "All" lists; this keeps to the fixture's 60 + 60). The working
// copies are made in each run, as the run makes them.
void BM_LegOptimisationCached(benchmark::State& state)
{
    Fixture& f = Shared();
    const int threads = static_cast<int>(state.range(0));
    state.counters["load1"] = LoadAverage();
    CLegSearchThreads pool;
    // On one thread, each leg's time (between one leg's end and the next's).
    std::vector<double> legMs(f.legs.size(), 0.0);
    using Clock = std::chrono::steady_clock;
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        std::vector<std::unique_ptr<CLegDesignerLeg>> copies;
        std::vector<CLegDesignerLeg*> legs;
        for (const auto& leg : f.legs) {
            copies.push_back(leg->MakeWorkingCopy());
            legs.push_back(copies.back().get());
        }
        std::vector<LegOptimizationChoice> chosen(legs.size());
        std::vector<long long> sections(legs.size(), 0);
        Clock::time_point last = Clock::now();
        OptimizeLegsSideBySide(pool, f.legCandidates, f.diagonalCandidates, f.limits, legs, threads, {},
                               [&](std::size_t i) {
                                   if (threads == 1) {
                                       const Clock::time_point now = Clock::now();
                                       legMs[i] += std::chrono::duration<double, std::milli>(now - last).count();
                                       last = now;
                                   }
                                   // The search object is gone by now; its choice is in the copy.
                                   const CLegDesignCalc& c = legs[i]->Calc;
                                   chosen[i].LegBracePoints = c.LegBracePoints;
                                   chosen[i].DiagonalBracePoints = c.DiagonalBracePoints;
                                   chosen[i].LegRedundants = c.LegRedundantLabels;
                                   chosen[i].DiagonalRedundants = c.DiagonalRedundantLabels;
                                   sections[i] = c.LegSectionId * 100000LL + c.DiagonalSectionId;
                               });
        for (std::size_t i = 0; i < legs.size(); ++i) {
            const LegOptimizationChoice& r = f.reference[i];
            const bool same = r.LegSection && r.DiagonalSection &&
                              sections[i] == r.LegSection->SectionId * 100000LL + r.DiagonalSection->SectionId &&
                              chosen[i].LegBracePoints == r.LegBracePoints &&
                              chosen[i].DiagonalBracePoints == r.DiagonalBracePoints &&
                              chosen[i].LegRedundants == r.LegRedundants &&
                              chosen[i].DiagonalRedundants == r.DiagonalRedundants;
            if (!same) state.SkipWithError("a threaded search differs");
        }
    }
    // CPU of every thread per run: equal on any thread count when the threads
    // waste nothing, whatever share of the machine the run gets.
    state.counters["cpu_ms_all_threads"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["threads"] = threads;
    if (threads == 1 && state.iterations() > 0) {
        // How far whole legs can be spread: the longest leg's share of the
        // total, and the speedup of handing the legs out in order on 8 threads.
        const double total = std::accumulate(legMs.begin(), legMs.end(), 0.0);
        state.counters["longest_leg_share"] = *std::max_element(legMs.begin(), legMs.end()) / total;
        state.counters["leg_bound_8"] = total / ListScheduleMs(legMs, 8);
    }
    state.counters["threads_started"] = pool.StartedThreads();
}

} // namespace

BENCHMARK(BM_LegOptimisationPlain)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LegOptimisationCached)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
