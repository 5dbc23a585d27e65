// Brace levels of joints and the braced lengths of member groups that do not
// give their own. A joint is braced in one plane when two members meet there
// at an angle, and out of that plane too when a third leaves it (or when it is
// supported). A group's z axis is braced by joints of level 1 or more, its x
// axis only by joints of level 2; crossing diagonals (X braces) have rules of
// their own. Lengths are in feet; a length above 0 (or below, when given) is
// known and never replaced, so a second run keeps what the first worked out.

#include "generation/GenerationThreads.h"
#include "generation/JointPlacement.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/JointsOnMember.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/SectionV9.h"
#include "model/Support.h"
#include "model/VectorGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Cosine and sine of one degree.
constexpr double kParallelCosine = 0.9998477;
constexpr double kSineOneDegree = 0.01745;
// The length a group gets when nothing in the model braces it.
constexpr double kUnknownBracedLength = 999.99;
// Crossing diagonals lie within one inch (in feet) of one plane.
constexpr double kCrossingPlaneTolerance = 1.0 / 12.0;
// Crossing angles outside 15 to 165 degrees (radians) are not an X brace.
constexpr double kMinCrossingAngle = 0.2618;
constexpr double kMaxCrossingAngle = 2.8798;
// Joints levelled by one job of the threads.
constexpr int kJointsPerLevelJob = 4096;
// Member groups whose braced lengths one job of the threads works out.
constexpr int kGroupsPerLengthJob = 64;

bool IsCrossBraceType(int mtype)
{
    return mtype == 2 || mtype == 9 || mtype == 11;
}


// A double-angle section whose 2LX flag is set has its two axes exchanged.
bool ExchangesAxes(const CMemberGroup& group)
{
    if (!group.TwoLX || !group.Section) return false;
    const int shape = group.Section->ShapeType;
    return shape == SHAPE_DOUBLE_EQUAL || shape == SHAPE_DOUBLE_LONG || shape == SHAPE_DOUBLE_SHORT;
}

bool IsParallel(const CMember& a, const CMember& b)
{
    return std::fabs(DotProduct(a.Cx, a.Cy, a.Cz, b.Cx, b.Cy, b.Cz)) > kParallelCosine;
}

double Distance(const CJoint& a, const CJoint& b)
{
    return GetDistance(a.X, a.Y, a.Z, b.X, b.Y, b.Z);
}

CMember* FirstMember(const CMemberGroup& group)
{
    return (group.Members && !group.Members->empty()) ? group.Members->front() : nullptr;
}

bool SharesEndJoint(const CMember& p, const CMember& q)
{
    return q.JtA == p.JtA || q.JtA == p.JtB || q.JtB == p.JtA || q.JtB == p.JtB;
}

}  // namespace

void CConfig::SetJointBraceLevels()
{
    for (const auto& joint : Joints)
        if (joint) joint->BraceLevel = 0;
    for (const auto& support : Supports)
        if (support)
            if (CJoint* joint = GetJoint(support->Support)) joint->BraceLevel = 2;

    // Each joint's level comes from its own members: runs of joints are
    // levelled on several threads.
    const auto level = [this](int index) {
        CJoint* joint = Joints.Get(index);
        if (!joint || joint->BraceLevel >= 2) return;
        const std::vector<CMember*>* connected = joint->ConnectedMembers.get();
        CMember* s = nullptr;
        if (joint->PS == 0 && connected) {
            if (connected->empty()) {
                joint->BraceLevel = 0;
                return;
            }
            if (connected->size() == 1) {
                joint->BraceLevel = 1;
                return;
            }
            // A secondary joint on a member is braced by that member too.
            s = joint->OnMember;
        } else if (!connected || connected->size() <= 1) {
            joint->BraceLevel = 0;
            return;
        }

        CMember* p2 = nullptr;
        CMember* p3 = nullptr;
        bool inPlane = false;
        for (CMember* member : *connected) {
            // A member of no length has no direction and braces nothing.
            if (!(member->Length > 0.0)) continue;
            if (!s)
                s = member;
            else if (!p2)
                p2 = member;
            else
                p3 = member;
            if (s && p2 && !p3) {
                if (IsParallel(*s, *p2))
                    p2 = nullptr;
                else
                    inPlane = true;
            } else if (s && p2 && p3) {
                const double sine = s->GetOutOfPlaneSine(p2, p3);
                if (!IsMissing(sine) && std::fabs(sine) > kSineOneDegree) {
                    joint->BraceLevel = 2;
                    break;
                }
                p3 = nullptr;
            }
        }
        if (joint->BraceLevel == 0) joint->BraceLevel = inPlane ? 1 : 0;
    };
    ForEachItemRun(Joints.Count(), kJointsPerLevelJob, [&](int first, int last) {
        for (int index = first; index <= last; ++index) level(index);
    });
}

void CConfig::CalculateBracedLengths()
{
    const StressMethodCode stressMethod = Model ? Model->Stress : StressMethodCode::QVR1;
    // The groups still to work out, last first, as one pass over them goes.
    std::vector<CMemberGroup*> open;
    for (int index = MemberGroups.Count(); index >= 1; --index) {
        CMemberGroup* group = MemberGroups.Get(index);
        if (!group) continue;
        group->StressMethod = stressMethod;
        if (group->BracedLengthX > 0.0 && group->BracedLengthZ > 0.0) continue;
        open.push_back(group);
    }
    // Each group's lengths, status and crossing offset are its own, worked out
    // from the members, joints and brace levels, which no group changes: runs
    // of groups are worked out on several threads. A configuration's second
    // run, whose body groups keep the body's lengths, has few left (its legs'
    // groups) and works them out on the calling thread, in one run.
    ForEachItemRun(static_cast<int>(open.size()), kGroupsPerLengthJob, [&](int first, int last) {
        for (int i = first; i <= last; ++i) {
            CMemberGroup* group = open[static_cast<std::size_t>(i - 1)];
            if (IsCrossBraceType(group->MType)) CalculateXBraceLengths(group);
            if (group->BracedLengthX == 0.0) CalculateBracedLengthsFromJoints(group);
            if (group->BracedLengthZ == 0.0) CalculateBracedLengthsFromJoints(group);
        }
    });
}

void CConfig::CalculateXBraceLengths(CMemberGroup* group)
{
    if (!group || !IsCrossBraceType(group->MType)) return;
    if (group->BracedLengthX > 0.0 && group->BracedLengthZ > 0.0) return;

    group->BracedLengthStatus = 0;
    double a = 0.0;
    double b = 0.0;
    const std::vector<CMember*>* members = group->Members.get();
    const CMember* p = FirstMember(*group);
    const CJoint* A = p ? GetPlacedJoint(*this, p->JtA) : nullptr;
    const CJoint* B = p ? GetPlacedJoint(*this, p->JtB) : nullptr;
    if (!members || members->empty()) {
        group->BracedLengthStatus = 1;
    } else if (members->size() <= 1) {
        group->BracedLengthStatus = 2;
    } else if (!p || !(p->Length > 0.0)) {
        group->BracedLengthStatus = 5;
    } else if (!A || !B) {
        group->BracedLengthStatus = 3;
    } else {
        const double L = p->Length;
        const double midAx = (A->X + B->X) / 2.0, midAy = (A->Y + B->Y) / 2.0, midAz = (A->Z + B->Z) / 2.0;
        const CJoint* C = nullptr;
        const CJoint* D = nullptr;
        for (std::size_t i = 1; i < members->size(); ++i) {
            const CMember* q = (*members)[i];
            if (!q || SharesEndJoint(*p, *q) || !(q->Length > 0.0)) continue;
            const CJoint* qa = GetPlacedJoint(*this, q->JtA);
            const CJoint* qb = GetPlacedJoint(*this, q->JtB);
            if (!qa || !qb) continue;
            if (std::fabs(q->Cx - p->Cx) <= 0.01 && std::fabs(q->Cy - p->Cy) <= 0.01 &&
                std::fabs(q->Cz - p->Cz) <= 0.01)
                continue;
            const double midDistance =
                GetDistance(midAx, midAy, midAz, (qa->X + qb->X) / 2.0, (qa->Y + qb->Y) / 2.0, (qa->Z + qb->Z) / 2.0);
            if (midDistance > L) continue;
            const double closest =
                std::min({Distance(*A, *qa), Distance(*A, *qb), Distance(*B, *qa), Distance(*B, *qb)});
            if (!(closest < std::min(L, q->Length))) continue;
            // Rounding can carry the dot product of unit vectors past 1.
            const double cosine = std::clamp(DotProduct(p->Cx, p->Cy, p->Cz, q->Cx, q->Cy, q->Cz), -1.0, 1.0);
            const double angle = std::acos(cosine);
            if (angle < kMinCrossingAngle || angle > kMaxCrossingAngle) continue;
            const dblPoint3D ac{A->X - qa->X, A->Y - qa->Y, A->Z - qa->Z};
            const dblPoint3D bc{B->X - qa->X, B->Y - qa->Y, B->Z - qa->Z};
            dblPoint3D n;
            CrossProduct(n, ac, bc);
            const double lengthN = VectorLength(n.x, n.y, n.z);
            // With its near end on the first member's line, the candidate lies
            // in a plane with that member whatever its far end: offset 0.
            const double offset =
                lengthN > 0.0 ? DotProduct(n.x, n.y, n.z, qb->X - qa->X, qb->Y - qa->Y, qb->Z - qa->Z) / lengthN
                              : 0.0;
            group->CrossingOffset = std::fabs(offset);
            if (std::fabs(offset) <= kCrossingPlaneTolerance) {
                C = qa;
                D = qb;
                break;
            }
        }
        if (!C) {
            group->BracedLengthStatus = 6;
        } else {
            const double d = Distance(*C, *B);
            const double c = Distance(*D, *A);
            if (d + c >= 0.001) {
                b = L * std::max(c, d) / (c + d);
                const double f = Distance(*C, *A);
                const double g = Distance(*D, *B);
                a = (f + g >= 0.001) ? L * std::max(f, g) / (f + g) : 0.0;
                a = std::max(a, b);
                b = IsAsce10Family(group->StressMethod) ? (a + L) / 2.0 : a;
            }
        }
    }

    if (group->BracedLengthStatus == 6) {
        CalculateSplitXBraceLengths(group);
        if (group->BracedLengthStatus == 0) return;
    }
    if (ExchangesAxes(*group)) {
        if (group->BracedLengthX == 0.0) group->BracedLengthX = a;
        if (group->BracedLengthZ == 0.0) group->BracedLengthZ = b;
    }
    if (group->BracedLengthX == 0.0) group->BracedLengthX = b;
    if (group->BracedLengthZ == 0.0) group->BracedLengthZ = a;
}

void CConfig::CalculateSplitXBraceLengths(CMemberGroup* group)
{
    if (!group || !group->Members || group->Members->size() <= 3) return;
    const std::vector<CMember*>& members = *group->Members;
    const CMember* p = members.front();
    if (!p || !GetPlacedJoint(*this, p->JtA) || !GetPlacedJoint(*this, p->JtB)) return;

    // The first member's continuation through the crossing joint s.
    std::uint16_t s = 0, p2 = 0, p3 = 0;
    for (std::size_t i = 1; i < members.size() && s == 0; ++i) {
        const CMember* q = members[i];
        if (!q || !(q->Length > 0.0)) continue;
        if (!GetPlacedJoint(*this, q->JtA) || !GetPlacedJoint(*this, q->JtB)) continue;
        for (std::uint16_t shared : {p->JtA, p->JtB}) {
            std::uint16_t far;
            if (q->JtA == shared)
                far = q->JtB;
            else if (q->JtB == shared)
                far = q->JtA;
            else
                continue;
            const std::uint16_t near = shared == p->JtA ? p->JtB : p->JtA;
            if (far == near) continue; // the same member twice
            const CJoint* js = GetJoint(shared);
            const CJoint* j2 = GetJoint(near);
            const CJoint* j3 = GetJoint(far);
            if (GetSinAngle(js->X, js->Y, js->Z, j2->X, j2->Y, j2->Z, j3->X, j3->Y, j3->Z, 1) <= 0.01) {
                s = shared;
                p2 = near;
                p3 = far;
                break;
            }
        }
    }
    if (s == 0) return;

    // The two halves of the other diagonal end at s too.
    std::uint16_t otherEnds[2] = {0, 0};
    int found = 0;
    for (const CMember* member : members) {
        if (!member || found == 2) continue;
        if (member->JtA != s && member->JtB != s) continue;
        if (member->JtA == p2 || member->JtB == p2 || member->JtA == p3 || member->JtB == p3) continue;
        const std::uint16_t far = member->JtA == s ? member->JtB : member->JtA;
        if (!GetPlacedJoint(*this, far)) continue;
        otherEnds[found++] = far;
    }
    if (found < 2) return;

    const CJoint* js = GetJoint(s);
    const double d[4] = {Distance(*GetJoint(p2), *js), Distance(*GetJoint(p3), *js),
                         Distance(*GetJoint(otherEnds[0]), *js), Distance(*GetJoint(otherEnds[1]), *js)};
    const double longest = *std::max_element(std::begin(d), std::end(d));
    const double shortest = *std::min_element(std::begin(d), std::end(d));
    // A length the group gives itself stays.
    if (group->BracedLengthX == 0.0)
        group->BracedLengthX = IsAsce10Family(group->StressMethod) ? longest + shortest / 2.0 : longest;
    if (group->BracedLengthZ == 0.0) group->BracedLengthZ = longest;
    group->BracedLengthStatus = 0;
}

void CConfig::CalculateBracedLengthsFromJoints(CMemberGroup* group)
{
    if (!group) return;
    const CMember* m = FirstMember(*group);
    if (m && GetPlacedJoint(*this, m->JtA) && GetPlacedJoint(*this, m->JtB)) {
        if (ExchangesAxes(*group)) {
            if (group->BracedLengthZ == 0.0) group->BracedLengthZ = GetBracedLength(m, 2);
            if (group->BracedLengthX == 0.0) group->BracedLengthX = GetBracedLength(m, 1);
        }
        if (group->BracedLengthZ == 0.0) group->BracedLengthZ = GetBracedLength(m, 1);
        if (group->BracedLengthX == 0.0) group->BracedLengthX = GetBracedLength(m, 2);
        return;
    }
    if (group->BracedLengthX == 0.0) group->BracedLengthX = kUnknownBracedLength;
    if (group->BracedLengthZ == 0.0) group->BracedLengthZ = kUnknownBracedLength;
}

double CConfig::GetBracedLength(const CMember* member, int level) const
{
    if (!member) return 0.0;
    CJoint* a = GetPlacedJoint(*this, member->JtA);
    CJoint* b = GetPlacedJoint(*this, member->JtB);
    if (!a || !b) return member->Length;
    if (a->BraceLevel < level) {
        a = FindBracedJointAlong(a, -member->Cx, -member->Cy, -member->Cz, level);
        if (!a) return member->Length;
    }
    CJointsOnMember list;
    list.AddSorted(a);
    if (member->JointsOnMember)
        for (CJoint* joint : member->JointsOnMember->Joints)
            if (joint->BraceLevel >= level) list.AddSorted(joint);
    if (b->BraceLevel < level) {
        b = FindBracedJointAlong(b, member->Cx, member->Cy, member->Cz, level);
        if (!b) return member->Length;
    }
    list.AddSorted(b);
    double longest = 0.0;
    for (std::size_t i = 1; i < list.Joints.size(); ++i)
        longest = std::max(longest, list.Joints[i - 1]->GetDistanceTo(list.Joints[i]));
    return longest == 0.0 ? member->Length : longest;
}

CJoint* CConfig::FindBracedJointAlong(CJoint* joint, double dx, double dy, double dz, int level) const
{
    // Each step moves on to a member that runs on along the line, so the walk
    // visits each member at most once; the bound only guards bad data.
    for (int steps = 0; joint && steps <= Members.Count(); ++steps) {
        if (!joint->ConnectedMembers) return nullptr;
        if (joint->BraceLevel >= level) return joint;
        CJoint* next = nullptr;
        for (const CMember* q : *joint->ConnectedMembers) {
            const double t = DotProduct(dx, dy, dz, q->Cx, q->Cy, q->Cz);
            CJoint* from;
            CJoint* to;
            if (q->JtA == joint->Joint && t > kParallelCosine) {
                from = GetPlacedJoint(*this, q->JtA);
                to = GetPlacedJoint(*this, q->JtB);
            } else if (q->JtB == joint->Joint && -t > kParallelCosine) {
                from = GetPlacedJoint(*this, q->JtB);
                to = GetPlacedJoint(*this, q->JtA);
            } else {
                continue;
            }
            if (!from || !to) continue;
            // The first braced joint along q from `from`: the nearest of its far
            // end and the joints on it, the earlier of two at one distance (the
            // order a CJointsOnMember list headed by `from` would give them).
            if (from->BraceLevel >= level) return from;
            CJoint* nearest = nullptr;
            double nearestDistance = 0.0;
            const auto consider = [&](CJoint* candidate) {
                if (!candidate || candidate->BraceLevel < level) return;
                const double d = from->GetDistanceTo(candidate);
                if (!nearest || d < nearestDistance) {
                    nearest = candidate;
                    nearestDistance = d;
                }
            };
            consider(to);
            if (q->JointsOnMember)
                for (CJoint* onMember : q->JointsOnMember->Joints) consider(onMember);
            if (nearest) return nearest;
            next = to;
            break;
        }
        if (!next) return nullptr;
        joint = next;
    }
    return nullptr;
}
