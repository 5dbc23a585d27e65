#pragma once
// The dead loads of one configuration: the self-weight of its members, ladders
// and platforms lumped onto joints, one vertical weight (kips, positive down)
// per joint, used by every load case. Entries keep the order in which their
// joints first received weight; a dense index from joint label to position
// beside them makes each addition constant-time. Owned by the configuration
// (CConfig::GetDeadLoads fills it on first request); filled and read on
// whichever thread asks first, without locks.

#include <cstdint>
#include <vector>

class CDeadLoad {
public:
    std::uint16_t Joint = 0;
    double Weight = 0.0; // kips
};

class CDeadLoadData {
public:
    // Weight of the joint's entry; 0 for label 0 or a joint without entry.
    double GetJointLoad(std::uint16_t joint) const;
    // Adds weight to the joint's entry, appending one for a joint new here.
    void AddJointLoad(std::uint16_t joint, double weight);
    void Clear();

    int Count() const { return static_cast<int>(Entries.size()); }
    // 1-based like the rest of the model's arrays; null out of range.
    const CDeadLoad* Get(int i) const
    {
        return i >= 1 && i <= Count() ? &Entries[static_cast<std::size_t>(i - 1)] : nullptr;
    }
    const std::vector<CDeadLoad>& GetEntries() const { return Entries; }
    double GetLargestDeadLoad() const { return LargestDeadLoad; }

private:
    double LargestDeadLoad = 0.0;
    std::vector<CDeadLoad> Entries;
    // Joint label -> 1-based entry position; 0 none.
    std::vector<std::int32_t> JointIndex;
};
