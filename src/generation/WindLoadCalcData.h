#pragma once
// The wind forces of one configuration: per load case (1-based; cases without
// forces have no slot contents) the horizontal joint forces in kips, one entry
// per panel and load joint in creation order, each carrying either its
// transverse (global Y) or its longitudinal (global X) component. A joint may
// have several entries in one load case. Owned by the configuration and
// filled by CConfig::GetWindLoads on first request; no locks.

#include <cstdint>
#include <memory>
#include <vector>

class CWindLoadCalc {
public:
    std::uint16_t LoadCase = 0;
    std::uint16_t Joint = 0;
    double Transverse = 0.0;
    double Longitudinal = 0.0;
};

// One joint's sums of a load case, built by CWindLoadCalcData::GetJointTotals.
struct WindJointTotal {
    std::uint16_t Joint = 0;
    double Transverse = 0.0;
    double Longitudinal = 0.0;
};

class CWindLoadCalcData {
public:
    // Null for an index below 1, beyond the load cases held, or without entries.
    const std::vector<CWindLoadCalc>* GetLoadCaseLoads(int loadCase) const;
    double GetLongitudinalLoad(int joint, int loadCase) const;
    double GetTransverseLoad(int joint, int loadCase) const;
    // Adds the load case's entries into the caller's rows, joint by joint,
    // appending a row for a joint not yet there; the rows are not emptied first.
    void GetJointTotals(int loadCase, std::vector<WindJointTotal>& totals) const;
    void AddLoad(int loadCase, int joint, double transverse, double longitudinal);
    void Clear() { LoadCases.clear(); }

private:
    // Index = load case; slot 0 unused; a null slot has no entries.
    std::vector<std::unique_ptr<std::vector<CWindLoadCalc>>> LoadCases;
};
