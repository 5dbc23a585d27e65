#pragma once
// The report columns: numbers and texts printed through a format and padded to
// their column's width.

#include <string>

std::string FormatColumnInt(int width, const std::string& format, long value);
std::string FormatColumnReal(int width, const std::string& format, double value);
std::string FormatColumnText(int width, const std::string& format, const std::string& value);
// An integer through a format that the caller supplies as data ("%d;", "%ld",
// "%5d"): conversions without a length modifier are read as long, so "%d" and
// "%ld" both print the value whole.
std::string FormatInteger(const std::string& format, long value);

// The same columns appended to a line under construction, without a string of
// their own: "%.Nf" (decimals 0 to 9), "%d" and "%s". The text is exactly what
// the Format functions above give.
void AppendColumnReal(std::string& out, int width, int decimals, double value);
void AppendColumnInt(std::string& out, int width, long value);
void AppendColumnText(std::string& out, int width, const std::string& value);
