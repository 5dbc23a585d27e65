#pragma once
// Helpers every record writer uses to build a line in the one written layout:
// "Keyword = head;" then " Key = value;" items, then " / comment". Values are
// formatted through NumberText in the "C" locale. Stateless; the arguments are
// never changed, each helper returns the new line.

#include <string>

// Formats of written values, with the closing ";" of an item.
inline constexpr const char* kRealItemFormat = "%.12g;";
inline constexpr const char* kIntegerItemFormat = "%d;";

// A number as record writers write it: a negative zero as 0, and a "%.<p>g"
// format gives up digits until the number fits the input checker's 15 characters.
std::string FormatWrittenNumber(const std::string& format, double value);

// Appends keyText and the formatted value, unless `always` is false and the
// value is exactly 0 (a not-a-number value counts as not 0), or the formatted
// text trims to nothing. keyText carries the blank and " = " (" Angle = ").
std::string AppendNumberField(const std::string& line, const std::string& keyText, const std::string& format,
                              double value, bool always);
// The same for an integer (an integer always gives text).
std::string AppendIntegerField(const std::string& line, const std::string& keyText, const std::string& format,
                               int value, bool always);
// The rule "when defined": appended, 0 included, unless the value is the
// missing-value marker.
std::string AppendDefinedField(const std::string& line, const std::string& keyText, const std::string& format,
                               double value);
// Appends keyText and the text when the text is not empty (text items such as
// a profile name).
std::string AppendTextField(const std::string& line, const std::string& keyText, const std::string& text);
// Appends " / " and the trimmed comment when it is not empty after trimming.
// `comment` is what GetLineComment gave for the line the caller started from.
std::string AppendComment(const std::string& line, const std::string& comment);
// A label as records write it: trimmed of white space at both ends.
std::string WriteLabel(const std::string& label);
