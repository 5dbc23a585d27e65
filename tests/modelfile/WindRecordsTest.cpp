/*
 * Checks how Wind Panel and Wind Area lines are read into records, and how panels are written back
 * as text. Each panel case goes from line to record to line and then to a second record, so reader
 * and writer are tested against fixed values and against each other. Area lines are only read. The
 * expected numbers also pin down the defaults, the handling of repeated items and the wrap of
 * numbers too large for 16 bits.
 */
#include "modelfile/WindRecords.h"

#include <gtest/gtest.h>

namespace {

// SourceLine is left out because the two panels come from different texts. The WAF values are
// compared exactly, so the written digits must read back to the same double.
void ExpectSamePanel(const CWindPanel& a, const CWindPanel& b)
{
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.WindPanel[i], b.WindPanel[i]) << "joint " << i + 1;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.LdJnt[i], b.LdJnt[i]) << "load joint " << i + 1;
    EXPECT_EQ(a.Inc, b.Inc);
    EXPECT_EQ(a.Dir, b.Dir);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.WAF[i], b.WAF[i]) << "WAF " << i + 1;
}

// One input line with the record it must give and the text that record is written as. Lists
// shorter than their array are filled up with 0, so {5, 6} stands for two load joints and six
// empty places.
struct PanelCase {
    const char* line;
    int joints[4];
    int loadJoints[8];
    // Kept in 16 bits: 70001 is read as 70001 - 65536 = 4465.
    int inc;
    // 1 for L and 0 otherwise, be it T, an unknown letter or no Dir at all. Once L is read, a
    // later T does not take it back.
    int dir;
    // An empty item reads as 0, the same as a written 0.
    double waf[3];
    // Differs from the input where the writer has its own form: no WAF item when all three are 0,
    // a Dir always given, and trailing joints of 0 dropped down to two.
    const char* written;
};

const PanelCase kPanelCases[] = {
    {"Wind Panel = 1,2,3,4; LdJnt = 5,6; Inc = 2; Dir = L; WAF = 1.2, 5, 1.1", {1, 2, 3, 4}, {5, 6}, 2, 1,
     {1.2, 5, 1.1}, "Wind Panel = 1,2,3,4; LdJnt = 5,6; Inc = 2; WAF = 1.2, 5, 1.1; Dir = L;"},
    {"Wind Panel = 1,2,3", {1, 2, 3, 0}, {}, 0, 0, {0, 0, 0}, "Wind Panel = 1,2,3; Dir = T;"},
    // A guy panel keeps to its two joints, as the input checker requires.
    {"Wind Panel = 7,8; Inc = 5", {7, 8, 0, 0}, {}, 5, 0, {0, 0, 0}, "Wind Panel = 7,8; Inc = 5; Dir = T;"},
    {"Wind Panel = 1,2,3,4,9; LdJnt = 1,2,3,4,5,6,7,8,9", {1, 2, 3, 4}, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 0, {0, 0, 0},
     "Wind Panel = 1,2,3,4; LdJnt = 1,2,3,4,5,6,7,8; Dir = T;"},
    {"Wind Panel = 1,2,3; WAF = 1.2, 0, 1.1", {1, 2, 3, 0}, {}, 0, 0, {1.2, 0, 1.1},
     "Wind Panel = 1,2,3; WAF = 1.2, , 1.1; Dir = T;"},
    {"Wind Panel = 1,2,3; WAF = 0, 5, 1.1", {1, 2, 3, 0}, {}, 0, 0, {0, 5, 1.1},
     "Wind Panel = 1,2,3; WAF = , 5, 1.1; Dir = T;"},
    {"Wind Panel = 1,2,3; WAF = 1.2, 5, 0", {1, 2, 3, 0}, {}, 0, 0, {1.2, 5, 0},
     "Wind Panel = 1,2,3; WAF = 1.2, 5; Dir = T;"},
    {"Wind Panel = 1,2,3; WAF = 1.2, 0, 0", {1, 2, 3, 0}, {}, 0, 0, {1.2, 0, 0},
     "Wind Panel = 1,2,3; WAF = 1.2, 0; Dir = T;"},
    {"Wind Panel = 1,2,3; WAF = 0, 0, 1.1", {1, 2, 3, 0}, {}, 0, 0, {0, 0, 1.1},
     "Wind Panel = 1,2,3; WAF = 0, , 1.1; Dir = T;"},
    {"Wind Panel = 1,2,3; WAF = 0, 5, 0", {1, 2, 3, 0}, {}, 0, 0, {0, 5, 0},
     "Wind Panel = 1,2,3; WAF = , 5, 0; Dir = T;"},
    {"Wind Panel = 1,2,3; WAF = 0, 0, 0", {1, 2, 3, 0}, {}, 0, 0, {0, 0, 0}, "Wind Panel = 1,2,3; Dir = T;"},
    {"Wind Panel = 1,2,3; WAF = , 5", {1, 2, 3, 0}, {}, 0, 0, {0, 5, 0},
     "Wind Panel = 1,2,3; WAF = , 5, 0; Dir = T;"},
    // Negative values are kept in their positions.
    {"Wind Panel = 1,2,3; WAF = -1, 0, -2", {1, 2, 3, 0}, {}, 0, 0, {-1, 0, -2},
     "Wind Panel = 1,2,3; WAF = -1, , -2; Dir = T;"},
    {"Wind Panel = 1,2,3; WAF = 0, -5", {1, 2, 3, 0}, {}, 0, 0, {0, -5, 0},
     "Wind Panel = 1,2,3; WAF = , -5, 0; Dir = T;"},
    {"wind panel = 4,5,6; dir = l", {4, 5, 6, 0}, {}, 0, 1, {0, 0, 0}, "Wind Panel = 4,5,6; Dir = L;"},
    {"Wind Panel = 4,5,6; Dir = X", {4, 5, 6, 0}, {}, 0, 0, {0, 0, 0}, "Wind Panel = 4,5,6; Dir = T;"},
    {"Wind Panel = 4,5,6; Dir = L; Dir = T", {4, 5, 6, 0}, {}, 0, 1, {0, 0, 0}, "Wind Panel = 4,5,6; Dir = L;"},
    {"Wind Panel = 1,2; Wind Panel = 3,4,5; LdJnt = 5,0,7", {3, 4, 5, 0}, {5, 0, 7}, 0, 0, {0, 0, 0},
     "Wind Panel = 3,4,5; LdJnt = 5,7; Dir = T;"},
    {"Wind Panel = 1,0,0,4", {1, 0, 0, 4}, {}, 0, 0, {0, 0, 0}, "Wind Panel = 1,0,0,4; Dir = T;"},
    {"Inc = 70001", {0, 0, 0, 0}, {}, 4465, 0, {0, 0, 0}, "Wind Panel = 0,0; Inc = 4465; Dir = T;"},
};

} // namespace

TEST(WindPanelRecord, ReadsWritesAndReadsBack)
{
    for (const PanelCase& c : kPanelCases) {
        SCOPED_TRACE(c.line);
        auto panel = ParseWindPanelLine(c.line);
        // The record keeps the line exactly as given, before any tidying by the writer.
        EXPECT_EQ(panel->SourceLine, c.line);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->WindPanel[i], c.joints[i]) << "joint " << i + 1;
        for (int i = 0; i < 8; ++i) EXPECT_EQ(panel->LdJnt[i], c.loadJoints[i]) << "load joint " << i + 1;
        EXPECT_EQ(panel->Inc, c.inc);
        EXPECT_EQ(panel->Dir, c.dir);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->WAF[i], c.waf[i]) << "WAF " << i + 1;
        const std::string written = FormatWindPanelLine(*panel, "");
        EXPECT_EQ(written, c.written);
        auto back = ParseWindPanelLine(written);
        // Load joints of 0 are closed up when written; the ones above 0 keep their order.
        CWindPanel expected = *panel;
        // Builds the load joints expected after a round trip: 5,0,7 is written as "5,7" and so
        // reads back as 5,7,0.
        int n = 0;
        std::uint16_t packed[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (std::uint16_t joint : panel->LdJnt)
            if (joint != 0) packed[n++] = joint;
        for (int i = 0; i < 8; ++i) expected.LdJnt[i] = packed[i];
        ExpectSamePanel(*back, expected);
    }
}

// Calls the overload that takes plain values, whose order is joints, load joints, Inc, the three
// WAF, Dir and note.
TEST(WindPanelRecord, WriterArguments)
{
    // The 0 and the -3 among the load joints are both left out, and the blanks around the note are
    // trimmed.
    EXPECT_EQ(FormatWindPanelLine(1, 2, 3, 4, {5, 0, 7, 0, 0, 0, 0, -3}, 1, 0, 0, 0, 1, " note "),
              "Wind Panel = 1,2,3,4; LdJnt = 5,7; Inc = 1; Dir = L; / note");
    EXPECT_EQ(FormatWindPanelLine(7, 8, 0, 0, {}, 5, 0, 2.5, 0, 0, ""), "Wind Panel = 7,8; Inc = 5; WAF = , 2.5, 0; Dir = T;");
}

TEST(WindAreaRecord, Reads)
{
    // TL is 1 for L and starts at 0, while SYM starts at 1 and drops to 0 for F or X. In the last
    // case neither the later TL = T nor the later SYM = T undoes what came first.
    struct Case {
        const char* line;
        int joint;
        int tl;
        int sym;
        double area;
    };
    // Joint 70000 wraps to 70000 - 65536 = 4464, and an Area that is not a number reads as 0.
    const Case cases[] = {
        {"Wind Area = 15; TL = L; SYM = F; Area = 2.5", 15, 1, 0, 2.5},
        {"Wind Area = 15; TL = t", 15, 0, 1, 0},
        {"wind area = 70000; sym = t; area = x", 4464, 0, 1, 0},
        {"Wind Area = 3", 3, 0, 1, 0},
        {"Wind Area = 3; TL = L; TL = T; SYM = X; SYM = T", 3, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto area = ParseWindAreaLine(c.line);
        EXPECT_EQ(area->SourceLine, c.line);
        EXPECT_EQ(area->WindArea, c.joint);
        EXPECT_EQ(area->TL, c.tl);
        EXPECT_EQ(area->SYM, c.sym);
        EXPECT_EQ(area->Area, c.area);
    }
}
