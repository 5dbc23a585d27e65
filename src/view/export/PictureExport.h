#pragma once
// What the plot's picture exports decide without a window: the part of the
// captured view that goes into the bitmap, the background of the metafile,
// and the failure message of the bitmap.

#include "view/DeviceDrawing.h"
#include "view/PictureFiles.h"

#include <cstdint>
#include <string>

// The pixels of area (clipped to the image); an empty image when nothing is left.
RgbImage CropImage(const RgbImage& image, const DeviceRect& area);

// "Error - the file <path> was not saved correctly. ..." with the system's
// reason after it when one is known.
std::string BitmapNotSavedMessage(const std::string& path, const std::string& reason);

// The metafile's background: the view's colour only with "Draw background"
// checked and "Black & White" unchecked, else white.
std::uint32_t MetafileBackground(bool drawBackground, bool blackWhite, std::uint32_t viewBackground);

// The metafile picture: the view's client rectangle filled with the
// background, then the plot's records.
DeviceDrawing MetafilePicture(const DeviceDrawing& plot, int width, int height, std::uint32_t background);
