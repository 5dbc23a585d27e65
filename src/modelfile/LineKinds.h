#pragma once
// TEMPORARY stand-in until the line-kind module lands from the found branch.
#include <string>
int ClassifyLine(const std::string& line);
int ClassifyOptionLine(const std::string& line);
bool IsModelFileHeader(const std::string& line);
