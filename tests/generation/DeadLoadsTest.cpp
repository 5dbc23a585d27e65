#include "LoadFixtures.h"

#include "generation/NearestJoint.h"

#include "model/Ladder.h"
#include "model/Platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(DeadLoadData, AccumulatesPerJointInFirstUseOrder)
{
    CDeadLoadData data;
    data.AddJointLoad(7, 1.5);
    data.AddJointLoad(3, 0.5);
    data.AddJointLoad(7, 2.0);
    data.AddJointLoad(9, 0.0);
    ASSERT_EQ(data.Count(), 3);
    EXPECT_EQ(data.Get(1)->Joint, 7);
    EXPECT_DOUBLE_EQ(data.Get(1)->Weight, 3.5);
    EXPECT_EQ(data.Get(2)->Joint, 3);
    EXPECT_EQ(data.Get(3)->Joint, 9); // a weight of 0 is an entry like any other
    EXPECT_DOUBLE_EQ(data.GetLargestDeadLoad(), 3.5);
    EXPECT_DOUBLE_EQ(data.GetJointLoad(7), 3.5);
    EXPECT_DOUBLE_EQ(data.GetJointLoad(0), 0.0);
    EXPECT_DOUBLE_EQ(data.GetJointLoad(8), 0.0);
    EXPECT_DOUBLE_EQ(data.GetJointLoad(60000), 0.0);
    EXPECT_EQ(data.Get(0), nullptr);
    EXPECT_EQ(data.Get(4), nullptr);
    data.Clear();
    EXPECT_EQ(data.Count(), 0);
    EXPECT_DOUBLE_EQ(data.GetJointLoad(7), 0.0);
    EXPECT_DOUBLE_EQ(data.GetLargestDeadLoad(), 0.0);
}

TEST(SeismicLoadData, OneEntryPerJointAndLoadCaseInInsertionOrder)
{
    CSeismicLoadData data;
    data.AddJointLoad(5, 1, 1.0, 0.0, 0.0);
    data.AddJointLoad(5, 2, 0.0, 2.0, 0.0);
    data.AddJointLoad(4, 1, 0.0, 0.0, 0.0); // all zero: nothing
    data.AddJointLoad(5, 1, 0.5, 0.25, -1.0);
    ASSERT_EQ(data.Count(), 2);
    EXPECT_EQ(data.GetEntries()[0].LoadCase, 1);
    EXPECT_DOUBLE_EQ(data.GetEntries()[0].FX, 1.5);
    EXPECT_DOUBLE_EQ(data.GetEntries()[0].FY, 0.25);
    EXPECT_DOUBLE_EQ(data.GetEntries()[0].FZ, -1.0);
    EXPECT_EQ(data.GetEntries()[1].LoadCase, 2);
    EXPECT_EQ(data.Find(4, 1), nullptr);
}

TEST(SeismicLoadData, ManyJointsKeepTheirOwnEntries)
{
    // Thousands of joints and several load cases: each addition finds its
    // entry through the index, and the order stays that of first addition.
    CSeismicLoadData data;
    for (int pass = 0; pass < 2; ++pass)
        for (int lc = 1; lc <= 3; ++lc)
            for (int joint = 1; joint <= 5000; ++joint)
                data.AddJointLoad(static_cast<std::uint16_t>(joint), lc, 1.0, 0.0, static_cast<double>(lc));
    ASSERT_EQ(data.Count(), 15000);
    EXPECT_EQ(data.GetEntries()[5000].Joint, 1);
    EXPECT_EQ(data.GetEntries()[5000].LoadCase, 2);
    const CSeismicLoad* entry = data.Find(4321, 3);
    ASSERT_NE(entry, nullptr);
    EXPECT_DOUBLE_EQ(entry->FX, 2.0);
    EXPECT_DOUBLE_EQ(entry->FZ, 6.0);
}

TEST(DeadLoads, MemberWeightGoesToItsAnchoredEnds)
{
    LoadFixture f;
    f.Joint(1, 0, 0, 0);
    f.Joint(2, 0, 0, 10);
    f.Joint(3, 5, 0, 10, 1, 0, 1); // stable in X and Z only: not anchored
    f.Member("A", 1, 2, 0.4);      // both anchored: half each
    f.Member("B", 2, 3, 0.3);      // only A end anchored: all to 2
    f.Member("C", 3, 1, 0.2);      // only B end anchored: all to 1
    const CDeadLoadData& loads = f.Config.GetDeadLoads();
    EXPECT_DOUBLE_EQ(loads.GetJointLoad(1), 0.2 + 0.2);
    EXPECT_DOUBLE_EQ(loads.GetJointLoad(2), 0.2 + 0.3);
    EXPECT_DOUBLE_EQ(loads.GetJointLoad(3), 0.0);
    EXPECT_EQ(f.Config.DeadLoadsDone, 1);
}

TEST(DeadLoads, UnanchoredMemberGoesToTheNearestVerticallyStablePrimaryJoint)
{
    LoadFixture f;
    f.Joint(1, 0, 0, 0, 0, 0, 0);
    f.Joint(2, 10, 0, 0, 0, 0, 0);
    f.Joint(3, 5, 0, 3, 0, 0, 1, 0); // stable in Z but secondary: never a candidate
    f.Joint(4, 5, 0, 4, 0, 0, 1);    // 4 feet from the midpoint (5, 0, 0)
    f.Joint(5, 5, 4, 0, 0, 0, 1);    // also 4 feet: later in the array, loses the tie
    f.Joint(6, 0, 0, -1, 1, 1, 1);   // 5.10 feet from the midpoint, 1 foot from joint 1
    f.Member("M", 1, 2, 1.0);
    f.Config.Members.Add(std::make_unique<CMember>(*f.Config.Members.Get(1)));
    f.Config.Members.Get(2)->JtB = 99; // end B missing: the reference point is joint 1 (0, 0, 0)
    const CDeadLoadData& loads = f.Config.GetDeadLoads();
    EXPECT_DOUBLE_EQ(loads.GetJointLoad(4), 1.0);
    EXPECT_DOUBLE_EQ(loads.GetJointLoad(5), 0.0);
    EXPECT_DOUBLE_EQ(loads.GetJointLoad(6), 1.0);

    // The directional loads need a joint stable in all three directions: joint 6 for both.
    f.LoadCase("EQ")->DLFX = 0.5;
    const CSeismicLoadData& directional = f.Config.GetSeismicLoads();
    ASSERT_EQ(directional.Count(), 1);
    EXPECT_EQ(directional.GetEntries()[0].Joint, 6);
    EXPECT_DOUBLE_EQ(directional.GetEntries()[0].FX, 1.0);
}

// The grid search behind the dead loads gives what a scan of every joint gives:
// on a lattice (where many joints tie), with joints it must pass over, for points
// inside, on and far outside the tower, and with a joint whose place is unknown.
TEST(DeadLoads, NearestJointSearchEqualsTheScanOfEveryJoint)
{
    LoadFixture f;
    std::uint16_t label = 0;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 5; ++j)
            for (int k = 0; k < 30; ++k) {
                const bool stable = (i * 7 + j * 3 + k) % 4 != 0;
                const bool primary = (i + j + k) % 9 != 0;
                f.Joint(++label, 2.0 * i, 1.5 * j, 5.0 * k, 1, 1, stable ? 1 : 0, primary ? 1 : 0);
            }
    f.Joint(++label, 3, 3, 0)->Z = kMissingValue;
    auto accepts = [](const CJoint& joint) { return joint.Stable[2] == 1; };
    const CNearestJointFinder finder(f.Config, accepts);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> inside(-5.0, 160.0), far(-1e5, 1e5);
    std::uniform_int_distribution<int> lattice(-2, 60);
    for (int t = 0; t < 3000; ++t) {
        double x, y, z;
        if (t % 3 == 0) {
            x = inside(rng) / 6, y = inside(rng) / 20, z = inside(rng);
        } else if (t % 3 == 1) {
            x = 1.0 * lattice(rng), y = 0.75 * lattice(rng) / 4, z = 2.5 * lattice(rng);
        } else {
            x = far(rng), y = far(rng), z = far(rng);
        }
        ASSERT_EQ(finder.Find(x, y, z), f.Config.FindNearestVerticallyStableJoint(x, y, z)) << x << " " << y << " " << z;
    }
    const CNearestJointFinder none(f.Config, [](const CJoint&) { return false; });
    EXPECT_EQ(none.Find(1, 1, 1), 0);
}

// A tower of many members (their shares are found side by side, in runs of members):
// every member's weight reaches its joints as it does member after member, the
// joints' entries in the order of their first share and each sum in member order.
TEST(DeadLoads, ManyMembersAddUpInMemberOrder)
{
    LoadFixture f;
    std::uint16_t label = 0;
    for (int level = 0; level < 60; ++level)
        for (int k = 0; k < 40; ++k) {
            const bool anchored = (level * 3 + k) % 5 != 0;
            const bool vertical = (level + k) % 7 != 0;
            f.Joint(++label, 3.0 * (k % 8), 2.0 * (k / 8), 4.0 * level, anchored, anchored, vertical || anchored);
        }
    std::mt19937 rng(8);
    std::uniform_int_distribution<int> joint(1, label + 20); // some ends missing
    std::uniform_real_distribution<double> weight(0.001, 0.5);
    for (int m = 0; m < 7000; ++m)
        f.Member("M" + std::to_string(m), static_cast<std::uint16_t>(joint(rng)), static_cast<std::uint16_t>(joint(rng)),
                 weight(rng));

    std::vector<std::uint16_t> order;
    std::vector<double> expected(label + 1u, 0.0);
    std::vector<char> seen(label + 1u, 0);
    auto give = [&](std::uint16_t j, double w) {
        if (!seen[j]) order.push_back(j);
        seen[j] = 1;
        expected[j] += w;
    };
    auto anchored = [](const CJoint* j) { return j && j->Stable[0] == 1 && j->Stable[1] == 1 && j->Stable[2] == 1; };
    for (int i = 1; i <= f.Config.MemberCount(); ++i) {
        const CMember* m = f.Config.Members.Get(i);
        const CJoint* a = f.Config.GetJoint(m->JtA);
        const CJoint* b = f.Config.GetJoint(m->JtB);
        if (anchored(a) && anchored(b)) {
            give(a->Joint, m->Weight * 0.5);
            give(b->Joint, m->Weight * 0.5);
        } else if (anchored(a) || anchored(b)) {
            give(anchored(a) ? a->Joint : b->Joint, m->Weight * 1.0);
        } else {
            double p[3] = {0, 0, 0};
            if (a && b)
                p[0] = (a->X + b->X) / 2.0, p[1] = (a->Y + b->Y) / 2.0, p[2] = (a->Z + b->Z) / 2.0;
            else if (const CJoint* one = a ? a : b)
                p[0] = one->X, p[1] = one->Y, p[2] = one->Z;
            if (const std::uint16_t j = f.Config.FindNearestVerticallyStableJoint(p[0], p[1], p[2]))
                give(j, m->Weight * 1.0);
        }
    }
    const CDeadLoadData& loads = f.Config.GetDeadLoads();
    ASSERT_EQ(loads.Count(), static_cast<int>(order.size()));
    for (int e = 1; e <= loads.Count(); ++e) {
        const std::uint16_t j = order[static_cast<std::size_t>(e - 1)];
        EXPECT_EQ(loads.Get(e)->Joint, j);
        EXPECT_EQ(std::memcmp(&loads.Get(e)->Weight, &expected[j], sizeof(double)), 0) << "joint " << j;
    }
}

TEST(DeadLoads, MemberWithBothEndsMissingUsesTheOrigin)
{
    LoadFixture f;
    f.Joint(1, 0, 0, 20, 0, 0, 1);
    f.Joint(2, 0, 0, -1, 0, 0, 1);
    f.Member("M", 50, 51, 0.7);
    EXPECT_DOUBLE_EQ(f.Config.GetDeadLoads().GetJointLoad(2), 0.7);
}

TEST(DeadLoads, ValueWithoutReceivingJointIsDropped)
{
    LoadFixture f;
    f.Joint(1, 0, 0, 0, 0, 0, 0);
    f.Joint(2, 1, 0, 0, 0, 0, 0);
    f.Member("M", 1, 2, 0.7);
    EXPECT_EQ(f.Config.GetDeadLoads().Count(), 0);
}

TEST(DeadLoads, LaddersAndPlatformsSplitBetweenTheNearestJoints)
{
    LoadFixture f;
    f.Joint(1, 0, 0, 0);
    f.Joint(2, 0, 0, 20);
    f.Joint(3, 4, 3, 20, 0, 0, 0);  // not stable: a platform corner, its half goes to 2... or 4
    f.Joint(4, 4, 3, 21);
    f.Joint(5, 4, 0, 20);           // same X as 3
    CJoint* undefined = f.Joint(6, 0, 0, 30);
    undefined->WorkValue = 1;

    auto ladder = std::make_unique<CLadder>();
    ladder->Jnt1 = 1;
    ladder->Jnt2 = 2; // 20 feet x 25 lb/ft = 0.5 kips
    f.Config.Ladders.Add(std::move(ladder));
    auto skipped = std::make_unique<CLadder>();
    skipped->Jnt1 = 2;
    skipped->Jnt2 = 6; // undefined joint: adds nothing
    f.Config.Ladders.Add(std::move(skipped));
    auto platform = std::make_unique<CPlatform>();
    platform->Jnt1 = 2;
    platform->Jnt2 = 3; // 4 x 3 feet x 125 lb/sq ft = 1.5 kips
    f.Config.Platforms.Add(std::move(platform));
    auto flat = std::make_unique<CPlatform>();
    flat->Jnt1 = 3;
    flat->Jnt2 = 5; // same X: weight 0, still entries
    f.Config.Platforms.Add(std::move(flat));

    const CDeadLoadData& loads = f.Config.GetDeadLoads();
    EXPECT_DOUBLE_EQ(loads.GetJointLoad(1), 0.25);
    EXPECT_DOUBLE_EQ(loads.GetJointLoad(2), 0.25 + 0.75);
    EXPECT_DOUBLE_EQ(loads.GetJointLoad(4), 0.75); // 1 foot from joint 3, nearer than 2 or 5
    ASSERT_EQ(loads.Count(), 4);
    EXPECT_EQ(loads.Get(4)->Joint, 5);
    EXPECT_DOUBLE_EQ(loads.Get(4)->Weight, 0.0);
}

TEST(DeadLoads, SmallTowerCarriesItsMemberWeightsTimesTheDeadLoadFactors)
{
    // A 10-foot square, 30-foot high frame: four legs (MTYPE 6, leg factor),
    // top and bottom struts and face diagonals (MTYPE 0, primary) and a
    // redundant (MTYPE 5, secondary); all base joints pinned (fully stable),
    // all top joints stable in space.
    LoadFixture f;
    const double h = 30.0;
    f.BoxJoints(h);
    f.Joint(20, 0, 5, h / 2, 0, 0, 0, 0); // a secondary mid joint, not stable
    f.Group("LEG", 6, 3.0, 0.0, 12.0);     // catalogue steel: 12 lb/ft
    f.Group("BR", 0, 2.0, 1.5);            // model section: 1.5 sq in of 490 pcf steel
    f.Group("RD", 5, 1.0, 0.75);
    for (int k = 0; k < 4; ++k) {
        const auto base = static_cast<std::uint16_t>(1 + k);
        const auto next = static_cast<std::uint16_t>(1 + (k + 1) % 4);
        f.Member("LEG", base, static_cast<std::uint16_t>(base + 10));
        f.Member("BR", static_cast<std::uint16_t>(base + 10), static_cast<std::uint16_t>(next + 10));
        f.Member("BR", base, static_cast<std::uint16_t>(next + 10));
    }
    f.Member("RD", 20, 12);
    f.Config.BindMembersToGroups();
    const double legFactor = 1.1, primaryFactor = 1.15, secondaryFactor = 1.25;
    f.Config.CalculateMemberDeadLoads(legFactor, primaryFactor, secondaryFactor);

    const double diagonal = std::sqrt(100.0 + h * h);
    const double rdLength = std::sqrt(25.0 + 15.0 * 15.0);
    const double expected = 4 * h * 12.0 / 1000.0 * legFactor +
                            (4 * 10.0 + 4 * diagonal) * 12.0 * 1.5 * 490.0 / 1728.0 / 1000.0 * primaryFactor +
                            rdLength * 12.0 * 0.75 * 490.0 / 1728.0 / 1000.0 * secondaryFactor;
    double total = 0.0;
    for (const CDeadLoad& entry : f.Config.GetDeadLoads().GetEntries()) total += entry.Weight;
    EXPECT_NEAR(total, expected, 1e-12);
    // The redundant hangs from an unstable joint and a stable one: none of it on 20.
    EXPECT_EQ(f.Config.GetDeadLoads().GetJointLoad(20), 0.0);
}

TEST(SeismicLoads, OnlyLoadCasesWithFactorsGiveEntries)
{
    LoadFixture f;
    f.Joint(1, 0, 0, 0);
    f.Joint(2, 0, 0, 10);
    f.Member("A", 1, 2, 2.0);
    f.Member("Z", 1, 2, 0.0); // weight 0: nothing
    f.LoadCase("NONE");
    CLoadCase* zeros = f.LoadCase("ZEROS");
    zeros->DLFX = zeros->DLFY = zeros->DLFZ = 0.0;
    CLoadCase* quake = f.LoadCase("QUAKE");
    quake->DLFX = 0.2;
    quake->DLFZ = -1.0; // DLFY not given counts as 0
    const CSeismicLoadData& loads = f.Config.GetSeismicLoads();
    ASSERT_EQ(loads.Count(), 2);
    for (const CSeismicLoad& entry : loads.GetEntries()) {
        EXPECT_EQ(entry.LoadCase, 3);
        EXPECT_DOUBLE_EQ(entry.FX, 0.2);
        EXPECT_DOUBLE_EQ(entry.FY, 0.0);
        EXPECT_DOUBLE_EQ(entry.FZ, -1.0);
    }
    EXPECT_EQ(f.Config.SeismicLoadsDone, 1);
}

} // namespace
