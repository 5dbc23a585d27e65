/*
 * Stores the solved displacements and answers lookups by joint label and load case, and keeps the
 * joint translations of limit analysis runs under their load factor pair. Both go from label to
 * rows through the joint map: the label indexes the map, and the position found there, counted
 * from 1 with 0 for a joint without one, picks a block of 3 or 6 rows after row 0.
 * CDisplacementData has values only between Set and Clear, while CLimitDeflectionData gathers
 * entries call by call until its Clear. Lookups that miss return zeros or null.
 */
#include "analysis/ResultData.h"

#include "analysis/BandMatrix.h"
#include "model/NumberFormat.h"
#include "model/NumberText.h"

#include <algorithm>

void CDisplacementData::Set(const CRowMatrix& X, bool truss, const std::vector<std::uint16_t>& jointMap)
{
    // Empties jointMap_ too, so the map passed in must not be this object's own JointMap().
    Clear();
    dof_ = truss ? 3 : 6;
    jointMap_ = jointMap;
    LogMessage("Memory - Allocating displacement memory in analysis");
    rows_ = X.Rows();
    columns_ = X.Columns();
    const std::size_t count = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_);
    values_.assign(X.Row(0), X.Row(0) + count); // X's rows lie back to back
}

void CDisplacementData::Clear()
{
    if (!values_.empty()) LogMessage("Memory - Freeing displacement memory");
    // The swap hands the storage to a temporary that dies with the statement, so the old values
    // are gone before Set fills new ones.
    LargeArray().swap(values_);
    rows_ = columns_ = dof_ = 0;
    jointMap_.clear();
}

JointDisplacementStruct CDisplacementData::GetDisplacement(int jointLabel, int loadCase) const
{
    JointDisplacementStruct d;
    if (loadCase < 0 || loadCase > columns_ - 1) return d;
    if (jointLabel <= 0 || static_cast<std::size_t>(jointLabel) >= jointMap_.size()) return d;
    const int position = jointMap_[static_cast<std::size_t>(jointLabel)];
    if (position == 0) return d;
    // For position 2 with 6 degrees of freedom, first is 7 and the joint's rows are 7 to 12, so at
    // least 13 rows are needed.
    const int first = dof_ * (position - 1) + 1;
    if (first + dof_ - 1 >= rows_) return d;
    auto at = [&](int r) { return values_[static_cast<std::size_t>(r * columns_ + loadCase)]; };
    d.Joint = jointLabel;
    d.LoadCase = loadCase;
    d.dx = at(first);
    d.dy = at(first + 1);
    d.dz = at(first + 2);
    if (dof_ == 6) {
        d.rx = at(first + 3);
        d.ry = at(first + 4);
        d.rz = at(first + 5);
    }
    return d;
}

void CDisplacementData::WriteReport(std::string& out, int loadCase) const
{
    if (loadCase < 1 || loadCase > columns_ - 1) return;
    for (std::size_t j = 1; j < jointMap_.size(); ++j) {
        const int position = jointMap_[j];
        if (position == 0) continue;
        const int first = dof_ * (position - 1) + 1;
        if (first + dof_ - 1 >= rows_) continue;
        AppendColumnInt(out, 8, static_cast<long>(j));
        for (int k = 0; k < dof_; ++k)
            AppendColumnReal(out, 15, 5, values_[static_cast<std::size_t>((first + k) * columns_ + loadCase)]);
        out += '\n';
    }
}

const Reaction* CReactionData::FindReaction(int jointLabel, int loadCase) const
{
    for (const Reaction& r : reactions_)
        if (r.LoadCase == loadCase && r.Joint == jointLabel) return &r;
    return nullptr;
}

std::string CLimitDeflectionData::PairKey(double constantFactor, double incrementedFactor)
{
    return Format("%g %g", constantFactor, incrementedFactor);
}

void CLimitDeflectionData::RecordDeflections(int column, double constantFactor, double incrementedFactor,
                                             const CRowMatrix& X, bool truss, const std::vector<std::uint16_t>& jointMap)
{
    if (constantFactor == LastConstantLoadFactor && incrementedFactor == LastIncrementedLoadFactor) return;
    if (column > X.Columns() - 1 || column < 0) return;
    ConstantLoadFactors.push_back(constantFactor);
    IncrementedLoadFactors.push_back(incrementedFactor);
    const std::string key = PairKey(constantFactor, incrementedFactor);
    if (pairSlots_.find(key) == pairSlots_.end()) {
        pairSlots_.emplace(key, slots_.size());
        std::vector<JointDeflectionStruct>& slot = slots_.emplace_back();
        const int dof = truss ? 3 : 6;
        const int rows = X.Rows();
        // Labels are visited in ascending order, which leaves the slot sorted as the binary search
        // of FindDeflection requires.
        for (std::size_t i = 1; i < jointMap.size(); ++i) {
            const int p = jointMap[i];
            if (p == 0) continue;
            // This is one less than the first row of the joint: position 2 of a truss gives r = 3
            // and the translations in rows 4 to 6. The check below keeps r + 3 within X.
            const int r = (p - 1) * dof;
            if (r < 0 || r > rows - 1 - 3) continue;
            JointDeflectionStruct d;
            d.Joint = static_cast<int>(i);
            d.dx = X(r + 1, column);
            d.dy = X(r + 2, column);
            d.dz = X(r + 3, column);
            slot.push_back(d);
        }
    }
    LastConstantLoadFactor = constantFactor;
    LastIncrementedLoadFactor = incrementedFactor;
    LastColumn = column;
}

const JointDeflectionStruct* CLimitDeflectionData::FindDeflection(double constantFactor, double incrementedFactor,
                                                                  int joint) const
{
    const auto found = pairSlots_.find(PairKey(constantFactor, incrementedFactor));
    if (found == pairSlots_.end()) return nullptr;
    const std::vector<JointDeflectionStruct>& slot = slots_[found->second];
    const int label = static_cast<std::uint16_t>(joint);
    const auto at = std::lower_bound(slot.begin(), slot.end(), label,
                                     [](const JointDeflectionStruct& d, int l) { return d.Joint < l; });
    return at != slot.end() && at->Joint == label ? &*at : nullptr;
}

void CLimitDeflectionData::Clear()
{
    pairSlots_.clear();
    slots_.clear();
    ConstantLoadFactors.clear();
    IncrementedLoadFactors.clear();
    // Without this reset, a new analysis that starts with the pair recorded last would have it
    // skipped as a repeat.
    LastConstantLoadFactor = -1.0;
    LastIncrementedLoadFactor = -1.0;
}
