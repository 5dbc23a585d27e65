#pragma once
// The program's stored pictures, as drawing records in their own bounds (what
// an enhanced metafile holds): picture windows and printouts scale them into
// their place. Numbered like the other embedded resources; the calculators'
// pictures are in view/CalculatorPictures.h.

#include "view/DeviceDrawing.h"

// The program's logo (a lattice tower), shown in the page footer and the title block.
inline constexpr int kProgramLogoPicture = 317;
// The leg extension's dimensions (the leg designer's printout): the leg and its
// diagonal with two bracing panels, the ground line, and the heights, width and
// slope the designer asks for.
inline constexpr int kLegDimensionsPicture = 360;

struct ProgramPicture {
    DeviceDrawing drawing;
    DeviceRect bounds;
};

// False, with picture untouched, when there is no picture of that number.
bool GetProgramPicture(int id, ProgramPicture& picture);
