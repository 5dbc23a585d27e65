/*
 * Supplies the page measures, font and scaling that printing code combines to draw in printer
 * pixels. ScaleToPrinterPixels belongs before any measuring or drawing, and a CPageFooter then
 * borrows the context for its own lifetime, so the context must outlive it.
 */
#include "ui/PrintPage.h"

#include <wx/print.h>

#include <algorithm>

wxPrintData& SharedPrintData()
{
    static wxPrintData data;
    return data;
}

PrinterMetrics PrintoutMetrics(const wxPrintout& printout)
{
    PrinterMetrics m;
    printout.GetPPIPrinter(&m.dpiX, &m.dpiY);
    int pageW = 0, pageH = 0;
    printout.GetPageSizePixels(&pageW, &pageH);
    // The paper's rectangle relative to the printable area (offsets not above 0).
    const wxRect paper = printout.GetPaperRectPixels();
    if (paper.width > 0 && paper.height > 0) {
        m.width = paper.width;
        m.height = paper.height;
        // The paper starts left of and above the printable area, so paper.x = -50 becomes an
        // offset of 50.
        m.offX = std::max(0, -paper.x);
        m.offY = std::max(0, -paper.y);
    } else {
        m.width = pageW;
        m.height = pageH;
    }
    m.printableWidth = pageW;
    m.printableHeight = pageH;
    if (m.dpiX <= 0) m.dpiX = 72;
    if (m.dpiY <= 0) m.dpiY = 72;
    return m;
}

wxFont PrinterFont(int points, int ppiY, const wxString& face)
{
    // A point is 1/72 inch: 12 points at 600 pixels per inch give 100 pixels.
    const int pixels = std::max(1, points * ppiY / 72);
    return wxFont(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_TELETYPE).FaceName(face));
}

void ScaleToPrinterPixels(const wxPrintout& printout, wxDC& dc)
{
    int pageW = 0, pageH = 0;
    printout.GetPageSizePixels(&pageW, &pageH);
    wxCoord w = 0, h = 0;
    dc.GetSize(&w, &h);
    // A 600-pixel picture of a 4800-pixel page gives 0.125; an unknown size leaves the scale at 1.
    const double scale = pageW > 0 && w > 0 ? double(w) / pageW : 1.0;
    dc.SetUserScale(scale, scale);
    dc.SetDeviceOrigin(0, 0);
}

CPageFooter::CPageFooter(wxDC& dc, int ppiY, const wxString& face)
    : dc_(dc), font_(PrinterFont(12, ppiY > 0 ? ppiY : 72, face)), previousFont_(dc.GetFont()),
      previousColour_(dc.GetTextForeground()), previousMode_(dc.GetBackgroundMode())
{
    dc_.SetFont(font_);
    dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc_.SetTextForeground(*wxBLACK);
    charWidth_ = dc_.GetTextExtent("A").x;
}

CPageFooter::~CPageFooter()
{
    dc_.SetBackgroundMode(previousMode_);
    dc_.SetTextForeground(previousColour_);
    // The context may have had no valid font to begin with, and then the footer font stays.
    if (previousFont_.IsOk()) dc_.SetFont(previousFont_);
}

void CPageFooter::DrawText(const wxString& text, const wxRect& box, int align)
{
    // What was drawn between two texts (a picture) may have chosen its own font.
    dc_.SetFont(font_);
    const wxSize size = dc_.GetTextExtent(text);
    // In a box at x 100 and 200 wide, a 50-wide text starts at 250; a 250-wide one would start at
    // 50 and is held at 100.
    const int x = align & wxALIGN_RIGHT ? std::max(box.x, box.x + box.width - size.x) : box.x;
    const int y = align & wxALIGN_BOTTOM ? box.y + box.height - size.y : box.y;
    dc_.DrawText(text, x, y);
}
