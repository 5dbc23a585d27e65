#pragma once
// A small 2D sketch canvas: points in the owner's world units, lines (with
// optional labels) and filled ellipses between them, fitted into a device
// rectangle with one scale for both directions, centred, y upward. The canvas
// owns its points and items; owners clear it, add points and items, then draw.
// Draw turns the sketch into drawing records: every item first, then every
// label, so that no later line covers an earlier label.
// The rupture tool's sketch uses it. User-interface thread only.

#include "view/DeviceDrawing.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The mapping of world units to the device, handed to every item.
struct DrawTransformStruct {
    int originX = 0;       // device x of the centre of the drawing rectangle
    double centreX = 0.0;  // world x of the centre of the bounding box
    int originY = 0;
    double centreY = 0.0;
    double scale = 1.0;    // device units per world unit

    // Device position of a world point: each product truncated toward zero
    // before the origin is applied; y grows downward on the device. False
    // when the position is beyond any device (the item is then left out).
    bool ToDevice(double x, double y, DevicePoint& out) const;
};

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
    // A filled ellipse through two opposite corners of its bounding box.
    struct Ellipse {
        std::size_t a = 0;
        std::size_t b = 0;
        std::uint32_t colour = kDeviceBlack;
    };

    // Deletes every point and item; white background, margins 0, empty box.
    void Clear();
    // A new point; the bounding box grows to hold it. Returns its index.
    std::size_t AddPoint(double x, double y);
    // A line between two points of this canvas (other indices are ignored).
    void AddLine(std::size_t a, std::size_t b, int penStyle, int penWidth, std::uint32_t colour,
                 const std::string& label);
    void AddLine(std::size_t a, std::size_t b, int penStyle, int penWidth, const std::string& label)
    {
        AddLine(a, b, penStyle, penWidth, kDeviceBlack, label);
    }
    // A filled ellipse whose bounding box has the two points as corners.
    void AddEllipse(std::size_t a, std::size_t b, std::uint32_t colour);

    // The rectangle the sketch is fitted into: area shrunk by the margins.
    DeviceRect Inset(const DeviceRect& area) const;
    // The transform of a drawing into area: the centre of the inset rectangle
    // (integer halves) shows the centre of the bounding box; the scale is the
    // smaller of the two fitting scales. A sketch whose points all coincide
    // (no finite scale) draws at scale 1, centred; a sketch without points
    // likewise.
    DrawTransformStruct Transform(const DeviceRect& area) const;
    // The background over area, then every item, then every label.
    DeviceDrawing Draw(const DeviceRect& area) const;

    const std::vector<Point>& Points() const { return points_; }
    const std::vector<Line>& Lines() const { return lines_; }
    std::uint32_t background = kDeviceWhite;
    DeviceRect margins;  // insets: left, top, right, bottom

private:
    enum class Kind { Line, Ellipse };
    std::vector<Point> points_;
    std::vector<Line> lines_;
    std::vector<Ellipse> ellipses_;
    std::vector<std::pair<Kind, std::size_t>> order_;  // drawing order of the items
    double minX_ = 0.0, minY_ = 0.0, maxX_ = 0.0, maxY_ = 0.0;  // until the first Clear, the origin
    bool cleared_ = false;
    bool hasPoints_ = false;
};
