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
