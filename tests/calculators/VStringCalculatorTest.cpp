#include "calculators/VStringCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

CVStringCalculator With(std::initializer_list<std::pair<int, const char*>> changes)
{
    CVStringCalculator v;
    for (const auto& [field, text] : changes) v.SetText(field, text);
    return v;
}

void ExpectForces(const std::array<double, 3>& actual, double x, double y, double z, double tolerance,
                  const char* what)
{
    EXPECT_NEAR(actual[0], x, tolerance) << what;
    EXPECT_NEAR(actual[1], y, tolerance) << what;
    EXPECT_NEAR(actual[2], z, tolerance) << what;
}

double Length(const std::array<double, 3>& f) { return std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]); }

} // namespace

TEST(VStringCalculator, StartValuesResolveIntoBothJoints)
{
    const CVStringCalculator v;
    ExpectForces(v.Joint1Force(), 8.363364, 12.433034, -9.199700, 5e-7, "joint 1");
    ExpectForces(v.Joint2Force(), 1.636636, -2.433034, -1.800300, 5e-7, "joint 2");
    EXPECT_NEAR(Length(v.Joint1Force()), 17.582966, 5e-7);
    EXPECT_NEAR(Length(v.Joint2Force()), 3.440830, 5e-7);
    const double applied[] = {10, 10, -11};
    for (int k = 0; k < 3; ++k) EXPECT_LT(std::fabs(v.Joint1Force()[k] + v.Joint2Force()[k] - applied[k]), 1e-12) << k;

    const StringList& lines = v.ResultLines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "Jnt1 X Force = 8.363364 kips");
    EXPECT_EQ(lines[1], "Jnt1 Y Force = 12.433034 kips");
    EXPECT_EQ(lines[2], "Jnt1 Z Force = -9.199700 kips");
    EXPECT_EQ(lines[3], "VString 1 Force = 17.582966 kips");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "Jnt2 X Force = 1.636636 kips");
    EXPECT_EQ(lines[8], "VString 2 Force = 3.440830 kips");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10].rfind("Equilbrium error X,Y,Z = ", 0), 0u);
}

// Joint 1 at Y 15 and joint 2 at Y 5: the apex lies at the same point and each
// physical joint gets the same force.
TEST(VStringCalculator, SwappedLabelsGiveTheSameForcesPerJoint)
{
    const CVStringCalculator start;
    const CVStringCalculator swapped = With({{VStringJnt1Y, "15"}, {VStringJnt2Y, "5"}});
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(swapped.Joint1Force()[k], start.Joint2Force()[k], 1e-9) << k;
        EXPECT_NEAR(swapped.Joint2Force()[k], start.Joint1Force()[k], 1e-9) << k;
    }
    EXPECT_EQ(swapped.ResultLines()[0], "Jnt1 X Force = 1.636636 kips");
    EXPECT_EQ(swapped.ResultLines()[5], "Jnt2 X Force = 8.363364 kips");
}

TEST(VStringCalculator, SlackLegHandsTheLoadToTheOtherJoint)
{
    const CVStringCalculator leg1Slack = With({{VStringPx, "0"}, {VStringPy, "-30"}, {VStringPz, "-5"}});
    ExpectForces(leg1Slack.Joint1Force(), 0, 0, 0, 0, "leg 1 slack, joint 1");
    ExpectForces(leg1Slack.Joint2Force(), 0, -30, -5, 0, "leg 1 slack, joint 2");
    const CVStringCalculator leg2Slack = With({{VStringPx, "0"}, {VStringPy, "30"}, {VStringPz, "-5"}});
    ExpectForces(leg2Slack.Joint1Force(), 0, 30, -5, 0, "leg 2 slack, joint 1");
    ExpectForces(leg2Slack.Joint2Force(), 0, 0, 0, 0, "leg 2 slack, joint 2");
}

// A leg square to the joint line (nearly vertical under a level one) has no
// component along it, and still carries its share: the other joint does not
// take the whole load.
TEST(VStringCalculator, LegSquareToTheJointLineCarriesItsShare)
{
    const struct {
        const char* angle;
        const char* py;
        std::array<double, 3> joint1, joint2;
    } cases[] = {
        // Leg 2 nearly vertical: 9.866 kips in string 2.
        {"1e-9", "10", {3.363364, 10.0, -3.699700}, {6.636636, 0.0, -7.300300}},
        {"1e-6", "10", {3.363364, 10.0, -3.699700}, {6.636636, 0.0, -7.300300}},
        // Leg 1 vertical (the apex right below joint 1).
        {"63.434948822922", "-10", {6.636636, 0.0, -7.300300}, {3.363364, -10.0, -3.699700}},
    };
    for (const auto& c : cases) {
        const CVStringCalculator v = With({{VStringAngle, c.angle}, {VStringPy, c.py}});
        ExpectForces(v.Joint1Force(), c.joint1[0], c.joint1[1], c.joint1[2], 2e-6, c.angle);
        ExpectForces(v.Joint2Force(), c.joint2[0], c.joint2[1], c.joint2[2], 2e-6, c.angle);
    }
    const CVStringCalculator nearlyVertical = With({{VStringAngle, "1e-9"}});
    EXPECT_EQ(nearlyVertical.ResultLines()[8], "VString 2 Force = 9.866069 kips");
}

// Sloped joint lines, apexes off the middle: the forces always balance the load.
TEST(VStringCalculator, ForcesBalanceTheLoad)
{
    const struct {
        const char *y1, *z1, *y2, *z2, *angle, *h, *px, *py, *pz;
    } cases[] = {
        {"-4", "48", "3", "50", "30", "5", "0.5", "-1.5", "-8"},
        {"5", "18", "15", "20", "30", "5", "3", "-2", "-11"},
        {"12", "30", "2", "25", "20", "6", "-4", "1", "-9"},
        {"0", "0", "8", "-3", "60", "2", "1", "1", "-1"},
    };
    for (const auto& c : cases) {
        const CVStringCalculator v = With({{VStringJnt1Y, c.y1}, {VStringJnt1Z, c.z1}, {VStringJnt2Y, c.y2},
                                           {VStringJnt2Z, c.z2}, {VStringAngle, c.angle}, {VStringH, c.h},
                                           {VStringPx, c.px}, {VStringPy, c.py}, {VStringPz, c.pz}});
        ASSERT_EQ(v.ResultLines().size(), 11u) << c.y1 << " " << v.ResultLines().front();
        const double applied[] = {std::stod(c.px), std::stod(c.py), std::stod(c.pz)};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(v.Joint1Force()[k] + v.Joint2Force()[k], applied[k], 1e-12) << c.y1 << " axis " << k;
    }
}

TEST(VStringCalculator, RefusalsGiveOneLineAndNoForces)
{
    const struct {
        int field;
        const char* text;
        const char* line;
    } cases[] = {
        {VStringJnt1Y, "", "Error - invalid number in Jnt1 Y field"},
        {VStringJnt1Z, "abc", "Error - invalid number in Jnt1 Z field"},
        {VStringJnt2Y, "1234567890.12345", "Error - invalid number in Jnt2 Y field"},  // 16 characters
        {VStringJnt2Z, "5x", "Error - invalid number in Jnt2 Z field"},
        {VStringAngle, "-0", "Error - invalid number in Angle field"},
        {VStringPx, "0x", "Error - invalid number in PX field"},
        {VStringPy, "--1", "Error - invalid number in PY field"},
        {VStringPz, " ", "Error - invalid number in PZ field"},
        {VStringAngle, "0", "Error - Angle must be greater than 0 degrees"},
        {VStringAngle, "90", "Error - Angle must be less than 90 degrees"},
        {VStringH, "0", "Error - H must be greater than 0"},
        {VStringPz, "0", "Error - PZ must be less than 0"},
        // Joints one above the other, or at one point: the joint line has no slope.
        {VStringJnt2Y, "5", "Error - Jnt1 Y and Jnt2 Y must be different"},
    };
    for (const auto& c : cases) {
        const CVStringCalculator v = With({{c.field, c.text}});
        EXPECT_EQ(v.ResultLines(), (StringList{c.line})) << c.text;
        ExpectForces(v.Joint1Force(), 0, 0, 0, 0, c.line);
        ExpectForces(v.Joint2Force(), 0, 0, 0, 0, c.line);
    }
    // A 15-character number with blanks around it is fine.
    EXPECT_EQ(With({{VStringJnt1Y, "  5.0000000000000  "}}).ResultLines().size(), 11u);
    // The same point twice.
    EXPECT_EQ(With({{VStringJnt2Y, "5"}, {VStringJnt2Z, "20"}}).ResultLines(),
              (StringList{"Error - Jnt1 Y and Jnt2 Y must be different"}));
    // The values after the failing field stay zero for the sketch.
    const CVStringCalculator partial = With({{VStringJnt2Y, "x"}});
    EXPECT_EQ(partial.SketchValues().y1, 5.0);
    EXPECT_EQ(partial.SketchValues().y2, 0.0);
    EXPECT_EQ(partial.SketchValues().h, 0.0);
}

// Values that leave the forces without a finite value (an overflow, a text the
// number reader takes as not-a-number) give one error line and no forces.
TEST(VStringCalculator, UnresolvableForcesGiveOneErrorLine)
{
    for (const CVStringCalculator& v : {With({{VStringPx, "1e308"}, {VStringPy, "1e308"}}), With({{VStringH, "nan"}}),
                                        With({{VStringPx, "1e999"}})}) {
        ASSERT_EQ(v.ResultLines().size(), 1u);
        EXPECT_EQ(v.ResultLines()[0].rfind("Error - ", 0), 0u);
        ExpectForces(v.Joint1Force(), 0, 0, 0, 0, "joint 1");
        ExpectForces(v.Joint2Force(), 0, 0, 0, 0, "joint 2");
    }
}

TEST(VStringCalculator, SketchFitsJointsAndApex)
{
    const CVStringCalculator v;
    const DeviceRect rect{10, 10, 210, 110};
    const DeviceDrawing d = CVStringCalculator::DrawSketch(v.SketchValues(), rect);
    const auto ellipses = d.All<DeviceEllipse>();
    const auto lines = d.All<DeviceLine>();
    ASSERT_EQ(ellipses.size(), 2u);
    ASSERT_EQ(lines.size(), 2u);
    // Y from 5 to 15 and Z from 15 to 20: the height limits the scale (100 / 5).
    // Joint 1 (5, 20) sits left and up, joint 2 (15, 20) right, the apex (10, 15) below.
    EXPECT_EQ(lines[0].from, (DevicePoint{10, 10}));
    // The written pi makes 45 degrees a hair steeper: the apex truncates to 109.
    EXPECT_NEAR(lines[0].to.x, 110, 1);
    EXPECT_EQ(lines[0].to.y, 110);
    EXPECT_EQ(lines[1].to, (DevicePoint{210, 10}));
    const int r = 200 / 35;
    EXPECT_EQ(ellipses[0].box, (DeviceRect{10 - r, 10 - r, 10 + r + 1, 10 + r + 1}));
    EXPECT_EQ(ellipses[0].colour, kVStringJoint1Colour);
    EXPECT_EQ(ellipses[1].colour, kVStringJoint2Colour);

    // No extent in either direction: nothing is drawn.
    const DeviceDrawing none = CVStringCalculator::DrawSketch({}, rect);
    EXPECT_TRUE(none.items.empty());
    // Painting adds the white ground, 10 units inside the client rectangle.
    EXPECT_EQ(v.PaintSketch({0, 0, 220, 120}).items.size(), 5u);
}

TEST(VStringCalculator, PrintedLines)
{
    const CVStringCalculator v = With({{VStringH, "5.0"}});
    const StringList lines = v.PrintLines();
    ASSERT_EQ(lines.size(), 1u + 9 + 1 + 1 + 11);
    EXPECT_EQ(lines[0], "Input:");
    EXPECT_EQ(lines[1], "  Jnt1 Y = 5 feet");
    EXPECT_EQ(lines[5], "  Angle = 45 degrees");
    EXPECT_EQ(lines[6], "  H = 5.0 feet");
    EXPECT_EQ(lines[9], "  Pz = -11 kips");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "Results:");
    EXPECT_EQ(lines[12], "  Jnt1 X Force = 8.363364 kips");
    EXPECT_EQ(lines[16], "  ");

    // The page: picture and sketch squares side by side, the text below them.
    const CalculatorPrintLayout layout = MakeCalculatorPrintLayout({100, 50, 900, 1150}, 100, 12);
    EXPECT_EQ(layout.drawingSquare, (DeviceRect{500, 50, 900, 450}));
    const std::vector<PrintedLine> placed = v.PrintText(layout);
    ASSERT_EQ(placed.size(), lines.size());
    EXPECT_EQ(placed[0].at, (DevicePoint{100, 450}));
    EXPECT_EQ(placed[11].at, (DevicePoint{100, 450 + 11 * 12}));
    EXPECT_EQ(placed[11].text, "Results:");
}

// A number beyond the fields' range is refused by its field, as a text that is
// no number is; forces that do not balance the load are no result.
TEST(VStringCalculator, RefusesValuesOutOfRangeAndUnbalancedForces)
{
    const struct {
        int field;
        const char* text;
        const char* line;
    } cases[] = {
        {VStringJnt1Y, "1e308", "Error - invalid number in Jnt1 Y field"},
        {VStringJnt2Z, "-2e6", "Error - invalid number in Jnt2 Z field"},
        {VStringH, "1e300", "Error - invalid number in H field"},
        {VStringPz, "-1e100", "Error - invalid number in PZ field"},
        {VStringAngle, "89.9999999", "Error - the V-string forces cannot be resolved for this geometry and load"},
    };
    for (const auto& c : cases) {
        const CVStringCalculator v = With({{c.field, c.text}});
        EXPECT_EQ(v.ResultLines(), (StringList{c.line})) << c.text;
        ExpectForces(v.Joint1Force(), 0, 0, 0, 0, c.line);
        ExpectForces(v.Joint2Force(), 0, 0, 0, 0, c.line);
    }
    // The edge of the range still resolves, and balances.
    const CVStringCalculator far = With({{VStringJnt1Y, "1e6"}});
    ASSERT_EQ(far.ResultLines().size(), 11u);
    for (int axis = 0; axis < 3; ++axis) {
        const double load = far.Value(VStringPx + axis);
        EXPECT_NEAR(far.Joint1Force()[axis] + far.Joint2Force()[axis], load, 1e-9);
    }
}
