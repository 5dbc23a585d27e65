#pragma once
// The reading rules the element record readers share: the line is split into
// items (the trailing comment is not one of them), each item's keyword is
// upper-cased and matched whole, numbers are read from their leading digits
// (0 when there are none) and 16-bit fields keep the low 16 bits.

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

#include <cstdint>
#include <cstring>
#include <string>

#include <string_view>

// ForEachRecordItem (model/RecordTokenizer.h) walks the items of a line.

// The items of a line as ForEachRecordItem gives them, as views into the line:
// the keyword as written (compare it with KeywordIs) and the trimmed value.
// For the readers of the many-line records (joints, members), which keep no
// keyword and few values as text. The cuts are RecordItemCursor's and
// SplitKeyValueView's, made in one pass over each item: the line up to its
// trailing comment cut at every ";", blank items dropped, and in each item the
// first "/" or "=" deciding (a "/" makes keyword "/" and the rest the value; an
// item with neither gives an empty keyword and value).
namespace record_view_detail {

// The characters that end an item's keyword: ";" (the item ends with none),
// "/" and "=".
struct KeywordEnds {
    bool ends[256] = {};
    constexpr KeywordEnds()
    {
        ends[static_cast<unsigned char>(';')] = true;
        ends[static_cast<unsigned char>('/')] = true;
        ends[static_cast<unsigned char>('=')] = true;
    }
};
inline constexpr KeywordEnds kKeywordEnds{};

} // namespace record_view_detail

template <class Visit>
void ForEachRecordItemView(std::string_view line, Visit visit)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* const data = line.data();
    std::size_t end = line.size();
    // The C library's backward search for the last "/" (a loop over the line
    // from its end costs more than the rest of the walk).
    const void* found = line.empty() ? nullptr : memrchr(data, '/', line.size());
    if (found) {
        const auto slash = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        if (slash >= 2 && data[slash - 1] == ' ' && data[slash - 2] == ';') end = slash;
    }
    std::size_t start = 0;
    while (start <= end) {
        std::size_t first = start;
        while (first < end && blank(data[first])) ++first;
        // The first ";", "/" or "=" of the item: a ";" ends an item without a
        // cut; after a cut the item's ";" is found by the C library's search.
        std::size_t cut = first;
        while (cut < end && !record_view_detail::kKeywordEnds.ends[static_cast<unsigned char>(data[cut])]) ++cut;
        std::size_t semi = cut;
        if (cut < end && data[cut] != ';') {
            const void* found = std::memchr(data + cut + 1, ';', end - cut - 1);
            semi = found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : end;
        } else {
            cut = std::string_view::npos;
        }
        std::size_t last = semi;
        while (last > first && blank(data[last - 1])) --last;
        start = semi + 1;
        if (last == first) continue;
        if (cut == std::string_view::npos) {
            visit(std::string_view(), std::string_view());
            continue;
        }
        // The value: after the cut, trimmed (its end is the item's).
        std::size_t valueFirst = cut + 1;
        while (valueFirst < last && blank(data[valueFirst])) ++valueFirst;
        const std::string_view value(data + valueFirst, last - valueFirst);
        if (data[cut] == '/') {
            visit(std::string_view("/"), value);
            continue;
        }
        std::size_t keyLast = cut;
        while (keyLast > first && blank(data[keyLast - 1])) --keyLast;
        visit(std::string_view(data + first, keyLast - first), value);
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
