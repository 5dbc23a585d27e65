#include "DerivedDataFixture.h"

#include "generation/MemberTypes.h"
#include "model/JointLoad.h"
#include "model/Material.h"
#include "model/Plate.h"
#include "model/SectionV9.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>

namespace {

// ------------------------------------------------------------ member types

struct MemberTypeCase {
    int mtype;
    const char* description;
    bool primary;
    double factor; // with leg 1.3, primary 1.15, secondary 1.05
};

TEST(MemberTypes, DescriptionPrimaryAndDeadLoadFactor)
{
    const MemberTypeCase cases[] = {
        {2, "Primary - T/C X bracing", true, 1.15},
        {3, "Primary - Main leg above leg extension", true, 1.15},
        {-3, "Primary - Main leg in leg extension", true, 1.3},
        {4, "Primary - Main comp cross arm & ground wire peaks", true, 1.15},
        {-4, "Primary - Hanger in cross arm", true, 1.15},
        {5, "Secondary - above leg extension", false, 1.05},
        {-5, "Secondary - in leg extension", false, 1.05},
        {6, "Primary - Leg diagonal", true, 1.3},
        {7, "Primary - Dummy member", true, 0.0},
        {8, "Primary - Guy Wire", true, 1.15},
        {9, "Secondary - Xbrace", false, 1.15},
        {10, "Secondary - Redundant", false, 1.05},
        {11, "Secondary - Redundant X brace", false, 1.05},
        {12, "Primary - Redundant", true, 1.15},
        {0, "Primary - Any T/C member not described below", true, 1.15},
        {1, "Primary - Any T/C member not described below", true, 1.15},
        {-9, "Primary - Any T/C member not described below", true, 1.15},
    };
    for (const MemberTypeCase& c : cases) {
        SCOPED_TRACE(c.mtype);
        EXPECT_STREQ(GetMemberTypeDescription(c.mtype), c.description);
        CMemberGroup group;
        group.MType = c.mtype;
        EXPECT_EQ(group.IsPrimary(), c.primary);
        EXPECT_EQ(SelectDeadLoadFactor(c.mtype, 1.3, 1.15, 1.05), c.factor);
    }
}

// ------------------------------------------------------------ groups and continuity

TEST(BindMembersToGroups, MembersJoinTheGroupOfTheirLabelInMemberOrder)
{
    DerivedBody b({JointLine(1, 0, 0, 0), JointLine(2, 0, 0, 10), JointLine(3, 5, 0, 10),
                   MemberLine("G1", 1, 2), MemberLine("A1", 2, 3), MemberLine("G1", 1, 3),
                   "Member Group = G1; MTYPE = 2;"});
    b.body->BindMembersToGroups();
    CMemberGroup& g1 = b.Group("G1");
    EXPECT_EQ(b.Member(1).MemberGroup, &g1);
    EXPECT_EQ(b.Member(2).MemberGroup, nullptr);
    EXPECT_EQ(b.Member(3).MemberGroup, &g1);
    ASSERT_TRUE(g1.Members);
    EXPECT_EQ(*g1.Members, (std::vector<CMember*>{&b.Member(1), &b.Member(3)}));

    // A second run builds the lists afresh instead of adding to them.
    b.body->BindMembersToGroups();
    EXPECT_EQ(g1.Members->size(), 2u);
}

TEST(BindMembersToGroups, ALaterRunFollowsTheMembersLabels)
{
    DerivedBody b({JointLine(1, 0, 0, 0), JointLine(2, 0, 0, 10), JointLine(3, 5, 0, 10),
                   MemberLine("G1", 1, 2), MemberLine("G1", 2, 3), MemberLine("A1", 1, 3), MemberLine("G1", 3, 1),
                   "Member Group = G1; MTYPE = 2;", "Member Group = A1; MTYPE = 2;"});
    b.body->BindMembersToGroups();
    CMemberGroup& g1 = b.Group("G1");
    CMemberGroup& a1 = b.Group("A1");
    ASSERT_TRUE(g1.Members);
    EXPECT_EQ(*g1.Members, (std::vector<CMember*>{&b.Member(1), &b.Member(2), &b.Member(4)}));
    ASSERT_TRUE(a1.Members);
    EXPECT_EQ(*a1.Members, (std::vector<CMember*>{&b.Member(3)}));

    // Every member now named A1: the next run lists them all there, in member
    // order, and G1, named by none, has no list.
    for (int i = 1; i <= 4; ++i) b.Member(i).Member = "A1";
    b.body->BindMembersToGroups();
    EXPECT_FALSE(g1.Members);
    ASSERT_TRUE(a1.Members);
    EXPECT_EQ(*a1.Members, (std::vector<CMember*>{&b.Member(1), &b.Member(2), &b.Member(3), &b.Member(4)}));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(b.Member(i).MemberGroup, &a1);
}

TEST(BindMembersToGroups, ContinuityListsFollowChains)
{
    DerivedBody b({"Member Group = A; CONT = B;", "Member Group = B; CONT = C;", "Member Group = C;",
                   "Member Group = D; CONT = E;", "Member Group = E; CONT = D;", "Member Group = F; CONT = X;"});
    b.body->BindMembersToGroups();
    CMemberGroup& a = b.Group("A");
    CMemberGroup& bb = b.Group("B");
    CMemberGroup& c = b.Group("C");
    ASSERT_TRUE(c.ContinuityList);
    EXPECT_EQ(*c.ContinuityList, (std::vector<CMemberGroup*>{&bb, &a}));
    ASSERT_TRUE(bb.ContinuityList);
    EXPECT_EQ(*bb.ContinuityList, (std::vector<CMemberGroup*>{&a}));
    EXPECT_FALSE(a.ContinuityList);
    EXPECT_FALSE(b.Group("F").ContinuityList);

    // A cycle closes without running forever; each group lists each other once.
    CMemberGroup& d = b.Group("D");
    CMemberGroup& e = b.Group("E");
    ASSERT_TRUE(d.ContinuityList);
    ASSERT_TRUE(e.ContinuityList);
    EXPECT_EQ(std::count(d.ContinuityList->begin(), d.ContinuityList->end(), &e), 1);
    EXPECT_EQ(std::count(e.ContinuityList->begin(), e.ContinuityList->end(), &d), 1);
}

// ------------------------------------------------------------ connectivity and primary joints

TEST(BuildJointConnectivity, MembersAreListedAtBothEnds)
{
    DerivedBody b({JointLine(1, 0, 0, 0), JointLine(2, 0, 0, 10), MemberLine("G1", 1, 2), MemberLine("G1", 2, 2),
                   MemberLine("G1", 2, 99)});
    b.body->BuildJointConnectivity();
    ASSERT_TRUE(b.Joint(1).ConnectedMembers);
    EXPECT_EQ(*b.Joint(1).ConnectedMembers, (std::vector<CMember*>{&b.Member(1)}));
    // The member from joint 2 to itself is listed twice; the one to a missing
    // joint only at joint 2.
    EXPECT_EQ(*b.Joint(2).ConnectedMembers,
              (std::vector<CMember*>{&b.Member(1), &b.Member(2), &b.Member(2), &b.Member(3)}));
}

// A configuration's lists are built again after its legs are added: a second
// run gives what one run over the final members gives, and a joint that no
// member reaches any more has no list.
TEST(BuildJointConnectivity, ASecondRunListsTheMembersOnce)
{
    DerivedBody b({JointLine(1, 0, 0, 0), JointLine(2, 0, 0, 10), JointLine(3, 5, 0, 10), MemberLine("G1", 1, 2),
                   MemberLine("G1", 2, 3)});
    b.body->BuildJointConnectivity();
    ASSERT_TRUE(b.Joint(3).ConnectedMembers);
    b.Member(2).JtB = 2; // now from joint 2 to itself
    const int none[3] = {0, 0, 0};
    b.body->AddMember(std::string(), "G1", 15, 1, 1, none, 2, none, 0.0, 0.0, 0.0);
    b.body->BuildJointConnectivity();
    EXPECT_EQ(*b.Joint(1).ConnectedMembers, (std::vector<CMember*>{&b.Member(1), &b.Member(3)}));
    EXPECT_EQ(*b.Joint(2).ConnectedMembers,
              (std::vector<CMember*>{&b.Member(1), &b.Member(2), &b.Member(2), &b.Member(3)}));
    EXPECT_FALSE(b.Joint(3).ConnectedMembers);
}

TEST(SetPrimaryJoints, PlatesAndPrimaryGroupsMakeJointsPrimary)
{
    DerivedBody b({JointLine(1, 0, 0, 0), JointLine(2, 0, 0, 10), JointLine(3, 5, 0, 10), JointLine(4, 9, 0, 0),
                   JointLine(5, 9, 9, 0), JointLine(6, 0, 9, 0), JointLine(7, 1, 9, 0),
                   MemberLine("P", 1, 2), MemberLine("S", 3, 4), MemberLine("NONE", 5, 6), "Plate = 7, 8, 9;",
                   "Member Group = P; MTYPE = 3;", "Member Group = S; MTYPE = 5;"});
    for (int label = 1; label <= 7; ++label) b.Joint(label).PS = (label % 2 == 0) ? 1 : 0;
    b.body->BindMembersToGroups();
    b.body->BuildJointConnectivity();
    b.body->SetPrimaryJoints();
    const int expected[] = {1, 1, 0, 0, 0, 0, 1}; // joints 1..7
    for (int label = 1; label <= 7; ++label) EXPECT_EQ(b.Joint(label).PS, expected[label - 1]) << label;
}

// ------------------------------------------------------------ member geometry

struct GeometryCase {
    double a[3];
    double b[3];
    double length;
    double cx, cy, cz;
};

TEST(CalculateMemberGeometry, LengthAndDirectionCosines)
{
    const GeometryCase cases[] = {
        {{0, 0, 0}, {3, 4, 0}, 5.0, 0.6, 0.8, 0.0},
        {{1, 1, 1}, {1, 1, -11}, 12.0, 0.0, 0.0, -1.0},
        {{2, -2, 5}, {4, 0, 6}, 3.0, 2.0 / 3.0, 2.0 / 3.0, 1.0 / 3.0},
        {{-8, 0, 6}, {0, 0, 0}, 10.0, 0.8, 0.0, -0.6},
    };
    for (const GeometryCase& c : cases) {
        DerivedBody b({JointLine(1, c.a[0], c.a[1], c.a[2]), JointLine(2, c.b[0], c.b[1], c.b[2]),
                       MemberLine("M", 1, 2)});
        b.body->CalculateMemberGeometry();
        const CMember& m = b.Member(1);
        EXPECT_NEAR(m.Length, c.length, 1e-12);
        EXPECT_NEAR(m.Cx, c.cx, 1e-12);
        EXPECT_NEAR(m.Cy, c.cy, 1e-12);
        EXPECT_NEAR(m.Cz, c.cz, 1e-12);
    }
}

TEST(CalculateMemberGeometry, DegenerateMembersKeepFiniteValues)
{
    DerivedBody b({JointLine(1, 2, 2, 2), JointLine(2, 2, 2, 2), "Joint = 3; X = 1; Y = 1;",
                   MemberLine("M", 1, 2), MemberLine("M", 1, 99), MemberLine("M", 1, 3)});
    b.body->CalculateMemberGeometry();
    // Coincident joints: length 0 and no direction, never NaN.
    EXPECT_EQ(b.Member(1).Length, 0.0);
    EXPECT_EQ(b.Member(1).Cx, 0.0);
    EXPECT_EQ(b.Member(1).Cy, 0.0);
    EXPECT_EQ(b.Member(1).Cz, 0.0);
    // A missing joint, or one without all its coordinates, leaves the member as it was.
    for (int m : {2, 3}) {
        EXPECT_EQ(b.Member(m).Length, 0.0) << m;
        EXPECT_EQ(b.Member(m).Cz, 0.0) << m;
    }
}

struct GivenLengthCase {
    const char* groupLine;
    double expectedX;
    double expectedZ;
};

TEST(CalculateMemberGeometry, GivenBracedLengths)
{
    // Member G of 8 feet; joints 3 and 7 are 10 feet apart.
    const GivenLengthCase cases[] = {
        {"Member Group = G; LX = 12; JTX = 3, 7;", 10.0, 0.0},
        {"Member Group = G; KX = 0.5;", 4.0, 0.0},
        {"Member Group = G; LX = 12; KX = 0.5;", 4.0, 0.0},
        {"Member Group = G; LZ = 7.5; KZ = 0.25;", 0.0, 2.0},
        {"Member Group = G; LZ = 7.5; JTZ = 3, 99;", 0.0, 7.5},
        {"Member Group = G; LX = -1; LZ = 6;", -1.0, 6.0},
        {"Member Group = G; JTX = 3;", 0.0, 0.0},
    };
    for (const GivenLengthCase& c : cases) {
        SCOPED_TRACE(c.groupLine);
        DerivedBody b({JointLine(1, 0, 0, 0), JointLine(2, 0, 0, 8), JointLine(3, 0, 0, 0), JointLine(7, 6, 8, 0),
                       MemberLine("G", 1, 2), c.groupLine});
        b.RunGeometry();
        EXPECT_DOUBLE_EQ(b.Group("G").BracedLengthX, c.expectedX);
        EXPECT_DOUBLE_EQ(b.Group("G").BracedLengthZ, c.expectedZ);
    }
}

// ------------------------------------------------------------ joints on members

struct OnMemberCase {
    double x, y, z; // joint 3; the member runs from (0, 0, 0) to (10, 0, 0)
    bool onMember;
};

TEST(FindJointsOnMembers, JointsWithinHalfAnInchOfTheLineInsideTheBox)
{
    const OnMemberCase cases[] = {
        {4.0, 0.0, 0.0, true},
        {4.0, 0.4 / 12.0, 0.0, false}, // outside the box widened by 0.002 foot
        {4.0, 0.0, 0.001, true},
        {10.01, 0.0, 0.0, false},      // beyond end B
        {-0.01, 0.0, 0.0, false},      // beyond end A
        {9.999, 0.0, 0.0, true},
    };
    for (const OnMemberCase& c : cases) {
        SCOPED_TRACE(c.x);
        DerivedBody b({JointLine(1, 0, 0, 0), JointLine(2, 10, 0, 0), JointLine(3, c.x, c.y, c.z),
                       MemberLine("M", 1, 2)});
        b.RunGeometry();
        const CMember& m = b.Member(1);
        EXPECT_EQ(m.JointsOnMember && m.JointsOnMember->GetCount() == 1, c.onMember);
        EXPECT_EQ(b.Joint(3).OnMember, c.onMember ? &m : nullptr);
    }
}

TEST(FindJointsOnMembers, DistanceFromAnInclinedLine)
{
    // Member from (0, 0, 0) to (10, 0, 10): a joint 0.4 inch off the line (in the
    // box) lies on it, one 0.6 inch off does not.
    const double unitNormal = 1.0 / std::sqrt(2.0);
    for (const auto& [inches, expected] : std::vector<std::pair<double, bool>>{{0.4, true}, {0.6, false}}) {
        const double off = inches / 12.0 * unitNormal;
        DerivedBody b({JointLine(1, 0, 0, 0), JointLine(2, 10, 0, 10), MemberLine("M", 1, 2)});
        b.body->AddJoint(3, 5.0 + off, 0.0, 5.0 - off);
        b.RunGeometry();
        EXPECT_EQ(b.Joint(3).OnMember != nullptr, expected) << inches;
    }
}

TEST(FindJointsOnMembers, JointOrderAndTheLastHostMember)
{
    DerivedBody b({JointLine(1, 0, 0, 0), JointLine(2, 10, 0, 0), JointLine(3, 7, 0, 0), JointLine(4, 2, 0, 0),
                   JointLine(5, 1, 0, 0), JointLine(6, 9, 0, 0), MemberLine("M", 1, 2), MemberLine("M", 5, 6),
                   MemberLine("M", 1, 1)});
    b.RunGeometry();
    ASSERT_TRUE(b.Member(1).JointsOnMember);
    EXPECT_EQ(b.Member(1).JointsOnMember->Joints,
              (std::vector<CJoint*>{&b.Joint(3), &b.Joint(4), &b.Joint(5), &b.Joint(6)}));
    // Joints 3 and 4 lie on both members: the later one hosts them.
    EXPECT_EQ(b.Joint(3).OnMember, &b.Member(2));
    EXPECT_EQ(b.Joint(4).OnMember, &b.Member(2));
    EXPECT_EQ(b.Joint(5).OnMember, &b.Member(1));
    EXPECT_FALSE(b.Member(3).JointsOnMember); // no length, no line
}

// The search through the grid finds what testing every joint against every member
// finds: a tall chain of joints sharing one X under a member that spans it all, and
// inclined members with joints just inside and just outside half an inch of them.
TEST(FindJointsOnMembers, GridSearchEqualsTestingEveryJoint)
{
    std::vector<std::string> lines;
    int label = 0;
    for (int k = 0; k < 60; ++k) lines.push_back(JointLine(++label, 0, 0, 2.0 * k));
    for (int k = 1; k < 60; ++k) lines.push_back(MemberLine("C", k, k + 1));
    lines.push_back(MemberLine("S", 1, 60));
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> coordinate(-30.0, 30.0), along(-0.05, 1.05), inches(0.0, 0.8);
    std::vector<std::array<double, 6>> ends;
    for (int m = 0; m < 40; ++m) {
        const int a = ++label, b = ++label;
        std::array<double, 6> e{};
        for (double& v : e) v = coordinate(rng);
        if (m % 5 == 0) e[3] = e[0]; // some members at one X
        lines.push_back(JointLine(a, e[0], e[1], e[2]));
        lines.push_back(JointLine(b, e[3], e[4], e[5]));
        lines.push_back(MemberLine("R", a, b));
        ends.push_back(e);
    }
    DerivedBody b(lines);
    for (const auto& e : ends)
        for (int t = 0; t < 6; ++t) {
            // A point on the line, moved off it at right angles.
            const double s = along(rng);
            const double d[3] = {e[3] - e[0], e[4] - e[1], e[5] - e[2]};
            double n[3] = {d[1], -d[0], 0.0};
            if (std::fabs(n[0]) + std::fabs(n[1]) < 1e-9) n[0] = 1.0;
            const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            const double off = inches(rng) / 12.0 / length;
            b.body->AddJoint(static_cast<std::uint16_t>(++label), e[0] + s * d[0] + off * n[0],
                             e[1] + s * d[1] + off * n[1], e[2] + s * d[2] + off * n[2]);
        }
    b.RunGeometry();

    int found = 0;
    for (int i = 1; i <= b.body->Members.Count(); ++i) {
        const CMember& m = b.Member(i);
        std::vector<CJoint*> expected;
        const CJoint* ja = b.body->GetJoint(m.JtA);
        const CJoint* jb = b.body->GetJoint(m.JtB);
        if (m.Length > 0.0 && ja && jb) {
            const double margin = 0.002;
            for (int j = 1; j <= b.body->Joints.Count(); ++j) {
                CJoint* joint = b.body->Joints.Get(j);
                if (!joint || joint == ja || joint == jb) continue;
                const bool inBox = joint->X > std::min(ja->X, jb->X) - margin && joint->X < std::max(ja->X, jb->X) + margin &&
                                   joint->Y > std::min(ja->Y, jb->Y) - margin && joint->Y < std::max(ja->Y, jb->Y) + margin &&
                                   joint->Z > std::min(ja->Z, jb->Z) - margin && joint->Z < std::max(ja->Z, jb->Z) + margin;
                if (inBox && ja->GetDistanceFromLine(jb, joint) * 12.0 <= 0.5) expected.push_back(joint);
            }
        }
        const std::vector<CJoint*> actual = m.JointsOnMember ? m.JointsOnMember->Joints : std::vector<CJoint*>{};
        EXPECT_EQ(actual, expected) << "member " << i;
        found += static_cast<int>(actual.size());
    }
    EXPECT_GT(found, 58 + 40); // the spanning member's 58 and a good share of the placed ones
}

// Thousands of members are searched in runs on several threads: what each run
// found is set in member order, so a joint on several members is held by the
// last of them, across the runs' boundaries too. Each joint's member list is
// in member order whichever run of joints made it. Member k spans joints k to
// k + 3 of one straight line and holds joints k + 1 and k + 2.
TEST(FindJointsOnMembers, ManyMembersGiveWhatOnePassInMemberOrderGives)
{
    constexpr int kJoints = 7000;
    std::vector<std::string> lines;
    for (int j = 1; j <= kJoints; ++j) lines.push_back(JointLine(j, 0.5 * j, 0.25 * j, 2.0 * j));
    for (int k = 1; k + 3 <= kJoints; ++k) lines.push_back(MemberLine("C", k, k + 3));
    DerivedBody b(lines);
    b.RunGeometry();
    const int members = b.body->Members.Count();
    ASSERT_EQ(members, kJoints - 3);
    for (int k = 1; k <= members; ++k) {
        const CMember& m = b.Member(k);
        ASSERT_TRUE(m.JointsOnMember) << "member " << k;
        EXPECT_EQ(m.JointsOnMember->Joints, (std::vector<CJoint*>{b.body->GetJoint(static_cast<std::uint16_t>(k + 1)),
                                                                   b.body->GetJoint(static_cast<std::uint16_t>(k + 2))}))
            << "member " << k;
    }
    for (int j = 1; j <= kJoints; ++j) {
        // Joint j lies on members j - 2 and j - 1 (those that exist).
        const CMember* host = j >= 2 && j - 1 <= members ? &b.Member(j - 1) : j - 2 >= 1 && j - 2 <= members ? &b.Member(j - 2) : nullptr;
        EXPECT_EQ(b.body->GetJoint(static_cast<std::uint16_t>(j))->OnMember, host) << "joint " << j;
        // Its members, made in runs of joints too: j - 3 (ending there) before j.
        std::vector<CMember*> connected;
        if (j - 3 >= 1) connected.push_back(&b.Member(j - 3));
        if (j <= members) connected.push_back(&b.Member(j));
        const CJoint* joint = b.body->GetJoint(static_cast<std::uint16_t>(j));
        ASSERT_TRUE(joint->ConnectedMembers) << "joint " << j;
        EXPECT_EQ(*joint->ConnectedMembers, connected) << "joint " << j;
    }
}

// Joints far beyond any tower (the model's input check refuses them in files,
// symmetry or a typing error elsewhere may still make them) stay out of the
// grid: the search neither computes a cell index from an infinite extent (a
// NaN cast to an integer, which UBSan reports) nor puts a joint on a member
// whose line is too long to measure.
TEST(FindJointsOnMembers, FarOffJointsStayOutOfTheGrid)
{
    for (const double far : {1.0e13, 1.0e154, 1.0e308}) {
        SCOPED_TRACE(far);
        DerivedBody b({JointLine(1, 0, 0, 0), JointLine(2, 10, 0, 0), JointLine(3, 5, 0, 0), MemberLine("M", 1, 2),
                       MemberLine("F", 4, 5), MemberLine("G", 1, 4)});
        b.body->AddJoint(4, 0.0, far, 0.0);
        b.body->AddJoint(5, 0.0, -far, 0.0);
        b.body->AddJoint(6, 5.0, far, 0.0);
        b.RunGeometry();
        ASSERT_TRUE(b.Member(1).JointsOnMember);
        EXPECT_EQ(b.Member(1).JointsOnMember->Joints, std::vector<CJoint*>{&b.Joint(3)});
        EXPECT_EQ(b.Joint(3).OnMember, &b.Member(1));
        // Joint 1 lies on F's line (X = Z = 0), which spans 2e308 when far is 1e308.
        EXPECT_EQ(b.Joint(1).OnMember, far < 1.0e308 ? &b.Member(2) : nullptr);
        for (const int label : {2, 4, 5, 6}) EXPECT_EQ(b.Joint(label).OnMember, nullptr) << label;
    }
}

// ------------------------------------------------------------ group properties

TEST(ResolveGroupProperties, SectionsMaterialsAndRedundants)
{
    DerivedBody b({"Member Group = G; Section = BOX1; Mat = 250;", "Member Group = U; Section = NOSUCH; Mat = 999;",
                   "Member Group = R; MTYPE = 10; Section = BOX1; Mat = 250; Redundant = R1;",
                   "Member Group = Q; MTYPE = 11; Section = BOX1; Mat = 250; Redundant = NOSUCH;"},
                  0, 0,
                  {"Mat = 250; Description = A572-65; Code = EMS; E = 29000; G = 11200; Density = 490; Fy = 65; "
                   "Fu = 80",
                   "Section = 20001; Description = BOX1; Code = ESE; Area = 2; Leg1 = 4; Leg2 = 4; Th = 0.25",
                   "Section = 20002; Description = BOX2; Code = ESE; Area = 3; Leg1 = 4; Leg2 = 4; Th = 0.25",
                   "Redundant = R1; Section = BOX2; MAT = 250;"});
    b.body->ResolveGroupProperties();
    CSectionV9* box1 = b.model.FindSection("BOX1");
    CSectionV9* box2 = b.model.FindSection("BOX2");
    CMaterial* mat = b.model.GetMaterial(250);
    ASSERT_NE(box1, nullptr);
    ASSERT_NE(box2, nullptr);
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(b.Group("G").Section, box1);
    EXPECT_EQ(b.Group("G").Material, mat);
    EXPECT_EQ(b.Group("U").Section, nullptr);
    EXPECT_EQ(b.Group("U").Material, nullptr);
    EXPECT_EQ(b.Group("R").Section, box2);
    EXPECT_EQ(b.Group("R").Material, mat);
    // An unknown redundant leaves the group as it was.
    EXPECT_EQ(b.Group("Q").Section, nullptr);
    EXPECT_EQ(b.Group("Q").Material, nullptr);
}

// ------------------------------------------------------------ dead loads

struct DeadLoadCase {
    int mtype;
    int code;         // material code
    double weight;    // section weight, lb/ft
    double area;      // in^2
    double expected;  // kips, member of 20 feet
    double factor;
};

TEST(CalculateMemberDeadLoads, WeightTimesFactor)
{
    const double byArea = 20.0 * 12.0 * 2.0 * 490.0 / 1728.0 / 1000.0;
    const DeadLoadCase cases[] = {
        {0, 1, 10.0, 2.0, 0.23, 1.15},          // steel, catalogue weight
        {0, 1, 0.0, 2.0, byArea * 1.15, 1.15},  // steel, model section: from area
        {0, 2, 10.0, 2.0, byArea * 1.15, 1.15}, // aluminium always from area
        {7, 1, 10.0, 2.0, 0.0, 0.0},            // dummy
        {9, 1, 10.0, 2.0, 0.2 * 1.15, 1.15},    // secondary X brace: primary factor
        {-3, 1, 10.0, 2.0, 0.2 * 1.3, 1.3},     // leg member
        {6, 1, 10.0, 2.0, 0.2 * 1.3, 1.3},
        {5, 1, 10.0, 2.0, 0.2 * 1.05, 1.05},
        {10, 1, 10.0, 2.0, 0.2 * 1.05, 1.05},
    };
    for (const DeadLoadCase& c : cases) {
        SCOPED_TRACE(c.mtype);
        DerivedBody b({JointLine(1, 0, 0, 0), JointLine(2, 0, 0, 20), MemberLine("G", 1, 2),
                       MemberLine("NONE", 1, 2), "Member Group = G; MTYPE = " + std::to_string(c.mtype) + ";"});
        b.RunGeometry();
        CSectionV9 section;
        section.Weight = c.weight;
        section.Area = c.area;
        CMaterial material;
        material.Code = c.code;
        material.Density = 490.0;
        b.Group("G").Section = &section;
        b.Group("G").Material = &material;
        b.body->CalculateMemberDeadLoads(1.3, 1.15, 1.05);
        EXPECT_NEAR(b.Member(1).Weight, c.expected, 1e-12);
        EXPECT_EQ(b.Member(1).DeadLoadFactor, c.factor);
        EXPECT_EQ(b.Member(2).Weight, 0.0);
    }
}

TEST(CalculateMemberDeadLoads, GroupsWithoutSectionOrMaterialWeighNothing)
{
    DerivedBody b({JointLine(1, 0, 0, 0), JointLine(2, 0, 0, 20), MemberLine("G", 1, 2), MemberLine("H", 1, 2),
                   "Member Group = G;", "Member Group = H;"});
    b.RunGeometry();
    CSectionV9 section;
    section.Weight = 10.0;
    CMaterial material;
    material.Code = 1;
    b.Group("G").Section = &section;
    b.Group("H").Material = &material;
    b.Member(1).Weight = 5.0; // what an earlier run might have left
    b.body->CalculateMemberDeadLoads(1.3, 1.15, 1.05);
    EXPECT_EQ(b.Member(1).Weight, 0.0);
    EXPECT_EQ(b.Member(2).Weight, 0.0);
}

TEST(FindJointLoad, FirstLoadOfThatJointAndCase)
{
    DerivedBody b({JointLine(1, 0, 0, 0), "Joint Load = LC1; Joint = 1; FZ = -1;",
                   "Joint Load = LC2; Joint = 1; FZ = -2;", "Joint Load = LC1; Joint = 1; FZ = -3;"},
                  0, 0,
                  {"Load Case = LC1; Type = QVR; Angle = 0; Vel = 80;",
                   "Load Case = LC2; Type = QVR; Angle = 0; Vel = 80;"});
    const CJointLoad* load = b.body->FindJointLoad(1, "LC1");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->FZ, -1.0);
    EXPECT_EQ(b.body->FindJointLoad(1, "LC2")->FZ, -2.0);
    EXPECT_EQ(b.body->FindJointLoad(1, "lc1"), nullptr);
    EXPECT_EQ(b.body->FindJointLoad(2, "LC1"), nullptr);
}

}  // namespace

namespace {

TEST(AddMemberGroupCopy, TheCopyWorksOutItsOwnBracedLengths)
{
    CMemberGroup group;
    group.MemberGroup = "G";
    group.Lx = 4.0;
    group.BracedLengthX = 4.0;
    group.BracedLengthZ = 6.0;
    group.BracedLengthStatus = 6;
    group.CrossingOffset = 0.5;
    CConfig config;
    config.AddMemberGroupCopy(&group);
    const CMemberGroup* copy = config.FindMemberGroup("G");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Lx, 4.0);
    EXPECT_EQ(copy->BracedLengthX, 0.0);
    EXPECT_EQ(copy->BracedLengthZ, 0.0);
    EXPECT_EQ(copy->BracedLengthStatus, 0);
    EXPECT_EQ(copy->CrossingOffset, 0.0);
}

}  // namespace
