#include "CapacityFixtures.h"

#include "model/Bolt.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace capacity_test;

namespace {

// A configuration of the model with groups whose sections and materials the
// test owns (the step reads only the resolved pointers).
class CapacityStep : public ::testing::Test {
protected:
    CapacityStep()
    {
        config.Model = &model;
        angle = Catalogued("L4x4x1/4");
        unequal = Catalogued("L6x4x3/8");
        twin = Catalogued("2L4x4x1/4");
        steel = Steel(36, 58);
        aluminium = Aluminium();
        wood = Steel(36);
        wood.Code = MATERIAL_WOOD;
    }

    CMemberGroup* AddGroup(const std::string& label, CSectionV9* section, CMaterial* material, int mtype = 2)
    {
        auto group = std::make_unique<CMemberGroup>();
        group->MemberGroup = label;
        group->Section = section;
        group->Material = material;
        group->MType = mtype;
        group->BracedLengthX = 5.0;
        group->BracedLengthZ = 5.0;
        CMemberGroup* added = group.get();
        config.MemberGroups.Add(std::move(group));
        return added;
    }

    CBolt* AddBolt(const std::string& label, double diameter, double fu, bool isDefault)
    {
        auto bolt = std::make_unique<CBolt>();
        bolt->Bolt = label;
        bolt->Diameter = diameter;
        bolt->Fu = fu;
        bolt->IsDefault = isDefault ? 1 : 0;
        CBolt* added = bolt.get();
        model.Bolts.Add(std::move(bolt));
        if (isDefault) {
            model.DefaultBoltDiameter = diameter;
            model.DefaultBoltFu = fu;
        }
        return added;
    }

    ScopedFakeServices services;
    CModelData model;
    CConfig config;
    CSectionV9 angle, unequal, twin;
    CMaterial steel, aluminium, wood;
};

TEST_F(CapacityStep, OneCapacityPerSteelOrAluminiumGroup)
{
    CMemberGroup* a = AddGroup("A", &angle, &steel);
    CMemberGroup* noSection = AddGroup("B", nullptr, &steel);
    CMemberGroup* noMaterial = AddGroup("C", &angle, nullptr);
    CMemberGroup* timber = AddGroup("D", &angle, &wood);
    CMemberGroup* alu = AddGroup("E", &angle, &aluminium);
    config.CalculateCapacities();

    ASSERT_EQ(config.CapacityCount(), 2);
    EXPECT_EQ(config.Capacities.Get(1), a->Capacity);
    EXPECT_EQ(config.Capacities.Get(2), alu->Capacity);
    EXPECT_EQ(a->Capacity->MemberGroup, a);
    EXPECT_EQ(alu->Capacity->MemberGroup, alu);
    EXPECT_EQ(noSection->Capacity, nullptr);
    EXPECT_EQ(noMaterial->Capacity, nullptr);
    EXPECT_EQ(timber->Capacity, nullptr);
    // All four calculations ran: tension, compression (55.60921749 as in the
    // compression table), bending (36 x 1.03 = 37.08), limit capacities.
    EXPECT_GT(a->Capacity->TensionCapacity, kNoCapacity);
    ExpectClose(55.609217493945124, a->Capacity->CompressionCapacity, "compression");
    ExpectClose(37.08, a->Capacity->MxCapacity, "Mx");
    EXPECT_EQ(a->LimitCompressionCapacity, a->Capacity->CompressionCapacity);
    EXPECT_EQ(a->LimitTensionCapacity, a->Capacity->TensionCapacity);
}

TEST_F(CapacityStep, RunningTwiceLeavesOneCapacityPerGroup)
{
    CMemberGroup* a = AddGroup("A", &angle, &steel);
    AddGroup("B", &twin, &steel);
    config.CalculateCapacities();
    config.CalculateCapacities();
    ASSERT_EQ(config.CapacityCount(), 2);
    EXPECT_EQ(config.Capacities.Get(1), a->Capacity);
}

TEST_F(CapacityStep, OutstandingLegDefaults)
{
    struct OlegCase {
        std::uint16_t stress;
        int section; // 0 single angle, 1 double angle
        int mtype;
        int given;
        int expected;
    };
    const OlegCase cases[] = {
        {0, 0, 2, -1, 0}, // QVR1: 0
        {2, 0, 2, -1, 2}, // ASCE10 single angle bracing: long leg outstanding
        {2, 0, 3, -1, 0}, // ASCE10 main leg: both legs bolted
        {2, 0, -3, -1, 0},
        {2, 1, 2, -1, 0}, // ASCE10 double angle: 0
        {2, 0, 2, 1, 1},  // given: kept
    };
    for (const OlegCase& c : cases) {
        CConfig local;
        local.Model = &model;
        model.Stress = static_cast<StressMethodCode>(c.stress);
        auto group = std::make_unique<CMemberGroup>();
        group->MemberGroup = "A";
        group->Section = c.section == 0 ? &angle : &twin;
        group->Material = &steel;
        group->MType = c.mtype;
        group->OLeg = c.given;
        CMemberGroup* g = group.get();
        local.MemberGroups.Add(std::move(group));
        local.CalculateCapacities();
        EXPECT_EQ(g->OLeg, c.expected) << "stress " << c.stress << " MTYPE " << c.mtype << " given " << c.given;
        EXPECT_EQ(g->Capacity->OutstandingLeg, c.expected);
    }
}

TEST_F(CapacityStep, BoltValuesFromTheNamedOrDefaultBolt)
{
    CBolt* named = AddBolt("A394", 0.875, 105.0, false);
    named->ThreadsExcluded = 1;
    named->EndDistance = 1.5;
    named->EdgeDistance = 1.25;
    named->Spacing = 2.5;
    CBolt* standard = AddBolt("A325", 0.625, 120.0, true);

    CMemberGroup* a = AddGroup("A", &angle, &steel);
    a->Bolt = "A394";
    a->BoltCount = 2;
    a->Rupture[3] = 1.0; // given edge distance stays
    CMemberGroup* b = AddGroup("B", &angle, &steel);
    b->Bolt = "unknown";
    b->BoltCount = 2;
    config.CalculateCapacities();

    EXPECT_EQ(a->BoltRecord, named);
    EXPECT_EQ(a->BoltFu, 105.0);
    EXPECT_EQ(a->BoltDiameter, 0.875);
    EXPECT_EQ(a->Threads, 2);
    EXPECT_EQ(a->Rupture[2], 1.5);
    EXPECT_EQ(a->Rupture[3], 1.0);
    EXPECT_EQ(a->Rupture[4], 2.5);
    EXPECT_EQ(a->Capacity->BoltDiameter, 0.875);
    // Connection: 2 x 1 x 105 x 0.62 x 0.6013 (threads excluded) = 78.289260.
    ExpectClose(78.28926, a->BoltShearCapacity, "named bolt shear");

    EXPECT_EQ(b->BoltRecord, standard);
    EXPECT_EQ(b->BoltDiameter, 0.625);
    EXPECT_EQ(b->Threads, 1);
    // 2 x 1 x 120 x 0.62 x 0.2017 = 30.01296; bearing 2 x 1 x 58 x 1.5 x 0.625 x 0.25 = 27.1875.
    ExpectClose(30.01296, b->BoltShearCapacity, "default bolt shear");
    ExpectClose(27.1875, b->BoltBearingCapacity, "default bolt bearing");
}

TEST_F(CapacityStep, BoltLinesOfTheModelFile)
{
    // A drilled 7/8 bolt, threads excluded (element 4 not Y), and a default 5/8 bolt with threads included.
    model.ParseBoltLine("Bolt = 7/8, 0.875, 105, N, 3, 1.25, 1.5, D, N;");
    model.ParseBoltLine("Bolt = 5/8, 0.625, 120, Y, , , , N, Y;");
    ASSERT_EQ(model.BoltCount(), 2);
    CMemberGroup* a = AddGroup("A", &angle, &steel);
    a->Bolt = "7/8";
    a->BoltCount = 3;
    a->OLeg = 1;
    CMemberGroup* b = AddGroup("B", &angle, &steel);
    config.CalculateCapacities();

    // Drilled: hole = 0.875 + 1/16 = 0.9375; spacing 3, edge 1.25, end 1.5 from the bolt; Ns 3, Nt 1:
    // Avn = (2 x 3 + 1.5 - 2.5 x 0.9375) x 0.25 = 1.2890625; Atn = (1.25 - 0.46875) x 0.25 = 0.1953125;
    // R = 0.6 x 1.2890625 x 58 + 0.1953125 x 36 = 44.859375 + 7.03125 = 51.890625.
    ExpectClose(0.9375, a->Capacity->HoleDiameter, "hole");
    ExpectClose(51.890625, a->RuptureCapacity, "rupture");
    // Shear with threads excluded: 3 x 1 x 105 x 0.62 x 0.6013 = 117.433890.
    ExpectClose(117.43389, a->BoltShearCapacity, "shear");
    // The group without a bolt name takes the default bolt: 5/8, threads included, automatic holes
    // (t = 0.25 < 0.75: + 1/8).
    EXPECT_EQ(b->BoltDiameter, 0.625);
    EXPECT_EQ(b->Threads, 1);
    ExpectClose(0.75, b->Capacity->HoleDiameter, "default bolt hole");
}

TEST_F(CapacityStep, ConnectionDefaultsFromTheModelWithoutABoltRecord)
{
    // No BOLT record at all: the model's default diameter, Fu and thread kind.
    model.DefaultBoltDiameter = 0.75;
    model.DefaultBoltFu = 120.0;
    model.DefaultBoltThreadsExcluded = 1;
    CMemberGroup* a = AddGroup("A", &angle, &steel);
    a->BoltCount = 1;
    config.CalculateCapacities();
    EXPECT_EQ(a->Threads, 2);
    EXPECT_EQ(a->BoltFu, 120.0);
    // 1 x 1 x 120 x 0.62 x 0.4418 = 32.86992.
    ExpectClose(32.86992, a->BoltShearCapacity, "shear");
}

TEST_F(CapacityStep, WeldedGroupIgnoresTheDefaultBolt)
{
    AddBolt("A325", 0.75, 120.0, true);
    CMemberGroup* welded = AddGroup("W", &angle, &steel);
    welded->Bolt = "WELD";
    welded->BoltDiameter = -1.0;
    welded->BoltCount = 2;
    welded->OLeg = 1;
    config.CalculateCapacities();

    EXPECT_EQ(welded->BoltRecord, nullptr);
    EXPECT_EQ(welded->BoltDiameter, -1.0);
    EXPECT_EQ(welded->Capacity->BoltDiameter, -1.0);
    EXPECT_EQ(welded->Capacity->HoleDiameter, 0.0);
    EXPECT_EQ(welded->Capacity->Holes, 0.0);
    // Net area = min(1.93, 0.85 x 1.93) = 1.6405 under QVR1, nothing deducted.
    ExpectClose(1.6405, welded->Capacity->NetArea, "net area");
    EXPECT_EQ(welded->BoltShearCapacity, 0.0);
    EXPECT_EQ(welded->BoltBearingCapacity, 0.0);
    EXPECT_EQ(welded->RuptureCapacity, 0.0);
}

TEST_F(CapacityStep, AsceStressMethodReachesEveryCalculation)
{
    model.Stress = StressMethodCode::ASCE10;
    model.DefaultBoltDiameter = 0.625;
    CMemberGroup* a = AddGroup("A", &angle, &steel);
    config.CalculateCapacities();
    // OLEG defaults to 2 (single-angle bracing): Ft = 0.9 x 36 = 32.4; net = 1.93 - 0.375 = 1.555 (SE: no
    // leg reduction); T = 50.382. Compression 56.27950630 as in the ASCE10 row of the compression table.
    ExpectClose(32.4, a->Capacity->Ft, "Ft");
    ExpectClose(50.382, a->Capacity->TensionCapacity, "tension");
    ExpectClose(56.27950630024244, a->Capacity->CompressionCapacity, "compression");
}

TEST_F(CapacityStep, DegenerateSectionsGiveStatusNotNaN)
{
    CSectionV9 broken = angle;
    broken.Rx = 0.0;
    broken.Rz = 0.0;
    broken.Area = 0.0;
    CMaterial soft = steel;
    soft.Fy = 0.0;
    soft.E = 0.0;
    CMemberGroup* g = AddGroup("A", &broken, &soft);
    g->BracedLengthX = 0.0;
    g->BracedLengthZ = 0.0;
    config.CalculateCapacities();
    ASSERT_NE(g->Capacity, nullptr);
    EXPECT_EQ(g->Capacity->CompressionCapacity, kNoCapacity);
    EXPECT_EQ(g->Capacity->TensionCapacity, kNoCapacity);
    EXPECT_EQ(g->Capacity->CompressionStatus & (CAPACITY_NO_RADIUS_OF_GYRATION | CAPACITY_NO_YIELD_STRESS |
                                                 CAPACITY_NO_MODULUS | CAPACITY_NO_AREA | CAPACITY_NO_LENGTH),
              CAPACITY_NO_RADIUS_OF_GYRATION | CAPACITY_NO_YIELD_STRESS | CAPACITY_NO_MODULUS | CAPACITY_NO_AREA |
                  CAPACITY_NO_LENGTH);
    EXPECT_TRUE(g->Capacity->TensionStatus & CAPACITY_NO_AREA);
    EXPECT_TRUE(std::isfinite(g->Capacity->MxCapacity));
}

} // namespace
