#pragma once
// CLegPatternJointsAndMembers: a leg pattern definition placed for one leg. The
// joints are points in the model's coordinates (feet), numbered from 1; the
// reference points "1" to "4" come first. Members carry the definition's texts
// and copies of their two end points.
//
// Created by CLegPattern::GetJointsAndMembers and owned by its caller; not
// shared between threads.

#include "model/Common.h"
#include "model/VectorGeometry.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CLegPatternJointsAndMembers {
public:
    struct MemberData {
        std::string Label;
        std::string Face;
        std::string From;
        std::string To;
        std::string kz;
        std::string kx;
        dblPoint3D FromPoint;
        dblPoint3D ToPoint;
    };

    static constexpr int kLabelNotFound = 65535;

    // Appends a joint; its index (1-based). A label already present keeps its
    // first point.
    int AddJoint(const std::string& label, const dblPoint3D& point);
    void AddMember(MemberData member);

    int GetJointCount() const { return static_cast<int>(points_.size()); }
    // Index 1 to GetJointCount(); null out of range.
    const dblPoint3D* GetJoint(int index) const;
    // The joint's point, or null.
    const dblPoint3D* FindPoint(const std::string& label) const;
    const std::vector<MemberData>& GetMembers() const { return members_; }
    const StringList& GetMemberLabels() const { return memberLabels_; }
    // 0-based position in the distinct member labels, or kLabelNotFound.
    int FindMemberLabel(const std::string& label) const;

private:
    std::vector<dblPoint3D> points_;
    std::map<std::string, std::size_t> labelIndex_;
    std::vector<MemberData> members_;
    StringList memberLabels_;
};
