#pragma once
// Paints drawing records on a wxDC, one record after another, without
// anti-aliasing, so that pixels land where the core put them; measures text
// for the core with the same fonts.

#include "view/DeviceDrawing.h"
#include "view/PlotText.h"

#include <wx/dc.h>
#include <wx/font.h>

wxColour ToWxColour(std::uint32_t colorref);
wxFont ToWxFont(const DeviceFont& font);

// Turns anti-aliasing off where the device context draws through a graphics
// context (GTK 3 draws with Cairo).
void UseCrispDrawing(wxDC& dc);

// Paints the drawing; a drawing without a font uses the context's current one.
void PaintDrawing(wxDC& dc, const DeviceDrawing& drawing);

class CWxTextMeasure : public ITextMeasure {
public:
    explicit CWxTextMeasure(wxDC& dc) : dc_(dc) {}
    void SetFont(const DeviceFont& font) override;
    TextSize Measure(const std::string& text) override;
    PlotTextMetrics Metrics() override;

private:
    wxDC& dc_;
};
