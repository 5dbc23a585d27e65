// The report runner: lines reach the sink in order with "finished" last, Stop
// before and during a run, a runner destroyed mid-run, a thread that cannot start.

#include "ReportTestModel.h"
#include "ReportTestSupport.h"
#include "reports/ReportRunner.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <system_error>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Runs reports through the runner and checks what the recording sink saw, what the runner returned
// and what landed on disk. Prepare points a report at a model it does not own; a test then sets
// the sink's hook if it uses one, calls Start, and reads the lines once the run has ended. In each
// test the runner is declared last, so it is destroyed first, while the report, model and sink its
// thread uses still exist. The sink closes its list with "<finished>", which puts the report's own
// last line at size - 2.
void Prepare(CReport& report, ReportTestModel& t, const std::string& path)
{
    report.Path = path;
    report.Model = &t.model;
    report.InputLines = t.inputLines;
    report.Flags = ReportFlags::All();
    report.OpenWhenDone = false;
}

// Drops the job unrun and throws the error std::thread raises when the system has no thread to
// give, so Start's failure path is reached without exhausting the machine.
class RunnerWithoutThreads : public CReportRunner {
protected:
    bool StartWorker(CWorker::Job) override
    {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
};

} // namespace

TEST(ReportRunner, PassesTheLinesInOrderAndFinishedLast)
{
    ScopedFakeServices services;
    auto direct = ReportTestModel::Truss();
    CReport same;
    Prepare(same, *direct, ScratchPath("direct.rpt"));
    RecordingSink expected;
    // The direct run writes to the same path as the threaded one, so a progress line naming the
    // file would still match. It returns before the runner starts, so the two runs never write at
    // once.
    same.Path = ScratchPath("threaded.rpt");
    same.CreateReport(&expected);

    auto t = ReportTestModel::Truss();
    CReport report;
    Prepare(report, *t, ScratchPath("threaded.rpt"));
    RecordingSink sink;
    CReportRunner runner;
    ASSERT_TRUE(runner.Start(report, sink));
    ASSERT_TRUE(sink.WaitFinished());
    ASSERT_TRUE(runner.WaitFor(20s));
    auto lines = expected.Lines();
    lines.push_back("<finished>");
    EXPECT_EQ(sink.Lines(), lines);
    EXPECT_EQ(lines[lines.size() - 2], "Report file creation complete.");
}

TEST(ReportRunner, AStopBeforeTheRunIsForgottenWhenItStarts)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Truss();
    CReport report;
    Prepare(report, *t, ScratchPath("stale.rpt"));
    // A stop is left behind in both places, on the report and on the runner; if either survived
    // Start, the run would not complete.
    report.Cancel();
    RecordingSink sink;
    CReportRunner runner;
    runner.RequestStop();
    ASSERT_TRUE(runner.Start(report, sink));
    ASSERT_TRUE(sink.WaitFinished());
    const auto lines = sink.Lines();
    EXPECT_EQ(lines[lines.size() - 2], "Report file creation complete.");
}

TEST(ReportRunner, StopDuringTheRunEndsItWithTheInterruption)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Truss();
    CReport report;
    Prepare(report, *t, ScratchPath("stop.rpt"));
    RecordingSink sink;
    CReportRunner runner;
    // Set before Start, because the worker reads the hook on each line. It is called with the
    // sink's lock released, and the next line cannot come until it returns.
    sink.onLine = [&runner](const std::string& line) {
        if (line == "Section Properties") runner.RequestStop();
    };
    ASSERT_TRUE(runner.Start(report, sink));
    ASSERT_TRUE(sink.WaitFinished());
    ASSERT_TRUE(runner.WaitFor(20s));
    const auto lines = sink.Lines();
    // Guards the unsigned subtraction below: with 3 lines, size - 4 would wrap to a huge index.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], "Section Properties");
    EXPECT_EQ(lines[lines.size() - 3], "  Error - Report creation failed - user interupted.");
    EXPECT_EQ(lines[lines.size() - 2], "Report Failed");
    EXPECT_EQ(lines.back(), "<finished>");
}

TEST(ReportRunner, DestroyingTheRunnerStopsTheRunAndWaitsForIt)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Truss();
    CReport report;
    Prepare(report, *t, ScratchPath("destroyed.rpt"));
    RecordingSink sink;
    std::atomic<bool> reached{false};
    // The run waits inside its joints section until it is asked to stop.
    sink.onLine = [&report, &reached](const std::string& line) {
        if (line != "Joint Report - Body 1") return;
        reached = true;
        // Gives up after 2000 waits of 5 ms, about 10 seconds, so a stop that never arrives fails
        // the test instead of hanging it.
        for (int i = 0; i < 2000 && !report.IsCancelled(); ++i) std::this_thread::sleep_for(5ms);
    };
    {
        CReportRunner runner;
        ASSERT_TRUE(runner.Start(report, sink));
        for (int i = 0; i < 2000 && !reached; ++i) std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(reached.load());
    }
    // Read without WaitFinished on purpose of the check: the list is complete only if the
    // destructor waited for the worker.
    const auto lines = sink.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "  Error - Report creation failed - user interupted.");
    EXPECT_EQ(lines[lines.size() - 2], "Report Failed");
    EXPECT_EQ(lines.back(), "<finished>");
}

TEST(ReportRunner, AThreadThatCannotStartSaysWhy)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Truss();
    CReport report;
    Prepare(report, *t, ScratchPath("nothread.rpt"));
    RecordingSink sink;
    RunnerWithoutThreads runner;
    EXPECT_FALSE(runner.Start(report, sink));
    EXPECT_FALSE(runner.IsRunning());
    // Not even "<finished>" may be recorded for a run that never began.
    EXPECT_TRUE(sink.Lines().empty());
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{"Error - " +
                                       std::make_error_code(std::errc::resource_unavailable_try_again).message()});
}

TEST(ReportRunner, AReportTheDiskCannotTakeLeavesThePreviousFile)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Truss();
    const std::filesystem::path folder = std::filesystem::path(ScratchPath("unwritten"));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "tower.rpt";
    std::ofstream(path, std::ios::binary) << "the previous report";
    {
        ScopedWriteFailure full(SafeWriteStep::Write, ENOSPC);
        CReport report;
        Prepare(report, *t, path.string());
        RecordingSink sink;
        CReportRunner runner;
        ASSERT_TRUE(runner.Start(report, sink));
        ASSERT_TRUE(sink.WaitFinished());
        ASSERT_TRUE(runner.WaitFor(20s));
        const auto lines = sink.Lines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 2], "Report Failed");
    }
    EXPECT_EQ(ReadBytes(path), "the previous report");
    // One entry means the failed run left no partial file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

    // A finished report replaces it whole, through a link as well.
    std::filesystem::create_symlink("tower.rpt", folder / "link.rpt");
    CReport again;
    Prepare(again, *t, (folder / "link.rpt").string());
    RecordingSink done;
    CReportRunner second;
    ASSERT_TRUE(second.Start(again, done));
    ASSERT_TRUE(done.WaitFinished());
    ASSERT_TRUE(second.WaitFor(20s));
    EXPECT_EQ(done.Lines()[done.Lines().size() - 2], "Report file creation complete.");
    EXPECT_NE(ReadBytes(path), "the previous report");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.rpt"));
    // Just tower.rpt and link.rpt: the new text went to the link's target and nothing extra stayed
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
    std::filesystem::remove_all(folder);
}
