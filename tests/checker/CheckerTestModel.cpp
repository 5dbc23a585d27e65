#include "CheckerTestModel.h"

#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"

#include <cmath>
#include <memory>

namespace {

// What the derived-data steps give a body, for builds without them.
template <class C>
void StandInDerivedData(C& config)
{
    if constexpr (requires { config.BindMembersToGroups(); }) {
        return; // the real steps ran inside the model's generation
    } else {
        auto placeholder = [&config](std::uint16_t label) {
            if (label == 0 || label == 65535 || config.GetJoint(label)) return;
            if (CJoint* joint = config.AddJoint(label, 100.0, 100.0, 100.0)) {
                joint->WorkValue = 1;
                joint->CoordinateStatus = 4;
                joint->PS = 1;
            }
        };
        for (const auto& m : config.Members) {
            placeholder(m->JtA);
            placeholder(m->JtB);
        }
        for (const auto& p : config.WindPanels) {
            for (std::uint16_t j : p->WindPanel) placeholder(j);
            for (std::uint16_t j : p->LdJnt) placeholder(j);
        }
        for (const auto& s : config.Supports) placeholder(s->Support);
        for (const auto& l : config.JointLoads) placeholder(l->Joint);
        for (const auto& v : config.VStringLoads) {
            placeholder(v->Jnt1);
            placeholder(v->Jnt2);
        }
        for (const auto& g : config.MemberGroups) {
            g->Members.reset();
            g->Section = config.FindSection(g->SectionName);
            g->Material = config.GetMaterial(g->Mat);
        }
        for (const auto& j : config.Joints) j->ConnectedMembers.reset();
        for (const auto& m : config.Members) {
            m->MemberGroup = config.FindMemberGroup(m->Member);
            if (m->MemberGroup) m->MemberGroup->Members.Ensure().push_back(m.get());
            CJoint* a = config.GetJoint(m->JtA);
            CJoint* b = config.GetJoint(m->JtB);
            if (a) a->ConnectedMembers.Ensure().push_back(m.get());
            if (b && b != a) b->ConnectedMembers.Ensure().push_back(m.get());
            if (a && b) m->Length = a->GetDistanceTo(b);
        }
        for (const auto& j : config.Joints) {
            int primary = config.IsJointInPlate(j->Joint) ? 1 : 0;
            if (!primary && j->ConnectedMembers)
                for (const CMember* m : *j->ConnectedMembers)
                    if (m->MemberGroup && m->MemberGroup->IsPrimary()) primary = 1;
            j->PS = primary;
        }
    }
}

// A configuration built from its body, for builds without leg generation.
template <class C>
void StandInConfiguration(C& config, const CConfig& body)
{
    if constexpr (requires { config.BindMembersToGroups(); }) {
        return;
    } else {
        if (config.JointCount() > 0) return;
        for (const auto& j : body.Joints) {
            CJoint* copy = config.AddJoint(j->Joint, j->X, j->Y, j->Z);
            if (!copy) continue;
            copy->WorkValue = j->WorkValue;
            copy->CoordinateStatus = j->CoordinateStatus;
        }
        for (const auto& m : body.Members) config.Members.Add(std::make_unique<CMember>(*m));
        for (const auto& g : body.MemberGroups) config.AddMemberGroupCopy(g.get());
        for (const auto& p : body.Plates) config.AddPlateCopy(p.get());
        for (const auto& s : body.Supports) config.AddSupportCopy(s.get());
        StandInDerivedData(config);
    }
}

} // namespace

void ReadCheckerModel(CModelData& model, const StringList& lines)
{
    model.Clear();
    model.ResetDefaults();
    for (const std::string& line : lines) model.ParseLine(line);
    model.ApplyAutoRestraints();
    for (int b = 1; b <= model.BodyCount(); ++b)
        if (CBody* body = model.GetBody(b)) StandInDerivedData(*body);
    for (int c = 1; c <= model.ComponentConfigurationCount(); ++c) {
        CComponentConfiguration* record = model.GetComponentConfiguration(c);
        CBody* body = record ? model.FindBody(record->BODY) : nullptr;
        if (record && record->GetConfig() && body) StandInConfiguration(*record->GetConfig(), *body);
    }
}

StringList CleanModelLines()
{
    return {
        "General Info = Checker test tower; SType = Standard;",
        "Analysis = Truss;",
        "Bolt = A325, 0.625, 120, N, 2, 1.25, 1.25, D, Y;",
        "Load Case = W; Type = QVR; Angle = 0; Vel = 90;",
        "Body = Tower;",
        "Joint = 1; ICD = 4; X = -5; Y = 5; Z = 0;",
        "Joint = 2; ICD = 4; X = 5; Y = 5; Z = 0;",
        "Joint = 3; ICD = 4; X = 5; Y = -5; Z = 0;",
        "Joint = 4; ICD = 4; X = -5; Y = -5; Z = 0;",
        "Joint = 5; ICD = 4; X = -3; Y = 3; Z = 20;",
        "Joint = 6; ICD = 4; X = 3; Y = 3; Z = 20;",
        "Joint = 7; ICD = 4; X = 3; Y = -3; Z = 20;",
        "Joint = 8; ICD = 4; X = -3; Y = -3; Z = 20;",
        "Member = L; JtA = 1; JtB = 5;",
        "Member = L; JtA = 2; JtB = 6;",
        "Member = L; JtA = 3; JtB = 7;",
        "Member = L; JtA = 4; JtB = 8;",
        "Member = H; JtA = 5; JtB = 6;",
        "Member = H; JtA = 6; JtB = 7;",
        "Member = H; JtA = 7; JtB = 8;",
        "Member = H; JtA = 8; JtB = 5;",
        "Member = D; JtA = 1; JtB = 6;",
        "Member = D; JtA = 2; JtB = 7;",
        "Member = D; JtA = 3; JtB = 8;",
        "Member = D; JtA = 4; JtB = 5;",
        "Member = P; JtA = 5; JtB = 7;",
        "Member Group = L; Section = L3-1/2x3-1/2x1/2; Mat = 1;",
        "Member Group = H; Section = L3-1/2x3-1/2x1/4; Mat = 1;",
        "Member Group = D; Section = L3-1/2x3-1/2x1/4; Mat = 1;",
        "Member Group = P; Section = L3-1/2x3-1/2x1/4; Mat = 1;",
        "Support = 1; Type = Pin;",
        "Support = 2; Type = Pin;",
        "Support = 3; Type = Pin;",
        "Support = 4; Type = Pin;",
        "Joint Load = W; Joint = 5; FX = 1; FY = 1; FZ = -1;",
        "Wind Panel = 1, 2, 6, 5; Dir = T;",
        "Wind Panel = 2, 3, 7, 6; Dir = L;",
        "Component Configuration = C1; Body = Tower;",
    };
}
