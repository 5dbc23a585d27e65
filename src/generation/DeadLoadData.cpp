/*
 * Sums dead load weight per joint: the index leads from a joint label to its one entry, so
 * repeated additions accumulate there and the running maximum follows those totals.
 */
#include "generation/DeadLoadData.h"

#include <algorithm>

double CDeadLoadData::GetJointLoad(std::uint16_t joint) const
{
    if (joint == 0 || joint >= JointIndex.size()) return 0.0;
    const CDeadLoad* entry = Get(JointIndex[joint]);
    return entry ? entry->Weight : 0.0;
}

void CDeadLoadData::AddJointLoad(std::uint16_t joint, double weight)
{
    if (joint < JointIndex.size() && JointIndex[joint] != 0) {
        CDeadLoad& entry = Entries[static_cast<std::size_t>(JointIndex[joint] - 1)];
        entry.Weight += weight;
        LargestDeadLoad = std::max(LargestDeadLoad, entry.Weight);
        return;
    }
    Entries.push_back(CDeadLoad{joint, weight});
    if (joint >= JointIndex.size()) JointIndex.resize(static_cast<std::size_t>(joint) + 1, 0);
    // Count() after the push is the new entry's 1-based position; the first entry stores 1.
    JointIndex[joint] = Count();
    LargestDeadLoad = std::max(LargestDeadLoad, weight);
}

void CDeadLoadData::Clear()
{
    Entries.clear();
    JointIndex.clear();
    LargestDeadLoad = 0.0;
}
