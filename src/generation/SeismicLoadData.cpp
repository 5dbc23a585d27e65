/*
 * Sums joint forces into a vector while a hash map holds each key's position in it, so both must
 * change together.
 */
#include "generation/SeismicLoadData.h"

void CSeismicLoadData::AddJointLoad(std::uint16_t joint, std::int32_t loadCase, double fx, double fy, double fz)
{
    if (fx == 0.0 && fy == 0.0 && fz == 0.0) return;
    // The size before the append is the position the new entry gets.
    const auto [it, inserted] = Index.try_emplace(Key(joint, loadCase), Entries.size());
    if (inserted) {
        Entries.push_back(CSeismicLoad{joint, loadCase, fx, fy, fz});
        return;
    }
    CSeismicLoad& entry = Entries[it->second];
    entry.FX += fx;
    entry.FY += fy;
    entry.FZ += fz;
}

const CSeismicLoad* CSeismicLoadData::Find(std::uint16_t joint, std::int32_t loadCase) const
{
    const auto it = Index.find(Key(joint, loadCase));
    // The pointer goes stale once a later addition reallocates the vector.
    return it == Index.end() ? nullptr : &Entries[it->second];
}

void CSeismicLoadData::Clear()
{
    Entries.clear();
    Index.clear();
}
