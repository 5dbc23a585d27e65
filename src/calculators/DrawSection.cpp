/*
 * Turns a section into a display list: its title, then either its error lines or a hatched outline
 * with its axes. Draw creates a SectionPainter for one drawing, and DrawShape picks the method for
 * the shape number. That method has DrawErrors bring the results up to date, has Frame set centre
 * and scale, and converts inches with P, which divides by that scale and so must come after Frame.
 * The geometry waits in shape_ until Finish releases it, so a coordinate out of range leaves the
 * title without a half-drawn section.
 */
#include "calculators/DrawSection.h"

#include "calculators/CalcSectionProperties.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

using Ring = std::vector<DevicePoint>;

// Indexed by shape number, so the order must follow the SectionShape values.
const char* const kTitles[kSectionShapeCount] = {
    "Single Angle",      "Double Angle", "Wide Flange", "Structural Tee",       "Structural Tube",  "Pipe",
    "Rectangle",         "Channel",      "90 Degree Bent Plate", "2 Angle Cruciform", "4 Angle Cruciform",
};

// Twice the signed area; positive for a ring that runs clockwise on the device
// (y downward).
long long SignedArea2(const Ring& ring)
{
    // Summed in 64 bits because products of device coordinates can exceed an int. The ring (0,0),
    // (10,0), (10,5), (0,5) gives 100, twice its area of 50, and positive because it runs
    // clockwise with y downward.
    long long sum = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const DevicePoint& a = ring[i];
        const DevicePoint& b = ring[(i + 1) % ring.size()];
        sum += static_cast<long long>(a.x) * b.y - static_cast<long long>(b.x) * a.y;
    }
    return sum;
}

void Orient(Ring& ring, bool clockwise)
{
    const long long area = SignedArea2(ring);
    // A ring of zero area has no direction and stays as it is.
    if (area != 0 && (area > 0) != clockwise) std::reverse(ring.begin(), ring.end());
}

void Add(Ring& ring, int x, int y)
{
    const DevicePoint p{x, y};
    // Rounding often puts neighbouring points on the same unit; dropping the repeat avoids edges
    // of no length. The last point is not compared with the first here.
    if (ring.empty() || !(ring.back() == p)) ring.push_back(p);
}

// Points of an arc about (cx, cy), from angle a0 to a1 (degrees, counted
// counter-clockwise as seen on the device, 0 pointing right), end points
// included, rounded to whole units.
void AddArc(Ring& ring, double cx, double cy, double rx, double ry, double a0, double a1)
{
    const double radius = std::max(std::fabs(rx), std::fabs(ry));
    // One step per unit of radius over a half turn: a quarter of radius 40 takes 40 * 90 / 180 =
    // 20 steps. The lower limit keeps the division by steps valid for radius 0, where Add then
    // reduces the arc to a single point.
    const int steps = std::clamp(static_cast<int>(std::ceil(radius * std::fabs(a1 - a0) / 180.0)), 1, 90);
    for (int i = 0; i <= steps; ++i) {
        const double a = (a0 + (a1 - a0) * i / steps) * 3.14159265358979323846 / 180.0;
        // The sine is subtracted because y grows downward, which puts 90 degrees at the top.
        Add(ring, static_cast<int>(std::lround(cx + rx * std::cos(a))), static_cast<int>(std::lround(cy - ry * std::sin(a))));
    }
}

Ring RectRing(int l, int t, int r, int b)
{
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return {{l, t}, {r, t}, {r, b}, {l, b}};
}

// A rectangle with rounded corners whose corner ellipse is ew by eh, clamped
// to the rectangle as the region routines do.
Ring RoundRectRing(int l, int t, int r, int b, int ew, int eh)
{
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // The sizes passed in are full ellipse diameters, so half of the clamped size is the corner
    // radius. A corner wider than the rectangle shrinks until the two arcs of a side meet.
    const double rx = std::min(std::abs(ew), r - l) * 0.5;
    const double ry = std::min(std::abs(eh), b - t) * 0.5;
    Ring ring;
    // The corners follow clockwise from the upper right. No side is added explicitly: each one is
    // the edge between the end of one arc and the start of the next, and the top side is the edge
    // that closes the ring.
    AddArc(ring, r - rx, t + ry, rx, ry, 90, 0);
    AddArc(ring, r - rx, b - ry, rx, ry, 0, -90);
    AddArc(ring, l + rx, b - ry, rx, ry, -90, -180);
    AddArc(ring, l + rx, t + ry, rx, ry, -180, -270);
    return ring;
}

Ring CircleRing(int cx, int cy, int radius)
{
    Ring ring;
    // The falling angle runs clockwise and returns to its start; that repeated point is removed
    // because rings close themselves.
    AddArc(ring, cx, cy, radius, radius, 0, -360);
    if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    return ring;
}

// One angle with its heel at (hx, hy): the horizontal leg runs lh units in
// direction dx (+1 right, -1 left), the vertical leg lv units in direction dy
// (+1 down, -1 up), both t thick; a concave fillet of radius f fills the
// inside corner when f > 0.
Ring AngleRing(int hx, int hy, int dx, int dy, int lh, int lv, int t, int f)
{
    // The ring runs clockwise when dx and dy have the same sign and counter-clockwise otherwise.
    // Callers need not care, since FillSection orients every ring it keeps.
    Ring ring;
    Add(ring, hx, hy);
    Add(ring, hx + dx * lh, hy);
    Add(ring, hx + dx * lh, hy + dy * t);
    if (f > 0) {
        // Centre of the fillet's circle, f beyond the inside corner along both legs.
        const double cx = hx + dx * (t + f);
        const double cy = hy + dy * (t + f);
        // The arc goes from the inner face of the horizontal leg to that of the vertical leg. With
        // the heel at (0,0), dx 1, dy -1, t 4 and f 6, the centre is (10,-10) and the arc runs
        // from (10,-4) to (4,-10).
        for (int i = 0; i <= 16; ++i) {
            const double phi = i * (3.14159265358979323846 / 2.0) / 16.0;
            Add(ring, static_cast<int>(std::lround(cx - dx * f * std::sin(phi))),
                static_cast<int>(std::lround(cy - dy * f * std::cos(phi))));
        }
    } else {
        Add(ring, hx + dx * t, hy + dy * t);
    }
    Add(ring, hx + dx * t, hy + dy * lv);
    Add(ring, hx, hy + dy * lv);
    return ring;
}

// Serves a single drawing: usable_ is never set back to true and shape_ is never emptied. It keeps
// references to the section and the output list, so both must outlive it. The section is not const
// because drawing may trigger its calculation.
class SectionPainter {
public:
    SectionPainter(CCalcSectionProperties& section, const DeviceRect& rect, const SectionTextMetrics& metrics,
                   bool printing, DeviceDrawing& out)
        : s_(section), rect_(rect), metrics_(metrics), printing_(printing), out_(out)
    {
    }

    void DrawShape();

private:
    // Goes straight to the output and not through shape_, so titles and error lines appear even
    // when the geometry is dropped.
    void Text(int x, int y, const std::string& text) { out_.items.push_back(DeviceText{{x, y}, text}); }
    int DrawErrors();
    bool Frame(double vertical, double horizontal);
    // Inches to device units with the drawing's scale; marks the drawing
    // unusable when the value does not fit.
    int P(double inches);
    void FillSection(std::vector<Ring> outlines, std::vector<Ring> holes);
    void DrawAxis(DevicePoint start, DevicePoint end, const std::string& label);
    void VerticalAxis(int x) { DrawAxis({x, rect_.top}, {x, rect_.bottom}, "Y"); }
    void HorizontalAxis(int y) { DrawAxis({rect_.left, y}, {rect_.right, y}, "X"); }
    void ZAxis(int xc, int yc);
    void Finish();

    void SingleAngle();
    void DoubleAngle();
    void WideFlange();
    void StructuralTee();
    void StructuralTube();
    void Pipe();
    void Rectangle();
    void Channel();
    void BentPlate();
    void Cruciform(bool four);

    CCalcSectionProperties& s_;
    DeviceRect rect_;
    SectionTextMetrics metrics_;
    bool printing_;
    DeviceDrawing& out_;
    // The section's items are collected here and kept only when every
    // coordinate was representable.
    DeviceDrawing shape_;
    bool usable_ = true;
    // Inches per device unit, so a larger value makes a smaller picture.
    double scale_ = 1.0;
    int cx_ = 0, cy_ = 0, w_ = 0, h_ = 0;
};

int SectionPainter::DrawErrors()
{
    // Must run before any property is read, because the caller may have changed dimensions since
    // the last calculation. The shape methods stop when the returned count is above zero.
    if (s_.NeedsCalculation) s_.CalculateProperties();
    const int n = static_cast<int>(s_.ErrorLines.size());
    int y = rect_.top + 2 * metrics_.lineHeight;
    for (const std::string& line : s_.ErrorLines) {
        Text(rect_.left, y, line);
        y += metrics_.lineHeight;
    }
    return n;
}

// The inset rectangle, its centre and the scale that fits the shape's
// extents. False when the extents or the rectangle leave no usable scale: the
// drawing then shows its title alone.
bool SectionPainter::Frame(double vertical, double horizontal)
{
    // One margin, a tenth of the width, is used on all four sides: a 400 by 300 rectangle leaves
    // 320 by 220.
    const int m = static_cast<int>(std::trunc(0.1 * (rect_.right - rect_.left)));
    const DeviceRect r{rect_.left + m, rect_.top + m, rect_.right - m, rect_.bottom - m};
    cx_ = static_cast<int>(std::trunc(0.5 * (r.left + r.right)));
    cy_ = static_cast<int>(std::trunc(0.5 * (r.top + r.bottom)));
    w_ = r.right - r.left;
    h_ = r.bottom - r.top;
    if (w_ <= 0 || h_ <= 0) return false;
    // The larger ratio wins so that both directions fit. In 320 by 220, a shape 10 inches high and
    // 8 wide compares 10/220 with 8/320 and takes the first, which makes it about 220 units high
    // and 176 wide.
    scale_ = std::max(vertical / h_, horizontal / w_);
    return std::isfinite(scale_) && scale_ > 0.0;
}

int SectionPainter::P(double inches)
{
    int units = 0;
    // Callers go on with whatever number they get; only Finish looks at the flag, so single
    // conversions need no check.
    if (!ToDeviceUnits(inches / scale_, units)) usable_ = false;
    return units;
}

void SectionPainter::FillSection(std::vector<Ring> outlines, std::vector<Ring> holes)
{
    DeviceRegion region;
    for (Ring& ring : outlines) {
        // Fewer than three points enclose no area, which happens when a small shape collapses in
        // Add.
        if (ring.size() < 3) continue;
        Orient(ring, true);
        region.rings.push_back(std::move(ring));
    }
    for (Ring& ring : holes) {
        if (ring.size() < 3) continue;
        // Running against the outline makes the winding number zero inside the hole, so the
        // nonzero rule leaves it unhatched. Outlines that overlap each other stay filled, as they
        // all run the same way.
        Orient(ring, false);
        region.rings.push_back(std::move(ring));
    }
    if (region.rings.empty()) return;
    region.fill = DeviceFillStyle::ForwardDiagonalHatch;
    region.fillColour = kSectionHatchColour;
    region.frameColour = kSectionHatchColour;
    region.frameWidth = printing_ ? 2 : 1;
    shape_.items.push_back(std::move(region));
}

void SectionPainter::DrawAxis(DevicePoint start, DevicePoint end, const std::string& label)
{
    shape_.items.push_back(DeviceLine{start, end});
    // The label decides the placement. Y stands one unit right of the line, inside both its ends.
    // Other labels stand above the line, the first starting at the start point and the second
    // finishing at the end point, so they do not run past the sides.
    if (label == "Y") {
        shape_.items.push_back(DeviceText{{start.x + 1, start.y}, label, false, false, true});
        shape_.items.push_back(DeviceText{{end.x + 1, end.y}, label, false, true, true});
    } else {
        shape_.items.push_back(DeviceText{start, label, false, true, true});
        shape_.items.push_back(DeviceText{end, label, true, true, true});
    }
}

// The minor principal axis through the centroid (xc, yc), Alpha from the
// vertical, from upper left to lower right; its ends stay clear of the title
// and one text size inside the rectangle.
void SectionPainter::ZAxis(int xc, int yc)
{
    if (s_.NeedsCalculation) s_.CalculateProperties();
    // Sideways run per unit of drop. The upper end is tried at the left edge and moved to the top
    // limit if it lies too high; the lower end is tried at the bottom and moved to the right edge
    // if it lies too far out. In a 400 by 400 rectangle at the origin, with centroid (100,200),
    // slope 0.5, zw 10 and zh 15, the first try (10,20) becomes (15,30), and the lower end is
    // (192,385).
    const double t = std::tan(s_.Alpha);
    const double zw = metrics_.zWidth;
    const double zh = metrics_.zHeight;
    double x0, y0, x1, y1;
    if (std::isfinite(t) && t > 0.0) {
        x0 = rect_.left + zw;
        y0 = yc - std::trunc((xc - x0) / t);
        if (y0 < rect_.top + 2 * zh) {
            y0 = rect_.top + 2 * zh;
            x0 = xc - std::trunc((yc - y0) * t);
        }
        y1 = rect_.bottom - zh;
        x1 = xc + std::trunc((y1 - yc) * t);
        if (x1 > rect_.right - zw) {
            x1 = rect_.right - zw;
            y1 = yc + std::trunc((x1 - xc) / t);
        }
    } else {
        // No slope to follow: the axis stands vertical, the limit of the
        // general case as the angle goes to zero.
        x0 = x1 = xc;
        y0 = rect_.top + 2 * zh;
        y1 = rect_.bottom - zh;
    }
    int ix0, iy0, ix1, iy1;
    // An end that cannot be represented drops this axis only; usable_ stays as it was.
    if (!ToDeviceUnits(x0, ix0) || !ToDeviceUnits(y0, iy0) || !ToDeviceUnits(x1, ix1) || !ToDeviceUnits(y1, iy1)) return;
    DrawAxis({ix0, iy0}, {ix1, iy1}, "Z");
}

void SectionPainter::Finish()
{
    // Each shape method calls this last, as items added to shape_ afterwards would not reach the
    // output.
    if (!usable_) return;
    for (DeviceItem& item : shape_.items) out_.items.push_back(std::move(item));
}

void SectionPainter::DrawShape()
{
    switch (s_.ShapeType) {
    case SectionSingleAngle: SingleAngle(); break;
    case SectionDoubleAngle: DoubleAngle(); break;
    case SectionWideFlange: WideFlange(); break;
    case SectionStructuralTee: StructuralTee(); break;
    case SectionStructuralTube: StructuralTube(); break;
    case SectionPipe: Pipe(); break;
    case SectionRectangle: Rectangle(); break;
    case SectionChannel: Channel(); break;
    case SectionBentPlate: BentPlate(); break;
    case SectionTwoAngleCruciform: Cruciform(false); break;
    case SectionFourAngleCruciform: Cruciform(true); break;
    default: Text(rect_.left, rect_.top, "Section not selected"); break;
    }
}

void SectionPainter::SingleAngle()
{
    Text(rect_.left, rect_.top, kTitles[SectionSingleAngle]);
    // The order of the condition matters: Frame is reached only after DrawErrors has calculated
    // and found no errors.
    if (DrawErrors() > 0 || !Frame(s_.Leg1, s_.Leg2)) return;
    // Halving first and doubling later keeps the outline symmetric about the centre; a leg of 221
    // units is drawn as 220.
    const int hV = P(s_.Leg1) / 2, hH = P(s_.Leg2) / 2;
    const int t = P(s_.Th), f = P(s_.Fillet);
    const int left = cx_ - hH, right = cx_ + hH, bottom = cy_ + hV;
    FillSection({AngleRing(left, bottom, 1, -1, right - left, 2 * hV, t, f)}, {});
    // Here Cgx counts from the back of the vertical leg and Cgy upward from the heel, hence the
    // subtraction.
    const int xc = left + P(s_.Cgx);
    const int yc = bottom - P(s_.Cgy);
    VerticalAxis(xc);
    HorizontalAxis(yc);
    ZAxis(xc, yc);
    Finish();
}

void SectionPainter::DoubleAngle()
{
    Text(rect_.left, rect_.top, kTitles[SectionDoubleAngle]);
    if (DrawErrors() > 0 || !Frame(s_.Leg1, 2.0 * s_.Leg2 + s_.Spacing)) return;
    const int hV = P(s_.Leg1) / 2, hS = P(s_.Spacing) / 2, l2 = P(s_.Leg2);
    const int t = P(s_.Th), f = P(s_.Fillet);
    // The backs of the vertical legs face each other across the spacing, with the horizontal legs
    // at the top pointing outward. Cgy is therefore laid off downward from the top, unlike in the
    // single angle.
    const int xL = cx_ - hS, xR = cx_ + hS, top = cy_ - hV;
    FillSection({AngleRing(xL, top, -1, 1, l2, 2 * hV, t, f), AngleRing(xR, top, 1, 1, l2, 2 * hV, t, f)}, {});
    VerticalAxis(cx_);
    HorizontalAxis(top + P(s_.Cgy));
    Finish();
}

void SectionPainter::WideFlange()
{
    Text(rect_.left, rect_.top, kTitles[SectionWideFlange]);
    // The extra two inches leave about an inch of room on each side along the direction that
    // governs the scale.
    if (DrawErrors() > 0 || !Frame(s_.D + 2.0, s_.Bf + 2.0)) return;
    const int hD = P(s_.D) / 2, hB = P(s_.Bf) / 2, tf = P(s_.Tf), hw = P(s_.Tw) / 2;
    const int top = cy_ - hD, bottom = cy_ + hD, l = cx_ - hB, r = cx_ + hB;
    FillSection({{{l, top},
                  {r, top},
                  {r, top + tf},
                  {cx_ + hw, top + tf},
                  {cx_ + hw, bottom - tf},
                  {r, bottom - tf},
                  {r, bottom},
                  {l, bottom},
                  {l, bottom - tf},
                  {cx_ - hw, bottom - tf},
                  {cx_ - hw, top + tf},
                  {l, top + tf}}},
                {});
    VerticalAxis(cx_);
    HorizontalAxis(cy_);
    Finish();
}

void SectionPainter::StructuralTee()
{
    Text(rect_.left, rect_.top, kTitles[SectionStructuralTee]);
    if (DrawErrors() > 0 || !Frame(s_.D, s_.Bf)) return;
    const int hD = P(s_.D) / 2, hB = P(s_.Bf) / 2, tf = P(s_.Tf), hw = P(s_.Tw) / 2;
    const int top = cy_ - hD, bottom = cy_ + hD;
    // Clockwise from the upper left, flange on top; the centroid below is measured down from the
    // flange's outer face.
    FillSection({{{cx_ - hB, top},
                  {cx_ + hB, top},
                  {cx_ + hB, top + tf},
                  {cx_ + hw, top + tf},
                  {cx_ + hw, bottom},
                  {cx_ - hw, bottom},
                  {cx_ - hw, top + tf},
                  {cx_ - hB, top + tf}}},
                {});
    VerticalAxis(cx_);
    HorizontalAxis(top + P(s_.Cgy));
    Finish();
}

void SectionPainter::StructuralTube()
{
    Text(rect_.left, rect_.top, kTitles[SectionStructuralTube]);
    if (DrawErrors() > 0 || !Frame(s_.A, s_.B)) return;
    const int hA = P(s_.A) / 2, hB = P(s_.B) / 2, t = P(s_.Th);
    // A wall of no thickness leaves nothing to hatch.
    if (t > 0) {
        std::vector<Ring> holes;
        // Without this test, inner faces that meet or cross would be swapped by RoundRectRing and
        // cut a false hole; such a tube is drawn solid.
        if (hB - t > -hB + t && hA - t > -hA + t)
            holes.push_back(RoundRectRing(cx_ - hB + t, cy_ - hA + t, cx_ + hB - t, cy_ + hA - t, 2 * t, 2 * t));
        // Diameters of 4t outside and 2t inside give corner radii of 2t and t about the same
        // centre, so the wall keeps its thickness round the corner.
        FillSection({RoundRectRing(cx_ - hB, cy_ - hA, cx_ + hB, cy_ + hA, 4 * t, 4 * t)}, std::move(holes));
    }
    VerticalAxis(cx_);
    HorizontalAxis(cy_);
    Finish();
}

// The pipe has no scale: its outer circle spans the smaller side of the inset
// rectangle and the inner one is D2/D1 of it.
void SectionPainter::Pipe()
{
    Text(rect_.left, rect_.top, kTitles[SectionPipe]);
    if (DrawErrors() > 0) return;
    // Called only for the centre and the inset size. Zero extents make it return false, which is
    // ignored, and leave no scale, so P must not be used in this method.
    Frame(0.0, 0.0);
    const int d = std::min(w_, h_);
    int inner = 0;
    // With d 200, D1 10 and D2 9 the inner diameter is 180, so the radii are 100 and 90. A
    // quotient that is not finite ends the drawing at its title.
    if (d <= 0 || !ToDeviceUnits(d * s_.D2 / s_.D1, inner)) return;
    const int outerRadius = d / 2;
    const int innerRadius = std::abs(inner / 2);
    // The ring between the two circles, whichever is larger.
    const int big = std::max(outerRadius, innerRadius), small = std::min(outerRadius, innerRadius);
    if (big > small) {
        std::vector<Ring> holes;
        if (small > 0) holes.push_back(CircleRing(cx_, cy_, small));
        FillSection({CircleRing(cx_, cy_, big)}, std::move(holes));
    }
    VerticalAxis(cx_);
    HorizontalAxis(cy_);
    Finish();
}

void SectionPainter::Rectangle()
{
    Text(rect_.left, rect_.top, kTitles[SectionRectangle]);
    if (DrawErrors() > 0 || !Frame(s_.A, s_.B)) return;
    const int hA = P(s_.A) / 2, hB = P(s_.B) / 2;
    // A side that rounds to nothing leaves no area to hatch, but the axes are still drawn.
    if (hA != 0 && hB != 0) FillSection({RectRing(cx_ - hB, cy_ - hA, cx_ + hB, cy_ + hA)}, {});
    VerticalAxis(cx_);
    HorizontalAxis(cy_);
    Finish();
}

void SectionPainter::Channel()
{
    Text(rect_.left, rect_.top, kTitles[SectionChannel]);
    if (DrawErrors() > 0 || !Frame(s_.D, s_.Bf)) return;
    // The web thickness is not halved, because the web is laid off from the left edge and not
    // about the centre. Cgx is measured from that same edge.
    const int hD = P(s_.D) / 2, hB = P(s_.Bf) / 2, tf = P(s_.Tf), tw = P(s_.Tw);
    const int left = cx_ - hB, right = cx_ + hB, top = cy_ - hD, bottom = cy_ + hD;
    FillSection({{{left, top},
                  {right, top},
                  {right, top + tf},
                  {left + tw, top + tf},
                  {left + tw, bottom - tf},
                  {right, bottom - tf},
                  {right, bottom},
                  {left, bottom}}},
                {});
    VerticalAxis(left + P(s_.Cgx));
    HorizontalAxis(cy_);
    Finish();
}

// Its error lines stand without the title.
void SectionPainter::BentPlate()
{
    if (DrawErrors() > 0) return;
    Text(rect_.left, rect_.top, kTitles[SectionBentPlate]);
    if (!Frame(s_.Leg1, s_.Leg1)) return;
    // A negative radius counts as a sharp bend, where the inner arc shrinks to one point.
    const int hL = P(s_.Leg1) / 2, t = P(s_.Th), r = std::max(P(s_.Radius), 0);
    const int left = cx_ - hL, right = cx_ + hL, top = cy_ - hL, bottom = cy_ + hL;
    // The legs and the lower left quarter of the ring about the bend's centre.
    const double bx = left + t + r, by = bottom - t - r;
    Ring ring;
    Add(ring, left, top);
    Add(ring, left + t, top);
    AddArc(ring, bx, by, r, r, 180, 270);
    Add(ring, right, bottom - t);
    Add(ring, right, bottom);
    AddArc(ring, bx, by, t + r, t + r, 270, 180);
    FillSection({std::move(ring)}, {});
    const int xc = left + P(s_.Cgx);
    const int yc = bottom - P(s_.Cgy);
    VerticalAxis(xc);
    HorizontalAxis(yc);
    ZAxis(xc, yc);
    Finish();
}

void SectionPainter::Cruciform(bool four)
{
    Text(rect_.left, rect_.top, kTitles[four ? SectionFourAngleCruciform : SectionTwoAngleCruciform]);
    const double extent = 2.0 * s_.Leg1 + s_.Spacing;
    if (DrawErrors() > 0 || !Frame(extent, extent)) return;
    const int l = P(s_.Leg1), hS = P(s_.Spacing) / 2, t = P(s_.Th), f = P(s_.Fillet);
    // The four heels sit at the corners of a square as wide as the spacing, and the legs point
    // away from it. Two angles fill only the diagonal pair, upper right and lower left.
    const int xL = cx_ - hS, xR = cx_ + hS, yT = cy_ - hS, yB = cy_ + hS;
    std::vector<Ring> angles;
    angles.push_back(AngleRing(xR, yT, 1, -1, l, l, t, f));  // upper right
    if (four) angles.push_back(AngleRing(xR, yB, 1, 1, l, l, t, f));  // lower right
    if (four) angles.push_back(AngleRing(xL, yT, -1, -1, l, l, t, f));  // upper left
    angles.push_back(AngleRing(xL, yB, -1, 1, l, l, t, f));  // lower left
    FillSection(std::move(angles), {});
    VerticalAxis(cx_);
    HorizontalAxis(cy_);
    Finish();
}

} // namespace

const char* CDrawSection::Title(int shapeType)
{
    // A number outside the table gives an empty title instead of a read past its end.
    return shapeType >= 0 && shapeType < kSectionShapeCount ? kTitles[shapeType] : "";
}

DeviceDrawing CDrawSection::Draw(CCalcSectionProperties& section, const DeviceRect& rect,
                                 const SectionTextMetrics& metrics, bool printing)
{
    DeviceDrawing drawing;
    // On paper no ground is laid down, so whatever the page already holds under the rectangle is
    // not covered by a fill.
    if (!printing) drawing.items.push_back(DeviceFill{rect, kDeviceWhite});
    SectionPainter(section, rect, metrics, printing, drawing).DrawShape();
    return drawing;
}
