#pragma once
// CColorListModel: the model behind a list of coloured progress and message
// lines (the analysis pane's output, the report and optimisation logs). It keeps
// every line with its colour and level and shows those whose level does not
// exceed the display level; changing the level refills the shown lines from the
// kept ones. The horizontal extent only grows (the widest line shown so far, in
// pixels, from the window's character width) until the lines are cleared.
//
// Workers hand their lines over as an IProgressOutput: Clear and AddLine post to
// an inbox, and the user-interface thread applies them with TakePosted. The kept
// and shown lines are touched only on that thread.

#include "app/LineInbox.h"
#include "model/ProgressLine.h"

#include <cstdint>
#include <string>
#include <vector>

// A Windows-style colour: 0x00BBGGRR.
using ColorRef = std::uint32_t;

struct ColorListLine {
    std::string Text;
    ColorRef Colour = 0;
    int Level = 0;
};

class CColorListModel : public IProgressOutput {
public:
    static ColorRef ColourOf(LineColour colour);
    // The colours posted red and blue lines are shown in (ColourOf's unless set).
    void SetLineColours(ColorRef red, ColorRef blue)
    {
        red_ = red;
        blue_ = blue;
    }
    ColorRef LineColourRef(LineColour colour) const
    {
        return colour == LineColour::Red ? red_ : colour == LineColour::Blue ? blue_ : ColourOf(colour);
    }

    // Keeps the line and shows it when its level allows. The index of the shown
    // line; 0 when it is kept but not shown because of its level.
    int AddLine(const std::string& text, ColorRef colour, int level);
    // Nothing when unchanged; otherwise refills the shown lines in the order kept.
    void SetDisplayLevel(int level);
    int DisplayLevel() const { return displayLevel_; }
    // Forgets every line and the extent.
    void ClearAll();

    // The window's character width in pixels (the "A" of its font).
    void SetCharWidth(int width) { charWidth_ = width; }
    int HorizontalExtent() const { return extent_; }
    const std::vector<ColorListLine>& Kept() const { return kept_; }
    const std::vector<ColorListLine>& Shown() const { return shown_; }

    // The view follows a new line when the user stays within 5 lines of the
    // bottom (and the caller did not ask to keep the scroll position).
    static bool FollowsNewLine(bool keepScroll, int scrollPosition, int scrollLimit);

    // IProgressOutput, any thread: posted for TakePosted.
    void Clear() override;
    void AddLine(const ProgressLine& line) override;
    CLineInbox<ProgressLine>& Inbox() { return inbox_; }
    // User-interface thread: applies what was posted, in order. True when
    // anything was applied.
    bool TakePosted();

private:
    void Show(const ColorListLine& line);

    std::vector<ColorListLine> kept_;
    std::vector<ColorListLine> shown_;
    int displayLevel_ = 1;
    int extent_ = 0;
    int charWidth_ = 8;
    ColorRef red_ = ColourOf(LineColour::Red);
    ColorRef blue_ = ColourOf(LineColour::Blue);
    CLineInbox<ProgressLine> inbox_;
};
