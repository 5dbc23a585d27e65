/*
 * Gathers a graph's points with their running extents and turns them into pixel positions, axis
 * labels and the point under the cursor. ComputeGraphTransform fits the extents to the plot
 * rectangle, and both drawing positions and the nearest-point search go through GraphToScreen, so
 * they agree to the pixel. A transform fits only the data and rectangle it was computed from, so
 * compute it again after either changes.
 */
#include "app/LineGraph.h"

#include "model/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>

void CLineGraphData::Clear()
{
    points_.clear();
    // The extents start inverted, at the largest and the lowest double, so the first finite point
    // sets both ends.
    minX_ = minY_ = 1.7976931348623157e308;
    maxX_ = maxY_ = -1.7976931348623157e308;
    highestSeries_ = 0;
}

void CLineGraphData::AddPoint(int series, double x, double y, int xOffset)
{
    points_.push_back({series, x, y, xOffset});
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
    // Starts from 0, so a graph holding only series -1 still reports 0.
    highestSeries_ = std::max(highestSeries_, series);
}

GraphTransform ComputeGraphTransform(const CLineGraphData& data, const WindowRect& plot)
{
    GraphTransform t;
    // Equal extents would make the divisions below divide by zero.
    if (data.Empty() || data.MinX() == data.MaxX() || data.MinY() == data.MaxY()) return t;
    const double left = plot.x, right = plot.x + plot.width, top = plot.y, bottom = plot.y + plot.height;
    t.xScale = (right - left) / (data.MaxX() - data.MinX());
    t.xOffset = left - t.xScale * data.MinX();
    // The scale is negative because screen y grows downward: y from 0 to 10 in a plot with top 0
    // and height 100 gives scale -10 and offset 100, so 10 lands on pixel 0.
    t.yScale = (top - bottom) / (data.MaxY() - data.MinY());
    t.yOffset = bottom - t.yScale * data.MinY();
    t.valid = true;
    return t;
}

GraphScreenPoint GraphToScreen(const GraphTransform& t, const GraphPoint& p)
{
    auto clampInt = [](double v) {
        // Converting NaN or an out-of-range double to int is undefined, hence the 0 here and the
        // clamp below.
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    };
    return {clampInt(p.x * t.xScale + t.xOffset + p.xOffset), clampInt(p.y * t.yScale + t.yOffset)};
}

GraphLabels GraphAxisLabels(const CLineGraphData& data, const std::string& xFormat, const std::string& yFormat)
{
    GraphLabels labels;
    if (data.Empty()) return labels;
    if (data.MinX() != data.MaxX()) {
        labels.minX = FormatDouble(xFormat, data.MinX());
        labels.maxX = FormatDouble(xFormat, data.MaxX());
    }
    if (data.MinY() != data.MaxY()) {
        labels.minY = FormatDouble(yFormat, data.MinY());
        labels.maxY = FormatDouble(yFormat, data.MaxY());
        auto endsInZeros = [](const std::string& s) { return s.size() >= 4 && s.compare(s.size() - 4, 4, ".000") == 0; };
        // Both texts must qualify: "2.000" and "10.000" become "2" and "10", while "2.500" and
        // "10.000" stay.
        if (endsInZeros(labels.minY) && endsInZeros(labels.maxY)) {
            labels.minY = FormatDouble("%.0f", data.MinY());
            labels.maxY = FormatDouble("%.0f", data.MaxY());
        }
    }
    return labels;
}

int GraphNearestPoint(const CLineGraphData& data, const GraphTransform& t, const WindowRect& plot, int cursorX,
                      int cursorY)
{
    if (data.Empty() || !t.valid) return -1;
    if (cursorX < plot.x - 3 || cursorX > plot.x + plot.width + 3 || cursorY < plot.y - 3 ||
        cursorY > plot.y + plot.height + 3)
        return -1;
    int best = -1;
    double bestDistance = 0.0;
    const auto& points = data.Points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const GraphScreenPoint s = GraphToScreen(t, points[i]);
        const double dx = static_cast<double>(s.x) - cursorX, dy = static_cast<double>(s.y) - cursorY;
        // The squared distance orders points as the true one does, so no root is needed.
        const double distance = dx * dx + dy * dy;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}
