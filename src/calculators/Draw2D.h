#pragma once
// A small 2D sketch canvas: points and lines in model units, fitted into a
// device rectangle with one scale for both directions, centred, Y upward.
// It owns its points and lines; Draw turns them into a display list.
// The rupture tool's sketch uses it. User-interface thread only.

#include "calculators/DeviceDrawing.h"

#include <cstddef>
#include <string>
#include <vector>

class CDraw2D {
public:
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };
    struct Line {
        std::size_t a = 0;  // point indices
        std::size_t b = 0;
        int penStyle = 0;
        int penWidth = 0;
        std::uint32_t colour = kDeviceBlack;
        std::string label;
    };

    // Deletes every point and line; white background, margins 0, empty box.
    void Clear();
    // A new point; the bounding box grows to hold it. Returns its index.
    std::size_t AddPoint(double x, double y);
    void AddLine(std::size_t a, std::size_t b, int penStyle, int penWidth, std::uint32_t colour,
                 const std::string& label);

    // The background over rect, then, inset by the margins, every line with
    // the smaller of the two fitting scales about the centres of the rectangle
    // and of the bounding box, then the labels. A canvas with no extent in
    // either direction (no points, or all at one place) shows its background
    // alone.
    DeviceDrawing Draw(const DeviceRect& rect) const;

    const std::vector<Point>& Points() const { return points_; }
    const std::vector<Line>& Lines() const { return lines_; }
    std::uint32_t background = kDeviceWhite;
    int margin = 0;

private:
    std::vector<Point> points_;
    std::vector<Line> lines_;
    bool hasBox_ = false;
    double minX_ = 0.0, minY_ = 0.0, maxX_ = 0.0, maxY_ = 0.0;
};
