/*
 * Turns typed text into the first problem found, and a problem into its message. The magnitude
 * limit is a separate test, so CheckNumberText alone accepts 2000000.
 */
#include "model/NumberCheck.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

#include <cmath>

NumberProblem CheckNumberText(const std::string& raw, NumberRule rule)
{
    const std::string text = Trim(raw);
    if (text.empty()) return rule.allowEmpty ? NumberProblem::None : NumberProblem::Empty;
    // Counted after trimming: 15 characters pass, 16 fail before any parsing.
    if (text.size() >= 16) return NumberProblem::TooLong;
    if (!IsNumber(text)) return NumberProblem::NotNumber;
    const double value = ParseLeadingDouble(text);
    // Negative zero is not below zero, so "-0" is left to the zero rule.
    if (value < 0 && !rule.allowNegative) return NumberProblem::Negative;
    if (value == 0 && !rule.allowZero) return NumberProblem::Zero;
    return NumberProblem::None;
}

const char* NumberProblemMessage(NumberProblem problem)
{
    switch (problem) {
    case NumberProblem::None: return "";
    case NumberProblem::Empty: return "Please enter a value";
    case NumberProblem::TooLong: return "Please enter a maximum of 15 characters.";
    case NumberProblem::NotNumber: return "Please enter a valid number.";
    case NumberProblem::Negative: return "Please enter a non-negative number.";
    case NumberProblem::Zero: return "Please enter a non-zero number.";
    }
    return "";
}

// The limit is inclusive: 1e6 and -1e6 pass, while NaN and infinities fail.
bool IsFieldValueInRange(double value) { return std::isfinite(value) && std::fabs(value) <= kLargestFieldValue; }
