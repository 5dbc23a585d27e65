#include "modelfile/RecordWriting.h"

#include "model/Common.h"
#include "model/NumberFormat.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

// The input checker accepts numbers of at most this many characters and never
// "-0"; every line the program writes must pass it.
constexpr std::size_t kMaxWrittenNumberLength = 15;

// A "%.<p>g" format with the item's closing text after it, or 0 when the format
// is of another kind.
int GeneralPrecision(const std::string& format, std::string& tail)
{
    if (format.size() < 4 || format[0] != '%' || format[1] != '.') return 0;
    std::size_t i = 2;
    int precision = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') precision = precision * 10 + (format[i++] - '0');
    if (i >= format.size() || format[i] != 'g' || precision == 0) return 0;
    tail = format.substr(i + 1);
    return precision;
}

} // namespace

std::string FormatWrittenNumber(const std::string& format, double value)
{
    if (value == 0.0) value = 0.0; // a negative zero is written as 0
    std::string tail;
    int precision = GeneralPrecision(format, tail);
    std::string text = Trim(FormatDouble(format, value));
    if (precision == 0 || !std::isfinite(value)) return text;
    // Fewer significant digits until the number fits the checker's field width:
    // only the last significant digits go.
    while (precision > 1 && Trim(text.substr(0, text.size() - std::min(text.size(), Trim(tail).size()))).size() >
                                kMaxWrittenNumberLength) {
        --precision;
        text = Trim(Format("%.*g", precision, value) + tail);
    }
    return text;
}


std::string AppendNumberField(const std::string& line, const std::string& keyText, const std::string& format,
                              double value, bool always)
{
    std::string result = line;
    if (!always && value == 0.0) return result;
    const std::string text = FormatWrittenNumber(format, value);
    if (!text.empty()) result += keyText + text;
    return result;
}

std::string AppendIntegerField(const std::string& line, const std::string& keyText, const std::string& format,
                               int value, bool always)
{
    std::string result = line;
    if (!always && value == 0) return result;
    result += keyText + Trim(FormatInteger(format, value));
    return result;
}

std::string AppendDefinedField(const std::string& line, const std::string& keyText, const std::string& format,
                               double value)
{
    if (IsMissing(value)) return line;
    return AppendNumberField(line, keyText, format, value, true);
}

std::string AppendTextField(const std::string& line, const std::string& keyText, const std::string& text)
{
    if (text.empty()) return line;
    return line + keyText + text;
}

std::string AppendComment(const std::string& line, const std::string& comment)
{
    const std::string text = Trim(comment);
    if (text.empty()) return line;
    return line + " / " + text;
}

std::string WriteLabel(const std::string& label) { return Trim(label); }
