#pragma once
// A display list in device units (pixels on screen, printer dots on paper;
// x to the right, y downward), built by the calculators' drawings and sketches
// and painted by the window or the printout. Integer geometry throughout.
// Plain values; any thread.

#include <cstdint>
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

// A line in the current pen (black, one unit) unless a colour is given.
struct DeviceLine {
    DevicePoint from;
    DevicePoint to;
    std::uint32_t colour = kDeviceBlack;
};

// Text whose anchor point is its left-top corner unless right or bottom says
// otherwise. Opaque text paints its background white, as a fresh device context
// does; transparent text does not.
struct DeviceText {
    DevicePoint at;
    std::string text;
    bool alignRight = false;
    bool alignBottom = false;
    bool transparent = false;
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

using DeviceItem = std::variant<DeviceFill, DeviceLine, DeviceText, DeviceRegion, DeviceEllipse>;

struct DeviceDrawing {
    std::vector<DeviceItem> items;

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
