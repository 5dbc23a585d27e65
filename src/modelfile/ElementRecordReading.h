#pragma once
// The reading rules the element record readers share: the line is split into
// items (the trailing comment is not one of them), each item's keyword is
// upper-cased and matched whole, numbers are read from their leading digits
// (0 when there are none) and 16-bit fields keep the low 16 bits.

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

#include <cstdint>
#include <string>

// ForEachRecordItem (model/RecordTokenizer.h) walks the items of a line.

inline int ReadRecordInt(const std::string& value) { return ParseLeadingInt(value); }

inline std::uint16_t ReadRecordLabel(const std::string& value)
{
    return static_cast<std::uint16_t>(static_cast<unsigned int>(ParseLeadingInt(value)) & 0xFFFFu);
}

inline double ReadRecordReal(const std::string& value) { return ParseLeadingDouble(value); }

// Flag keywords are set exactly by "T" in either case.
inline int ReadRecordFlag(const std::string& value) { return ToUpper(value) == "T" ? 1 : 0; }
