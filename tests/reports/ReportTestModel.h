/*
 * Builds complete models in memory for the report tests, without parsing any input. Truss and
 * Frame each allocate a ReportTestModel, then fill it through small Add helpers that create a
 * record in the model's own list and return a pointer, through which the remaining fields are set.
 * Load cases, bodies and configurations are numbered by the order they are added, and later
 * records refer to those numbers, so the order of the calls matters. Nothing is derived from
 * anything else: lengths, areas and forces are typed in, and have to be kept consistent by hand.
 */
#pragma once
// The two small models behind the report goldens, built record by record so
// that every printed number is a value set here (or a sum of them, worked out
// in tests/fixtures/reports/README.md). Bodies and configurations are marked
// generated and their load data computed, so the report generates nothing.
//
// Truss: load cases LC1 (QVR, DLF 1.25) and LC2 (None, no DLF); bodies Top and
// Base; component configurations C1 (Top), C2 (Base) and C3, whose body does
// not exist; catalogue angles L3x3x1/4 and L2x2x3/16 and a guy section; one
// support of each type; joint loads with increment flags; V-string loads; a
// transverse panel with members and a longitudinal one without; limit options
// Config = 1, LC = LC1.
//
// Frame: one body and one configuration with a frame member group and its
// bending capacities, and an analysis log.

#include "generation/Capacity.h"
#include "generation/WindPanelCalc.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/JointLoad.h"
#include "model/LoadCase.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "model/SectionV9.h"
#include "model/Support.h"
#include "model/VStringLoad.h"

#include <memory>
#include <string>
#include <vector>

// Owns everything a report reads here except the catalogue sections. It is created on the heap and
// handed out by unique_ptr because bodies and configurations store the address of model, which
// must not move.
class ReportTestModel {
public:
    CModelData model;
    // The input text a report is given to echo. It is separate from the records, so changing a
    // value here does not change the model, nor the reverse.
    StringList inputLines;

    static std::unique_ptr<ReportTestModel> Truss();
    static std::unique_ptr<ReportTestModel> Frame();

    // Dereferences the record's configuration without a null check, so use it for built ones: C1
    // and C2 in Truss, F1 in Frame.
    CConfig& Configuration(int n) { return *model.ComponentConfigurations.Get(n)->GetConfig(); }

    // ---- building blocks
    CLoadCase* AddLoadCase(const std::string& label, int type, double dlf)
    {
        CLoadCase* loadCase = model.LoadCases.Emplace();
        loadCase->LoadCase = label;
        loadCase->Type = type;
        loadCase->DLF = dlf;
        // The label is kept in the record and in the model's label list; both have to be filled
        // for the case to be complete.
        model.AddLoadCaseLabel(label);
        return loadCase;
    }
    CBody* AddBody(const std::string& name)
    {
        CBody* body = model.Bodies.Emplace();
        body->Name = name;
        body->Model = &model;
        // Read after Emplace, so the new body is counted: Top becomes 1 and Base 2, the numbers
        // that the members of C1 carry in BodyNumber.
        body->BodyNumber = static_cast<std::uint16_t>(model.BodyCount());
        body->Generated = 1;
        body->DerivedDataGenerated = 1;
        body->RecoveryApplied = 1;
        // A CBody passes as a CConfig here, which is why the static helpers below fill bodies and
        // configurations alike.
        MarkLoadsDone(*body);
        model.BodyNames.push_back(name);
        return body;
    }
    // A component configuration; with a body name that no body has, it cannot be built.
    CConfig* AddComponentConfiguration(const std::string& label, const std::string& body, bool built)
    {
        CComponentConfiguration* record = model.ComponentConfigurations.Emplace();
        record->ComponentConfiguration = label;
        record->BODY = body;
        record->Model = &model;
        model.ComponentConfigurationLabels.push_back(label);
        // An unbuilt configuration still has its record and label, but no CConfig; the caller gets
        // null and must not dereference it.
        if (!built) return nullptr;
        CConfig* config = model.Configurations.Emplace();
        config->Model = &model;
        config->Name = "Configuration " + label;
        // Counts built configurations only. An unbuilt one added earlier would make this number
        // fall behind the component configuration's position; Truss avoids that by adding C3 last.
        config->ConfigNumber = static_cast<std::uint16_t>(model.ConfigurationCount());
        config->Generated = 1;
        MarkLoadsDone(*config);
        record->GeneratedConfig = config;
        record->Built = 1;
        return config;
    }
    static void MarkLoadsDone(CConfig& config)
    {
        config.DeadLoadsDone = 1;
        config.WindPanelsDone = 1;
        config.WindLoadsDone = 1;
        config.VStringLoadsDone = 1;
    }
    // The label is the number that members, supports and loads use to name the joint; primary ends
    // up in PS, and 0 is passed for joint 3 only.
    static CJoint* AddJoint(CConfig& config, std::uint16_t label, double x, double y, double z, int primary = 1)
    {
        CJoint* joint = config.AddJoint(label, x, y, z);
        joint->PS = primary;
        return joint;
    }
    // Sets only the label and the two end joints. Direction cosines, length and weight are not
    // worked out from the joints, so moving a joint means correcting them in each member that uses
    // it.
    static CMember* AddMember(CConfig& config, const std::string& label, std::uint16_t a, std::uint16_t b)
    {
        CMember* member = config.Members.Emplace();
        member->Member = label;
        member->JtA = a;
        member->JtB = b;
        return member;
    }
    static CSupport* AddSupport(CConfig& config, std::uint16_t joint, std::uint16_t type)
    {
        CSupport* support = config.Supports.Emplace();
        support->Support = joint;
        support->Type = type;
        return support;
    }
    static CMemberGroup* AddGroup(CConfig& config, const std::string& label, int mtype, CSectionV9* section,
                                  CMaterial* material)
    {
        CMemberGroup* group = config.MemberGroups.Emplace();
        group->MemberGroup = label;
        group->MType = mtype;
        group->Section = section;
        group->Material = material;
        return group;
    }
    // Links both ways, capacity to group and group to capacity. A group that never comes through
    // here has no capacity record at all, which differs from having one with default values.
    static CCapacity* AddCapacity(CConfig& config, CMemberGroup* group)
    {
        CCapacity* capacity = config.Capacities.Emplace();
        capacity->MemberGroup = group;
        group->Capacity = capacity;
        return capacity;
    }
    static CJointLoad* AddJointLoad(CConfig& config, const std::string& loadCase, std::uint16_t joint, double fx,
                                    double fy, double fz, int incX, int incY, int incZ)
    {
        CJointLoad* load = config.JointLoads.Emplace();
        load->JointLoad = loadCase;
        load->Joint = joint;
        load->FX = fx;
        load->FY = fy;
        load->FZ = fz;
        // One increment flag for each of X, Y and Z, in the same order as the forces.
        load->Inc[0] = incX;
        load->Inc[1] = incY;
        load->Inc[2] = incZ;
        return load;
    }

    // Owners of the hand-made sections and materials, which groups receive as raw pointers.
    // Holding them by unique_ptr keeps their addresses fixed when the vector grows.
    std::vector<std::unique_ptr<CSectionV9>> sections;
    std::vector<std::unique_ptr<CMaterial>> materials;
};

inline std::unique_ptr<ReportTestModel> ReportTestModel::Truss()
{
    auto t = std::make_unique<ReportTestModel>();
    CModelData& m = t->model;
    m.Analysis = AnalysisType::Truss;
    m.Config = 1;
    m.LC = "LC1";
    // The \xB0 and \xE9 are single bytes, not UTF-8 sequences. The space after \xB0 is needed: a
    // hex escape takes every hex digit that follows, and would swallow the letters of "caf".
    t->inputLines = {"General Info = Report test tower \xB0 caf\xE9; SType = Standard;",
                     "Analysis = Truss; Limit = T; Config = 1; LC = LC1;",
                     "Load Case = LC1; Type = QVR; Angle = 90; Vel = 70; DLF = 1.25;",
                     "Load Case = LC2; Type = None;"};

    t->AddLoadCase("LC1", WindTypeQVR, 1.25);
    // LC2 has no DLF, which is stored as kMissingValue rather than as 0 or 1.
    t->AddLoadCase("LC2", WindTypeNone, kMissingValue);

    // Catalogue sections are looked up and not added to sections; only the guy section made below
    // is owned here.
    CSectionV9* angle3 = FindDatabaseSection("L3x3x1/4");
    CSectionV9* angle2 = FindDatabaseSection("L2x2x3/16");
    auto guy = std::make_unique<CSectionV9>();
    guy->SectionId = 20001;
    guy->Description = "3/8 EHS";
    guy->ShapeType = SHAPE_GUY;
    guy->Area = 0.0796;
    guy->RBS = 15.4;
    guy->Th = 0.375;
    // Taken before the move, since guy is null afterwards. The two materials below follow the same
    // pattern.
    CSectionV9* guySection = guy.get();
    t->sections.push_back(std::move(guy));

    auto a36 = std::make_unique<CMaterial>();
    a36->Mat = 1;
    a36->Description = "A36";
    a36->Code = MATERIAL_STEEL;
    a36->E = 29000.0;
    a36->G = 11200.0;
    a36->ThermCoef = 6.5e-6;
    a36->Density = 490.0;
    a36->Fy = 36.0;
    a36->Fu = 58.0;
    auto strand = std::make_unique<CMaterial>();
    strand->Mat = 7;
    strand->Description = "Strand";
    strand->Code = 5;
    strand->E = 24000.0;
    strand->G = 0.0;
    strand->ThermCoef = 0.0;
    strand->Density = 490.0;
    strand->Fy = 0.0;
    strand->Fu = 0.0;
    CMaterial* steel = a36.get();
    CMaterial* strandMaterial = strand.get();
    t->materials.push_back(std::move(a36));
    t->materials.push_back(std::move(strand));

    // ---- body Top: a 3-4-5 triangle pair
    CBody* top = t->AddBody("Top");
    AddJoint(*top, 1, 0.0, 0.0, 8.0);
    AddJoint(*top, 2, 3.0, 0.0, 4.0);
    AddJoint(*top, 3, -3.0, 0.0, 4.0, 0);
    CMember* m1 = AddMember(*top, "M1", 1, 2);
    // Joint 1 at (0, 0, 8) to joint 2 at (3, 0, 4) is a step of (3, 0, -4): length 5, Cx = 3/5 =
    // 0.6, Cz = -4/5 = -0.8.
    m1->Beta = 45.0;
    m1->Cx = 0.6;
    m1->Cz = -0.8;
    m1->Length = 5.0;
    m1->Weight = 0.0245;
    CMember* m2 = AddMember(*top, "M2", 1, 3);
    m2->RelB[1] = 1;
    m2->RelB[2] = 1;
    m2->IT = 2.5;
    m2->Cx = -0.6;
    m2->Cz = -0.8;
    m2->Length = 5.0;
    m2->Weight = 0.0245;
    // Creates the list and leaves it empty, while M1 of this body has none: two different cases
    // for code that reads it.
    m2->JointsOnMember.Ensure();

    // ---- body Base
    CBody* base = t->AddBody("Base");
    AddJoint(*base, 10, 3.0, 0.0, 0.0);
    AddJoint(*base, 11, -3.0, 0.0, 0.0);

    // ---- configuration 1 (C1 on Top)
    CConfig& c1 = *t->AddComponentConfiguration("C1", "Top", true);
    // The configuration has joints of its own rather than sharing the bodies'. Joints 4 and 5
    // stand where Base has 10 and 11, under new labels.
    AddJoint(c1, 1, 0.0, 0.0, 8.0);
    AddJoint(c1, 2, 3.0, 0.0, 4.0);
    AddJoint(c1, 3, -3.0, 0.0, 4.0, 0);
    AddJoint(c1, 4, 3.0, 0.0, 0.0);
    AddJoint(c1, 5, -3.0, 0.0, 0.0);
    CMember* c1m1 = AddMember(c1, "M1", 1, 2);
    c1m1->Beta = 45.0;
    c1m1->Temp = -20.0;
    c1m1->Cx = 0.6;
    c1m1->Cz = -0.8;
    c1m1->Length = 5.0;
    c1m1->Weight = 0.0245;
    c1m1->BodyNumber = 1;
    c1m1->JointsOnMember.Ensure();
    // GetJoint finds joints already in c1, so this has to come after they are added.
    c1m1->JointsOnMember->Joints = {c1.GetJoint(4), c1.GetJoint(5)};
    CMember* c1m3 = AddMember(c1, "LongLabel1234567", 2, 4);
    c1m3->RelA[0] = 1;
    c1m3->Cz = -1.0;
    c1m3->Length = 4.0;
    // The weights keep to 0.0049 per unit of length: 4 x 0.0049 = 0.0196 here, and 5 x 0.0049 =
    // 0.0245 for M1.
    c1m3->Weight = 0.0196;
    c1m3->BodyNumber = 2;

    AddSupport(c1, 4, CSupport::kPin);
    AddSupport(c1, 5, CSupport::kFixed);
    AddSupport(c1, 3, CSupport::kNone);

    // The four groups step through what a capacity can hold: G1 is filled in, G2 has a tension
    // value only, G3 has an untouched record, and G4 has neither a capacity nor a section.
    CMemberGroup* g1 = AddGroup(c1, "G1", 1, angle3, steel);
    g1->BracedLengthX = 5.0;
    g1->BracedLengthZ = 2.5;
    g1->Eqx = 1;
    g1->Eqz = 4;
    CCapacity* cap1 = AddCapacity(c1, g1);
    cap1->KLRx = 64.75;
    cap1->KLRz = 51.25;
    cap1->TensionCapacity = 45.5;
    cap1->CompressionCapacity = 30.25;
    cap1->BoltDiameter = 0.625;
    cap1->HoleDiameter = 0.75;
    cap1->Holes = 1.0;
    cap1->NetArea = 1.25;
    cap1->Ft = 36.0;
    cap1->FyReduced = 34.5;
    cap1->Cc = 126.25;
    cap1->Fa = 21.5;
    CMemberGroup* g2 = AddGroup(c1, "G2", 5, angle2, steel);
    AddCapacity(c1, g2)->TensionCapacity = 10.0;
    CMemberGroup* g3 = AddGroup(c1, "G3", 7, angle2, steel);
    AddCapacity(c1, g3);
    AddGroup(c1, "G4", 1, nullptr, steel);

    AddJointLoad(c1, "LC1", 1, 1.5, -2.25, -3.0, 1, 0, 0);
    // Same joint and load case as the load above, but with no flag set. Its size makes it plain
    // whether a sum includes it: X is 1.5 without it and 101.5 with it.
    AddJointLoad(c1, "LC1", 1, 100.0, 100.0, 100.0, 0, 0, 0);
    AddJointLoad(c1, "LC2", 2, 0.0, 0.0, -1.0, 0, 0, 0);
    CVStringLoad* v1 = c1.VStringLoads.Emplace();
    v1->VStringLoad = "LC1";
    v1->Jnt1 = 2;
    v1->Jnt2 = 3;
    v1->H = 4.0;
    v1->Angle = 30.0;
    v1->PY = 1.0;
    v1->PZ = -2.0;
    // Two X, Y, Z triples, one for each end joint. They add up to the string's own load: X
    // cancels, Y is 0.5 + 0.5 = PY, and Z is -1 - 1 = PZ.
    const double forces[6] = {0.25, 0.5, -1.0, -0.25, 0.5, -1.0};
    std::copy(std::begin(forces), std::end(forces), std::begin(v1->JointForces));
    v1->Inc[2] = 1;
    CVStringLoad* v2 = c1.VStringLoads.Emplace();
    // Lower case, unlike the load case's label, so a comparison that minds case would not match it
    // to LC1.
    v2->VStringLoad = "lc1";
    v2->Jnt1 = 2;
    v2->Jnt2 = 3;
    v2->H = 2.0;
    v2->Angle = 15.0;
    v2->PZ = -4.0;
    // The Z entries of the two triples; -2 at each joint makes up PZ = -4.
    v2->JointForces[2] = -2.0;
    v2->JointForces[5] = -2.0;

    c1.DeadLoads.AddJointLoad(1, 1.5);
    c1.DeadLoads.AddJointLoad(2, 0.5);
    c1.WindLoads.AddLoad(1, 1, 0.75, 0.0);
    c1.WindLoads.AddLoad(1, 4, 0.0, 0.375);
    // A second entry for joint 1 in load case 1, after one for joint 4. Together the two give 0.75
    // + 0.5 = 1.25.
    c1.WindLoads.AddLoad(1, 1, 0.5, 0.0);

    CWindPanelCalc* p1 = c1.WindPanelData.AddPanel();
    p1->Longitudinal = 0;
    p1->HasMembers = true;
    p1->Members.push_back({c1m1, 3.0, 5.0, 1.25});
    p1->Members.push_back({c1m3, 3.0, 4.0, 1.0});
    p1->AdditionalArea = 0.5;
    p1->AreaFactor = 1.0;
    // The sum of the two members' areas, 1.25 + 1.0. With the additional 0.5 it makes the total of
    // 2.75, and 2.75 x 1.5 gives the QVR area of 4.125.
    p1->SolidArea = 2.25;
    p1->QVRAreaFactor = 1.5;
    p1->TotalWindArea = 2.75;
    p1->QVRWindArea = 4.125;
    p1->LoadJoints = {c1.GetJoint(1), c1.GetJoint(4)};
    p1->SetHeight(1, 5.5);
    p1->SetKz(1, 1.0);
    p1->SetForceCoefficient(1, 3.2);
    p1->SetGustFactor(1, 1.0);
    p1->SetHeight(2, 5.5);
    // Load case 2 has no wind, so its factors are zero although the height is the same.
    p1->SetKz(2, 0.0);
    p1->SetForceCoefficient(2, 0.0);
    p1->SetGustFactor(2, 0.0);
    CWindPanelCalc* p2 = c1.WindPanelData.AddPanel();
    p2->Longitudinal = 1;
    p2->AreaFactor = 1.0;
    p2->QVRAreaFactor = 1.0;

    // ---- configuration 2 (C2 on Base)
    CConfig& c2 = *t->AddComponentConfiguration("C2", "Base", true);
    AddJoint(c2, 10, 3.0, 0.0, 0.0);
    AddJoint(c2, 11, -3.0, 0.0, 0.0);
    CSupport* spring = AddSupport(c2, 10, CSupport::kSpring);
    spring->Tx = 100.0;
    spring->Ty = 100.0;
    spring->Tz = 250.5;
    CSupport* specDef = AddSupport(c2, 11, CSupport::kSpecDef);
    specDef->Tx = 0.25;
    specDef->Ty = 0.0;
    specDef->Tz = -0.5;
    specDef->Rx = 0.0;
    // Negative zero compares equal to 0.0, but printf writes it with a minus sign, so it is not
    // interchangeable with the zeros around it.
    specDef->Ry = -0.0;
    specDef->Rz = 0.0;
    // Shares its label with a group in C1, yet is a separate record and has no capacity.
    AddGroup(c2, "G1", 1, angle3, steel);
    CMemberGroup* guyGroup = AddGroup(c2, "GUY", 1, guySection, strandMaterial);
    (void)guyGroup;

    // ---- C3 names a body that does not exist
    t->AddComponentConfiguration("C3", "Missing", false);
    return t;
}

// The smaller model: joints, a support and one group, but no members, loads or wind panels. The
// done flags are still set, so those lists are empty and count as finished.
inline std::unique_ptr<ReportTestModel> ReportTestModel::Frame()
{
    auto t = std::make_unique<ReportTestModel>();
    CModelData& m = t->model;
    m.Analysis = AnalysisType::Frame;
    t->inputLines = {"Analysis = Frame;"};
    m.AnalysisOutput = {"Analyzing configuration 1", "Analysis complete"};
    t->AddLoadCase("D", WindTypeNone, kMissingValue);

    // Only these fields are given; E, G, Fu and the rest keep the defaults of CMaterial.
    auto a572 = std::make_unique<CMaterial>();
    a572->Mat = 2;
    a572->Description = "A572-50";
    a572->Code = MATERIAL_STEEL;
    a572->Fy = 50.0;
    CMaterial* steel = a572.get();
    t->materials.push_back(std::move(a572));

    CBody* body = t->AddBody("Frame");
    AddJoint(*body, 1, 0.0, 0.0, 0.0);
    AddJoint(*body, 2, 0.0, 0.0, 10.0);

    CConfig& c1 = *t->AddComponentConfiguration("F1", "Frame", true);
    AddJoint(c1, 1, 0.0, 0.0, 0.0);
    AddJoint(c1, 2, 0.0, 0.0, 10.0);
    AddSupport(c1, 1, CSupport::kFixed);
    CMemberGroup* post = AddGroup(c1, "POST", 1, FindDatabaseSection("L3x3x1/4"), steel);
    post->BracedLengthX = 10.0;
    post->BracedLengthZ = 10.0;
    post->Eqx = 1;
    post->Eqz = 1;
    CCapacity* capacity = AddCapacity(c1, post);
    capacity->KLRx = 129.5;
    capacity->KLRz = 205.25;
    capacity->TensionCapacity = 52.0;
    capacity->CompressionCapacity = 9.75;
    // The bending capacities are set in this model only; those in Truss keep their defaults.
    capacity->MxCapacity = 17.125;
    capacity->MyCapacity = 100.0;
    capacity->BoltDiameter = 0.75;
    capacity->HoleDiameter = 0.875;
    capacity->Holes = 0.0;
    capacity->NetArea = 1.44;
    capacity->Ft = 50.0;
    capacity->FyReduced = 50.0;
    capacity->Cc = 107.0;
    capacity->Fa = 6.75;
    return t;
}
