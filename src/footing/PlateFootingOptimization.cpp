/*
 * Finds the lightest plate footing by trying the combinations of depth, plate width and stub
 * within the chosen settings. BuildCandidates turns the settings and the fixed inputs into a flat
 * list in which each stub already has its shear plate. FindBestDesign shares that list among
 * threads, each with its own capacity object and best candidate, and picks one winner from these.
 * The inputs must be taken before the candidates are built, because the shear plate sizes depend
 * on them.
 */
#include "footing/PlateFootingOptimization.h"

#include "footing/FootingText.h"
#include "model/MemberDesignProfile.h"
#include "model/NumberText.h"
#include "model/Services.h"

#include <cmath>
#include <memory>

namespace {
const char* const kSection = "Plate Footing";
// The stub options before the sections: every equal-leg single angle, then the
// single-angle families of one leg width.
struct StubFamily {
    std::string text;
    double leg;  // 0: every leg width
};
// Built once, on first use. The entry with leg 0 heads the stub options, so it is also what
// LoadSettings falls back to when a stored stub is not offered.
const std::vector<StubFamily>& StubFamilies()
{
    static const std::vector<StubFamily> families = [] {
        std::vector<StubFamily> list = {{"All equal leg single angles", 0.0}};
        for (const SectionFamilyEntry& family : SectionFamilies())
            if (family.uses & kFamilyOfFootingStub) list.push_back({SectionFamilyText(family, true), family.leg});
        return list;
    }();
    return families;
}
} // namespace

// Tries nine heights; on a tie the lower one stays, since only a smaller volume replaces it. With
// V = 10 kips, L = 4 in, e = 1 in and Fy = 50 ksi, a 12 in height leaves Vp = 10 - 4 = 6 kips, w =
// 12 in, M = 3 * 2 = 6 kip-in and t = 0.25 in, a volume of 36 cubic inches. A 15 in height gives
// 39.375 and the greater ones more still, so the result is 12 by 12 by 0.25.
PlateShearPlate SizePlateShearPlate(double V, double L, double e, double Fy)
{
    PlateShearPlate best;
    // The stub's face carries 1.5 kips per inch of leg, so a 4 in angle takes V = 6 without a
    // plate. Beyond this test w comes out wider than L at every height, which keeps the overhang w
    // - L positive.
    if (L * 3.0 / 12.0 * 6.0 >= V) return best;
    double bestVolume = kMissingValue;
    for (double h = 12.0; h <= 36.01; h += 3.0) {
        const double Vp = V - (36.0 - h) * L / 144.0 * 6.0;
        // Width in inches at 6 ksf, rounded up to a quarter: 6.5 kips on a 15 in height needs
        // 10.4, so 10.5.
        const double w = std::ceil(Vp / (h / 12.0 * 6.0) * 12.0 * 4.0) * 0.25;
        if (w > 48.0) continue;
        // Bending of one overhang beside the stub: its share of Vp times an arm of half the
        // overhang plus the bolt edge distance.
        const double M = ((w - L) * 0.25 + e) * ((w - L) * 0.5 / w * Vp);
        // Solves M = Fy * h * t^2 / 6 for t and rounds up to an eighth.
        double t = std::ceil(8.0 * std::sqrt(6.0 * M / (h * Fy))) * 0.125;
        if (t <= 0.25) t = 0.25;
        if (t > 1.5) continue;
        const double volume = w * h * t;
        if (volume < bestVolume) {
            bestVolume = volume;
            best = {h, w, t};
        }
    }
    return best;
}

// Both arrays follow the Setting enum. The dialog also counts on the three depth settings coming
// first.
const char* const CPlateFootingOptimization::SettingKeys[SettingCount] = {
    "Optimization_Start", "Optimization_End", "Optimization_Increment", "Optimization_Plate", "Optimization_Stub"};
const char* const CPlateFootingOptimization::SettingDefaults[SettingCount] = {"5.0", "12.0", "0.0833333", "All",
                                                                              "All equal leg single angles"};

CPlateFootingOptimization::CPlateFootingOptimization(const std::vector<CPlateFootingStubSection>& stubSections)
    : stubs_(stubSections)
{
    for (int i = 0; i < SettingCount; ++i) SettingText[i] = SettingDefaults[i];
}

void CPlateFootingOptimization::TakeFixedInputs(const CPlateFootingForm& tool)
{
    using namespace PlateField;
    auto value = [&](int id) { return FieldDouble(tool.Text(id)); };
    Inputs.soilDensity = value(SoilDensity);
    Inputs.compression = value(Compression);
    Inputs.uplift = value(Uplift);
    Inputs.shear = value(Shear);
    Inputs.stubAboveGroundHeight = value(StubAboveGroundHeight);
    Inputs.stubFy = value(StubFy);
    Inputs.stubSlope = value(StubSlope);
    Inputs.shearPlateDepth = value(PlateDepth);
    Inputs.shearPlateFy = value(PlateFy);
    Inputs.boltEdgeDistance = value(BoltEdgeDistance);
    FixedInputLines.clear();
    auto line = [&](const char* format, int id) { FixedInputLines.push_back(Format(format, tool.Text(id).c_str())); };
    FixedInputLines.emplace_back("General");
    line("    Uplift = %s kips", Uplift);
    line("    Shear = %s kips", Shear);
    line("    Compression = %s kips", Compression);
    line("    Soil density = %s pcf", SoilDensity);
    FixedInputLines.emplace_back("Shear plate");
    line("    Plate depth = %s feet", PlateDepth);
    line("    Plate Fy = %s ksi", PlateFy);
    line("    Bolt edge distance = %s inches", BoltEdgeDistance);
    FixedInputLines.emplace_back("Stub");
    line("    Stub Fy = %s ksi", StubFy);
    line("    Above ground height = %s feet", StubAboveGroundHeight);
    line("    Slope = %s", StubSlope);
}

StringList CPlateFootingOptimization::PlateOptions() const
{
    StringList options{"All"};
    for (const std::string& item : PlateWidthItems()) options.push_back(item);
    return options;
}

StringList CPlateFootingOptimization::StubOptions() const
{
    StringList options;
    for (const StubFamily& family : StubFamilies()) options.push_back(family.text);
    for (const CPlateFootingStubSection& s : stubs_) options.push_back(s.Description);
    return options;
}

void CPlateFootingOptimization::LoadSettings()
{
    Initialising = true;
    for (int i = 0; i < SettingCount; ++i) SettingText[i] = Profile().GetString(kSection, SettingKeys[i], SettingDefaults[i]);
    // The two lists select the stored item, or their first when they do not offer it.
    for (int list : {static_cast<int>(Plate), static_cast<int>(StubChoice)}) {
        const StringList options = list == Plate ? PlateOptions() : StubOptions();
        bool found = false;
        // Case is ignored, but the option's own spelling is stored, because SelectStubs compares a
        // section's name exactly.
        for (const std::string& option : options)
            if (EqualsIgnoringCase(option, SettingText[list])) {
                SettingText[list] = option;
                found = true;
                break;
            }
        if (!found) SettingText[list] = options.front();
    }
    // Cleared first, since BuildCandidates returns at once while the flag is set.
    Initialising = false;
    BuildCandidates();
}

void CPlateFootingOptimization::OnControlChange()
{
    BuildCandidates();
    SaveSettings();
}

void CPlateFootingOptimization::SaveSettings() const
{
    if (Initialising) return;
    for (int i = 0; i < SettingCount; ++i) Profile().WriteString(kSection, SettingKeys[i], SettingText[i]);
}

// A family text is looked for first and gives the stubs of its leg width, or all of them for leg
// 0. Otherwise the text has to be one section's name. A text that matches neither leaves the list
// empty, and BuildCandidates then makes no candidates.
void CPlateFootingOptimization::SelectStubs(std::vector<int>& list, const std::string& stubText) const
{
    list.clear();
    for (const StubFamily& family : StubFamilies()) {
        if (!EqualsIgnoringCase(stubText, family.text)) continue;
        for (std::size_t i = 0; i < stubs_.size(); ++i)
            if (family.leg == 0.0 || stubs_[i].Leg1 == family.leg) list.push_back(static_cast<int>(i));
        return;
    }
    for (std::size_t i = 0; i < stubs_.size(); ++i)
        if (stubs_[i].Description == stubText) {
            list.push_back(static_cast<int>(i));
            return;
        }
}

void CPlateFootingOptimization::BuildCandidates()
{
    if (Initialising) return;
    Candidates.clear();
    CandidateCount = 0;
    SettingsMessage.clear();
    const double start = FieldDouble(SettingText[Start]);
    const double end = FieldDouble(SettingText[End]);
    const double inc = FieldDouble(SettingText[Increment]);
    // An increment of 0 would never move the depth on; the negated test also refuses one that is
    // not a number.
    if (!(inc > 0.0) || start < 3.0 || end < start || end > 20.0) return;

    const double plateItem = FieldDouble(SettingText[Plate]);
    std::vector<double> plates;
    // 0 stands for all widths, so the "All" item has to read as 0.
    for (double w : kPlateWidths)
        if (plateItem == 0.0 || w == plateItem) plates.push_back(w);
    std::vector<int> stubs;
    SelectStubs(stubs, SettingText[StubChoice]);
    const long long perDepth = static_cast<long long>(plates.size()) * static_cast<long long>(stubs.size());
    if (perDepth == 0) return;

    // Counted before anything is built, so that a tiny increment costs nothing.
    std::vector<double> depths;
    // The extra hundredth of a step keeps the end depth in when the summed increments overshoot it
    // slightly. The defaults, 5 to 12 ft by 0.0833333, give 85 depths; with five plates that is
    // 425 candidates per stub, so 235 stubs fit the limit and 236 do not.
    for (double d = start; d <= end + inc / 100.0; d += inc) {
        depths.push_back(d);
        if (static_cast<long long>(depths.size()) * perDepth > kMaxCandidates) {
            // The count at the depth where the limit is passed, not that of the full range.
            CandidateCount = static_cast<long long>(depths.size()) * perDepth;
            SettingsMessage = "Error - more than " + FormatThousands(kMaxCandidates) +
                              " iterations would be required; narrow the depth range, the plate or the stub.";
            return;
        }
    }
    // One shear plate per chosen stub, since its size depends on neither depth nor plate width.
    // The entries run parallel to stubs, so k serves both.
    std::vector<PlateShearPlate> shearPlates;
    for (int s : stubs)
        shearPlates.push_back(SizePlateShearPlate(Inputs.shear, stubs_[static_cast<std::size_t>(s)].Leg1,
                                                  Inputs.boltEdgeDistance, Inputs.shearPlateFy));
    Candidates.reserve(depths.size() * static_cast<std::size_t>(perDepth));
    // Depth is the outermost loop, so a lower index means a shallower footing, then a narrower
    // plate. FindBestDesign settles equal weights by this index.
    for (double d : depths)
        for (double w : plates)
            for (std::size_t k = 0; k < stubs.size(); ++k) Candidates.push_back({d, w, stubs[k], shearPlates[k]});
    CandidateCount = static_cast<long long>(Candidates.size());
}

std::string CPlateFootingOptimization::CountText() const
{
    return Format("Number of iterations required = %lld", static_cast<long long>(Candidates.size()));
}

namespace {
struct PlateThreadState {
    CPlateFootingCapacity capacity;
    double bestWeight = kMissingValue;
    long long bestIndex = -1;
};
} // namespace

// Each thread writes only to its own state, picked by its number, while the shared best weight
// lets one thread's find rule out heavier candidates on the others.
std::optional<PlateDesign> CPlateFootingOptimization::FindBestDesign(int threads, std::stop_token stop,
                                                                      const FootingProgressSink& sink)
{
    if (threads < 1) threads = 1;
    CSharedBestWeight shared;
    std::vector<std::unique_ptr<PlateThreadState>> states;
    for (int t = 0; t < threads; ++t) {
        auto st = std::make_unique<PlateThreadState>();
        CPlateFootingCapacity& c = st->capacity;
        c.SoilDensity = Inputs.soilDensity;
        c.Compression = Inputs.compression;
        c.Uplift = Inputs.uplift;
        c.Shear = Inputs.shear;
        c.ShearPlateDepth = Inputs.shearPlateDepth;
        c.ShearPlateFy = Inputs.shearPlateFy;
        c.BoltEdgeDistance = Inputs.boltEdgeDistance;
        c.StubAboveGroundHeight = Inputs.stubAboveGroundHeight;
        c.StubFy = Inputs.stubFy;
        c.StubSlope = Inputs.stubSlope;
        states.push_back(std::move(st));
    }
    // Candidates go out in groups, so that handing them out costs nothing next to evaluating them.
    constexpr long long kGroup = 64;
    const long long count = static_cast<long long>(Candidates.size());
    // Rounded up: 130 candidates make 3 groups, the last holding only 2.
    const long long groups = (count + kGroup - 1) / kGroup;
    auto evaluate = [&](int thread, long long group) {
        PlateThreadState& st = *states[static_cast<std::size_t>(thread)];
        CPlateFootingCapacity& c = st.capacity;
        const long long last = std::min(count, (group + 1) * kGroup);
        for (long long i = group * kGroup; i < last; ++i) {
            const PlateCandidate& cand = Candidates[static_cast<std::size_t>(i)];
            const CPlateFootingStubSection& stub = stubs_[static_cast<std::size_t>(cand.stub)];
            // Drops the previous candidate's results; the fixed inputs set when the state was made
            // survive it.
            c.ClearResults();
            c.Depth = cand.depth;
            c.PlateWidth = cand.plateWidth;
            c.StubSection = stub.Description;
            c.StubLegSize = stub.Leg1;
            c.StubThickness = stub.Th;
            c.StubBt = stub.b_t;
            c.StubArea = stub.Area;
            c.StubWeightPerFoot = stub.Weight;
            c.StubRz = stub.Rz;
            c.ShearPlateHeight = cand.shearPlate.height;
            c.ShearPlateWidth = cand.shearPlate.width;
            c.ShearPlateThickness = cand.shearPlate.thickness;
            c.Calculate();
            // A candidate that fails its input check has no capacity: its ratio is no number.
            if (!(c.TotalWeight < st.bestWeight) || c.TotalWeight > shared.Get()) continue;
            // A weight equal to another thread's best gets this far, because the test above drops
            // only heavier ones; the tie is settled by index after the run.
            if (!RatioPasses(c.SearchRatio(), 1.001)) continue;
            st.bestWeight = c.TotalWeight;
            st.bestIndex = i;
            shared.Offer(c.TotalWeight);
        }
    };
    if (!RunSideBySide(threads_, groups, threads, stop, shared, sink, evaluate)) return std::nullopt;
    const PlateThreadState* winner = nullptr;
    // A thread that found nothing still has index -1 and is passed over.
    for (const auto& st : states) {
        if (st->bestIndex < 0) continue;
        if (!winner || st->bestWeight < winner->bestWeight ||
            (st->bestWeight == winner->bestWeight && st->bestIndex < winner->bestIndex))
            winner = st.get();
    }
    if (!winner) return std::nullopt;
    const PlateCandidate& best = Candidates[static_cast<std::size_t>(winner->bestIndex)];
    return PlateDesign{best.depth, best.plateWidth, stubs_[static_cast<std::size_t>(best.stub)].Description,
                       best.shearPlate.height, best.shearPlate.width, best.shearPlate.thickness, winner->bestWeight};
}

std::string CPlateFootingOptimization::ReportText(const PlateDesign& d)
{
    if (d.shearPlateHeight != 0.0) {
        return Format("Best depth = %g feet\nBest plate = %g inches\nBest shear plate(h,w,t) = %g,%g,%g\n"
                      "Best stub = %s\nBest weight = %0.0f pounds",
                      d.depth, d.plateWidth, d.shearPlateHeight, d.shearPlateWidth, d.shearPlateThickness,
                      d.stub.c_str(), d.weight);
    }
    return Format("Best depth = %g feet\nBest plate = %g inches\nNo shear plate\nBest stub = %s\nBest weight = %0.0f pounds",
                  d.depth, d.plateWidth, d.stub.c_str(), d.weight);
}

void CPlateFootingOptimization::RunSearch(int threads, std::stop_token stop, const FootingProgressSink& sink)
{
    // Cleared before anything can return, so that an earlier design is not taken for this run's.
    ResultAvailable = false;
    BuildCandidates();
    if (!SettingsMessage.empty()) {
        ShowMessage("%s", SettingsMessage.c_str());
        return;
    }
    std::optional<PlateDesign> found = FindBestDesign(threads, stop, sink);
    // Tested before found is looked at, so a stopped run ends silently instead of reporting that
    // no design was found.
    if (stop.stop_requested()) return;
    if (!found) {
        ShowMessage("Error - could not find an adequate footing design.");
        return;
    }
    ShowMessage("%s", ReportText(*found).c_str());
    Best = *found;
    ResultAvailable = true;
}
