#pragma once
// Reading side of the record syntax: items split at ";", keyword and value at the
// first "=", list elements at ",", and the trailing comment after "; /".
// Stateless free functions; none of them reports an error.

#include "model/Common.h"
#include "model/NumberText.h"

#include <cstdint>
#include <string>

std::string GetLineComment(const std::string& line);
void SplitRecord(const std::string& line, StringList& items);
void SplitList(const std::string& value, StringList& elements);
void SplitKeyValue(const std::string& item, std::string& keyword, std::string& value);
std::string GetKeyValue(const std::string& keyword, const std::string& line, int element, const std::string& fallback);

// Visits the items of a record line as (upper-cased keyword, trimmed value),
// the way every record reader walks a line.
template <class Visit>
void ForEachRecordItem(const std::string& line, Visit visit)
{
    StringList items;
    SplitRecord(line, items);
    for (const std::string& item : items) {
        std::string keyword;
        std::string value;
        SplitKeyValue(item, keyword, value);
        visit(ToUpper(keyword), value);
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
