/*
 * Pins the section calculator to values worked out by hand, to its exact messages and to the exact
 * text of its result lines. The pattern is to fill the input fields of a CCalcSectionProperties,
 * run CalculateProperties, and then read the property fields, ErrorLines, ResultLines and
 * NeedsCalculation; the on-demand tests let GetProperty start the calculation instead. Dimensions
 * are chosen so that results are simple fractions, or so that an input sits exactly on a limit or
 * on the boundary between two formulas.
 */
#include "calculators/CalcSectionProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// An area that was not calculated reads as this value. One test also puts it into Leg2 to show
// that the calculation overwrites it.
constexpr double kLargest = std::numeric_limits<double>::max();

// Ice thickness is set to zero so that the ice area is exactly zero unless a test sets IceTh
// afterwards. The section is returned uncalculated.
CCalcSectionProperties Angle(double leg1, double leg2, double th, double fillet)
{
    CCalcSectionProperties c;
    c.ShapeType = SectionSingleAngle;
    c.Leg1 = leg1;
    c.Leg2 = leg2;
    c.Th = th;
    c.Fillet = fillet;
    c.IceTh = 0.0;
    return c;
}

// The tolerance scales with the expected value, so an expected zero would allow no difference at
// all; zeros are compared with EXPECT_EQ instead.
void ExpectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << what;
}

} // namespace

// The calculator's default angle: every property is a simple fraction.
TEST(SectionProperties, DefaultSingleAngleGivesItsExactFractionsAndLines)
{
    // The legs split into a 1 x 6 upright and a 4 x 1 remainder, so the area is 6 + 4 = 10 and the
    // 0.5 fillet adds nothing to it. Cgx is (6 x 0.5 + 4 x 3) / 10 = 1.5 and Cgy is (6 x 3 + 4 x
    // 0.5) / 10 = 2.
    CCalcSectionProperties c = Angle(6, 5, 1, 0.5);
    c.CalculateProperties();
    ASSERT_TRUE(c.ErrorLines.empty());
    EXPECT_FALSE(c.NeedsCalculation);
    const double tol = 1e-12;
    ExpectRelative(c.Area, 10.0, tol, "Area");
    ExpectRelative(c.Cgx, 1.5, tol, "Cgx");
    ExpectRelative(c.Cgy, 2.0, tol, "Cgy");
    ExpectRelative(c.Ix, 100.0 / 3.0, tol, "Ix");
    ExpectRelative(c.Iy, 125.0 / 6.0, tol, "Iy");
    // Each elastic modulus divides by the distance to the farther edge: 6 - 2 = 4 for Sx and 5 -
    // 1.5 = 3.5 for Sy.
    ExpectRelative(c.Sx, 25.0 / 3.0, tol, "Sx");
    ExpectRelative(c.Sy, 125.0 / 21.0, tol, "Sy");
    // The bottom leg, 5 x 1, is half the area, so the plastic axis lies at height 1 and Zx is 5 x
    // 0.5 + 5 x 2.5 = 15.
    ExpectRelative(c.Zx, 15.0, tol, "Zx");
    ExpectRelative(c.Zy, 65.0 / 6.0, tol, "Zy");
    ExpectRelative(c.TanAlpha, 2.0 / 3.0, tol, "TanAlpha");
    // q = 2 Ixy / (Iy - Ix) = 12/5, so Alpha = atan(12/5) / 2.
    ExpectRelative(std::tan(2.0 * c.Alpha), 12.0 / 5.0, tol, "q");
    // The minor principal moment is 27.0833 - 16.25 = 10.8333; divided by the area of 10 it gives
    // 13/12.
    ExpectRelative(c.Rz * c.Rz, 13.0 / 12.0, tol, "Rz^2");
    ExpectRelative(c.J, 10.0 / 3.0, tol, "J");
    // The fillet does count here: (6 - 1 - 0.5) / 1 = 4.5.
    ExpectRelative(c.BOverT, 4.5, tol, "b/t");
    EXPECT_EQ(c.WindWidth, 6.0);
    EXPECT_EQ(c.IceArea, 0.0);

    // The comparison covers order, padding, units and digits, so any change to the report's text
    // fails here. The angle is printed in degrees although the Alpha field holds radians.
    const StringList expected = {
        "Area        = 10.0000 sq inch",
        "cgx         = 1.50000 inch",
        "cgy         = 2.00000 inch",
        "Ix          = 33.3333 inch^4",
        "Iy          = 20.8333 inch^4",
        "rx          = 1.82574 inch",
        "ry          = 1.44338 inch",
        "Sx          = 8.33333 inch^3",
        "Sy          = 5.95238 inch^3",
        "Zx          = 15.0000 inch^3",
        "Zy          = 10.8333 inch^3",
        "Alpha       = 33.6901 degrees",
        "Tan Alpha   = 0.666667",
        "J           = 3.33333 inch^4",
        "rz          = 1.04083 inch",
        "b/t         = 4.50000",
        "Wind Width  = 6.00000 inch",
        "Ice area (TIA) = 0.00000 sq inch",
    };
    EXPECT_EQ(c.ResultLines, expected);
}

TEST(SectionProperties, ChecksReportEveryViolatedRuleInOrder)
{
    // Checks do not stop at the first failure. With Th = 7 the room left for the fillet is
    // negative on both legs, so all four messages appear; with Fillet = 4 the first leg passes (4
    // < 5) and the second fails because 4 is not less than 4.
    const struct {
        CCalcSectionProperties section;
        StringList errors;
    } cases[] = {
        {Angle(6, 5, 0, 0.5), {"Error - Th must be greater than zero"}},
        {Angle(6, 5, 7, 0.5),
         {"Error - Th must be less than Leg1", "Error - Th must be less than Leg2",
          "Error - Fillet must be less than Leg1 - Th", "Error - Fillet must be less than Leg2 - Th"}},
        {Angle(6, 5, 1, 4), {"Error - Fillet must be less than Leg2 - Th"}},
    };
    // Taken by value because the table is const and calculating changes the section.
    for (auto c : cases) {
        c.section.CalculateProperties();
        EXPECT_EQ(c.section.ErrorLines, c.errors);
        EXPECT_TRUE(c.section.ResultLines.empty());
        EXPECT_TRUE(c.section.NeedsCalculation);
    }

    CCalcSectionProperties s;
    // Starts from a fresh object on each call, so no dimension or message from the previous shape
    // carries over.
    const auto errorsOf = [&](int shape, auto set) {
        s = CCalcSectionProperties();
        s.ShapeType = shape;
        set(s);
        s.CalculateProperties();
        return s.ErrorLines;
    };
    // Both inputs equal their limits, Tw = Bf = 1 and Tf = D / 2 = 5, which shows that equality is
    // rejected.
    EXPECT_EQ(errorsOf(SectionWideFlange, [](auto& c) { c.D = 10, c.Bf = 1, c.Tf = 5, c.Tw = 1; }),
              (StringList{"Error - Tw must be less than Bf", "Error - Tf must be less than D / 2"}));
    EXPECT_EQ(errorsOf(SectionChannel, [](auto& c) { c.D = 10, c.Bf = 4, c.Tf = 5, c.Tw = 1; }),
              (StringList{"Error - Tf must be less than D/2"}));
    // A tee has one flange, so its limit is the full depth and not half of it.
    EXPECT_EQ(errorsOf(SectionStructuralTee, [](auto& c) { c.D = 10, c.Bf = 4, c.Tf = 10, c.Tw = 1; }),
              (StringList{"Error - Tf must be less than D"}));
    EXPECT_EQ(errorsOf(SectionStructuralTube, [](auto& c) { c.A = 2, c.B = 4, c.Th = 1; }),
              (StringList{"Error - Th must be less than A/2"}));
    EXPECT_EQ(errorsOf(SectionPipe, [](auto& c) { c.D1 = 6, c.D2 = 6; }),
              (StringList{"Error - D2 must be less than D1"}));
    EXPECT_EQ(errorsOf(SectionBentPlate, [](auto& c) { c.Leg1 = 3, c.Th = 1, c.Radius = 3; }),
              (StringList{"Error - Radius + Th must be less than Leg1", "Error - Radius must be less than Leg1"}));
    EXPECT_EQ(errorsOf(SectionFourAngleCruciform, [](auto& c) { c.Leg1 = 3, c.Th = 0, c.Fillet = 3; }),
              (StringList{"Error - Th must be greater than zero", "Error - Fillet must be less than Leg1 - Th"}));
}

TEST(SectionProperties, GetPropertyCalculatesOnDemand)
{
    CCalcSectionProperties bad = Angle(6, 5, 0, 0.5);
    // After a failed check the two numbers fall back differently: 21, the area, gives the largest
    // double, while 36, Zx, gives zero.
    EXPECT_EQ(bad.GetProperty(21), kLargest);
    EXPECT_EQ(bad.GetProperty(36), 0.0);
    EXPECT_TRUE(bad.NeedsCalculation);

    CCalcSectionProperties good = Angle(6, 5, 1, 0.5);
    // No CalculateProperties call comes before this one; the read itself triggers the calculation
    // and clears NeedsCalculation.
    EXPECT_DOUBLE_EQ(good.GetProperty(21), 10.0);
    EXPECT_FALSE(good.NeedsCalculation);
    EXPECT_DOUBLE_EQ(good.GetProperty(36), 15.0);
    EXPECT_DOUBLE_EQ(good.GetProperty(27), 2.0 / 3.0);
    EXPECT_EQ(good.GetProperty(20), 0.0);
    EXPECT_EQ(good.GetProperty(39), 0.0);

    // A shape number without a calculation produces neither errors nor results, yet counts as
    // calculated. Empty ErrorLines therefore do not prove that the properties hold values.
    for (int shape : {11, -1}) {
        CCalcSectionProperties none;
        none.ShapeType = shape;
        none.CalculateProperties();
        EXPECT_TRUE(none.ResultLines.empty());
        EXPECT_TRUE(none.ErrorLines.empty());
        EXPECT_FALSE(none.NeedsCalculation);
        EXPECT_EQ(none.Area, kLargest);
    }
}

TEST(SectionProperties, ResultLinesAlignTheirEqualsSigns)
{
    // Labels are padded to 12 columns before the equals sign; a longer one such as the ice label
    // gets a single space. Values carry six significant digits with trailing zeros, and 12345678
    // is too large for that, so it switches to exponent form.
    CCalcSectionProperties c;
    EXPECT_EQ(c.FormatResultLine("Wind Width", 6), "Wind Width  = 6.00000");
    EXPECT_EQ(c.FormatResultLine("Tan Alpha", 1), "Tan Alpha   = 1.00000");
    EXPECT_EQ(c.FormatResultLine("J", 0.5), "J           = 0.500000");
    EXPECT_EQ(c.FormatResultLine("Ice area (TIA)", 0), "Ice area (TIA) = 0.00000");
    EXPECT_EQ(c.FormatResultLine("Area", 12345678.0), "Area        = 1.23457e+07");
}

TEST(SectionProperties, ShapeEdgeCases)
{
    // A pipe with D2 0 is a solid bar.
    CCalcSectionProperties pipe;
    pipe.ShapeType = SectionPipe;
    pipe.D1 = 2;
    pipe.D2 = 0;
    pipe.CalculateProperties();
    EXPECT_DOUBLE_EQ(pipe.Area, kSectionPi);
    // The radius is 1, so Zx equals the written factor itself; 4/3 would fail this comparison.
    EXPECT_DOUBLE_EQ(pipe.Zx, 1.333);
    EXPECT_EQ(pipe.ResultLines.size(), 14u);

    // Ratio exactly 10 takes the thin-strip J.
    CCalcSectionProperties rect;
    rect.ShapeType = SectionRectangle;
    rect.A = 1;
    rect.B = 10;
    rect.CalculateProperties();
    EXPECT_DOUBLE_EQ(rect.J, 10.0 / 3.0);

    // A bent plate's Iy is its Ix, so q is 100000; Leg2 takes Leg1.
    CCalcSectionProperties bent;
    bent.ShapeType = SectionBentPlate;
    bent.Leg1 = 4;
    bent.Th = 0.25;
    bent.Radius = 0.5;
    bent.Leg2 = kLargest;
    bent.CalculateProperties();
    EXPECT_DOUBLE_EQ(bent.Alpha, std::atan(100000.0) * 0.5);
    // Because q is finite, Alpha stays just below 45 degrees and its tangent just below 1.
    EXPECT_LT(bent.TanAlpha, 1.0);
    EXPECT_EQ(bent.Leg2, 4.0);
    EXPECT_EQ(bent.ResultLines.size(), 18u);
    EXPECT_EQ(bent.ResultLines[11].substr(0, 14), "Alpha       = ");
    // Unlike the single angle's line, the bent plate's Alpha line carries no unit.
    EXPECT_EQ(bent.ResultLines[11].find("degrees"), std::string::npos);

    // A tee whose stem and flange areas are equal: both plastic formulas agree.
    const auto teeZx = [](double tw) {
        // At Tw = 1 the plastic axis lies on the underside of the flange, and Zx is 4 x 0.5 + 4 x
        // 2 = 10.
        CCalcSectionProperties t;
        t.ShapeType = SectionStructuralTee;
        t.D = 5;
        t.Bf = 4;
        t.Tf = 1;
        t.Tw = tw;
        t.CalculateProperties();
        return t.Zx;
    };
    // As = 4 x Tw, Af = 4: Tw = 1 is the boundary; approach it from both sides.
    EXPECT_NEAR(teeZx(1.0), teeZx(1.0 - 1e-12), 1e-9);
    EXPECT_NEAR(teeZx(1.0), teeZx(1.0 + 1e-12), 1e-9);

    // Ice area is a ring around the shape's width; it survives a failed check.
    CCalcSectionProperties iced = Angle(6, 5, 1, 0.5);
    iced.IceTh = 0.5;
    iced.CalculateProperties();
    // The width is the diagonal across the leg tips, sqrt(36 + 25). A ring of thickness t around
    // diameter d has area pi x t x (d + t), here about 13.05.
    EXPECT_DOUBLE_EQ(iced.IceArea, (std::sqrt(61.0) + 0.5) * 0.5 * kSectionPi);
    iced.Th = 0;
    iced.CalculateProperties();
    EXPECT_DOUBLE_EQ(iced.IceArea, (std::sqrt(61.0) + 0.5) * 0.5 * kSectionPi);
}

// Double angle Zy: each half of the area acts at one angle's centroid measured
// from the back of its Leg1 leg (AISC 2L6X4X1/2X3/8LLBB lists 11.1).
TEST(SectionProperties, DoubleAnglePlasticModulusUsesTheAngleCentroidFromItsBack)
{
    CCalcSectionProperties d;
    d.ShapeType = SectionDoubleAngle;
    d.Leg1 = 6;
    d.Leg2 = 4;
    d.Th = 0.5;
    d.Fillet = 0;
    d.Spacing = 0.375;
    d.CalculateProperties();
    // The 4 x 0.5 leg has area 2 at distance 2, and the other leg's remaining 5.5 x 0.5 has area
    // 2.75 at 0.25, so xBar is about 0.987. Half the spacing, 0.1875, moves it out from the axis
    // of symmetry.
    const double xBar = (4 * 0.5 * 2 + 2.75 * 0.25) / 4.75;
    EXPECT_NEAR(d.Zy, 9.5 * (0.1875 + xBar), 1e-12);
    EXPECT_NEAR(d.Zy, 11.16, 0.005);

    // Equal legs keep the value Area x (s/2 + Cgy) bit for bit.
    d.Leg2 = 6;
    d.CalculateProperties();
    // Exact equality is intended, so even a reordering of the arithmetic that changes the last bit
    // fails.
    EXPECT_EQ(d.Zy, d.Area * (0.1875 + d.Cgy));
}

TEST(SectionProperties, ChannelPlasticModulusMeetsAtTheCaseBoundary)
{
    // 2 Tf (Bf - Tw) = Tw D: the web case and the flange case give one value.
    const auto zy = [](double bf) {
        CCalcSectionProperties c;
        c.ShapeType = SectionChannel;
        c.D = 8;
        c.Tw = 0.5;
        c.Tf = 0.4;
        c.Bf = bf;
        c.CalculateProperties();
        return c.Zy;
    };
    // Gives Bf = 5.5, where web and flange tips each have area 4. The axis is then the web's inner
    // face and Zy is 4 x 0.25 + 4 x 2.5 = 11.
    const double boundary = 0.5 + 0.5 * 8 / (2 * 0.4);
    EXPECT_NEAR(zy(boundary * (1 - 1e-13)), zy(boundary), 1e-9);
    EXPECT_NEAR(zy(boundary * (1 + 1e-13)), zy(boundary), 1e-9);
}
