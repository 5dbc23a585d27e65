#pragma once
// Helpers that the three footing checks, their tools and their searches share:
// the listing line format, the test of a stress ratio and the thousands text of
// the iteration counts.
//
// A ratio is load over capacity. A ratio that is no finite number (a zero load
// over a zero capacity, a load over a zero capacity) or below 0 (a negative
// capacity) never passes: the tools show it in bold, the searches reject it, and
// the listing spells it "inf" or "nan".

#include "model/Common.h"

#include <cstdarg>
#include <string>

// printf-style line in the "C" locale; a value that is not a number prints as
// "nan" whatever its sign bit.
std::string FormatFootingLine(const char* format, std::va_list args);
std::string FormatFootingText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True when the ratio is a number from 0 up to the limit.
bool RatioPasses(double ratio, double limit);
// Whether a tool shows the ratio in bold: it fails against the limit.
inline bool RatioIsBold(double ratio, double limit) { return !RatioPasses(ratio, limit); }

// The larger of two ratios; a ratio that is not a number wins, so that it is
// never hidden behind a passing one.
double LargerRatio(double a, double b);

// 1234567 -> "1,234,567"; negative values with a leading "-".
std::string FormatThousands(long long value);
