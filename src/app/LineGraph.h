#pragma once
// The graph control's data, transform, axis labels and nearest point, tested
// without a display. User-interface thread only.

#include "app/WindowRect.h"

#include <string>
#include <vector>

// One point of a graph: series -1 is a single point drawn as a circle.
struct GraphPoint {
    int series = -1;
    double x = 0.0;
    double y = 0.0;
    int xOffset = 0; // pixels added to the point's screen x
};

class CLineGraphData {
public:
    void Clear();
    void AddPoint(int series, double x, double y, int xOffset = 0);
    const std::vector<GraphPoint>& Points() const { return points_; }
    bool Empty() const { return points_.empty(); }
    double MinX() const { return minX_; }
    double MaxX() const { return maxX_; }
    double MinY() const { return minY_; }
    double MaxY() const { return maxY_; }
    int HighestSeries() const { return highestSeries_; }

private:
    std::vector<GraphPoint> points_;
    double minX_ = 1.7976931348623157e308, maxX_ = -1.7976931348623157e308;
    double minY_ = 1.7976931348623157e308, maxY_ = -1.7976931348623157e308;
    int highestSeries_ = 0;
};

// The data-to-pixel transform of one paint: screen x = x*xScale + xOffset (+ the
// point's x offset), screen y = y*yScale + yOffset; invalid when there are no
// points or all x or all y are equal (then no curve is drawn).
struct GraphTransform {
    bool valid = false;
    double xScale = 0.0, xOffset = 0.0, yScale = 0.0, yOffset = 0.0;
};
// `plot` is the plot rectangle (client pixels).
GraphTransform ComputeGraphTransform(const CLineGraphData& data, const WindowRect& plot);
struct GraphScreenPoint {
    int x = 0;
    int y = 0;
};
// A point's screen position, truncated toward zero.
GraphScreenPoint GraphToScreen(const GraphTransform& t, const GraphPoint& p);

// The axis labels: the minimum and maximum of each axis, empty when the axis's
// extents are equal or there are no points. The x labels use the x format; the
// y labels use the y format, or "%.0f" when both texts end in ".000".
struct GraphLabels {
    std::string minX, maxX, minY, maxY;
};
GraphLabels GraphAxisLabels(const CLineGraphData& data, const std::string& xFormat = "%.3f",
                            const std::string& yFormat = "%.3f");

// The index of the point nearest to the cursor (first of equals), or -1 when the
// cursor lies outside the plot rectangle grown by 3 pixels, there are no points
// or the transform is invalid.
int GraphNearestPoint(const CLineGraphData& data, const GraphTransform& t, const WindowRect& plot, int cursorX,
                      int cursorY);
