// Dead loads and directional dead loads of a configuration: member weights
// (already carrying their dead load factors), ladders and platforms lumped
// onto joints that can carry them.

#include "generation/GenerationThreads.h"
#include "generation/NearestJoint.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Ladder.h"
#include "model/LoadCase.h"
#include "model/Member.h"
#include "model/ModelData.h"
#include "model/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Members whose receiving joints one job of the threads finds.
constexpr int kMembersPerDeadLoadJob = 2048;

// False for a null joint, so results of GetJoint can be passed unchecked.
bool IsFullyStable(const CJoint* joint)
{
    return joint && joint->Stable[0] == 1 && joint->Stable[1] == 1 && joint->Stable[2] == 1;
}

// A joint that generation made up or placed as a stand-in carries no ladder
// or platform.
const CJoint* DefinedJoint(const CConfig& config, std::uint16_t label)
{
    const CJoint* joint = config.GetJoint(label);
    return joint && joint->WorkValue == 0 ? joint : nullptr;
}

// Linear scan over the joints that skips null slots, joints with PS of 0 and those the predicate
// refuses. The strict comparison keeps the earlier joint on a tie. Returns 0 when nothing
// qualifies, which is why callers must test the label before using it.
template <class Accepts>
std::uint16_t FindNearestJoint(const CConfig& config, double x, double y, double z, Accepts accepts)
{
    std::uint16_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& joint : config.Joints) {
        if (!joint || joint->PS == 0 || !accepts(*joint)) continue;
        const double distance = std::hypot(joint->X - x, joint->Y - y, joint->Z - z);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = joint->Joint;
        }
    }
    return best;
}

// Hands the member's value to its anchored (fully stable) ends, or when it has
// none to the joint that nearest() finds for the member's reference point.
template <class Give, class Nearest>
void DistributeMemberValue(const CConfig& config, const CMember& member, Give give, Nearest nearest)
{
    const CJoint* a = config.GetJoint(member.JtA);
    const CJoint* b = config.GetJoint(member.JtB);
    const bool anchoredA = IsFullyStable(a);
    const bool anchoredB = IsFullyStable(b);
    // Shares passed to give() sum to 1: two anchored ends get 0.5 each, so a 3 kip member puts 1.5
    // on each end.
    if (anchoredA && anchoredB) {
        give(a->Joint, 0.5);
        give(b->Joint, 0.5);
        return;
    }
    if (anchoredA) return give(a->Joint, 1.0);
    if (anchoredB) return give(b->Joint, 1.0);
    // With no anchored end, the reference point is the midpoint of both ends, or the one end that
    // exists. If neither joint is found it stays at the origin.
    double px = 0.0, py = 0.0, pz = 0.0;
    if (a && b) {
        px = (a->X + b->X) / 2.0;
        py = (a->Y + b->Y) / 2.0;
        pz = (a->Z + b->Z) / 2.0;
    } else if (const CJoint* one = a ? a : b) {
        px = one->X;
        py = one->Y;
        pz = one->Z;
    }
    // Label 0 means no joint qualified; the value then goes to no joint.
    if (const std::uint16_t joint = nearest(px, py, pz)) give(joint, 1.0);
}

} // namespace

std::uint16_t CConfig::FindNearestStableJoint(double x, double y, double z) const
{
    return FindNearestJoint(*this, x, y, z, [](const CJoint& joint) { return IsFullyStable(&joint); });
}

std::uint16_t CConfig::FindNearestVerticallyStableJoint(double x, double y, double z) const
{
    // Looser than the fully stable test: only the third restraint counts, so a joint free in the
    // other two directions still qualifies.
    return FindNearestJoint(*this, x, y, z, [](const CJoint& joint) { return joint.Stable[2] == 1; });
}

CDeadLoadData& CConfig::GetDeadLoads()
{
    // The flag is set only at the end of the calculation, so an exception on the way leaves it
    // unset and the next request starts again from Clear().
    if (!DeadLoadsDone) CalculateDeadLoads();
    return DeadLoads;
}

CSeismicLoadData& CConfig::GetSeismicLoads()
{
    if (!SeismicLoadsDone) CalculateSeismicLoads();
    return SeismicLoads;
}

void CConfig::CalculateDeadLoads()
{
    DeadLoads.Clear();
    // This fallback accepts vertically stable joints, while a member's own ends must be fully
    // stable to take its weight directly. Ladders and platforms below use the same finder.
    const CNearestJointFinder finder(*this, [](const CJoint& joint) { return joint.Stable[2] == 1; });
    const auto nearest = [&finder](double x, double y, double z) { return finder.Find(x, y, z); };

    // Where each member's weight goes is found side by side (the nearest-joint searches
    // are most of the time on a large tower); the weights are added in member order.
    struct Shares {
        int count = 0;
        // Two slots are enough because DistributeMemberValue calls give() at most twice per
        // member.
        std::uint16_t joint[2] = {0, 0};
        double share[2] = {0.0, 0.0};
    };
    const int members = Members.Count();
    // One extra element lets the 1-based member number index directly; slot 0 stays unused.
    std::vector<Shares> shares(static_cast<std::size_t>(members) + 1);
    // Jobs write only the slots of their own members and leave DeadLoads alone, since AddJointLoad
    // changes shared vectors without a lock.
    ForEachItemRun(members, kMembersPerDeadLoadJob, [&](int first, int last) {
        for (int i = first; i <= last; ++i) {
            const CMember* member = Members.Get(i);
            if (!member) continue;
            Shares& to = shares[static_cast<std::size_t>(i)];
            DistributeMemberValue(
                *this, *member,
                [&to](std::uint16_t joint, double share) {
                    to.joint[to.count] = joint;
                    to.share[to.count++] = share;
                },
                nearest);
        }
    });
    // Adding serially in member order keeps both the entry order and the rounding of the sums
    // independent of the thread count.
    for (int i = 1; i <= members; ++i) {
        const CMember* member = Members.Get(i);
        if (!member) continue;
        const Shares& to = shares[static_cast<std::size_t>(i)];
        for (int k = 0; k < to.count; ++k) DeadLoads.AddJointLoad(to.joint[k], member->Weight * to.share[k]);
    }

    // Half of a ladder's or platform's weight goes to the joint nearest each end.
    const auto giveHalves = [&](const CJoint* one, const CJoint* two, double weight) {
        // Both ends may resolve to the same joint, which then receives the two halves in a single
        // entry.
        for (const CJoint* end : {one, two})
            if (const std::uint16_t joint = nearest(end->X, end->Y, end->Z)) DeadLoads.AddJointLoad(joint, weight / 2.0);
    };
    for (const auto& ladder : Ladders) {
        if (!ladder) continue;
        const CJoint* one = DefinedJoint(*this, ladder->Jnt1);
        const CJoint* two = DefinedJoint(*this, ladder->Jnt2);
        if (!one || !two) continue;
        // Length times unit weight, divided by 1000 to give kips: 20 long at 50 is 1000, so 1 kip,
        // and each end hands on 0.5.
        giveHalves(one, two, one->GetDistanceTo(two) * ladder->UnitWeight / 1000.0);
    }
    for (const auto& platform : Platforms) {
        if (!platform) continue;
        const CJoint* one = DefinedJoint(*this, platform->Jnt1);
        const CJoint* two = DefinedJoint(*this, platform->Jnt2);
        if (!one || !two) continue;
        // The two joints are opposite corners of a rectangle in plan; their difference in Z plays
        // no part. Sides of 10 and 4 at 25 give 1000, so 1 kip.
        giveHalves(one, two, std::fabs(one->X - two->X) * std::fabs(one->Y - two->Y) * platform->UnitWeight / 1000.0);
    }
    DeadLoadsDone = 1;
}

void CConfig::CalculateSeismicLoads()
{
    SeismicLoads.Clear();
    // Without a model there are no load cases, and the empty result still counts as done.
    const int loadCases = Model ? Model->LoadCaseCount() : 0;
    const auto factor = [](double value) { return IsMissing(value) ? 0.0 : value; };
    // Unlike the dead loads, the fallback here requires restraint in all three directions,
    // matching loads that have three components.
    const CNearestJointFinder finder(*this, [](const CJoint& joint) { return IsFullyStable(&joint); });
    const auto nearest = [&finder](double x, double y, double z) { return finder.Find(x, y, z); };

    for (int i = 1; i <= loadCases; ++i) {
        const CLoadCase* loadCase = Model->GetLoadCase(static_cast<std::uint16_t>(i));
        if (!loadCase) continue;
        const double cx = factor(loadCase->DLFX);
        const double cy = factor(loadCase->DLFY);
        const double cz = factor(loadCase->DLFZ);
        // A case whose factors are all zero or missing adds no entries.
        if (cx == 0.0 && cy == 0.0 && cz == 0.0) continue;
        for (const auto& member : Members) {
            if (!member) continue;
            const double w = member->Weight;
            DistributeMemberValue(
                *this, *member,
                [&](std::uint16_t joint, double share) {
                    // A member of 2 kips with an X factor of 0.1 and a share of 0.5 adds 0.1 in X
                    // to the joint for load case i.
                    SeismicLoads.AddJointLoad(joint, i, w * cx * share, w * cy * share, w * cz * share);
                },
                nearest);
        }
    }
    SeismicLoadsDone = 1;
}
