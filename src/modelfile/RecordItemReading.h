#pragma once
// The readers of the one-line record kinds take their items through one table per
// kind: a row per keyword (or per element of a keyword's list) says how the value is
// read and which field of the model record it goes into. RecordItemReader walks a
// line's items once and hands each value to its keyword's rows, in row order; a
// keyword no row names is passed over, and a keyword given twice is read twice (the
// later value wins wherever it sets a field). A new item of a kind is one row.
// Rules between items (a load case's dead load factors) stay the reader's own code,
// after the walk. The tables are built once and read from any thread.

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/ElementRecordReading.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// How a value (or each element of a list field) is read.
enum class ItemRead : std::uint8_t {
    Text,     // the value (or list element) as written, trimmed (std::string)
    Real,     // the number the text starts with, 0 when none (double)
    Integer,  // the integer the text starts with, 0 when none (int)
    Label,    // that integer's low 16 bits (std::uint16_t or int)
    IsOne,    // 1 when the integer the text starts with is 1, else 0 (int)
    Code,     // the place of the code word the text names, in any case; another text gives
              // `other`, or leaves the field with kReadKeeps (int or std::uint16_t)
    Flags,    // each list element that is exactly "1" sets its element of the field to 1;
              // nothing clears one (int list)
    Digits,   // each character "1" of the value sets its element of the field to 1; nothing
              // clears one (int list)
    Given,    // the field becomes 1 whatever the value (std::uint8_t): the item was given
};

inline constexpr int kReadKeeps = INT_MIN;

// Where a row's value goes: one field of the record (made by ReadInto), a list
// field holding `count` elements.
template <class R>
struct ReadTarget {
    std::string* (*text)(R&) = nullptr;
    double* (*real)(R&) = nullptr;
    int* (*integer)(R&) = nullptr;
    std::uint16_t* (*label)(R&) = nullptr;
    std::uint8_t* (*byte)(R&) = nullptr;
    int count = 1;
};

namespace record_reading_detail {

template <class M>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
    using Record = R;
    using Type = T;
};

template <auto M>
auto* FieldOf(typename MemberOf<decltype(M)>::Record& record)
{
    if constexpr (std::is_array_v<typename MemberOf<decltype(M)>::Type>) return &(record.*M)[0];
    else return &(record.*M);
}

template <class T>
inline constexpr bool kUnreadable = false;

} // namespace record_reading_detail

// The target of a record's data member (a list member: all its elements):
// ReadInto<&CJoint::X>().
template <auto M>
ReadTarget<typename record_reading_detail::MemberOf<decltype(M)>::Record> ReadInto()
{
    using Traits = record_reading_detail::MemberOf<decltype(M)>;
    using T = typename Traits::Type;
    using E = std::remove_extent_t<T>;
    ReadTarget<typename Traits::Record> target;
    target.count = std::is_array_v<T> ? static_cast<int>(std::extent_v<T>) : 1;
    if constexpr (std::is_same_v<E, std::string>) target.text = &record_reading_detail::FieldOf<M>;
    else if constexpr (std::is_same_v<E, double>) target.real = &record_reading_detail::FieldOf<M>;
    else if constexpr (std::is_same_v<E, int>) target.integer = &record_reading_detail::FieldOf<M>;
    else if constexpr (std::is_same_v<E, std::uint16_t>) target.label = &record_reading_detail::FieldOf<M>;
    else if constexpr (std::is_same_v<E, std::uint8_t>) target.byte = &record_reading_detail::FieldOf<M>;
    else static_assert(record_reading_detail::kUnreadable<E>, "no reading into a field of this type");
    return target;
}

// One row of a kind's reader table.
template <class R>
struct ItemReadRow {
    ItemReadRow(const char* keyword_, int element_, ItemRead how_, ReadTarget<R> into_,
                std::vector<const char*> codes_ = {}, int other_ = kReadKeeps, bool emptyKeeps_ = false,
                bool replaces_ = false)
        : keyword(keyword_), element(element_), how(how_), into(into_), codes(std::move(codes_)), other(other_),
          emptyKeeps(emptyKeeps_), replaces(replaces_)
    {
    }

    const char* keyword;  // as the line writes it; matched without case
    // 0: the whole value (a list field: the value's elements, in order, as far as the
    // field holds); n: the value's n-th list element, into a single field.
    int element;
    ItemRead how;
    ReadTarget<R> into;
    // A Code's words, each at the place of its code (null: no word has that code).
    std::vector<const char*> codes;
    int other;        // a Code's field for a text no word names (kReadKeeps: left as it was)
    bool emptyKeeps;  // an empty element leaves its field as it was
    bool replaces;    // each item sets the whole list: elements it leaves out become 0
};

namespace record_reading_detail {

inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string_view TrimmedPiece(std::string_view text)
{
    std::size_t b = 0;
    while (b < text.size() && IsSpace(text[b])) ++b;
    std::size_t e = text.size();
    while (e > b && IsSpace(text[e - 1])) --e;
    return text.substr(b, e - b);
}

} // namespace record_reading_detail

// One list element of a value, as SplitList cuts them: the text between commas,
// trimmed, the last piece no element when it is empty. False when there is none.
inline bool RecordListElement(std::string_view value, int n, std::string_view& element)
{
    std::size_t start = 0;
    for (int place = 1;; ++place) {
        const std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) {
            // The last piece is an element only when it holds text.
            element = record_reading_detail::TrimmedPiece(value.substr(start));
            return place == n && !element.empty();
        }
        if (place == n) {
            element = record_reading_detail::TrimmedPiece(value.substr(start, comma - start));
            return true;
        }
        start = comma + 1;
    }
}

// Upper-case ASCII letters compared, the rest as is.
inline bool SameKeyword(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (record_reading_detail::UpperAscii(a[i]) != record_reading_detail::UpperAscii(b[i])) return false;
    return true;
}

// The place of the code word a text names (any case), -1 for none.
inline int RecordCodeOf(const std::vector<const char*>& codes, std::string_view text)
{
    for (std::size_t code = 0; code < codes.size(); ++code)
        if (codes[code] && SameKeyword(codes[code], text)) return static_cast<int>(code);
    return -1;
}

template <class R>
class RecordItemReader {
public:
    explicit RecordItemReader(std::vector<ItemReadRow<R>> rows) : rows_(std::move(rows))
    {
        // Rows ordered by keyword length (stable, so a keyword's rows keep their order),
        // with the first row of each length: a keyword is compared only with the rows
        // of its own length.
        std::size_t longest = 0;
        for (const ItemReadRow<R>& row : rows_) {
            // A row whose field cannot hold what it reads is a fault of the table, found by
            // the first reading of its kind (every kind's reading is tested).
            if (!Fits(row)) throw std::logic_error(std::string("reader row of a mismatched field: ") + row.keyword);
            longest = std::max(longest, std::string_view(row.keyword).size());
        }
        first_.assign(longest + 2, 0);
        byLength_.reserve(rows_.size());
        for (std::size_t length = 0; length <= longest; ++length) {
            first_[length] = byLength_.size();
            for (const ItemReadRow<R>& row : rows_)
                if (std::string_view(row.keyword).size() == length) byLength_.push_back(row);
        }
        first_[longest + 1] = byLength_.size();
        upper_.reserve(byLength_.size());
        for (const ItemReadRow<R>& row : byLength_) {
            upper_.emplace_back(row.keyword);
            for (char& c : upper_.back()) c = record_reading_detail::UpperAscii(c);
        }
    }

    // The rows in the table's order.
    const std::vector<ItemReadRow<R>>& Rows() const { return rows_; }

    // Reads every item of the line into the record.
    void Read(std::string_view line, R& record) const
    {
        ForEachRecordItemView(line, [this, &record](std::string_view keyword, std::string_view value) {
            if (keyword.size() + 1 >= first_.size()) return;
            // SameKeyword with the row's keyword upper-cased once, beforehand.
            for (std::size_t i = first_[keyword.size()]; i < first_[keyword.size() + 1]; ++i)
                if (SameUpperKeyword(upper_[i], keyword)) Apply(byLength_[i], value, record);
        });
    }

private:
    // Whether keyword, its letters upper-cased, is upper (of the same length).
    static bool SameUpperKeyword(const std::string& upper, std::string_view keyword)
    {
        for (std::size_t i = 0; i < keyword.size(); ++i)
            if (record_reading_detail::UpperAscii(keyword[i]) != upper[i]) return false;
        return true;
    }

    static bool Fits(const ItemReadRow<R>& row)
    {
        const ReadTarget<R>& into = row.into;
        switch (row.how) {
        case ItemRead::Text: return into.text != nullptr;
        case ItemRead::Real: return into.real != nullptr;
        case ItemRead::Integer:
        case ItemRead::IsOne:
        case ItemRead::Flags:
        case ItemRead::Digits: return into.integer != nullptr;
        case ItemRead::Label:
        case ItemRead::Code: return into.label != nullptr || into.integer != nullptr;
        case ItemRead::Given: return into.byte != nullptr;
        }
        return false;
    }

    static void Apply(const ItemReadRow<R>& row, std::string_view value, R& record)
    {
        if (row.how == ItemRead::Given) {
            *row.into.byte(record) = 1;
            return;
        }
        if (row.how == ItemRead::Text && row.element == 0) {
            row.into.text(record)->assign(value);
            return;
        }
        if (row.how == ItemRead::Digits) {
            int* flags = row.into.integer(record);
            for (std::size_t i = 0; i < static_cast<std::size_t>(row.into.count) && i < value.size(); ++i)
                if (value[i] == '1') flags[i] = 1;
            return;
        }
        if (row.element > 0) {
            std::string_view element;
            if (RecordListElement(value, row.element, element)) Set(row, 0, element, record);
            return;
        }
        if (row.into.count == 1) {
            Set(row, 0, value, record);
            return;
        }
        if (row.replaces) ClearList(row, record);
        std::string_view element;
        for (int i = 0; i < row.into.count && RecordListElement(value, i + 1, element); ++i)
            Set(row, i, element, record);
    }

    static void ClearList(const ItemReadRow<R>& row, R& record)
    {
        for (int i = 0; i < row.into.count; ++i) {
            if (row.into.real) row.into.real(record)[i] = 0.0;
            else if (row.into.integer) row.into.integer(record)[i] = 0;
            else if (row.into.label) row.into.label(record)[i] = 0;
        }
    }

    // Reads one text into element i of the row's field.
    static void Set(const ItemReadRow<R>& row, int i, std::string_view text, R& record)
    {
        if (row.emptyKeeps && text.empty()) return;
        switch (row.how) {
        case ItemRead::Real: row.into.real(record)[i] = ParseLeadingDouble(text); break;
        case ItemRead::Integer: row.into.integer(record)[i] = ParseLeadingInt(text); break;
        case ItemRead::Label: {
            const auto label = static_cast<std::uint16_t>(static_cast<unsigned int>(ParseLeadingInt(text)) & 0xFFFFu);
            if (row.into.label) row.into.label(record)[i] = label;
            else row.into.integer(record)[i] = label;
            break;
        }
        case ItemRead::IsOne: row.into.integer(record)[i] = ParseLeadingInt(text) == 1 ? 1 : 0; break;
        case ItemRead::Code: {
            int code = RecordCodeOf(row.codes, text);
            if (code < 0) code = row.other;
            if (code == kReadKeeps) break;
            if (row.into.label) row.into.label(record)[i] = static_cast<std::uint16_t>(code);
            else row.into.integer(record)[i] = code;
            break;
        }
        case ItemRead::Flags:
            if (text == "1") row.into.integer(record)[i] = 1;
            break;
        case ItemRead::Text: row.into.text(record)[i].assign(text); break;
        case ItemRead::Digits:
        case ItemRead::Given: break;
        }
    }

    std::vector<ItemReadRow<R>> rows_;
    std::vector<ItemReadRow<R>> byLength_;
    std::vector<std::string> upper_;  // byLength_'s keywords, upper-cased
    std::vector<std::size_t> first_;  // by keyword length, the first row of byLength_; one past the longest
};
