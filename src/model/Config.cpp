/*
 * Fills, copies, searches and empties the element lists of one configuration. Records enter a list
 * through the adders, which then enter the new place in an index table or the new pointer in a
 * label map, so the lists own the records and the tables only follow them. The leg finders and the
 * weight summary read joints, members and their group pointers, and so give results only once
 * generation has bound those. Releasing the elements also clears the analysis results, which
 * reaches into the borrowed model when one is set.
 */
#include "model/Config.h"

#include "model/Body.h"
#include "model/LimitCurves.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "model/RecordCount.h"
#include "model/RecordPool.h"
#include "model/ReferenceData.h"
#include "model/Services.h"

#include <algorithm>
#include <cmath>

// Assigning a fresh value resets a record that is used again. The same record is returned by
// reference, so the call can stand inside an expression.
CombinedStressStruct& InitFrameStressRatios(CombinedStressStruct& record)
{
    record = CombinedStressStruct{};
    return record;
}

// Slots opened by growth hold 0, which means no record because the lists count from 1. Storing
// label 5 in an empty table makes six slots, with 0 to 4 left at 0. A label stored twice keeps the
// later index. The table is 16 bits wide, so an index must not exceed 65535.
void SetIndexTableEntry(std::vector<std::uint16_t>& table, std::uint16_t label, int index)
{
    if (table.size() <= label) table.resize(static_cast<std::size_t>(label) + 1, 0);
    table[label] = static_cast<std::uint16_t>(index);
}

CConfig::CConfig() = default;

CConfig::~CConfig()
{
    // Runs while the lists and maps still exist. Model must be null or still alive here, because
    // clearing the results writes to it.
    ReleaseElements();
}

void CConfig::ReleaseElements()
{
    LogMessage("Memory - begin deleting memory for config %d", ConfigNumber);
    // Each list is emptied together with the table or map that refers to it, so no lookup can
    // return an index or pointer to a freed record.
    Joints.Clear();
    JointIndex.clear();
    WireAttachments.Clear();
    MemberMap.clear();
    MemberGroupMap.clear();
    // Members and groups hold results and curves: release them after the maps.
    Members.Clear();
    Plates.Clear();
    MemberGroups.Clear();
    Supports.Clear();
    SupportIndex.clear();
    Ladders.Clear();
    Platforms.Clear();
    JointLoads.Clear();
    JointLoadIndex.clear();
    VStringLoads.Clear();
    WireLoads.Clear();
    WindAreas.Clear();
    WindAreaIndex.clear();
    WindPanels.Clear();
    Capacities.Clear();
    // Members is already empty at this point, so the per-member clearing in this call has nothing
    // to visit; what it still empties are the configuration's own results and the model's output.
    ClearAnalysisResults();
    Generated = 0;
    LogMessage("Memory - end deleting memory for config %d", ConfigNumber);
}

// The table and the highest label are kept in step here. The highest label only rises, which is
// what lets AppendNewJoint number new joints from it.
void CConfig::IndexJoint(std::uint16_t label, int index)
{
    SetIndexTableEntry(JointIndex, label, index);
    HighestJointLabel = std::max(HighestJointLabel, label);
}

// ---------------------------------------------------------------- value and copy adders

CJoint* CConfig::AddJoint(std::uint16_t label, double x, double y, double z)
{
    // Null comes back when a coordinate is missing, and nothing is appended then.
    return AppendNewJoint(MakeNewJoint(label, x, y, z));
}

// Static and free of configuration state, so it can run on other threads; everything that depends
// on the order of joints waits for AppendNewJoint.
std::unique_ptr<CJoint> CConfig::MakeNewJoint(std::uint16_t label, double x, double y, double z)
{
    if (IsMissing(x) || IsMissing(y) || IsMissing(z)) return nullptr;
    auto joint = std::make_unique<CJoint>();
    joint->Joint = label;
    joint->X = x;
    joint->Y = y;
    joint->Z = z;
    joint->ICD = 4;
    joint->FullyDefined = 1;
    return joint;
}

CJoint* CConfig::AppendNewJoint(std::unique_ptr<CJoint> joint)
{
    if (!joint) return nullptr;
    // One above the highest label cannot clash with a joint already indexed: with 120 as the
    // highest, the new joint becomes 121 and the next one 122.
    if (joint->Joint == 0) joint->Joint = static_cast<std::uint16_t>(HighestJointLabel + 1);
    // Taken before ownership moves into Joints. The list holds pointers, so the record itself
    // stays where it is when the list grows.
    CJoint* added = joint.get();
    IndexJoint(added->Joint, AppendRecord(Joints, std::move(joint), "joint"));
    return added;
}

// Only the joint labels are carried over; the other fields of the copy keep their defaults.
void CConfig::AddPlateCopy(const CPlate* plate)
{
    if (!plate) return;
    auto copy = std::make_unique<CPlate>();
    std::copy(std::begin(plate->Plate), std::end(plate->Plate), std::begin(copy->Plate));
    AppendRecord(Plates, std::move(copy), "plate");
}

void CConfig::AddMemberGroupCopy(const CMemberGroup* group)
{
    // The first group of a label stays and later ones are ignored, so members that already point
    // to it are not disturbed and the list gets no second group of that label from here.
    if (!group || MemberGroupMap.contains(group->MemberGroup)) return;
    auto copy = std::make_unique<CMemberGroup>(*group);
    // The copy resolves its own references in the configuration it joins.
    copy->Section = nullptr;
    copy->Material = nullptr;
    copy->DesignProfile = nullptr;
    copy->Capacity = nullptr;
    // Braced lengths are worked out again from the configuration's own bracing.
    copy->BracedLengthX = 0.0;
    copy->BracedLengthZ = 0.0;
    copy->BracedLengthStatus = 0;
    copy->CrossingOffset = 0.0;
    CMemberGroup* added = copy.get();
    AppendRecord(MemberGroups, std::move(copy), "member group");
    MemberGroupMap[added->MemberGroup] = added;
    // The two flags are only raised here, so one such group is enough to set them for the whole
    // configuration.
    if (added->TO) HasTensionOnlyGroup = 1;
    if (!added->IsPrimary()) HasSecondaryGroup = 1;
}

void CConfig::AddSupportCopy(const CSupport* support)
{
    if (!support) return;
    auto copy = std::make_unique<CSupport>(*support);
    // Read before the move, since copy is null once the list has taken it. With two supports on
    // one joint both stay in the list, and the index table leads to the later one.
    const std::uint16_t joint = copy->Support;
    SetIndexTableEntry(SupportIndex, joint, AppendRecord(Supports, std::move(copy), "support"));
}

void CConfig::AddLadderCopy(const CLadder* ladder)
{
    if (ladder) AppendRecord(Ladders, std::make_unique<CLadder>(*ladder), "ladder");
}

void CConfig::AddPlatformCopy(const CPlatform* platform)
{
    if (platform) AppendRecord(Platforms, std::make_unique<CPlatform>(*platform), "platform");
}

void CConfig::AddJointLoadCopy(const CJointLoad* load)
{
    if (!load) return;
    auto copy = std::make_unique<CJointLoad>(*load);
    // As with supports, the joint is read before the move, and the table ends up at the last load
    // copied for that joint.
    const std::uint16_t joint = copy->Joint;
    SetIndexTableEntry(JointLoadIndex, joint, AppendRecord(JointLoads, std::move(copy), "joint load"));
}

void CConfig::AddVStringLoadCopy(const CVStringLoad* load)
{
    if (!load) return;
    // Built field by field rather than by copying the whole record, so a field not named below
    // starts at its default. A new input field has to be added here to reach the copy.
    auto copy = std::make_unique<CVStringLoad>();
    copy->SourceLine = load->SourceLine;
    copy->VStringLoad = load->VStringLoad;
    copy->Jnt1 = load->Jnt1;
    copy->Jnt2 = load->Jnt2;
    copy->Angle = load->Angle;
    copy->H = load->H;
    copy->PX = load->PX;
    copy->PY = load->PY;
    copy->PZ = load->PZ;
    std::copy(std::begin(load->Inc), std::end(load->Inc), std::begin(copy->Inc));
    AppendRecord(VStringLoads, std::move(copy), "V-string load");
}

void CConfig::AddWindPanelCopy(const CWindPanel* panel)
{
    if (panel) AppendRecord(WindPanels, std::make_unique<CWindPanel>(*panel), "wind panel");
}

// ---------------------------------------------------------------- the lists as read

namespace {

// Copies every record of one list, in order, each a copy of the record's own
// fields (the working data of generation and the analysis stays behind).
template <class T>
void CopyReadRecords(const CModelArray<T>& from, CModelArray<T>& to)
{
    // A null record is passed on as null, so that places in the copy match those in the source and
    // a copied index table still fits.
    to.Reserve(from.Count());
    for (const auto& record : from) to.Add(record ? std::make_unique<T>(*record) : nullptr);
}

} // namespace

void CBody::KeepReadLists()
{
    // The lists, tables and flags a rebuild after an edit takes over
    // (MoveElementList): the tables of places are copied, the label maps made
    // again over the copies as the lines' reader makes them.
    auto kept = std::make_unique<CConfig>();
    // Model is left null in the copy, so destroying it later does not clear the model's analysis
    // output.
    kept->Name = Name;
    // The joint and member records take their memory from the pools at once.
    const ReservedRecordSlots<CJoint> jointSlots(static_cast<std::size_t>(Joints.Count()));
    const ReservedRecordSlots<CMember> memberSlots(static_cast<std::size_t>(Members.Count()));
    CopyReadRecords(Joints, kept->Joints);
    // The table holds places, not pointers, and the copied list has the same order, so it can be
    // taken as it is. The label maps hold pointers into this body's own records and would lead out
    // of the copy.
    kept->JointIndex = JointIndex;
    kept->HighestJointLabel = HighestJointLabel;
    CopyReadRecords(WireAttachments, kept->WireAttachments);
    CopyReadRecords(Members, kept->Members);
    kept->MemberMap.reserve(MemberMap.size());
    // try_emplace leaves an existing entry alone, so the first member of a label wins.
    for (const auto& member : kept->Members)
        if (member) kept->MemberMap.try_emplace(member->Member, member.get());
    kept->HasIT = HasIT;
    kept->HasTemp = HasTemp;
    CopyReadRecords(Plates, kept->Plates);
    CopyReadRecords(MemberGroups, kept->MemberGroups);
    // Plain assignment lets the last group of a label win, the opposite of the member map above.
    for (const auto& group : kept->MemberGroups)
        if (group) kept->MemberGroupMap[group->MemberGroup] = group.get();
    kept->HasTensionOnlyGroup = HasTensionOnlyGroup;
    kept->HasSecondaryGroup = HasSecondaryGroup;
    CopyReadRecords(WindPanels, kept->WindPanels);
    CopyReadRecords(Supports, kept->Supports);
    kept->SupportIndex = SupportIndex;
    CopyReadRecords(Ladders, kept->Ladders);
    CopyReadRecords(Platforms, kept->Platforms);
    // Assigned only when the copy is complete: an exception on the way leaves the earlier
    // ReadLists as it was. A second call replaces the earlier copy.
    ReadLists = std::move(kept);
}

// ---------------------------------------------------------------- lookups

CMember* CConfig::FindMember(const std::string& label, std::uint16_t jtA, std::uint16_t jtB) const
{
    // The ends must match in the given order: a member from 10 to 20 is not found when asked for
    // as 20 to 10. The joint numbers are compared first, which spares most text comparisons.
    for (const auto& member : Members)
        if (member->JtA == jtA && member->JtB == jtB && member->Member == label) return member.get();
    return nullptr;
}

void CConfig::GetMemberGroupLabels(StringList& labels) const
{
    // Appends without emptying labels first, so a caller can gather the groups of several
    // configurations in one list.
    for (const auto& group : MemberGroups) labels.push_back(group->MemberGroup);
}

CMemberGroup* CConfig::FindMemberGroup(const std::string& label) const
{
    const auto it = MemberGroupMap.find(label);
    return it != MemberGroupMap.end() ? it->second : nullptr;
}

CJoint* CConfig::FindJointByLine(const std::string& line) const
{
    // The text must match exactly, and among equal lines the first in joint order is returned.
    for (const auto& joint : Joints)
        if (joint->SourceLine == line) return joint.get();
    return nullptr;
}

CWireAttachment* CConfig::FindWireAttachment(const std::string& label) const
{
    for (const auto& attachment : WireAttachments)
        if (attachment->WireAttachment == label) return attachment.get();
    return nullptr;
}

CMemberGroup* CConfig::FindMemberGroupByLine(const std::string& line) const
{
    for (const auto& group : MemberGroups)
        if (group->SourceLine == line) return group.get();
    return nullptr;
}

// Materials, sections and design profiles belong to the model; a configuration without one finds
// none.
CMaterial* CConfig::GetMaterial(std::uint16_t number) const { return Model ? Model->GetMaterial(number) : nullptr; }

CSectionV9* CConfig::FindSection(const std::string& description) const
{
    return Model ? Model->FindSection(description) : nullptr;
}

CMemberDesignProfile* CConfig::FindDesignProfile(const std::string& name) const
{
    return Model ? Model->FindDesignProfile(name) : nullptr;
}

// ---------------------------------------------------------------- leg joint finders

namespace {

constexpr double kLegTolerance = 0.01; // feet

// The comparisons are strict, so a joint on an axis plane, with X or Y equal to 0, is in no
// quadrant.
bool InQuadrant(const CJoint& joint, int quadrant)
{
    switch (quadrant) {
    case 1: return joint.X < 0.0 && joint.Y > 0.0;
    case 2: return joint.X > 0.0 && joint.Y > 0.0;
    case 3: return joint.X > 0.0 && joint.Y < 0.0;
    case 4: return joint.X < 0.0 && joint.Y < 0.0;
    default: return false;
    }
}

} // namespace

CJoint* CConfig::FindLegCornerJoint(int quadrant, std::uint16_t label) const
{
    // A label given by the record settles the matter: if no such joint exists the result is null,
    // and no search is made in its place.
    if (label != 0) return GetJoint(label);
    CJoint* lowest = nullptr;
    for (const auto& joint : Joints) {
        // Keeps joints with PS set that stand on a plan diagonal. At X -10, a Y of 10.005 passes
        // and a Y of 10.02 does not.
        if (!joint->PS || std::fabs(std::fabs(joint->X) - std::fabs(joint->Y)) >= kLegTolerance) continue;
        if (!InQuadrant(*joint, quadrant)) continue;
        // Of several joints at the same lowest Z, the first in joint order is kept.
        if (!lowest || joint->Z < lowest->Z) lowest = joint.get();
    }
    return lowest;
}

CJoint* CConfig::FindLegSlopeJoint(int quadrant, const CJoint* corner, std::uint16_t label) const
{
    if (label != 0) return GetJoint(label);
    // The search walks the corner's member list, so joint connectivity must have been built and
    // members bound to their groups; without them the result is null.
    if (!corner || !corner->ConnectedMembers) return nullptr;
    for (const auto& member : *corner->ConnectedMembers) {
        if (!member || !member->MemberGroup || !member->MemberGroup->IsPrimary()) continue;
        const CJoint* a = GetJoint(member->JtA);
        const CJoint* b = GetJoint(member->JtB);
        if (!a || !b) continue;
        // Compared by address, so corner must be a joint of this configuration and not an equal
        // one from another.
        const CJoint* other = a == corner ? b : b == corner ? a : nullptr;
        if (!other) continue;
        const double x = other->X;
        const double y = other->Y;
        const double dx = x - corner->X;
        const double dy = y - corner->Y;
        // Stays true for a quadrant outside 1 to 4, where no diagonal is tested.
        bool accept = true;
        // The far end must lie on the leg's diagonal plane and the member must run within it. From
        // a corner at (-10, 10), an end at (-8, 8) gives 0 for both sums and is accepted; one at
        // (-8, 10) gives 2 and is refused. Z is not tested, so the member may go up or down.
        if (quadrant == 1 || quadrant == 3)
            accept = std::fabs(x + y) <= kLegTolerance && std::fabs(dx + dy) <= kLegTolerance;
        else if (quadrant == 2 || quadrant == 4)
            accept = std::fabs(x - y) <= kLegTolerance && std::fabs(dx - dy) <= kLegTolerance;
        if (accept) return const_cast<CJoint*>(other);
    }
    return nullptr;
}

namespace {

// Face joints lie level with the corner on a face centre line: one coordinate
// exactly 0, the other of the given sign and within tolerance of the corner's.
CJoint* FindFaceJoint(const CModelArray<CJoint>& joints, const CJoint& corner, bool zeroX, int sign)
{
    // The first match in joint order is returned. For a corner at (-10, 10, 50) with zeroX set and
    // sign +1, a joint at (0, 10, 50) matches, while one at (0.001, 10, 50) does not, because the
    // zero is tested exactly.
    for (const auto& joint : joints) {
        if (std::fabs(joint->Z - corner.Z) >= kLegTolerance) continue;
        if (zeroX) {
            if (joint->X == 0.0 && joint->Y * sign > 0.0 && std::fabs(joint->Y - corner.Y) < kLegTolerance)
                return joint.get();
        } else {
            if (joint->Y == 0.0 && joint->X * sign > 0.0 && std::fabs(joint->X - corner.X) < kLegTolerance)
                return joint.get();
        }
    }
    return nullptr;
}

} // namespace

CJoint* CConfig::FindLegFaceJointA(int quadrant, const CJoint* corner, std::uint16_t label) const
{
    if (label != 0) return GetJoint(label);
    if (!corner) return nullptr;
    // Seen from above with X to the right and Y up, this is the face centre line next to the
    // corner going clockwise: +Y for quadrant 1, then +X, -Y and -X.
    switch (quadrant) {
    case 1: return FindFaceJoint(Joints, *corner, true, +1);
    case 2: return FindFaceJoint(Joints, *corner, false, +1);
    case 3: return FindFaceJoint(Joints, *corner, true, -1);
    case 4: return FindFaceJoint(Joints, *corner, false, -1);
    default: return nullptr;
    }
}

CJoint* CConfig::FindLegFaceJointB(int quadrant, const CJoint* corner, std::uint16_t label) const
{
    if (label != 0) return GetJoint(label);
    if (!corner) return nullptr;
    // The neighbouring centre line going anticlockwise. Adjacent legs share a face joint: quadrant
    // 1 finds as A what quadrant 2 finds as B, both on +Y, when their corners are level and
    // equally far out.
    switch (quadrant) {
    case 1: return FindFaceJoint(Joints, *corner, false, -1);
    case 2: return FindFaceJoint(Joints, *corner, true, +1);
    case 3: return FindFaceJoint(Joints, *corner, false, +1);
    case 4: return FindFaceJoint(Joints, *corner, true, -1);
    default: return nullptr;
    }
}

// ---------------------------------------------------------------- other operations

void CConfig::AssignLimitCurves()
{
    CLimitCurves* curves = GetLimitCurves();
    if (!curves) return;
    for (const auto& group : MemberGroups) {
        // A group with curve number 0 is passed over, and whatever curve it already has stays.
        if (group->LimitCurve == 0) continue;
        std::vector<const CurvePoint*> catalogue;
        curves->GetCurvePoints(group->LimitCurve, catalogue);
        std::vector<LimitCurvePoint> points;
        points.reserve(catalogue.size());
        // Points are numbered from 1 in catalogue order; the size is read before the point is
        // added, so the first gets 0 + 1.
        for (const CurvePoint* point : catalogue)
            points.push_back({static_cast<int>(points.size()) + 1, point->load, point->displacement});
        group->SetLimitCurve(points);
    }
}

void CConfig::ClearAnalysisResults()
{
    LogMessage("Memory - begin deleting analysis memory for config %d", ConfigNumber);
    Reactions.Clear();
    Displacements.Clear();
    Equilibrium.Clear();
    // A new analysis starts with empty load histories and CVA counts, so that a
    // second limit run does not extend the first one's curves.
    ClearLimitHistories();
    for (const auto& member : Members) {
        member->ClearResults();
        member->CVACount = 0;
    }
    CVAList.clear();
    // This output belongs to the model, not to one configuration, so clearing any configuration
    // that has a model empties it.
    if (Model) Model->AnalysisOutput.clear();
    LogMessage("Memory - end deleting analysis memory for config %d", ConfigNumber);
}

void CConfig::ClearLimitHistories()
{
    // The deflections and the members' histories grow together over the limit runs and are dropped
    // together, so that neither keeps runs the other has lost.
    LimitDeflections.Clear();
    for (const auto& member : Members) member->LimitHistory.reset();
}

void CConfig::SumWeightBySection(std::vector<std::unique_ptr<SectionWeightRow>>& rows) const
{
    // Totals are added to rows already present, so calling this for several configurations with
    // the same rows gives one combined bill.
    for (const auto& member : Members) {
        const CMemberGroup* group = member->MemberGroup;
        // A member whose group, section or material is not resolved is left out of the totals.
        if (!group || !group->Section || !group->Material) continue;
        const std::string& description = group->Section->Description;
        const double fy = group->Material->Fy;
        // Section and yield strength together make a row. Two members of 10 and 12 feet with the
        // same section and Fy 50 share a row of 22 feet; the same section with Fy 36 gets its own.
        // Fy is compared exactly.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
            return r->Fy == fy && r->Description == description;
        });
        if (row == rows.end()) {
            auto added = std::make_unique<SectionWeightRow>();
            added->Description = description;
            added->Fy = fy;
            rows.push_back(std::move(added));
            // push_back may have moved the rows, which makes the old iterator invalid, so it is
            // taken again at the new last row.
            row = rows.end() - 1;
        }
        (*row)->TotalLength += member->Length;
        (*row)->TotalWeight += member->Weight;
    }
}
