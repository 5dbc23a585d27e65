/*
 * Turns the profile's margins and the printer's dimensions into a rectangle, derives from it and
 * the font size how many lines and characters fit, and cuts the report by those numbers, so
 * ComputeMetrics has to run before Paginate.
 */
#include "wireload/PrintText.h"

#include "model/Services.h"

#include <algorithm>

PrintMargins ReadPrintMargins()
{
    PrintMargins m;
    IProfileService& profile = Profile();
    m.Left = profile.GetInt("Print Margins", "Left", 500);
    m.Top = profile.GetInt("Print Margins", "Top", 500);
    m.Right = profile.GetInt("Print Margins", "Right", 500);
    m.Bottom = profile.GetInt("Print Margins", "Bottom", 500);
    return m;
}

PrintRectangle GetPrintMargins(const PrintMargins& margins, const PrinterMetrics& p)
{
    // A margin is in thousandths of an inch: 500 at 600 dpi gives 300 dots, with a fraction cut
    // off.
    auto device = [](int dpi, int thousandths) { return static_cast<int>(static_cast<double>(dpi) * thousandths / 1000.0); };
    PrintRectangle r;
    r.Left = std::max(p.offX, device(p.dpiX, margins.Left));
    r.Top = std::max(p.offY, device(p.dpiY, margins.Top));
    // The strip the printer cannot reach is the least margin: with 100 dots unprintable and 300
    // asked for, 300 counts.
    const int right = std::max(p.width - p.offX - p.printableWidth, device(p.dpiX, margins.Right));
    const int bottom = std::max(p.height - p.offY - p.printableHeight, device(p.dpiY, margins.Bottom));
    r.Right = p.width - p.offX - right;
    r.Bottom = p.height - p.offY - bottom;
    return r;
}

void CPrintText::ComputeMetrics(const PrintRectangle& rect, int charWidth, int charHeight)
{
    PrintRect = rect;
    LineHeight = charHeight;
    LinesPerPage = PrintLinesPerPage(rect.Bottom - rect.Top, charHeight);
    CharsPerLine = PrintCharsPerLine(rect.Right - rect.Left, charWidth);
}

void CPrintText::ClearPages()
{
    Pages.clear();
    PageCount = 0;
}

bool CPrintText::Paginate(const StringList& lines)
{
    ClearPages();
    if (LinesPerPage < 1 || CharsPerLine < 2) return false;
    Pages = CutIntoPages(lines, LinesPerPage, CharsPerLine);
    PageCount = static_cast<int>(Pages.size());
    return true;
}
