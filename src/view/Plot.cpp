/*
 * Turns plotted lines, arrows, labels, polygons and supports into device records, and answers
 * zoom, pan, rotation and picking. Items hold pointers to vertices owned by the plot and read the
 * projected px and py, which C3DPlot::Project fills from x, y and z; Draw does not project, so
 * that has to happen first. Draw fixes the rectangle, font and scale, then lets the items call
 * back into the Draw... methods, which map to pixels with ScaleFactor and the offsets and emit
 * records. Label methods share free_, so a label placed earlier can keep a later one away.
 * Feedback such as selections and bands is kept apart and returned by Overlay.
 */
#include "view/Plot.h"

#include "model/Services.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Screen coordinates beyond this are off every window; clamping there keeps
// sums and products of a few coordinates inside 64-bit and int arithmetic.
constexpr double kScreenClamp = 100000000.0;

int ClampToScreen(float value)
{
    // std::clamp passes NaN through, and converting NaN to int is undefined, so it is caught first
    // and sent to the far negative end.
    if (std::isnan(value)) return -static_cast<int>(kScreenClamp);
    const double v = std::clamp(static_cast<double>(value), -kScreenClamp, kScreenClamp);
    return static_cast<int>(std::trunc(v));
}

} // namespace

// ---------------------------------------------------------------------------
// Items

void C3DLine::Draw(C2DPlot& plot) const
{
    plot.DrawLine(style, width, colour, v1->px, v1->py, v2->px, v2->py);
}
float C3DLine::GetMinX() const { return std::min(v1->px, v2->px); }
float C3DLine::GetMaxX() const { return std::max(v1->px, v2->px); }
float C3DLine::GetMinY() const { return std::min(v1->py, v2->py); }
float C3DLine::GetMaxY() const { return std::max(v1->py, v2->py); }

void C3DArrow::Draw(C2DPlot& plot) const
{
    // The floor of 0.2 matters here although DrawArrow has one too: its fallback length uses the
    // size as passed.
    plot.DrawArrow(colour, vertex->px, vertex->py, direction, size > 0.2f ? size : 0.2f, text, avoid, textColour);
}

// Takes off at most two trailing zeros, and only from a text with a decimal point: "12.50" becomes
// "12.5" and "1.000" becomes "1.0", while "100" stays.
void C3DArrow::TrimZeros()
{
    if (text.find('.') == std::string::npos) return;
    if (!text.empty() && text.back() == '0') {
        text.pop_back();
        if (!text.empty() && text.back() == '0') text.pop_back();
    }
}

void C3DLabel::Draw(C2DPlot& plot) const
{
    // Anchor 4 is row 1, column 1 of DrawLabel's three by three grid, which centres the text on
    // the vertex.
    plot.DrawLabel(colour, vertex->px, vertex->py, text, avoid, 4);
}

void C3DLineLabel::Draw(C2DPlot& plot) const
{
    plot.DrawLineLabel(v1->px, v1->py, v2->px, v2->py, colour, text, avoid);
}

// The box goes out before the dot, so that the dot lies on top when both flags are set.
void C3DHighLight::Draw(C2DPlot& plot) const
{
    if (box) plot.DrawSquare(restraintColour, vertex->px, vertex->py, large ? 15 : 8);
    if (dot) {
        if (large)
            plot.DrawDisc(highlightColour, vertex->px, vertex->py);
        else
            plot.DrawMarker(highlightColour, vertex->px, vertex->py, 5);
    }
}

// The fill precedes the text, which would otherwise be covered. The text sits at the mean of the
// four projected corners and is written even when noFill suppresses the area.
void C3DPolygon::Draw(C2DPlot& plot) const
{
    if (!noFill) {
        const float q[4][2] = {{corners[0]->px, corners[0]->py},
                               {corners[1]->px, corners[1]->py},
                               {corners[2]->px, corners[2]->py},
                               {corners[3]->px, corners[3]->py}};
        plot.DrawQuad(fillColour, q);
    }
    if (!text.empty()) {
        const float mx = (corners[0]->px + corners[1]->px + corners[2]->px + corners[3]->px) / 4.0f;
        const float my = (corners[0]->py + corners[1]->py + corners[2]->py + corners[3]->py) / 4.0f;
        plot.DrawLabel(textColour, mx, my, text, avoid, 4);
    }
}
float C3DPolygon::GetMinX() const
{
    return std::min({corners[0]->px, corners[1]->px, corners[2]->px, corners[3]->px});
}
float C3DPolygon::GetMaxX() const
{
    return std::max({corners[0]->px, corners[1]->px, corners[2]->px, corners[3]->px});
}
float C3DPolygon::GetMinY() const
{
    return std::min({corners[0]->py, corners[1]->py, corners[2]->py, corners[3]->py});
}
float C3DPolygon::GetMaxY() const
{
    return std::max({corners[0]->py, corners[1]->py, corners[2]->py, corners[3]->py});
}

void C3DPolyLine::Draw(C2DPlot& plot) const
{
    // Starting at 1 pairs each vertex with its predecessor and draws nothing for an empty or
    // one-vertex line.
    for (std::size_t i = 1; i < vertices.size(); ++i)
        plot.DrawLine(kPenSolid, 0, colour, vertices[i - 1]->px, vertices[i - 1]->py, vertices[i]->px,
                      vertices[i]->py);
    if (closed == 1 && !vertices.empty())
        plot.DrawLine(kPenSolid, 0, colour, vertices.front()->px, vertices.front()->py, vertices.back()->px,
                      vertices.back()->py);
}
float C3DPolyLine::GetMinX() const
{
    // Without vertices the minima stay at FLT_MAX and the maxima at -FLT_MAX, values that leave
    // the running extremes in CalcExtents unchanged.
    float v = FLT_MAX;
    for (const Vertex* p : vertices) v = std::min(v, p->px);
    return v;
}
float C3DPolyLine::GetMaxX() const
{
    float v = -FLT_MAX;
    for (const Vertex* p : vertices) v = std::max(v, p->px);
    return v;
}
float C3DPolyLine::GetMinY() const
{
    float v = FLT_MAX;
    for (const Vertex* p : vertices) v = std::min(v, p->py);
    return v;
}
float C3DPolyLine::GetMaxY() const
{
    float v = -FLT_MAX;
    for (const Vertex* p : vertices) v = std::max(v, p->py);
    return v;
}

// The symbols are given in pixel offsets from the projected vertex, y downwards, so they keep
// their size at every zoom. An unlisted type draws nothing.
void C3DSupport::Draw(C2DPlot& plot) const
{
    const float x = vertex->px;
    const float y = vertex->py;
    switch (type) {
    case kSupportPin:
        plot.DrawOffsetLine(colour, x, y, 0, 1, -6, 8);
        plot.DrawOffsetLine(colour, x, y, 0, 1, 6, 8);
        plot.DrawOffsetLine(colour, x, y, -9, 8, 10, 8);
        // Five parallel ground strokes, 4 pixels apart: i = 0 runs from (-7, 9) to (-10, 13), i =
        // 4 from (9, 9) to (6, 13).
        for (int i = 0; i < 5; ++i) plot.DrawOffsetLine(colour, x, y, 4 * i - 7, 9, 4 * i - 10, 13);
        break;
    case kSupportFixed:
        plot.DrawOffsetLine(colour, x, y, -9, 1, 10, 1);
        for (int i = 0; i < 5; ++i) plot.DrawOffsetLine(colour, x, y, 4 * i - 7, 2, 4 * i - 10, 6);
        break;
    case kSupportSprings:
    case kSupportDisplacement:
        plot.DrawOffsetLine(colour, x, y, -5, -5, 5, -5);
        plot.DrawOffsetLine(colour, x, y, 5, -5, 5, 5);
        plot.DrawOffsetLine(colour, x, y, 5, 5, -5, 5);
        plot.DrawOffsetLine(colour, x, y, -5, 5, -5, -5);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Free functions

int SegmentTextAngle(int x1, int y1, int x2, int y2)
{
    // Returns tenths of a degree, counter-clockwise, folded so that text along the segment does
    // not stand upside down. The sign of dy is turned because screen y grows downwards. A segment
    // shorter than 3 pixels in both directions has no usable direction and gets 0.
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    double degrees = 0.0;
    if (std::abs(dx) >= 3 || std::abs(dy) >= 3) degrees = std::atan2(-double(dy), double(dx)) * 180.0 / kPi;
    int angle = static_cast<int>(degrees * 10.0);
    if (angle < 0) angle += 3600;
    // Directions pointing left are turned by half a circle: from (0, 0) to (-10, -10) is 1350 and
    // becomes 3150, and 2250 becomes 450. Straight up (900) and straight down (2700) stay as they
    // are.
    if (angle >= 901 && angle <= 1800)
        angle += 1800;
    else if (angle >= 1801 && angle <= 2699)
        angle -= 1800;
    return angle;
}

// Rotates in place, angle in radians. With y downwards a positive angle turns counter-clockwise on
// the screen: (1, 0) turned by 90 degrees becomes (0, -1), which is up. Both inputs are copied
// first because xy[0] is overwritten before xy[1] is computed.
void RotatePoint(float angle, float* xy)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float x = xy[0];
    const float y = xy[1];
    xy[0] = x * c + y * s;
    xy[1] = -x * s + y * c;
}

// Orders the two points into a rectangle whichever way the mouse was dragged. With keepAspect the
// side that is too short for the client's proportions grows about its middle: a 100 x 100 band in
// a 200 x 100 client becomes 200 wide, 50 more on either side. A band or client without area skips
// this step, which would divide by zero.
DeviceRect RubberBandRect(DevicePoint start, DevicePoint mouse, bool keepAspect, int clientWidth, int clientHeight)
{
    DeviceRect r{std::min(start.x, mouse.x), std::min(start.y, mouse.y), std::max(start.x, mouse.x),
                 std::max(start.y, mouse.y)};
    if (!keepAspect || r.Width() <= 0 || r.Height() <= 0 || clientWidth <= 0 || clientHeight <= 0) return r;
    const double w = r.Width();
    const double h = r.Height();
    if (w / h < double(clientWidth) / clientHeight) {
        const int width = static_cast<int>(h / clientHeight * clientWidth);
        const int grow = width - r.Width();
        r.left -= grow / 2;
        r.right = r.left + width;
    } else {
        const int height = static_cast<int>(w / clientWidth * clientHeight);
        const int grow = height - r.Height();
        r.top -= grow / 2;
        r.bottom = r.top + height;
    }
    return r;
}

// ---------------------------------------------------------------------------
// C2DPlot

C2DPlot::C2DPlot()
{
    // Unit vectors along x, y and z; once projected they give the directions for DrawAxes and
    // DrawArrow.
    axisPoints[0].x = 1.0f;
    axisPoints[1].y = 1.0f;
    axisPoints[2].z = 1.0f;
    vertices_.reserve(100);
}

C2DPlot::~C2DPlot() = default;

// Each vertex has its own allocation, so the returned pointer stays valid while the vector grows.
// The plot keeps ownership, and Clear ends the pointer's life.
Vertex* C2DPlot::AddVertex(float x, float y, float z, const void* source, std::int64_t deflected)
{
    auto v = std::make_unique<Vertex>();
    v->x = x;
    v->y = y;
    v->z = z;
    v->source = source;
    v->deflected = deflected;
    vertices_.push_back(std::move(v));
    MarkDirty();
    return vertices_.back().get();
}

void C2DPlot::AddTitleLine(std::string text, std::uint32_t colour)
{
    titles_.push_back({std::move(text), colour});
}

// Items point at vertices and the feedback points at both, so they must be dropped together. Scale
// and offsets survive until the fit requested here replaces them.
void C2DPlot::Clear()
{
    items_.clear();
    vertices_.clear();
    titles_.clear();
    extentsDirty = 1;
    fitRequested = 1;
    axisFlag = 0;
    ForgetFeedback();
    free_.Clear();
}

// Drops pointers that are not owned here, and bands stored in screen pixels that lose their
// meaning once the transform changes. It sends no FeedbackChanged, unlike the setters below.
void C2DPlot::ForgetFeedback()
{
    highlighted_ = nullptr;
    selected_.clear();
    band1_.reset();
    band2_.reset();
}

// The one gate for a new transform in this code: a refused value leaves scale and both offsets
// untouched. Offsets arrive as long long so that callers can add first and have the range tested
// before the narrowing to int.
bool C2DPlot::SetTransform(float scale, long long offsetX, long long offsetY)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!(scale > 0.0f) || !std::isfinite(scale) || scale > kMaxScale) return false;
    if (offsetX < -kMaxOffset || offsetX > kMaxOffset || offsetY < -kMaxOffset || offsetY > kMaxOffset) return false;
    ScaleFactor = scale;
    OffsetX = static_cast<int>(offsetX);
    OffsetY = static_cast<int>(offsetY);
    return true;
}

DevicePoint C2DPlot::ToScreen(float px, float py) const
{
    const float sx = ScaleFactor * px;
    const float sy = ScaleFactor * py;
    // The scaled coordinate is truncated before the offset is added, so panning shifts points by
    // whole pixels and leaves their spacing alone.
    return {ClampToScreen(sx) + OffsetX, ClampToScreen(sy) + OffsetY};
}

// Gives both ends in screen pixels, or returns false when a coordinate is not finite or a far
// segment misses the plot rectangle. Near segments get the same truncation as ToScreen, which
// makes lines meet the markers at their vertices.
bool C2DPlot::ScreenSegment(float px1, float py1, float px2, float py2, long long& x1, long long& y1, long long& x2,
                            long long& y2) const
{
    const float p[4] = {ScaleFactor * px1, ScaleFactor * py1, ScaleFactor * px2, ScaleFactor * py2};
    bool far = false;
    for (float v : p) {
        if (std::isnan(v)) return false;
        far = far || std::fabs(v) > kScreenClamp;
    }
    if (!far) {
        x1 = static_cast<long long>(std::trunc(p[0])) + OffsetX;
        y1 = static_cast<long long>(std::trunc(p[1])) + OffsetY;
        x2 = static_cast<long long>(std::trunc(p[2])) + OffsetX;
        y2 = static_cast<long long>(std::trunc(p[3])) + OffsetY;
        return true;
    }
    // An end far off the window: cut the segment to a box around the plot
    // rectangle in floating point first, so that it keeps its direction.
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]) || !std::isfinite(p[3])) return false;
    const double ax = double(p[0]) + OffsetX, ay = double(p[1]) + OffsetY;
    const double dx = double(p[2]) + OffsetX - ax, dy = double(p[3]) + OffsetY - ay;
    // Cutting 16 pixels outside the rectangle leaves the exact cut at the edge to DrawLine's
    // integer clipping.
    const double m = 16.0;
    const double lo[2] = {double(rect_.left) - m, double(rect_.top) - m};
    const double hi[2] = {double(rect_.right) + m, double(rect_.bottom) + m};
    // t0 and t1 bound the part of the segment inside the box, as fractions of its length, and each
    // axis narrows them. For a rectangle from 0 to 100, a start at 50 with a delta of 2e8 gives t1
    // = 66 / 2e8, so the far end lands near 116.
    double t0 = 0.0, t1 = 1.0;
    const double start[2] = {ax, ay};
    const double delta[2] = {dx, dy};
    for (int k = 0; k < 2; ++k) {
        // A segment parallel to this axis' edges has no crossing to divide for: it is either
        // outside for good or not limited by this axis.
        if (delta[k] == 0.0) {
            if (start[k] < lo[k] || start[k] > hi[k]) return false;
            continue;
        }
        double ta = (lo[k] - start[k]) / delta[k];
        double tb = (hi[k] - start[k]) / delta[k];
        // With a negative delta the upper edge is crossed first, so the two fractions are put in
        // order.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    x1 = static_cast<long long>(std::trunc(ax + t0 * dx));
    y1 = static_cast<long long>(std::trunc(ay + t0 * dy));
    x2 = static_cast<long long>(std::trunc(ax + t1 * dx));
    y2 = static_cast<long long>(std::trunc(ay + t1 * dy));
    return true;
}

void C2DPlot::CalcExtents()
{
    if (!extentsDirty) return;
    // Starting inverted lets the first real value replace the limits. If no item changes them, the
    // maximum stays below the minimum, which FitToExtents recognises as nothing to fit.
    maxX = maxY = -FLT_MAX;
    minX = minY = FLT_MAX;
    for (const auto& item : items_) {
        maxX = std::max(maxX, item->GetMaxX());
        minX = std::min(minX, item->GetMinX());
        maxY = std::max(maxY, item->GetMaxY());
        minY = std::min(minY, item->GetMinY());
    }
    extentsDirty = 0;
}

// Picks the largest scale at which both ranges fit inside the margins, then centres them. In a 400
// x 300 rectangle with margin 20, ranges 0 to 180 and 0 to 65 need 0.5 and 0.25 units per pixel;
// the larger gives scale 2, and offset 200 - 180 = 20 puts x = 0 on the margin. On false the old
// transform remains.
bool C2DPlot::FitToExtents(float x0, float x1, float y0, float y1, int margin)
{
    const int w = rect_.Width();
    const int h = rect_.Height();
    if (w <= 0 || h <= 0) return false;
    // A window no larger than its margins keeps the previous scale.
    if (w - 2 * margin <= 0 || h - 2 * margin <= 0) return false;
    if (!(x1 >= x0) || !(y1 >= y0)) return false;  // no items: nothing to fit
    const double sx = (double(x1) - x0) / (w - 2 * margin);
    const double sy = (double(y1) - y0) / (h - 2 * margin);
    const double s = std::max(sx, sy);
    // Extents that are a single point would divide by zero, so they are centred at scale 1.
    const float scale = s == 0.0 ? 1.0f : static_cast<float>(1.0 / s);
    if (!std::isfinite(scale) || scale <= 0.0f) return false;
    const double cx = double((x0 + x1) * 0.5f * scale);
    const double cy = double((y0 + y1) * 0.5f * scale);
    // 4.0e18 lies within the range of long long, so the conversions below are defined;
    // SetTransform then applies the tighter offset limit.
    if (!std::isfinite(cx) || !std::isfinite(cy) || std::fabs(cx) > 4.0e18 || std::fabs(cy) > 4.0e18) return false;
    const long long ox = (rect_.left + rect_.right) / 2 - static_cast<long long>(std::trunc(cx));
    const long long oy = (rect_.top + rect_.bottom) / 2 - static_cast<long long>(std::trunc(cy));
    return SetTransform(scale, ox, oy);
}

// Takes a rectangle in current screen pixels and makes it fill the plot rectangle as far as the
// proportions allow. The smaller ratio wins so that the whole of it stays visible: 100 x 100 in
// 400 x 300 gives min(4, 3) = 3.
bool C2DPlot::ZoomToRect(const DeviceRect& r)
{
    if (r.Width() <= 0 || r.Height() <= 0 || rect_.Width() <= 0 || rect_.Height() <= 0) return false;
    const float k = std::min(float(rect_.Width()) / float(r.Width()), float(rect_.Height()) / float(r.Height()));
    // The centre is taken back to projected units with the old scale and offset, so this must come
    // before SetTransform replaces them.
    const float fx = float((r.left + r.right) / 2 - OffsetX) / ScaleFactor;
    const float fy = float((r.top + r.bottom) / 2 - OffsetY) / ScaleFactor;
    const float scale = ScaleFactor * k;
    if (!std::isfinite(scale) || scale > kMaxScale || scale <= 0.0f) return false;
    const double ex = std::trunc(double(scale * fx));
    const double ey = std::trunc(double(scale * fy));
    if (std::fabs(ex) > 4.0e18 || std::fabs(ey) > 4.0e18) return false;
    return SetTransform(scale, (rect_.left + rect_.right) / 2 - static_cast<long long>(ex),
                        (rect_.top + rect_.bottom) / 2 - static_cast<long long>(ey));
}

// Zooms while holding the vertex nearest to p in place, however far away it is; a plot without
// vertices returns false. Factors above 1 zoom in by shrinking the rectangle passed to ZoomToRect,
// so the factor is not the ratio of scales: at width 400, 1.5 gives gx = -100, a 200 wide
// rectangle and a doubled scale. From 2 upwards no area is left and the call fails.
bool C2DPlot::ZoomAtPoint(float factor, DevicePoint p)
{
    const Vertex* v = FindNearestVertex(p);
    if (!v) return false;
    // The old transform is saved because ZoomToRect overwrites it and the correction below needs
    // both.
    const float oldScale = ScaleFactor;
    const int oldX = OffsetX;
    const int oldY = OffsetY;
    const int gx = static_cast<int>(rect_.Width() * (1.0f - factor) * 0.5f);
    const int gy = static_cast<int>(rect_.Height() * (1.0f - factor) * 0.5f);
    const DeviceRect grown{rect_.left - gx, rect_.top - gy, rect_.right + gx, rect_.bottom + gy};
    if (!ZoomToRect(grown)) return false;
    if (ScaleFactor <= kMaxScale) {
        // Keep the vertex where it was on the screen (when the offsets allow).
        SetTransform(ScaleFactor,
                     static_cast<long long>(oldX) + ClampToScreen(oldScale * v->px) - ClampToScreen(ScaleFactor * v->px),
                     static_cast<long long>(oldY) + ClampToScreen(oldScale * v->py) - ClampToScreen(ScaleFactor * v->py));
    }
    // Otherwise the next Draw would fit the picture again and undo the zoom.
    fitRequested = 0;
    Invalidate(true, false);
    return true;
}

// Compares squared pixel distances, which order the same as the distances and need no root. The
// strict comparison keeps the earliest added vertex on a tie. With jointsOnly, vertices without a
// source are passed over; null means no candidate.
Vertex* C2DPlot::FindNearestVertex(DevicePoint p, bool jointsOnly) const
{
    Vertex* best = nullptr;
    long long bestD = 0;
    for (const auto& v : vertices_) {
        if (jointsOnly && !v->source) continue;
        const DevicePoint s = ToScreen(v->px, v->py);
        const long long dx = static_cast<long long>(s.x) - p.x;
        const long long dy = static_cast<long long>(s.y) - p.y;
        const long long d = dx * dx + dy * dy;
        if (!best || d < bestD) {
            best = v.get();
            bestD = d;
        }
    }
    return best;
}

// Considers lines that carry a member and measures the distance to the segment, not to its endless
// extension. It works in unclamped doubles, so a line reaching far off the window keeps its true
// direction.
C3DLine* C2DPlot::FindNearestLine(DevicePoint p) const
{
    C3DLine* best = nullptr;
    double bestD = 0.0;
    const double x = p.x;
    const double y = p.y;
    for (const auto& item : items_) {
        auto* line = dynamic_cast<C3DLine*>(item.get());
        if (!line || !line->member || !line->v1 || !line->v2) continue;
        const double ax = double(ScaleFactor * line->v1->px) + OffsetX;
        const double ay = double(ScaleFactor * line->v1->py) + OffsetY;
        const double bx = double(ScaleFactor * line->v2->px) + OffsetX;
        const double by = double(ScaleFactor * line->v2->py) + OffsetY;
        const double abx = bx - ax, aby = by - ay;
        const double len = std::sqrt(abx * abx + aby * aby);
        const double dot = (x - ax) * abx + (y - ay) * aby;
        double d;
        // A degenerate line, or a foot before the first end, is measured to that end; testing the
        // length first also protects the divisions below. Past the second end that one counts, and
        // in between it is the cross product over the length: from (0, 0) to (10, 0), point (4, 3)
        // gives 30 / 10 = 3.
        if (len <= 1.1920929e-7 || dot <= 0.0)
            d = std::hypot(x - ax, y - ay);
        else if (dot / len >= len)
            d = std::hypot(x - bx, y - by);
        else
            d = std::fabs((x - ax) * aby - (y - ay) * abx) / len;
        if (!best || d < bestD) {
            best = line;
            bestD = d;
        }
    }
    return best;
}

Vertex* C2DPlot::FindVertex(float x, float y, float z) const
{
    Vertex* best = nullptr;
    double bestD = 0.0;
    for (const auto& v : vertices_) {
        const double dx = double(v->x) - x, dy = double(v->y) - y, dz = double(v->z) - z;
        if (std::fabs(dx) >= 0.001 || std::fabs(dy) >= 0.001 || std::fabs(dz) >= 0.001) continue;
        const double d = dx * dx + dy * dy + dz * dz;
        if (d == 0.0) return v.get();
        if (!best || d < bestD) {
            best = v.get();
            bestD = d;
        }
    }
    return best;
}

C3DLine* C2DPlot::FindMemberLine(const void* member) const
{
    for (const auto& item : items_)
        if (auto* line = dynamic_cast<C3DLine*>(item.get()); line && line->member == member) return line;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Feedback

std::array<DevicePoint, 4> C2DPlot::BandCorners(int x1, int y1, int x2, int y2)
{
    // Moves both ends 4 pixels to either side, at right angles to the segment. From (0, 0) to (10,
    // 0), g is 0 and h is 4, giving corners at y = 4 and y = -4; the order runs round the outline,
    // so it can serve as a ring.
    const double a = std::atan2(double(y2 - y1), double(x2 - x1));
    const int g = static_cast<int>(4.0 * std::sin(a));
    const int h = static_cast<int>(4.0 * std::cos(a));
    return {DevicePoint{x1 - g, y1 + h}, {x2 - g, y2 + h}, {x2 + g, y2 - h}, {x1 + g, y1 - h}};
}

void C2DPlot::SelectLine(C3DLine* line)
{
    // Selecting the same single line again returns early, so mouse moves over it cause no further
    // notification. A null line empties the selection.
    if (selected_.size() == 1 && selected_.front() == line) return;
    selected_.clear();
    if (line) selected_.push_back(line);
    FeedbackChanged();
}

void C2DPlot::SetSelectedLines(std::vector<C3DLine*> lines)
{
    // The comparison includes the order, so the same lines in another order count as a change.
    if (lines == selected_) return;
    selected_ = std::move(lines);
    FeedbackChanged();
}

void C2DPlot::ClearSelectedLines()
{
    if (selected_.empty()) return;
    selected_.clear();
    FeedbackChanged();
}

void C2DPlot::HighlightVertex(Vertex* v)
{
    if (v == highlighted_) return;
    highlighted_ = v;
    FeedbackChanged();
}

void C2DPlot::SetMeasureBand(DevicePoint a, DevicePoint b)
{
    band1_ = std::make_pair(a, b);
    FeedbackChanged();
}

void C2DPlot::ClearMeasureBand()
{
    if (!band1_) return;
    band1_.reset();
    FeedbackChanged();
}

// Joins a vertex to a point on a line, where t runs from 0 at v1 to 1 at v2: between px 10 and 50,
// t = 0.25 gives 20. A null line or vertex just removes the band. The ends are stored as pixels of
// the present transform.
void C2DPlot::SetMemberPointBand(C3DLine* line, float t, Vertex* v)
{
    band2_.reset();
    if (line && v) {
        const float px = line->v1->px + (line->v2->px - line->v1->px) * t;
        const float py = line->v1->py + (line->v2->py - line->v1->py) * t;
        band2_ = std::make_pair(ToScreen(v->px, v->py), ToScreen(px, py));
    }
    FeedbackChanged();
}

DeviceDrawing C2DPlot::Overlay() const
{
    DeviceDrawing d;
    // The complement of the background contrasts with it: white 0xFFFFFF gives black. The mask
    // removes the bits above the three colour bytes.
    const std::uint32_t ink = (~background) & 0xFFFFFFu;
    const auto band = [&](DevicePoint a, DevicePoint b) {
        const auto q = BandCorners(a.x, a.y, b.x, b.y);
        DeviceRegion r;
        r.rings.push_back({q.begin(), q.end()});
        r.fillColour = ink;
        r.frameColour = ink;
        r.frameWidth = 1;
        d.items.emplace_back(std::in_place_type<DeviceRegion>, std::move(r));
    };
    for (const C3DLine* line : selected_)
        band(ToScreen(line->v1->px, line->v1->py), ToScreen(line->v2->px, line->v2->py));
    if (band1_) band(band1_->first, band1_->second);
    if (band2_) band(band2_->first, band2_->second);
    if (highlighted_) {
        const DevicePoint s = ToScreen(highlighted_->px, highlighted_->py);
        const int l = s.x - 3, t = s.y - 3, r = s.x + 4, b = s.y + 4;
        for (const auto& [p, q] : {std::pair{DevicePoint{l, t}, DevicePoint{r, t}},
                                   {DevicePoint{r, t}, DevicePoint{r, b}},
                                   {DevicePoint{r, b}, DevicePoint{l, b}},
                                   {DevicePoint{l, b}, DevicePoint{l, t}}})
            d.items.emplace_back(std::in_place_type<DeviceLine>, DeviceLine{p, q, ink});
    }
    return d;
}

// ---------------------------------------------------------------------------
// Drawing pass

DeviceDrawing C2DPlot::Draw(ITextMeasure& measure, const DeviceRect& rect, bool printing)
{
    // Runs one drawing pass. The output, measure and printing members are set for its duration and
    // reset at the end, while the rectangle, font sizes and transform remain for zooming and
    // picking afterwards.
    DeviceDrawing drawing;
    rect_ = rect;
    // Points at a local object, and the Draw... methods take a null out_ as being outside a pass;
    // it therefore has to be reset before returning.
    out_ = &drawing;
    measure_ = &measure;
    printing_ = printing;
    free_.Reset({rect.left - 5, rect.top - 5, rect.right + 5, rect.bottom + 5});
    font = GetPlotLogFont();
    drawing.font = font;
    // The font must be set before measuring, since the sizes below drive the margins, axes, arrows
    // and label boxes.
    measure.SetFont(font);
    charSize_ = measure.Measure("A");
    metrics_ = measure.Metrics();
    ForgetFeedback();
    // The extents have to be current before the fit reads them.
    CalcExtents();
    if (fitRequested || fitAlways == 1) {
        FitToExtents(minX, maxX, minY, maxY, 2 * charSize_.cy);
        fitRequested = 0;
    }
    if (axisFlag) DrawAxes();
    // Titles stack upwards from the bottom edge, so the first one added ends up lowest.
    int y = rect.bottom;
    for (const StringInfo& line : titles_) {
        DeviceText t;
        t.at = {rect.left + 5, y};
        t.text = line.text;
        t.alignBottom = true;
        t.transparent = true;
        t.colour = Ink(line.colour);
        Emit(t);
        y -= charSize_.cy;
    }
    // List order decides both what lies on top and which label gets a contested place.
    for (const auto& item : items_) item->Draw(*this);
    out_ = nullptr;
    measure_ = nullptr;
    printing_ = false;
    return drawing;
}

void C2DPlot::DrawAxes()
{
    if (!out_) return;
    // The inset leaves room for the letters, which reach at most 3 text heights from the origin
    // because a projected unit axis is no longer than 1. With a height of 16 and a width of 8 it
    // is 56 pixels, against 40 for the longest axis line. The scale is not involved, so zooming
    // leaves the axes alone.
    const int h3 = 3 * charSize_.cy + charSize_.cx;
    const DevicePoint origin{rect_.right - rect_.left - h3, rect_.bottom - rect_.top - h3};
    const std::uint32_t colour = Ink(axisColour);
    const char* letters[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const float apx = axisPoints[i].px;
        const float apy = axisPoints[i].py;
        const float lh = static_cast<float>(charSize_.cy);
        Emit(DeviceLine{origin,
                        {origin.x + static_cast<int>(2.5f * lh * apx), origin.y + static_cast<int>(2.5f * lh * apy)},
                        colour});
        DeviceText t;
        t.at = {origin.x + static_cast<int>(3.0f * lh * apx), origin.y + charSize_.cy / 2 + static_cast<int>(3.0f * lh * apy)};
        t.text = letters[i];
        t.centreX = true;
        t.alignBottom = true;
        t.transparent = true;
        t.colour = colour;
        Emit(t);
    }
}

// Clips the segment to the plot rectangle in 64-bit integers, first against left and right, then
// against top and bottom, and emits nothing when no part remains.
void C2DPlot::DrawLine(int style, int width, std::uint32_t colour, float px1, float py1, float px2, float py2)
{
    if (!out_) return;
    long long x1, y1, x2, y2;
    if (!ScreenSegment(px1, py1, px2, py2, x1, y1, x2, y2)) return;
    const long long l = rect_.left, r = rect_.right, t = rect_.top, bo = rect_.bottom;
    const auto beyond = [&] {
        return (x1 > r && x2 > r) || (x1 < l && x2 < l) || (y1 < t && y2 < t) || (y1 > bo && y2 > bo);
    };
    // Besides saving work, this ensures that an end beyond a vertical edge has its partner on the
    // other side or on the edge, so clipX never divides by zero.
    if (beyond()) return;
    // Integer interpolation along the segment, edge by edge.
    const auto clipX = [](long long& xa, long long& ya, long long xb, long long yb, long long edge) {
        // ya is computed first because the formula needs the old xa. Cutting (200, 100) towards
        // (0, 0) at edge 100 gives 100 + (-100 * -100) / -200 = 50.
        ya = ya + (yb - ya) * (edge - xa) / (xb - xa);
        xa = edge;
    };
    const auto clipY = [](long long& xa, long long& ya, long long xb, long long yb, long long edge) {
        xa = xa + (xb - xa) * (edge - ya) / (yb - ya);
        ya = edge;
    };
    if (x1 > r) clipX(x1, y1, x2, y2, r);
    if (x2 > r) clipX(x2, y2, x1, y1, r);
    if (x1 < l) clipX(x1, y1, x2, y2, l);
    if (x2 < l) clipX(x2, y2, x1, y1, l);
    if (beyond()) return;  // the segment passes beside a corner
    // The x cuts have changed the y values, so the repeated test above is what keeps yb - ya from
    // being zero here.
    if (y1 < t) clipY(x1, y1, x2, y2, t);
    if (y2 < t) clipY(x2, y2, x1, y1, t);
    if (y1 > bo) clipY(x1, y1, x2, y2, bo);
    if (y2 > bo) clipY(x2, y2, x1, y1, bo);
    if (beyond()) return;
    Emit(DeviceLine{{int(x1), int(y1)}, {int(x2), int(y2)}, Ink(colour), width, style});
}

// The offsets are pixels and are not scaled; unlike DrawLine, nothing is clipped to the rectangle.
void C2DPlot::DrawOffsetLine(std::uint32_t colour, float px, float py, int dx1, int dy1, int dx2, int dy2)
{
    if (!out_) return;
    const DevicePoint s = ToScreen(px, py);
    Emit(DeviceLine{{s.x + dx1, s.y + dy1}, {s.x + dx2, s.y + dy2}, Ink(colour)});
}

void C2DPlot::DrawMarker(std::uint32_t colour, float px, float py, int kind)
{
    if (!out_) return;
    const DevicePoint s = ToScreen(px, py);
    if (!InRect(s)) return;
    const std::uint32_t c = Ink(colour);
    // Kind 3 is a plus of five pixels, kind 5 a 5 x 5 block without its corners, 21 pixels. Other
    // kinds draw nothing.
    if (kind == 3) {
        for (const auto& [dx, dy] : {std::pair{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}})
            Emit(DevicePixel{{s.x + dx, s.y + dy}, c});
    } else if (kind == 5) {
        for (int dy = -2; dy <= 2; ++dy) {
            const int half = (dy == -2 || dy == 2) ? 1 : 2;
            for (int dx = -half; dx <= half; ++dx) Emit(DevicePixel{{s.x + dx, s.y + dy}, c});
        }
    }
}

void C2DPlot::DrawDisc(std::uint32_t colour, float px, float py)
{
    if (!out_) return;
    const DevicePoint s = ToScreen(px, py);
    if (!InRect(s)) return;
    const std::uint32_t c = Ink(colour);
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            if (static_cast<int>(std::sqrt(double(i * i + j * j))) <= 4) Emit(DevicePixel{{s.x + i, s.y + j}, c});
}

void C2DPlot::DrawSquare(std::uint32_t colour, float px, float py, int side)
{
    if (!out_) return;
    const DevicePoint s = ToScreen(px, py);
    if (!InRect(s)) return;
    // Integer halving makes an odd side one pixel shorter between corners: 15 gives 7 each way, 8
    // gives 4.
    const int h = side / 2;
    DeviceRegion r;
    r.rings.push_back({{s.x - h, s.y - h}, {s.x + h, s.y - h}, {s.x + h, s.y + h}, {s.x - h, s.y + h}});
    r.fillColour = r.frameColour = Ink(colour);
    r.frameWidth = 1;
    Emit(r);
}

void C2DPlot::DrawQuad(std::uint32_t colour, const float (&corners)[4][2])
{
    if (!out_) return;
    std::vector<DevicePoint> ring;
    bool inside = false;
    for (const auto& c : corners) {
        ring.push_back(ToScreen(c[0], c[1]));
        inside = inside || InRect(ring.back());
    }
    // One corner inside is enough to emit the whole quad, without clipping.
    if (!inside) return;
    DeviceRegion r;
    r.rings.push_back(std::move(ring));
    r.fillColour = r.frameColour = Ink(colour);
    r.frameWidth = 1;
    Emit(r);
}

void C2DPlot::DrawArrow(std::uint32_t colour, float px, float py, int direction, float size, const std::string& text,
                        int avoid, std::uint32_t textColour)
{
    if (!out_) return;
    const DevicePoint tail = ToScreen(px, py);
    const float factor = std::max(0.2f, size);
    // The length grows with the zoom. Clamping comes before the conversion because an out-of-range
    // float has no defined int value.
    const float raw = float(charSize_.cx) * 12.0f * ScaleFactor * factor;
    int length = static_cast<int>(std::clamp(raw, -1.0e8f, 1.0e8f));
    // A scaled length below one pixel falls back to one that ignores the scale: text height 16 and
    // size 0.2 give 38 pixels.
    if (length == 0) length = static_cast<int>(std::clamp(float(charSize_.cy) * 12.0f * size, -1.0e8f, 1.0e8f));
    // Directions 0 to 2 are x, y and z, and 3 to 5 the same axes reversed, so 4 is minus y. The
    // double remainder keeps a negative direction inside the array.
    const Vertex& axis = axisPoints[((direction % 3) + 3) % 3];
    const float sign = (direction >= 3) ? -1.0f : 1.0f;
    const int dx = static_cast<int>(float(length) * axis.px * sign);
    const int dy = static_cast<int>(float(length) * axis.py * sign);
    const double angle = (std::abs(dx) >= 3 || std::abs(dy) >= 3) ? std::atan2(-double(dy), double(dx)) : 0.0;
    const int width = printing_ ? 1 : 2;
    const std::uint32_t c = Ink(colour);
    const DevicePoint tip{tail.x + dx, tail.y + dy};
    Emit(DeviceLine{tail, tip, c, width});
    // The barbs are a fifth of the shaft and stand 45 degrees off it. For dx = 100, dy = 0 the
    // barb is 20 long, and its ends lie 14 pixels back from the tip and 14 above or below.
    const double barb = 0.2 * std::hypot(double(dx), double(dy));
    for (double turn : {-kPi / 4.0, kPi / 4.0}) {
        const DevicePoint end{tip.x - static_cast<int>(std::cos(angle + turn) * barb),
                              tip.y + static_cast<int>(std::sin(angle + turn) * barb)};
        Emit(DeviceLine{tip, end, c, width});
    }
    DrawSegmentLabel(tail.x, tail.y, tip.x, tip.y, text, avoid, textColour);
}

void C2DPlot::DrawSegmentLabel(int x1, int y1, int x2, int y2, const std::string& text, int avoid,
                               std::uint32_t colour)
{
    if (!out_ || text.empty()) return;
    const int angle = SegmentTextAngle(x1, y1, x2, y2);
    // Adding in 64 bits keeps the sum of two large coordinates from overflowing before it is
    // halved.
    const int ax = static_cast<int>((static_cast<long long>(x1) + x2) / 2);
    const int ay = static_cast<int>((static_cast<long long>(y1) + y2) / 2);
    // Testing the middle first avoids measuring a text that has no place anyway.
    if (avoid && !free_.PointFree({ax, ay})) return;
    RotatedLabel(ax, ay, angle, text, avoid, colour, measure_->Measure(text));
}

// Places a text with the middle of its baseline on (ax, ay). Its box, widened by an average
// character at both ends, is turned with the text and tested against the space taken so far.
void C2DPlot::RotatedLabel(int ax, int ay, int angle, const std::string& text, int avoid, std::uint32_t colour,
                           TextSize size)
{
    const float W = float(size.cx);
    const float A = float(metrics_.averageWidth);
    const float asc = float(metrics_.ascent);
    const float desc = float(metrics_.descent);
    // Offsets are from the baseline with y downwards, so the descent is positive and the ascent
    // negative. The first four are the corners in ring order; the fifth is used for the test alone
    // and is not part of the quad taken below.
    float offsets[5][2] = {{-W / 2 - A, desc},
                           {W / 2 + A, desc},
                           {W / 2 + A, -asc},
                           {-W / 2 - A, -asc},
                           {0.0f, (asc - float(metrics_.internalLeading)) / 2 + desc}};
    const float radians = float(angle) / 10.0f * float(kPi) / 180.0f;
    DevicePoint pts[5];
    for (int i = 0; i < 5; ++i) {
        RotatePoint(radians, offsets[i]);
        pts[i] = {ax + static_cast<int>(offsets[i][0]), ay + static_cast<int>(offsets[i][1])};
    }
    if (avoid)
        for (const DevicePoint& p : pts)
            if (!free_.PointFree(p)) return;
    DeviceText t;
    t.at = {ax, ay};
    t.text = text;
    t.centreX = true;
    t.baseline = true;
    t.transparent = true;
    t.colour = Ink(colour);
    t.angle = angle;
    Emit(t);
    // The space is taken even when avoid is 0: such a label goes anywhere, but later ones still
    // keep clear of it.
    free_.TakeQuad({pts[0], pts[1], pts[2], pts[3]});
}

// The anchor, 0 to 8, tells where the box lies about the point. Row 0 puts it below, row 1 level
// and row 2 above; column 0 puts it to the right, column 1 centred and column 2 to the left.
// Points outside the rectangle get no label.
void C2DPlot::DrawLabel(std::uint32_t colour, float px, float py, const std::string& text, int avoid, int anchor)
{
    if (!out_) return;
    const DevicePoint s = ToScreen(px, py);
    if (!InRect(s)) return;
    const TextSize size = measure_->Measure(text);
    const int w = size.cx;
    const int h = size.cy;
    DeviceRect box{s.x - w / 2, s.y - h / 2, 0, 0};
    const int row = anchor / 3;
    const int column = anchor % 3;
    if (row == 0) box.top += h / 2;
    if (row == 2) box.top -= h / 2;
    if (column == 0) box.left += w / 2;
    if (column == 2) box.left -= w / 2;
    // The right edge must be set before the left one moves out by 4, so that both sides gain the
    // same padding and the middle stays on the text. With width 40 centred on 100, left 80 gives
    // right 124, then left 76, and the middle is 100 again.
    box.right = box.left + w + 4;
    box.bottom = box.top + h;
    box.left -= 4;
    if (avoid && !free_.RectFree(box)) return;
    DeviceText t;
    t.at = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    t.text = text;
    t.centreX = true;
    t.centreY = true;
    t.transparent = true;
    t.colour = Ink(colour);
    Emit(t);
    free_.TakeRect(box);
}

void C2DPlot::DrawLineLabel(float px1, float py1, float px2, float py2, std::uint32_t colour, const std::string& text,
                            int avoid)
{
    if (!out_) return;
    DevicePoint a = ToScreen(px1, py1);
    DevicePoint b = ToScreen(px2, py2);
    if ((a.x > rect_.right && b.x > rect_.right) || (a.x < rect_.left && b.x < rect_.left) ||
        (a.y > rect_.bottom && b.y > rect_.bottom) || (a.y < rect_.top && b.y < rect_.top))
        return;
    const int ax = static_cast<int>((static_cast<long long>(a.x) + b.x) / 2);
    const int ay = static_cast<int>((static_cast<long long>(a.y) + b.y) / 2);
    if (avoid && !free_.PointFree({ax, ay})) return;
    // Ordering the ends from left to right leaves the angle in the upright range, so the folding
    // in SegmentTextAngle has nothing to turn.
    if (b.x < a.x) std::swap(a, b);
    const int angle = SegmentTextAngle(a.x, a.y, b.x, b.y);
    RotatedLabel(ax, ay, angle, text, avoid, colour, measure_->Measure(text));
}

// ---------------------------------------------------------------------------
// C3DPlot

namespace {

// Cosine and sine by whole degree. 540 entries let a wrapped angle of up to 359 be looked up with
// 180 added, without wrapping again.
struct Tables {
    float cosT[540];
    float sinT[540];
    Tables()
    {
        for (int i = 0; i < 540; ++i) {
            const float radians = float(i) * float(kPi) / 180.0f;
            cosT[i] = std::cos(radians);
            sinT[i] = std::sin(radians);
        }
    }
};

const Tables& TrigTables()
{
    static const Tables tables;
    return tables;
}

int Wrap360(int angle)
{
    // The remainder keeps the sign of the dividend, so -30 stays -30 here and becomes 330 below.
    angle %= 360;
    return angle < 0 ? angle + 360 : angle;
}

} // namespace

C3DPlot::C3DPlot() = default;

const float* C3DPlot::CosTable() { return TrigTables().cosT; }
const float* C3DPlot::SinTable() { return TrigTables().sinT; }

void C3DPlot::Clear()
{
    centre[0] = centre[1] = centre[2] = 0.0f;
    centrePx = centrePy = 0.0f;
    projectionDirty = 1;
    rotating = 0;
    panning = 0;
    // The base class's Clear switches the axes off, so the setting is carried across it. The view
    // angles are not touched either.
    const int axis = axisFlag;
    C2DPlot::Clear();
    axisFlag = axis;
    fitRequested = 1;
}

// Copies the vertex's position together with its present projection; Project then holds that point
// still while the angles change. Values are stored instead of the pointer, so the vertex may go
// away later. Null returns to the origin.
void C3DPlot::SetProjectionCentre(const Vertex* v)
{
    centre[0] = v ? v->x : 0.0f;
    centre[1] = v ? v->y : 0.0f;
    centre[2] = v ? v->z : 0.0f;
    centrePx = v ? v->px : 0.0f;
    centrePy = v ? v->py : 0.0f;
}

void C3DPlot::Project()
{
    if (!projectionDirty) return;
    // Wrapping has to come before the lookups, which add up to 180 to A.
    A = Wrap360(A);
    B = Wrap360(B);
    const float* c = TrigTables().cosT;
    const float* s = TrigTables().sinT;
    // The shifted lookups supply signs: cos(A + 90) is -sin A, and adding 180 negates. With A = B
    // = 0 a point projects to (y, z); with B = 90 it projects to (y, -x). As zpx is 0, lines along
    // z stay vertical at every angle.
    const float xpx = c[A + 90];
    const float ypx = c[A];
    const float zpx = 0.0f;
    const float xpy = s[B] * c[A + 180];
    const float ypy = s[B] * s[A + 180];
    const float zpy = c[B];
    coef[0] = xpx;
    coef[1] = xpy;
    coef[2] = ypx;
    coef[3] = ypy;
    coef[4] = zpx;
    coef[5] = zpy;
    // A centre projected this far out is given up for the origin, before it can enter the shift
    // below.
    if (std::fabs(centrePx) > 100000.0f || std::fabs(centrePy) > 100000.0f) {
        centre[0] = centre[1] = centre[2] = 0.0f;
        centrePx = centrePy = 0.0f;
    }
    // The shift is chosen so that the centre's own projection comes out at exactly (centrePx,
    // centrePy).
    const float tx = xpx * centre[0] + ypx * centre[1] + zpx * centre[2] - centrePx;
    const float ty = xpy * centre[0] + ypy * centre[1] + zpy * centre[2] - centrePy;
    for (const auto& v : vertices_) {
        v->px = xpx * v->x + ypx * v->y + zpx * v->z - tx;
        v->py = xpy * v->x + ypy * v->y + zpy * v->z - ty;
    }
    // Axis points are directions, so they turn with the view but do not take the shift.
    for (Vertex& a : axisPoints) {
        a.px = xpx * a.x + ypx * a.y + zpx * a.z;
        a.py = xpy * a.x + ypy * a.y + zpy * a.z;
    }
    projectionDirty = 0;
}

void C3DPlot::MouseMove(DevicePoint p)
{
    if (panning) {
        if (ScaleFactor <= kMaxScale) {
            // Moves by the distance since the previous event. panPoint advances even when the
            // offset is refused, so the picture moves again as soon as the mouse turns back.
            SetTransform(ScaleFactor, static_cast<long long>(OffsetX) + p.x - panPoint.x,
                         static_cast<long long>(OffsetY) + p.y - panPoint.y);
        }
        // Cancels a pending fit, which would throw the new offset away at the next Draw.
        fitRequested = 0;
        panPoint = p;
        Invalidate(false, false);
    }
    if (rotating) {
        if (p == lastMouse) return;
        // Two pixels make one degree: 20 pixels to the right lower A by 10, and 20 downwards raise
        // B by 10.
        int a = A + (lastMouse.x - p.x) / 2;
        int b = B - (lastMouse.y - p.y) / 2;
        if (a >= 360) a -= 360;
        if (a < 0) a += 360;
        if (b >= 360) b -= 360;
        if (b < 0) b += 360;
        // A one-pixel move divides to 0 and leaves here without updating lastMouse, so slow
        // movements add up until they make a degree.
        if (a == A && b == B) return;
        A = a;
        B = b;
        lastMouse = p;
        // New angles change px and py of the vertices, so the extents taken from them are out of
        // date as well.
        projectionDirty = 1;
        extentsDirty = 1;
        Invalidate(false, true);
    }
}
