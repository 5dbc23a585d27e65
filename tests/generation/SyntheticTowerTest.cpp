// The synthetic tower of the benchmarks, generated: every joint placed, every
// member between two distinct places, the counts it promises.
#include "../../bench/support/SyntheticTower.cpp"

#include "GenerationTestModel.h"
#include "model/Config.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

bool MembersHaveLength(const CConfig& config)
{
    for (const auto& member : config.Members) {
        const CJoint* a = config.GetJoint(member->JtA);
        const CJoint* b = config.GetJoint(member->JtB);
        if (!a || !b || a->GetDistanceTo(b) <= 0.0) return false;
    }
    return true;
}

bool NoPlaceholders(const CConfig& config)
{
    for (const auto& joint : config.Joints)
        if (joint->WorkValue) return false;
    return true;
}

} // namespace

TEST(SyntheticTower, GeneratesTheCountsItPromises)
{
    ScopedFakeServices services;
    SyntheticTowerOptions options;
    options.panels = 6;
    options.faceDivisions = 4;
    options.bodies = 2;
    options.legs = 2;
    options.loadCases = 2;
    GenerationTestModel t;
    ASSERT_TRUE(t.file.LoadBytes(MakeSyntheticTower(options), "synthetic.quarb"));
    const SyntheticTowerCounts counts = CountSyntheticTower(options);
    ASSERT_EQ(t.model.BodyCount(), 2);
    ASSERT_EQ(t.model.ComponentConfigurationCount(), counts.configurations);
    EXPECT_EQ(t.model.LoadCaseCount(), 2);
    for (int b = 1; b <= 2; ++b) {
        CBody* body = t.model.GetBody(b);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->JointCount(), counts.jointsPerBody);
        EXPECT_EQ(body->MemberCount(), counts.membersPerBody);
        EXPECT_TRUE(NoPlaceholders(*body));
        EXPECT_TRUE(MembersHaveLength(*body));
        EXPECT_EQ(body->JointLoadCount(), 8);
    }
    for (int n = 1; n <= counts.configurations; ++n) {
        CComponentConfiguration* record = t.model.GetComponentConfiguration(n);
        ASSERT_NE(record, nullptr);
        CConfig* config = record->GetConfig();
        EXPECT_EQ(config->SupportCount(), 4) << n;
        EXPECT_GT(config->JointCount(), counts.jointsPerBody + 4) << n;
        EXPECT_TRUE(MembersHaveLength(*config)) << n;
        EXPECT_TRUE(AllJointsFinite(*config)) << n;
        EXPECT_LT(config->LowestElevation, 0.0) << n;
    }
    EXPECT_TRUE(services.messages.shown.empty());
}

TEST(SyntheticTower, DefaultsMakeAboutTwoThousandJointsAndSixThousandMembers)
{
    const SyntheticTowerCounts counts = CountSyntheticTower();
    EXPECT_EQ(counts.jointsPerBody, 41 * 48);
    EXPECT_EQ(counts.membersPerBody, 41 * 50 + 40 * 96);
    SyntheticTowerOptions noLegs;
    noLegs.legs = 0;
    noLegs.frame = true;
    noLegs.tensionOnly = true;
    const std::string text = MakeSyntheticTower(noLegs);
    EXPECT_NE(text.find("Analysis = Frame;\r\n"), std::string::npos);
    EXPECT_NE(text.find("Support = 101; Type = Fixed;\r\n"), std::string::npos);
    EXPECT_NE(text.find("TO = T;"), std::string::npos);
    EXPECT_EQ(text.find("Leg = "), std::string::npos);
    EXPECT_EQ(text, MakeSyntheticTower(noLegs));
}
