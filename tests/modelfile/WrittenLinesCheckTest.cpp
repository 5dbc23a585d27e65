// Lines the record writers produce must pass the program's own input checker,
// or a file the program saved would be reported as faulty when it is opened.
#include "modelfile/FileCheck.h"
#include "modelfile/LineKinds.h"
#include "modelfile/LoadCaseRecord.h"
#include "modelfile/LoadRecords.h"
#include "modelfile/WindRecords.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

void ExpectPasses(const std::string& line, int kind)
{
    EXPECT_EQ(ClassifyLine(line), kind) << line;
    const StringList errors = CheckModelFileLine(line, kind);
    EXPECT_TRUE(errors.empty()) << line << "\n" << (errors.empty() ? "" : errors.front());
}

} // namespace

TEST(WrittenLinesCheck, LoadCaseLines)
{
    for (int type = 0; type <= 8; ++type) {
        ExpectPasses(FormatLoadCaseLine("LC1", -90, 100, type, "", DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, ""),
                     kSectionLoadCase);
    }
    ExpectPasses(FormatLoadCaseLine("123456789012345", 1e-05, 1234567890123.0, 6, "WP1", 1.2, 0, 0.5, -1, "note"),
                 kSectionLoadCase);
}

TEST(WrittenLinesCheck, LoadLines)
{
    const int flags[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}};
    for (const auto& f : flags) {
        ExpectPasses(FormatJointLoadLine("ALL", 65000, 1.5, 0, -3, 0.25, 0, -1e-05, f[0], f[1], f[2], "c"),
                     kSectionJointLoad);
        ExpectPasses(FormatVStringLoadLine("LC1", 1, 2, 45, 12.5, 0, -2, 3, f[0], f[1], f[2], ""),
                     kSectionVStringLoad);
    }
    ExpectPasses(FormatWireLoadLine("LC1", "A1", 0, 2, 0, ""), kSectionWireLoad);
    // A wire load without an attachment: the empty item would be refused.
    ExpectPasses(FormatWireLoadLine("LC1", "", 1, 2, 3, "note"), kSectionWireLoad);
    EXPECT_FALSE(CheckModelFileLine("Wire Load = LC1; Attach = ; FX = 1;", kSectionWireLoad).empty());
}

TEST(WrittenLinesCheck, WindPanelLines)
{
    ExpectPasses(FormatWindPanelLine(1, 2, 3, 4, {5, 6, 0, 0, 0, 0, 0, 0}, 2, 1.2, 5, 1.1, 1, ""), kSectionWindPanel);
    ExpectPasses(FormatWindPanelLine(1, 2, 3, 0, {}, 0, 0, 0, 0, 0, "top"), kSectionWindPanel);
    // A guy panel: two joints only, as the checker allows it.
    ExpectPasses(FormatWindPanelLine(7, 8, 0, 0, {}, 5, 0, 0, 0, 0, ""), kSectionWindPanel);
    EXPECT_FALSE(CheckModelFileLine("Wind Panel = 7,8,0; Inc = 5; Dir = T;", kSectionWindPanel).empty());
    const double waf[][3] = {{1.2, 0, 1.1}, {0, 5, 1.1}, {1.2, 5, 0}, {1.2, 0, 0}, {0, 0, 1.1}, {0, 5, 0}, {-1, 0, -2}};
    for (const auto& w : waf) {
        ExpectPasses(FormatWindPanelLine(1, 2, 3, 4, {1, 2, 3, 4, 5, 6, 7, 8}, 4, w[0], w[1], w[2], 0, ""),
                     kSectionWindPanel);
    }
}
