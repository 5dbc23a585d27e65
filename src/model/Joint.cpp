#include "model/Joint.h"

#include "model/RecordPool.h"

#include <cmath>

namespace {

bool HasAllCoordinates(const CJoint& j)
{
    return !IsMissing(j.X) && !IsMissing(j.Y) && !IsMissing(j.Z);
}

// The length of (x, y, z): the plain root of the squares, bit for bit what every
// stored result was computed with, and std::hypot where the squares overflow
// (joints far beyond any tower), which the plain root would give as infinity.
double Length3(double x, double y, double z)
{
    const double plain = std::sqrt(x * x + y * y + z * z);
    return std::isinf(plain) ? std::hypot(x, y, z) : plain;
}

}  // namespace

double CJoint::GetDistanceTo(const CJoint* other) const
{
    if (other == nullptr) return 0.0;
    const double dx = other->X - X;
    const double dy = other->Y - Y;
    const double dz = other->Z - Z;
    return Length3(dx, dy, dz);
}

double CJoint::GetDistanceFromLine(const CJoint* lineEnd, const CJoint* point) const
{
    if (lineEnd == nullptr || point == nullptr) return kMissingValue;
    if (!HasAllCoordinates(*this) || !HasAllCoordinates(*lineEnd) || !HasAllCoordinates(*point))
        return kMissingValue;
    const double lx = lineEnd->X - X, ly = lineEnd->Y - Y, lz = lineEnd->Z - Z;
    const double px = point->X - X, py = point->Y - Y, pz = point->Z - Z;
    const double a = Length3(lx, ly, lz);
    // Coinciding line joints give no direction; the point's distance from the
    // one joint is then the only meaningful answer.
    if (a == 0.0) return Length3(px, py, pz);
    // The cross product with the line's unit direction: no squares that could
    // overflow, and no difference of two large squares that loses the distance.
    const double ux = lx / a, uy = ly / a, uz = lz / a;
    return Length3(py * uz - pz * uy, pz * ux - px * uz, px * uy - py * ux);
}

double GetAngleAtJoint(const CJoint* joint, const CJoint* other, const CJoint* third)
{
    if (joint == nullptr || other == nullptr || third == nullptr) return 0.0;
    const double ax = other->X - joint->X, ay = other->Y - joint->Y, az = other->Z - joint->Z;
    const double bx = third->X - joint->X, by = third->Y - joint->Y, bz = third->Z - joint->Z;
    const double la = Length3(ax, ay, az);
    const double lb = Length3(bx, by, bz);
    if (la == 0.0 || lb == 0.0) return 0.0;
    const double c = (ax * bx + ay * by + az * bz) / la / lb;
    if (c <= -1.0) return 3.14159265359;
    if (c >= 1.0) return 0.0;
    return std::acos(c);
}

void* CJoint::operator new(std::size_t bytes) { return PooledNew<CJoint>(bytes); }

void CJoint::operator delete(void* p, std::size_t bytes) noexcept { PooledDelete<CJoint>(p, bytes); }
