/*
 * Turns posted progress lines into a kept list and a shown list filtered by level. Clear and the
 * one-argument AddLine only queue their request; TakePosted later replays the queue. A clear
 * travels in the same queue as the lines, so it wipes what came before it and spares what follows.
 */
#include "app/ColorList.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A posted Clear travels as a line of this impossible level.
constexpr int kClearMarker = -1000;

} // namespace

ColorRef CColorListModel::ColourOf(LineColour colour)
{
    switch (colour) {
    case LineColour::Red: return 0x0000FF;
    case LineColour::Blue: return 0xFF0000;
    default: return 0x000000;
    }
}

void CColorListModel::Show(const ColorListLine& line)
{
    shown_.push_back(line);
    // Ten bytes of text at width 8 give 81 pixels; a shorter line never narrows the extent.
    extent_ = std::max(extent_, static_cast<int>(line.Text.size()) * charWidth_ + 1);
}

int CColorListModel::AddLine(const std::string& text, ColorRef colour, int level)
{
    kept_.push_back({text, colour, level});
    if (level > displayLevel_) return 0;
    Show(kept_.back());
    return static_cast<int>(shown_.size()) - 1;
}

void CColorListModel::SetDisplayLevel(int level)
{
    if (level == displayLevel_) return;
    displayLevel_ = level;
    shown_.clear();
    for (const ColorListLine& line : kept_)
        if (line.Level <= displayLevel_) Show(line);
}

void CColorListModel::ClearAll()
{
    kept_.clear();
    shown_.clear();
    extent_ = 0;
}

bool CColorListModel::FollowsNewLine(bool keepScroll, int scrollPosition, int scrollLimit)
{
    // With the limit at 100, position 95 still follows and 94 does not.
    return !keepScroll && std::abs(scrollPosition - scrollLimit) <= 5;
}

void CColorListModel::Clear()
{
    ProgressLine marker;
    marker.Level = static_cast<OutputLevel>(kClearMarker);
    inbox_.Post(marker);
}

void CColorListModel::AddLine(const ProgressLine& line) { inbox_.Post(line); }

bool CColorListModel::TakePosted()
{
    const std::vector<ProgressLine> lines = inbox_.Take();
    for (const ProgressLine& line : lines) {
        // The marker must be caught here: its level of -1000 would pass the default display level
        // of 1 and show as a line.
        if (static_cast<int>(line.Level) == kClearMarker) ClearAll();
        else AddLine(line.Text, LineColourRef(line.Colour), static_cast<int>(line.Level));
    }
    return !lines.empty();
}
