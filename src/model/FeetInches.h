#pragma once
// Lengths as the reports write them in feet and inches, and the report texts
// that carry both units.

#include <string>

// Feet, inches and the nearest 1/32 inch (halves up): "12'-3 5/16\"".
std::string FormatFeetInches(double feet);
// "<a|b>" in a text becomes its first alternative, a.
std::string ResolveUnitText(const std::string& text);
