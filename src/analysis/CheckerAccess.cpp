/*
 * Answers the model checker's questions about wind load cases, fractional values, limit curves,
 * wind panel members and symmetric joints. The two collectors drop const and pass the
 * configuration to a template that tests at compile time whether CConfig offers the calculation
 * itself. If it does, that result is used; otherwise a geometric fallback scans the
 * configuration's joints and members. In the panel fallback the corners give a box and a plane,
 * the joints passing both tests form a set, and that set picks the members.
 */
#include "analysis/CheckerAccess.h"

#include "model/Config.h"
#include "model/LimitCurves.h"
#include "model/ModelRecords.h"
#include "model/ReferenceData.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

bool IsWindLoadCase(const CLoadCase& loadCase) { return loadCase.Type != WindTypeNone && loadCase.Vel != 0.0; }

// NaN and infinities give false. Truncation drops the sign question: -2.5 truncates to -2,
// differs, and gives true.
bool HasFraction(double value) { return std::isfinite(value) && value != std::trunc(value); }

bool IsLimitCurveDefined(int curve)
{
    const CLimitCurves* curves = GetLimitCurves();
    if (!curves) return false;
    for (int i = 1; i <= curves->GetPointCount(); ++i) {
        const CurvePoint* point = curves->GetPoint(i);
        if (!point) continue;
        if (point->curve == curve) return true;
        // The early exit relies on points stored in ascending curve order. With points of curves
        // 1, 1, 3, a query for 2 stops at the 3.
        if (point->curve > curve) return false;
    }
    return false;
}

namespace {

const CJoint* ExistingJoint(const CConfig& config, std::uint16_t label)
{
    return label ? config.GetJoint(label) : nullptr;
}

// The members of one panel: the panel's joints are its corners and every
// sound joint inside the corners' box (widened by 1/8 inch) within an inch of
// the plane of corners 1 to 3; a member counts when both its ends are panel
// joints, less the top or bottom edge members the inclusion code leaves out.
[[maybe_unused]] PanelMembers MembersOfPanel(const CConfig& config, const CWindPanel& panel)
{
    PanelMembers result;
    result.longitudinal = panel.Dir == 1;
    // The direction flag is already set here, so a solid panel still reports it, with an empty
    // member list.
    if (panel.Inc == WindPanelSolid) return result;
    const CJoint* corners[4] = {};
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    bool first = true;
    std::unordered_set<std::uint16_t> panelJoints;
    for (int c = 0; c < 4; ++c) {
        // Corner labels enter the set directly, without the WorkValue, box and plane tests applied
        // to the other joints below.
        if (panel.WindPanel[c]) panelJoints.insert(panel.WindPanel[c]);
        corners[c] = ExistingJoint(config, panel.WindPanel[c]);
        if (!corners[c]) continue;
        const double p[3] = {corners[c]->X, corners[c]->Y, corners[c]->Z};
        for (int a = 0; a < 3; ++a) {
            low[a] = first ? p[a] : std::min(low[a], p[a]);
            high[a] = first ? p[a] : std::max(high[a], p[a]);
        }
        first = false;
    }
    // Corners 1 to 3 define the plane, so all three must exist. The fourth may be absent; it only
    // enlarges the box.
    if (!corners[0] || !corners[1] || !corners[2]) return result;
    const double kWiden = 0.010417;
    const double u[3] = {corners[0]->X - corners[1]->X, corners[0]->Y - corners[1]->Y, corners[0]->Z - corners[1]->Z};
    const double v[3] = {corners[2]->X - corners[1]->X, corners[2]->Y - corners[1]->Y, corners[2]->Z - corners[1]->Z};
    // The cross product of the two edges meeting at corner 2 is normal to the panel. Its length is
    // zero when the three corners are collinear, and then no joint beyond the corners is added.
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int i = 1; i <= config.Joints.Count(); ++i) {
        const CJoint* joint = config.Joints.Get(i);
        if (!joint || joint->WorkValue) continue;
        const double p[3] = {joint->X, joint->Y, joint->Z};
        bool inside = true;
        // Coordinates are in feet. If all the corners have X = 5, the box admits X from 4.989583
        // to 5.010417, so there the box is tighter than the one-inch plane test, which matters for
        // sloping panels.
        for (int a = 0; a < 3 && inside; ++a) inside = p[a] >= low[a] - kWiden && p[a] <= high[a] + kWiden;
        if (!inside || length <= 0.0) continue;
        const double d = std::fabs(n[0] * (p[0] - corners[1]->X) + n[1] * (p[1] - corners[1]->Y) +
                                   n[2] * (p[2] - corners[1]->Z)) /
                         length;
        if (d <= 1.0 / 12.0) panelJoints.insert(joint->Joint);
    }
    for (int i = 1; i <= config.Members.Count(); ++i) {
        const CMember* member = config.Members.Get(i);
        if (!member || !panelJoints.count(member->JtA) || !panelJoints.count(member->JtB)) continue;
        const int inc = panel.Inc;
        if (inc == WindPanelBottomOnly || inc == WindPanelTopOnly || inc == WindPanelNone) {
            const CJoint* a = config.GetJoint(member->JtA);
            const CJoint* b = config.GetJoint(member->JtB);
            if (!a || !b) continue;
            // Both ends must lie at the extreme elevation. In a panel from Z = 0 to 10, a member
            // joining the two levels matches neither flag and stays under every inclusion code.
            const bool atTop = std::fabs(a->Z - high[2]) <= 0.001 && std::fabs(b->Z - high[2]) <= 0.001;
            const bool atBottom = std::fabs(a->Z - low[2]) <= 0.001 && std::fabs(b->Z - low[2]) <= 0.001;
            if ((inc == WindPanelBottomOnly || inc == WindPanelNone) && atTop) continue;
            if ((inc == WindPanelTopOnly || inc == WindPanelNone) && atBottom) continue;
        }
        result.members.push_back(member);
    }
    return result;
}

template <class C>
void FindSymmetric(C& config, CJoint* joint, std::vector<CJoint*>& joints)
{
    if constexpr (requires { config.FindSymmetricJoints(joint, joints, 1); }) {
        config.FindSymmetricJoints(joint, joints, 1);
    } else {
        joints.clear();
        const double ax = std::fabs(joint->X), ay = std::fabs(joint->Y);
        // Exact comparison is used throughout. A joint at (3, 0) also matches (0, 3) and (0, -3),
        // while one at (3, 2) matches (3, -2) or (-3, 2) but not (2, 3).
        const bool onPlane = joint->X == 0.0 || joint->Y == 0.0;
        for (int i = 1; i <= config.Joints.Count(); ++i) {
            CJoint* other = config.Joints.Get(i);
            if (!other || other->Z != joint->Z) continue;
            const double ox = std::fabs(other->X), oy = std::fabs(other->Y);
            if ((ox == ax && oy == ay) || (onPlane && ox == ay && oy == ax)) joints.push_back(other);
        }
    }
}

// The configuration's own wind panel calculation when the build has it, so
// that the checker counts exactly the members the wind loads use; else the
// same rules applied here.
template <class C>
std::vector<PanelMembers> PanelsOf(C& config)
{
    std::vector<PanelMembers> panels;
    if constexpr (requires {
                      config.GetWindPanels().Get(1)->Members[0].Member;
                      config.GetWindPanels().Get(1)->Longitudinal;
                      config.GetWindPanels().Count();
                  }) {
        auto& data = config.GetWindPanels();
        for (int i = 1; i <= data.Count(); ++i) {
            const auto* panel = data.Get(i);
            // Null panels leave no placeholder, so a position in the result need not equal the
            // panel number less one. A panel without members still gets an entry.
            if (!panel) continue;
            PanelMembers members;
            members.longitudinal = panel->Longitudinal != 0;
            for (const auto& record : panel->Members)
                if (record.Member) members.members.push_back(record.Member);
            panels.push_back(std::move(members));
        }
    } else {
        for (int i = 1; i <= config.WindPanels.Count(); ++i)
            if (const CWindPanel* panel = config.WindPanels.Get(i)) panels.push_back(MembersOfPanel(config, *panel));
    }
    return panels;
}

} // namespace

std::vector<PanelMembers> CollectPanelMembers(const CConfig& config)
{
    // A probe made through a const reference would fail on a non-const member function and
    // silently choose the fallback, hence the cast. The result holds raw member pointers, so it
    // must not outlive the configuration's members.
    return PanelsOf(const_cast<CConfig&>(config));
}

void CollectSymmetricJoints(const CConfig& config, const CJoint* joint, std::vector<CJoint*>& joints)
{
    // Clearing comes before the null test, so a null joint yields an empty list instead of the
    // caller's old contents.
    joints.clear();
    if (!joint) return;
    FindSymmetric(const_cast<CConfig&>(config), const_cast<CJoint*>(joint), joints);
}
