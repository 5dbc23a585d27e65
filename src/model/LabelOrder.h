#pragma once
// The order of joint, member and member group labels: numbers by value and
// before texts, texts by prefix and numeric suffix. Both return -1, 0 or 1.

#include <string>

int CompareLabels(const std::string& a, const std::string& b);
int CompareLabelParts(const std::string& a, const std::string& b);
