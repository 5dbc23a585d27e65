/*
 * Turns printer metrics and the margins stored in the profile into rectangles and pages.
 * GetPrintMargins is the base of both LayoutPrintFooter and CPrintText::Paginate, and each takes
 * the same half inch off the bottom, so text and footer share one boundary. Paginate fills the
 * page list and the measurements that Page, LineTop and the other getters read, so it has to run
 * before them.
 */
#include "app/PrintLayout.h"

#include "model/NumberText.h"
#include "model/Services.h"

#include <algorithm>
#include <stdexcept>

namespace shellprint {

namespace {

const char* const kMarginsSection = "Print Margins";

} // namespace

ScreenRect GetPrintMargins(const PrinterMetrics& printer)
{
    static const std::pair<const char*, int> kDefaults[] = {{"Left", 1000}, {"Top", 500}, {"Right", 500}, {"Bottom", 500}};
    int value[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto& [key, fallback] = kDefaults[i];
        // A missing key and a stored 0 both read as 0 here, so a zero margin cannot be kept: it is
        // replaced by the default.
        if (Profile().GetInt(kMarginsSection, key, 0) == 0) Profile().WriteInt(kMarginsSection, key, fallback);
        value[i] = Profile().GetInt(kMarginsSection, key, fallback);
    }
    auto device = [](int thousandths, int dpi) { return static_cast<int>(thousandths / 1000.0 * dpi); };
    ScreenRect r;
    // With 600 dpi and offX 100, a left margin of 1000 gives max(600 - 100, 100) = 500, and one of
    // 100 gives max(60 - 100, 100) = 100: the edge does not fall below the offset.
    r.left = std::max(device(value[0], printer.dpiX) - printer.offX, printer.offX);
    r.top = std::max(device(value[1], printer.dpiY) - printer.offY, printer.offY);
    r.right = printer.width - printer.offX - device(value[2], printer.dpiX);
    r.bottom = printer.height - printer.offY - device(value[3], printer.dpiY);
    return r;
}

PrintFooterLayout LayoutPrintFooter(const PrinterMetrics& printer, int charWidth)
{
    PrintFooterLayout layout;
    const ScreenRect m = GetPrintMargins(printer);
    // Height and width use the dpi of their own axis, which keeps the logo square on paper when
    // the two differ.
    const int h = static_cast<int>(printer.dpiY * 0.5);
    const int w = static_cast<int>(printer.dpiX * 0.5);
    layout.margins = m;
    layout.logo = ScreenRect{m.left, m.bottom - h, m.left + w, m.bottom};
    layout.text = ScreenRect{m.left + w + charWidth, m.bottom - h, m.right, m.bottom};
    layout.body = m;
    layout.body.bottom -= h;
    return layout;
}

std::string FormatPageText(int page, int pageCount) { return Format("Page %d of %d", page, pageCount); }

void CPrintText::ClearPages() { pages_.clear(); }

const StringList& CPrintText::Page(int n) const
{
    // Must precede the cast below, where n = 0 would wrap to a huge index.
    if (n < 1 || n > PageCount()) throw std::out_of_range("no such printed page");
    return pages_[static_cast<std::size_t>(n - 1)];
}

bool CPrintText::Paginate(const StringList& lines, const PrinterMetrics& printer, int charWidth, int lineHeight)
{
    // Clearing first means a refusal below cannot leave the pages of an earlier text behind.
    ClearPages();
    body_ = GetPrintMargins(printer);
    body_.bottom -= static_cast<int>(printer.dpiY * 0.5);
    lineHeight_ = lineHeight;
    linesPerPage_ = PrintLinesPerPage(body_.bottom - body_.top, lineHeight);
    charsPerLine_ = PrintCharsPerLine(body_.right - body_.left, charWidth);
    // A continuation adds its mark, so with fewer than two characters per line a
    // long line would never get shorter.
    if (charsPerLine_ < 2) {
        ShowMessage("The text cannot be printed: the print margins leave room for less than two characters on a line.");
        return false;
    }
    if (linesPerPage_ < 1) {
        ShowMessage("The text cannot be printed: the print margins leave no room for a line on a page.");
        return false;
    }
    pages_ = CutIntoPages(lines, linesPerPage_, charsPerLine_);
    return true;
}

StringList SplitPrintText(const std::string& text)
{
    StringList lines;
    std::size_t start = 0;
    // "a\r\n\r\nb\r\n" gives "a", "" and "b": after the last break start equals the size and the
    // loop ends. Empty text gives no lines, and a lone "\n" stays inside its line.
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

} // namespace shellprint
