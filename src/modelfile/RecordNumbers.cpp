#include "modelfile/RecordNumbers.h"

#include "model/NumberText.h"

std::string FormatRecordReal(double value)
{
    std::string text = Format("%.12g", value);
    for (int precision = 11; text.size() > kMaxRecordNumberLength && precision >= 1; --precision) {
        text = Format("%.*g", precision, value);
    }
    return text;
}

std::string AppendRecordReal(const std::string& line, const std::string& keyText, double value, bool always)
{
    if (!always && value == 0.0) return line;
    return line + keyText + FormatRecordReal(value) + ";";
}
