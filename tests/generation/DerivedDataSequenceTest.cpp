// The derived data of a small X-braced panel as generation leaves it: through a
// body request and through a component configuration, whose configuration
// passes through the steps twice.

#include "GenerationTestModel.h"

#include "model/Joint.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/SectionV9.h"
#include "support/FakeServices.h"

namespace {

// Joints 1 and 2 (supported) at the foot, 3 and 4 on top, all in the plane
// Y = 0; legs L, a strut H and the X brace D of two 10-foot diagonals.
const StringList kPanel = {
    "General Info = Panel; SType = Standard; Stress = ASCE10;",
    "Analysis = Truss;",
    "Mat = 250; Description = A572-65; Code = EMS; E = 29000; G = 11200; Density = 490; Fy = 65; Fu = 80",
    "Section = 20001; Description = BOX1; Code = ESE; Area = 2; Leg1 = 4; Leg2 = 4; Th = 0.25",
    "Body = B;",
    "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;",
    "Joint = 2; ICD = 4; X = 8; Y = 0; Z = 0;",
    "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 6;",
    "Joint = 4; ICD = 4; X = 8; Y = 0; Z = 6;",
    "Member = L; JtA = 1; JtB = 3;",
    "Member = L; JtA = 2; JtB = 4;",
    "Member = H; JtA = 3; JtB = 4;",
    "Member = D; JtA = 1; JtB = 4;",
    "Member = D; JtA = 2; JtB = 3;",
    "Member Group = L; MTYPE = 3; Section = BOX1; Mat = 250;",
    "Member Group = H; MTYPE = 5; Section = BOX1; Mat = 250;",
    "Member Group = D; MTYPE = 2; Section = BOX1; Mat = 250;",
    "Support = 1; Type = Pin;",
    "Support = 2; Type = Pin;",
    "Component Configuration = C1; Body = B;",
};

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

TEST(DerivedDataSequence, BodyRequest)
{
    ScopedFakeServices services;
    GenerationTestModel test;
    ASSERT_TRUE(test.Load(kPanel));
    CBody* body = test.model.GetBody(1);
    ASSERT_NE(body, nullptr);
    ExpectPanelData(*body);
}

TEST(DerivedDataSequence, ConfigurationPassesTwice)
{
    ScopedFakeServices services;
    GenerationTestModel test;
    ASSERT_TRUE(test.Load(kPanel));
    CComponentConfiguration* record = test.model.GetComponentConfiguration(1);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->GetConfig(), nullptr);
    ExpectPanelData(*record->GetConfig());
}

}  // namespace
