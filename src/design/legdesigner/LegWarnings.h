#pragma once
// The design warnings of the leg extension designer's legs: invalid heights,
// width, slope and forces, main legs and diagonals too weak or too slender, and
// redundants too slender, too weak for their required strength or overstressed
// by the worker load. The lines only inform. The Warnings page and the printout
// list them.

#include "model/Common.h"

#include <vector>

class CLegDesignerLeg;

// Appends the warnings of one leg (its record computes what it needs).
void GetLegWarnings(StringList& lines, CLegDesignerLeg& leg);
// The warnings of every leg in order, or the single line "No warnings detected".
StringList GetDesignerWarnings(const std::vector<CLegDesignerLeg*>& legs);
