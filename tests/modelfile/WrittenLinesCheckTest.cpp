// Lines the record writers produce must pass the program's own input checker,
// or a file the program saved would be reported as faulty when it is opened.
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelRecords.h"
#include "modelfile/FileCheck.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LadderPlatformRecords.h"
#include "modelfile/LineKinds.h"
#include "modelfile/LoadCaseRecord.h"
#include "modelfile/LoadRecords.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/SupportRecord.h"
#include "modelfile/WindRecords.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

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

// Values whose shortest exact text is longer than the checker's 15 characters,
// or that would be written as "-0", through every writer of real values.
TEST(WrittenLinesCheck, ExtremeValuesThroughEveryWriter)
{
    const double values[] = {1.0 / 300.0,           -0.123456789012345,   -0.0, 2.0 / 3.0, -1.0 / 3.0,
                             123456789012345.0,     -1.23456789012345e-12, 9.87654321098765e+15,
                             -359.123456789012,     1e-300};
    for (const double v : values) {
        SCOPED_TRACE(v);
        const double positive = v > 0.0 ? v : 0.25;
        CMemberGroup group;
        group.MemberGroup = "G1";
        group.SectionName = "L4x4x1/4";
        group.Mat = 1;
        group.Lx = positive;
        group.Lz = 0.0;
        group.Kz = positive;
        group.Holes = positive;
        group.WindWidth = v;
        group.WindWidthGiven = 1;
        for (double& r : group.Rupture) r = positive;
        group.LimitCurve = 1;
        group.LimitCompressionCapacity = positive;
        group.LimitTensionCapacity = positive;
        ExpectPasses(FormatMemberGroupLine(group, ""), kSectionMemberGroup);

        ExpectPasses(FormatMemberLineExact("M1", 15, 1, 0, 0, 0, 2, 0, 0, 0, v, v, v, ""), kSectionMember);
        ExpectPasses(FormatMemberLine("M1", 15, 1, 0, 0, 0, 2, 0, 0, 0, v, v, v, ""), kSectionMember);
        // A joint beyond a million feet is refused for its place, never for how
        // its number is written.
        const std::string joint =
            FormatJointLine(1, 1, 1, v, v, v, kMissingValue, kMissingValue, kNoSlopeJoint, kNoSlopeJoint, "");
        if (std::fabs(v) <= 1.0e6) {
            ExpectPasses(joint, kSectionJoint);
        } else {
            const StringList errors = CheckModelFileLine(joint, kSectionJoint);
            int beyond = 0;
            for (const std::string& e : errors)
                if (e.rfind("Line #", 0) == 0) {
                    EXPECT_NE(e.find("data - beyond 1000000, which no tower reaches"), std::string::npos) << e;
                    ++beyond;
                }
            EXPECT_EQ(beyond, 3) << joint;
        }
        ExpectPasses(FormatWireAttachmentLine("A1", "SV", 1, 2, 0, 0, positive, positive, ""), kSectionWireAttachment);
        ExpectPasses(FormatSupportLine(1, 8, v, v, v, v, v, v, ""), kSectionSupport);
        // Unit weights beyond a million and loads beyond a billion are refused
        // for their size, like coordinates, never for how the number is written.
        const auto passesWithin = [](const std::string& line, int kind, double value, double bound) {
            if (std::fabs(value) <= bound) {
                ExpectPasses(line, kind);
                return;
            }
            const StringList errors = CheckModelFileLine(line, kind);
            ASSERT_FALSE(errors.empty()) << line;
            EXPECT_NE(errors.front().find("which no tower reaches"), std::string::npos) << errors.front();
        };
        passesWithin(FormatLadderLine(1, 2, positive, v, ""), kSectionLadder, positive, 1.0e6);
        passesWithin(FormatPlatformLine(1, 2, positive, 1, ""), kSectionPlatform, positive, 1.0e6);
        passesWithin(FormatJointLoadLine("LC1", 1, v, v, v, v, v, v, 0, 0, 0, ""), kSectionJointLoad, v, 1.0e9);
        passesWithin(FormatVStringLoadLine("LC1", 1, 2, positive, positive, v, v, v, 0, 0, 0, ""), kSectionVStringLoad, v,
                     1.0e9);
        passesWithin(FormatWireLoadLine("LC1", "A1", v, v, v, ""), kSectionWireLoad, v, 1.0e9);
        ExpectPasses(FormatLoadCaseLine("LC1", v, positive, 0, "", DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, ""),
                     kSectionLoadCase);
        ExpectPasses(FormatWindPanelLine(1, 2, 3, 4, {}, 0, positive, positive, positive, 0, ""), kSectionWindPanel);
    }
    // A width of -0 given on the line is written back as 0.
    CMemberGroup group;
    group.MemberGroup = "G";
    group.WindWidth = -0.0;
    group.WindWidthGiven = 1;
    EXPECT_NE(FormatMemberGroupLine(group, "").find(" WindWidth = 0;"), std::string::npos);
}
