// The main view's Details picks: what lies under the mouse in each detail
// mode, the clicks that fix the first item of a measurement, the edit pane's
// Ctrl + click selection.

#include "view/DetailsPicks.h"

#include "analysis/ResultData.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "view/PlotBuilder.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// One negative coordinate is enough; the right and lower edges are not tested here.
bool Outside(DevicePoint p) { return p.x < 0 || p.y < 0; }

// Picks holds untyped pointers, so the slot decides the cast: 0 and 1 hold joints, 4 and 5
// members. In each pair the lower slot is the item fixed by a click and the higher one the item
// last found under the mouse.
const CJoint* AsJoint(const void* p) { return static_cast<const CJoint*>(p); }
const CMember* AsMember(const void* p) { return static_cast<const CMember*>(p); }

std::string MemberPickText(const CMember& m) { return Format("%s (%d,%d)", m.Member.c_str(), m.JtA, m.JtB); }

// The member's joints A and B in the configuration: both null without a
// configuration or member, either null when the configuration lacks it.
std::pair<const CJoint*, const CJoint*> MemberEnds(const CConfig* config, const CMember* member)
{
    if (!config || !member) return {nullptr, nullptr};
    return {config->GetJoint(member->JtA), config->GetJoint(member->JtB)};
}

// Where a point of the member lies along it, as a fraction of its length from
// joint A; a member without length has its point at its first end.
float FractionAlong(const CMember& member, const CJoint& a, const DetailsPoint& point)
{
    return static_cast<float>(member.Length > 0.0 ? JointPointDistance(a, point) / member.Length : 0.0);
}

} // namespace

bool CDetailsPicks::IsModelLoaded() const
{
    // view_ refers to the view's own pointer, which is read afresh at each call, so a replaced
    // model is seen at once.
    const CModelData* model = *view_.model;
    return model && model->BodyCount() > 0;
}

bool CDetailsPicks::HasResults() const
{
    const CModelData* model = *view_.model;
    return model && model->ResultsValid != 0;
}

CConfig* CDetailsPicks::GetCurrentConfig() const { return ShownConfig(*view_.model, *view_.config); }

void CDetailsPicks::SendDetails(const StringList& lines)
{
    // An empty list is not sent, so a report with nothing to say leaves the pane's present lines
    // standing. Emptying the pane is the job of ClearDetailsLines.
    if (!lines.empty() && DetailsSink) DetailsSink(lines);
}

void CDetailsPicks::ClearDetailsLines()
{
    if (DetailsSink) DetailsSink({});
}

Vertex* CDetailsPicks::JointVertex(const CJoint& joint) const
{
    // Joint coordinates times 12 are plot inches; they are narrowed to float because plot vertices
    // are added with float coordinates.
    return plot_.FindVertex(static_cast<float>(joint.X * 12), static_cast<float>(joint.Y * 12),
                            static_cast<float>(joint.Z * 12));
}

// On a miss it returns before touching the highlight, so the vertex highlighted earlier stays so.
CJoint* CDetailsPicks::FindJointAt(DevicePoint p, bool highlight)
{
    if (!IsModelLoaded()) return nullptr;
    Vertex* v = plot_.FindNearestVertex(p);
    // The nearest vertex decides: an envelope vertex carries no joint.
    if (!v || !v->source) return nullptr;
    if (highlight) plot_.HighlightVertex(v);
    return const_cast<CJoint*>(static_cast<const CJoint*>(v->source));
}

const CJoint* CDetailsPicks::PickJointAt(DevicePoint p)
{
    Vertex* v = plot_.FindNearestVertex(p, true);
    // Unlike FindJointAt, this passes a miss on as null, the same call MouseLeave makes, and the
    // text below is emptied as well.
    plot_.HighlightVertex(v);
    const auto* joint = v ? static_cast<const CJoint*>(v->source) : nullptr;
    PickText = joint ? Format("%d", joint->Joint) : std::string();
    if (joint) ShowJointDetails(joint);
    return joint;
}

CMember* CDetailsPicks::FindMemberAt(DevicePoint p, bool highlight)
{
    if (!IsModelLoaded()) return nullptr;
    C3DLine* line = plot_.FindNearestLine(p);
    // Envelope lines carry no member, so when one of them is nearest the result is null, even if a
    // member lies close behind it.
    if (!line || !line->member) return nullptr;
    if (highlight) plot_.SelectLine(line);
    return const_cast<CMember*>(static_cast<const CMember*>(line->member));
}

void CDetailsPicks::HighlightMemberGroup(const CMember* member)
{
    // A null member leaves the present selection alone.
    if (!member) return;
    const CMemberGroup* group = member->MemberGroup;
    std::vector<C3DLine*> wanted;
    // With a filled group, the members that have a line in the plot are selected together; without
    // one, only the given member is.
    if (group && group->Members && !group->Members->empty()) {
        for (const CMember* m : *group->Members)
            if (C3DLine* line = plot_.FindMemberLine(m)) wanted.push_back(line);
    } else if (C3DLine* line = plot_.FindMemberLine(member)) {
        wanted.push_back(line);
    }
    plot_.SetSelectedLines(std::move(wanted));
}

// Works on the screen first: the mouse is projected onto the drawn segment, and the share of its
// length is carried over to the member in space. On a 200 pixel segment a projection of 50 gives m
// = 0.25, so a member of length 20 gets t = 5, measured from joint A.
std::optional<DetailsPoint> CDetailsPicks::GetMemberPointAt(DevicePoint p, const CMember* member) const
{
    const auto [a, b] = MemberEnds(GetCurrentConfig(), member);
    if (!a || !b) return std::nullopt;
    const Vertex* va = JointVertex(*a);
    const Vertex* vb = JointVertex(*b);
    if (!va || !vb) return std::nullopt;
    const DevicePoint sa = plot_.ToScreen(va->px, va->py);
    const DevicePoint sb = plot_.ToScreen(vb->px, vb->py);
    const double ex = double(sb.x) - sa.x, ey = double(sb.y) - sa.y;
    const double segment = std::sqrt(ex * ex + ey * ey);
    // Both ends fall on the same pixel when the member is seen end on; there is no direction to
    // project on, and the division below would fail.
    if (segment == 0.0) return std::nullopt;
    // The projection in whole pixels along the segment.
    const double l = std::trunc(((double(p.x) - sa.x) * ex + (double(p.y) - sa.y) * ey) / segment);
    const double m = l / segment;
    // Projections beyond an end are held at that joint. Because of the truncation, a projection of
    // less than one pixel also counts as joint A.
    if (l <= 0.0) return DetailsPoint{a->X, a->Y, a->Z};
    if (m >= 1.0) return DetailsPoint{b->X, b->Y, b->Z};
    const double t = m * member->Length;
    return DetailsPoint{a->X + t * member->Cx, a->Y + t * member->Cy, a->Z + t * member->Cz};
}

std::optional<DetailsPoint> CDetailsPicks::ProjectOntoMember(const DetailsClearancePoint& point,
                                                             const CMember* member) const
{
    const auto [a, b] = MemberEnds(GetCurrentConfig(), member);
    // MemberEnds gives two nulls for a null member, so this test also covers the use of *member
    // below.
    if (!a || !b) return std::nullopt;
    const double xyz[3] = {point.x, point.y, point.z};
    return ProjectOntoMemberLine(xyz, *a, *b, *member);
}

const DetailsClearancePoint* CDetailsPicks::FindNearestClearancePoint(const CMember* member) const
{
    const auto [a, b] = MemberEnds(GetCurrentConfig(), member);
    if (!a || !b) return nullptr;
    return NearestClearancePointToMember(DetailsClearancePoints, *a, *b, *member);
}

void CDetailsPicks::DrawClearanceMarker(const CMember* member, const DetailsClearancePoint* point,
                                        const DetailsPoint* memberPoint)
{
    if (!point || !memberPoint) return;
    const CJoint* a = MemberEnds(GetCurrentConfig(), member).first;
    if (!a) return;
    C3DLine* line = plot_.FindMemberLine(member);
    Vertex* v = plot_.FindVertex(static_cast<float>(point->x), static_cast<float>(point->y), static_cast<float>(point->z));
    // The band ends at a plot vertex, so a clearance point with no vertex at its position gets no
    // marker. The callers still report its clearance.
    if (!line || !v) return;
    // The member end of the band is passed as a fraction from joint A: a point 2.5 along a member
    // of length 10 gives 0.25.
    plot_.SetMemberPointBand(line, FractionAlong(*member, *a, *memberPoint), v);
}

// ------------------------------------------------------------------ reports

void CDetailsPicks::ShowJointDetails(const CJoint* joint)
{
    if (joint) SendDetails(JointDetailsLines(*joint));
}

void CDetailsPicks::ShowJointDisplacements(const CJoint* joint)
{
    if (!joint) return;
    CConfig* config = GetCurrentConfig();
    // Displacements are looked up only with a configuration and valid results; otherwise a default
    // struct goes into the report.
    const JointDisplacementStruct d =
        config && HasResults() ? config->GetDisplacementData().GetDisplacement(joint->Joint, *view_.loadCase)
                               : JointDisplacementStruct{};
    SendDetails(JointDisplacementLines(GetLoadedModel(), config != nullptr, *view_.loadCase, *joint, d));
}

void CDetailsPicks::ShowJointDistance(const CJoint* joint)
{
    const CJoint* first = AsJoint(Picks[0]);
    // The lines are sent even when no first joint is fixed yet; only the band needs one.
    SendDetails(JointDistanceLines(first, joint));
    if (!first) return;
    // Without a second joint the band runs from the first joint to itself, which replaces a band
    // left from an earlier pick.
    const CJoint& current = joint ? *joint : *first;
    Vertex* a = JointVertex(*first);
    Vertex* b = JointVertex(current);
    if (a && b) {
        plot_.ClearMeasureBand();
        plot_.SetMeasureBand(plot_.ToScreen(a->px, a->py), plot_.ToScreen(b->px, b->py));
    }
}

void CDetailsPicks::ShowJointMemberPrompt() { SendDetails(JointMemberPromptLines(AsJoint(Picks[0]))); }

void CDetailsPicks::ShowJointMemberDistance(const CJoint* first, const CMember* member, const DetailsPoint* point)
{
    const StringList lines = JointMemberDistanceLines(first, member, point);
    // JointMemberDistanceLines must return no lines when first or point is null, since both are
    // dereferenced below.
    if (lines.empty()) return;
    SendDetails(lines);
    PickText = Format("%.3f", JointPointDistance(*first, *point));
}

void CDetailsPicks::ShowMemberAngle(const CMember* member) { SendDetails(MemberAngleLines(AsMember(Picks[4]), member)); }

void CDetailsPicks::ShowClearance(const DetailsClearancePoint* point, const CMember* member,
                                  const DetailsPoint* memberPoint)
{
    // Anything missing gives the report for no clearance and empties the text. ClearanceValueSink
    // is not called then, so its receiver is not told about the miss.
    if (!point || !member || !memberPoint) {
        SendDetails(ClearanceReportLines(nullptr, nullptr, 0.0, nullptr));
        PickText.clear();
        return;
    }
    const double xyz[3] = {point->x, point->y, point->z};
    SendDetails(ClearanceReportLines(member, xyz, point->diameter, memberPoint));
    // The sink gets this same text, rounded to one decimal, so both show the same value.
    PickText = Format("%.1f", ClearanceValue(xyz, point->diameter, *memberPoint));
    if (ClearanceValueSink) ClearanceValueSink(PickText);
}

void CDetailsPicks::ShowMemberDetails(const CMember* member, int mode, int loadCase, bool showJoints)
{
    SendDetails(MemberDetailsLines(member, mode, GetLoadedModel(), loadCase, showJoints));
}

// ------------------------------------------------------------------ mouse

void CDetailsPicks::ShowDetailsAt(DevicePoint p)
{
    switch (DetailsMode) {
    case kDetailsJoint: {
        const CJoint* joint = FindJointAt(p, true);
        PickText = joint ? Format("%d", joint->Joint) : std::string();
        // On a miss joint is null and nothing is sent: the text is emptied while the lines of the
        // last joint remain.
        ShowJointDetails(joint);
        break;
    }
    case kDetailsDisplacements: {
        const CJoint* joint = FindJointAt(p, true);
        // Here a miss leaves the text as well as the lines unchanged.
        if (!joint) break;
        PickText = Format("%d", joint->Joint);
        ShowJointDisplacements(joint);
        break;
    }
    case kDetailsJointToJoint: {
        const CJoint* joint = FindJointAt(p, true);
        if (!joint) break;
        // Remembers the joint for DetailsClick. A miss breaks off above, so a click slightly
        // beside a joint still fixes the last one found.
        Picks[1] = joint;
        PickText = Format("%d", joint->Joint);
        ShowJointDistance(joint);
        break;
    }
    case kDetailsJointToMember: {
        // This mode has two stages: until a click has filled Picks[0] the mouse looks for a joint,
        // afterwards for a member.
        if (!Picks[0]) {
            const CJoint* joint = FindJointAt(p, true);
            if (!joint) break;
            Picks[1] = joint;
            ShowJointMemberPrompt();
            break;
        }
        const CJoint* first = AsJoint(Picks[0]);
        const CMember* member = FindMemberAt(p, false);
        // The point needs a real mouse position. A null member also yields no point, since
        // GetMemberPointAt finds no ends for it.
        const std::optional<DetailsPoint> point = Outside(p) ? std::nullopt : GetMemberPointAt(p, member);
        if (member && point) {
            const CJoint* a = MemberEnds(GetCurrentConfig(), member).first;
            Vertex* v = JointVertex(*first);
            if (a && v) plot_.SetMemberPointBand(plot_.FindMemberLine(member), FractionAlong(*member, *a, *point), v);
        }
        ShowJointMemberDistance(first, member, point ? &*point : nullptr);
        break;
    }
    case kDetailsAngle: {
        const CMember* member = FindMemberAt(p, true);
        // Stored even when null, unlike the joint in the distance mode, so a click away from
        // members fixes nothing.
        Picks[5] = member;
        PickText = member ? MemberPickText(*member) : std::string();
        ShowMemberAngle(member);
        break;
    }
    case kDetailsMemberInfo:
    case kDetailsMemberForce:
    case kDetailsConnection: {
        const CMember* member = FindMemberAt(p, true);
        PickText = member ? MemberPickText(*member) : std::string();
        ShowMemberDetails(member, DetailsMode, *view_.loadCase, true);
        break;
    }
    case kDetailsCompression:
    case kDetailsTension: {
        // No highlight is asked for here, because HighlightMemberGroup makes the selection itself,
        // for the whole group.
        const CMember* member = FindMemberAt(p, false);
        HighlightMemberGroup(member);
        PickText = member ? member->Member : std::string();
        ShowMemberDetails(member, DetailsMode, *view_.loadCase, false);
        break;
    }
    case kDetailsClearance1: {
        const CMember* member = Outside(p) ? nullptr : FindMemberAt(p, false);
        // Method 1 starts from the member as a whole: the nearest clearance point is found first
        // and then projected onto the member. The mouse only chooses the member, so moving along
        // it does not change the result.
        const DetailsClearancePoint* point = member ? FindNearestClearancePoint(member) : nullptr;
        const std::optional<DetailsPoint> onMember = point ? ProjectOntoMember(*point, member) : std::nullopt;
        DrawClearanceMarker(member, point, onMember ? &*onMember : nullptr);
        ShowClearance(point, member, onMember ? &*onMember : nullptr);
        break;
    }
    case kDetailsClearance2: {
        const CMember* member = Outside(p) ? nullptr : FindMemberAt(p, false);
        // Method 2 goes the other way round: the mouse fixes a point on the member, and the
        // clearance point nearest to that point is taken. Moving along the member can therefore
        // change the value.
        const std::optional<DetailsPoint> onMember = member ? GetMemberPointAt(p, member) : std::nullopt;
        const DetailsClearancePoint* point =
            onMember ? NearestClearancePointToPoint(DetailsClearancePoints, *onMember) : nullptr;
        DrawClearanceMarker(member, point, onMember ? &*onMember : nullptr);
        ShowClearance(point, member, onMember ? &*onMember : nullptr);
        break;
    }
    default: break;
    }
}

void CDetailsPicks::DetailsClick(DevicePoint p)
{
    switch (DetailsMode) {
    case kDetailsJointToJoint:
        // The click uses the joint remembered by ShowDetailsAt and does not search at p again.
        if (Picks[1]) {
            Picks[0] = Picks[1];
            plot_.ClearMeasureBand();
            // Both slots now hold the same joint, so the new measurement starts from that joint to
            // itself.
            ShowJointDistance(AsJoint(Picks[1]));
        }
        break;
    case kDetailsJointToMember:
        Picks[1] = FindJointAt(p, true);
        ShowJointMemberPrompt();
        // A click that finds no joint stores null, which puts ShowDetailsAt back to its first
        // stage. The prompt is repeated because it reads Picks[0].
        Picks[0] = Picks[1];
        ShowJointMemberPrompt();
        break;
    case kDetailsAngle:
        if (Picks[5]) {
            // Only a member under the mouse replaces the fixed one; otherwise the earlier first
            // member stays in force.
            Picks[4] = Picks[5];
            ShowMemberAngle(AsMember(Picks[5]));
        }
        break;
    default: break;
    }
}

bool CDetailsPicks::EditPaneSelect(DevicePoint p)
{
    int message = 0;
    switch (DetailsMode) {
    case kDetailsJoint: {
        const CJoint* joint = FindJointAt(p, true);
        // The edit pane is asked only when a joint was found, and its answer is returned. False
        // thus means either no joint or no selection made.
        return joint && (*view_.peers)->SelectInEditPane(WM_EDIT_SELECTJOINT, *view_.config, joint);
    }
    case kDetailsMemberInfo: message = WM_EDIT_SELECTMEMBER; break;
    case kDetailsCompression: message = WM_EDIT_SELECTCOMPRESSIONGROUP; break;
    case kDetailsTension: message = WM_EDIT_SELECTTENSIONGROUP; break;
    case kDetailsConnection: message = WM_EDIT_SELECTCONNECTIONGROUP; break;
    // The measuring, force, displacement and clearance modes have nothing to select in the edit
    // pane.
    default: return false;
    }
    const CMember* member = FindMemberAt(p, true);
    return member && (*view_.peers)->SelectInEditPane(message, *view_.config, member);
}

void CDetailsPicks::MouseLeave()
{
    // Only the marking in the plot is dropped. Picks and PickText stay, so a measurement begun
    // with a click goes on when the mouse returns.
    plot_.HighlightVertex(nullptr);
    plot_.ClearSelectedLines();
}
