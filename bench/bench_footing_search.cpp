// The two lowest-weight footing searches on 1, 2, 4 and 8 threads: the grillage
// footing with the tool's default inputs, ranges and families over the embedded
// section catalogue, and the plate footing with its defaults. Each run checks
// that the design found equals the one found on one thread.
#include "footing/GrillageFootingOptimization.h"
#include "footing/PlateFootingOptimization.h"
#include "model/ReferenceData.h"
#include "model/Services.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

// Quiet profile: the defaults, nothing kept.
class EmptyProfile : public IProfileService {
public:
    // Handing back the caller's fallback keeps settings saved on the machine out of the benchmark,
    // so every run searches the same ranges.
    std::string GetString(const std::string&, const std::string&, const std::string& fallback) override { return fallback; }
    void WriteString(const std::string&, const std::string&, const std::string&) override {}
    int GetInt(const std::string&, const std::string&, int fallback) override { return fallback; }
    void WriteInt(const std::string&, const std::string&, int) override {}
};

// The profile is declared first and so destroyed last: the installed services hold a plain pointer
// to it while the tool and search exist.
struct GrillageCase {
    EmptyProfile profile;
    std::unique_ptr<CGrillageFootingForm> tool;
    CGrillageFootingCapacity design;
    std::unique_ptr<CGrillageFootingOptimization> search;
    std::optional<GrillageDesign> reference;
    GrillageCase()
    {
        // Services go in before the form is made and its pages load, so settings read through the
        // profile service already resolve to their defaults.
        ServiceSet services;
        services.profile = &profile;
        InstallServices(services);
        tool = std::make_unique<CGrillageFootingForm>(GetSectionDatabase());
        tool->LoadPages();
        // The search is constructed from this capacity object, so it has to be filled from the
        // loaded pages first.
        tool->FillCapacity(design);
        search = std::make_unique<CGrillageFootingOptimization>(tool->CatalogueList, design);
        search->LoadSettings();
        // A default-constructed stop token can never request a stop, so the one-thread reference
        // search is not cut short by it.
        reference = search->FindBestDesign(1, std::stop_token());
    }
};

struct PlateCase {
    EmptyProfile profile;
    std::unique_ptr<CPlateFootingForm> tool;
    std::unique_ptr<CPlateFootingOptimization> search;
    std::optional<PlateDesign> reference;
    PlateCase()
    {
        ServiceSet services;
        services.profile = &profile;
        InstallServices(services);
        tool = std::make_unique<CPlateFootingForm>(GetSectionDatabase());
        tool->LoadPages();
        search = std::make_unique<CPlateFootingOptimization>(tool->StubSections);
        // Unlike the grillage case, the inputs are copied from the form after the search exists,
        // and before the reference search uses them.
        search->TakeFixedInputs(*tool);
        search->LoadSettings();
        reference = search->FindBestDesign(1, std::stop_token());
    }
};

// Built on the first call and shared by all thread counts, so the setup and the reference search
// run once, outside the timed loop.
GrillageCase& Grillage()
{
    static GrillageCase c;
    return c;
}

PlateCase& Plate()
{
    static PlateCase c;
    return c;
}

} // namespace

static void BM_GrillageSearch(benchmark::State& state)
{
    GrillageCase& c = Grillage();
    // An empty reference must be caught here, since the loop and the counters dereference it.
    if (!c.reference) {
        state.SkipWithError("the default grillage search finds no design");
        return;
    }
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::optional<GrillageDesign> found = c.search->FindBestDesign(threads, std::stop_token());
        // Weights are compared exactly, with no tolerance, and an equally heavy design with other
        // sections or dimensions also counts as different.
        if (!found || found->weight != c.reference->weight || found->stub != c.reference->stub ||
            found->padBeam != c.reference->padBeam || found->crossBeam != c.reference->crossBeam ||
            found->depth != c.reference->depth || found->width != c.reference->width) {
            state.SkipWithError("a different design than on one thread");
            return;
        }
    }
    state.counters["iterations"] = static_cast<double>(c.search->IterationCount);
    state.counters["weight"] = c.reference->weight;
}
// Wall-clock time is used because the calling thread's CPU time would miss work done on other
// threads.
BENCHMARK(BM_GrillageSearch)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PlateSearch(benchmark::State& state)
{
    PlateCase& c = Plate();
    if (!c.reference) {
        state.SkipWithError("the default plate search finds no design");
        return;
    }
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::optional<PlateDesign> found = c.search->FindBestDesign(threads, std::stop_token());
        // The same exact check on the plate design's fields; an empty result is tested first, so
        // it is never dereferenced.
        if (!found || found->weight != c.reference->weight || found->stub != c.reference->stub ||
            found->depth != c.reference->depth || found->plateWidth != c.reference->plateWidth) {
            state.SkipWithError("a different design than on one thread");
            return;
        }
    }
    state.counters["candidates"] = static_cast<double>(c.search->Candidates.size());
    state.counters["weight"] = c.reference->weight;
}
BENCHMARK(BM_PlateSearch)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
