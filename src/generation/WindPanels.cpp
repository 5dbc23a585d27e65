// Wind panels of a configuration: the members, areas, load joints and per
// load case coefficients of every WIND PANEL record.

#include "generation/WindCoefficients.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/LoadCase.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/WindPanel.h"

#include <algorithm>
#include <cmath>

namespace {

// A quarter inch each way catches joints placed to the nearest drawing unit.
constexpr double kBoxMargin = 0.010417;
// One inch, in feet: how far a joint may lie off the plane of the corners.
constexpr double kPlaneTolerance = 1.0 / 12.0;
constexpr double kEdgeTolerance = 0.001;

struct Box {
    double Low[3] = {0.0, 0.0, 0.0};
    double High[3] = {0.0, 0.0, 0.0};
};

double Coordinate(const CJoint& joint, int axis) { return axis == 0 ? joint.X : axis == 1 ? joint.Y : joint.Z; }

// The members of the panel, given that corner joints 1 to 3 exist.
void CollectPanelMembers(CConfig& config, CWindPanelCalc& panel, const CJoint* corners[4])
{
    // The first corner found seeds both limits. Starting from the zeros in Box would stretch the
    // box to the origin.
    Box box;
    bool first = true;
    for (int k = 0; k < 4; ++k) {
        if (!corners[k]) continue;
        for (int axis = 0; axis < 3; ++axis) {
            const double v = Coordinate(*corners[k], axis);
            box.Low[axis] = first ? v : std::min(box.Low[axis], v);
            box.High[axis] = first ? v : std::max(box.High[axis], v);
        }
        first = false;
    }

    // Plane through corners 1, 2, 3: normal (J1 - J2) x (J3 - J2).
    const CJoint& j1 = *corners[0];
    const CJoint& j2 = *corners[1];
    const CJoint& j3 = *corners[2];
    const double u[3] = {j1.X - j2.X, j1.Y - j2.Y, j1.Z - j2.Z};
    const double v[3] = {j3.X - j2.X, j3.Y - j2.Y, j3.Z - j2.Z};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    // The length is zero when the corners lie on one line. It also scales the dot product below
    // into a distance in feet.
    const double nLength = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);

    for (const auto& joint : config.Joints) {
        if (!joint || joint->WorkValue != 0) continue;
        bool inside = true;
        for (int axis = 0; axis < 3 && inside; ++axis) {
            const double c = Coordinate(*joint, axis);
            inside = c >= box.Low[axis] - kBoxMargin && c <= box.High[axis] + kBoxMargin;
        }
        if (!inside) continue;
        // Corners on one line span no plane; then the box alone decides.
        if (nLength > 0.0) {
            const double distance =
                std::fabs(n[0] * (joint->X - j2.X) + n[1] * (joint->Y - j2.Y) + n[2] * (joint->Z - j2.Z)) / nLength;
            if (distance > kPlaneTolerance) continue;
        }
        // Corner labels were added before this call, and AddPanelJoint drops repeats, so a corner
        // that passes the tests is not listed twice.
        panel.AddPanelJoint(joint->Joint);
    }

    const std::uint16_t inclusion = panel.Inclusion;
    // WindPanelNone sets both flags, so members along either horizontal edge are left out while
    // those between the edges stay.
    const bool dropTop = inclusion == WindPanelBottomOnly || inclusion == WindPanelNone;
    const bool dropBottom = inclusion == WindPanelTopOnly || inclusion == WindPanelNone;
    const auto near = [](const CJoint* joint, double z) { return std::fabs(joint->Z - z) <= kEdgeTolerance; };

    for (const auto& member : config.Members) {
        // Both ends must be panel joints; a member that only touches the panel with one end is not
        // part of it.
        if (!member || !panel.HasPanelJoint(member->JtA) || !panel.HasPanelJoint(member->JtB)) continue;
        if (dropTop || dropBottom) {
            const CJoint* a = config.GetJoint(member->JtA);
            const CJoint* b = config.GetJoint(member->JtB);
            if (!a || !b) continue;
            // A member goes only when both its ends lie at the edge height. With the top at 100, a
            // horizontal from 100 to 100 is dropped, but a diagonal from 80 to 100 stays.
            if (dropTop && near(a, box.High[2]) && near(b, box.High[2])) continue;
            if (dropBottom && near(a, box.Low[2]) && near(b, box.Low[2])) continue;
        }
        panel.Members.push_back(WindPanelMember{member.get(), 0.0, 0.0, 0.0});
        panel.HasMembers = true;
    }
}

// Joints named in the record win. Only when none of them is found are the load joints derived from
// the corners: each corner's symmetric joints with a nonzero PS, in corner order.
void CollectLoadJoints(CConfig& config, CWindPanelCalc& panel, const CJoint* corners[4])
{
    for (std::uint16_t label : panel.LoadJointLabels)
        if (CJoint* joint = label ? config.GetJoint(label) : nullptr) panel.LoadJoints.push_back(joint);
    if (!panel.LoadJoints.empty()) return;

    std::vector<CJoint*> symmetric;
    for (int k = 0; k < 4; ++k) {
        if (!corners[k]) continue;
        config.FindSymmetricJoints(corners[k], symmetric, true);
        for (CJoint* joint : symmetric) {
            if (joint->PS == 0) continue;
            // Corners are often images of each other and then yield the same joints, so each label
            // is taken once; a repeat would give that joint a second share in the list.
            const bool listed = std::any_of(panel.LoadJoints.begin(), panel.LoadJoints.end(),
                                            [&](const CJoint* other) { return other->Joint == joint->Joint; });
            if (!listed) panel.LoadJoints.push_back(joint);
        }
    }
}

// Needs the members collected first. A solid panel uses its outline instead of its members; an
// open panel without a member list returns early and keeps its areas at 0.
void CalculatePanelAreas(CWindPanelCalc& panel, const CJoint* corners[4])
{
    double memberArea = 0.0;
    if (panel.Inclusion == WindPanelSolid) {
        memberArea = GetPanelArea(corners[0], corners[1], corners[2], corners[3], panel.Longitudinal != 0);
    } else if (panel.HasMemberList()) {
        for (WindPanelMember& record : panel.Members) {
            const CMember* member = record.Member;
            const CMemberGroup* group = member->MemberGroup;
            // A member without a section has no width; its record stays in the list with zero
            // area.
            if (!group || !group->Section) continue;
            record.WindWidth = group->GetWindWidth();
            // The share of the length seen in the Y-Z plane for a longitudinal panel, else in the
            // X-Z plane. A 10 ft member with Cx 0.6, Cy 0.8, Cz 0 and a 6 inch width projects to 8
            // ft and 4 square feet longitudinally, 6 ft and 3 square feet otherwise.
            const double across = panel.Longitudinal ? std::sqrt(member->Cy * member->Cy + member->Cz * member->Cz)
                                                     : std::sqrt(member->Cx * member->Cx + member->Cz * member->Cz);
            record.ProjectedLength = member->Length * across;
            record.WindArea = record.WindWidth / 12.0 * record.ProjectedLength;
            memberArea += record.WindArea;
        }
    } else {
        return;
    }
    panel.SolidArea = memberArea;
    // The area factor scales the measured area only, while the QVR factor scales the additional
    // area too. With 20 square feet, factor 1.5, 4 added and QVR factor 2, the total is 34 and the
    // QVR area 68.
    panel.TotalWindArea = memberArea * panel.AreaFactor + panel.AdditionalArea;
    panel.QVRWindArea = panel.TotalWindArea * panel.QVRAreaFactor;
}

} // namespace

// Collects the joints at the same height whose X and Y match in size whatever their signs, the
// given joint included if it is in the configuration. Coordinates are compared exactly, so a joint
// that is off by a rounding error is not an image. The output list is emptied even for a null
// joint.
void CConfig::FindSymmetricJoints(const CJoint* joint, std::vector<CJoint*>& joints, bool rotated) const
{
    joints.clear();
    if (!joint) return;
    const double ax = std::fabs(joint->X);
    const double ay = std::fabs(joint->Y);
    // On an axis, mirroring alone misses the joints on the other axis. With rotated set, (5, 0)
    // finds (-5, 0), (0, 5) and (0, -5); a joint at (3, 4) still finds only (±3, ±4).
    const bool onAxis = rotated && (joint->X == 0.0 || joint->Y == 0.0);
    for (const auto& other : Joints) {
        if (!other || other->Z != joint->Z) continue;
        const double ox = std::fabs(other->X);
        const double oy = std::fabs(other->Y);
        if ((ox == ax && oy == ay) || (onAxis && ox == ay && oy == ax)) joints.push_back(other.get());
    }
}

CWindPanelCalcData& CConfig::GetWindPanels()
{
    if (!WindPanelsDone) CalculateWindPanels();
    return WindPanelData;
}

// Works in passes whose order matters: first the members, load joints and areas of each panel,
// then heights and Kz per load case, last the solidity and the coefficients that depend on it.
void CConfig::CalculateWindPanels()
{
    WindPanelData.Clear();

    bool anyPrimary = false;
    double highest = 0.0;
    double lowest = 0.0;
    for (const auto& joint : Joints) {
        if (!joint || joint->PS == 0) continue;
        // The first joint with a nonzero PS seeds both ends, so a structure from 10 to 110 is 100
        // high, not 110. Without such a joint the height is 0.
        highest = anyPrimary ? std::max(highest, joint->Z) : joint->Z;
        lowest = anyPrimary ? std::min(lowest, joint->Z) : joint->Z;
        anyPrimary = true;
    }
    const double structureHeight = highest - lowest;

    for (const auto& record : WindPanels) {
        if (!record) continue;
        CWindPanelCalc& panel = *WindPanelData.AddPanel();
        panel.RecordLine = record->SourceLine;
        std::copy(std::begin(record->WindPanel), std::end(record->WindPanel), std::begin(panel.CornerJoints));
        std::copy(std::begin(record->LdJnt), std::end(record->LdJnt), std::begin(panel.LoadJointLabels));
        panel.Inclusion = record->Inc;
        panel.Longitudinal = record->Dir;
        // A multiplier of 0 counts as not given and becomes 1. The additional area is a sum, so
        // its 0 needs no such care.
        panel.QVRAreaFactor = record->WAF[0] == 0.0 ? 1.0 : record->WAF[0];
        panel.AdditionalArea = record->WAF[1];
        panel.AreaFactor = record->WAF[2] == 0.0 ? 1.0 : record->WAF[2];
        // Corners enter the set without the box, plane and WorkValue tests, so members ending at a
        // corner are found in any case.
        for (std::uint16_t label : panel.CornerJoints) panel.AddPanelJoint(label);

        const CJoint* corners[4] = {};
        for (int k = 0; k < 4; ++k) corners[k] = panel.CornerJoints[k] ? GetJoint(panel.CornerJoints[k]) : nullptr;
        // A solid panel takes its area from its outline and always looks for
        // load joints; an open panel needs three corners to find its members.
        if (panel.Inclusion == WindPanelSolid) {
            CollectLoadJoints(*this, panel, corners);
        } else if (corners[0] && corners[1] && corners[2]) {
            CollectPanelMembers(*this, panel, corners);
            CollectLoadJoints(*this, panel, corners);
        }
        CalculatePanelAreas(panel, corners);
    }

    if (WindPanelData.Count() > 0) {
        const int loadCases = Model ? Model->LoadCaseCount() : 0;
        for (int i = 1; i <= loadCases; ++i) {
            const CLoadCase* loadCase = Model->GetLoadCase(static_cast<std::uint16_t>(i));
            if (!loadCase) continue;
            const double* kz = loadCase->Kz;
            for (const auto& panel : WindPanelData.GetPanels()) {
                double sum = 0.0;
                int count = 0;
                for (std::uint16_t label : panel->CornerJoints) {
                    // Only corners that are found count, so a three-corner panel is averaged over
                    // three.
                    if (const CJoint* corner = label ? GetJoint(label) : nullptr) {
                        sum += corner->Z;
                        ++count;
                    }
                }
                // A panel without any corner has no height of its own: it sits at the base.
                const double average = count > 0 ? sum / count : LowestElevation;
                // Height above the lowest elevation, shifted by the base elevation and never below
                // the minimum. An average of 40 with lowest 10 and base 5 gives 35; a minimum of
                // 50 would raise it to 50.
                const double height = std::max(average - LowestElevation + kz[KzBaseElev], kz[KzZMin]);
                panel->SetHeight(i, height);
                double factor = 1.0;
                if (loadCase->ProfileGiven) {
                    // NESC 250C takes one height for the whole structure, so its panels share a
                    // Kz: a 150 ft structure uses 100.5 ft. The height stored above remains the
                    // panel's own.
                    const double z = loadCase->Type == WindTypeNesc250C ? 0.67 * structureHeight : height;
                    factor = PowerLawKz(kz[KzC1], z, kz[KzZg], kz[KzC2], kz[KzAlpha]);
                }
                panel->SetKz(i, factor);
            }
        }

        for (const auto& panel : WindPanelData.GetPanels()) {
            const CJoint* corners[4] = {};
            for (int k = 0; k < 4; ++k)
                corners[k] = panel->CornerJoints[k] ? GetJoint(panel->CornerJoints[k]) : nullptr;
            panel->GrossPanelArea = GetPanelArea(corners[0], corners[1], corners[2], corners[3], panel->Longitudinal != 0);
            // Without an outline area the ratio keeps its 0 and nothing is divided by zero.
            // Factors and additional area can push the wind area past the outline, so 120 over 100
            // is held at 1.
            if (panel->GrossPanelArea > 0.0)
                panel->SolidityRatio = std::clamp(panel->TotalWindArea / panel->GrossPanelArea, 0.0, 1.0);

            for (int i = 1; i <= loadCases; ++i) {
                const CLoadCase* loadCase = Model->GetLoadCase(static_cast<std::uint16_t>(i));
                if (!loadCase) continue;
                double force = 1.0;
                double gust = 1.0;
                // The ASCE 74 cases read the solidity ratio, which must therefore be set by now.
                // Types not listed keep 1.0 for both values.
                switch (loadCase->Type) {
                case WindTypeQVR: force = 1.6; break;
                case WindTypeNesc250B:
                case WindTypeNesc250D: force = 3.2; break;
                case WindTypeNesc250C:
                    force = 3.2;
                    gust = NescGustFactor(structureHeight);
                    break;
                case WindTypeAsce74ExpB:
                case WindTypeAsce74ExpC:
                case WindTypeAsce74ExpD:
                    force = Asce74ForceCoefficient(panel->SolidityRatio);
                    gust = Asce74GustFactor(structureHeight, GetAsce74Exposure(loadCase->Type));
                    break;
                default: break;
                }
                panel->SetForceCoefficient(i, force);
                panel->SetGustFactor(i, gust);
            }
        }
    }
    // Set even when there are no panels, so that an empty result is not calculated again on the
    // next request.
    WindPanelsDone = 1;
}
