#pragma once
// The printed page shared by the section and V-string calculators: one page,
// the body above the footer band, a picture square and a drawing square side
// by side at its top, the text below them one line height apart. Printer
// device units.

#include "view/DeviceDrawing.h"
#include "model/Common.h"

#include <string>
#include <vector>

struct CalculatorPrintLayout {
    DeviceRect body;
    DeviceRect pictureSquare;
    DeviceRect drawingSquare;
    DeviceRect text;
    int lineHeight = 0;
};
// margins: the printable rectangle of the page (the print-margin service);
// the body loses half an inch at the bottom for the footer.
CalculatorPrintLayout MakeCalculatorPrintLayout(const DeviceRect& margins, int verticalDotsPerInch, int lineHeight);

// A printed text line at its place.
struct PrintedLine {
    DevicePoint at;
    std::string text;
};
inline constexpr const char* kCalculatorPageText = "Page 1 of 1";

// The lines at their places: one line height apart from the text origin.
std::vector<PrintedLine> PlaceLines(const StringList& lines, const CalculatorPrintLayout& layout);
