// The Details pane's reports: joint, distance, angle and clearance lines, the
// member texts, the pane's mode keeping, and the view's picks on a small
// panel (nearest joint far away, joint-to-joint clicks, Ctrl + click, the
// substructure rectangle).

#include "ViewTestModel.h"

#include "analysis/ResultData.h"
#include "generation/Capacity.h"
#include "model/Bolt.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/SectionV9.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/SmallModels.h"
#include "view/DetailsPane.h"
#include "view/DetailsText.h"
#include "view/MainViewState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Coordinates are in feet. The label is cast to 16 bits, so one above 65535 would wrap round.
// Every other field keeps CJoint's default, and the tests set what else they need.
CJoint MakeJoint(int label, double x, double y, double z)
{
    CJoint j;
    j.Joint = static_cast<std::uint16_t>(label);
    j.X = x;
    j.Y = y;
    j.Z = z;
    return j;
}

// The line of a list that begins with prefix, or "" when none does.
std::string LineStarting(const StringList& lines, const std::string& prefix)
{
    // rfind with start position 0 can match only at the beginning of the line, so this is a
    // starts-with test. The first match wins: the prefix "kl/r" finds kl/rx before kl/rz.
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) return line;
    // The empty string lets a test state that a line is absent: comparing with "" passes only when
    // no line has the prefix.
    return {};
}

TEST(DetailsText, JointLinesCarryFeetAndInches)
{
    CJoint j = MakeJoint(7, 12.5, -3.25, 0.0);
    // PS 0 reads as Secondary. Only SJ[0] is set, so the second slope joint shows the text for an
    // unset one. In the lengths the sign stands before the feet and the inches carry none: -3.25
    // ft is 3 ft and 0.25 x 12 = 3 in, written -3'-3".
    j.ICD = 4;
    j.PS = 0;
    j.SJ[0] = 3;
    const StringList expected = {"Joint = 7",
                                 "ICD = 4",
                                 "PS = Secondary",
                                 "X = 12.5 feet (12'-6\")",
                                 "Y = -3.25 feet (-3'-3\")",
                                 "Z = 0 feet (0'-0\")",
                                 "Slope Joint 1 = 3",
                                 "Slope Joint 2 = Not Specified"};
    EXPECT_EQ(JointDetailsLines(j), expected);
}

TEST(DetailsText, JointToJointCases)
{
    const CJoint a = MakeJoint(1, 0, 0, 0);
    const CJoint level = MakeJoint(2, 3, 4, 0);
    const CJoint above = MakeJoint(3, 0, 0, 10);
    const double inf = std::numeric_limits<double>::infinity();
    // 0 / 0 as the measurement computes it at run time (its sign is the machine's).
    volatile double zero = 0.0;
    // The expected text goes through the same format as the report, because the spelling of a NaN
    // differs between C libraries. The volatile operand keeps the compiler from folding the
    // division, which could give the other sign.
    const std::string undefined = Format("%.9g", zero / zero);
    struct Case {
        const CJoint* to;
        std::string dzdx, dzdy, total, last;
    } cases[] = {
        // One height: zero ratios, no run per 12 inches of rise.
        {&level, "dz/dx = 0", "dz/dy = 0", "Total = 5 feet (5'-0\")",
         "dz / sqrt(dx x dx + dy x dy) = 0 (INF : 12)"},
        // A vertical pair: infinite ratios and a run of nothing.
        {&above, "dz/dx = " + Format("%.9g", inf), "dz/dy = " + Format("%.9g", inf), "Total = 10 feet (10'-0\")",
         "dz / sqrt(dx x dx + dy x dy) = " + Format("%.9g", inf) + " (0'-0\" : 12)"},
        // A joint to itself: nothing apart, undefined ratios.
        {&a, "dz/dx = " + undefined, "dz/dy = " + undefined, "Total = 0 feet (0'-0\")",
         "dz / sqrt(dx x dx + dy x dy) = " + undefined + " (INF : 12)"},
    };
    for (const Case& c : cases) {
        // The trace names the target joint in a failure, since all three cases run through the
        // same checks.
        SCOPED_TRACE(c.to->Joint);
        const StringList lines = JointDistanceLines(&a, c.to);
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[0], Format("Distance from joint = 1 to Joint %d", c.to->Joint));
        EXPECT_EQ(lines[4], "");
        EXPECT_EQ(lines[5], c.dzdx);
        EXPECT_EQ(lines[6], c.dzdy);
        EXPECT_EQ(lines[7], c.total);
        EXPECT_EQ(lines[9], c.last);
    }
    EXPECT_EQ(JointDistanceLines(&a, &level)[1], "dx = 3 feet (3'-0\")");
    // The current joint defaults to the first; without a first joint, the prompt.
    EXPECT_EQ(JointDistanceLines(&a, nullptr), JointDistanceLines(&a, &a));
    // Without a first joint the second is still named under the prompt, so the user sees what a
    // click would pick.
    EXPECT_EQ(JointDistanceLines(nullptr, &level), (StringList{"Left click to select first joint", "Joint = 2"}));
    EXPECT_TRUE(JointDistanceLines(nullptr, nullptr).empty());
}

TEST(DetailsText, AngleBetweenTwoMembers)
{
    // Only the direction cosines enter the angle; the joint numbers are there for the text. The
    // dot product is 1 x -0.7071, which alone would give 135 degrees; the report gives the acute
    // 45.
    CMember along;
    along.Member = "A";
    along.JtA = 1;
    along.JtB = 2;
    along.Cx = 1.0;
    CMember diagonal;
    diagonal.Member = "D";
    diagonal.JtA = 1;
    diagonal.JtB = 3;
    diagonal.Cx = -std::sqrt(0.5);
    diagonal.Cz = std::sqrt(0.5);
    // The acute angle, whatever the members' senses.
    EXPECT_EQ(MemberAngleLines(&along, &diagonal),
              (StringList{"Angle from member A (1,2)", "to member D (1,3) = L", "45.000 degrees"}));
    // A missing second member is not an error: the report still ends with an angle, and that angle
    // is zero.
    EXPECT_EQ(MemberAngleLines(&along, nullptr).back(), "0.000 degrees");
    EXPECT_EQ(MemberAngleLines(nullptr, &diagonal), (StringList{"Left click to select first member", "Member = D (1,3)"}));
}

TEST(DetailsText, ClearanceIsNegativeWhenThePointsDiameterReachesTheMember)
{
    CMember m;
    m.Member = "X";
    m.JtA = 1;
    m.JtB = 2;
    const DetailsPoint onMember{1.0, 0.0, 0.0};
    // 6 inches from the member, 20 inches across: 4 inches inside.
    const double point[3] = {18.0, 0.0, 0.0};
    // The units are mixed: the point and the diameter are in inches, the place on the member in
    // feet. So 1 ft becomes 12 in, the gap is 18 - 12 = 6, and half the diameter comes off: 6 - 10
    // = -4.
    EXPECT_DOUBLE_EQ(ClearanceValue(point, 20.0, onMember), -4.0);
    EXPECT_EQ(ClearanceReportLines(&m, point, 20.0, &onMember), (StringList{"Member X (1,2) - ", "Clearance = -4.0 inches"}));
    // A null point decides the whole report, even though the member and the place on it are given.
    EXPECT_EQ(ClearanceReportLines(&m, nullptr, 0.0, &onMember), StringList{"Clearance not found"});
}

TEST(DetailsText, ZeroLengthMemberMeasuresToItsEndJoint)
{
    const CJoint a = MakeJoint(1, 2, 3, 4);
    const CJoint b = a;
    CMember m;
    m.Length = 0.0;
    // The joint at (2, 3, 4) ft is (24, 36, 48) in, so the point lies 30 in away along X alone.
    // With a diameter of 10 the clearance is 30 - 5 = 25.
    const double point[3] = {24.0 + 30.0, 36.0, 48.0};
    const DetailsPoint p = ProjectOntoMemberLine(point, a, b, m);
    EXPECT_DOUBLE_EQ(p.x, 2.0);
    EXPECT_DOUBLE_EQ(p.y, 3.0);
    EXPECT_DOUBLE_EQ(p.z, 4.0);
    EXPECT_DOUBLE_EQ(ClearanceValue(point, 10.0, p), 25.0);
    // A length that is no number gives the end joint too.
    m.Length = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a plain test for a zero length would let this one through
    // and spread NaN into the coordinates.
    EXPECT_TRUE(std::isfinite(ProjectOntoMemberLine(point, a, b, m).x));
    // An ordinary member: the nearest point, clamped to the ends.
    const CJoint c = MakeJoint(3, 12, 3, 4);
    // The member now runs from X = 2 to X = 12 ft. The first point's 200 in is 16.67 ft, past end
    // B, so it is held at 12; the second's 84 in is 7 ft, inside, and its Y and Z offsets do not
    // move the foot of the perpendicular.
    m.Length = 10.0;
    m.Cx = 1.0;
    const double beyond[3] = {200.0, 0.0, 0.0};
    EXPECT_DOUBLE_EQ(ProjectOntoMemberLine(beyond, a, c, m).x, 12.0);
    const double middle[3] = {84.0, 100.0, 0.0};
    EXPECT_DOUBLE_EQ(ProjectOntoMemberLine(middle, a, c, m).x, 7.0);
}

TEST(DetailsText, DisplacementLines)
{
    // Declared before the model, so it is destroyed after it and the fakes are in place for the
    // model's whole life.
    ScopedFakeServices services;
    CModelData model;
    CJoint j = MakeJoint(5, 0, 0, 0);
    JointDisplacementStruct d;
    d.dx = 0.5;
    d.rz = 0.01;
    // The order of the checks shows here: a missing model gives its message first, then a false
    // flag gives no lines at all, and only then do the results matter.
    EXPECT_EQ(JointDisplacementLines(nullptr, true, 1, j, d), StringList{"Invalid Joint"});
    EXPECT_TRUE(JointDisplacementLines(&model, false, 1, j, d).empty());
    EXPECT_EQ(JointDisplacementLines(&model, true, 1, j, d),
              (StringList{"Load Case = ", "Joint = 5", "Joint Displacements not available"}));
    // The same call now prints values. The model has no load cases, so the name after "Load Case
    // =" stays blank.
    model.ResultsValid = 1;
    EXPECT_EQ(JointDisplacementLines(&model, true, 1, j, d),
              (StringList{"Load Case = ", "Joint = 5", "dX = 0.500000 inches", "dY = 0.000000 inches",
                          "dZ = 0.000000 inches"}));
    // Rotations belong to frame results only: rz was 0.01 all along, but the list before this
    // ended with dZ.
    model.Analysis = AnalysisType::Frame;
    EXPECT_EQ(JointDisplacementLines(&model, true, 1, j, d).back(), "rZ = 0.010000 radians");
    // A secondary joint: only the load case, the joint and the word.
    j.PS = 0;
    EXPECT_EQ(JointDisplacementLines(&model, true, 1, j, d),
              (StringList{"Load Case = ", "Joint = 5", "Secondary joint"}));
}

TEST(DetailsText, NearestClearancePointSkipsExcludedPointsAndCountsDiameters)
{
    // The strut from (0,0,6) to (8,0,6) ft.
    const CJoint a = MakeJoint(3, 0, 0, 6), b = MakeJoint(4, 8, 0, 6);
    CMember m;
    m.Length = 8.0;
    m.Cx = 1.0;
    // A type local to this test is enough, because the search accepts any element with these five
    // members. They are in inches, while the joints are in feet: the strut lies at z = 72 in, from
    // x = 0 to 96.
    struct P {
        double x, y, z, diameter;
        int excluded;
    };
    std::vector<P> points = {
        {48.0, 30.0, 72.0, 0.0, 0},   // 30 in beside the middle
        {48.0, 40.0, 72.0, 30.0, 0},  // 40 in away, 15 in radius: 25
        {48.0, 5.0, 72.0, 0.0, 1},    // nearest, but excluded
        {120.0, 0.0, 72.0, 0.0, 0},   // 24 in beyond end B
    };
    // Ranked by distance less radius: 24 beyond the end beats 40 - 15 = 25, which beats 30. The
    // excluded point at 5 never competes. Once the first is excluded too, 25 wins, although by
    // bare distance the 30 would.
    EXPECT_EQ(NearestClearancePointToMember(points, a, b, m), &points[3]);
    points[3].excluded = 1;
    EXPECT_EQ(NearestClearancePointToMember(points, a, b, m), &points[1]);
    EXPECT_EQ(NearestClearancePointToPoint(points, DetailsPoint{4, 0, 6}), &points[1]);
    // A point whose circle reaches over the member: negative, the nearest.
    points.push_back({48.0, 12.0, 72.0, 30.0, 0});
    // The result points into the vector itself, so it must be taken after the push_back, which may
    // move the elements. The new point gives 12 - 15 = -3, below the 25 that won before.
    const P* nearest = NearestClearancePointToMember(points, a, b, m);
    ASSERT_EQ(nearest, &points.back());
    const double xyz[3] = {nearest->x, nearest->y, nearest->z};
    EXPECT_DOUBLE_EQ(ClearanceValue(xyz, nearest->diameter, ProjectOntoMemberLine(xyz, a, b, m)), -3.0);
    for (P& p : points) p.excluded = 1;
    EXPECT_EQ(NearestClearancePointToMember(points, a, b, m), nullptr);
    // A zero-length member: measured to its end joint, never NaN.
    CMember stub;
    // The stub has no length and both ends at joint 3, which is (0, 0, 72) in. The point is 12 in
    // away with a radius of 2, hence 10.
    const std::vector<P> one = {{12.0, 0.0, 72.0, 4.0, 0}};
    const P* found = NearestClearancePointToMember(one, a, a, stub);
    ASSERT_NE(found, nullptr);
    const double at[3] = {found->x, found->y, found->z};
    EXPECT_DOUBLE_EQ(ClearanceValue(at, found->diameter, ProjectOntoMemberLine(at, a, a, stub)), 10.0);
}

// Member, group, section, material and capacity for the member texts.
struct MemberFixture {
    CSectionV9 section;
    CMaterial material;
    // Not linked to the group by the constructor, so a fresh fixture stands for a group without
    // capacity. Tests that need one set group.Capacity themselves.
    CCapacity capacity;
    CMemberGroup group;
    CMember member;

    // The tests use these kinds: 2 is an ordinary primary member, 7 a dummy, 8 a guy wire, 9 and
    // 10 secondary.
    MemberFixture(int mtype, int shapeType)
    {
        section.Description = "L3X3X1/4";
        section.ShapeType = shapeType;
        section.Rx = 0.5;
        section.Ry = 0.5;
        section.Rz = 0.25;
        section.Area = 1.44;
        material.Description = "A36";
        group.MemberGroup = "G";
        group.MType = mtype;
        // The group points at its sibling fields and the member at the group, so the fixture must
        // stay where it was built. A copy would still point into the original.
        group.Section = &section;
        group.Material = &material;
        group.BracedLengthX = 5.0;
        group.BracedLengthZ = 2.5;
        member.Member = "G";
        member.JtA = 1;
        member.JtB = 2;
        member.Length = 10.0;
        // In kips: the weight line shows 0.05 x 1000 = 50 lbs. The dead load factor is only
        // printed beside it; multiplied in, it would give 55.
        member.Weight = 0.05;
        member.DeadLoadFactor = 1.1;
        member.MemberGroup = &group;
    }
    void SetForces(const MemberForce& f)
    {
        member.Forces.reset(std::make_unique<std::vector<std::unique_ptr<MemberForce>>>());
        // Load cases count from 1, so slot 0 is a null filler and the forces land in slot 1. Each
        // call replaces the whole list with a copy of f, so a test can change its struct and call
        // again.
        member.Forces->push_back(nullptr);
        member.Forces->push_back(std::make_unique<MemberForce>(f));
    }
};

TEST(DetailsText, GuyWireShowsNoBracedLengthsAndItsBreakingStrength)
{
    MemberFixture f(8, SHAPE_GUY);
    f.section.RBS = 26.4;
    f.group.Capacity = &f.capacity;
    f.capacity.TensionCapacity = 17.6;
    const StringList info = MemberInfoLines(f.member, nullptr);
    const StringList expected = {"Member = G (1,2)", "Primary - Guy Wire", "Section = L3X3X1/4", "Material = A36",
                                 "Length = 10.000 feet", "Weight (x 1.100) = 50.000 lbs"};
    // Comparing the complete list also proves what is missing: the fixture has braced lengths and
    // radii, yet no Lb or kl/r line appears for a guy.
    EXPECT_EQ(info, expected);
    const StringList tension = TensionCapacityLines(f.member);
    EXPECT_EQ(LineStarting(tension, "Rated"), "Rated Breaking Strength = 26.400 kips");
    EXPECT_EQ(tension.back(), "Tension Capacity = 17.600 kips");
    // The tension text prints the length without trailing zeros, whereas the member text above
    // gives 10.000 feet. Both forms are expected.
    EXPECT_EQ(LineStarting(tension, "Length"), "Length = 10 feet");
}

TEST(DetailsText, DummyMemberInEveryText)
{
    MemberFixture f(7, SHAPE_SINGLE_EQUAL);
    f.group.Capacity = &f.capacity;
    const StringList info = MemberInfoLines(f.member, nullptr);
    EXPECT_EQ(info[1], "Primary - Dummy member");
    // For a dummy this line stands where the guy's list has its weight. The prefixes "kl/r" and
    // "Lb" below cover both axes at once.
    EXPECT_EQ(info[5], "Dummy Member");
    EXPECT_EQ(LineStarting(info, "kl/r"), "");
    EXPECT_EQ(LineStarting(info, "Lb"), "");
    const StringList compression = CompressionCapacityLines(f.member);
    EXPECT_EQ(compression.back(), "Dummy Member");
    EXPECT_EQ(TensionCapacityLines(f.member).back(), "Dummy");
}

TEST(DetailsText, SecondaryGroupSlendernessFromBracedLengthsOrCapacity)
{
    MemberFixture f(10, SHAPE_SINGLE_EQUAL);
    StringList info = MemberInfoLines(f.member, nullptr);
    // Worked from the fixture: 10 / 5 = 2 and 10 / 2.5 = 4 for 1/k. With no capacity linked, kl/r
    // comes from the braced lengths in inches over the radii: 5 x 12 / 0.5 = 120 and 2.5 x 12 /
    // 0.25 = 120.
    EXPECT_EQ(LineStarting(info, "Lbx"), "Lbx = 5.000 feet, 1/kx = 2.000");
    EXPECT_EQ(LineStarting(info, "Lbz"), "Lbz = 2.500 feet, 1/kz = 4.000");
    EXPECT_EQ(LineStarting(info, "kl/rx"), "kl/rx = 120.000");
    EXPECT_EQ(LineStarting(info, "kl/rz"), "kl/rz = 120.000");
    EXPECT_EQ(info[info.size() - 2], "Secondary");
    f.group.Capacity = &f.capacity;
    // Values unlike the computed 120 show that a linked capacity takes over the ratios. The raised
    // mark leaves the member text alone and is spelled out only in the compression text.
    f.capacity.KLRx = 150.0;
    f.capacity.KLRz = 160.0;
    f.capacity.KLRzRaised = 1;
    info = MemberInfoLines(f.member, nullptr);
    EXPECT_EQ(LineStarting(info, "kl/rx"), "kl/rx = 150.000");
    EXPECT_EQ(LineStarting(info, "kl/rz"), "kl/rz = 160.000");
    // Compression marks the raised ratio.
    EXPECT_EQ(LineStarting(CompressionCapacityLines(f.member), "kl/rz"),
              "kl/rz = 160.000 (modified to prevent capacity increase)");
    // A zero braced length would make 1/kx a division by zero, so words replace the numbers, even
    // with a capacity linked.
    f.group.BracedLengthX = 0.0;
    EXPECT_EQ(LineStarting(MemberInfoLines(f.member, nullptr), "Lbx"), "Lbx = not calculated");
}

TEST(DetailsText, MemberForces)
{
    MemberFixture f(2, SHAPE_SINGLE_EQUAL);
    // Before any analysis: by the group's kind.
    EXPECT_EQ(MemberForceLines(f.member, nullptr, 1), (StringList{"Member = G (1,2)", "Member forces not available"}));
    MemberFixture secondary(9, SHAPE_SINGLE_EQUAL);
    EXPECT_EQ(MemberForceLines(secondary.member, nullptr, 1), (StringList{"Member = G (1,2)", "Secondary member"}));

    // A pure truss result: the single force line; zero counts as compression.
    MemberForce truss;
    // All values are zero, and tension needs an axial force above zero, so this reads as
    // compression.
    f.SetForces(truss);
    EXPECT_EQ(MemberForceLines(f.member, nullptr, 1),
              (StringList{"Member = G (1,2)", "Load Case = ", "Member force = 0.000 kips (compression)"}));
    truss.Axial = 2.5;
    f.SetForces(truss);
    EXPECT_EQ(MemberForceLines(f.member, nullptr, 1).back(), "Member force = 2.500 kips (tension)");
    // Load case 2 is past the end of the list and 0 is the null filler; both must end in the
    // message and not in a bad access.
    EXPECT_EQ(MemberForceLines(f.member, nullptr, 2).back(), "Member forces not available");
    EXPECT_EQ(MemberForceLines(f.member, nullptr, 0).back(), "Member forces not available");

    // A frame result: every end value.
    MemberForce frame;
    frame.Axial = -3.0;
    // No model is passed, so the layout follows from the forces themselves: a nonzero end moment
    // or torsion switches from the single line to 13, which are two headings, the axial force and
    // ten end values.
    frame.Max = 1.5;
    frame.TorsionAtB = 0.25;
    f.SetForces(frame);
    const StringList lines = MemberForceLines(f.member, nullptr, 1);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[2], "Axial = -3.000 kips (compression)");
    EXPECT_EQ(lines[3], "Mx (1) = 1.500 kip in");
    EXPECT_EQ(lines[12], "Tor (2) = 0.250 kip in");
}

TEST(DetailsText, DispatchAndMissingPieces)
{
    EXPECT_EQ(MemberDetailsLines(nullptr, kDetailsMemberInfo, nullptr, 1, true), StringList{"Invalid Member"});
    MemberFixture f(2, SHAPE_SINGLE_EQUAL);
    f.member.MemberGroup = nullptr;
    EXPECT_EQ(MemberDetailsLines(&f.member, kDetailsTension, nullptr, 1, true),
              (StringList{"Member = G (1,2)", "Member Group not specified"}));
    // The last argument chooses the heading, Member or Member Group. With no group linked, the G
    // after "Member Group" can only come from the member's own name.
    EXPECT_EQ(MemberDetailsLines(&f.member, kDetailsTension, nullptr, 1, false),
              (StringList{"Member Group = G", "Member Group not specified"}));
    f.member.MemberGroup = &f.group;
    f.group.Material = nullptr;
    EXPECT_EQ(MemberDetailsLines(&f.member, kDetailsCompression, nullptr, 1, false),
              (StringList{"Member Group = G", "Section = L3X3X1/4", "Material not specified"}));
    f.group.Material = &f.material;
    // The pieces are asked for in turn, and the first one missing ends the report: capacity before
    // bolt.
    EXPECT_EQ(ConnectionCapacityLines(f.member).back(), "Capacity not specified");
    f.group.Capacity = &f.capacity;
    EXPECT_EQ(ConnectionCapacityLines(f.member).back(), "Bolt not specified");
    CBolt bolt;
    bolt.Bolt = "A325";
    f.group.BoltRecord = &bolt;
    f.group.Threads = 2;
    f.group.BoltCount = 3;
    const StringList connection = ConnectionCapacityLines(f.member);
    EXPECT_EQ(connection[3], "Bolt = A325 threads excluded from shear plane");
    EXPECT_EQ(connection[5], "NBolts = 3");
    // The joint mode is no member report, so it yields an empty list and not an error text.
    EXPECT_TRUE(MemberDetailsLines(&f.member, kDetailsJoint, nullptr, 1, true).empty());
}

// ---------------------------------------------------------------- the pane

TEST(DetailsPane, HidingInClearance1TurnsTheViewOffAndShowingRestoresBoth)
{
    std::vector<int> sent;
    CDetailsPaneState pane;
    // Records each mode the pane passes on, so the order of the messages can be checked as well as
    // the final mode.
    pane.sendModeToView = [&](int mode) { sent.push_back(mode); };
    pane.ChooseMode(kDetailsClearance1);
    EXPECT_EQ(pane.Mode(), kDetailsClearance1);
    pane.Shown(false);
    EXPECT_EQ(pane.Mode(), kDetailsNone);
    pane.Shown(true);
    EXPECT_EQ(pane.Mode(), kDetailsClearance1);
    EXPECT_EQ(sent, (std::vector<int>{kDetailsClearance1, kDetailsNone, kDetailsClearance1}));
    // A new model: back to None, told to the view, the lines kept.
    EXPECT_FALSE(pane.HandleUpdate(1000));
    EXPECT_EQ(sent.back(), kDetailsNone);
    pane.ChooseMode(kDetailsJoint);
    // Unlike 1000, update 1001 keeps the chosen mode and returns true.
    EXPECT_TRUE(pane.HandleUpdate(1001));
    EXPECT_EQ(pane.Mode(), kDetailsJoint);
    // Reset All: None without telling the view.
    const std::size_t before = sent.size();
    pane.Reset();
    EXPECT_EQ(pane.Mode(), kDetailsNone);
    EXPECT_EQ(sent.size(), before);
    EXPECT_EQ(CDetailsPaneState::Modes().size(), 13u);
}

// ---------------------------------------------------------------- the picks

struct PickView : ViewModel {
    std::vector<StringList> sent;

    PickView()
    {
        // The panel has joints 1 and 2 at the bottom, 3 and 4 six feet above them and eight feet
        // apart. L are the legs, H the strut 3-4 and D the diagonals.
        EXPECT_TRUE(Load(XBracedPanelLines({
            .definitions = {"Mat = 250; Description = A572-65; Code = EMS; E = 29000; G = 11200; Density = 490; "
                            "Fy = 65; Fu = 80",
                            "Section = 20001; Description = BOX1; Code = ESE; Area = 2; Leg1 = 4; Leg2 = 4; Th = 0.25",
                            "Load Case = LC1; Angle = 90; Vel = 0;"},
            .attachments = {},
            .groups = {"Member Group = L; MTYPE = 3; Section = BOX1; Mat = 250;",
                       "Member Group = H; MTYPE = 3; Section = BOX1; Mat = 250;",
                       "Member Group = D; MTYPE = 2; Section = BOX1; Mat = 250;"},
            .tail = {"Component Configuration = C1; Body = B;"},
        })));
        // Every report is appended, so tests can tell "nothing sent" from "the same sent again".
        // The sink holds this, so a PickView must not be copied or moved.
        view.Details().DetailsSink = [this](const StringList& lines) { sent.push_back(lines); };
        Rebuild();
    }
    void Rebuild()
    {
        // The order matters: the plot is filled first, then projected to set px and py, then drawn
        // at 800 x 600. Screen positions taken before a Rebuild may no longer fit.
        view.UpdatePlotData();
        CFixedTextMeasure measure;
        plot.Project();
        plot.Draw(measure, {0, 0, 800, 600});
    }
    DevicePoint ScreenOf(int label)
    {
        const Vertex* v = view.UndeflectedVertex(label);
        // A joint without a vertex gives (-1, -1), so a test that aims at a hidden joint gets a
        // place off the panel and no crash.
        return v ? plot.ToScreen(v->px, v->py) : DevicePoint{-1, -1};
    }
    int VisibleJoints() const
    {
        int n = 0;
        // Vertices with no source joint, such as one added by hand, are not counted.
        for (const auto& v : plot.Vertices()) n += v->source != nullptr;
        return n;
    }
};

TEST(DetailsPicks, JointModeReportsTheNearestJointHoweverFar)
{
    PickView t;
    // Event 1155 sets the Details mode, carried in the second argument, as the pane would.
    t.view.HandleEvent(1155, kDetailsJoint);
    // Far out beyond joint 3, on the line from joint 2 through it.
    const DevicePoint p2 = t.ScreenOf(2), p3 = t.ScreenOf(3);
    t.view.Details().ShowDetailsAt({p3.x + 50 * (p3.x - p2.x), p3.y + 50 * (p3.y - p2.y)});
    ASSERT_EQ(t.sent.size(), 1u);
    EXPECT_EQ(t.sent[0][0], "Joint = 3");
    EXPECT_EQ(t.view.Details().PickText, "3");
    ASSERT_NE(t.plot.HighlightedVertex(), nullptr);
    // Leaving the view takes the highlight away.
    t.view.Details().MouseLeave();
    EXPECT_EQ(t.plot.HighlightedVertex(), nullptr);
    // A vertex without a joint (an envelope point) nearest: nothing, no pick text.
    t.plot.AddVertex(-5000.0f, 0.0f, 5000.0f);
    // The added vertex has no projected position until this runs, and ToScreen below needs its px
    // and py.
    t.plot.Project();
    t.view.Details().ShowDetailsAt(t.plot.ToScreen(t.plot.Vertices().back()->px, t.plot.Vertices().back()->py));
    EXPECT_EQ(t.sent.size(), 1u);
    EXPECT_EQ(t.view.Details().PickText, "");
}

TEST(DetailsPicks, JointToJointClickThenMove)
{
    PickView t;
    t.view.HandleEvent(1155, kDetailsJointToJoint);
    t.view.Details().ShowDetailsAt(t.ScreenOf(1));
    EXPECT_EQ(t.sent.back(), (StringList{"Left click to select first joint", "Joint = 1"}));
    // The click fixes the first joint and reports at once, with the mouse still on it, hence the
    // distance from joint 1 to itself.
    t.view.Details().DetailsClick(t.ScreenOf(1));
    EXPECT_EQ(t.sent.back()[0], "Distance from joint = 1 to Joint 1");
    t.view.Details().ShowDetailsAt(t.ScreenOf(4));
    EXPECT_EQ(t.sent.back()[0], "Distance from joint = 1 to Joint 4");
    // Joint 4 is 8 ft across and 6 ft up from joint 1: the root of 64 + 36 is 10.
    EXPECT_EQ(t.sent.back()[7], "Total = 10 feet (10'-0\")");
    ASSERT_TRUE(t.plot.MeasureBand().has_value());
    EXPECT_EQ(t.plot.MeasureBand()->first, t.ScreenOf(1));
    EXPECT_EQ(t.plot.MeasureBand()->second, t.ScreenOf(4));
    // A new mode forgets the first joint.
    t.view.HandleEvent(1155, kDetailsJointToJoint);
    EXPECT_EQ(t.view.Details().Picks[0], nullptr);
    // So does a rebuild of the model from its lines: the joints picked are gone.
    t.view.Details().ShowDetailsAt(t.ScreenOf(2));
    t.view.Details().DetailsClick(t.ScreenOf(2));
    ASSERT_NE(t.view.Details().Picks[0], nullptr);
    t.view.HandleEvent(1001, 0);
    EXPECT_EQ(t.view.Details().Picks[0], nullptr);
    EXPECT_EQ(t.view.Details().Picks[1], nullptr);
}

TEST(DetailsPicks, JointToMemberPromptsThenMeasures)
{
    PickView t;
    t.view.HandleEvent(1155, kDetailsJointToMember);
    t.view.Details().ShowDetailsAt(t.ScreenOf(1));
    EXPECT_EQ(t.sent.back(), StringList{"Left click to select joint"});
    t.view.Details().DetailsClick(t.ScreenOf(1));
    EXPECT_EQ(t.sent.back(), (StringList{"Joint = 1", "Move mouse to indicate member"}));
    // The strut H (3-4) under the mouse at joint 4: the distance from joint 1 to joint 4.
    const DevicePoint p3 = t.ScreenOf(3), p4 = t.ScreenOf(4);
    // Aims a fiftieth of the way from joint 4 towards joint 3. Other members meet at joint 4 as
    // well, and at the joint itself the nearest one would be undecided.
    t.view.Details().ShowDetailsAt({p4.x - (p4.x - p3.x) / 50, p4.y - (p4.y - p3.y) / 50});
    ASSERT_EQ(t.sent.back().size(), 3u);
    EXPECT_EQ(t.sent.back()[0], "Joint 1");
    EXPECT_EQ(t.sent.back()[1], "Member H (3,4) - BOX1");
    EXPECT_EQ(t.sent.back()[2].rfind("Distance = ", 0), 0u);
    EXPECT_TRUE(t.plot.MemberPointBand().has_value());
    EXPECT_FALSE(t.view.Details().PickText.empty());
}

TEST(DetailsPicks, AngleModeClickFixesTheFirstMember)
{
    PickView t;
    t.view.HandleEvent(1155, kDetailsAngle);
    const DevicePoint p1 = t.ScreenOf(1), p3 = t.ScreenOf(3), p4 = t.ScreenOf(4);
    // The middle of leg 1-3, away from its joints, so that the leg is the nearest member.
    t.view.Details().ShowDetailsAt({(p1.x + p3.x) / 2, (p1.y + p3.y) / 2});
    EXPECT_EQ(t.sent.back(), (StringList{"Left click to select first member", "Member = L (1,3)"}));
    EXPECT_EQ(t.view.Details().PickText, "L (1,3)");
    EXPECT_EQ(t.plot.SelectedLines().size(), 1u);
    t.view.Details().DetailsClick({(p1.x + p3.x) / 2, (p1.y + p3.y) / 2});
    t.view.Details().ShowDetailsAt({(p3.x + p4.x) / 2, (p3.y + p4.y) / 2});
    EXPECT_EQ(t.sent.back(), (StringList{"Angle from member L (1,3)", "to member H (3,4) = L", "90.000 degrees"}));
}

TEST(DetailsPicks, ClearanceModesWithoutPointsSayNotFound)
{
    PickView t;
    // The clearance tool hidden lends no points.
    for (int mode : {kDetailsClearance1, kDetailsClearance2}) {
        t.view.HandleEvent(1155, mode);
        // A stale text is planted so that the empty one afterwards proves it was cleared.
        t.view.Details().PickText = "old";
        t.view.Details().ShowDetailsAt(t.ScreenOf(4));
        EXPECT_EQ(t.sent.back(), StringList{"Clearance not found"});
        EXPECT_EQ(t.view.Details().PickText, "");
    }
    // With a point 2 ft beside the strut H (3-4, at Z = 6): the clearance
    // less its radius, sent to the tool too.
    std::string toTool;
    t.view.Details().ClearanceValueSink = [&](const std::string& text) { toTool = text; };
    // In inches, with a diameter of 6: the point is 24 in from the middle of the strut, so the
    // clearance is 24 - 3 = 21.0. The tool receives the bare number, without the unit.
    t.view.Details().DetailsClearancePoints.push_back({4 * 12.0, 24.0, 6 * 12.0, 6.0, 0});
    t.view.HandleEvent(1155, kDetailsClearance1);
    const DevicePoint a = t.ScreenOf(3), b = t.ScreenOf(4);
    t.view.Details().ShowDetailsAt({(a.x + b.x) / 2, (a.y + b.y) / 2});
    EXPECT_EQ(t.sent.back(), (StringList{"Member H (3,4) - BOX1", "Clearance = 21.0 inches"}));
    EXPECT_EQ(toTool, "21.0");
    // An excluded point is not measured.
    t.view.Details().DetailsClearancePoints.back().excluded = 1;
    t.view.Details().ShowDetailsAt({(a.x + b.x) / 2, (a.y + b.y) / 2});
    EXPECT_EQ(t.sent.back(), StringList{"Clearance not found"});
}

TEST(DetailsPicks, CtrlClickSelectsInTheEditPaneByMode)
{
    struct Peers : IViewPeers {
        std::vector<std::pair<int, const void*>> asked;
        // Records the message and the object and claims success, so the return value of
        // EditPaneSelect can be checked as well.
        bool SelectInEditPane(int message, int, const void* object) override
        {
            asked.emplace_back(message, object);
            return true;
        }
    } peers;
    PickView t;
    t.view.SetPeers(&peers);
    EXPECT_FALSE(t.view.Details().EditPaneSelect(t.ScreenOf(2)));  // mode None: nothing
    t.view.HandleEvent(1155, kDetailsJoint);
    EXPECT_TRUE(t.view.Details().EditPaneSelect(t.ScreenOf(2)));
    t.view.HandleEvent(1155, kDetailsTension);
    const DevicePoint a = t.ScreenOf(3), b = t.ScreenOf(4);
    EXPECT_TRUE(t.view.Details().EditPaneSelect({(a.x + b.x) / 2, (a.y + b.y) / 2}));
    ASSERT_EQ(peers.asked.size(), 2u);
    EXPECT_EQ(peers.asked[0].first, WM_EDIT_SELECTJOINT);
    // The pointer arrives untyped, and only the message tells what it is: a joint here, and for
    // the tension message the member under the mouse, not its group. A cast to the wrong type
    // would be undefined.
    EXPECT_EQ(static_cast<const CJoint*>(peers.asked[0].second)->Joint, 2);
    EXPECT_EQ(peers.asked[1].first, WM_EDIT_SELECTTENSIONGROUP);
    EXPECT_EQ(static_cast<const CMember*>(peers.asked[1].second)->Member, "H");
    t.view.SetPeers(nullptr);
}

TEST(DetailsPicks, SubstructureRectangleNarrowsAndResetPlotShowsAll)
{
    PickView t;
    ASSERT_EQ(t.VisibleJoints(), 4);
    const DevicePoint p1 = t.ScreenOf(1), p2 = t.ScreenOf(2);
    auto around = [](DevicePoint a, DevicePoint b) {
        // The margin of 15 pixels makes even a rectangle round a single joint 30 x 30, wide enough
        // not to be refused as too small.
        return DeviceRect{std::min(a.x, b.x) - 15, std::min(a.y, b.y) - 15, std::max(a.x, b.x) + 15,
                          std::max(a.y, b.y) + 15};
    };
    // Too small (20 pixels wide): ignored, picking off.
    t.view.SubstructurePicking = 1;
    // It is 40 pixels high, so the width of 20 alone is enough to refuse it.
    EXPECT_FALSE(t.view.SelectSubstructure({p1.x - 10, p1.y - 20, p1.x + 10, p1.y + 20}));
    EXPECT_EQ(t.view.SubstructurePicking, 0);
    EXPECT_EQ(t.VisibleJoints(), 4);
    // The bottom joints 1 and 2, then a second rectangle round joint 2: only
    // joint 2 stays.
    EXPECT_TRUE(t.view.SelectSubstructure(around(p1, p2)));
    t.Rebuild();
    EXPECT_EQ(t.VisibleJoints(), 2);
    EXPECT_TRUE(t.view.IsJointVisible(1));
    EXPECT_FALSE(t.view.IsJointVisible(3));
    // Read again after the rebuild, because the narrowed plot may be scaled differently and p2
    // could miss the joint.
    const DevicePoint now2 = t.ScreenOf(2);
    EXPECT_TRUE(t.view.SelectSubstructure(around(now2, now2)));
    t.Rebuild();
    EXPECT_EQ(t.VisibleJoints(), 1);
    EXPECT_TRUE(t.view.IsJointVisible(2));
    EXPECT_TRUE(t.view.DoCommand(kCmdResetPlot));
    t.Rebuild();
    EXPECT_EQ(t.VisibleJoints(), 4);
}

} // namespace
