// Joint stability: in which global directions the supports, primary members
// and plates give each primary joint stiffness, and which joints the stiffness
// assembly must hold with a small artificial spring (along all three axes when
// the members meet in one line, along the normal when they meet in one plane)
// or with rotational springs in a frame analysis. Worked out from scratch on
// every run.

#include "generation/GenerationThreads.h"
#include "generation/JointPlacement.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/Plate.h"
#include "model/Support.h"
#include "model/VectorGeometry.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// Sine of one degree: directions closer than this count as one line or plane.
constexpr double kSineOneDegree = 0.01745;
// Joints decided by one job of the threads.
constexpr int kJointsPerStabilityJob = 2048;

// A member end none of whose three release flags is set joins the joint rigidly.
bool Unreleased(const int rel[3])
{
    return rel[0] == 0 && rel[1] == 0 && rel[2] == 0;
}

void ClearStability(CJoint& joint)
{
    for (int i = 0; i < 3; ++i) {
        joint.Stable[i] = 0;
        joint.RestraintDirection[i] = 0.0;
    }
    joint.RestraintKind = 0;
    joint.RotationalRestraint = 0;
}

dblPoint3D Difference(const CJoint& to, const CJoint& from)
{
    return dblPoint3D{to.X - from.X, to.Y - from.Y, to.Z - from.Z};
}

double Length(const dblPoint3D& v)
{
    return VectorLength(v.x, v.y, v.z);
}

double Dot(const dblPoint3D& a, const dblPoint3D& b)
{
    return DotProduct(a.x, a.y, a.z, b.x, b.y, b.z);
}

}  // namespace

void CConfig::FindArtificialRestraints()
{
    // What the supports give each joint label, and which labels a plate names,
    // gathered once instead of searched for every joint.
    constexpr std::size_t kLabels = std::size_t{1} << 16;
    constexpr std::uint8_t kHeld = 8; // a pin or fixed support; bits 0-2: translations given
    std::vector<std::uint8_t> supportOf(kLabels, 0);
    for (const auto& support : Supports) {
        if (!support) continue;
        std::uint8_t& given = supportOf[support->Support];
        if (support->Type == CSupport::kPin || support->Type == CSupport::kFixed) given |= kHeld;
        if (!IsMissing(support->Tx)) given |= 1;
        if (!IsMissing(support->Ty)) given |= 2;
        if (!IsMissing(support->Tz)) given |= 4;
    }
    std::vector<bool> onPlate(kLabels, false);
    for (const auto& plate : Plates)
        if (plate)
            for (std::uint16_t label : plate->Plate) onPlate[label] = true;

    // Each joint's stability is decided from its own members, plates and
    // supports and the places of its neighbours, and written to it alone: runs
    // of joints are decided on several threads.
    const auto decide = [&](int index, std::vector<const CJoint*>& neighbours) {
        CJoint* joint = Joints.Get(index);
        if (!joint) return;
        ClearStability(*joint);
        if (joint->PS == 0) return;

        // Supports: a pin or a fixed support holds the joint completely; the
        // translations that a spring or specified support gives are stable.
        const std::uint8_t given = supportOf[joint->Joint];
        const bool held = (given & kHeld) != 0;
        const int supported[3] = {given & 1, (given >> 1) & 1, (given >> 2) & 1};
        if (held) {
            for (int& stable : joint->Stable) stable = 1;
            return;
        }
        for (int i = 0; i < 3; ++i) joint->Stable[i] = supported[i];

        // The joints at the far ends of the primary members and plates met
        // here. A neighbour at the joint's own place gives no direction: it
        // would make every angle test divide by zero, so it is left out of the
        // geometry (its rigid connection still counts).
        neighbours.clear();
        int rigid = 0;
        const bool placed = HasPosition(joint);
        // The root of the sum of squares is above 0 exactly when the sum is (an
        // overflowing sum is infinite, above 0 too): the test needs no root.
        auto addNeighbour = [&](const CJoint* other) {
            if (!placed || !HasPosition(other)) return;
            const dblPoint3D d = Difference(*other, *joint);
            if (d.x * d.x + d.y * d.y + d.z * d.z > 0.0) neighbours.push_back(other);
        };
        // The members ending here, from the last to the first. The joint's
        // connected members are exactly those (a member with both ends here is
        // listed twice, side by side, and counts once).
        const std::vector<CMember*> none;
        const std::vector<CMember*>& connected = joint->ConnectedMembers ? *joint->ConnectedMembers : none;
        for (auto it = connected.rbegin(); it != connected.rend(); ++it) {
            const CMember* member = *it;
            if (std::next(it) != connected.rend() && *std::next(it) == member) continue;
            if (!member->MemberGroup || !member->MemberGroup->IsPrimary()) continue;
            const CJoint* a = GetJoint(member->JtA);
            const CJoint* b = GetJoint(member->JtB);
            if (!a || !b) continue;
            if (member->JtA == joint->Joint) {
                addNeighbour(b);
                if (Unreleased(member->RelA)) ++rigid;
            } else if (member->JtB == joint->Joint) {
                addNeighbour(a);
                if (Unreleased(member->RelB)) ++rigid;
            }
        }
        if (joint->Joint != 0 && onPlate[joint->Joint]) {
            for (const auto& plate : Plates) {
                if (!plate || !plate->HasJoint(joint->Joint)) continue;
                for (std::uint16_t label : plate->Plate) {
                    if (label == 0 || label == joint->Joint) continue;
                    ++rigid;
                    addNeighbour(GetJoint(label));
                }
            }
        }
        if (rigid == 0) joint->RotationalRestraint = 1;

        if (neighbours.size() < 2) return;
        const dblPoint3D a = Difference(*neighbours[0], *joint);
        const double lengthA = Length(a);
        bool decided = false;
        for (std::size_t k = 1; k < neighbours.size() && !decided; ++k) {
            const dblPoint3D b = Difference(*neighbours[k], *joint);
            dblPoint3D n;
            CrossProduct(n, a, b);
            const double lengthN = Length(n);
            if (lengthN / (lengthA * Length(b)) <= kSineOneDegree) continue;
            // Neighbour k leaves the line of the first: the members span a
            // plane. Any later neighbour out of it makes the joint spatial.
            decided = true;
            bool spatial = false;
            for (std::size_t l = k + 1; l < neighbours.size(); ++l) {
                const dblPoint3D c = Difference(*joint, *neighbours[l]);
                if (std::fabs(Dot(c, n)) / (lengthN * Length(c)) > kSineOneDegree) {
                    spatial = true;
                    break;
                }
            }
            if (spatial) {
                for (int& stable : joint->Stable) stable = 1;
                break;
            }
            joint->RestraintKind = 2;
            joint->RestraintDirection[0] = n.x / lengthN;
            joint->RestraintDirection[1] = n.y / lengthN;
            joint->RestraintDirection[2] = n.z / lengthN;
            // In the plane the members give stiffness; across it only a
            // support can.
            for (int i = 0; i < 3; ++i)
                joint->Stable[i] = (std::fabs(joint->RestraintDirection[i]) < kSineOneDegree) ? 1 : supported[i];
        }
        if (!decided) {
            // Every member lies on one line: only the supports give stiffness.
            joint->RestraintKind = 1;
        }
    };
    ForEachItemRun(Joints.Count(), kJointsPerStabilityJob, [&](int first, int last) {
        std::vector<const CJoint*> neighbours;
        for (int index = last; index >= first; --index) decide(index, neighbours);
    });

    if (!Model || Model->Analysis != AnalysisType::Frame) return;

    // In a frame analysis, two rigidly connected primary members, or a plate,
    // already give a line or planar joint the stiffness the spring would add.
    for (const auto& joint : Joints) {
        if (!joint || (joint->RestraintKind != 1 && joint->RestraintKind != 2) || !joint->ConnectedMembers) continue;
        int unreleased = 0;
        for (const CMember* member : *joint->ConnectedMembers) {
            if (!member->MemberGroup || !member->MemberGroup->IsPrimary()) continue;
            if (member->JtA == joint->Joint && Unreleased(member->RelA)) ++unreleased;
            if (member->JtB == joint->Joint && Unreleased(member->RelB)) ++unreleased;
        }
        if (unreleased > 1) joint->RestraintKind = 0;
    }
    for (const auto& joint : Joints) {
        if (!joint || (joint->RestraintKind != 1 && joint->RestraintKind != 2)) continue;
        for (const auto& plate : Plates) {
            if (!plate) throw CQuarbError("Analysis failed - invalid pointer to plate.");
            if (plate->HasJoint(joint->Joint)) {
                joint->RestraintKind = 0;
                break;
            }
        }
    }
}
