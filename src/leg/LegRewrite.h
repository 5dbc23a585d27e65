#pragma once
// The document's rewrites of many records at once, for the design tools: the
// leg extension designer's legs, an add-multiple-legs run and the sections the
// full tower optimisation chose for member groups. Each rewrites a copy of all
// model lines in memory and reloads the document from it as one undoable step
// (the document keeps its path and becomes modified). A refused run or a failed
// reload leaves the document exactly as it was. Every failure is shown here;
// no exception leaves these functions.
//
// User-interface thread only; the callers start their analysis afterwards.

#include "model/Common.h"
#include "model/LegDesignData.h"

#include <string>
#include <vector>

class CModelData;
class CModelDocument;
struct DesignMemberGroupStruct;

// The block of one leg as the leg designer writes it (without carried lines).
StringList BuildLegDesignerBlock(const LegDataStruct& leg);
// The block of one added leg; the material lines need the model's materials.
StringList BuildAddedLegBlock(const CLegDesign& design, const LegDesignSetStruct& set, const CModelData& model);

// Puts a leg's block into the lines: the old block of that leg (its "Leg ="
// line and the sub-lines after it) is replaced where it stood, keeping its
// "LEG DESIGN" and "Leg Comment" sub-lines after the new lines; a new leg goes
// before the first COMPONENT CONFIGURATION line, or after the last line.
void PlaceLegBlock(StringList& lines, const std::string& legName, const StringList& block);

// True when the document was reloaded with the rewritten lines. A leg with its block
// as read (`ReadBlock`) whose block the file holds is edited in place: only the lines
// and items whose value the designer changed are written, every other line of the
// block (the material's description after its number, the comment, lines the
// designer does not write) stays as it stood; a leg that did not change comes back
// byte for byte. Any other leg's block is placed whole (PlaceLegBlock).
bool ModifyLegs(CModelDocument& document, const std::vector<LegDataStruct>& legs);
// Refused, with a message naming it, when a design has no leg section.
bool ModifyLegs(CModelDocument& document, const LegDesignSetStruct& set);
// Rows without a chosen section are passed over, and so is a row whose member
// group's line is no longer among the model's lines.
bool ModifyMemberGroupSections(CModelDocument& document, const std::vector<DesignMemberGroupStruct>& rows);
