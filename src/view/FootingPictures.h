#pragma once
// The footing tools' stored pictures (view/ProgramPictures.h numbers them with
// the program's other pictures), each a sketch in a 200 x 200 square with the
// names of the inputs it explains:
//   plate tool: 314 the footing in section, 315 the shear plate in section,
//     311 the shear plate in plan, 316 the stub;
//   pad and pier tool: 344 the loads, 345 the soil and the stub's bond, 346 the
//     dimensions, 347 the stub;
//   grillage tool: 350 the stub, 351 the beams, 352 the footing in section,
//     353 the shear plate in section, 354 the shear plate in plan, 356 the
//     cross beam spacing.

#include "view/ProgramPictures.h"

#include <string>
#include <vector>

// The numbers above, in order.
const std::vector<int>& FootingPictureIds();
// False, with picture untouched, when the number is none of the footing tools'.
bool GetFootingPicture(int id, ProgramPicture& picture);
