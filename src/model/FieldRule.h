#pragma once
// What a field's text must be, shared by the record forms' fields
// (records/RecordForm.h) and the footing tools' fields (footing/FootingForm.h).
// Numbers: empty, zero and negative are refused unless allowed; a range
// (min <= value <= max) when either bound is set. Labels, choices and
// comments: maxChars (0: no limit).

#include <limits>

struct FieldRule {
    bool allowEmpty = false;
    bool allowZero = false;
    bool allowNegative = false;
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    int maxChars = 0;
    bool HasRange() const { return min != -std::numeric_limits<double>::infinity() || max != std::numeric_limits<double>::infinity(); }
};
