#include "calculators/CalcSectionProperties.h"

#include "model/NumberCheck.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kLargest = kMissingValue;
// Quarter disc's moment of inertia about its own centroidal axis parallel to an
// edge, per fourth power of the radius (pi/16 - 4/(9 pi)).
constexpr double kQuarterDiscFactor = 0.054878480323;

double Sq(double x) { return x * x; }
double Cube(double x) { return x * x * x; }
double Pow4(double x) { return Sq(x) * Sq(x); }

enum class LineSet { Angle, Angles, Other };

// The dimensions each shape reads, by the names its input rows show.
struct DimensionName {
    const char* name;
    double CCalcSectionProperties::*member;
};
using C = CCalcSectionProperties;
const std::vector<DimensionName>& ShapeDimensions(int shapeType)
{
    static const std::vector<DimensionName> kNone;
    static const std::vector<DimensionName> kShapes[kSectionShapeCount] = {
        {{"Leg1", &C::Leg1}, {"Leg2", &C::Leg2}, {"Th", &C::Th}, {"Fillet", &C::Fillet}},
        {{"Leg1", &C::Leg1}, {"Leg2", &C::Leg2}, {"Th", &C::Th}, {"Fillet", &C::Fillet}, {"Spacing", &C::Spacing}},
        {{"D", &C::D}, {"Bf", &C::Bf}, {"Tf", &C::Tf}, {"Tw", &C::Tw}},
        {{"D", &C::D}, {"Bf", &C::Bf}, {"Tf", &C::Tf}, {"Tw", &C::Tw}},
        {{"A", &C::A}, {"B", &C::B}, {"Th", &C::Th}},
        {{"D1", &C::D1}, {"D2", &C::D2}},
        {{"A", &C::A}, {"B", &C::B}},
        {{"D", &C::D}, {"Bf", &C::Bf}, {"Tf", &C::Tf}, {"Tw", &C::Tw}},
        {{"Leg1", &C::Leg1}, {"Th", &C::Th}, {"Radius", &C::Radius}},
        {{"Leg1", &C::Leg1}, {"Th", &C::Th}, {"Fillet", &C::Fillet}, {"Spacing", &C::Spacing}},
        {{"Leg1", &C::Leg1}, {"Th", &C::Th}, {"Fillet", &C::Fillet}, {"Spacing", &C::Spacing}},
    };
    return shapeType >= 0 && shapeType < kSectionShapeCount ? kShapes[shapeType] : kNone;
}

} // namespace

CCalcSectionProperties::CCalcSectionProperties()
{
    ResultLines.reserve(18);
}

std::string CCalcSectionProperties::FormatResultLine(const std::string& name, double value) const
{
    std::string line = name;
    if (line.size() < 11) line.resize(11, ' ');
    return line + " = " + FormatDouble(NumberFormat, value);
}

double CCalcSectionProperties::AnglePlasticModulus(double a, double b, double t)
{
    const double d = (a - t) * t;
    const double e = (d + b * t) * 0.5;
    if (b * t > d) {
        const double y = e / b;
        return (t - y) * 0.5 * (e - d) + (a - y - (a - t) * 0.5) * d + y * 0.5 * e;
    }
    const double f = a - e / t;
    const double g = (f - t) * t;
    return (a - f) * 0.5 * e + (f - t) * 0.5 * g + (f - t * 0.5) * (e - g);
}

void CCalcSectionProperties::AddLine(const char* name, double value, const char* unit)
{
    ResultLines.push_back(FormatResultLine(name, value) + unit);
}

void CCalcSectionProperties::Check(bool violated, const char* message)
{
    if (violated) ErrorLines.emplace_back(message);
}

void CCalcSectionProperties::CheckAngleLegs(double leg1, double leg2)
{
    Check(Th >= leg1, "Error - Th must be less than Leg1");
    Check(Th >= leg2, "Error - Th must be less than Leg2");
    Check(Th <= 0.0, "Error - Th must be greater than zero");
    Check(Fillet >= leg1 - Th, "Error - Fillet must be less than Leg1 - Th");
    Check(Fillet >= leg2 - Th, "Error - Fillet must be less than Leg2 - Th");
}

void CCalcSectionProperties::PrincipalAxes(double ixy)
{
    const double q = Iy == Ix ? 100000.0 : 2.0 * ixy / (Iy - Ix);
    Alpha = std::atan(q) * 0.5;
    if (Alpha < 0.0) Alpha += kSectionHalfPi;
    TanAlpha = std::tan(Alpha);
    if (TanAlpha == 0.0) TanAlpha = 1e-7;
    const double s = std::sin(Alpha);
    const double c = std::cos(Alpha);
    Rz = std::sqrt((std::sin(Alpha + Alpha) * ixy + s * s * Ix + c * c * Iy) / Area);
}

void CCalcSectionProperties::RadiiOfGyration()
{
    Rx = std::sqrt(Ix / Area);
    Ry = std::sqrt(Iy / Area);
}

void CCalcSectionProperties::IceAreaFor(double width)
{
    IceArea = (width + IceTh) * IceTh * kSectionPi;
}

void CCalcSectionProperties::CalculateProperties()
{
    ResultLines.clear();
    ErrorLines.clear();
    Area = Sx = Rx = Ix = Cgx = Sy = Ry = Iy = Cgy = TanAlpha = Alpha = BOverT = J = Rz = WindWidth = kLargest;
    Zx = Zy = 0.0;

    // A dimension that is no finite number in range (a text such as "nan",
    // or 1e300) would carry infinities and not-a-number values into every
    // property: it is refused by its field's name before the shape's checks.
    for (const DimensionName& d : ShapeDimensions(ShapeType))
        if (!IsFieldValueInRange(this->*d.member)) ErrorLines.push_back(Format("Error - invalid number in %s field", d.name));
    if (ShapeType >= 0 && ShapeType < kSectionShapeCount && !IsFieldValueInRange(IceTh))
        ErrorLines.emplace_back("Error - invalid number in Ice Th field");
    if (!ErrorLines.empty()) return;

    switch (ShapeType) {
    case SectionSingleAngle: SingleAngle(); break;
    case SectionDoubleAngle: DoubleAngle(); break;
    case SectionWideFlange: WideFlange(); break;
    case SectionStructuralTee: StructuralTee(); break;
    case SectionStructuralTube: StructuralTube(); break;
    case SectionPipe: Pipe(); break;
    case SectionRectangle: Rectangle(); break;
    case SectionChannel: Channel(); break;
    case SectionBentPlate: BentPlate(); break;
    case SectionTwoAngleCruciform: Cruciform(2); break;
    case SectionFourAngleCruciform: Cruciform(4); break;
    default: break;
    }
    if (!ErrorLines.empty()) return;
    if (!PropertiesFinite()) {
        // Dimensions that pass the shape's checks can still leave a property
        // without a value (a zero rectangle side divides zero by zero): such
        // a section is refused like one that fails a check, never listed.
        Area = Sx = Rx = Ix = Cgx = Sy = Ry = Iy = Cgy = TanAlpha = Alpha = BOverT = J = Rz = WindWidth = kLargest;
        Zx = Zy = 0.0;
        if (!std::isfinite(IceArea)) IceArea = 0.0;
        ErrorLines.emplace_back("Error - these dimensions give no finite section properties");
        return;
    }

    if (ShapeType >= 0 && ShapeType < kSectionShapeCount) {
        const LineSet set = (ShapeType == SectionSingleAngle || ShapeType == SectionBentPlate) ? LineSet::Angle
                            : (ShapeType == SectionDoubleAngle || ShapeType >= SectionTwoAngleCruciform)
                                ? LineSet::Angles
                                : LineSet::Other;
        AddLine("Area", Area, " sq inch");
        AddLine("cgx", Cgx, " inch");
        AddLine("cgy", Cgy, " inch");
        AddLine("Ix", Ix, " inch^4");
        AddLine("Iy", Iy, " inch^4");
        AddLine("rx", Rx, " inch");
        AddLine("ry", Ry, " inch");
        AddLine("Sx", Sx, " inch^3");
        AddLine("Sy", Sy, " inch^3");
        AddLine("Zx", Zx, " inch^3");
        AddLine("Zy", Zy, " inch^3");
        if (set == LineSet::Angle) {
            AddLine("Alpha", Alpha * 180.0 / kSectionPi, ShapeType == SectionBentPlate ? "" : " degrees");
            AddLine("Tan Alpha", TanAlpha, "");
        }
        AddLine("J", J, " inch^4");
        if (set == LineSet::Angle) AddLine("rz", Rz, " inch");
        if (set != LineSet::Other) AddLine("b/t", BOverT, "");
        AddLine("Wind Width", WindWidth, " inch");
        AddLine("Ice area (TIA)", IceArea, " sq inch");
    }
    NeedsCalculation = false;
}

bool CCalcSectionProperties::PropertiesFinite() const
{
    for (double p : {Area, Cgx, Cgy, Ix, Iy, Alpha, TanAlpha, Rx, Ry, Sx, Sy, Rz, WindWidth, J, BOverT, Zx, Zy, IceArea})
        if (!std::isfinite(p)) return false;
    return true;
}

double CCalcSectionProperties::GetProperty(int number)
{
    if (NeedsCalculation) CalculateProperties();
    switch (number) {
    case 21: return Area;
    case 22: return Cgx;
    case 23: return Cgy;
    case 24: return Ix;
    case 25: return Iy;
    case 26: return Alpha;
    case 27: return TanAlpha;
    case 28: return Rx;
    case 29: return Ry;
    case 30: return Sx;
    case 31: return Sy;
    case 32: return Rz;
    case 33: return WindWidth;
    case 34: return J;
    case 35: return BOverT;
    case 36: return Zx;
    case 37: return Zy;
    case 38: return IceArea;
    default: return 0.0;
    }
}

// Leg1 vertical, Leg2 horizontal, heel at the lower left; Cgx from the back of
// the vertical leg, Cgy from the underside of the horizontal leg. Square inside
// corner: the fillet enters only the checks and b/t.
void CCalcSectionProperties::SingleAngle()
{
    CheckAngleLegs(Leg1, Leg2);
    if (!ErrorLines.empty()) return;
    const double l1 = Leg1, l2 = Leg2, t = Th;
    const double a = t * l2;
    const double b = (l1 - t) * t;
    Area = a + b;
    Cgx = (l2 * 0.5 * a + b * t * 0.5) / Area;
    Cgy = (((l1 - t) * 0.5 + t) * b + t * 0.5 * a) / Area;
    Ix = (t * Cube(l1 - Cgy) + l2 * Cube(Cgy) - (l2 - t) * Cube(Cgy - t)) / 3.0;
    Iy = (t * Cube(l2 - Cgx) + l1 * Cube(Cgx) - (l1 - t) * Cube(Cgx - t)) / 3.0;
    RadiiOfGyration();
    Sx = Ix / (l1 - Cgy);
    Sy = Iy / (l2 - Cgx);
    Zx = AnglePlasticModulus(l1, l2, t);
    Zy = AnglePlasticModulus(l2, l1, t);
    const double ixy = l2 * (l2 - t) * (l1 - t) * l1 * t / ((l2 + (l1 - t)) * -4.0);
    PrincipalAxes(ixy);
    J = (l2 - t * 0.5 + l1 - t * 0.5) * Cube(t) / 3.0;
    BOverT = l1 > l2 ? (l1 - t - Fillet) / t : (l2 - t - Fillet) / t;
    WindWidth = std::max(l1, l2);
    IceAreaFor(std::sqrt(l2 * l2 + l1 * l1));
}

// Two angles with their Leg1 legs back to back, Spacing apart, the Leg2 legs
// outwards; Cgy from the underside of the Leg2 legs.
void CCalcSectionProperties::DoubleAngle()
{
    CheckAngleLegs(Leg1, Leg2);
    if (!ErrorLines.empty()) return;
    const double l1 = Leg1, l2 = Leg2, t = Th, s = Spacing;
    const double a = (l1 - t) * t;
    const double b = t * l2;
    Area = 2.0 * a + 2.0 * b;
    Cgx = 0.0;
    Cgy = 2.0 * (((l1 - t) * 0.5 + t) * a + t * 0.5 * b) / Area;
    Ix = 2.0 * (a * Sq((t + l1) * 0.5 - Cgy) + Cube(l1 - t) * t / 12.0) +
         2.0 * (b * Sq(t * 0.5 - Cgy) + Cube(t) * l2 / 12.0);
    Iy = 2.0 * (a * Sq(t * 0.5 + s * 0.5) + Cube(t) * (l1 - t) / 12.0) +
         2.0 * (b * Sq(l2 * 0.5 + s * 0.5) + Cube(l2) * t / 12.0);
    RadiiOfGyration();
    Sx = Ix / (l1 - Cgy);
    Sy = Iy / (l2 + s * 0.5);
    Zx = 2.0 * AnglePlasticModulus(l1, l2, t);
    // Each half of the area acts at one angle's centroid, measured from the back
    // of its Leg1 leg. Written as the mirror of Cgy so that equal legs give
    // Cgy bit for bit.
    const double ab = (l2 - t) * t;
    const double bb = t * l1;
    const double xBar = 2.0 * (((l2 - t) * 0.5 + t) * ab + t * 0.5 * bb) / Area;
    Zy = Area * (s * 0.5 + xBar);
    J = 2.0 * (l2 - t * 0.5 + l1 - t * 0.5) * Cube(t) / 3.0;
    BOverT = l1 > l2 ? (l1 - t - Fillet) / t : (l2 - t - Fillet) / t;
    WindWidth = std::max(l1, 2.0 * l2 + s);
    IceAreaFor(std::max(l1, 2.0 * l2 + s));
}

void CCalcSectionProperties::WideFlange()
{
    Check(Tw >= Bf, "Error - Tw must be less than Bf");
    Check(Tf >= D * 0.5, "Error - Tf must be less than D / 2");
    if (!ErrorLines.empty()) return;
    const double h = D - 2.0 * Tf;
    Area = 2.0 * Tf * Bf + h * Tw;
    Cgx = 0.0;
    Cgy = 0.0;
    Ix = Cube(D) * Bf / 12.0 - Cube(h) * (Bf - Tw) / 12.0;
    Iy = Cube(Bf) * D / 12.0 - Cube(Bf) * h / 12.0 + Cube(Tw) * h / 12.0;
    RadiiOfGyration();
    Sx = Ix / (D * 0.5);
    Sy = Iy / (Bf * 0.5);
    Zx = Tf * Bf * (Tf + h) + h * Tw * h * 0.25;
    Zy = Tw * Tw * h * 0.25 + Bf * Bf * Tf * 0.5;
    J = (2.0 * Bf * Cube(Tf) + Cube(Tw) * (D - Tf)) / 3.0;
    WindWidth = std::max(D, Bf);
    IceAreaFor(std::max(Bf, D));
}

// Flange on top, stem downwards; Cgy from the top face of the flange.
void CCalcSectionProperties::StructuralTee()
{
    Check(Tw >= Bf, "Error - Tw must be less than Bf");
    Check(Tf >= D, "Error - Tf must be less than D");
    if (!ErrorLines.empty()) return;
    const double h = D - Tf;
    const double as = h * Tw;
    const double af = Tf * Bf;
    Area = as + af;
    Cgx = 0.0;
    Cgy = D - ((D - Tf * 0.5) * af + h * as * 0.5) / Area;
    Ix = Sq(Cgy - (Tf + D) * 0.5) * as + Cube(h) * Tw / 12.0 + Sq(Cgy - Tf * 0.5) * af + Cube(Tf) * Bf / 12.0;
    Iy = Cube(Tw) * h / 12.0 + Cube(Bf) * Tf / 12.0;
    RadiiOfGyration();
    Sx = Ix / (D - Cgy);
    Sy = Iy / (Bf * 0.5);
    if (as >= af)
        Zx = h * h * Tw * 0.25 - Bf * Bf * Tf * Tf * 0.25 / Tw + (Tf + h) * af * 0.5;
    else
        Zx = (Tf + h - h * Tw * 0.5 / Bf) * as * 0.5 + Tf * Tf * Bf * 0.25;
    Zy = (Tw * Tw * h + Bf * Bf * Tf) * 0.25;
    J = ((D - Tf * 0.5) * Cube(Tw) + Bf * Cube(Tf)) / 3.0;
    WindWidth = std::max(D, Bf);
    IceAreaFor(std::max(Bf, D));
}

// Corners: quarter rings of outside radius 2 Th and inside radius Th.
void CCalcSectionProperties::StructuralTube()
{
    const double t = Th;
    Check(t >= A * 0.5, "Error - Th must be less than A/2");
    Check(t >= B * 0.5, "Error - Th must be less than B/2");
    if (!ErrorLines.empty()) return;
    Area = 2.0 * (A - 4.0 * t) * t + 2.0 * (B - 4.0 * t) * t + 4.0 * (Sq(2.0 * t) - t * t) * kSectionQuarterPi;
    Cgx = 0.0;
    Cgy = 0.0;
    const auto inertia = [t](double across, double along) {
        return Cube(across - 4.0 * t) * 2.0 * t / 12.0 + (Cube(across) - Cube(across - 2.0 * t)) * (along - 4.0 * t) / 12.0 +
               4.0 * (Sq(8.0 * t / 3.0 / kSectionPi + across * 0.5 - 2.0 * t) * Sq(2.0 * t) * kSectionPi * 0.25 +
                      Pow4(2.0 * t) * kQuarterDiscFactor) -
               4.0 * (Sq(4.0 * t / 3.0 / kSectionPi + across * 0.5 - 2.0 * t) * t * t * kSectionPi * 0.25 +
                      Pow4(t) * kQuarterDiscFactor);
    };
    Ix = inertia(A, B);
    Iy = inertia(B, A);
    RadiiOfGyration();
    Sx = Ix / (A * 0.5);
    Sy = Iy / (B * 0.5);
    Zx = (A * A * B - Sq(A - 2.0 * t) * (B - 2.0 * t)) * 0.25;
    Zy = (B * A * B - Sq(B - 2.0 * t) * (A - 2.0 * t)) * 0.25;
    J = 4.0 * Sq((B - t) * (A - t)) / (2.0 * (B + A - 2.0 * t) / t);
    WindWidth = std::max(A, B);
    IceAreaFor(std::max(A, B));
}

void CCalcSectionProperties::Pipe()
{
    Check(D2 >= D1, "Error - D2 must be less than D1");
    if (!ErrorLines.empty()) return;
    const double r1 = D1 * 0.5;
    const double r2 = D2 * 0.5;
    Area = r1 * kSectionPi * r1 - r2 * kSectionPi * r2;
    Cgx = 0.0;
    Cgy = 0.0;
    Ix = Pow4(r1) * 0.25 * kSectionPi - Pow4(r2) * 0.25 * kSectionPi;
    Iy = Ix;
    RadiiOfGyration();
    Sx = Ix / r1;
    Sy = Iy / r1;
    Zx = 1.333 * Cube(r1) - 1.333 * Cube(r2);
    Zy = Zx;
    J = (Pow4(r1) - Pow4(r2)) * kSectionPi * 0.5;
    WindWidth = D1;
    IceAreaFor(D1);
}

void CCalcSectionProperties::Rectangle()
{
    Area = B * A;
    Cgx = 0.0;
    Cgy = 0.0;
    Ix = Cube(A) * B / 12.0;
    Iy = Cube(B) * A / 12.0;
    RadiiOfGyration();
    Sx = Ix / (A * 0.5);
    Sy = Iy / (B * 0.5);
    Zx = A * A * B * 0.25;
    Zy = B * A * B * 0.25;
    const double n = A <= B ? A : B;
    const double m = A <= B ? B : A;
    J = m / n >= 10.0 ? Cube(n) * m / 3.0 : Cube(n) * (0.3333333333333333 - n / m * 0.2) * m;
    WindWidth = std::max(A, B);
    IceAreaFor(std::max(A, B));
}

// Web vertical on the left, flanges pointing right; Cgx from the back of the web.
void CCalcSectionProperties::Channel()
{
    Check(Tw >= Bf, "Error - Tw must be less than Bf");
    Check(Tf >= D * 0.5, "Error - Tf must be less than D/2");
    if (!ErrorLines.empty()) return;
    const double h = D - 2.0 * Tf;
    const double b = Bf - Tw;
    Area = h * Tw + 2.0 * Tf * Bf;
    Cgx = (h * Tw * Tw * 0.5 + 2.0 * Tf * Bf * Bf * 0.5) / Area;
    Cgy = 0.0;
    Ix = Cube(D) * Bf / 12.0 - Cube(h) * (Bf - Tw) / 12.0;
    Iy = Sq(Cgx - Tw * 0.5) * Tw * h + Cube(Bf - Cgx) * 2.0 * Tf / 3.0 + Cube(Cgx) * 2.0 * Tf / 3.0 + Cube(Tw) * h / 12.0;
    RadiiOfGyration();
    Sx = Ix / (D * 0.5);
    Sy = Iy / (Bf - Cgx);
    Zx = b * Tf * (D - Tf) + D * D * Tw * 0.25;
    if (2.0 * Tf * b < Tw * D) {
        // The plastic neutral axis lies in the web.
        Zy = b * Tf * (b + Tw - b * Tf / D) + Tw * Tw * D * 0.25;
    } else {
        // It lies in the flanges, Tw + (2 Tf b - D Tw) / (4 Tf) from the back of the web.
        Zy = Bf * Bf * Tf * 0.5 + Bf * D * Tw * 0.5 - Bf * Tf * Tw + Tf * Tw * Tw * 0.5 - D * D * Tw * Tw / (8.0 * Tf);
    }
    J = (Cube(Tw) * (D - Tf) + Cube(Tf) * 2.0 * Bf) * 0.3333333333333333;
    WindWidth = std::max(D, Bf);
    IceAreaFor(std::max(Bf, D));
}

// Equal legs Leg1 (outside), bend of inside radius Radius; Cgx and Cgy from the
// outer faces. The area and centroid take the written factors of the bend.
void CCalcSectionProperties::BentPlate()
{
    const double l = Leg1, t = Th, r = Radius;
    Check(l <= r + t, "Error - Radius + Th must be less than Leg1");
    Check(r >= l, "Error - Radius must be less than Leg1");
    if (!ErrorLines.empty()) return;
    const double f = l - t - r;
    const double m = t * 0.5 + r;
    Area = 2.0 * t * l - t * 0.43 * r - t * 1.215 * t;
    Cgx = ((t + r - 2.0 * m / kSectionPi) * (m * kSectionHalfPi * t) + (l - f * 0.5) * (t * f) + t * 0.5 * (t * f)) / Area;
    Cgy = Cgx;
    const double c = Cgy;
    const double o = t + r;
    // The bend is the quarter disc of radius o less the quarter disc of radius
    // r, both about the bend's centre, o in from the outer faces: each adds its
    // moment about its own centroid, 4 rho / (3 pi) inside that centre, and its
    // area times the centroid's distance from the section's.
    const auto quarterDisc = [c, o](double rho) {
        return Pow4(rho) * kQuarterDiscFactor + Sq(c - (o - 4.0 * rho / 3.0 / kSectionPi)) * rho * rho * kSectionPi * 0.25;
    };
    Ix = Sq(l - c - f * 0.5) * t * f + Cube(f) * t / 12.0 + Cube(t) * f / 12.0 + Sq(c - t * 0.5) * t * f +
         quarterDisc(o) - quarterDisc(r);
    Iy = Ix;
    RadiiOfGyration();
    Sx = Ix / (l - Cgy);
    Sy = Iy / (l - Cgx);
    Zx = AnglePlasticModulus(l, l, t);
    Zy = Zx;
    Leg2 = l;
    // Product of inertia of the bent shape itself (legs and bend about the
    // centroid), not of a square-cornered angle, which would overstate rz.
    const auto quarterProduct = [c, o](double rho) {
        return Pow4(rho) * (0.125 - 4.0 / (9.0 * kSectionPi)) +
               Sq(o - 4.0 * rho / 3.0 / kSectionPi - c) * rho * rho * kSectionPi * 0.25;
    };
    const double ixy = 2.0 * t * f * (t * 0.5 - c) * (l - f * 0.5 - c) + quarterProduct(o) - quarterProduct(r);
    PrincipalAxes(ixy);
    J = Cube(t) * (m * kSectionHalfPi + 2.0 * (l - t - r)) / 3.0;
    BOverT = (l - t - std::min(r, 2.0 * t)) / t;
    WindWidth = l;
    IceAreaFor(std::sqrt(2.0) * l);
}

// Equal-leg angles, one per used quadrant, heels at the corners of a central
// gap Spacing wide in both directions.
void CCalcSectionProperties::Cruciform(int angles)
{
    const double l = Leg1, t = Th, s = Spacing;
    Check(t >= l, "Error - Th must be less than Leg1");
    Check(t <= 0.0, "Error - Th must be greater than zero");
    Check(Fillet >= l - t, "Error - Fillet must be less than Leg1 - Th");
    if (!ErrorLines.empty()) return;
    const double n = angles;
    const double a = t * l;
    const double b = (l - t) * t;
    const double a1 = a + b;
    Area = n * a + n * b;
    Cgx = 0.0;
    Cgy = 0.0;
    const double c = (((l - t) * 0.5 + t) * b + t * 0.5 * a) / a1;
    const double i1 = (t * Cube(l - c) + l * Cube(c) - (l - t) * Cube(c - t)) / 3.0;
    Ix = n * (a1 * Sq(s * 0.5 + c) + i1);
    Iy = Ix;
    RadiiOfGyration();
    Sx = Ix / (s * 0.5 + l);
    Sy = Sx;
    Zx = (s * 0.5 + c) * n * a1;
    Zy = Zx;
    J = t * t * Area / 3.0;
    BOverT = (l - t - Fillet) / t;
    WindWidth = 2.0 * l + s;
    IceAreaFor(2.0 * l + s);
}
