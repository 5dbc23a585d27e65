/*
 * Checks what a leg adds to a tower: its foot joint, main members, pattern members, member groups,
 * support and wind panels. The loading tests build a Tower, which reads a small square body, the
 * leg records and one component configuration as model text, then inspect the configuration that
 * results. That configuration starts as a copy of the body, and the legs are added in the
 * quadrants named by its LEGn items. Expected counts therefore build on the body's 12 joints and 4
 * members. Fake services are set up before the model loads, so that messages raised during
 * generation can be compared.
 */
#include "GenerationTestModel.h"
#include "model/Config.h"
#include "model/Leg.h"
#include "model/LegPatternData.h"
#include "model/ReferenceData.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A square body: corners 1 to 4 at (+-4, +-4, 20), corners 11 to 14 at
// (+-5, +-5, 10), face joints 21 (0, 5), 22 (0, -5), 23 (5, 0), 24 (-5, 0) at
// Z 10. The slope joint of the leg in quadrant q is the upper corner above
// the lower one: 4, 1, 2, 3 for quadrants 1 to 4.
const StringList kBody = {
    "Analysis = Truss;",
    "Body = B1;",
    "Joint = 1; X = 4; Y = 4; Z = 20;",
    "Joint = 11; X = 5; Y = 5; Z = 10;",
    "Joint = 21; ICD = 5; X = 5; Y = 5; Z = 10;",
    "Member = C1; IQ = 14; JtA = 1; JtB = 11;",
    "Member Group = C1; Section = L3X3X1/4;",
    "Wire Attachment = W1; Type = S1; Jnt1 = 1;",
};

// Indexed by quadrant; slot 0 is a filler because quadrants count from 1.
const char* kSlopeLabel[5] = {"", "4", "1", "2", "3"};

StringList Leg(const std::string& name, const StringList& subLines)
{
    StringList lines{"Leg = " + name};
    for (const std::string& line : subLines) lines.push_back("  " + line);
    return lines;
}

// A model of the body, the legs and one component configuration with the
// given LEGn items.
struct Tower {
    // Holds the model that config points into, so config must not be used after the Tower is gone.
    GenerationTestModel t;
    // Null when the configuration record is not found, which is why the tests assert it before
    // use.
    CConfig* config = nullptr;

    // The configuration line goes last because it refers to the body and the legs by name. The
    // extra lines follow the body's, so an extra "Analysis = Frame;" replaces the "Analysis =
    // Truss;" read earlier.
    Tower(const StringList& legs, const std::string& legItems, const StringList& extra = {})
    {
        StringList lines = kBody;
        lines.insert(lines.end(), extra.begin(), extra.end());
        lines.insert(lines.end(), legs.begin(), legs.end());
        lines.push_back("Component Configuration = C1; Body = B1;" + legItems);
        // A fatal assertion cannot be used in a constructor, since it returns from the function. A
        // failed load is recorded here and the test goes on.
        EXPECT_TRUE(t.Load(lines));
        CComponentConfiguration* record = t.model.GetComponentConfiguration(1);
        config = record ? record->GetConfig() : nullptr;
    }
};

// Quadrant 2 with leg L1 gives " LEG2 = L1, 0, 1, 0, 0;". The slope joint is named, while the
// zeros leave the top joint and the two face joints to be found. The leading space lets items be
// joined one after another.
std::string LegItem(int quadrant, const std::string& leg)
{
    return " LEG" + std::to_string(quadrant) + " = " + leg + ", 0, " + kSlopeLabel[quadrant] + ", 0, 0;";
}

// Members of a leg share labels, as its two diagonals do, so finding one by label would not show
// how many there are.
int CountMembers(const CConfig& config, const std::string& label)
{
    int n = 0;
    for (const auto& member : config.Members)
        if (member->Member == label) ++n;
    return n;
}

// Pattern 9 matches no pattern, which leaves just the main leg and its two diagonals. The three
// heights add up to 6 + 3 + 1 = 10 feet, which brings the foot from Z = 10 down to Z = 0.
const StringList kPlainLeg = {"Leg Height = 6", "Leg Top Height = 3", "Leg Bottom Height = 1", "Leg Pattern = 9",
                              "Leg Diagonal Pattern = 9"};

} // namespace

// With no legs the configuration is a plain copy of the body. The joints symmetry made are copied
// as joints in their own right, so each copy gets code 4, which creates nothing; any other code
// could make the symmetric joints a second time.
TEST(LegGeneration, CopyBodyKeepsLabelsAndPlacesOnly)
{
    ScopedFakeServices services;
    Tower tower({}, "");
    ASSERT_NE(tower.config, nullptr);
    CBody* body = tower.t.model.Bodies.Get(1);
    EXPECT_EQ(tower.config->JointCount(), body->JointCount());
    EXPECT_EQ(tower.config->MemberCount(), body->MemberCount());
    for (const auto& joint : tower.config->Joints) {
        EXPECT_EQ(joint->ICD, 4);
        EXPECT_TRUE(joint->SourceLine.empty());
    }
    for (const auto& member : tower.config->Members) {
        EXPECT_EQ(member->IQ, 15);
        EXPECT_TRUE(member->SourceLine.empty());
    }
    // The body has one wire attachment, and it must not come along.
    EXPECT_EQ(tower.config->WireAttachmentCount(), 0);
    EXPECT_EQ(tower.config->Generated, 1);
    // The body's lowest joints are at Z = 10, and without a leg nothing lies below them.
    EXPECT_EQ(tower.config->LowestElevation, 10.0);
    // The configuration's name begins with a space, so a comparison with "C1" would fail.
    EXPECT_EQ(tower.config->Name, " C1");
}

// From joint 1 at (4, 4, 20) to corner 11 at (5, 5, 10) the line moves out 1 foot in X and Y for
// 10 feet of drop. Going down the leg's 10 feet moves it out by another foot, to (6, 6, 0).
TEST(LegGeneration, FootMainMembersAndTheirGroups)
{
    ScopedFakeServices services;
    Tower tower(Leg("L1", {"Leg Height = 6", "Leg Top Height = 3", "Leg Bottom Height = 1", "Leg Pattern = 9",
                           "Leg Diagonal Pattern = 9", "Leg Section = L4x4x1/2", "Leg Tension Holes = 3",
                           "Leg Bolt Count = 4", "Leg Bolt Type = A325", "Leg BracePoints = 1",
                           "Leg Diagonal BracePoints = 3", "Leg Diagonal Tension Holes = 2"}),
                LegItem(2, "L1"));
    ASSERT_NE(tower.config, nullptr);
    CConfig& config = *tower.config;
    // The foot is 10 feet below corner 11 on the line from joint 1 through it,
    // labelled after the body's highest label 24.
    ExpectJointAt(config, {25, 6, 6, 0});
    EXPECT_EQ(config.LowestElevation, 0.0);
    const CMember* leg = config.MemberMap.at("L1_L");
    EXPECT_EQ(leg->JtA, 11);
    EXPECT_EQ(leg->JtB, 25);
    // The sum stands for all six releases, three at each end, being set to 1.
    EXPECT_EQ(leg->RelA[0] + leg->RelA[1] + leg->RelA[2] + leg->RelB[0] + leg->RelB[1] + leg->RelB[2], 6);
    EXPECT_EQ(CountMembers(config, "L1_D"), 2);
    // The diagonals run from the face joints on either side of the corner, 23 at (5, 0) and 21 at
    // (0, 5), down to the same foot.
    EXPECT_NE(config.FindMember("L1_D", 23, 25), nullptr);
    EXPECT_NE(config.FindMember("L1_D", 21, 25), nullptr);

    const CMemberGroup* main = config.FindMemberGroup("L1_L");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->MType, -3);
    EXPECT_EQ(main->SectionName, "L4x4x1/2");
    EXPECT_EQ(main->OLeg, 0);
    EXPECT_EQ(main->Holes, 3.0);
    EXPECT_EQ(main->BoltCount, 4);
    EXPECT_EQ(main->Bolt, "A325");
    const CMemberGroup* diagonal = config.FindMemberGroup("L1_D");
    ASSERT_NE(diagonal, nullptr);
    EXPECT_EQ(diagonal->MType, 6);
    EXPECT_EQ(diagonal->SectionName, "L4x4x1/2") << "no diagonal section: the main leg's stays";
    EXPECT_EQ(diagonal->Holes, 2.0);
    EXPECT_EQ(diagonal->Kx, 0.5);
    // Three brace points cut the diagonal into four parts, hence 1/4.
    EXPECT_EQ(diagonal->Kz, 0.25);

    const CLeg* record = tower.t.model.FindLeg("L1");
    // The leg record points at the joint inside the configuration, not at a copy of it.
    EXPECT_EQ(record->FootJoint, config.GetJoint(25));
    EXPECT_EQ(record->GenerationValues[0], 10.0);
    EXPECT_EQ(record->GenerationValues[1], 5.0);
}

namespace {

// A diagonal's length factors as they follow from the brace points on the leg and on the diagonal
// itself.
struct BraceCase {
    int legBrace;
    int diagonalBrace;
    bool stagger;
    double kx;
    double kz;
};

class DiagonalBraceFactors : public ::testing::TestWithParam<BraceCase> {};

} // namespace

TEST_P(DiagonalBraceFactors, FollowTheBracePoints)
{
    ScopedFakeServices services;
    const BraceCase& c = GetParam();
    StringList sub = kPlainLeg;
    sub.push_back("Leg BracePoints = " + std::to_string(c.legBrace));
    sub.push_back("Leg Diagonal BracePoints = " + std::to_string(c.diagonalBrace));
    // The line is left out when there is no stagger, so those cases also cover a leg record that
    // lacks the item.
    if (c.stagger) sub.push_back("Leg Diagonal Stagger Factor = T");
    Tower tower(Leg("L1", sub), LegItem(2, "L1"));
    ASSERT_NE(tower.config, nullptr);
    const CMemberGroup* group = tower.config->FindMemberGroup("L1_D");
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->Kx, c.kx, 1e-15);
    EXPECT_NEAR(group->Kz, c.kz, 1e-15);
}

// In these cases kz is 1 / (diagonal brace points + 1): 1, 1/2 and 1/4 for 0, 1 and 3 points. The
// stagger factor raises kx from 0.5 to 0.6 where the leg has 1 point and the diagonal 3, but
// changes nothing where both have 1.
INSTANTIATE_TEST_SUITE_P(Cases, DiagonalBraceFactors,
                         ::testing::Values(BraceCase{1, 1, false, 0.5, 0.5}, BraceCase{1, 1, true, 0.5, 0.5},
                                           BraceCase{1, 3, false, 0.5, 0.25}, BraceCase{1, 3, true, 0.6, 0.25},
                                           BraceCase{0, 0, false, 1.0, 1.0}));

// Each leg gets one support at its foot, joint 25: pinned in a truss analysis, fixed in a frame
// analysis.
TEST(LegGeneration, SupportFollowsTheAnalysisType)
{
    ScopedFakeServices services;
    Tower truss(Leg("L1", kPlainLeg), LegItem(2, "L1"));
    ASSERT_NE(truss.config, nullptr);
    ASSERT_EQ(truss.config->SupportCount(), 1);
    EXPECT_EQ(truss.config->Supports.Get(1)->Support, 25);
    EXPECT_EQ(truss.config->Supports.Get(1)->Type, CSupport::kPin);

    Tower frame(Leg("L1", kPlainLeg), LegItem(2, "L1"), {"Analysis = Frame;"});
    ASSERT_NE(frame.config, nullptr);
    EXPECT_EQ(frame.config->Supports.Get(1)->Type, CSupport::kFixed);
}

// A leg has two outer faces, so four legs could carry eight panels. Four are expected: the corner
// at (5, 5) has both faces looking along a positive axis, (-5, 5) and (5, -5) have one each, and
// (-5, -5) has none.
TEST(LegGeneration, WindPanelsOnlyOnFacesLookingAlongPlusXOrPlusY)
{
    ScopedFakeServices services;
    std::string items;
    for (int q = 1; q <= 4; ++q) items += LegItem(q, "L1");
    Tower tower(Leg("L1", kPlainLeg), items);
    ASSERT_NE(tower.config, nullptr);
    // Feet 25 to 28 in quadrants 1 to 4.
    struct Expected {
        int face;
        int corner;
        int foot;
        // In this table 0 goes with a +Y face and 1 with a +X face.
        int direction;
    };
    const std::vector<Expected> expected = {
        {21, 14, 25, 0}, // quadrant 1: T on its +Y face
        {23, 11, 26, 1}, // quadrant 2: L on its +X face (face A) ...
        {21, 11, 26, 0}, // ... and T on its +Y face (face B)
        {23, 12, 27, 1}, // quadrant 3: L on its +X face; quadrant 4: none
    };
    // Fatal because the loop reads a panel for each entry of the table. The panels come in
    // quadrant order, with face A before face B.
    ASSERT_EQ(tower.config->WindPanelCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CWindPanel* panel = tower.config->WindPanels.Get(static_cast<int>(i) + 1);
        SCOPED_TRACE("panel " + std::to_string(i + 1));
        EXPECT_EQ(panel->WindPanel[0], expected[i].face);
        EXPECT_EQ(panel->WindPanel[1], expected[i].corner);
        EXPECT_EQ(panel->WindPanel[2], expected[i].foot);
        // A leg's panel is a triangle of face joint, corner and foot, so the fourth place stays 0.
        EXPECT_EQ(panel->WindPanel[3], 0);
        EXPECT_EQ(panel->Dir, expected[i].direction);
        EXPECT_EQ(panel->Inc, 3);
        EXPECT_EQ(panel->WAF[0], 1.5);
        EXPECT_EQ(panel->WAF[1], 0.0);
        EXPECT_EQ(panel->WAF[2], 1.0);
        // The two load joints are the ends of the main leg; the face joint is not one of them.
        EXPECT_EQ(panel->LdJnt[0], expected[i].corner);
        EXPECT_EQ(panel->LdJnt[1], expected[i].foot);
    }
}

// Each use adds one main leg and two diagonals, so two quadrants give 2 and 4 members. Groups go
// by label, and the second use must find L1_L and L1_D already there instead of adding them again.
TEST(LegGeneration, LegUsedInTwoQuadrantsGetsTwoSetsOfMembersAndOneSetOfGroups)
{
    ScopedFakeServices services;
    Tower tower(Leg("L1", kPlainLeg), LegItem(1, "L1") + LegItem(3, "L1"));
    ASSERT_NE(tower.config, nullptr);
    EXPECT_EQ(CountMembers(*tower.config, "L1_L"), 2);
    EXPECT_EQ(CountMembers(*tower.config, "L1_D"), 4);
    int groups = 0;
    // The prefix test passes over the body's own group C1.
    for (const auto& group : tower.config->MemberGroups)
        if (group->MemberGroup.rfind("L1_", 0) == 0) ++groups;
    EXPECT_EQ(groups, 2);
}

TEST(LegGeneration, LegPatternMembersReuseJointsAndNameTheirRedundants)
{
    ScopedFakeServices services;
    Tower tower(Leg("L1", {"Leg Height = 10", "Leg Pattern = 0", "Leg BracePoints = 1", "Leg Redundant = R1",
                           "Leg Diagonal Pattern = 9"}),
                LegItem(2, "L1"));
    ASSERT_NE(tower.config, nullptr);
    CConfig& config = *tower.config;
    // "Leg A" with one brace point: L1 from the corner to the two diagonal
    // mid-points, L2 from the leg's mid-point to them.
    EXPECT_EQ(CountMembers(config, "L1_L1"), 2);
    EXPECT_EQ(CountMembers(config, "L1_L2"), 2);
    // The body's 12, the foot, and one mid-point each on the leg and its two diagonals. Joints
    // made separately for each pattern member would give more.
    EXPECT_EQ(config.JointCount(), 12 + 1 + 3);
    const CJoint* legMid = config.FindJointAt(5.5, 5.5, 5.0); // corner (5, 5, 10) to the foot (6, 6, 0)
    ASSERT_NE(legMid, nullptr);
    // Pattern joints are labelled after the foot, which took 25.
    EXPECT_GT(legMid->Joint, 25);
    // Each pattern joint is made once and shared by the members that meet there.
    const CJoint* rightMid = config.FindJointAt(3.0, 5.5, 5.0); // face B (0, 5, 10) to the foot
    ASSERT_NE(rightMid, nullptr);
    EXPECT_NE(config.FindMember("L1_L1", 11, rightMid->Joint), nullptr);
    EXPECT_NE(config.FindMember("L1_L2", legMid->Joint, rightMid->Joint), nullptr);

    const CMemberGroup* first = config.FindMemberGroup("L1_L1");
    const CMemberGroup* second = config.FindMemberGroup("L1_L2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->MType, 10);
    EXPECT_EQ(first->Kx, 0.0);
    EXPECT_EQ(first->Kz, 0.0);
    EXPECT_EQ(first->TwoLX, 1);
    EXPECT_EQ(first->Redundant, "R1");
    // The leg names one redundant, so the second group falls back to "Def".
    EXPECT_EQ(second->Redundant, "Def");
    EXPECT_TRUE(AllJointsFinite(config));
}

TEST(LegGeneration, DiagonalPatternAddsAGroupForEachOfItsLabels)
{
    ScopedFakeServices services;
    Tower tower(Leg("L1", {"Leg Height = 10", "Leg Pattern = 9", "Leg Diagonal Pattern = 1",
                           "Leg Diagonal BracePoints = 2"}),
                LegItem(2, "L1"));
    ASSERT_NE(tower.config, nullptr);
    StringList labels;
    // The labels are asked for with the same brace point count as the leg record, so the test does
    // not repeat the pattern's contents.
    GetLegPatternMemberLabels(labels, 101, 2);
    // Without this, an empty list would skip the loop and the test would pass without checking a
    // group.
    ASSERT_FALSE(labels.empty());
    for (const std::string& label : labels) {
        const CMemberGroup* group = tower.config->FindMemberGroup("L1_" + label);
        ASSERT_NE(group, nullptr) << label;
        // Both types are accepted here; EveryLegPattern checks which of the two a label must get.
        EXPECT_TRUE(group->MType == 10 || group->MType == 11) << label;
        EXPECT_EQ(group->Redundant, "Def");
        EXPECT_GT(CountMembers(*tower.config, "L1_" + label), 0) << label;
    }
    EXPECT_TRUE(AllJointsFinite(*tower.config));
}

// The first leg has pattern numbers that do not exist, the second has known patterns with 21 brace
// points, one more than the highest count used in the Patterns cases below. Both end with the foot
// as joint 13, three leg members, one support and the two panels of quadrant 2, and no pattern
// parts.
TEST(LegGeneration, UnknownPatternOrTooManyBracePointsAddOnlyTheMainParts)
{
    ScopedFakeServices services;
    for (const StringList& sub : {StringList{"Leg Height = 10", "Leg Pattern = 2", "Leg Diagonal Pattern = 9"},
                                  StringList{"Leg Height = 10", "Leg Pattern = 0", "Leg BracePoints = 21",
                                             "Leg Diagonal Pattern = 0", "Leg Diagonal BracePoints = 21"}}) {
        Tower tower(Leg("L1", sub), LegItem(2, "L1"));
        ASSERT_NE(tower.config, nullptr);
        EXPECT_EQ(tower.config->JointCount(), 13);
        EXPECT_EQ(tower.config->MemberCount(), 4 + 3);
        EXPECT_EQ(tower.config->SupportCount(), 1);
        EXPECT_EQ(tower.config->WindPanelCount(), 2);
    }
}

// An unknown leg name or joint label skips the quadrant without a message, unlike the two refusals
// tested next. The body copy with its 12 joints is still there.
TEST(LegGeneration, UnknownLegOrJointLeavesTheQuadrantEmpty)
{
    ScopedFakeServices services;
    Tower unknownLeg(Leg("L1", kPlainLeg), " LEG2 = Nope, 0, 1, 0, 0;");
    ASSERT_NE(unknownLeg.config, nullptr);
    EXPECT_EQ(unknownLeg.config->JointCount(), 12);
    Tower unknownJoint(Leg("L1", kPlainLeg), " LEG2 = L1, 0, 999, 0, 0;");
    ASSERT_NE(unknownJoint.config, nullptr);
    EXPECT_EQ(unknownJoint.config->JointCount(), 12);
    EXPECT_TRUE(services.messages.shown.empty());
}

// The foot lies on the line from the slope joint through the top joint. When both are at Z = 10
// that line never goes down, so no foot can be found.
TEST(LegGeneration, SlopeJointLevelWithTheTopJointIsRefusedWithAMessage)
{
    ScopedFakeServices services;
    // Joint 23 (5, 0, 10) is level with corner 11.
    Tower tower(Leg("L1", kPlainLeg), " LEG2 = L1, 0, 23, 0, 0;");
    ASSERT_NE(tower.config, nullptr);
    EXPECT_EQ(tower.config->JointCount(), 12);
    EXPECT_TRUE(AllJointsFinite(*tower.config));
    // Comparing the whole list also shows that the message comes once, even if the configuration
    // is generated in more than one pass.
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{
                  "Leg L1 in quadrant 2 cannot be generated: its slope joint 23 is level with its top joint 11."});
    // A refused leg leaves no foot joint behind for later code to pick up.
    EXPECT_EQ(tower.t.model.FindLeg("L1")->FootJoint, nullptr);
}

// kPlainLeg is not used because it gives heights. Without any, the foot would fall on the top
// joint and the main leg would have no length.
TEST(LegGeneration, LegWithoutHeightIsRefusedWithAMessage)
{
    ScopedFakeServices services;
    Tower tower(Leg("L1", {"Leg Pattern = 9", "Leg Diagonal Pattern = 9"}), LegItem(2, "L1"));
    ASSERT_NE(tower.config, nullptr);
    EXPECT_EQ(tower.config->JointCount(), 12);
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{"Leg L1 in quadrant 2 cannot be generated: its height is 0."});
}

// The leg is set up by hand here, so its four attachment joints must be filled in before Generate
// is called. The slope joint differs from the top joint in X but not in Y, so the slope taken in Y
// has a zero divisor and is stored as missing. The foot does not depend on it: X moves from 5 to 6
// over the 10 feet and Y stays at 5.
TEST(LegGeneration, SlopeJointWithTheTopJointsYHasNoFiniteSlope)
{
    ScopedFakeServices services;
    CConfig config;
    CLeg leg;
    leg.Leg = "L";
    leg.Height = 10;
    leg.Pattern = 9;
    leg.DiagonalPattern = 9;
    leg.TopJoint = config.AddJoint(1, 5, 5, 10);
    leg.SlopeJoint = config.AddJoint(2, 4, 5, 20);
    leg.LeftDiagonalJoint = config.AddJoint(3, 5, 0, 10);
    leg.RightDiagonalJoint = config.AddJoint(4, 0, 5, 10);
    EXPECT_TRUE(leg.Generate(2, &config));
    EXPECT_TRUE(IsMissing(leg.GenerationValues[0]));
    ExpectJointAt(config, {5, 6, 5, 0});
    // A failed call also clears the foot that the successful call before it had set.
    EXPECT_FALSE(leg.Generate(2, nullptr));
    EXPECT_EQ(leg.FootJoint, nullptr);
}

// The names count from 1, so both 0 and a number past the end give "Def". The leg and its
// diagonals have separate lists, and one does not fill in for the other.
TEST(LegGeneration, RedundantNamesPastTheListAreDef)
{
    CLeg leg;
    leg.Redundant = {"R1", "R2"};
    leg.DiagonalRedundant = {"D1"};
    EXPECT_EQ(leg.GetLegRedundant(1), "R1");
    EXPECT_EQ(leg.GetLegRedundant(2), "R2");
    EXPECT_EQ(leg.GetLegRedundant(3), "Def");
    EXPECT_EQ(leg.GetLegRedundant(0), "Def");
    EXPECT_EQ(leg.GetDiagonalRedundant(1), "D1");
    EXPECT_EQ(leg.GetDiagonalRedundant(2), "Def");
}

TEST(LegGeneration, AttachmentJointsAreFoundWhenNotGiven)
{
    ScopedFakeServices services;
    // Only the leg's name: the corner, the slope joint (through the corner's
    // primary member in the diagonal plane, known after the first pass) and the
    // face joints are found in the body copy.
    Tower tower(Leg("L1", kPlainLeg), " LEG2 = L1; LEG4 = L1;");
    ASSERT_NE(tower.config, nullptr);
    EXPECT_NE(tower.config->FindMember("L1_L", 11, 25), nullptr);
    ExpectJointAt(*tower.config, {25, 6, 6, 0});
    // Feet are numbered in the order the legs are generated, so quadrant 4 gets 26 here because
    // only quadrant 2 comes before it. Its corner 13 is at (-5, -5), between the face joints 24
    // and 22.
    EXPECT_NE(tower.config->FindMember("L1_L", 13, 26), nullptr);
    ExpectJointAt(*tower.config, {26, -6, -6, 0});
    EXPECT_NE(tower.config->FindMember("L1_D", 24, 26), nullptr);
    EXPECT_NE(tower.config->FindMember("L1_D", 22, 26), nullptr);
    EXPECT_TRUE(services.messages.shown.empty());
}

namespace {

// One pattern of the leg or of its diagonals, with the number of brace points to lay it out for.
struct PatternCase {
    bool diagonal;
    int pattern;
    int bracePoints;
};

class EveryLegPattern : public ::testing::TestWithParam<PatternCase> {};

// The pattern number indexes the name list directly, so a new case must stay within 0 to 1 for a
// leg and 0 to 3 for a diagonal. The names are also the keys for FindLegPattern, and a changed
// word makes that lookup fail.
const char* PatternName(const PatternCase& c)
{
    static const char* const kLeg[] = {"Leg A", "Leg B"};
    static const char* const kDiagonal[] = {"Diagonal A With Diaphragm", "Diagonal A Without Diaphragm",
                                            "Diagonal B With Diaphragm", "Diagonal B Without Diaphragm"};
    return c.diagonal ? kDiagonal[c.pattern] : kLeg[c.pattern];
}

} // namespace

// Each pattern member becomes a member of the leg with the pattern's label, and
// each distinct label one group, redundant X braces (kz "X") with type 11.
TEST_P(EveryLegPattern, LaysItsMembersBetweenTheLegsFourPoints)
{
    ScopedFakeServices services;
    const PatternCase& c = GetParam();
    StringList sub = {"Leg Height = 10"};
    const std::string bp = std::to_string(c.bracePoints);
    // The side that is not under test gets pattern 9, so the pattern members counted below all
    // come from one pattern.
    if (c.diagonal) {
        sub.insert(sub.end(), {"Leg Pattern = 9", "Leg Diagonal Pattern = " + std::to_string(c.pattern),
                               "Leg Diagonal BracePoints = " + bp});
    } else {
        sub.insert(sub.end(), {"Leg Pattern = " + std::to_string(c.pattern), "Leg BracePoints = " + bp,
                               "Leg Diagonal Pattern = 9"});
    }
    Tower tower(Leg("L1", sub), LegItem(2, "L1"));
    ASSERT_NE(tower.config, nullptr);

    const CLegPattern* pattern = GetLegPatternData()->FindLegPattern(PatternName(c));
    ASSERT_NE(pattern, nullptr);
    // These repeat the places that quadrant 2 has in the tower: corner 11, face joints 21 and 23,
    // and the foot for a height of 10. If the body or the height changes, they must change too.
    const dblPoint3D top{5, 5, 10}, topRight{0, 5, 10}, topLeft{5, 0, 10}, foot{6, 6, 0};
    // The pattern is laid out directly between the four points, and its members then serve as the
    // expected result for the tower.
    const auto placed = pattern->GetJointsAndMembers(c.bracePoints, &top, &topRight, &topLeft, &foot);
    ASSERT_NE(placed, nullptr);
    ASSERT_FALSE(placed->GetMembers().empty());

    int patternMembers = 0;
    for (const std::string& label : placed->GetMemberLabels()) {
        int expected = 0;
        bool xBrace = false;
        for (const auto& member : placed->GetMembers()) {
            if (member.Label != label) continue;
            ++expected;
            // One member marked "X" is enough to make the whole group type 11.
            xBrace = xBrace || member.kz == "X";
        }
        // Summing over the distinct labels counts each pattern member once, which gives the total
        // checked after the loop.
        patternMembers += expected;
        EXPECT_EQ(CountMembers(*tower.config, "L1_" + label), expected) << label;
        const CMemberGroup* group = tower.config->FindMemberGroup("L1_" + label);
        ASSERT_NE(group, nullptr) << label;
        EXPECT_EQ(group->MType, xBrace ? 11 : 10) << label;
        EXPECT_EQ(group->TwoLX, 1);
    }
    // Body members, the main leg and two diagonals, then the pattern's.
    EXPECT_EQ(tower.config->MemberCount(), 4 + 3 + patternMembers);
    // A pattern joint merged with the wrong neighbour would leave a member with both ends at one
    // place, and this catches it.
    for (const auto& member : tower.config->Members) {
        const CJoint* a = tower.config->GetJoint(member->JtA);
        const CJoint* b = tower.config->GetJoint(member->JtB);
        ASSERT_TRUE(a && b);
        EXPECT_GT(a->GetDistanceTo(b), 0.0) << member->Member;
    }
    EXPECT_TRUE(AllJointsFinite(*tower.config));
}

// All two leg patterns and four diagonal patterns appear, and the last case goes up to 20 brace
// points.
INSTANTIATE_TEST_SUITE_P(Patterns, EveryLegPattern,
                         ::testing::Values(PatternCase{false, 0, 1}, PatternCase{false, 0, 4},
                                           PatternCase{false, 1, 2}, PatternCase{false, 1, 5},
                                           PatternCase{true, 0, 1}, PatternCase{true, 0, 3},
                                           PatternCase{true, 1, 2}, PatternCase{true, 2, 1},
                                           PatternCase{true, 2, 4}, PatternCase{true, 3, 2},
                                           PatternCase{true, 3, 20}),
                         [](const auto& info) {
                             // Builds names such as Leg0_1 and Diagonal3_20. GoogleTest requires
                             // them to be unique and made of letters, digits and underscores, so
                             // all three fields of the case go in.
                             const PatternCase& c = info.param;
                             return std::string(c.diagonal ? "Diagonal" : "Leg") + std::to_string(c.pattern) + "_" +
                                    std::to_string(c.bracePoints);
                         });
