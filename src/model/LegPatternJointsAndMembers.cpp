/*
 * Holds the placed points and members of one leg. Points are kept in a vector for access by
 * number, with a map from label to position for access by name, and AddJoint keeps the two in
 * step.
 */
#include "model/LegPatternJointsAndMembers.h"

#include <algorithm>

int CLegPatternJointsAndMembers::AddJoint(const std::string& label, const dblPoint3D& point)
{
    points_.push_back(point);
    // emplace leaves an existing label alone, so a repeated label still takes a new number but
    // FindPoint keeps returning the first point.
    labelIndex_.emplace(label, points_.size() - 1);
    return static_cast<int>(points_.size());
}

void CLegPatternJointsAndMembers::AddMember(MemberData member)
{
    if (std::find(memberLabels_.begin(), memberLabels_.end(), member.Label) == memberLabels_.end())
        memberLabels_.push_back(member.Label);
    members_.push_back(std::move(member));
}

const dblPoint3D* CLegPatternJointsAndMembers::GetJoint(int index) const
{
    if (index < 1 || index > GetJointCount()) return nullptr;
    // Index 1 is element 0. The pointer holds until the next AddJoint, which may reallocate the
    // vector.
    return &points_[static_cast<std::size_t>(index - 1)];
}

const dblPoint3D* CLegPatternJointsAndMembers::FindPoint(const std::string& label) const
{
    auto it = labelIndex_.find(label);
    return it == labelIndex_.end() ? nullptr : &points_[it->second];
}

int CLegPatternJointsAndMembers::FindMemberLabel(const std::string& label) const
{
    auto it = std::find(memberLabels_.begin(), memberLabels_.end(), label);
    return it == memberLabels_.end() ? kLabelNotFound : static_cast<int>(it - memberLabels_.begin());
}
