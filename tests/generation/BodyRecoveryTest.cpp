/*
 * Checks how a body takes over joints, members, groups, supports, wire attachments and joint loads
 * from the body named in its Recover Body field. Most tests append their own bodies to the shared
 * lines of body Top, load them, fetch the new body by number and compare labels in stored order.
 * The two numbers of Recover Joint choose the rule: a joint in the first place takes the joints
 * above its Z, one in the second place includes that level, and without the field there is no
 * level limit. The source has to be defined before the body that recovers from it.
 */
#include "GenerationTestModel.h"
#include "model/Config.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Body Top: joint 1 at Z 50, joints 12 and 13 at the recover level Z 40, joint
// 20 at Z 30 and joint 60 whose Z is missing (made up as 100 with its error flag).
const StringList kTop = {
    "Body = Top;",
    "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 50;",
    "Joint = 12; ICD = 4; X = 5; Y = 0; Z = 40;",
    "Joint = 13; ICD = 4; X = -5; Y = 0; Z = 40;",
    "Joint = 20; ICD = 4; X = 6; Y = 0; Z = 30;",
    "Joint = 60; ICD = 4; X = 1; Y = 1;",
    "Member = M1; JtA = 1; JtB = 12;",
    "Member = M2; JtA = 12; JtB = 13;",
    "Member = M3; JtA = 12; JtB = 20;",
    "Member = M4; JtA = 1; JtB = 60;",
    "Member Group = M1; Section = L3X3X1/4;",
    "Member Group = M3; Section = L3X3X1/4;",
    "Support = 1; Type = Pin;",
    "Support = 12; Type = Pin;",
    "Support = 60; Type = Pin;",
    "Wire Attachment = W1; Type = S1; Jnt1 = 1;",
    "Wire Attachment = W2; Type = S2; Jnt1 = 1; Jnt2 = 12;",
    "Joint Load = LC1; Joint = 12; FZ = -1;",
};

std::vector<int> JointLabels(const CConfig& config)
{
    std::vector<int> labels;
    for (const auto& joint : config.Joints) labels.push_back(joint->Joint);
    return labels;
}

std::vector<std::string> MemberEnds(const CConfig& config)
{
    std::vector<std::string> ends;
    for (const auto& member : config.Members)
        ends.push_back(member->Member + ":" + std::to_string(member->JtA) + "-" + std::to_string(member->JtB));
    return ends;
}

std::vector<int> SupportJoints(const CConfig& config)
{
    std::vector<int> joints;
    for (const auto& support : config.Supports) joints.push_back(support->Support);
    return joints;
}

std::vector<std::string> AttachmentLabels(const CConfig& config)
{
    std::vector<std::string> labels;
    for (const auto& attachment : config.WireAttachments) labels.push_back(attachment->WireAttachment);
    return labels;
}

CBody* LoadAndGet(GenerationTestModel& t, const StringList& own, int body)
{
    // Top is put first, which makes it body 1 and numbers the bodies in own from 2.
    StringList lines = kTop;
    lines.insert(lines.end(), own.begin(), own.end());
    // ASSERT_TRUE needs a function returning void, so a failed load is only recorded here and the
    // callers check the pointer before they use it.
    EXPECT_TRUE(t.Load(lines));
    return t.model.GetBody(body);
}

} // namespace

TEST(BodyRecovery, StrictRuleLeavesTheRecoverLevelsJointsOut)
{
    // Declared before the model, so it is destroyed after it and the fakes outlast the model's use
    // of them.
    ScopedFakeServices services;
    GenerationTestModel t;
    CBody* body = LoadAndGet(t, {"Body = Mid; Recover Body = Top; Recover Joint = 12, 0;",
                                 "Joint = 12; ICD = 2; X = 5; Y = 0; Z = 40;"},
                             2);
    ASSERT_NE(body, nullptr);
    // Its own joint 12, the recovered joint 1 (Z 50 > 40; not the flagged joint
    // 60), then what the geometry step adds: 13 by symmetry and a placeholder 60.
    EXPECT_EQ(JointLabels(*body), (std::vector<int>{12, 1, 13, 60}));
    // Members ending at the recover level are copied; members need no usable joint.
    EXPECT_EQ(MemberEnds(*body), (std::vector<std::string>{"M1:1-12", "M2:12-13", "M4:1-60"}));
    for (const auto& member : body->Members) EXPECT_EQ(member->IQ, 15);
    ASSERT_NE(body->FindMemberGroup("M1"), nullptr);
    // M3 runs from Z 40 down to Z 30 and is not copied, so its group stays behind too.
    EXPECT_EQ(body->FindMemberGroup("M3"), nullptr);
    EXPECT_EQ(SupportJoints(*body), (std::vector<int>{1}));
    // W2 also names joint 12, which the strict rule did not recover. One such joint is enough to
    // drop the attachment, even though Mid has a joint 12 of its own.
    EXPECT_EQ(AttachmentLabels(*body), (std::vector<std::string>{"W1"}));
    EXPECT_EQ(body->JointLoadCount(), 0);
    // The member to the flagged joint makes a placeholder in this body.
    ASSERT_NE(body->GetJoint(60), nullptr);
    EXPECT_EQ(body->GetJoint(60)->CoordinateStatus, 4);
}

TEST(BodyRecovery, InclusiveRuleTakesTheRecoverLevelToo)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    CBody* body = LoadAndGet(t, {"Body = Low; Recover Body = Top; Recover Joint = 0, 12;"}, 2);
    ASSERT_NE(body, nullptr);
    // Low has no joints of its own, so the level Z 40 has to come from Top's joint 12. Just the
    // first three labels are compared, as the geometry step can append more.
    std::vector<int> labels = JointLabels(*body);
    EXPECT_EQ(std::vector<int>(labels.begin(), labels.begin() + 3), (std::vector<int>{1, 12, 13}));
    EXPECT_EQ(MemberEnds(*body), (std::vector<std::string>{"M1:1-12", "M2:12-13", "M4:1-60"}));
    EXPECT_EQ(SupportJoints(*body), (std::vector<int>{1, 12}));
    EXPECT_EQ(AttachmentLabels(*body), (std::vector<std::string>{"W1", "W2"}));
    EXPECT_EQ(body->JointLoadCount(), 1);
    for (const auto& attachment : body->WireAttachments) EXPECT_EQ(attachment->BodyNumber, 0);
}

TEST(BodyRecovery, NoRecoverJointCopiesTheWholeBody)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    CBody* body = LoadAndGet(t, {"Body = All; Recover Body = Top;"}, 2);
    ASSERT_NE(body, nullptr);
    std::vector<int> labels = JointLabels(*body);
    EXPECT_EQ(std::vector<int>(labels.begin(), labels.begin() + 4), (std::vector<int>{1, 12, 13, 20}));
    EXPECT_EQ(body->MemberCount(), 4);
    EXPECT_EQ(body->MemberGroupCount(), 2);
    // Joint 60 has a support in Top as well, but its missing Z keeps it out even without a level.
    EXPECT_EQ(SupportJoints(*body), (std::vector<int>{1, 12}));
}

TEST(BodyRecovery, NothingIsCopiedWithoutAUsableRecoverBodyOrJoint)
{
    ScopedFakeServices services;
    // One line each for a recover joint that Top lacks, a body that names itself and a source that
    // does not exist. The recovery still counts as applied and shows no message, unlike the case
    // of a source defined too late.
    for (const char* line : {"Body = Miss; Recover Body = Top; Recover Joint = 999, 0;",
                             "Body = Self; Recover Body = Self;", "Body = Nobody; Recover Body = Nowhere;"}) {
        GenerationTestModel t;
        CBody* body = LoadAndGet(t, {line, "Joint = 5; ICD = 4; X = 0; Y = 0; Z = 0;"}, 2);
        ASSERT_NE(body, nullptr) << line;
        EXPECT_EQ(JointLabels(*body), (std::vector<int>{5})) << line;
        EXPECT_EQ(body->MemberCount(), 0) << line;
        EXPECT_EQ(body->RecoveryApplied, 1) << line;
    }
    EXPECT_TRUE(services.messages.shown.empty());
}

TEST(BodyRecovery, ChainOfRecoveredBodiesCarriesTheCopies)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    CBody* body = LoadAndGet(t,
                             {"Body = Mid; Recover Body = Top;", "Body = Base; Recover Body = Mid; Recover Joint = 0, 1;"},
                             3);
    ASSERT_NE(body, nullptr);
    // Joint 1 sets the level at Z 50. Members that reach down to joint 12 drop out, which leaves
    // M4, and M4 brings joint 60 along.
    EXPECT_EQ(JointLabels(*body), (std::vector<int>{1, 60}));
    EXPECT_EQ(MemberEnds(*body), (std::vector<std::string>{"M4:1-60"}));
}

TEST(BodyRecovery, RecoverBodyDefinedLaterIsRefusedWithAMessage)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load({"Body = Early; Recover Body = Late;", "Joint = 5; ICD = 4; X = 0; Y = 0; Z = 0;",
                        "Body = Late;", "Joint = 7; ICD = 4; X = 0; Y = 0; Z = 9;"}));
    CBody* body = t.model.GetBody(1);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(JointLabels(*body), (std::vector<int>{5}));
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{
                  "Body Early recovers from body Late, which is defined after it. Its elements were not recovered."});
    // Late is looked up in Bodies, not through GetBody, to see that the refusal left it
    // ungenerated.
    EXPECT_EQ(t.model.Bodies.Get(2)->Generated, 0);
}
