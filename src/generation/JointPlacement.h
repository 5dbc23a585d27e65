#pragma once
// Small look-ups shared by the derived-data steps. A joint whose coordinates
// are not all known has no place in space: the geometric steps treat it as
// missing, so that no length, direction or distance is computed from the
// largest double value.

#include "model/Common.h"
#include "model/Config.h"
#include "model/Joint.h"

#include <cstdint>

inline bool HasPosition(const CJoint* joint)
{
    return joint != nullptr && !IsMissing(joint->X) && !IsMissing(joint->Y) && !IsMissing(joint->Z);
}

// The joint with that label when it exists and is placed; null otherwise.
inline CJoint* GetPlacedJoint(const CConfig& config, std::uint16_t label)
{
    CJoint* joint = config.GetJoint(label);
    return HasPosition(joint) ? joint : nullptr;
}
