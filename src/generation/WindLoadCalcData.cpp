/*
 * Keeps wind forces in slots indexed directly by load case, each slot's vector created by its
 * first load. AddLoad appends without merging, so summing is left to the readers, which reach the
 * entries through GetLoadCaseLoads; a null from it makes a sum 0 and leaves the totals as they
 * were.
 */
#include "generation/WindLoadCalcData.h"

#include <algorithm>

const std::vector<CWindLoadCalc>* CWindLoadCalcData::GetLoadCaseLoads(int loadCase) const
{
    // Testing for values below 1 first keeps a negative number from becoming a huge index in the
    // cast.
    if (loadCase < 1 || static_cast<std::size_t>(loadCase) >= LoadCases.size()) return nullptr;
    return LoadCases[static_cast<std::size_t>(loadCase)].get();
}

double CWindLoadCalcData::GetLongitudinalLoad(int joint, int loadCase) const
{
    double sum = 0.0;
    if (const auto* loads = GetLoadCaseLoads(loadCase))
        for (const CWindLoadCalc& load : *loads)
            if (load.Joint == joint) sum += load.Longitudinal;
    return sum;
}

double CWindLoadCalcData::GetTransverseLoad(int joint, int loadCase) const
{
    double sum = 0.0;
    if (const auto* loads = GetLoadCaseLoads(loadCase))
        for (const CWindLoadCalc& load : *loads)
            if (load.Joint == joint) sum += load.Transverse;
    return sum;
}

void CWindLoadCalcData::GetJointTotals(int loadCase, std::vector<WindJointTotal>& totals) const
{
    const auto* loads = GetLoadCaseLoads(loadCase);
    if (!loads) return;
    for (const CWindLoadCalc& load : *loads) {
        // Rows left by earlier calls match too, so calls for several load cases add up in the same
        // rows, ordered by first appearance.
        auto row = std::find_if(totals.begin(), totals.end(),
                                [&](const WindJointTotal& total) { return total.Joint == load.Joint; });
        if (row == totals.end()) {
            totals.push_back(WindJointTotal{load.Joint, load.Transverse, load.Longitudinal});
        } else {
            row->Transverse += load.Transverse;
            row->Longitudinal += load.Longitudinal;
        }
    }
}

void CWindLoadCalcData::AddLoad(int loadCase, int joint, double transverse, double longitudinal)
{
    if (loadCase < 1) return;
    const auto index = static_cast<std::size_t>(loadCase);
    // Load case 3 in an empty store makes four slots, with 0 to 2 null. Growth moves the owning
    // pointers, not the vectors they own, so vector pointers already handed out stay valid.
    if (index >= LoadCases.size()) LoadCases.resize(index + 1);
    if (!LoadCases[index]) LoadCases[index] = std::make_unique<std::vector<CWindLoadCalc>>();
    LoadCases[index]->push_back(CWindLoadCalc{static_cast<std::uint16_t>(loadCase), static_cast<std::uint16_t>(joint),
                                              transverse, longitudinal});
}
