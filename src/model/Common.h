#pragma once
// Types and constants that every part of the core shares.
//
// Text is std::string holding the model file's 8-bit bytes (Windows-1252); the
// core never converts it. Lists of lines are vectors in file order.

#include <cfloat>
#include <stdexcept>
#include <string>
#include <vector>

using StringList = std::vector<std::string>;

// A coordinate, factor or result that has no value is stored as the largest
// double and tested against it.
inline constexpr double kMissingValue = DBL_MAX;

inline bool IsMissing(double v) { return v == kMissingValue; }

// The one error type of deep failures. It carries the text the user is shown
// (after "Error - " where the command reports it).
class CQuarbError : public std::runtime_error {
public:
    explicit CQuarbError(const std::string& text) : std::runtime_error(text) {}
};
