#pragma once
// A window rectangle (left, top, width, height, in pixels) of the main window's
// rules, tested without a display.

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};
