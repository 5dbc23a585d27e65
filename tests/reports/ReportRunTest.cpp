// The run of a report: the order of its sections, its failures, Stop, and the
// opening of the finished file.

#include "ReportTestModel.h"
#include "ReportTestSupport.h"
#include "model/NumberText.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// Runs complete reports and checks four things they leave behind: the progress lines, the bytes of
// the file, the messages shown and the requests to open the result. Prepare fills a CReport from a
// test model, CreateReport runs it, and the fake services and the RecordingSink keep what
// happened. FailingReport replaces two steps of the run to bring about failures that are hard to
// cause otherwise. The fake services are set up first in each test, before a report is prepared.
// The flags chosen here have to match the sections in the stored truss report, because the Stop
// test compares against that file.
ReportFlags AnalysisFlags()
{
    ReportFlags f;
    f.CoverPage = f.InputFile = f.Joints = f.Members = f.SectionProperties = f.MaterialProperties = f.Supports = 1;
    f.MemberDetails = 1;
    f.JointLoads = f.VStringLoads = f.WindPanels = f.WindLoadsByJoint = f.AnalysisLog = f.MemberCapacities = 1;
    return f;
}

// The report keeps a pointer to the model, so the test model has to outlive it. Anything a test
// puts into the fake profile must be there before this call, since the settings are read at its
// end.
void Prepare(CReport& report, ReportTestModel& t, const ReportFlags& flags, const std::string& path)
{
    report.Path = path;
    report.Model = &t.model;
    report.InputLines = t.inputLines;
    report.Flags = flags;
    // As the runner does before it starts the worker.
    report.ReadSettings();
}

// Numbers run from 1 to count inclusive, so a count of 2 gives the lines for 1 and 2. The format
// needs exactly one place for an int.
std::vector<std::string> Expand(const std::string& format, int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(Format(format.c_str(), i));
    return lines;
}

// A report whose section at one position fails in a chosen way.
class FailingReport : public CReport {
public:
    // The position in the fixed section order at which to throw, not a count of the selected
    // sections.
    int failAt = 0;
    int kind = 0; // 0 the system's error text, 1 another exception, 2 anything else
    // When false, the attempt to lift the write protection reports failure without touching the
    // file, so the result does not depend on the rights of the user running the test.
    bool writable = true;

protected:
    // Other positions go on to the real section, so everything before the failure is written as in
    // a normal run.
    void RunSection(int position) override
    {
        if (position == failAt) {
            if (kind == 0) throw CQuarbError("invalid section data");
            // Longer than the report will show, so that the shortening of the message can be seen.
            if (kind == 1) throw std::runtime_error(std::string(300, 'x'));
            throw 42;
        }
        CReport::RunSection(position);
    }
    bool MakeWritable(const std::string& path) override { return writable && CReport::MakeWritable(path); }
};

} // namespace

TEST(ReportRun, EverySectionRunsInTheFixedOrder)
{
    ScopedFakeServices services;
    // The expected lines below show what this model holds: two bodies and three configurations,
    // with one limit load case, LC1, on configuration 1.
    auto t = ReportTestModel::Truss();
    CReport report;
    const std::string path = ScratchPath("all.rpt");
    Prepare(report, *t, ReportFlags::All(), path);
    RecordingSink sink;
    report.CreateReport(&sink);

    // The first line comes before any section and names the path. The complete list is compared,
    // so an additional, missing or repeated progress line fails the test.
    std::vector<std::string> expected{"Creating report file: " + path, "Cover Page", "Input"};
    auto append = [&expected](const std::vector<std::string>& lines) {
        expected.insert(expected.end(), lines.begin(), lines.end());
    };
    append(Expand("Joint Report - Body %d", 2));
    append(Expand("Joint Report - Configuration %d", 3));
    append(Expand("Member Report - Body %d", 2));
    append(Expand("Member Report - Configuration %d", 3));
    append(Expand("Supports - Configuration %d", 3));
    append({"Section Properties", "Material Properties"});
    append(Expand("Joint Loads - Configuration %d", 3));
    append(Expand("VString Loads - Configuration %d", 3));
    append(Expand("Wind Panels - Configuration %d", 3));
    append(Expand("Wind Loads By Joint - Configuration %d", 3));
    append({"Limit Constant Loads - Configuration 1, Load case LC1",
            "Limit Incremented Loads - Configuration 1, Load case LC1",
            "Limit Member Performance Curves - Normalized Axial Load vs Deflection", "Analysis Log"});
    // Configuration 3 cannot be built: each result section shows its message and ends there.
    append(Expand("Joint Displacements - Configuration %d", 2));
    append(Expand("Member Forces - Configuration %d", 2));
    append({"Limit Member Force / Deflection"});
    append(Expand("Translational Restraint Forces - Configuration %d", 2));
    append(Expand("Reactions - Configuration %d", 2));
    append(Expand("Footing Loads - Configuration %d", 2));
    append(Expand("Equilibrium - Configuration %d", 2));
    // Member capacities are listed for all three configurations, unlike the result sections before
    // them, which end at the second.
    append(Expand("Member Capacities - Configuration %d", 3));
    append({"Member Summary Report", "Summary Report", "Report file creation complete."});
    EXPECT_EQ(sink.Lines(), expected);

    // The text follows the same order, whatever the order of the flags' fields.
    const std::string text = ReadBytes(path);
    // Each search starts where the previous title was found, so a title that occurs only earlier
    // in the file does not count. That turns a plain search into a check of the order.
    std::size_t at = 0;
    for (const char* title : {"QUARB Version 9.1", "Input File\r\n", "Body 1    Joints (ft)", "Body 1    Members",
                              "Supports Report", "Section Properties\r\n", "Material Properties\r\n",
                              "Joint Loads Report", "VString Loads (feet, kips)", "Wind Panels\r\n",
                              "Wind Loads By Joint (kips)", "LIMIT Constant Loads", "LIMIT Incremented Loads",
                              "Limit Member Performance Curves", "Analysis Log\r\n", "Member Capacity Report"}) {
        const std::size_t found = text.find(title, at);
        ASSERT_NE(found, std::string::npos) << title;
        at = found;
    }
    // The finished file is handed over once, under the path it was written to.
    ASSERT_EQ(services.shell.opened.size(), 1u);
    EXPECT_EQ(services.shell.opened[0], path);
}

TEST(ReportRun, PerformanceCurvesAloneWriteTheirThreeLines)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Truss();
    CReport report;
    ReportFlags f;
    f.LimitMemberPerformanceCurves = 1;
    Prepare(report, *t, f, ScratchPath("curves.rpt"));
    // A run without a sink is allowed; the progress lines then go nowhere and the file is written
    // all the same.
    report.CreateReport(nullptr);
    // The comparison covers the whole file, so it also shows that no cover page or other section
    // comes along unasked. Lines in the file end with CR LF.
    EXPECT_EQ(ReadBytes(report.Path),
              "Limit Member Performance Curves - Normalized Axial Load vs Deflection\r\n\r\n"
              "   Curve  T/C  Deflection      Load                 Curve  T/C  Deflection      Load\r\n");
}

TEST(ReportRun, NoFlagGivesAnEmptyFileThatIsOpened)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Truss();
    const std::string path = ScratchPath("empty.rpt");
    {
        // The block closes the stream, so the old text is on disk before the report starts.
        // Without that text an empty result would not prove that the file was cleared.
        std::ofstream old(path, std::ios::binary);
        old << "an older report";
    }
    CReport report;
    Prepare(report, *t, ReportFlags{}, path);
    RecordingSink sink;
    report.CreateReport(&sink);
    EXPECT_EQ(ReadBytes(path), "");
    // With no section selected, the opening and closing lines are the only ones left.
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"Creating report file: " + path, "Report file creation complete."}));
    EXPECT_EQ(services.shell.opened, std::vector<std::string>{path});
}

TEST(ReportRun, TheFileOpensInTheSettingsViewerElseAMessageSaysWhy)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Truss();
    const std::string path = ScratchPath("viewer.rpt");
    // The plain open is refused for the whole test, which leaves the viewer from the settings as
    // the way to show the file.
    services.shell.openResult = false;
    services.profile.values[{kReportViewerSection, kReportViewerValue}] = "mousepad";
    {
        CReport report;
        Prepare(report, *t, ReportFlags{}, path);
        report.CreateReport(nullptr);
    }
    // Checked before the second run, because the fake services go on collecting across both runs.
    ASSERT_EQ(services.shell.started.size(), 1u);
    EXPECT_EQ(services.shell.started[0], (std::vector<std::string>{"mousepad", path}));
    EXPECT_TRUE(services.messages.shown.empty());

    // Now the viewer cannot be started either. The single message must come from this second run,
    // as the check above found none after the first.
    services.shell.startResult = false;
    {
        CReport report;
        Prepare(report, *t, ReportFlags{}, path);
        report.CreateReport(nullptr);
    }
    ASSERT_EQ(services.messages.Texts().size(), 1u);
    EXPECT_EQ(services.messages.Texts()[0], "The report could not be displayed. Please verify that the \"rpt\" file "
                                            "extension has been associated with a text file viewer.");
}

TEST(ReportRun, WithoutAModelNothingIsWritten)
{
    ScopedFakeServices services;
    CReport report;
    report.Path = ScratchPath("nomodel.rpt");
    // Removes what an earlier test run may have left, otherwise the check for the file's absence
    // could fail for the wrong reason.
    std::filesystem::remove(report.Path);
    report.Flags = ReportFlags::All();
    RecordingSink sink;
    report.CreateReport(&sink);
    // The model is checked before the line that announces the file, so the failure is the only
    // line.
    EXPECT_EQ(sink.Lines(), std::vector<std::string>{"Report file creation failed - invalid pointer to Model Data."});
    EXPECT_FALSE(std::filesystem::exists(report.Path));
}

TEST(ReportRun, AFileThatCannotBeCreatedIsAskedForAgainUntilNo)
{
    ScopedFakeServices services;
    // One answer for each failed attempt: the first try and the one after each Yes all fail, and
    // No ends the loop. Two Yes and one No make three questions.
    services.messages.answers = {MessageResult::Yes, MessageResult::Yes, MessageResult::No};
    auto t = ReportTestModel::Truss();
    CReport report;
    const std::string path = ScratchPath("missing-folder") + "/model.rpt";
    Prepare(report, *t, AnalysisFlags(), path);
    RecordingSink sink;
    report.CreateReport(&sink);
    const auto shown = services.messages.Texts();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "A failure occured while trying to open the report file. The path '" + path +
                            "' may not be valid or may require administrator privileges to write to. You can try to "
                            "open the file again, or you can close this dialog box and save the model to a different "
                            "directory. Try to open the file again?");
    EXPECT_EQ(services.messages.shown[0].buttons, MessageButtons::YesNo);
    // The path is announced once, however many attempts follow, and giving up adds one failure
    // line.
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"Creating report file: " + path,
                                                      "Report file creation failed - could not create report."}));
    EXPECT_TRUE(services.shell.opened.empty());
}

TEST(ReportRun, AQuestionAfterStopIsAnsweredNoAtOnce)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Truss();
    CReport report;
    Prepare(report, *t, AnalysisFlags(), ScratchPath("missing-folder") + "/model.rpt");
    // Stop is requested before the run starts and has to survive the start. If CreateReport
    // cleared the request, the question would be shown.
    report.Cancel();
    RecordingSink sink;
    report.CreateReport(&sink);
    EXPECT_TRUE(services.messages.shown.empty());
    EXPECT_EQ(sink.Lines().back(), "Report file creation failed - could not create report.");
}

TEST(ReportRun, AReadOnlyReportIsMadeWritableAndOverwritten)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Truss();
    const std::string path = ScratchPath("readonly.rpt");
    {
        // Deleting first is needed because a file left read-only could not be opened for writing
        // here. On POSIX systems deleting depends on the folder's rights, not on those of the
        // file.
        std::filesystem::remove(path);
        std::ofstream old(path, std::ios::binary);
        old << "an older report";
    }
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    CReport report;
    ReportFlags f;
    f.AnalysisLog = 1;
    Prepare(report, *t, f, path);
    report.CreateReport(nullptr);
    // Nothing of the old text remains, so the file was replaced, not appended to.
    EXPECT_EQ(ReadBytes(path), "Analysis Log\r\n\r\nAnalysis log is not available\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The owner's read and write bits must both be set afterwards, which shows that the mode
    // itself was changed.
    EXPECT_EQ(info.st_mode & 0600, 0600u);
}

TEST(ReportRun, AReadOnlyReportThatStaysReadOnlyIsLeftAlone)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Truss();
    const std::string path = ScratchPath("locked.rpt");
    {
        std::filesystem::remove(path);
        std::ofstream old(path, std::ios::binary);
        old << "an older report";
    }
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    FailingReport report;
    report.writable = false;
    Prepare(report, *t, AnalysisFlags(), path);
    RecordingSink sink;
    report.CreateReport(&sink);
    // One message and no question: this failure ends the run at once. The sink stays empty because
    // the write protection is dealt with before the first progress line.
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Error - _wchmod failed"});
    EXPECT_TRUE(sink.Lines().empty());
    EXPECT_EQ(ReadBytes(path), "an older report");
    ::chmod(path.c_str(), 0644);
}

TEST(ReportRun, ASectionThatThrowsEndsTheRunAndKeepsWhatWasWritten)
{
    struct Case {
        int kind;
        std::vector<std::string> tail;
    };
    // The first two kinds give the error text followed by a closing line. From the 300 characters
    // of the second kind, 254 are shown. A thrown value that is not an exception has no text to
    // show, so a single general line ends that run.
    const std::vector<Case> cases{
        {0, {"  Error - invalid section data", "Report Failed"}},
        {1, {"  Error - " + std::string(254, 'x'), "Report Failed"}},
        {2, {"An unexpected error occured while running the report. No specific information is available."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ScopedFakeServices services;
        auto t = ReportTestModel::Truss();
        const std::string path = ScratchPath("throws.rpt");
        {
            FailingReport report;
            // Position 3 follows the input section, so one section is complete when the exception
            // is thrown.
            report.failAt = 3;
            report.kind = c.kind;
            ReportFlags f;
            f.InputFile = f.Joints = 1;
            Prepare(report, *t, f, path);
            RecordingSink sink;
            report.CreateReport(&sink);
            const auto lines = sink.Lines();
            ASSERT_GE(lines.size(), c.tail.size());
            // The tails differ in length, so each is compared with as many lines from the end. The
            // cast gives the signed offset that iterator arithmetic uses.
            EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.tail.size()), lines.end()), c.tail);
            EXPECT_EQ(lines[1], "Input");
        }
        // The heading, an empty line and the input lines are all that the file may hold; nothing
        // of the joints was written.
        std::string expected = "Input File\r\n\r\n";
        for (const std::string& line : t->inputLines) expected += line + "\r\n";
        EXPECT_EQ(ReadBytes(path), expected);
        // A failed report stays on disk but is not opened for the user.
        EXPECT_TRUE(services.shell.opened.empty());
    }
}

TEST(ReportRun, StopKeepsTheEarlierSectionsAndShowsNothing)
{
    const std::string golden = ReadBytes(FixturePath("truss-analysis.rpt"));
    // The progress line at which Stop is pressed, and the text the file then ends with.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Creating report file: ", "QUARB Version 9.1\r\n\r\n"},
        {"Cover Page", "QUARB Version 9.1\r\n\r\n"},
        {"Joint Report - Body 2", "    11   P    -3.000     0.000     0.000\r\n"},
        {"Supports - Configuration 1",
         "  Fixed        5     0.000     0.000     0.000     0.000     0.000     0.000\r\n\r\n"},
        {"Material Properties", "Ther Coef   Density        Fy        Fu\r\n"},
        {"Wind Panels - Configuration 2", "Configuration 2    Wind Panels\r\n\r\n"},
        {"Member Capacities - Configuration 1", "           G4 Member Capacity information not available\r\n\r\n"},
    };
    for (const auto& [at, ending] : cases) {
        SCOPED_TRACE(at);
        ScopedFakeServices services;
        auto t = ReportTestModel::Truss();
        const std::string path = ScratchPath("stopped.rpt");
        std::vector<std::string> lines;
        {
            CReport report;
            Prepare(report, *t, AnalysisFlags(), path);
            RecordingSink sink;
            // Stop is pressed from inside the callback, on the exact progress line, so no timing
            // is involved. The text is copied into the lambda because C++17 does not allow a
            // structured binding to be captured directly.
            sink.onLine = [&report, at = at](const std::string& line) {
                // A match at position 0 only, which makes this a test for a prefix; the first case
                // relies on it, as its line goes on with the path.
                if (line.rfind(at, 0) == 0) report.Cancel();
            };
            report.CreateReport(&sink);
            lines = sink.Lines();
        }
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "  Error - Report creation failed - user interupted.");
        EXPECT_EQ(lines.back(), "Report Failed");
        EXPECT_TRUE(services.shell.opened.empty());
        // What was written is the start of the complete report.
        const std::string text = ReadBytes(path);
        // The written text must equal the same number of bytes at the start of the stored report.
        // An empty file would pass this, so the ending is checked as well.
        EXPECT_EQ(golden.compare(0, text.size(), text), 0);
        ASSERT_GE(text.size(), ending.size());
        EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    }
}
