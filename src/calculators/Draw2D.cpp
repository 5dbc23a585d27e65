/*
 * Stores points and the lines that join them by index, and fits the result into a rectangle on
 * request. AddPoint widens the bounding box as points arrive, and Draw derives scale and centre
 * from it. A line's points must be added before the line, since AddLine drops one with an unknown
 * index.
 */
#include "calculators/Draw2D.h"

#include <algorithm>
#include <cmath>

void CDraw2D::Clear()
{
    points_.clear();
    lines_.clear();
    background = kDeviceWhite;
    margin = 0;
    hasBox_ = false;
    minX_ = minY_ = maxX_ = maxY_ = 0.0;
}

std::size_t CDraw2D::AddPoint(double x, double y)
{
    points_.push_back({x, y});
    // The first point sets all four limits; growing from the initial zeros would pull the origin
    // into the box.
    if (!hasBox_) {
        minX_ = maxX_ = x;
        minY_ = maxY_ = y;
        hasBox_ = true;
    } else {
        minX_ = std::min(minX_, x);
        maxX_ = std::max(maxX_, x);
        minY_ = std::min(minY_, y);
        maxY_ = std::max(maxY_, y);
    }
    return points_.size() - 1;
}

void CDraw2D::AddLine(std::size_t a, std::size_t b, int penStyle, int penWidth, std::uint32_t colour,
                      const std::string& label)
{
    if (a >= points_.size() || b >= points_.size()) return;
    lines_.push_back({a, b, penStyle, penWidth, colour, label});
}

DeviceDrawing CDraw2D::Draw(const DeviceRect& rect) const
{
    DeviceDrawing drawing;
    drawing.items.push_back(DeviceFill{rect, background});
    if (!hasBox_) return drawing;
    const DeviceRect r{rect.left + margin, rect.top + margin, rect.right - margin, rect.bottom - margin};
    // A flat sketch has one infinite quotient and takes the other: 10 units wide without height,
    // in 200 by 100, gives 20.
    const double scale = std::min(std::fabs(r.Width() / (maxX_ - minX_)), std::fabs(r.Height() / (maxY_ - minY_)));
    if (!std::isfinite(scale)) return drawing;
    const double midX = 0.5 * (r.left + r.right);
    const double midY = 0.5 * (r.top + r.bottom);
    const double boxX = 0.5 * (minX_ + maxX_);
    const double boxY = 0.5 * (minY_ + maxY_);
    const auto map = [&](const Point& p, DevicePoint& out) {
        return ToDeviceUnits(std::round(midX + (p.x - boxX) * scale), out.x) &&
               ToDeviceUnits(std::round(midY - (p.y - boxY) * scale), out.y);
    };
    // Lines are held apart so that one unmappable point leaves the background alone, and labels
    // are added last to lie over every line.
    DeviceDrawing lines;
    std::vector<DeviceText> labels;
    for (const Line& line : lines_) {
        DeviceLine device;
        if (!map(points_[line.a], device.from) || !map(points_[line.b], device.to)) return drawing;
        device.colour = line.colour;
        lines.items.push_back(device);
        if (!line.label.empty()) {
            const DevicePoint centre{(device.from.x + device.to.x) / 2, (device.from.y + device.to.y) / 2};
            labels.push_back(DeviceText{centre, line.label, false, false, true});
        }
    }
    for (DeviceItem& item : lines.items) drawing.items.push_back(std::move(item));
    for (DeviceText& label : labels) drawing.items.push_back(std::move(label));
    return drawing;
}
