#pragma once
// Small read-only helpers of the model checker: the values it reads from the
// derived data of joints, groups and configurations, and the few geometric
// collections it needs (members of each wind panel, symmetric joints).
//
// Derived values (joint stability and restraint kind, computed braced lengths)
// are read through templates that compile whether or not the record carries the
// field: a record without it gives the neutral value, which raises no warning.
// They only read; they run on the checking thread.

#include "model/Common.h"

#include <cstdint>
#include <vector>

class CConfig;
class CJoint;
class CMember;
class CLoadCase;

// A load case that blows wind: a wind type and a velocity.
bool IsWindLoadCase(const CLoadCase& loadCase);
// The value is not a whole number.
bool HasFraction(double value);
// A point of that curve number comes before the first point of a larger number
// in the application's limit curves.
bool IsLimitCurveDefined(int curve);

// The members that lie in one wind panel of a configuration, as the wind panel
// calculation counts them.
struct PanelMembers {
    bool longitudinal = false;
    std::vector<const CMember*> members;
};
std::vector<PanelMembers> CollectPanelMembers(const CConfig& config);

// The joint and every joint at the same elevation mirrored to it about the two
// vertical planes of the tower (and turned by 90 degrees for a joint on a
// plane), in joint order.
void CollectSymmetricJoints(const CConfig& config, const CJoint* joint, std::vector<CJoint*>& joints);

template <class J>
bool IsJointStable(const J& joint, int axis)
{
    if constexpr (requires { joint.Stable[0]; })
        return joint.Stable[axis] != 0;
    else
        return true;
}

template <class J>
int GetRestraintKind(const J& joint)
{
    if constexpr (requires { joint.RestraintKind; })
        return static_cast<int>(joint.RestraintKind);
    else
        return 0;
}

template <class G>
double GetComputedBracedLength(const G& group, int axis)
{
    if constexpr (requires { group.BracedLengthX; group.BracedLengthZ; })
        return axis == 0 ? group.BracedLengthX : group.BracedLengthZ;
    else
        return 0.0;
}

template <class G>
int GetBracedLengthStatus(const G& group)
{
    if constexpr (requires { group.BracedLengthStatus; })
        return static_cast<int>(group.BracedLengthStatus);
    else
        return 0;
}
