// A configuration from a generated body and up to four leg extensions: the body
// copy, and for each quadrant the leg's foot joint, main leg and diagonals with
// their groups, the support at the foot, the wind panels of the outer faces and
// the members of the leg and diagonal patterns. Lengths in feet.
//
// Each quadrant is built from its own attachment joints and leg record; the
// leg record's working fields keep the last configuration's values.

#include "generation/GenerationThreads.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Leg.h"
#include "model/LegPatternData.h"
#include "model/Material.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "model/NumberText.h"
#include "model/RecordPool.h"
#include "model/ReferenceData.h"
#include "model/SectionV9.h"
#include "model/Services.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Every leg member is a truss member: all six end releases set.
constexpr int kAllReleased[3] = {1, 1, 1};
// Body members copied into a configuration by one job of the threads.
constexpr int kMembersPerCopyJob = 4096;
// Body joints copied into a configuration by one job of the threads.
constexpr int kJointsPerCopyJob = 4096;

// Wind panels of a leg face: both sides of the panel load joints, a 1.5 area
// factor on the structure and 1.0 on the area.
constexpr std::uint16_t kLegPanelInclusion = 3;
constexpr double kLegPanelWaf[3] = {1.5, 0.0, 1.0};

// Pattern names by the leg's pattern numbers.
const char* LegPatternName(int pattern)
{
    switch (pattern) {
    case 0: return "Leg A";
    case 1: return "Leg B";
    default: return nullptr;
    }
}

const char* DiagonalPatternName(int pattern)
{
    switch (pattern) {
    case 0: return "Diagonal A With Diaphragm";
    case 1: return "Diagonal A Without Diaphragm";
    case 2: return "Diagonal B With Diaphragm";
    case 3: return "Diagonal B Without Diaphragm";
    default: return nullptr;
    }
}

dblPoint3D PointOf(const CJoint& joint) { return {joint.X, joint.Y, joint.Z}; }

dblPoint3D Minus(const CJoint& a, const CJoint& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }

CMember* AddLegMember(CConfig& config, const std::string& label, const CJoint& a, const CJoint& b)
{
    return config.AddMember(std::string(), label, 15, 1, a.Joint, kAllReleased, b.Joint, kAllReleased, 0.0, 0.0, 0.0);
}

// The joint at a pattern point: an existing joint there, else a new one. The
// search runs over the joints around the pattern's points (`near`, in joint
// order), which a new joint joins at the end, as it does the configuration's.
CJoint* JointAtPoint(CConfig& config, std::vector<CJoint*>& near, const dblPoint3D& point)
{
    if (CJoint* existing = CConfig::FindJointAmong(near, point.x, point.y, point.z)) return existing;
    CJoint* added = config.AddJoint(0, point.x, point.y, point.z);
    if (added) near.push_back(added);
    return added;
}

// The configuration's joints around every end point of a pattern's members.
template <class Members>
std::vector<CJoint*> JointsAroundPattern(const CConfig& config, const Members& members)
{
    double low[3] = {0.0, 0.0, 0.0};
    double high[3] = {0.0, 0.0, 0.0};
    bool first = true;
    bool unknown = false;
    const auto take = [&](const dblPoint3D& p) {
        const double c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            if (std::isnan(c[k])) unknown = true;
            if (first || c[k] < low[k]) low[k] = c[k];
            if (first || c[k] > high[k]) high[k] = c[k];
        }
        first = false;
    };
    for (const auto& each : members) {
        take(each.FromPoint);
        take(each.ToPoint);
    }
    if (first) return {};
    // A point that is no number matches no joint, but it leaves the bounds
    // unknown: then every joint is a candidate.
    if (unknown)
        for (int k = 0; k < 3; ++k) {
            low[k] = -std::numeric_limits<double>::infinity();
            high[k] = std::numeric_limits<double>::infinity();
        }
    return config.JointsAroundBox(low, high);
}

// Lays the members of one pattern between the leg's four reference points.
void AddPatternMembers(const CLeg& leg, CConfig& config, const char* patternName, int bracePoints,
                       std::string (CLeg::*redundant)(int) const)
{
    if (!patternName) return;
    const CLegPatternData* data = GetLegPatternData();
    const CLegPattern* pattern = data ? data->FindLegPattern(patternName) : nullptr;
    if (!pattern) return;
    const dblPoint3D top = PointOf(*leg.TopJoint);
    const dblPoint3D topRight = PointOf(*leg.RightDiagonalJoint);
    const dblPoint3D topLeft = PointOf(*leg.LeftDiagonalJoint);
    const dblPoint3D support = PointOf(*leg.FootJoint);
    const auto placed = pattern->GetJointsAndMembers(bracePoints, &top, &topRight, &topLeft, &support);
    if (!placed) return;

    std::vector<CJoint*> near = JointsAroundPattern(config, placed->GetMembers());
    for (const auto& each : placed->GetMembers()) {
        CJoint* from = JointAtPoint(config, near, each.FromPoint);
        if (!from) continue;
        CJoint* to = JointAtPoint(config, near, each.ToPoint);
        if (!to) continue;
        const std::string label = leg.Leg + "_" + each.Label;
        AddLegMember(config, label, *from, *to);

        CMemberGroup group;
        group.MemberGroup = label;
        if (ToUpper(Trim(each.kz)) == "X") {
            group.MType = 11;
            group.Kx = 0.0;
            group.Kz = 0.0;
        } else {
            group.MType = 10;
            group.Kx = 0.0;
            group.Kz = ParseLeadingDouble(each.kz);
        }
        const int position = placed->FindMemberLabel(each.Label);
        group.Redundant = (leg.*redundant)(position + 1);
        group.TwoLX = 1;
        config.AddMemberGroupCopy(&group);
    }
}

} // namespace

void CComponentConfiguration::CopyBody(CBody* body)
{
    CConfig* config = GeneratedConfig;
    if (!config || !body) return;
    // The body's records go into the configuration at once: room for all of
    // them is made first, so the record lists grow without moving.
    config->Joints.Reserve(config->Joints.Count() + body->Joints.Count());
    config->Members.Reserve(config->Members.Count() + body->Members.Count());
    config->MemberMap.reserve(config->MemberMap.size() + body->MemberMap.size());
    config->MemberGroupMap.reserve(config->MemberGroupMap.size() + body->MemberGroupMap.size());
    // Their memory too is taken from the record pools at once.
    const ReservedRecordSlots<CJoint> jointSlots(static_cast<std::size_t>(body->Joints.Count()));
    const ReservedRecordSlots<CMember> memberSlots(static_cast<std::size_t>(body->Members.Count()));
    config->JointIndex.reserve(body->JointIndex.size());
    // The joint records are made on several threads, each in the slot a single
    // loop would have given it (a joint with a missing coordinate makes none
    // and takes no slot), and appended in order on this one.
    const int jointCount = body->Joints.Count();
    std::vector<int> jointSlotAt(static_cast<std::size_t>(jointCount) + 1, 0);
    for (int i = 1; i <= jointCount; ++i) {
        const CJoint& joint = *body->Joints.Get(i);
        const bool made = !IsMissing(joint.X) && !IsMissing(joint.Y) && !IsMissing(joint.Z);
        jointSlotAt[static_cast<std::size_t>(i)] = jointSlotAt[static_cast<std::size_t>(i - 1)] + (made ? 1 : 0);
    }
    std::vector<std::unique_ptr<CJoint>> jointCopies(static_cast<std::size_t>(jointCount));
    void** jointSlotRun =
        TakeReservedRecordSlots<CJoint>(static_cast<std::size_t>(jointSlotAt[static_cast<std::size_t>(jointCount)]));
    ForEachItemRun(jointCount, kJointsPerCopyJob, [&](int first, int last) {
        const RecordSlotsForThread<CJoint> use(
            jointSlotRun ? jointSlotRun + jointSlotAt[static_cast<std::size_t>(first - 1)] : nullptr,
            jointSlotRun ? jointSlotRun + jointSlotAt[static_cast<std::size_t>(last)] : nullptr);
        for (int i = first; i <= last; ++i) {
            const CJoint& joint = *body->Joints.Get(i);
            auto copy = CConfig::MakeNewJoint(joint.Joint, joint.X, joint.Y, joint.Z);
            // The status goes along: a joint the body made up for a label no
            // line defines stays marked as such in every configuration.
            if (copy) copy->CoordinateStatus = joint.CoordinateStatus;
            jointCopies[static_cast<std::size_t>(i - 1)] = std::move(copy);
        }
    });
    for (std::unique_ptr<CJoint>& copy : jointCopies)
        if (copy) config->AppendNewJoint(std::move(copy));
    for (const auto& plate : body->Plates) config->AddPlateCopy(plate.get());
    // The member records are made on several threads, each in the slot a
    // single loop would have given it, and appended in order on this one.
    const int memberCount = body->Members.Count();
    std::vector<std::unique_ptr<CMember>> copies(static_cast<std::size_t>(memberCount));
    // Whether each copy has the label of the copy before it, found on the
    // threads too (the first one is compared on this thread, with whatever the
    // configuration held before).
    std::vector<char> sameLabelAsLast(static_cast<std::size_t>(memberCount), 0);
    void** slots = TakeReservedRecordSlots<CMember>(static_cast<std::size_t>(memberCount));
    ForEachItemRun(memberCount, kMembersPerCopyJob, [&](int first, int last) {
        const RecordSlotsForThread<CMember> use(slots ? slots + (first - 1) : nullptr, slots ? slots + last : nullptr);
        for (int i = first; i <= last; ++i) {
            const CMember& member = *body->Members.Get(i);
            auto copy = std::make_unique<CMember>();
            CConfig::SetNewMemberValues(*copy, member.Member, 15, member.PS, member.JtA, member.RelA, member.JtB,
                                        member.RelB, member.Beta, member.Temp, member.IT);
            copy->BodyNumber = member.BodyNumber != 0 ? member.BodyNumber : body->BodyNumber;
            copies[static_cast<std::size_t>(i - 1)] = std::move(copy);
            if (i > 1)
                sameLabelAsLast[static_cast<std::size_t>(i - 1)] =
                    SameMemberLabel(body->Members.Get(i - 1)->Member, member.Member) ? 1 : 0;
        }
    });
    for (int i = 1; i <= memberCount; ++i) {
        std::unique_ptr<CMember>& copy = copies[static_cast<std::size_t>(i - 1)];
        if (i == 1)
            config->AppendNewMember(std::move(copy));
        else
            config->AppendNewMember(std::move(copy), sameLabelAsLast[static_cast<std::size_t>(i - 1)] != 0);
    }
    for (const auto& group : body->MemberGroups) config->AddMemberGroupCopy(group.get());
    for (const auto& load : body->JointLoads) config->AddJointLoadCopy(load.get());
    for (const auto& load : body->VStringLoads) config->AddVStringLoadCopy(load.get());
    for (const auto& support : body->Supports) config->AddSupportCopy(support.get());
    for (const auto& ladder : body->Ladders) config->AddLadderCopy(ladder.get());
    for (const auto& platform : body->Platforms) config->AddPlatformCopy(platform.get());
    for (const auto& panel : body->WindPanels) config->AddWindPanelCopy(panel.get());
}

bool CLeg::Generate(int quadrant, CConfig* config)
{
    FootJoint = nullptr;
    GenerationFailure.clear();
    if (!config || !TopJoint || !SlopeJoint || !LeftDiagonalJoint || !RightDiagonalJoint) return false;
    const CJoint& c = *TopJoint;
    const CJoint& s = *SlopeJoint;
    const CJoint& a = *LeftDiagonalJoint;

    const double dz = s.Z - c.Z;
    const double dy = s.Y - c.Y;
    GenerationValues[0] = dy != 0.0 ? std::fabs(dz / dy) : kMissingValue;
    GenerationValues[1] = std::max(std::fabs(c.X - a.X), std::fabs(c.Y - a.Y));

    const double h = TopHeight + Height + BottomHeight;
    // The foot lies h below the top joint on the line from the slope joint
    // through it: a slope joint level with the top joint gives no such line, and
    // a leg without height no members of any length.
    const auto fail = [&](const std::string& why) {
        GenerationFailure = why;
        ShowMessage("Leg %s in quadrant %d cannot be generated: %s.", Leg.c_str(), quadrant, why.c_str());
        return false;
    };
    if (dz == 0.0)
        return fail(Format("its slope joint %d is level with its top joint %d", static_cast<int>(s.Joint),
                           static_cast<int>(c.Joint)));
    if (!(h != 0.0) || !std::isfinite(h)) return fail("its height is 0");
    const double foot[3] = {c.X - (s.X - c.X) / dz * h, c.Y - (s.Y - c.Y) / dz * h, c.Z - h};
    for (double v : foot)
        if (!std::isfinite(v) || IsMissing(v)) return fail("its foot lies beyond any place");
    FootJoint = config->AddJoint(0, foot[0], foot[1], foot[2]);
    if (!FootJoint) return false;

    AddMainMembers(config);
    AddSupport(config);
    AddWindPanels(config);
    AddLegPatternMembers(config);
    AddDiagonalPatternMembers(config);
    return true;
}

void CLeg::AddMainMembers(CConfig* config)
{
    if (!config || !TopJoint || !SlopeJoint || !LeftDiagonalJoint || !RightDiagonalJoint || !FootJoint) return;

    const std::string legLabel = Leg + "_L";
    AddLegMember(*config, legLabel, *TopJoint, *FootJoint);
    CMemberGroup group;
    group.MemberGroup = legLabel;
    group.MType = -3;
    if (LegSection) group.SectionName = LegSection->Description;
    if (Material) group.Mat = Material->Mat;
    group.OLeg = 0;
    group.Holes = TensionHoles;
    group.BoltCount = BoltCount;
    group.Bolt = BoltType;
    group.ShearPlanes = BoltShearPlanes;
    group.BearingSurfaces = BoltBearingSurfaces;
    group.Kx = 0.0;
    group.Kz = 0.0;
    config->AddMemberGroupCopy(&group);

    const double legSpan = 1.0 / (BracePoints + 1.0);
    const double diagonalSpan = 1.0 / (DiagonalBracePoints + 1.0);
    double kx = std::max(legSpan, diagonalSpan);
    const double kz = std::min(legSpan, diagonalSpan);
    if (DiagonalStaggerFactor && BracePoints != DiagonalBracePoints) kx *= 1.2;

    const std::string diagonalLabel = Leg + "_D";
    AddLegMember(*config, diagonalLabel, *LeftDiagonalJoint, *FootJoint);
    AddLegMember(*config, diagonalLabel, *RightDiagonalJoint, *FootJoint);
    group.MemberGroup = diagonalLabel;
    group.MType = 6;
    if (DiagonalSection) group.SectionName = DiagonalSection->Description;
    if (DiagonalMaterial) group.Mat = DiagonalMaterial->Mat;
    group.Holes = DiagonalTensionHoles;
    group.BoltCount = DiagonalBoltCount;
    group.Bolt = DiagonalBoltType;
    group.ShearPlanes = DiagonalBoltShearPlanes;
    group.BearingSurfaces = DiagonalBoltBearingSurfaces;
    group.Kx = kx;
    group.Kz = kz;
    config->AddMemberGroupCopy(&group);
}

void CLeg::AddSupport(CConfig* config)
{
    if (!config || !FootJoint) return;
    const bool frame = config->Model && config->Model->Analysis == AnalysisType::Frame;
    config->AddSupport(FootJoint->Joint, frame ? CSupport::kFixed : CSupport::kPin);
}

void CLeg::AddWindPanels(CConfig* config)
{
    if (!config || !TopJoint || !LeftDiagonalJoint || !RightDiagonalJoint || !FootJoint) return;
    const CJoint& c = *TopJoint;
    const CJoint& f = *FootJoint;
    const std::uint16_t loadJoints[8] = {c.Joint, f.Joint, 0, 0, 0, 0, 0, 0};

    // Only faces whose outward side looks along +X or +Y take wind panels.
    const auto addPanels = [&](const CJoint& face, const dblPoint3D& normal) {
        const std::uint16_t panelJoints[4] = {face.Joint, c.Joint, f.Joint, 0};
        if (face.Y >= 0.0 && c.Y >= 0.0 && f.Y >= 0.0 && normal.y > 0.0)
            config->AddWindPanel(panelJoints, kLegPanelInclusion, 0, kLegPanelWaf[0], kLegPanelWaf[1],
                                 kLegPanelWaf[2], loadJoints);
        if (face.X >= 0.0 && c.X >= 0.0 && f.X >= 0.0 && normal.x > 0.0)
            config->AddWindPanel(panelJoints, kLegPanelInclusion, 1, kLegPanelWaf[0], kLegPanelWaf[1],
                                 kLegPanelWaf[2], loadJoints);
    };
    dblPoint3D normal;
    CrossProduct(normal, Minus(*LeftDiagonalJoint, c), Minus(f, c));
    addPanels(*LeftDiagonalJoint, normal);
    CrossProduct(normal, Minus(f, c), Minus(*RightDiagonalJoint, c));
    addPanels(*RightDiagonalJoint, normal);
}

void CLeg::AddLegPatternMembers(CConfig* config)
{
    if (!config || !TopJoint || !LeftDiagonalJoint || !RightDiagonalJoint || !FootJoint) return;
    AddPatternMembers(*this, *config, LegPatternName(Pattern), BracePoints, &CLeg::GetLegRedundant);
}

void CLeg::AddDiagonalPatternMembers(CConfig* config)
{
    if (!config || !TopJoint || !LeftDiagonalJoint || !RightDiagonalJoint || !FootJoint) return;
    AddPatternMembers(*this, *config, DiagonalPatternName(DiagonalPattern), DiagonalBracePoints,
                      &CLeg::GetDiagonalRedundant);
}

std::string CLeg::GetLegRedundant(int n) const
{
    return n >= 1 && n <= static_cast<int>(Redundant.size()) ? Redundant[static_cast<std::size_t>(n - 1)] : "Def";
}

std::string CLeg::GetDiagonalRedundant(int n) const
{
    return n >= 1 && n <= static_cast<int>(DiagonalRedundant.size()) ? DiagonalRedundant[static_cast<std::size_t>(n - 1)]
                                                                      : "Def";
}
