#pragma once
// The model file's rules for the values a program writes into it, shared by the
// tower model's input check and by DRQ (which must not link the tower model):
// what the input check takes as a number or a label, and the leading-number
// rule of cells that are not validated. Implemented in RecordTokenizer.cpp,
// beside IsNumber.

#include <cstddef>
#include <string>
#include <string_view>

// The model file's rule for a written number: what IsNumber takes, in at most
// this many characters (blanks around it not counted). A value that passes it is
// read back by the model's input check; any other is refused there.
inline constexpr std::size_t kMaxWrittenNumberLength = 15;
bool IsWrittenNumber(const std::string& text);

// A label that a record line can carry: not empty once trimmed, at most
// maxLength characters, and none of the characters that the record syntax
// reserves (";" ends an item, "/" opens a comment) nor a control character.
bool IsRecordLabel(const std::string& text, std::size_t maxLength);

// Leading white space, then the longest decimal number at the start of the text
// (as IsNumber reads them; "nan", "inf" and hexadecimal floats are no numbers
// here), 0 when the text does not start with one. A value beyond a double is
// infinite, for the caller to refuse.
double ParseLeadingDecimal(std::string_view text);
