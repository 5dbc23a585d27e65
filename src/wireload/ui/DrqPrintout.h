#pragma once
// DRQ's printed report on wxWidgets: the lines of CDRQView::BuildPrintLines in
// 10-point "Courier New", cut into pages by the core's CPrintText, each page
// with the footer of date and time and "Page %d of %d". The arithmetic is the
// core's (wireload/PrintText.h); this only measures the font and draws.
//
// Drawing is in printer pixels; in a preview the device context is scaled by
// picture width / page width first, so the same numbers draw the same page.

#include "wireload/PrintText.h"

#include <wx/print.h>

#include <ctime>
#include <functional>
#include <optional>

using DrqPrintClock = std::function<std::optional<std::tm>()>;

class CDrqPrintout : public wxPrintout {
public:
    CDrqPrintout(StringList lines, DrqPrintClock clock = LocalPrintTime);

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    const CPrintText& Text() const { return Printer; }

private:
    PrinterMetrics Metrics() const;
    void PrepareDC(wxDC& dc) const;
    void DrawFooter(wxDC& dc, int page) const;

    StringList Lines;
    DrqPrintClock Clock;
    CPrintText Printer;
    bool Paginated = false;
};

// The printer the user chose last is the window base's SharedPrintData
// (ui/PrintPage.h); every print and preview of DRQ starts from it.
