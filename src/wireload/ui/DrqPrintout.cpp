#include "wireload/ui/DrqPrintout.h"

#include "ui/CoreText.h"

#include <wx/dc.h>
#include <wx/font.h>

#include <algorithm>

namespace {

// A fixed-pitch font of `points` for a page of ppiY printer pixels per inch.
wxFont ReportFont(int points, int ppiY)
{
    const int pixels = std::max(1, points * ppiY / 72);
    return wxFont(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New"));
}

} // namespace

std::optional<std::tm> DrqLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return std::nullopt;
    return local;
}

wxPrintData& DrqPrintData()
{
    static wxPrintData data;
    return data;
}

CDrqPrintout::CDrqPrintout(StringList lines, DrqPrintClock clock)
    : wxPrintout("Tarnvale"), Lines(std::move(lines)), Clock(std::move(clock))
{
}

PrinterMetrics CDrqPrintout::Metrics() const
{
    PrinterMetrics m;
    GetPPIPrinter(&m.DotsPerInchX, &m.DotsPerInchY);
    if (m.DotsPerInchX <= 0) m.DotsPerInchX = 72;
    if (m.DotsPerInchY <= 0) m.DotsPerInchY = 72;
    int pageW = 0, pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    // The paper relative to the printable area: its offsets are not above 0.
    const wxRect paper = GetPaperRectPixels();
    if (paper.width > 0 && paper.height > 0) {
        m.PhysicalWidth = paper.width;
        m.PhysicalHeight = paper.height;
        m.OffsetX = std::max(0, -paper.x);
        m.OffsetY = std::max(0, -paper.y);
    } else {
        m.PhysicalWidth = pageW;
        m.PhysicalHeight = pageH;
    }
    m.PrintableWidth = pageW;
    m.PrintableHeight = pageH;
    return m;
}

void CDrqPrintout::PrepareDC(wxDC& dc) const
{
    int pageW = 0, pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    wxCoord w = 0, h = 0;
    dc.GetSize(&w, &h);
    const double scale = pageW > 0 && w > 0 ? double(w) / pageW : 1.0;
    dc.SetUserScale(scale, scale);
    dc.SetDeviceOrigin(0, 0);
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    dc.SetFont(ReportFont(10, ppiY > 0 ? ppiY : 72));
}

void CDrqPrintout::OnPreparePrinting()
{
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
    const wxFont previous = dc.GetFont();
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    dc.SetFont(ReportFont(12, ppiY > 0 ? ppiY : 72));
    const int w = dc.GetTextExtent("A").x;
    const std::optional<std::tm> now = Clock ? Clock() : std::nullopt;
    const wxString time = now ? FromCoreText(FormatFooterTime(*now)) : wxString("Error");
    const wxString pageText = wxString::Format("Page %d of %d", page, Printer.PageCount);
    // A box of height 0 on the bottom edge: the time hangs below it, the page
    // text stands on it.
    const wxSize timeSize = dc.GetTextExtent(time);
    dc.DrawText(time, r.Right - timeSize.x, r.Bottom);
    const wxSize pageSize = dc.GetTextExtent(pageText);
    dc.DrawText(pageText, std::max(r.Left + w, r.Right - pageSize.x), r.Bottom - pageSize.y);
    dc.SetFont(previous);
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
    const StringList& lines = Printer.Pages[page - 1];
    for (std::size_t k = 0; k < lines.size(); ++k)
        dc->DrawText(FromCoreText(lines[k]), Printer.PrintRect.Left,
                     Printer.PrintRect.Top + static_cast<int>(k) * Printer.LineHeight);
    dc->SetBackgroundMode(mode);
    return true;
}
