#pragma once
// The arithmetic of every printout: the printable rectangle from the profile's
// "Print Margins", the layout of the common half-inch footer (logo, version
// line, date and time, "Page %d of %d") and CPrintText, which breaks text lines
// into pages in the printer's font. The window layer measures the font and
// draws; these only compute. Device units throughout; user-interface thread.

#include "model/Common.h"
#include "model/PrinterPage.h"
#include "model/WindowPlacement.h"

#include <ctime>
#include <string>
#include <vector>

// The printer page, the cutting of lines into pages and the footer's date are
// the base's (model/PrinterPage.h), shared with DRQ. DRQ's core places its
// margins under the same names (wireload/PrintText.h); a program or test that
// links both cores must not see one class twice.
namespace shellprint {

// The printable rectangle. A margin key that is missing or 0 is first written
// back with its default (Left 1000, Top, Right and Bottom 500, in thousandths of an inch).
ScreenRect GetPrintMargins(const PrinterMetrics& printer);

struct PrintFooterLayout {
    ScreenRect margins;
    ScreenRect logo;  // the program's picture, half an inch square
    ScreenRect text;  // version line top left, date top right, page text bottom right
    ScreenRect body;  // the page above the footer band
};
// charWidth: the width of "A" in the footer's 12-point font.
PrintFooterLayout LayoutPrintFooter(const PrinterMetrics& printer, int charWidth);
std::string FormatPageText(int page, int pageCount);

// Text broken into printer pages; pages are numbered from 1.
class CPrintText {
public:
    virtual ~CPrintText() = default;

    // Breaks the lines into pages for the font measured by charWidth and
    // lineHeight (the size of "A"). A line longer than a page line continues on
    // the next one after "\\xBB" (the "»" of the program's character set). A page
    // with room for less than two characters on a line, or for no line, refuses
    // with a message and leaves no pages (false).
    bool Paginate(const StringList& lines, const PrinterMetrics& printer, int charWidth, int lineHeight);
    void ClearPages();

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Page n (1 to PageCount); std::out_of_range otherwise.
    const StringList& Page(int n) const;
    // Where line k of a page is drawn: (body left, body top + k * line height).
    int LineTop(int k) const { return body_.top + k * lineHeight_; }
    const ScreenRect& Body() const { return body_; }
    int LinesPerPage() const { return linesPerPage_; }
    int CharsPerLine() const { return charsPerLine_; }

private:
    std::vector<StringList> pages_;
    ScreenRect body_;
    int lineHeight_ = 0;
    int linesPerPage_ = 0;
    int charsPerLine_ = 0;
};

// An edit box's text as print lines: split at every "\r\n"; two in a row give an
// empty line, a final one adds none.
StringList SplitPrintText(const std::string& text);

} // namespace shellprint

using shellprint::CPrintText;
using shellprint::FormatPageText;
using shellprint::GetPrintMargins;
using shellprint::LayoutPrintFooter;
using shellprint::PrintFooterLayout;
using shellprint::SplitPrintText;
