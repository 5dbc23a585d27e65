#pragma once
// The splash picture's shape and place, tested without a display.

#include "app/WindowRect.h"

#include <vector>

// The picture's shape: every maximal run of pixels in a row whose colour is not
// magenta (255, 0, 255) becomes a rectangle one pixel high; rows are scanned from
// the bottom up, each from left to right. `rgb` holds width*height*3 bytes, rows
// top to bottom. A run that reaches a row's right end ends there.
std::vector<WindowRect> SplashRegionRuns(int width, int height, const unsigned char* rgb);
// The splash's place: centred in the screen (integer division).
WindowRect SplashPlacement(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight);
