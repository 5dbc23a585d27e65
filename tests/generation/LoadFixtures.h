#pragma once
// Small hand-built configurations for the load-data tests: joints with their
// stability and primary flags, members with lengths and weights, member
// groups with a section and material, load cases. Everything is owned by the
// fixture so that the borrowed pointers of the configuration stay valid.

#include "model/Config.h"
#include "model/Joint.h"
#include "model/LoadCase.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/SectionV9.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

struct LoadFixture {
    CModelData Model;
    CConfig Config;
    std::vector<std::unique_ptr<CSectionV9>> Sections;
    std::vector<std::unique_ptr<CMaterial>> Materials;

    LoadFixture() { Config.Model = &Model; }

    // A primary joint stable in all three directions unless told otherwise.
    CJoint* Joint(std::uint16_t label, double x, double y, double z, int sx = 1, int sy = 1, int sz = 1, int ps = 1)
    {
        CJoint* joint = Config.AddJoint(label, x, y, z);
        joint->Stable[0] = sx;
        joint->Stable[1] = sy;
        joint->Stable[2] = sz;
        joint->PS = ps;
        return joint;
    }

    // The box tower the wind panel, wind load and dead load tests share: a 10 x
    // 10 foot square, joints 1-4 at Z = 0 and 11-14 at Z = height, corners in
    // the order (-5, 5), (5, 5), (5, -5), (-5, -5); every joint primary and
    // stable in all three directions.
    void BoxJoints(double height)
    {
        const double corners[4][2] = {{-5, 5}, {5, 5}, {5, -5}, {-5, -5}};
        for (int k = 0; k < 4; ++k) {
            Joint(static_cast<std::uint16_t>(1 + k), corners[k][0], corners[k][1], 0.0);
            Joint(static_cast<std::uint16_t>(11 + k), corners[k][0], corners[k][1], height);
        }
    }

    // A member with its geometry worked out from its joints (when both exist).
    CMember* Member(const std::string& label, std::uint16_t a, std::uint16_t b, double weight = 0.0)
    {
        auto member = std::make_unique<CMember>();
        member->Member = label;
        member->JtA = a;
        member->JtB = b;
        member->Weight = weight;
        const CJoint* ja = Config.GetJoint(a);
        const CJoint* jb = Config.GetJoint(b);
        if (ja && jb) {
            member->Length = ja->GetDistanceTo(jb);
            if (member->Length > 0.0) {
                member->Cx = (jb->X - ja->X) / member->Length;
                member->Cy = (jb->Y - ja->Y) / member->Length;
                member->Cz = (jb->Z - ja->Z) / member->Length;
            }
        }
        CMember* added = member.get();
        Config.Members.Add(std::move(member));
        Config.MemberMap.try_emplace(label, added);
        return added;
    }

    // A group with a section of that wind width (inches), area (square inches)
    // and weight (pounds per foot), in steel of 490 pounds per cubic foot.
    CMemberGroup* Group(const std::string& label, int mtype, double windWidth, double area = 1.0, double weight = 0.0)
    {
        auto section = std::make_unique<CSectionV9>();
        section->WindWidth = windWidth;
        section->Area = area;
        section->Weight = weight;
        auto material = std::make_unique<CMaterial>();
        material->Code = MATERIAL_STEEL;
        material->Density = 490.0;
        auto group = std::make_unique<CMemberGroup>();
        group->MemberGroup = label;
        group->MType = mtype;
        group->Section = section.get();
        group->Material = material.get();
        Sections.push_back(std::move(section));
        Materials.push_back(std::move(material));
        CMemberGroup* added = group.get();
        Config.MemberGroups.Add(std::move(group));
        Config.MemberGroupMap[label] = added;
        return added;
    }

    CLoadCase* LoadCase(const std::string& label, int type = WindTypeNone, double angle = 0.0, double vel = 0.0)
    {
        auto loadCase = std::make_unique<CLoadCase>();
        loadCase->LoadCase = label;
        loadCase->Type = type;
        loadCase->Angle = angle;
        loadCase->Vel = vel;
        CLoadCase* added = loadCase.get();
        Model.LoadCases.Add(std::move(loadCase));
        return added;
    }
};
