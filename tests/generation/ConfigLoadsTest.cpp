// The load data of a body generated from model-file lines: member weights from
// the derived data, wire loads and V-string loads from the generation steps.

#include "GenerationTestModel.h"

#include "generation/VStringLoads.h"
#include "model/JointLoad.h"
#include "model/Member.h"
#include "model/VStringLoad.h"
#include "support/FakeServices.h"
#include "support/SmallModels.h"

namespace {

// The X-braced panel of box sections with a ground wire on joint 4, two wire
// loads of LC1 and a V-string load of LC2.
const StringList kPanel = XBracedPanelLines({
    .definitions = {"Mat = 250; Description = A572-65; Code = EMS; E = 29000; G = 11200; Density = 490; Fy = 65; Fu = 80",
                    "Section = 20001; Description = BOX1; Code = ESE; Area = 2; Leg1 = 4; Leg2 = 4; Th = 0.25",
                    "Load Case = LC1; Angle = 90; Vel = 0;", "Load Case = LC2; Angle = 0; Vel = 0;"},
    .attachments = {"Wire Attachment = GW; Type = S1; Jnt1 = 4;"},
    .groups = {"Member Group = L; MTYPE = 3; Section = BOX1; Mat = 250;",
               "Member Group = H; MTYPE = 5; Section = BOX1; Mat = 250;",
               "Member Group = D; MTYPE = 2; Section = BOX1; Mat = 250;"},
    .tail = {"Wire Load = LC1; Attach = GW; FX = 1.5; FY = 0.5; FZ = -2;",
             "Wire Load = LC1; Attach = GW; FX = -0.5; FY = 0.25; FZ = -1;",
             "VString Load = LC2; Jnt1 = 3; Jnt2 = 4; Angle = 30; H = 2; PZ = -4;"},
});

TEST(ConfigLoads, GeneratedBodyCarriesItsLoads)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load(kPanel));
    CBody* body = t.model.GetBody(1);
    ASSERT_NE(body, nullptr);

    // Dead loads: every member weight once. Legs and diagonals end at a pinned
    // foot; the strut joins two top joints that are stable only in their
    // plane, so it goes to the nearer (first) of them.
    double weights = 0.0;
    for (const auto& member : body->Members) weights += member->Weight;
    const double perFoot = 12.0 * 2.0 * 490.0 / 1728.0 / 1000.0 * 1.15;
    EXPECT_NEAR(weights, (2 * 6.0 + 8.0 + 2 * 10.0) * perFoot, 1e-12);
    const CDeadLoadData& dead = body->GetDeadLoads();
    double total = 0.0;
    for (const CDeadLoad& entry : dead.GetEntries()) total += entry.Weight;
    EXPECT_NEAR(total, weights, 1e-12);
    EXPECT_NEAR(dead.GetJointLoad(1), 16.0 * perFoot, 1e-12);
    EXPECT_NEAR(dead.GetJointLoad(3), 8.0 * perFoot, 1e-12);

    // The two wire loads of GW in LC1 became one joint load on joint 4.
    ASSERT_EQ(body->JointLoadCount(), 1);
    const CJointLoad* wire = body->JointLoads.Get(1);
    EXPECT_EQ(wire->JointLoad, "LC1");
    EXPECT_EQ(wire->Joint, 4);
    EXPECT_DOUBLE_EQ(wire->FX, 1.0);
    EXPECT_DOUBLE_EQ(wire->FY, 0.75);
    EXPECT_DOUBLE_EQ(wire->FZ, -3.0);

    // The V-string joints differ in X: resolved to its status, no forces.
    ASSERT_EQ(body->VStringLoadCount(), 1);
    EXPECT_EQ(body->VStringLoads.Get(1)->Status, VStringNotInYZPlane);
    EXPECT_EQ(body->VStringLoadsDone, 1);
}

} // namespace
