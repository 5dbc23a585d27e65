#include "wireload/PrintText.h"

#include "model/NumberText.h"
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
    auto device = [](int dpi, int thousandths) { return static_cast<int>(static_cast<double>(dpi) * thousandths / 1000.0); };
    PrintRectangle r;
    r.Left = std::max(p.OffsetX, device(p.DotsPerInchX, margins.Left));
    r.Top = std::max(p.OffsetY, device(p.DotsPerInchY, margins.Top));
    const int right = std::max(p.PhysicalWidth - p.OffsetX - p.PrintableWidth, device(p.DotsPerInchX, margins.Right));
    const int bottom =
        std::max(p.PhysicalHeight - p.OffsetY - p.PrintableHeight, device(p.DotsPerInchY, margins.Bottom));
    r.Right = p.PhysicalWidth - p.OffsetX - right;
    r.Bottom = p.PhysicalHeight - p.OffsetY - bottom;
    return r;
}

void CPrintText::ComputeMetrics(const PrintRectangle& rect, int charWidth, int charHeight)
{
    PrintRect = rect;
    LineHeight = charHeight;
    LinesPerPage = charHeight > 0 ? static_cast<int>(static_cast<double>(rect.Bottom - rect.Top) / charHeight - 0.5) : 0;
    CharsPerLine = charWidth > 0 ? (rect.Right - rect.Left) / charWidth - 1 : 0;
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
    const std::size_t width = static_cast<std::size_t>(CharsPerLine);
    StringList page;
    for (const std::string& line : lines) {
        std::string piece = line;
        for (;;) {
            if (static_cast<int>(page.size()) >= LinesPerPage) {
                Pages.push_back(std::move(page));
                page.clear();
            }
            if (piece.size() <= width) {
                page.push_back(piece);
                break;
            }
            page.push_back(piece.substr(0, width));
            piece = "\xBB" + piece.substr(width);
        }
    }
    Pages.push_back(std::move(page));
    PageCount = static_cast<int>(Pages.size());
    return true;
}

std::string FormatFooterTime(const std::tm& time)
{
    const int hour = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
    return Format(time.tm_hour < 12 ? "%d/%d/%d %d:%.2d AM" : "%d/%d/%d %d:%.2d PM", time.tm_mon + 1, time.tm_mday,
                  time.tm_year + 1900, hour, time.tm_min);
}
