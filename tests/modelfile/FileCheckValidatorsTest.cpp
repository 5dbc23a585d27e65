/*
 * Pins, one kind of line after another, which fields the input checker knows, which values it
 * takes and the exact messages it gives, in order. Most tests are tables handed to ExpectMessages,
 * which checks each line on its own and compares the complete list, so a message too many fails
 * like a missing one. Two tests go round that path: IncrementBeforeJoints names the kind of line
 * itself, because its text would not lead to the right validator, and ValueHelpers calls the
 * static helpers of CFileCheck that test single values.
 */
#include "modelfile/FileCheck.h"

#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// One table row. The messages stand without line number and quoted text, which ExpectMessages
// adds; an empty list means that the line must pass.
struct Case {
    std::string line;
    // In the order in which the checker reports them, which need not be the order of the fields:
    // see the wind panel lines.
    std::vector<std::string> messages;
};

// Each line is checked as line 7 of a file, classified by its own text, so the
// dispatch to the validator is part of what is tested.
void ExpectMessages(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        // Built afresh for each row, since the rows are checked separately and no error carries
        // over to the next.
        StringList expected;
        for (const std::string& m : c.messages) {
            expected.push_back("Line #7 - " + m);
            // The checker quotes the line without its trailing blanks, so "Member = " is expected
            // as "  >Member =<".
            expected.push_back("  >" + TrimRight(c.line) + "<");
        }
        // The second argument is the number of the first line. Without it the numbering would
        // start at 2.
        EXPECT_EQ(CheckModelFileLines({c.line}, 7), expected) << c.line;
    }
}

// The unknown keyword follows in upper case. For an item without a keyword or without "=", the
// message ends after the dash and its blank.
const std::string kDescriptor = "Invalid field descriptor - ";

} // namespace

// Joint labels and the joints in SJ run from 1 to 65000. A field may stand several times on a
// line, and each one is checked: "Joint = 5; Joint = 0; Joint = x" gives two messages.
TEST(FileCheckJoint, Lines)
{
    // A number is first tested as text, at most 15 characters, and then for its size.
    // "1234567890.12345" has 16 characters and is an invalid value; "12345678.012345" has 15 and
    // is only too large. The limit itself is allowed: -1000000 passes, -1000000.1 does not. SJ
    // takes one or two joints, and a third one spoils the second, because everything after the
    // first comma is read as joint 2. A "/" directly after ";" passes as a comment on joint lines,
    // which several other kinds of line refuse.
    ExpectMessages({
        {"joint = 12; icd = 3; ps = 2", {}},
        {"Joint = 1; ICD = 1; X = 0; Y = -0.5; Z = 120; R = 2; D = 3; SJ = 12; / top", {}},
        {"Joint = 0", {"Invalid Joint label data - out of range"}},
        {"Joint = 65001", {"Invalid Joint label data - out of range"}},
        {"Joint = 65000", {}},
        {"Joint = 12a", {"Invalid integer in Joint field"}},
        {"Joint = 5; ICD = 9;", {"Invalid ICD data - out of range"}},
        {"Joint = 5; ICD = x;", {"Invalid integer in Icd field"}},
        {"Joint = 5; PS = 3", {"Invalid PS data - out of range"}},
        {"Joint = 5; PS = -1", {"Invalid PS data - out of range"}},
        {"Joint = 5; PS = p", {"Invalid integer in PS field"}},
        {"Joint = 5; X = 1234567890.12345", {"Invalid value in X field"}},
        {"Joint = 5; X = 999999.01234567", {}},
        // Beyond a million feet (or a ratio of a million): no tower reaches it.
        {"Joint = 5; X = 12345678.012345", {"Invalid X data - beyond 1000000, which no tower reaches"}},
        {"Joint = 5; X = -1000000; Y = 1e6; Z = -1e+06", {}},
        {"Joint = 5; Y = 1e308; Z = -1000000.1", {"Invalid Y data - beyond 1000000, which no tower reaches", "Invalid Z data - beyond 1000000, which no tower reaches"}},
        {"Joint = 5; R = 2e6; D = -1e300", {"Invalid R data - beyond 1000000, which no tower reaches", "Invalid D data - beyond 1000000, which no tower reaches"}},
        {"Joint = 5; X = -0", {"Invalid value in X field"}},
        {"Joint = 5; Y = abc; Z = 1 ft; R = ; D = 2", {"Invalid value in Y field", "Invalid value in Z field", "Invalid value in R field"}},
        {"Joint = 5; D = q", {"Invalid value in D field"}},
        {"Joint = 5; SJ = 12,0", {"Invalid SJ (joint 2) data - out of range"}},
        {"Joint = 5; SJ = ,14", {"Invalid integer in SJ (joint 1) field"}},
        {"Joint = 5; SJ = 0,14", {"Invalid SJ (joint 1) data - out of range"}},
        {"Joint = 5; SJ = 12,14,16", {"Invalid integer in SJ (joint 2) field"}},
        {"Joint = 5; SJ = 12, 14", {}},
        {"Joint = 5; ICD = 9; Y = y", {"Invalid ICD data - out of range", "Invalid value in Y field"}},
        {"Joint = 5; Foo = 1; = 3; bare", {kDescriptor + "FOO", kDescriptor, kDescriptor}},
        {"Joint = 5;/ kept comment", {}},
        {"Joint = 5; Joint = 0; Joint = x", {"Invalid Joint label data - out of range", "Invalid integer in Joint field"}},
    });
}

// The end joints may be 0 here, unlike the label of a joint line. Labels have 1 to 12 characters,
// so the one that ends in L passes and the one that ends in M does not.
TEST(FileCheckMember, Lines)
{
    // IQ has gaps in its range: -5 and -9 pass but -6 and 0 do not, and 22 is accepted where 23 is
    // refused. A release is digits of 0 and 1; "002" is out of range, "12" is too, and a fourth
    // digit as in "1011" is not refused. PS is a joint field and so is unknown on this line.
    ExpectMessages({
        {"Member = 1; IQ = 1; JtA = 1; RelA = 000; JtB = 2; RelB = 111; Beta = 45; Temp = 0; IT = 1;", {}},
        {"Member = ABCDEFGHIJKLM", {"Invalid label in Member field"}},
        {"Member = ABCDEFGHIJKL", {}},
        {"Member = ", {"Invalid label in Member field"}},
        {"Member = 1; IQ = 0", {"Invalid value in IQ field"}},
        {"Member = 1; IQ = 23", {"Invalid value in IQ field"}},
        {"Member = 1; IQ = -9; IQ = -12; IQ = -5; IQ = 22", {}},
        {"Member = 1; IQ = -6", {"Invalid value in IQ field"}},
        {"Member = 1; IQ = 1.5", {"Invalid integer in IQ field"}},
        {"Member = 1; JtA = 0", {}},
        {"Member = 1; JtB = 70000", {"Invalid JtB data - out of range"}},
        {"Member = 1; JtA = a", {"Invalid integer in JtA field"}},
        {"Member = 1; JtA = -1", {"Invalid JtA data - out of range"}},
        {"Member = 1; RelA = 101; RelA = 1011", {}},
        {"Member = 1; RelA = 12", {"Invalid RelA data - out of range"}},
        {"Member = 1; RelA = 1", {"Invalid integer in RelA field"}},
        {"Member = 1; RelA = a01", {"Invalid integer in RelA field"}},
        {"Member = 1; RelB = 002", {"Invalid RelB data - out of range"}},
        {"Member = 1; RelB = ", {"Invalid integer in RelB field"}},
        {"Member = 1; Beta = x; Temp = y; IT = z", {"Invalid value in Beta field", "Invalid value in Temp field", "Invalid value in IT field"}},
        {"Member = 1; PS = 1", {kDescriptor + "PS"}},
        {"Member = 1; Joint = 4", {kDescriptor + "JOINT"}},
    });
}

// Each joint past the eighth has its own message, so ten joints give two.
TEST(FileCheckPlate, Lines)
{
    // An entry can fail twice, because the text and the range are tested separately. "abc" is no
    // integer and also reads as 0, which is below 1, so it gives two messages. "12x" reads as 12,
    // which is in range, so it gives only the first. An empty entry between commas behaves like
    // "abc", but a line with no entries at all passes.
    ExpectMessages({
        {"Plate = 1,2,3,4", {}},
        {"Plate = 1,2,3,4,5,6,7,8", {}},
        {"Plate = 1,2,3,4,5,6,7,8,9,10", {"Invalid Plate data - 8 joints maximum", "Invalid Plate data - 8 joints maximum"}},
        {"Plate = 1, abc, 3", {"Invalid integer in Plate field", "Invalid Plate data - out of range"}},
        {"Plate = 1, 12x, 3", {"Invalid integer in Plate field"}},
        {"Plate = 1,,3", {"Invalid integer in Plate field", "Invalid Plate data - out of range"}},
        {"Plate = 0", {"Invalid Plate data - out of range"}},
        {"Plate =", {}},
        {"Plate = 1; X = 2", {kDescriptor + "X"}},
    });
}

// Only the label is checked. Other fields on the line, whatever their names, are passed over.
TEST(FileCheckConfiguration, Lines)
{
    // The keyword part has 16 characters, so 38 letters bring the line to 54, the longest form
    // that passes. One more letter is refused.
    const std::string fiftyFour = "Configuration = " + std::string(38, 'A');
    const std::string fiftyFive = fiftyFour + "B";
    // Guards the count above: if the prefix were changed, the rows below would no longer sit on
    // the two sides of the limit.
    ASSERT_EQ(fiftyFour.size(), 54u);
    // A comment after the label does not count towards the length, and it does not excuse a label
    // that is too long either.
    ExpectMessages({
        {fiftyFour, {}},
        {fiftyFour + " / a comment that is long enough to pass the limit on its own", {}},
        {fiftyFive, {"Invalid label in Configuration field"}},
        {fiftyFive + " / note", {"Invalid label in Configuration field"}},
        {"Configuration = 1; Anything = 2", {}},
    });
}

// The first row holds nearly all the fields with accepted values, so a keyword that the validator
// lost would show there as an invalid field descriptor. Some messages use another name than the
// keyword: Sec is reported as MID and Mat as MRN.
TEST(FileCheckMemberGroup, Lines)
{
    // MType has a gap: -5, -4 and -3 pass, -2 does not, and 0 does. Jtx, Jty and Jtz need two
    // joints; one alone is an invalid field. The T and F flags ignore case, but "Y", "1" and
    // nothing are refused. Lengths and K factors may not be negative, while WindWidth takes -1. In
    // a Bolt list a wrong number ends the test, so "A325, x, y, 4, 5" gives one message; otherwise
    // each filled place past the fourth gives one, and empty places give none. Limit ignores what
    // follows its fourth place, and Rupture what follows its fifth.
    ExpectMessages({
        {"Member Group = L1; MType = 1; Section = L3x3x1/4; Mat = 0; Eq = Auto; NI = F; Lx = 0; Kx = 1; Holes = 1; "
         "Bolt = A325 5/8, 2, 3, 4; PT = F; TO = T; NoSum = F; Def = 1; Cont = G2; Klr = 120; Limit = 1, 2, 3.5, 4; "
         "Rupture = 1, 2, 3, 4, 5; WindWidth = -1; Design = D1; Threads = 1; 2Lx = 1; Redundant = R1;", {}},
        {"Member Group = ABCDEFGHIJKLM", {"Invalid label in Member Group field"}},
        {"Member Group = ", {"Invalid label in Member Group field"}},
        {"Member Group = 1; MType = -4; MType = 12; MType = -5; MType = -3; MType = 0", {}},
        {"Member Group = 1; MType = -2", {"Invalid value in MType field"}},
        {"Member Group = 1; MType = 13", {"Invalid value in MType field"}},
        {"Member Group = 1; MType = -6", {"Invalid value in MType field"}},
        {"Member Group = 1; MType = x", {"Invalid integer in MType field"}},
        {"Member Group = 1; Sec = 65001", {"Invalid MID data - out of range"}},
        {"Member Group = 1; Sec = s", {"Invalid integer in MID field"}},
        {"Member Group = 1; Mat = -1", {"Invalid MRN data - out of range"}},
        {"Member Group = 1; Mat = m", {"Invalid integer in MRN field"}},
        {"Member Group = 1; Section = anything; Redundant = anything", {}},
        {"Member Group = 1; Eqx = 0; Eqx = 7; Eqz = 5; Eqy = 9", {}},
        {"Member Group = 1; Eqx = 3", {"Invalid integer in Eqx field"}},
        {"Member Group = 1; Eqx = a", {"Invalid integer in Eqx field"}},
        {"Member Group = 1; Eqz = 10", {"Invalid integer in Eqz field"}},
        {"Member Group = 1; Eqy = 4", {"Invalid integer in Eqy field"}},
        {"Member Group = 1; Eq = ucn", {}},
        {"Member Group = 1; Eq = UCX", {"Invalid value in Eq field"}},
        {"Member Group = 1; Eq =", {"Invalid value in Eq field"}},
        {"Member Group = 1; NI = t; PT = F; NoSum = T", {}},
        {"Member Group = 1; NI = Y", {"Invalid value in NI field"}},
        {"Member Group = 1; PT = x; TO = 1; NoSum = ", {"Invalid value in PT field", "Invalid value in TO field", "Invalid value in NOSUM field"}},
        {"Member Group = 1; Jtx = 12", {"Invalid Jtx field"}},
        {"Member Group = 1; Jtx = 12,0", {"Invalid Jtx (joint 2) data - out of range"}},
        {"Member Group = 1; Jtx = 12,x", {"Invalid integer in Jtx (joint 2) field"}},
        {"Member Group = 1; Jtx = 0,5", {"Invalid Jtx (joint 1) data - out of range"}},
        {"Member Group = 1; Jtz = a,5", {"Invalid integer in Jtz (joint 1) field"}},
        {"Member Group = 1; Jty = 5", {"Invalid Jty field"}},
        {"Member Group = 1; Jty = 5,70000", {"Invalid Jty (joint 2) data - out of range"}},
        {"Member Group = 1; Jtx = 1,2; Jty = 3,4; Jtz = 5,6", {}},
        {"Member Group = 1; Lx = -1", {"Invalid value in Lx field"}},
        {"Member Group = 1; Lx = 0; WindWidth = -1", {}},
        {"Member Group = 1; Kz = k", {"Invalid value in Kz field"}},
        {"Member Group = 1; Kz = -0.5", {"Invalid value in Kz field"}},
        {"Member Group = 1; Kx = -1; Ly = x; Ky = -2; Lz = z", {"Invalid value in Kx field", "Invalid value in Ly field", "Invalid value in Ky field", "Invalid value in Lz field"}},
        {"Member Group = 1; OLeg = 3", {"Invalid OLeg data - out of range"}},
        {"Member Group = 1; OLeg = o", {"Invalid integer in OLeg field"}},
        {"Member Group = 1; Holes = -1; BoltFu = x; Klr = -3", {"Invalid value in Holes field", "Invalid value in BoltFu field", "Invalid value in klr field"}},
        {"Member Group = 1; Bolt = A325, 2, x, 4", {"Invalid value in Bolt field"}},
        {"Member Group = 1; Bolt = A325, x, y, 4, 5", {"Invalid value in Bolt field"}},
        {"Member Group = 1; Bolt = A325, 2, , 4", {}},
        {"Member Group = 1; Bolt = A325, 2, 3, 4, 5, 6", {"Invalid Bolt data", "Invalid Bolt data"}},
        {"Member Group = 1; Bolt = A325, 2, 3, 4, , 6", {"Invalid Bolt data"}},
        {"Member Group = 1; Bolt = anything", {}},
        {"Member Group = 1; Bolt = Weld", {}},
        {"Member Group = 1; Def = 0", {"Invalid Def data - out of range"}},
        {"Member Group = 1; Def = d", {"Invalid integer in Def field"}},
        {"Member Group = 1; Cont = ABCDEFGHIJKLM", {"Invalid integer in Cont field"}},
        {"Member Group = 1; Design = D1", {}},
        {"Member Group = 1; Design = ABCDEFGHIJKLM", {"Invalid label in Member Group Design field"}},
        {"Member Group = 1; Limit = 3, x, -5", {"Invalid value in LIMIT CVA curve field", "Invalid value in LIMIT compression capacity field"}},
        {"Member Group = 1; Limit = 70000, 1, 2, -4", {"Invalid value in LIMIT curve field", "Invalid value in LIMIT tension capacity field"}},
        {"Member Group = 1; Limit = , , 5, 6, 99", {}},
        {"Member Group = 1; Limit = 1, 2, 3, 4, x, y", {}},
        {"Member Group = 1; Rupture = 1, 2, 3", {}},
        {"Member Group = 1; Rupture = 1, -2", {"Invalid value in RUPTURE Tension Holes field"}},
        {"Member Group = 1; Rupture = x, 2, -3, q, -1, -9", {"Invalid value in RUPTURE Shear Holes field", "Invalid value in RUPTURE End Distance field", "Invalid value in RUPTURE Edge Distance field", "Invalid value in RUPTURE Bolt Spacing field"}},
        {"Member Group = 1; WindWidth = w", {"Invalid value in WindWidth field"}},
        {"Member Group = 1; Threads = 1; 2Lx = 1", {}},
        {"Member Group = 1; Foo = 1", {kDescriptor + "FOO"}},
        {"Member Group = 1; Eqxx = 1; Bolts = 1", {kDescriptor + "EQXX", kDescriptor + "BOLTS"}},
    });
}

// The load case label may have 15 characters but the Profile label only 12: "ABCDEFGHIJKLM", with
// 13, is refused as a profile though it would pass as a load case.
TEST(FileCheckLoadCase, Lines)
{
    // Type must match one of the known texts as a whole. Case is ignored but blanks are not:
    // "ASCE74 Exp C" passes and "ASCE 74 EXP C" does not. DLF, DLFX, DLFY and DLFZ take numbers,
    // though their messages speak of a label. Angle may be negative.
    ExpectMessages({
        {"Load Case = 1; Angle = -90; Vel = 0;", {}},
        {"Load Case = ABCDEFGHIJKLMNO", {}},
        {"Load Case = ABCDEFGHIJKLMNOP", {"Invalid label in Load Case field"}},
        {"Load Case = 1; Type = nesc 250c; Type = ASCE74 Exp C; Type = None; Type = QVR", {}},
        {"Load Case = 1; Type = NESC 250B; Type = nesc 250d; Type = asce74 exp b; Type = ASCE74 EXP D", {}},
        {"Load Case = 1; Type = ASCE 74 EXP C", {"Invalid value in Type field"}},
        {"Load Case = 1; Profile = P1", {}},
        {"Load Case = 1; Profile = ABCDEFGHIJKLM", {"Invalid label in Profile field"}},
        {"Load Case = 1; DLF = x", {"Invalid label in DLF field"}},
        {"Load Case = 1; DLFX = 1.2", {}},
        {"Load Case = 1; DLFX = a; DLFY = b; DLFZ = c", {"Invalid label in DLFX field", "Invalid label in DLFY field", "Invalid label in DLFZ field"}},
        {"Load Case = 1; Angle = a; Vel = v", {"Invalid value in Angle field", "Invalid value in Vel field"}},
        {"Load Case = 1; Dir = 1", {kDescriptor + "DIR"}},
    });
}

// The label follows the longer limit of 15 characters, as on load case lines. Forces and moments
// may have either sign.
TEST(FileCheckJointLoad, Lines)
{
    // Inc is a list of 0 or 1. In "a, 3" the first entry gives only one message: it reads as 0,
    // which is in range here, while the same text on a plate line gives two because 0 is out of
    // range there. An empty entry is passed over.
    ExpectMessages({
        {"Joint Load = L1; Joint = 5; Fx = 1; Fy = -2; Fz = 3.5; Mx = 0; My = 0; Mz = 0; Inc = 1,0,1;", {}},
        {"Joint Load = L1; Joint = 0", {"Invalid Joint data - out of range"}},
        {"Joint Load = L1; Joint = j", {"Invalid integer in Joint field"}},
        {"Joint Load = ABCDEFGHIJKLMNOP", {"Invalid label in Joint Load field"}},
        {"Joint Load = L1; Inc = 1, 0, 2", {"Invalid Inc data - out of range"}},
        {"Joint Load = L1; Inc = 1, , 0", {}},
        {"Joint Load = L1; Inc = a, 3", {"Invalid integer in Inc field", "Invalid Inc data - out of range"}},
        {"Joint Load = L1; Fx = a; Fy = b; Fz = c; Mx = d; My = e; Mz = f", {"Invalid value in Fx field", "Invalid value in Fy field", "Invalid value in Fz field", "Invalid value in Mx field", "Invalid value in My field", "Invalid value in Mz field"}},
    });
}

// The wire attachment label has at most 12 characters, and each of the four joints must lie
// between 1 and 65000 when it is given.
TEST(FileCheckWireAttachment, Lines)
{
    // The types that pass are SV, S1, S2, D1, D2 and D4, in upper or lower case. S3 follows the
    // same pattern but is refused, so the test is a list of names and not a letter with a number.
    ExpectMessages({
        {"Wire Attachment = W1; Type = sv; Jnt1 = 1; Jnt2 = 2; Jnt3 = 3; Jnt4 = 4; Angle = 0; H = 1", {}},
        {"Wire Attachment = W1; Type = S1; Type = s2; Type = D1; Type = d2; Type = D4", {}},
        {"Wire Attachment = W1; Type = S3", {"Invalid label in Type field"}},
        {"Wire Attachment = W1; Jnt3 = 0", {"Invalid Jnt3 data - out of range"}},
        {"Wire Attachment = W1; Jnt1 = a; Jnt2 = 70000; Jnt4 = x", {"Invalid integer in Jnt1 field", "Invalid Jnt2 data - out of range", "Invalid integer in Jnt4 field"}},
        {"Wire Attachment = ABCDEFGHIJKLM", {"Invalid label in Wire Attachment field"}},
        {"Wire Attachment = W1; Angle = a; H = h", {"Invalid value in Angle field", "Invalid value in H field"}},
    });
}

// Two label limits meet on this line: the load's own label may have 15 characters, the attachment
// it names only 12.
TEST(FileCheckWireLoad, Lines)
{
    // The first row uses a load label of 13 characters, and the second puts the same text into
    // Attach, where it is too long.
    ExpectMessages({
        {"Wire Load = ABCDEFGHIJKLM; Attach = W1; Fx = 1; Fy = 2; Fz = 3", {}},
        {"Wire Load = L1; Attach = ABCDEFGHIJKLM", {"Invalid label in Attach field"}},
        {"Wire Load = ABCDEFGHIJKLMNOP", {"Invalid label in Wire Load field"}},
        {"Wire Load = L1; Fx = a; Fy = b; Fz = c", {"Invalid value in Fx field", "Invalid value in Fy field", "Invalid value in Fz field"}},
    });
}

// Here the value after the line's keyword is a joint number and not a label, so text in it is an
// invalid integer and 0 is out of range.
TEST(FileCheckWindArea, Lines)
{
    // Area must be a number and not negative. TL and Sym are known fields whose values are not
    // tested, so they accept arbitrary text.
    ExpectMessages({
        {"Wind Area = 1; Area = 3.5; TL = anything; Sym = whatever", {}},
        {"Wind Area = 0", {"Invalid Wind Area data - out of range"}},
        {"Wind Area = w", {"Invalid integer in Wind Area field"}},
        {"Wind Area = 1; Area = -3", {"Invalid value in Area field"}},
        {"Wind Area = 1; Area = a", {"Invalid value in Area field"}},
    });
}

// The panel joints are checked after the other fields, because Inc decides how many are allowed: 4
// as a rule, 2 when Inc is 5. That sets the order of the messages. In the last row SF and the
// unknown field come first, although the wrong panel joint stands before them, and the LdJnt error
// comes after it.
TEST(FileCheckWindPanel, Lines)
{
    // Because the check waits for the end of the line, only the last Wind Panel field counts:
    // "x,y" followed by "1,2" passes. Too many joints give one message however many there are,
    // unlike a plate. An empty or wrong entry also gives one message, not the two of a plate. A
    // "/" directly after ";" is taken as a keyword here and refused; with a blank before it, it
    // begins a comment.
    ExpectMessages({
        {"Wind Panel = 1,2,3,4; Inc = 0; Dir = L; WAF = 1; SF = 1.5; LdJnt = 5,6,7", {}},
        {"Wind Panel = 1,2,3,4,5; Inc = 0", {"Invalid Wind Panel data - 4 joints maximum"}},
        {"Wind Panel = 1,2,3,4,5,6; Inc = 5; Wind Panel = 1,2,3", {"Invalid Wind Panel data - 2 joints maximum"}},
        {"Wind Panel = 1,2,3; Inc = 5", {"Invalid Wind Panel data - 2 joints maximum"}},
        {"Wind Panel = 1,2,3,4; Inc = 7", {"Invalid Inc data - out of range"}},
        {"Wind Panel = 1,2; Inc = 5; Inc = x", {"Invalid integer in Inc field"}},
        {"Wind Panel = 1,,3", {"Invalid integer in Wind Panel field"}},
        {"Wind Panel = 1,0,3", {"Invalid Wind Panel data - out of range"}},
        {"Wind Panel =", {}},
        {"Wind Panel = 1; LdJnt = 1,2,3,4,5,6,7,8,9", {"Invalid LdJnt data - 8 joints maximum"}},
        {"Wind Panel = 1; LdJnt = 1,x,70000", {"Invalid integer in LdJnt field", "Invalid LdJnt data - out of range"}},
        {"Wind Panel = x,y; Wind Panel = 1,2", {}},
        {"Wind Panel = 1; SF = -1", {"Invalid value in SF field"}},
        {"Wind Panel = 1;/ note", {kDescriptor + "/"}},
        {"Wind Panel = 1; / note", {}},
        {"Wind Panel = 1,x; SF = s; Foo = 1; LdJnt = 0", {"Invalid value in SF field", kDescriptor + "FOO", "Invalid integer in Wind Panel field", "Invalid LdJnt data - out of range"}},
    });
}

// The increment decides the maximum wherever it stands, even before the panel joints.
TEST(FileCheckWindPanel, IncrementBeforeJoints)
{
    // The line begins with Inc, so its own text would not classify it as a wind panel. The kind,
    // 22, is therefore given directly, and the 7 is the line number.
    const std::string line = "Inc = 5; Wind Panel = 1,2,3";
    EXPECT_EQ(CheckModelFileLine(line, 22, 7),
        (StringList{"Line #7 - Invalid Wind Panel data - 2 joints maximum", "  >" + line + "<"}));
}

// Stiffness values may be 0 but not empty: "Tx =" is refused. The type is checked against a list
// of names without regard to case, and an unknown one does not stop the check of the remaining
// fields.
TEST(FileCheckSupport, Lines)
{
    // The two long Tx values sit on both sides of the limit of 15 characters, the decimal point
    // included: "1.2345678901234" has 15, and one digit more is refused.
    ExpectMessages({
        {"Support = 1; Type = Pin; Tx = 0; Ty = 0; Tz = 0; Rx = 0; Ry = 0; Rz = 0", {}},
        {"Support = 1; Type = spring; Type = FIXED; Type = SpecDef", {}},
        {"Support = 0", {"Invalid Support data - out of range"}},
        {"Support = 12a", {"Invalid integer in Support field"}},
        {"Support = 1; Type = Roller; Tx = 1", {"Invalid value in Type field"}},
        {"Support = 1; Tx =", {"Invalid value in Tx field"}},
        {"Support = 1; Tx = 1.2345678901234", {}},
        {"Support = 1; Tx = 1.23456789012345", {"Invalid value in Tx field"}},
        {"Support = 1; Ty = a; Tz = b; Rx = c; Ry = d; Rz = e", {"Invalid value in Ty field", "Invalid value in Tz field", "Invalid value in Rx field", "Invalid value in Ry field", "Invalid value in Rz field"}},
        {"Support = 1;/ kept comment", {}},
    });
}

// Only the first two entries of a ladder are joints to the checker. What stands behind them is not
// tested, whatever it holds.
TEST(FileCheckLadderPlatform, Lines)
{
    // In "5, 70000, 1.5, 0" the second entry gives the only message; the fraction and the 0 behind
    // it give none. An empty second entry is passed over. A "/" directly after ";" is refused on
    // both kinds of line, while the same text passes on a support line.
    ExpectMessages({
        {"Ladder = 5, 70000, 1.5, 0", {"Invalid Joint data - out of range"}},
        {"Ladder = 5, , x, y, z", {}},
        {"Ladder = a, 0", {"Invalid integer in Joint field", "Invalid Joint data - out of range"}},
        {"Ladder = 1, 2; Support = 3", {kDescriptor + "SUPPORT"}},
        {"Ladder = 1, 2;/ kept", {kDescriptor + "/"}},
        {"Ladder = 1, 2; / trailing", {}},
        {"Platform = 1, 2, 30", {}},
        {"Platform = 0, 2", {"Invalid Joint data - out of range"}},
        {"Platform = 1, 2;/ kept", {kDescriptor + "/"}},
    });
}

// The label may have up to 15 characters and may not be empty, and both joints must lie between 1
// and 65000.
TEST(FileCheckVStringLoad, Lines)
{
    // Inc follows the rule of the joint load lines, 0 or 1 for each entry, but text in it is shown
    // here on its own: "1, x" gives a single message, since x reads as 0.
    ExpectMessages({
        {"VString Load = L1; Jnt1 = 1; Jnt2 = 2; Angle = 30; H = 5; Px = 1; Py = 2; Pz = 3; Inc = 1,0", {}},
        {"VString Load = L1; Inc = 1, 0, 2", {"Invalid Inc data - out of range"}},
        {"VString Load = L1; Inc = 1, x", {"Invalid integer in Inc field"}},
        {"VString Load = ", {"Invalid label in VString Load field"}},
        {"VString Load = ABCDEFGHIJKLMNOP", {"Invalid label in VString Load field"}},
        {"VString Load = L1; Jnt1 = 0; Jnt2 = j", {"Invalid Jnt1 data - out of range", "Invalid integer in Jnt2 field"}},
        {"VString Load = L1; Angle = a; H = b; Px = c; Py = d; Pz = e", {"Invalid value in Angle field", "Invalid value in H field", "Invalid value in Px field", "Invalid value in Py field", "Invalid value in Pz field"}},
        {"VString Load = L1;/ kept comment", {}},
    });
}

// For these lines mainly the field names are tested. Most of the values used are free text or
// numbers within their limits; the limits themselves are in the next test.
TEST(FileCheckOptions, Lines)
{
    // A keyword of two words must have exactly one blank between them: "General  Info" with two is
    // unknown. A line that has only the first word of a longer keyword, such as "Wind" or
    // "Worker", is of unknown type and is not matched to the longer one. The lines for dead load
    // factors, worker load and profile accept unknown fields, while the others shown here refuse
    // them.
    ExpectMessages({
        {"General Info = Tower ID; SType = Standard; Stress = ASCE10; Restraints = Auto;", {}},
        {"General Info = ; SType = ; Stress = ; Restraints = ;", {}},
        {"General Info = T; ID = 3", {kDescriptor + "ID"}},
        {"General Info = T; General  Info = 2", {kDescriptor + "GENERAL  INFO"}},
        {"Analysis = 1; Limit = 2; Config = 3; LC = 4; CVA = 5; Runs = 6; CVA Seed = 7; Limit Seed = 8; Options = 9", {}},
        {"Analysis = 1; CVA  Seed = 7", {kDescriptor + "CVA  SEED"}},
        {"Bolt = QVR A325 5/8, 0.625, 120.0, Y, 1.500, 0.8125, 1.000, , Y;", {}},
        {"Bolt = B; Type = 1", {kDescriptor + "TYPE"}},
        {"Wind Profile = P1; Kz = 1,2,3", {}},
        {"Wind Profile = P1; Height = 1", {kDescriptor + "HEIGHT"}},
        {"ADF = 1; X = 2", {kDescriptor + "X"}},
        {"Shape = 1; X = 2", {kDescriptor + "X"}},
        {"Redundant = R1; Section = S; Mat = 1; Foo = 2", {kDescriptor + "FOO"}},
        {"Adf = 1;/ kept", {kDescriptor + "/"}},
        {"Adf = 1; / trailing", {}},
        {"Dead Load Factors = 1; Anything = 2", {}},
        {"Worker Load = 1; Anything = 2", {}},
        {"Profile = P1; Anything = 2", {}},
        {"Wind = 1", {"Unknown line type detected"}},
        {"CVA = 1", {"Unknown line type detected"}},
        {"Worker = 1", {"Unknown line type detected"}},
        {"Nonlinear = 1", {"Unknown line type detected"}},
    });
}

// Every number of the option lines by the check's own rules: not a number
// (nan, inf, text, nothing), negative where the quantity cannot be, zero where
// it stops the limit analysis, or beyond a magnitude no tower reaches; values
// within them pass.
TEST(FileCheckOptions, NumbersBeyondTheirRulesAreRefused)
{
    // What is no number or has the wrong sign gives "Invalid value", and what is too large gives
    // its own message with the limit. An empty value is refused for ADF but passed over inside a
    // list. The place in a list decides the rule: in Kz the third and sixth numbers may be
    // negative, the first may not. In a Bolt list the fourth, eighth and ninth places hold text
    // and are not tested as numbers. In Options a 0 passes in the first and last places but not as
    // the load multiplier increment.
    ExpectMessages({
        {"ADF = nan", {"Invalid value in ADF field"}},
        {"ADF = -5", {"Invalid value in ADF field"}},
        {"ADF = 1e308", {"Invalid ADF data - beyond 1, which no tower reaches"}},
        {"ADF = ", {"Invalid value in ADF field"}},
        {"ADF = 0.00256", {}},
        {"Shape = -5", {"Invalid value in Shape field"}},
        {"Shape = inf", {"Invalid value in Shape field"}},
        {"Shape = 1e6", {"Invalid Shape data - beyond 1000, which no tower reaches"}},
        {"Shape = 1.6", {}},
        {"Dead Load Factors = 1.1, nan, -1", {"Invalid value in Dead Load Factors field",
                                              "Invalid value in Dead Load Factors field"}},
        {"Dead Load Factors = 1.1, , 1e9; Worker Load = -250; Worker SF = 1e300",
         {"Invalid Dead Load Factors (leg) data - beyond 1000, which no tower reaches",
          "Invalid value in Worker Load field", "Invalid Worker SF data - beyond 1000, which no tower reaches"}},
        {"Dead Load Factors = 1.1, 0, 1.2; Worker Load = 250; Worker SF = 1.5", {}},
        {"Worker SF = abc", {"Invalid value in Worker SF field"}},
        {"Wind Profile = P; Kz = -2.01, 900, -2, 9.5, 15, -20", {"Invalid value in Kz (c1) field"}},
        {"Wind Profile = P; Kz = 2.01, nan, 2, -9.5, -15, 1e7",
         {"Invalid value in Kz (Zg) field", "Invalid value in Kz (Alpha) field", "Invalid value in Kz (Zmin) field",
          "Invalid Kz (base elevation) data - beyond 1000000, which no tower reaches"}},
        {"Wind Profile = P; Kz = 2.01, 900, 2, 9.5, 15", {}},
        {"Bolt = B, -0.625, 1e9, Y, nan, -1, 2e3, D, Y",
         {"Invalid value in Bolt (diameter) field", "Invalid Bolt (Fu) data - beyond 1000, which no tower reaches",
          "Invalid value in Bolt (spacing) field", "Invalid value in Bolt (edge distance) field",
          "Invalid Bolt (end distance) data - beyond 1000, which no tower reaches"}},
        {"Bolt = B, 0.625, 120, Y, , , , , Y", {}},
        {"Analysis = Frame; Runs = 99999999; CVA Seed = -1; Limit Seed = 2.5; Config = 70000",
         {"Invalid Runs data - out of range", "Invalid CVA Seed data - out of range",
          "Invalid integer in Limit Seed field", "Invalid Config data - out of range"}},
        {"Analysis = Frame; Options = nan, 0, 0, 101, 10001, 0, -1",
         {"Invalid value in Options (starting load multiplier) field",
          "Invalid value in Options (load multiplier increment) field",
          "Invalid value in Options (increment size at stop) field",
          "Invalid Options (trial stiffnesses) data - out of range",
          "Invalid Options (trial solutions) data - out of range",
          "Invalid value in Options (member convergence) field",
          "Invalid value in Options (stop at load multiplier) field"}},
        {"Analysis = Frame; Options = 0, 0.1, 0.01, 10, 500, 0.01, 0; Runs = 65000; Config = 0", {}},
    });
}

// The section's label, description and code are not tested. The messages do not always spell a
// field as the line does: WW is reported as Windwidth, and WindWidth itself is an unknown keyword
// here.
TEST(FileCheckSection, Lines)
{
    // Area is tested for its sign only, so text and an empty value pass and -1 does not. The other
    // dimensions must be numbers as well: the same "abc" that passes as Area is refused as Ix. X,
    // Y and J may not be negative. Each wrong field gives its own message, in the order of the
    // line.
    ExpectMessages({
        {"Section = 9001; Description = L3x3x1/4; Code = ESE; Area = 1.44; X = 0.84; Y = 0.84; Ix = 1.24; Iy = 1.24; "
         "J = 0.03; Rx = 0.93; Ry = 0.93; Sx = 0.58; Sy = 0.58; WW = 3; Leg1 = 3; Leg2 = 3; Th = 0.25; Rz = 0.59; "
         "bt = 12; Depth = 0; bf = 0; tf = 0; tw = 0; Height = 0; Width = 0; RBS = 0;", {}},
        {"Section = x; Description = ; Code = ???", {}},
        {"Section = 1; WindWidth = 2", {kDescriptor + "WINDWIDTH"}},
        {"Section = 1; WW = -0.5", {"Invalid value in Windwidth field"}},
        {"Section = 1; WW = 2.5", {}},
        {"Section = 1; Area = abc; Area = ", {}},
        {"Section = 1; Area = -1", {"Invalid value in Area field"}},
        {"Section = 1; Ix = abc", {"Invalid value in IX field"}},
        {"Section = 1; Ix = ", {"Invalid value in IX field"}},
        {"Section = 1; X = -1; Y = -1; J = -1", {"Invalid value in X field", "Invalid value in Y field", "Invalid value in J field"}},
        {"Section = 1; Iy = a; Rx = a; Ry = a; Sx = a; Sy = a", {"Invalid value in Iy field", "Invalid value in RX field", "Invalid value in RY field", "Invalid value in SX field", "Invalid value in SY field"}},
        {"Section = 1; Leg1 = a; Leg2 = a; Th = a; Rz = a; bt = a; Depth = a", {"Invalid value in Leg1 field", "Invalid value in Leg2 field", "Invalid value in Th field", "Invalid value in Rz field", "Invalid value in bt field", "Invalid value in Depth field"}},
        {"Section = 1; bf = a; tf = a; tw = a; Height = a; Width = a; RBS = a", {"Invalid value in bf field", "Invalid value in tf field", "Invalid value in tw field", "Invalid value in Height field", "Invalid value in Width field", "Invalid value in RBS field"}},
        {"Section = 1;/ kept comment", {}},
    });
}

// Materials in the file are numbered from 200 to 65000; 199 is refused although other lines may
// refer to materials with smaller numbers, such as "Mat = 2" or "Mat = 0" in a member group.
TEST(FileCheckMaterial, Lines)
{
    // The values are tested for sign only, so "E = abc" passes and "E = -1" does not. "12.5" gives
    // one message: after a failed integer test the range is not reported as well. Code must be one
    // of the known letters, in either case. A "/" directly after ";" is refused here, though a
    // section line accepts it.
    ExpectMessages({
        {"Mat = 200; Description = A36; Code = EMS; E = 29000; G = 11200; Therm Coef = 6.5e-6; Density = 490; Fy = 36; Fu = 58", {}},
        {"Mat = 65000; Code = ems", {}},
        {"Mat = 199", {"Invalid MRN data - out of range"}},
        {"Mat = 65001", {"Invalid MRN data - out of range"}},
        {"Mat = 12.5", {"Invalid integer in MRN field"}},
        {"Mat = 200; Code = XYZ; E = -1", {"Invalid value in Code field", "Invalid value in E field"}},
        {"Mat = 200; G = -1; Therm Coef = -1; Density = -1; Fy = -1; Fu = -1", {"Invalid value in G field", "Invalid value in Therm Coef field", "Invalid value in Density field", "Invalid value in Fy field", "Invalid value in Fu field"}},
        {"Mat = 200; E = abc", {}},
        {"Mat = 200;/ kept comment", {kDescriptor + "/"}},
        {"Mat = 200; / trailing comment", {}},
    });
}

// These kinds are recognised by how the line begins, and apart from the leg line nothing behind
// that is checked.
TEST(FileCheckLineKinds, AcceptedWithoutTest)
{
    ExpectMessages({
        {"/ a comment; Foo = 1", {}},
        {"Body = 1; Anything = x", {}},
        {"Outline = 1; Anything = x", {}},
        // A leg line holds its label alone: what follows a ";" would be lost from it.
        {"Leg = 1; Anything = x", {"Invalid label in Leg field"}},
        {"Leg = A;", {}},
        {"  LEG HEIGHT = x", {}},
        {"Component Configuration = 1; Anything = x", {}},
        {"Insulator = 1; Anything = x", {}},
        {"  INSULATOR TYPE = x", {}},
        {"Wire = 1", {"Unknown line type detected"}},
        {" / indented comment", {"Unknown line type detected"}},
        {"QUARB Input File - Version 9", {"Unknown line type detected"}},
    });
}

// The leg's label line: the label alone after "=", one ";" may close it, 1 to 15 characters
// once trimmed, no ";" or "/" inside; a line of another keyword that starts the same is not
// a label line.
TEST(FileCheckLineKinds, LegLabelLineHoldsItsLabelAlone)
{
    const std::string refused = "Invalid label in Leg field";
    // The closing ";" and the blanks around the label are not counted, so fifteen digits and a ";"
    // pass, while sixteen do not. Blanks inside the label are allowed, as in "L 20". A second ";"
    // is refused, and so is a comment, which other lines may carry. "Legs" is not the keyword
    // "Leg", so the label rule does not apply to it.
    ExpectMessages({
        {"Leg = L20", {}},
        {"leg = l20", {}},
        {"Leg =    L 20   ", {}},
        {"Leg = 123456789012345;", {}},
        {"Leg = 1234567890123456;", {refused}},
        {"Leg = ;", {refused}},
        {"Leg = L2;;", {refused}},
        {"Leg = a/b", {refused}},
        {"Leg = L2; / note", {refused}},
        {"Legs = x; y", {}},
    });
}

// The second argument of IsValidField chooses the rule: 0 is an integer, 1 a number of at most 15
// characters, 2 a label of 1 to 12 characters and 4 a label of up to 15. An empty value passes
// with 3. The three helpers test different things, and a validator that needs both form and range
// has to ask for both.
TEST(FileCheckFields, ValueHelpers)
{
    EXPECT_TRUE(CFileCheck::IsValidField(" 12 ", 0));
    // A negative zero is refused as text, though its value would be in range.
    EXPECT_FALSE(CFileCheck::IsValidField("-0", 0));
    EXPECT_FALSE(CFileCheck::IsValidField("", 0));
    EXPECT_TRUE(CFileCheck::IsValidField("123456789012345", 1));
    EXPECT_FALSE(CFileCheck::IsValidField("1234567890123456", 1));
    EXPECT_TRUE(CFileCheck::IsValidField("1e5", 1));
    EXPECT_TRUE(CFileCheck::IsValidField("ABCDEFGHIJKL", 2));
    EXPECT_FALSE(CFileCheck::IsValidField("ABCDEFGHIJKLM", 2));
    // Blanks alone are no label: the text is trimmed before its length is taken.
    EXPECT_FALSE(CFileCheck::IsValidField("  ", 2));
    EXPECT_TRUE(CFileCheck::IsValidField("ABCDEFGHIJKLMNO", 4));
    EXPECT_FALSE(CFileCheck::IsValidField("ABCDEFGHIJKLMNOP", 4));
    EXPECT_TRUE(CFileCheck::IsValidField("", 3));

    // The range test reads the number at the front and ignores what follows, so "5x" counts as 5.
    // Refusing the stray text is the task of IsValidField.
    EXPECT_TRUE(CFileCheck::IsInRange(" 5x", 1, 5));
    // Text without a number counts as 0. This is why a wrong entry is also out of range where the
    // range starts at 1, and not where it starts at 0.
    EXPECT_TRUE(CFileCheck::IsInRange("abc", 0, 0));
    // Held at the ends of the 32-bit range, not wrapped.
    EXPECT_FALSE(CFileCheck::IsInRange("4294967297", 1, 65000));
    // 4294967297 is 2 to the power of 32 plus 1. Wrapped to 32 bits it would be 1 and pass as a
    // joint number; held at the upper end it is far outside the range.
    EXPECT_FALSE(CFileCheck::IsInRange("99999999999999999999", 1, 65000));
    EXPECT_TRUE(CFileCheck::IsInRange("-99999999999999999999", INT_MIN, INT_MIN));

    // Text reads as 0 here too and so passes. Fields tested with this helper alone accept text.
    EXPECT_TRUE(CFileCheck::IsNonNegative("abc"));
    EXPECT_TRUE(CFileCheck::IsNonNegative("0"));
    EXPECT_FALSE(CFileCheck::IsNonNegative("-0.001"));
    // A nan is neither below zero nor at least zero. The test must therefore ask for "at least
    // zero"; asking for "not below zero" would let it pass.
    EXPECT_FALSE(CFileCheck::IsNonNegative("nan"));
}
