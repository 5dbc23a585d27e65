// The sample towers must generate every configuration into a structure an
// engineer would accept: the joint and member counts that the symmetry codes
// and leg patterns give, every member of positive length between existing
// joints, no primary joint left hanging, legs reaching the ground elevation of
// their configuration and standing on supports.

#include "generation/DeadLoadData.h"
#include "generation/DerivedData.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Ladder.h"
#include "model/Platform.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "model/Support.h"
#include "model/VStringLoad.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Example(const std::string& name)
{
    return std::string(QUARB_EXAMPLES_DIR) + "/" + name;
}

struct Expected {
    const char* label;
    int joints;
    int members;
    double lowestZ; // feet: the ground line of the configuration
    double highestZ;
    std::vector<double> supportZ; // elevations of the supports, ascending
};

struct Document {
    CModelData model;
    CModelFile file{&model};
};

// Checks one generated configuration against its expected shape and returns
// nothing; failures name the configuration.
void CheckConfiguration(CConfig& config, const Expected& expected)
{
    SCOPED_TRACE(expected.label);
    EXPECT_EQ(config.JointCount(), expected.joints);
    EXPECT_EQ(config.MemberCount(), expected.members);

    double lowest = std::numeric_limits<double>::max();
    double highest = -std::numeric_limits<double>::max();
    for (const auto& joint : config.Joints) {
        // No placeholder joints and no made-up coordinates.
        EXPECT_EQ(joint->WorkValue, 0) << "joint " << joint->Joint;
        lowest = std::min(lowest, joint->Z);
        highest = std::max(highest, joint->Z);
    }
    EXPECT_NEAR(lowest, expected.lowestZ, 1e-9);
    EXPECT_NEAR(highest, expected.highestZ, 1e-9);

    std::set<int> attached;
    for (const auto& member : config.Members) {
        const CJoint* a = config.GetJoint(member->JtA);
        const CJoint* b = config.GetJoint(member->JtB);
        ASSERT_NE(a, nullptr) << member->Member;
        ASSERT_NE(b, nullptr) << member->Member;
        const double length = a->GetDistanceTo(b);
        EXPECT_GT(length, 1.0) << member->Member << " " << member->JtA << "-" << member->JtB;
        EXPECT_NEAR(member->Length, length, 1e-9) << member->Member;
        EXPECT_NE(member->MemberGroup, nullptr) << member->Member;
        attached.insert(member->JtA);
        attached.insert(member->JtB);
    }
    for (const auto& joint : config.Joints) {
        if (!joint->PS) continue;
        EXPECT_EQ(attached.count(joint->Joint), 1u) << "primary joint " << joint->Joint << " has no member";
    }
    std::vector<double> supportZ;
    for (const auto& support : config.Supports) {
        const CJoint* joint = config.GetJoint(support->Support);
        ASSERT_NE(joint, nullptr) << "support at joint " << support->Support;
        supportZ.push_back(joint->Z);
    }
    std::sort(supportZ.begin(), supportZ.end());
    EXPECT_EQ(supportZ, expected.supportZ);
    // The V-string loads resolve: both attachment joints in one Y-Z plane,
    // the apex between them and every load hanging downwards.
    for (const auto& load : config.VStringLoads) {
        EXPECT_EQ(load->Status, 0) << load->VStringLoad << " " << load->Jnt1 << "-" << load->Jnt2;
    }
    // Every member group has its section and material, directly, through a
    // redundant definition or through a continuous group.
    for (const auto& group : config.MemberGroups) {
        EXPECT_NE(group->Section, nullptr) << group->MemberGroup;
        EXPECT_NE(group->Material, nullptr) << group->MemberGroup;
    }
}

void CheckSample(const std::string& name, const std::vector<Expected>& expected)
{
    ASSERT_TRUE(LoadReferenceData());
    ScopedFakeServices services;
    Document doc;
    ASSERT_TRUE(doc.file.LoadFile(Example(name)));
    CModelData& model = doc.model;
    ASSERT_EQ(model.ComponentConfigurationCount(), static_cast<int>(expected.size()));
    for (int n = 1; n <= model.ComponentConfigurationCount(); ++n) {
        CComponentConfiguration* record = model.GetComponentConfiguration(n);
        ASSERT_NE(record, nullptr) << n;
        EXPECT_EQ(record->ComponentConfiguration, expected[n - 1].label);
        CConfig* config = record->GetConfig();
        ASSERT_NE(config, nullptr) << n;
        CheckConfiguration(*config, expected[n - 1]);
    }
    EXPECT_TRUE(services.messages.Texts().empty());
}

} // namespace

TEST(SampleTowersGeneration, SuspensionTowerGeneratesEveryConfiguration)
{
    // Body Std: 12 corner sets and 4 face centre sets of four joints, 4 tip
    // pairs: 72 joints. Each leg adds its foot and its pattern joints (the
    // diagonal pattern's joints coincide with the leg pattern's): 4 joints for
    // the 10 ft leg (1 brace point), 7 for the 15 ft leg (2) and 12 for the
    // 20 ft leg (3 brace points of Leg B, which adds two mid-panel joints).
    //
    // The member counts are a regression table: the counts this generation
    // gives, confirmed independently as follows. Body Std's 67 member lines,
    // each multiplied by the number of members its symmetry code makes (the
    // table of MemberSymmetryCodes: 2 for codes 3, 8, 12, 16; 4 for 6 and 14; 8
    // for 17 and 18), give 258; Ext15 recovers all 258 and its own lines add 12.
    // Each leg then adds the same number of members in every configuration that
    // uses it: 10 for the 10 ft leg, 16 for the 15 ft leg, 26 for the 20 ft leg
    // (258 + 4 x 10 = 298, + 4 x 16 = 322, + 4 x 26 = 362, and the hill
    // configuration's 10, 15, 15, 20 ft legs 258 + 68 = 326). A changed count
    // means the generation changed: confirm the new one the same way first.
    CheckSample("suspension-tower.quarb", {
                                              {"Std-10", 88, 298, 10.0, 124.0, {10, 10, 10, 10}},
                                              {"Std-15", 100, 322, 5.0, 124.0, {5, 5, 5, 5}},
                                              {"Std-20", 120, 362, 0.0, 124.0, {0, 0, 0, 0}},
                                              {"Std-Hill", 102, 326, 0.0, 124.0, {0, 5, 5, 10}},
                                              {"Ext15-Stub", 76, 270, 5.0, 124.0, {5, 5, 5, 5}},
                                          });
}

// Before its legs, a configuration takes the braced lengths of the body's
// groups from the body's own run instead of working them out over its copy of
// the body: a copy of the body, given nothing else, must work out the same.
TEST(SampleTowersGeneration, BodyCopyWorksOutTheBracedLengthsOfTheBody)
{
    ASSERT_TRUE(LoadReferenceData());
    ScopedFakeServices services;
    for (const char* name : {"suspension-tower.quarb", "frame-model.quarb"}) {
        SCOPED_TRACE(name);
        Document doc;
        ASSERT_TRUE(doc.file.LoadFile(Example(name)));
        CModelData& model = doc.model;
        for (int n = 1; n <= model.ComponentConfigurationCount(); ++n) {
            CComponentConfiguration* record = model.GetComponentConfiguration(n);
            ASSERT_NE(record, nullptr) << n;
            CBody* body = model.FindBody(record->BODY);
            ASSERT_NE(body, nullptr) << n;
            CComponentConfiguration scratch;
            scratch.GeneratedConfig = model.AddConfiguration("Copy of " + record->BODY);
            ASSERT_NE(scratch.GeneratedConfig, nullptr);
            scratch.CopyBody(body);
            CConfig& copy = *scratch.GeneratedConfig;
            RunDerivedDataSteps(model, copy);
            ASSERT_EQ(copy.MemberGroupCount(), body->MemberGroupCount());
            int known = 0;
            for (int i = 1; i <= body->MemberGroupCount(); ++i) {
                const CMemberGroup& own = *body->MemberGroups.Get(i);
                const CMemberGroup& copied = *copy.MemberGroups.Get(i);
                SCOPED_TRACE(own.MemberGroup);
                EXPECT_EQ(copied.MemberGroup, own.MemberGroup);
                EXPECT_EQ(copied.BracedLengthX, own.BracedLengthX);
                EXPECT_EQ(copied.BracedLengthZ, own.BracedLengthZ);
                EXPECT_EQ(copied.BracedLengthStatus, own.BracedLengthStatus);
                EXPECT_EQ(copied.CrossingOffset, own.CrossingOffset);
                if (own.BracedLengthX > 0.0 && own.BracedLengthZ > 0.0) ++known;
            }
            EXPECT_GT(known, 0) << n;
        }
    }
    EXPECT_TRUE(services.messages.Texts().empty());
}

TEST(SampleTowersGeneration, SuspensionTowerBodies)
{
    ASSERT_TRUE(LoadReferenceData());
    ScopedFakeServices services;
    Document doc;
    ASSERT_TRUE(doc.file.LoadFile(Example("suspension-tower.quarb")));
    CBody* standard = doc.model.GetBody(1);
    CBody* extended = doc.model.GetBody(2);
    ASSERT_NE(standard, nullptr);
    ASSERT_NE(extended, nullptr);
    EXPECT_EQ(standard->JointCount(), 72);
    EXPECT_EQ(standard->MemberCount(), 258);
    // The extension recovers all of Std at and above its base and adds one
    // corner set with its four legs and eight chevron members.
    EXPECT_EQ(extended->JointCount(), 76);
    EXPECT_EQ(extended->MemberCount(), 270);
    EXPECT_EQ(extended->SupportCount(), 4);

    // The arm tips and the V-string joints stand where the wire attachments
    // expect them.
    const CJoint* middleTip = standard->GetJoint(160);
    ASSERT_NE(middleTip, nullptr);
    EXPECT_DOUBLE_EQ(middleTip->X, 0.0);
    EXPECT_DOUBLE_EQ(middleTip->Y, 14.0);
    EXPECT_DOUBLE_EQ(middleTip->Z, 98.0);
    const CJoint* mirrored = standard->GetJoint(161);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_DOUBLE_EQ(mirrored->Y, -14.0);
    const CJoint* faceCentre = standard->GetJoint(95);
    ASSERT_NE(faceCentre, nullptr);
    EXPECT_DOUBLE_EQ(faceCentre->X, 0.0);
    EXPECT_DOUBLE_EQ(faceCentre->Y, -3.0);
}

TEST(SampleTowersGeneration, FrameModelGeneratesItsConfiguration)
{
    CheckSample("frame-model.quarb", {{"G1", 11, 12, 0.0, 31.0, {0, 0}}});
}

// The dead load of every configuration of the sample tower is the members'
// weights (each already multiplied by its dead load factor) with the ladders'
// (length x lb/ft) and platforms' (plan area x lb/ft^2), lumped at the joints.
TEST(SampleTowers, DeadLoadIsTheSumOfFactoredMemberWeights)
{
    ScopedFakeServices services;
    CModelData model;
    CModelFile file(&model);
    ASSERT_TRUE(file.LoadFile(Example("suspension-tower.quarb")));
    for (int n = 1; n <= model.ComponentConfigurationCount(); ++n) {
        CComponentConfiguration* record = model.GetComponentConfiguration(n);
        ASSERT_NE(record, nullptr);
        CConfig* config = record->GetConfig();
        double members = 0.0;
        for (int i = 1; i <= config->MemberCount(); ++i) {
            const CMember* m = config->Members.Get(i);
            EXPECT_GT(m->DeadLoadFactor, 1.0) << m->Member;
            members += m->Weight;
        }
        double attachments = 0.0;
        for (int i = 1; i <= config->LadderCount(); ++i) {
            const CLadder* l = config->Ladders.Get(i);
            attachments += config->GetJoint(l->Jnt1)->GetDistanceTo(config->GetJoint(l->Jnt2)) * l->UnitWeight / 1000;
        }
        for (int i = 1; i <= config->PlatformCount(); ++i) {
            const CPlatform* p = config->Platforms.Get(i);
            const CJoint* a = config->GetJoint(p->Jnt1);
            const CJoint* b = config->GetJoint(p->Jnt2);
            attachments += std::fabs(a->X - b->X) * std::fabs(a->Y - b->Y) * p->UnitWeight / 1000;
        }
        EXPECT_GT(attachments, 0.0);
        double lumped = 0.0;
        for (const CDeadLoad& e : config->GetDeadLoads().GetEntries()) lumped += e.Weight;
        EXPECT_GT(members, 1.0) << "configuration " << n; // kips: a real tower weighs several
        EXPECT_NEAR(lumped, members + attachments, 1e-9 * members) << "configuration " << n;
    }
}
