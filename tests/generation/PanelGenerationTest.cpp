// The X-braced panel as generation leaves it, reached two ways: through a body
// request and through a component configuration, whose configuration passes
// through the steps twice. Both ways must give the same derived data (weights,
// restraints, braced lengths) and the same member capacities.

#include "CapacityFixtures.h"
#include "GenerationTestModel.h"

#include "model/Bolt.h"
#include "model/Joint.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/SectionV9.h"
#include "support/FakeServices.h"
#include "support/SmallModels.h"

#include <functional>

namespace {

// The panel of box sections (area 2, A572-65) whose derived data is checked.
StringList DerivedDataPanel()
{
    XBracedPanelParts parts;
    parts.definitions = {
        "Mat = 250; Description = A572-65; Code = EMS; E = 29000; G = 11200; Density = 490; Fy = 65; Fu = 80",
        "Section = 20001; Description = BOX1; Code = ESE; Area = 2; Leg1 = 4; Leg2 = 4; Th = 0.25"};
    parts.groups = {"Member Group = L; MTYPE = 3; Section = BOX1; Mat = 250;",
                    "Member Group = H; MTYPE = 5; Section = BOX1; Mat = 250;",
                    "Member Group = D; MTYPE = 2; Section = BOX1; Mat = 250;"};
    parts.tail = {"Component Configuration = C1; Body = B;"};
    return XBracedPanelLines(parts);
}

// The panel whose capacities are checked: legs L (MTYPE 3), a welded strut H
// (MTYPE 5) and the X brace D (MTYPE 2); the section is the L4x4x1/4 of the
// catalogue given as the model's own section, A36, 5/8 bolts.
StringList CapacityPanel()
{
    XBracedPanelParts parts;
    parts.definitions = {
        "Bolt = 5/8, 0.625, 120, Y, , , , N, Y;",
        "Mat = 250; Description = A36; Code = EMS; E = 29000; G = 11200; Density = 490; Fy = 36; Fu = 58",
        "Section = 20001; Description = ANG4; Code = ESE; Area = 1.93; Rx = 1.25; Ry = 1.25; Rz = 0.783; Leg1 = 4; "
        "Leg2 = 4; Th = 0.25; BT = 16; Sx = 1.03; Sy = 1.03"};
    parts.groups = {"Member Group = L; MTYPE = 3; Section = ANG4; Mat = 250; Bolt = 5/8, 2;",
                    "Member Group = H; MTYPE = 5; Section = ANG4; Mat = 250; Bolt = WELD;",
                    "Member Group = D; MTYPE = 2; Section = ANG4; Mat = 250; Bolt = 5/8, 2;"};
    parts.tail = {"Component Configuration = C1; Body = B;"};
    return XBracedPanelLines(parts);
}

void ExpectPanelData(CConfig& config)
{
    CMemberGroup* legs = config.FindMemberGroup("L");
    CMemberGroup* strut = config.FindMemberGroup("H");
    CMemberGroup* brace = config.FindMemberGroup("D");
    ASSERT_TRUE(legs && strut && brace);
    ASSERT_TRUE(legs->Members && brace->Members);
    EXPECT_EQ(legs->Members->size(), 2u);
    EXPECT_EQ(brace->Members->size(), 2u);

    // Weights: area 2, density 490, Standard structure factor 1.15.
    const double perFoot = 12.0 * 2.0 * 490.0 / 1728.0 / 1000.0 * 1.15;
    EXPECT_NEAR(config.Members.Get(1)->Weight, 6.0 * perFoot, 1e-12);
    EXPECT_NEAR(config.Members.Get(4)->Weight, 10.0 * perFoot, 1e-12);
    EXPECT_NEAR(config.Members.Get(3)->Weight, 8.0 * perFoot, 1e-12);

    // The top joints meet their members in the plane Y = 0; the feet are pinned.
    for (int label : {3, 4}) {
        const CJoint* top = config.GetJoint(static_cast<std::uint16_t>(label));
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->PS, 1);
        EXPECT_EQ(top->RestraintKind, 2);
        EXPECT_NEAR(std::fabs(top->RestraintDirection[1]), 1.0, 1e-12);
        EXPECT_EQ(top->BraceLevel, 1);
    }
    EXPECT_EQ(config.GetJoint(1)->RestraintKind, 0);
    EXPECT_EQ(config.GetJoint(1)->BraceLevel, 2);

    // The X brace crosses at mid-length: ASCE 10 gives 7.5 and 5 feet.
    EXPECT_DOUBLE_EQ(brace->BracedLengthX, 7.5);
    EXPECT_DOUBLE_EQ(brace->BracedLengthZ, 5.0);
    EXPECT_EQ(brace->BracedLengthStatus, 0);
    EXPECT_EQ(brace->StressMethod, StressMethodCode::ASCE10);
    // A leg runs from a pinned joint to one braced in one plane only.
    EXPECT_DOUBLE_EQ(legs->BracedLengthZ, 6.0);
    EXPECT_DOUBLE_EQ(legs->BracedLengthX, 6.0);
}

void ExpectPanelCapacities(CConfig& config)
{
    using capacity_test::ExpectClose;
    ASSERT_EQ(config.CapacityCount(), 3);
    CMemberGroup* legs = config.FindMemberGroup("L");
    CMemberGroup* strut = config.FindMemberGroup("H");
    CMemberGroup* brace = config.FindMemberGroup("D");
    ASSERT_TRUE(legs && strut && brace);
    ASSERT_TRUE(legs->Capacity && strut->Capacity && brace->Capacity);

    // Brace: braced lengths 7.5 and 5 ft; L/rx = 90/1.25 = 72, L/rz = 60/0.783 = 76.62835249 governs.
    // ASCE10: FyR = 36 (1.677 - 0.677 x 6 x 16/80) = 31.1256; Cc = 135.6141491; Fa = 26.15674062;
    // P = 1.93 Fa = 50.48250940.
    EXPECT_EQ(brace->OLeg, 2); // single-angle bracing under ASCE10
    ExpectClose(72.0, brace->Capacity->KLRx, "brace kl/rx");
    ExpectClose(50.48250940339608, brace->Capacity->CompressionCapacity, "brace compression");
    // Tension with the 5/8 bolt, automatic holes (t < 3/4): hole 0.75, 2 holes; net = 1.93 - 0.375 = 1.555;
    // OLEG 2: Ft = 0.9 x 36 = 32.4; T = 50.382.
    ExpectClose(50.382, brace->Capacity->TensionCapacity, "brace tension");
    // Connection: 2 x 1 x 120 x 0.62 x 0.2017 (threads included) = 30.01296;
    // bearing 2 x 1 x 58 x 1.5 x 0.625 x 0.25 = 27.1875.
    ExpectClose(30.01296, brace->BoltShearCapacity, "brace bolt shear");
    ExpectClose(27.1875, brace->BoltBearingCapacity, "brace bolt bearing");
    // Rupture: Ns 2, Nt 1; end 1.0, edge 0.8125, spacing 1.5 (5/8 defaults):
    // Avn = (1.5 + 1.0 - 1.5 x 0.75) x 0.25 = 0.34375; Atn = (0.8125 - 0.375) x 0.25 = 0.109375;
    // R = 0.6 x 0.34375 x 58 + 0.109375 x 36 = 15.9.
    ExpectClose(15.9, brace->RuptureCapacity, "brace rupture");

    // Legs: 6 ft both ways: L/rz = 72/0.783 = 91.95402299; Fa = 31.1256 (1 - (91.954/135.6141)^2/2)
    // = 23.97044250; P = 46.26295402. OLEG 0 for a main leg: Ft = 36; T = 1.555 x 36 = 55.98.
    EXPECT_EQ(legs->OLeg, 0);
    ExpectClose(46.26295402089037, legs->Capacity->CompressionCapacity, "leg compression");
    ExpectClose(55.98, legs->Capacity->TensionCapacity, "leg tension");

    // The welded strut keeps its marker despite the default bolt: nothing deducted,
    // net = 1.93; Ft = 32.4 (OLEG 2); T = 62.532.
    EXPECT_EQ(strut->BoltDiameter, -1.0);
    EXPECT_EQ(strut->BoltRecord, nullptr);
    EXPECT_EQ(strut->Capacity->Holes, 0.0);
    ExpectClose(62.532, strut->Capacity->TensionCapacity, "welded strut tension");
    EXPECT_EQ(strut->RuptureCapacity, 0.0);
}

} // namespace

TEST(PanelGeneration, BodyRequestAndConfigurationGiveTheSameData)
{
    struct Case {
        const char* name;
        StringList lines;
        std::function<void(CConfig&)> expect;
    };
    const Case cases[] = {
        {"derived data", DerivedDataPanel(), ExpectPanelData},
        {"capacities", CapacityPanel(), ExpectPanelCapacities},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedFakeServices services;
        {
            SCOPED_TRACE("body request");
            GenerationTestModel test;
            ASSERT_TRUE(test.Load(c.lines));
            CBody* body = test.model.GetBody(1);
            ASSERT_NE(body, nullptr);
            c.expect(*body);
        }
        {
            SCOPED_TRACE("component configuration, through the steps twice");
            GenerationTestModel test;
            ASSERT_TRUE(test.Load(c.lines));
            CComponentConfiguration* record = test.model.GetComponentConfiguration(1);
            ASSERT_NE(record, nullptr);
            ASSERT_NE(record->GetConfig(), nullptr);
            c.expect(*record->GetConfig());
        }
    }
}
