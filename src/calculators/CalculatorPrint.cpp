/*
 * Splits a printed calculator page into its areas and then gives each text line a position in the
 * lowest one.
 */
#include "calculators/CalculatorPrint.h"

#include <algorithm>
#include <cmath>

CalculatorPrintLayout MakeCalculatorPrintLayout(const DeviceRect& margins, int verticalDotsPerInch, int lineHeight)
{
    CalculatorPrintLayout layout;
    DeviceRect b = margins;
    b.bottom -= static_cast<int>(std::trunc(0.5 * verticalDotsPerInch));
    // Capped at half the body's height, so text keeps the rest: a body 2400 wide and 3000 high
    // gives squares of 1200 and 1800 for text.
    const int side = std::min((b.right - b.left) / 2, (b.bottom - b.top) / 2);
    layout.body = b;
    layout.pictureSquare = {b.left, b.top, b.left + side, b.top + side};
    layout.drawingSquare = {b.left + side, b.top, b.left + 2 * side, b.top + side};
    layout.text = {b.left, b.top + side, b.right, b.bottom};
    layout.lineHeight = lineHeight;
    return layout;
}

std::vector<PrintedLine> PlaceLines(const StringList& lines, const CalculatorPrintLayout& layout)
{
    std::vector<PrintedLine> placed;
    int y = layout.text.top;
    for (const std::string& line : lines) {
        placed.push_back({{layout.text.left, y}, line});
        y += layout.lineHeight;
    }
    return placed;
}
