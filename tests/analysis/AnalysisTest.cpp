// The linear analysis on small models with answers known in closed form.
#include "analysis/Analysis.h"
#include "analysis/AnalysisJob.h"
#include "analysis/ResultSummaries.h"
#include "model/Worker.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Joint.h"
#include "model/JointLoad.h"
#include "model/Config.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/SectionV9.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/SmallModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

struct LoadedModel {
    std::unique_ptr<CModelData> model = std::make_unique<CModelData>();
    std::unique_ptr<CModelFile> file = std::make_unique<CModelFile>(model.get());
    std::vector<std::pair<ProgressLine, std::string>> lines;

    explicit LoadedModel(const std::string& text)
    {
        EXPECT_TRUE(file->LoadBytes(text, "test.quarb")) << file->GetLastError();
    }
    bool Run()
    {
        model->AnalysisEngine->Model = model.get();
        model->AnalysisEngine->RunAnalysis([this](const ProgressLine& line) { lines.emplace_back(line, line.Text); });
        return model->AnalysisEngine->ResultsValid.load() != 0;
    }
    CConfig* Config(int n) { return model->GetComponentConfiguration(n)->GetConfig(); }
    bool Logged(const std::string& text) const
    {
        for (const auto& l : lines)
            if (l.second == text) return true;
        return false;
    }
    std::string Log() const
    {
        std::string s;
        for (const auto& l : lines) s += l.second + "\n";
        return s;
    }
};

// A tripod: three pinned feet on a circle of radius 8 ft, apex 6 ft above the centre.
const char* kTripod = "QUARB Input File - Version 9\r\n"
                      "General Info = Tripod; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
                      "Analysis = Truss;\r\n"
                      "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
                      "Load Case = LC2; Angle = 0; Vel = 0;\r\n"
                      "Body = B1;\r\n"
                      "Joint = 1; ICD = 4; X = 8; Y = 0; Z = 0;\r\n"
                      "Joint = 2; ICD = 4; X = -4; Y = 6.92820323027551; Z = 0;\r\n"
                      "Joint = 3; ICD = 4; X = -4; Y = -6.92820323027551; Z = 0;\r\n"
                      "Joint = 4; ICD = 4; X = 0; Y = 0; Z = 6;\r\n"
                      "Member = L; IQ = 15; JtA = 1; JtB = 4;\r\n"
                      "Member = L; IQ = 15; JtA = 2; JtB = 4;\r\n"
                      "Member = L; IQ = 15; JtA = 3; JtB = 4;\r\n"
                      "Member Group = L; Section = L4x4x1/4; Mat = 1;\r\n"
                      "Support = 1; Type = Pin;\r\n"
                      "Support = 2; Type = Pin;\r\n"
                      "Support = 3; Type = Pin;\r\n"
                      "Joint Load = LC1; Joint = 4; FZ = -30;\r\n"
                      "Joint Load = LC2; Joint = 4; FX = 5;\r\n"
                      "Component Configuration = C1; Body = B1;";

} // namespace

TEST(Analysis, TripodForcesReactionsAndEquilibrium)
{
    ScopedFakeServices services;
    LoadedModel m(kTripod);
    ASSERT_TRUE(m.Run()) << m.Log();
    CConfig* config = m.Config(1);
    ASSERT_NE(config, nullptr);
    // Each leg is 10 ft long with sin = 0.6: a vertical load W puts W / (3 x 0.6) of
    // compression in each.
    for (int i = 1; i <= 3; ++i) {
        const CMember* leg = config->Members.Get(i);
        ASSERT_TRUE(leg->Forces);
        EXPECT_NEAR((*leg->Forces)[1]->Axial, -30.0 / 1.8, 1e-9) << i;
    }
    // The apex sinks by the shortening over sin: F L / (E A) / 0.6.
    const CMember* leg = config->Members.Get(1);
    const double EA = leg->MemberGroup->Material->E * leg->MemberGroup->Section->Area;
    const double shortening = (30.0 / 1.8) * 120.0 / EA;
    EXPECT_NEAR(config->Displacements.GetDisplacement(4, 1).dz, -shortening / 0.6, 1e-9);
    // Reactions balance the applied loads in both load cases.
    for (int lc = 1; lc <= 2; ++lc) {
        double fx = 0, fz = 0;
        for (const Reaction& r : config->Reactions.Reactions())
            if (r.LoadCase == lc) {
                fx += r.FX;
                fz += r.FZ;
            }
        const Equilibrium& applied = config->Equilibrium.Rows()[static_cast<std::size_t>(lc - 1)];
        EXPECT_NEAR(fx + applied.X, 0.0, 1e-9);
        EXPECT_NEAR(fz + applied.Z, 0.0, 1e-9);
    }
    EXPECT_NEAR(config->Equilibrium.Rows()[0].Z, -30.0, 1e-12);
    // Load case 2 carries the tower's own weight: every member's weight times its
    // dead load factor, lumped at the joints.
    double weight = 0.0;
    for (int i = 1; i <= 3; ++i) weight += config->Members.Get(i)->Weight;
    EXPECT_GT(weight, 0.0);
    EXPECT_NEAR(config->Equilibrium.Rows()[1].Z, -weight, 1e-12);
    EXPECT_TRUE(m.Logged("Analysis complete. Total Solutions = 2"));
    EXPECT_EQ(m.model->AnalysisEngine->Running.load(), 0);
    ASSERT_FALSE(services.events.raised.empty());
    EXPECT_EQ(services.events.raised.back().first, 2);
}

TEST(Analysis, ProgressLinesCarryTheirLevelAndColour)
{
    ScopedFakeServices services;
    LoadedModel m(kTripod);
    ASSERT_TRUE(m.Run()) << m.Log();
    auto find = [&m](const std::string& prefix) -> const ProgressLine* {
        for (const auto& line : m.lines)
            if (line.second.rfind(prefix, 0) == 0) return &line.first;
        return nullptr;
    };
    struct Case {
        const char* prefix;
        OutputLevel level;
        LineColour colour;
    };
    const Case cases[] = {
        {"Gathering model data.", OutputLevel::Minimum, LineColour::Black},
        {"  Creating matrices P[], K[], & X[].", OutputLevel::Normal, LineColour::Black},
        {"  Initializing arrays", OutputLevel::Verbose, LineColour::Black},
        {"Maximum force in dummy member", OutputLevel::Minimum, LineColour::Blue},
        {"Analysis complete.", OutputLevel::Minimum, LineColour::Black},
    };
    for (const Case& c : cases) {
        const ProgressLine* line = find(c.prefix);
        ASSERT_NE(line, nullptr) << c.prefix << "\n" << m.Log();
        EXPECT_EQ(line->Level, c.level) << c.prefix;
        EXPECT_EQ(line->Colour, c.colour) << c.prefix;
    }
}

TEST(Analysis, CantileverFrameTipDeflection)
{
    ScopedFakeServices services;
    LoadedModel m(kCantileverBeam);
    ASSERT_TRUE(m.Run()) << m.Log();
    CConfig* config = m.Config(1);
    const CMember* beam = config->Members.Get(1);
    const double E = beam->MemberGroup->Material->E;
    const double Ix = beam->MemberGroup->Section->Ix;
    // Bending about the section's x axis under a load along global Z: P L^3 / (3 E Ix).
    EXPECT_NEAR(config->Displacements.GetDisplacement(2, 1).dz, -1.0 * std::pow(120.0, 3) / (3 * E * Ix), 1e-9);
    // The fixed support carries the load and the moment P L.
    const Reaction* r = config->Reactions.FindReaction(1, 1);
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->FZ, 1.0, 1e-9);
    EXPECT_NEAR(std::fabs(r->MY), 120.0, 1e-9);
}

TEST(Analysis, TensionOnlyBraceDropsOutInCompression)
{
    ScopedFakeServices services;
    // A square frame 10 ft x 10 ft in the X-Z plane, pinned at the feet, braced by two
    // tension-only diagonals; a push along X puts one diagonal in tension and would
    // put the other in compression, so that one is removed.
    LoadedModel m(kTensionOnlyPanel);
    ASSERT_TRUE(m.Run()) << m.Log();
    CConfig* config = m.Config(1);
    const CMember* tension = config->Members.Get(4);    // 1 -> 3 stretches under the push
    const CMember* compression = config->Members.Get(5); // 2 -> 4 shortens
    // The removed diagonal keeps a nominal 0.01 in^2 in the stiffness, so it still
    // carries a little compression; the two together carry the shear:
    // (T - C) cos 45 = 10.
    const double t = (*tension->Forces)[1]->Axial;
    const double c = (*compression->Forces)[1]->Axial;
    EXPECT_TRUE(compression->Removed);
    EXPECT_LT(c, 0.0);
    EXPECT_LT(std::fabs(c), 0.01 * t);
    EXPECT_NEAR((t - c) / std::sqrt(2.0), 10.0, 1e-9);
    EXPECT_TRUE(m.Logged("  Tension only solution found for load case LC1."));
}

// A configuration that asks for a leg extension the body cannot take is not
// analysed as the bare body: the run fails, naming the leg, and keeps no results.
TEST(Analysis, AConfigurationWhoseLegCannotBeLaidIsNotAnalysed)
{
    ScopedFakeServices services;
    const std::string text = std::string(kTripod) +
                             "\r\nLeg = L10\r\n  Leg Height = 10\r\n  Leg Section = L4x4x1/4\r\n  Leg Material = 1\r\n"
                             "Component Configuration = C2; Body = B1; LEG1 = L10;";
    LoadedModel m(text);
    EXPECT_FALSE(m.Run());
    EXPECT_TRUE(m.Logged("    Error CG5 - Configuration 2:C2 LEG1 leg L10 cannot be attached - Jnt1 (top of leg "
                         "joint) was not found."))
        << m.Log();
    EXPECT_TRUE(m.Logged("Analysis Failed")) << m.Log();
    EXPECT_EQ(m.model->AnalysisComplete, 0);
}

TEST(Analysis, AStoppedRunFailsAndLeavesNoValidResults)
{
    ScopedFakeServices services;
    LoadedModel m(kTripod);
    ASSERT_TRUE(m.Run());
    // A stop requested before the run starts is not lost.
    m.model->AnalysisEngine->Interrupt = 1;
    m.model->AnalysisEngine->ClearInterruptOnStart = false;
    m.lines.clear();
    m.model->AnalysisEngine->RunAnalysis([&](const ProgressLine& line) { m.lines.emplace_back(line, line.Text); });
    EXPECT_EQ(m.model->AnalysisEngine->ResultsValid.load(), 0);
    EXPECT_TRUE(m.Logged("  Error - Analysis failed - user interupted.")) << m.Log();
    EXPECT_TRUE(m.Logged("Analysis Failed"));
    EXPECT_EQ(m.model->AnalysisEngine->Running.load(), 0);
}

TEST(Analysis, WorkerRunsAndStops)
{
    ScopedFakeServices services;
    LoadedModel m(kTripod);
    CWorker worker;
    std::mutex mutex;
    std::vector<std::string> lines;
    CModelData* model = m.model.get();
    const AnalysisSink sink = [&](const ProgressLine& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line.Text);
    };
    worker.Start([model, sink](std::stop_token stop) { RunAnalysisJob(model, sink, std::move(stop)); });
    ASSERT_TRUE(worker.WaitFor(std::chrono::seconds(30)));
    worker.Stop();
    EXPECT_EQ(m.model->AnalysisEngine->ResultsValid.load(), 1);
    EXPECT_FALSE(worker.IsRunning());
}

TEST(Analysis, AModelWithCheckerErrorsIsRefused)
{
    ScopedFakeServices services;
    // The tripod with joint 4 given twice: the model checker's JT7.
    std::string text = kTripod;
    const std::string joint4 = "Joint = 4; ICD = 4; X = 0; Y = 0; Z = 6;\r\n";
    text.insert(text.find(joint4), joint4);
    LoadedModel m(text);
    EXPECT_FALSE(m.Run());
    EXPECT_TRUE(m.Logged("Checking for errors"));
    EXPECT_TRUE(m.Logged("  Error - Analysis failed - errors detected.")) << m.Log();
    EXPECT_TRUE(m.Logged("Analysis Failed"));
    bool listed = false;
    for (const auto& line : m.lines)
        if (line.second.find("JT7") != std::string::npos && line.first.Level == OutputLevel::Minimum &&
            line.first.Colour == LineColour::Red)
            listed = true;
    EXPECT_TRUE(listed) << m.Log();
    // No result of a configuration was produced.
    EXPECT_TRUE(m.model->GetComponentConfiguration(1)->GetConfig()->Reactions.IsEmpty());
}

// Huge numbers overflow the solution: the run fails, names the load case and the
// first joint or member concerned, and leaves no valid results. A model file can
// no longer give them (the model reads no value beyond the input check's bounds),
// so they are put into the body's records as read.
TEST(Analysis, ANonFiniteSolutionFailsTheRun)
{
    struct Case {
        const char* what;
        std::function<void(CBody&)> set;
        const char* loadCase;
    };
    const auto load = [](CBody& body, const char* loadCase) -> CJointLoad& {
        for (const auto& each : body.JointLoads)
            if (each->JointLoad == loadCase && each->Joint == 4) return *each;
        throw std::logic_error("no such load");
    };
    const Case cases[] = {
        {"LC2 FZ = 1e308 in place of FX = 5",
         [&](CBody& b) {
             CJointLoad& l = load(b, "LC2");
             l.FX = 0.0;
             l.FZ = 1e308;
         },
         "LC2"},
        {"LC1 FZ = -1e308, FX = 1e308",
         [&](CBody& b) {
             CJointLoad& l = load(b, "LC1");
             l.FZ = -1e308;
             l.FX = 1e308;
         },
         "LC1"},
        {"joint 4 X = 1e308", [](CBody& b) { b.GetJoint(4)->X = 1e308; }, "LC1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedFakeServices services;
        LoadedModel m(kTripod);
        c.set(*m.model->Bodies.Get(1));
        EXPECT_FALSE(m.Run()) << m.Log();
        EXPECT_EQ(m.model->ResultsValid, 0);
        EXPECT_TRUE(m.Logged("Analysis Failed")) << m.Log();
        EXPECT_FALSE(m.Logged("Analysis complete.")) << m.Log();
        bool named = false;
        for (const auto& line : m.lines)
            if (line.second.rfind(std::string("  Error - Analysis failed - load case ") + c.loadCase + " gives ", 0) == 0 &&
                line.second.find("not finite") != std::string::npos &&
                (line.second.find("(joint ") != std::string::npos || line.second.find("(member ") != std::string::npos))
                named = true;
        EXPECT_TRUE(named) << m.Log();
        EXPECT_TRUE(m.Config(1)->Reactions.IsEmpty());
    }
}

TEST(Analysis, AFailedRunReportsItsOwnText)
{
    EXPECT_EQ(AnalysisFailureLine(std::make_exception_ptr(CQuarbError("Solver failed - zero pivot at joint 4."))),
              "Error - Solver failed - zero pivot at joint 4.");
    EXPECT_EQ(AnalysisFailureLine(std::make_exception_ptr(std::bad_alloc())), "Error - std::bad_alloc");
    EXPECT_EQ(AnalysisFailureLine(std::make_exception_ptr(42)), "Error - analysis failed - unhandled error");
}

// P, K and X are asked of the system in turn: the one it refuses is named in the
// trace with the bytes asked, the run fails with its memory message and nothing
// allocated before stays. (Sizes far beyond any address space, which the system
// refuses at once; the sanitizers' allocators stop the program on them instead.)
TEST(Analysis, AMatrixTheSystemRefusesIsNamedInTheTrace)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocators do not refuse an allocation";
#endif
    struct Case {
        int equations, halfBandwidth, loadCases;
        std::string trace;
    };
    const Case cases[] = {
        {1000000, 6, 1 << 30,
         "CAnalysis::AllocateP - could not allocate memory (columns) - 8589943189934600 bytes"},
        {1000000, 1 << 30, 1, "CAnalysis::AllocateK - could not allocate memory (columns) - 8589934592000000 bytes"},
    };
    for (const Case& c : cases) {
        ScopedFakeServices services;
        CAnalysis analysis;
        analysis.Threads = 1;
        analysis.EquationCount = c.equations;
        analysis.HalfBandwidth = c.halfBandwidth;
        analysis.LoadCaseCount = c.loadCases;
        std::string failure;
        try {
            analysis.AllocateP();
        } catch (const CQuarbError& e) {
            failure = e.what();
        }
        EXPECT_EQ(failure, "Analysis failed - could not allocate memory.");
        EXPECT_EQ(services.trace.lines, std::vector<std::string>{c.trace});
        EXPECT_EQ(analysis.P.Rows(), 0);
        EXPECT_FALSE(analysis.K.IsAllocated());
        EXPECT_EQ(analysis.X.Rows(), 0);
    }
}

// A run that ends without results (here a stop) clears the analysis-complete
// flag, so the summaries that read results list no rows instead of zeros.
TEST(Analysis, ARunThatEndsWithoutResultsLeavesNoSummaryRows)
{
    ScopedFakeServices services;
    LoadedModel m(kTripod);
    ASSERT_TRUE(m.Run());
    EXPECT_EQ(m.model->AnalysisComplete, 1);
    std::vector<FootingSummaryDataStruct> footings;
    m.model->GetFootingSummaryData(footings);
    ASSERT_FALSE(footings.empty());
    EXPECT_GT(footings.front().MaxCompression, 0.0);

    m.model->AnalysisEngine->Interrupt = 1;
    m.model->AnalysisEngine->ClearInterruptOnStart = false;
    EXPECT_FALSE(m.Run());
    EXPECT_EQ(m.model->AnalysisComplete, 0);
    footings.clear();
    m.model->GetFootingSummaryData(footings);
    EXPECT_TRUE(footings.empty());

    // The next complete run marks its results complete again.
    m.model->AnalysisEngine->ClearInterruptOnStart = true;
    ASSERT_TRUE(m.Run());
    EXPECT_EQ(m.model->AnalysisComplete, 1);
}
