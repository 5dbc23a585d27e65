// The leg design calculation record and its redundant records. Expected
// numbers are worked by hand in the issue's note (leg frame: H = 8 ft, slope 4,
// width 1 ft, so the top of leg is (2, 2, 8), the top right diagonal (3, 2, 8)).
#include "analysis/RedundantDesign.h"
#include "design/legdesigner/LegDesignCalc.h"
#include "design/legdesigner/LegDesignModel.h"
#include "design/legdesigner/LegDesignerLeg.h"
#include "model/Redundant.h"
#include "support/FakeServices.h"

#include "LegFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace legtest;

namespace {

struct Sample {
    ScopedFakeServices services;
    std::unique_ptr<CModelData> model = SampleModel();
    CLegDesignModel view{*model};
};

} // namespace

TEST(LegDesignCalc, LengthsAreTheDistancesOfThePlacedPoints)
{
    Sample s;
    struct Case {
        double top, height, bottom, slope, width;
    };
    for (const Case& c : {Case{1, 6, 1, 4, 1}, Case{0, 10, 0, 6.5, 1.75}, Case{2.5, 13, 0.5, 3, 0.25}}) {
        LegSpec legSpec;
        legSpec.top = c.top;
        legSpec.height = c.height;
        legSpec.bottom = c.bottom;
        legSpec.slope = c.slope;
        legSpec.width = c.width;
        auto leg = MakeLeg(s.view, legSpec);
        CLegDesignCalc& calc = leg->Calc;
        ASSERT_FALSE((calc.BuildGeometry(), calc.IsInvalid()));
        const double h = c.top + c.height + c.bottom;
        EXPECT_DOUBLE_EQ(calc.TopOfLeg().z, h);
        EXPECT_NEAR(calc.GetValue(CLegDesignCalc::kLegLength), Dist(calc.TopOfLeg(), calc.Support()), 1e-12);
        EXPECT_NEAR(calc.GetValue(CLegDesignCalc::kDiagonalLength), Dist(calc.TopRightDiagonal(), calc.Support()),
                    1e-12);
        EXPECT_NEAR(Dist(calc.TopLeftDiagonal(), calc.Support()), calc.DiagonalLength(), 1e-12);
        // The weight length leaves out the bottom and stub heights, the
        // diagonal's weight does not leave anything out.
        EXPECT_NEAR(calc.LegWeightLength(), calc.LegLength() * (h - c.bottom - 0.5) / h, 1e-12);
        EXPECT_NEAR(calc.DiagonalWeight(), calc.DiagonalLength() * 5.8, 1e-9);
    }
}

TEST(LegDesignCalc, WeightsAndTotalCountOneDiagonalAndBothFaces)
{
    Sample s;
    LegSpec legSpec;  // Leg A, 1 brace point, no diagonal pattern
    legSpec.diagonalPattern = 9;
    legSpec.legRedundants = {"R2", "R2"};
    auto leg = MakeLeg(s.view, legSpec);
    CLegDesignCalc& c = leg->Calc;
    EXPECT_NEAR(c.GetValue(CLegDesignCalc::kLegWeightLength), 6.8942911, 1e-6);
    c.BuildMembers();
    ASSERT_EQ(c.LegRedundants().size(), 2u);
    EXPECT_EQ(c.LegRedundants()[0]->MemberLabel, "L1");
    EXPECT_EQ(c.LegRedundants()[1]->MemberLabel, "L2");
    EXPECT_EQ(c.LegRedundants()[0]->Label, "T1_L1");
    EXPECT_EQ(c.LegRedundants()[0]->Count, 2);
    EXPECT_EQ(c.LegRedundants()[1]->Count, 2);
    EXPECT_TRUE(c.DiagonalRedundants().empty()) << "an unknown pattern name leaves no records";
    EXPECT_FALSE(c.IsInvalid());
    EXPECT_NEAR(c.RedundantWeight(), 28.5713353, 1e-6);
    // One leg diagonal, the redundants of both faces.
    EXPECT_NEAR(c.GetValue(CLegDesignCalc::kTotalWeight),
                (c.LegWeight() + c.DiagonalWeight() + c.RedundantWeight()) * c.WeightFactor, 1e-9);
    EXPECT_NEAR(c.GetValue(CLegDesignCalc::kTotalWeight), 300.6967263, 1e-6);
}

TEST(LegDesignCalc, InvalidRecordsComputeNothing)
{
    Sample s;
    struct Case {
        const char* what;
        LegSpec legSpec;
    };
    LegSpec widthZero;
    widthZero.width = 0;
    LegSpec slopeZero;
    slopeZero.slope = 0;
    LegSpec bracePoints21;
    bracePoints21.legBracePoints = 21;
    LegSpec noSection;
    noSection.legSection = nullptr;
    LegSpec noMaterial;
    noMaterial.diagonalMaterial = 99;
    for (const Case& c : {Case{"width 0", widthZero}, Case{"slope 0", slopeZero}, Case{"21 brace points", bracePoints21},
                          Case{"no leg section", noSection}, Case{"unknown material", noMaterial}}) {
        auto leg = MakeLeg(s.view, c.legSpec);
        CLegDesignCalc& calc = leg->Calc;
        for (int id : {21, 22, 23, 24, 25, 26, 27, 28}) EXPECT_EQ(calc.GetValue(id), 0.0) << c.what << " id " << id;
        EXPECT_TRUE(calc.IsInvalid()) << c.what;
        EXPECT_EQ(calc.GetLegRedundant(0), nullptr) << c.what;
        EXPECT_EQ(calc.GetDiagonalRedundant(0), nullptr) << c.what;
    }
}

TEST(LegDesignCalc, ModelMaterialsResolveAfterTheDatabase)
{
    // Material 250 exists only in the model: the pages list it, so the leg is valid.
    ScopedFakeServices services;
    auto model = SampleModel({"Mat = 250; Description = Model steel; Code = EMS; E = 29000; G = 11200; "
                              "Density = 490; Fy = 65; Fu = 80"});
    CLegDesignModel view(*model);
    ASSERT_NE(view.GetMaterial(250), nullptr);
    LegSpec legSpec;
    legSpec.legMaterial = 250;
    auto leg = MakeLeg(view, legSpec);
    leg->Calc.BuildGeometry();
    EXPECT_FALSE(leg->Calc.IsInvalid());
    EXPECT_EQ(leg->Calc.LegMaterial(), view.GetMaterial(250));
    EXPECT_GT(leg->Calc.GetValue(CLegDesignCalc::kLegCapacity), 0.0);
}

TEST(LegDesignCalc, EveryRedundantIsResolvedBeforeAnyRecordReadsIt)
{
    ScopedFakeServices services;
    auto model = SampleModel();
    for (const auto& r : model->Redundants) EXPECT_EQ(r->Section, nullptr) << "nothing looked them up yet";
    CLegDesignModel view(*model);
    ASSERT_EQ(view.Redundants().size(), 4u);
    for (const CRedundant* r : view.Redundants()) {
        EXPECT_NE(r->Section, nullptr) << r->Redundant;
        EXPECT_NE(r->Material, nullptr) << r->Redundant;
    }
    EXPECT_EQ(view.FindRedundant("R3"), view.Redundants()[2]);
    EXPECT_EQ(view.FindRedundant("R9"), nullptr);
}

TEST(LegDesignCalc, StaggerAndDoubleAngleBracedLengths)
{
    Sample s;
    // Leg brace points 1, diagonal 2: a = Ld / 3, b = Ld / 2, Ld = sqrt(77).
    struct Case {
        const char* diagonal;
        bool stagger;
        int diagonalBracePoints;
        double klr;
    };
    const double ld = std::sqrt(77.0);
    const Case cases[] = {
        // A double angle keeps its own (shorter) segment first: 1.2 a about x, b about y.
        {"2L3-1/2x3-1/2x1/4", true, 2, 38.8326456},
        // A single angle takes 1.2 x the longer segment about x, the shorter about z.
        {"L3-1/2x3-1/2x1/4", true, 2, std::max(1.2 * ld / 2 * 12 / 1.09, ld / 3 * 12 / 0.688)},
        // Equal brace points: no factor.
        {"L3-1/2x3-1/2x1/4", true, 1, ld / 2 * 12 / 0.688},
        {"L3-1/2x3-1/2x1/4", false, 2, std::max(ld / 2 * 12 / 1.09, ld / 3 * 12 / 0.688)},
    };
    for (const Case& c : cases) {
        LegSpec legSpec;
        legSpec.diagonalSection = c.diagonal;
        legSpec.stagger = c.stagger;
        legSpec.diagonalBracePoints = c.diagonalBracePoints;
        auto leg = MakeLeg(s.view, legSpec);
        EXPECT_NEAR(leg->Calc.GetValue(CLegDesignCalc::kDiagonalKlr), c.klr, 1e-6) << c.diagonal << c.stagger;
    }
}

TEST(LegDesignCalc, BracingFractionAtItsKnots)
{
    EXPECT_DOUBLE_EQ(BracingForceFraction(30), 0.015);
    EXPECT_DOUBLE_EQ(BracingForceFraction(60), 0.015);
    EXPECT_NEAR(BracingForceFraction(90), 0.019, 1e-15);
    EXPECT_DOUBLE_EQ(BracingForceFraction(135), 0.025);
    EXPECT_DOUBLE_EQ(BracingForceFraction(300), 0.025);
}

TEST(LegDesignCalc, RequiredStrengthOfOneRecordByHand)
{
    Sample s;
    LegSpec legSpec;
    legSpec.diagonalPattern = 9;
    legSpec.legRedundants = {"R2", "R2"};
    auto leg = MakeLeg(s.view, legSpec);
    CLegDesignCalc& c = leg->Calc;
    ASSERT_LT(c.GetValue(CLegDesignCalc::kLegKlr), 60.0);
    EXPECT_NEAR(c.GetValue(CLegDesignCalc::kDiagonalKlr), 76.5258522, 1e-6);
    const auto* l2 = c.GetLegRedundant(1);
    ASSERT_NE(l2, nullptr);
    // From end L2: nothing else meets there, share 1; Pr = 0.015 x 50 / sqrt(17/18).
    EXPECT_NEAR(l2->RequiredStrengthFrom, 0.7717436, 1e-6);
    // To end D2R: shares with L1 by |sin| x EA / 12L; 0.0172034 x 5 x 0.9718310 / 0.9397430.
    EXPECT_NEAR(l2->RequiredStrengthTo, 0.0889543, 1e-6);
    EXPECT_DOUBLE_EQ(l2->RequiredStrength, l2->RequiredStrengthFrom);
    // L1 starts at the top of leg "1", which braces nothing.
    EXPECT_EQ(c.GetLegRedundant(0)->RequiredStrengthFrom, 0.0);
}

TEST(LegDesignCalc, DiaphragmEndsAndZeroForcesTakeNoShare)
{
    Sample s;
    LegSpec legSpec;  // "Diagonal A With Diaphragm": D1 runs from D2R to D0
    legSpec.diagonalPattern = 0;
    auto leg = MakeLeg(s.view, legSpec);
    const auto* d1 = leg->Calc.GetDiagonalRedundant(1);
    ASSERT_NE(d1, nullptr);
    ASSERT_EQ(d1->MemberLabel, "D1");
    EXPECT_EQ(d1->Member->To, "D0");
    EXPECT_EQ(d1->RequiredStrengthTo, 0.0);
    EXPECT_GT(d1->RequiredStrengthFrom, 0.0);

    // Leg force 0: the final leg pass is skipped; the first designs stay.
    LegSpec zero = legSpec;
    zero.legForce = 0;
    auto other = MakeLeg(s.view, zero);
    const auto* l2 = other->Calc.GetLegRedundant(1);
    ASSERT_NE(l2, nullptr);
    EXPECT_EQ(l2->RequiredStrengthFrom, 0.0) << "never stored by a final pass";
    EXPECT_GT(l2->RequiredStrength, 0.0) << "its D2R end carries the diagonal's share";
    EXPECT_GT(other->Calc.GetDiagonalRedundant(1)->RequiredStrengthFrom, 0.0);
}

TEST(LegDesignCalc, EndsWithoutSineOrStiffnessTakeNothing)
{
    Sample s;
    auto leg = MakeLeg(s.view, LegSpec{});
    CLegDesignCalc& c = leg->Calc;
    c.BuildMembers();
    CLegPatternJointsAndMembers::MemberData along{"X9", "R", "L2", "L3", "", "", {0, 0, 4}, {0, 0, 2}};
    auto record = CLegDesignCalc::NewRedundant(along, "T1");
    c.DesignRedundant(*record, "R3");
    EXPECT_EQ(record->RequiredStrength, 0.0) << "lies along the leg: zero sine";
    EXPECT_TRUE(std::isfinite(record->RequiredStrength));
    CLegPatternJointsAndMembers::MemberData across{"X8", "R", "L2", "L9", "", "", {1, 1, 4}, {1.5, 1, 4}};
    auto bare = CLegDesignCalc::NewRedundant(across, "T1");
    c.DesignRedundant(*bare, "Nothing");
    EXPECT_EQ(c.LegFaceRequiredStrength(*bare), 0.0) << "no section: no stiffness at all";
    EXPECT_EQ(bare->Weight, 0.0);
    EXPECT_EQ(bare->RedundantLabel, "Nothing");
}

TEST(LegDesignCalc, XPairAndRecordOrder)
{
    // "Diagonal B With Diaphragm", 1 brace point: D0, D1 (the X pair), D2.
    for (const auto& [stress, kx] : {std::pair{StressMethodCode::ASCE10, 0.75}, std::pair{StressMethodCode::QVR1, 0.5}}) {
        Sample s;
        s.model->Stress = stress;
        CLegDesignModel view(*s.model);
        LegSpec legSpec;
        legSpec.diagonalRedundants = {"R3"};
        auto leg = MakeLeg(view, legSpec);
        const auto& list = (leg->Calc.BuildMembers(), leg->Calc.DiagonalRedundants());
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0]->MemberLabel, "D0");
        const auto& d1 = *list[1];
        EXPECT_EQ(d1.MemberLabel, "D1");
        EXPECT_EQ(d1.Count, 2);
        EXPECT_TRUE(d1.HasPartner());
        EXPECT_NEAR(d1.KzFactor, 0.5, 1e-12);
        EXPECT_NEAR(d1.KxFactor, kx, 1e-12);
        // The label list is shorter than the records: the rest get "Def".
        EXPECT_EQ(list[0]->RedundantLabel, "R3");
        EXPECT_EQ(list[1]->RedundantLabel, "Def");
        EXPECT_EQ(list[2]->RedundantLabel, "Def");
        // Without a partner the distances from the support decide.
        auto trial = CLegDesignCalc::NewRedundant(*d1.Member, "T1");
        trial->Section = d1.Section;
        trial->Length = d1.Length;
        CLegDesignCalc::CalculateRedundantSlenderness(*trial, stress);
        const double p = std::sqrt(77.0);  // |to| = top left diagonal
        const double q = std::sqrt(77.0) / 2;  // |from| = D2R, halfway down
        EXPECT_NEAR(trial->KzFactor, p / (p + q), 1e-9);
    }
}

TEST(LegDesignCalc, WorkerLoadOnlyOnFlatMembers)
{
    Sample s;
    LegSpec legSpec;
    legSpec.legPattern = 1;  // "Leg B": L2 runs across (flat) at D2R, L1 runs down
    auto leg = MakeLeg(s.view, legSpec);
    leg->Calc.BuildMembers();
    for (const auto& r : leg->Calc.LegRedundants()) {
        const double h = std::hypot(r->To.x - r->From.x, r->To.y - r->From.y);
        const double v = std::fabs(r->To.z - r->From.z);
        if (h > v)
            EXPECT_GT(r->WorkerLoadRatio, 0.0) << r->MemberLabel;
        else
            EXPECT_EQ(r->WorkerLoadRatio, 0.0) << r->MemberLabel;
    }
}

TEST(LegDesignCalc, SizingChoosesTheFirstAdequateRedundant)
{
    Sample s;
    LegSpec legSpec;
    legSpec.diagonalPattern = 9;
    auto leg = MakeLeg(s.view, legSpec);
    CLegDesignCalc& c = leg->Calc;
    c.BuildMembers();
    StringList labels;
    const double weight = c.SizeLegRedundants(labels, s.view.Redundants());
    // Def (L2x2x3/16, 2.44 lb/ft) is adequate for both short members: 2 faces x
    // (4.1533119 + 0.5) ft x 2.44 lb/ft x 1.15.
    ASSERT_EQ(labels, (StringList{"Def", "Def"}));
    EXPECT_NEAR(weight, 2 * (4.1533119 + 0.5) * 2.44 * 1.15, 1e-6);

    // Nothing adequate for the long member: the largest double, the labels so far.
    LegSpec tall = legSpec;
    tall.height = 400;
    auto big = MakeLeg(s.view, tall);
    big->Calc.BuildMembers();
    EXPECT_EQ(big->Calc.SizeLegRedundants(labels, s.view.Redundants()), DBL_MAX);
    EXPECT_TRUE(labels.empty());
}

TEST(LegDesignCalc, StepRedundantLabel)
{
    Sample s;  // redundants Def, R2, R3, R4
    struct Case {
        StringList before;
        int position;
        bool next;
        StringList after;
    };
    const Case cases[] = {
        {{}, 2, true, {"Def", "Def", "R2"}},
        {{"R2"}, 0, false, {"Def"}},
        {{"Def"}, 0, false, {"Def"}},
        {{"R4"}, 0, true, {"R4"}},
        {{"Zed", "R3"}, 0, true, {"Def", "R3"}},
        {{"R2", "R3"}, 1, true, {"R2", "R4"}},
    };
    for (const Case& c : cases) {
        StringList labels = c.before;
        StepRedundantLabel(s.view, c.position, labels, c.next);
        EXPECT_EQ(labels, c.after);
    }
}

TEST(LegDesignCalc, CopyAndSetText)
{
    Sample s;
    auto leg = MakeLeg(s.view, LegSpec{});
    leg->Calc.Silent = 1;
    leg->Calc.GetValue(CLegDesignCalc::kTotalWeight);
    CLegDesignCalc copy;
    copy.CopyFrom(leg->Calc);
    EXPECT_EQ(copy.Silent, 0);
    EXPECT_FALSE(copy.IsGeometryBuilt());
    EXPECT_EQ(copy.Owner, leg.get());
    EXPECT_DOUBLE_EQ(copy.GetValue(CLegDesignCalc::kTotalWeight), leg->Calc.GetValue(CLegDesignCalc::kTotalWeight));

    leg->Calc.SetText(CLegDesignCalc::kName, "T9");
    EXPECT_EQ(leg->Data.Name, "T9");
    EXPECT_EQ(leg->Calc.GetLegRedundant(1)->Member->To, "D2R");
    leg->Calc.SetText(CLegDesignCalc::kLegPatternName, "Leg B");
    EXPECT_TRUE(leg->Calc.LegRedundants().empty()) << "reset";
    EXPECT_EQ(leg->Calc.GetLegRedundant(1)->Member->To, "L2R") << "Leg B's L2 ends on the face";
}
