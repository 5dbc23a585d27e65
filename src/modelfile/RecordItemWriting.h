#pragma once
// The writers of the simplest one-line record kinds give their items through one table
// per kind, beside the kind's reader table (RecordItemReading.h): a row per keyword (or
// per element of the keyword's comma list) says which field of the model record is
// written, how, and when the item is left out. RecordItemWriter walks the rows in order:
// "Keyword = value;" items joined by one blank, the rows of one keyword's list elements
// one item whose elements are joined by ", " (an element left out is an empty element;
// a Packed list joins by "," and drops the empty ones at its end, a CloseUp list drops
// every one), then " / comment". A list whose row says so stays open (its last ";" a
// ",") when it ends the line, no comment following, and its last element is left out. An
// item whose text reads more than one field (a joint's slope pair), turns its value first
// (a member's Beta) or has a layout of its own (a wind panel's WAF list) names a small
// rule function of its kind.
// A new item of such a kind is one row here and one in the reader. The tables are built
// once and read from any thread.

#include "model/Common.h"
#include "model/NumberText.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/RecordNumbers.h"
#include "modelfile/RecordWriting.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// How a value is written.
enum class ItemWrite : std::uint8_t {
    Integer,  // decimal digits, a "-" when below zero
    Real,     // "%.12g", shortened to the input check's width (FormatRecordReal)
    Real13,   // "%.13g", shortened the same way (the lines program operations make)
    Text,     // the text as held
    Trimmed,  // the text without blanks at either end
    Code,     // the word at the value's place among the row's codes; a value with no word
              // is left out
    Flag,     // the row's first code for 0, its second for any other value
    Word,     // the row's one code, whatever the value (which only decides whether the item
              // is left out)
    Flags,    // a list field's elements as "1" (any value but 0) or "0", joined by ",", the
              // unset ones at its end dropped; left out when none is set
    Digits,   // a list field's elements as one digit each, "1" for exactly 1, else "0", all
              // of them
    Rule,     // the text the row's rule function gives (which also decides whether the item
              // is left out); leftOut is not read
};

// When an item (or a list element) is left out.
enum class ItemLeftOut : std::uint8_t {
    Never,
    Zero,      // a number exactly 0 (a not-a-number value is no 0)
    Missing,   // a real equal to the missing-value marker
    Empty,     // a text that is empty once trimmed
    Nothing,   // a text that holds no character at all (blanks are written)
    Negative,  // a real that is not 0 or more (so also a not-a-number value); an integer below 0
    NotPositive,  // a real that is not above 0 (so also a not-a-number value)
    Usual,        // an integer equal to the row's usual value
    ZeroOrUsual,  // an integer that is 0 or the row's usual value
    ListZero,     // a list whose elements are all 0
    ListNoOne,    // a list none of whose elements is exactly 1
};

// How the element rows of one keyword's list are joined (the first element row says).
enum class ItemList : std::uint8_t {
    Every,   // every element, joined by ", "; an element left out is an empty one
    Packed,  // joined by ",", the empty elements at its end dropped; the item left out when
             // every element is
    CloseUp, // joined by ",", every element left out dropped (the later ones close up); the
             // item left out when every element is
};

// How a list item ends (the first element row of a Packed or CloseUp list says).
enum class ItemEnd : std::uint8_t {
    Closed,    // by ";"
    OpenLast,  // by "," in place of the ";" when the item is the line's last, no comment
               // follows and the list's last element is left out (the list is not full)
};

// Where a row's value comes from: one field of the record (made by WriteFrom).
template <class R>
struct WriteSource {
    int (*integer)(const R&) = nullptr;
    double (*real)(const R&) = nullptr;
    const std::string& (*text)(const R&) = nullptr;
    const int* (*list)(const R&) = nullptr;  // an int list field's first element
    int count = 1;                            // the list field's elements
    // A Rule row's text: false when the item is left out.
    bool (*rule)(const R&, std::string&) = nullptr;
};

// The source of a Rule row: WriteBy<CJoint>(&SlopeJointsText).
template <class R>
WriteSource<R> WriteBy(bool (*rule)(const R&, std::string&))
{
    WriteSource<R> source;
    source.rule = rule;
    return source;
}

namespace record_writing_detail {

template <class T>
inline constexpr bool kUnwritable = false;

} // namespace record_writing_detail

// The source of a record's data member: WriteFrom<&CSupport::Tx>().
template <auto M>
WriteSource<typename record_reading_detail::MemberOf<decltype(M)>::Record> WriteFrom()
{
    using R = typename record_reading_detail::MemberOf<decltype(M)>::Record;
    using T = typename record_reading_detail::MemberOf<decltype(M)>::Type;
    WriteSource<R> source;
    if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, int>) {
        source.list = [](const R& r) -> const int* { return &(r.*M)[0]; };
        source.count = static_cast<int>(std::extent_v<T>);
    } else if constexpr (std::is_same_v<T, std::string>) source.text = [](const R& r) -> const std::string& { return r.*M; };
    else if constexpr (std::is_same_v<T, double>) source.real = [](const R& r) { return r.*M; };
    else if constexpr (std::is_integral_v<T>) source.integer = [](const R& r) { return static_cast<int>(r.*M); };
    else static_assert(record_writing_detail::kUnwritable<T>, "no writing from a field of this type");
    return source;
}

// The source of one element (from 0) of a record's array member, for a row of one list
// element: WriteFromElement<&CMemberGroup::Rupture, 2>().
template <auto M, int N>
WriteSource<typename record_reading_detail::MemberOf<decltype(M)>::Record> WriteFromElement()
{
    using R = typename record_reading_detail::MemberOf<decltype(M)>::Record;
    using T = typename record_reading_detail::MemberOf<decltype(M)>::Type;
    static_assert(std::is_array_v<T> && N >= 0 && N < static_cast<int>(std::extent_v<T>), "no such element");
    using E = std::remove_extent_t<T>;
    WriteSource<R> source;
    if constexpr (std::is_same_v<E, std::string>) source.text = [](const R& r) -> const std::string& { return (r.*M)[N]; };
    else if constexpr (std::is_same_v<E, double>) source.real = [](const R& r) { return (r.*M)[N]; };
    else if constexpr (std::is_integral_v<E>) source.integer = [](const R& r) { return static_cast<int>((r.*M)[N]); };
    else static_assert(record_writing_detail::kUnwritable<E>, "no writing from a field of this type");
    return source;
}

// One row of a kind's writer table.
template <class R>
struct ItemWriteRow {
    // (A constructor, not default member initializers: g++ 12 stops on the vector's
    // initializer when a table of rows is made inside a lambda.)
    ItemWriteRow(const char* keyword_, int element_, ItemWrite how_, WriteSource<R> from_,
                 ItemLeftOut leftOut_ = ItemLeftOut::Never, std::vector<const char*> codes_ = {}, int usual_ = 0,
                 ItemList list_ = ItemList::Every, ItemEnd end_ = ItemEnd::Closed)
        : keyword(keyword_), element(element_), how(how_), from(from_), leftOut(leftOut_), codes(std::move(codes_)),
          usual(usual_), list(list_), end(end_)
    {
    }

    const char* keyword;  // as the line writes it
    // 0: the item's whole value; n: the n-th element of the keyword's comma list, whose
    // rows stand together in element order.
    int element;
    ItemWrite how;
    WriteSource<R> from;
    ItemLeftOut leftOut;
    std::vector<const char*> codes;  // a Code's words by place (null: no word), a Flag's two,
                                     // a Word's one
    int usual;                       // the value Usual and ZeroOrUsual leave out
    ItemList list;                   // the first element row's joining of its list
    ItemEnd end;                     // the first element row's end of its list
};

template <class R>
class RecordItemWriter {
public:
    explicit RecordItemWriter(std::vector<ItemWriteRow<R>> rows) : rows_(std::move(rows))
    {
        // A row whose source cannot give what it writes is a fault of the table, found by the
        // first writing of its kind (every kind's writing is tested).
        for (const ItemWriteRow<R>& row : rows_) {
            if (!Fits(row)) throw std::logic_error(std::string("writer row of a mismatched field: ") + row.keyword);
            // Only a list whose empty elements are dropped can stay open: an open end after a
            // whole value or an empty element would read as a further element.
            if (row.end == ItemEnd::OpenLast && (row.element == 0 || row.list == ItemList::Every))
                throw std::logic_error(std::string("writer row open at the end of no list: ") + row.keyword);
        }
    }

    // The rows in the table's order.
    const std::vector<ItemWriteRow<R>>& Rows() const { return rows_; }

    // The record's line; `comment` is the one of the line being rewritten, kept after " / ".
    std::string Write(const R& record, const std::string& comment) const
    {
        std::string line;
        bool open = false;  // the last item written may end open
        for (std::size_t i = 0; i < rows_.size();) {
            const ItemWriteRow<R>& row = rows_[i];
            std::string value;
            bool written = false;
            bool full = true;  // the list's last element is written
            if (row.element == 0) {
                written = Text(row, record, value);
                ++i;
            } else {
                // The list: every element row of this keyword, each element written, empty or,
                // in a CloseUp list, dropped.
                const ItemList joining = row.list;
                std::size_t kept = 0;  // the value's length up to its last written element
                written = joining == ItemList::Every;
                for (bool first = true; i < rows_.size() && rows_[i].element > 0 &&
                                        std::string_view(rows_[i].keyword) == row.keyword;
                     ++i) {
                    std::string element;
                    full = Text(rows_[i], record, element);
                    if (!full && joining == ItemList::CloseUp) continue;
                    value += (first ? "" : joining == ItemList::Every ? ", " : ",") + element;
                    first = false;
                    if (full) {
                        kept = value.size();
                        written = true;
                    }
                }
                if (joining != ItemList::Every) value.resize(kept);
            }
            if (!written) continue;
            if (!line.empty()) line += ' ';
            line += std::string(row.keyword) + " = " + value + ";";
            open = row.end == ItemEnd::OpenLast && !full;
        }
        const std::string text = Trim(comment);
        if (!text.empty()) line += " / " + text;
        else if (open) line.back() = ',';
        return line;
    }

private:
    static bool Fits(const ItemWriteRow<R>& row)
    {
        switch (row.how) {
        case ItemWrite::Integer: return row.from.integer != nullptr;
        case ItemWrite::Real:
        case ItemWrite::Real13: return row.from.real != nullptr;
        case ItemWrite::Text:
        case ItemWrite::Trimmed: return row.from.text != nullptr;
        case ItemWrite::Code: return row.from.integer != nullptr;
        case ItemWrite::Flag: return row.from.integer != nullptr && row.codes.size() == 2;
        case ItemWrite::Word: return row.from.integer != nullptr && row.codes.size() == 1;
        case ItemWrite::Flags:
        case ItemWrite::Digits: return row.from.list != nullptr;
        case ItemWrite::Rule: return row.from.rule != nullptr;
        }
        return false;
    }

    // An integer item left out by its row's rule.
    static bool LeftOut(const ItemWriteRow<R>& row, int value)
    {
        switch (row.leftOut) {
        case ItemLeftOut::Zero: return value == 0;
        case ItemLeftOut::Usual: return value == row.usual;
        case ItemLeftOut::ZeroOrUsual: return value == 0 || value == row.usual;
        case ItemLeftOut::Negative: return value < 0;
        default: return false;
        }
    }

    // The row's value as written; false when it is left out.
    static bool Text(const ItemWriteRow<R>& row, const R& record, std::string& text)
    {
        switch (row.how) {
        case ItemWrite::Integer: {
            const int value = row.from.integer(record);
            if (LeftOut(row, value)) return false;
            text = std::to_string(value);
            return true;
        }
        case ItemWrite::Real:
        case ItemWrite::Real13: {
            const double value = row.from.real(record);
            if (row.leftOut == ItemLeftOut::Zero && value == 0.0) return false;
            if (row.leftOut == ItemLeftOut::Missing && IsMissing(value)) return false;
            if (row.leftOut == ItemLeftOut::Negative && !(value >= 0.0)) return false;
            if (row.leftOut == ItemLeftOut::NotPositive && !(value > 0.0)) return false;
            text = row.how == ItemWrite::Real ? FormatRecordReal(value) : FormatWrittenNumber("%.13g", value);
            return true;
        }
        case ItemWrite::Text:
        case ItemWrite::Trimmed: {
            const std::string& value = row.from.text(record);
            if (row.leftOut == ItemLeftOut::Empty && Trim(value).empty()) return false;
            if (row.leftOut == ItemLeftOut::Nothing && value.empty()) return false;
            text = row.how == ItemWrite::Trimmed ? Trim(value) : value;
            return true;
        }
        case ItemWrite::Code: {
            const int value = row.from.integer(record);
            if (value < 0 || static_cast<std::size_t>(value) >= row.codes.size() || !row.codes[value]) return false;
            text = row.codes[value];
            return true;
        }
        case ItemWrite::Flag: {
            const int value = row.from.integer(record);
            if (row.leftOut == ItemLeftOut::Zero && value == 0) return false;
            text = row.codes[value != 0 ? 1 : 0];
            return true;
        }
        case ItemWrite::Word:
            if (LeftOut(row, row.from.integer(record))) return false;
            text = row.codes[0];
            return true;
        case ItemWrite::Flags: {
            const int* flags = row.from.list(record);
            int last = row.from.count;
            while (last > 0 && flags[last - 1] == 0) --last;
            if (last == 0) return false;
            for (int i = 0; i < last; ++i) text += std::string(i ? "," : "") + (flags[i] != 0 ? "1" : "0");
            return true;
        }
        case ItemWrite::Digits: {
            const int* flags = row.from.list(record);
            std::string digits;
            bool zero = true;
            for (int i = 0; i < row.from.count; ++i) {
                zero = zero && flags[i] == 0;
                digits += flags[i] == 1 ? '1' : '0';
            }
            if (row.leftOut == ItemLeftOut::ListZero && zero) return false;
            if (row.leftOut == ItemLeftOut::ListNoOne && digits.find('1') == std::string::npos) return false;
            text = digits;
            return true;
        }
        case ItemWrite::Rule:
            if (row.from.rule(record, text)) return true;
            text.clear();
            return false;
        }
        return false;
    }

    std::vector<ItemWriteRow<R>> rows_;
};
