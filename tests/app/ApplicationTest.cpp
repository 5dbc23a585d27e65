// The application object: a refused open loses nothing, and the workers it owns
// are stopped before the model they read is replaced or destroyed.
#include "app/Application.h"

#include "checker/ModelChecker.h"
#include "model/ModelData.h"
#include "model/UpdateEvents.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

// A copy of a sample tower.
std::filesystem::path CopyExample(const char* name)
{
    const auto path = TempPath(name);
    std::filesystem::copy_file(std::filesystem::path(QUARB_EXAMPLES_DIR) / name, path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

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

// Holds the checker inside its first step until released, so a test can act
// while a run is under way: the checker posts each step to the application's
// update manager, whose post notifier runs on the checker's thread.
class HeldChecker {
public:
    void Hold()
    {
        reached = true;
        WaitUntil(released);
    }
    std::atomic<bool> reached{false};
    std::atomic<bool> released{false};
};

class NullOutput : public IProgressOutput {
public:
    void Clear() override {}
    void AddLine(const ProgressLine&) override { ++lines; }
    std::atomic<int> lines{0};
};

} // namespace

TEST(Application, AFailedOpenLosesNothingAndSaveKeepsTheFile)
{
    ScopedFakeServices services;
    const auto path = CopyExample("suspension-tower.quarb");
    CApplication app;
    ModelFileCheckResult check;
    ASSERT_TRUE(app.Open(path.string(), check));
    // The user's file as the program writes it.
    ASSERT_TRUE(app.Save(path.string()));
    const std::string before = ReadBytes(path);
    ASSERT_GT(before.size(), 20000u);
    const int bodies = app.Document().File().BodySetCount();
    const std::size_t joints = app.Document().File().GetBodyData(1)->Lists[0].size();
    const int loadCases = app.Document().Model().LoadCaseCount();

    const auto empty = TempPath("empty.quarb");
    std::ofstream(empty, std::ios::binary).close();
    for (const std::string& refused : {std::string("/nonexistent/folder/model.quarb"), empty.string(),
                                       std::string("/nonexistent/model.txt")}) {
        ModelFileCheckResult failed;
        EXPECT_FALSE(app.Open(refused, failed)) << refused;
        EXPECT_EQ(app.Document().GetPathName(), path.string());
        EXPECT_EQ(app.Document().Model().LoadCaseCount(), loadCases);
        ASSERT_EQ(app.Document().File().BodySetCount(), bodies);
        EXPECT_EQ(app.Document().File().GetBodyData(1)->Lists[0].size(), joints);
    }
    ASSERT_TRUE(app.Save(app.Document().GetPathName()));
    const std::string after = ReadBytes(path);
    EXPECT_TRUE(after == before) << "the file now holds " << after.size() << " bytes instead of " << before.size();
    std::filesystem::remove(path);
    std::filesystem::remove(empty);
}

TEST(Application, OpeningStopsARunningCheckerFirst)
{
    ScopedFakeServices services;
    const auto path = CopyExample("frame-model.quarb");
    CApplication app;
    ModelFileCheckResult check;
    ASSERT_TRUE(app.Open(path.string(), check));
    HeldChecker hold;
    app.Updates().SetPostNotifier([&hold] { hold.Hold(); });
    NullOutput output;
    ASSERT_TRUE(app.RunChecker(&output));
    ASSERT_TRUE(WaitUntil(hold.reached));
    // The stop reaches the checker once it leaves the held step.
    std::thread release([&hold] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        hold.released = true;
    });
    EXPECT_TRUE(app.Open(path.string(), check));
    release.join();
    app.Updates().SetPostNotifier(nullptr);
    EXPECT_FALSE(app.IsCheckerRunning());
    EXPECT_FALSE(app.CheckerWorker().HasThread());
    std::filesystem::remove(path);
}

TEST(Application, ClosingDuringARunStopsItFirst)
{
    ScopedFakeServices services;
    const auto path = CopyExample("suspension-tower.quarb");
    for (int run = 0; run < 2; ++run) {
        auto app = std::make_unique<CApplication>();
        ModelFileCheckResult check;
        ASSERT_TRUE(app->Open(path.string(), check));
        NullOutput output;
        if (run == 0)
            ASSERT_TRUE(app->RunAnalysis([](const ProgressLine&) {}));
        else
            ASSERT_TRUE(app->RunChecker(&output));
        app.reset();
    }
    std::filesystem::remove(path);
}

TEST(Application, OneWorkerRunsAtATime)
{
    ScopedFakeServices services;
    const auto path = CopyExample("suspension-tower.quarb");
    CApplication app;
    ModelFileCheckResult check;
    ASSERT_TRUE(app.Open(path.string(), check));
    NullOutput output;
    ASSERT_TRUE(app.RunChecker(&output));
    ASSERT_TRUE(app.RunAnalysis([](const ProgressLine&) {}));
    EXPECT_FALSE(app.CheckerWorker().HasThread());
    ASSERT_TRUE(app.AnalysisWorker().WaitFor(std::chrono::seconds(60)));
    // The results reach the open model at their hand-over on this thread.
    app.Updates().DeliverPosted();
    EXPECT_EQ(app.Document().Model().AnalysisEngine->ResultsValid.load(), 1);
    EXPECT_TRUE(app.HasAnalysisResults());
    // A late analysis-complete after the model was replaced finds no results.
    ASSERT_TRUE(app.Open(path.string(), check));
    EXPECT_FALSE(app.HasAnalysisResults());
    std::filesystem::remove(path);
}

TEST(Application, FileErrorLinesAreRed)
{
    ModelFileCheckResult check;
    check.errorListLines = {"File: a.quarb", "", "Errors detected during file load:"};
    const std::vector<ProgressLine> lines = CApplication::FileErrorLines(check);
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].Text, check.errorListLines[i]);
        EXPECT_EQ(lines[i].Colour, LineColour::Red);
        EXPECT_EQ(lines[i].Level, OutputLevel::Minimum);
    }
}
