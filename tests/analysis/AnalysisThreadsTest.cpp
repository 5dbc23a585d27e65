// The analysis on many threads gives what it gives on one: the same progress
// lines in the same order and the same bits in every result, for a tower whose
// tension-only bracing needs several trials in most of its 40 load cases.
#include "analysis/Analysis.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/JointLoad.h"
#include "model/Member.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/SyntheticTower.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Everything a run leaves behind, as bytes and lines.
struct RunRecord {
    std::vector<std::pair<int, std::string>> lines;
    std::vector<double> values;
    bool valid = false;
    int modelResultsValid = 0;
    int configurationsWithResults = 0;
    std::vector<std::string> output; // the model's own copy of the lines
};

RunRecord Analyse(const std::string& text, int threads, const std::function<void(CModelData&)>& change = {});
RunRecord Analyse(const SyntheticTowerOptions& options, int threads) { return Analyse(MakeSyntheticTower(options), threads); }

void Append(std::vector<double>& out, std::initializer_list<double> values) { out.insert(out.end(), values); }

// `change`, when given, changes the model as read before it is analysed.
RunRecord Analyse(const std::string& text, int threads, const std::function<void(CModelData&)>& change)
{
    ScopedFakeServices services;
    CModelData model;
    CModelFile file(&model);
    RunRecord record;
    EXPECT_TRUE(file.LoadBytes(text, "synthetic.quarb"));
    if (change) change(model);
    model.AnalysisEngine->Model = &model;
    model.AnalysisEngine->Threads = threads;
    model.AnalysisEngine->RunAnalysis([&record](const ProgressLine& line) {
        // The run time is the one line that may differ.
        if (line.Text.rfind("Analysis run time", 0) != 0)
            record.lines.emplace_back(static_cast<int>(line.Level) * 3 + static_cast<int>(line.Colour), line.Text);
    });
    record.valid = model.AnalysisEngine->ResultsValid.load() != 0;
    record.modelResultsValid = model.ResultsValid;
    record.output.assign(model.AnalysisOutput.begin(), model.AnalysisOutput.end());
    for (int c = 1; c <= model.ComponentConfigurationCount(); ++c)
        record.configurationsWithResults += model.GetComponentConfiguration(c)->GetConfig()->Reactions.IsEmpty() ? 0 : 1;
    for (int c = 1; c <= model.ComponentConfigurationCount(); ++c) {
        CConfig* config = model.GetComponentConfiguration(c)->GetConfig();
        for (int lc = 1; lc <= model.LoadCaseCount(); ++lc) {
            for (int j = 1; j <= config->JointCount(); ++j) {
                const CJoint* joint = config->Joints.Get(j);
                if (!joint) continue;
                const JointDisplacementStruct d = config->Displacements.GetDisplacement(joint->Joint, lc);
                Append(record.values, {d.dx, d.dy, d.dz, d.rx, d.ry, d.rz});
            }
            for (int m = 1; m <= config->MemberCount(); ++m) {
                const CMember* member = config->Members.Get(m);
                if (!member || !member->Forces || member->Forces->size() <= static_cast<std::size_t>(lc) ||
                    !(*member->Forces)[static_cast<std::size_t>(lc)])
                    continue;
                const MemberForce& f = *(*member->Forces)[static_cast<std::size_t>(lc)];
                Append(record.values, {f.Axial, f.Max, f.May, f.Mbx, f.Mby, f.Vax, f.Vay, f.Torsion});
                record.values.push_back(member->Removed);
            }
        }
        for (const Reaction& r : config->Reactions.Reactions())
            Append(record.values, {double(r.Joint), double(r.LoadCase), r.FX, r.FY, r.FZ, r.MX, r.MY, r.MZ});
        for (const Equilibrium& e : config->Equilibrium.Rows()) Append(record.values, {e.X, e.Y, e.Z, e.MX, e.MY, e.MZ});
    }
    return record;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

int Count(const RunRecord& r, const std::string& prefix)
{
    int n = 0;
    for (const auto& line : r.lines)
        if (line.second.rfind(prefix, 0) == 0) ++n;
    return n;
}

} // namespace

TEST(AnalysisThreads, TensionOnlyTowerOnEightThreadsEqualsOneBitForBit)
{
    ASSERT_TRUE(LoadReferenceData());
    for (bool frame : {false, true}) {
        SCOPED_TRACE(frame ? "frame" : "truss");
        SyntheticTowerOptions o;
        o.faceDivisions = 4;
        o.panels = 8;
        o.legs = 2;
        o.loadCases = 40;
        o.tensionOnly = true;
        o.frame = frame;
        const RunRecord one = Analyse(o, 1);
        const RunRecord eight = Analyse(o, 8);
        ASSERT_TRUE(one.valid);
        ASSERT_TRUE(eight.valid);
        // The tension-only iteration has real work: members leave and trials repeat.
        EXPECT_GT(Count(one, "  Tension only member stiffness changed"), 40);
        EXPECT_EQ(Count(one, "  Tension only solution found for load case"),
                  40 * CountSyntheticTower(o).configurations);
        EXPECT_EQ(one.lines, eight.lines);
        EXPECT_FALSE(one.values.empty());
        EXPECT_TRUE(SameBits(one.values, eight.values));
    }
}

// Small towers with many load cases and several configurations, and towers of
// over a thousand joints in one configuration, truss and frame, whose joint
// numbering and stiffness assembly are shared among the threads.
TEST(AnalysisThreads, LinearTowerOnEightThreadsEqualsOneBitForBit)
{
    ASSERT_TRUE(LoadReferenceData());
    struct Case {
        int faceDivisions, panels, legs, loadCases;
        bool frame;
    };
    const Case cases[] = {{4, 8, 2, 40, false}, {8, 32, 0, 3, false}, {8, 32, 0, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.faceDivisions << " divisions, " << c.panels << " panels, "
                                        << (c.frame ? "frame" : "truss"));
        SyntheticTowerOptions o;
        o.faceDivisions = c.faceDivisions;
        o.panels = c.panels;
        o.legs = c.legs;
        o.loadCases = c.loadCases;
        o.frame = c.frame;
        const RunRecord one = Analyse(o, 1);
        const RunRecord eight = Analyse(o, 8);
        ASSERT_TRUE(one.valid);
        EXPECT_EQ(one.lines, eight.lines);
        EXPECT_TRUE(SameBits(one.values, eight.values));
    }
}

// Configurations run side by side, but a failure reads as on one thread: the lines
// stop at the failed configuration and the ones after it (perhaps already analysed on
// another lane) have no results.
TEST(AnalysisThreads, AFailedConfigurationEndsTheRunAsOnOneThread)
{
    ASSERT_TRUE(LoadReferenceData());
    SyntheticTowerOptions o;
    o.faceDivisions = 4;
    o.panels = 4;
    o.bodies = 2;
    o.legs = 2;
    o.loadCases = 3;
    const std::string text = MakeSyntheticTower(o);
    // A load too large for the solution on the first body only: its two configurations
    // fail, and the second body's two, which another lane may have analysed, must not count.
    // No model file gives it (the model reads no load beyond the input check's bound):
    // it is put into the first LC2 joint load as read.
    const auto overflow = [](CModelData& model) {
        for (const auto& load : model.Bodies.Get(1)->JointLoads)
            if (load->JointLoad == "LC2") {
                load->FX = 1e308;
                return;
            }
        ADD_FAILURE() << "no LC2 joint load";
    };
    const RunRecord one = Analyse(text, 1, overflow);
    const RunRecord eight = Analyse(text, 8, overflow);
    EXPECT_FALSE(one.valid);
    EXPECT_FALSE(eight.valid);
    EXPECT_EQ(one.configurationsWithResults, 0);
    EXPECT_EQ(eight.configurationsWithResults, 0);
    EXPECT_EQ(one.modelResultsValid, eight.modelResultsValid);
    ASSERT_FALSE(one.lines.empty());
    EXPECT_EQ(one.lines.back().second, "Analysis Failed");
    EXPECT_EQ(one.lines, eight.lines);
    EXPECT_EQ(one.output, eight.output);
    EXPECT_TRUE(SameBits(one.values, eight.values));
}
