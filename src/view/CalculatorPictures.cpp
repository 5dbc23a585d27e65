/*
 * Draws labelled sketches of steel cross-sections, of a V-shaped pair of members with its loads
 * and of a plate with a fracture path, and hands out the one an id asks for. Each drawing function
 * fills its own Sketch with shapes, dimensions and leaders and returns the finished picture, so
 * calls share no state. Coordinates are fixed units in a field of about 200 by 200 with y growing
 * downwards, so an angle of 90 points down and 270 up. The proportions are fixed too and follow no
 * entered values.
 */
#include "view/CalculatorPictures.h"

#include "view/PictureSketch.h"

#include <cmath>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using namespace picture_sketch;

// An angle whose heel is at (hx, hy), its legs running by (lx, 0) and (0, ly)
// (signs give the directions), t thick, with a fillet of radius f in the
// inner corner.
std::vector<DevicePoint> AngleRing(int hx, int hy, int lx, int ly, int t, int f)
{
    // Both legs must be longer than t + f, or the fillet would start beyond a leg's end. A length
    // of zero would count as negative.
    const int sx = lx > 0 ? 1 : -1, sy = ly > 0 ? 1 : -1;
    std::vector<DevicePoint> ring{{hx, hy}, {hx + lx, hy}, {hx + lx, hy + sy * t}};
    // Inner corner at (hx + sx t, hy + sy t); the fillet's centre lies f further along both legs.
    const double cx = hx + sx * (t + f), cy = hy + sy * (t + f);
    // For the single angle (heel 60, 170; legs 100 and -140; t 14, f 10) the centre is (84, 146),
    // and the arc goes from 90, at (84, 156), to 180, at (74, 146).
    const double a0 = sy > 0 ? 270 : 90;   // the point on the horizontal leg's inside
    const double a1 = sx > 0 ? 180 : 0;    // the point on the vertical leg's inside
    ring.push_back({hx + sx * (t + f), hy + sy * t});
    // Arc from the horizontal leg's inside to the vertical leg's, the short way.
    double to = a1;
    if (to - a0 > 180) to -= 360;
    // Needed for legs running left and down: from 270 to 0 the arc would sweep three quarters of a
    // circle, so 0 becomes 360 and the sweep a quarter.
    if (a0 - to > 180) to += 360;
    Sketch::Arc(ring, cx, cy, f, a0, to);
    ring.push_back({hx + sx * t, hy + ly});
    ring.push_back({hx, hy + ly});
    return ring;
}

ProgramPicture SingleAngle()
{
    Sketch s;
    s.Steel(AngleRing(60, 170, 100, -140, 14, 10));
    s.Dimension(40, 30, 40, 170, "Leg1", -14, 0);
    s.Dimension(60, 186, 160, 186, "Leg2", 0, 8);
    s.Dimension(60, 20, 74, 20, "Th", 22, 0);
    s.Leader(120, 110, 80, 152, "Fillet");
    return s.Done();
}

ProgramPicture DoubleAngle()
{
    Sketch s;
    // The negative first leg mirrors this angle. The heels at x 92 and 108 leave the 16 units
    // marked as Spacing.
    s.Steel(AngleRing(92, 42, -72, 128, 12, 8));
    s.Steel(AngleRing(108, 42, 72, 128, 12, 8));
    s.Dimension(10, 42, 10, 170, "Leg1", 12, 40);
    s.Dimension(108, 26, 180, 26, "Leg2", 0, -10);
    s.Dimension(92, 186, 108, 186, "Spacing", 40, 0);
    s.Leader(150, 110, 120, 56, "Th");
    s.Leader(150, 150, 125, 62, "Fillet");
    return s.Done();
}

ProgramPicture WideFlange()
{
    Sketch s;
    s.SteelRect(40, 30, 160, 42);
    s.SteelRect(94, 42, 106, 158);
    s.SteelRect(40, 158, 160, 170);
    s.Dimension(22, 30, 22, 170, "D", -10, 0);
    s.Dimension(40, 186, 160, 186, "Bf", 0, 8);
    s.Dimension(175, 30, 175, 42, "Tf", 14, 12);
    s.Leader(140, 100, 106, 100, "Tw");
    return s.Done();
}

ProgramPicture StructuralTee()
{
    Sketch s;
    s.SteelRect(40, 30, 160, 42);
    s.SteelRect(94, 42, 106, 170);
    s.Dimension(22, 30, 22, 170, "D", -10, 0);
    s.Dimension(40, 186, 160, 186, "Bf", 0, 8);
    // The flange is at the top but its width is marked at the bottom, so dotted lines carry its
    // edges down.
    s.Line(40, 42, 40, 192, kDimension, kPenDot);
    s.Line(160, 42, 160, 192, kDimension, kPenDot);
    s.Dimension(175, 30, 175, 42, "Tf", 14, 12);
    s.Leader(140, 110, 106, 110, "Tw");
    return s.Done();
}

ProgramPicture StructuralTube()
{
    Sketch s;
    std::vector<DevicePoint> outer;
    // Each arc rounds one corner, and joining the arcs' ends gives the straight sides: 58 - 18
    // puts the left one at x 40.
    Sketch::Arc(outer, 58, 48, 18, 180, 270);
    Sketch::Arc(outer, 142, 48, 18, 270, 360);
    Sketch::Arc(outer, 142, 152, 18, 0, 90);
    Sketch::Arc(outer, 58, 152, 18, 90, 180);
    s.Steel(outer);
    // The inside, 12 units in from the outside.
    std::vector<DevicePoint> hole;
    Sketch::Arc(hole, 58, 48, 6, 180, 270);
    Sketch::Arc(hole, 142, 48, 6, 270, 360);
    Sketch::Arc(hole, 142, 152, 6, 0, 90);
    Sketch::Arc(hole, 58, 152, 6, 90, 180);
    // Painted after the outer shape so that white covers the steel. The corners share the outer
    // centres, with radius 18 - 12 = 6, which keeps the wall even round the bends.
    s.Steel(hole, kDeviceWhite);
    s.Dimension(22, 30, 22, 170, "A", -10, 0);
    s.Dimension(40, 186, 160, 186, "B", 0, 8);
    s.Leader(100, 100, 148, 100, "Th");
    return s.Done();
}

ProgramPicture Pipe()
{
    Sketch s;
    s.SteelCircle(100, 95, 70);
    // The white disc has to come second to leave a ring. Radii 70 and 56 about x 100 give the ends
    // of D1 (30 and 170) and D2 (44 and 156).
    s.SteelCircle(100, 95, 56, kDeviceWhite);
    s.Dimension(30, 186, 170, 186, "D1", 0, 8);
    s.Line(30, 95, 30, 192, kDimension, kPenDot);
    s.Line(170, 95, 170, 192, kDimension, kPenDot);
    s.Dimension(44, 95, 156, 95, "D2", 0, -10);
    return s.Done();
}

ProgramPicture Rectangle()
{
    Sketch s;
    s.SteelRect(55, 30, 145, 170);
    s.Dimension(35, 30, 35, 170, "A", -12, 0);
    s.Dimension(55, 186, 145, 186, "B", 0, 8);
    return s.Done();
}

ProgramPicture Channel()
{
    Sketch s;
    s.Steel({{50, 30}, {150, 30}, {150, 42}, {62, 42}, {62, 158}, {150, 158}, {150, 170}, {50, 170}});
    s.Dimension(30, 30, 30, 170, "D", -10, 0);
    s.Dimension(50, 186, 150, 186, "Bf", 0, 8);
    s.Dimension(166, 30, 166, 42, "Tf", 14, 12);
    s.Leader(110, 100, 62, 100, "Tw");
    return s.Done();
}

ProgramPicture BentPlate()
{
    Sketch s;
    std::vector<DevicePoint> ring{{50, 30}, {62, 30}, {62, 138}};
    Sketch::Arc(ring, 82, 138, 20, 180, 90);
    ring.push_back({170, 158});
    ring.push_back({170, 170});
    // The outside of the bend shares the inside's centre, at radius 20 + 12 = 32, and runs the
    // opposite way so that the outline continues round to x 50.
    Sketch::Arc(ring, 82, 138, 32, 90, 180);
    s.Steel(ring);
    s.Dimension(30, 30, 30, 170, "Leg1", -12, 0);
    s.Dimension(50, 186, 170, 186, "Leg1", 0, 8);
    s.Dimension(50, 20, 62, 20, "Th", 22, 0);
    s.Leader(130, 100, 90, 138, "Radius");
    return s.Done();
}

// The cruciforms: angles with their heels at the corners of the central gap.
ProgramPicture Cruciform(bool four)
{
    Sketch s;
    // gap is half the clear distance: the heels lie at 92 and 108, 16 apart.
    const int gap = 8, leg = 72, t = 11, f = 7;
    const int xL = 100 - gap, xR = 100 + gap, yT = 100 - gap, yB = 100 + gap;
    // These two stand diagonally opposite, at the upper right and lower left; four fills the other
    // two corners.
    s.Steel(AngleRing(xR, yT, leg, -leg, t, f));
    s.Steel(AngleRing(xL, yB, -leg, leg, t, f));
    if (four) {
        s.Steel(AngleRing(xL, yT, -leg, -leg, t, f));
        s.Steel(AngleRing(xR, yB, leg, leg, t, f));
    }
    s.Dimension(190, yT - leg, 190, yT, "Leg1", -2, -44);
    s.Dimension(xL, 194, xR, 194, "Spacing", 38, 0);
    s.Line(xL, yB, xL, 196, kDimension, kPenDot);
    s.Line(xR, yT, xR, 196, kDimension, kPenDot);
    if (four) {
        s.Leader(40, 40, xL - t / 2, 40, "Th");
        s.Leader(45, 68, xL - t - 3, yT - t - 3, "Fillet");
    } else {
        // With two angles the upper left corner is empty, so the leaders go to the upper right
        // one: 108 + 5 = 113 lies inside its 11-unit leg.
        s.Leader(50, 40, xR + t / 2, 40, "Th");
        s.Leader(55, 68, xR + t + 3, yT - t - 3, "Fillet");
    }
    return s.Done();
}

ProgramPicture VString()
{
    Sketch s;
    const DevicePoint j1{25, 45}, j2{150, 45}, apex{105, 130};
    s.Line(15, 45, 175, 45, kDeviceBlack, kPenDot);
    s.Line(j1.x, j1.y, apex.x, apex.y);
    s.Line(j2.x, j2.y, apex.x, apex.y);
    // The angle between the vertical below joint 2 and its leg.
    s.Line(j2.x, j2.y, j2.x, apex.y, kDimension, kPenDot);
    std::vector<DevicePoint> arc;
    // Joint 2 to the apex is (-45, 85), about 118 degrees; starting at 90, straight down, the arc
    // spans the 28 degrees between the vertical and the leg.
    const double legAngle = std::atan2(apex.y - j2.y, apex.x - j2.x) * 180.0 / kPi;
    Sketch::Arc(arc, j2.x, j2.y, 30, 90, legAngle);
    for (std::size_t i = 1; i < arc.size(); ++i) s.Line(arc[i - 1].x, arc[i - 1].y, arc[i].x, arc[i].y, kDimension);
    const DevicePoint mid = arc[arc.size() / 2];
    s.Leader(160, 160, mid.x, mid.y, "Angle");
    s.Dimension(182, 45, 182, 130, "h", 10, 0);
    s.Line(apex.x, apex.y, 188, apex.y, kDimension, kPenDot);
    // The loads at the apex.
    s.Arrow(apex.x, apex.y, apex.x, 186, Rgb(0, 120, 0));
    s.Text(apex.x + 18, 180, "-Pz");
    s.Arrow(apex.x, apex.y, apex.x - 50, apex.y, Rgb(0, 120, 0));
    s.Text(apex.x - 40, apex.y - 10, "Py");
    s.Arrow(apex.x, apex.y, apex.x - 34, apex.y + 34, Rgb(0, 120, 0));
    s.Text(apex.x - 44, apex.y + 40, "Px");
    // The joints come after the legs so that the discs cover the line ends.
    s.SteelCircle(j1.x, j1.y, 6, Rgb(255, 0, 0));
    s.SteelCircle(j2.x, j2.y, 6, Rgb(0, 0, 255));
    s.Text(j1.x, j1.y - 18, "Jnt1");
    s.Text(j2.x, j2.y - 18, "Jnt2");
    return s.Done();
}

ProgramPicture Rupture()
{
    Sketch s;
    // An angle leg seen from above: the member's end at the left, its free
    // edge at the bottom, the force pulling to the right.
    s.SteelRect(30, 40, 190, 160);
    const DevicePoint holes[] = {{65, 130}, {110, 90}, {150, 90}};
    const int r = 9;
    for (const DevicePoint& h : holes) s.SteelCircle(h.x, h.y, r, kDeviceWhite);
    // The fracture path: end, hole to hole, edge.
    const std::uint32_t path = Rgb(200, 0, 0);
    // Each piece stops at a hole's rim: this one ends at 65 - 9 = 56. The slanted one uses offsets
    // 6 and 7, about 9.2 from the centre for a radius of 9.
    s.Line(30, holes[0].y, holes[0].x - r, holes[0].y, path, kPenDash);
    s.Line(holes[0].x + 6, holes[0].y - 7, holes[1].x - 6, holes[1].y + 7, path, kPenDash);
    s.Line(holes[1].x + r, holes[1].y, holes[2].x - r, holes[2].y, path, kPenDash);
    s.Line(holes[2].x, holes[2].y + r, holes[2].x, 160, path, kPenDash);
    // X and Y both run to the first hole's centre, X from the end at x 30 and Y from the edge at y
    // 160.
    s.Dimension(30, 28, holes[0].x, 28, "X", 0, -10);
    s.Line(holes[0].x, 28, holes[0].x, holes[0].y, kDimension, kPenDot);
    s.Dimension(18, 160, 18, holes[0].y, "Y", -10, 0);
    s.Line(18, holes[0].y, holes[0].x, holes[0].y, kDimension, kPenDot);
    s.Leader(90, 185, holes[2].x - 4, holes[2].y + r, "Diameter");
    s.Text(40, 176, "Edge");
    s.Text(10, 60, "End");
    s.Arrow(150, 182, 196, 182, Rgb(0, 120, 0));
    s.Text(172, 194, "Force");
    return s.Done();
}

} // namespace

// An id with no picture returns false and leaves picture as it was. 337 and 338 share one drawing
// function, with two and four angles.
bool GetCalculatorPicture(int id, ProgramPicture& picture)
{
    switch (id) {
    case kVStringPicture: picture = VString(); return true;
    case 329: picture = SingleAngle(); return true;
    case 330: picture = DoubleAngle(); return true;
    case 331: picture = WideFlange(); return true;
    case 332: picture = StructuralTee(); return true;
    case 333: picture = StructuralTube(); return true;
    case 334: picture = Pipe(); return true;
    case 335: picture = Rectangle(); return true;
    case 336: picture = Channel(); return true;
    case 337: picture = Cruciform(false); return true;
    case 338: picture = Cruciform(true); return true;
    case 339: picture = BentPlate(); return true;
    case kRupturePicture: picture = Rupture(); return true;
    default: return false;
    }
}
