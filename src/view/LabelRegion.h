#pragma once
// The free label region of a plot pass: a rectangle from which every drawn
// label takes its box (an axis-aligned rectangle or a turned quadrilateral).
// Labels that ask to avoid others draw only where the region is still free.
// Areas follow the pixel rule of filled polygons: a pixel belongs to an area
// when its centre lies inside it, so a rectangle (l, t, r, b) holds the pixels
// l..r-1 and t..b-1. Taken boxes are kept in a grid of cells, so each query
// costs about the number of boxes near it.

#include "view/DeviceDrawing.h"

#include <array>
#include <vector>

class CLabelRegion {
public:
    using Quad = std::array<DevicePoint, 4>;

    // The whole rectangle free again; no box taken.
    void Reset(const DeviceRect& bounds);
    // Nothing free (an empty region).
    void Clear();

    // The pixel at p is free.
    bool PointFree(DevicePoint p) const;
    // Every pixel of the rectangle is free (an empty rectangle is not).
    bool RectFree(const DeviceRect& r) const;

    void TakeRect(const DeviceRect& r);
    void TakeQuad(const Quad& q);

    const DeviceRect& Bounds() const { return bounds_; }

private:
    struct Shape {
        Quad corners;
        DeviceRect box;  // bounding box, right and bottom inclusive of the corners
    };
    void CellRange(const DeviceRect& box, int& c0, int& r0, int& c1, int& r1) const;
    void Take(const Quad& q);

    DeviceRect bounds_;
    bool empty_ = true;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Shape> shapes_;
    std::vector<std::vector<int>> cells_;
};
