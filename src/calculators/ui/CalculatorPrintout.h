#pragma once
// The one printed page of the section and V-string calculators: the footer
// ("Page 1 of 1"), the picture square and the drawing square side by side at
// the top of the body, and the core's text lines below them, in 10-point
// "Courier New" for the printer's resolution. The layout is the core's
// (calculators/CalculatorPrint.h); a calculator's printout draws its picture,
// its drawing (built for the printer's rectangle) and its lines.
//
// Every text line of the body goes through DrawLine, the printout's text seam:
// DrawnText() keeps what the last page drew, where it drew it.

#include "ui/Printing.h"
#include "calculators/CalculatorPrint.h"

#include <wx/print.h>

#include <vector>

class wxWindow;

class CCalculatorPrintout : public wxPrintout {
public:
    explicit CCalculatorPrintout(const wxString& title, PrintClock clock = LocalPrintTime);

    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override { return page == 1; }
    bool OnPrintPage(int page) override;

    // The layout and the text of the last page printed.
    const CalculatorPrintLayout& Layout() const { return layout_; }
    const std::vector<PrintedLine>& DrawnText() const { return drawnText_; }

protected:
    // The picture, the drawing and the text within the layout; the print font
    // is selected and the background is transparent.
    virtual void DrawBody(wxDC& dc, const CalculatorPrintLayout& layout) = 0;
    // One line of text, through the seam.
    void DrawLine(wxDC& dc, const PrintedLine& line);
    void DrawLines(wxDC& dc, const std::vector<PrintedLine>& lines);
    // One of the program's pictures stretched into a square; nothing when it has none.
    static void DrawPicture(wxDC& dc, int pictureId, const DeviceRect& square);

private:
    PrintClock clock_;
    CalculatorPrintLayout layout_;
    std::vector<PrintedLine> drawnText_;
};

// The print dialog over the program's printer choice (no page numbers,
// selection or print to file), then the page. Takes the printout.
void PrintCalculatorPage(wxWindow* parent, wxPrintout* printout);
// The page in the framework's preview window (which can print it too); takes
// both printouts. False, with both deleted, when no preview can be made.
bool PreviewCalculatorPage(wxWindow* parent, wxPrintout* shown, wxPrintout* printed, const wxString& title);
