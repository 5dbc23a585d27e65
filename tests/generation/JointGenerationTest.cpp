/*
 * Checks how a configuration turns joint records into placed joints. The generating tests add
 * record lines to an empty CConfig, run GenerateJoints or GenerateGeometry, then compare labels,
 * coordinates and status values with worked figures. Three parameterized suites cover the symmetry
 * codes, the ways to place a joint on the line through two slope joints, and the records that
 * leave a joint unplaced. Other tests exercise lookups over the joints: by position, by lowest
 * elevation and from a created joint back to its defining record. The expected labels depend on
 * the order in which records are added and symmetric joints are made.
 */
#include "GenerationTestModel.h"
#include "model/Config.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One symmetry code with the joints it must leave behind. The list is in creation order, so its
// position is checked as well as its label.
struct IcdCase {
    int icd;
    // The defining joint after generation, then every created joint.
    std::vector<JointPlace> joints;
    // Equals the last label in the list, since created joints take the labels that follow 101
    // without gaps.
    int highest;
};

class SymmetryCodes : public ::testing::TestWithParam<IcdCase> {};

// The angle is pi/6 cut to twelve decimals. The missing digits change 12 * kCos30 by about 8e-12,
// which is more than the 1e-12 tolerance of ExpectJointAt, so replacing this literal by a more
// exact one can fail the code 8 cases.
const double kCos30 = std::cos(0.523598775597);

} // namespace

TEST_P(SymmetryCodes, CreateTheirJointsInTableOrder)
{
    ScopedFakeServices services;
    const IcdCase& c = GetParam();
    CConfig config;
    // The same place is used for each code, with X, Y and Z all different in size, so that a
    // swapped axis or a wrong sign shows up in the table.
    config.AddJointLine("Joint = 101; ICD = " + std::to_string(c.icd) + "; X = 10; Y = 6; Z = 50;", 1);
    config.GenerateJoints();

    // This has to be fatal: with fewer joints than expected, the loop below would read through a
    // position that holds no joint.
    ASSERT_EQ(config.JointCount(), static_cast<int>(c.joints.size()));
    for (std::size_t i = 0; i < c.joints.size(); ++i) {
        // Positions in Joints count from 1, while the table counts from 0.
        const CJoint* joint = config.Joints.Get(static_cast<int>(i) + 1);
        EXPECT_EQ(joint->Joint, c.joints[i].label) << "position " << i + 1;
        ExpectJointAt(config, c.joints[i]);
        EXPECT_EQ(joint->FullyDefined, 1);
        // Created joints differ from the defining one: they have no record text, belong to body
        // number 0, and carry code 1 whatever code made them. The code on a created joint
        // therefore does not tell which symmetry produced it.
        if (i > 0) {
            EXPECT_TRUE(joint->SourceLine.empty());
            EXPECT_EQ(joint->ICD, 1);
            EXPECT_EQ(joint->BodyNumber, 0);
            EXPECT_TRUE(IsMissing(joint->R));
        }
    }
    EXPECT_EQ(config.HighestJointLabel, c.highest);
    EXPECT_TRUE(services.messages.shown.empty());
}

// Code 0 gives the same joints as code 1. Codes 5 and 7 also move the defining joint: its X of 10
// becomes 0 and its Y of 6 becomes the spread on both axes, hence 103 at X = 10 in code 5 of this
// table. Code 8 puts its third joint at 10 - 12 * 0.866 = -0.392, with 12 being the distance
// between Y = 6 and Y = -6.
INSTANTIATE_TEST_SUITE_P(
    EveryCode, SymmetryCodes,
    ::testing::Values(
        IcdCase{0, {{101, 10, 6, 50}, {102, 10, -6, 50}, {103, -10, -6, 50}, {104, -10, 6, 50}}, 104},
        IcdCase{1, {{101, 10, 6, 50}, {102, 10, -6, 50}, {103, -10, -6, 50}, {104, -10, 6, 50}}, 104},
        IcdCase{2, {{101, 10, 6, 50}, {102, -10, 6, 50}}, 102},
        IcdCase{3, {{101, 10, 6, 50}, {102, 10, -6, 50}}, 102},
        IcdCase{4, {{101, 10, 6, 50}}, 101},
        IcdCase{5, {{101, 0, 6, 50}, {102, 0, -6, 50}, {103, 10, 0, 50}, {104, -10, 0, 50}}, 104},
        IcdCase{6,
                {{101, 10, 6, 50},
                 {102, 10, -6, 50},
                 {103, -10, -6, 50},
                 {104, -10, 6, 50},
                 {105, 0, 6, 50},
                 {106, 0, -6, 50},
                 {107, 10, 0, 50},
                 {108, -10, 0, 50}},
                108},
        IcdCase{7,
                {{101, 0, 6, 50},
                 {102, 0, -6, 50},
                 {103, 10, 0, 50},
                 {104, -10, 0, 50},
                 {105, 5, 3, 50},
                 {106, -5, -3, 50},
                 {107, 5, -3, 50},
                 {108, -5, 3, 50}},
                108},
        IcdCase{8, {{101, 10, 6, 50}, {102, 10, -6, 50}, {103, 10 - 12 * kCos30, 0, 50}}, 103}));

// An unknown code is not fatal. The record's own joint stays, no symmetric joint is added, and the
// one message names the code.
TEST(JointGeneration, CodeAboveEightIsReportedAndCreatesNothing)
{
    ScopedFakeServices services;
    CConfig config;
    config.AddJointLine("Joint = 7; ICD = 9; X = 1; Y = 2; Z = 3;", 1);
    config.GenerateJoints();
    EXPECT_EQ(config.JointCount(), 1);
    ASSERT_EQ(services.messages.Texts(), std::vector<std::string>{"Error generating ICD = 9"});
}

// The slope line gives joint 10 the place (8, 5, 10) at Z = 10. Code 5 then drops the X of 8 and
// spreads by the Y of 5, so an 8 in the results would mean that the wrong coordinate was used.
TEST(JointGeneration, CodeFiveWithTwoSlopeJointsSpreadsByItsY)
{
    ScopedFakeServices services;
    CConfig config;
    config.AddJointLine("Joint = 1; ICD = 4; X = 8; Y = 5; Z = 0;", 1);
    config.AddJointLine("Joint = 2; ICD = 4; X = 8; Y = 5; Z = 20;", 1);
    config.AddJointLine("Joint = 10; ICD = 5; SJ = 1,2; Z = 10;", 1);
    config.GenerateJoints();
    ExpectJointAt(config, {10, 0, 5, 10});
    ExpectJointAt(config, {11, 0, -5, 10});
    ExpectJointAt(config, {12, 5, 0, 10});
    ExpectJointAt(config, {13, -5, 0, 10});
}

// Joints 1 and 2 lie 6 feet apart at Y = 3 and Y = -3, so the triangle's height is 6 * 0.866 =
// 5.196 and the third corner falls at X = 4 - 5.196.
TEST(JointGeneration, CodeEightMakesAnEquilateralTriangle)
{
    ScopedFakeServices services;
    CConfig config;
    config.AddJointLine("Joint = 1; ICD = 8; X = 4; Y = 3; Z = 0;", 1);
    config.GenerateJoints();
    ExpectJointAt(config, {2, 4, -3, 0});
    ExpectJointAt(config, {3, 4 - 6 * kCos30, 0, 0});
    // This figure is written out in full so that the check does not lean on kCos30. The wider
    // tolerance absorbs the few 1e-12 that the shortened angle costs.
    EXPECT_NEAR(config.GetJoint(3)->X, -1.196152422706632, 1e-9);
}

namespace {

// The record text holds a single placing item, so each case exercises one form by itself.
struct SlopeCase {
    const char* name;
    const char* record; // joint 10's items after its label
    JointPlace expected;
};

class SlopeForms : public ::testing::TestWithParam<SlopeCase> {};

// 9 feet along the line of length sqrt(336) from slope joint 1 to slope joint 2.
const double kD = 9.0 / std::sqrt(336.0);

} // namespace

// Slope joints 1 at (0, 0, 0) and 2 at (4, 8, 16).
TEST_P(SlopeForms, PlaceTheJointOnTheLine)
{
    // Code 2 is used so that the joint also gets a mirror image in X, which shows whether the
    // symmetric joint was made before or after the slope line was applied.
    ScopedFakeServices services;
    const SlopeCase& c = GetParam();
    CConfig config;
    config.AddJointLine("Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", 1);
    config.AddJointLine("Joint = 2; ICD = 4; X = 4; Y = 8; Z = 16;", 1);
    config.AddJointLine(std::string("Joint = 10; ICD = 2; SJ = 1,2; ") + c.record, 1);
    config.GenerateJoints();
    ExpectJointAt(config, c.expected);
    // Its symmetric joint is made once, from the final place.
    ExpectJointAt(config, {11, -c.expected.x, c.expected.y, c.expected.z});
    // The four are 1, 2, 10 and 11. A symmetric joint made in an earlier pass as well would raise
    // the count.
    EXPECT_EQ(config.JointCount(), 4);
    // Zero marks a joint that was placed properly; the unplaced cases further down end with 1.
    EXPECT_EQ(config.GetJoint(10)->WorkValue, 0);
}

// Each form comes down to one ratio along the vector (4, 8, 16). X = 1 gives 1/4, Y = 4 gives 1/2,
// Z = 12 gives 3/4, and R is the ratio itself. D is a length, so it is divided by sqrt(336), and a
// negative D runs backwards past slope joint 1.
INSTANTIATE_TEST_SUITE_P(EveryForm, SlopeForms,
                         ::testing::Values(SlopeCase{"X", "X = 1;", {10, 1, 2, 4}},
                                           SlopeCase{"Y", "Y = 4;", {10, 2, 4, 8}},
                                           SlopeCase{"Z", "Z = 12;", {10, 3, 6, 12}},
                                           SlopeCase{"R", "R = 0.25;", {10, 1, 2, 4}},
                                           SlopeCase{"D", "D = 9;", {10, 4 * kD, 8 * kD, 16 * kD}},
                                           SlopeCase{"NegativeD", "D = -4.5;", {10, -2 * kD, -4 * kD, -8 * kD}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Joint 20 is read first but hangs on joint 10, which is read last and itself hangs on 1 and 2.
// Joint 10 lands at 10/16 of the way to (4, 8, 16), which is (2.5, 5, 10); joint 20 is then
// halfway to that point. A single pass in reading order could not place joint 20.
TEST(JointGeneration, SlopeJointDefinedLaterResolvesInALaterPass)
{
    ScopedFakeServices services;
    CConfig config;
    config.AddJointLine("Joint = 20; ICD = 4; SJ = 1,10; Z = 5;", 1);
    config.AddJointLine("Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", 1);
    config.AddJointLine("Joint = 2; ICD = 4; X = 4; Y = 8; Z = 16;", 1);
    config.AddJointLine("Joint = 10; ICD = 4; SJ = 1,2; Z = 10;", 1);
    config.GenerateJoints();
    ExpectJointAt(config, {10, 2.5, 5, 10});
    ExpectJointAt(config, {20, 1.25, 2.5, 5});
}

// With one slope joint there is no line to follow: X and Y come from that joint, and Z from the
// record.
TEST(JointGeneration, SingleSlopeJointPlacesTheJointAboveIt)
{
    ScopedFakeServices services;
    CConfig config;
    config.AddJointLine("Joint = 1; ICD = 4; X = 3; Y = -2; Z = 0;", 1);
    config.AddJointLine("Joint = 5; ICD = 4; SJ = 1; Z = 30;", 1);
    config.GenerateJoints();
    ExpectJointAt(config, {5, 3, -2, 30});
}

namespace {

// Unused entries in joints stay null and are skipped, and the joint under test has label 10. The
// code is 1 when a named slope joint does not exist and 3 when the items do not settle a place.
struct UnplacedCase {
    const char* name;
    const char* joints[3];
    int code;
};

class UnplacedJoints : public ::testing::TestWithParam<UnplacedCase> {};

} // namespace

// A joint that nothing places ends at 100 feet in each missing coordinate with
// its error flag, never at a made-up or undefined number.
TEST_P(UnplacedJoints, EndAtTheDefaultsWithAnErrorCode)
{
    ScopedFakeServices services;
    const UnplacedCase& c = GetParam();
    CConfig config;
    for (const char* line : c.joints)
        if (line) config.AddJointLine(line, 1);
    config.GenerateJoints();
    const CJoint* joint = config.GetJoint(10);
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->WorkValue, 1);
    EXPECT_EQ(joint->CoordinateStatus, c.code);
    // FullyDefined is 1 here too, so it cannot tell a defaulted joint from a placed one. WorkValue
    // and CoordinateStatus do that.
    EXPECT_EQ(joint->FullyDefined, 1);
    EXPECT_TRUE(AllJointsFinite(config));
    // Its symmetric joints carry the same flag and code.
    const CJoint* created = config.GetJoint(11);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->WorkValue, 1);
    EXPECT_EQ(created->CoordinateStatus, c.code);
}

// Several cases would divide by zero if computed blindly: slope joints sharing X = 4 give 0/0, and
// slope joints at one place span no length to measure D along. In SlopeJointsAlmostLevel the
// divisor is tiny but not zero, and 1e10 / 1e-300 overflows a double. In NotANumber the words nan
// and inf must count as missing coordinates.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnplacedJoints,
    ::testing::Values(
        UnplacedCase{"NothingButSlopeJoints",
                     {"Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 4; Y = 8; Z = 16;",
                      "Joint = 10; ICD = 2; SJ = 1,2;"},
                     3},
        UnplacedCase{"SlopeJointsWithOneX",
                     {"Joint = 1; ICD = 4; X = 4; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 4; Y = 8; Z = 16;",
                      "Joint = 10; ICD = 2; SJ = 1,2; X = 4;"},
                     3},
        UnplacedCase{"DistanceFromSlopeJointsAtOnePlace",
                     {"Joint = 1; ICD = 4; X = 4; Y = 8; Z = 16;", "Joint = 2; ICD = 4; X = 4; Y = 8; Z = 16;",
                      "Joint = 10; ICD = 2; SJ = 1,2; D = 3;"},
                     3},
        UnplacedCase{"MissingSlopeJoint", {"Joint = 10; ICD = 2; SJ = 77; Y = 1; Z = 1;", nullptr, nullptr}, 1},
        UnplacedCase{"OnlyX", {"Joint = 10; ICD = 2; X = 1;", nullptr, nullptr}, 3},
        UnplacedCase{"NotANumber", {"Joint = 10; ICD = 2; X = 1; Y = nan; Z = inf;", nullptr, nullptr}, 3},
        UnplacedCase{"SlopeJointsAlmostLevel",
                     {"Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 1e-300; Y = 1e300; Z = 1;",
                      "Joint = 10; ICD = 2; SJ = 1,2; X = 1e10;"},
                     3}),
    [](const auto& info) { return std::string(info.param.name); });

// X = 1 asks for a quarter of the way and Z = 12 for three quarters, so the two disagree. Status 5
// records this, but WorkValue stays 0 because the joint still has a usable place.
TEST(JointGeneration, OverDefinedJointGetsCodeFiveAndOneSetOfSymmetricJoints)
{
    ScopedFakeServices services;
    CConfig config;
    config.AddJointLine("Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", 1);
    config.AddJointLine("Joint = 2; ICD = 4; X = 4; Y = 8; Z = 16;", 1);
    config.AddJointLine("Joint = 10; ICD = 2; SJ = 1,2; X = 1; Z = 12;", 1);
    config.GenerateJoints();
    const CJoint* joint = config.GetJoint(10);
    EXPECT_EQ(joint->CoordinateStatus, 5);
    EXPECT_EQ(joint->WorkValue, 0);
    // The Z form is applied last and decides.
    ExpectJointAt(config, {10, 3, 6, 12});
    EXPECT_EQ(config.JointCount(), 4);
}

TEST(JointGeneration, PlaceholderJointsForLabelsWithoutJoints)
{
    ScopedFakeServices services;
    CConfig config;
    config.AddJointLine("Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", 1);
    config.AddMemberLine("Member = M1; JtA = 1; JtB = 500;", 1);
    config.AddSupportLine("Support = 501; Type = Pin;");
    // GenerateGeometry is called here because the labels come from a member and a support, not
    // from joint records.
    config.GenerateGeometry();
    const CJoint* joint = config.GetJoint(500);
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->SourceLine, "Joint = 500; X = 100.0; Y = 100.0; Z = 100.0; / Error - joint not defined");
    ExpectJointAt(config, {500, 100, 100, 100});
    EXPECT_EQ(joint->CoordinateStatus, 4);
    EXPECT_EQ(joint->WorkValue, 1);
    EXPECT_EQ(joint->SJ[0], 0);
    ASSERT_NE(config.GetJoint(501), nullptr);
    // Placeholders leave the highest label alone.
    EXPECT_EQ(config.HighestJointLabel, 1);
    EXPECT_EQ(config.Generated, 1);
    // Joint 1 at Z = 0 sets this; the placeholders at Z = 100 lie above it.
    EXPECT_EQ(config.LowestElevation, 0.0);
}

// An eighth of an inch is 0.125 / 12 feet. The two joints are 0.1 inch apart, so both are in reach
// of X = 10 and the later one wins, even though joint 1 is an exact match.
TEST(JointGeneration, FindJointAtTakesTheLastJointWithinAnEighthInch)
{
    CConfig config;
    config.AddJoint(1, 10.0, 0.0, 0.0);
    config.AddJoint(2, 10.0 + 0.1 / 12, 0.0, 0.0);
    EXPECT_EQ(config.FindJointAt(10.0, 0.0, 0.0)->Joint, 2);
    EXPECT_EQ(config.FindJointAt(10.0 + 0.2 / 12, 0.0, 0.0)->Joint, 2);
    for (int axis = 0; axis < 3; ++axis) {
        // The point starts on joint 2 and moves along one axis by 0.15 inch, or 0.25 inch for X.
        // Either is beyond the tolerance, so one axis out of reach is enough to rule a joint out.
        double p[3] = {10.0 + 0.1 / 12, 0.0, 0.0};
        p[axis] += 0.15 / 12 + (axis == 0 ? 0.1 / 12 : 0.0);
        EXPECT_EQ(config.FindJointAt(p[0], p[1], p[2]), nullptr) << "axis " << axis;
    }
}

// The search among the joints around a box gives FindJointAt's joint for every
// point of the box: the last joint within the tolerance, on each side of it and
// on each axis, with joints added after the candidates were taken.
TEST(JointGeneration, JointsAroundABoxGiveFindJointAtsChoice)
{
    CConfig config;
    // The tolerance of FindJointAt in feet: 0.125 / 12.
    const double t = 1.0 / 96.0;
    config.AddJoint(1, 0.0, 0.0, 0.0);
    config.AddJoint(2, 4.0, 2.0, 10.0);
    config.AddJoint(3, 4.0 + 0.5 * t, 2.0, 10.0);        // the later of two joints in reach
    config.AddJoint(4, -t, 0.0, 0.0);                     // on the tolerance, outside the box
    config.AddJoint(5, 8.0 + 0.99 * t, 4.0, 20.0 - 0.99 * t);
    config.AddJoint(6, 8.0 + 1.5 * t, 4.0, 20.0);         // beyond the tolerance of the corner
    config.AddJoint(7, 50.0, 50.0, 50.0);                 // far away
    config.AddJoint(8, 2.0, 4.0 + 0.9 * t, 5.0);
    const double low[3] = {0.0, 0.0, 0.0};
    const double high[3] = {8.0, 4.0, 20.0};
    // The list holds pointers and is used again after more joints are added, so the test relies on
    // AddJoint leaving existing joints where they are in memory.
    std::vector<CJoint*> near = config.JointsAroundBox(low, high);
    for (const CJoint* joint : near) EXPECT_NE(joint->Joint, 7);

    struct Point {
        double x, y, z;
    };
    // Corners, edges, a negative zero and points a full tolerance away from joint 2 are included.
    // The expected joint is taken from FindJointAt, so rounding at the exact limit does not matter
    // as long as both searches agree.
    const Point points[] = {
        {0.0, 0.0, 0.0},          {-0.0, 0.0, 0.0},         {0.5 * t, 0.0, 0.0},     {4.0, 2.0, 10.0},
        {4.0 + t, 2.0, 10.0},     {4.0 - t, 2.0, 10.0},     {8.0, 4.0, 20.0},         {8.0, 4.0, 20.0 - t},
        {2.0, 4.0, 5.0},          {2.0, 4.0 - 0.2 * t, 5.0}, {1.0, 1.0, 1.0},         {8.0, 0.0, 0.0},
        {0.0, 4.0, 20.0},         {4.0, 2.0 + 0.99 * t, 10.0 - 0.99 * t},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Point& p : points) {
            const CJoint* expected = config.FindJointAt(p.x, p.y, p.z);
            EXPECT_EQ(CConfig::FindJointAmong(near, p.x, p.y, p.z), expected)
                << "round " << round << " at " << p.x << ", " << p.y << ", " << p.z;
        }
        // Joints added later join the candidates at the end, as they join the
        // configuration: the later one is found on both sides.
        if (round == 1) break;
        // The order of the list decides ties, so new joints go at its end. Joint 9 is in reach of
        // (4, 2, 10) and must now displace joint 3.
        near.push_back(config.AddJoint(9, 4.0 - 0.5 * t, 2.0, 10.0));
        near.push_back(config.AddJoint(10, 1.0, 1.0, 1.0));
    }
    EXPECT_EQ(CConfig::FindJointAmong(near, 4.0, 2.0, 10.0)->Joint, 9);
}

// Zero is the answer for an empty configuration; once there are joints, the smallest Z counts,
// negative or not.
TEST(JointGeneration, LowestElevationIsZeroWithoutJoints)
{
    CConfig config;
    EXPECT_EQ(config.GetLowestElevation(), 0.0);
    config.AddJoint(1, 0, 0, -3.5);
    config.AddJoint(2, 0, 0, 7);
    EXPECT_EQ(config.GetLowestElevation(), -3.5);
}

// The records at 101, 201 and 301 own the labels 102 to 104, 202 to 203 and 302. The labels are
// spaced widely so that no set runs into the next record.
TEST(JointGeneration, GeneratingJointAndNextGeneratedJoint)
{
    ScopedFakeServices services;
    CConfig config;
    config.AddJointLine("Joint = 1; ICD = 4; X = 1; Y = 1; Z = 0;", 1);
    config.AddJoint(2, 5, 5, 5); // made by generation, no record below it
    config.AddJointLine("Joint = 101; ICD = 1; X = 10; Y = 6; Z = 50;", 1);
    config.AddJointLine("Joint = 201; ICD = 8; X = 4; Y = 3; Z = 0;", 1);
    config.AddJointLine("Joint = 301; ICD = 3; X = 4; Y = 3; Z = 0;", 1);
    config.GenerateJoints();

    CJoint* defining = config.GetJoint(101);
    EXPECT_EQ(config.GetGeneratingJoint(config.GetJoint(103)), defining);
    EXPECT_EQ(config.GetGeneratingJoint(defining), defining);
    EXPECT_EQ(config.GetGeneratingJoint(nullptr), nullptr);
    // The generated joint 2 sits on joint 1 (code 4, which creates nothing).
    EXPECT_EQ(config.GetGeneratingJoint(config.GetJoint(2)), nullptr);
    // Three-fold joints lead back to their record too.
    EXPECT_EQ(config.GetGeneratingJoint(config.GetJoint(203)), config.GetJoint(201));
    // Code 3 creates only the joint one label above.
    EXPECT_EQ(config.GetGeneratingJoint(config.GetJoint(302)), config.GetJoint(301));

    // The next joint is looked up by label within the set of the defining joint. After the last
    // one, 104 or 203, the result is null, which is how a walk over the set ends.
    EXPECT_EQ(config.GetNextGeneratedJoint(101, defining), config.GetJoint(102));
    EXPECT_EQ(config.GetNextGeneratedJoint(103, defining), config.GetJoint(104));
    EXPECT_EQ(config.GetNextGeneratedJoint(104, defining), nullptr);
    EXPECT_EQ(config.GetNextGeneratedJoint(202, config.GetJoint(201)), config.GetJoint(203));
    EXPECT_EQ(config.GetNextGeneratedJoint(203, config.GetJoint(201)), nullptr);
    EXPECT_EQ(config.GetNextGeneratedJoint(1, nullptr), nullptr);
}

// Compare joint 2 in the test above, which also has no record of its own but gets null because a
// record lies below it. Here nothing lies below, and the joint is returned.
TEST(JointGeneration, GeneratingJointOfAJointWithNoneBelowIsItself)
{
    CConfig config;
    CJoint* joint = config.AddJoint(1, 0, 0, 0);
    EXPECT_EQ(config.GetGeneratingJoint(joint), joint);
}
