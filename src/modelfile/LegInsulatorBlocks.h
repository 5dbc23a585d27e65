#pragma once
// The sub-lines of LEG and INSULATOR blocks ("  Leg Top Height = 10", "  Insulator
// Height = 5"): the readers the line dispatcher hands each sub-line to, with the
// sub-line's Section code, and the writers of a leg's bolt sub-lines. The code
// decides the field; the keyword is not looked at again. Nothing is reported:
// unreadable numbers read as 0, sections and materials that are not found
// leave their references empty (the text is kept). Stateless.

#include "model/Common.h"

#include <string>

class CLeg;
class CInsulator;
class CModelData;

// A code outside 30..63 does nothing.
void ParseLegSubLine(CLeg& leg, const std::string& line, int section, const CModelData& model);
// A code outside 66..72 does nothing.
void ParseInsulatorSubLine(CInsulator& insulator, const std::string& line, int section, const CModelData& model);

// Empties lines and adds the leg's five bolt sub-lines (count, type, shear
// planes, bearing surfaces, tension holes) from its kept texts; nothing for null.
void GetLegBoltLines(const CLeg& leg, StringList* lines);
void GetLegDiagonalBoltLines(const CLeg& leg, StringList* lines);
