#pragma once
// What every printed page of QUARB9 and DRQ shares, beside no tower model (the
// window base library both programs link): the printer data the user chose
// last, what a printout tells of its printer page, the fixed-pitch printer
// font, the scale that makes printer pixels the drawing units, and the page
// footer's drawing. QUARB9's footer band (ui/Printing.h, DrawPrintFooter) adds its logo
// and version line; DRQ's (wireload/ui/DrqPrintout.h) draws the date and time
// and the page text only.

#include "model/PrinterPage.h"

#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/font.h>

class wxPrintout;

// The printer and page the user chose last (Print Setup, or a print dialog);
// every print, quick print and preview of the program starts from it.
wxPrintData& SharedPrintData();

// What the printout knows of its printer page: the printer's pixels per inch
// (72 when it tells none), the paper and its offsets from the printable area
// (the page in pixels when the paper is not known), the printable page.
PrinterMetrics PrintoutMetrics(const wxPrintout& printout);

// A fixed-pitch font of `points` for a page of ppiY printer pixels per inch,
// sized in those pixels; `face` is the face asked for.
wxFont PrinterFont(int points, int ppiY, const wxString& face);

// Printer pixels as the printout's drawing units: on a printer the device
// context has them; a preview's smaller picture is scaled by picture width /
// page width, so the same numbers draw the same page.
void ScaleToPrinterPixels(const wxPrintout& printout, wxDC& dc);

// The page footer while it is drawn: the 12-point footer font, black text on a
// transparent background; the device context's font, text colour and
// background mode come back when it goes.
class CPageFooter {
public:
    CPageFooter(wxDC& dc, int ppiY, const wxString& face);
    ~CPageFooter();
    CPageFooter(const CPageFooter&) = delete;
    CPageFooter& operator=(const CPageFooter&) = delete;

    // The width of "A" in the footer font.
    int CharWidth() const { return charWidth_; }
    // One line of text in the footer font, kept to the corner of `box` that
    // `align` names (wxALIGN_LEFT or wxALIGN_RIGHT, with wxALIGN_TOP or
    // wxALIGN_BOTTOM); a right-aligned text wider than the box starts at its
    // left edge. A box of height 0 is a line: top-aligned text hangs below it,
    // bottom-aligned text stands on it.
    void DrawText(const wxString& text, const wxRect& box, int align);

private:
    wxDC& dc_;
    wxFont font_;
    wxFont previousFont_;
    wxColour previousColour_;
    int previousMode_ = wxBRUSHSTYLE_SOLID;
    int charWidth_ = 0;
};
