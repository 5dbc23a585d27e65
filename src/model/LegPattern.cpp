/*
 * Turns a brace-point count and four reference points into the joints and members of one leg
 * layout. While the catalogue loads, ReadLine keeps a current definition in current_ and passes
 * joint and member lines to it, so a "Brace Points =" line has to come first. GetJointsAndMembers
 * later places that definition: the reference points, then joints whose ends are already placed,
 * then the joints that had to wait, and last the members, which need the finished points.
 */
#include "model/LegPattern.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

#include <cstdint>
#include <list>
#include <optional>

CLegPattern::CLegPattern(std::string name) : name_(std::move(name))
{
    // All 21 slots are filled here, so a null from GetDefinition means a number outside 0 to 20.
    for (auto& definition : definitions_) definition = std::make_unique<CLegPatternDefinition>();
}

CLegPatternDefinition* CLegPattern::GetDefinition(int bracePoints) const
{
    if (bracePoints < 0 || bracePoints > kMaxBracePoints) return nullptr;
    return definitions_[static_cast<std::size_t>(bracePoints)].get();
}

bool CLegPattern::ReadLine(const std::string& line)
{
    if (StartsWithNoCase(line, "Brace Points =")) {
        std::size_t equals = line.find('=');
        // The number is kept even when out of range. With 21 this line still returns true, but
        // GetDefinition then gives null and the next joint or member line returns false, as it
        // does before the first "Brace Points =" line.
        current_ = ParseLeadingInt(std::string_view(line).substr(equals + 1));
        if (CLegPatternDefinition* definition = GetDefinition(current_)) definition->SetDefined();
        return true;
    }
    CLegPatternDefinition* definition = GetDefinition(current_);
    return definition && definition->ReadLine(line);
}

namespace {
// A joint end that reads as 1 to 4 is a reference point; any other text names a
// joint placed before.
std::optional<dblPoint3D> ResolveEnd(const CLegPatternJointsAndMembers& instance, const std::string& end)
{
    const int reference = ParseLeadingInt(end);
    const dblPoint3D* point = reference >= 1 && reference <= 4 ? instance.GetJoint(reference) : instance.FindPoint(end);
    if (!point) return std::nullopt;
    // Returned by value, because the pointer leads into the instance's point vector, which a later
    // AddJoint may reallocate.
    return *point;
}

bool PlaceJoint(CLegPatternJointsAndMembers& instance, const CLegPatternDefinition::JointData& joint)
{
    const std::optional<dblPoint3D> from = ResolveEnd(instance, joint.From);
    const std::optional<dblPoint3D> to = ResolveEnd(instance, joint.To);
    if (!from || !to) return false;
    dblPoint3D point;
    // Linear interpolation: with from->x 0, to->x 10 and Ratio 0.25 the joint lands at x = 2.5.
    // Ratio 0 gives the from end and 1 the to end; the ratio is not clamped.
    point.x = from->x + (to->x - from->x) * joint.Ratio;
    point.y = from->y + (to->y - from->y) * joint.Ratio;
    point.z = from->z + (to->z - from->z) * joint.Ratio;
    instance.AddJoint(joint.Label, point);
    return true;
}
} // namespace

std::unique_ptr<CLegPatternJointsAndMembers> CLegPattern::GetJointsAndMembers(int bracePoints,
                                                                              const dblPoint3D* top,
                                                                              const dblPoint3D* topRight,
                                                                              const dblPoint3D* topLeft,
                                                                              const dblPoint3D* support) const
{
    if (static_cast<std::uint16_t>(bracePoints) > kMaxBracePoints) return nullptr;
    if (!top || !topRight || !topLeft || !support) return nullptr;
    const CLegPatternDefinition* definition = GetDefinition(bracePoints);
    if (!definition) return nullptr;

    auto instance = std::make_unique<CLegPatternJointsAndMembers>();
    // These four must be added first and in this order: ResolveEnd fetches them by index 1 to 4,
    // while the members below find them by label.
    instance->AddJoint("1", *top);
    instance->AddJoint("2", *topRight);
    instance->AddJoint("3", *topLeft);
    instance->AddJoint("4", *support);

    // A joint may refer to one defined further down; it waits until its ends
    // are placed. Joints that never resolve are left out.
    std::list<const CLegPatternDefinition::JointData*> waiting;
    for (const auto& joint : definition->GetJoints()) {
        if (!PlaceJoint(*instance, joint)) waiting.push_back(&joint);
    }
    bool placed = true;
    while (!waiting.empty() && placed) {
        placed = false;
        // Each success ends the pass, since erase invalidates the iterator, and the search
        // restarts at the front. If A needs B and B needs C, and C is already placed, the first
        // pass places B and the second A. A pass that places nothing ends the loop, so joints that
        // refer to each other in a circle cannot keep it running.
        for (auto it = waiting.begin(); it != waiting.end(); ++it) {
            if (PlaceJoint(*instance, **it)) {
                waiting.erase(it);
                placed = true;
                break;
            }
        }
    }

    for (const auto& member : definition->GetMembers()) {
        const dblPoint3D* from = instance->FindPoint(member.From);
        const dblPoint3D* to = instance->FindPoint(member.To);
        if (!from || !to) continue;
        CLegPatternJointsAndMembers::MemberData placedMember;
        placedMember.Label = member.Label;
        placedMember.Face = member.Face;
        placedMember.From = member.From;
        placedMember.To = member.To;
        placedMember.kz = member.kz;
        placedMember.kx = member.kx;
        placedMember.FromPoint = *from;
        placedMember.ToPoint = *to;
        instance->AddMember(std::move(placedMember));
    }
    return instance;
}

int CLegPattern::CountMembers(int bracePoints, const std::string& face) const
{
    // Tested before the lookup because GetDefinition also returns null out of range, which would
    // turn the 0 into -1.
    if (bracePoints < 0 || bracePoints > kMaxBracePoints) return 0;
    const CLegPatternDefinition* definition = GetDefinition(bracePoints);
    if (!definition) return -1;
    return definition->CountMemberLabels(face);
}
