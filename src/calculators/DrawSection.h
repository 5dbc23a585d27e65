#pragma once
// The scaled drawing of one section of the section property calculator: its
// title, the section hatched in red and framed, its X and Y axes (and the Z
// axis of the single angle and the bent plate), or its error lines in place of
// the section. Built as a display list in the device units of the target
// (screen or printer), fitted into a rectangle; the window and the printout
// paint the same list. Reads the section's dimensions as stored and brings its
// calculation up to date before it reads centroid, angle or errors.
// Keeps nothing between calls.

#include "view/DeviceDrawing.h"

#include <string>

class CCalcSectionProperties;

// Sizes of text in the target's current font, measured by the window or the
// printout: the letter "Z" (ends of the Z axis) and "A" (error line height).
struct SectionTextMetrics {
    int zWidth = 8;
    int zHeight = 16;
    int lineHeight = 16;
};

inline constexpr std::uint32_t kSectionHatchColour = Rgb(200, 0, 0);

class CDrawSection {
public:
    // The whole drawing; on screen it starts with the white ground of rect.
    DeviceDrawing Draw(CCalcSectionProperties& section, const DeviceRect& rect, const SectionTextMetrics& metrics,
                       bool printing);

    // Title and fitted extents (inches) per shape; the title is "" for a shape
    // outside 0 to 10.
    static const char* Title(int shapeType);
};
