// The synthetic tower of the benchmarks, generated: every joint placed, every
// member between two distinct places, the counts it promises.
#include "../../bench/support/SyntheticTower.cpp"

#include "GenerationTestModel.h"
#include "generation/GenerationThreads.h"
#include "model/Config.h"
#include "model/MemberGroup.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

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

// One line of text per joint, member and group of a configuration with what
// the derived-data steps give it; numbers in full (hexadecimal), members and
// joints named by label.
std::vector<std::string> DerivedDataLines(const CConfig& config)
{
    std::vector<std::string> lines;
    const auto label = [](const CJoint* joint) { return joint ? static_cast<int>(joint->Joint) : -1; };
    for (const auto& joint : config.Joints) {
        std::ostringstream o;
        o << std::hexfloat << "joint " << joint->Joint << " at " << joint->X << ',' << joint->Y << ',' << joint->Z
          << " status " << static_cast<int>(joint->CoordinateStatus) << " ICD " << joint->ICD << " defined "
          << static_cast<int>(joint->FullyDefined) << " PS " << joint->PS << " level " << joint->BraceLevel
          << " stable " << joint->Stable[0] << ',' << joint->Stable[1] << ',' << joint->Stable[2] << " on "
          << (joint->OnMember ? joint->OnMember->Member + "/" + std::to_string(joint->OnMember->JtA) : "-")
          << " members";
        if (joint->ConnectedMembers)
            for (const CMember* member : *joint->ConnectedMembers) o << ' ' << member->JtA << '-' << member->JtB;
        lines.push_back(o.str());
    }
    for (const auto& member : config.Members) {
        std::ostringstream o;
        o << std::hexfloat << "member " << member->Member << ' ' << member->JtA << '-' << member->JtB << " group "
          << (member->MemberGroup ? member->MemberGroup->MemberGroup : "-") << " length " << member->Length << " cos "
          << member->Cx << ',' << member->Cy << ',' << member->Cz << " weight " << member->Weight << " factor "
          << member->DeadLoadFactor << " joints";
        if (member->JointsOnMember)
            for (const CJoint* joint : member->JointsOnMember->Joints) o << ' ' << label(joint);
        lines.push_back(o.str());
    }
    for (const auto& group : config.MemberGroups) {
        std::ostringstream o;
        o << std::hexfloat << "group " << group->MemberGroup << " members "
          << (group->Members ? static_cast<long>(group->Members->size()) : -1L) << " braced "
          << group->BracedLengthX << ',' << group->BracedLengthZ << " status " << group->BracedLengthStatus
          << " crossing " << group->CrossingOffset << " method " << static_cast<int>(group->StressMethod)
          << " capacity " << (group->Capacity != nullptr);
        lines.push_back(o.str());
    }
    return lines;
}

// The generation steps' threads held to `limit` (0: as many as the machine has) while alive.
struct GenerationThreadsHeldTo {
    explicit GenerationThreadsHeldTo(int limit) { GenerationThreadLimit() = limit; }
    ~GenerationThreadsHeldTo() { GenerationThreadLimit() = 0; }
};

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

namespace {

// A tower with more joints and members than one run of a threaded
// generation step takes, so that the steps share it among threads.
SyntheticTowerOptions LargeTowerOptions()
{
    SyntheticTowerOptions options;
    options.panels = 60;
    options.faceDivisions = 20;
    options.legs = 2;
    options.loadCases = 1;
    return options;
}

} // namespace

// A tower large enough that the body's joint and member copies, the binding of members
// to groups and the member geometry are shared among several threads: every
// configuration holds, in the body's order, joints and members with the body's values,
// the member map names the first member of each label, each group lists its
// members in order, and the geometry and the joints' primary flags are what
// one member or joint at a time gives.
TEST(SyntheticTower, LargeConfigurationsCopyAndDeriveAsOneMemberAtATime)
{
    ScopedFakeServices services;
    SyntheticTowerOptions options = LargeTowerOptions();
    for (const bool explicitRecords : {false, true}) {
        SCOPED_TRACE(explicitRecords ? "explicit" : "symmetry codes");
        options.explicitRecords = explicitRecords;
        GenerationTestModel t;
        ASSERT_TRUE(t.file.LoadBytes(MakeSyntheticTower(options), "synthetic.quarb"));
        const SyntheticTowerCounts counts = CountSyntheticTower(options);
        ASSERT_GT(counts.jointsPerBody, 4096);
        ASSERT_GT(counts.membersPerBody, 2 * 4096);
        CBody* body = t.model.GetBody(1);
        ASSERT_NE(body, nullptr);
        for (int n = 1; n <= counts.configurations; ++n) {
            SCOPED_TRACE(n);
            CComponentConfiguration* record = t.model.GetComponentConfiguration(n);
            ASSERT_NE(record, nullptr);
            const CConfig& config = *record->GetConfig();
            // The body's joints first, in its order, with its labels, places
            // and status, each found by its label.
            ASSERT_GT(config.JointCount(), body->JointCount());
            for (int i = 1; i <= body->JointCount(); ++i) {
                const CJoint& from = *body->Joints.Get(i);
                const CJoint& copy = *config.Joints.Get(i);
                ASSERT_EQ(copy.Joint, from.Joint) << i;
                EXPECT_EQ(copy.X, from.X) << i;
                EXPECT_EQ(copy.Y, from.Y) << i;
                EXPECT_EQ(copy.Z, from.Z) << i;
                EXPECT_EQ(copy.CoordinateStatus, from.CoordinateStatus) << i;
                EXPECT_EQ(copy.ICD, 4) << i;
                EXPECT_EQ(copy.FullyDefined, 1) << i;
                EXPECT_EQ(config.GetJoint(copy.Joint), &copy) << i;
            }
            ASSERT_GT(config.MemberCount(), body->MemberCount());
            for (int i = 1; i <= body->MemberCount(); ++i) {
                const CMember& from = *body->Members.Get(i);
                const CMember& copy = *config.Members.Get(i);
                ASSERT_EQ(copy.Member, from.Member) << i;
                EXPECT_EQ(copy.IQ, 15);
                EXPECT_EQ(copy.PS, from.PS);
                EXPECT_EQ(copy.JtA, from.JtA);
                EXPECT_EQ(copy.JtB, from.JtB);
                for (int k = 0; k < 3; ++k) {
                    EXPECT_EQ(copy.RelA[k], from.RelA[k]);
                    EXPECT_EQ(copy.RelB[k], from.RelB[k]);
                }
                EXPECT_EQ(copy.Beta, from.Beta);
                EXPECT_EQ(copy.Temp, from.Temp);
                EXPECT_EQ(copy.IT, from.IT);
                EXPECT_EQ(copy.BodyNumber, from.BodyNumber != 0 ? from.BodyNumber : body->BodyNumber);
                EXPECT_TRUE(copy.SourceLine.empty());
            }
            std::unordered_map<std::string, const CMember*> firstOfLabel;
            for (int i = 1; i <= config.MemberCount(); ++i) {
                const CMember& member = *config.Members.Get(i);
                firstOfLabel.try_emplace(member.Member, &member);
                const CJoint* a = config.GetJoint(member.JtA);
                const CJoint* b = config.GetJoint(member.JtB);
                ASSERT_TRUE(a && b) << i;
                const double length = a->GetDistanceTo(b);
                ASSERT_EQ(member.Length, length) << i;
                EXPECT_EQ(member.Cx, (b->X - a->X) / length) << i;
                EXPECT_EQ(member.Cy, (b->Y - a->Y) / length) << i;
                EXPECT_EQ(member.Cz, (b->Z - a->Z) / length) << i;
            }
            // The map names every label by its first member.
            EXPECT_EQ(config.MemberMap.size(), firstOfLabel.size());
            for (const auto& [label, first] : firstOfLabel) {
                const auto named = config.MemberMap.find(label);
                ASSERT_NE(named, config.MemberMap.end()) << label;
                EXPECT_EQ(named->second, first) << label;
            }
            // Each member bound to its label's group, and each group listing its
            // members in member order, across the runs of the threads.
            std::unordered_map<const CMemberGroup*, std::vector<const CMember*>> listed;
            for (const auto& member : config.Members) {
                ASSERT_EQ(member->MemberGroup, config.FindMemberGroup(member->Member)) << member->Member;
                if (member->MemberGroup) listed[member->MemberGroup].push_back(member.get());
            }
            for (const auto& group : config.MemberGroups) {
                SCOPED_TRACE(group->MemberGroup);
                const auto found = listed.find(group.get());
                if (found == listed.end()) {
                    EXPECT_FALSE(group->Members);
                    continue;
                }
                ASSERT_TRUE(group->Members);
                EXPECT_TRUE(std::equal(group->Members->begin(), group->Members->end(), found->second.begin(),
                                       found->second.end()));
            }
            for (const auto& joint : config.Joints) {
                int primary = 0;
                for (const auto& plate : config.Plates)
                    if (joint->Joint != 0 && plate->HasJoint(joint->Joint)) primary = 1;
                if (joint->ConnectedMembers)
                    for (const CMember* member : *joint->ConnectedMembers)
                        if (member->MemberGroup && member->MemberGroup->IsPrimary()) primary = 1;
                EXPECT_EQ(joint->PS, primary) << joint->Joint;
            }
        }
    }
    EXPECT_TRUE(services.messages.shown.empty());
}

// The same tower generated on the calling thread alone and on as many threads
// as the machine gives: every joint, member and group of the body and of each
// configuration ends with the same derived data, whichever thread worked it out
// (primary flags, brace levels, joint stability, connectivity, joints on
// members, geometry, weights, braced lengths and their status).
TEST(SyntheticTower, DerivedDataOnThreadsIsWhatOneThreadGives)
{
    ScopedFakeServices services;
    SyntheticTowerOptions options = LargeTowerOptions();
    for (const bool frame : {false, true}) {
        SCOPED_TRACE(frame ? "frame" : "truss");
        options.frame = frame;
        options.explicitRecords = frame;
        const std::string text = MakeSyntheticTower(options);
        std::vector<std::vector<std::string>> oneThread;
        std::vector<std::vector<std::string>> threads;
        for (const int limit : {1, 0}) {
            GenerationThreadsHeldTo held(limit);
            GenerationTestModel t;
            ASSERT_TRUE(t.file.LoadBytes(text, "synthetic.quarb"));
            ASSERT_GT(t.model.GetBody(1)->MemberGroupCount(), 64);
            std::vector<std::vector<std::string>>& into = limit == 1 ? oneThread : threads;
            into.push_back(DerivedDataLines(*t.model.GetBody(1)));
            for (int n = 1; n <= t.model.ComponentConfigurationCount(); ++n) {
                CComponentConfiguration* record = t.model.GetComponentConfiguration(n);
                ASSERT_NE(record, nullptr);
                into.push_back(DerivedDataLines(*record->GetConfig()));
            }
        }
        ASSERT_EQ(oneThread.size(), threads.size());
        for (std::size_t c = 0; c < oneThread.size(); ++c) {
            SCOPED_TRACE(c == 0 ? std::string("body") : "configuration " + std::to_string(c));
            ASSERT_EQ(oneThread[c].size(), threads[c].size());
            for (std::size_t i = 0; i < oneThread[c].size(); ++i) ASSERT_EQ(oneThread[c][i], threads[c][i]);
        }
    }
    EXPECT_TRUE(services.messages.shown.empty());
}
