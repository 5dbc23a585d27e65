#pragma once
// Text sizes for the plot and the title block: the window (or printer)
// supplies a measurer for its own fonts; tests and benchmarks use fixed
// metrics. The plot font comes from the profile section "Font".

#include "view/DeviceDrawing.h"

#include <string>

struct TextSize {
    int cx = 0;
    int cy = 0;
};

// The metrics of a font that label boxes need.
struct PlotTextMetrics {
    int averageWidth = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
};

class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    // Later measurements use this font (unrotated).
    virtual void SetFont(const DeviceFont& font) = 0;
    // The extent of the text as one line.
    virtual TextSize Measure(const std::string& text) = 0;
    virtual PlotTextMetrics Metrics() = 0;
};

// Every character the same width, every line the same height.
class CFixedTextMeasure : public ITextMeasure {
public:
    CFixedTextMeasure(int charWidth = 8, int lineHeight = 16, int ascent = 13, int descent = 3, int leading = 2)
        : charWidth_(charWidth), lineHeight_(lineHeight), metrics_{charWidth, ascent, descent, leading}
    {
    }
    void SetFont(const DeviceFont& font) override { font_ = font; }
    TextSize Measure(const std::string& text) override
    {
        return {charWidth_ * static_cast<int>(text.size()), lineHeight_};
    }
    PlotTextMetrics Metrics() override { return metrics_; }
    const DeviceFont& Font() const { return font_; }

private:
    int charWidth_;
    int lineHeight_;
    PlotTextMetrics metrics_;
    DeviceFont font_;
};

// The plot font from the profile section "Font": "Name" ("Courier New" when
// empty), "Height" (-16 when absent), "Weight" (700 when absent or negative),
// "Italic" (0 when absent).
DeviceFont GetPlotLogFont();
// Writes the plot font to the profile section "Font" ("Name", "Height",
// "Weight", "Italic").
void SavePlotFont(const DeviceFont& font);
