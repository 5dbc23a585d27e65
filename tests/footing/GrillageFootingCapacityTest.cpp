#include "footing/FootingText.h"
#include "footing/GrillageFootingCapacity.h"
#include "FootingTestSupport.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "model/SectionV9.h"

#include <algorithm>
#include <cmath>

namespace {
// The grillage tool's default footing with the catalogue's L6x6x3/4 stub, W6x15
// pad beams and MC18x42.7 cross beams.
CGrillageFootingCapacity DefaultGrillage()
{
    CGrillageFootingCapacity c;
    const CSectionV9* stub = FindDatabaseSection("L6x6x3/4");
    if (!stub) {
        ADD_FAILURE() << "L6x6x3/4 is not in the catalogue";
        return c;
    }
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
    c.StubLegSize = stub->Leg1;
    c.StubThickness = stub->Th;
    c.StubBt = stub->bt;
    c.StubFy = 50.0;
    c.StubArea = stub->Area;
    c.StubWeightPerFoot = stub->Weight;
    c.StubRz = stub->Rz;
    c.StubSlope = 5.667;
    c.PadBeamFlangeWidth = 5.99;
    c.PadBeamDepth = 5.99;
    c.PadBeamWebThickness = 0.23;
    c.PadBeamFlangeThickness = 0.26;
    c.PadBeamArea = 4.43;
    c.PadBeamWeightPerFoot = 15.0;
    c.PadBeamSx = 9.72;
    c.PadBeamFy = 50.0;
    c.PadBeamCount = 8;
    c.CrossBeamIsChannel = true;
    c.CrossBeamDepth = 18.0;
    c.CrossBeamSpacing = 11.0;
    c.CrossBeamWebThickness = 0.45;
    c.CrossBeamFlangeThickness = 0.625;
    c.CrossBeamFlangeWidth = 3.95;
    c.CrossBeamArea = 12.6;
    c.CrossBeamWeightPerFoot = 42.7;
    c.CrossBeamSx = 61.5;
    c.CrossBeamFy = 50.0;
    c.CrossBeamFu = 65.0;
    return c;
}

StringList ListingOf(CGrillageFootingCapacity& c)
{
    StringList listing;
    c.Listing = &listing;
    c.Calculate();
    c.Listing = nullptr;
    return listing;
}

// The lines of one check: from its heading up to the next empty line.
StringList Block(const StringList& listing, const std::string& heading)
{
    StringList block;
    auto at = std::find(listing.begin(), listing.end(), heading);
    for (; at != listing.end() && !at->empty(); ++at) block.push_back(*at);
    return block;
}

bool Holds(const StringList& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
} // namespace

TEST(GrillageFootingCapacity, DefaultFootingMatchesGoldenListing)
{
    CGrillageFootingCapacity c = DefaultGrillage();
    StringList listing = ListingOf(c);
    c.Listing = &listing;
    c.Calculate();  // once calculated, nothing is listed again
    ExpectGoldenListing(listing, "grillage_defaults.txt");
}

TEST(GrillageFootingCapacity, ShearPlateHeightsAndFullHeight)
{
    struct Case {
        double plateDepth, height, width, thickness;
        const char* firstLine;
        double shearHeight;  // the stub shear height listed, or -1
    };
    const Case cases[] = {
        {2.5, 0.0, 27.0, 0.625, "  Shear plate has not been specified - use stub only for shear", 36.0},
        {3.0, 36.0, 0.0, 0.625, "  Shear plate has not been specified - use stub only for shear", 36.0},
        {4.0, 36.0, 27.0, 0.0, "  Shear plate has not been specified - use stub only for shear", 48.0},
        {3.5, 0.0, 27.0, 0.625, "  Shear plate has not been specified - use stub only for shear", 0.0},
        {3.0, 36.0, 27.0, 0.625, "  Shear plate is full height - use plate only", -1.0},
        {4.0, 48.0, 27.0, 0.625, "  Shear plate is full height - use plate only", -1.0},
        {2.5, 24.0, 27.0, 0.625, "  Shear plate is not full height - use stub and plate combined", 12.0},
        {3.0, 37.0, 27.0, 0.625, "  Error - shear plate exceeds maximum value permitted", -1.0},
    };
    for (const Case& k : cases) {
        CGrillageFootingCapacity c = DefaultGrillage();
        c.ShearPlateDepth = k.plateDepth;
        c.ShearPlateHeight = k.height;
        c.ShearPlateWidth = k.width;
        c.ShearPlateThickness = k.thickness;
        const StringList block = Block(ListingOf(c), "Shear plate");
        ASSERT_GE(block.size(), 3u);
        EXPECT_EQ(block[1], k.firstLine) << k.plateDepth << " " << k.height;
        if (k.shearHeight >= 0.0) {
            EXPECT_TRUE(Holds(block, Format("  Stub shear height = %.3f inches", k.shearHeight))) << k.plateDepth << " " << k.height;
        }
        if (k.height == 37.0) {
            EXPECT_DOUBLE_EQ(c.ShearPlateRatio, 10.0);
        }
    }
}

// The shear plate weighs the steel it has: a plate narrower than the 6 in stub
// leg its own width, no plate (a width of 0) nothing, never less than nothing.
TEST(GrillageFootingCapacity, ShearPlateWeighsItsOwnSteelAndNoPlateNothing)
{
    struct Case {
        double width, height;
        double developed;  // in
    };
    const double wide = 6.0 + 10.5 + std::sqrt(2.0) * 10.5;
    const Case cases[] = {
        {0.0, 36.0, 0.0},   // "no shear plate" with its height left in
        {0.0, 0.0, 0.0},
        {4.5, 36.0, 4.5},   // narrower than the leg
        {6.0, 36.0, 6.0},   // as wide as the leg
        {27.0, 36.0, wide}, // 10.5 in outstands
    };
    for (const Case& k : cases) {
        CGrillageFootingCapacity c = DefaultGrillage();
        c.ShearPlateWidth = k.width;
        c.ShearPlateHeight = k.height;
        const StringList listing = ListingOf(c);
        const double weight = k.height * 2.0 * k.developed * 0.625 / 1728.0 * 490.0;
        EXPECT_NEAR(c.ShearPlateDevelopedWidth, k.developed, 1e-12) << k.width << " " << k.height;
        EXPECT_NEAR(c.ShearPlateWeight, weight, 1e-9) << k.width << " " << k.height;
        EXPECT_TRUE(Holds(listing, Format("  Shear plate = %.1f pounds", weight))) << k.width << " " << k.height;
    }
    // Without a plate the total is the same whatever height is left in the field.
    CGrillageFootingCapacity none = DefaultGrillage();
    none.ShearPlateWidth = 0.0;
    none.CalculateWeights();
    CGrillageFootingCapacity flat = none;
    flat.ShearPlateHeight = 0.0;
    flat.CalculateWeights();
    EXPECT_EQ(none.TotalWeight, flat.TotalWeight);
}

TEST(GrillageFootingCapacity, SlopeFactorIsTheSquareAndSpacingsAreDerived)
{
    CGrillageFootingCapacity c = DefaultGrillage();
    c.CalculateWeights();
    EXPECT_NEAR(c.SlopeFactor, 1.0 + 1.0 / (5.667 * 5.667), 1e-12);
    EXPECT_NEAR(c.SlopeFactor, 1.031, 5e-4);
    EXPECT_DOUBLE_EQ(c.CrossBeamSpacing, 11.0);  // entered, kept

    // 6 in stub leg, web 0.5 in: a W beam of 10.5 in flange gives 2 x 6 + 10.5 + 1 + 0.5.
    EXPECT_DOUBLE_EQ(DeriveCrossBeamSpacing(false, 6.0, 0.5, 10.5), 24.0);
    EXPECT_DOUBLE_EQ(DeriveCrossBeamSpacing(true, 6.0, 0.5, 10.5), 12.0);
    c.CrossBeamSpacing = 0.0;
    c.CrossBeamIsChannel = false;
    c.CrossBeamWebThickness = 0.5;
    c.CrossBeamFlangeWidth = 10.5;
    c.CalculateWeights();
    EXPECT_DOUBLE_EQ(c.CrossBeamSpacing, 24.0);
    EXPECT_EQ(c.CrossPlate, "15x22x0.75");
    EXPECT_EQ(c.ConnectionAngles, "L4x4x0.375");
    // In the search's mode the spacing is derived whatever was entered.
    CGrillageFootingCapacity search = DefaultGrillage();
    search.OptimisationMode = true;
    search.CalculateWeights();
    EXPECT_DOUBLE_EQ(search.CrossBeamSpacing, 12.0);
}

TEST(GrillageFootingCapacity, BoltRowsAndOddPadCounts)
{
    {
        // A light load needs fewer than 4 bolts and still gets 4.
        CGrillageFootingCapacity c = DefaultGrillage();
        c.Compression = 20.0;
        c.Uplift = 10.0;
        EXPECT_TRUE(Holds(Block(ListingOf(c), "Cross beams"), "  Bolts required = 4 x 1 rows"));
    }
    {
        // 305 / 4 = 76.25 kips: 6 bolts of 15.01 kips; a 12 in channel leaves
        // 12 - 2 (1.5 + 0.625) = 7.75 in, 1.55 in apart in one row (fits).
        // At 600 kips 10 bolts do not fit in one row; two rows of 5 do.
        CGrillageFootingCapacity c = DefaultGrillage();
        c.CrossBeamDepth = 12.0;
        c.Compression = 600.0;
        c.PadBeamCount = 20;
        const StringList block = Block(ListingOf(c), "Cross beams");
        EXPECT_TRUE(Holds(block, "  Bolts required = 5 x 2 rows"));
    }
    {
        CGrillageFootingCapacity c = DefaultGrillage();
        c.CrossBeamDepth = 8.0;
        c.Compression = 900.0;
        c.PadBeamCount = 30;
        const StringList block = Block(ListingOf(c), "Cross beams");
        EXPECT_EQ(c.CrossBeamRatio, 10.0);
        EXPECT_TRUE(std::none_of(block.begin(), block.end(),
                                 [](const std::string& l) { return l.rfind("  Bolts required", 0) == 0; }));
        EXPECT_EQ(block.back(), "  Stress ratio= 10.000");
        EXPECT_EQ(block[block.size() - 2].rfind("  Error - actual bolt spacing (", 0), 0u);
    }
    {
        // Seven pad beams sum three lever arms, as six do.
        CGrillageFootingCapacity c = DefaultGrillage();
        c.PadBeamCount = 7;
        const StringList block = Block(ListingOf(c), "Cross beams");
        const double P = 305.0 / 7;
        const double p = (10.0 - 5.99 / 12.0) / 6.0;
        double arms = 0.0;
        for (int i = 1; i <= 3; ++i) arms += 5.0 - 5.99 / 24.0 - (i - 1) * p;
        EXPECT_TRUE(Holds(block, Format("  Moment = %.3f kip - inch", P * 6.0 * arms)));
    }
}

TEST(GrillageFootingCapacity, FailedInputCheckAndValuesThatAreNoNumber)
{
    {
        CGrillageFootingCapacity c = DefaultGrillage();
        c.Depth = 0.0;
        c.StubLegSize = 0.0;
        StringList listing;
        c.Listing = &listing;
        c.Calculate();
        c.Calculate();
        EXPECT_EQ(listing, (StringList{"Error - invalid depth", "Error - invalid stub leg size", "Error - invalid depth",
                                       "Error - invalid stub leg size"}));
        for (double r : {c.CompressionRatio, c.UpliftRatio, c.ShearPlateRatio, c.StubRatio, c.PadBeamRatio, c.CrossBeamRatio})
            EXPECT_EQ(r, 0.0);
        c.CalculateWeights();
        EXPECT_GT(c.TotalWeight, 0.0);
    }
    {
        // A pad beam the catalogue did not know: no modulus, an infinite ratio that fails.
        CGrillageFootingCapacity c = DefaultGrillage();
        c.PadBeamSx = 0.0;
        const StringList block = Block(ListingOf(c), "Pad beams");
        EXPECT_TRUE(std::isinf(c.PadBeamRatio));
        EXPECT_TRUE(RatioIsBold(c.PadBeamRatio, 1.0));
        EXPECT_EQ(block.back(), "  Stress ratio= inf");
    }
    {
        // No load over no capacity: not a number, never a pass, spelled "nan".
        CGrillageFootingCapacity c = DefaultGrillage();
        c.Compression = 0.0;
        c.PadBeamFlangeWidth = 0.0;
        const StringList block = Block(ListingOf(c), "Compression (9 ksf on net area)");
        EXPECT_TRUE(std::isnan(c.CompressionRatio));
        EXPECT_TRUE(RatioIsBold(c.CompressionRatio, 1.0));
        EXPECT_EQ(block.back(), "  Compression stress ratio = nan");
    }
}

TEST(FootingText, RatiosFailAboveTheLimitAndWhenNoNumber)
{
    struct Case {
        double ratio, limit;
        bool bold;
    };
    const Case cases[] = {{1.0, 1.0, false}, {1.001, 1.0, true}, {1.001, 1.001, false}, {1.0011, 1.001, true},
                          {0.0, 1.0, false}, {-0.5, 1.0, true}, {INFINITY, 1.0, true}, {NAN, 1.0, true}};
    for (const Case& k : cases) EXPECT_EQ(RatioIsBold(k.ratio, k.limit), k.bold) << k.ratio << " " << k.limit;
    EXPECT_TRUE(std::isnan(LargerRatio(NAN, 2.0)));
    EXPECT_TRUE(std::isnan(LargerRatio(2.0, NAN)));
    EXPECT_EQ(FormatFootingText("%.3f", -NAN), "nan");
    EXPECT_EQ(FormatThousands(12345), "12,345");
    EXPECT_EQ(FormatThousands(1234567), "1,234,567");
    EXPECT_EQ(FormatThousands(999), "999");
    EXPECT_EQ(FormatThousands(1000), "1,000");
    EXPECT_EQ(FormatThousands(-12345), "-12,345");
}
