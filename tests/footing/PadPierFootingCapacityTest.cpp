/*
 * Checks the pad and pier footing calculation against a worked example, at the limits of its
 * bearing branches, and with loads or sections that must fail. A fixture fills in the inputs and
 * owns the two sections that the calculator points at. The tests change inputs, attach a
 * StringList as Listing where they need the text, call Calculate, then read utilizations from the
 * object and lines from the list. Inputs and Listing must be in place before Calculate, since a
 * second call after a success adds no lines.
 */
#include "footing/FootingText.h"
#include "footing/PadPierFootingCapacity.h"
#include "model/SectionV9.h"
#include "FootingTestSupport.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
CSectionV9 Angle(double leg, int shape = SHAPE_SINGLE_EQUAL)
{
    CSectionV9 s;
    s.ShapeType = shape;
    s.Leg1 = s.Leg2 = leg;
    return s;
}

// The worked pad and pier footing (the tool's defaults).
struct WorkedPadPier {
    // Copying is barred because c holds pointers to this object's own stub and clip; a copy would
    // still point at the sections of its source.
    WorkedPadPier(const WorkedPadPier&) = delete;
    WorkedPadPier& operator=(const WorkedPadPier&) = delete;
    CSectionV9 stub = Angle(6.0);
    CSectionV9 clip = Angle(3.0);
    CPadPierFootingCapacity c;
    WorkedPadPier()
    {
        // Loads are ultimate values in kips; the allowable checks divide them by
        // UltimateAllowableRatio, so an uplift of 100 enters as 100 / 1.5 = 66.7 kips.
        c.Uplift = 100.0;
        c.ShearWithUplift = 12.3;
        c.Compression = 120.0;
        c.ShearWithCompression = 13.4;
        c.UltimateAllowableRatio = 1.5;
        c.SoilDensity = 90.0;
        c.ConcreteDensity = 150.0;
        c.QMax = 3000.0;
        c.SoilCone = 30.0;
        c.FrictionCoefficient = 0.30;
        c.PassivePressure = 250.0;
        c.OverturningSafetyFactor = 1.5;
        c.SlidingSafetyFactor = 1.5;
        c.UpliftBond = 75.0;
        c.CompressionBond = 150.0;
        c.ClipStress = 1500.0;
        c.StubSection = &stub;
        c.StubEmbedment = 4.5;
        c.ClipAngleCount = 4;
        c.ClipAngleSection = &clip;
        c.DiagonalHeight = 0.5;
        c.Depth = 8.0;
        c.PierWidth = 3.0;
        c.PierHeight = 4.0;
        c.PadWidth = 12.5;
        c.PadThickness = 1.5;
    }
};
} // namespace

TEST(PadPierFootingCapacity, WorkedCaseMatchesGoldenListing)
{
    WorkedPadPier w;
    StringList listing;
    w.c.Listing = &listing;
    w.c.Calculate();
    w.c.Calculate();
    ExpectGoldenListing(listing, "pad_pier_worked.txt");
    // 12.5 x 12.5 x 1.5 = 234.375 cubic feet. These tolerances are about half a unit of the last
    // digit given.
    EXPECT_NEAR(w.c.PadVolume, 234.4, 0.05);
    EXPECT_NEAR(w.c.SoilVolume, 1711.5, 0.05);
    EXPECT_NEAR(w.c.Weight * 1000.0, 194592.0, 0.5);
    // By hand: (6.0 x 8.2 + 66.667 x 6.25) / (194.592 - 66.667) = 465.87 / 127.93 = 3.642 ft.
    EXPECT_NEAR(w.c.UpliftEccentricity, 3.642, 5e-4);
    EXPECT_NEAR(w.c.CompressionEccentricity, 0.195, 5e-4);
    const double expected[8][2] = {
        {w.c.StubUpliftUtilization, 0.487}, {w.c.BearingUpliftUtilization, 0.872},
        {w.c.OverturningUpliftUtilization, 0.874}, {w.c.SlidingUpliftUtilization, 0.170},
        {w.c.StubCompressionUtilization, 0.397}, {w.c.BearingCompressionUtilization, 0.641},
        {w.c.OverturningCompressionUtilization, 0.047}, {w.c.SlidingCompressionUtilization, 0.115}};
    for (const auto& e : expected) EXPECT_NEAR(e[0], e[1], 5e-4);
}

TEST(PadPierFootingCapacity, BearingBranchesAtTheirLimits)
{
    // The uplift case with Vu chosen so that e lands on B/6 or B/2 exactly:
    // e = ((hp + t + hd) Va + Pa B/2) / (W - Pa); Va solved for the target e.
    for (const double fraction : {1.0 / 6.0, 0.5}) {
        WorkedPadPier probe;
        probe.c.Calculate();
        const double B = probe.c.PadWidth;
        const double Pa = probe.c.Uplift / 1.5;
        // The probe's weight can be reused for the solved shear because changing ShearWithUplift
        // leaves W and Pa as they are.
        const double Q = probe.c.Weight - Pa;
        const double target = B * fraction;
        // Pick Vu so that Mu / Q is the target; then nudge until the division lands exactly.
        double vu = (target * Q - Pa * B * 0.5) / (4.0 + 1.5 + 0.5) * 1.5;
        // Declared outside the loop so that it outlives each trial footing and keeps the text of
        // the one that hits the target.
        StringList listing;
        std::unique_ptr<WorkedPadPier> found;
        for (int tries = 0; tries < 64; ++tries) {
            auto w = std::make_unique<WorkedPadPier>();
            // The first guess is about -37.5 kips for B/6, negative because the uplift alone
            // already gives e = 3.26 ft against 2.083 ft, and about 95.7 kips for B/2 = 6.25 ft.
            w->c.ShearWithUplift = vu;
            listing.clear();
            w->c.Listing = &listing;
            w->c.Calculate();
            const double e = w->c.UpliftEccentricity;
            if (e == target) {
                found = std::move(w);
                break;
            }
            // Moves Vu by one representable double. With Q positive, e grows with Vu, so a low e
            // needs a larger shear and a high e a smaller one.
            vu = std::nextafter(vu, e < target ? 1e9 : -1e9);
        }
        ASSERT_TRUE(found);
        WorkedPadPier& w = *found;
        const auto heading = std::find(listing.begin(), listing.end(), "Uplift - Bearing Pressure (allowable)");
        ASSERT_NE(heading, listing.end());
        if (fraction < 0.2) {
            EXPECT_EQ(*(heading + 3), Format("  e <= B/6 = %.3f", B / 6.0));
        } else {
            EXPECT_EQ(*(heading + 3), Format("  e >= B/2 = %.3f", B * 0.5));
            EXPECT_EQ(*(heading + 4), "");
            // At B/2 the block ends without a pressure and the utilization is set to a fixed
            // failing value, hence the exact comparison.
            EXPECT_EQ(w.c.BearingUpliftUtilization, 999.999);
            EXPECT_TRUE(RatioIsBold(w.c.BearingUpliftUtilization, 1.0));
        }
    }
}

TEST(PadPierFootingCapacity, WeightBelowUpliftAndCruciformBondAndMissingSections)
{
    {
        // A shallow footing: W < Pa turns Q and the resisting moment negative; the
        // negative overturning utilization is a failure, never a pass.
        WorkedPadPier w;
        // Pa becomes 600 / 1.5 = 400 kips, against the worked footing's weight of about 194.6
        // kips.
        w.c.Uplift = 600.0;
        w.c.Calculate();
        EXPECT_LT(w.c.Weight, 600.0 / 1.5);
        EXPECT_LT(w.c.UpliftEccentricity, 0.0);
        EXPECT_LT(w.c.OverturningUpliftUtilization, 0.0);
        EXPECT_TRUE(RatioIsBold(w.c.OverturningUpliftUtilization, 1.0));
    }
    {
        WorkedPadPier single;
        single.c.Calculate();
        WorkedPadPier cruciform;
        // Changing the fixture's section is enough, as the calculator reads it through its
        // pointer. The bond area is then 54 in of embedment x 48 in of perimeter = 2592.
        cruciform.stub.ShapeType = SHAPE_CRUCIFORM;
        StringList listing;
        cruciform.c.Listing = &listing;
        cruciform.c.Calculate();
        EXPECT_NE(std::find(listing.begin(), listing.end(), "  Stub bond area = 2592 sq inches"), listing.end());
        EXPECT_NE(std::find(listing.begin(), listing.end(), "  Clip angle area = 72 sq inches"), listing.end());
        EXPECT_GT(cruciform.c.StubUpliftUtilization, 0.0);
        EXPECT_LT(cruciform.c.StubUpliftUtilization, single.c.StubUpliftUtilization);
    }
    for (int missing = 0; missing < 2; ++missing) {
        WorkedPadPier w;
        (missing == 0 ? w.c.StubSection : w.c.ClipAngleSection) = nullptr;
        StringList listing;
        w.c.Listing = &listing;
        w.c.Calculate();
        EXPECT_EQ(listing, StringList{missing == 0 ? "Error - invalid stub section" : "Error - invalid clip angle section"});
        EXPECT_FALSE(w.c.Calculated);
        // A missing section stops the calculation before any weight is stored, so the field keeps
        // its initial zero.
        EXPECT_EQ(w.c.Weight, 0.0);
    }
}
