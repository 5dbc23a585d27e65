#pragma once
// Drawing the program's stored pictures: a sketch in a 200 x 200 square with
// steel outlines filled grey and framed black, lines, arrows, dimension lines
// in blue with their names, and texts. The calculators', the record dialogs'
// and the footing tools' pictures are drawn with it.

#include "view/ProgramPictures.h"

#include <cmath>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace picture_sketch {

constexpr std::uint32_t kSteel = Rgb(205, 210, 220);
constexpr std::uint32_t kDimension = Rgb(0, 0, 160);
constexpr double kPi = 3.14159265358979;

// A sketch in a 200 x 200 square: steel outlines filled grey and framed black,
// dimension lines in blue with their names.
class Sketch {
public:
    Sketch()
    {
        picture_.bounds = {0, 0, 200, 200};
        picture_.drawing.font = DeviceFont{"Arial", -13, 400, false, 0};
        picture_.drawing.items.push_back(DeviceFill{picture_.bounds, kDeviceWhite});
    }

    // A closed outline (clockwise on the page) filled with steel.
    void Steel(std::vector<DevicePoint> ring, std::uint32_t fill = kSteel)
    {
        DeviceRegion region;
        region.rings.push_back(std::move(ring));
        region.fill = DeviceFillStyle::Solid;
        region.fillColour = fill;
        region.frameColour = kDeviceBlack;
        region.frameWidth = 1;
        picture_.drawing.items.emplace_back(std::in_place_type<DeviceRegion>, std::move(region));
    }
    void SteelRect(int l, int t, int r, int b, std::uint32_t fill = kSteel)
    {
        Steel({{l, t}, {r, t}, {r, b}, {l, b}}, fill);
    }
    void SteelCircle(int cx, int cy, int radius, std::uint32_t fill = kSteel)
    {
        std::vector<DevicePoint> ring;
        for (int i = 0; i < 48; ++i) ring.push_back(Polar(cx, cy, radius, i * 360.0 / 48));
        Steel(std::move(ring), fill);
    }

    void Line(int x1, int y1, int x2, int y2, std::uint32_t colour = kDeviceBlack, int style = kPenSolid)
    {
        DeviceLine line;
        line.from = {x1, y1};
        line.to = {x2, y2};
        line.colour = colour;
        line.style = style;
        picture_.drawing.items.emplace_back(std::in_place_type<DeviceLine>, line);
    }
    // A line with an arrow head at its end.
    void Arrow(int x1, int y1, int x2, int y2, std::uint32_t colour = kDeviceBlack)
    {
        Line(x1, y1, x2, y2, colour);
        const double a = std::atan2(y2 - y1, x2 - x1);
        for (double side : {-0.45, 0.45}) {
            const int hx = x2 - static_cast<int>(std::lround(8 * std::cos(a + side)));
            const int hy = y2 - static_cast<int>(std::lround(8 * std::sin(a + side)));
            Line(x2, y2, hx, hy, colour);
        }
    }
    // A dimension between two points: the line with arrows at both ends and the
    // name beside its middle, moved by (dx, dy).
    void Dimension(int x1, int y1, int x2, int y2, const char* name, int dx = 0, int dy = 0)
    {
        const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
        Arrow(mx, my, x1, y1, kDimension);
        Arrow(mx, my, x2, y2, kDimension);
        Text(mx + dx, my + dy, name);
    }
    // A name with a leader line to the point it names.
    void Leader(int tx, int ty, int px, int py, const char* name)
    {
        Arrow(tx, ty, px, py, kDimension);
        Text(tx, ty, name);
    }
    // A text centred on (x, y); angle in tenths of a degree, counter-clockwise.
    void Text(int x, int y, const char* text, std::uint32_t colour = kDeviceBlack, int angle = 0)
    {
        DeviceText t;
        t.angle = angle;
        t.at = {x, y};
        t.text = text;
        t.centreX = true;
        t.centreY = true;
        t.transparent = true;
        t.colour = colour;
        picture_.drawing.items.emplace_back(std::in_place_type<DeviceText>, std::move(t));
    }

    static DevicePoint Polar(double cx, double cy, double r, double degrees)
    {
        const double a = degrees * kPi / 180.0;
        return {static_cast<int>(std::lround(cx + r * std::cos(a))), static_cast<int>(std::lround(cy + r * std::sin(a)))};
    }
    // Points of an arc about (cx, cy) from one angle to another (degrees, y down).
    static void Arc(std::vector<DevicePoint>& ring, double cx, double cy, double r, double from, double to)
    {
        const int steps = 8;
        for (int i = 0; i <= steps; ++i) ring.push_back(Polar(cx, cy, r, from + (to - from) * i / steps));
    }

    ProgramPicture Done() { return std::move(picture_); }

private:
    ProgramPicture picture_;
};

} // namespace picture_sketch
