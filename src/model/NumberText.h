#pragma once
// The one place where model, report and export text is turned into numbers and
// numbers into text. Every function here reproduces the C library's behaviour
// in the "C" locale, whatever locale the process (or the window toolkit) has
// set, so a model file reads and writes the same bytes everywhere.

#include <cstdarg>
#include <string>
#include <string_view>

// atof/_wtof: leading white space, the longest prefix that is a number, 0 when
// there is none.
double ParseLeadingDouble(std::string_view text);

// atoi/_wtoi: leading white space, optional sign, digits; stops at the first
// other character; 0 when there are no digits. Saturates like strtol and then
// keeps the low 32 bits.
int ParseLeadingInt(std::string_view text);

// strtol/wcstol with base 10: the value and how many characters were used
// (0 when no number was read). Out-of-range values saturate at LONG_MIN/LONG_MAX.
long ParseLong(std::string_view text, std::size_t* used);

// strtod/wcstod: the value and how many characters were used (0 when no number
// was read). Accepts exponents, "inf", "nan" and hexadecimal floats as strtod does.
double ParseDouble(std::string_view text, std::size_t* used);

// printf-style formatting in the "C" locale ("%.12g", "%g", "%.3f", "%d", "%s", ...).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, std::va_list args);

// Same, for a format string that is itself data (a column format passed in by
// the caller). The caller is responsible for matching the argument's type.
std::string FormatDouble(const std::string& format, double value);
std::string FormatLong(const std::string& format, long value);
std::string FormatText(const std::string& format, const std::string& value);

// ASCII upper and lower case; other bytes are left as they are.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// Trims white space as isspace() in the "C" locale defines it (blank, tab, CR,
// LF, vertical tab, form feed).
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
bool IsSpace(char c);
