// The checker's list rules (headers, repeats, counts, the stop after more
// than 100 errors, a stop on request, failures), the worker, and the
// comparisons of every joint and member with every other.

#include "CheckerTestModel.h"

#include "checker/ModelChecker.h"
#include "model/Body.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "model/NumberText.h"
#include "model/UpdateEvents.h"
#include "model/Worker.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

namespace {

// Runs an action on one progress step of the error run.
class StepHook : public IEventService {
public:
    void RaiseUpdateEvent(UpdateEvent event, std::intptr_t param) override
    {
        if (event == EVENT_CHECKERPROGRESS) steps.push_back(static_cast<int>(param));
        if (event == EVENT_CHECKERPROGRESS && param == step && action) action();
    }
    std::intptr_t step = 0;
    std::function<void()> action;
    std::vector<int> steps;
};

class ScopedEvents {
public:
    explicit ScopedEvents(IEventService* events)
    {
        ServiceSet set = CurrentServices();
        set.events = events;
        previous_ = InstallServices(set);
    }
    ~ScopedEvents() { InstallServices(previous_); }

private:
    ServiceSet previous_;
};

// Waits for a flag another thread sets; false when it is not set in time, so a
// test that goes wrong fails instead of hanging.
bool WaitUntil(const std::atomic<bool>& flag, std::chrono::milliseconds timeout = std::chrono::seconds(30))
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!flag.load()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

StringList WithBodyLines(const StringList& extra, const StringList& tail = {})
{
    StringList lines;
    for (const std::string& line : CleanModelLines()) {
        if (line.rfind("Component Configuration", 0) == 0) lines.insert(lines.end(), extra.begin(), extra.end());
        lines.push_back(line);
    }
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// Joint lines with invalid labels 65001 and up, each at its own place.
StringList InvalidJoints(int count)
{
    StringList lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(Format("Joint = %d; ICD = 4; X = %d; Y = 50; Z = 50;", 65001 + i, i));
    return lines;
}

} // namespace

TEST(CheckerRules, RepeatsAreDroppedAndCountsFollowTheKindInTheText)
{
    ScopedFakeServices services;
    CModelChecker checker;
    checker.Report("  Error JT7 - Joint %d has been repeated.", 5);
    checker.Report("  Error JT7 - Joint %d has been repeated.", 5);
    checker.Report("  Warning SU2 - no supports found.");
    checker.Report("Run canceled.");
    EXPECT_EQ(checker.WarningList(), (StringList{"  Error JT7 - Joint 5 has been repeated.",
                                                 "  Warning SU2 - no supports found.", "Run canceled."}));
    EXPECT_EQ(checker.GetErrorCount(), 1);
    EXPECT_EQ(checker.GetWarningCount(), 1);
}

TEST(CheckerRules, WithoutModel)
{
    ScopedFakeServices services;
    CModelChecker checker;
    EXPECT_EQ(checker.GetErrors(), StringList{"Error - Invalid pointer to model."});
    EXPECT_FALSE(checker.ErrorsDone());
    EXPECT_EQ(checker.GetWarnings(), StringList{"Warning - Invalid pointer to model."});
    EXPECT_EQ(checker.GetErrorCount(), 0);
}

TEST(CheckerRules, BodyHeadersAndARepeatAcrossBodies)
{
    ScopedFakeServices services;
    CModelData model;
    StringList tail = {"Body = Second;", "Joint = 65001; ICD = 4; X = 1; Y = 1; Z = 1;",
                       "Joint = 70; ICD = 4; X = 2; Y = 1; Z = 1;", "Plate = 70, 71;", "Body = Third;",
                       "Joint = 65002; ICD = 4; X = 1; Y = 1; Z = 1;", "Component Configuration = C9; Body = Second;"};
    ReadCheckerModel(model, WithBodyLines({"Joint = 65001; ICD = 4; X = 9; Y = 9; Z = 9;"}, tail));
    EXPECT_EQ(model.GetCheckerErrors(),
              (StringList{"Body 1", "  Error JT2 - Invalid joint label 65001.",
                          // the same line again: dropped, and no header for it
                          "Body 2", "  Error PL1 - Joint 71 has not been defined.", "Body 3",
                          "  Error JT2 - Invalid joint label 65002."}));
    EXPECT_EQ(model.Checker->GetErrorCount(), 3);
}

TEST(CheckerRules, LegErrorsCarryNoBodyHeader)
{
    ScopedFakeServices services;
    CModelData model;
    ReadCheckerModel(model, WithBodyLines({}, {"Leg = LX"}));
    EXPECT_EQ(model.GetCheckerErrors(), (StringList{"  Error LG3 - Leg LX main leg section has not been defined.",
                                                    "  Error LG4 - Leg LX diagonal section has not been defined."}));
}

TEST(CheckerRules, ProgressStepsInOrder)
{
    ScopedFakeServices services;
    StepHook hook;
    ScopedEvents events(&hook);
    CModelData model;
    ReadCheckerModel(model, CleanModelLines());
    model.GetCheckerErrors();
    EXPECT_EQ(hook.steps, (std::vector<int>{-1, -2, -3, -4, -5, -6}));
    EXPECT_STREQ(GetCheckerProgressText(-4), "Checking bodies");
}

TEST(CheckerRules, ProgressStepsGoToTheSinkItIsHandedInsteadOfTheService)
{
    ScopedFakeServices services;
    StepHook hook;
    ScopedEvents events(&hook);
    CModelData model;
    ReadCheckerModel(model, CleanModelLines());
    std::vector<int> sunk;
    model.Checker->SetEventSink([&sunk](UpdateEvent event, std::intptr_t param) {
        if (event == EVENT_CHECKERPROGRESS) sunk.push_back(static_cast<int>(param));
    });
    model.GetCheckerErrors();
    model.Checker->SetEventSink(nullptr);
    EXPECT_EQ(sunk, (std::vector<int>{-1, -2, -3, -4, -5, -6}));
    EXPECT_TRUE(hook.steps.empty());
}

TEST(CheckerRules, MoreThanOneHundredErrorsStopTheRun)
{
    ScopedFakeServices services;
    CModelData model;
    ReadCheckerModel(model, WithBodyLines(InvalidJoints(150), {"Leg = LX"}));
    const StringList& errors = model.GetCheckerErrors();
    ASSERT_EQ(errors.size(), 103u);
    EXPECT_EQ(errors[0], "Body 1");
    EXPECT_EQ(errors[101], "  Error JT2 - Invalid joint label 65101.");
    EXPECT_EQ(errors[102], "Run stopped - excess errors detected.");
    EXPECT_EQ(model.Checker->GetErrorCount(), 101);
    EXPECT_TRUE(model.Checker->ErrorsDone());
}

TEST(CheckerRules, StopDuringBodiesIsCanceledAndRunsAgainNextTime)
{
    ScopedFakeServices services;
    CModelData model;
    StepHook hook;
    ScopedEvents events(&hook);
    hook.step = -4;
    hook.action = [&model] { model.Checker->bStopRun = 1; };
    ReadCheckerModel(model, WithBodyLines(InvalidJoints(3), {"Leg = LX"}));
    EXPECT_EQ(model.GetCheckerErrors(), StringList{"Run canceled."});
    EXPECT_FALSE(model.Checker->ErrorsDone());

    // The checker is left ready: warnings go to their own list...
    model.Checker->bStopRun = 0;
    model.GetCheckerWarnings();
    EXPECT_EQ(model.Checker->ErrorList(), StringList{"Run canceled."});
    // ...and the next request runs the error checks in full.
    hook.action = nullptr;
    const StringList& errors = model.GetCheckerErrors();
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[3], "  Error JT2 - Invalid joint label 65003.");
    EXPECT_EQ(errors[5], "  Error LG4 - Leg LX diagonal section has not been defined.");
}

TEST(CheckerRules, FailureBecomesAMessageAndTheChecksRunAgain)
{
    ScopedFakeServices services;
    CModelData model;
    StepHook hook;
    ScopedEvents events(&hook);
    hook.step = -5;
    hook.action = [] { throw CQuarbError("legs unreadable"); };
    ReadCheckerModel(model, WithBodyLines({"Joint = 65001; ICD = 4; X = 9; Y = 9; Z = 9;"}));
    EXPECT_EQ(model.GetCheckerErrors(),
              (StringList{"Body 1", "  Error JT2 - Invalid joint label 65001.", "  Error - legs unreadable"}));
    EXPECT_FALSE(model.Checker->ErrorsDone());
    hook.action = nullptr;
    EXPECT_EQ(model.GetCheckerErrors(), (StringList{"Body 1", "  Error JT2 - Invalid joint label 65001."}));
    EXPECT_TRUE(model.Checker->ErrorsDone());
    // Once done, the list is returned without new checks.
    hook.steps.clear();
    model.GetCheckerErrors();
    EXPECT_TRUE(hook.steps.empty());
}

TEST(CheckerRules, LimitChecksUseTheLimitConfigurationsOwnGroups)
{
    ScopedFakeServices services;
    CModelData model;
    // Configuration 2 is built from body 1 (Tower); body 2 (Other) holds a
    // tension-only group that the limit analysis of configuration 2 never meets.
    StringList lines = {"Analysis = Truss; Limit = T; Config = 2; LC = W;"};
    for (const std::string& line : WithBodyLines(
             {"Member Group = P; Section = L3-1/2x3-1/2x1/4; Mat = 1; Limit = 3;"},
             {"Body = Other;", "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 9;",
              "Member = T1; JtA = 1; JtB = 2;", "Member Group = T1; Section = L3-1/2x3-1/2x1/4; Mat = 1; TO = T;",
              "Component Configuration = C2; Body = Tower;"}))
        if (line != "Analysis = Truss;" && line != "Member Group = P; Section = L3-1/2x3-1/2x1/4; Mat = 1;")
            lines.push_back(line);
    ReadCheckerModel(model, lines);
    EXPECT_EQ(model.GetCheckerErrors(), StringList{});

    // The same model with configuration 1 built from Other.
    for (std::string& line : lines)
        if (line == "Component Configuration = C2; Body = Tower;") line = "Component Configuration = C2; Body = Other;";
    ReadCheckerModel(model, lines);
    EXPECT_EQ(model.GetCheckerErrors(),
              (StringList{"Configuration 2",
                          "  Error MG13 - Member group T1 is defined as tension only. This option is not allowed for a "
                          "Limit analysis.",
                          "  Error MG16 - At least one Member group must have a Limit curve specified."}));
}

// A body with corner joints but no face-centre joints beside them cannot take a leg
// extension: a configuration that asks for one in each quadrant names each leg and
// each attachment joint not found, an error that stops the analysis, instead of
// being analysed as the bare body. With the face-centre joints there the legs lay.
TEST(CheckerRules, ALegThatCannotBeAttachedIsAnErrorOfItsConfiguration)
{
    ScopedFakeServices services;
    const StringList leg = {"Leg = L10", "  Leg Height = 10", "  Leg Section = L3-1/2x3-1/2x1/2", "  Leg Material = 1",
                            "  Leg Diagonal Section = L3-1/2x3-1/2x1/4", "  Leg Diagonal Material = 1"};
    StringList lines = WithBodyLines({}, leg);
    lines.push_back("Component Configuration = L10-ALL; Body = Tower; LEG1 = L10; LEG2 = L10; LEG3 = L10; LEG4 = L10;");
    CModelData model;
    ReadCheckerModel(model, lines);
    StringList expected;
    for (int quadrant = 1; quadrant <= 4; ++quadrant)
        for (const char* joint : {"Jnt3 (left diagonal joint)", "Jnt4 (right diagonal joint)"})
            expected.push_back(Format("  Error CG5 - Configuration 2:L10-ALL LEG%d leg L10 cannot be attached - %s was "
                                      "not found.",
                                      quadrant, joint));
    EXPECT_EQ(model.GetCheckerErrors(), expected);
    // The configuration holds no leg member: it is not the tower its record describes.
    const CConfig* config = model.GetComponentConfigurationConfig(2);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->MemberMap.count("L10_L"), 0u);
    EXPECT_EQ(config->UnlaidLegs.size(), 8u);

    // A joint the record names that the body lacks is named by its label.
    for (std::string& line : lines)
        if (line.rfind("Component Configuration = L10-ALL", 0) == 0)
            line = "Component Configuration = L10-ALL; Body = Tower; LEG2 = L10, 2, 6, 40, 41;";
    ReadCheckerModel(model, lines);
    EXPECT_EQ(model.GetCheckerErrors(),
              (StringList{"  Error CG5 - Configuration 2:L10-ALL LEG2 leg L10 cannot be attached - Jnt3 (joint 40) was "
                          "not found.",
                          "  Error CG5 - Configuration 2:L10-ALL LEG2 leg L10 cannot be attached - Jnt4 (joint 41) was "
                          "not found."}));

    // The face-centre joints beside the corners let the legs lay.
    lines = WithBodyLines({"Joint = 21; ICD = 4; X = 0; Y = 5; Z = 0;", "Joint = 22; ICD = 4; X = 5; Y = 0; Z = 0;",
                           "Joint = 23; ICD = 4; X = 0; Y = -5; Z = 0;", "Joint = 24; ICD = 4; X = -5; Y = 0; Z = 0;"},
                          leg);
    lines.push_back("Component Configuration = L10-ALL; Body = Tower; LEG1 = L10; LEG2 = L10; LEG3 = L10; LEG4 = L10;");
    ReadCheckerModel(model, lines);
    EXPECT_EQ(model.GetCheckerErrors(), StringList{});
    config = model.GetComponentConfigurationConfig(2);
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->UnlaidLegs.empty());
    EXPECT_EQ(config->MemberMap.count("L10_L"), 1u);
}

TEST(CheckerRules, LimitCurveNumbersAndDummyGroups)
{
    ScopedFakeServices services;
    CModelData model;
    StringList lines = {"Analysis = Truss; Limit = T; Config = 1; LC = W;"};
    for (const std::string& line :
         WithBodyLines({"Member Group = P; Section = L3-1/2x3-1/2x1/4; Mat = 1; Limit = 61; MType = 7;",
                        "Member Group = Q; Section = L3-1/2x3-1/2x1/4; Mat = 1; MType = -4;"}))
        if (line != "Analysis = Truss;" && line != "Member Group = P; Section = L3-1/2x3-1/2x1/4; Mat = 1;")
            lines.push_back(line);
    ReadCheckerModel(model, lines);
    EXPECT_EQ(model.GetCheckerErrors(),
              (StringList{"Configuration 1", "  Error MG12 - Member group P has an invalid Limit curve 61.",
                          "  Error MG16 - Member group P is defined as a dummy member. Dummy members can not have a "
                          "Limit curve specified.",
                          "  Error MG14 - Member group Q is defined as hanger in cross arm. This option is not allowed "
                          "for a Limit analysis."}));
}

// ---------------------------------------------------------------- the worker

namespace {

class RecordingOutput : public IProgressOutput {
public:
    void Clear() override
    {
        std::lock_guard lock(mutex);
        lines.clear();
        colours.clear();
        ++clears;
    }
    void AddLine(const ProgressLine& line) override
    {
        std::lock_guard lock(mutex);
        lines.push_back(line.Text);
        colours.push_back(line.Colour);
    }
    StringList Lines()
    {
        std::lock_guard lock(mutex);
        return lines;
    }
    std::mutex mutex;
    StringList lines;
    std::vector<LineColour> colours;
    int clears = 0;
};

// A checker run on a worker of its own, as the application object starts it.
void StartChecker(CWorker& worker, CModelData& model, IProgressOutput* output)
{
    CModelChecker* checker = model.Checker.get();
    worker.Start([checker, output](std::stop_token stop) { checker->RunOnWorker(output, std::move(stop)); });
}

} // namespace

TEST(CheckerWorker, CleanModelShowsNoFinding)
{
    ScopedFakeServices services;
    RecordingOutput output;
    CModelData model;
    ReadCheckerModel(model, CleanModelLines());
    CWorker worker;
    StartChecker(worker, model, &output);
    ASSERT_TRUE(worker.WaitFor(std::chrono::seconds(30)));
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(output.Lines(), StringList{"No errors or warnings detected."});
    EXPECT_TRUE(model.Checker->ErrorsDone());
    EXPECT_TRUE(model.Checker->WarningsDone());
}

TEST(CheckerWorker, ErrorsAreShownAndWarningsNotChecked)
{
    ScopedFakeServices services;
    RecordingOutput output;
    CModelData model;
    ReadCheckerModel(model, WithBodyLines({"Joint = 65001; ICD = 4; X = 9; Y = 9; Z = 9;"}));
    CWorker worker;
    StartChecker(worker, model, &output);
    ASSERT_TRUE(worker.WaitFor(std::chrono::seconds(30)));
    EXPECT_EQ(output.Lines(), (StringList{"Body 1", "  Error JT2 - Invalid joint label 65001."}));
    EXPECT_FALSE(model.Checker->WarningsDone());
    // The analysis takes the list the worker left.
    EXPECT_EQ(model.Checker->GetErrorsForAnalysis(), (StringList{"Body 1", "  Error JT2 - Invalid joint label 65001."}));
}

TEST(CheckerWorker, StopLeavesTheCheckerReadyForTheAnalysis)
{
    ScopedFakeServices services;
    RecordingOutput output;
    StepHook hook;
    ScopedEvents events(&hook);
    CModelData model;
    ReadCheckerModel(model, WithBodyLines(InvalidJoints(2)));
    // Hold the worker in its first step until the stop has been asked for.
    std::atomic<bool> reached{false};
    std::atomic<bool> open{false};
    hook.step = -1;
    hook.action = [&open, &reached] {
        reached = true;
        WaitUntil(open);
    };
    CWorker worker;
    StartChecker(worker, model, &output);
    EXPECT_TRUE(worker.IsRunning());
    ASSERT_TRUE(WaitUntil(reached));
    std::thread release([&open] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        open = true;
    });
    EXPECT_TRUE(worker.Stop());
    release.join();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(output.Lines(), StringList{"Checking model for errors"});
    EXPECT_FALSE(worker.Stop());

    hook.action = nullptr;
    const StringList errors = model.Checker->GetErrorsForAnalysis();
    EXPECT_EQ(errors, (StringList{"Body 1", "  Error JT2 - Invalid joint label 65001.",
                                  "  Error JT2 - Invalid joint label 65002."}));
}

TEST(CheckerWorker, ModelDestroyedWhileItRuns)
{
    ScopedFakeServices services;
    RecordingOutput output;
    StepHook hook;
    ScopedEvents events(&hook);
    std::atomic<bool> reached{false};
    std::atomic<bool> open{false};
    hook.step = -1;
    hook.action = [&] {
        reached = true;
        WaitUntil(open);
    };
    std::thread release;
    {
        // The worker is declared after the model, so it stops before the model
        // goes, as the application object stops its workers before its document.
        auto model = std::make_unique<CModelData>();
        ReadCheckerModel(*model, WithBodyLines(InvalidJoints(40)));
        {
            CWorker worker;
            StartChecker(worker, *model, &output);
            ASSERT_TRUE(WaitUntil(reached));
            release = std::thread([&open] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                open = true;
            });
            // The worker's destructor stops the run held in its first step.
        }
        hook.action = nullptr;
    }
    release.join();
    // The run was stopped in its first step, before the model went: it had shown
    // only its first line, and nothing came after.
    EXPECT_EQ(output.Lines(), StringList{"Checking model for errors"});
}

TEST(CheckerWorker, LinesCarryTheirColours)
{
    ScopedFakeServices services;
    RecordingOutput output;
    CModelData model;
    ReadCheckerModel(model, WithBodyLines({"Joint = 65001; ICD = 4; X = 9; Y = 9; Z = 9;"}));
    CWorker worker;
    StartChecker(worker, model, &output);
    ASSERT_TRUE(worker.WaitFor(std::chrono::seconds(30)));
    // The body header is black, the finding red; nobody reads the texts for it.
    ASSERT_EQ(output.Lines(), (StringList{"Body 1", "  Error JT2 - Invalid joint label 65001."}));
    EXPECT_EQ(output.colours, (std::vector<LineColour>{LineColour::Black, LineColour::Red}));

    RecordingOutput clean;
    CModelData good;
    ReadCheckerModel(good, CleanModelLines());
    StartChecker(worker, good, &clean);
    ASSERT_TRUE(worker.WaitFor(std::chrono::seconds(30)));
    EXPECT_EQ(clean.Lines(), StringList{"No errors or warnings detected."});
    EXPECT_EQ(clean.colours, std::vector<LineColour>{LineColour::Black});
}

// ---------------------------------------------------------------- every joint with every other

namespace {

// The comparison as written in words: each joint against every later one,
// until the joint after which more than 100 errors are listed.
StringList RepeatedJointsByPairs(const CConfig& body)
{
    StringList lines;
    auto add = [&lines](const std::string& line) {
        if (lines.empty() || lines.back() != line) lines.push_back(line);
    };
    for (int i = 1; i <= body.Joints.Count() && lines.size() <= 100; ++i) {
        const CJoint* a = body.Joints.Get(i);
        for (int k = i + 1; k <= body.Joints.Count(); ++k) {
            const CJoint* b = body.Joints.Get(k);
            if (a->Joint == b->Joint)
                add(Format("  Error JT7 - Joint %d has been repeated.", a->Joint));
            else if (std::fabs(a->X - b->X) <= 0.001 && std::fabs(a->Y - b->Y) <= 0.001 &&
                     std::fabs(a->Z - b->Z) <= 0.001)
                add(Format("  Error JT8 - Joint %d and %d have the same coordinates.", a->Joint, b->Joint));
        }
    }
    return lines;
}

} // namespace

TEST(CheckerComparisons, HashedJointComparisonMatchesEveryPair)
{
    // Dense: many repeats, so the run stops after 100 errors. Sparse: a few
    // dozen repeats spread over the whole body.
    struct Scenario {
        int joints;
        int labels;
        int xCells, yCells, zCells;
    };
    for (const Scenario& scenario : {Scenario{3000, 2500, 10, 10, 10}, Scenario{2500, 65000, 30, 100, 100}}) {
        ScopedFakeServices services;
        CModelData model;
        CBody body;
        body.Model = &model;
        std::mt19937 random(12345);
        std::uniform_real_distribution<double> nudge(-0.0015, 0.0015);
        for (int i = 0; i < scenario.joints; ++i) {
            const int label = 1 + static_cast<int>(random() % static_cast<unsigned>(scenario.labels));
            body.AddJointLine(Format("Joint = %d; ICD = 4;", label), 1);
            CJoint* joint = body.Joints.Last();
            // Grid points 0.001 apart in X, so that many joints fall just
            // inside or just outside the tolerance of a neighbour; a few
            // without Z (the largest double) match only each other.
            joint->X = static_cast<int>(random() % static_cast<unsigned>(scenario.xCells)) * 0.001 +
                       (random() % 4 == 0 ? nudge(random) : 0.0);
            joint->Y = static_cast<int>(random() % static_cast<unsigned>(scenario.yCells)) * 0.5;
            joint->Z = (random() % 50 == 0) ? kMissingValue
                                            : static_cast<int>(random() % static_cast<unsigned>(scenario.zCells)) * 2.0;
        }
        CModelChecker& checker = *model.Checker;
        checker.CheckForErrors_Joints(&body);
        const StringList expected = RepeatedJointsByPairs(body);
        EXPECT_EQ(checker.WarningList(), expected) << scenario.joints;
        EXPECT_EQ(checker.GetErrorCount(), static_cast<int>(checker.WarningList().size()));
        EXPECT_GT(expected.size(), 20u);
    }
}

TEST(CheckerComparisons, MembersOnTheSamePairOfJoints)
{
    ScopedFakeServices services;
    CModelData model;
    ReadCheckerModel(model, WithBodyLines({"Member = P; JtA = 7; JtB = 5;", "Member = D; JtA = 6; JtB = 1;",
                                           "Member = P; JtA = 5; JtB = 7;"}));
    EXPECT_EQ(model.GetCheckerErrors(),
              (StringList{"Body 1", "  Error ME9 - Member D(1,6) has the same connecting joints as member D(6,1).",
                          "  Error ME9 - Member P(5,7) has the same connecting joints as member P(7,5).",
                          "  Error ME9 - Member P(5,7) has the same connecting joints as member P(5,7).",
                          "  Error ME9 - Member P(7,5) has the same connecting joints as member P(5,7)."}));
}

TEST(CheckerComparisons, RepeatedPanelMembersAboveFivePercent)
{
    // Panel 1 holds the shared edge 2-3 and 18 members 1-3; panel 2 holds the
    // shared edge and member 5-3: 1 repeated of 20 distinct is 5 percent.
    StringList lines = {"Body = Face;",
                        "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;",
                        "Joint = 2; ICD = 4; X = 10; Y = 0; Z = 0;",
                        "Joint = 3; ICD = 4; X = 10; Y = 0; Z = 10;",
                        "Joint = 4; ICD = 4; X = 0; Y = 0; Z = 10;",
                        "Joint = 5; ICD = 4; X = 20; Y = 0; Z = 0;",
                        "Joint = 6; ICD = 4; X = 20; Y = 0; Z = 10;",
                        "Member = E; JtA = 2; JtB = 3;",
                        "Member = F; JtA = 5; JtB = 3;",
                        "Wind Panel = 1, 2, 3, 4; Dir = T;",
                        "Wind Panel = 2, 5, 6, 3; Dir = T;"};
    for (int i = 0; i < 18; ++i) lines.push_back(Format("Member = D%d; JtA = 1; JtB = 3;", i));
    ScopedFakeServices services;
    CModelData model;
    ReadCheckerModel(model, lines);
    model.Checker->CheckForWarnings_RepeatedPanelMembers();
    EXPECT_EQ(model.Checker->WarningList(), StringList{});

    // A second shared edge: 2 repeated of 21.
    lines.push_back("Member = G; JtA = 3; JtB = 2;");
    ReadCheckerModel(model, lines);
    model.Checker->Reset();
    model.Checker->CheckForWarnings_RepeatedPanelMembers();
    EXPECT_EQ(model.Checker->WarningList(),
              StringList{"Warning WP11 - Repeated members in transverse wind panels exceed 5% (9.524%). Body 1 is "
                         "worst case."});
}
