#pragma once
// Real values as the record writers put them into a line: "%.12g", and when that
// text would be longer than the input checker accepts for a number (15
// characters, for example "-0.0333333333333" or "1.23456789012e+12"), with as
// many significant digits fewer as it takes to fit. Every value whose "%.12g"
// text fits is written exactly as "%.12g" writes it.

#include <cstddef>
#include <string>

inline constexpr std::size_t kMaxRecordNumberLength = 15;

std::string FormatRecordReal(double value);

// " Key = value;" appended when `always` is set or the value is not exactly 0
// (a not-a-number value counts as not 0).
std::string AppendRecordReal(const std::string& line, const std::string& keyText, double value, bool always);
