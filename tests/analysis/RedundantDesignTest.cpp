// The force a redundant member must carry, the design forces of member
// groups and the bolts a connection needs.

#include "ResultFixture.h"
#include "analysis/RedundantDesign.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// A braced member B from K (joint 1, the origin) straight up to joint 2 at
// 20 ft, compressed by up to 100 kips, kl/r 90 (c = 0.019, Pr = 1.9 kips).
// Joint 3 lies on B at 10 ft. The redundant member S runs from it up to joint
// 4 at (10, 0, 20), a second member M of the same section down to joint 5 at
// (10, 0, 0). Both make 45 degrees with the line from joint 3 to K and have
// the same A E / L, so each takes half of Pr across B, which along S is
// 0.95 / sin 45 = 1.3435 kips.
const double kShare = 0.95 * std::sqrt(2.0);

struct BracedPanel : ResultFixture {
    BracedPanel()
    {
        CConfig& config = AddConfiguration();
        AddJoint(config, 1, 0, 0, 0);
        AddJoint(config, 2, 0, 0, 20);
        J = AddJoint(config, 3, 0, 0, 10);
        AddJoint(config, 4, 10, 0, 20);
        AddJoint(config, 5, 10, 0, 0);
        legs = AddGroup(config, "LEG", 500, 300);
        legs->Capacity->KLRx = 90;
        legs->Capacity->KLRz = 60;
        B = AddMember(config, legs, "B", {-100, -60, 20}, 1, 2);
        J->OnMember = B;
        J->PS = 0;
        redundant = AddGroup(config, "R", 10, 4, 10);
        S = AddMember(config, redundant, "S", {0.1, 0.1, 0.1}, 3, 4);
        M = AddMember(config, AddGroup(config, "H", 10, 4, 10), "M", {0, 0, 0}, 3, 5);
    }
    CConfig& config() { return Config(1); }
    CJoint* J = nullptr;
    CMemberGroup* legs = nullptr;
    CMemberGroup* redundant = nullptr;
    CMember* B = nullptr;
    CMember* S = nullptr;
    CMember* M = nullptr;
};

TEST(RedundantDesign, TwoEqualInPlaneMembersShareEqually)
{
    BracedPanel f;
    const BracingForceResult r = f.config().CalculateBracingForce(f.S);
    EXPECT_EQ(r.BracedMember, "B");
    EXPECT_DOUBLE_EQ(r.BracedForce, 100.0);
    EXPECT_DOUBLE_EQ(r.BracedKlr, 90.0);
    EXPECT_DOUBLE_EQ(r.Pr, 1.9);
    EXPECT_NEAR(r.Required, kShare, 1e-12);
    EXPECT_NEAR(f.config().CalculateBracingForce(f.M).Required, kShare, 1e-12);
    // The far end (joint 4) lies on no member: nothing there.
    EXPECT_TRUE(f.config().CalculateBracingForceAtJoint(f.S, 4).BracedMember.empty());
    // A joint that is primary gives no bracing result.
    f.J->PS = 1;
    const BracingForceResult none = f.config().CalculateBracingForce(f.S);
    EXPECT_EQ(none.Required, 0.0);
    EXPECT_TRUE(none.BracedMember.empty());
}

TEST(RedundantDesign, FractionOfTheBracedCompression)
{
    const struct {
        double klr, c;
    } cases[] = {{40, 0.015}, {60, 0.015}, {90, 0.019}, {135, 0.025}, {200, 0.025}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.klr);
        EXPECT_NEAR(BracingForceFraction(c.klr), c.c, 1e-15);
        BracedPanel f;
        f.legs->Capacity->KLRx = c.klr;
        EXPECT_NEAR(f.config().CalculateBracingForce(f.S).Pr, 100.0 * c.c, 1e-12);
    }
}

TEST(RedundantDesign, OnlyMembersWithinOneDegreeOfThePlaneShare)
{
    // A third member at joint 3 leaving the plane of S and B by a sine s.
    for (const auto& [s, inPlane] : {std::pair{0.0174, true}, std::pair{0.01745, false}}) {
        SCOPED_TRACE(s);
        BracedPanel f;
        // Down and out along X at 30 degrees from B, tilted out of the x-z plane.
        const double k = std::sqrt(1.0 - s * s);
        const double d[3] = {0.5 * k, s, -std::sqrt(0.75) * k};
        f.AddJoint(f.config(), 6, 10 * d[0], 10 * d[1], 10 + 10 * d[2]);
        CMember* T = f.AddMember(f.config(), f.AddGroup(f.config(), "T", 10, 4, 10), "T", {0, 0, 0}, 3, 6);
        T->Cx = d[0];
        T->Cy = d[1];
        T->Cz = d[2];
        ASSERT_EQ(std::fabs(f.S->GetOutOfPlaneSine(f.B, T)), s);
        const double required = f.config().CalculateBracingForce(f.S).Required;
        if (inPlane)
            EXPECT_LT(required, kShare - 0.1);
        else
            EXPECT_NEAR(required, kShare, 1e-12);
    }
}

TEST(RedundantDesign, NoShareWithoutAnAngleOrStiffness)
{
    {
        // S in line with B: sin tS = 0, so no share rather than a division by zero.
        BracedPanel f;
        f.AddJoint(f.config(), 7, 0, 0, 15);
        CMember* inLine = f.AddMember(f.config(), f.redundant, "IL", {0, 0, 0}, 3, 7);
        const BracingForceResult r = f.config().CalculateBracingForceAtJoint(inLine, 3);
        EXPECT_EQ(r.Required, 0.0);
        EXPECT_DOUBLE_EQ(r.Pr, 1.9);
    }
    {
        // Neither S nor M has a section: no stiffness at all.
        BracedPanel f;
        f.redundant->Section = nullptr;
        f.M->MemberGroup->Section = nullptr;
        const BracingForceResult r = f.config().CalculateBracingForce(f.S);
        EXPECT_EQ(r.Required, 0.0);
        EXPECT_TRUE(std::isfinite(r.Required));
    }
}

TEST(RedundantDesign, EqualEndsReportJointA)
{
    // S spans between two parallel braced members B and B2, each end alone in
    // its plane: both ends require all of Pr, and the JTA end is reported.
    BracedPanel f;
    CConfig& config = f.config();
    f.AddJoint(config, 11, 10, 0, 0);
    f.AddJoint(config, 12, 10, 0, 40);
    CMember* B2 = f.AddMember(config, f.legs, "B2", {-100, -60, 20}, 11, 12);
    CJoint* far = config.GetJoint(4);
    far->OnMember = B2;
    far->PS = 0;
    f.M->MemberGroup->Section = nullptr; // M no longer shares at joint 3
    const BracingForceResult r = config.CalculateBracingForce(f.S);
    // At both ends S makes 45 degrees with the braced member: 1.9 / sin 45.
    EXPECT_NEAR(r.Required, 1.9 * std::sqrt(2.0), 1e-12);
    EXPECT_EQ(config.CalculateBracingForceAtJoint(f.S, 4).Required, config.CalculateBracingForceAtJoint(f.S, 3).Required);
    EXPECT_EQ(r.BracedMember, "B");
    B2->Forces->at(1)->Axial = -101.0; // now the JTB end governs
    EXPECT_EQ(config.CalculateBracingForce(f.S).BracedMember, "B2");
}

TEST(RedundantDesign, SecondaryMemberSummary)
{
    BracedPanel f;
    std::vector<SecondaryMemberSummaryStruct> rows;
    f.model.GetSecondaryMemberSummaryData(rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Label, "R");
    EXPECT_EQ(rows[0].Section, "L3x3x1/4");
    EXPECT_EQ(rows[0].Configuration, 1);
    EXPECT_EQ(rows[0].BracedMember, "B");
    EXPECT_NEAR(rows[0].RequiredStrength, kShare, 1e-12);
    EXPECT_NEAR(rows[0].StressRatio, kShare / 4.0, 1e-12);

    // The design force of a redundant group is Pr, not its share.
    DesignMemberGroupStruct design;
    design.Group = f.redundant;
    f.model.FillSecondaryDesignForce(design, rows);
    EXPECT_DOUBLE_EQ(design.MaxCompression, 1.9);
    EXPECT_EQ(design.MaxTension, 0.0);

    f.model.AnalysisComplete = 0;
    rows.clear();
    f.model.GetSecondaryMemberSummaryData(rows);
    EXPECT_TRUE(rows.empty());
}

// Two configurations of "G1": tension 20 (configuration 1) and compression 30
// (configuration 2); capacities 100 and 50.
TEST(RedundantDesign, DesignForcesAndAxialStressRatio)
{
    ResultFixture f;
    CMemberGroup* first = nullptr;
    for (const auto& forces : {std::vector<double>{10, -5, 20}, std::vector<double>{20, -30, 0}}) {
        CConfig& config = f.AddConfiguration();
        CMemberGroup* g = f.AddGroup(config, "G1", 100.0, 50.0);
        if (!first) first = g;
        f.AddMember(config, g, "M", forces);
    }
    // A third configuration whose "G1" has another compression capacity.
    CConfig& third = f.AddConfiguration();
    f.AddMember(third, f.AddGroup(third, "G1", 100.0, 50.01), "M", {0, -45, 0});

    DesignMemberGroupStruct row;
    row.Group = first;
    f.model.FillDesignMemberGroupForces(row);
    EXPECT_DOUBLE_EQ(row.MaxTension, 20.0);
    EXPECT_DOUBLE_EQ(row.MaxCompression, 30.0);
    // 45 / 50.01 is the largest ratio of all.
    EXPECT_DOUBLE_EQ(f.model.GetMaxAxialStressRatio(), 45.0 / 50.01);

    // The design dialog's record: every configuration's "G1" counts.
    CCapacity trial;
    trial.TensionCapacity = 80;
    trial.CompressionCapacity = 60;
    trial.KLRx = 110;
    trial.KLRz = 95;
    MemberDesignStruct record;
    record.Model = &f.model;
    record.Body = &f.Config(1);
    record.Section = &f.angle;
    record.Material = &f.steel;
    MemberDesignCandidate candidate;
    candidate.Model = &f.model;
    candidate.Group = first;
    candidate.Capacity = &trial;
    record.Candidates.push_back(candidate);
    f.model.CalculateMemberDesignData(&record);
    EXPECT_EQ(record.Evaluated, 1);
    EXPECT_DOUBLE_EQ(record.Candidates[0].MaxCompression, 45.0);
    EXPECT_DOUBLE_EQ(record.Candidates[0].StressRatio, 0.75);
    EXPECT_DOUBLE_EQ(record.MaxStressRatio, 0.75);
    EXPECT_DOUBLE_EQ(record.MaxKlr, 110.0);
    EXPECT_EQ(record.Candidates[0].FirstMember, first->Members->front());

    // A candidate without a capacity ends the evaluation unfinished.
    record.Evaluated = 0;
    record.Candidates.push_back(MemberDesignCandidate{&f.model, first});
    f.model.CalculateMemberDesignData(&record);
    EXPECT_EQ(record.Evaluated, 0);
}

TEST(RedundantDesign, BoltsForAForce)
{
    EXPECT_EQ(BoltsForForce(10.1, 10.0), 2);
    EXPECT_EQ(BoltsForForce(20.0, 10.0), 2);
    EXPECT_EQ(BoltsForForce(-20.0, 10.0), 2);
    EXPECT_EQ(BoltsForForce(0.0, 10.0), 0);
    EXPECT_EQ(BoltsForForce(5.0, 0.0), kBoltsNotEvaluated);
    EXPECT_EQ(BoltsForForce(1e300, 1e-300), kBoltsNotEvaluated);        // infinite
    EXPECT_EQ(BoltsForForce(1e12, 1.0), kBoltsNotEvaluated);            // beyond an int
    EXPECT_EQ(BoltsForForce(std::nan(""), 10.0), kBoltsNotEvaluated);
    EXPECT_EQ(BoltsForForce(static_cast<double>(INT_MAX), 1.0), INT_MAX);
}

// A 5/8 in bolt in a single angle of 58 ksi steel.
struct BoltedCandidate : ResultFixture {
    BoltedCandidate()
    {
        CConfig& config = AddConfiguration();
        group = AddGroup(config, "G", 100, 50);
        group->ShearPlanes = 1;
        group->BearingSurfaces = 1;
        group->Capacity->BoltDiameter = 0.625;
        angle.Th = 1.0; // bearing 1.5 x 58 x 0.625 x 1 = 54.4 kips: shear governs
        candidate.Model = &model;
        candidate.Group = group;
        candidate.Capacity = group->Capacity;
    }
    CMemberGroup* group = nullptr;
    MemberDesignCandidate candidate;
};

TEST(RedundantDesign, BoltsRequired)
{
    {
        // Defaults: threads excluded (gross area 0.3068) and the model's BoltFu.
        BoltedCandidate f;
        f.model.DefaultBoltThreadsExcluded = 1;
        f.model.DefaultBoltFu = 120.0;
        const double shear = 0.62 * 120.0 * 0.3068; // 22.8 kips per bolt
        f.candidate.MaxTension = 2.5 * shear;
        f.candidate.MaxCompression = -1.0;
        EXPECT_EQ(CalculateBoltsRequired(&f.candidate, 0.0), 3);
        // With threads included (stress area 0.2017) the same force needs 4.
        f.group->Threads = 1;
        EXPECT_EQ(CalculateBoltsRequired(&f.candidate, 0.0), 4);
        // The group's own BoltFu wins over the default.
        f.group->BoltFu = 240.0;
        EXPECT_EQ(CalculateBoltsRequired(&f.candidate, 0.0), 2);
    }
    {
        // A thin angle: bearing 1.5 x 58 x 0.625 x 0.1 = 5.4375 kips governs.
        BoltedCandidate f;
        f.model.DefaultBoltFu = 120.0;
        f.angle.Th = 0.1;
        f.candidate.MaxCompression = 2.0 * 5.4375;
        EXPECT_EQ(CalculateBoltsRequired(&f.candidate, 0.0), 2);
        f.candidate.MaxCompression = 1.01 * 5.4375;
        EXPECT_EQ(CalculateBoltsRequired(&f.candidate, 0.0), 2);
        // Without the capacity's diameter the default diameter is used.
        f.group->Capacity->BoltDiameter = 0.0;
        f.candidate.Capacity = nullptr;
        EXPECT_EQ(CalculateBoltsRequired(&f.candidate, 0.5), 2); // 1.5 x 58 x 0.5 x 0.1 = 4.35
    }
    {
        BoltedCandidate f;
        f.model.DefaultBoltFu = 120.0;
        f.candidate.MaxTension = 10.0;
        f.group->BoltDiameter = -1.0; // welded
        EXPECT_EQ(CalculateBoltsRequired(&f.candidate, 0.0), 0);
        f.group->BoltDiameter = 0.0;
        f.angle.ShapeType = SHAPE_SQUARE_TUBE;
        EXPECT_EQ(CalculateBoltsRequired(&f.candidate, 0.0), kBoltsNotEvaluated);
        f.angle.ShapeType = SHAPE_METRIC_DOUBLE;
        EXPECT_EQ(CalculateBoltsRequired(&f.candidate, 0.0), 1);
        // A group on the model's default bolt gives no shear planes or bearing
        // surfaces: one of each, as its connection capacity counts them.
        // Bearing 1.5 x 58 x 0.625 x 1 = 54.4 kips, shear 0.62 x 120 x 0.2017
        // = 15.0 kips per bolt: 10 kips take one bolt, 31 kips three.
        f.group->ShearPlanes = 0;
        f.group->BearingSurfaces = 0;
        EXPECT_EQ(CalculateBoltsRequired(&f.candidate, 0.0), 1);
        f.candidate.MaxTension = 31.0;
        EXPECT_EQ(CalculateBoltsRequired(&f.candidate, 0.0), 3);
        f.candidate.MaxTension = 10.0;
        f.group->ShearPlanes = 1;
        f.steel.Fy = 0.0;
        EXPECT_EQ(CalculateBoltsRequired(&f.candidate, 0.0), kBoltsNotEvaluated);
        EXPECT_EQ(CalculateBoltsRequired(nullptr, 0.0), kBoltsNotEvaluated);
    }
}

} // namespace
