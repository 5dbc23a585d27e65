/*
 * Checks the braced lengths that member groups get for their x and z axes. SetJointBraceLevels
 * rates joints as braced in no plane, one or both (0, 1, 2) from their members and supports.
 * CalculateBracedLengths then looks for the longest stretch between joints braced well enough,
 * where level 1 serves the z axis but x needs level 2. Groups of an X-brace type take their
 * lengths from the point where two diagonals cross. The tests build a body from input lines, run
 * the geometry step, in places set a section or change a member, and then run these steps in that
 * order.
 */
#include "DerivedDataFixture.h"

#include "model/SectionV9.h"

#include <cmath>

namespace {

// Steps 1 to 6, then what a test sets on the records, then steps 9 and 10.
void RunBracing(DerivedBody& b)
{
    // The lengths step relies on the brace levels of the joints, so the levels have to be set
    // first.
    b.body->SetJointBraceLevels();
    b.body->CalculateBracedLengths();
}

std::vector<std::string> WithGroups(std::vector<std::string> lines)
{
    lines.push_back("Member Group = P;");
    lines.push_back("Member Group = S; MTYPE = 5;");
    return lines;
}

// ------------------------------------------------------------ brace levels

struct BraceLevelCase {
    const char* name;
    std::vector<std::string> lines;
    int level; // of joint 1
};

TEST(SetJointBraceLevels, LevelsOfJoints)
{
    const std::string j1 = JointLine(1, 0, 0, 0);
    const std::string j2 = JointLine(2, 10, 0, 0);
    const std::string j3 = JointLine(3, 0, 0, 10);
    // Members on one line give level 0, in one plane level 1, and beyond one plane level 2, as
    // does a support. A single member gives 0 if primary but 1 if secondary. In the two rows with
    // member 10-11, joint 1's own members span the plane X = 0, worth level 1; the member passing
    // through along X lifts this to 2 only where the joint's own members are secondary. In the
    // last row member 1-5 has no direction, which leaves one primary member and level 0.
    const BraceLevelCase cases[] = {
        {"two members at an angle", WithGroups({j1, j2, j3, MemberLine("P", 1, 2), MemberLine("P", 1, 3)}), 1},
        {"a third member out of their plane",
         WithGroups({j1, j2, j3, JointLine(4, 0, 10, 0), MemberLine("P", 1, 2), MemberLine("P", 1, 3),
                     MemberLine("P", 1, 4)}),
         2},
        {"three members in one plane",
         WithGroups({j1, j2, j3, JointLine(4, -10, 0, 10), MemberLine("P", 1, 2), MemberLine("P", 1, 3),
                     MemberLine("P", 1, 4)}),
         1},
        {"two collinear members",
         WithGroups({j1, j2, JointLine(4, -10, 0, 0), MemberLine("P", 1, 2), MemberLine("P", 4, 1)}), 0},
        {"collinear members and one at an angle",
         WithGroups({j1, j2, j3, JointLine(4, -10, 0, 0), MemberLine("P", 1, 2), MemberLine("P", 4, 1),
                     MemberLine("P", 1, 3)}),
         1},
        {"supported, one member", WithGroups({j1, j2, MemberLine("P", 1, 2), "Support = 1; Type = Pin;"}), 2},
        {"supported, no member", WithGroups({j1, "Support = 1; Type = Spring; TZ = 1;"}), 2},
        {"primary joint, one member", WithGroups({j1, j2, MemberLine("P", 1, 2)}), 0},
        {"one secondary member", WithGroups({j1, j2, MemberLine("S", 1, 2)}), 1},
        {"no member", WithGroups({j1}), 0},
        // Joint 1 lies on member 10-11 along X; its own members run along Z and Y.
        {"secondary joint braced by its host member",
         WithGroups({j1, j2, j3, JointLine(4, 0, 10, 0), JointLine(10, -5, 0, 0), JointLine(11, 5, 0, 0),
                     MemberLine("P", 10, 11), MemberLine("S", 1, 3), MemberLine("S", 1, 4)}),
         2},
        {"primary joint on a member ignores it",
         WithGroups({j1, j2, j3, JointLine(4, 0, 10, 0), JointLine(10, -5, 0, 0), JointLine(11, 5, 0, 0),
                     MemberLine("P", 10, 11), MemberLine("P", 1, 3), MemberLine("P", 1, 4)}),
         1},
        {"a member of no length braces nothing",
         WithGroups({j1, j2, JointLine(5, 0, 0, 0), MemberLine("P", 1, 2), MemberLine("P", 1, 5)}), 0},
    };
    for (const BraceLevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        DerivedBody b(c.lines);
        b.RunGeometry();
        b.body->SetJointBraceLevels();
        EXPECT_EQ(b.Joint(1).BraceLevel, c.level);
    }
}

// ------------------------------------------------------------ lengths from the joints

// Member G from joint 1 (0, 0, 0) to joint 2 (10, 0, 0), both supported;
// joint 3 at 4 feet lies on it and is braced in one plane by a secondary member.
std::vector<std::string> BracedMember(const std::string& groupLine)
{
    // Joint 3 cuts the 10 feet into 4 and 6, so the result tells whether it counted: 6 if it did,
    // 10 if not. Member 3-4 has to stay second in the list, because a later test picks it by that
    // position.
    return {JointLine(1, 0, 0, 0),  JointLine(2, 10, 0, 0),  JointLine(3, 4, 0, 0),    JointLine(4, 4, 0, 5),
            MemberLine("G", 1, 2),  MemberLine("S", 3, 4),  "Support = 1; Type = Pin;", "Support = 2; Type = Pin;",
            "Member Group = S; MTYPE = 5;", groupLine};
}

TEST(CalculateBracedLengths, LevelOneJointsBraceTheZAxisOnly)
{
    DerivedBody b(BracedMember("Member Group = G;"));
    b.RunGeometry();
    RunBracing(b);
    ASSERT_EQ(b.Joint(3).BraceLevel, 1);
    // The longer stretch governs: max(4, 10 - 4) = 6. For x, joint 3 does not count and the full
    // 10 feet between the supports remain.
    EXPECT_DOUBLE_EQ(b.Group("G").BracedLengthZ, 6.0);
    EXPECT_DOUBLE_EQ(b.Group("G").BracedLengthX, 10.0);
    EXPECT_EQ(b.Group("G").BracedLengthStatus, 0);
}

TEST(CalculateBracedLengths, DoubleAnglesWithTwoLXExchangeTheAxes)
{
    for (int shape : {SHAPE_DOUBLE_EQUAL, SHAPE_DOUBLE_LONG, SHAPE_DOUBLE_SHORT, SHAPE_SINGLE_EQUAL}) {
        SCOPED_TRACE(shape);
        DerivedBody b(BracedMember("Member Group = G; 2LX = T;"));
        b.RunGeometry();
        // The group is given only a pointer to this local section, so bracing and checks have to
        // finish within the same pass of the loop.
        CSectionV9 section;
        section.ShapeType = shape;
        b.Group("G").Section = &section;
        // Without this check the single-angle pass could succeed merely because 2LX was not read.
        ASSERT_EQ(b.Group("G").TwoLX, 1);
        RunBracing(b);
        const bool exchanged = shape != SHAPE_SINGLE_EQUAL;
        EXPECT_DOUBLE_EQ(b.Group("G").BracedLengthX, exchanged ? 6.0 : 10.0);
        EXPECT_DOUBLE_EQ(b.Group("G").BracedLengthZ, exchanged ? 10.0 : 6.0);
    }
}

TEST(CalculateBracedLengths, KnownLengthsStay)
{
    // A given length stays, negative ones included, and only the missing axis is computed: with LX
    // = 3 alone, z still becomes 6.
    struct Case {
        const char* groupLine;
        double x, z;
    } cases[] = {
        {"Member Group = G; LX = 3; LZ = 4;", 3.0, 4.0},
        {"Member Group = G; LX = 3;", 3.0, 6.0},
        {"Member Group = G; LZ = -1;", 10.0, -1.0},
        {"Member Group = G; LX = -2; LZ = -1;", -2.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupLine);
        DerivedBody b(BracedMember(c.groupLine));
        b.RunGeometry();
        RunBracing(b);
        EXPECT_DOUBLE_EQ(b.Group("G").BracedLengthX, c.x);
        EXPECT_DOUBLE_EQ(b.Group("G").BracedLengthZ, c.z);
    }
}

TEST(CalculateBracedLengths, ComputedLengthsStayThroughASecondRun)
{
    DerivedBody b(BracedMember("Member Group = G;"), 0, 2);
    b.RunGeometry();
    RunBracing(b);
    // Joint 3 loses its member; a second run would give Z = 10 from scratch.
    b.body->Members.Get(2)->JtA = 2;
    b.RunGeometry();
    RunBracing(b);
    // The 6 feet stored by the first run count as a known length in the second, just like a given
    // LZ. Changing the model therefore does not update a group that already has its lengths.
    EXPECT_DOUBLE_EQ(b.Group("G").BracedLengthZ, 6.0);
    EXPECT_EQ(b.Group("G").StressMethod, StressMethodCode::ASCE10);
}

TEST(CalculateBracedLengths, GroupWithoutMembers)
{
    // MTYPE 2 is an X-brace type, so the second line shows that 999.99 also stands for such a
    // group when it has no members.
    for (const char* line : {"Member Group = G;", "Member Group = G; MTYPE = 2;"}) {
        SCOPED_TRACE(line);
        DerivedBody b({line});
        b.RunGeometry();
        RunBracing(b);
        EXPECT_DOUBLE_EQ(b.Group("G").BracedLengthX, 999.99);
        EXPECT_DOUBLE_EQ(b.Group("G").BracedLengthZ, 999.99);
    }
}

struct RunCase {
    const char* name;
    std::vector<std::string> extra;
    double x, z; // braced lengths of G (member 1-2 of 10 feet)
};

// From an unbraced end the length runs on through collinear members to the next joint braced for
// that axis: 10 + 4 = 14, or 10 + 4 + 3 = 17 over two members. With joint 7 one foot beyond the
// end, z stops there at 11 while x goes on to the support at 14. If the run finds no such joint,
// the length falls back to the member's own 10 feet.
TEST(CalculateBracedLengths, UnbracedEndsReachAlongCollinearMembers)
{
    // G runs from joint 1 (0, 0, 0) to joint 2 (10, 0, 0); joint 2 is supported.
    // Joint 1 meets only collinear members, so it is not braced itself.
    const RunCase cases[] = {
        {"to a supported joint beyond the end",
         {JointLine(5, -4, 0, 0), MemberLine("P", 5, 1), "Support = 5; Type = Pin;"}, 14.0, 14.0},
        {"over two members, the nearer one reversed",
         {JointLine(5, -4, 0, 0), JointLine(6, -7, 0, 0), MemberLine("P", 1, 5), MemberLine("P", 6, 5),
          "Support = 6; Type = Pin;"},
         17.0, 17.0},
        // Joint 7 on the next member is braced in one plane by a secondary
        // member: enough for the z axis, not for the x axis.
        {"to a braced joint on the next member",
         {JointLine(5, -4, 0, 0), JointLine(7, -1, 0, 0), JointLine(8, -1, 0, 5), MemberLine("P", 5, 1),
          MemberLine("S", 7, 8), "Member Group = S; MTYPE = 5;", "Support = 5; Type = Pin;"},
         14.0, 11.0},
        // Joints 7 and 9 on the next member are both braced in one plane;
        // joint 9, listed second, is the nearer.
        {"to the nearest braced joint on the next member",
         {JointLine(5, -6, 0, 0), JointLine(7, -4, 0, 0), JointLine(8, -4, 0, 5), JointLine(9, -2, 0, 0),
          JointLine(10, -2, 0, 5), MemberLine("P", 1, 5), MemberLine("S", 7, 8), MemberLine("S", 9, 10),
          "Member Group = S; MTYPE = 5;", "Support = 5; Type = Pin;"},
         16.0, 12.0},
        {"the run ends without a braced joint", {JointLine(5, -4, 0, 0), MemberLine("P", 5, 1)}, 10.0, 10.0},
        {"a member off the line does not continue it",
         {JointLine(5, -4, 0, 1), MemberLine("P", 5, 1), "Support = 5; Type = Pin;"}, 10.0, 10.0},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = {JointLine(1, 0, 0, 0), JointLine(2, 10, 0, 0), MemberLine("G", 1, 2),
                                          "Support = 2; Type = Pin;", "Member Group = G;", "Member Group = P;"};
        lines.insert(lines.end(), c.extra.begin(), c.extra.end());
        DerivedBody b(lines);
        b.RunGeometry();
        RunBracing(b);
        EXPECT_DOUBLE_EQ(b.Group("G").BracedLengthX, c.x);
        EXPECT_DOUBLE_EQ(b.Group("G").BracedLengthZ, c.z);
    }
}

// ------------------------------------------------------------ crossing diagonals

struct CrossCase {
    const char* name;
    std::vector<std::string> lines; // groups G (MTYPE given) and P
    int stress;
    int shape; // 0: no section
    double x, z;
    // 0 if a crossing was used or the type does not call for one. The tests below expect 2 for a
    // single member, 3 for a missing end joint, 5 for a first member of no length and 6 for no
    // usable crossing.
    int status;
};

// Two diagonals of 10 feet crossing at their midpoints in the plane Y = 0.
std::vector<std::string> XBrace(const std::string& group, double offsetInches = 0.0,
                                const std::vector<std::string>& more = {})
{
    // The diagonals cross at (4, 0, 3). The offset moves only joint 4 out of the plane of joints
    // 1, 2 and 3; half an inch becomes 0.0417 feet in Y.
    std::vector<std::string> lines = {JointLine(1, 0, 0, 0),  JointLine(2, 8, 0, 6),
                                      JointLine(3, 0, 0, 6),  JointLine(4, 8, offsetInches / 12.0, 0),
                                      MemberLine("G", 1, 2), MemberLine("G", 3, 4), group, "Member Group = P;"};
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// The same X with both diagonals split at the crossing joint 5 at (2, 0, 1.5):
// one diagonal 1-5-2 (2.5 and 7.5 feet), the other 3-5-4 (2.5 and 7.5 feet).
std::vector<std::string> SplitXBrace(const std::string& group, bool otherHalves = true)
{
    std::vector<std::string> lines = {JointLine(1, 0, 0, 0), JointLine(2, 8, 0, 6),  JointLine(3, 0, 0, 3),
                                      JointLine(4, 8, 0, -3), JointLine(5, 2, 0, 1.5), MemberLine("G", 1, 5),
                                      MemberLine("G", 5, 2), MemberLine("G", 3, 5),    group};
    // Leaving this half out gives three members, too few for two split diagonals.
    if (otherHalves) lines.push_back(MemberLine("G", 5, 4));
    return lines;
}

TEST(CalculateBracedLengths, CrossingDiagonals)
{
    // The crossing cuts a diagonal into two parts. QVR1 takes the longer part for both axes; ASCE
    // 10 takes it for z and adds half the other part for x: 5 + 5 / 2 = 7.5 for the plain X, 7.5 +
    // 2.5 / 2 = 8.75 for the split one. A double angle with 2LX swaps the two results. Half an
    // inch out of plane still counts as a crossing, two inches do not, and then the lengths found
    // from the joints stand, here the full 10 feet.
    const CrossCase cases[] = {
        {"X brace, QVR1", XBrace("Member Group = G; MTYPE = 2;"), 0, 0, 5.0, 5.0, 0},
        {"X brace, ASCE 10", XBrace("Member Group = G; MTYPE = 2;"), 2, 0, 7.5, 5.0, 0},
        {"secondary X brace", XBrace("Member Group = G; MTYPE = 9;"), 2, 0, 7.5, 5.0, 0},
        {"redundant X brace", XBrace("Member Group = G; MTYPE = 11;"), 0, 0, 5.0, 5.0, 0},
        {"not an X-brace type", XBrace("Member Group = G; MTYPE = 3;"), 0, 0, 10.0, 10.0, 0},
        {"X brace, ASCE 10, double angle with 2LX", XBrace("Member Group = G; MTYPE = 2; 2LX = T;"), 2,
         SHAPE_DOUBLE_EQUAL, 5.0, 7.5, 0},
        {"X brace, half an inch out of plane", XBrace("Member Group = G; MTYPE = 2;", 0.5), 0, 0, 5.0, 5.0, 0},
        {"two inches out of plane", XBrace("Member Group = G; MTYPE = 2;", 2.0), 0, 0, 10.0, 10.0, 6},
        {"one member only", {JointLine(1, 0, 0, 0), JointLine(2, 8, 0, 6), MemberLine("G", 1, 2),
                             "Member Group = G; MTYPE = 2;"},
         0, 0, 10.0, 10.0, 2},
        {"first member of no length",
         {JointLine(1, 0, 0, 0), JointLine(2, 0, 0, 0), JointLine(3, 0, 0, 6), JointLine(4, 8, 0, 0),
          MemberLine("G", 1, 2), MemberLine("G", 3, 4), "Member Group = G; MTYPE = 2;"},
         0, 0, 0.0, 0.0, 5},
        {"collinear members",
         {JointLine(1, 0, 0, 0), JointLine(2, 8, 0, 6), JointLine(3, 16, 0, 12), MemberLine("G", 1, 2),
          MemberLine("G", 2, 3), "Member Group = G; MTYPE = 2;"},
         0, 0, 10.0, 10.0, 6},
        {"parallel members side by side",
         {JointLine(1, 0, 0, 0), JointLine(2, 8, 0, 6), JointLine(3, 0, 0, 1), JointLine(4, 8, 0, 7),
          MemberLine("G", 1, 2), MemberLine("G", 3, 4), "Member Group = G; MTYPE = 2;"},
         0, 0, 10.0, 10.0, 6},
        {"diagonals meeting at an end joint",
         {JointLine(1, 0, 0, 0), JointLine(2, 8, 0, 6), JointLine(3, 8, 0, 0), MemberLine("G", 1, 2),
          MemberLine("G", 2, 3), "Member Group = G; MTYPE = 2;"},
         0, 0, 10.0, 10.0, 6},
        {"split X, QVR1", SplitXBrace("Member Group = G; MTYPE = 2;"), 0, 0, 7.5, 7.5, 0},
        {"split X, ASCE 10", SplitXBrace("Member Group = G; MTYPE = 2;"), 2, 0, 8.75, 7.5, 0},
        {"split X keeps a given LX", SplitXBrace("Member Group = G; MTYPE = 2; LX = 12;"), 2, 0, 12.0, 7.5, 0},
        // With three members there is no split X, and the first member's free
        // end is braced by nothing: its own length of 2.5 feet.
        {"split X with three members", SplitXBrace("Member Group = G; MTYPE = 2;", false), 0, 0, 2.5, 2.5, 6},
    };
    for (const CrossCase& c : cases) {
        SCOPED_TRACE(c.name);
        DerivedBody b(c.lines, 0, c.stress);
        b.RunGeometry();
        CSectionV9 section;
        section.ShapeType = c.shape;
        if (c.shape != 0) b.Group("G").Section = &section;
        RunBracing(b);
        const CMemberGroup& g = b.Group("G");
        // Exact fractions but for the half-inch offset, which moves the result by 6e-5.
        EXPECT_NEAR(g.BracedLengthX, c.x, 1e-4);
        EXPECT_NEAR(g.BracedLengthZ, c.z, 1e-4);
        EXPECT_EQ(g.BracedLengthStatus, c.status);
        // Parallel members, or one of no length, have a zero cross product, which cannot be scaled
        // to a unit normal. The offset has to be a number in those rows as well.
        EXPECT_FALSE(std::isnan(g.CrossingOffset));
    }
}

TEST(CalculateBracedLengths, CrossingOffsetIsMeasuredInFeet)
{
    // Two inches are too much for a crossing, yet the offset is recorded. It is the full distance
    // of joint 4 from the plane of the other three joints, 2 / 12 = 0.1667 feet, not the smaller
    // gap where the diagonals pass each other.
    DerivedBody b(XBrace("Member Group = G; MTYPE = 2;", 2.0));
    b.RunGeometry();
    RunBracing(b);
    // Joint 4 is 2 inches (rounded to six decimals of a foot) off the plane.
    EXPECT_NEAR(b.Group("G").CrossingOffset, 2.0 / 12.0, 1e-6);
}

TEST(CalculateXBraceLengths, AMissingEndJointOfTheFirstMember)
{
    DerivedBody b(XBrace("Member Group = G; MTYPE = 2;"));
    b.RunGeometry();
    // The first member keeps a length although its end joint is gone.
    b.body->Members.Get(1)->JtB = 99;
    CMemberGroup& g = b.Group("G");
    // Called on its own, with no lengths worked out from the joints beforehand. When this step
    // gives up it sets the status only, so both lengths are still 0.
    b.body->CalculateXBraceLengths(&g);
    EXPECT_EQ(g.BracedLengthStatus, 3);
    EXPECT_EQ(g.BracedLengthX, 0.0);
    EXPECT_EQ(g.BracedLengthZ, 0.0);
}

}  // namespace
