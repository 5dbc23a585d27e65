#pragma once
// A small analysed model built by hand for the result queries and summaries:
// load cases "LC1" to "LCn", component configurations whose configurations
// are already generated, member groups with the capacities a test gives, and
// members whose force records a test writes. Joints placed with AddJoint give
// the members their lengths, direction cosines and connected-member lists.

#include "generation/Capacity.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/LoadCase.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/SectionV9.h"

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

// A force record that is missing.
inline const double kNoRecord = std::numeric_limits<double>::quiet_NaN();

class ResultFixture {
public:
    explicit ResultFixture(int loadCases = 3)
    {
        for (int i = 1; i <= loadCases; ++i) {
            CLoadCase* loadCase = model.LoadCases.Emplace();
            loadCase->LoadCase = "LC" + std::to_string(i);
        }
        angle.SectionId = 101;
        angle.Description = "L3x3x1/4";
        angle.ShapeType = SHAPE_SINGLE_EQUAL;
        angle.Area = 2.0;
        angle.Th = 0.25;
        angle.Leg1 = angle.Leg2 = 3.0;
        steel.Mat = 1;
        steel.Code = MATERIAL_STEEL;
        steel.E = 30000.0;
        steel.Fy = 36.0;
        steel.Fu = 58.0;
        model.AnalysisComplete = 1;
        model.ResultsValid = 1;
    }

    // A generated configuration behind a new component configuration record.
    CConfig& AddConfiguration()
    {
        CConfig* config = model.Configurations.Emplace();
        config->Model = &model;
        config->Generated = 1;
        config->ConfigNumber = static_cast<std::uint16_t>(model.ConfigurationCount());
        CComponentConfiguration* record = model.ComponentConfigurations.Emplace();
        record->ComponentConfiguration = "C" + std::to_string(model.ComponentConfigurationCount());
        record->Model = &model;
        record->GeneratedConfig = config;
        record->Built = 1;
        return *config;
    }
    CConfig& Config(int i) { return *model.ComponentConfigurations.Get(i)->GetConfig(); }

    // A primary group (MTYPE 1 unless given) with a capacity of those values.
    CMemberGroup* AddGroup(CConfig& config, const std::string& label, double tension, double compression,
                           int mtype = 1)
    {
        CMemberGroup* group = config.MemberGroups.Emplace();
        group->MemberGroup = label;
        group->MType = mtype;
        group->Section = &angle;
        group->Material = &steel;
        CCapacity* capacity = config.Capacities.Emplace();
        capacity->MemberGroup = group;
        capacity->TensionCapacity = tension;
        capacity->CompressionCapacity = compression;
        group->Capacity = capacity;
        group->Members.Ensure();
        config.MemberGroupMap[label] = group;
        return group;
    }

    CJoint* AddJoint(CConfig& config, int label, double x, double y, double z)
    {
        return config.AddJoint(static_cast<std::uint16_t>(label), x, y, z);
    }

    // A member of the group with one axial force per load case (kNoRecord for
    // a missing record; an empty list leaves it without results).
    CMember* AddMember(CConfig& config, CMemberGroup* group, const std::string& label,
                       const std::vector<double>& axial = {}, int jtA = 0, int jtB = 0)
    {
        CMember* member = config.Members.Emplace();
        member->Member = label;
        member->MemberGroup = group;
        member->JtA = static_cast<std::uint16_t>(jtA);
        member->JtB = static_cast<std::uint16_t>(jtB);
        if (group) group->Members.Ensure().push_back(member);
        CJoint* a = jtA ? config.GetJoint(member->JtA) : nullptr;
        CJoint* b = jtB ? config.GetJoint(member->JtB) : nullptr;
        if (a && b) {
            member->Length = a->GetDistanceTo(b);
            member->Cx = (b->X - a->X) / member->Length;
            member->Cy = (b->Y - a->Y) / member->Length;
            member->Cz = (b->Z - a->Z) / member->Length;
            a->ConnectedMembers.Ensure().push_back(member);
            b->ConnectedMembers.Ensure().push_back(member);
        }
        if (!axial.empty()) {
            auto& forces = member->Forces.Ensure();
            forces.resize(axial.size() + 1);
            for (std::size_t i = 0; i < axial.size(); ++i) {
                if (std::isnan(axial[i])) continue;
                forces[i + 1] = std::make_unique<MemberForce>();
                forces[i + 1]->Axial = axial[i];
            }
        }
        return member;
    }

    MemberForce& Force(CMember* member, int loadCase) { return *(*member->Forces)[static_cast<std::size_t>(loadCase)]; }
    void Deselect(int loadCase) { model.LoadCases.Get(loadCase)->OutputSelected = 0; }

    CModelData model;
    CSectionV9 angle;
    CMaterial steel;
    // Further sections and materials a test needs, kept alive with the model.
    std::deque<CSectionV9> sections;
    std::deque<CMaterial> materials;
};
