#pragma once
// The one check of a number typed into a field, shared by the record dialogs'
// fields, the footing tools and the calculators: trimmed, at most 15
// characters, a whole number text (IsNumber), then the sign rules. Each problem
// has one message, which the record dialogs show.

#include <string>

enum class NumberProblem { None, Empty, TooLong, NotNumber, Negative, Zero };

struct NumberRule {
    bool allowEmpty = false;
    bool allowNegative = false;
    bool allowZero = false;
};

NumberProblem CheckNumberText(const std::string& text, NumberRule rule);

// "Please enter a value", "Please enter a maximum of 15 characters.", "Please
// enter a valid number.", "Please enter a non-negative number.", "Please enter a
// non-zero number."; "" for None.
const char* NumberProblemMessage(NumberProblem problem);

// The largest magnitude a calculator or footing tool takes from a field. Beyond
// it no dimension, stress or load of a tower part means anything, and the
// formulas' powers and products would leave the range of a double.
inline constexpr double kLargestFieldValue = 1e6;
// A finite value no larger in magnitude than kLargestFieldValue.
bool IsFieldValueInRange(double value);
