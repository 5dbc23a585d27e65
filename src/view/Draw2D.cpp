/*
 * Fits a sketch in world coordinates into a device rectangle and turns it into drawing records.
 * AddPoint stores a point and grows the bounding box; AddLine and AddEllipse refer to points by
 * index and note their place in order_. Draw gets one mapping from Transform and replays order_
 * through it, so a point must exist before an item names it, and Clear makes earlier indices
 * invalid.
 */
#include "view/Draw2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// With scale 2, centre (10, 10) and origin (100, 100), the point (13, 14) gives dx 6 and dy 8, so
// (106, 92). On failure out keeps its old value.
bool DrawTransformStruct::ToDevice(double x, double y, DevicePoint& out) const
{
    int dx = 0;
    int dy = 0;
    if (!ToDeviceUnits((x - centreX) * scale, dx) || !ToDeviceUnits((y - centreY) * scale, dy)) return false;
    out = {dx + originX, originY - dy};
    return true;
}

void CDraw2D::Clear()
{
    points_.clear();
    lines_.clear();
    ellipses_.clear();
    order_.clear();
    background = kDeviceWhite;
    margins = {};
    cleared_ = true;
    hasPoints_ = false;
    // Inverted extremes, so that the first AddPoint replaces both the minimum and the maximum.
    maxX_ = maxY_ = -DBL_MAX;
    minX_ = minY_ = DBL_MAX;
}

std::size_t CDraw2D::AddPoint(double x, double y)
{
    points_.push_back({x, y});
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
    hasPoints_ = true;
    return points_.size() - 1;
}

void CDraw2D::AddLine(std::size_t a, std::size_t b, int penStyle, int penWidth, std::uint32_t colour,
                      const std::string& label)
{
    // Draw indexes points_ without a check and relies on this test; points_ shrinks only in Clear,
    // which drops the items too.
    if (a >= points_.size() || b >= points_.size()) return;
    // Taken before the push, the size is the index the new line is about to get.
    order_.emplace_back(Kind::Line, lines_.size());
    lines_.push_back({a, b, penStyle, penWidth, colour, label});
}

void CDraw2D::AddEllipse(std::size_t a, std::size_t b, std::uint32_t colour)
{
    if (a >= points_.size() || b >= points_.size()) return;
    order_.emplace_back(Kind::Ellipse, ellipses_.size());
    ellipses_.push_back({a, b, colour});
}

DeviceRect CDraw2D::Inset(const DeviceRect& area) const
{
    return {area.left + margins.left, area.top + margins.top, area.right - margins.right,
            area.bottom - margins.bottom};
}

DrawTransformStruct CDraw2D::Transform(const DeviceRect& area) const
{
    const DeviceRect r = Inset(area);
    DrawTransformStruct t;
    t.originX = (r.left + r.right) / 2;
    t.originY = (r.top + r.bottom) / 2;
    // A cleared canvas without points has an inverted box; nothing to centre.
    const bool box = hasPoints_ || !cleared_;
    t.centreX = box ? (maxX_ - minX_) * 0.5 + minX_ : 0.0;
    t.centreY = box ? (maxY_ - minY_) * 0.5 + minY_ : 0.0;
    // The scale of each direction with an extent; a direction without one
    // does not limit the scale. No finite scale at all: 1.
    double scale = HUGE_VAL;
    // An inset of 200 x 100 around a box of 10 x 20 gives 20 and then 5, so 5 is used. fabs keeps
    // the scale positive when the margins exceed the area.
    if (box && maxX_ > minX_) scale = std::min(scale, std::fabs(double(r.right - r.left) / (maxX_ - minX_)));
    if (box && maxY_ > minY_) scale = std::min(scale, std::fabs(double(r.bottom - r.top) / (maxY_ - minY_)));
    t.scale = std::isfinite(scale) ? scale : 1.0;
    return t;
}

DeviceDrawing CDraw2D::Draw(const DeviceRect& area) const
{
    DeviceDrawing drawing;
    drawing.items.push_back(DeviceFill{area, background});
    const DrawTransformStruct t = Transform(area);
    std::vector<DeviceText> labels;
    for (const auto& [kind, index] : order_) {
        if (kind == Kind::Ellipse) {
            const Ellipse& e = ellipses_[index];
            DevicePoint p1, p2;
            // A point out of device range drops only this item; the rest are still drawn.
            if (!t.ToDevice(points_[e.a].x, points_[e.a].y, p1) || !t.ToDevice(points_[e.b].x, points_[e.b].y, p2))
                continue;
            // The two points may be any opposite corners, and y flips on the device, so the box is
            // sorted here.
            drawing.items.push_back(DeviceEllipse{{std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x),
                                                   std::max(p1.y, p2.y)},
                                                  e.colour});
            continue;
        }
        const Line& line = lines_[index];
        DeviceLine device;
        if (!t.ToDevice(points_[line.a].x, points_[line.a].y, device.from) ||
            !t.ToDevice(points_[line.b].x, points_[line.b].y, device.to))
            continue;
        device.colour = line.colour;
        device.width = line.penWidth;
        device.style = line.penStyle;
        drawing.items.push_back(device);
        if (!line.label.empty()) {
            // Centred on the midpoint, on the canvas's background (opaque).
            DeviceText label;
            label.at = {(device.from.x + device.to.x) / 2, (device.from.y + device.to.y) / 2};
            label.text = line.label;
            label.centreX = label.centreY = true;
            label.background = background;
            // Held back until the loop ends, so that later items cannot cover it.
            labels.push_back(label);
        }
    }
    for (DeviceText& label : labels) drawing.items.push_back(std::move(label));
    return drawing;
}
