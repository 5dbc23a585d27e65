/*
 * Searches for the lightest grillage footing over ranges of depth and width and over families of
 * stubs, pad beams and cross beams. The settings are read and checked first, which also selects
 * the candidate sections and counts the iterations; a search refuses to start while they hold
 * messages. Each work item is one depth and width pair, and its thread tries pad beams, counts and
 * stubs, picks one cross beam for each, and prices a candidate before checking its stresses. The
 * threads share only the best weight, which prunes the others' work. The shear plate is sized
 * after the search, on the winning design alone.
 */
#include "footing/GrillageFootingOptimization.h"

#include "footing/FootingText.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Services.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
const char* const kSection = "Footing Design";
// Limits one range to fewer than 2000 steps, so that a tiny increment cannot make the loops over
// depths or widths run almost without end.
constexpr int kMaxRangeSteps = 2000;
constexpr double kSteelDensity = 490.0;

// These texts are also parsed: FamilyLegWidth reads the number after "with leg width = ", and the
// chosen text is stored in the profile. Rewording an entry changes what the search selects and
// orphans stored settings.
const char* const kStubFixedOptions[] = {
    "All",
    "All single angles",
    "All single angles with leg width = 4 inches",
    "All single angles with leg width = 5 inches",
    "All single angles with leg width = 6 inches",
    "All single angles with leg width = 8 inches",
    "All welded angles",
    "All welded angles with leg width = 10 inches",
    "All welded angles with leg width = 12 inches",
    "All welded angles with leg width = 14 inches",
    "All welded angles with leg width = 16 inches",
    "All welded angles with leg width = 18 inches",
    "All cruciforms",
    "All cruciforms with leg width = 4 inches",
    "All cruciforms with leg width = 5 inches",
    "All cruciforms with leg width = 6 inches",
    "All cruciforms with leg width = 8 inches",
};
// The number after "up to " is the weight limit that FamilyWeightLimit reads, in pounds per foot.
const char* const kPadBeamFixedOptions[] = {"All", "All W shapes up to 15 plf", "All W shapes up to 30 plf",
                                            "All W shapes up to 45 plf", "All W shapes up to 60 plf"};
const char* const kCrossBeamFixedOptions[] = {
    "All W, C and MC shapes", "All C and MC shapes", "All W shapes", "All W, C and MC shapes up to 50 plf",
    "All W, C and MC shapes up to 75 plf", "All W, C and MC shapes up to 100 plf",
    "All W, C and MC shapes up to 150 plf"};

bool IsBeam(const CFootingSection& s) { return s.IsType(SHAPE_W) || s.IsChannel(); }

// Estimated compression capacity of a stub (kips): Fy 50 ksi, 36 in unbraced.
double StubCapacityEstimate(const CFootingSection& s, bool aboutRx)
{
    const double c = s.b_t;
    const double r = std::sqrt(50.0);
    double fcr = 50.0;
    // The b/t limits are 80 / sqrt(50) = 11.3 and 144 / sqrt(50) = 20.4. Below the first, the full
    // 50 ksi holds; at b/t 16 the middle formula gives (1.677 - 0.957) * 50 = 36.0 ksi. The
    // steepest case has to be tested first, since it also exceeds the lower limit.
    if (c > 144.0 / r) fcr = 9502.439064614679 / (c * c);
    else if (c > 80.0 / r) fcr = (1.677 - 0.677 * c / (80.0 / r)) * 50.0;
    const double cc = 3.14159 * std::sqrt(58000.0 / fcr);
    const double klr = 36.0 / (aboutRx ? s.Rx : s.Rz);
    double fa = 0.0;
    // The two curves meet at klr = cc, where both give half of fcr, so the estimate does not jump
    // there.
    if (klr > cc) {
        fa = 286218.0441149 / (klr * klr);
    } else {
        const double q = klr / cc;
        fa = (1.0 - 0.5 * q * q) * fcr;
    }
    return fa * s.Area;
}

// Moment on one cross beam (kip-in) from n pad beams of flange width bf over the width.
double CrossBeamMoment(double P, double width, double bf, int n)
{
    const double s = (width - bf / 12.0) / (n - 1);
    double arms = 0.0;
    // The integer division leaves out the middle beam of an odd count, which sits on the centre
    // line and has no arm.
    for (int i = 1; i <= n / 2; ++i) arms += width / 2.0 - bf / 24.0 - (i - 1) * s;
    return P / n * arms * 0.5 * 12.0;
}

// A cross beam that carries the moment with its bolts, and its own beams' ranking weight.
struct CrossBeamQualifier {
    const CFootingSection* beam;
    double beamWeight;  // 2 w Area / 144 * 490
    std::size_t order;  // position in the candidate list
};

// A cross beam candidate thick enough, at least 8 in deep and whose bolts fit,
// with its bolted net section modulus. None of this depends on the width, the
// pad beams or the stub, so a search works it out once.
struct CrossBeamEntry {
    const CFootingSection* beam;
    double netModulus;  // Sn, in^3
    std::size_t order;
};

// The entries of a candidate list, lightest (by area) first, equal areas in list order.
std::vector<CrossBeamEntry> PrepareCrossBeams(const CGrillageFootingCapacity& c, const FootingSectionList& beams)
{
    std::vector<CrossBeamEntry> entries;
    const GrillageBoltData bolt = LookUpGrillageBolt(c.BoltDiameter);
    // One connection is designed for a quarter of the larger load, so 305 kips gives 76.25 kips.
    const double J = std::max(c.Compression, c.Uplift) * 0.25;
    const double tmin = c.MinSteelThickness;
    for (std::size_t k = 0; k < beams.size(); ++k) {
        const CFootingSection& b = *beams[k];
        if (b.Tf < tmin || b.Tw < tmin || b.Depth < 8.0) continue;
        // Bearing capacity of one bolt on the web: with Fu 65 ksi, a 0.625 in bolt and a 0.45 in
        // web it is 27.4 kips.
        const double bearing = 1.5 * c.CrossBeamFu * c.BoltDiameter * b.Tw;
        // The height left between the outermost bolts, after the flange and one minimum spacing
        // are taken off at both ends.
        const double H = b.Depth - 2.0 * (bolt.minSpacing + b.Tf);
        double N = 0.0;
        double q = 0.0;
        bool fits = false;
        // Tries one row of bolts, then two. Shear and bearing each set a bolt count per row, with
        // at least 4: if a bolt carried 12 kips, 76.25 kips would need 7 bolts in one row or 4 in
        // each of two. The fit then depends on the spacing q. An unknown bolt diameter fits no
        // beam, so the entries come out empty.
        for (int rows = 1; rows <= 2 && !fits; ++rows) {
            N = std::max({std::ceil(J / rows / bolt.shearCapacity), std::ceil(J / rows / bearing), 4.0});
            q = H / (N - 1.0);
            fits = q >= bolt.minSpacing;
        }
        if (!fits) continue;
        const int n = static_cast<int>(N);
        double sum = 0.0;
        // Bolts lie in pairs at equal distances above and below mid-depth. With H 12 in and 4
        // bolts, y is 6 and 2 in and the sum is 72 + 8 = 80 in^2; a middle bolt has no distance
        // and adds nothing.
        for (int i = 1; i <= n / 2; ++i) {
            const double y = H / 2.0 - (i - 1) * q;
            sum += 2.0 * y * y;
        }
        // Takes the holes, each 3/16 in wider than the bolt, off the moment of inertia and divides
        // by half the depth. For depth 18, Sx 60, web 0.45, bolt 0.625 and sum 80: (540 - 29.25) /
        // 9 = 56.75 in^3.
        const double Sn = (b.Depth * b.Sx * 0.5 - (c.BoltDiameter + 0.1875) * b.Tw * sum) / (b.Depth * 0.5);
        entries.push_back({&b, Sn, k});
    }
    // The list position settles equal areas, because std::sort may otherwise leave equal elements
    // in any order and the results could then differ.
    std::sort(entries.begin(), entries.end(), [](const CrossBeamEntry& x, const CrossBeamEntry& y) {
        return x.beam->Area < y.beam->Area || (x.beam->Area == y.beam->Area && x.order < y.order);
    });
    return entries;
}

// The entries that carry the moment of the capacity's width, pad beams and
// count, lightest first: the stub-independent part of the cross beam selection.
void QualifyCrossBeams(const CGrillageFootingCapacity& c, const std::vector<CrossBeamEntry>& entries,
                       std::vector<CrossBeamQualifier>& out)
{
    // The vector is cleared and not replaced, so a thread reuses its storage from one count to the
    // next.
    out.clear();
    const double w = c.Width;
    const double M = CrossBeamMoment(c.Compression, w, c.PadBeamFlangeWidth, c.PadBeamCount);
    const double requiredS = M / c.CrossBeamFy;
    for (const CrossBeamEntry& e : entries) {
        // A quick test on the gross modulus comes before the one on the net section: 2443 kip-in
        // at 50 ksi needs 48.9 in^3.
        if (e.beam->Sx < requiredS) continue;
        if (!RatioPasses(M / e.netModulus / c.CrossBeamFy, 1.0)) continue;
        // Both cross beams over the full width: 10 ft and 12 in^2 give 2 * 10 * 12 / 144 * 490 =
        // 817 lb.
        out.push_back({e.beam, 2.0 * w * e.beam->Area / 144.0 * kSteelDensity, e.order});
    }
}

// Ranking weight of a qualifying cross beam with the current stub: its beams,
// its connection angles and, for a W beam, the cross plate.
double RankingWeight(const CrossBeamQualifier& q, double stubLeg, double stubThickness)
{
    const CFootingSection& b = *q.beam;
    const double a = ConnectionAngleThickness(b.Tw, stubThickness);
    // The angles run the beam depth less 3 in. With a thickness of 0.375 in and a depth of 18 in
    // this is 12 / 144 * 15 / 12 * 490 = 51 lb.
    const double angles = a * 8.0 * 4.0 / 144.0 * (b.Depth - 3.0) / 12.0 * kSteelDensity;
    double plate = 0.0;
    if (!b.IsChannel()) {
        // The cross plate fills the derived clear spacing less 2 in and is as thick as the stub,
        // so a wider or thicker stub can change which beam ranks best. Channels get none.
        const double spacing = DeriveCrossBeamSpacing(false, stubLeg, b.Tw, b.Bf);
        plate = (spacing - 2.0) * (b.Depth - 3.0) * stubThickness / 1728.0 * kSteelDensity;
    }
    return plate + angles + q.beamWeight;
}

// The qualifier of least ranking weight, a later one in list order on a tie.
// `byWeight` is in order of beamWeight; since the connection adds weight, no beam
// heavier than the best ranking weight so far can win.
const CFootingSection* PickCrossBeam(const std::vector<CrossBeamQualifier>& byWeight, double stubLeg, double stubThickness)
{
    const CrossBeamQualifier* best = nullptr;
    double bestB = kMissingValue;
    for (const CrossBeamQualifier& q : byWeight) {
        // Stopping here is right only because the list is sorted by beamWeight; in an unsorted
        // list, lighter beams further on would be missed. An equal weight goes on, so that ties
        // are still compared.
        if (best && q.beamWeight > bestB) break;
        const double B = RankingWeight(q, stubLeg, stubThickness);
        if (!best || B < bestB || (B == bestB && q.order > best->order)) {
            best = &q;
            bestB = B;
        }
    }
    return best ? best->beam : nullptr;
}

// Sets the section and the count together, so that they cannot come from different candidates. It
// leaves the Calculated flag alone; the caller clears it before the next Calculate.
void SetPadBeam(CGrillageFootingCapacity& c, const CFootingSection& p, int count)
{
    c.PadBeamFlangeWidth = p.Bf;
    c.PadBeamDepth = p.Depth;
    c.PadBeamFlangeThickness = p.Tf;
    c.PadBeamWebThickness = p.Tw;
    c.PadBeamArea = p.Area;
    c.PadBeamWeightPerFoot = p.Weight;
    c.PadBeamSx = p.Sx;
    c.PadBeamCount = count;
}

// Rx and KlRt are set for every shape here, and StubIsCruciform tells whether they apply. Values
// of the previous stub thus do not stay in the reused capacity.
void SetStub(CGrillageFootingCapacity& c, const CFootingSection& s)
{
    c.StubLegSize = s.Leg1;
    c.StubThickness = s.Th;
    c.StubBt = s.b_t;
    c.StubArea = s.Area;
    c.StubWeightPerFoot = s.Weight;
    c.StubIsCruciform = s.IsType(SHAPE_CRUCIFORM);
    c.StubRz = s.Rz;
    c.StubRx = s.Rx;
    c.StubKlRt = s.KlRt();
}

void SetCrossBeam(CGrillageFootingCapacity& c, const CFootingSection& b)
{
    c.CrossBeamIsChannel = b.IsChannel();
    c.CrossBeamDepth = b.Depth;
    // Zero asks for a derived spacing, since the value of the previous beam would not suit a new
    // section or stub.
    c.CrossBeamSpacing = 0.0;
    c.CrossBeamWebThickness = b.Tw;
    c.CrossBeamFlangeThickness = b.Tf;
    c.CrossBeamArea = b.Area;
    c.CrossBeamWeightPerFoot = b.Weight;
    c.CrossBeamSx = b.Sx;
    c.CrossBeamFlangeWidth = b.Bf;
}

// ShearPlateRatio is left out on purpose: the search does not size the plate, and SizeShearPlate
// deals with that ratio afterwards.
bool PassesSearchChecks(const CGrillageFootingCapacity& c)
{
    return RatioPasses(c.CompressionRatio, 1.0) && RatioPasses(c.UpliftRatio, 1.0) &&
           RatioPasses(c.PadBeamRatio, 1.0) && RatioPasses(c.CrossBeamRatio, 1.0) && RatioPasses(c.StubRatio, 1.0);
}

// Leg width named by a family text ("... with leg width = 6 inches"), 0 for none.
double FamilyLegWidth(const std::string& family, const char* prefix)
{
    const std::string head = std::string(prefix) + " with leg width = ";
    // A text without this head gives -1, so callers accept only a value above 0. "All cruciforms
    // with leg width = 6 inches" with the prefix "All cruciforms" gives 6.
    if (!StartsWithNoCase(family, head)) return -1.0;
    return ParseLeadingDouble(family.substr(head.size()));
}

// "All W shapes up to 30 plf" with the prefix "All W shapes" gives 30; a text of another form
// gives -1.
double FamilyWeightLimit(const std::string& family, const char* prefix)
{
    const std::string head = std::string(prefix) + " up to ";
    if (!StartsWithNoCase(family, head)) return -1.0;
    return ParseLeadingDouble(family.substr(head.size()));
}

// Callers test this before they parse a number out of the text, so that only the listed families
// count and not just any text that begins the same way.
bool IsOption(const std::string& text, const char* const* options, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (EqualsIgnoringCase(text, options[i])) return true;
    return false;
}
} // namespace

double FindMinimumWidth(double start, double end, double increment, double depth, double soilDensity, double uplift)
{
    // Written in this form, the test also turns away a NaN; with an increment of zero the loop
    // would never end.
    if (!(increment > 0.0)) return 0.0;
    for (double a = start; a <= end; a += increment) {
        const double side = a + 1.155 * depth;
        const double G = side * side;
        const double V = depth / 3.0 * (a * a + G + std::sqrt(a * a * G));
        if (uplift <= V * soilDensity / 1.167 / 1000.0) return a;
    }
    return 0.0;
}

// Makes the same choice as the search, for one capacity whose pad beams and stub are already set.
// Null means that no beam qualifies.
const CFootingSection* SelectCrossBeam(const CGrillageFootingCapacity& capacity, const FootingSectionList& crossBeams)
{
    std::vector<CrossBeamQualifier> qualifiers;
    QualifyCrossBeams(capacity, PrepareCrossBeams(capacity, crossBeams), qualifiers);
    return PickCrossBeam(qualifiers, capacity.StubLegSize, capacity.StubThickness);
}

namespace {
// A count from a section without dimensions is no number: it allows no pad beam.
int CountOf(double value, int none)
{
    if (!(value >= 0.0 && value <= 1.0e6)) return none;
    return static_cast<int>(value);
}
} // namespace

// The most beams that leave 6 in clear between flanges. At 10 ft with 6 in flanges: 126 / 12 =
// 10.5, so 10. An unusable value gives 0.
int PadBeamCountMax(double w, const CFootingSection& p) { return CountOf(std::floor((12.0 * w + 6.0) / (p.Bf + 6.0)), 0); }

// The fewest beams that keep the clear gap within twice the beam depth. At 10 ft with a depth and
// flange of 6 in: 132 / 18 = 7.3, so 8. An unusable value gives a million, which exceeds any
// usable maximum and leaves the loop over counts empty.
int PadBeamCountMin(double w, const CFootingSection& p)
{
    return CountOf(std::ceil((12.0 * w + 2.0 * p.Depth) / (2.0 * p.Depth + p.Bf)), 1000000);
}

// Keys, defaults and names are parallel arrays in the order start, end, increment, first for depth
// and then for width. ReadSearchSettings relies on this when it takes first + 1 and first + 2.
const char* const CGrillageFootingOptimization::RangeKeys[RangeCount] = {"Depth start", "Depth end", "Depth inc",
                                                                          "Width start", "Width end", "Width inc"};
const char* const CGrillageFootingOptimization::RangeDefaults[RangeCount] = {"6", "16", "0.25", "5", "16", "0.25"};
const char* const CGrillageFootingOptimization::RangeNames[RangeCount] = {
    "Depth Start", "Depth End", "Depth Increment", "Width Start", "Width End", "Width Increment"};

CGrillageFootingOptimization::CGrillageFootingOptimization(const FootingSectionList& catalogue,
                                                           const CGrillageFootingCapacity& designInputs)
    : catalogue_(catalogue), design_(designInputs)
{
    // The texts hold the defaults until LoadSettings replaces them; the parsed Range values are
    // filled only by ReadSearchSettings.
    for (int i = 0; i < RangeCount; ++i) RangeText[i] = RangeDefaults[i];
}

// Ends by reading the settings back, so after this call the ranges are parsed, the candidates
// selected and the count up to date.
void CGrillageFootingOptimization::LoadSettings()
{
    for (int i = 0; i < RangeCount; ++i) RangeText[i] = Profile().GetString(kSection, RangeKeys[i], RangeDefaults[i]);
    StubFamily = Profile().GetString(kSection, "Stub", "All");
    PadBeamFamily = Profile().GetString(kSection, "Pad beam", "All W shapes up to 15 plf");
    CrossBeamFamily = Profile().GetString(kSection, "Main beam", "All W, C and MC shapes");
    ReadSearchSettings();
}

// The families come first, then the single sections in catalogue order. SelectCandidates accepts
// either kind of text.
StringList CGrillageFootingOptimization::StubOptions() const
{
    StringList options(std::begin(kStubFixedOptions), std::end(kStubFixedOptions));
    for (const CFootingSection* s : catalogue_)
        if (s->IsAngleStub()) options.push_back(s->Description);
    return options;
}

StringList CGrillageFootingOptimization::PadBeamOptions() const
{
    StringList options(std::begin(kPadBeamFixedOptions), std::end(kPadBeamFixedOptions));
    for (const CFootingSection* s : catalogue_)
        if (s->IsType(SHAPE_W)) options.push_back(s->Description);
    return options;
}

StringList CGrillageFootingOptimization::CrossBeamOptions() const
{
    StringList options(std::begin(kCrossBeamFixedOptions), std::end(kCrossBeamFixedOptions));
    for (const CFootingSection* s : catalogue_)
        if (IsBeam(*s)) options.push_back(s->Description);
    return options;
}

// Drops stubs whose estimated capacity is below the compression P, so the search does not spend
// time on them. A leg width of 0 admits every size.
void CGrillageFootingOptimization::FilterStubs(FootingSectionList& list, double P, double legWidth) const
{
    list.clear();
    for (const CFootingSection* s : catalogue_) {
        if (!s->IsAngleStub()) continue;
        if (legWidth != 0.0 && s->Leg1 != legWidth) continue;
        if (P <= StubCapacityEstimate(*s, false)) list.push_back(s);
    }
}

void CGrillageFootingOptimization::FilterStubsByType(FootingSectionList& list, double P, int shape, double legWidth) const
{
    list.clear();
    for (const CFootingSection* s : catalogue_) {
        if (!s->IsType(shape)) continue;
        if (legWidth != 0.0 && s->Leg1 != legWidth) continue;
        // Cruciforms are estimated about Rx and the other shapes about Rz.
        if (P <= StubCapacityEstimate(*s, shape == SHAPE_CRUCIFORM)) list.push_back(s);
    }
}

// Goes by the tabulated weight per foot, and a section exactly at the limit is kept.
void CGrillageFootingOptimization::FilterPadBeams(FootingSectionList& list, double largestWeight) const
{
    list.clear();
    for (const CFootingSection* s : catalogue_)
        if (s->IsType(SHAPE_W) && s->Weight <= largestWeight) list.push_back(s);
}

void CGrillageFootingOptimization::FilterCrossBeams(FootingSectionList& list, double largestWeight) const
{
    list.clear();
    for (const CFootingSection* s : catalogue_)
        if (IsBeam(*s) && s->Weight <= largestWeight) list.push_back(s);
}

// Turns the three family texts into candidate lists. A text that is no known family is taken as
// the description of one section, and if no section has it the list stays empty and the search
// finds nothing.
void CGrillageFootingOptimization::SelectCandidates()
{
    const double P = design_.Compression;
    // Stub families.
    const std::string& stub = StubFamily;
    double leg = 0.0;
    if (EqualsIgnoringCase(stub, "All")) {
        FilterStubs(StubCandidates, P, 0.0);
    } else if (EqualsIgnoringCase(stub, "All single angles")) {
        FilterStubsByType(StubCandidates, P, SHAPE_SINGLE_EQUAL, 0.0);
    } else if (EqualsIgnoringCase(stub, "All welded angles")) {
        FilterStubsByType(StubCandidates, P, SHAPE_WELDED_ANGLE, 0.0);
    } else if (EqualsIgnoringCase(stub, "All cruciforms")) {
        FilterStubsByType(StubCandidates, P, SHAPE_CRUCIFORM, 0.0);
    } else if (IsOption(stub, kStubFixedOptions, std::size(kStubFixedOptions)) &&
               (leg = FamilyLegWidth(stub, "All single angles")) > 0.0) {
        FilterStubs(StubCandidates, P, leg);
    } else if (IsOption(stub, kStubFixedOptions, std::size(kStubFixedOptions)) &&
               (leg = FamilyLegWidth(stub, "All welded angles")) > 0.0) {
        FilterStubsByType(StubCandidates, P, SHAPE_WELDED_ANGLE, leg);
    } else if (IsOption(stub, kStubFixedOptions, std::size(kStubFixedOptions)) &&
               (leg = FamilyLegWidth(stub, "All cruciforms")) > 0.0) {
        FilterStubsByType(StubCandidates, P, SHAPE_CRUCIFORM, leg);
    } else {
        // Unlike the family texts, a description has to match exactly, upper and lower case
        // included; the first match ends the search.
        StubCandidates.clear();
        for (const CFootingSection* s : catalogue_)
            if (s->IsAngleStub() && s->Description == stub) {
                StubCandidates.push_back(s);
                break;
            }
    }
    // Pad beam families.
    double limit = 0.0;
    if (EqualsIgnoringCase(PadBeamFamily, "All")) {
        FilterPadBeams(PadBeamCandidates, 1000.0);
    } else if (IsOption(PadBeamFamily, kPadBeamFixedOptions, std::size(kPadBeamFixedOptions)) &&
               (limit = FamilyWeightLimit(PadBeamFamily, "All W shapes")) > 0.0) {
        FilterPadBeams(PadBeamCandidates, limit);
    } else {
        PadBeamCandidates.clear();
        for (const CFootingSection* s : catalogue_)
            if (s->IsType(SHAPE_W) && s->Description == PadBeamFamily) {
                PadBeamCandidates.push_back(s);
                break;
            }
    }
    // Cross beam families; MC shapes count as channels wherever a text names them.
    const std::string& cross = CrossBeamFamily;
    if (EqualsIgnoringCase(cross, "All W, C and MC shapes")) {
        FilterCrossBeams(CrossBeamCandidates, 1000.0);
    } else if (EqualsIgnoringCase(cross, "All C and MC shapes")) {
        CrossBeamCandidates.clear();
        for (const CFootingSection* s : catalogue_)
            if (s->IsChannel()) CrossBeamCandidates.push_back(s);
    } else if (EqualsIgnoringCase(cross, "All W shapes")) {
        CrossBeamCandidates.clear();
        for (const CFootingSection* s : catalogue_)
            if (s->IsType(SHAPE_W)) CrossBeamCandidates.push_back(s);
    } else if (IsOption(cross, kCrossBeamFixedOptions, std::size(kCrossBeamFixedOptions)) &&
               (limit = FamilyWeightLimit(cross, "All W, C and MC shapes")) > 0.0) {
        FilterCrossBeams(CrossBeamCandidates, limit);
    } else {
        CrossBeamCandidates.clear();
        for (const CFootingSection* s : catalogue_)
            if (IsBeam(*s) && s->Description == cross) {
                CrossBeamCandidates.push_back(s);
                break;
            }
    }
}

// Parses and checks the ranges, selects the candidates and counts the iterations, in that order,
// since the count needs both. It must run again after a change to a range text or a family, or the
// search would use the old values.
bool CGrillageFootingOptimization::ReadSearchSettings()
{
    SettingsMessages.clear();
    Range.fill(0.0);
    for (int i = 0; i < RangeCount; ++i) {
        const std::string text = Trim(RangeText[i]);
        if (IsNumber(text)) Range[i] = ParseLeadingDouble(text);
        else SettingsMessages.push_back(Format("Error - %s is not a number", RangeNames[i]));
        // The text is stored as typed even when it is not a number, so the user's entry is still
        // there next time.
        Profile().WriteString(kSection, RangeKeys[i], RangeText[i]);
    }
    // The ranges are compared only when all six texts are numbers, because a field that failed
    // holds 0 and would raise misleading messages.
    if (SettingsMessages.empty()) {
        for (int first : {static_cast<int>(DepthStart), static_cast<int>(WidthStart)}) {
            const double start = Range[first], end = Range[first + 1], inc = Range[first + 2];
            const char* what = first == DepthStart ? "depths" : "widths";
            // This test comes first, since the step count below divides by the increment.
            if (!(inc > 0.0)) {
                SettingsMessages.push_back(Format("Error - %s must be greater than 0", RangeNames[first + 2]));
            } else if (end < start) {
                // The default depths give (16 - 6) / 0.25 = 40 steps, far below the limit.
                SettingsMessages.push_back(Format("Error - %s is below %s", RangeNames[first + 1], RangeNames[first]));
            } else if ((end - start) / inc >= kMaxRangeSteps) {
                SettingsMessages.push_back(Format("Error - the range of %s holds more than %s %s", what,
                                                  FormatThousands(kMaxRangeSteps).c_str(), what));
            }
        }
    }
    // The candidates are selected even when a range is at fault, so the lists always match the
    // family texts.
    SelectCandidates();
    Profile().WriteString(kSection, "Stub", StubFamily);
    Profile().WriteString(kSection, "Pad beam", PadBeamFamily);
    Profile().WriteString(kSection, "Main beam", CrossBeamFamily);
    CountIterations();
    return SettingsMessages.empty();
}

// Walks the same depths, widths and counts as the search without evaluating them. It does not
// apply the minimum thickness or the pruning, so the search may evaluate far fewer candidates.
// Faulty settings leave both counts at 0.
void CGrillageFootingOptimization::CountIterations()
{
    IterationCount = 0;
    DepthCount = 0;
    if (!SettingsMessages.empty()) return;
    const double U = design_.Uplift;
    const double ws = Range[WidthStart], we = Range[WidthEnd], wi = Range[WidthIncrement];
    // Both sizes are widened before the multiplication, so a large catalogue cannot overflow an
    // int.
    const long long perPad = static_cast<long long>(StubCandidates.size()) * static_cast<long long>(CrossBeamCandidates.size());
    for (double d = Range[DepthStart]; d <= Range[DepthEnd]; d += Range[DepthIncrement]) {
        // Counted before the width test, so DepthCount includes depths for which no width holds
        // the uplift.
        ++DepthCount;
        // The design's own soil density: at 90 pcf this is the same as ever.
        const double w0 = FindMinimumWidth(ws, we, wi, d, design_.SoilDensity, U);
        if (w0 == 0.0 || w0 > we) continue;
        for (double w = w0; w <= we; w += wi) {
            long long counts = 0;
            for (const CFootingSection* p : PadBeamCandidates) {
                const int nmax = PadBeamCountMax(w, *p);
                const int nmin = PadBeamCountMin(w, *p);
                // The maximum itself is not counted, as in the search loop: a minimum of 8 and a
                // maximum of 10 give two counts, 8 and 9.
                if (nmin < nmax) counts += nmax - nmin;
            }
            IterationCount += counts * perPad;
        }
    }
}

std::string CGrillageFootingOptimization::CountText() const
{
    return "Number of iterations required = " + FormatThousands(IterationCount);
}

// Copies the design inputs and drops the listing, which belongs to the caller and must not be
// written by several threads. Validation is skipped and the spacing is always derived, as suits
// trial candidates.
CGrillageFootingCapacity CGrillageFootingOptimization::SearchCapacity() const
{
    CGrillageFootingCapacity c = design_;
    c.Listing = nullptr;
    c.SkipValidation = true;
    c.OptimisationMode = true;
    c.Calculated = false;
    c.BasicsListed = false;
    return c;
}

namespace {
// One thread's share of a grillage search.
struct GrillageThreadState {
    CGrillageFootingCapacity capacity;
    std::vector<CrossBeamQualifier> qualifiers;
    double bestWeight = kMissingValue;
    long long bestItem = -1;
    GrillageDesign best;
};
} // namespace

// Gives no design when the settings hold messages, when the run does not complete or when no
// candidate passes. Otherwise it returns the lightest passing design, with the tool's own shear
// plate sizes.
std::optional<GrillageDesign> CGrillageFootingOptimization::FindBestDesign(int threads, std::stop_token stop,
                                                                            const FootingProgressSink& sink)
{
    if (!SettingsMessages.empty()) return std::nullopt;
    const double ws = Range[WidthStart], we = Range[WidthEnd], wi = Range[WidthIncrement];
    const double U = design_.Uplift;
    const double tmin = design_.MinSteelThickness;

    // The (depth, width) pairs in enumeration order. Every width the loops visit
    // is a term of one running sequence (start, start + increment, ...): the
    // minimum width is found by stepping it, and the width loop steps on from
    // there with the same additions. So each depth keeps the index of its first
    // width in that sequence.
    std::vector<double> widthSequence;
    // The hundredth of an increment keeps the last width in when repeated additions overshoot the
    // end by a rounding error.
    for (double w = ws; w <= we + wi / 100.0; w += wi) widthSequence.push_back(w);
    struct DepthRow {
        double depth;
        std::size_t firstWidth;  // index into widthSequence
        // The number of items before this row, which lets evaluate turn an item number back into a
        // depth and a width.
        long long firstItem;
    };
    std::vector<DepthRow> rows;
    long long items = 0;
    for (const double d : SearchDepths()) {
        const double w0 = FindMinimumWidth(ws, we, wi, d, design_.SoilDensity, U);
        if (w0 == 0.0 || w0 > we + wi / 100.0) continue;
        const auto at = std::lower_bound(widthSequence.begin(), widthSequence.end(), w0);
        // The exact comparison works because FindMinimumWidth reaches its result by the same
        // additions as the sequence. Computing the sequence as start + i * increment could differ
        // in the last bit and drop the whole depth.
        if (at == widthSequence.end() || *at != w0) continue;
        rows.push_back({d, static_cast<std::size_t>(at - widthSequence.begin()), items});
        items += static_cast<long long>(widthSequence.end() - at);
    }

    // Sections thinner than the minimum are removed once, ahead of the loops, and not tested for
    // every candidate.
    FootingSectionList pads, stubs;
    for (const CFootingSection* p : PadBeamCandidates)
        if (!(p->Tf < tmin || p->Tw < tmin)) pads.push_back(p);
    for (const CFootingSection* s : StubCandidates)
        if (!(s->Th < tmin)) stubs.push_back(s);

    if (threads < 1) threads = 1;
    CSharedBestWeight shared;
    std::vector<std::unique_ptr<GrillageThreadState>> states;
    for (int t = 0; t < threads; ++t) {
        states.push_back(std::make_unique<GrillageThreadState>());
        states.back()->capacity = SearchCapacity();
    }
    const GrillageBoltData bolt = LookUpGrillageBolt(design_.BoltDiameter);
    // Worked out once and only read afterwards, so all threads can share it.
    const std::vector<CrossBeamEntry> crossBeams = PrepareCrossBeams(design_, CrossBeamCandidates);
    // The design tool's shear plate on each stub, as CalculateWeights prices it.
    std::vector<double> stubPlateWeights;
    for (const CFootingSection* stub : stubs) {
        // The plate is wider than the leg by r on each side. For a 27 in plate on a 6 in leg, r is
        // 10.5 and the developed width 2 * (6 + 10.5 + 14.85) = 62.7 in; with 36 in height and
        // 0.625 in thickness it weighs about 400 lb.
        const double r = (design_.ShearPlateWidth - stub->Leg1) / 2.0;
        stubPlateWeights.push_back(design_.ShearPlateHeight * 2.0 * (stub->Leg1 + r + std::sqrt(2.0) * r) *
                                   design_.ShearPlateThickness / 1728.0 * kSteelDensity);
    }
    // Equals (s^2 + 1) / s^2, so a slope of 5.667 lengthens the stub by 3.1 percent. It feeds the
    // weight floors, which must not exceed the weight from CalculateWeights, or a winning design
    // could be skipped.
    const double slopeFactor = [&] {
        const double s = design_.StubSlope;
        const double f = std::sqrt(s * s + 1.0) / s;
        return f * f;
    }();

    // Evaluates one depth and width pair and may run on several threads at once. It writes only to
    // its own thread's state and to the shared best weight.
    auto evaluate = [&](int thread, long long item) {
        GrillageThreadState& st = *states[static_cast<std::size_t>(thread)];
        CGrillageFootingCapacity& c = st.capacity;
        // Finds the last row that starts at or before the item. With rows starting at 0, 20 and
        // 45, item 30 falls in the second row, at its eleventh width.
        const auto row = std::upper_bound(rows.begin(), rows.end(), item,
                                          [](long long i, const DepthRow& r) { return i < r.firstItem; }) - 1;
        const double w = widthSequence[row->firstWidth + static_cast<std::size_t>(item - row->firstItem)];
        c.Depth = row->depth;
        c.Width = w;
        // Floors under the total weight (galvanized steel without the connection,
        // with no or the lightest qualifying cross beams): a candidate whose floor
        // is above a passing weight cannot win, so it is skipped unpriced.
        auto floorOf = [](double steel) { return (steel + 0.035 * steel) * (1.0 - 1e-12); };
        // A floor equal to the best weight is not beaten, so designs that tie are still looked at
        // and the item number can decide between them.
        auto beaten = [&](double floor) { return floor > shared.Get() || floor > st.bestWeight; };
        const double strapWeight = bolt.strapAngleArea * 2.0 / 144.0 * w * kSteelDensity;
        for (const CFootingSection* pad : pads) {
            const int nmax = PadBeamCountMax(w, *pad);
            const int nmin = PadBeamCountMin(w, *pad);
            const double stubLength = (c.StubAboveGroundHeight + c.Depth - pad->Depth / 12.0) * slopeFactor;
            double lightestStub = kMissingValue;
            for (std::size_t k = 0; k < stubs.size(); ++k)
                lightestStub = std::min(lightestStub, stubLength * stubs[k]->Weight + stubPlateWeights[k]);
            for (int n = nmin; n < nmax; ++n) {
                // Tested for every count, so a stop takes effect within an item and does not wait
                // for its end.
                if (stop.stop_requested()) return;
                const double padWeight = w * pad->Weight * n;
                // More pad beams only weigh more.
                if (beaten(floorOf(lightestStub + padWeight + strapWeight))) break;
                // The pad beam goes in first, since the moment in QualifyCrossBeams depends on its
                // flange width and count.
                SetPadBeam(c, *pad, n);
                QualifyCrossBeams(c, crossBeams, st.qualifiers);
                // Another count spreads the load differently and changes the moment, so the loop
                // goes on.
                if (st.qualifiers.empty()) continue;
                double lightestBeams = kMissingValue;
                // All qualifiers are looked at because they are sorted by area, while this floor
                // uses the tabulated weight.
                for (const CrossBeamQualifier& q : st.qualifiers)
                    lightestBeams = std::min(lightestBeams, w * q.beam->Weight * 2.0);
                for (std::size_t k = 0; k < stubs.size(); ++k) {
                    const CFootingSection* stub = stubs[k];
                    const double floorSteel = stubLength * stub->Weight + stubPlateWeights[k] + padWeight + strapWeight + lightestBeams;
                    if (beaten(floorOf(floorSteel))) continue;

                    SetStub(c, *stub);
                    const CFootingSection* beam = PickCrossBeam(st.qualifiers, stub->Leg1, stub->Th);
                    if (!beam) continue;
                    SetCrossBeam(c, *beam);
                    // The weight is found before the stresses, so the full calculation runs only
                    // for candidates that could still win.
                    c.CalculateWeights();
                    const double Q = c.TotalWeight;
                    // An equal weight is dropped against the thread's own best but kept against
                    // another thread's, so that the final comparison can settle ties by item
                    // number.
                    if (Q >= st.bestWeight || Q > shared.Get()) continue;
                    // The capacity object is reused, and without clearing these flags the results
                    // of the previous candidate could be taken for this one's.
                    c.Calculated = false;
                    c.BasicsListed = false;
                    c.Calculate();
                    if (!PassesSearchChecks(c)) continue;
                    st.bestWeight = Q;
                    st.bestItem = item;
                    // The plate sizes stay at zero here and are filled in once the winner is
                    // known.
                    st.best = GrillageDesign{c.Depth, c.Width, 0.0, 0.0, 0.0, stub->Description, pad->Description, n,
                                             beam->Description, c.CrossBeamSpacing, Q};
                    // Offered only after the checks have passed; a failing candidate's weight
                    // would make all threads prune designs that are valid.
                    shared.Offer(Q);
                }
            }
        }
    };

    if (!RunSideBySide(threads_, items, threads, stop, shared, sink, evaluate)) return std::nullopt;
    const GrillageThreadState* winner = nullptr;
    // On equal weights the smaller item wins, so the choice between threads does not depend on
    // which one finished first.
    for (const auto& st : states) {
        if (st->bestItem < 0) continue;
        if (!winner || st->bestWeight < winner->bestWeight ||
            (st->bestWeight == winner->bestWeight && st->bestItem < winner->bestItem))
            winner = st.get();
    }
    if (!winner) return std::nullopt;
    GrillageDesign design = winner->best;
    // The search priced each candidate with this plate, so the design carries the same sizes until
    // SizeShearPlate replaces them.
    design.shearPlateHeight = design_.ShearPlateHeight;
    design.shearPlateWidth = design_.ShearPlateWidth;
    design.shearPlateThickness = design_.ShearPlateThickness;
    return design;
}

// Tries the footing without a plate, then plates of one height and width in rising thickness, and
// stops at the first that passes. A true result with zero sizes means that no plate is needed.
bool CGrillageFootingOptimization::SizeShearPlate(GrillageDesign& design) const
{
    // The design's own inputs, not those of whichever candidate was tried last.
    CGrillageFootingCapacity c = SearchCapacity();
    c.Depth = design.depth;
    c.Width = design.width;
    if (const CFootingSection* pad = FindFootingSection(catalogue_, design.padBeam)) SetPadBeam(c, *pad, design.padBeamCount);
    if (const CFootingSection* stub = FindFootingSection(catalogue_, design.stub)) SetStub(c, *stub);
    if (const CFootingSection* beam = FindFootingSection(catalogue_, design.crossBeam)) SetCrossBeam(c, *beam);

    // Kept so that the design gets the tool's plate back if no trial passes.
    const double keptHeight = design_.ShearPlateHeight;
    const double keptWidth = design_.ShearPlateWidth;
    const double keptThickness = design_.ShearPlateThickness;
    design.shearPlateHeight = design.shearPlateWidth = design.shearPlateThickness = 0.0;

    // A height of zero alone means no plate, whatever the width and thickness hold.
    c.ShearPlateHeight = 0.0;
    c.Calculated = c.BasicsListed = false;
    c.Calculate();
    if (RatioPasses(c.ShearPlateRatio, 1.0)) return true;

    // The plate is 48 in high for a depth of 4 ft and 36 in otherwise. Shear / 6 is an area in
    // square feet: 40 kips need 6.67 sf or 960 in^2, which over 36 in gives 26.7, rounded up to 27
    // in.
    const double h = c.ShearPlateDepth == 4.0 ? 48.0 : 36.0;
    const double b = std::ceil(c.Shear / 6.0 * 144.0 / h);
    // The thicknesses must stay in rising order, since the first that passes is taken as the
    // thinnest.
    for (double t : {0.25, 0.375, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0}) {
        c.ShearPlateHeight = h;
        c.ShearPlateWidth = b;
        c.ShearPlateThickness = t;
        // Cleared for every trial, or Calculate could keep the ratio of the thickness before.
        c.Calculated = c.BasicsListed = false;
        c.Calculate();
        if (RatioPasses(c.ShearPlateRatio, 1.0)) {
            design.shearPlateHeight = h;
            design.shearPlateWidth = b;
            design.shearPlateThickness = t;
            return true;
        }
    }
    design.shearPlateHeight = keptHeight;
    design.shearPlateWidth = keptWidth;
    design.shearPlateThickness = keptThickness;
    return false;
}

// Gives no depths while the settings hold messages. The range from 6 to 16 ft by 0.25 gives 41
// depths, and the small tolerance keeps the last one in despite rounding.
std::vector<double> CGrillageFootingOptimization::SearchDepths() const
{
    std::vector<double> depths;
    const double ds = Range[DepthStart], de = Range[DepthEnd], di = Range[DepthIncrement];
    if (!SettingsMessages.empty() || ds > de + di / 100.0) return depths;
    for (double d = ds; d <= de + di / 100.0; d += di) depths.push_back(d);
    return depths;
}

std::string CGrillageFootingOptimization::ReportText(const GrillageDesign& d, double runSeconds)
{
    // A height of zero marks a design without a plate, which gets the shorter report.
    if (d.shearPlateHeight != 0.0) {
        return Format("Best depth = %0.3f feet\nBest width = %0.3f feet\nBest stub = %s\nBest pad beam count = %d\n"
                      "Pad beam  = %s\nMain beam = %s\nShear plate depth = %g\nShear plate width = %g\n"
                      "Shear plate thickness = %g\nBest weight = %0.0f pounds\nOptimization run time = %.2f seconds",
                      d.depth, d.width, d.stub.c_str(), d.padBeamCount, d.padBeam.c_str(), d.crossBeam.c_str(),
                      d.shearPlateHeight, d.shearPlateWidth, d.shearPlateThickness, d.weight, runSeconds);
    }
    return Format("Best depth = %0.3f feet\nBest width = %0.3f feet\nBest stub = %s\nBest pad beam count = %d\n"
                  "Pad beam  = %s\nMain beam = %s\nNo shear plate\nBest weight = %0.0f pounds\n"
                  "Optimization run time = %.2f seconds",
                  d.depth, d.width, d.stub.c_str(), d.padBeamCount, d.padBeam.c_str(), d.crossBeam.c_str(), d.weight,
                  runSeconds);
}

// Runs the search, sizes the plate and reports the outcome. ResultAvailable is cleared at the
// start, so after a stop or a failure the previous design is not offered again.
void CGrillageFootingOptimization::RunSearch(int threads, std::stop_token stop, const FootingProgressSink& sink)
{
    const auto started = std::chrono::steady_clock::now();
    ResultAvailable = false;
    if (!SettingsMessages.empty()) {
        std::string text;
        // All messages are shown together, one to a line, so the user can correct them in one go.
        for (const std::string& m : SettingsMessages) text += (text.empty() ? "" : "\n") + m;
        ShowMessage("%s", text.c_str());
        return;
    }
    std::optional<GrillageDesign> found = FindBestDesign(threads, stop, sink);
    // Tested before the result, so a search that the user stopped ends without the message about
    // finding no design.
    if (stop.stop_requested()) return;
    if (!found) {
        ShowMessage("Error - could not find an adequate footing design");
        return;
    }
    GrillageDesign design = *found;
    // A failed plate does not discard the footing: the message is shown and the design goes on
    // with the plate sizes from the tool.
    if (!SizeShearPlate(design)) ShowMessage("An adequate shear plate design was not found.");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ShowMessage("%s", ReportText(design, seconds).c_str());
    // Best is filled before the flag is set, so the flag never announces a design that is not
    // there yet.
    Best = design;
    ResultAvailable = true;
}
