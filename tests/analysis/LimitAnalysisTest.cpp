// The limit analysis against collapse loads known by hand, against the linear
// analysis, and through the rules of its run loop.
#include "LimitTestModel.h"

#include "analysis/BandMatrix.h"
#include "analysis/ResultData.h"
#include "model/Joint.h"
#include "model/Material.h"
#include "model/NumberText.h"
#include "model/SectionV9.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// A joint between two collinear vertical bars, pinned above and below and
// held sideways: a load up along Z stretches bar A and shortens bar B, so
// the pair carries at most A's tension plus B's compression capacity.
std::string ParallelBars(const std::string& options, const std::string& load = "FZ = 100; Inc = 0,0,1;")
{
    return LimitModelHeader("Analysis = Truss; Limit = T; Config = 1; LC = LC1; Options = " + options + ";") +
           Lines({"Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;",
                  "Body = B1;",
                  "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;",
                  "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;",
                  "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 20;",
                  "Member = A; IQ = 15; JtA = 1; JtB = 2;",
                  "Member = B; IQ = 15; JtA = 2; JtB = 3;",
                  "Member Group = A; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60;",
                  "Member Group = B; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60;",
                  "Support = 1; Type = Pin;",
                  "Support = 3; Type = Pin;",
                  "Support = 2; Type = SpecDef; TX = 0; TY = 0;",
                  "Joint Load = LC1; Joint = 2; " + load,
                  "Component Configuration = C1; Body = B1;"});
}

// Two bars from supports at (-10, 0, 0) and (10, 0, 0) to an apex at (0, 0, 10),
// held in Y: a downward load P puts P / sqrt(2) of compression in each bar, so
// the weaker bar (50 kips) yields first at P = 50 sqrt(2).
std::string TwoBarTruss(const std::string& options)
{
    return LimitModelHeader("Analysis = Truss; Limit = T; Config = 1; LC = LC1; Options = " + options + ";") +
           Lines({"Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;",
                  "Body = B1;",
                  "Joint = 1; ICD = 4; X = -10; Y = 0; Z = 0;",
                  "Joint = 2; ICD = 4; X = 10; Y = 0; Z = 0;",
                  "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 10;",
                  "Member = W; IQ = 15; JtA = 1; JtB = 3;",
                  "Member = S; IQ = 15; JtA = 2; JtB = 3;",
                  "Member Group = W; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,200;",
                  "Member Group = S; Section = L4x4x1/4; Mat = 1; Limit = 30,,80,200;",
                  "Support = 1; Type = Pin;",
                  "Support = 2; Type = Pin;",
                  "Support = 3; Type = SpecDef; TY = 0;",
                  "Joint Load = LC1; Joint = 3; FZ = -10; Inc = 0,0,1;",
                  "Component Configuration = C1; Body = B1;"});
}

} // namespace

TEST(LimitAnalysis, CollapseOfParallelBarsAndOfADeterminateTruss)
{
    ScopedFakeServices services;
    struct Case {
        std::string text;
        double collapse; // load factor at collapse by hand
    } cases[] = {
        {ParallelBars("1,0.1,0.01,10,500,0.01"), (60.0 + 50.0) / 100.0},
        {TwoBarTruss("1,0.5,0.01,10,500,0.01"), 50.0 * std::sqrt(2.0) / 10.0},
    };
    for (const Case& c : cases) {
        LimitTestModel m(c.text);
        ASSERT_TRUE(m.Run()) << m.Log();
        const double found = m.Engine().IncrementedLoadFactor;
        EXPECT_EQ(m.Engine().ConstantLoadFactor, 1.0) << found;
        // Within two stop increments plus the convergence below the collapse,
        // never above it by more than the convergence.
        EXPECT_LE(found, c.collapse * 1.01 + 1e-9) << m.Log();
        EXPECT_GE(found, c.collapse - 2 * 0.01 - 0.01 * c.collapse) << m.Log();
        EXPECT_TRUE(m.Logged(Format("Limit Analysis Complete - Load Factors = %f, %f", 1.0, found)));
        EXPECT_EQ(m.model->AnalysisComplete, 1);
        EXPECT_EQ(m.model->ResultsValid, 1);
        EXPECT_EQ(m.Engine().Running.load(), 0);
    }
}

TEST(LimitAnalysis, MembersCarryTheirCurveLoadsAndKeepTheirHistory)
{
    ScopedFakeServices services;
    LimitTestModel m(ParallelBars("1,0.1,0.01,10,500,0.01"));
    ASSERT_TRUE(m.Run()) << m.Log();
    CConfig* config = m.Config(1);
    const CMember* a = config->Members.Get(1);
    const CMember* b = config->Members.Get(2);
    ASSERT_TRUE(a->Forces && b->Forces);
    // The final run at the collapse factor: A at its tension capacity, B at its
    // compression capacity, both within the convergence.
    const double fa = (*a->Forces)[1]->Axial;
    const double fb = (*b->Forces)[1]->Axial;
    EXPECT_NEAR(fa, 60.0, 0.01 * 60.0 + 1e-6);
    EXPECT_NEAR(fb, -50.0, 0.01 * 50.0 + 1e-6);
    // Equilibrium of the loaded joint and of the whole.
    EXPECT_NEAR(fa - fb, 100.0 * m.Engine().IncrementedLoadFactor, 1e-6);
    EXPECT_NEAR(config->Equilibrium.Rows()[0].Z, 100.0 * m.Engine().IncrementedLoadFactor, 1e-9);
    // One history point per good run, in order of the load factor.
    ASSERT_TRUE(a->LimitHistory);
    ASSERT_FALSE(a->LimitHistory->empty());
    EXPECT_EQ(a->LimitHistory->front().LoadFactor, 1.0);
    for (std::size_t i = 1; i < a->LimitHistory->size(); ++i)
        EXPECT_GE((*a->LimitHistory)[i].LoadFactor, (*a->LimitHistory)[i - 1].LoadFactor);
    // The deflections of every good run, one pair each, found by joint.
    const CLimitDeflectionData& d = config->LimitDeflections;
    ASSERT_FALSE(d.IsEmpty());
    EXPECT_EQ(d.ConstantLoadFactors.size(), d.IncrementedLoadFactors.size());
    const JointDeflectionStruct* top = d.FindDeflection(d.ConstantLoadFactors.back(), d.IncrementedLoadFactors.back(), 2);
    ASSERT_NE(top, nullptr);
    EXPECT_GT(top->dz, 0.0);
    EXPECT_EQ(d.FindDeflection(d.ConstantLoadFactors.back(), d.IncrementedLoadFactors.back(), 7), nullptr);

    // A second analysis starts new histories instead of extending the first.
    const std::size_t points = a->LimitHistory->size();
    ASSERT_TRUE(m.Run()) << m.Log();
    ASSERT_TRUE(a->LimitHistory);
    EXPECT_EQ(a->LimitHistory->size(), points);
}
