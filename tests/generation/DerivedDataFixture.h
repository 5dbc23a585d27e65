#pragma once
// A one-body model read from record lines through the model's line dispatcher,
// with the derived-data steps run over it in their order. Tests state their
// structures as model text; values the text cannot give are set on the records.

#include "support/FakeServices.h"

#include "model/Body.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/SectionDataV9.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

class DerivedBody {
public:
    // The preamble holds the model-level lines (materials, sections, load
    // cases, redundants), which close a body block and so come before it.
    explicit DerivedBody(const std::vector<std::string>& lines, int analysis = 0, int stress = 0,
                         const std::vector<std::string>& preamble = {})
    {
        // The model resolves its own sections only beside a catalogue; an empty one will do.
        model.SectionDatabase = &catalogue;
        for (const std::string& line : preamble) model.ParseLine(line);
        model.ParseLine("Body = B;");
        for (const std::string& line : lines) model.ParseLine(line);
        model.Analysis = static_cast<AnalysisType>(analysis);
        model.Stress = static_cast<StressMethodCode>(stress);
        body = model.Bodies.Get(1);
    }

    // Steps 1 to 5, in order.
    void RunGeometry()
    {
        body->BindMembersToGroups();
        body->BuildJointConnectivity();
        body->SetPrimaryJoints();
        body->CalculateMemberGeometry();
        body->FindJointsOnMembers();
    }
    // Steps 1 to 10 with factors leg 1.3, primary 1.15, secondary 1.05.
    void RunAll()
    {
        RunGeometry();
        body->FindArtificialRestraints();
        body->ResolveGroupProperties();
        body->CalculateMemberDeadLoads(1.3, 1.15, 1.05);
        body->SetJointBraceLevels();
        body->CalculateBracedLengths();
    }

    CJoint& Joint(int label)
    {
        CJoint* joint = body->GetJoint(static_cast<std::uint16_t>(label));
        EXPECT_NE(joint, nullptr) << "joint " << label;
        return *joint;
    }
    CMember& Member(int index)
    {
        CMember* member = body->Members.Get(index);
        EXPECT_NE(member, nullptr) << "member " << index;
        return *member;
    }
    CMemberGroup& Group(const std::string& label)
    {
        CMemberGroup* group = body->FindMemberGroup(label);
        EXPECT_NE(group, nullptr) << "group " << label;
        return *group;
    }

    ScopedFakeServices services;
    CSectionDataV9 catalogue;
    CModelData model;
    CBody* body = nullptr;
};

// "Joint = n; X = x; Y = y; Z = z;"
inline std::string JointLine(int label, double x, double y, double z)
{
    return "Joint = " + std::to_string(label) + "; X = " + std::to_string(x) + "; Y = " + std::to_string(y) +
           "; Z = " + std::to_string(z) + ";";
}

// "Member = label; JtA = a; JtB = b;" with optional release texts.
inline std::string MemberLine(const std::string& label, int a, int b, const std::string& relA = "",
                              const std::string& relB = "")
{
    std::string line = "Member = " + label + "; JtA = " + std::to_string(a) + "; JtB = " + std::to_string(b) + ";";
    if (!relA.empty()) line += " RelA = " + relA + ";";
    if (!relB.empty()) line += " RelB = " + relB + ";";
    return line;
}
