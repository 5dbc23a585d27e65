/*
 * Checks how wire loads reach the joints. DistributeWireLoads matches each wire load to its
 * attachment by label and makes joint loads, or for type SV a V-string load that GetVStringLoads
 * then resolves into forces on two joints. The first group of cases goes through the configuration
 * and reads the joint loads back as rows in the order made. The second calls ResolveVStringLoad
 * directly and looks at the status and the six forces, the first three for joint 1 and the last
 * three for joint 2.
 */
#include "LoadFixtures.h"

#include "generation/VStringLoads.h"
#include "model/JointLoad.h"
#include "model/VStringLoad.h"
#include "model/WireAttachment.h"
#include "model/WireLoad.h"

#include <gtest/gtest.h>

namespace {

struct WireFixture : LoadFixture {
    WireFixture()
    {
        // The signs of X matter: joints 2 and 3 form the side at X = 2, joints 1 and 4 the side at
        // X = -2, and the sorted attachments below choose their loaded joints by side.
        Joint(1, -2, 10, 50);
        Joint(2, 2, 10, 50);
        Joint(3, 2, -10, 50);
        Joint(4, -2, -10, 50);
        LoadCase("LC1");
        LoadCase("LC2");
    }
    CWireAttachment* Attachment(const std::string& label, const std::string& type, std::uint16_t j1, std::uint16_t j2 = 0,
                                std::uint16_t j3 = 0, std::uint16_t j4 = 0)
    {
        auto attachment = std::make_unique<CWireAttachment>();
        attachment->WireAttachment = label;
        attachment->Type = type;
        attachment->Jnt1 = j1;
        attachment->Jnt2 = j2;
        attachment->Jnt3 = j3;
        attachment->Jnt4 = j4;
        CWireAttachment* added = attachment.get();
        Config.WireAttachments.Add(std::move(attachment));
        return added;
    }
    void Wire(const std::string& loadCase, const std::string& attach, double fx, double fy, double fz)
    {
        auto load = std::make_unique<CWireLoad>();
        load->WireLoad = loadCase;
        load->Attach = attach;
        load->FX = fx;
        load->FY = fy;
        load->FZ = fz;
        Config.WireLoads.Add(std::move(load));
    }
    // The joint loads made, as (joint, FX, FY, FZ) in order.
    std::vector<std::array<double, 4>> JointLoads(const std::string& loadCase = "LC1") const
    {
        std::vector<std::array<double, 4>> rows;
        for (const auto& load : Config.JointLoads)
            if (load->JointLoad == loadCase) rows.push_back({static_cast<double>(load->Joint), load->FX, load->FY, load->FZ});
        return rows;
    }
};

using Rows = std::vector<std::array<double, 4>>;

TEST(WireLoads, SingleAttachmentsSumTheirLoadsOntoTheFirstJoint)
{
    for (const char* type : {"S1", "D1"}) {
        WireFixture f;
        // Joint 3 in the second slot gets nothing for these types. The two matching loads add up
        // to 1 - 4 = -3, 2 + 0.5 = 2.5 and -3 - 1 = -4.
        f.Attachment("A", type, 2, 3);
        f.Wire("LC1", "A", 1.0, 2.0, -3.0);
        f.Wire("LC1", "A", -4.0, 0.5, -1.0);
        f.Wire("LC2", "A", 0.0, 0.0, 0.0); // all zero: nothing
        f.Wire("lc1", "A", 9.0, 9.0, 9.0); // labels are case-sensitive
        f.Wire("LC1", "a", 9.0, 9.0, 9.0);
        f.Config.DistributeWireLoads();
        EXPECT_EQ(f.JointLoads(), (Rows{{2, -3.0, 2.5, -4.0}})) << type;
        EXPECT_EQ(f.Config.JointLoadCount(), 1) << type;
        const CJointLoad* made = f.Config.JointLoads.Get(1);
        EXPECT_TRUE(made->SourceLine.empty());
        EXPECT_EQ(made->MX, 0.0);
        EXPECT_EQ(made->Inc[0], 0);
        // Entered in the joint-load index like a JOINT LOAD record.
        ASSERT_GT(f.Config.JointLoadIndex.size(), 2u);
        EXPECT_EQ(f.Config.JointLoadIndex[2], 1);
    }
}

TEST(WireLoads, PairsSplitByTheSignOfTheLongitudinalLoad)
{
    // Joint 1 at X = -2, joint 2 at X = 2: the first slot becomes joint 2 (greater X).
    const struct {
        const char* type;
        Rows expected;
    } rows[] = {
        {"D2", Rows{{2, 3.0, 1.0, -2.0}, {1, -5.0, 4.0, -6.0}}},
        // S2 nets the longitudinal pull onto one joint: -2 on the second slot.
        {"S2", Rows{{2, 0.0, 1.0, -2.0}, {1, -2.0, 4.0, -6.0}}},
    };
    for (const auto& row : rows) {
        WireFixture f;
        f.Attachment("P", row.type, 1, 2);
        f.Wire("LC1", "P", 3.0, 1.0, -2.0);
        f.Wire("LC1", "P", -5.0, 4.0, -6.0);
        f.Config.DistributeWireLoads();
        EXPECT_EQ(f.JointLoads(), row.expected) << row.type;
    }
}

TEST(WireLoads, PairWithoutLongitudinalLoadSharesTheRest)
{
    WireFixture f;
    f.Attachment("P", "D2", 2, 1);
    f.Wire("LC1", "P", 0.0, 4.0, -6.0);
    f.Wire("LC2", "P", 2.0, 0.0, 0.0); // S2/D2 with X > 0 and nothing else: first slot only
    f.Config.DistributeWireLoads();
    EXPECT_EQ(f.JointLoads(), (Rows{{2, 0.0, 2.0, -3.0}, {1, 0.0, 2.0, -3.0}}));
    EXPECT_EQ(f.JointLoads("LC2"), (Rows{{2, 2.0, 0.0, 0.0}}));
}

TEST(WireLoads, FourJointAttachmentSortsItsJointsBySide)
{
    WireFixture f;
    // Given 1 (-2), 2 (2), 4 (-2), 3 (2): side 1 = 2, 3; side 2 = 1, 4.
    f.Attachment("Q", "D4", 1, 2, 4, 3);
    // FX = 0 spreads the load over the four joints: 8 / 4 = 2 and -4 / 4 = -1. In LC2 FX is
    // positive, so side 1 alone takes it in halves, 6 / 2 = 3.
    f.Wire("LC1", "Q", 0.0, 8.0, -4.0);
    f.Wire("LC2", "Q", 6.0, 2.0, -2.0);
    f.Config.DistributeWireLoads();
    EXPECT_EQ(f.JointLoads(), (Rows{{2, 0.0, 2.0, -1.0}, {3, 0.0, 2.0, -1.0}, {1, 0.0, 2.0, -1.0}, {4, 0.0, 2.0, -1.0}}));
    EXPECT_EQ(f.JointLoads("LC2"), (Rows{{2, 3.0, 1.0, -1.0}, {3, 3.0, 1.0, -1.0}}));
}

TEST(WireLoads, FourJointAttachmentWithAMissingJointKeepsItsOrder)
{
    WireFixture f;
    // Label 99 has no joint and so no X to sort by; slots 1 and 2 stay side 1 although joint 1
    // lies at X = -2. The split goes by labels, not by existing joints, so 99 still gets half.
    f.Attachment("Q", "D4", 1, 2, 3, 99);
    f.Wire("LC1", "Q", 4.0, 2.0, -2.0);  // side 1: slots 1 and 2 as given
    f.Wire("LC2", "Q", -4.0, 2.0, -2.0); // side 2: joint 3 and the missing 99, both labelled
    f.Attachment("R", "D4", 1, 0, 3, 0);
    f.Wire("LC1", "R", 4.0, 2.0, -2.0); // one labelled slot takes it all
    f.Config.DistributeWireLoads();
    EXPECT_EQ(f.JointLoads(), (Rows{{1, 2.0, 1.0, -1.0}, {2, 2.0, 1.0, -1.0}, {1, 4.0, 2.0, -2.0}}));
    EXPECT_EQ(f.JointLoads("LC2"), (Rows{{3, -2.0, 1.0, -1.0}, {99, -2.0, 1.0, -1.0}}));
}

TEST(WireLoads, UnknownTypeMakesNothing)
{
    WireFixture f;
    f.Attachment("X", "T3", 1, 2);
    f.Wire("LC1", "X", 1.0, 1.0, -1.0);
    f.Config.DistributeWireLoads();
    EXPECT_EQ(f.Config.JointLoadCount(), 0);
    EXPECT_EQ(f.Config.VStringLoadCount(), 0);
}

TEST(WireLoads, VStringAttachmentMakesAVStringLoadThatResolves)
{
    // Joints 1 (Y = -3) and 2 (Y = 3) at Z = 50 in the plane X = 0; H = 4 and
    // tan(angle) = 0.75 put the apex midway, 4 feet below.
    LoadFixture f;
    f.Joint(1, 0, -3, 50);
    f.Joint(2, 0, 3, 50);
    f.LoadCase("LC1");
    auto attachment = std::make_unique<CWireAttachment>();
    attachment->WireAttachment = "V";
    attachment->Type = "SV";
    attachment->Jnt1 = 1;
    attachment->Jnt2 = 2;
    attachment->Angle = std::atan(0.75) / kLoadDegreesToRadians;
    attachment->H = 4.0;
    f.Config.WireAttachments.Add(std::move(attachment));
    auto wire = std::make_unique<CWireLoad>();
    wire->WireLoad = "LC1";
    wire->Attach = "V";
    wire->FZ = -10.0;
    f.Config.WireLoads.Add(std::move(wire));

    f.Config.DistributeWireLoads();
    // Has to follow the distribution, which makes the V-string load that is resolved here.
    f.Config.GetVStringLoads();
    ASSERT_EQ(f.Config.VStringLoadCount(), 1);
    const CVStringLoad* load = f.Config.VStringLoads.Get(1);
    EXPECT_EQ(load->VStringLoad, "LC1");
    EXPECT_EQ(load->Jnt1, 1);
    EXPECT_EQ(load->Jnt2, 2);
    EXPECT_EQ(load->PZ, -10.0);
    EXPECT_EQ(load->Status, VStringResolved);
    // Each joint carries half of PZ; the arms pull the joints toward each other.
    EXPECT_NEAR(load->JointForces[2], -5.0, 1e-9);
    EXPECT_NEAR(load->JointForces[5], -5.0, 1e-9);
    // The arms run 3 across for 4 down, so 5 down comes with 5 * 0.75 = 3.75 across.
    EXPECT_NEAR(load->JointForces[1], 3.75, 1e-9);
    EXPECT_NEAR(load->JointForces[4], -3.75, 1e-9);
    EXPECT_EQ(f.Config.VStringLoadsDone, 1);
}

struct VCase {
    double y1, z1, y2, z2, h, angle, px, py, pz;
};

// Runs the resolver on two local joints. A nonzero x2 moves joint 2 out of the plane X = 0, and
// missing passes a null pointer in its place; the fields of VCase alone cannot produce either
// condition.
CVStringLoad Resolve(const VCase& c, double x2 = 0.0, bool missing = false)
{
    CJoint j1, j2;
    j1.Y = c.y1;
    j1.Z = c.z1;
    j1.X = 0.0;
    j2.Y = c.y2;
    j2.Z = c.z2;
    j2.X = x2;
    CVStringLoad load;
    load.H = c.h;
    load.Angle = c.angle;
    load.PX = c.px;
    load.PY = c.py;
    load.PZ = c.pz;
    ResolveVStringLoad(load, &j1, missing ? nullptr : &j2);
    return load;
}

TEST(VStringLoads, ResolvedForcesBalanceTheLoad)
{
    // In the third case PY = 6 leaves the arms unequal but both pulling: joint 1 takes 9 of the 10
    // down and joint 2 takes 1, and across 6.75 - 0.75 = 6.
    const VCase cases[] = {
        {-3, 50, 3, 50, 4, 36.8698976, 1, 2, -10},
        {-4, 48, 3, 50, 5, 30, 0.5, -1.5, -8},
        {-3, 50, 3, 50, 4, 36.8698976, 0, 6, -10},
        {-6, 60, 2, 55, 3, 10, -2, 0.5, -20},
        {-5, 40, 5, 40, 0, 90, 0, 0, -4}, // a 90-degree angle passes the angle test
    };
    for (const VCase& c : cases) {
        const CVStringLoad load = Resolve(c);
        EXPECT_EQ(load.Status, VStringResolved) << c.y1 << " " << c.angle;
        for (int k = 0; k < 3; ++k) {
            const double applied = k == 0 ? c.px : k == 1 ? c.py : c.pz;
            EXPECT_NEAR(load.JointForces[k] + load.JointForces[k + 3], applied, 1e-9) << c.y1 << " axis " << k;
        }
        EXPECT_DOUBLE_EQ(load.AngleRadians, c.angle * kLoadDegreesToRadians);
    }
}

TEST(VStringLoads, SlackArmHandsTheWholeLoadToTheOtherJoint)
{
    // In the first row a balance over both arms would need 12.83 upward on joint 1 and 13.83
    // downward on joint 2. An arm can pull but not push, so joint 2 takes the load unchanged.
    const struct {
        VCase c;
        int loaded; // 1 or 2
    } rows[] = {
        {{-3, 50, 3, 50, 4, 36.8698976, 0, -20, -1}, 2}, // a1 < 0: joint 2 takes it
        {{-3, 50, 3, 50, 4, 36.8698976, 0, 20, -1}, 1},  // a2 < 0: joint 1 takes it
        {{-9.7, 48.7, 8.4, 55.2, 0.02, 40, 2, -11, -1.2}, 1}, // b1 < 0 and a2 < 0: joint 1 wins
    };
    for (const auto& row : rows) {
        const CVStringLoad load = Resolve(row.c);
        const int on = row.loaded == 1 ? 0 : 3;
        const int off = row.loaded == 1 ? 3 : 0;
        EXPECT_EQ(load.JointForces[on + 0], row.c.px);
        EXPECT_EQ(load.JointForces[on + 1], row.c.py);
        EXPECT_EQ(load.JointForces[on + 2], row.c.pz);
        EXPECT_EQ(load.JointForces[off + 0], 0.0);
        EXPECT_EQ(load.JointForces[off + 1], 0.0);
        EXPECT_EQ(load.JointForces[off + 2], 0.0);
        EXPECT_EQ(load.Status, VStringResolved);
    }
}

// An arm square to the chord has no component along it and still carries its
// share: a nearly vertical arm 2 (angle 1e-9 degrees) takes 9.866 kips, and an
// arm 1 right above the apex takes its share too (to the load data's degree).
TEST(VStringLoads, ArmSquareToTheChordCarriesItsShare)
{
    // In the first row the apex is at Y = 15 under joint 2, so arm 1 alone holds PY = 10 and,
    // falling 5 feet in 10, takes 5 square to the chord. The whole load in that direction is
    // sqrt(10^2 + 11^2) = 14.866, which leaves 9.866 for arm 2. X and Z split in that ratio: joint
    // 1 gets 10 * 5 / 14.866 = 3.363 in X. The second row is the mirror image.
    const struct {
        VCase c;
        double joint1[3], joint2[3];
    } rows[] = {
        {{5, 20, 15, 20, 5, 1e-9, 10, 10, -11}, {3.363364, 10.0, -3.699700}, {6.636636, 0.0, -7.300300}},
        {{5, 20, 15, 20, 5, 63.434948822922, 10, -10, -11}, {6.636636, 0.0, -7.300300}, {3.363364, -10.0, -3.699700}},
    };
    for (const auto& row : rows) {
        const CVStringLoad load = Resolve(row.c);
        EXPECT_EQ(load.Status, VStringResolved) << row.c.angle;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(load.JointForces[k], row.joint1[k], 1e-4) << row.c.angle << " joint 1 axis " << k;
            EXPECT_NEAR(load.JointForces[k + 3], row.joint2[k], 1e-4) << row.c.angle << " joint 2 axis " << k;
        }
    }
}

TEST(VStringLoads, StatusOfLoadsThatCannotBeResolved)
{
    const VCase good{-3, 50, 3, 50, 4, 36.8698976, 0, 0, -10};
    // Copies the good case and changes just what one status needs, so the expected status can be
    // traced to that change.
    const auto with = [&](auto change) {
        VCase c = good;
        change(c);
        return c;
    };
    EXPECT_EQ(Resolve(with([](VCase& c) { c.angle = -1; })).Status, VStringBadAngle);
    EXPECT_EQ(Resolve(with([](VCase& c) { c.angle = 90.001; })).Status, VStringBadAngle);
    EXPECT_EQ(Resolve(with([](VCase& c) { c.h = -0.5; })).Status, VStringBadHeight);
    EXPECT_EQ(Resolve(good, 0.0, true).Status, VStringMissingJoint);
    EXPECT_EQ(Resolve(good, 0.5).Status, VStringNotInYZPlane);
    // At H = 10 the apex lies 10 * 0.75 = 7.5 feet from joint 2, at Y = -4.5, beyond joint 1 at Y
    // = -3.
    EXPECT_EQ(Resolve(with([](VCase& c) { c.h = 10; })).Status, VStringApexNotBetween);
    EXPECT_EQ(Resolve(with([](VCase& c) { c.pz = 0; c.py = 1; })).Status, VStringZLoadNotDown);
    EXPECT_EQ(Resolve(with([](VCase& c) { c.y1 = 3; c.y2 = -3; c.h = 0; })).Status, VStringJointsReversed);
    for (const VCase& c : {with([](VCase& c) { c.angle = -1; }), with([](VCase& c) { c.h = 10; })}) {
        const CVStringLoad load = Resolve(c);
        for (double force : load.JointForces) EXPECT_EQ(force, 0.0);
    }
}

TEST(VStringLoads, ZeroLoadIsResolvedWithoutForces)
{
    // H = -4 and an angle of 200 would each be refused with a load present; a zero load counts as
    // resolved in spite of them.
    const CVStringLoad load = Resolve({-3, 50, 3, 50, -4, 200, 0, 0, 0});
    EXPECT_EQ(load.Status, VStringResolved);
    for (double force : load.JointForces) EXPECT_EQ(force, 0.0);
}

TEST(VStringLoads, DegenerateGeometryGivesAStatusNotNaN)
{
    // Both rows give the joints the same Y, leaving no width between them for an apex. Which
    // status comes back is left open.
    const VCase cases[] = {
        {2, 50, 2, 50, 0, 0, 0, 0, -10},  // coincident joints
        {2, 50, 2, 40, 0, 30, 0, 0, -10}, // one joint above the other
    };
    for (const VCase& c : cases) {
        const CVStringLoad load = Resolve(c);
        EXPECT_NE(load.Status, VStringResolved) << c.y1 << " " << c.z2;
        for (double force : load.JointForces) {
            EXPECT_TRUE(std::isfinite(force));
            EXPECT_EQ(force, 0.0);
        }
    }
    // A load along the chord leaves the arms' share to rounding: whatever the
    // formulas make of it is finite and balances the load.
    const CVStringLoad chord = Resolve({-3, 50, 3, 56, 0, 0, 0, -6, -6});
    for (double force : chord.JointForces) EXPECT_TRUE(std::isfinite(force));
    EXPECT_NEAR(chord.JointForces[1] + chord.JointForces[4], -6.0, 1e-9);
    EXPECT_NEAR(chord.JointForces[2] + chord.JointForces[5], -6.0, 1e-9);
}

} // namespace
