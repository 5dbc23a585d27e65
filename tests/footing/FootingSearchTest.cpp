/*
 * Checks the grillage and plate footing searches against slow reference searches and fixed
 * numbers. For each footing type a plain loop evaluates one candidate after another, keeps the
 * lightest that passes, and the result must equal what FindBestDesign returns on several thread
 * counts; RunSearch must then report that same design. Both sides use the candidate lists built by
 * the search object, so its settings have to be read before the reference loop runs. Other tests
 * cover how ranges are counted or refused, how shear plates are sized, and that a stopped run
 * leaves no result. Messages and saved settings go to ScopedFakeServices, where the tests read
 * them back.
 */
#include "footing/FootingText.h"
#include "footing/GrillageFootingOptimization.h"
#include "footing/PlateFootingOptimization.h"
#include "FootingTestSupport.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "model/SectionDataV9.h"
#include "model/Worker.h"
#include "support/FakeServices.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
// A small catalogue of real sections: stubs of three families, light W pad
// beams and cross beams of every kind.
struct SmallCatalogue {
    // The list holds raw pointers into these objects. Each section has its own allocation, so the
    // pointers stay valid while the vector grows, but not after the catalogue is destroyed.
    std::vector<std::unique_ptr<CFootingSection>> owned;
    FootingSectionList list;
    SmallCatalogue()
    {
        // Eight W shapes and four channels are in here. The first grillage test expects exactly 8
        // pad beam and 8 + 4 = 12 cross beam candidates, so a name added or removed changes those
        // counts.
        for (const char* name : {"L4x4x1/2", "L5x5x1/2", "4L5x5x1/2", "L6x6x1/2", "L6x6x3/4", "L8x8x1/2", "W6x9",
                                 "W6x15", "W8x10", "W8x15", "W10x12", "C12x20.7", "MC12x31", "W12x26", "W14x22",
                                 "C15x33.9", "MC18x42.7", "W8x31"}) {
            const CSectionV9* s = FindDatabaseSection(name);
            EXPECT_NE(s, nullptr) << name;
            if (!s) continue;
            owned.push_back(std::make_unique<CFootingSection>(*s));
            list.push_back(owned.back().get());
        }
    }
};

// The tool's default inputs (its pages as first shown).
CGrillageFootingCapacity DesignInputs()
{
    // Only the inputs that stay the same for a whole search are set; section properties of stub,
    // pad beam and cross beam are filled in per candidate. The 36 x 27 x 0.625 shear plate is also
    // what SizeShearPlate must fall back to when no listed plate is enough.
    CGrillageFootingCapacity c;
    c.Uplift = 290.0;
    c.Shear = 40.0;
    c.Compression = 305.0;
    c.Depth = 12.0;
    c.Width = 10.0;
    c.SoilDensity = 90.0;
    c.MinSteelThickness = 0.23;
    c.BoltDiameter = 0.625;
    c.ShearPlateDepth = 3.0;
    c.ShearPlateHeight = 36.0;
    c.ShearPlateWidth = 27.0;
    c.ShearPlateThickness = 0.625;
    c.ShearPlateFy = 50.0;
    c.BoltEdgeDistance = 1.5;
    c.StubAboveGroundHeight = 2.333;
    c.StubFy = 50.0;
    c.StubSlope = 5.667;
    c.PadBeamFy = 50.0;
    c.CrossBeamFy = 50.0;
    c.CrossBeamFu = 65.0;
    return c;
}

// The cross beam choice as the search's description states it, walked in list order.
const CFootingSection* SelectCrossBeamByTheBook(const CGrillageFootingCapacity& c, const FootingSectionList& beams)
{
    // Width is in feet and the flange in inches, hence the divisions by 12 and 24. The count must
    // be at least 2, because the spacing divides by n - 1.
    const int n = c.PadBeamCount;
    const double w = c.Width, bf = c.PadBeamFlangeWidth, P = c.Compression;
    const double s = (w - bf / 12.0) / (n - 1);
    double arms = 0.0;
    // Sums the distances from the centre line to the pad beams on one side. With w = 8, bf = 5.99
    // and n = 6 the spacing is 1.500 and the arms are 3.750, 2.250 and 0.750, together 6.751. For
    // an odd n the middle beam has no arm, and n / 2 leaves it out.
    for (int i = 1; i <= n / 2; ++i) arms += w / 2.0 - bf / 24.0 - (i - 1) * s;
    // For the same numbers and P = 150, M = 150 / 6 * 6.751 * 0.5 * 12 = about 1013, and with a
    // yield of 50 the beam needs a section modulus of about 20.25.
    const double M = P / n * arms * 0.5 * 12.0;
    const double S = M / c.CrossBeamFy;
    const GrillageBoltData bolt = LookUpGrillageBolt(c.BoltDiameter);
    const CFootingSection* chosen = nullptr;
    // The start value has to be larger than any real weight, or the comparison below would turn
    // down every beam.
    double bestB = kMissingValue;
    for (const CFootingSection* b : beams) {
        if (b->Tf < c.MinSteelThickness || b->Tw < c.MinSteelThickness || b->Sx < S || b->Depth < 8.0) continue;
        // Rounds up to the next sixteenth of an inch: a web of 0.23 gives ceil(3.68) / 16 = 0.25.
        const double a = std::ceil(16.0 * std::min(b->Tw, c.StubThickness / 2.0)) / 16.0;
        const double A = a * 8.0 * 4.0 / 144.0 * (b->Depth - 3.0) / 12.0 * 490.0;
        double C = 0.0;
        // This share depends on the leg size and thickness of the stub, so the lightest beam can
        // differ from stub to stub. Channels do not get it, which is why C starts at 0.
        if (!b->IsChannel())
            C = (DeriveCrossBeamSpacing(false, c.StubLegSize, b->Tw, b->Bf) - 2.0) * (b->Depth - 3.0) * c.StubThickness / 1728.0 * 490.0;
        const double B = C + A + 2.0 * w * b->Area / 144.0 * 490.0;
        // Only a strictly heavier beam is skipped. An equally light one goes on to the checks and
        // replaces the earlier choice if it passes, so the later of two equals wins.
        if (B > bestB) continue;
        // A quarter of the larger of compression and uplift goes to each connection: 305 and 290
        // give 76.25.
        const double J = std::max(P, c.Uplift) * 0.25;
        const double H = b->Depth - 2.0 * (bolt.minSpacing + b->Tf);
        bool fits = false;
        double N = 0.0, q = 0.0;
        // Tries one row of bolts and goes to two only if one does not fit. The loop ends at the
        // first fit, so N and q keep the values of that row count for the hole deduction below.
        for (int rows = 1; rows <= 2 && !fits; ++rows) {
            // N is the number of bolts per row, the larger of the two strength demands but at
            // least 4. That minimum also keeps the divisor N - 1 away from zero.
            N = std::max({std::ceil(J / rows / bolt.shearCapacity), std::ceil(J / rows / (1.5 * c.CrossBeamFu * c.BoltDiameter * b->Tw)), 4.0});
            q = H / (N - 1.0);
            fits = q >= bolt.minSpacing;
        }
        if (!fits) continue;
        double sum = 0.0;
        // Bolts lie in pairs above and below mid-depth, so each squared distance counts twice.
        // With H = 9 and N = 4, q is 3, the distances are 4.5 and 1.5, and the sum is 2 * 20.25 +
        // 2 * 2.25 = 45.
        for (int i = 1; i <= static_cast<int>(N) / 2; ++i) sum += 2.0 * std::pow(H / 2.0 - (i - 1) * q, 2.0);
        // Half the depth times Sx gives the moment of inertia; the holes, each 0.1875 wider than
        // the bolt, are taken off it, and dividing by half the depth turns the rest back into a
        // section modulus.
        const double Sn = (b->Depth * b->Sx * 0.5 - (c.BoltDiameter + 0.1875) * b->Tw * sum) / (b->Depth * 0.5);
        const double r = M / Sn / c.CrossBeamFy;
        // The lower bound matters: if the holes take away more than the section has, Sn and r turn
        // negative, and a test against 1 alone would accept the beam. The best weight is updated
        // only here, so a light beam that fails never blocks a heavier one.
        if (r >= 0.0 && r <= 1.0) {
            chosen = b;
            bestB = B;
        }
    }
    return chosen;
}

// Every candidate of the search evaluated on its own, in enumeration order.
std::optional<GrillageDesign> BruteForceGrillage(const CGrillageFootingOptimization& opt, const CGrillageFootingCapacity& design)
{
    using O = CGrillageFootingOptimization;
    // Ranges and candidate lists come from the search object, so ReadSearchSettings must have
    // succeeded first. FindMinimumWidth and the pad beam count limits are called here as well;
    // their own values are pinned in the counting test.
    const auto& R = opt.Range;
    std::optional<GrillageDesign> best;
    // The hundredth of an increment added to the end keeps the last depth in when repeated
    // addition lands slightly above it. From 10 to 13 by 0.5 this gives seven depths.
    for (double d = R[O::DepthStart]; d <= R[O::DepthEnd] + R[O::DepthIncrement] / 100.0; d += R[O::DepthIncrement]) {
        const double w0 = FindMinimumWidth(R[O::WidthStart], R[O::WidthEnd], R[O::WidthIncrement], d, design.SoilDensity, design.Uplift);
        // A minimum width of 0 means that no width in the range carries the uplift, so the whole
        // depth is skipped. Otherwise the widths start at w0, not at the start of the range.
        if (w0 == 0.0 || w0 > R[O::WidthEnd] + R[O::WidthIncrement] / 100.0) continue;
        for (double w = w0; w <= R[O::WidthEnd] + R[O::WidthIncrement] / 100.0; w += R[O::WidthIncrement]) {
            for (const CFootingSection* pad : opt.PadBeamCandidates) {
                if (pad->Tf < design.MinSteelThickness || pad->Tw < design.MinSteelThickness) continue;
                // The upper limit is excluded. With limits of 4 and 6, as for a 4 inch flange on a
                // 5 foot width, the counts tried are 4 and 5.
                for (int n = PadBeamCountMin(w, *pad); n < PadBeamCountMax(w, *pad); ++n) {
                    for (const CFootingSection* stub : opt.StubCandidates) {
                        if (stub->Th < design.MinSteelThickness) continue;
                        // Each candidate starts from a fresh copy of the inputs, so nothing
                        // calculated for the previous one can leak into it.
                        CGrillageFootingCapacity c = design;
                        c.OptimisationMode = true;
                        c.SkipValidation = true;
                        c.Depth = d;
                        c.Width = w;
                        c.PadBeamFlangeWidth = pad->Bf;
                        c.PadBeamDepth = pad->Depth;
                        c.PadBeamFlangeThickness = pad->Tf;
                        c.PadBeamWebThickness = pad->Tw;
                        c.PadBeamArea = pad->Area;
                        c.PadBeamWeightPerFoot = pad->Weight;
                        c.PadBeamSx = pad->Sx;
                        c.PadBeamCount = n;
                        c.StubLegSize = stub->Leg1;
                        c.StubThickness = stub->Th;
                        c.StubBt = stub->b_t;
                        c.StubArea = stub->Area;
                        c.StubWeightPerFoot = stub->Weight;
                        c.StubIsCruciform = stub->IsType(SHAPE_CRUCIFORM);
                        c.StubRz = stub->Rz;
                        c.StubRx = stub->Rx;
                        c.StubKlRt = stub->KlRt();
                        // Must come after the pad beam and stub fields are set, since the choice
                        // reads the width, the pad beam count and flange width, and the stub's leg
                        // size and thickness. Without a suitable beam the candidate is dropped.
                        const CFootingSection* beam = SelectCrossBeamByTheBook(c, opt.CrossBeamCandidates);
                        if (!beam) continue;
                        c.CrossBeamIsChannel = beam->IsChannel();
                        c.CrossBeamDepth = beam->Depth;
                        // Goes in as 0; the design below records the value that stands here after
                        // Calculate.
                        c.CrossBeamSpacing = 0.0;
                        c.CrossBeamWebThickness = beam->Tw;
                        c.CrossBeamFlangeThickness = beam->Tf;
                        c.CrossBeamArea = beam->Area;
                        c.CrossBeamWeightPerFoot = beam->Weight;
                        c.CrossBeamSx = beam->Sx;
                        c.CrossBeamFlangeWidth = beam->Bf;
                        c.Calculate();
                        const bool passes = RatioPasses(c.CompressionRatio, 1.0) && RatioPasses(c.UpliftRatio, 1.0) &&
                                            RatioPasses(c.PadBeamRatio, 1.0) && RatioPasses(c.CrossBeamRatio, 1.0) &&
                                            RatioPasses(c.StubRatio, 1.0);
                        // The strict comparison keeps the first of equally light designs, so the
                        // loop order decides ties and the threaded search has to settle them the
                        // same way. The three zeros are the shear plate fields, which this loop
                        // does not size.
                        if (passes && (!best || c.TotalWeight < best->weight))
                            best = GrillageDesign{d, w, 0, 0, 0, stub->Description, pad->Description, n,
                                                  beam->Description, c.CrossBeamSpacing, c.TotalWeight};
                    }
                }
            }
        }
    }
    return best;
}

// Compares exactly, without a tolerance, since the result must not depend on the way it was
// reached. The shear plate fields are left out because the reference search leaves them at 0.
void ExpectSameDesign(const GrillageDesign& a, const GrillageDesign& b)
{
    EXPECT_EQ(a.depth, b.depth);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.stub, b.stub);
    EXPECT_EQ(a.padBeam, b.padBeam);
    EXPECT_EQ(a.padBeamCount, b.padBeamCount);
    EXPECT_EQ(a.crossBeam, b.crossBeam);
    EXPECT_EQ(a.crossBeamSpacing, b.crossBeamSpacing);
    EXPECT_EQ(a.weight, b.weight);
}

// The order is depth start, end and increment, then width start, end and increment. Only the texts
// change; ReadSearchSettings has to run before they take effect.
void SetRanges(CGrillageFootingOptimization& opt, std::array<const char*, 6> texts)
{
    for (int i = 0; i < 6; ++i) opt.RangeText[i] = texts[i];
}
} // namespace

TEST(GrillageSearch, SameDesignOnAnyThreadCountAsEveryCandidateEvaluatedAlone)
{
    // Declared first so that it is destroyed last and is still in place while the search object
    // exists.
    ScopedFakeServices services;
    SmallCatalogue catalogue;
    const CGrillageFootingCapacity design = DesignInputs();
    CGrillageFootingOptimization opt(catalogue.list, design);
    SetRanges(opt, {"10", "13", "0.5", "6", "11", "0.5"});
    opt.PadBeamFamily = "All";
    ASSERT_TRUE(opt.ReadSearchSettings());
    EXPECT_EQ(opt.PadBeamCandidates.size(), 8u);
    EXPECT_EQ(opt.CrossBeamCandidates.size(), 12u);  // the MC shapes among them
    EXPECT_GT(opt.IterationCount, 0);

    const std::optional<GrillageDesign> expected = BruteForceGrillage(opt, design);
    ASSERT_TRUE(expected.has_value());
    // One thread gives the serial result; with 2 and 8 the candidates may finish in another order,
    // which must not change the design, not even between equal weights.
    for (int threads : {1, 2, 8}) {
        std::optional<GrillageDesign> found = opt.FindBestDesign(threads, std::stop_token());
        ASSERT_TRUE(found.has_value()) << threads;
        ExpectSameDesign(*found, *expected);
    }

    opt.RunSearch(8, std::stop_token());
    ASSERT_TRUE(opt.ResultAvailable);
    ExpectSameDesign(opt.Best, *expected);
    // Exactly one message in total, so neither reading the settings nor the three FindBestDesign
    // calls may show one.
    ASSERT_EQ(services.messages.shown.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the depth and width lines.
    EXPECT_EQ(services.messages.shown[0].text.rfind(Format("Best depth = %0.3f feet\nBest width = %0.3f feet\n",
                                                           expected->depth, expected->width), 0), 0u);
}

TEST(GrillageSearch, CrossBeamIsPricedWithTheCurrentStub)
{
    SmallCatalogue catalogue;
    CGrillageFootingCapacity c = DesignInputs();
    c.Compression = 150.0;
    c.Width = 8.0;
    c.PadBeamFlangeWidth = 5.99;
    c.PadBeamCount = 6;
    FootingSectionList beams;
    for (const CFootingSection* s : catalogue.list)
        if (s->IsType(SHAPE_W) || s->IsChannel()) beams.push_back(s);
    // Each stub gets the beam its own connection makes lightest, whatever was chosen before.
    for (const char* stub : {"L4x4x1/2", "L8x8x1/2", "L6x6x3/4", "L4x4x1/2"}) {
        // L4x4x1/2 comes both first and last in the list of stubs. Coming back to it would reveal
        // a choice kept from a stub in between.
        const CFootingSection* s = FindFootingSection(catalogue.list, stub);
        ASSERT_NE(s, nullptr);
        c.StubLegSize = s->Leg1;
        c.StubThickness = s->Th;
        // Compares pointers, which works because both functions choose from the same list.
        EXPECT_EQ(SelectCrossBeam(c, beams), SelectCrossBeamByTheBook(c, beams)) << stub;
    }
    // Of two equally light beams that both qualify, the later one.
    CFootingSection first = *FindFootingSection(catalogue.list, "C15x33.9");
    // The copy has the same numbers but another address, so the pointer returned shows which of
    // the two was taken.
    CFootingSection second = first;
    second.Description = "C15x33.9 copy";
    EXPECT_EQ(SelectCrossBeam(c, FootingSectionList{&first, &second}), &second);
}

TEST(GrillageSearch, CountsDepthsWidthsAndPadBeamCounts)
{
    ScopedFakeServices services;
    SmallCatalogue catalogue;
    const CGrillageFootingCapacity design = DesignInputs();
    CGrillageFootingOptimization opt(catalogue.list, design);
    opt.LoadSettings();
    EXPECT_EQ(opt.DepthCount, 41);
    EXPECT_EQ(opt.SearchDepths().size(), 41u);
    EXPECT_EQ(opt.CountText(), "Number of iterations required = " + FormatThousands(opt.IterationCount));
    // The search takes a depth a little beyond the end; the count does not.
    SetRanges(opt, {"6", "15", "0.3", "5", "16", "0.25"});
    opt.ReadSearchSettings();
    // 15 is the 31st depth, 6 + 30 * 0.3, but 0.3 has no exact binary form, so the sum misses 15
    // slightly. The count drops that depth, while the search keeps it through its tolerance.
    EXPECT_EQ(opt.DepthCount, 30);
    EXPECT_EQ(opt.SearchDepths().size(), 31u);

    CFootingSection pad;
    pad.Bf = 4.0;
    pad.Depth = 8.0;
    EXPECT_EQ(PadBeamCountMax(5.0, pad), 6);
    EXPECT_EQ(PadBeamCountMin(5.0, pad), 4);

    // A width of 0 that already carries the uplift stands for no width.
    EXPECT_EQ(FindMinimumWidth(0.0, 10.0, 0.5, 10.0, 90.0, 1.0), 0.0);
    // No width up to 16 carries this uplift, and the result is again 0, which callers must treat
    // as "none".
    EXPECT_EQ(FindMinimumWidth(5.0, 16.0, 0.25, 6.0, 90.0, 1e6), 0.0);
    const double w = FindMinimumWidth(5.0, 16.0, 0.25, 12.0, 90.0, 290.0);
    // The result is a step of the range, not an exact solution: 5 + 22 * 0.25 = 10.5.
    EXPECT_EQ(w, 10.5);
    // The design's soil density sets the minimum width (lighter soil, wider footing).
    EXPECT_EQ(FindMinimumWidth(5.0, 16.0, 0.25, 12.0, 80.0, 290.0), 11.5);

    // A family that selects nothing: no iteration.
    opt.PadBeamFamily = "W99x1";
    opt.ReadSearchSettings();
    EXPECT_EQ(opt.CountText(), "Number of iterations required = 0");
    // The extra parentheses stop the macro from splitting its arguments at the comma inside the
    // braces. The family is saved even though it selects nothing.
    EXPECT_EQ((services.profile.values[{"Footing Design", "Pad beam"}]), "W99x1");
}

TEST(GrillageSearch, RangesThatCannotBeSearchedAreRefused)
{
    ScopedFakeServices services;
    SmallCatalogue catalogue;
    const CGrillageFootingCapacity design = DesignInputs();
    CGrillageFootingOptimization opt(catalogue.list, design);
    struct Case {
        std::array<const char*, 6> ranges;
        const char* message;
    };
    // Every row breaks one rule. 1e999 is too large for a double and is refused like text; an
    // increment of 0.001 from 6 to 16 would mean 10,001 depths, above the limit of 2,000.
    const Case cases[] = {
        {{"abc", "16", "0.25", "5", "16", "0.25"}, "Error - Depth Start is not a number"},
        {{"6", "16", "0.25", "5", "16", "1e999"}, "Error - Width Increment is not a number"},
        {{"6", "16", "0", "5", "16", "0.25"}, "Error - Depth Increment must be greater than 0"},
        {{"6", "16", "0.25", "5", "16", "-1"}, "Error - Width Increment must be greater than 0"},
        {{"6", "5", "0.25", "5", "16", "0.25"}, "Error - Depth End is below Depth Start"},
        {{"6", "16", "0.001", "5", "16", "0.25"}, "Error - the range of depths holds more than 2,000 depths"},
    };
    for (const Case& k : cases) {
        SetRanges(opt, k.ranges);
        EXPECT_FALSE(opt.ReadSearchSettings());
        // One search object serves all the cases, so the whole list is compared: a message left
        // over from the case before would fail here.
        EXPECT_EQ(opt.SettingsMessages, StringList{k.message});
        EXPECT_EQ(opt.IterationCount, 0);
        // Cleared so that the count below covers only the message of this RunSearch call.
        services.messages.shown.clear();
        opt.RunSearch(2, std::stop_token());
        EXPECT_FALSE(opt.ResultAvailable);
        ASSERT_EQ(services.messages.shown.size(), 1u);
        EXPECT_EQ(services.messages.shown[0].text, k.message);
    }
    // The texts are kept as typed.
    EXPECT_EQ((services.profile.values[{"Footing Design", "Depth inc"}]), "0.001");
}

TEST(GrillageSearch, ShearPlateIsSizedOnTheBestDesign)
{
    ScopedFakeServices services;
    SmallCatalogue catalogue;
    for (double plateDepth : {3.0, 4.0}) {
        CGrillageFootingCapacity design = DesignInputs();
        design.ShearPlateDepth = plateDepth;
        CGrillageFootingOptimization opt(catalogue.list, design);
        // The three zeros are the plate's fields, which SizeShearPlate fills in. The sections are
        // given by name and have to be in the catalogue.
        GrillageDesign d{9.0, 8.0, 0, 0, 0, "L6x6x3/4", "W8x15", 6, "MC18x42.7", 0.0, 0.0};
        ASSERT_TRUE(opt.SizeShearPlate(d));
        // The height expected is 12 times the plate depth: 36 for 3 and 48 for 4.
        EXPECT_EQ(d.shearPlateHeight, plateDepth == 4.0 ? 48.0 : 36.0);
        // For a height of 36 this is 40 / 6 * 144 / 36 = 26.67, rounded up to 27.
        EXPECT_EQ(d.shearPlateWidth, std::ceil(40.0 / 6.0 * 144.0 / d.shearPlateHeight));
        // The plate passes on this design, and the next thinner one does not.
        CGrillageFootingCapacity c = design;
        c.SkipValidation = c.OptimisationMode = true;
        c.Depth = d.depth;
        c.Width = d.width;
        const CFootingSection* stub = FindFootingSection(catalogue.list, d.stub);
        c.StubLegSize = stub->Leg1;
        c.StubThickness = stub->Th;
        c.StubBt = stub->b_t;
        c.StubArea = stub->Area;
        c.StubRz = stub->Rz;
        c.ShearPlateHeight = d.shearPlateHeight;
        c.ShearPlateWidth = d.shearPlateWidth;
        c.ShearPlateThickness = d.shearPlateThickness;
        // The two calculations come before the check, and the ratio is read last. Pad beam and
        // cross beam are not filled in, because only the shear plate ratio is looked at.
        c.CalculateWeights();
        c.CalculateBasics();
        c.CheckShearPlate();
        EXPECT_TRUE(RatioPasses(c.ShearPlateRatio, 1.0));
    }
    // A shear no plate of the list carries: the design tool's plate and a message.
    CGrillageFootingCapacity design = DesignInputs();
    design.Shear = 400.0;
    CGrillageFootingOptimization opt(catalogue.list, design);
    GrillageDesign d{9.0, 8.0, 0, 0, 0, "L6x6x3/4", "W8x15", 6, "MC18x42.7", 0.0, 0.0};
    // False reports that no plate was found, yet the design still receives the plate from the
    // inputs, 36 x 27 x 0.625.
    EXPECT_FALSE(opt.SizeShearPlate(d));
    EXPECT_EQ(d.shearPlateHeight, 36.0);
    EXPECT_EQ(d.shearPlateWidth, 27.0);
    EXPECT_EQ(d.shearPlateThickness, 0.625);
}

TEST(GrillageSearch, StopMidRunLeavesNoResult)
{
    ScopedFakeServices services;
    CGrillageFootingForm tool(GetSectionDatabase());
    tool.LoadPages();
    CGrillageFootingCapacity design;
    tool.FillCapacity(design);
    CGrillageFootingOptimization opt(tool.CatalogueList, design);
    opt.LoadSettings();
    ASSERT_GT(opt.IterationCount, 0);
    // Atomic because the callback counts on the worker's side. The plain variables below are read
    // by the test only after the worker has been waited for and stopped.
    std::atomic<long long> reports{0};
    long long stopAt = 0;
    long long total = 0;
    // Declared after everything the lambda captures by reference, so it is destroyed before those
    // objects, also when an assertion leaves the test early.
    CWorker worker;
    worker.Start([&](std::stop_token stop) {
        // The run stops itself after the first design that passes; one thread, so
        // that items are still to come. A stop of the worker reaches it too.
        std::stop_source own;
        std::stop_callback forward(stop, [&] { own.request_stop(); });
        opt.RunSearch(1, own.get_token(), [&](const FootingSearchProgress& p) {
            reports.fetch_add(1);
            EXPECT_LE(p.done, p.total);
            total = p.total;
            // The best weight stays at kMissingValue until a design passes. Testing stopAt as well
            // keeps the position of the first such report if more reports arrive after the stop
            // request.
            if (p.bestWeight != kMissingValue && !stopAt) {
                stopAt = p.done;
                own.request_stop();
            }
        });
    });
    ASSERT_TRUE(worker.WaitFor(std::chrono::seconds(60)));
    worker.Stop();
    EXPECT_GE(reports.load(), 2);
    ASSERT_GT(stopAt, 0);
    EXPECT_LT(stopAt, total);  // a design was recorded, and items were left
    // A passing design was already known when the run stopped, but a partial search must not offer
    // it as the best one, nor show a message.
    EXPECT_FALSE(opt.ResultAvailable);
    EXPECT_TRUE(services.messages.shown.empty());
}

TEST(PlateSearch, ShearPlateSizing)
{
    PlateShearPlate none = SizePlateShearPlate(6.0, 4.0, 1.5, 36.0);
    // A height of 0 stands for no shear plate. Doubling only the first argument, from 6 to 12, is
    // enough to call for one.
    EXPECT_EQ(none.height, 0.0);
    PlateShearPlate p = SizePlateShearPlate(12.0, 4.0, 1.5, 36.0);
    EXPECT_EQ(p.height, 24.0);
    EXPECT_EQ(p.width, 10.0);
    EXPECT_EQ(p.thickness, 0.25);
}

TEST(PlateSearch, CandidatesFollowTheRangePlateAndStub)
{
    ScopedFakeServices services;
    CPlateFootingForm tool(GetSectionDatabase());
    tool.LoadPages();
    CPlateFootingOptimization opt(tool.StubSections);
    opt.TakeFixedInputs(tool);
    EXPECT_EQ(opt.FixedInputLines.front(), "General");
    EXPECT_EQ(opt.FixedInputLines[1], "    Uplift = 43 kips");
    opt.LoadSettings();
    const std::size_t stubs = tool.StubSections.size();
    ASSERT_GT(stubs, 0u);
    // 85 depths times 5 plate widths times the stubs. The stub changes fastest, then the plate,
    // then the depth, which is why the second plate width appears at index stubs below.
    ASSERT_EQ(opt.Candidates.size(), 85u * 5u * stubs);
    // Compared as text with six significant digits, so a small rounding error in the stepped depth
    // does not matter.
    EXPECT_EQ(Format("%g", opt.Candidates.back().depth), "12");
    EXPECT_EQ(opt.Candidates[0].plateWidth, 24.0);
    EXPECT_EQ(opt.Candidates[stubs].plateWidth, 33.0);
    EXPECT_EQ(opt.CountText(), Format("Number of iterations required = %zu", 85u * 5u * stubs));

    struct Case {
        int setting;
        const char* text;
        std::size_t count;
    };
    const Case cases[] = {{CPlateFootingOptimization::Start, "2.9", 0}, {CPlateFootingOptimization::End, "20.5", 0},
                          {CPlateFootingOptimization::Increment, "0", 0},
                          {CPlateFootingOptimization::Plate, "33\"", 85u * stubs},
                          {CPlateFootingOptimization::StubChoice, "L6x6x3/4", 85u * 5u},
                          {CPlateFootingOptimization::StubChoice, "L9x9x9", 0}};
    for (const Case& k : cases) {
        const std::string kept = opt.SettingText[k.setting];
        opt.SettingText[k.setting] = k.text;
        // Rebuilds the candidates and saves the setting. The text is stored as typed even when it
        // leaves no candidates, as the profile check below requires.
        opt.OnControlChange();
        EXPECT_EQ(opt.Candidates.size(), k.count) << k.text;
        if (k.setting == CPlateFootingOptimization::Plate) {
            EXPECT_TRUE(std::all_of(opt.Candidates.begin(), opt.Candidates.end(),
                                    [](const PlateCandidate& c) { return c.plateWidth == 33.0; }));
        }
        EXPECT_EQ((services.profile.values[{"Plate Footing", CPlateFootingOptimization::SettingKeys[k.setting]}]), k.text);
        // Puts the text back so that the next case differs from the defaults in one setting only.
        opt.SettingText[k.setting] = kept;
    }
    // A tiny increment is refused before anything is built.
    opt.SettingText[CPlateFootingOptimization::Increment] = "0.0001";
    opt.BuildCandidates();
    EXPECT_TRUE(opt.Candidates.empty());
    EXPECT_FALSE(opt.SettingsMessage.empty());
    opt.RunSearch(2, std::stop_token());
    EXPECT_FALSE(opt.ResultAvailable);
    // The single message belongs to RunSearch; the refused settings in the loop above must not
    // have shown any.
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text, opt.SettingsMessage);
}

TEST(PlateSearch, SameDesignOnAnyThreadCountAsEveryCandidateEvaluatedAlone)
{
    ScopedFakeServices services;
    CPlateFootingForm tool(GetSectionDatabase());
    tool.LoadPages();
    // This shear is large enough for the candidates to get a shear plate, which the check on the
    // height further down confirms. The same 12 has to be set in the reference loop.
    tool.SetText(PlateField::Shear, "12");
    CPlateFootingOptimization opt(tool.StubSections);
    opt.TakeFixedInputs(tool);
    opt.LoadSettings();
    opt.SettingText[CPlateFootingOptimization::StubChoice] = "All single angles with leg width = 4 inches";
    opt.OnControlChange();
    ASSERT_FALSE(opt.Candidates.empty());

    // Every candidate alone, in order: the first of the lowest weight among those that pass.
    std::optional<PlateDesign> expected;
    for (const PlateCandidate& cand : opt.Candidates) {
        // The candidate holds an index, not a section, so it must be looked up in the same vector
        // the search was built from.
        const CPlateFootingStubSection& s = tool.StubSections[static_cast<std::size_t>(cand.stub)];
        CPlateFootingCapacity c;
        c.Depth = cand.depth;
        c.PlateWidth = cand.plateWidth;
        // These fixed values repeat the inputs the search took from the form. If a default of the
        // form changes, they have to change with it.
        c.SoilDensity = 90.0;
        c.Compression = 52.0;
        c.Uplift = 43.0;
        c.Shear = 12.0;
        c.ShearPlateDepth = 3.0;
        c.ShearPlateFy = 50.0;
        c.BoltEdgeDistance = 1.0;
        c.StubSection = s.Description;
        c.StubAboveGroundHeight = 1.5;
        c.StubLegSize = s.Leg1;
        c.StubThickness = s.Th;
        c.StubBt = s.b_t;
        c.StubFy = 50.0;
        c.StubArea = s.Area;
        c.StubRz = s.Rz;
        c.StubSlope = 8.0;
        c.ShearPlateHeight = cand.shearPlate.height;
        c.ShearPlateWidth = cand.shearPlate.width;
        c.ShearPlateThickness = cand.shearPlate.thickness;
        c.Calculate();
        // Two checks are formed here as load over capacity, so a capacity of 0 gives infinity,
        // which the finite test below rejects.
        const double r = std::max({c.CompressionRatio, c.Uplift / c.UpliftCapacity, c.StubRatio, c.Shear / c.ShearCapacity});
        // The limit is 1.001, so a ratio of 1.0005 still passes. The strict weight comparison
        // keeps the earliest of equally light candidates.
        if (std::isfinite(r) && r <= 1.001 && (!expected || c.TotalWeight < expected->weight))
            expected = PlateDesign{cand.depth, cand.plateWidth, s.Description, cand.shearPlate.height,
                                   cand.shearPlate.width, cand.shearPlate.thickness, c.TotalWeight};
    }
    ASSERT_TRUE(expected.has_value());
    EXPECT_NE(expected->shearPlateHeight, 0.0);
    for (int threads : {1, 3, 8}) {
        std::optional<PlateDesign> found = opt.FindBestDesign(threads, std::stop_token());
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->depth, expected->depth);
        EXPECT_EQ(found->plateWidth, expected->plateWidth);
        EXPECT_EQ(found->stub, expected->stub);
        EXPECT_EQ(found->weight, expected->weight);
        EXPECT_EQ(found->shearPlateWidth, expected->shearPlateWidth);
    }
    opt.RunSearch(8, std::stop_token());
    ASSERT_TRUE(opt.ResultAvailable);
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text, CPlateFootingOptimization::ReportText(*expected));

    // Stopped before its end: no result.
    std::stop_source stop;
    // The stop is requested before the search starts, so the token is already set when the threads
    // would begin, and an empty result must come back.
    stop.request_stop();
    EXPECT_FALSE(opt.FindBestDesign(4, stop.get_token()).has_value());
}
