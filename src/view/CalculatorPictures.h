#pragma once
// The calculators' stored pictures (view/ProgramPictures.h numbers them with
// the program's other pictures): the V-string (322), the eleven section shape
// sketches with the names of their dimensions (329 to 339) and the connection
// rupture's explanation (342). Each is a drawing in a 200 x 200 square.

#include "view/ProgramPictures.h"

inline constexpr int kVStringPicture = 322;
inline constexpr int kFirstSectionSketch = 329;
inline constexpr int kLastSectionSketch = 339;
inline constexpr int kRupturePicture = 342;

// False, with picture untouched, when the number is none of the calculators'.
bool GetCalculatorPicture(int id, ProgramPicture& picture);
