/*
 * Prints text lines as monospaced pages with the time and page number in a footer.
 * OnPreparePrinting has to run first: it measures the font and splits the lines into pages, and
 * the page queries and OnPrintPage rely on that result.
 */
#include "wireload/ui/DrqPrintout.h"

#include "ui/CoreText.h"
#include "ui/PrintPage.h"

#include <wx/dc.h>
#include <wx/font.h>

#include <algorithm>

CDrqPrintout::CDrqPrintout(StringList lines, DrqPrintClock clock)
    : wxPrintout("Tarnvale"), Lines(std::move(lines)), Clock(std::move(clock))
{
}

PrinterMetrics CDrqPrintout::Metrics() const { return PrintoutMetrics(*this); }

void CDrqPrintout::PrepareDC(wxDC& dc) const
{
    ScaleToPrinterPixels(*this, dc);
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    // Measuring and drawing share this font, so the line height found for paging also holds on the
    // page; an unknown resolution counts as 72.
    dc.SetFont(PrinterFont(10, ppiY > 0 ? ppiY : 72, "Courier New"));
}

void CDrqPrintout::OnPreparePrinting()
{
    // Cleared first, so that without a device context an earlier pagination is not reused and no
    // page is offered.
    Paginated = false;
    wxDC* dc = GetDC();
    if (!dc) return;
    PrepareDC(*dc);
    const wxSize a = dc->GetTextExtent("A");
    Printer.ComputeMetrics(GetPrintMargins(ReadPrintMargins(), Metrics()), a.x, a.y);
    Paginated = Printer.Paginate(Lines);
}

void CDrqPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    const int pages = Paginated ? Printer.PageCount : 0;
    *minPage = 1;
    *maxPage = pages;
    *pageFrom = 1;
    *pageTo = pages;
}

bool CDrqPrintout::HasPage(int page) { return Paginated && page >= 1 && page <= Printer.PageCount; }

void CDrqPrintout::DrawFooter(wxDC& dc, int page) const
{
    const PrintRectangle r = GetPrintMargins(ReadPrintMargins(), Metrics());
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    CPageFooter footer(dc, ppiY, "Courier New");
    // A missing clock, or one that gives no time, prints Error instead.
    const std::optional<std::tm> now = Clock ? Clock() : std::nullopt;
    // A box of height 0 on the bottom edge: the time hangs below it, the page
    // text stands on it.
    const int w = footer.CharWidth();
    // With Left 100, Right 900 and w 10 the box starts at 110 and is 790 wide, so its right edge
    // stays at 900.
    const wxRect box(r.Left + w, r.Bottom, r.Right - r.Left - w, 0);
    footer.DrawText(now ? FromCoreText(FormatFooterTime(*now)) : wxString("Error"), box, wxALIGN_RIGHT | wxALIGN_TOP);
    footer.DrawText(wxString::Format("Page %d of %d", page, Printer.PageCount), box, wxALIGN_RIGHT | wxALIGN_BOTTOM);
}

bool CDrqPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page)) return false;
    PrepareDC(*dc);
    const int mode = dc->GetBackgroundMode();
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(*wxBLACK);
    DrawFooter(*dc, page);
    // Pages count from 1 but the list from 0; HasPage has already bounded the number.
    const StringList& lines = Printer.Pages[page - 1];
    for (std::size_t k = 0; k < lines.size(); ++k)
        dc->DrawText(FromCoreText(lines[k]), Printer.PrintRect.Left,
                     Printer.PrintRect.Top + static_cast<int>(k) * Printer.LineHeight);
    dc->SetBackgroundMode(mode);
    return true;
}
