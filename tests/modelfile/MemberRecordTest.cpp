/*
 * Member lines are read into records and written back by three writers whose results differ.
 * FormatMemberLine puts the releases after both joints and keeps Beta as read,
 * FormatMemberLineExact puts them beside their own joint and reduces Beta modulo 360, and
 * FormatMemberLineSorted can also exchange the two ends. The table test parses a line, checks its
 * fields and compares the output of the first two writers; the remaining tests call the writers
 * with loose values to pin down defaults, angles and end order.
 */
#include "modelfile/MemberRecord.h"

#include "model/RecordTokenizer.h"

#include <gtest/gtest.h>

namespace {

struct MemberFields {
    // Points into the text of the member when filled by FieldsOf, so that member must outlive this
    // struct.
    const char* label;
    int iq;
    int ps;
    int jtA;
    int relA[3];
    int jtB;
    int relB[3];
    double beta, temp, it;
};

MemberFields FieldsOf(const CMember& m)
{
    return {m.Member.c_str(), m.IQ, m.PS, m.JtA, {m.RelA[0], m.RelA[1], m.RelA[2]}, m.JtB,
            {m.RelB[0], m.RelB[1], m.RelB[2]}, m.Beta, m.Temp, m.IT};
}

void ExpectFields(const CMember& m, const MemberFields& f)
{
    // The left side is a string object, so this compares the text and not the pointers.
    EXPECT_EQ(m.Member, f.label);
    EXPECT_EQ(m.IQ, f.iq);
    EXPECT_EQ(m.PS, f.ps);
    EXPECT_EQ(m.JtA, f.jtA);
    EXPECT_EQ(m.JtB, f.jtB);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.RelA[i], f.relA[i]) << "RelA " << i;
        EXPECT_EQ(m.RelB[i], f.relB[i]) << "RelB " << i;
    }
    EXPECT_EQ(m.Beta, f.beta);
    EXPECT_EQ(m.Temp, f.temp);
    EXPECT_EQ(m.IT, f.it);
}

struct MemberCase {
    const char* line;
    MemberFields fields;
    const char* written;       // FormatMemberLine
    const char* writtenExact;  // FormatMemberLineExact
};

// Releases are read by position, and a character other than 1 counts as 0: in M3, RelA = 1 gives
// 1,0,0 and RelB = 2 1 gives 0,0,1, the blank taking the middle place. A fourth character, as in
// M4, is ignored. IQ and PS default to 15 and 1 and are left out at those values, as are zero
// joints, releases and angles. The D1 case loses the blanks around its label and the unknown field
// Foo, but keeps its comment.
const MemberCase kCases[] = {
    {"Member = M1; JtA = 10; JtB = 20", {"M1", 15, 1, 10, {0, 0, 0}, 20, {0, 0, 0}, 0, 0, 0},
     "Member = M1; JtA = 10; JtB = 20;", "Member = M1; JtA = 10; JtB = 20;"},
    {"member = M2; iq = 3; jta = 5; reLA = 101; jtb = 6", {"M2", 3, 1, 5, {1, 0, 1}, 6, {0, 0, 0}, 0, 0, 0},
     "Member = M2; IQ = 3; JtA = 5; JtB = 6; RelA = 101;", "Member = M2; IQ = 3; JtA = 5; RelA = 101; JtB = 6;"},
    {"Member = M3; JtA = 1; JtB = 2; RelA = 1; RelB = 2 1", {"M3", 15, 1, 1, {1, 0, 0}, 2, {0, 0, 1}, 0, 0, 0},
     "Member = M3; JtA = 1; JtB = 2; RelA = 100; RelB = 001;",
     "Member = M3; JtA = 1; RelA = 100; JtB = 2; RelB = 001;"},
    {"Member = M4; IQ = 15; RelA = 000; RelB = 1111; Beta = 45; Temp = 0.1; IT = -2.5",
     {"M4", 15, 1, 0, {0, 0, 0}, 0, {1, 1, 1}, 45, 0.1, -2.5},
     "Member = M4; RelB = 111; Beta = 45; Temp = 0.1; IT = -2.5;",
     "Member = M4; RelB = 111; Beta = 45; Temp = 0.1; IT = -2.5;"},
    // PS is part of the record: it is written back when it is not the default.
    {"Member = M5; PS = 0; JtA = 3; JtB = 4", {"M5", 15, 0, 3, {0, 0, 0}, 4, {0, 0, 0}, 0, 0, 0},
     "Member = M5; PS = 0; JtA = 3; JtB = 4;", "Member = M5; PS = 0; JtA = 3; JtB = 4;"},
    {"Member =  D1 ; JtA = 3; JtB = 4; Beta = 370; Foo = 1; / diagonal",
     {"D1", 15, 1, 3, {0, 0, 0}, 4, {0, 0, 0}, 370, 0, 0},
     "Member = D1; JtA = 3; JtB = 4; Beta = 370; / diagonal",
     "Member = D1; JtA = 3; JtB = 4; Beta = 10; / diagonal"},
};

TEST(MemberRecords, ReadsWritesAndReadsBack)
{
    for (const MemberCase& c : kCases) {
        SCOPED_TRACE(c.line);
        auto member = ParseMemberLine(c.line, 4);
        EXPECT_EQ(member->SourceLine, c.line);
        EXPECT_EQ(member->BodyNumber, 4);
        ExpectFields(*member, c.fields);

        const std::string comment = GetLineComment(c.line);
        const std::string written = FormatMemberLine(*member, comment);
        EXPECT_EQ(written, c.written);
        // Only this writer's text is read back, since the exact writer turns the Beta of 370 into
        // 10 and the fields would no longer match.
        ExpectFields(*ParseMemberLine(written, 4), FieldsOf(*member));

        const CMember& m = *member;
        // PS comes last, after the comment, and may be left off; calls without it write no PS.
        const std::string exact = FormatMemberLineExact(m.Member, m.IQ, m.JtA, m.RelA[0], m.RelA[1], m.RelA[2], m.JtB,
                                                        m.RelB[0], m.RelB[1], m.RelB[2], m.Beta, m.Temp, m.IT,
                                                        comment, m.PS);
        EXPECT_EQ(exact, c.writtenExact);
    }
}

TEST(MemberRecords, ZeroAndDefaultCodesAreNotWritten)
{
    // An IQ of 0 is left out just like the default 15, but a negative code is written.
    EXPECT_EQ(FormatMemberLine("M", 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, ""), "Member = M; JtA = 1; JtB = 2;");
    EXPECT_EQ(FormatMemberLine("M", -5, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, ""),
              "Member = M; IQ = -5; JtA = 1; JtB = 2;");
    // The head label is written unchanged by the editors' writer, trimmed by
    // the exact one; the comment is trimmed by both.
    EXPECT_EQ(FormatMemberLine(" M ", 15, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, " diagonal "),
              "Member =  M ; JtA = 1; JtB = 2; / diagonal");
    EXPECT_EQ(FormatMemberLineExact(" M ", 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, ""), "Member = M; JtA = 1; JtB = 2;");
}

// The remainder keeps the sign of the angle: -450 becomes -90, not 270. An angle of 360 becomes 0
// and then is not written at all.
TEST(MemberRecords, ExactWriterReducesBetaModulo360)
{
    struct {
        double beta;
        const char* text;
    } const cases[] = {
        {370, "Member = M; Beta = 10;"},
        {360, "Member = M;"},
        {-450, "Member = M; Beta = -90;"},
        {-90, "Member = M; Beta = -90;"},
        {1.0 / 3.0, "Member = M; Beta = 0.3333333333333;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMemberLineExact("M", 15, 0, 0, 0, 0, 0, 0, 0, 0, c.beta, 0, 0, ""), c.text) << c.beta;
}

TEST(MemberRecords, SortedWriterOrdersEndsAndKeepsCodeAndComment)
{
    // The number before the comment controls the sorting. With 0, the ends 20 and 10 change places
    // together with their releases, and Beta 45 is not written; with 1, the given order and Beta
    // both stay.
    EXPECT_EQ(FormatMemberLineSorted("M1", 15, 20, 1, 0, 0, 10, 0, 1, 1, 45, 0, 0, 0, ""),
              "Member = M1; JtA = 10; RelA = 011; JtB = 20; RelB = 100;");
    EXPECT_EQ(FormatMemberLineSorted("M1", 15, 20, 1, 0, 0, 10, 0, 1, 1, 45, 0, 0, 1, ""),
              "Member = M1; JtA = 20; RelA = 100; JtB = 10; RelB = 011; Beta = 45;");
    // Equal labels exchange the ends (with their releases).
    EXPECT_EQ(FormatMemberLineSorted("M2", 15, 7, 1, 1, 1, 7, 0, 0, 0, 0, 0, 0, 0, ""),
              "Member = M2; JtA = 7; JtB = 7; RelB = 111;");
    // The generation code and the comment survive the reordering.
    const std::string line = FormatMemberLineSorted("M3", 4, 9, 0, 0, 0, 3, 0, 0, 0, 30, 0, 0, 0, " brace ");
    EXPECT_EQ(line, "Member = M3; IQ = 4; JtA = 3; JtB = 9; / brace");
    auto back = ParseMemberLine(line, 1);
    EXPECT_EQ(back->IQ, 4);
    // GetLineComment keeps the blank after the slash; because the writers trim the comment,
    // repeated reading and writing adds no further blanks.
    EXPECT_EQ(GetLineComment(line), " brace");
}

}  // namespace
