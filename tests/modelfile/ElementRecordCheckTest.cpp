/*
 * Two agreements between separately written parts of the model file code are tested here: both
 * ways of cutting a line into items must give the same items, and what the element writers produce
 * must pass the input checker. The second is a round trip: an accepted line is parsed, formatted
 * again with its own comment and collected, and the collection is then checked in one call. A last
 * test pins two forms the checker refuses, beside a written line that it accepts.
 */
#include "modelfile/FileCheck.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LadderPlatformRecords.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/PlateRecord.h"
#include "modelfile/SupportRecord.h"
#include "modelfile/ElementRecordReading.h"

#include "model/RecordTokenizer.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace {

// The joint and member readers' walk over a line's items as views must give the
// items, keywords (once upper-cased) and values of every other reader's walk.
TEST(ElementRecordCheck, ItemViewsAreTheItemsOfEveryReader)
{
    using Items = std::vector<std::pair<std::string, std::string>>;
    // The reference walk. Its expected items are not written out anywhere, so the test shows
    // agreement between the walks, not that either is right.
    const auto general = [](const std::string& line) {
        Items items;
        ForEachRecordItem(line, [&](const std::string& key, const std::string& value) { items.emplace_back(key, value); });
        return items;
    };
    // The keyword is copied before it is upper-cased, because a view cannot be written through.
    // Only a to z are changed, so the result does not depend on the locale.
    const auto views = [](const std::string& line) {
        Items items;
        ForEachRecordItemView(line, [&](std::string_view key, std::string_view value) {
            std::string upper(key);
            for (char& c : upper)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            items.emplace_back(upper, std::string(value));
        });
        return items;
    };
    // The fixed lines vary what stands around the separators: a "/" after a blank, directly after
    // ";" or last on the line, items without "=", empty keywords and values, and tab, \v, \f and
    // \r as white space.
    const char* lines[] = {
        "", ";", " ; ;\t;", "Joint = 12; X = 1.5; Y=2;Z =3 ; / a comment; with = and ;",
        "member = M2; iq = 3; jta = 5; reLA = 101; jtb = 6", "Member = D1; JtA = 3; JtB = 4; / diag",
        "Member = D1; JtA = 3; JtB = 4;/ not a comment", "Joint = 1; / one; Joint = 2; / two",
        "Joint = 1; a / b = c; d = e / f; novalue; = lone; key =; \t X\t=\t4\t", "/ only a comment",
        "Joint = 1;; /", "x=1;y=2; /", "Joint = 1; SJ = 10, 20 ,30; / c", "; / ", "a;b;c", "\v\f Joint\r= 7 \r",
    };
    for (const char* line : lines) EXPECT_EQ(views(line), general(line)) << "'" << line << "'";
    // Random lines over the characters that cut items.
    std::mt19937 random(64);
    // The generator has a fixed seed and std::mt19937 is fully specified, so a failing line comes
    // back on the next run.
    const char alphabet[] = "ab=/; \tXj1";
    for (int i = 0; i < 20000; ++i) {
        std::string line;
        const int length = static_cast<int>(random() % 24);
        // sizeof counts the closing NUL of the literal: 11 bytes for 10 characters, so the index
        // runs from 0 to 9 and no NUL gets into a line.
        for (int k = 0; k < length; ++k) line += alphabet[random() % (sizeof alphabet - 1)];
        EXPECT_EQ(views(line), general(line)) << "'" << line << "'";
    }
}

// Lines the element writers produce from lines the input checker accepts must
// be accepted by it too, comments included.
TEST(ElementRecordCheck, WrittenLinesPassTheInputChecker)
{
    // Gathers the output of all the writers, for the single check at the end.
    StringList written;
    // The source line is checked first, so a later error can only come from the writer. The line
    // must be one that parse accepts, since its result is dereferenced. The comment is taken from
    // the line itself and handed to format separately.
    auto rewrite = [&](const std::string& line, auto parse, auto format) {
        EXPECT_TRUE(CheckModelFileLines({line}).empty()) << line;
        written.push_back(format(*parse(line), GetLineComment(line)));
    };
    // The wrappers fix the parser's second argument, so that rewrite can call each parser with the
    // line alone.
    auto joint = [](const std::string& l) { return ParseJointLine(l, 1); };
    auto jointOut = [](const CJoint& j, const std::string& c) { return FormatJointLine(j, c); };
    for (const char* l : {"Joint = 10; X = 0; Y = 5.5; Z = 100;", "joint = 10; icd = 3; ps = 2",
                          "Joint = 3; SJ = 12,14; R = 0.25", "Joint = 4; SJ = 12; / slope", "Joint = 5; X = 1; / top"})
        rewrite(l, joint, jointOut);

    auto wire = [](const std::string& l) { return ParseWireAttachmentLine(l, 1); };
    auto wireOut = [](const CWireAttachment& w, const std::string& c) { return FormatWireAttachmentLine(w, c); };
    rewrite("Wire Attachment = A1; Type = sv; Jnt1 = 20; Jnt2 = 21; Angle = 45; H = 3.5; / peak", wire, wireOut);

    auto member = [](const std::string& l) { return ParseMemberLine(l, 1); };
    for (const char* l : {"member = M2; iq = 3; jta = 5; reLA = 101; jtb = 6", "Member = D1; JtA = 3; JtB = 4; / diag"}) {
        rewrite(l, member, [](const CMember& m, const std::string& c) { return FormatMemberLine(m, c); });
        // The same member goes through a second writer that takes its fields one by one, so each
        // member line adds two lines to the collection.
        rewrite(l, member, [](const CMember& m, const std::string& c) {
            return FormatMemberLineSorted(m.Member, m.IQ, m.JtA, m.RelA[0], m.RelA[1], m.RelA[2], m.JtB, m.RelB[0],
                                          m.RelB[1], m.RelB[2], m.Beta, m.Temp, m.IT, 0, c, m.PS);
        });
    }

    auto group = [](const std::string& l) { return ParseMemberGroupLine(l, 1); };
    auto groupOut = [](const CMemberGroup& g, const std::string& c) { return FormatMemberGroupLine(g, c); };
    // These lines include lists with empty places, such as "Rupture = ,,1.5", which must still be
    // accepted after the writer has put them together again.
    for (const char* l : {"Member Group = G1; Section = L3x3x3/8; Mat = 2; Lx = 10.5; Jtz = 101,105; Eq = uc; Eqx = 6",
                          "Member Group = G2; MType = 10; Redundant = R1; / redundant",
                          "Member Group = G3; Cont = G1; MType = 9; 2LX = T; Def = 3",
                          "Member Group = G4; Section = S; Mat = 0; OLeg = 1; Holes = 2; Bolt = A325,4,1,2; "
                          "Rupture = ,,1.5; Limit = 3,0,25.5,30; WindWidth = 0"})
        rewrite(l, group, groupOut);

    auto plate = [](const std::string& l) { return ParsePlateLine(l, 1); };
    // FormatPlateLine is also called with separate joint numbers further down, so its bare name
    // would not tell rewrite which form is meant; the lambda settles it.
    auto plateOut = [](const CPlate& p, const std::string& c) { return FormatPlateLine(p, c); };
    for (const char* l : {"Plate = 10,11,12,13", "Plate = 10,11,12,13; / gusset", "Plate = 1,2,3,4,5,6,7,8; / full"})
        rewrite(l, plate, plateOut);

    rewrite("Support = 5; Type = Spring; Tx = 100; Rz = 0; / base", ParseSupportLine,
            [](const CSupport& s, const std::string& c) { return FormatSupportLine(s, c); });
    rewrite("Ladder = 101, 102; / north face", ParseLadderLine,
            [](const CLadder& l, const std::string& c) { return FormatLadderLine(l, c); });
    rewrite("Platform = 7, 8, 100, n; / landing", ParsePlatformLine,
            [](const CPlatform& p, const std::string& c) { return FormatPlatformLine(p, c); });

    const StringList errors = CheckModelFileLines(written);
    // Errors come as two entries, the message and the quoted line, so errors[1] exists whenever
    // the list is not empty.
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? std::string() : errors.front() + "\n" + errors[1]);
}

// The forms the writers no longer produce, and why.
TEST(ElementRecordCheck, FormsTheWritersAvoidAreRejected)
{
    // The comma opens a second joint that has no number. "SJ = 12" without it passes.
    EXPECT_FALSE(CheckModelFileLines({"Joint = 4; SJ = 12,;"}).empty());
    EXPECT_FALSE(CheckModelFileLines({"Plate = 10,11,12,13, / gusset"}).empty());
    // The four unused corners are passed as 0. A 0 in a plate line is out of range for the
    // checker, so the line passes only if the writer leaves them out.
    EXPECT_TRUE(CheckModelFileLines({FormatPlateLine(10, 11, 12, 13, 0, 0, 0, 0, "gusset")}).empty());
}

}  // namespace
