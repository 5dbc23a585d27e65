#pragma once
// The page layout of DRQ's printed report, without a printer: the printable
// rectangle from the margins, the metrics of the report font, the cutting of
// lines into pages (a long line goes on with "»" on the next line) and the
// footer's date text. The printer page, the cutting and the date are the base's
// (model/PrinterPage.h), shared with QUARB9. The window layer measures the font
// and draws the pages.

#include "model/Common.h"
#include "model/PrinterPage.h"

#include <ctime>
#include <string>
#include <vector>

struct PrintRectangle {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// Margins in thousandths of an inch ("Print Margins": Left, Top, Right, Bottom;
// 500 each when absent).
struct PrintMargins {
    int Left = 500, Top = 500, Right = 500, Bottom = 500;
};
PrintMargins ReadPrintMargins();

PrintRectangle GetPrintMargins(const PrintMargins& margins, const PrinterMetrics& printer);

class CPrintText {
public:
    std::vector<StringList> Pages; // page n at index n - 1
    int PageCount = 0;
    PrintRectangle PrintRect;
    int LineHeight = 0;
    int LinesPerPage = 0;
    int CharsPerLine = 0;

    // From the printable rectangle and the size of "A" in the report font.
    void ComputeMetrics(const PrintRectangle& rect, int charWidth, int charHeight);
    // Cuts the lines into pages. False (and no pages) when a page holds no line
    // or a line fewer than two characters, where cutting could not go on.
    bool Paginate(const StringList& lines);
    void ClearPages();
};

// "%d/%d/%d %d:%.2d AM" (month, day, year, hour on the 12-hour clock, minute),
// PM from noon: the base's footer date and time.
inline std::string FormatFooterTime(const std::tm& time) { return FormatFooterDateTime(time); }
