/*
 * Checks the leg pattern catalogue in two ways: the embedded resource is compared with known
 * counts and rows, and short texts set as resource overrides probe the reading rules. Loading
 * turns text into patterns, each with a definition per number of brace points from 0 to 20. A
 * definition holds joints and members by label, and GetJointsAndMembers places them between four
 * corner points. Overrides are shared by the whole test program, so the fixture clears them after
 * each test.
 */
#include "model/LegPatternData.h"
#include "model/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Tests that set no override rely on TearDown of the test before them: a leftover text would be
// loaded in place of the embedded catalogue.
class LegPatternDataTest : public ::testing::Test {
protected:
    void TearDown() override { ClearResourceOverrides(); }
    bool LoadText(CLegPatternData& data, const std::string& text)
    {
        // The override stays in force after the call, so a second LoadText in the same test
        // replaces the first text. The loader's own result is passed on, which lets tests expect
        // success or failure through the same helper.
        SetResourceOverride(IDR_LEG_PATTERNS, text);
        return data.LoadLegPatternData();
    }
};

using JointRow = std::tuple<std::string, std::string, std::string, double>;
using MemberRow = std::vector<std::string>; // Label, From, To, Face, kz, kx

// Flattens the joints to tuples so that a whole list is compared in one expectation, order
// included. Ratio is then compared exactly, which suits values such as 0.5 that a double holds
// without rounding.
std::vector<JointRow> Joints(const CLegPatternDefinition& d)
{
    std::vector<JointRow> out;
    for (const auto& j : d.GetJoints()) out.emplace_back(j.Label, j.From, j.To, j.Ratio);
    return out;
}

// All six fields are text, kz and kx included, so a factor that was not given shows up as an empty
// string and one given as 2 must read "2".
std::vector<MemberRow> Members(const CLegPatternDefinition& d)
{
    std::vector<MemberRow> out;
    for (const auto& m : d.GetMembers()) out.push_back({m.Label, m.From, m.To, m.Face, m.kz, m.kx});
    return out;
}

TEST_F(LegPatternDataTest, EmbeddedCatalogueHasSixPatternsOf122Definitions)
{
    CLegPatternData data;
    ASSERT_TRUE(data.LoadLegPatternData());
    const std::vector<std::string> names{"Leg A",
                                         "Leg B",
                                         "Diagonal A With Diaphragm",
                                         "Diagonal A Without Diaphragm",
                                         "Diagonal B With Diaphragm",
                                         "Diagonal B Without Diaphragm"};
    // ASSERT stops the test here on a wrong size, because the loop below indexes GetPatterns with
    // the positions of names.
    ASSERT_EQ(data.GetPatterns().size(), names.size());
    int defined = 0;
    for (std::size_t p = 0; p < names.size(); ++p) {
        const CLegPattern& pattern = *data.GetPatterns()[p];
        EXPECT_EQ(pattern.GetName(), names[p]);
        // GetDefinition must return an object for every number in this range, even one the
        // catalogue leaves out such as 17 for Leg B. IsDefined tells the two apart.
        for (int n = 0; n <= 20; ++n) {
            const CLegPatternDefinition* d = pattern.GetDefinition(n);
            ASSERT_NE(d, nullptr);
            if (d->IsDefined()) ++defined;
            const int joints = static_cast<int>(d->GetJoints().size());
            const int members = static_cast<int>(d->GetMembers().size());
            const int labels = d->GetMemberLabelCount();
            int expectJoints = 0, expectMembers = 0, expectLabels = 0;
            switch (p) {
            case 0:
                // Each brace point adds three joints, four members and two labels. For n = 1 that
                // is the L2, D2R and D2L joints and the L1 and L2 member pairs listed in
                // KnownDefinitions.
                expectJoints = 3 * n, expectMembers = 4 * n, expectLabels = 2 * n;
                break;
            case 1:
                // Leg B stops at 16 brace points; from 17 on the zeros set above stay. One brace
                // point is a special case with 6 members and 2 labels, where the general formulas
                // would give 8 and 3. For n = 2 they give 8 joints, 12 members and 5 labels.
                if (n >= 1 && n <= 16) {
                    expectJoints = 3 * n + 2;
                    expectMembers = n == 1 ? 6 : 4 * n + 4;
                    expectLabels = n == 1 ? 2 : 2 * n + 1;
                }
                break;
            case 2:
                // For n = 1 this gives 3 joints, 5 members and 3 labels: D0 and D1 each name two
                // members and D2 names one.
                expectJoints = n ? 2 * n + 1 : 0, expectMembers = n ? 2 * n + 3 : 1, expectLabels = n + 2;
                break;
            case 3:
                expectJoints = n ? 2 * n + 1 : 0, expectMembers = n ? 2 * n + 1 : 0, expectLabels = n ? n + 1 : 0;
                break;
            case 4:
                expectJoints = 2 * n, expectMembers = 2 * n + 2, expectLabels = n + 2;
                break;
            case 5:
                expectJoints = 2 * n, expectMembers = n ? 2 * n + 1 : 0, expectLabels = n ? n + 1 : 0;
                break;
            }
            // With no brace points the pattern is a single member D0 from 2 to 3, where the
            // formulas above would give two members and two labels.
            if (p == 4 && n == 0) expectMembers = 1, expectLabels = 1;
            // The member count for this case is already 1 from the switch; only the label formula
            // n + 2 would be one too high.
            if (p == 2 && n == 0) expectLabels = 1;
            EXPECT_EQ(joints, expectJoints) << names[p] << " " << n;
            EXPECT_EQ(members, expectMembers) << names[p] << " " << n;
            EXPECT_EQ(labels, expectLabels) << names[p] << " " << n;
        }
    }
    // The expected counts give content to 118 numbers (20 + 16 + 21 + 20 + 21 + 20), so at least
    // four of the 122 are defined yet hold no joint or member. IsDefined must therefore not be
    // replaced by a test for empty lists.
    EXPECT_EQ(defined, 122);
    // Lookup by name minds letter case. A hit is the very object held in the pattern list, not a
    // copy.
    EXPECT_EQ(data.FindLegPattern("leg a"), nullptr);
    EXPECT_EQ(data.FindLegPattern("Leg B"), data.GetPatterns()[1].get());
}

TEST_F(LegPatternDataTest, LegALabelsRunInOrderAndEveryJointIsPlaced)
{
    CLegPatternData data;
    ASSERT_TRUE(data.LoadLegPatternData());
    const dblPoint3D p1{0, 0, 100}, p2{10, 10, 100}, p3{-10, 10, 100}, p4{0, 0, 0};
    for (const auto& pattern : data.GetPatterns()) {
        for (int n = 0; n <= 20; ++n) {
            const CLegPatternDefinition* d = pattern->GetDefinition(n);
            auto instance = pattern->GetJointsAndMembers(n, &p1, &p2, &p3, &p4);
            ASSERT_NE(instance, nullptr);
            // The four corner points count as joints too. A joint whose ends cannot be resolved is
            // left out of the instance, so the full sum shows that the catalogue has no such
            // joint. Numbers without content still give an instance, with 4 joints.
            EXPECT_EQ(instance->GetJointCount(), 4 + static_cast<int>(d->GetJoints().size()));
            EXPECT_EQ(instance->GetMembers().size(), d->GetMembers().size());
            EXPECT_EQ(instance->GetMemberLabels(), d->GetMemberLabels());
        }
    }
    StringList expected;
    // Leg A has two labels per brace point, hence 40 for n = 20. The labels must come in numeric
    // order; sorting them as text would put L10 before L2.
    for (int i = 1; i <= 40; ++i) expected.push_back("L" + std::to_string(i));
    EXPECT_EQ(data.FindLegPattern("Leg A")->GetDefinition(20)->GetMemberLabels(), expected);
}

TEST_F(LegPatternDataTest, KnownDefinitions)
{
    CLegPatternData data;
    ASSERT_TRUE(data.LoadLegPatternData());
    const CLegPatternDefinition& legA = *data.FindLegPattern("Leg A")->GetDefinition(1);
    EXPECT_EQ(Joints(legA), (std::vector<JointRow>{{"L2", "1", "4", 0.5}, {"D2R", "2", "4", 0.5}, {"D2L", "3", "4", 0.5}}));
    EXPECT_EQ(Members(legA), (std::vector<MemberRow>{{"L1", "1", "D2R", "R", "", ""},
                                                     {"L1", "1", "D2L", "L", "", ""},
                                                     {"L2", "L2", "D2R", "R", "", ""},
                                                     {"L2", "L2", "D2L", "L", "", ""}}));

    // The joint D0 halves the line from 3 to 2, and the member D0 appears once for each half, both
    // with kx 2 and no kz. A joint and a member may share a label.
    const CLegPatternDefinition& diagA = *data.FindLegPattern("Diagonal A With Diaphragm")->GetDefinition(1);
    EXPECT_EQ(Joints(diagA),
              (std::vector<JointRow>{{"D2R", "2", "4", 0.5}, {"D2L", "3", "4", 0.5}, {"D0", "3", "2", 0.5}}));
    EXPECT_EQ(Members(diagA), (std::vector<MemberRow>{{"D0", "3", "D0", "D", "", "2"},
                                                      {"D0", "2", "D0", "D", "", "2"},
                                                      {"D1", "D2R", "D0", "D", "", ""},
                                                      {"D1", "D2L", "D0", "D", "", ""},
                                                      {"D2", "D2R", "D2L", "D", "", ""}}));

    EXPECT_EQ(Members(*data.FindLegPattern("Diagonal B With Diaphragm")->GetDefinition(0)),
              (std::vector<MemberRow>{{"D0", "2", "3", "D", "", ""}}));
    // Twenty brace points divide the line into 21 equal parts, as one brace point divides it at
    // 1/2. The fraction 1/21 has no finite decimal form, so a ratio read from text is compared
    // with a tolerance.
    EXPECT_NEAR(data.FindLegPattern("Leg A")->GetDefinition(20)->GetJoints()[0].Ratio, 1.0 / 21, 1e-9);
}

TEST_F(LegPatternDataTest, CountLegPatternMembers)
{
    CLegPatternData data;
    ASSERT_TRUE(data.LoadLegPatternData());
    // The count is of distinct labels, not members: type 0 with n = 4 has 16 members but gives 8.
    // Types 0 and 1 are the legs, 100 to 103 the four diagonal patterns in catalogue order. An
    // empty face accepts every face, and the face minds letter case. An unknown type gives -1,
    // while a number outside 0 to 20 or a face that does not occur gives 0.
    const struct {
        int type;
        int n;
        const char* face;
        int count;
    } cases[] = {
        {0, 4, "R", 8},   {0, 4, "", 8},    {0, 4, "r", 0},    {1, 2, "R", 5},    {1, 1, "R", 2},
        {1, 17, "R", 0},  {2, 3, "R", -1},  {0, 21, "R", 0},   {0, -1, "R", 0},   {100, 3, "D", 5},
        {101, 3, "D", 4}, {102, 0, "", 1},  {103, 0, "", 0},   {103, 2, "R", 0},  {104, 1, "", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountLegPatternMembers(data, c.type, c.n, c.face), c.count) << c.type << " " << c.n << " " << c.face;

    // Type 0 is known, but its pattern cannot be found in a catalogue that was never loaded, and
    // that also counts as -1 rather than 0.
    CLegPatternData empty;
    EXPECT_EQ(CountLegPatternMembers(empty, 0, 4, "R"), -1);

    // The old entry shows that the list is emptied even when the type is unknown, so a caller
    // never keeps labels from an earlier call.
    StringList labels{"old"};
    GetLegPatternMemberLabels(data, labels, 2, 3);
    EXPECT_TRUE(labels.empty());
    GetLegPatternMemberLabels(data, labels, 1, 2);
    EXPECT_EQ(labels, (StringList{"L1", "L2", "L3A", "L3B", "L4"}));
    GetLegPatternMemberLabels(data, labels, 0, 21);
    EXPECT_TRUE(labels.empty());
}

TEST_F(LegPatternDataTest, InstancePlacesJointsByRatio)
{
    CLegPatternData data;
    ASSERT_TRUE(data.LoadLegPatternData());
    // The coordinates are chosen so that halving them is exact in a double, which allows EXPECT_EQ
    // below. D2R, halfway between p2 (4, 2, 10) and p4 at the origin, lands on (2, 1, 5).
    const dblPoint3D p1{0, 0, 10}, p2{4, 2, 10}, p3{-4, 2, 10}, p4{0, 0, 0};
    auto instance = data.FindLegPattern("Leg A")->GetJointsAndMembers(1, &p1, &p2, &p3, &p4);
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(instance->GetJointCount(), 7);
    const dblPoint3D* l2 = instance->FindPoint("L2");
    ASSERT_NE(l2, nullptr);
    EXPECT_EQ(l2->x, 0.0);
    EXPECT_EQ(l2->y, 0.0);
    EXPECT_EQ(l2->z, 5.0);
    const dblPoint3D* d2r = instance->FindPoint("D2R");
    EXPECT_EQ(d2r->x, 2.0);
    EXPECT_EQ(d2r->z, 5.0);
    EXPECT_EQ(instance->FindPoint("X"), nullptr);
    ASSERT_EQ(instance->GetMembers().size(), 4u);
    // Members carry the coordinates of their ends as well as the labels. This one runs from corner
    // 1 at (0, 0, 10) to D2R at (2, 1, 5).
    const auto& m = instance->GetMembers()[0];
    EXPECT_EQ(m.Label, "L1");
    EXPECT_EQ(m.From, "1");
    EXPECT_EQ(m.FromPoint.z, 10.0);
    EXPECT_EQ(m.ToPoint.x, 2.0);
    // The result is a zero-based position in the list of distinct labels. As a position among the
    // members it would be 2, since L1 names the first two.
    EXPECT_EQ(instance->FindMemberLabel("L2"), 1);
    EXPECT_EQ(instance->FindMemberLabel("L9"), CLegPatternJointsAndMembers::kLabelNotFound);

    // A number out of range or a null corner point gives no instance at all, so callers must test
    // the result before using it.
    EXPECT_EQ(data.FindLegPattern("Leg A")->GetJointsAndMembers(21, &p1, &p2, &p3, &p4), nullptr);
    EXPECT_EQ(data.FindLegPattern("Leg A")->GetJointsAndMembers(-1, &p1, &p2, &p3, &p4), nullptr);
    EXPECT_EQ(data.FindLegPattern("Leg A")->GetJointsAndMembers(1, &p1, nullptr, &p3, &p4), nullptr);
}

TEST_F(LegPatternDataTest, JointsWaitForTheJointsTheyReferTo)
{
    // L2R and L2L stand before the joints they are placed between.
    CLegPatternData data;
    // Loading succeeds although Z refers to Q, which is defined nowhere: joint ends are not
    // checked while reading. The member on Z is accepted too, because Z itself is a listed joint.
    // Both drop out only when the instance is built.
    ASSERT_TRUE(LoadText(data, "QUARB 9 LEG PATTERN DATA\r\nPattern = Leg B\r\nBrace Points = 1\r\n"
                               "  Joint = L2R, L2, D2R, 0.5\r\n  Joint = L2L, L2, D2L, 0.5\r\n"
                               "  Joint = L2, 1, 4, 0.5\r\n  Joint = D2R, 2, 4, 0.5\r\n  Joint = D2L, 3, 4, 0.5\r\n"
                               "  Joint = Z, Q, 4, 0.5\r\n"
                               "  Member = L1, 1, L2R, R\r\n  Member = L2, Z, 4, R\r\n  Member = L3, L2L, 4, L\r\n"));
    const dblPoint3D p1{0, 0, 10}, p2{4, 0, 10}, p3{0, 4, 10}, p4{0, 0, 0};
    auto instance = data.FindLegPattern("Leg B")->GetJointsAndMembers(1, &p1, &p2, &p3, &p4);
    ASSERT_NE(instance, nullptr);
    // Four corners and five placed joints. L2, D2R and D2L can be placed at once and take places 5
    // to 7; L2R and L2L follow when their ends are known.
    EXPECT_EQ(instance->GetJointCount(), 9); // Z never resolves
    EXPECT_EQ(instance->FindPoint("Z"), nullptr);
    const dblPoint3D* l2r = instance->FindPoint("L2R");
    ASSERT_NE(l2r, nullptr);
    // L2 lies at (0, 0, 5) and D2R at (2, 0, 5), so the point halfway is (1, 0, 5).
    EXPECT_EQ(l2r->x, 1.0);
    EXPECT_EQ(l2r->z, 5.0);
    // The last two placed are the waiting joints, in list order.
    EXPECT_EQ(instance->GetJoint(8), l2r);
    EXPECT_EQ(instance->GetJoint(9), instance->FindPoint("L2L"));
    // The member on the unplaced joint is left out.
    ASSERT_EQ(instance->GetMembers().size(), 2u);
    // Labels come from the members that were kept, so L2 disappears together with its only member.
    // An instance can thus have fewer labels than its definition.
    EXPECT_EQ(instance->GetMemberLabels(), (StringList{"L1", "L3"}));
}

TEST_F(LegPatternDataTest, TextRules)
{
    CLegPatternData data;
    // Header in other letter case, comments, blank lines, lines before the first
    // pattern, an END line and a pattern continued under a second Pattern line.
    ASSERT_TRUE(LoadText(data, "quarb 9 leg pattern data - test\r\nanything before\r\n/ comment\r\n\r\n"
                               "Pattern = One\r\nBrace Points = 2\r\n  Joint = A, 1, 4, 0.5\r\n"
                               "PATTERN = Two \r\nBrace Points = 1\r\n  MEMBER = M, 1, 2, D\r\n"
                               "Pattern = One\r\n  Member = M, A, 2, R, X, 2\r\n"
                               "end leg pattern data\r\nPattern = Three\r\n"));
    // Three stands after the END line and is not read. The second One line reopens the existing
    // pattern instead of adding a third entry, and the blank after Two is trimmed from its name.
    ASSERT_EQ(data.GetPatterns().size(), 2u);
    EXPECT_EQ(data.GetPatterns()[1]->GetName(), "Two");
    // The member was read after Two had selected 1, yet it belongs to number 2 of One. The
    // selected number is kept per pattern, so returning to a pattern resumes where it stopped,
    // with joint A still known as a member end.
    const CLegPatternDefinition& d = *data.FindLegPattern("One")->GetDefinition(2);
    EXPECT_EQ(Members(d), (std::vector<MemberRow>{{"M", "A", "2", "R", "X", "2"}}));
    EXPECT_EQ(data.FindLegPattern("Two")->GetDefinition(1)->GetMembers().size(), 1u);

    // Reloading replaces what the catalogue held.
    ASSERT_TRUE(LoadText(data, "QUARB 9 Leg pattern data\r\nPattern = Other\r\n"));
    ASSERT_EQ(data.GetPatterns().size(), 1u);
}

TEST_F(LegPatternDataTest, FaultyTextsFail)
{
    // The head is valid on its own, so each failure below comes from the line added to it.
    const std::string head = "QUARB 9 Leg pattern data\r\nPattern = P\r\nBrace Points = 1\r\n";
    // Text is read in one pass. A member end must be a corner or a joint already read, whereas a
    // joint may refer to joints that come later.
    const char* faults[] = {
        "   Joint = A, 1, 4, 0.5\r\n",                          // three blanks
        "  Joint = A, 1, 4, 0.5\r\n  Joint = A, 2, 4, 0.5\r\n", // repeated joint
        "  Member = M, 1, B\r\n",                               // unknown end
        "  Member = M, B, 1\r\n  Joint = B, 1, 4, 0.5\r\n",     // joint defined later
        "Brace Points = 21\r\n  Member = M, 1, 2\r\n",          // beyond 20
        "Brace Points = -1\r\n  Joint = A, 1, 4, 0.5\r\n",
        "Something else\r\n",
        "Pattern =   \r\n", // empty name
    };
    for (const char* fault : faults) {
        // A new catalogue for each text makes sure that the P found below was read from this text
        // and not from an earlier one.
        CLegPatternData data;
        EXPECT_FALSE(LoadText(data, head + fault)) << fault;
        // Patterns read before the error stay.
        EXPECT_NE(data.FindLegPattern("P"), nullptr) << fault;
    }
    CLegPatternData data;
    // The first line must match in wording and number, though not in letter case. Here the number
    // differs, and in the next text one final letter is lacking.
    EXPECT_FALSE(LoadText(data, "QUARB 8 Leg pattern data\r\nPattern = P\r\n"));
    EXPECT_FALSE(LoadText(data, "QUARB 9 LEG PATTERN DAT\r\n"));
    // A selected number beyond 20 is harmless until a joint or member follows.
    EXPECT_TRUE(LoadText(data, head + "Brace Points = 40\r\nBrace Points = 2\r\n  Joint = A, 1, 4, 0.5\r\n"));
}

TEST_F(LegPatternDataTest, MissingResourceFails)
{
    CLegPatternData data;
    // A resource that cannot be read must be reported through the return value, not pass as a
    // loaded catalogue without patterns.
    HideResource(IDR_LEG_PATTERNS);
    EXPECT_FALSE(data.LoadLegPatternData());
    SetResourceOverride(IDR_LEG_PATTERNS, "");
    EXPECT_FALSE(data.LoadLegPatternData());
}

} // namespace
