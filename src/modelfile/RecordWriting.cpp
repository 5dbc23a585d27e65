#include "modelfile/RecordWriting.h"

#include "model/Common.h"
#include "model/NumberFormat.h"
#include "model/NumberText.h"

std::string AppendNumberField(const std::string& line, const std::string& keyText, const std::string& format,
                              double value, bool always)
{
    std::string result = line;
    if (!always && value == 0.0) return result;
    const std::string text = Trim(FormatDouble(format, value));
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
