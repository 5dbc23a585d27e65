/*
 * Records which parts of a rectangle are taken and answers whether a pixel or rectangle is still
 * free. Reset lays a grid over the bounds; Take stores each shape once in shapes_ and files its
 * index in every cell its bounding box reaches. PointFree and RectFree find their cells through
 * the same CellRange, so a query meets every shape near it, and exact geometry then decides.
 */
#include "view/LabelRegion.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCell = 32;
constexpr int kMaxCells = 1 << 16;

// The pixel (x, y), by its centre, lies inside the quadrilateral (crossing
// rule, which is the fill rule of a simple polygon).
bool PixelInQuad(DevicePoint p, const CLabelRegion::Quad& q)
{
    // Corners are whole numbers, so a centre at .5 never lies level with one. An edge from x 10 to
    // x 20 thus holds pixels 10 to 19.
    const double px = p.x + 0.5;
    const double py = p.y + 0.5;
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        const double xi = q[i].x, yi = q[i].y, xj = q[j].x, yj = q[j].y;
        // The first test holds only when yi and yj differ, which keeps the division from meeting
        // zero.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// The projections of a polygon onto an axis.
void Project(const DevicePoint* pts, int n, double ax, double ay, double& lo, double& hi)
{
    lo = hi = pts[0].x * ax + pts[0].y * ay;
    for (int i = 1; i < n; ++i) {
        const double v = pts[i].x * ax + pts[i].y * ay;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

// Two convex quadrilaterals share an area (touching edges do not count).
bool QuadsOverlap(const CLabelRegion::Quad& a, const CLabelRegion::Quad& b)
{
    // Convex shapes are apart exactly when the normal of some edge separates their projections, so
    // the edges of both are tried. The axes are not normalised, since both projections share the
    // same one.
    for (const CLabelRegion::Quad* q : {&a, &b}) {
        for (int i = 0; i < 4; ++i) {
            const DevicePoint& p1 = (*q)[i];
            const DevicePoint& p2 = (*q)[(i + 1) % 4];
            const double ax = -(double(p2.y) - p1.y);
            const double ay = double(p2.x) - p1.x;
            // Two equal corners give no direction, and a zero axis would report every pair as
            // apart.
            if (ax == 0.0 && ay == 0.0) continue;
            double alo, ahi, blo, bhi;
            Project(a.data(), 4, ax, ay, alo, ahi);
            Project(b.data(), 4, ax, ay, blo, bhi);
            // Equality counts as apart: rectangles spanning x 0..10 and 10..20 only touch and do
            // not overlap.
            if (ahi <= blo || bhi <= alo) return false;
        }
    }
    return true;
}

CLabelRegion::Quad RectQuad(const DeviceRect& r)
{
    return {DevicePoint{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

} // namespace

void CLabelRegion::Reset(const DeviceRect& bounds)
{
    bounds_ = bounds;
    empty_ = bounds.Width() <= 0 || bounds.Height() <= 0;
    shapes_.clear();
    // Rounded up, so a width of 100 gives 4 columns. Beyond 8192 the count stays at 256 and the
    // cells grow wider instead.
    columns_ = empty_ ? 0 : std::clamp((bounds.Width() + kCell - 1) / kCell, 1, 256);
    rows_ = empty_ ? 0 : std::clamp((bounds.Height() + kCell - 1) / kCell, 1, 256);
    // The old index lists must go together with shapes_, which they point into.
    cells_.assign(std::size_t(columns_) * rows_, {});
    static_assert(256 * 256 <= kMaxCells);
}

void CLabelRegion::Clear()
{
    Reset({});
}

// Needs non-empty bounds, as the clamp has no valid range with zero columns or rows. With bounds
// 0..100 and 4 columns, 30 falls in column 1, -5 in 0 and 100 in 3.
void CLabelRegion::CellRange(const DeviceRect& box, int& c0, int& r0, int& c1, int& r1) const
{
    // Cells are spread evenly over the bounds (a cell may be wider than kCell
    // when the bounds are large); anything outside falls into the edge cells.
    const auto cell = [](int v, int lo, int extent, int n) {
        const long long k = (static_cast<long long>(v) - lo) * n / std::max(extent, 1);
        return static_cast<int>(std::clamp<long long>(k, 0, n - 1));
    };
    c0 = cell(box.left, bounds_.left, bounds_.Width(), columns_);
    c1 = cell(box.right, bounds_.left, bounds_.Width(), columns_);
    r0 = cell(box.top, bounds_.top, bounds_.Height(), rows_);
    r1 = cell(box.bottom, bounds_.top, bounds_.Height(), rows_);
}

bool CLabelRegion::PointFree(DevicePoint p) const
{
    if (empty_ || p.x < bounds_.left || p.x >= bounds_.right || p.y < bounds_.top || p.y >= bounds_.bottom)
        return false;
    int c0, r0, c1, r1;
    CellRange({p.x, p.y, p.x, p.y}, c0, r0, c1, r1);
    // One cell is enough, because a shape whose box holds p is also filed in the cell of p.
    for (int index : cells_[std::size_t(r0) * columns_ + c0]) {
        const Shape& s = shapes_[index];
        if (p.x < s.box.left || p.x > s.box.right || p.y < s.box.top || p.y > s.box.bottom) continue;
        if (PixelInQuad(p, s.corners)) return false;
    }
    return true;
}

bool CLabelRegion::RectFree(const DeviceRect& r) const
{
    if (empty_ || r.Width() <= 0 || r.Height() <= 0) return false;
    if (r.left < bounds_.left || r.right > bounds_.right || r.top < bounds_.top || r.bottom > bounds_.bottom)
        return false;
    const Quad q = RectQuad(r);
    int c0, r0, c1, r1;
    CellRange(r, c0, r0, c1, r1);
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col)
            for (int index : cells_[std::size_t(row) * columns_ + col]) {
                // A shape spanning several cells may be tested more than once, which costs time
                // but does not change the answer.
                const Shape& s = shapes_[index];
                if (s.box.right <= r.left || s.box.left >= r.right || s.box.bottom <= r.top || s.box.top >= r.bottom)
                    continue;
                if (QuadsOverlap(q, s.corners)) return false;
            }
    return true;
}

void CLabelRegion::Take(const Quad& q)
{
    if (empty_) return;
    Shape s{q, {q[0].x, q[0].y, q[0].x, q[0].y}};
    for (const DevicePoint& p : q) {
        s.box.left = std::min(s.box.left, p.x);
        s.box.right = std::max(s.box.right, p.x);
        s.box.top = std::min(s.box.top, p.y);
        s.box.bottom = std::max(s.box.bottom, p.y);
    }
    // A shape partly outside the bounds is kept whole, and CellRange files its outer part in the
    // edge cells.
    if (s.box.right < bounds_.left || s.box.left >= bounds_.right || s.box.bottom < bounds_.top ||
        s.box.top >= bounds_.bottom)
        return;  // takes nothing of the region
    // Shapes are only appended until the next Reset, so this index stays valid.
    const int index = static_cast<int>(shapes_.size());
    shapes_.push_back(s);
    int c0, r0, c1, r1;
    CellRange(s.box, c0, r0, c1, r1);
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) cells_[std::size_t(row) * columns_ + col].push_back(index);
}

void CLabelRegion::TakeRect(const DeviceRect& r)
{
    // An inverted rectangle would otherwise become a quadrilateral that covers real pixels.
    if (r.Width() <= 0 || r.Height() <= 0) return;
    Take(RectQuad(r));
}

// The corners must follow the outline of a convex shape in order, as QuadsOverlap takes neighbours
// in the array as edges.
void CLabelRegion::TakeQuad(const Quad& q)
{
    Take(q);
}
