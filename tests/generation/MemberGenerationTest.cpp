/*
 * Checks how a configuration makes further members out of one member record and its IQ code, and
 * how it finds its way back from a made member to that record. The tests feed record lines or
 * AddMember calls to a CConfig, run one generation step by hand and then read members by position,
 * counted from 1: the records keep their places and the members made from them follow after the
 * last record. The remaining tests cover the label map and load flags that AddMember maintains,
 * sections handed along chains of continuous groups, and the order of the whole geometry step.
 */
#include "GenerationTestModel.h"
#include "model/Config.h"
#include "support/FakeServices.h"

#include "generation/SymmetryCodes.h"
#include "model/Member.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// A member as a table expects it: ends and whether BETA was turned by 180.
struct MemberEnds {
    // Labels 10 to 13 belong to the joint set of the record's A end, 20 to 23 to that of its B
    // end.
    int a;
    int b;
    bool flipped;
};

// One code with its complete result. The defining ends are listed too because generation may
// rewrite them: code 1 turns the record's 10-20 into 10-21.
struct IqCase {
    int iq;
    MemberEnds defining; // the defining member after generation (never flipped)
    std::vector<MemberEnds> generated;
};

class MemberSymmetryCodes : public ::testing::TestWithParam<IqCase> {};

} // namespace

// The defining member D1 runs from A = 10 (releases 100) to B = 20 (releases
// 011) with BETA 10, TEMP 5 and IT 2.
TEST_P(MemberSymmetryCodes, CreateTheirMembersInTableOrder)
{
    const IqCase& c = GetParam();
    CConfig config;
    config.AddMemberLine("Member = D1; IQ = " + std::to_string(c.iq) +
                             "; PS = 2; JtA = 10; RelA = 100; JtB = 20; RelB = 011; Beta = 10; Temp = 5; IT = 2;",
                         1);
    config.GenerateMembers();

    // The count has to be right before the loop below reads members by position, hence an ASSERT.
    ASSERT_EQ(config.MemberCount(), 1 + static_cast<int>(c.generated.size()));
    const CMember* defining = config.Members.Get(1);
    EXPECT_EQ(defining->JtA, c.defining.a);
    EXPECT_EQ(defining->JtB, c.defining.b);
    // Holds also where the B end moves to the other joint set: code 3 turns the record into 10-11,
    // yet its RELB stays 011.
    EXPECT_EQ(defining->RelB[1], 1) << "the defining member keeps its RELB";
    for (std::size_t i = 0; i < c.generated.size(); ++i) {
        // Position 1 is the defining member and i counts from 0, so the first generated member is
        // at position 2.
        const CMember* m = config.Members.Get(static_cast<int>(i) + 2);
        const MemberEnds& e = c.generated[i];
        SCOPED_TRACE("generated member " + std::to_string(i + 1));
        EXPECT_EQ(m->JtA, e.a);
        EXPECT_EQ(m->JtB, e.b);
        // Turning adds 180 to the record's BETA: 10 becomes 190.
        EXPECT_EQ(m->Beta, e.flipped ? 190.0 : 10.0);
        EXPECT_EQ(m->Member, "D1");
        // Generated members carry code 0, a code that makes no members of its own, as its row in
        // the table below shows.
        EXPECT_EQ(m->IQ, 0);
        EXPECT_EQ(m->PS, 2);
        EXPECT_EQ(m->Temp, 5.0);
        EXPECT_EQ(m->IT, 2.0);
        EXPECT_TRUE(m->SourceLine.empty());
        EXPECT_EQ(m->BodyNumber, 0);
        // Each end takes the releases of the defining end its joint set comes from.
        const bool fromA = e.a >= 10 && e.a < 20;
        const bool toA = e.b >= 10 && e.b < 20;
        // The releases 100 and 011 differ in both positions compared, so a mix-up of ends shows.
        // Code 1's first member, 20-11, starts in B's set and takes 0, 1 for RELA, and ends in A's
        // set and takes 1, 0 for RELB.
        EXPECT_EQ(m->RelA[0], fromA ? 1 : 0);
        EXPECT_EQ(m->RelA[1], fromA ? 0 : 1);
        EXPECT_EQ(m->RelB[0], toA ? 1 : 0);
        EXPECT_EQ(m->RelB[1], toA ? 0 : 1);
    }
}

// The order inside each list matters, as members are compared by position. A negative code is a
// case of its own and not just a mirrored positive one: -5 swaps 21 for 23, while -9 also turns
// BETA where 9 does not. Codes 0, 23 and -1 have no row and leave the record as entered; 15 has a
// row that makes nothing.
INSTANTIATE_TEST_SUITE_P(
    EveryCode, MemberSymmetryCodes,
    ::testing::Values(
        IqCase{1, {10, 21, false}, {{20, 11, true}, {12, 23, true}, {22, 13, false}}},
        IqCase{2, {10, 20, false}, {{21, 10, true}, {11, 22, true}, {23, 11, false}}},
        IqCase{3, {10, 11, false}, {{12, 13, false}}},
        IqCase{4, {10, 23, false}, {{20, 13, false}, {22, 11, true}, {12, 21, true}}},
        IqCase{5, {10, 20, false}, {{21, 10, false}}},
        IqCase{-5, {10, 20, false}, {{23, 10, false}}},
        IqCase{6, {10, 20, false}, {{23, 10, false}, {21, 11, true}, {11, 22, true}}},
        IqCase{7, {10, 20, false}, {{23, 10, false}, {21, 10, true}, {10, 22, true}}},
        IqCase{8, {10, 13, false}, {{12, 11, true}}},
        IqCase{9, {10, 21, false}, {{11, 20, false}}},
        IqCase{-9, {10, 23, false}, {{20, 11, true}}},
        IqCase{10, {10, 23, false}, {{13, 20, false}, {12, 21, false}, {11, 22, false}}},
        IqCase{11, {10, 21, false}, {{13, 20, false}, {12, 20, true}, {11, 21, true}}},
        IqCase{12, {10, 20, false}, {{21, 11, false}}},
        IqCase{-12, {10, 20, false}, {{21, 13, false}}},
        IqCase{13, {10, 20, false}, {{21, 11, true}}},
        IqCase{14, {10, 20, false}, {{21, 11, true}, {12, 22, true}, {23, 13, false}}},
        IqCase{15, {10, 20, false}, {}},
        IqCase{16, {10, 12, false}, {{13, 11, false}}},
        IqCase{17,
               {10, 21, false},
               {{11, 20, false},
                {21, 12, false},
                {11, 22, false},
                {22, 13, false},
                {12, 23, false},
                {23, 10, false},
                {13, 20, false}}},
        IqCase{18,
               {10, 22, false},
               {{22, 11, false},
                {11, 21, false},
                {21, 12, false},
                {12, 23, false},
                {23, 13, false},
                {13, 20, false},
                {20, 10, false}}},
        IqCase{19, {10, 20, false}, {{11, 21, false}, {12, 22, false}}},
        IqCase{20, {10, 11, false}, {{11, 12, false}, {12, 10, false}}},
        IqCase{21, {10, 21, false}, {{11, 22, false}, {12, 20, false}}},
        IqCase{22, {10, 22, false}, {{11, 20, false}, {12, 21, false}}},
        IqCase{0, {10, 20, false}, {}},
        IqCase{23, {10, 20, false}, {}},
        IqCase{-1, {10, 20, false}, {}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so -5 becomes
        // Minus5, which also keeps it apart from 5.
        const int iq = info.param.iq;
        return iq < 0 ? "Minus" + std::to_string(-iq) : std::to_string(iq);
    });

// At most one full turn is added or taken off. With code 2 the first two generated members are
// turned, 270 + 180 = 450 and so 90, and the third keeps 270. Through AddMember, where BETA is the
// ninth argument, -400 becomes -40 and 800 becomes 440, which still lies outside one turn.
TEST(MemberGeneration, BetaIsBroughtIntoRangeOnce)
{
    CConfig config;
    config.AddMemberLine("Member = D1; IQ = 2; JtA = 10; JtB = 20; Beta = 270;", 1);
    config.GenerateMembers();
    EXPECT_EQ(config.Members.Get(2)->Beta, 90.0);
    EXPECT_EQ(config.Members.Get(3)->Beta, 90.0);
    EXPECT_EQ(config.Members.Get(4)->Beta, 270.0);

    const int rel[3] = {0, 0, 0};
    EXPECT_EQ(config.AddMember("", "X", 15, 1, 1, rel, 2, rel, -400.0, 0, 0)->Beta, -40.0);
    EXPECT_EQ(config.AddMember("", "X", 15, 1, 1, rel, 2, rel, 800.0, 0, 0)->Beta, 440.0);
}

TEST(MemberGeneration, CodesWithoutARowFindNone)
{
    // Whatever the lookup returns must be the row of the very code asked for, never a neighbour's.
    for (int iq = -20; iq <= 30; ++iq) {
        const IqRow* row = FindIqRow(iq);
        if (row) {
            EXPECT_EQ(row->iq, iq);
        }
    }
    // These include gaps between used codes, such as -11 between -12 and -9, and the two ends of
    // int; the smallest int has no positive counterpart, so a lookup may not rely on negating the
    // code.
    for (int iq : {-13, -11, -1, 0, 23, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_EQ(FindIqRow(iq), nullptr) << iq;
    for (int iq : {-12, -9, -5, 1, 15, 22}) {
        ASSERT_NE(FindIqRow(iq), nullptr) << iq;
        EXPECT_EQ(FindIqRow(iq)->iq, iq);
    }
    // An empty row differs from no row: code 15 is known and makes no members.
    EXPECT_TRUE(FindIqRow(15)->generated.empty());
}

// A null release array counts as 0, 0, 0 for that end only; the other end still takes the values
// passed. The first call leaves out the A end, the second the B end.
TEST(MemberGeneration, AddMemberWithoutReleasesLeavesThemFree)
{
    CConfig config;
    const int rel[3] = {1, 0, 1};
    const CMember* free = config.AddMember("", "M", 15, 1, 1, nullptr, 2, rel, 0, 0, 0);
    EXPECT_EQ(std::vector<int>(free->RelA, free->RelA + 3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(std::vector<int>(free->RelB, free->RelB + 3), (std::vector<int>{1, 0, 1}));
    const CMember* line = config.AddMember("Member = M; JtA = 2; JtB = 3;", "M", 15, 1, 2, rel, 3, nullptr, 0, 0, 0);
    EXPECT_EQ(line->SourceLine, "Member = M; JtA = 2; JtB = 3;");
    EXPECT_EQ(std::vector<int>(line->RelB, line->RelB + 3), (std::vector<int>{0, 0, 0}));
}

TEST(MemberGeneration, AddMemberKeepsTheFirstMemberOfALabelAndItsLoadFlags)
{
    CConfig config;
    const int rel[3] = {1, 1, 1};
    CMember* first = config.AddMember("", "M", 15, 1, 1, rel, 2, rel, 0, 0, 0);
    // The tenth argument is the temperature. One member with a value other than zero sets HasTemp
    // for the whole configuration, while HasIT stays 0 because the eleventh is zero.
    config.AddMember("", "M", 15, 1, 2, rel, 3, rel, 0, 4.0, 0);
    EXPECT_EQ(config.MemberMap.at("M"), first);
    EXPECT_EQ(config.HasTemp, 1);
    EXPECT_EQ(config.HasIT, 0);
    // Labels that come back after others, and a label after the map was
    // emptied with the members, are listed by their first member again.
    CMember* n = config.AddMember("", "N", 15, 1, 3, rel, 4, rel, 0, 0, 0);
    config.AddMember("", "N", 15, 1, 4, rel, 5, rel, 0, 0, 0);
    config.AddMember("", "M", 15, 1, 5, rel, 6, rel, 0, 0, 0);
    EXPECT_EQ(config.MemberMap.at("M"), first);
    EXPECT_EQ(config.MemberMap.at("N"), n);
    EXPECT_EQ(config.MemberMap.size(), 2u);
    config.ClearForRebuild();
    // The map borrows its pointers from the member list, so it must be emptied together with that
    // list. The size of 1 below shows that M has gone as well.
    CMember* again = config.AddMember("", "N", 15, 1, 1, rel, 2, rel, 0, 0, 0);
    EXPECT_EQ(config.MemberMap.at("N"), again);
    EXPECT_EQ(config.MemberMap.size(), 1u);
}

TEST(MemberGeneration, GeneratingMemberReadsTheRecordsOwnEnds)
{
    CConfig config;
    config.AddMemberGroupLine("Member Group = D1; Section = L3X3X1/4;", 1);
    config.AddMemberLine("Member = D1; IQ = 1; JtA = 10; JtB = 20;", 1);
    config.AddMemberLine("Member = T1; IQ = 19; JtA = 30; JtB = 40;", 1);
    config.AddMemberLine("Member = U1; IQ = 15; JtA = 50; JtB = 60;", 1);
    config.GenerateMembers();
    // The group's member list comes from the derived data; made here by hand.
    CMemberGroup* group = config.FindMemberGroup("D1");
    // Ensure has to come before the push_back, which works through the list it provides.
    group->Members.Ensure();
    for (const auto& member : config.Members) {
        if (member->Member != "D1") continue;
        member->MemberGroup = group;
        group->Members->push_back(member.get());
    }
    CMember* defining = config.Members.Get(1);
    EXPECT_EQ(defining->JtB, 21);
    // Three records take positions 1 to 3, D1's three members 4 to 6 and T1's two 7 and 8; U1 with
    // code 15 adds none. The record is found although its own B end was changed from 20 to 21.
    for (int i = 4; i <= 6; ++i) EXPECT_EQ(config.GetGeneratingMember(config.Members.Get(i)), defining);
    EXPECT_EQ(config.GetGeneratingMember(defining), defining);
    EXPECT_EQ(config.GetGeneratingMember(nullptr), nullptr);

    // T1's generated members have no group here: no record is found for them.
    EXPECT_EQ(config.GetGeneratingMember(config.Members.Get(7)), nullptr);
}

TEST(MemberGeneration, ThreeFoldMembersLeadBackToTheirRecord)
{
    CConfig config;
    config.AddMemberGroupLine("Member Group = T1;", 1);
    config.AddMemberLine("Member = T1; IQ = 19; JtA = 30; JtB = 40;", 1);
    config.GenerateMembers();
    CMemberGroup* group = config.FindMemberGroup("T1");
    group->Members.Ensure();
    for (const auto& member : config.Members) {
        member->MemberGroup = group;
        group->Members->push_back(member.get());
    }
    // Code 19 makes 31-41 and 32-42 from 30-40, so position 3 holds 32-42.
    EXPECT_EQ(config.GetGeneratingMember(config.Members.Get(3)), config.Members.Get(1));
    // The ends 31-40 match no member that code 19 makes from 30-40, so the right group alone is
    // not enough. Without a group the answer is null too.
    CMember stray;
    stray.JtA = 31;
    stray.JtB = 40;
    stray.MemberGroup = group;
    EXPECT_EQ(config.GetGeneratingMember(&stray), nullptr);
    stray.MemberGroup = nullptr;
    EXPECT_EQ(config.GetGeneratingMember(&stray), nullptr);
}

TEST(MemberGeneration, ContinuousGroupsFollowTheirChain)
{
    CConfig config;
    // A and B are entered ahead of the group they finally depend on, so B has no section of its
    // own to give when A is looked at; both must end up with C's section, material and root.
    config.AddMemberGroupLine("Member Group = A; Cont = B;", 1);
    config.AddMemberGroupLine("Member Group = B; Cont = C;", 1);
    config.AddMemberGroupLine("Member Group = C; Section = L4X4X3/8; Mat = 2;", 1);
    config.AddMemberGroupLine("Member Group = D; Cont = Nowhere; Section = L2X2X1/8;", 1);
    config.AddMemberGroupLine("Member Group = E; Cont = F;", 1);
    config.AddMemberGroupLine("Member Group = F; Cont = E;", 1);
    config.ResolveContinuousGroups();
    for (const char* label : {"A", "B"}) {
        const CMemberGroup* group = config.FindMemberGroup(label);
        EXPECT_EQ(group->SectionName, "L4X4X3/8") << label;
        EXPECT_EQ(group->Mat, 2) << label;
        EXPECT_EQ(group->ContinuityRoot, "C") << label;
    }
    // A continuation label that names no group leaves the group's own section in place and its
    // root empty.
    EXPECT_EQ(config.FindMemberGroup("D")->SectionName, "L2X2X1/8");
    EXPECT_TRUE(config.FindMemberGroup("D")->ContinuityRoot.empty());
    // A loop without a section ends (after at most 101 passes) without one.
    EXPECT_TRUE(config.FindMemberGroup("E")->SectionName.empty());
}

TEST(MemberGeneration, GeometryStepRunsJointsMembersAndPlaceholdersInOrder)
{
    ScopedFakeServices services;
    CConfig config;
    config.AddJointLine("Joint = 10; X = 5; Y = 5; Z = 30;", 1);
    config.AddJointLine("Joint = 20; X = 6; Y = 6; Z = 20;", 1);
    config.AddMemberLine("Member = C1; IQ = 14; JtA = 10; JtB = 20;", 1);
    config.AddMemberLine("Member = X1; IQ = 3; JtA = 30; JtB = 99;", 1);
    config.GenerateGeometry();
    // Code 14 gives C1 three further members and code 3 gives X1 one: 4 + 2 = 6.
    EXPECT_EQ(config.MemberCount(), 6);
    // Member X1 becomes 30 to 31 and makes 32 to 33; those labels get placeholders.
    for (int label : {30, 31, 32, 33}) EXPECT_EQ(config.GetJoint(label)->CoordinateStatus, 4) << label;
    // Placeholders have to come after the members: made earlier, they would include 99 and miss 31
    // to 33.
    EXPECT_EQ(config.GetJoint(99), nullptr) << "the record's JTB of code 3 is not used";
    // Joints 10 and 20 become four each, and four placeholders are added: 8 + 4 = 12.
    EXPECT_EQ(config.JointCount(), 12);
    EXPECT_EQ(config.LowestElevation, 20.0);
    EXPECT_EQ(config.Generated, 1);
}
