/*
 * Builds a truss and a frame already filled with results, so that the design report can be printed
 * without running an analysis. Each factory sets up load cases, materials and sections first, then
 * a body and a configuration, and last the groups with their capacities, members and forces.
 * Sections and materials are owned by the returned ReportTestModel and shared by plain pointer
 * among the groups, so that object must outlive every use of them.
 */
#pragma once
// The two small analysed models behind the design report goldens, built record
// by record on ReportTestModel's blocks so that every printed number is a value
// set here or a short sum of them (worked out in
// tests/fixtures/reports/README.md, "Design report"). The member forces and
// reactions stand where an analysis would have put them.

#include "ReportTestModel.h"

#include "analysis/ResultData.h"
#include "model/Ladder.h"
#include "model/Platform.h"

struct DesignReportTestModel {
    // Truss: body Tower (members 0.1 and 0.05 kips, a 10 ft ladder of 25 lb/ft,
    // a ladder to a defaulted joint, a 3 x 4 ft platform of 50 lb/sq ft) and
    // body Cap (no members); configuration C1 on Tower with the primary groups
    // LEG (bolted, bearing over its capacity), BR (double angle, stitched), AX
    // (no section, material or members) and the redundant R1; one pinned
    // support with a reaction per load case.
    static std::unique_ptr<ReportTestModel> Truss();
    // Frame: POST (combined ratio 1.25, compression), PIN (members released at
    // both ends: no frame member) and TIE (0.5, tension).
    static std::unique_ptr<ReportTestModel> Frame();
};

namespace designtest {

// The load case number is the index itself. Cases count from 1 here, so slot 0 stays empty, as
// does any case without a force: a first call for case 2 makes three slots and fills the last.
// Calling again for the same case replaces the force. Positive axial force is tension, negative is
// compression.
inline void AddForce(CMember& member, std::size_t loadCase, double axial, double max = 0.0, double mbx = 0.0,
                     double may = 0.0)
{
    member.Forces.Ensure();
    auto& forces = *member.Forces;
    if (forces.size() <= loadCase) forces.resize(loadCase + 1);
    auto f = std::make_unique<MemberForce>();
    f->Axial = axial;
    f->Max = max;
    f->Mbx = mbx;
    f->May = may;
    forces[loadCase] = std::move(f);
}

// Links both ways, since the report goes from group to member and a member names its group. The
// group does not own the member, and a second call with the same pair would list it twice.
inline void AddToGroup(CMemberGroup& group, CMember& member)
{
    group.Members.Ensure();
    group.Members->push_back(&member);
    member.MemberGroup = &group;
}

inline CSectionV9* OwnSection(ReportTestModel& t, std::uint16_t id, const std::string& description, int shape,
                              std::uint16_t avail)
{
    auto section = std::make_unique<CSectionV9>();
    section->SectionId = id;
    section->Description = description;
    section->ShapeType = shape;
    section->AVAIL = avail;
    // The plain pointer is taken before the move, which leaves the unique_ptr null. It stays valid
    // as the list grows, because the section itself does not move.
    CSectionV9* s = section.get();
    t.sections.push_back(std::move(section));
    return s;
}

inline CMaterial* OwnMaterial(ReportTestModel& t, std::uint16_t mat, double fy)
{
    auto material = std::make_unique<CMaterial>();
    material->Mat = mat;
    // The name comes from the yield stress with its fraction cut off, so 36.0 gives "A36".
    material->Description = "A" + std::to_string(static_cast<int>(fy));
    material->Code = MATERIAL_STEEL;
    material->Fy = fy;
    CMaterial* m = material.get();
    t.materials.push_back(std::move(material));
    return m;
}

} // namespace designtest

inline std::unique_ptr<ReportTestModel> DesignReportTestModel::Truss()
{
    using namespace designtest;
    auto t = std::make_unique<ReportTestModel>();
    CModelData& m = t->model;
    m.Analysis = AnalysisType::Truss;
    m.AnalysisComplete = 1;
    m.ResultsValid = 1;
    t->AddLoadCase("LC1", WindTypeNone, kMissingValue);
    t->AddLoadCase("LC2", WindTypeNone, kMissingValue);
    CMaterial* a36 = OwnMaterial(*t, 1, 36.0);
    CSectionV9* angle = OwnSection(*t, 30001, "L3x3x1/4", SHAPE_SINGLE_EQUAL, 2);
    CSectionV9* pair = OwnSection(*t, 30002, "2L2x2x3/16", SHAPE_DOUBLE_EQUAL, 1);
    pair->Leg1 = 2.0;
    pair->Leg2 = 2.0;
    pair->Th = 0.188;

    CBody* tower = t->AddBody("Tower");
    ReportTestModel::AddJoint(*tower, 1, 0.0, 0.0, 0.0);
    ReportTestModel::AddJoint(*tower, 2, 3.0, 4.0, 0.0);
    ReportTestModel::AddJoint(*tower, 3, 0.0, 0.0, 10.0);
    ReportTestModel::AddJoint(*tower, 4, 0.0, 0.0, 20.0)->WorkValue = 1; // defaulted by generation
    ReportTestModel::AddMember(*tower, "LEG", 1, 3)->Weight = 0.1;
    ReportTestModel::AddMember(*tower, "BR", 2, 3)->Weight = 0.05;
    CLadder* ladder = tower->Ladders.Emplace();
    ladder->Jnt1 = 1;
    ladder->Jnt2 = 3;
    ladder->UnitWeight = 25.0;
    // Joint 4 is marked as defaulted, so this ladder must add nothing. Counted by mistake, its 10
    // ft would add 250 lb and show up in the body weight.
    CLadder* hanging = tower->Ladders.Emplace();
    hanging->Jnt1 = 3;
    hanging->Jnt2 = 4;
    hanging->UnitWeight = 25.0;
    // The platform covers 3 x 4 = 12 sq ft, or 600 lb. With 150 lb of members and 250 lb for the
    // first ladder, Tower comes to 1000 lb, or 1 kip.
    CPlatform* platform = tower->Platforms.Emplace();
    platform->Jnt1 = 1;
    platform->Jnt2 = 2;
    platform->UnitWeight = 50.0;
    t->AddBody("Cap");

    CConfig& c1 = *t->AddComponentConfiguration("C1", "Tower", true);
    ReportTestModel::AddJoint(c1, 1, 0.0, 0.0, 0.0);
    ReportTestModel::AddJoint(c1, 2, 0.0, 0.0, 10.0);
    ReportTestModel::AddSupport(c1, 1, CSupport::kPin);
    // The first number is the load case and the second the joint. The pairs 3, 4 and 6, 8 have the
    // round resultants 5 and 10, and the last component changes sign between the cases.
    c1.Reactions.AddReaction({1, 1, 3.0, 4.0, 30.0});
    c1.Reactions.AddReaction({2, 1, 6.0, 8.0, -12.0});

    CMemberGroup* leg = ReportTestModel::AddGroup(c1, "LEG", 1, angle, a36);
    leg->BracedLengthX = 5.0;
    leg->BracedLengthZ = 2.5;
    leg->Eqx = 1;
    leg->Eqz = 4;
    leg->BoltCount = 4;
    leg->ShearPlanes = 2;
    leg->BearingSurfaces = 2;
    leg->BoltFu = 120.0;
    leg->Threads = 1;
    leg->BoltShearCapacity = 30.0;
    // The largest force in the group is 13.5, from LEG2 in case 2. Bearing governs with 13.5 /
    // 12.5 = 1.08, while shear gives 0.45, compression 0.5 and tension 12 / 48 = 0.25.
    leg->BoltBearingCapacity = 12.5;
    leg->RuptureCapacity = 40.0;
    CCapacity* legCapacity = ReportTestModel::AddCapacity(c1, leg);
    legCapacity->TensionCapacity = 48.0;
    legCapacity->CompressionCapacity = 27.0;
    legCapacity->KLRx = 120.4;
    // Exactly at the limit of 200, so it is not flagged; BR's 200.2 below is just past it.
    legCapacity->KLRz = 200.0;
    legCapacity->BoltDiameter = 0.625;
    CMember* leg1 = ReportTestModel::AddMember(c1, "LEG1", 1, 2);
    leg1->Length = 5.0;
    AddForce(*leg1, 1, 12.0);
    AddForce(*leg1, 2, -9.0);
    CMember* leg2 = ReportTestModel::AddMember(c1, "LEG2", 1, 2);
    leg2->Length = 6.0;
    AddForce(*leg2, 1, 6.0);
    AddForce(*leg2, 2, -13.5);
    AddToGroup(*leg, *leg1);
    AddToGroup(*leg, *leg2);

    CMemberGroup* br = ReportTestModel::AddGroup(c1, "BR", 1, pair, a36);
    br->BracedLengthX = 4.0;
    br->BracedLengthZ = 4.0;
    br->Eqx = 2;
    br->Eqz = 3;
    br->ShearPlanes = 1;
    CCapacity* brCapacity = ReportTestModel::AddCapacity(c1, br);
    brCapacity->TensionCapacity = 20.0;
    brCapacity->CompressionCapacity = 8.0;
    brCapacity->KLRx = 100.0;
    brCapacity->KLRz = 200.2;
    CMember* br1 = ReportTestModel::AddMember(c1, "BR1", 1, 2);
    br1->Length = 4.0;
    AddForce(*br1, 1, -2.0);
    AddForce(*br1, 2, 1.0);
    AddToGroup(*br, *br1);

    CMemberGroup* ax = ReportTestModel::AddGroup(c1, "AX", 1, nullptr, nullptr);
    CCapacity* axCapacity = ReportTestModel::AddCapacity(c1, ax);
    axCapacity->TensionCapacity = 10.0;
    axCapacity->CompressionCapacity = 5.0;
    axCapacity->KLRx = 50.0;
    axCapacity->KLRz = 60.0;

    CMemberGroup* r1 = ReportTestModel::AddGroup(c1, "R1", 5, angle, a36);
    CCapacity* r1Capacity = ReportTestModel::AddCapacity(c1, r1);
    r1Capacity->KLRx = 180.6;
    r1Capacity->KLRz = 260.4;
    return t;
}

inline std::unique_ptr<ReportTestModel> DesignReportTestModel::Frame()
{
    using namespace designtest;
    auto t = std::make_unique<ReportTestModel>();
    CModelData& m = t->model;
    m.Analysis = AnalysisType::Frame;
    m.AnalysisComplete = 1;
    m.ResultsValid = 1;
    t->AddLoadCase("D", WindTypeNone, kMissingValue);
    CMaterial* a50 = OwnMaterial(*t, 2, 50.0);
    CSectionV9* angle = OwnSection(*t, 30001, "L3x3x1/4", SHAPE_SINGLE_EQUAL, 2);
    t->AddBody("Frame");
    CConfig& c1 = *t->AddComponentConfiguration("F1", "Frame", true);
    ReportTestModel::AddJoint(c1, 1, 0.0, 0.0, 0.0);
    ReportTestModel::AddJoint(c1, 2, 0.0, 0.0, 10.0);
    // Adds a group with one member and returns the member, ready for its force. All three groups
    // get the same capacities, so their results differ by forces and end releases alone.
    const auto rated = [&](const std::string& label) {
        CMemberGroup* group = ReportTestModel::AddGroup(c1, label, 1, angle, a50);
        CCapacity* capacity = ReportTestModel::AddCapacity(c1, group);
        capacity->TensionCapacity = 52.0;
        capacity->CompressionCapacity = 10.0;
        capacity->MxCapacity = 20.0;
        capacity->MyCapacity = 100.0;
        CMember* member = ReportTestModel::AddMember(c1, label + "1", 1, 2);
        member->Length = 10.0;
        AddToGroup(*group, *member);
        return member;
    };
    // The combined ratio adds 4 / 10 = 0.4 for compression, 15 / 20 = 0.75 for the larger of the
    // two x moments and 10 / 100 = 0.1 for the y moment, 1.25 in all.
    AddForce(*rated("POST"), 1, -4.0, 15.0, -2.0, 10.0);
    CMember* pin = rated("PIN");
    // Releasing all three at both ends is what keeps PIN out of the combined stress summary; its
    // force alone would give 5.2 / 52 = 0.1.
    for (int i = 0; i < 3; ++i) pin->RelA[i] = pin->RelB[i] = 1;
    AddForce(*pin, 1, 5.2);
    // Without moments the ratio is the tension alone, 26 / 52 = 0.5.
    AddForce(*rated("TIE"), 1, 26.0);
    return t;
}
