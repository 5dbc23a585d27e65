#pragma once
// What QUARB9's and DRQ's printouts share without a printer or a window (the
// base both programs link): the printer page a device context describes, the
// cutting of text lines into printer pages, and the footer's date and time.
// Each program places its print margins and footer itself (app/PrintLayout.h,
// wireload/PrintText.h).

#include "model/Common.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

// What a printer device context tells about its page, in device units.
struct PrinterMetrics {
    int dpiX = 0;
    int dpiY = 0;
    int width = 0;  // physical page
    int height = 0;
    int offX = 0;   // physical offset of the printable area
    int offY = 0;
    int printableWidth = 0;
    int printableHeight = 0;
};

// How many lines of lineHeight fit in a body of bodyHeight, and how many
// characters of charWidth in one of bodyWidth (one kept free for the
// continuation mark); 0 when the size is not positive.
int PrintLinesPerPage(int bodyHeight, int lineHeight);
int PrintCharsPerLine(int bodyWidth, int charWidth);

// The lines cut into pages of linesPerPage lines: a line longer than
// charsPerLine goes on in the next line after "\xBB" (the "»" of the program's
// character set). The last page is kept even when empty. The caller makes sure
// that linesPerPage >= 1 and charsPerLine >= 2, or cutting would not end.
std::vector<StringList> CutIntoPages(const StringList& lines, int linesPerPage, int charsPerLine);

// "%d/%d/%d %d:%.2d AM" or "... PM": month, day, year, hour on the 12-hour clock, minutes.
std::string FormatFooterDateTime(const std::tm& time);

// The local time, or nothing when it cannot be determined.
std::optional<std::tm> LocalPrintTime();
