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

// The magnitudes beyond which the model's input check refuses a number, since no
// tower reaches them: a joint's coordinates (feet), loads (kips, kip-inches), and
// the unit weights of ladders and platforms and the heights of legs. DRQ applies
// the load bound to every load it writes.
inline constexpr double kModelCoordinateBound = 1.0e6;
inline constexpr double kModelLoadBound = 1.0e9;
inline constexpr double kModelUnitWeightBound = 1.0e6;

// A label that a record line can carry: not empty once trimmed, at most
// maxLength characters, and none of the characters that the record syntax
// reserves (";" ends an item, "/" opens a comment) nor a control character.
bool IsRecordLabel(const std::string& text, std::size_t maxLength);

// Leading white space, then the longest decimal number at the start of the text
// (as IsNumber reads them; "nan", "inf" and hexadecimal floats are no numbers
// here), 0 when the text does not start with one. A value beyond a double is
// infinite, for the caller to refuse.
double ParseLeadingDecimal(std::string_view text);
