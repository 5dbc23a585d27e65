/*
 * Reads the joints and members of one brace arrangement and checks them as they arrive. Joints go
 * into a vector in text order, with a map from label to position beside it; members are checked
 * against that map, so a joint's line must precede the members that use it. Distinct member labels
 * are gathered along the way for listing and counting.
 */
#include "model/LegPatternDefinition.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

#include <algorithm>

namespace {
// A line with too few elements yields empty texts instead of an out-of-range access.
std::string Element(const StringList& elements, std::size_t i)
{
    return i < elements.size() ? elements[i] : std::string();
}

bool IsReferencePoint(const std::string& end)
{
    return end == "1" || end == "2" || end == "3" || end == "4";
}
} // namespace

bool CLegPatternDefinition::ReadLine(const std::string& line)
{
    // The two leading blanks are part of the match, so an unindented line is refused.
    if (StartsWithNoCase(line, "  Joint =")) return ReadJoint(GetValueAfterEquals(line));
    if (StartsWithNoCase(line, "  Member =")) return ReadMember(GetValueAfterEquals(line));
    return false;
}

bool CLegPatternDefinition::ReadJoint(const std::string& value)
{
    StringList elements;
    SplitList(value, elements);
    JointData joint;
    joint.Label = Element(elements, 0);
    joint.From = Element(elements, 1);
    joint.To = Element(elements, 2);
    joint.Ratio = elements.size() > 3 ? ParseLeadingDouble(elements[3]) : 0.0;
    if (jointIndex_.count(joint.Label) != 0) return false;
    // The position is taken before push_back, so it is the new joint's own index. An index
    // outlives a reallocation of joints_, which a pointer would not.
    jointIndex_[joint.Label] = joints_.size();
    joints_.push_back(std::move(joint));
    return true;
}

bool CLegPatternDefinition::ReadMember(const std::string& value)
{
    StringList elements;
    SplitList(value, elements);
    MemberData member;
    member.Label = Element(elements, 0);
    member.From = Element(elements, 1);
    member.To = Element(elements, 2);
    member.Face = Element(elements, 3);
    member.kz = Element(elements, 4);
    member.kx = Element(elements, 5);
    for (const std::string* end : {&member.From, &member.To}) {
        // A joint's own ends are not checked in ReadJoint, as they may name a joint further down;
        // a member's ends get no such freedom.
        if (!IsReferencePoint(*end) && jointIndex_.count(*end) == 0) return false;
    }
    if (std::find(memberLabels_.begin(), memberLabels_.end(), member.Label) == memberLabels_.end())
        memberLabels_.push_back(member.Label);
    members_.push_back(std::move(member));
    return true;
}

const CLegPatternDefinition::JointData* CLegPatternDefinition::FindJoint(const std::string& label) const
{
    auto it = jointIndex_.find(label);
    return it == jointIndex_.end() ? nullptr : &joints_[it->second];
}

int CLegPatternDefinition::CountMemberLabels(const std::string& face) const
{
    // With label a twice on face L and b once on R, "L" counts 1 and "" counts 2.
    if (face.empty()) return GetMemberLabelCount();
    StringList labels;
    for (const MemberData& member : members_) {
        if (member.Face != face) continue;
        if (std::find(labels.begin(), labels.end(), member.Label) == labels.end()) labels.push_back(member.Label);
    }
    return static_cast<int>(labels.size());
}
