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

// Developed width (inches) of one of a stub's two shear plates. A plate at least
// as wide as the stub leg covers the leg and stands out r = (width - leg) / 2 on
// either side, one outstand square to the leg and one bent at 45 degrees:
// leg + r + sqrt(2) r. A narrower plate is its own width, and no plate (a width
// of 0) has none, so neither ever weighs less than nothing.
double DevelopedShearPlateWidth(double plateWidth, double stubLeg);

// 1234567 -> "1,234,567"; negative values with a leading "-".
std::string FormatThousands(long long value);
