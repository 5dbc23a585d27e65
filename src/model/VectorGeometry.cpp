#include "model/VectorGeometry.h"

#include "model/Common.h"

#include <algorithm>
#include <cmath>

namespace {

// The cosine of one degree: directions closer than this are taken as parallel.
constexpr double kParallelCosine = 0.9998477;

} // namespace

double VectorLength(double x, double y, double z)
{
    // The plain root keeps every stored result bit for bit; hypot takes over
    // where the squares overflow.
    const double plain = std::sqrt(x * x + y * y + z * z);
    return std::isinf(plain) ? std::hypot(x, y, z) : plain;
}

double GetDistance(double x1, double y1, double z1, double x2, double y2, double z2)
{
    return VectorLength(x2 - x1, y2 - y1, z2 - z1);
}

double DotProduct(double ax, double ay, double az, double bx, double by, double bz)
{
    return ax * bx + ay * by + az * bz;
}

dblPoint3D& CrossProduct(dblPoint3D& result, const dblPoint3D& a, const dblPoint3D& b)
{
    // Computed into a copy first: the result may be one of the arguments.
    const dblPoint3D r{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    result = r;
    return result;
}

double GetCosAngle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3)
{
    const double m = GetDistance(x1, y1, z1, x2, y2, z2);
    if (m == 0.0) return 0.0;
    const double o = GetDistance(x1, y1, z1, x3, y3, z3);
    if (o == 0.0) return 0.0;
    return DotProduct(x2 - x1, y2 - y1, z2 - z1, x3 - x1, y3 - y1, z3 - z1) / m / o;
}

double GetSinAngle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
                   int sineOnly)
{
    const double c = GetCosAngle(x1, y1, z1, x2, y2, z2, x3, y3, z3);
    // Rounding can push |c| a hair above 1 for collinear points; the sine is then 0, not NaN.
    const double s = std::sqrt(std::max(0.0, 1.0 - c * c));
    if (sineOnly) return s;
    return s * GetDistance(x1, y1, z1, x2, y2, z2);
}

double GetOutOfPlaneSine(const dblPoint3D& a, const dblPoint3D& b, const dblPoint3D& c)
{
    if (std::fabs(DotProduct(a.x, a.y, a.z, b.x, b.y, b.z)) > kParallelCosine) return kMissingValue;
    if (std::fabs(DotProduct(c.x, c.y, c.z, b.x, b.y, b.z)) > kParallelCosine) return kMissingValue;
    dblPoint3D n;
    CrossProduct(n, a, b);
    if (std::fabs(DotProduct(c.x, c.y, c.z, a.x, a.y, a.z)) > kParallelCosine) return kMissingValue;
    const double length = VectorLength(n.x, n.y, n.z);
    if (length == 0.0) return kMissingValue;
    return DotProduct(c.x, c.y, c.z, n.x, n.y, n.z) / length;
}
