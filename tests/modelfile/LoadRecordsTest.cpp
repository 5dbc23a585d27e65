/*
 * Checks the joint, V-string and wire load records. Each kind is parsed from a line, compared with
 * its expected fields, written in canonical form and parsed again to show that omitted items come
 * back as the same defaults. Joint loads have a further path: a line labelled ALL is expanded into
 * one load per load case label, each with a source line of its own. Direct calls to the writers
 * cover trimming, number length and flags that a parsed line would not produce.
 */
#include "modelfile/LoadRecords.h"

#include <gtest/gtest.h>

namespace {

// Skips SourceLine, because the rewritten text may differ from the input while the load is the
// same.
void ExpectSameJointLoad(const CJointLoad& a, const CJointLoad& b)
{
    EXPECT_EQ(a.JointLoad, b.JointLoad);
    EXPECT_EQ(a.Joint, b.Joint);
    EXPECT_EQ(a.FX, b.FX);
    EXPECT_EQ(a.FY, b.FY);
    EXPECT_EQ(a.FZ, b.FZ);
    EXPECT_EQ(a.MX, b.MX);
    EXPECT_EQ(a.MY, b.MY);
    EXPECT_EQ(a.MZ, b.MZ);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.Inc[i], b.Inc[i]);
}

// The six values in f are FX, FY, FZ, MX, MY and MZ in that order; the test below picks them by
// index.
struct JointLoadCase {
    const char* line;
    const char* label;
    int joint;
    double f[6];
    int inc[3];
    const char* written;
};

// An Inc flag is set only by the item 1, so 2 and an empty item both read as 0, and a fourth item
// is ignored. Repeated Inc items add up: 1 and then 0,1 give 1,1,0, as a 0 does not clear an
// earlier flag. The writer drops trailing zero flags but keeps leading ones, because position
// gives the meaning. Joint is written even when 0, whereas zero forces and moments are left out.
// Labels wrap at 16 bits: 70000 reads as 4464 and -1 as 65535.
const JointLoadCase kJointLoadCases[] = {
    {"Joint Load = LC1; Joint = 12; FX = 1.5; FZ = -3; Inc = 1,0,1", "LC1", 12, {1.5, 0, -3, 0, 0, 0}, {1, 0, 1},
     "Joint Load = LC1; Joint = 12; FX = 1.5; FZ = -3; Inc = 1,0,1;"},
    {"Joint Load = A; Joint = 1; Inc = 1,0,0", "A", 1, {0, 0, 0, 0, 0, 0}, {1, 0, 0},
     "Joint Load = A; Joint = 1; Inc = 1;"},
    {"Joint Load = A; Joint = 1; Inc = 0,1,0", "A", 1, {0, 0, 0, 0, 0, 0}, {0, 1, 0},
     "Joint Load = A; Joint = 1; Inc = 0,1;"},
    {"Joint Load = A; Joint = 1; Inc = 0,0,1", "A", 1, {0, 0, 0, 0, 0, 0}, {0, 0, 1},
     "Joint Load = A; Joint = 1; Inc = 0,0,1;"},
    {"Joint Load = A; Joint = 1; Inc = 1,1", "A", 1, {0, 0, 0, 0, 0, 0}, {1, 1, 0},
     "Joint Load = A; Joint = 1; Inc = 1,1;"},
    {"Joint Load = A; Joint = 1; Inc = 1,1,1,1", "A", 1, {0, 0, 0, 0, 0, 0}, {1, 1, 1},
     "Joint Load = A; Joint = 1; Inc = 1,1,1;"},
    {"Joint Load = A; Joint = 1; Inc = 2,1", "A", 1, {0, 0, 0, 0, 0, 0}, {0, 1, 0},
     "Joint Load = A; Joint = 1; Inc = 0,1;"},
    {"Joint Load = A; Joint = 1; Inc = ,1", "A", 1, {0, 0, 0, 0, 0, 0}, {0, 1, 0},
     "Joint Load = A; Joint = 1; Inc = 0,1;"},
    {"Joint Load = A; Joint = 1; Inc = 1; Inc = 0,1", "A", 1, {0, 0, 0, 0, 0, 0}, {1, 1, 0},
     "Joint Load = A; Joint = 1; Inc = 1,1;"},
    {"Joint Load = LC1; Inc = 1; Joint = 12; FX = 2", "LC1", 12, {2, 0, 0, 0, 0, 0}, {1, 0, 0},
     "Joint Load = LC1; Joint = 12; FX = 2; Inc = 1;"},
    {"Joint Load = LC1", "LC1", 0, {0, 0, 0, 0, 0, 0}, {0, 0, 0}, "Joint Load = LC1; Joint = 0;"},
    {"joint load = B; joint = 70000; fy = 0.1; mx = 1e-05; my = -2.50; mz = 123456789012", "B", 4464,
     {0, 0.1, 0, 1e-05, -2.5, 123456789012.0}, {0, 0, 0},
     "Joint Load = B; Joint = 4464; FY = 0.1; MX = 1e-05; MY = -2.5; MZ = 123456789012;"},
    {"Joint Load = B; Joint = -1; FX = x", "B", 65535, {0, 0, 0, 0, 0, 0}, {0, 0, 0},
     "Joint Load = B; Joint = 65535;"},
};

} // namespace

TEST(JointLoadRecord, ReadsWritesAndReadsBack)
{
    for (const JointLoadCase& c : kJointLoadCases) {
        SCOPED_TRACE(c.line);
        std::unique_ptr<CJointLoad> load = ParseJointLoadLine(c.line);
        EXPECT_EQ(load->SourceLine, c.line);
        EXPECT_EQ(load->JointLoad, c.label);
        EXPECT_EQ(load->Joint, c.joint);
        EXPECT_EQ(load->FX, c.f[0]);
        EXPECT_EQ(load->FY, c.f[1]);
        EXPECT_EQ(load->FZ, c.f[2]);
        EXPECT_EQ(load->MX, c.f[3]);
        EXPECT_EQ(load->MY, c.f[4]);
        EXPECT_EQ(load->MZ, c.f[5]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(load->Inc[i], c.inc[i]);
        const std::string written = FormatJointLoadLine(*load, "");
        EXPECT_EQ(written, c.written);
        // Compares the second parse with the first one, so a field that the writer loses shows up
        // here even if the expected text was wrong too.
        ExpectSameJointLoad(*ParseJointLoadLine(written), *load);
    }
}

TEST(JointLoadRecord, WriterArguments)
{
    EXPECT_EQ(FormatJointLoadLine(" LC 1 ", 3, 0, 0, -1, 0, 0, 0, 0, 0, 0, " top "),
              "Joint Load = LC 1; Joint = 3; FZ = -1; / top");
    // At most 12 significant digits, and no more characters than the input
    // checker accepts for a number.
    EXPECT_EQ(FormatJointLoadLine("A", 3, 1234567890123.0, 0, 0, 0, 0, 0, 0, 0, 0, ""),
              "Joint Load = A; Joint = 3; FX = 1.23456789e+12;");
    // Any non-zero flag is written as the 1 the reader takes.
    const std::string line = FormatJointLoadLine("A", 3, 0, 0, 0, 0, 0, 0, 2, 0, -1, "");
    EXPECT_EQ(line, "Joint Load = A; Joint = 3; Inc = 1,0,1;");
}

TEST(JointLoadRecord, AllExpandsOverTheLabelsAndNamesNoLoadCase)
{
    const StringList labels = {"1", "2"};
    // Each load gets a source line rebuilt by the writer with its own label, ending in a
    // semicolon. The original text would still say ALL and would expand again if it were read
    // back.
    auto loads = ExpandJointLoadLine("Joint Load = ALL; Joint = 3; FZ = -1", labels);
    // Stops the test before the indexing below if the count is wrong.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0]->SourceLine, "Joint Load = 1; Joint = 3; FZ = -1;");
    EXPECT_EQ(loads[1]->SourceLine, "Joint Load = 2; Joint = 3; FZ = -1;");
    EXPECT_EQ(loads[1]->JointLoad, "2");
    EXPECT_EQ(loads[1]->FZ, -1);

    // Any letter case; a load case labelled ALL is not expanded into.
    auto lower = ExpandJointLoadLine("Joint Load = all; Joint = 3; Inc = 0,1; / note", {"ALL", "X"});
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_EQ(lower[0]->SourceLine, "Joint Load = X; Joint = 3; Inc = 0,1;");

    // No labels yet: nothing.
    EXPECT_TRUE(ExpandJointLoadLine("Joint Load = All; Joint = 3", {}).empty());

    // Another label gives the one load read from the line.
    auto single = ExpandJointLoadLine("Joint Load = LC1; Joint = 3", labels);
    ASSERT_EQ(single.size(), 1u);
    // A line that is not expanded keeps its text exactly as given, here without the closing
    // semicolon.
    EXPECT_EQ(single[0]->SourceLine, "Joint Load = LC1; Joint = 3");

    // ALL in any letter case names no single load case and gives an empty label. The whole label
    // has to match, so "ALLx" is an ordinary one.
    EXPECT_EQ(LoadCaseLabelForList("ALL"), "");
    EXPECT_EQ(LoadCaseLabelForList("aLl"), "");
    EXPECT_EQ(LoadCaseLabelForList("LC1"), "LC1");
    EXPECT_EQ(LoadCaseLabelForList("ALLx"), "ALLx");
}

TEST(VStringLoadRecord, ReadsWritesAndReadsBack)
{
    struct Case {
        const char* line;
        const char* label;
        int jnt1, jnt2;
        double angle, h, px, py, pz;
        int inc[3];
        const char* written;
    };
    // Unlike the joint load writer, this one writes Angle, H, PX, PY and PZ even when they are 0;
    // only Inc is left out when no flag is set. Jnt2 is written as 0 if the line did not give it.
    // The third row also shows that items may come in any order and that a non-numeric PZ reads as
    // 0.
    const Case cases[] = {
        {"VString Load = LC1; Jnt1 = 5; Jnt2 = 6", "LC1", 5, 6, 0, 0, 0, 0, 0, {0, 0, 0},
         "VString Load = LC1; Jnt1 = 5; Jnt2 = 6; Angle = 0; H = 0; PX = 0; PY = 0; PZ = 0;"},
        {"vstring load = W; jnt1 = 1; jnt2 = 2; angle = 45; h = 12.5; px = 1; py = -2; pz = 3.25; inc = 0,0,1", "W", 1,
         2, 45, 12.5, 1, -2, 3.25, {0, 0, 1},
         "VString Load = W; Jnt1 = 1; Jnt2 = 2; Angle = 45; H = 12.5; PX = 1; PY = -2; PZ = 3.25; Inc = 0,0,1;"},
        {"VString Load = W; Inc = 1; Jnt1 = 70000; PZ = x", "W", 4464, 0, 0, 0, 0, 0, 0, {1, 0, 0},
         "VString Load = W; Jnt1 = 4464; Jnt2 = 0; Angle = 0; H = 0; PX = 0; PY = 0; PZ = 0; Inc = 1;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto load = ParseVStringLoadLine(c.line);
        EXPECT_EQ(load->SourceLine, c.line);
        EXPECT_EQ(load->VStringLoad, c.label);
        EXPECT_EQ(load->Jnt1, c.jnt1);
        EXPECT_EQ(load->Jnt2, c.jnt2);
        EXPECT_EQ(load->Angle, c.angle);
        EXPECT_EQ(load->H, c.h);
        EXPECT_EQ(load->PX, c.px);
        EXPECT_EQ(load->PY, c.py);
        EXPECT_EQ(load->PZ, c.pz);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(load->Inc[i], c.inc[i]);
        // The solver's fields stay at their defaults.
        EXPECT_EQ(load->Status, 0);
        for (double force : load->JointForces) EXPECT_EQ(force, 0.0);

        const std::string written = FormatVStringLoadLine(*load, "");
        EXPECT_EQ(written, c.written);
        // Parses the canonical text again; its values must equal those of the first parse field by
        // field.
        auto back = ParseVStringLoadLine(written);
        EXPECT_EQ(back->VStringLoad, load->VStringLoad);
        EXPECT_EQ(back->Jnt1, load->Jnt1);
        EXPECT_EQ(back->Jnt2, load->Jnt2);
        EXPECT_EQ(back->Angle, load->Angle);
        EXPECT_EQ(back->H, load->H);
        EXPECT_EQ(back->PX, load->PX);
        EXPECT_EQ(back->PY, load->PY);
        EXPECT_EQ(back->PZ, load->PZ);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(back->Inc[i], load->Inc[i]);
    }
    // The third flag is 0 and is dropped, so 1,1,0 is written as 1,1.
    EXPECT_EQ(FormatVStringLoadLine("A", 1, 2, 0, 0, 0, 0, 0, 1, 1, 0, " c "),
              "VString Load = A; Jnt1 = 1; Jnt2 = 2; Angle = 0; H = 0; PX = 0; PY = 0; PZ = 0; Inc = 1,1; / c");
}

TEST(WireLoadRecord, ReadsWritesAndReadsBack)
{
    struct Case {
        const char* line;
        const char* label;
        const char* attach;
        double fx, fy, fz;
        const char* written;
    };
    // "FX = =" has a value that is no number, so it reads as 0 and is left out on writing, and the
    // FY after it is still read. Zero forces are omitted as for joint loads. An attachment label
    // may contain a space, as "Peak 1" does.
    const Case cases[] = {
        {"Wire Load = LC1; Attach = A1; FX = =; FY = 2", "LC1", "A1", 0, 2, 0, "Wire Load = LC1; Attach = A1; FY = 2;"},
        {"wire load = LC1; attach = Peak 1; fx = -1.5; fz = 1e-05", "LC1", "Peak 1", -1.5, 0, 1e-05,
         "Wire Load = LC1; Attach = Peak 1; FX = -1.5; FZ = 1e-05;"},
        // No attachment: the empty label is left out, which the input checker
        // requires and which reads back as the same empty label.
        {"Wire Load = LC1; FZ = 3", "LC1", "", 0, 0, 3, "Wire Load = LC1; FZ = 3;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto load = ParseWireLoadLine(c.line);
        EXPECT_EQ(load->SourceLine, c.line);
        EXPECT_EQ(load->WireLoad, c.label);
        // Attach is kept as text and not as a number, so the label must survive with its inner
        // spaces and letter case.
        EXPECT_EQ(load->Attach, c.attach);
        EXPECT_EQ(load->FX, c.fx);
        EXPECT_EQ(load->FY, c.fy);
        EXPECT_EQ(load->FZ, c.fz);
        const std::string written = FormatWireLoadLine(*load, "");
        EXPECT_EQ(written, c.written);
        auto back = ParseWireLoadLine(written);
        EXPECT_EQ(back->WireLoad, load->WireLoad);
        EXPECT_EQ(back->Attach, load->Attach);
        EXPECT_EQ(back->FX, load->FX);
        EXPECT_EQ(back->FY, load->FY);
        EXPECT_EQ(back->FZ, load->FZ);
    }
    // With all forces at 0 only the two labels remain. Both are trimmed, and the writer puts the
    // slash in front of the comment itself.
    EXPECT_EQ(FormatWireLoadLine(" L ", " A2 ", 0, 0, 0, "x"), "Wire Load = L; Attach = A2; / x");
}
