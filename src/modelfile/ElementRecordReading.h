#pragma once
// The reading rules the element record readers share: the line is split into
// items (the trailing comment is not one of them), each item's keyword is
// upper-cased and matched whole, numbers are read from their leading digits
// (0 when there are none) and 16-bit fields keep the low 16 bits.

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

#include <cstdint>
#include <string>

#include <string_view>

// ForEachRecordItem (model/RecordTokenizer.h) walks the items of a line.

// The items of a line as ForEachRecordItem gives them, as views into the line:
// the keyword as written (compare it with KeywordIs) and the trimmed value.
// For the readers of the many-line records (joints, members), which keep no
// keyword and few values as text.
template <class Visit>
void ForEachRecordItemView(std::string_view line, Visit visit)
{
    RecordItemCursor cursor(line);
    std::string_view item;
    std::string_view key;
    std::string_view text;
    while (cursor.Next(item)) {
        SplitKeyValueView(item, key, text);
        visit(key, text);
    }
}

// Whether a keyword as written is the upper-case word once its letters a to z
// are upper-cased (ForEachRecordItem's comparison, without the copy).
inline bool KeywordIs(std::string_view keyword, std::string_view upper)
{
    if (keyword.size() != upper.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        const char c = keyword[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upper[i]) return false;
    }
    return true;
}

inline int ReadRecordInt(std::string_view value) { return ParseLeadingInt(value); }

inline std::uint16_t ReadRecordLabel(std::string_view value)
{
    return static_cast<std::uint16_t>(static_cast<unsigned int>(ParseLeadingInt(value)) & 0xFFFFu);
}

inline double ReadRecordReal(std::string_view value) { return ParseLeadingDouble(value); }

// Flag keywords are set exactly by "T" in either case.
inline int ReadRecordFlag(std::string_view value) { return ToUpper(value) == "T" ? 1 : 0; }
