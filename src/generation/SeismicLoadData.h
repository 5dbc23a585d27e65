#pragma once
// The directional dead loads of one configuration: for each load case that
// gives directional dead load factors, the member weights times those factors
// as global force components (kips) at the joints, one entry per joint and
// load case. Entries keep their insertion order, which the load vector and the
// reports follow; a hash index from (joint, load case) to position beside them
// keeps each addition constant-time on towers with thousands of joints. Owned
// by the configuration (CConfig::GetSeismicLoads fills it on first request);
// no locks.

#include <cstdint>
#include <unordered_map>
#include <vector>

class CSeismicLoad {
public:
    std::uint16_t Joint = 0;
    std::int32_t LoadCase = 0; // 1-based index into the model's load cases
    double FX = 0.0;
    double FY = 0.0;
    double FZ = 0.0;
};

class CSeismicLoadData {
public:
    // Adds the components to the entry of (joint, load case), appending one
    // when there is none; nothing when all three are 0.
    void AddJointLoad(std::uint16_t joint, std::int32_t loadCase, double fx, double fy, double fz);
    void Clear();

    int Count() const { return static_cast<int>(Entries.size()); }
    const std::vector<CSeismicLoad>& GetEntries() const { return Entries; }
    // The entry of (joint, load case); null when none.
    const CSeismicLoad* Find(std::uint16_t joint, std::int32_t loadCase) const;

private:
    static std::uint64_t Key(std::uint16_t joint, std::int32_t loadCase)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(loadCase)) << 16) | joint;
    }
    std::vector<CSeismicLoad> Entries;
    std::unordered_map<std::uint64_t, std::size_t> Index; // key -> position in Entries
};
