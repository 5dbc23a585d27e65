/*
 * Pins down the starting values of the model's records and the small calculations they offer on
 * joints, members, groups and plates. Records are built by hand and linked by plain pointers: a
 * member points to its group, and the group to its section, material and list of members, so a
 * test adds these links one at a time to see what a calculation gives while one is absent. Results
 * that cannot be computed come back as 0, kMissingValue, 999.99 or an exception, depending on the
 * method, and callers have to know which.
 */
#include "model/Joint.h"
#include "model/JointsOnMember.h"
#include "model/Ladder.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/Plate.h"
#include "model/Platform.h"
#include "model/SectionV9.h"
#include "model/Support.h"
#include "model/WireAttachment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

CJoint At(double x, double y, double z)
{
    CJoint j;
    j.X = x;
    j.Y = y;
    j.Z = z;
    return j;
}

// Sets the direction alone; length, group and releases keep their defaults, so this suits
// calculations on direction but not those that need a length.
CMember Along(double cx, double cy, double cz)
{
    CMember m;
    m.Cx = cx;
    m.Cy = cy;
    m.Cz = cz;
    return m;
}

TEST(ElementDefaults, Joint)
{
    CJoint j;
    EXPECT_EQ(j.ICD, 1);
    EXPECT_EQ(j.PS, 1);
    // 0xFFFF marks an empty slope joint slot, as 0 is a value a slot could be confused with.
    EXPECT_EQ(j.SJ[0], 0xFFFF);
    EXPECT_EQ(j.SJ[1], 0xFFFF);
    for (double v : {j.X, j.Y, j.Z, j.R, j.D}) EXPECT_EQ(v, kMissingValue);
    EXPECT_EQ(j.Joint, 0);
    EXPECT_EQ(j.FullyDefined, 0);
    EXPECT_FALSE(j.ConnectedMembers);
    EXPECT_TRUE(j.HasNoSlopeJoint());
    // Filling the second slot alone changes nothing while the first is still empty; the answer is
    // false once both hold a number.
    j.SJ[1] = 4;
    EXPECT_TRUE(j.HasNoSlopeJoint());
    j.SJ[0] = 3;
    EXPECT_FALSE(j.HasNoSlopeJoint());
}

TEST(ElementDefaults, OtherRecords)
{
    CMember m;
    EXPECT_EQ(m.IQ, 15);
    EXPECT_EQ(m.PS, 1);
    EXPECT_EQ(m.StiffnessFactor, 1.0);
    EXPECT_EQ(m.SavedStiffnessFactor, 1.0);
    EXPECT_EQ(m.ConvergenceError, 0.0);
    EXPECT_EQ(m.MemberGroup, nullptr);
    EXPECT_FALSE(m.Forces);
    // A member without a group counts as a frame member, so the group need not be set first.
    EXPECT_TRUE(m.IsFrameMember());

    CMemberGroup g;
    EXPECT_EQ(g.Mat, 1);
    EXPECT_EQ(g.MType, 0);
    EXPECT_EQ(g.OLeg, -1);
    EXPECT_EQ(g.WindWidthGiven, 0);
    EXPECT_EQ(g.BoltDiameter, 0.0);
    EXPECT_FALSE(g.Members);

    CSupport s;
    EXPECT_EQ(s.Type, 0);
    for (double v : {s.Tx, s.Ty, s.Tz, s.Rx, s.Ry, s.Rz}) EXPECT_EQ(v, kMissingValue);

    CLadder l;
    EXPECT_EQ(l.UnitWeight, 25.0);
    EXPECT_EQ(l.Orientation, 0.0);
    CPlatform p;
    EXPECT_EQ(p.UnitWeight, 125.0);
    EXPECT_EQ(p.Railing, 1);

    CPlate plate;
    for (std::uint16_t j : plate.Plate) EXPECT_EQ(j, 0);
    // HasJoint compares with the raw slots, and unused slots hold 0, so a plate with free slots
    // claims to have joint 0. Once all eight are filled, 0 is no longer found.
    EXPECT_TRUE(plate.HasJoint(0));
    plate.Plate[0] = 10;
    plate.Plate[1] = 11;
    plate.Plate[2] = 12;
    plate.Plate[3] = 13;
    plate.Plate[4] = 14;
    plate.Plate[5] = 15;
    plate.Plate[6] = 16;
    plate.Plate[7] = 17;
    EXPECT_TRUE(plate.HasJoint(17));
    EXPECT_FALSE(plate.HasJoint(0));

    CWireAttachment w;
    EXPECT_EQ(w.Jnt1, 0);
    EXPECT_EQ(w.Angle, 0.0);
}

TEST(ElementOperations, JointDistances)
{
    const CJoint a = At(0, 0, 0), b = At(10, 0, 0), p = At(4, 3, 0), q = At(3, 4, 0);
    EXPECT_DOUBLE_EQ(a.GetDistanceTo(&p), 5.0);
    EXPECT_EQ(a.GetDistanceTo(nullptr), 0.0);
    // The line runs along the x axis, so the distance is the y coordinate: 3 for p, 4 for q.
    EXPECT_NEAR(a.GetDistanceFromLine(&b, &p), 3.0, 1e-12);
    EXPECT_NEAR(a.GetDistanceFromLine(&b, &q), 4.0, 1e-12);
    // Coinciding line joints: the distance from the joint itself, not NaN.
    const CJoint same = At(0, 0, 0);
    EXPECT_DOUBLE_EQ(a.GetDistanceFromLine(&same, &p), 5.0);
    // A null argument gives kMissingValue here, while GetDistanceTo gives 0 for a null joint.
    EXPECT_EQ(a.GetDistanceFromLine(nullptr, &p), kMissingValue);
    EXPECT_EQ(a.GetDistanceFromLine(&b, nullptr), kMissingValue);
    // A new joint holds kMissingValue in its coordinates. That has to be recognised before any
    // arithmetic, or the marker would be taken for a position.
    const CJoint undefined;
    EXPECT_EQ(a.GetDistanceFromLine(&b, &undefined), kMissingValue);
}

TEST(ElementOperations, AngleAtJoint)
{
    const CJoint o = At(0, 0, 0), x = At(2, 0, 0), y = At(0, 3, 0), back = At(-1, 0, 0), far = At(5, 0, 0);
    // The angle is in radians; acos(0) is a quarter turn.
    EXPECT_NEAR(GetAngleAtJoint(&o, &x, &y), std::acos(0.0), 1e-12);
    // Opposite arms give this twelve-digit constant itself, so the comparison is exact; pi to full
    // double precision would not equal it.
    EXPECT_EQ(GetAngleAtJoint(&o, &x, &back), 3.14159265359);
    EXPECT_EQ(GetAngleAtJoint(&o, &x, &far), 0.0);
    // An arm of no length has no direction, and the angle is given as 0.
    EXPECT_EQ(GetAngleAtJoint(&o, &o, &x), 0.0);
    EXPECT_EQ(GetAngleAtJoint(nullptr, &x, &y), 0.0);
}

TEST(ElementOperations, MemberGeometry)
{
    const CMember m = Along(1, 0, 0);
    const CMember reversed = Along(-1, 0, 0);
    // Members are compared as lines without a sense of direction, so a reversed one is at 0 and
    // not 180. The result is in degrees, unlike that of GetAngleAtJoint.
    EXPECT_NEAR(m.GetAngleTo(&reversed), 0.0, 1e-9);
    const double s = std::sqrt(0.5);
    const CMember diagonal = Along(s, s, 0);
    EXPECT_NEAR(m.GetAngleTo(&diagonal), 45.0, 1e-8);
    EXPECT_EQ(m.GetAngleTo(nullptr), 0.0);

    EXPECT_TRUE(Along(0, 1, 0).IsAlongYAxis());
    // A sideways component of 0.001 is already enough to be off the axis.
    EXPECT_FALSE(Along(0.001, 1, 0).IsAlongYAxis());

    const CMember up = Along(0, 0, 1);
    const CMember y = Along(0, 1, 0);
    // The member and the first argument span the xy plane, and the second stands square to it,
    // giving a sine of 1. Two parallel members span no plane, hence kMissingValue below.
    EXPECT_NEAR(m.GetOutOfPlaneSine(&y, &up), 1.0, 1e-12);
    EXPECT_EQ(m.GetOutOfPlaneSine(&reversed, &up), kMissingValue);
    EXPECT_EQ(m.GetOutOfPlaneSine(&y, nullptr), kMissingValue);
}

TEST(ElementOperations, FrameMember)
{
    CMemberGroup secondary;
    secondary.MType = 9;
    CMemberGroup primary;
    primary.MType = -3;
    EXPECT_FALSE(secondary.IsPrimary());
    EXPECT_TRUE(primary.IsPrimary());
    // Type 5 is secondary with either sign, while -3 above is primary, so the sign alone does not
    // decide.
    for (int t : {5, -5, 9, 10, 11}) {
        secondary.MType = t;
        EXPECT_FALSE(secondary.IsPrimary()) << t;
    }

    CMember m;
    m.MemberGroup = &secondary;
    EXPECT_FALSE(m.IsFrameMember());
    m.MemberGroup = &primary;
    EXPECT_TRUE(m.IsFrameMember());
    // All three releases at both ends take the member out of the frame; clearing one of the six
    // brings it back.
    for (int i = 0; i < 3; ++i) m.RelA[i] = m.RelB[i] = 1;
    EXPECT_FALSE(m.IsFrameMember());
    m.RelB[2] = 0;
    EXPECT_TRUE(m.IsFrameMember());
}

TEST(ElementOperations, WindWidth)
{
    CSectionV9 section;
    section.Leg1 = 4;
    section.Leg2 = 3;
    section.WindWidth = 3.5;
    CMemberGroup g;
    EXPECT_EQ(g.GetWindWidth(), 0.0);
    g.Section = &section;
    EXPECT_EQ(g.GetWindWidth(), 3.5);
    g.WindWidthGiven = 1;
    // Once a width is marked as given, 0 is a real value and is not replaced by the section's 3.5.
    g.WindWidth = 0;
    EXPECT_EQ(g.GetWindWidth(), 0.0);
    // A negative given width asks for one chosen by shape: Leg2 = 3 for shapes 6 and 9, Leg1 = 4
    // for 7 and 8, and the section's own 3.5 for 10.
    g.WindWidth = -1;
    const struct {
        int shape;
        double width;
    } cases[] = {{6, 3}, {7, 4}, {8, 4}, {9, 3}, {10, 3.5}};
    for (const auto& c : cases) {
        section.ShapeType = c.shape;
        EXPECT_EQ(g.GetWindWidth(), c.width) << c.shape;
    }
    EXPECT_EQ(g.GetSectionName(), "");
    section.Description = "L4x3x1/4";
    EXPECT_EQ(g.GetSectionName(), "L4x3x1/4");
    g.Section = nullptr;
    EXPECT_EQ(g.GetSectionName(), "");
}

TEST(ElementOperations, StiffnessFactor)
{
    CSectionV9 section;
    section.Ix = 12;
    CMember first;
    first.Length = 2;
    CMemberGroup g;
    EXPECT_EQ(g.GetStiffnessFactor(), 0.0);
    g.Section = &section;
    EXPECT_EQ(g.GetStiffnessFactor(), 0.0);
    // Ensure creates the list but leaves it empty; an empty list must give 0 just as an absent one
    // does, since the factor needs the first member's length.
    g.Members.Ensure();
    EXPECT_EQ(g.GetStiffnessFactor(), 0.0);
    g.Members->push_back(&first);
    // Ix over the length in inches: 12 / (2 x 12) = 0.5.
    EXPECT_DOUBLE_EQ(g.GetStiffnessFactor(), 0.5);
    g.BoltCount = 1;
    EXPECT_EQ(g.GetStiffnessFactor(), 0.0);
    // Two bolts lift the single-bolt rule again, so the 0 that follows comes from the zero length.
    g.BoltCount = 2;
    first.Length = 0;
    EXPECT_EQ(g.GetStiffnessFactor(), 0.0);
}

TEST(ElementOperations, WorkerLoadRatio)
{
    CSectionV9 section;
    section.Weight = 12;  // lb/ft -> 0.001 kips per inch
    section.Sx = 2;
    section.Sy = 1;
    CMaterial material;
    material.Fy = 36;
    CMemberGroup g;
    g.Section = &section;
    CMember m;
    m.Length = 10;
    m.Cx = 1;
    m.MemberGroup = &g;
    // Without a material there is no strength to compare with, and the ratio is the failed-check
    // value.
    EXPECT_EQ(m.GetWorkerLoadRatio(250, 1.5), 999.99);
    g.Material = &material;
    // L = 120 in: (0.001 x 120^2 / 8 + 0.25 / 4 x 120) / 1 / (36 / 1.5)
    const double expected = (0.001 * 14400 / 8 + 0.0625 * 120) / 24;
    // In numbers: (1.8 + 7.5) / 1 / 24 = 0.3875, where the divisor 1 is Sy, the smaller of the two
    // moduli.
    EXPECT_NEAR(m.GetWorkerLoadRatio(250, 1.5), expected, 1e-12);
    g.MType = 11;  // the worker load is shared by the two braces
    // Half the worker load gives 3.75 in place of 7.5, so the ratio is (1.8 + 3.75) / 24 =
    // 0.23125.
    EXPECT_NEAR(m.GetWorkerLoadRatio(250, 1.5), (0.001 * 14400 / 8 + 0.03125 * 120) / 24, 1e-12);
    // Values that would divide by zero give the failed-check ratio.
    EXPECT_EQ(m.GetWorkerLoadRatio(250, 0), 999.99);
    material.Fy = 0;
    EXPECT_EQ(m.GetWorkerLoadRatio(250, 1.5), 999.99);
    material.Fy = 36;
    section.Sy = 0;
    EXPECT_EQ(m.GetWorkerLoadRatio(250, 1.5), 999.99);
    section.Sy = 1;

    // The free functions answer 0 when the section is null or the length is 0, whereas a member
    // lacking its material gives 999.99 above.
    EXPECT_EQ(CalculateBendingRatio(120, 1, nullptr, &material, 250, 1.5), 0.0);
    EXPECT_EQ(CalculateBendingRatio(0, 1, &section, &material, 250, 1.5), 0.0);
    // The second argument is the whole weight, 0.001 x 120 = 0.12 kips, and the moment from it is
    // 0.12 x 120 / 8 = 1.8, the same as in the member's own calculation.
    EXPECT_NEAR(CalculateBendingRatio(120, 0.12, &section, &material, 250, 1.5), expected, 1e-12);
    // Direction components 0.6 and 0.8 make a horizontal share of 1, so 10 ft again spans 120 in.
    EXPECT_NEAR(CalculateWorkerLoadRatio(10, 0.6, 0.8, 0.12, &section, &material, 250, 1.5), expected, 1e-12);
    EXPECT_EQ(CalculateBendingRatio(120, 0.12, &section, &material, 250, 0), 999.99);
}

TEST(ElementOperations, LimitCurves)
{
    CMemberGroup g;
    EXPECT_EQ(g.GetScaledLimitCurve(10, 20), nullptr);
    g.SetLimitCurve({{1, -1.0, -0.5}, {1, 0.5, 0.25}});
    // A curve already set is kept: this second call has no effect, and the two points of the first
    // remain.
    g.SetLimitCurve({{2, 9.0, 9.0}});
    ASSERT_TRUE(g.LimitCurvePoints);
    ASSERT_EQ(g.LimitCurvePoints->size(), 2u);
    EXPECT_EQ((*g.LimitCurvePoints)[0].Load, -1.0);

    // Without member, section and material the curve cannot be scaled.
    EXPECT_THROW(g.GetScaledLimitCurve(10, 20), CQuarbError);

    CSectionV9 section;
    section.Area = 2;
    CMaterial material;
    material.E = 29000;
    CMember first;
    first.Length = 10;
    g.Section = &section;
    g.Material = &material;
    g.Members.Ensure().push_back(&first);
    // A capacity already on the group wins over the argument: tension stays at 30 instead of 20,
    // while compression, still unset, takes the 10 passed in.
    g.LimitTensionCapacity = 30;
    const auto* scaled = g.GetScaledLimitCurve(10, 20);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(g.LimitCompressionCapacity, 10.0);
    EXPECT_EQ(g.LimitTensionCapacity, 30.0);
    ASSERT_EQ(scaled->size(), 2u);
    EXPECT_EQ((*scaled)[0].Index, 1);
    EXPECT_DOUBLE_EQ((*scaled)[0].Load, -10.0);
    // The curve's displacement of -0.5 is divided by 0.05 and multiplied by the elastic shortening
    // under the full capacity, 10 x 120 / 2 / 29000 = 0.02069 in, which gives -0.2069.
    EXPECT_NEAR((*scaled)[0].Displacement, 10.0 * 120 / 2 / 29000 * -0.5 / 0.05, 1e-12);
    EXPECT_DOUBLE_EQ((*scaled)[1].Load, 15.0);
    EXPECT_NEAR((*scaled)[1].Displacement, 30.0 * 120 / 2 / 29000 * 0.25 / 0.05, 1e-12);
    // The scaled curve is kept, so other capacities return the same pointer. ClearScaledLimitCurve
    // must come before any rescaling, and the check with E = 0 below relies on that call too.
    EXPECT_EQ(g.GetScaledLimitCurve(1, 1), scaled);
    g.ClearScaledLimitCurve();
    EXPECT_FALSE(g.ScaledLimitCurve);

    material.E = 0;
    EXPECT_THROW(g.GetScaledLimitCurve(10, 20), CQuarbError);
}

TEST(ElementOperations, CopiesLeaveWorkingDataBehind)
{
    CMemberGroup g;
    g.MemberGroup = "G1";
    g.Members.Ensure();
    g.SetLimitCurve({{1, 1, 1}});
    // A copy takes the descriptive values but starts without members or limit curve.
    const CMemberGroup copy = g;
    EXPECT_EQ(copy.MemberGroup, "G1");
    EXPECT_FALSE(copy.Members);
    EXPECT_FALSE(copy.LimitCurvePoints);

    CMember m;
    m.Forces.Ensure().resize(3);
    m.LimitHistory.Ensure().push_back({1.0, 2.0});
    const CMember mc = m;
    EXPECT_FALSE(mc.Forces);
    EXPECT_FALSE(mc.LimitHistory);
    // Clearing the results drops the forces and keeps the limit history, so the history survives
    // from one calculation to the next.
    m.ClearResults();
    EXPECT_FALSE(m.Forces);
    EXPECT_TRUE(m.LimitHistory);
}

TEST(ElementOperations, JointsOnMemberKeepDistanceOrder)
{
    // Distances are measured from the first joint added. Here a and c are both 5 away, and the one
    // added first stays in front.
    CJoint head = At(0, 0, 0), a = At(5, 0, 0), b = At(2, 0, 0), c = At(0, 5, 0);
    CJointsOnMember list;
    list.AddSorted(&head);
    list.AddSorted(&a);
    list.AddSorted(&b);
    list.AddSorted(&c);
    // A null joint is ignored, which leaves the count at 4.
    list.AddSorted(nullptr);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.Joints[0], &head);
    EXPECT_EQ(list.Joints[1], &b);
    EXPECT_EQ(list.Joints[2], &a);
    EXPECT_EQ(list.Joints[3], &c);
    EXPECT_EQ(list.GetHead(), &head);
}

// Labels of every length up to three words, equal and differing at each
// place (the word compare's first, middle, overlapping and last bytes).
TEST(ElementOperations, SameMemberLabelComparesEveryCharacter)
{
    for (std::size_t n = 0; n <= 24; ++n) {
        std::string a;
        for (std::size_t i = 0; i < n; ++i) a += static_cast<char>('A' + i % 26);
        SCOPED_TRACE(a);
        // A separate string with its own storage, so equality has to come from the characters and
        // not from a shared address.
        const std::string same = a;
        EXPECT_TRUE(SameMemberLabel(a, same));
        for (std::size_t i = 0; i < n; ++i) {
            std::string other = a;
            // The labels hold capitals only, so a small z differs at whichever place it is put.
            other[i] = 'z';
            EXPECT_FALSE(SameMemberLabel(a, other)) << "differing at " << i;
            EXPECT_FALSE(SameMemberLabel(other, a)) << "differing at " << i;
        }
        EXPECT_FALSE(SameMemberLabel(a, a + "A"));
        EXPECT_FALSE(SameMemberLabel(a + "A", a));
        if (n > 0) {
            EXPECT_FALSE(SameMemberLabel(a, a.substr(0, n - 1)));
        }
    }
    // Text after a zero byte counts too.
    EXPECT_FALSE(SameMemberLabel(std::string("A\0B", 3), std::string("A\0C", 3)));
}

}  // namespace
