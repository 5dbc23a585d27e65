/*
 * Checks the plate footing calculation with and without a shear plate, then with a stub that is
 * too thin and with refused inputs. WorkedPlate supplies a complete set of inputs whose shear
 * plate height, width and thickness are left unset, which means no plate; tests add or alter
 * fields before calling Calculate. Results are read from the object's ratios and weights and from
 * the lines gathered through Listing. Hand-worked numbers stand beside the golden files, so they
 * still hold the results in place when the golden files are being rewritten.
 */
#include "footing/FootingText.h"
#include "footing/PlateFootingCapacity.h"
#include "FootingTestSupport.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "model/SectionV9.h"

#include <algorithm>
#include <cmath>

namespace {
// The worked plate footing: 33 in plate 8.5 ft deep, its L4x4x1/4 stub taken
// from the section catalogue as the tool takes it.
CPlateFootingCapacity WorkedPlate()
{
    CPlateFootingCapacity c;
    const CSectionV9* stub = FindDatabaseSection("L4x4x1/4");
    if (!stub) {
        // ADD_FAILURE marks the test as failed but lets it go on, as a fatal ASSERT cannot be used
        // in a function that returns a value. Returning here avoids reading through the null stub.
        ADD_FAILURE() << "L4x4x1/4 is not in the catalogue";
        return c;
    }
    c.Uplift = 43.0;
    c.Shear = 6.0;
    c.Compression = 52.0;
    c.Depth = 8.5;
    c.PlateWidth = 33.0;
    c.SoilDensity = 90.0;
    // In feet, while the height, width and thickness of the shear plate are in inches. It is set
    // even without a plate.
    c.ShearPlateDepth = 3.0;
    c.ShearPlateFy = 50.0;
    c.BoltEdgeDistance = 1.0;
    // The name and the numeric properties below describe the same angle and are set separately, so
    // a different stub needs both changed.
    c.StubSection = "L4x4x1/4";
    c.StubAboveGroundHeight = 1.5;
    c.StubLegSize = stub->Leg1;
    c.StubThickness = stub->Th;
    c.StubBt = stub->bt;
    c.StubFy = 50.0;
    c.StubArea = stub->Area;
    c.StubWeightPerFoot = stub->Weight;
    c.StubRz = stub->Rz;
    c.StubSlope = 8.0;
    return c;
}
} // namespace

TEST(PlateFootingCapacity, WorkedCaseWithoutShearPlateMatchesGoldenListing)
{
    CPlateFootingCapacity c = WorkedPlate();
    StringList listing;
    c.Listing = &listing;
    c.Calculate();
    c.Calculate();  // a second call lists nothing more
    ExpectGoldenListing(listing, "plate_no_shear_plate.txt");
    // The stub of the worked case: b/t 13.5, kl/r about 80.3, about 63.3 kips.
    EXPECT_DOUBLE_EQ(c.StubBt, 13.5);
    EXPECT_NE(std::find(listing.begin(), listing.end(), "  kl/r = 80.338"), listing.end());
    EXPECT_NE(std::find(listing.begin(), listing.end(), "  Compression capacity (ASCE 10) = 63.326 kips"),
              listing.end());
    EXPECT_NEAR(c.CompressionRatio, 0.764, 5e-4);
    EXPECT_NEAR(c.UpliftRatio, 0.980, 5e-4);
    EXPECT_NEAR(c.ShearRatio, 1.0, 1e-12);
    // The ratio sits at 1.0 by design of the case, and rounding may put it a hair above; the limit
    // of 1.001 keeps that from counting as a failure.
    EXPECT_FALSE(RatioIsBold(c.ShearRatio, 1.001));
    EXPECT_NEAR(c.StubRatio, 0.821, 5e-4);
    EXPECT_NEAR(c.TotalWeight, 181.6, 0.05);
}

TEST(PlateFootingCapacity, WorkedCaseWithShearPlateMatchesGoldenListing)
{
    CPlateFootingCapacity c = WorkedPlate();
    c.ShearPlateHeight = 18.0;
    c.ShearPlateWidth = 12.0;
    c.ShearPlateThickness = 0.5;
    StringList listing;
    c.Listing = &listing;
    c.Calculate();
    ExpectGoldenListing(listing, "plate_shear_plate_18x12.txt");
    // An 18 in plate is half of the 36 in full height, and the shear ratio drops from 1.0 to one
    // half.
    EXPECT_NEAR(c.ShearRatio, 0.5, 1e-12);
    // The added steel raises the total from 181.6 to 253.7 pounds, which lowers the uplift ratio
    // slightly from 0.980.
    EXPECT_NEAR(c.UpliftRatio, 0.979, 5e-4);
    EXPECT_NEAR(c.TotalWeight, 253.7, 0.05);
}

TEST(PlateFootingCapacity, ShearPlateHeightsAndThicknesses)
{
    struct Case {
        double depth, height, thickness;
        const char* line;  // expected line after the heading
        double ratio;      // NaN: not checked
    };
    // Full height is 36 in at depths of both 2.5 and 3 ft, but 48 in at 4 ft, so it is not simply
    // twelve times the depth. A plate that is too high or too thin gets the fixed failing ratio of
    // 10.
    const Case cases[] = {
        {3.0, 36.0, 0.5, "  Shear plate is full height - use plate only to resist shear forces", NAN},
        {3.0, 40.0, 0.5, "  Error - shear plate exceeds maximum value permitted", 10.0},
        {4.0, 48.0, 0.5, "  Shear plate is full height - use plate only to resist shear forces", NAN},
        {2.5, 36.0, 0.5, "  Shear plate is full height - use plate only to resist shear forces", NAN},
        {3.0, 18.0, 0.1875, "  Shear plate is not full height - use stub and plate combined to resist shear forces", 10.0},
        {3.0, 18.0, 0.0, "  Shear plate has not been specified - use stub only to resist shear forces", 1.0},
    };
    for (const Case& k : cases) {
        CPlateFootingCapacity c = WorkedPlate();
        c.ShearPlateDepth = k.depth;
        c.ShearPlateHeight = k.height;
        c.ShearPlateWidth = 12.0;
        c.ShearPlateThickness = k.thickness;
        StringList listing;
        c.Listing = &listing;
        c.Calculate();
        auto heading = std::find(listing.begin(), listing.end(), "Shear plate");
        ASSERT_NE(heading, listing.end());
        EXPECT_EQ(*(heading + 1), k.line) << k.height << " " << k.thickness;
        // NaN marks a case without an expected ratio; it needs isnan because NaN never compares
        // equal, even to itself.
        if (!std::isnan(k.ratio)) {
            EXPECT_DOUBLE_EQ(c.ShearRatio, k.ratio) << k.height << " " << k.thickness;
        }
        const bool warned = std::find(listing.begin(), listing.end(),
                                      "  *** Warning *** Shear plate thickness is less than the minimum allowed (0.25 inches)") != listing.end();
        // A thickness of zero means no plate and must not warn, while 0.1875 in is a real plate
        // below the 0.25 in minimum.
        EXPECT_EQ(warned, k.thickness > 0.0 && k.thickness < 0.25);
    }
}

// The shear plate weighs the steel it has: a plate narrower than the 4 in stub
// leg its own width, no plate (a width of 0) nothing, never less than nothing.
TEST(PlateFootingCapacity, ShearPlateWeighsItsOwnSteelAndNoPlateNothing)
{
    struct Case {
        double width;
        double developed;  // in
    };
    // For the 12 in plate each outstand is (12 - 4) / 2 = 4 in, giving a developed width of 4 + 4
    // + 5.657 = 13.657 in.
    const Case cases[] = {
        {0.0, 0.0},                                // "no shear plate" with height and thickness left in
        {3.0, 3.0},                                // narrower than the leg
        {4.0, 4.0},                                // as wide as the leg
        {12.0, 4.0 + 4.0 + std::sqrt(2.0) * 4.0}, // 4 in outstands
    };
    // The total without a shear plate is the baseline, so the loop can test just what the plate
    // adds.
    const double bare = [] {
        CPlateFootingCapacity c = WorkedPlate();
        c.Calculate();
        return c.TotalWeight;
    }();
    for (const Case& k : cases) {
        CPlateFootingCapacity c = WorkedPlate();
        c.ShearPlateWidth = k.width;
        c.ShearPlateHeight = 18.0;
        c.ShearPlateThickness = 0.5;
        StringList listing;
        c.Listing = &listing;
        c.Calculate();
        // Volume in cubic inches is turned into cubic feet and then pounds, and doubled: 13.657 x
        // 18 x 0.5 gives about 69.7 pounds.
        const double weight = k.developed * 18.0 * 0.5 / 1728.0 * 490.0 * 2.0;
        EXPECT_NEAR(c.ShearPlateWeight, weight, 1e-9) << k.width;
        // The total takes the plate at 1.035 times its own weight: 69.7 becomes about 72.2 pounds
        // for the 12 in plate.
        EXPECT_NEAR(c.TotalWeight, bare + weight * 1.035, 1e-9) << k.width;
        EXPECT_NE(std::find(listing.begin(), listing.end(), Format("  Shear plate weight = %.1f pounds", weight)),
                  listing.end())
            << k.width;
    }
}

TEST(PlateFootingCapacity, ThinStubAndFailedInputCheck)
{
    {
        CPlateFootingCapacity c = WorkedPlate();
        // Only the thickness changes; b/t, area and radius stay those of the 1/4 in angle, so the
        // failing ratio of 10 comes from the thickness alone.
        c.StubThickness = 0.1875;
        c.Calculate();
        EXPECT_EQ(c.StubRatio, 10.0);
    }
    {
        CPlateFootingCapacity c = WorkedPlate();
        c.PlateWidth = 30.0;
        c.StubRz = 0.0;
        StringList listing;
        c.Listing = &listing;
        c.Calculate();
        c.Calculate();
        EXPECT_FALSE(c.Calculated);
        // Both errors appear in one call, so the check does not stop at the first. They repeat on
        // the second call because Calculated stayed false and the inputs are checked again.
        EXPECT_EQ(listing, (StringList{"Error - invalid plate width", "Error - invalid stub kl/r",
                                       "Error - invalid plate width", "Error - invalid stub kl/r"}));
        EXPECT_EQ(c.TotalWeight, 0.0);
        EXPECT_EQ(c.CompressionRatio, 0.0);
        // The search's test of such a candidate: no capacity, no pass.
        EXPECT_FALSE(RatioPasses(c.SearchRatio(), 1.001));
    }
}
