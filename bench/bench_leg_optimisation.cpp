// The leg optimisation of 12 legs over 60 main-leg and 60 diagonal candidates:
// the plain walk of every combination (one leg after another), and the cached
// search of the run on 1, 2, 4 and 8 threads. Every run checks that each leg's
// design equals the plain walk's. The machine's load average is reported with
// each run (the counter "load1"), since other work on the machine slows the
// threaded runs.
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

#include <atomic>
#include <cstdio>
#include <thread>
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
// threads, each with its own scratch records (the run's own candidate lists
// would be the full "All" lists; this keeps to the fixture's 60 + 60).
void BM_LegOptimisationCached(benchmark::State& state)
{
    Fixture& f = Shared();
    const int threads = static_cast<int>(state.range(0));
    state.counters["load1"] = LoadAverage();
    long long trials = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<CLegDesignerLeg>> copies;
        for (const auto& leg : f.legs) copies.push_back(leg->MakeWorkingCopy());
        std::vector<COptimizeLeg> searches;
        searches.reserve(copies.size());
        for (auto& copy : copies) searches.emplace_back(f.legCandidates, f.diagonalCandidates, f.limits, *copy);
        std::atomic<std::size_t> next{0};
        const int trialThreads = std::max(1, threads / static_cast<int>(copies.size()));
        {
            std::vector<std::jthread> pool;
            for (int t = 0; t < std::min<int>(threads, static_cast<int>(copies.size())); ++t)
                pool.emplace_back([&] {
                    for (std::size_t i = next++; i < searches.size(); i = next++) searches[i].Optimize(trialThreads);
                });
        }
        for (std::size_t i = 0; i < searches.size(); ++i) {
            trials += searches[i].Trials();
            if (!(searches[i].Choice() == f.reference[i])) state.SkipWithError("a threaded search differs");
        }
    }
    state.counters["trials"] = static_cast<double>(trials);
    state.counters["threads"] = threads;
}

} // namespace

BENCHMARK(BM_LegOptimisationPlain)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LegOptimisationCached)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
