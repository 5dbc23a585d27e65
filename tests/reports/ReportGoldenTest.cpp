// The report's text against goldens worked out by hand from the section layouts
// and the values of the test models (tests/fixtures/reports/README.md).

#include "ReportTestModel.h"
#include "ReportTestSupport.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

// Runs a report and returns the bytes of the file it wrote. A test that wants to see the progress
// lines passes its own sink; otherwise a local one takes them and is dropped on return. The
// model's input lines are handed over as well, which the column tests leave out.
std::string RunReport(ReportTestModel& t, const ReportFlags& flags, const std::string& path,
                      RecordingSink* sink = nullptr)
{
    CReport report;
    report.Path = path;
    report.Model = &t.model;
    report.InputLines = t.inputLines;
    report.Flags = flags;
    report.OpenWhenDone = false;
    RecordingSink own;
    report.CreateReport(sink ? sink : &own);
    return ReadBytes(path);
}

// Reports the first differing line, so that a failure is readable.
void ExpectSameBytes(const std::string& actual, const std::string& expected)
{
    // This comparison alone decides whether the texts match; the walk below only finds the place
    // to report.
    if (actual == expected) return;
    std::istringstream a(actual), e(expected);
    std::string la, le;
    int line = 0;
    while (true) {
        ++line;
        const bool ha = static_cast<bool>(std::getline(a, la));
        const bool he = static_cast<bool>(std::getline(e, le));
        if (!ha && !he) break;
        // The test of ha against he is needed because a stream that has ended can leave an empty
        // string. For "a\n" against "a\n\n" both second lines are empty, and just the end of one
        // text tells them apart.
        if (la != le || ha != he) {
            ADD_FAILURE() << "line " << line << "\n  actual:   [" << (ha ? la : "<end>") << "]\n  expected: ["
                          << (he ? le : "<end>") << "]";
            return;
        }
    }
    // Reached when the lines agree but the bytes do not, for example "a\n" against "a", which both
    // read as one line.
    ADD_FAILURE() << "bytes differ (line ends?)";
}

// These sections make up truss-analysis.rpt, so adding or removing a flag here needs a matching
// change in that golden.
ReportFlags TrussAnalysisFlags()
{
    ReportFlags f;
    f.CoverPage = f.InputFile = f.Joints = f.Members = f.SectionProperties = f.MaterialProperties = f.Supports = 1;
    f.MemberDetails = 1;
    f.JointLoads = f.VStringLoads = f.WindPanels = f.WindLoadsByJoint = f.AnalysisLog = f.MemberCapacities = 1;
    return f;
}

} // namespace

// Besides the bytes, this golden test checks the surroundings of a good run: no message was shown
// and the last progress line reports completion.
TEST(ReportGolden, TrussAnalysisReport)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Truss();
    RecordingSink sink;
    const std::string text = RunReport(*t, TrussAnalysisFlags(), ScratchPath("truss.rpt"), &sink);
    ExpectSameBytes(text, ReadBytes(FixturePath("truss-analysis.rpt")));
    EXPECT_TRUE(services.messages.shown.empty());
    EXPECT_EQ(sink.Lines().back(), "Report file creation complete.");
}

// Prints three limit sections together with Members for the same truss model, against a golden of
// its own.
TEST(ReportGolden, TrussLimitReport)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Truss();
    ReportFlags f;
    f.Members = f.LimitConstantLoads = f.LimitIncrementedLoads = f.LimitMemberPerformanceCurves = 1;
    const std::string text = RunReport(*t, f, ScratchPath("limit.rpt"));
    ExpectSameBytes(text, ReadBytes(FixturePath("truss-limit.rpt")));
}

// All four sections are in the truss golden too; here they are printed for a frame model.
TEST(ReportGolden, FrameAnalysisReport)
{
    ScopedFakeServices services;
    auto t = ReportTestModel::Frame();
    ReportFlags f;
    f.Supports = f.AnalysisLog = f.MemberCapacities = f.MemberDetails = 1;
    const std::string text = RunReport(*t, f, ScratchPath("frame.rpt"));
    ExpectSameBytes(text, ReadBytes(FixturePath("frame-analysis.rpt")));
}
