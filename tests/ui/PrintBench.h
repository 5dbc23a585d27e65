#pragma once
// A printer page drawn into a bitmap in place of a printer, for the window tests
// of every printout: the printout is told a page of `page` printer pixels at
// `ppi` dots per inch with no unprintable border, and draws into a white bitmap
// of the page's width (a printer) or less (a preview draws the same page
// smaller). Also the fixed time the printed footers show and the ink counter.
#include "view/DeviceDrawing.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/prntbase.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>

// 14 December 2026, 13:05 ("12/14/2026 1:05 PM" in a footer).
inline std::tm FixedPrintTime()
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 14;
    t.tm_hour = 13;
    t.tm_min = 5;
    return t;
}
inline std::function<std::optional<std::tm>()> FixedPrintClock()
{
    return [] { return std::optional<std::tm>(FixedPrintTime()); };
}

// Drawn (not white) pixels of a rectangle of the picture.
inline int Ink(const wxImage& image, const wxRect& area)
{
    int n = 0;
    const wxRect r = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    for (int y = r.y; y <= r.GetBottom(); ++y)
        for (int x = r.x; x <= r.GetRight(); ++x)
            n += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 720;
    return n;
}
// The same for a device rectangle (right and bottom exclusive).
inline int InkBetween(const wxImage& image, const DeviceRect& area)
{
    return Ink(image, wxRect(area.left, area.top, area.right - area.left, area.bottom - area.top));
}

struct PageBench {
    PageBench(wxPrintout& printout, int ppi, const wxSize& page, int width = 0)
        : bitmap(width > 0 ? width : page.x, page.y * (width > 0 ? width : page.x) / page.x, 24), dc(bitmap),
          printout(printout)
    {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout.SetPPIPrinter(ppi, ppi);
        printout.SetPPIScreen(ppi, ppi);
        printout.SetPageSizePixels(page.x, page.y);
        printout.SetPaperRectPixels(wxRect(0, 0, page.x, page.y));
        printout.SetDC(&dc);
    }
    // The page on white; `printed` says whether the printout drew it.
    wxImage Print(int page)
    {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printed = printout.OnPrintPage(page);
        dc.SetUserScale(1, 1);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        dc.SelectObject(bitmap);
        return image;
    }
    wxBitmap bitmap;
    wxMemoryDC dc;
    wxPrintout& printout;
    bool printed = false;
};
