// Windows and workers that never meet on the same memory: the view's presenter
// holds the open model before any window hears of a new one, an analysis fills a
// private copy that the windows see only after its hand-over on this thread, the
// settings a run needs are read when it starts, and every edit stops every worker
// (the report's included) first.
#include "app/Application.h"
#include "app/LimitCurveEdits.h"
#include "app/MainViewPresenter.h"
#include "model/ModelData.h"
#include "model/Worker.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"
#include "reports/Report.h"
#include "reports/ReportRunner.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"
#include "view/MainViewState.h"
#include "view/Plot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

// Two bars and a brace with a limit analysis: small, with results and histories.
const char* const kBars =
    "QUARB Input File - Version 9\r\n"
    "General Info = Worker test; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
    "Analysis = Truss; Limit = T; Config = 1; LC = LC1; Options = 0.5,0.1,0.0005,10,500,0.001;\r\n"
    "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
    "Body = B1;\r\n"
    "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;\r\n"
    "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;\r\n"
    "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 20;\r\n"
    "Joint = 4; ICD = 4; X = 40; Y = 0; Z = 10;\r\n"
    "Member = A; IQ = 15; JtA = 1; JtB = 2;\r\n"
    "Member = B; IQ = 15; JtA = 2; JtB = 3;\r\n"
    "Member = C; IQ = 15; JtA = 2; JtB = 4;\r\n"
    "Member Group = A; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60;\r\n"
    "Member Group = B; Section = L4x4x1/4; Mat = 1; Limit = 5,2;\r\n"
    "Member Group = C; Section = L2x2x1/8; Mat = 1;\r\n"
    "Support = 1; Type = Pin;\r\n"
    "Support = 3; Type = Pin;\r\n"
    "Support = 4; Type = Pin;\r\n"
    "Support = 2; Type = SpecDef; TY = 0;\r\n"
    "Joint Load = LC1; Joint = 2; FZ = 100; Inc = 0,0,1;\r\n"
    "Component Configuration = C1; Body = B1;\r\n";

struct OpenApp {
    ScopedFakeServices services;
    CApplication app;
    std::filesystem::path path;
    explicit OpenApp(const std::string& text = kBars)
    {
        path = TempPath("worker_safety.quarb");
        std::ofstream(path, std::ios::binary) << text;
        ModelFileCheckResult check;
        EXPECT_TRUE(app.Open(path.string(), check));
    }
    ~OpenApp() { std::filesystem::remove(path); }
    StringList Groups()
    {
        StringList lines;
        app.Document().GetFileStrings(1, kSectionMemberGroup, lines);
        return lines;
    }
    // Runs an analysis to its end and hands it over, as the window layer does
    // when the posted completion event arrives.
    void Analyse()
    {
        ASSERT_TRUE(app.RunAnalysis([](const ProgressLine&) {}));
        ASSERT_TRUE(app.AnalysisWorker().WaitFor(std::chrono::seconds(60)));
        app.Updates().DeliverPosted();
        ASSERT_FALSE(app.ResultsPending());
    }
};

// Holds a worker inside one of its lines until the test releases it or the
// worker is asked to stop.
class Gate {
public:
    void Hold()
    {
        std::unique_lock lock(mutex_);
        reached_ = true;
        changed_.notify_all();
        // A stop request comes without a notification: looked at every few milliseconds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!released_ && !WorkerStopRequested() && std::chrono::steady_clock::now() < until)
            changed_.wait_for(lock, std::chrono::milliseconds(5));
    }
    bool WaitReached()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60), [this] { return reached_; });
    }
    void Release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool released_ = false;
};

} // namespace

// What every window finds the view's state holding while it hears a change of
// the model: the open model, and no pick or plot item of the one before.
TEST(ViewPresenter, HoldsTheOpenModelBeforeAnyWindowHearsOfIt)
{
    struct Case {
        const char* name;
        std::function<void(OpenApp&)> change;
    };
    const Case cases[] = {
        {"open", [](OpenApp& m) {
             ModelFileCheckResult check;
             ASSERT_TRUE(m.app.Open(m.path.string(), check));
         }},
        {"new", [](OpenApp& m) { ASSERT_TRUE(m.app.New()); }},
        {"edit", [](OpenApp& m) {
             ASSERT_TRUE(ApplyLimitListRequest(m.app, 1, {m.Groups()[2]}, LimitListRequest::LimitCurve, 7));
         }},
        {"undo", [](OpenApp& m) {
             ASSERT_TRUE(ApplyLimitListRequest(m.app, 1, {m.Groups()[2]}, LimitListRequest::LimitCurve, 7));
             ASSERT_TRUE(m.app.Undo());
         }},
        {"reload", [](OpenApp& m) {
             StringList lines;
             m.app.Document().File().GetAllLines(lines);
             ASSERT_TRUE(m.app.Document().ReloadFromLines(lines));
         }},
        {"hand-over", [](OpenApp& m) { m.Analyse(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenApp m;
        C3DPlot plot;
        CMainViewState state(plot);
        CMainViewPresenter presenter(m.app, state, nullptr);
        state.UpdatePlotData();
        ASSERT_FALSE(state.MemberDrawList().empty());
        state.Details().Picks[0] = state.MemberDrawList().front().member;
        int heard = 0, stale = 0;
        // The first window the events reach.
        CUpdateSlotRegistration probe(m.app.Updates(), SLOT_LOAD_HISTORY, [&](UpdateMessageCode, std::intptr_t) {
            ++heard;
            // The view may have rebuilt its plot already; it never keeps a pick.
            if (state.Model() != &m.app.Document().Model() || state.Details().Picks[0] != nullptr) ++stale;
            // What the status panes and the toolbar ask, on whatever the state holds.
            (void)state.StatusText(kPaneConfig);
            (void)state.IsCommandEnabled(kCmdNextConfig);
        });
        c.change(m);
        EXPECT_GT(heard, 0);
        EXPECT_EQ(stale, 0);
        EXPECT_EQ(state.Model(), &m.app.Document().Model());
    }
}

// An analysis never writes what a window reads: while the second run goes, the
// open model keeps the first run's results and output; the hand-over on this
// thread gives the windows the second run's.
TEST(ResultsHandOver, WindowsSeeTheLastHandedOverResultsWhileARunGoes)
{
    OpenApp m;
    m.Analyse();
    CModelData* first = &m.app.Document().Model();
    ASSERT_TRUE(m.app.HasAnalysisResults());
    const std::size_t output = first->AnalysisOutput.size();
    ASSERT_GT(output, 0u);
    const CConfig* limit = first->GetComponentConfigurationConfig(1);
    ASSERT_NE(limit, nullptr);

    Gate gate;
    ASSERT_TRUE(m.app.RunAnalysis([&gate](const ProgressLine& line) {
        // The end of the run: every result of the copy is written.
        if (line.Text.rfind("Analysis complete", 0) == 0) gate.Hold();
    }));
    ASSERT_TRUE(gate.WaitReached());
    EXPECT_EQ(&m.app.Document().Model(), first);
    EXPECT_TRUE(m.app.HasAnalysisResults());
    EXPECT_EQ(first->AnalysisOutput.size(), output);
    EXPECT_EQ(first->GetComponentConfigurationConfig(1), limit);
    // A command that shows results finds nothing to take while the run goes.
    EXPECT_FALSE(m.app.HandOverResults());
    gate.Release();
    ASSERT_TRUE(m.app.AnalysisWorker().WaitFor(std::chrono::seconds(60)));
    EXPECT_EQ(&m.app.Document().Model(), first);
    m.app.Updates().DeliverPosted();
    EXPECT_NE(&m.app.Document().Model(), first);
    EXPECT_TRUE(m.app.HasAnalysisResults());
    EXPECT_EQ(m.app.Document().Model().AnalysisOutput.size(), output);
    EXPECT_FALSE(m.app.Document().IsModified());
}

// Settings are read on the user-interface thread when a run starts; no worker
// reads the settings object the windows write.
TEST(ResultsHandOver, ARunReadsItsSettingsWhenItStarts)
{
    class OnlyThisThread : public FakeProfile {
    public:
        int GetInt(const std::string& section, const std::string& name, int fallback) override
        {
            Note();
            return FakeProfile::GetInt(section, name, fallback);
        }
        std::string GetString(const std::string& section, const std::string& name, const std::string& fallback) override
        {
            Note();
            return FakeProfile::GetString(section, name, fallback);
        }
        void Note()
        {
            if (std::this_thread::get_id() != owner) ++elsewhere;
        }
        std::thread::id owner = std::this_thread::get_id();
        std::atomic<int> elsewhere{0};
    };
    OpenApp m;
    OnlyThisThread profile;
    profile.values[{"Analysis", "Threads"}] = "2";
    ServiceSet set = CurrentServices();
    set.profile = &profile;
    const ServiceSet previous = InstallServices(set);
    m.app.Document().Model().AnalysisEngine->Threads = 0;
    m.Analyse();
    EXPECT_EQ(m.app.Document().Model().AnalysisEngine->ThreadCount(), 2);

    // The report's text viewer, asked for when the shell has no program for it.
    m.services.shell.openResult = false;
    class Quiet : public IReportSink {
    public:
        void AddLine(const std::string&) override {}
        void Finished() override {}
    } sink;
    CReport report;
    report.Path = TempPath("worker_safety.rpt").string();
    report.Model = &m.app.Document().Model();
    m.app.Document().File().GetAllLines(report.InputLines);
    report.Flags.CoverPage = 1;
    {
        CReportRunner runner(m.app.ReportWorker());
        ASSERT_TRUE(runner.Start(report, sink));
        ASSERT_TRUE(runner.WaitFor(std::chrono::seconds(60)));
    }
    InstallServices(previous);
    EXPECT_EQ(profile.elsewhere.load(), 0);
    std::filesystem::remove(report.Path);
}

// An edit stops every worker first, the report's too, and a run that was
// stopped for it is never handed over.
TEST(ResultsHandOver, AnEditStopsEveryWorkerAndDropsTheRunItStopped)
{
    OpenApp m;
    Gate gate;
    ASSERT_TRUE(m.app.RunAnalysis([&gate](const ProgressLine&) { gate.Hold(); }));
    ASSERT_TRUE(gate.WaitReached());
    std::atomic<bool> reportStopped{false};
    ASSERT_TRUE(m.app.ReportWorker().Start([&reportStopped](std::stop_token stop) {
        while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        reportStopped = true;
    }));
    const StringList groups = m.Groups();
    ASSERT_TRUE(ApplyLimitListRequest(m.app, 1, {groups[2]}, LimitListRequest::LimitCurve, 7));
    EXPECT_FALSE(m.app.IsAnalysisRunning());
    EXPECT_FALSE(m.app.ReportWorker().IsRunning());
    EXPECT_TRUE(reportStopped.load());
    EXPECT_FALSE(m.app.ResultsPending());
    CModelData* edited = &m.app.Document().Model();
    m.app.Updates().DeliverPosted();
    EXPECT_EQ(&m.app.Document().Model(), edited);
    EXPECT_NE(m.Groups()[2], groups[2]);
    EXPECT_FALSE(m.app.HasAnalysisResults());
}
