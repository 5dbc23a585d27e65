// The member result queries of one configuration, on hand-written force
// records whose maxima are worked out in the comments.

#include "ResultFixture.h"
#include "analysis/BandMatrix.h"
#include "analysis/MemberResults.h"

#include <gtest/gtest.h>

namespace {

struct MemberQueryCase {
    const char* name;
    std::vector<double> axial; // LC1..LC3
    int mode;
    int loadCaseIn;
    double force;
    int loadCaseOut;
};

class MemberForceQuery : public ::testing::TestWithParam<MemberQueryCase> {};

TEST_P(MemberForceQuery, GivesTheGoverningForceAndItsLoadCase)
{
    const MemberQueryCase& c = GetParam();
    ResultFixture f;
    CConfig& config = f.AddConfiguration();
    CMember* m = f.AddMember(config, f.AddGroup(config, "G", 100.0, 50.0), "M", c.axial);
    int lc = c.loadCaseIn;
    EXPECT_DOUBLE_EQ(config.GetMemberMaxForce(m, &lc, c.mode), c.force);
    EXPECT_EQ(lc, c.loadCaseOut);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemberForceQuery,
    ::testing::Values(
        // Equal largest tension in LC1 and LC3: the lower load case.
        MemberQueryCase{"TensionTieLowerWins", {30, -20, 30}, 0, 0, 30, 1},
        MemberQueryCase{"CompressionIsNegative", {30, -20, 30}, 1, 0, -20, 2},
        // Either sign: |30| > |-20|.
        MemberQueryCase{"EitherSign", {30, -20, 30}, 2, 0, 30, 1},
        MemberQueryCase{"EitherSignCompressionLarger", {10, -40, 30}, 2, 0, -40, 2},
        // Zero forces never exceed the starting 0: load case 0.
        MemberQueryCase{"AllZero", {0, 0, 0}, 0, 0, 0, 0},
        MemberQueryCase{"AllZeroCompression", {0, 0, 0}, 1, 0, 0, 0},
        // By index: the force if it passes the sign filter, the index unchanged.
        MemberQueryCase{"ByIndex", {30, -20, 30}, 1, 2, -20, 2},
        MemberQueryCase{"ByIndexWrongSign", {30, -20, 30}, 0, 2, 0, 2},
        MemberQueryCase{"ByIndexPastTheResults", {30, -20, 30}, 2, 4, 0, 4},
        MemberQueryCase{"MissingRecordsSkipped", {kNoRecord, -20, 5}, 0, 0, 5, 3},
        MemberQueryCase{"ByIndexMissingRecord", {kNoRecord, -20, 5}, 2, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemberResults, DeselectedLoadCaseIsSkippedInSearchButAnsweredByIndex)
{
    ResultFixture f;
    CConfig& config = f.AddConfiguration();
    CMember* m = f.AddMember(config, f.AddGroup(config, "G", 100.0, 50.0), "M", {50, -20, 30});
    f.Deselect(1);
    int lc = 0;
    EXPECT_DOUBLE_EQ(config.GetMemberMaxForce(m, &lc, 0), 30.0);
    EXPECT_EQ(lc, 3);
    lc = 1;
    EXPECT_DOUBLE_EQ(config.GetMemberMaxForce(m, &lc, 0), 50.0);
    // Without a member or results: 0 and the load case untouched.
    lc = -1;
    EXPECT_EQ(config.GetMemberMaxForce(nullptr, &lc, 0), 0.0);
    EXPECT_EQ(lc, -1);
    CMember* bare = f.AddMember(config, nullptr, "bare");
    EXPECT_EQ(config.GetMemberMaxForce(bare, &lc, 2), 0.0);
    EXPECT_EQ(lc, -1);
}

TEST(MemberResults, StressConnectionAndRuptureRatios)
{
    ResultFixture f;
    CConfig& config = f.AddConfiguration();
    // Tension capacity 100, compression 50; bolts: shear 25, bearing 20, so
    // the connection capacity is 20; rupture 80.
    CMemberGroup* g = f.AddGroup(config, "G", 100.0, 50.0);
    g->BoltShearCapacity = 25.0;
    g->BoltBearingCapacity = 20.0;
    g->RuptureCapacity = 80.0;
    // Tension 40 in LC1 (ratio 0.4), compression 20 in LC2 (ratio 0.4): equal
    // ratios report the compression load case.
    CMember* m = f.AddMember(config, g, "M", {40, -20, 10});
    int lc = 0;
    EXPECT_DOUBLE_EQ(config.GetMemberStressRatio(m, &lc, 2), 0.4);
    EXPECT_EQ(lc, 2);
    lc = 0;
    EXPECT_DOUBLE_EQ(config.GetMemberStressRatio(m, &lc, 0), 0.4);
    EXPECT_EQ(lc, 1);
    lc = 3; // 10 / 100 in LC3 alone
    EXPECT_DOUBLE_EQ(config.GetMemberStressRatio(m, &lc, 2), 0.1);
    lc = 4;
    EXPECT_EQ(config.GetMemberStressRatio(m, &lc, 2), 0.0);

    // Connection: 40 / 20 = 2 in tension beats 20 / 20 = 1.
    lc = 0;
    EXPECT_DOUBLE_EQ(config.GetMemberConnectionRatio(m, &lc, 2), 2.0);
    EXPECT_EQ(lc, 1);
    lc = 0;
    EXPECT_DOUBLE_EQ(config.GetMemberConnectionRatio(m, &lc, 1), 1.0);
    EXPECT_EQ(lc, 2);

    // Rupture: 40 / 80; nothing in compression mode.
    lc = 0;
    EXPECT_DOUBLE_EQ(config.GetMemberRuptureRatio(m, &lc, 2), 0.5);
    EXPECT_EQ(lc, 1);
    lc = 0;
    EXPECT_EQ(config.GetMemberRuptureRatio(m, &lc, 1), 0.0);

    // A member without a group or capacity answers 0 everywhere.
    CMember* orphan = f.AddMember(config, nullptr, "O", {40, -20, 10});
    lc = 0;
    EXPECT_EQ(config.GetMemberStressRatio(orphan, &lc, 2), 0.0);
    EXPECT_EQ(config.GetMemberConnectionRatio(orphan, &lc, 2), 0.0);
    EXPECT_EQ(config.GetMemberRuptureRatio(orphan, &lc, 2), 0.0);
    g->BoltBearingCapacity = 0.0;
    EXPECT_EQ(config.GetMemberConnectionRatio(m, &lc, 2), 0.0);
}

// Capacities: tension 100, compression 50, bending 200 about x, 100 about y.
//   LC1: P +40, Max 20, Mbx -40, May 10      -> 0.4 T, fbx 0.2, fby 0.1, sum 0.7
//   LC2: P -10, Max 80, Mby -5               -> 0.2 C, fbx 0.4, fby 0.05, sum 0.65
//   LC3: P -30, Mbx 10, May 30               -> 0.6 C, fbx 0.05, fby 0.3, sum 0.95
struct CombinedCase {
    int mode;
    int loadCase;
    double axial;
    int tension;
    double fbx;
    double fby;
};

TEST(MemberResults, CombinedStressModes)
{
    ResultFixture f;
    CConfig& config = f.AddConfiguration();
    CMemberGroup* g = f.AddGroup(config, "G", 100.0, 50.0);
    g->Capacity->MxCapacity = 200.0;
    g->Capacity->MyCapacity = 100.0;
    CMember* m = f.AddMember(config, g, "M", {40, -10, -30});
    f.Force(m, 1).Max = 20.0;
    f.Force(m, 1).Mbx = -40.0;
    f.Force(m, 1).May = 10.0;
    f.Force(m, 2).Max = 80.0;
    f.Force(m, 2).Mby = -5.0;
    f.Force(m, 3).Mbx = 10.0;
    f.Force(m, 3).May = 30.0;

    const CombinedCase cases[] = {
        {0, 1, 0.4, 1, 0.2, 0.1},  {1, 3, 0.6, 0, 0.05, 0.3}, {2, 3, 0.6, 0, 0.05, 0.3},
        {3, 2, 0.2, 0, 0.4, 0.05}, {4, 3, 0.6, 0, 0.05, 0.3}, {5, 3, 0.6, 0, 0.05, 0.3},
        {6, 1, 0.4, 1, 0.2, 0.1},  {7, 3, 0.6, 0, 0.05, 0.3}, {8, 0, 0.0, 1, 0.0, 0.0},
    };
    for (const CombinedCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        int lc = 0;
        const CombinedStressStruct r = config.GetMemberCombinedStress(m, &lc, c.mode);
        EXPECT_EQ(lc, c.loadCase);
        EXPECT_DOUBLE_EQ(r.AxialRatio, c.axial);
        EXPECT_EQ(r.Tension, c.tension);
        EXPECT_DOUBLE_EQ(r.BendingRatioA, c.fbx);
        EXPECT_DOUBLE_EQ(r.BendingRatioB, c.fby);
    }
    // Per load case, over the configuration: the largest sum is LC3's 0.95,
    // the largest tension axial ratio LC1's 0.4.
    EXPECT_DOUBLE_EQ(config.GetMaxCombinedRatioForLoadCase(3, 5), 0.95);
    EXPECT_DOUBLE_EQ(config.GetMaxCombinedStressRatio(0, 5, false, false), 0.95);
    EXPECT_DOUBLE_EQ(config.GetMaxCombinedStressRatio(0, 0, false, false), 0.4);

    // A deselected load case asked for by index: neutral and 0 written back.
    f.Deselect(3);
    int lc = 3;
    const CombinedStressStruct r = config.GetMemberCombinedStress(m, &lc, 5);
    EXPECT_EQ(lc, 0);
    EXPECT_EQ(r.Tension, 1);
    EXPECT_EQ(r.AxialRatio + r.BendingRatioA + r.BendingRatioB, 0.0);
    // Searching now finds LC1's 0.7.
    lc = 0;
    EXPECT_DOUBLE_EQ(config.GetMemberCombinedStress(m, &lc, 5).AxialRatio, 0.4);
    EXPECT_EQ(lc, 1);

    // Without a bending capacity only neutral records.
    g->Capacity->MyCapacity = 0.0;
    lc = 0;
    EXPECT_EQ(config.GetMemberCombinedStress(m, &lc, 5).AxialRatio, 0.0);
    EXPECT_EQ(lc, 0);
}

TEST(MemberResults, PerLoadCaseMaxima)
{
    ResultFixture f;
    CConfig& config = f.AddConfiguration();
    CMemberGroup* g = f.AddGroup(config, "G", 100.0, 50.0);
    g->BoltShearCapacity = 25.0;
    g->BoltBearingCapacity = 25.0;
    g->RuptureCapacity = 40.0;
    CMember* a = f.AddMember(config, g, "A", {40, -20, 10});
    f.AddMember(config, g, "B", {-35, 15, 60});
    f.Force(a, 2).Mbx = -7.0;
    f.Force(a, 2).May = 3.0;
    // A dummy member's forces count as forces but not as ratios.
    f.AddMember(config, f.AddGroup(config, "D", 1.0, 1.0, 7), "D", {0, 0, 90});

    EXPECT_DOUBLE_EQ(config.GetMaxCompressionForce(1), 35.0);
    EXPECT_DOUBLE_EQ(config.GetMaxCompressionForce(0), 35.0);
    EXPECT_DOUBLE_EQ(config.GetMaxTensionForce(0), 90.0);
    EXPECT_DOUBLE_EQ(config.GetMaxBendingMomentX(0), 7.0);
    EXPECT_DOUBLE_EQ(config.GetMaxBendingMomentY(2), 3.0);
    EXPECT_EQ(config.GetMaxBendingMomentY(1), 0.0);

    // Axial ratios: 40/100, 35/50 = 0.7 in LC1; 60/100 in LC3.
    EXPECT_DOUBLE_EQ(config.GetMaxStressRatio(1, 2, false, false), 0.7);
    EXPECT_DOUBLE_EQ(config.GetMaxStressRatio(1, 0, false, false), 0.4);
    EXPECT_DOUBLE_EQ(config.GetMaxStressRatio(0, 2, false, false), 0.7);
    // Connection 60/25 = 2.4 in LC3; rupture 60/40 = 1.5.
    EXPECT_DOUBLE_EQ(config.GetMaxStressRatio(0, 2, true, false), 2.4);
    EXPECT_DOUBLE_EQ(config.GetMaxStressRatio(0, 2, false, true), 1.5);
    EXPECT_DOUBLE_EQ(config.GetMaxStressRatio(1, 1, false, true), 0.7);

    // Compression ignores a deselected load case; tension does not.
    f.Deselect(1);
    f.Deselect(3);
    EXPECT_DOUBLE_EQ(config.GetMaxCompressionForce(0), 20.0);
    EXPECT_EQ(config.GetMaxCompressionForce(1), 0.0);
    EXPECT_DOUBLE_EQ(config.GetMaxTensionForce(0), 90.0);
}

TEST(MemberResults, DeflectionRatios)
{
    ResultFixture f;
    CConfig& config = f.AddConfiguration();
    f.AddJoint(config, 1, 0, 0, 0);
    f.AddJoint(config, 2, 10, 0, 0);
    CMemberGroup* g = f.AddGroup(config, "G", 100.0, 50.0);
    g->LimitTensionCapacity = 100.0;
    g->LimitCompressionCapacity = 60.0;
    CMember* m = f.AddMember(config, g, "M", {1, -1}, 1, 2);
    // Joint 1 fixed, joint 2 moves along X: +0.05 in LC1, -0.06 in LC2.
    // At the limit: 100 x 120 / (2 x 30000) = 0.2 in tension and
    // 60 x 120 / 60000 = 0.12 in compression, so 0.25 and 0.5.
    CRowMatrix X;
    X.Allocate(7, 3);
    X(4, 1) = 0.05;
    X(4, 2) = -0.06;
    config.Displacements.Set(X, true, {0, 1, 2});
    EXPECT_DOUBLE_EQ(config.GetMemberDeflectionRatio(m, 1, 2), 0.25);
    EXPECT_DOUBLE_EQ(config.GetMemberDeflectionRatio(m, 2, 2), 0.5);
    EXPECT_EQ(config.GetMemberDeflectionRatio(m, 2, 0), 0.0);
    EXPECT_EQ(config.GetMemberDeflectionRatio(m, 1, 1), 0.0);

    f.model.Limit = 1;
    f.model.LC = "LC2";
    EXPECT_DOUBLE_EQ(config.GetMaxDeflectionRatio(0, 2), 0.5);
    EXPECT_DOUBLE_EQ(config.GetMaxDeflectionRatio(2, 2), 0.5);
    EXPECT_EQ(config.GetMaxDeflectionRatio(1, 2), 0.0); // another load case
    f.model.LC = "none";
    EXPECT_EQ(config.GetMaxDeflectionRatio(0, 2), 0.0);
    f.model.LC = "LC2";
    f.model.AnalysisComplete = 0;
    EXPECT_EQ(config.GetMaxDeflectionRatio(0, 2), 0.0);
    // A member without length or area has no deformation at its limit
    // capacity to compare with: 0, not an infinite ratio.
    m->Length = 0.0;
    EXPECT_EQ(config.GetMemberDeflectionRatio(m, 2, 2), 0.0);
    m->Length = 10.0;
    f.angle.Area = 0.0;
    EXPECT_EQ(config.GetMemberDeflectionRatio(m, 2, 2), 0.0);
    f.angle.Area = 2.0;
    // A dummy group has no deflection ratio.
    g->MType = 7;
    EXPECT_EQ(config.GetMemberDeflectionRatio(m, 2, 2), 0.0);
}

TEST(MemberResults, StiffnessTableAndFrameMembers)
{
    ResultFixture f;
    CConfig& config = f.AddConfiguration();
    f.AddJoint(config, 1, 0, 0, 0);
    f.AddJoint(config, 2, 10, 0, 0);
    f.AddJoint(config, 3, 10, 10, 0);
    f.angle.Ix = 1.2;
    CMemberGroup* g = f.AddGroup(config, "G", 100.0, 50.0);
    CMember* a = f.AddMember(config, g, "A", {}, 1, 2);
    f.AddMember(config, g, "B", {}, 2, 3);
    // I/L = 1.2 / 120 = 0.01 for both (the group's first member is 10 ft).
    std::vector<MemberStiffnessStruct> rows;
    config.GetMemberStiffnessData(rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Member, "A");
    EXPECT_DOUBLE_EQ(rows[0].StiffnessFactor, 0.01);
    // Joint 1 carries only A: sum 0, "N". Joint 2 also carries B: 0.01, not
    // above 1.01 x 0.01, so "N" too.
    EXPECT_EQ(rows[0].SumA, 0.0);
    EXPECT_EQ(rows[0].RestrainedA, "N");
    EXPECT_DOUBLE_EQ(rows[0].SumB, 0.01);
    EXPECT_EQ(rows[0].RestrainedB, "N");
    CMemberGroup* heavy = f.AddGroup(config, "H", 100.0, 50.0);
    f.AddMember(config, heavy, "C", {}, 2, 3);
    rows.clear();
    config.GetMemberStiffnessData(rows);
    EXPECT_EQ(rows[0].RestrainedB, "Y");

    // All six releases set: no frame member.
    for (int k = 0; k < 3; ++k) a->RelA[k] = a->RelB[k] = 1;
    CMemberGroup* pinned = f.AddGroup(config, "P", 1, 1);
    pinned->Members->push_back(a);
    EXPECT_EQ(pinned->HasFrameMembers(), 0);
    EXPECT_EQ(g->HasFrameMembers(), 1);
}

} // namespace
