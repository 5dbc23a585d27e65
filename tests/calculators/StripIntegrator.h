/*
 * Computes area, centroid, central moments and plastic moduli numerically for a Shape built from
 * Piece lists. Strips gathers the edge heights and asks Section for the solid x intervals at each
 * strip's mid-height; Integrate sums them and passes the same strips to PlasticModulusX.
 * PlasticModulusY runs the whole path again on the mirrored shape. The strips must stay in
 * ascending order of y, because the plastic axis is found by a binary search over them.
 */
#pragma once
// An independent check of section properties: a shape made of rectangles and
// (clipped) discs, added or cut away, is cut into thin horizontal strips; each
// strip's cross-section is a set of x intervals, integrated exactly in x and by
// the midpoint rule in y. Strip boundaries include every edge of every
// rectangle, so shapes of rectangles come out exact; curved edges carry the
// midpoint rule's error. Y upward. Plastic moduli about the equal-area axes,
// found by bisection. Zy is Zx of the mirrored shape (x and y exchanged).

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace strip {

// The infinite default bounds leave a disc unclipped. They are never used as strip edges, since
// Strips keeps finite values only.
struct Piece {
    bool disc = false;
    // Rectangle, or the box a disc is clipped to.
    double x0 = -std::numeric_limits<double>::infinity(), y0 = -std::numeric_limits<double>::infinity();
    double x1 = std::numeric_limits<double>::infinity(), y1 = std::numeric_limits<double>::infinity();
    double cx = 0.0, cy = 0.0, r = 0.0;
};

// Accepts any two opposite corners. Sorting them matters because Collect would find no height
// inside a box whose y0 is above its y1, and the angles with legs in the negative direction pass
// their corners that way.
inline Piece Rect(double x0, double y0, double x1, double y1)
{
    Piece p;
    p.x0 = std::min(x0, x1);
    p.x1 = std::max(x0, x1);
    p.y0 = std::min(y0, y1);
    p.y1 = std::max(y0, y1);
    return p;
}

inline Piece Disc(double cx, double cy, double r)
{
    Piece p;
    p.disc = true;
    p.cx = cx;
    p.cy = cy;
    p.r = r;
    return p;
}

// The box is stored as given, so x0 <= x1 and y0 <= y1 must already hold.
inline Piece ClippedDisc(double cx, double cy, double r, double x0, double y0, double x1, double y1)
{
    Piece p = Disc(cx, cy, r);
    p.x0 = x0;
    p.y0 = y0;
    p.x1 = x1;
    p.y1 = y1;
    return p;
}

struct Shape {
    std::vector<Piece> add;
    std::vector<Piece> cut;

    Shape Mirrored() const
    {
        Shape m;
        // Works on a copy, so the source shape is unchanged; the clip box is exchanged along with
        // the centre.
        const auto swap = [](Piece p) {
            std::swap(p.x0, p.y0);
            std::swap(p.x1, p.y1);
            std::swap(p.cx, p.cy);
            return p;
        };
        for (const Piece& p : add) m.add.push_back(swap(p));
        for (const Piece& p : cut) m.cut.push_back(swap(p));
        return m;
    }
};

struct Interval {
    double a, b;
};

// Returns sorted, disjoint intervals, so overlapping pieces such as the two legs at an angle's
// heel count once. Touching intervals join: {0,2}, {1,3} and {3,4} become {0,4}. Empty or reversed
// intervals are dropped.
inline std::vector<Interval> Merge(std::vector<Interval> v)
{
    std::sort(v.begin(), v.end(), [](const Interval& p, const Interval& q) { return p.a < q.a; });
    std::vector<Interval> out;
    for (const Interval& i : v) {
        if (i.b <= i.a) continue;
        if (!out.empty() && i.a <= out.back().b)
            out.back().b = std::max(out.back().b, i.b);
        else
            out.push_back(i);
    }
    return out;
}

inline void Collect(const std::vector<Piece>& pieces, double y, std::vector<Interval>& out)
{
    for (const Piece& p : pieces) {
        // The range is half open, so at a shared edge only the upper of two stacked pieces is hit.
        if (y < p.y0 || y >= p.y1) continue;
        if (!p.disc) {
            out.push_back({p.x0, p.x1});
            continue;
        }
        const double dy = y - p.cy;
        if (std::fabs(dy) >= p.r) continue;
        const double half = std::sqrt(p.r * p.r - dy * dy);
        // Clipping can leave the left end beyond the right one when the chord misses the box;
        // Merge discards such an interval.
        out.push_back({std::max(p.cx - half, p.x0), std::min(p.cx + half, p.x1)});
    }
}

// Cuts apply to the union of all added pieces, whatever the order in which the pieces were listed.
inline std::vector<Interval> Section(const Shape& s, double y)
{
    std::vector<Interval> add, cut;
    Collect(s.add, y, add);
    Collect(s.cut, y, cut);
    std::vector<Interval> in = Merge(add);
    for (const Interval& c : Merge(cut)) {
        std::vector<Interval> next;
        for (const Interval& i : in) {
            if (c.b <= i.a || c.a >= i.b) {
                next.push_back(i);
                continue;
            }
            // A cut inside an interval leaves two parts: {0,10} less {3,5} gives {0,3} and {5,10}.
            // A cut that covers the interval leaves none.
            if (c.a > i.a) next.push_back({i.a, c.a});
            if (c.b < i.b) next.push_back({c.b, i.b});
        }
        in = std::move(next);
    }
    return in;
}

struct Strip {
    double y0, y1;
    std::vector<Interval> x;
    double Width() const
    {
        double w = 0.0;
        for (const Interval& i : x) w += i.b - i.a;
        return w;
    }
};

inline std::vector<Strip> Strips(const Shape& s, int perBand)
{
    std::vector<double> edges;
    const auto edge = [&](double v) {
        if (std::isfinite(v)) edges.push_back(v);
    };
    for (const auto* list : {&s.add, &s.cut}) {
        for (const Piece& p : *list) {
            edge(p.y0);
            edge(p.y1);
            // A disc starts and ends on band edges, so no strip straddles its top or bottom. A
            // lone disc of radius 1 with 400 strips per band gives two bands and 800 strips, each
            // 0.0025 high.
            if (p.disc) {
                edge(p.cy - p.r);
                edge(p.cy);
                edge(p.cy + p.r);
            }
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<Strip> strips;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        const double lo = edges[k], hi = edges[k + 1];
        for (int i = 0; i < perBand; ++i) {
            const double y0 = lo + (hi - lo) * i / perBand;
            const double y1 = lo + (hi - lo) * (i + 1) / perBand;
            Strip strip{y0, y1, Section(s, 0.5 * (y0 + y1))};
            // Empty strips are left out, so neighbours in the list may have a gap in y between
            // them.
            if (!strip.x.empty()) strips.push_back(std::move(strip));
        }
    }
    return strips;
}

struct Properties {
    double area = 0, xBar = 0, yBar = 0;
    double ix = 0, iy = 0, ixy = 0;  // central: about horizontal, vertical axes, product
    double zx = 0;                    // plastic modulus about the horizontal equal-area axis
};

// Plastic modulus about the horizontal axis that halves the area.
inline double PlasticModulusX(const std::vector<Strip>& strips, double area)
{
    std::vector<double> widths, below{0.0};  // below[k]: area of the strips under strip k
    for (const Strip& s : strips) {
        widths.push_back(s.Width());
        below.push_back(below.back() + widths.back() * (s.y1 - s.y0));
    }
    // Finds the last strip starting at or below y and adds its part up to y to the area beneath
    // it. Limiting y to the strip's top keeps the area constant across a gap.
    const auto areaBelow = [&](double y) {
        const auto k = static_cast<std::size_t>(
            std::upper_bound(strips.begin(), strips.end(), y, [](double v, const Strip& s) { return v < s.y0; }) -
            strips.begin());
        if (k == 0) return 0.0;
        const Strip& s = strips[k - 1];
        return below[k - 1] + widths[k - 1] * (std::min(s.y1, y) - s.y0);
    };
    // Needs at least one strip; Integrate checks this before calling.
    double lo = strips.front().y0, hi = strips.back().y1;
    // If a gap separates two equal halves, every height in it halves the area. Whichever one the
    // bisection reaches gives the same modulus, because what one half gains in lever arm the other
    // loses.
    for (int i = 0; i < 200 && hi - lo > 1e-15 * (std::fabs(lo) + std::fabs(hi) + 1.0); ++i) {
        const double mid = 0.5 * (lo + hi);
        (areaBelow(mid) < 0.5 * area ? lo : hi) = mid;
    }
    const double y0 = 0.5 * (lo + hi);
    double z = 0.0;
    // A strip crossed by the axis is split there and both parts count as positive. With width 2,
    // height 0 to 1 and the axis at 0.4, it adds 2 x (0.08 + 0.18) = 0.52.
    for (std::size_t k = 0; k < strips.size(); ++k) {
        const Strip& s = strips[k];
        const double w = widths[k];
        if (s.y1 <= y0)
            z += w * (s.y1 - s.y0) * (y0 - 0.5 * (s.y0 + s.y1));
        else if (s.y0 >= y0)
            z += w * (s.y1 - s.y0) * (0.5 * (s.y0 + s.y1) - y0);
        else
            z += w * (0.5 * (y0 - s.y0) * (y0 - s.y0) + 0.5 * (s.y1 - y0) * (s.y1 - y0));
    }
    return z;
}

inline Properties Integrate(const Shape& shape, int perBand = 400)
{
    const std::vector<Strip> strips = Strips(shape, perBand);
    // Sums are taken about the origin and named by the coordinate integrated: mx is the sum of x
    // dA, not a moment about the x axis, and so xx leads to iy and yy to ix.
    double a = 0, mx = 0, my = 0, xx = 0, yy = 0, xy = 0;
    for (const Strip& s : strips) {
        const double dy = s.y1 - s.y0;
        const double y = 0.5 * (s.y0 + s.y1);
        for (const Interval& i : s.x) {
            const double w = i.b - i.a;
            const double firstX = 0.5 * (i.b * i.b - i.a * i.a);
            a += w * dy;
            mx += firstX * dy;
            my += y * w * dy;
            xx += (i.b * i.b * i.b - i.a * i.a * i.a) / 3.0 * dy;
            // The dy x dy / 12 term is the strip's own moment about its mid-height. It makes
            // rectangles exact at any strip count: one unit strip from 0 to 1 gives 1/4 + 1/12 =
            // 1/3.
            yy += (y * y + dy * dy / 12.0) * w * dy;
            xy += y * firstX * dy;
        }
    }
    Properties p;
    p.area = a;
    // A shape with no area divides zero by zero here, so its centroid and central moments are NaN
    // while zx is zero.
    p.xBar = mx / a;
    p.yBar = my / a;
    // The parallel axis theorem moves the moments from the origin to the centroid, so the shape
    // may be placed anywhere.
    p.ix = yy - a * p.yBar * p.yBar;
    p.iy = xx - a * p.xBar * p.xBar;
    p.ixy = xy - a * p.xBar * p.yBar;
    p.zx = strips.empty() ? 0.0 : PlasticModulusX(strips, a);
    return p;
}

// Plastic modulus about the vertical equal-area axis.
inline double PlasticModulusY(const Shape& shape, int perBand = 400)
{
    return Integrate(shape.Mirrored(), perBand).zx;
}

} // namespace strip
