/*
 * Computes window positions, stored placements and save dialog values from plain arguments,
 * without calling a window or the profile. For a closing dialog, PlacementOnClose picks the
 * rectangle and show command, FormatWindowPlacement turns them into text, and ParseWindowPlacement
 * reads that text back, so both must keep the same field order. Monitor choice and clamping are
 * separate steps: the index from FindNearestMonitor selects the rectangle that ClampRectToMonitor
 * takes.
 */
#include "model/WindowPlacement.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

std::int64_t OverlapArea(const ScreenRect& a, const ScreenRect& b)
{
    // Widened to 64 bits before subtracting, since the distance between far-apart coordinates may
    // not fit an int. Rectangles that only share an edge give 0, as right and bottom are
    // exclusive.
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return (w > 0 && h > 0) ? w * h : 0;
}

// Squared distance between the two rectangles (0 when they touch or overlap).
std::int64_t GapSquared(const ScreenRect& a, const ScreenRect& b)
{
    const std::int64_t dx = std::max<std::int64_t>({0, std::int64_t{b.left} - a.right, std::int64_t{a.left} - b.right});
    const std::int64_t dy = std::max<std::int64_t>({0, std::int64_t{b.top} - a.bottom, std::int64_t{a.top} - b.bottom});
    return dx * dx + dy * dy;
}

} // namespace

int FindNearestMonitor(const std::vector<ScreenRect>& monitors, const ScreenRect& rect)
{
    int best = -1;
    std::int64_t bestOverlap = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const std::int64_t overlap = OverlapArea(monitors[i], rect);
        // A strict comparison starting from 0: merely touching a monitor does not count, and the
        // first of equal overlaps wins.
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = static_cast<int>(i);
        }
    }
    if (best >= 0) return best;
    // Reached only when nothing overlaps. The smallest gap decides, again with the first monitor
    // winning a tie; an empty list leaves -1.
    std::int64_t bestGap = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const std::int64_t gap = GapSquared(monitors[i], rect);
        if (gap < bestGap) {
            bestGap = gap;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void ClampRectToMonitor(const ScreenRect& monitor, ScreenRect& rect)
{
    const int width = rect.Width();
    const int height = rect.Height();
    // The right limit is applied before the left one, so the left edge wins when both cannot hold.
    // On a monitor from 0 to 1920, a rectangle 300 wide at 1800 moves to 1620; one 2000 wide gets
    // min(left, -80) and is then raised to 0.
    const int left = std::max(monitor.left, std::min(rect.left, monitor.right - width));
    const int top = std::max(monitor.top, std::min(rect.top, monitor.bottom - height));
    rect = ScreenRect{left, top, left + width, top + height};
}

SaveDialogRequest MakeSaveDialogRequest(const std::string& defaultFileName, const std::string& filter,
                                        const std::string& defaultExtension)
{
    SaveDialogRequest request;
    request.defaultFileName = defaultFileName;
    // The default still carries its closing bars, so the loop below trims it and a caller's filter
    // alike.
    std::string wildcard = filter.empty() ? std::string("All Files (*.*)|*.*||") : filter;
    while (!wildcard.empty() && wildcard.back() == '|') wildcard.pop_back();
    request.wildcard = wildcard;
    std::string ext = defaultExtension;
    while (!ext.empty() && ext.front() == '.') ext.erase(ext.begin());
    request.defaultExtension = ext;
    return request;
}

std::string CompleteSavePath(const std::string& chosenPath, const std::string& defaultExtension)
{
    if (chosenPath.empty()) return chosenPath;
    std::string ext = defaultExtension;
    while (!ext.empty() && ext.front() == '.') ext.erase(ext.begin());
    if (ext.empty()) return chosenPath;
    const std::string::size_type sep = chosenPath.find_last_of("/\\");
    const std::string name = sep == std::string::npos ? chosenPath : chosenPath.substr(sep + 1);
    // Only the name part is searched, so a dot in a folder does not count: "v1.2/plan" with "txt"
    // becomes "v1.2/plan.txt". A name with a dot anywhere, such as "plan.v2", stays as it is, and
    // so does a path ending in a separator.
    if (name.empty() || name.find('.') != std::string::npos) return chosenPath;
    return chosenPath + "." + ext;
}

namespace {

// One scanf "%d" or "%u" field: blanks, an optional sign, digits.
bool ReadPlacementField(const std::string& text, std::size_t& at, long& value)
{
    std::size_t used = 0;
    // The parser reports how many characters it used; 0 means no number was found, and the
    // position then stays put.
    value = ParseLong(std::string_view(text).substr(at), &used);
    if (used == 0) return false;
    at += used;
    return true;
}

} // namespace

bool ParseWindowPlacement(const std::string& text, WindowPlacementValue& out)
{
    long fields[6] = {};
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            // The comma must follow the number directly. Text after the sixth field is not looked
            // at.
            if (at >= text.size() || text[at] != ',') return false;
            ++at;
        }
        if (!ReadPlacementField(text, at, fields[i])) return false;
    }
    auto clampInt = [](long v) {
        return static_cast<int>(std::clamp<long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    // The output is written only once all six fields are read, so a failed parse leaves the
    // caller's value unchanged. Coordinates beyond the int range are held at its limits.
    out.normal = ScreenRect{clampInt(fields[0]), clampInt(fields[1]), clampInt(fields[2]), clampInt(fields[3])};
    out.showCommand = static_cast<unsigned>(fields[4]);
    out.flags = static_cast<unsigned>(fields[5]);
    return true;
}

std::string FormatWindowPlacement(const WindowPlacementValue& value)
{
    return Format("%d,%d,%d,%d,%u,%u", value.normal.left, value.normal.top, value.normal.right, value.normal.bottom,
                  value.showCommand, value.flags);
}

WindowPlacementValue PlacementOnClose(const ScreenRect& current, const ScreenRect& lastNormal, bool maximized)
{
    WindowPlacementValue value;
    // A dialog maximised before it ever had a normal size keeps the current one.
    const bool known = lastNormal.Width() > 0 && lastNormal.Height() > 0;
    // The flags stay 0 in either case; only the rectangle and the show command depend on the
    // arguments.
    value.normal = maximized && known ? lastNormal : current;
    value.showCommand = maximized ? kShowMaximized : kShowNormal;
    return value;
}
