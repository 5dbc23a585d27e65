#pragma once
// Small read-only questions the checks share about load cases, values and the
// application's limit curves. They run on whichever thread runs the checks.

class CLoadCase;

// A load case that blows wind: a wind type and a velocity.
bool IsWindLoadCase(const CLoadCase& loadCase);
// The value is finite and not a whole number.
bool HasFraction(double value);
// A point of that curve number comes before the first point of a larger number
// in the application's limit curves.
bool IsLimitCurveDefined(int curve);
