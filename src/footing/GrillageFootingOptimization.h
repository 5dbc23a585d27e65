#pragma once
// CGrillageFootingOptimization: the lowest-weight search of the grillage footing
// without its dialog. It holds the search ranges and section families of the
// settings grid (kept in the profile section "Footing Design"), the candidate
// sections the families select, the iteration count, and the search itself: over
// depth, width, pad beam, pad beam count and stub, with a cross beam chosen for
// every combination, the lightest design whose checks pass; then the shear plate
// is sized for that design and the report text is made.
//
// The catalogue and the design inputs are borrowed from the tool and must
// outlive the object. Settings are read on the user-interface thread; RunSearch
// runs on a worker's thread (CWorker) and evaluates candidates side by side on N
// threads, each with its own capacity object. The result is written only at the
// end of a run that was not stopped.
// While a run is under way nothing else touches the object; the dialog waits
// for the runner before it reads the result.

#include "footing/FootingSearch.h"
#include "footing/FootingSection.h"
#include "footing/GrillageFootingCapacity.h"
#include "footing/GrillageFootingForm.h"

#include <array>
#include <optional>
#include <string>

// The first width of the range (stepping from `start` by `increment` while not
// beyond `end`) whose soil frustum above the footing carries the uplift at the
// soil density; 0 when none does (a width of 0 stands for none).
double FindMinimumWidth(double start, double end, double increment, double depth, double soilDensity, double uplift);

// The cross beam for the capacity's current width, pad beams, count and stub:
// of the candidates thick enough, at least 8 in deep and strong enough for the
// moment with their bolted net section, the one of least ranking weight (its own
// beams and its connection to the current stub); a later one of equal weight
// wins. Null when none qualifies.
const CFootingSection* SelectCrossBeam(const CGrillageFootingCapacity& capacity, const FootingSectionList& crossBeams);

// The pad beam counts the search tries for a width: nmin up to nmax - 1.
int PadBeamCountMax(double width, const CFootingSection& padBeam);
int PadBeamCountMin(double width, const CFootingSection& padBeam);

class CGrillageFootingOptimization {
public:
    enum RangeItem { DepthStart, DepthEnd, DepthIncrement, WidthStart, WidthEnd, WidthIncrement, RangeCount };

    CGrillageFootingOptimization(const FootingSectionList& catalogue, const CGrillageFootingCapacity& designInputs);

    // The grid's items from the profile (defaults when absent), then ReadSearchSettings.
    void LoadSettings();
    // Reads every item: the ranges (refused with a message naming the item when
    // not a number, an increment not above 0, an end below its start or more
    // than 2,000 depths or widths), the families and their candidates; writes the
    // items to the profile and counts the iterations. False when a range is refused.
    bool ReadSearchSettings();

    StringList StubOptions() const;
    StringList PadBeamOptions() const;
    StringList CrossBeamOptions() const;

    void FilterStubs(FootingSectionList& list, double P, double legWidth) const;
    void FilterStubsByType(FootingSectionList& list, double P, int shape, double legWidth) const;
    void FilterPadBeams(FootingSectionList& list, double largestWeight) const;
    void FilterCrossBeams(FootingSectionList& list, double largestWeight) const;

    // "Number of iterations required = " and the count with thousands separators.
    std::string CountText() const;

    // The search: on `threads` threads, stopping when asked (no result then).
    // Shows the report or the error through the message service and sets
    // ResultAvailable and Best when a design was found.
    void RunSearch(int threads, std::stop_token stop, const FootingProgressSink& sink = {});
    // The search alone (no shear plate sizing, no message): the lightest passing
    // design, or none (also when stopped).
    std::optional<GrillageDesign> FindBestDesign(int threads, std::stop_token stop, const FootingProgressSink& sink = {});
    // Sizes the shear plate of a found design on that design's own inputs; false
    // (and the design tool's plate) when no thickness up to 2 in passes.
    bool SizeShearPlate(GrillageDesign& design) const;
    static std::string ReportText(const GrillageDesign& design, double runSeconds);
    // The depths the search visits: from the start, adding the increment to a
    // running value, while within a hundredth of an increment beyond the end.
    std::vector<double> SearchDepths() const;

    // Settings: the texts of the grid's items.
    std::array<std::string, RangeCount> RangeText;
    std::string StubFamily = "All";
    std::string PadBeamFamily = "All W shapes up to 15 plf";
    std::string CrossBeamFamily = "All W, C and MC shapes";
    std::array<double, RangeCount> Range{};
    StringList SettingsMessages;

    FootingSectionList StubCandidates, PadBeamCandidates, CrossBeamCandidates;
    long long IterationCount = 0;
    int DepthCount = 0;

    bool ResultAvailable = false;
    GrillageDesign Best;

    static const char* const RangeKeys[RangeCount];
    static const char* const RangeDefaults[RangeCount];
    static const char* const RangeNames[RangeCount];

private:
    CSearchThreadPool threads_;
    void SelectCandidates();
    void CountIterations();
    // A copy of the design inputs set up for the search: no listing, no input
    // check, optimisation mode.
    CGrillageFootingCapacity SearchCapacity() const;

    const FootingSectionList& catalogue_;
    const CGrillageFootingCapacity& design_;
};
