// The limit analysis against collapse loads known by hand, against the linear
// analysis, and through the rules of its run loop.
#include "LimitTestModel.h"

#include "analysis/BandMatrix.h"
#include "analysis/ResultData.h"
#include "generation/DeadLoadData.h"
#include "model/Body.h"
#include "model/Joint.h"
#include "model/JointLoad.h"
#include "model/Material.h"
#include "model/NumberText.h"
#include "model/SectionV9.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Two bars from supports at (-10, 0, 0) and (10, 0, 0) to an apex at (0, 0, 10),
// held in Y: a downward load P puts P / sqrt(2) of compression in each bar, so
// the weaker bar (50 kips) yields first at P = 50 sqrt(2).
std::string TwoBarTruss(const std::string& options)
{
    return LimitModelHeader("Analysis = Truss; Limit = T; Config = 1; LC = LC1; Options = " + options + ";") +
           Lines({"Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;", "Body = B1;",
                  "Joint = 1; ICD = 4; X = -10; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 10; Y = 0; Z = 0;",
                  "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 10;", "Member = W; IQ = 15; JtA = 1; JtB = 3;",
                  "Member = S; IQ = 15; JtA = 2; JtB = 3;",
                  "Member Group = W; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,200;",
                  "Member Group = S; Section = L4x4x1/4; Mat = 1; Limit = 30,,80,200;", "Support = 1; Type = Pin;",
                  "Support = 2; Type = Pin;", "Support = 3; Type = SpecDef; TY = 0;",
                  "Joint Load = LC1; Joint = 3; FZ = -10; Inc = 0,0,1;", "Component Configuration = C1; Body = B1;"});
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
    // Equilibrium of the loaded joint and of the whole. The bars' own weight
    // (no DLF in a limit run) goes straight to the supports, so it is in the
    // applied-load total but not in the bars.
    double weight = 0.0;
    for (const CDeadLoad& e : config->GetDeadLoads().GetEntries()) weight += e.Weight;
    EXPECT_GT(weight, 0.1);
    EXPECT_NEAR(fa - fb, 100.0 * m.Engine().IncrementedLoadFactor, 1e-6);
    EXPECT_NEAR(config->Equilibrium.Rows()[0].Z, 100.0 * m.Engine().IncrementedLoadFactor - weight, 1e-9);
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
    const JointDeflectionStruct* top =
        d.FindDeflection(d.ConstantLoadFactors.back(), d.IncrementedLoadFactors.back(), 2);
    ASSERT_NE(top, nullptr);
    EXPECT_GT(top->dz, 0.0);
    EXPECT_EQ(d.FindDeflection(d.ConstantLoadFactors.back(), d.IncrementedLoadFactors.back(), 7), nullptr);

    // A second analysis starts new histories instead of extending the first.
    const std::size_t points = a->LimitHistory->size();
    ASSERT_TRUE(m.Run()) << m.Log();
    ASSERT_TRUE(a->LimitHistory);
    EXPECT_EQ(a->LimitHistory->size(), points);
}

namespace {

std::string ReadExample(const std::string& name)
{
    std::ifstream in(std::string(QUARB_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The sample with its ANALYSIS line replaced, every `from` text replaced by
// `to`, and `extra` inserted after the line that starts with `after`.
std::string EditedExample(const std::string& name, const std::string& analysis,
                          const std::vector<std::pair<std::string, std::string>>& replacements,
                          const std::string& after, const std::string& extra)
{
    std::string text = ReadExample(name);
    std::stringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("Analysis = ", 0) == 0) line = analysis;
        for (const auto& [from, to] : replacements)
            for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
                line.replace(at, from.size(), to);
        out += line + "\r\n";
        if (!after.empty() && line.rfind(after, 0) == 0) out += extra + "\r\n";
    }
    return out;
}

// Runs the model linearly and as a limit analysis that stops at factors (1, 1),
// then compares the limit load case's displacements, member forces, reactions
// and applied-load totals. `linearOnly` edits the linear model alone (a limit
// run leaves the load case's DLF out; the linear model states it as 1).
void ExpectLimitEqualsLinear(const std::string& name, const std::string& type, const std::string& loadCase,
                             const std::vector<std::pair<std::string, std::string>>& replacements,
                             const std::string& after, const std::string& extra,
                             const std::vector<std::pair<std::string, std::string>>& linearOnly = {})
{
    SCOPED_TRACE(name + " / " + loadCase);
    std::vector<std::pair<std::string, std::string>> linearEdits = replacements;
    linearEdits.insert(linearEdits.end(), linearOnly.begin(), linearOnly.end());
    LimitTestModel linear(EditedExample(name, "Analysis = " + type + ";", linearEdits, after, extra));
    ASSERT_TRUE(linear.Run()) << linear.Log();
    LimitTestModel limit(EditedExample(name,
                                       "Analysis = " + type + "; Limit = T; Config = 1; LC = " + loadCase +
                                           "; Options = 1,0.1,0.01,10,500,0.01,1;",
                                       replacements, after, extra));
    ASSERT_TRUE(limit.Run()) << limit.Log();
    EXPECT_TRUE(limit.Logged("Stopping analysis at Load Factor = 1.000000")) << limit.Log();
    EXPECT_TRUE(limit.Logged("Limit Analysis Complete - Load Factors = 1.000000, 1.000000"));

    int lc = 0;
    for (int i = 1; i <= linear.model->LoadCaseCount(); ++i)
        if (linear.model->GetLoadCaseLabel(static_cast<std::uint16_t>(i)) == loadCase) lc = i;
    ASSERT_GT(lc, 0);
    CConfig* a = linear.Config(1);
    CConfig* b = limit.Config(1);
    ASSERT_EQ(a->JointCount(), b->JointCount());
    double scale = 0.0;
    for (int i = 1; i <= a->JointCount(); ++i) {
        const JointDisplacementStruct d = a->Displacements.GetDisplacement(a->Joints.Get(i)->Joint, lc);
        scale = std::max({scale, std::fabs(d.dx), std::fabs(d.dy), std::fabs(d.dz)});
    }
    ASSERT_GT(scale, 0.0);
    for (int i = 1; i <= a->JointCount(); ++i) {
        const int label = a->Joints.Get(i)->Joint;
        const JointDisplacementStruct da = a->Displacements.GetDisplacement(label, lc);
        const JointDisplacementStruct db = b->Displacements.GetDisplacement(label, lc);
        EXPECT_NEAR(da.dx, db.dx, 1e-9 * scale) << label;
        EXPECT_NEAR(da.dy, db.dy, 1e-9 * scale) << label;
        EXPECT_NEAR(da.dz, db.dz, 1e-9 * scale) << label;
        EXPECT_NEAR(da.rx, db.rx, 1e-9 * scale) << label;
    }
    double forceScale = 0.0;
    for (int i = 1; i <= a->MemberCount(); ++i) {
        const CMember* m = a->Members.Get(i);
        if (m->Forces && (*m->Forces)[static_cast<std::size_t>(lc)])
            forceScale = std::max(forceScale, std::fabs((*m->Forces)[static_cast<std::size_t>(lc)]->Axial));
    }
    for (int i = 1; i <= a->MemberCount(); ++i) {
        const CMember* ma = a->Members.Get(i);
        const CMember* mb = b->Members.Get(i);
        const bool has = ma->Forces && (*ma->Forces)[static_cast<std::size_t>(lc)];
        ASSERT_EQ(has, mb->Forces && mb->Forces->size() > static_cast<std::size_t>(lc) &&
                           (*mb->Forces)[static_cast<std::size_t>(lc)])
            << ma->Member;
        if (!has) continue;
        const MemberForce& fa = *(*ma->Forces)[static_cast<std::size_t>(lc)];
        const MemberForce& fb = *(*mb->Forces)[static_cast<std::size_t>(lc)];
        EXPECT_NEAR(fa.Axial, fb.Axial, 1e-9 * forceScale) << ma->Member;
        EXPECT_NEAR(fa.Mbx, fb.Mbx, 1e-7 * forceScale) << ma->Member;
    }
    const Equilibrium& ea = a->Equilibrium.Rows()[static_cast<std::size_t>(lc - 1)];
    const Equilibrium& eb = b->Equilibrium.Rows()[static_cast<std::size_t>(lc - 1)];
    EXPECT_NEAR(ea.X, eb.X, 1e-9 * (1 + std::fabs(ea.X)));
    EXPECT_NEAR(ea.Y, eb.Y, 1e-9 * (1 + std::fabs(ea.Y)));
    EXPECT_NEAR(ea.Z, eb.Z, 1e-9 * (1 + std::fabs(ea.Z)));
    EXPECT_NEAR(ea.MX, eb.MX, 1e-9 * (1 + std::fabs(ea.MX)));
    for (const Reaction& r : a->Reactions.Reactions()) {
        if (r.LoadCase != lc) continue;
        const Reaction* s = b->Reactions.FindReaction(r.Joint, lc);
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(r.FZ, s->FZ, 1e-9 * (1 + std::fabs(r.FZ)));
        EXPECT_NEAR(r.FX, s->FX, 1e-9 * (1 + std::fabs(r.FX)));
    }
}

// The totals of the load case's applied loads in a linear run and in a limit
// run at factors (1, 1) of the same model: the limit run's dead loads carry no
// DLF, so Z differs by (DLF - 1) times the total dead weight, and X and Y agree.
void ExpectDeadLoadsWithoutDLF(const std::string& loadCase, double dlf,
                               const std::vector<std::pair<std::string, std::string>>& replacements,
                               const std::string& extra)
{
    SCOPED_TRACE(loadCase);
    const std::string name = "suspension-tower.quarb";
    LimitTestModel linear(EditedExample(name, "Analysis = Truss;", replacements, "Joint Load = ALL", extra));
    ASSERT_TRUE(linear.Run()) << linear.Log();
    LimitTestModel limit(EditedExample(name,
                                       "Analysis = Truss; Limit = T; Config = 1; LC = " + loadCase +
                                           "; Options = 1,0.1,0.01,10,500,0.01,1;",
                                       replacements, "Joint Load = ALL", extra));
    ASSERT_TRUE(limit.Run()) << limit.Log();
    int lc = 0;
    for (int i = 1; i <= linear.model->LoadCaseCount(); ++i)
        if (linear.model->GetLoadCaseLabel(static_cast<std::uint16_t>(i)) == loadCase) lc = i;
    ASSERT_GT(lc, 0);
    double weight = 0.0;
    for (const CDeadLoad& e : limit.Config(1)->GetDeadLoads().GetEntries())
        if (limit.Config(1)->GetJoint(e.Joint)) weight += e.Weight;
    ASSERT_GT(weight, 1.0);
    const Equilibrium& a = linear.Config(1)->Equilibrium.Rows()[static_cast<std::size_t>(lc - 1)];
    const Equilibrium& b = limit.Config(1)->Equilibrium.Rows()[static_cast<std::size_t>(lc - 1)];
    EXPECT_NEAR(b.X, a.X, 1e-9 * (1 + std::fabs(a.X)));
    EXPECT_NEAR(b.Y, a.Y, 1e-9 * (1 + std::fabs(a.Y)));
    EXPECT_NEAR(b.Z - a.Z, (dlf - 1.0) * weight, 1e-9 * weight);
}

} // namespace

// With start = stop = 1 an elastic limit run is the linear analysis of the load
// case with its DLF at 1: a truss tower with wind, V-string loads and directional
// dead loads, and a frame with plates. A load case whose DLF is 1 needs no edit;
// for the others the linear model states DLF = 1, and the difference from the
// unedited linear run is the dead weight times (DLF - 1).
TEST(LimitAnalysis, AnElasticRunAtFactorOneIsTheLinearAnalysis)
{
    ScopedFakeServices services;
    // The limit analysis refuses tension-only and hanger groups; both runs drop them.
    const std::vector<std::pair<std::string, std::string>> tower = {
        {" TO = T;", ""},
        {"MType = -4;", "MType = 4;"},
        {"Member Group = H20; Section", "Member Group = H20; Limit = 30,,100000,100000; Section"}};
    const auto extra = [](const std::string& lc) { return "Joint Load = " + lc + "; Joint = 30; FX = 0.2; Inc = 1,0,0;"; };
    struct Case {
        std::string loadCase;
        std::string line;  // its LOAD CASE line's ending with the DLF
        double dlf;
    } cases[] = {
        {"NESC C Ext", "", 1.0},
        {"Construction", "Vel = 30; DLF = 1.5;", 1.5},
        {"NESC B Heavy", "Vel = 40; DLF = 1.5;", 1.5},
        {"ASCE74 45 Deg", "Profile = WP-C; DLF = 1.1;", 1.1},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> asOne;
        if (!c.line.empty()) {
            std::string one = c.line;
            one.replace(one.find("DLF = "), std::string::npos, "DLF = 1;");
            asOne.push_back({c.line, one});
        }
        ExpectLimitEqualsLinear("suspension-tower.quarb", "Truss", c.loadCase, tower, "Joint Load = ALL",
                                extra(c.loadCase), asOne);
    }
    // A DLF of 1.5, and the directional dead loads' plain DLF of 0.
    ExpectDeadLoadsWithoutDLF("Construction", 1.5, tower, extra("Construction"));
    ExpectDeadLoadsWithoutDLF("Seismic Trans", 0.0, tower, extra("Seismic Trans"));
    ExpectLimitEqualsLinear(
        "frame-model.quarb", "Frame", "Deadend Ice",
        {{"Member Group = KNEE; Section", "Member Group = KNEE; Limit = 30,,100000,100000; Section"}}, "", "",
        {{"Vel = 40; DLF = 1.5;", "Vel = 40; DLF = 1;"}});
}

namespace {

// The "Beginning run" lines' load factors, in order.
std::vector<std::pair<double, double>> RunFactors(const LimitTestModel& m)
{
    std::vector<std::pair<double, double>> factors;
    for (const auto& l : m.lines) {
        int run = 0;
        double a = 0, b = 0;
        if (std::sscanf(l.second.c_str(), "  Beginning run %d - Load factors = %lf, %lf", &run, &a, &b) == 3)
            factors.emplace_back(a, b);
    }
    return factors;
}

std::vector<std::string> LinesStartingWith(const LimitTestModel& m, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const auto& l : m.lines)
        if (l.second.rfind(prefix, 0) == 0) found.push_back(l.second);
    return found;
}

} // namespace

TEST(LimitAnalysis, RunLoopHalvesTheIncrementDownToTheStopSize)
{
    ScopedFakeServices services;
    LimitTestModel m(ParallelBars("1,0.1,0.01,10,500,0.01"));
    ASSERT_TRUE(m.Run()) << m.Log();
    EXPECT_EQ(LinesStartingWith(m, " Solution not found - adjusting"),
              (std::vector<std::string>{" Solution not found - adjusting load factor increment to 0.050000",
                                        " Solution not found - adjusting load factor increment to 0.025000",
                                        " Solution not found - adjusting load factor increment to 0.012500",
                                        " Solution not found - adjusting load factor increment to 0.006250"}));
    // After each halving the last good state runs again, then the smaller step.
    const auto factors = RunFactors(m);
    ASSERT_GE(factors.size(), 3u);
    // The last trial at 1.1125 fails with the increment at 0.00625, not above
    // the stop size: the final run is made at the last good factors, unchecked.
    EXPECT_NEAR(factors[factors.size() - 2].second, 1.1125, 1e-12);
    EXPECT_NEAR(factors.back().second, 1.1, 1e-12);
    EXPECT_EQ(m.lines[m.lines.size() - 1].second.rfind("Analysis run time", 0), 0u);
    EXPECT_EQ(m.Count("  Restoring load factors to last good run"), 4);
    // Each halved step is tried from the restored state: 1.15, 1.125, 1.1125.
    for (double tried : {1.15, 1.125, 1.1125}) {
        bool seen = false;
        for (const auto& f : factors) seen = seen || std::fabs(f.second - tried) < 1e-9;
        EXPECT_TRUE(seen) << tried;
    }
    // One load level gets at most the maximum trial stiffnesses of runs.
    int sameLevel = 0, most = 0;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        sameLevel = i > 0 && factors[i] == factors[i - 1] ? sameLevel + 1 : 1;
        most = std::max(most, sameLevel);
    }
    EXPECT_LE(most, 11);
}

TEST(LimitAnalysis, AFirstRunThatCannotConvergeRestartsFromZeroLoad)
{
    ScopedFakeServices services;
    // Starting at twice the collapse load, the first level never converges.
    LimitTestModel m(ParallelBars("2.2,0.25,0.01,4,500,0.01", "FZ = 100; FX = 1; Inc = 0,0,1;"));
    ASSERT_TRUE(m.Run()) << m.Log();
    EXPECT_EQ(
        m.Count(" Solution not found at minimum load factor - setting constant and incremented load factors to zero"),
        1);
    const auto factors = RunFactors(m);
    // Four trials at (1, 2.2), then zero load, the constant factor up to 1 in
    // steps of the increment, then the incremented factor.
    ASSERT_GE(factors.size(), 10u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(factors[static_cast<std::size_t>(i)], std::make_pair(1.0, 2.2));
    const std::vector<std::pair<double, double>> expected = {{0, 0}, {0.25, 0}, {0.5, 0}, {0.75, 0}, {1, 0}, {1, 0.25}};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(factors[4 + i], expected[i]) << i;
    EXPECT_NEAR(m.Engine().IncrementedLoadFactor, 1.1, 0.03);
}

TEST(LimitAnalysis, StopAtLoadMultiplierAndTheRunCap)
{
    ScopedFakeServices services;
    {
        LimitTestModel m(ParallelBars("0.1,0.1,0.01,10,500,0.01,0.55"));
        ASSERT_TRUE(m.Run()) << m.Log();
        EXPECT_TRUE(m.Logged("  Stop at Load Multiplier   = 0.550000"));
        EXPECT_TRUE(m.Logged("Stopping analysis at Load Factor = 0.550000"));
        const auto factors = RunFactors(m);
        for (const auto& f : factors) EXPECT_LE(f.second, 0.55);
        EXPECT_EQ(factors.back(), std::make_pair(1.0, 0.55));
        EXPECT_EQ(factors[factors.size() - 2], std::make_pair(1.0, 0.55));
        EXPECT_TRUE(m.Logged("Limit Analysis Complete - Load Factors = 1.000000, 0.550000"));
    }
    {
        LimitTestModel m(ParallelBars("0.1,0.1,0.01,10,500,0.01"));
        ASSERT_TRUE(m.Run());
        EXPECT_FALSE(m.Logged("  Stop at Load Multiplier   = 0.000000"));
    }
    // Runs 1 and 2 are good, 2 lands on the stop value, 3 is the final run:
    // a cap of 3 runs is enough, a cap of 2 is not.
    struct Case {
        int cap;
        bool completes;
    } cases[] = {{3, true}, {2, false}};
    for (const Case& c : cases) {
        LimitTestModel m(ParallelBars(Format("0.1,0.1,0.01,10,%d,0.01,0.2", c.cap)));
        EXPECT_EQ(m.Run(), c.completes) << m.Log();
        EXPECT_EQ(m.Logged("  Error - Analysis failed - maximum number of runs exceeded."), !c.completes);
        EXPECT_EQ(m.model->AnalysisComplete, c.completes ? 1 : 0);
    }
}

TEST(LimitAnalysis, FailuresBeforeAnyRun)
{
    ScopedFakeServices services;
    struct Case {
        std::string from, to, error;
    } cases[] = {
        {"LC = LC1;", "LC = lc1;", "Analysis failed - Load case not found."},
        {"Inc = 0,0,1;", "Inc = 1,0,0;", "Analysis failed - incremented load not found."},
    };
    for (const Case& c : cases) {
        std::string text = ParallelBars("1,0.1,0.01,10,500,0.01");
        text.replace(text.find(c.from), c.from.size(), c.to);
        LimitTestModel m(text);
        EXPECT_FALSE(m.Run());
        EXPECT_TRUE(m.Logged("  Error - " + c.error)) << m.Log();
        EXPECT_TRUE(m.Logged("Analysis Failed"));
        EXPECT_TRUE(RunFactors(m).empty());
        EXPECT_EQ(m.Engine().Running.load(), 0);
        EXPECT_EQ(m.Engine().ResultsValid.load(), 0);
        // The limit branch raises the completion event whatever its outcome.
        ASSERT_FALSE(services.events.raised.empty());
        EXPECT_EQ(services.events.raised.back().first, 2);
    }
    // A stop before the first run, after a completed analysis: nothing of the
    // first stays marked complete or valid.
    LimitTestModel m(ParallelBars("1,0.1,0.01,10,500,0.01"));
    ASSERT_TRUE(m.Run());
    EXPECT_EQ(m.model->AnalysisComplete, 1);
    m.Engine().ClearInterruptOnStart = false;
    m.Engine().Interrupt = 1;
    EXPECT_FALSE(m.Run());
    EXPECT_TRUE(m.Logged("  Error - Analysis failed - user interupted."));
    EXPECT_TRUE(RunFactors(m).empty());
    EXPECT_EQ(m.model->AnalysisComplete, 0);
    EXPECT_EQ(m.Engine().ResultsValid.load(), 0);
    EXPECT_EQ(m.model->ResultsValid, 0);
}

// The configuration of COMPONENT CONFIGURATION record 1 is analysed even when
// record 3 was generated first (and so holds configuration slot 1).
TEST(LimitAnalysis, TheLimitConfigurationIsTheRecordNumber)
{
    ScopedFakeServices services;
    std::string text = ParallelBars("1,0.1,0.01,10,500,0.01");
    text += Lines({"Body = B2;", "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;",
                   "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;", "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 20;",
                   "Member = A; IQ = 15; JtA = 1; JtB = 2;", "Member = B; IQ = 15; JtA = 2; JtB = 3;",
                   "Member Group = A; Section = L4x4x1/4; Mat = 1; Limit = 30,,90,90;",
                   "Member Group = B; Section = L4x4x1/4; Mat = 1; Limit = 30,,90,90;", "Support = 1; Type = Pin;",
                   "Support = 3; Type = Pin;", "Support = 2; Type = SpecDef; TX = 0; TY = 0;",
                   "Joint Load = LC1; Joint = 2; FZ = 100; Inc = 0,0,1;", "Component Configuration = C2; Body = B2;",
                   "Component Configuration = C3; Body = B2;"});
    LimitTestModel m(text);
    CConfig* third = m.model->GetComponentConfigurationConfig(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(m.model->Configurations.Get(1), third);
    ASSERT_TRUE(m.Run()) << m.Log();
    EXPECT_NEAR(m.Engine().IncrementedLoadFactor, 1.1, 0.02);
    EXPECT_TRUE(m.Config(1)->Members.Get(1)->LimitHistory);
    EXPECT_FALSE(third->Members.Get(1)->LimitHistory);
}

TEST(LimitDeflectionData, PairsAndJointsNeverShareEntries)
{
    CRowMatrix X;
    X.Allocate(3 * 11 + 1, 2);
    std::vector<std::uint16_t> map(12, 0);
    for (int label = 1; label <= 11; ++label) {
        map[static_cast<std::size_t>(label)] = static_cast<std::uint16_t>(label);
        X(3 * (label - 1) + 3, 1) = label; // dz = the label
    }
    map[5] = 0; // not analysed
    CLimitDeflectionData d;
    // Label 1 at (1, 10.5) and label 11 at (1, 0.5) once gave the same key text.
    d.RecordDeflections(1, 1.0, 0.5, X, true, map);
    for (int label = 1; label <= 11; ++label) X(3 * (label - 1) + 3, 1) = 100 + label;
    d.RecordDeflections(1, 1.0, 10.5, X, true, map);
    ASSERT_NE(d.FindDeflection(1.0, 0.5, 11), nullptr);
    EXPECT_EQ(d.FindDeflection(1.0, 0.5, 11)->dz, 11.0);
    ASSERT_NE(d.FindDeflection(1.0, 10.5, 1), nullptr);
    EXPECT_EQ(d.FindDeflection(1.0, 10.5, 1)->dz, 101.0);
    EXPECT_EQ(d.FindDeflection(1.0, 0.5, 5), nullptr);
    EXPECT_EQ(d.FindDeflection(2.0, 0.5, 1), nullptr);
    // The same pair twice in a row records nothing; again later, the pair is
    // listed again and keeps its first entries.
    d.RecordDeflections(1, 1.0, 10.5, X, true, map);
    EXPECT_EQ(d.IncrementedLoadFactors, (std::vector<double>{0.5, 10.5}));
    d.RecordDeflections(1, 1.0, 0.5, X, true, map);
    EXPECT_EQ(d.IncrementedLoadFactors, (std::vector<double>{0.5, 10.5, 0.5}));
    EXPECT_EQ(d.FindDeflection(1.0, 0.5, 11)->dz, 11.0);
    // A column beyond X records nothing.
    d.RecordDeflections(2, 3.0, 3.0, X, true, map);
    EXPECT_EQ(d.ConstantLoadFactors.size(), 3u);
    d.Clear();
    EXPECT_TRUE(d.IsEmpty());
    EXPECT_EQ(d.FindDeflection(1.0, 0.5, 11), nullptr);
    EXPECT_EQ(d.LastIncrementedLoadFactor, -1.0);
}

// Every progress line of a limit analysis, with its code, against a file; the
// clock is injected so the run time reads the same every time. Set
// QUARB_UPDATE_GOLDEN=1 to write the file again after a deliberate change.
TEST(LimitAnalysis, ProgressLinesGolden)
{
    ScopedFakeServices services;
    LimitTestModel m(ParallelBars("1,0.05,0.02,3,500,0.01"));
    long long now = 1000;
    m.Engine().ClockMilliseconds = [&now] { return now += 250; };
    ASSERT_TRUE(m.Run()) << m.Log();
    const std::string path = std::string(QUARB_FIXTURES_DIR) + "/limit_progress.txt";
    if (std::getenv("QUARB_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << m.Log();
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(m.Log(), expected.str());
}

TEST(LimitAnalysis, StiffnessFactorsStayPositiveAndFinite)
{
    struct Case {
        double factor, load, axial, next;
    } cases[] = {
        {2.0, 30.0, -60.0, 1.0},  // the ordinary update
        {1.5, 50.0, 0.0, 1.5},    // no axial force: the factor stays
        {1.0, 0.0, 40.0, 1.0},    // a factor of 0 would take the member out
        {1.0, 1e308, 1e-10, 1.0}, // overflow
        {1.0, std::nan(""), 5.0, 1.0},
    };
    for (const Case& c : cases) EXPECT_EQ(UpdatedStiffnessFactor(c.factor, c.load, c.axial), c.next) << c.load;

    // A member without force whose curve asks for load at no deformation stays
    // out of convergence; its factor stays 1 and every result stays finite.
    ScopedFakeServices services;
    std::string text = ParallelBars("1,0.1,0.01,3,40,0.01");
    const std::string marker = "Support = 1; Type = Pin;";
    text.replace(text.find(marker), marker.size(),
                 Lines({"Joint = 4; ICD = 4; X = 10; Y = 0; Z = 10;", "Member = C; IQ = 15; JtA = 2; JtB = 4;",
                        "Member Group = C; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60;",
                        "Support = 4; Type = Pin;", marker}));
    LimitTestModel m(text);
    CConfig* config = m.Config(1);
    ASSERT_NE(config, nullptr);
    CMemberGroup* c = config->MemberGroups.Get(3);
    ASSERT_EQ(c->MemberGroup, "C");
    auto& curve = c->ScaledLimitCurve.Ensure();
    curve = {{0, -20, -0.2}, {0, -10, -0.1}, {0, 5, 0.0}, {0, 10, 0.1}, {0, 20, 0.2}};
    EXPECT_FALSE(m.Run());
    EXPECT_TRUE(m.Logged("  Error - Analysis failed - maximum number of runs exceeded.")) << m.Log();
    for (int i = 1; i <= 3; ++i) {
        const CMember* member = config->Members.Get(i);
        EXPECT_TRUE(std::isfinite(member->StiffnessFactor) && member->StiffnessFactor > 0.0) << i;
        ASSERT_TRUE(member->Forces) << i;
        EXPECT_TRUE(std::isfinite((*member->Forces)[1]->Axial)) << i;
    }
    EXPECT_EQ(config->Members.Get(3)->StiffnessFactor, 1.0);
}

// Histories and deflections are appended run by run: every run starts them
// afresh, whether the last one completed, failed or was stopped.
TEST(LimitAnalysis, EveryRunStartsItsHistoriesAfresh)
{
    ScopedFakeServices services;
    struct Case {
        const char* options;
        bool completes;
    } cases[] = {{"1,0.1,0.01,10,500,0.01", true}, {"1,0.1,0.01,10,8,0.01", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        LimitTestModel m(ParallelBars(c.options));
        EXPECT_EQ(m.Run(), c.completes) << m.Log();
        CConfig* config = m.Config(1);
        const CMember* a = config->Members.Get(1);
        ASSERT_TRUE(a->LimitHistory);
        const std::size_t points = a->LimitHistory->size();
        const std::size_t pairs = config->LimitDeflections.IncrementedLoadFactors.size();
        ASSERT_GT(points, 0u);
        ASSERT_GT(pairs, 0u);
        EXPECT_EQ(m.Run(), c.completes);
        ASSERT_TRUE(a->LimitHistory);
        EXPECT_EQ(a->LimitHistory->size(), points);
        EXPECT_EQ(config->LimitDeflections.IncrementedLoadFactors.size(), pairs);
    }
    // A stop before the first run, after a failed run, shows nothing of either.
    LimitTestModel m(ParallelBars("1,0.1,0.01,10,8,0.01"));
    EXPECT_FALSE(m.Run());
    ASSERT_TRUE(m.Config(1)->Members.Get(1)->LimitHistory);
    m.Engine().ClearInterruptOnStart = false;
    m.Engine().Interrupt = 1;
    EXPECT_FALSE(m.Run());
    EXPECT_FALSE(m.Config(1)->Members.Get(1)->LimitHistory);
    EXPECT_TRUE(m.Config(1)->LimitDeflections.IsEmpty());
}

// A member group with a limit curve (and a CVA curve) but no member has no
// length to scale its curve by; the runs analyse members, so it takes no part.
TEST(LimitAnalysis, AGroupWithACurveAndNoMemberTakesNoPart)
{
    ScopedFakeServices services;
    const std::string anchor = "Support = 1; Type = Pin;";
    const std::string empty = "Member Group = E; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60,1;\r\n";
    for (const char* kind : {"", " CVA = T; Runs = 3; CVA Seed = 11; Limit Seed = 7"}) {
        SCOPED_TRACE(kind);
        // The CVA options ride on the analysis line after the options list.
        const std::string options = std::string("1,0.1,0.01,10,500,0.01") + (*kind ? ";" : "") + kind;
        std::string withGroup = ParallelBars(options);
        withGroup.insert(withGroup.find(anchor), empty);
        std::string plain = ParallelBars(options);
        if (*kind) {
            // The plain model varies B with the same set, so both draw alike.
            const std::string b = "Member Group = B; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60;";
            for (std::string* text : {&withGroup, &plain})
                text->replace(text->find(b), b.size(),
                              "Member Group = B; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60,1;");
        }
        LimitTestModel with(withGroup);
        LimitTestModel without(plain);
        ASSERT_TRUE(with.Run()) << with.Log();
        ASSERT_TRUE(without.Run()) << without.Log();
        EXPECT_EQ(with.Engine().IncrementedLoadFactor, without.Engine().IncrementedLoadFactor);
        const auto& a = with.Config(1)->CVAList;
        const auto& b = without.Config(1)->CVAList;
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_TRUE(a[i]->Error.empty()) << a[i]->Error;
            EXPECT_EQ(a[i]->IncrementedLoadFactor, b[i]->IncrementedLoadFactor) << i;
        }
        EXPECT_EQ(a.empty(), *kind == 0);
    }
}

// A solution, force or convergence error that is not a number ends the run with
// a message naming the load factors and the joint or member, and keeps none of
// it: before, a not-a-number convergence error counted as converged.
TEST(LimitAnalysis, ANonFiniteRunEndsTheAnalysis)
{
    ScopedFakeServices services;
    // Two bars at 45 degrees with an overflowing push in X and Z: the solution
    // is infinite, and S's deformation is inf - inf; W has no curve, so before
    // only S was checked (and its error was not a number). No model file gives
    // such a push (the model reads no load beyond the input check's bound): it is
    // put into the body's joint load as read.
    std::string overflow = TwoBarTruss("2,0.5,0.01,10,500,0.01");
    const std::string w = "Member Group = W; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,200;";
    overflow.replace(overflow.find(w), w.size(), "Member Group = W; Section = L4x4x1/4; Mat = 1;");
    struct Case {
        std::string text;
        bool push;        // the overflowing push on joint 3
        bool nanCurve;    // group A's curve gives no number at any deformation
        std::string what; // the start of the named cause
    } cases[] = {
        {overflow, true, false, "  Error - Analysis failed - load factors 1.000000, 2.000000 give "},
        {ParallelBars("1,0.1,0.01,10,500,0.01"), false, true,
         "  Error - Analysis failed - load factors 1.000000, 1.000000 give a convergence error (member A) that is "
         "not finite."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LimitTestModel m(c.text);
        if (c.push) {
            CJointLoad& load = *m.model->Bodies.Get(1)->JointLoads.Get(1);
            load.FX = 1e308;
            load.FZ = 1e308;
            load.Inc[0] = 1;
        }
        CConfig* config = m.Config(1);
        ASSERT_NE(config, nullptr);
        if (c.nanCurve) {
            const double nan = std::nan("");
            config->MemberGroups.Get(1)->ScaledLimitCurve.Ensure() = {
                {0, nan, -0.2}, {0, nan, -0.1}, {0, nan, 0.0}, {0, nan, 0.1}, {0, nan, 0.2}};
        }
        EXPECT_FALSE(m.Run()) << m.Log();
        bool named = false;
        for (const auto& l : m.lines)
            if (l.second.rfind(c.what, 0) == 0 && l.second.find(" not finite.") != std::string::npos &&
                (l.second.find("(joint ") != std::string::npos || l.second.find("(member ") != std::string::npos))
                named = true;
        EXPECT_TRUE(named) << m.Log();
        EXPECT_FALSE(m.Logged("Analysis complete."));
        EXPECT_EQ(m.model->ResultsValid, 0);
        EXPECT_EQ(m.model->AnalysisComplete, 0);
        for (int i = 1; i <= config->MemberCount(); ++i) {
            const CMember* member = config->Members.Get(i);
            EXPECT_FALSE(member->LimitHistory) << i;
            if (member->Forces) {
                for (const auto& f : *member->Forces) EXPECT_FALSE(f && !std::isfinite(f->Axial)) << i;
            }
        }
        EXPECT_TRUE(config->LimitDeflections.IsEmpty());
    }
}
