/*
 * Both checks upper-case the line and the constant alike, so the constants' mixed case never
 * prevents a match.
 */
#include "model/ModelHeader.h"

#include "model/NumberText.h"

bool IsValidHeaderLine(const std::string& line)
{
    const std::string upper = ToUpper(line);
    return upper == ToUpper(kModelFileHeader) || upper == ToUpper(kModelFileHeaderVersion8);
}

bool IsVersion8HeaderLine(const std::string& line) { return ToUpper(line) == ToUpper(kModelFileHeaderVersion8); }
