#pragma once
// A display list in device units (pixels on screen, printer dots on paper;
// x to the right, y downward): the drawing records that the plot, the sketch
// canvas and the calculators' drawings build, and that the window painter, the
// printout and the metafile writer turn into pixels or records. Integer
// geometry throughout. Plain values; any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct DevicePoint {
    int x = 0;
    int y = 0;
    bool operator==(const DevicePoint&) const = default;
};

struct DeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const DeviceRect&) const = default;
};

inline constexpr std::uint32_t Rgb(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}
inline constexpr std::uint32_t kDeviceBlack = Rgb(0, 0, 0);
inline constexpr std::uint32_t kDeviceWhite = Rgb(255, 255, 255);

// A solid fill of a rectangle (the white ground of a drawing).
struct DeviceFill {
    DeviceRect rect;
    std::uint32_t colour = kDeviceWhite;
};

// Pen styles (the values of the system's pen styles).
enum DevicePenStyle : int { kPenSolid = 0, kPenDash = 1, kPenDot = 2, kPenDashDot = 3, kPenDashDotDot = 4 };

// A line in the current pen (black, one unit) unless a colour is given; width
// 0 draws one unit wide, as 1 does.
struct DeviceLine {
    DevicePoint from;
    DevicePoint to;
    std::uint32_t colour = kDeviceBlack;
    int width = 0;
    int style = kPenSolid;
};

// One pixel set to a colour.
struct DevicePixel {
    DevicePoint at;
    std::uint32_t colour = kDeviceBlack;
};

// Text whose anchor point is its left-top corner unless the alignment says
// otherwise (right or centre horizontally; bottom, baseline or centre
// vertically). Opaque text paints its background in `background` (white, as a
// fresh device context does); transparent text does not. A nonzero angle
// (tenths of a degree, counter-clockwise on the device) turns the text about
// its anchor.
struct DeviceText {
    DevicePoint at;
    std::string text;
    bool alignRight = false;
    bool alignBottom = false;
    bool transparent = false;
    bool centreX = false;
    bool baseline = false;
    bool centreY = false;
    std::uint32_t colour = kDeviceBlack;
    int angle = 0;
    std::uint32_t background = kDeviceWhite;
};

// The font a drawing's texts use; a drawing without one uses its painter's.
struct DeviceFont {
    std::string face = "Courier New";
    int height = -16;  // negative: character height in pixels; positive: cell height
    int weight = 700;
    bool italic = false;
    int pointTenths = 0;  // when nonzero, the size in tenths of a point instead of height
    bool operator==(const DeviceFont&) const = default;
};

enum class DeviceFillStyle { Solid, ForwardDiagonalHatch };

// A filled area: closed rings (the last point joins the first), filled by the
// nonzero winding rule; outlines run clockwise on the device, holes
// counter-clockwise. Framed with a pen frameWidth units wide (0: no frame).
struct DeviceRegion {
    std::vector<std::vector<DevicePoint>> rings;
    DeviceFillStyle fill = DeviceFillStyle::Solid;
    std::uint32_t fillColour = kDeviceBlack;
    std::uint32_t frameColour = kDeviceBlack;
    int frameWidth = 0;
};

// An ellipse in its bounding box (right and bottom exclusive), outlined and
// filled in one colour.
struct DeviceEllipse {
    DeviceRect box;
    std::uint32_t colour = kDeviceBlack;
};

using DeviceItem = std::variant<DeviceFill, DeviceLine, DeviceText, DeviceRegion, DeviceEllipse, DevicePixel>;

struct DeviceDrawing {
    std::vector<DeviceItem> items;
    std::optional<DeviceFont> font;

    template <class T>
    std::vector<T> All() const
    {
        std::vector<T> out;
        for (const DeviceItem& item : items)
            if (const T* p = std::get_if<T>(&item)) out.push_back(*p);
        return out;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const DeviceText& t : All<DeviceText>()) out.push_back(t.text);
        return out;
    }
};

// Converts a device coordinate computed in double precision, truncated toward
// zero. False when it is not finite or lies beyond the range a drawing can use
// (sums of a few such values must still fit an int).
bool ToDeviceUnits(double value, int& out);
