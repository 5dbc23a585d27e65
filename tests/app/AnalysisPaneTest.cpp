// The analysis pane without its window: runs fill the output through the
// inbox, the three output levels show exactly the lines of their levels, the
// level and Run on update are kept in the profile, updates re-run the checker,
// a stop keeps every line sent before it, and the tension-only question.
#include "app/AnalysisPane.h"

#include "app/Application.h"
#include "model/ModelData.h"
#include "modelfile/EditFileStruct.h"
#include "support/FakeServices.h"
#include "support/SmallModels.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace {

std::string WriteModel(const std::string& text)
{
    const auto path = TempPath("model.quarb");
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

const std::string kSample = std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb";

// Ticks the pane as its window would until the condition holds (30 s at most).
template <class Condition>
bool TickUntil(CAnalysisPaneModel& pane, Condition done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        pane.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pane.Tick();
    return true;
}

bool Shows(const CColorListModel& list, const std::string& text)
{
    for (const ColorListLine& line : list.Shown())
        if (line.Text == text) return true;
    return false;
}



} // namespace

TEST(AnalysisPane, LevelsCodesAndColours)
{
    struct Case {
        int code;
        OutputLevel level;
        LineColour colour;
    } cases[] = {
        {1162, OutputLevel::Minimum, LineColour::Black}, {1163, OutputLevel::Normal, LineColour::Black},
        {1164, OutputLevel::Verbose, LineColour::Black}, {1165, OutputLevel::Minimum, LineColour::Red},
        {1167, OutputLevel::Verbose, LineColour::Red},   {1169, OutputLevel::Normal, LineColour::Blue},
        {1170, OutputLevel::Verbose, LineColour::Blue},
    };
    for (const Case& c : cases) {
        OutputLevel level;
        LineColour colour;
        ASSERT_TRUE(AnalysisMessageStyle(c.code, level, colour)) << c.code;
        EXPECT_EQ(level, c.level) << c.code;
        EXPECT_EQ(colour, c.colour) << c.code;
    }
    OutputLevel level;
    LineColour colour;
    EXPECT_FALSE(AnalysisMessageStyle(1161, level, colour));
    EXPECT_FALSE(AnalysisMessageStyle(1171, level, colour));
    // COLORREF values: RGB(200, 0, 0) and RGB(0, 0, 200).
    EXPECT_EQ(AnalysisLineColour(LineColour::Black), 0u);
    EXPECT_EQ(AnalysisLineColour(LineColour::Red), 200u);
    EXPECT_EQ(AnalysisLineColour(LineColour::Blue), 200u * 65536u);
}

TEST(AnalysisPane, RunOnTheSampleTowerShowsExactlyTheLinesOfEachLevel)
{
    ScopedFakeServices services;
    CApplication app;
    ModelFileCheckResult check;
    ASSERT_TRUE(app.Open(kSample, check));
    CColorListOutput paneList;
    CAnalysisPaneModel pane(app, paneList);
    EXPECT_EQ(pane.OutputLevelIndex(), 1);

    ASSERT_TRUE(pane.StartAnalysis());
    EXPECT_FALSE(pane.CanRunAnalysis());
    EXPECT_TRUE(pane.CanStopAnalysis());
    EXPECT_FALSE(pane.CanRunModelChecker());
    ASSERT_TRUE(TickUntil(pane, [&] { return !pane.IsAnalysisRunning(); }));
    EXPECT_TRUE(pane.CanRunAnalysis());
    EXPECT_FALSE(pane.CanStopAnalysis());
    // The run's results reach the open model when its posted event is delivered.
    app.Updates().DeliverPosted();
    ASSERT_TRUE(app.HasAnalysisResults());

    // The kept lines are the run's; each level shows exactly those at or below it.
    const std::vector<ColorListLine> kept = pane.Output().Kept();
    ASSERT_GT(kept.size(), 20u);
    bool levels[3] = {false, false, false};
    for (const ColorListLine& line : kept) levels[line.Level] = true;
    EXPECT_TRUE(levels[0] && levels[1] && levels[2]);
    for (int level = 0; level <= 2; ++level) {
        SCOPED_TRACE(level);
        pane.SetOutputLevel(level);
        std::vector<std::string> expected;
        for (const ColorListLine& line : kept)
            if (line.Level <= level) expected.push_back(line.Text);
        std::vector<std::string> shown;
        for (const ColorListLine& line : pane.Output().Shown()) shown.push_back(line.Text);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(services.profile.GetInt("Analysis", "Output", -1), level);
    }
    // The summary lines are blue, in the pane's colour.
    bool blue = false;
    for (const ColorListLine& line : kept)
        if (line.Text.rfind("Maximum force in dummy member", 0) == 0) blue = line.Colour == 200u * 65536u;
    EXPECT_TRUE(blue);
    EXPECT_TRUE(Shows(pane.Output(), kept.back().Text));
}

TEST(AnalysisPane, LevelAndRunOnUpdateSurviveARestartAndAnEditRechecks)
{
    ScopedFakeServices services;
    CApplication app;
    ModelFileCheckResult check;
    ASSERT_TRUE(app.Open(kSample, check));
    {
        CColorListOutput paneList;
    CAnalysisPaneModel pane(app, paneList);
        pane.SetOutputLevel(2);
        pane.ToggleRunOnUpdate(); // on: checks at once
        EXPECT_TRUE(pane.RunOnUpdate());
        ASSERT_TRUE(TickUntil(pane, [&] { return !pane.IsCheckerRunning(); }));
        ASSERT_FALSE(pane.Output().Shown().empty());
    }
    EXPECT_EQ(services.profile.GetInt("ModelChecker", "RunOnUpdate", 0), 1);

    CColorListOutput paneList;
    CAnalysisPaneModel pane(app, paneList);
    EXPECT_EQ(pane.OutputLevelIndex(), 2);
    EXPECT_EQ(pane.Output().DisplayLevel(), 2);
    EXPECT_TRUE(pane.RunOnUpdate());
    // An edit (here: nothing but a rebuild) stops, clears and checks again.
    EditFileStruct edit;
    edit.LineType = EditOperation::RebuildOnly;
    ASSERT_TRUE(app.Document().EditFile(edit));
    ASSERT_TRUE(TickUntil(pane, [&] { return !pane.IsCheckerRunning(); }));
    ASSERT_FALSE(pane.Output().Shown().empty());
    const std::string last = pane.Output().Shown().back().Text;
    EXPECT_NE(last, "Model checker stopped.");

    // Turned off, an edit clears the list and starts nothing.
    pane.ToggleRunOnUpdate();
    ASSERT_TRUE(TickUntil(pane, [&] { return !pane.IsCheckerRunning(); }));
    ASSERT_TRUE(app.Document().EditFile(edit));
    EXPECT_FALSE(pane.IsCheckerRunning());
    pane.Tick();
    EXPECT_TRUE(pane.Output().Shown().empty());

    // A level out of range selects no entry and leaves the list at level 1.
    services.profile.WriteInt("Analysis", "Output", 5);
    pane.Close();
    CColorListOutput oddList;
    CAnalysisPaneModel odd(app, oddList);
    EXPECT_EQ(odd.OutputLevelIndex(), -1);
    EXPECT_EQ(odd.Output().DisplayLevel(), 1);
}

TEST(AnalysisPane, WithoutComponentConfigurationsRunIsDisabledAndSaysWhy)
{
    ScopedFakeServices services;
    CApplication app;
    const std::string path = WriteModel("QUARB Input File - Version 9\r\n"
                                        "General Info = T; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
                                        "Analysis = Truss;\r\n"
                                        "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
                                        "Body = B1;\r\n"
                                        "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;\r\n");
    ModelFileCheckResult check;
    ASSERT_TRUE(app.Open(path, check));
    CColorListOutput paneList;
    CAnalysisPaneModel pane(app, paneList);
    EXPECT_FALSE(pane.CanRunAnalysis());
    EXPECT_TRUE(pane.CanRunModelChecker());
    // Started anyway (as the document's run-and-wait would), it says why it ran nothing.
    ASSERT_TRUE(pane.StartAnalysis());
    ASSERT_TRUE(TickUntil(pane, [&] { return !pane.IsAnalysisRunning(); }));
    EXPECT_TRUE(Shows(pane.Output(), "Error - no configurations found"));
    std::filesystem::remove(path);
}

TEST(AnalysisPane, StopDuringACapacityVariationKeepsEveryLineAndReenablesRun)
{
    ScopedFakeServices services;
    CApplication app;
    // Three bars at a joint held sideways, their capacities varied by the random data.
    // Long enough that a busy machine cannot starve this thread until the run ends
    // (500 runs take well under half a second); the stop comes after 30 lines.
    const std::string text = ThreeBars("CVA = T; Runs = 20000; CVA Seed = 3;");
    const std::string path = WriteModel(text);
    ModelFileCheckResult check;
    ASSERT_TRUE(app.Open(path, check));
    app.Document().Model().AnalysisEngine->Threads = 1;
    CColorListOutput paneList;
    CAnalysisPaneModel pane(app, paneList);
    pane.SetOutputLevel(2);
    ASSERT_TRUE(pane.StartAnalysis());
    // Some runs go by, then Stop.
    ASSERT_TRUE(TickUntil(pane, [&] { return pane.Output().Kept().size() > 30 || !pane.IsAnalysisRunning(); }));
    ASSERT_TRUE(pane.IsAnalysisRunning()) << "the run ended before it could be stopped";
    pane.StopAnalysis();
    // No further tick: the stop itself applied the run's last lines.
    EXPECT_FALSE(pane.IsAnalysisRunning());
    EXPECT_TRUE(paneList.Lines().Inbox().Take().empty());
    EXPECT_TRUE(Shows(pane.Output(), "Error - Analysis failed - user interupted."));
    ASSERT_FALSE(pane.Output().Kept().empty());
    EXPECT_EQ(pane.Output().Kept().back().Text, "CVA Analysis Failed");
    EXPECT_TRUE(pane.CanRunAnalysis());
    std::filesystem::remove(path);
}

TEST(AnalysisPane, TensionOnlyQuestionYesRunsMoreAndNoFails)
{
    struct Case {
        MessageResult answer;
        bool solved;
    } cases[] = {{MessageResult::Yes, true}, {MessageResult::No, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solved);
        ScopedFakeServices services;
        CApplication app;
        const std::string path = WriteModel(kTensionOnlyPanel);
        ModelFileCheckResult check;
        ASSERT_TRUE(app.Open(path, check));
        // A question after every trial: the frame settles at its second.
        app.Document().Model().AnalysisEngine->TensionOnlyRunsPerQuestion = 1;
        services.messages.answers = {c.answer};
        CColorListOutput paneList;
    CAnalysisPaneModel pane(app, paneList);
        pane.SetOutputLevel(2);
        ASSERT_TRUE(pane.StartAnalysis());
        ASSERT_TRUE(TickUntil(pane, [&] { return !pane.IsAnalysisRunning(); }));
        const std::vector<std::string> texts = services.messages.Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], "A solution to the analysis could not be found after 1 runs. Would you like to try an "
                            "additional 1 runs?");
        app.Updates().DeliverPosted();
        EXPECT_EQ(app.HasAnalysisResults(), c.solved);
        EXPECT_EQ(Shows(pane.Output(), "  Tension only solution found for load case LC1."), c.solved);
        bool redFailure = false;
        for (const ColorListLine& line : pane.Output().Kept())
            if (line.Text == "  Error - Analysis failed - could not find tension only solution.")
                redFailure = line.Colour == AnalysisLineColour(LineColour::Red);
        EXPECT_EQ(redFailure, !c.solved);
        std::filesystem::remove(path);
    }
}

TEST(AnalysisPane, CheckerStepsNeverFollowTheLinesWrittenAfterThem)
{
    ScopedFakeServices services;
    CApplication app;
    ModelFileCheckResult check;
    ASSERT_TRUE(app.Open(kSample, check));
    CColorListOutput paneList;
    CAnalysisPaneModel pane(app, paneList);
    ASSERT_TRUE(pane.StartModelChecker());
    ASSERT_TRUE(TickUntil(pane, [&] { return !pane.IsCheckerRunning(); }));
    const std::vector<ColorListLine> result = pane.Output().Shown();
    ASSERT_FALSE(result.empty());
    // The posted step events arrive late; they change nothing now.
    for (int step = -1; step >= -6; --step) pane.OnUpdateMessage(EVENT_MESSAGE_CHECKERPROGRESS, step);
    ASSERT_EQ(pane.Output().Shown().size(), result.size());
    EXPECT_EQ(pane.Output().Shown().back().Text, result.back().Text);
    for (const ColorListLine& line : pane.Output().Shown()) EXPECT_NE(line.Text, "Checking configurations");

    // A later stop of the ended check says so, and the update that follows clears it.
    pane.StopModelChecker();
    ASSERT_EQ(pane.Output().Shown().size(), 1u);
    EXPECT_EQ(pane.Output().Shown()[0].Text, "Model checker stopped.");
    pane.OnUpdateMessage(EVENT_MESSAGE_UPDATE, 0);
    EXPECT_TRUE(pane.Output().Shown().empty());
}

TEST(AnalysisPane, ClosingDuringARunStopsItAndDropsItsLines)
{
    ScopedFakeServices services;
    CApplication app;
    ModelFileCheckResult check;
    ASSERT_TRUE(app.Open(kSample, check));
    CColorListOutput list;
    {
        CAnalysisPaneModel pane(app, list);
        ASSERT_TRUE(pane.StartAnalysis());
        // A line the run sent before the close and nobody applied yet.
        list.Posted().AddLine(ProgressLine{"Sent before the close", OutputLevel::Minimum, LineColour::Black});
        pane.Close();
        EXPECT_FALSE(app.IsAnalysisRunning());
        EXPECT_TRUE(pane.IsClosing());
        const std::size_t shown = list.Model().Shown().size();
        pane.Tick();
        EXPECT_EQ(list.Model().Shown().size(), shown);
        EXPECT_FALSE(pane.StartAnalysis());
        EXPECT_EQ(app.Updates().Slot(SLOT_ANALYSIS), nullptr);
        // A worker's late line goes nowhere.
        static_cast<IUpdateWindow&>(pane).OnUpdateMessage(EVENT_MESSAGE_UPDATE, 0);
    }
    EXPECT_EQ(list.Lines().Inbox().Take().size(), 0u);
}
