/*
 * Formats reals for record lines through the shared writers, which drop digits to fit.
 */
#include "modelfile/RecordNumbers.h"

#include "modelfile/RecordWriting.h"

std::string FormatRecordReal(double value) { return FormatWrittenNumber("%.12g", value); }

std::string AppendRecordReal(const std::string& line, const std::string& keyText, double value, bool always)
{
    // The format's closing ";" is not counted in the 15 characters.
    return AppendNumberField(line, keyText, kRealItemFormat, value, always);
}
