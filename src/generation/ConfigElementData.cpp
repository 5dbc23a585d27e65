// The member and joint data of a body or configuration that every later step
// reads: member groups and their continuity, joint connectivity and primary
// joints, member lengths and directions, joints lying on members, the groups'
// material, section and design profile, and member weights. Each step first
// empties what it builds, so running the sequence again over a grown
// configuration gives what a single run over it would.

#include "generation/GenerationThreads.h"
#include "generation/JointPlacement.h"
#include "generation/MemberTypes.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/JointLoad.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/MemberGroupFieldRules.h"
#include "model/ModelData.h"
#include "model/Plate.h"
#include "model/Redundant.h"
#include "model/SectionV9.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// A joint within this distance of a member's line (inches) lies on the member.
constexpr double kOnMemberTolerance = 0.5;
// How far (feet) a member's bounding box is widened before joints are tested.
constexpr double kBoxMargin = 0.002;
// A member whose box covers at most this many columns of cells (cells that
// differ in X or Y) takes every joint of the box as a candidate.
constexpr std::int64_t kWholeBoxColumns = 4;
// Members searched for their joints by one job of the threads.
constexpr int kMembersPerSearchJob = 2048;
// Joints whose member lists one job of the threads makes.
constexpr int kJointsPerConnectivityJob = 4096;
// Members whose group one job of the threads finds.
constexpr int kMembersPerBindJob = 4096;
// Members whose length and direction one job of the threads works out.
constexpr int kMembersPerGeometryJob = 4096;
// Members whose weight one job of the threads works out.
constexpr int kMembersPerWeightJob = 8192;

bool Contains(const std::vector<CMemberGroup*>& list, const CMemberGroup* group)
{
    return std::find(list.begin(), list.end(), group) != list.end();
}

}  // namespace

void CConfig::BindMembersToGroups()
{
    // A list left by an earlier run is emptied and reused (one whose group no
    // longer has members is freed below).
    for (const auto& group : MemberGroups) {
        if (!group) continue;
        if (group->Members) group->Members->clear();
        group->ContinuityList.reset();
    }
    // The members of one group mostly follow one another: the label is looked
    // up once for each run of equal labels. The members are bound and their
    // runs noted first, and counted by group, so that each group's list is
    // made once at its size; then the lists are filled from the runs in member
    // order, without reading the members' records a second time.
    // Runs of members are bound on several threads, each noting the runs of
    // labels in its own members; a run of a label cut at the end of a job's
    // members goes on as the next job's first run, which lists the same
    // members in the same order.
    struct LabelRun {
        int first;
        int last;
        std::size_t members; // not counting empty places
        CMemberGroup* group;
    };
    const int memberCount = Members.Count();
    const int jobs = (memberCount + kMembersPerBindJob - 1) / kMembersPerBindJob;
    std::vector<std::vector<LabelRun>> jobRuns(static_cast<std::size_t>(std::max(jobs, 0)));
    ForEachItemRun(memberCount, kMembersPerBindJob, [&](int first, int last) {
        std::vector<LabelRun>& own = jobRuns[static_cast<std::size_t>((first - 1) / kMembersPerBindJob)];
        const std::string* runLabel = nullptr;
        CMemberGroup* runGroup = nullptr;
        for (int i = first; i <= last; ++i) {
            CMember* member = Members.Get(i);
            if (!member) continue;
            if (!runLabel || !SameMemberLabel(member->Member, *runLabel)) {
                runGroup = FindMemberGroup(member->Member);
                runLabel = &member->Member;
                own.push_back({i, i, 0, runGroup});
            }
            member->MemberGroup = runGroup;
            own.back().last = i;
            ++own.back().members;
        }
    });
    std::vector<LabelRun> runs;
    for (const std::vector<LabelRun>& own : jobRuns)
        for (const LabelRun& run : own)
            if (run.group) runs.push_back(run);
    std::unordered_map<CMemberGroup*, std::size_t> counts;
    counts.reserve(static_cast<std::size_t>(MemberGroups.Count()));
    for (const LabelRun& run : runs) counts[run.group] += run.members;
    for (const auto& [group, count] : counts) group->Members.Ensure().reserve(count);
    for (const LabelRun& run : runs) {
        std::vector<CMember*>& list = *run.group->Members;
        const std::size_t at = list.size();
        list.resize(at + run.members);
        CMember** next = list.data() + at;
        for (int i = run.first; i <= run.last; ++i)
            if (CMember* member = Members.Get(i)) *next++ = member;
    }
    // A group that no member names has no list.
    for (const auto& group : MemberGroups)
        if (group && group->Members && group->Members->empty()) group->Members.reset();
    for (const auto& group : MemberGroups) {
        if (!group || group->Cont.empty()) continue;
        if (CMemberGroup* target = FindMemberGroup(group->Cont)) target->ContinuityList.Ensure().push_back(group.get());
    }
    // Close the lists over chains of CONT: a group continuous with one that is
    // continuous with this one is continuous with this one too. Each pass only
    // adds groups not yet listed, so the passes end.
    bool added = true;
    while (added) {
        added = false;
        for (const auto& group : MemberGroups) {
            if (!group || !group->ContinuityList) continue;
            std::vector<CMemberGroup*>& list = *group->ContinuityList;
            for (std::size_t i = 0; i < list.size(); ++i) {
                const CMemberGroup* other = list[i];
                if (!other->ContinuityList || other == group.get()) continue;
                for (CMemberGroup* candidate : *other->ContinuityList) {
                    if (Contains(list, candidate)) continue;
                    list.push_back(candidate);
                    added = true;
                }
            }
        }
    }
}

void CConfig::BuildJointConnectivity()
{
    // The members are counted at their joints first, so that each joint's
    // list is made once at its size; a list left by an earlier run is emptied
    // and reused. A joint that no member reaches has no list.
    const auto indexOf = [this](std::uint16_t label) -> int {
        if (label >= JointIndex.size()) return 0;
        const int index = JointIndex[label];
        return Joints.Get(index) ? index : 0;
    };
    // Each member's two joints by place (0: none), gathered once; then runs of
    // joints make their lists on several threads, each list from the members
    // in member order.
    const int memberCount = Members.Count();
    std::vector<int> ends(2 * static_cast<std::size_t>(memberCount + 1), 0);
    for (int m = 1; m <= memberCount; ++m) {
        const CMember* member = Members.Get(m);
        if (!member) continue;
        ends[2 * static_cast<std::size_t>(m)] = indexOf(member->JtA);
        ends[2 * static_cast<std::size_t>(m) + 1] = indexOf(member->JtB);
    }
    ForEachItemRun(Joints.Count(), kJointsPerConnectivityJob, [&](int first, int last) {
        std::vector<int> count(static_cast<std::size_t>(last - first + 1), 0);
        const auto inRun = [first, last](int index) { return index >= first && index <= last; };
        for (std::size_t e = 2; e < ends.size(); ++e)
            if (inRun(ends[e])) ++count[static_cast<std::size_t>(ends[e] - first)];
        for (int i = first; i <= last; ++i) {
            CJoint* joint = Joints.Get(i);
            if (!joint) continue;
            const int n = count[static_cast<std::size_t>(i - first)];
            if (n == 0) {
                joint->ConnectedMembers.reset();
                continue;
            }
            std::vector<CMember*>& list = joint->ConnectedMembers.Ensure();
            list.clear();
            list.reserve(static_cast<std::size_t>(n));
        }
        // A member whose two ends are one joint is listed there twice.
        for (int m = 1; m <= memberCount; ++m) {
            const int a = ends[2 * static_cast<std::size_t>(m)];
            const int b = ends[2 * static_cast<std::size_t>(m) + 1];
            if (inRun(a)) Joints.Get(a)->ConnectedMembers->push_back(Members.Get(m));
            if (inRun(b)) Joints.Get(b)->ConnectedMembers->push_back(Members.Get(m));
        }
    });
}

void CConfig::SetPrimaryJoints()
{
    // On the calling thread: a run of joints has too little work here for the
    // threads' start and the wait for the last of them.
    for (const auto& joint : Joints) {
        if (!joint) continue;
        int primary = 0;
        // An empty plate slot holds 0, which is no joint's label.
        if (joint->Joint != 0) {
            for (const auto& plate : Plates) {
                if (plate && plate->HasJoint(joint->Joint)) {
                    primary = 1;
                    break;
                }
            }
        }
        if (!primary && joint->ConnectedMembers) {
            for (const CMember* member : *joint->ConnectedMembers) {
                if (member->MemberGroup && member->MemberGroup->IsPrimary()) {
                    primary = 1;
                    break;
                }
            }
        }
        joint->PS = primary;
    }
}

void CConfig::CalculateMemberGeometry()
{
    // Each member's length and direction are its own: runs of members are
    // worked out on several threads, which only read the joints.
    ForEachItemRun(Members.Count(), kMembersPerGeometryJob, [&](int first, int last) {
        for (int i = first; i <= last; ++i) {
            CMember* member = Members.Get(i);
            if (!member) continue;
            const CJoint* a = GetPlacedJoint(*this, member->JtA);
            const CJoint* b = GetPlacedJoint(*this, member->JtB);
            if (!a || !b) continue;
            const double length = a->GetDistanceTo(b);
            member->Length = length;
            // A member of no length has no direction; it keeps the cosines it had.
            if (length > 0.0) {
                member->Cx = (b->X - a->X) / length;
                member->Cy = (b->Y - a->Y) / length;
                member->Cz = (b->Z - a->Z) / length;
            }
        }
    });
    for (const auto& group : MemberGroups) {
        if (!group) continue;
        const CMember* first = (group->Members && !group->Members->empty()) ? group->Members->front() : nullptr;
        // Later rules override earlier ones: an explicit pair of joints is the
        // most precise statement of the braced length.
        if (group->Lx != 0.0) group->BracedLengthX = group->Lx;
        if (group->Kx != 0.0 && first) group->BracedLengthX = first->Length * group->Kx;
        if (group->Jtx[0] != 0 && group->Jtx[1] != 0) {
            const CJoint* j1 = GetPlacedJoint(*this, group->Jtx[0]);
            const CJoint* j2 = GetPlacedJoint(*this, group->Jtx[1]);
            if (j1 && j2) group->BracedLengthX = j1->GetDistanceTo(j2);
        }
        if (group->Lz != 0.0) group->BracedLengthZ = group->Lz;
        if (group->Kz != 0.0 && first) group->BracedLengthZ = first->Length * group->Kz;
        if (group->Jtz[0] != 0 && group->Jtz[1] != 0) {
            const CJoint* j1 = GetPlacedJoint(*this, group->Jtz[0]);
            const CJoint* j2 = GetPlacedJoint(*this, group->Jtz[1]);
            if (j1 && j2) group->BracedLengthZ = j1->GetDistanceTo(j2);
        }
    }
}

void CConfig::FindJointsOnMembers()
{
    for (const auto& member : Members)
        if (member) member->JointsOnMember.reset();
    for (const auto& joint : Joints)
        if (joint) joint->OnMember = nullptr;

    // The placed joints in a uniform grid of cubic cells, so that each member
    // looks only at the cells near its line; the joints found there are then
    // tested exactly as below and taken in joint order.
    // Far-off joints stay out of the cells, as in the nearest-joint search: the
    // cells would be as large as the tower's distance from them, and a line to
    // such a joint has no finite cell range. Each member tests them one by one.
    constexpr double kFar = 1.0e12;
    auto isFar = [](const CJoint* j) {
        return !(std::fabs(j->X) < kFar && std::fabs(j->Y) < kFar && std::fabs(j->Z) < kFar);
    };
    std::vector<int> placed;
    std::vector<int> far;
    placed.reserve(static_cast<std::size_t>(Joints.Count()));
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    for (int i = 1; i <= Joints.Count(); ++i) {
        const CJoint* joint = Joints.Get(i);
        if (!HasPosition(joint)) continue;
        if (isFar(joint)) {
            far.push_back(i);
            continue;
        }
        const double p[3] = {joint->X, joint->Y, joint->Z};
        for (int k = 0; k < 3; ++k) {
            if (placed.empty() || p[k] < lo[k]) lo[k] = p[k];
            if (placed.empty() || p[k] > hi[k]) hi[k] = p[k];
        }
        placed.push_back(i);
    }
    if (placed.empty() && far.empty()) return;

    // A joint on a member's line lies within this distance (feet) of it; the
    // search reaches a little further so that rounding never hides a joint.
    const double reach = kOnMemberTolerance / 12.0 + 0.01;
    double lengthSum = 0.0;
    int lengthCount = 0;
    for (const auto& member : Members)
        if (member && member->Length > 0.0 && std::isfinite(member->Length)) {
            lengthSum += member->Length;
            ++lengthCount;
        }
    double cell = std::max(4.0 * reach, lengthCount ? lengthSum / lengthCount / 4.0 : 1.0);
    // The cells are held as one dense array over the joints' bounding box, at
    // most a few cells per joint: a sparse tower gets larger cells, which only
    // hand the exact test more joints to reject.
    const double cellLimit = std::max(4096.0, 4.0 * static_cast<double>(placed.size()));
    double cellCount[3] = {1, 1, 1};
    for (;;) {
        for (int k = 0; k < 3; ++k) cellCount[k] = std::floor((hi[k] - lo[k]) / cell) + 1.0;
        const double total = cellCount[0] * cellCount[1] * cellCount[2];
        if (total <= cellLimit) break;
        cell *= std::max(1.01, std::cbrt(total / cellLimit) * 1.01);
    }
    const std::int64_t n[3] = {static_cast<std::int64_t>(cellCount[0]), static_cast<std::int64_t>(cellCount[1]),
                               static_cast<std::int64_t>(cellCount[2])};
    // A cell index along axis k, clamped to -1 below the box and n[k] above it.
    // Joints and searches take their cells from this one function, and every
    // search reaches beyond its line, so a last-digit difference at a cell's
    // edge moves a joint to the next cell but never out of a search.
    const double perCell = 1.0 / cell;
    auto cellOf = [&](double v, int k) -> std::int64_t {
        const double c = (v - lo[k]) * perCell;
        if (!(c >= 0.0)) return -1;
        if (c >= static_cast<double>(n[k])) return n[k];
        return static_cast<std::int64_t>(c);
    };
    auto cellIndex = [&](std::int64_t x, std::int64_t y, std::int64_t z) {
        return static_cast<std::size_t>((x * n[1] + y) * n[2] + z);
    };
    // Joints by cell, in joint order within each cell (a counting sort).
    const std::size_t totalCells = static_cast<std::size_t>(n[0] * n[1] * n[2]);
    std::vector<int> cellStart(totalCells + 1, 0);
    std::vector<std::size_t> cellOfPlaced(placed.size());
    for (std::size_t p = 0; p < placed.size(); ++p) {
        const CJoint* joint = Joints.Get(placed[p]);
        const std::int64_t c[3] = {std::min(cellOf(joint->X, 0), n[0] - 1), std::min(cellOf(joint->Y, 1), n[1] - 1),
                                   std::min(cellOf(joint->Z, 2), n[2] - 1)};
        cellOfPlaced[p] = cellIndex(std::max<std::int64_t>(c[0], 0), std::max<std::int64_t>(c[1], 0),
                                    std::max<std::int64_t>(c[2], 0));
        ++cellStart[cellOfPlaced[p] + 1];
    }
    for (std::size_t c = 0; c < totalCells; ++c) cellStart[c + 1] += cellStart[c];
    // Each joint's place is held beside its index, so that the joints outside
    // a member's box are passed over without reading their records.
    struct PlacedJoint {
        double x, y, z;
        int index;
    };
    std::vector<PlacedJoint> byCell(placed.size());
    {
        std::vector<int> next(cellStart.begin(), cellStart.end() - 1);
        for (std::size_t p = 0; p < placed.size(); ++p) {
            const CJoint* joint = Joints.Get(placed[p]);
            byCell[static_cast<std::size_t>(next[cellOfPlaced[p]]++)] = {joint->X, joint->Y, joint->Z, placed[p]};
        }
    }

    // Each member's joints are searched on their own, reading joints and
    // members only: chunks of members go to several threads, and what each
    // chunk found is set on the members and joints in member order, on this
    // thread, as one pass over the members would set it.
    struct Found {
        int member;
        int joint;
    };
    const auto search = [&](int m, std::vector<int>& candidates, std::vector<Found>& found) {
        const CMember* member = Members.Get(m);
        if (!member || !(member->Length > 0.0)) return;
        const CJoint* a = GetPlacedJoint(*this, member->JtA);
        const CJoint* b = GetPlacedJoint(*this, member->JtB);
        if (!a || !b) return;
        const double minX = std::min(a->X, b->X) - kBoxMargin, maxX = std::max(a->X, b->X) + kBoxMargin;
        const double minY = std::min(a->Y, b->Y) - kBoxMargin, maxY = std::max(a->Y, b->Y) + kBoxMargin;
        const double minZ = std::min(a->Z, b->Z) - kBoxMargin, maxZ = std::max(a->Z, b->Z) + kBoxMargin;
        const double boxLo[3] = {minX, minY, minZ}, boxHi[3] = {maxX, maxY, maxZ};
        const double pa[3] = {a->X, a->Y, a->Z};
        const double d[3] = {b->X - a->X, b->Y - a->Y, b->Z - a->Z};
        // Every joint inside the member's box in the cells of a box of cell
        // ranges; the parts of the range outside the grid hold none.
        auto collect = [&](std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1, std::int64_t z0,
                           std::int64_t z1) {
            x0 = std::max<std::int64_t>(x0, 0), x1 = std::min(x1, n[0] - 1);
            y0 = std::max<std::int64_t>(y0, 0), y1 = std::min(y1, n[1] - 1);
            z0 = std::max<std::int64_t>(z0, 0), z1 = std::min(z1, n[2] - 1);
            if (z0 > z1) return;
            for (std::int64_t x = x0; x <= x1; ++x)
                for (std::int64_t y = y0; y <= y1; ++y) {
                    const int from = cellStart[cellIndex(x, y, z0)];
                    const int to = cellStart[cellIndex(x, y, z1) + 1];
                    for (int t = from; t < to; ++t) {
                        const PlacedJoint& j = byCell[static_cast<std::size_t>(t)];
                        if (j.x > minX && j.x < maxX && j.y > minY && j.y < maxY && j.z > minZ && j.z < maxZ)
                            candidates.push_back(j.index);
                    }
                }
        };
        candidates.assign(far.begin(), far.end());
        if (isFar(a) || isFar(b)) {
            // No cell range for such a line: every joint is tested.
            candidates.insert(candidates.end(), placed.begin(), placed.end());
        } else {
            // A box over few columns of cells (a vertical, a diagonal in a face)
            // is taken whole: each column's cells lie side by side. Otherwise,
            // along the line's main axis, slab by slab of cells: in each slab the
            // joints near the line lie within reach of the part of the line that crosses it.
            int main = 0;
            for (int k = 1; k < 3; ++k)
                if (std::fabs(d[k]) > std::fabs(d[main])) main = k;
            const std::int64_t bx0 = cellOf(minX, 0), bx1 = cellOf(maxX, 0);
            const std::int64_t by0 = cellOf(minY, 1), by1 = cellOf(maxY, 1);
            const std::int64_t columns = (std::min(bx1, n[0] - 1) - std::max<std::int64_t>(bx0, 0) + 1) *
                                         (std::min(by1, n[1] - 1) - std::max<std::int64_t>(by0, 0) + 1);
            if (!(std::fabs(d[main]) > 0.0) || columns <= kWholeBoxColumns) {
                collect(bx0, bx1, by0, by1, cellOf(minZ, 2), cellOf(maxZ, 2));
            } else {
                const std::int64_t s0 = std::max<std::int64_t>(cellOf(boxLo[main], main), 0);
                const std::int64_t s1 = std::min(cellOf(boxHi[main], main), n[main] - 1);
                for (std::int64_t slab = s0; slab <= s1; ++slab) {
                    const double c0 = std::max(boxLo[main], lo[main] + static_cast<double>(slab) * cell) - reach;
                    const double c1 = std::min(boxHi[main], lo[main] + static_cast<double>(slab + 1) * cell) + reach;
                    const double t0 = (c0 - pa[main]) / d[main], t1 = (c1 - pa[main]) / d[main];
                    std::int64_t range[3][2];
                    range[main][0] = range[main][1] = slab;
                    for (int k = 0; k < 3; ++k) {
                        if (k == main) continue;
                        const double e0 = pa[k] + t0 * d[k], e1 = pa[k] + t1 * d[k];
                        const double from = std::max(boxLo[k], std::min(e0, e1) - reach);
                        const double to = std::min(boxHi[k], std::max(e0, e1) + reach);
                        range[k][0] = cellOf(from, k);
                        range[k][1] = cellOf(to, k);
                    }
                    collect(range[0][0], range[0][1], range[1][0], range[1][1], range[2][0], range[2][1]);
                }
            }
        }
        std::sort(candidates.begin(), candidates.end());
        for (int index : candidates) {
            const CJoint* joint = Joints.Get(index);
            if (joint->Joint == member->JtA || joint->Joint == member->JtB) continue;
            if (!(joint->X > minX && joint->X < maxX && joint->Y > minY && joint->Y < maxY && joint->Z > minZ &&
                  joint->Z < maxZ))
                continue;
            const double offset = a->GetDistanceFromLine(b, joint);
            // Written so that a distance that is no number (a line too long to
            // measure) puts no joint on the member.
            if (IsMissing(offset) || !(offset * 12.0 <= kOnMemberTolerance)) continue;
            found.push_back({m, index});
        }
    };

    const int memberCount = Members.Count();
    const int jobs = (memberCount + kMembersPerSearchJob - 1) / kMembersPerSearchJob;
    const int threads = std::min(jobs, GenerationThreads());
    std::vector<std::vector<Found>> found(static_cast<std::size_t>(jobs));
    std::vector<std::exception_ptr> failed(static_cast<std::size_t>(jobs));
    std::vector<std::vector<int>> candidates(static_cast<std::size_t>(std::max(threads, 1)));
    RunOrderedJobs(
        jobs, threads,
        [&](int job, int lane) {
            try {
                const int last = std::min(memberCount, (job + 1) * kMembersPerSearchJob);
                for (int m = job * kMembersPerSearchJob + 1; m <= last; ++m)
                    search(m, candidates[static_cast<std::size_t>(lane)], found[static_cast<std::size_t>(job)]);
            } catch (...) {
                failed[static_cast<std::size_t>(job)] = std::current_exception();
            }
        },
        [&](int job) {
            if (failed[static_cast<std::size_t>(job)]) std::rethrow_exception(failed[static_cast<std::size_t>(job)]);
            for (const Found& each : found[static_cast<std::size_t>(job)]) {
                CMember* member = Members.Get(each.member);
                CJoint* joint = Joints.Get(each.joint);
                member->JointsOnMember.Ensure().Joints.push_back(joint);
                joint->OnMember = member;
            }
            std::vector<Found>().swap(found[static_cast<std::size_t>(job)]);
            return true;
        });
}

void CConfig::ResolveGroupProperties()
{
    for (const auto& group : MemberGroups) {
        if (!group) continue;
        if (IsRedundantMemberType(group->MType)) {
            // Redundant members take their section and material from the
            // REDUNDANT record they name; without one they keep what they have.
            if (!group->Redundant.empty() && Model) {
                if (const CRedundant* redundant = Model->FindRedundant(group->Redundant)) {
                    group->Material = redundant->Material;
                    group->Section = redundant->Section;
                }
            }
        } else {
            group->Material = GetMaterial(group->Mat);
            group->Section = FindSection(group->SectionName);
        }
        if (!group->Design.empty()) group->DesignProfile = FindDesignProfile(group->Design);
    }
}

void CConfig::CalculateMemberDeadLoads(double legFactor, double primaryFactor, double secondaryFactor)
{
    // Each weighed group's factor and weight in kips per inch. Catalogue steel
    // sections carry their own weight per foot; any other section is weighed from
    // its area and the density.
    struct Weighing {
        double perInch;
        double factor;
    };
    std::unordered_map<const CMemberGroup*, Weighing> weighing;
    weighing.reserve(static_cast<std::size_t>(MemberGroups.Count()));
    for (const auto& group : MemberGroups) {
        if (!group || !group->Section || !group->Material || !group->Members) continue;
        const double f = SelectDeadLoadFactor(group->MType, legFactor, primaryFactor, secondaryFactor);
        double w;
        if (group->Material->Code == 1 && group->Section->Weight != 0.0)
            w = group->Section->Weight / 12.0 / 1000.0 * f;
        else
            w = group->Section->Area * group->Material->Density / 1000.0 / 1728.0 * f;
        weighing[group.get()] = {w, f};
    }
    // A group's list holds the members bound to it (BindMembersToGroups), each
    // once: every member takes its own group's weighing, and members that no
    // group weighs carry nothing, whatever an earlier run gave them. Runs of
    // members on several threads, each writing only its own members.
    ForEachItemRun(Members.Count(), kMembersPerWeightJob, [&](int first, int last) {
        const CMemberGroup* runGroup = nullptr;
        const Weighing* runWeighing = nullptr;
        for (int i = first; i <= last; ++i) {
            CMember* member = Members.Get(i);
            if (!member) continue;
            if (member->MemberGroup != runGroup || !runGroup) {
                runGroup = member->MemberGroup;
                const auto found = runGroup ? weighing.find(runGroup) : weighing.end();
                runWeighing = found != weighing.end() ? &found->second : nullptr;
            }
            member->Weight = runWeighing ? member->Length * 12.0 * runWeighing->perInch : 0.0;
            member->DeadLoadFactor = runWeighing ? runWeighing->factor : 0.0;
        }
    });
}

CJointLoad* CConfig::FindJointLoad(int joint, const std::string& loadCase) const
{
    for (const auto& load : JointLoads)
        if (load && load->Joint == joint && load->JointLoad == loadCase) return load.get();
    return nullptr;
}
