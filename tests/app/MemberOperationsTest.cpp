/*
 * Checks the functions that rewrite the text of joint and member records: turning, releasing,
 * swapping ends and expanding symmetry codes. Rotation and the truss and frame changes work from
 * the text alone, while swapping and expanding also consult a parsed body. The tests therefore
 * load a small model and mostly pass in lines read back from that same document. The last test
 * goes full circle: it expands a whole example body, writes the lines back and compares what the
 * body generates before and after.
 */
#include "edit/MemberOperations.h"

#include "app/ModelDocument.h"
#include "generation/SymmetryCodes.h"
#include "model/Body.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

const char* const kHeader = "QUARB Input File - Version 9\r\n"
                            "General Info = Ops; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
                            "Analysis = Frame;\r\n";

// Loads the header plus the given lines and picks out body 1. GoogleTest's ASSERT macros can't be
// used in a constructor, so a failed load is reported but the test body still runs. The services
// are declared before the document, so they are constructed first and destroyed last.
struct OpsFixture {
    explicit OpsFixture(const std::string& lines)
    {
        EXPECT_TRUE(doc.File().LoadBytes(std::string(kHeader) + lines, "ops.quarb"));
        body = doc.Model().GetBody(1);
        EXPECT_NE(body, nullptr);
    }
    ScopedFakeServices services;
    CModelDocument doc;
    CBody* body = nullptr;
};

// Joints 10 to 13 and 20 to 23 at the corners of two squares (code 1).
const char* const kSquares = "Body = B;\r\n"
                             "Joint = 10; X = 5; Y = 5; Z = 10;\r\n"
                             "Joint = 20; X = 6; Y = 6; Z = 0;\r\n"
                             "Joint = 30; Icd = 6; X = 4; Y = 2; Z = 5;\r\n";

} // namespace

// The angle is added to Beta and the sum brought into 0 up to but not including 360: 300 + 90 =
// 390 gives 30, and -400 + 90 = -310 gives 50. A line without Beta counts as 0, so -45 gives 315.
// A result of 0 is still written out, and the key is found in any letter case.
TEST(MemberOperations, RotateTurnsBetaIntoZeroTo360)
{
    struct Case {
        const char* line;
        double angle;
        const char* expected;
    };
    const Case cases[] = {
        {"Member = M1; JtA = 1; JtB = 2; Beta = 300;", 90, "Member = M1; JtA = 1; JtB = 2; Beta = 30;"},
        {"Member = M1; JtA = 1; JtB = 2;", -45, "Member = M1; JtA = 1; JtB = 2; Beta = 315;"},
        {"Member = M1; Beta = -400; JtA = 1;", 90, "Member = M1; JtA = 1; Beta = 50;"},
        {"Member = M1; beta = 90; JtA = 1;", -90, "Member = M1; JtA = 1; Beta = 0;"},
        // Beta moves behind the other items; the comment stays last, trimmed.
        {"Member = M1; Beta = 10; JtA = 1; JtB = 2; / note ", 90, "Member = M1; JtA = 1; JtB = 2; Beta = 100; /note"},
        // Written with six significant digits.
        {"Member = M1; Beta = 12.3456789;", 90, "Member = M1; Beta = 102.346;"},
        {"Member = M1; Beta = 0.5;", -0.25, "Member = M1; Beta = 0.25;"},
        // A comment holding "/" survives whole.
        {"Member = M1; JtA = 1; / brace 1/2", 45, "Member = M1; JtA = 1; Beta = 45; /brace 1/2"},
        // A Beta that is no finite number leaves the line as it was.
        {"Member = M1; Beta = 1e999;", 90, "Member = M1; Beta = 1e999;"},
        {"Member = M1; Beta = nan;", 90, "Member = M1; Beta = nan;"},
    };
    for (const Case& c : cases) EXPECT_EQ(RotateMemberLine(c.line, c.angle), c.expected) << c.line;
    // A huge Beta turns at once.
    const std::string huge = RotateMemberLine("Member = M1; Beta = 1e300;", 90);
    // At 1e300 a double can't register an added 90, so only the range is checked. Parsing the
    // written text means the limits hold after rounding to six digits too.
    const double beta = ParseLeadingDouble(GetKeyValue("Beta", huge, 0, ""));
    EXPECT_GE(beta, 0.0);
    EXPECT_LT(beta, 360.0);
}

TEST(MemberOperations, TrussAndFrameSetTheReleases)
{
    // The old RelA is taken out and both releases are written behind the other items, so no key
    // appears twice.
    EXPECT_EQ(TrussMemberLine("Member = M1; RelA = 100; JtA = 1; JtB = 2; / c"),
              "Member = M1; JtA = 1; JtB = 2; RelA = 111; RelB = 111; /c");
    // Releases are removed rather than set to 000, and the lower-case relb goes as well.
    EXPECT_EQ(FrameMemberLine("Member = M1; RelA = 100; JtA = 1; relb = 011; JtB = 2;"),
              "Member = M1; JtA = 1; JtB = 2;");
    EXPECT_EQ(FrameMemberLine("Member = M1; JtA = 1; JtB = 2;"), "Member = M1; JtA = 1; JtB = 2;");
}

TEST(MemberOperations, SwapExchangesTheEndsAndKeepsTheComment)
{
    OpsFixture f(std::string(kSquares) +
                 "Member = M1; IQ = 1; JtA = 10; RelA = 100; JtB = 20; RelB = 010; Beta = 30; / keep me\r\n"
                 "Member = M2; IQ = 5; JtA = 10; JtB = 20;\r\n"
                 "Member = M3; JtA = 10; JtB = 0;\r\n");
    StringList lines;
    f.doc.GetFileStrings(1, kSectionMember, lines);
    ASSERT_EQ(lines.size(), 3u);
    // The values trade places while the keys stay put: JtA takes 20 and RelA takes 010. Beta is
    // unchanged, and the comment keeps its leading space, unlike in the rotated and truss lines.
    EXPECT_EQ(SwapMemberLine(lines[0], f.body, 1),
              "Member = M1; IQ = 1; JtA = 20; RelA = 010; JtB = 10; RelB = 100; Beta = 30; / keep me");
    EXPECT_EQ(SwapMemberLine(lines[1], f.body, 1), lines[1]); // IQ 5's copies would not follow
    EXPECT_EQ(SwapMemberLine(lines[2], f.body, 1), lines[2]); // a zero end
    EXPECT_EQ(SwapMemberLine(lines[0], nullptr, 1), lines[0]);
    EXPECT_EQ(SwapMemberLine(lines[0], f.body, 2), lines[0]); // no member of that body
}

TEST(MemberOperations, ExpandWritesWhatTheCodesGenerate)
{
    OpsFixture f(std::string(kSquares) + "Member = M15; JtA = 10; JtB = 20;\r\n"
                                         "Member = M17; IQ = 17; JtA = 10; JtB = 20;\r\n"
                                         "Member = M4; IQ = 4; JtA = 10; JtB = 20; RelA = 100;\r\n");
    StringList joints, members;
    f.doc.GetFileStrings(1, kSectionJoint, joints);
    f.doc.GetFileStrings(1, kSectionMember, members);
    const StringList corners = ExpandJointLine(joints[0], f.body);
    // Each corner is written with Icd 4, the code that stands for a single joint, so the new lines
    // don't multiply when read again. Numbers count up from the record's own: 10, 11, 12, 13.
    EXPECT_EQ(corners, (StringList{"Joint = 10; Icd = 4; X = 5; Y = 5; Z = 10;", "Joint = 11; Icd = 4; X = 5; Y = -5; Z = 10;",
                                   "Joint = 12; Icd = 4; X = -5; Y = -5; Z = 10;", "Joint = 13; Icd = 4; X = -5; Y = 5; Z = 10;"}));
    const StringList eight = ExpandJointLine(joints[2], f.body);
    ASSERT_EQ(eight.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(eight[static_cast<std::size_t>(k)].rfind(Format("Joint = %d; Icd = 4;", 30 + k), 0), 0u) << k;
    }
    // Without an IQ the member stands only for itself, so one line comes back.
    EXPECT_EQ(ExpandMemberLine(members[0], f.body, 1), (StringList{"Member = M15; JtA = 10; JtB = 20;"}));
    const StringList m17 = ExpandMemberLine(members[1], f.body, 1);
    ASSERT_EQ(m17.size(), 8u);
    // Every copy keeps the name of its source, so names no longer identify a single line after
    // expansion.
    for (const std::string& line : m17) EXPECT_EQ(line.rfind("Member = M17;", 0), 0u) << line;
    const StringList m4 = ExpandMemberLine(members[2], f.body, 1);
    ASSERT_EQ(m4.size(), 4u);
    // IQ is dropped, which leaves the line standing for one member. The joints are the generated
    // ones: JtB becomes 23, the last of the four joints that start at 20.
    EXPECT_EQ(m4[0], "Member = M4; JtA = 10; RelA = 100; JtB = 23;");
    EXPECT_EQ(m4[2].find("Beta = 180;") != std::string::npos, true) << m4[2];
    EXPECT_EQ(m4[3].find("Beta = 180;") != std::string::npos, true) << m4[3];
    EXPECT_EQ(m4[0].find("Beta"), std::string::npos);
    // A line whose record the body does not hold stays.
    EXPECT_EQ(ExpandMemberLine("Member = X; JtA = 1; JtB = 2;", f.body, 1), (StringList{"Member = X; JtA = 1; JtB = 2;"}));
    EXPECT_EQ(ExpandJointLine("Joint = 999; X = 0;", f.body), (StringList{"Joint = 999; X = 0;"}));
}

TEST(MemberOperations, SwapLeavesTheCodesWhoseCopiesWouldNotFollow)
{
    // The codes whose members from the ends swapped are other members.
    const std::set<int> kept = {-12, -9, -5, 2, 3, 5, 6, 7, 8, 11, 16, 18, 20, 21, 22};
    std::vector<int> codes = {0};
    for (int iq = -20; iq <= 30; ++iq)
        if (FindIqRow(iq)) codes.push_back(iq);
    // Pins the number of codes found from -20 to 30, so a code added there fails here until it is
    // sorted into the kept or the swapped group.
    ASSERT_EQ(codes.size(), 26u);
    for (int iq : codes) {
        // Each code needs its own document, because the swap depends on the member as loaded into
        // the body.
        OpsFixture f(std::string(kSquares) + Format("Member = M1; IQ = %d; JtA = 10; JtB = 20;\r\n", iq));
        StringList lines;
        f.doc.GetFileStrings(1, kSectionMember, lines);
        ASSERT_EQ(lines.size(), 1u);
        const std::string swapped = SwapMemberLine(lines[0], f.body, 1);
        if (kept.count(iq)) {
            EXPECT_EQ(swapped, lines[0]) << "IQ " << iq;
            continue;
        }
        EXPECT_EQ(GetKeyValue("JtA", swapped, 0, ""), "20") << swapped;
        EXPECT_EQ(GetKeyValue("JtB", swapped, 0, ""), "10") << swapped;
    }
}

TEST(MemberOperations, ExpandWritesEachIcdCodesJoints)
{
    // The joints each code stands for, its own first.
    const std::size_t counts[] = {4, 4, 2, 2, 1, 4, 8, 8, 3};
    // The code is the index into counts, so a longer loop needs a longer table. Code 4 gives one
    // joint, code 8 gives three.
    for (int icd = 0; icd <= 8; ++icd) {
        const std::string line = Format("Joint = 10; Icd = %d; X = 5; Y = 4; Z = 10;", icd);
        OpsFixture f("Body = B;\r\n" + line + "\r\n");
        const StringList joints = ExpandJointLine(line, f.body);
        ASSERT_EQ(joints.size(), counts[icd]) << "ICD " << icd;
        for (std::size_t k = 0; k < joints.size(); ++k)
            EXPECT_EQ(joints[k].rfind(Format("Joint = %d; Icd = 4;", 10 + static_cast<int>(k)), 0), 0u) << joints[k];
    }
}

namespace {

using JointKey = std::tuple<int, double, double, double>;
using MemberKey = std::tuple<std::string, int, int, int, int, int, int, int, int, double>;

// Keyed by joint number, so order in the body doesn't matter. Coordinates are later compared
// exactly, without a tolerance.
std::map<int, JointKey> JointsOf(const CConfig& body)
{
    std::map<int, JointKey> joints;
    for (const auto& j : body.Joints)
        if (j) joints[j->Joint] = {j->Joint, j->X, j->Y, j->Z};
    return joints;
}

// A multiset, because expanded copies share a name and equal members must still be counted, while
// their order is ignored.
std::multiset<MemberKey> MembersOf(const CConfig& body)
{
    std::multiset<MemberKey> members;
    for (const auto& m : body.Members) {
        if (!m) continue;
        // fmod keeps the sign, so a negative remainder is lifted by 360: -90 becomes 270 and
        // matches a member written with 270.
        double beta = std::fmod(m->Beta, 360.0);
        if (beta < 0) beta += 360.0;
        members.insert({m->Member, m->JtA, m->JtB, m->RelA[0], m->RelA[1], m->RelA[2], m->RelB[0], m->RelB[1],
                        m->RelB[2], beta});
    }
    return members;
}

} // namespace

TEST(MemberOperations, AnExpandedBodyGeneratesTheSameJointsAndMembers)
{
    ScopedFakeServices services;
    CModelDocument doc;
    ModelFileCheckResult check;
    ASSERT_TRUE(doc.Open(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb", check));
    CBody* before = doc.Model().GetBody(1);
    ASSERT_NE(before, nullptr);
    // Both snapshots hold values, not pointers, so they can still be compared once the edits have
    // changed the model.
    const auto joints = JointsOf(*before);
    const auto members = MembersOf(*before);
    ASSERT_GT(members.size(), 20u);

    StringList all;
    doc.File().GetAllLines(all);
    StringList jointLines, memberLines;
    doc.GetFileStrings(1, kSectionJoint, jointLines);
    doc.GetFileStrings(1, kSectionMember, memberLines);
    // All expansion happens before the first edit, while the body still matches the lines read
    // from the file.
    StringList expandedJoints, expandedMembers;
    for (const std::string& line : jointLines)
        for (const std::string& e : ExpandJointLine(line, before)) expandedJoints.push_back(e);
    for (const std::string& line : memberLines)
        for (const std::string& e : ExpandMemberLine(line, before, 1)) expandedMembers.push_back(e);
    // Guards against an empty success: if no member line had grown, the comparison below would
    // prove nothing.
    EXPECT_GT(expandedMembers.size(), memberLines.size());

    EditFileStruct joint;
    joint.LineType = EditOperation::Joints;
    joint.Body = 1;
    // Holds the section's complete list, including lines that expansion left alone.
    joint.Lines = expandedJoints;
    ASSERT_TRUE(doc.EditFile(joint));
    EditFileStruct member;
    member.LineType = EditOperation::Members;
    member.Body = 1;
    member.Lines = expandedMembers;
    ASSERT_TRUE(doc.EditFile(member));
    // Fetched anew instead of trusting the earlier pointer to survive two edits.
    CBody* after = doc.Model().GetBody(1);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(JointsOf(*after), joints);
    EXPECT_EQ(MembersOf(*after), members);
}
