#pragma once
// Reading side of the record syntax: items split at ";", keyword and value at the
// first "=", list elements at ",", and the trailing comment after "; /".
// Stateless free functions; none of them reports an error.

#include "model/Common.h"
#include "model/NumberText.h"

#include <cstdint>
#include <string>
#include <string_view>

std::string GetLineComment(const std::string& line);
void SplitRecord(const std::string& line, StringList& items);
void SplitList(const std::string& value, StringList& elements);
void SplitKeyValue(const std::string& item, std::string& keyword, std::string& value);
std::string GetKeyValue(const std::string& keyword, const std::string& line, int element, const std::string& fallback);

// The record's items as views into the line, in order: the line up to its
// trailing comment cut at every ";", each piece trimmed, empty pieces dropped
// (the items SplitRecord gives, without a string per item).
class RecordItemCursor {
public:
    explicit RecordItemCursor(std::string_view line);
    // The next item, false when there is none.
    bool Next(std::string_view& item);

private:
    std::string_view line_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
};

// An item's keyword and value as SplitKeyValue cuts them, as views: keyword "/"
// and the text after the slash when a "/" comes before any "=", else the trimmed
// text on either side of the first "=", else both empty.
void SplitKeyValueView(std::string_view item, std::string_view& keyword, std::string_view& value);

// Visits the items of a record line as (upper-cased keyword, trimmed value),
// the way every record reader walks a line. The two strings are reused from
// item to item: a visitor copies what it keeps.
template <class Visit>
void ForEachRecordItem(const std::string& line, Visit visit)
{
    RecordItemCursor cursor(line);
    std::string keyword;
    std::string value;
    std::string_view item;
    std::string_view key;
    std::string_view text;
    while (cursor.Next(item)) {
        SplitKeyValueView(item, key, text);
        keyword.assign(key);
        for (char& c : keyword)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        value.assign(text);
        visit(static_cast<const std::string&>(keyword), static_cast<const std::string&>(value));
    }
}

bool IsInteger(const std::string& text);
// A finite number in decimal notation ("12", "-1.5", ".5", "2.5E-3"), blanks and tabs
// around it allowed. Zero counts only when written with a leading "0" or ".", so "-0"
// is refused; so are "nan", "inf", hexadecimal floats and values beyond a double.
bool IsNumber(const std::string& text);
std::uint16_t StringToUShort(const std::string& text);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);
std::string GetValueAfterEquals(const std::string& text);
std::string GetListString(const StringList& list, int position);
bool AreStringListsEqual(const StringList& a, const StringList& b);
