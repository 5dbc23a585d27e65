#pragma once
// The record dialogs' sketches (view/ProgramPictures.h numbers them with the
// program's other pictures): the joint generation codes ICD 1 to 7 (362 to 368),
// the support types (370 to 373), the wind panel inclusions (399 to 404) and the
// load case's wind (405), the member generation options (374 to 398). Each is a drawing in a 200 x 200 square.

#include "view/ProgramPictures.h"

inline constexpr int kJointGenerationPicture = 362; // + ICD - 1
inline constexpr int kSupportFixedPicture = 370;
inline constexpr int kSupportPinPicture = 371;
inline constexpr int kSupportSpecDefPicture = 372;
inline constexpr int kSupportSpringPicture = 373;
inline constexpr int kWindPanelFirstPicture = 399;  // + the inclusion's list position
inline constexpr int kLoadCasePicture = 405;
// The angle (degrees from +X toward +Y) of the wind the load case's picture shows.
inline constexpr double kLoadCasePictureAngle = 30.0;
// The ladder, the ladder's orientation, the platform and the leg extension.
inline constexpr int kLadderPicture = 406;
inline constexpr int kLadderOrientationPicture = 407;
inline constexpr int kPlatformPicture = 408;
inline constexpr int kLegExtensionPicture = 409;
// The member generation options: IQ 1 to 22 (374 to 395), -5, -9 and -12.
inline constexpr int kMemberOptionPicture = 374;  // + IQ - 1
inline constexpr int kMemberOptionPictureMinus5 = 396;
inline constexpr int kMemberOptionPictureMinus9 = 397;
inline constexpr int kMemberOptionPictureMinus12 = 398;

// False, with picture untouched, when the number is none of the record dialogs'.
bool GetRecordPicture(int id, ProgramPicture& picture);
