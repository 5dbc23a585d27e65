/*
 * Prints a calculator's single page and keeps a record of the text drawn on it. OnPrintPage sets
 * the scale, measures the font, makes the layout and draws the footer, then hands over to the
 * derived class's DrawBody. The body draws in printer pixels for paper and preview alike. Text
 * must pass through DrawLine to be recorded in drawnText_.
 */
#include "calculators/ui/CalculatorPrintout.h"

#include "ui/ResizableDialog.h"
#include "ui/CoreText.h"
#include "view/ProgramPictures.h"
#include "ui/DrawEmf.h"

#include <wx/dc.h>

#include <algorithm>
#include <memory>

namespace {

// 10-point "Courier New" of weight 500 for a page of ppiY printer pixels per inch.
wxFont CalculatorPrintFont(int ppiY)
{
    // Points to pixels at 72 points per inch, rounded down: 600 ppi gives 6000 / 72 = 83. The
    // minimum of 1 avoids a zero-height font at very low resolutions.
    const int pixels = std::max(1, 10 * ppiY / 72);
    return wxFont(wxFontInfo(wxSize(0, pixels))
                      .Family(wxFONTFAMILY_MODERN)
                      .FaceName(CourierNewFace())
                      .Weight(wxFONTWEIGHT_MEDIUM));
}

wxRect ToWx(const DeviceRect& r) { return wxRect(r.left, r.top, r.Width(), r.Height()); }

} // namespace

CCalculatorPrintout::CCalculatorPrintout(const wxString& title, PrintClock clock)
    : wxPrintout(title), clock_(std::move(clock))
{
}

void CCalculatorPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool CCalculatorPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || page != 1) return false;
    drawnText_.clear();
    // Printer pixels as the drawing units: a preview's smaller page is scaled.
    int pageW = 0, pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    wxCoord w = 0, h = 0;
    dc->GetSize(&w, &h);
    // A preview 850 wide for a page of 5100 printer pixels gives 1/6; a size that is not positive
    // falls back to 1.
    const double scale = pageW > 0 && w > 0 ? double(w) / pageW : 1.0;
    dc->SetUserScale(scale, scale);
    dc->SetDeviceOrigin(0, 0);

    const PrinterMetrics printer = PrintoutMetrics(*this);
    const wxFont font = CalculatorPrintFont(printer.dpiY);
    dc->SetFont(font);
    // Measured after the font and scale are set, because the layout takes this as its line
    // spacing.
    const int lineHeight = dc->GetTextExtent("A").y;
    const ScreenRect margins = GetPrintMargins(printer);
    layout_ = MakeCalculatorPrintLayout({margins.left, margins.top, margins.right, margins.bottom}, printer.dpiY,
                                        lineHeight);

    DrawPrintFooter(*dc, printer, kCalculatorPageText, clock_);
    // Selected again in case the footer left another font in the DC.
    dc->SetFont(font);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(*wxBLACK);
    dc->SetPen(*wxBLACK_PEN);
    DrawBody(*dc, layout_);
    return true;
}

void CCalculatorPrintout::DrawLine(wxDC& dc, const PrintedLine& line)
{
    drawnText_.push_back(line);
    dc.DrawText(FromCoreText(line.text), line.at.x, line.at.y);
}

void CCalculatorPrintout::DrawLines(wxDC& dc, const std::vector<PrintedLine>& lines)
{
    for (const PrintedLine& line : lines) DrawLine(dc, line);
}

void CCalculatorPrintout::DrawPicture(wxDC& dc, int pictureId, const DeviceRect& square)
{
    ProgramPicture picture;
    if (pictureId != 0 && GetProgramPicture(pictureId, picture)) {
        // Kept so that text drawn after the picture still has the print font.
        const wxFont font = dc.GetFont();
        CDrawEmf::PaintPicture(dc, picture, ToWx(square));
        dc.SetFont(font);
    }
}

void PrintCalculatorPage(wxWindow* parent, wxPrintout* printout)
{
    // Deletes the printout on the way out, however printing ends.
    std::unique_ptr<wxPrintout> owned(printout);
    PrintTextPages(parent, *owned);
}

bool PreviewCalculatorPage(wxWindow* parent, wxPrintout* shown, wxPrintout* printed, const wxString& title)
{
    return PreviewPrintout(parent, shown, printed, title);
}
