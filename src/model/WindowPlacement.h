#pragma once
// The deciding parts of two window-layer services, kept free of any window
// toolkit so they can be tested: where a dialog goes on its monitor, and what
// the save-file dialog is asked and what it returns. Rectangles are screen
// pixels, right and bottom exclusive. Stateless.

#include <string>
#include <vector>

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const ScreenRect&) const = default;
};

// The index of the monitor a rectangle belongs to: the one it overlaps most,
// else the nearest one; -1 when there are no monitors.
int FindNearestMonitor(const std::vector<ScreenRect>& monitors, const ScreenRect& rect);

// Moves the rectangle (size unchanged) so that it lies on the monitor's full
// area; one larger than the monitor is aligned with its left or top edge.
void ClampRectToMonitor(const ScreenRect& monitor, ScreenRect& rect);

// A tool window shown again by its command: its normal rectangle moved back
// onto the primary screen, size unchanged.
inline ScreenRect MoveRectOntoScreen(const ScreenRect& screen, ScreenRect rect)
{
    ClampRectToMonitor(screen, rect);
    return rect;
}

// A resizable dialog's stored placement, the profile value "%d,%d,%d,%d,%u,%u":
// the normal rectangle (left, top, right, bottom), the show command and the
// placement flags.
struct WindowPlacementValue {
    ScreenRect normal;
    unsigned showCommand = 0;
    unsigned flags = 0;
    bool operator==(const WindowPlacementValue&) const = default;
};

// Reads the value as the C library's scanf reads that format; true only when all
// six fields were read (a missing, empty or shorter value leaves the dialog where
// its template puts it).
bool ParseWindowPlacement(const std::string& text, WindowPlacementValue& out);
std::string FormatWindowPlacement(const WindowPlacementValue& value);

// The show commands a placement stores.
inline constexpr unsigned kShowNormal = 1;
inline constexpr unsigned kShowMaximized = 3;
// The placement a resizable dialog leaves when it closes: a maximised dialog
// keeps the rectangle it had before it was maximised (`lastNormal`) and says
// that it was maximised, so that it opens maximised again and restores to that
// size; any other keeps its current rectangle.
WindowPlacementValue PlacementOnClose(const ScreenRect& current, const ScreenRect& lastNormal, bool maximized);
// True when a dialog opened with this placement is maximised.
inline bool OpensMaximized(const WindowPlacementValue& value) { return value.showCommand == kShowMaximized; }

// What the save-file dialog is shown with.
struct SaveDialogRequest {
    std::string defaultFileName;
    // Pairs of description and pattern separated by "|", without the closing "||".
    std::string wildcard;
    // The extension without its leading ".", "" for none.
    std::string defaultExtension;
};

// An empty filter becomes "All Files (*.*)|*.*||"; the filter's closing "||"
// is dropped for the dialog and a leading "." of the extension removed.
SaveDialogRequest MakeSaveDialogRequest(const std::string& defaultFileName, const std::string& filter,
                                        const std::string& defaultExtension);

// The path the user confirmed, with the default extension added when the typed
// file name has none; "" stays "" (the dialog was cancelled).
std::string CompleteSavePath(const std::string& chosenPath, const std::string& defaultExtension);
