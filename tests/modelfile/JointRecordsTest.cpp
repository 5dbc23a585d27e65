/*
 * Checks that joint and wire attachment lines survive the trip from text to record and back. Each
 * table row pairs an input line with what it should parse to and the text the writer should give.
 * That text is parsed again and compared with the first record, which shows that items the writer
 * leaves out come back as the same defaults. The comment travels apart from the record:
 * GetLineComment takes it from the input line and the writer appends it.
 */
#include "modelfile/JointRecords.h"

#include "model/RecordTokenizer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Marks a coordinate, R or D that the line does not give. It is distinct from 0, which is a real
// value and gets written.
constexpr double M = kMissingValue;

struct JointFields {
    int joint;
    int icd;
    int ps;
    double x, y, z, r, d;
    int sj1, sj2;
};

void ExpectFields(const CJoint& j, const JointFields& f)
{
    EXPECT_EQ(j.Joint, f.joint);
    EXPECT_EQ(j.ICD, f.icd);
    EXPECT_EQ(j.PS, f.ps);
    EXPECT_EQ(j.X, f.x);
    EXPECT_EQ(j.Y, f.y);
    EXPECT_EQ(j.Z, f.z);
    EXPECT_EQ(j.R, f.r);
    EXPECT_EQ(j.D, f.d);
    EXPECT_EQ(j.SJ[0], f.sj1);
    EXPECT_EQ(j.SJ[1], f.sj2);
}

// Turns a parsed joint into expected values, so that ExpectFields can also compare two parses. The
// initialiser is positional and must follow the member order of JointFields; two swapped doubles
// would still compile.
JointFields FieldsOf(const CJoint& j)
{
    return {j.Joint, j.ICD, j.PS, j.X, j.Y, j.Z, j.R, j.D, j.SJ[0], j.SJ[1]};
}

struct JointCase {
    const char* line;
    JointFields fields;
    const char* written;
};

// ICD and PS default to 1 and are then left out. PS given as 2, 0 or 3 is stored as 0 and written
// as 2. Labels wrap at 16 bits, so 70000 becomes 70000 - 65536 = 4464, and 65535 stands for no
// slope joint. An empty or non-numeric coordinate reads as 0, not as missing, and so is written
// back. A third slope joint, an unknown key and a stray word are dropped.
const JointCase kJointCases[] = {
    {"Joint = 10; X = 0; Y = 5.5; Z = 100;", {10, 1, 1, 0, 5.5, 100, M, M, 65535, 65535},
     "Joint = 10; X = 0; Y = 5.5; Z = 100;"},
    {"joint = 10; icd = 3; ps = 2", {10, 3, 0, M, M, M, M, M, 65535, 65535}, "Joint = 10; ICD = 3; PS = 2;"},
    {"Joint = 1; PS = 0", {1, 1, 0, M, M, M, M, M, 65535, 65535}, "Joint = 1; PS = 2;"},
    {"Joint = 1; PS = 3", {1, 1, 0, M, M, M, M, M, 65535, 65535}, "Joint = 1; PS = 2;"},
    {"Joint = 2; ICD = 1; PS = 1", {2, 1, 1, M, M, M, M, M, 65535, 65535}, "Joint = 2;"},
    {"Joint = 3; SJ = 12,14; R = 0.25", {3, 1, 1, M, M, M, 0.25, M, 12, 14}, "Joint = 3; R = 0.25; SJ = 12,14;"},
    {"Joint = 3; SJ = 12,14,16; D = 2", {3, 1, 1, M, M, M, M, 2, 12, 14}, "Joint = 3; D = 2; SJ = 12,14;"},
    // A lone first slope joint is written without a comma (the input checker
    // rejects an empty second joint); a trailing comma reads as no second joint.
    {"Joint = 4; SJ = 12", {4, 1, 1, M, M, M, M, M, 12, 65535}, "Joint = 4; SJ = 12;"},
    {"Joint = 4; SJ = 12,", {4, 1, 1, M, M, M, M, M, 12, 65535}, "Joint = 4; SJ = 12;"},
    // A lone second slope joint stays the second.
    {"Joint = 4; SJ = ,14", {4, 1, 1, M, M, M, M, M, 65535, 14}, "Joint = 4; SJ = ,14;"},
    {"Joint = 6; XX = 3; Z = 1; junk", {6, 1, 1, M, M, 1, M, M, 65535, 65535}, "Joint = 6; Z = 1;"},
    {"Joint = 7; X = ; Y = abc", {7, 1, 1, 0, 0, M, M, M, 65535, 65535}, "Joint = 7; X = 0; Y = 0;"},
    {"Joint = 70000; X = 1e-05; Y = -2.50", {4464, 1, 1, 1e-05, -2.5, M, M, M, 65535, 65535},
     "Joint = 4464; X = 1e-05; Y = -2.5;"},
    {"Joint = 5; X = 1; / top", {5, 1, 1, 1, M, M, M, M, 65535, 65535}, "Joint = 5; X = 1; / top"},
};

TEST(JointRecords, ReadsWritesAndReadsBack)
{
    for (const JointCase& c : kJointCases) {
        SCOPED_TRACE(c.line);
        auto joint = ParseJointLine(c.line, 3);
        // Stops before the dereferences below if no joint comes back.
        ASSERT_TRUE(joint);
        EXPECT_EQ(joint->SourceLine, c.line);
        EXPECT_EQ(joint->BodyNumber, 3);
        ExpectFields(*joint, c.fields);

        const std::string written = FormatJointLine(*joint, GetLineComment(c.line));
        EXPECT_EQ(written, c.written);
        auto again = ParseJointLine(written, 3);
        ExpectFields(*again, FieldsOf(*joint));
    }
}

TEST(JointRecords, WriterTakesUnsignedLabelsAndTrimsTheComment)
{
    // ICD 0 is left out just like the default 1, and a blank comment adds no slash.
    EXPECT_EQ(FormatJointLine(8, 0, 1, M, M, M, M, M, 65535, 65535, "  "), "Joint = 8;");
    EXPECT_EQ(FormatJointLine(8, 7, 0, 1.5, M, M, M, M, 65535, 20, " a note "),
              "Joint = 8; ICD = 7; PS = 2; X = 1.5; SJ = ,20; / a note");
}

// The check is a function because a row looks at just the fields it is about; the round trip
// compares the full set.
struct WireCase {
    const char* line;
    std::function<void(const CWireAttachment&)> check;
    const char* written;
};

TEST(WireAttachmentRecords, ReadsWritesAndReadsBack)
{
    // Joints, Angle and H that are 0 are left out on writing and read back as 0. Items are found
    // by key, so a missing Jnt2 does not shift Jnt3 or Jnt4.
    const WireCase cases[] = {
        {"Wire Attachment = A1; Type = SV; Jnt1 = 20; Jnt2 = 21; Angle = 45; H = 3.5",
         [](const CWireAttachment& w) {
             EXPECT_EQ(w.WireAttachment, "A1");
             EXPECT_EQ(w.Type, "SV");
             EXPECT_EQ(w.Jnt1, 20);
             EXPECT_EQ(w.Jnt2, 21);
             EXPECT_EQ(w.Angle, 45.0);
             EXPECT_EQ(w.H, 3.5);
         },
         "Wire Attachment = A1; Type = SV; Jnt1 = 20; Jnt2 = 21; Angle = 45; H = 3.5;"},
        {"wire attachment = D; type = D4; jnt1 = 1; jnt3 = 3; jnt4 = 4; angle = 0; h = 0",
         [](const CWireAttachment& w) {
             EXPECT_EQ(w.Jnt2, 0);
             EXPECT_EQ(w.Jnt3, 3);
             EXPECT_EQ(w.Angle, 0.0);
         },
         "Wire Attachment = D; Type = D4; Jnt1 = 1; Jnt3 = 3; Jnt4 = 4;"},
        // The type keeps the spelling of the file and is written as read.
        {"Wire Attachment = W2; Type = s1; Jnt1 = 9; / left peak",
         [](const CWireAttachment& w) { EXPECT_EQ(w.Type, "s1"); },
         "Wire Attachment = W2; Type = s1; Jnt1 = 9; / left peak"},
        {"Wire Attachment = W3; Jnt1 = 9", [](const CWireAttachment& w) { EXPECT_EQ(w.Type, ""); },
         "Wire Attachment = W3; Jnt1 = 9;"},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.line);
        auto wa = ParseWireAttachmentLine(c.line, 2);
        EXPECT_EQ(wa->SourceLine, c.line);
        EXPECT_EQ(wa->BodyNumber, 2);
        c.check(*wa);
        const std::string written = FormatWireAttachmentLine(*wa, GetLineComment(c.line));
        EXPECT_EQ(written, c.written);
        auto again = ParseWireAttachmentLine(written, 2);
        EXPECT_EQ(again->WireAttachment, wa->WireAttachment);
        EXPECT_EQ(again->Type, wa->Type);
        EXPECT_EQ(again->Jnt1, wa->Jnt1);
        EXPECT_EQ(again->Jnt2, wa->Jnt2);
        EXPECT_EQ(again->Jnt3, wa->Jnt3);
        EXPECT_EQ(again->Jnt4, wa->Jnt4);
        EXPECT_EQ(again->Angle, wa->Angle);
        EXPECT_EQ(again->H, wa->H);
    }
}

TEST(WireAttachmentRecords, WriterHeadsForTheSixTypes)
{
    for (const char* type : {"D1", "D2", "D4", "S1", "S2", "SV"}) {
        // The std::string is needed because two char pointers cannot be added.
        EXPECT_EQ(FormatWireAttachmentLine("A", type, 1, 0, 0, 0, 0, 0, ""),
                  std::string("Wire Attachment = A; Type = ") + type + "; Jnt1 = 1;");
    }
}

}  // namespace
