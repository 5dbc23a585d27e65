#pragma once
// Record counts of the model are unsigned 16-bit numbers in the file format's
// terms. Rather than let a count wrap past 65,535 (and lose or overwrite
// records), every append goes through AppendRecord, which refuses the 65,536th
// record of a kind with a CQuarbError naming the kind. The model file store
// catches it and refuses the file with that message.

#include "model/Common.h"
#include "model/ModelArray.h"

#include <memory>
#include <string>

inline constexpr int kMaxRecordCount = 65535;

inline void CheckRecordCapacity(int count, const char* kind)
{
    if (count >= kMaxRecordCount)
        throw CQuarbError(std::string("The model holds more than 65,535 ") + kind +
                          " records; QUARB cannot read this many.");
}

// Appends item and returns its 1-based index.
template <class T>
int AppendRecord(CModelArray<T>& array, std::unique_ptr<T> item, const char* kind)
{
    CheckRecordCapacity(array.Count(), kind);
    return array.Add(std::move(item));
}

// Writes text at 1-based index n of a label array (slot 0 unused), growing it.
inline void SetLabelAt(StringList& labels, int n, const std::string& text)
{
    if (n < 1) return;
    if (labels.size() < static_cast<std::size_t>(n) + 1) labels.resize(static_cast<std::size_t>(n) + 1);
    labels[static_cast<std::size_t>(n)] = text;
}

// Entry n of a 1-based label array; empty text out of range.
inline std::string GetLabelAt(const StringList& labels, int n)
{
    if (n < 1 || static_cast<std::size_t>(n) >= labels.size()) return {};
    return labels[static_cast<std::size_t>(n)];
}
