#pragma once
// CJointsOnMember: the joints that lie on one member, in order along it. The
// first joint added is the head; every later one is kept in order of its
// distance from the head. The joints are borrowed from the configuration.

#include <vector>

class CJoint;

class CJointsOnMember {
public:
    void AddSorted(CJoint* joint);

    int GetCount() const { return static_cast<int>(Joints.size()); }
    bool IsEmpty() const { return Joints.empty(); }
    CJoint* GetHead() const { return Joints.empty() ? nullptr : Joints.front(); }

    std::vector<CJoint*> Joints;
};
