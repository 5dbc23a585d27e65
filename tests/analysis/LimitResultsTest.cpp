// What the limit and CVA windows show, computed from a finished analysis:
// load history curves, the limit-curve dialog's curves, the CVA histogram.
#include "LimitTestModel.h"

#include "analysis/LimitResults.h"
#include "generation/Capacity.h"
#include "model/Body.h"
#include "model/Joint.h"
#include "model/Material.h"
#include "model/Random.h"
#include "model/RandomData.h"
#include "model/SectionV9.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FinishedLimit {
    ScopedFakeServices services;
    LimitTestModel m{ParallelBars("1,0.1,0.01,10,500,0.01")};
    FinishedLimit() { EXPECT_TRUE(m.Run()) << m.Log(); }
    CConfig& Config() { return *m.Config(1); }
    std::string GroupLine(int i) { return Config().MemberGroups.Get(i)->SourceLine; }
    std::string JointLine(int label)
    {
        return m.model->GetBody(1)->GetJoint(static_cast<std::uint16_t>(label))->SourceLine.str();
    }
};

} // namespace

TEST(LimitResults, LoadHistoryCurvesOfGroupsAndJoints)
{
    FinishedLimit f;
    CModelData& model = *f.m.model;
    const CMember* a = f.Config().Members.Get(1);
    ASSERT_TRUE(a->LimitHistory);

    // One curve per member of the selected groups, in line order.
    const auto members = LoadHistoryMemberCurves(model, 1, {f.GroupLine(2), f.GroupLine(1)});
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].Number, 1);
    EXPECT_EQ(members[1].Number, 2);
    ASSERT_EQ(members[1].Points.size(), a->LimitHistory->size());
    for (std::size_t i = 0; i < members[1].Points.size(); ++i)
        EXPECT_EQ(members[1].Points[i],
                  (LimitGraphPoint{(*a->LimitHistory)[i].LoadFactor, (*a->LimitHistory)[i].AxialForce}));
    EXPECT_LT(members[0].Points.back().y, 0.0); // B shortens
    // Another body, or a line the configuration does not hold, adds nothing.
    EXPECT_TRUE(LoadHistoryMemberCurves(model, 2, {f.GroupLine(1)}).empty());
    EXPECT_TRUE(LoadHistoryMemberCurves(model, 1, {"Member Group = Z;"}).empty());

    // A joint: one point per recorded pair, the chosen component.
    const CLimitDeflectionData& d = f.Config().LimitDeflections;
    for (const auto& [text, component] :
         {std::pair<const char*, LimitDisplacementComponent>{"Z", LimitDisplacementComponent::Z},
          {"Resultant", LimitDisplacementComponent::Resultant},
          {"X", LimitDisplacementComponent::X}}) {
        EXPECT_EQ(DisplacementComponentFromText(text), component);
        const auto joints = LoadHistoryJointCurves(model, 1, {f.JointLine(2)}, component);
        ASSERT_EQ(joints.size(), 1u);
        ASSERT_EQ(joints[0].Points.size(), d.IncrementedLoadFactors.size());
        for (std::size_t p = 0; p < d.IncrementedLoadFactors.size(); ++p) {
            const JointDeflectionStruct* j = d.FindDeflection(d.ConstantLoadFactors[p], d.IncrementedLoadFactors[p], 2);
            ASSERT_NE(j, nullptr);
            EXPECT_EQ(joints[0].Points[p].x, d.IncrementedLoadFactors[p]);
            EXPECT_EQ(joints[0].Points[p].y, component == LimitDisplacementComponent::X ? j->dx : std::fabs(j->dz));
        }
    }

    EXPECT_EQ(LoadHistoryCaption(model, 1, {f.GroupLine(1)}, "old"), "Limit Load History, Member Group A");
    EXPECT_EQ(LoadHistoryCaption(model, 1, {f.GroupLine(1), f.GroupLine(2)}, "old"), "Limit Load History");
    EXPECT_EQ(LoadHistoryCaption(model, 1, {"Member Group = Z;"}, "old"), "old");
    EXPECT_EQ(LoadHistoryCaption(model, 9, {f.GroupLine(1)}, "old"), "Limit Load History");
    const LimitGraphPoint point{1.25, -3.5};
    EXPECT_EQ(LoadHistoryPointCaption(true, &point), "Load History (Load Factor = 1.250000, Force = -3.500000)");
    EXPECT_EQ(LoadHistoryPointCaption(false, &point),
              "Load History (Load Factor = 1.250000, Displacement = -3.500000)");
    EXPECT_EQ(LoadHistoryPointCaption(true, nullptr), "Load History");
}

TEST(LimitResults, ShorteningCurvesAndCurveNumbers)
{
    struct ClassCase {
        int type, shapeClass;
    } classes[] = {{2, 0}, {5, 0}, {24, 0}, {6, 1}, {7, 2}, {8, 2}, {9, 2}, {25, 2}, {1, -1}, {23, -1}};
    for (const ClassCase& c : classes) EXPECT_EQ(LimitShapeClass(c.type), c.shapeClass) << c.type;

    // With no slenderness the curve is the table's A values times the area,
    // shifted so that its peak (class 0: k = 3, 34.958 ksi) is the capacity.
    double f[19];
    ComputeShorteningCurve(0, 2.0, 0.0, 50.0, f);
    EXPECT_NEAR(f[0], 2.0 * 5.078 + 50.0 - 2.0 * 34.958, 1e-12);
    EXPECT_NEAR(*std::max_element(f, f + 19), 50.0, 1e-12);
    EXPECT_NEAR(f[3], 50.0, 1e-12);
    // Slenderness beyond 300 gives the curve of 300.
    double at300[19], at450[19];
    ComputeShorteningCurve(2, 1.5, 300.0, 20.0, at300);
    ComputeShorteningCurve(2, 1.5, 450.0, 20.0, at450);
    for (int k = 0; k < 19; ++k) EXPECT_EQ(at300[k], at450[k]);

    struct NumberCase {
        std::vector<int> numbers;
        int common;
    } numbers[] = {{{3, 5}, -1}, {{0}, 0}, {{}, 0}, {{0, 3, 3}, 3}, {{3, 0, 5}, -1}, {{4, 0}, 4}};
    for (const NumberCase& c : numbers) EXPECT_EQ(CommonCurveNumber(c.numbers), c.common);
}

TEST(LimitResults, LimitCurveDialogCurvesOfAGroup)
{
    FinishedLimit f;
    CMemberGroup& a = *f.Config().MemberGroups.Get(1);
    // Its own curve 30 with its capacities 50 (compression) and 60 (tension).
    const auto compression = LimitCurveForGroup(a, 30, false);
    ASSERT_EQ(compression.size(), 3u); // the points at and below zero displacement
    EXPECT_EQ(compression.front().y, 50.0);
    EXPECT_EQ(compression[2], (LimitGraphPoint{0.0, -0.0}));
    const auto tension = LimitCurveForGroup(a, 30, true);
    ASSERT_EQ(tension.size(), 3u);
    EXPECT_EQ(tension[1].y, 60.0);
    // Elastic up to the capacity: 60 kips at 60 L / (A E).
    const double elastic = 60.0 * 10.0 * 12.0 / (a.Section->Area * a.Material->E);
    EXPECT_NEAR(tension[1].x, elastic, 1e-12);
    // Another catalogue curve, scaled to the same capacity.
    const auto other = LimitCurveForGroup(a, 3, true);
    ASSERT_FALSE(other.empty());
    for (const LimitGraphPoint& p : other) EXPECT_GE(p.x, 0.0);
    EXPECT_TRUE(LimitCurveForGroup(a, 0, true).empty());

    // The analytic curve starts at the origin and peaks at the compression capacity.
    const auto analytic = AnalyticShorteningCurve(a);
    ASSERT_EQ(analytic.size(), 20u);
    EXPECT_EQ(analytic[0], (LimitGraphPoint{0.0, 0.0}));
    double peak = 0.0;
    for (const LimitGraphPoint& p : analytic) peak = std::max(peak, p.y);
    EXPECT_NEAR(peak, 50.0, 1e-9);

    // The members' points of the limit analysis: B on the compression side.
    CModelData& model = *f.m.model;
    const auto b = LimitAnalysisPoints(model, 1, f.GroupLine(2), false);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(b[0].y, std::fabs((*f.Config().Members.Get(2)->Forces)[1]->Axial), 1e-12);
    EXPECT_TRUE(LimitAnalysisPoints(model, 1, f.GroupLine(2), true).empty());
    EXPECT_EQ(LimitAnalysisPoints(model, 1, f.GroupLine(1), true).size(), 1u);
    EXPECT_TRUE(LimitAnalysisPoints(model, 2, f.GroupLine(1), true).empty());
}

TEST(LimitResults, CVAHistogramOutlinesEveryValue)
{
    ScopedFakeServices services;
    CModelData model;
    CRandom& random = *model.RandomData;
    ASSERT_TRUE(random.ReadRandomData());
    for (int set = 1; set <= random.GetSetCount(); ++set) {
        const auto outline = CVAHistogramOutline(random, set);
        ASSERT_EQ(outline.size(), 60u);
        double total = 0.0;
        for (std::size_t i = 0; i < outline.size(); i += 4) {
            EXPECT_EQ(outline[i].y, 0.0);
            EXPECT_EQ(outline[i + 1].y, outline[i + 2].y);
            EXPECT_EQ(outline[i].x, outline[i + 1].x);
            total += outline[i + 1].y;
        }
        EXPECT_EQ(total, random.GetSet(set)->GetValueCount()) << set;
    }
    EXPECT_TRUE(CVAHistogramOutline(random, 0).empty());
    EXPECT_TRUE(CVAHistogramOutline(random, random.GetSetCount() + 1).empty());
}

// Joint rows plot the limit configuration's own joints: a row of another body
// whose label the configuration also holds plots nothing, not the
// configuration's joint of that label.
TEST(LimitResults, JointRowsOfAnotherBodyPlotNothing)
{
    ScopedFakeServices services;
    std::string text = ParallelBars("1,0.1,0.01,10,500,0.01");
    text += Lines({"Body = B2;", "Joint = 1; ICD = 4; X = 5; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 5; Y = 0; Z = 10;",
                   "Joint = 3; ICD = 4; X = 5; Y = 0; Z = 20;", "Member = A; IQ = 15; JtA = 1; JtB = 2;",
                   "Member = B; IQ = 15; JtA = 2; JtB = 3;",
                   "Member Group = A; Section = L4x4x1/4; Mat = 1; Limit = 30,,90,90;",
                   "Member Group = B; Section = L4x4x1/4; Mat = 1; Limit = 30,,90,90;", "Support = 1; Type = Pin;",
                   "Support = 3; Type = Pin;", "Support = 2; Type = SpecDef; TX = 0; TY = 0;",
                   "Component Configuration = C2; Body = B2;"});
    LimitTestModel m(text);
    ASSERT_TRUE(m.Run()) << m.Log();
    CModelData& model = *m.model;
    const std::string own = model.GetBody(1)->GetJoint(2)->SourceLine.str();
    const std::string other = model.GetBody(2)->GetJoint(2)->SourceLine.str();
    ASSERT_NE(own, other);
    const auto curves = LoadHistoryJointCurves(model, 1, {own}, LimitDisplacementComponent::Z);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_FALSE(curves[0].Points.empty());
    EXPECT_TRUE(LoadHistoryJointCurves(model, 2, {other}, LimitDisplacementComponent::Z).empty());
    // A row is read in the body it belongs to.
    EXPECT_TRUE(LoadHistoryJointCurves(model, 2, {own}, LimitDisplacementComponent::Z).empty());
    EXPECT_TRUE(LoadHistoryJointCurves(model, 1, {other}, LimitDisplacementComponent::Z).empty());
}
