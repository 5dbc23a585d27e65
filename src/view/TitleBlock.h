#pragma once
// The title block of a printed plot page, as drawing records in the
// printer's device units: a half-inch band at the bottom of the margin area
// with the program's logo in a square at its left, the version line at its top-left, the date and time at its top-right
// and the model's path (shortened in the middle when too long) at its
// bottom-left. The plot takes the area above it.

#include "view/DeviceDrawing.h"
#include "view/PlotText.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>

// The local time for the title block; empty when it cannot be had.
using TitleClock = std::function<std::optional<std::tm>()>;
TitleClock LocalTitleClock();

// "12/31/2026 1:05 PM": month, day, four-digit year, 12-hour clock.
std::string FormatTitleDate(const std::tm& time);

// Shortens a path with "..." in its middle until measure finds it no wider
// than width.
std::string EllipsizePath(const std::string& path, int width, ITextMeasure& measure);

struct TitleBlockResult {
    DeviceDrawing drawing;
    DeviceRect plotArea;  // what is left for the plot, in device units
    DeviceRect logo;      // the logo's square (picture kProgramLogoPicture); empty after an error
    std::string error;    // a message to show; then the whole area is left
};

// area: the page within the print margins; pixelsPerInch: of the printer (in
// the units the drawing is made in). The text is 12-point Courier New at that
// resolution: a character height of 12/72 inch in device pixels.
TitleBlockResult PrintTitleBlock(const DeviceRect& area, int pixelsPerInchX, int pixelsPerInchY,
                                 const std::string& versionLine, const std::string& path, ITextMeasure& measure,
                                 const TitleClock& clock);
