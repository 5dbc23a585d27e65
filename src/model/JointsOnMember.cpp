/*
 * Keeps a member's joints sorted by their distance from the first one added, which stays in front.
 */
#include "model/JointsOnMember.h"

#include "model/Joint.h"

void CJointsOnMember::AddSorted(CJoint* joint)
{
    // A missing joint has no place along the member.
    if (joint == nullptr) return;
    if (Joints.empty()) {
        Joints.push_back(joint);
        return;
    }
    const CJoint* head = Joints.front();
    const double d = head->GetDistanceTo(joint);
    for (auto it = Joints.begin() + 1; it != Joints.end(); ++it) {
        // Equal distances do not stop here, so ties keep the order of adding.
        if (head->GetDistanceTo(*it) > d) {
            Joints.insert(it, joint);
            return;
        }
    }
    Joints.push_back(joint);
}
