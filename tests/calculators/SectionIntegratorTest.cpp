// The closed formulas of every shape against the strip integrator, over random
// valid dimensions (fixed seed). Where the formulas take a simpler shape than
// the drawn one (square corners for a plastic modulus, the written factors of
// the pipe and the bent plate) the integrator takes that shape, or the test
// states the difference it allows.

#include "calculators/CalcSectionProperties.h"

#include "StripIntegrator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

using strip::Rect;
using strip::Shape;

// Uniform numbers from the standard engine with a fixed seed; the arithmetic is
// ours so every library gives the same sequence.
class Dimensions {
public:
    double Next(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(engine_()) / 4294967296.0); }

private:
    std::mt19937 engine_{20261214u};
};

constexpr int kCases = 12;

struct Tolerances {
    double area = 1e-9, centroid = 1e-9, inertia = 1e-9, plastic = 1e-7;
};

// Relative comparison, or absolute against the shape's size where the value is
// zero by symmetry.
void Near(const std::string& what, double formula, double integrated, double tolerance, double size)
{
    const double scale = std::max(std::fabs(integrated), size);
    EXPECT_NEAR(formula, integrated, tolerance * scale) << what;
}

void CompareCommon(const std::string& name, const CCalcSectionProperties& c, const strip::Properties& p,
                   double cgx, double cgy, const Tolerances& tol, double size)
{
    ASSERT_TRUE(c.ErrorLines.empty()) << name << " " << c.ErrorLines.front();
    Near(name + " Area", c.Area, p.area, tol.area, 0.0);
    Near(name + " Cgx", c.Cgx, cgx, tol.centroid, size);
    Near(name + " Cgy", c.Cgy, cgy, tol.centroid, size);
    Near(name + " Ix", c.Ix, p.ix, tol.inertia, 0.0);
    Near(name + " Iy", c.Iy, p.iy, tol.inertia, 0.0);
}

Shape AngleShape(double x, double y, double dx, double dy, double lh, double lv, double t)
{
    // Heel at (x, y); legs along dx and dy (each +1 or -1).
    Shape s;
    s.add.push_back(Rect(x, y, x + dx * t, y + dy * lv));
    s.add.push_back(Rect(x, y, x + dx * lh, y + dy * t));
    return s;
}

Shape Join(Shape a, const Shape& b)
{
    a.add.insert(a.add.end(), b.add.begin(), b.add.end());
    a.cut.insert(a.cut.end(), b.cut.begin(), b.cut.end());
    return a;
}

// Minor principal moment from the integrated inertias.
double MinorInertia(const strip::Properties& p)
{
    const double mean = 0.5 * (p.ix + p.iy);
    const double half = 0.5 * (p.ix - p.iy);
    return mean - std::sqrt(half * half + p.ixy * p.ixy);
}

// Moment about the axis through the centroid at Alpha from the vertical.
double InertiaAtAlpha(const strip::Properties& p, double alpha)
{
    const double s = std::sin(alpha), c = std::cos(alpha);
    return c * c * p.iy + s * s * p.ix + std::sin(2.0 * alpha) * p.ixy;
}

} // namespace

TEST(SectionIntegrator, SingleAndDoubleAngles)
{
    Dimensions r;
    for (int i = 0; i < kCases; ++i) {
        const double l1 = r.Next(1, 10), l2 = r.Next(1, 10);
        const double t = r.Next(0.05, 0.45) * std::min(l1, l2);
        const double s = r.Next(0, 1);
        const std::string name = "L" + std::to_string(l1) + "x" + std::to_string(l2) + "x" + std::to_string(t);

        CCalcSectionProperties a;
        a.ShapeType = SectionSingleAngle;
        a.Leg1 = l1, a.Leg2 = l2, a.Th = t, a.Fillet = 0;
        a.CalculateProperties();
        const Shape angle = AngleShape(0, 0, 1, 1, l2, l1, t);
        const strip::Properties p = strip::Integrate(angle);
        CompareCommon(name, a, p, p.xBar, p.yBar, {}, l1);
        Near(name + " Zx", a.Zx, p.zx, 1e-7, 0);
        Near(name + " Zy", a.Zy, strip::PlasticModulusY(angle), 1e-7, 0);
        // Alpha names the minor principal axis, and rz is its radius.
        Near(name + " I at Alpha", InertiaAtAlpha(p, a.Alpha), MinorInertia(p), 1e-8, 0);
        Near(name + " rz", a.Rz * a.Rz, MinorInertia(p) / p.area, 1e-8, 0);
        EXPECT_DOUBLE_EQ(a.TanAlpha, std::tan(a.Alpha));

        CCalcSectionProperties d = a;
        d.ShapeType = SectionDoubleAngle;
        d.Spacing = s;
        d.CalculateProperties();
        const Shape pair = Join(AngleShape(s / 2, 0, 1, 1, l2, l1, t), AngleShape(-s / 2, 0, -1, 1, l2, l1, t));
        const strip::Properties q = strip::Integrate(pair);
        CompareCommon("2" + name, d, q, 0.0, q.yBar, {}, l1);
        Near("2" + name + " Zx", d.Zx, q.zx, 1e-7, 0);
        Near("2" + name + " Zy", d.Zy, strip::PlasticModulusY(pair), 1e-7, 0);
    }
}

TEST(SectionIntegrator, WideFlangeTeeAndChannel)
{
    Dimensions r;
    int flangeCase = 0, webCase = 0, stemAxis = 0, flangeAxis = 0;
    for (int i = 0; i < kCases; ++i) {
        const double d = r.Next(3, 40), bf = r.Next(2, 16);
        const double tf = r.Next(0.02, 0.2) * d, tw = r.Next(0.05, 0.6) * bf;
        const std::string name = "D" + std::to_string(d) + " Bf" + std::to_string(bf);

        CCalcSectionProperties w;
        w.ShapeType = SectionWideFlange;
        w.D = d, w.Bf = bf, w.Tf = tf, w.Tw = tw;
        w.CalculateProperties();
        Shape wf;
        wf.add = {Rect(-bf / 2, d / 2 - tf, bf / 2, d / 2), Rect(-bf / 2, -d / 2, bf / 2, -d / 2 + tf),
                  Rect(-tw / 2, -d / 2, tw / 2, d / 2)};
        const strip::Properties pw = strip::Integrate(wf);
        CompareCommon("W " + name, w, pw, 0, 0, {}, d);
        Near("W Zx " + name, w.Zx, pw.zx, 1e-7, 0);
        Near("W Zy " + name, w.Zy, strip::PlasticModulusY(wf), 1e-7, 0);

        // Tee: flange on top of the stem; Cgy from the top face.
        CCalcSectionProperties t;
        t.ShapeType = SectionStructuralTee;
        t.D = d, t.Bf = bf, t.Tf = tf, t.Tw = tw;
        t.CalculateProperties();
        Shape tee;
        tee.add = {Rect(-bf / 2, -tf, bf / 2, 0), Rect(-tw / 2, -d, tw / 2, -tf)};
        const strip::Properties pt = strip::Integrate(tee);
        CompareCommon("T " + name, t, pt, 0, -pt.yBar, {}, d);
        Near("T Zx " + name, t.Zx, pt.zx, 1e-7, 0);
        Near("T Zy " + name, t.Zy, strip::PlasticModulusY(tee), 1e-7, 0);
        ((d - tf) * tw >= tf * bf ? stemAxis : flangeAxis)++;

        // Channel, web at the left; every other case puts the plastic axis in the flanges.
        const double cd = r.Next(2, 15), ctw = r.Next(0.1, 0.6), ctf = r.Next(0.05, 0.3) * cd;
        const double boundary = ctw + ctw * cd / (2 * ctf);
        const double cbf = i % 2 == 0 ? ctw + (boundary - ctw) * r.Next(0.1, 0.95)
                                      : ctw + (boundary - ctw) * r.Next(1.05, 3.0);
        CCalcSectionProperties c;
        c.ShapeType = SectionChannel;
        c.D = cd, c.Bf = cbf, c.Tf = ctf, c.Tw = ctw;
        c.CalculateProperties();
        Shape ch;
        ch.add = {Rect(0, -cd / 2, ctw, cd / 2), Rect(0, cd / 2 - ctf, cbf, cd / 2), Rect(0, -cd / 2, cbf, -cd / 2 + ctf)};
        const strip::Properties pc = strip::Integrate(ch);
        const std::string cname = "C D" + std::to_string(cd) + " Bf" + std::to_string(cbf);
        CompareCommon(cname, c, pc, pc.xBar, 0, {}, cd);
        Near(cname + " Zx", c.Zx, pc.zx, 1e-7, 0);
        Near(cname + " Zy", c.Zy, strip::PlasticModulusY(ch), 1e-7, 0);
        (2 * ctf * (cbf - ctw) >= ctw * cd ? flangeCase : webCase)++;
    }
    EXPECT_GT(flangeCase, 0);
    EXPECT_GT(webCase, 0);
    EXPECT_GT(stemAxis, 0);
    EXPECT_GT(flangeAxis, 0);
}

TEST(SectionIntegrator, TubePipeAndRectangle)
{
    Dimensions r;
    for (int i = 0; i < kCases; ++i) {
        const double a = r.Next(2, 20), b = r.Next(2, 20);
        const double t = r.Next(0.02, 0.24) * std::min(a, b);
        const std::string name = "HSS" + std::to_string(a) + "x" + std::to_string(b) + "x" + std::to_string(t);
        CCalcSectionProperties tube;
        tube.ShapeType = SectionStructuralTube;
        tube.A = a, tube.B = b, tube.Th = t;
        tube.CalculateProperties();
        // Corners: quarter rings of outside radius 2t and inside radius t.
        const double ox = b / 2 - 2 * t, oy = a / 2 - 2 * t;
        Shape rounded;
        rounded.add = {Rect(-ox, -a / 2, ox, a / 2), Rect(-b / 2, -oy, b / 2, oy)};
        rounded.cut = {Rect(-ox, -a / 2 + t, ox, a / 2 - t), Rect(-b / 2 + t, -oy, b / 2 - t, oy)};
        for (double sx : {-1.0, 1.0}) {
            for (double sy : {-1.0, 1.0}) {
                rounded.add.push_back(strip::Disc(sx * ox, sy * oy, 2 * t));
                rounded.cut.push_back(strip::Disc(sx * ox, sy * oy, t));
            }
        }
        const strip::Properties p = strip::Integrate(rounded, 1000);
        CompareCommon(name, tube, p, 0, 0, {1e-5, 1e-9, 1e-5, 0}, a);
        // The plastic moduli take the corners square.
        Shape square;
        square.add = {Rect(-b / 2, -a / 2, b / 2, a / 2)};
        square.cut = {Rect(-b / 2 + t, -a / 2 + t, b / 2 - t, a / 2 - t)};
        Near(name + " Zx", tube.Zx, strip::Integrate(square).zx, 1e-7, 0);
        Near(name + " Zy", tube.Zy, strip::PlasticModulusY(square), 1e-7, 0);

        const double d1 = r.Next(1, 30), d2 = d1 * r.Next(0, 0.95);
        CCalcSectionProperties pipe;
        pipe.ShapeType = SectionPipe;
        pipe.D1 = d1, pipe.D2 = d2;
        pipe.CalculateProperties();
        Shape ring;
        ring.add = {strip::Disc(0, 0, d1 / 2)};
        if (d2 > 0) ring.cut = {strip::Disc(0, 0, d2 / 2)};
        const strip::Properties pp = strip::Integrate(ring, 2000);
        const std::string pname = "Pipe " + std::to_string(d1) + "/" + std::to_string(d2);
        CompareCommon(pname, pipe, pp, 0, 0, {1e-5, 1e-9, 1e-5, 0}, d1);
        // The written factor 1.333 in place of 4/3.
        Near(pname + " Zx", pipe.Zx * (4.0 / 3.0) / 1.333, pp.zx, 1e-5, 0);
        Near(pname + " Zy", pipe.Zy * (4.0 / 3.0) / 1.333, strip::PlasticModulusY(ring, 2000), 1e-5, 0);

        const double ra = r.Next(0.5, 20), rb = r.Next(0.5, 20);
        CCalcSectionProperties rect;
        rect.ShapeType = SectionRectangle;
        rect.A = ra, rect.B = rb;
        rect.CalculateProperties();
        Shape box;
        box.add = {Rect(-rb / 2, -ra / 2, rb / 2, ra / 2)};
        const strip::Properties pr = strip::Integrate(box);
        CompareCommon("Rect", rect, pr, 0, 0, {}, ra);
        Near("Rect Zx", rect.Zx, pr.zx, 1e-7, 0);
        Near("Rect Zy", rect.Zy, strip::PlasticModulusY(box), 1e-7, 0);
    }
}

TEST(SectionIntegrator, BentPlateAndCruciforms)
{
    Dimensions r;
    for (int i = 0; i < kCases; ++i) {
        const double l = r.Next(2, 10), t = r.Next(0.1, 1), rad = r.Next(0, 2) * t;
        const std::string name = "Bent " + std::to_string(l) + "x" + std::to_string(t) + " R" + std::to_string(rad);
        CCalcSectionProperties bent;
        bent.ShapeType = SectionBentPlate;
        bent.Leg1 = l, bent.Th = t, bent.Radius = rad;
        bent.CalculateProperties();
        const double o = t + rad;
        Shape plate;
        plate.add = {Rect(0, o, t, l), Rect(o, 0, l, t), strip::ClippedDisc(o, o, o, 0, 0, o, o)};
        if (rad > 0) plate.cut = {strip::ClippedDisc(o, o, rad, 0, 0, o, o)};
        const strip::Properties p = strip::Integrate(plate, 2000);
        // The written bend factors 0.43 and 1.215 stand for pi/4 and pi/2 - 2 of
        // the exact bend area: within 0.05 % of the area.
        Near(name + " Area", bent.Area, p.area, 5e-4, 0);
        // The bend's centroid is taken on its centre line (2m/pi from the bend's
        // centre): within 2 % for bends as thick as a fifth of the leg.
        Near(name + " Cgx", bent.Cgx, p.xBar, 2e-2, 0);
        Near(name + " Cgy", bent.Cgy, p.yBar, 2e-2, 0);
        // The moments themselves are exact about that centroid.
        Near(name + " Ix", bent.Ix, p.ix, 2e-3, 0);
        Near(name + " Iy", bent.Iy, p.iy, 2e-3, 0);
        // Plastic moduli and the product of inertia take the corner square.
        const Shape square = AngleShape(0, 0, 1, 1, l, l, t);
        const strip::Properties sq = strip::Integrate(square);
        Near(name + " Zx", bent.Zx, sq.zx, 1e-7, 0);
        Near(name + " Zy", bent.Zy, strip::PlasticModulusY(square), 1e-7, 0);
        EXPECT_NEAR(bent.Alpha, 0.785398, 1e-5) << name;
        // rz from the bent shape's own product of inertia.
        Near(name + " rz", bent.Rz * bent.Rz, MinorInertia(p) / p.area, 5e-3, 0);

        const double cl = r.Next(1, 8), ct = r.Next(0.05, 0.45) * cl, s = r.Next(0, 1.5);
        for (int angles : {2, 4}) {
            CCalcSectionProperties x;
            x.ShapeType = angles == 2 ? SectionTwoAngleCruciform : SectionFourAngleCruciform;
            x.Leg1 = cl, x.Th = ct, x.Fillet = 0, x.Spacing = s;
            x.CalculateProperties();
            Shape cross = Join(AngleShape(s / 2, s / 2, 1, 1, cl, cl, ct), AngleShape(-s / 2, -s / 2, -1, -1, cl, cl, ct));
            if (angles == 4)
                cross = Join(cross, Join(AngleShape(s / 2, -s / 2, 1, -1, cl, cl, ct),
                                         AngleShape(-s / 2, s / 2, -1, 1, cl, cl, ct)));
            const strip::Properties px = strip::Integrate(cross);
            const std::string xname = std::to_string(angles) + "L cruciform " + std::to_string(cl);
            CompareCommon(xname, x, px, 0, 0, {}, cl);
            Near(xname + " Zx", x.Zx, px.zx, 1e-7, 0);
            Near(xname + " Zy", x.Zy, strip::PlasticModulusY(cross), 1e-7, 0);
        }
    }
}
