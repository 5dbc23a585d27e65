#pragma once
// The first line of a model file. Shared by the tower model's file store and by
// DRQ, which checks that a file it is about to rewrite is a model file.

#include <string>

// The header line a model file is written with.
inline constexpr const char* kModelFileHeader = "QUARB Input File - Version 9";
inline constexpr const char* kModelFileHeaderVersion8 = "QUARB Input File - Version 8";

// True when the line is an acceptable first line of a model file: the version 9
// or version 8 header, letter case ignored, nothing before or after it.
bool IsValidHeaderLine(const std::string& line);
// True for the version 8 header (letter case ignored).
bool IsVersion8HeaderLine(const std::string& line);
