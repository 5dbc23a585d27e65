#include "model/Joint.h"

#include <cmath>

namespace {

bool HasAllCoordinates(const CJoint& j)
{
    return !IsMissing(j.X) && !IsMissing(j.Y) && !IsMissing(j.Z);
}

}  // namespace

double CJoint::GetDistanceTo(const CJoint* other) const
{
    if (other == nullptr) return 0.0;
    const double dx = other->X - X;
    const double dy = other->Y - Y;
    const double dz = other->Z - Z;
    // hypot: squares of far-off coordinates would overflow to infinity.
    return std::hypot(dx, dy, dz);
}

double CJoint::GetDistanceFromLine(const CJoint* lineEnd, const CJoint* point) const
{
    if (lineEnd == nullptr || point == nullptr) return kMissingValue;
    if (!HasAllCoordinates(*this) || !HasAllCoordinates(*lineEnd) || !HasAllCoordinates(*point))
        return kMissingValue;
    const double lx = lineEnd->X - X, ly = lineEnd->Y - Y, lz = lineEnd->Z - Z;
    const double px = point->X - X, py = point->Y - Y, pz = point->Z - Z;
    const double a = std::hypot(lx, ly, lz);
    // Coinciding line joints give no direction; the point's distance from the
    // one joint is then the only meaningful answer.
    if (a == 0.0) return std::hypot(px, py, pz);
    // The cross product with the line's unit direction: no squares that could
    // overflow, and no difference of two large squares that loses the distance.
    const double ux = lx / a, uy = ly / a, uz = lz / a;
    return std::hypot(py * uz - pz * uy, pz * ux - px * uz, px * uy - py * ux);
}

double GetAngleAtJoint(const CJoint* joint, const CJoint* other, const CJoint* third)
{
    if (joint == nullptr || other == nullptr || third == nullptr) return 0.0;
    const double ax = other->X - joint->X, ay = other->Y - joint->Y, az = other->Z - joint->Z;
    const double bx = third->X - joint->X, by = third->Y - joint->Y, bz = third->Z - joint->Z;
    const double la = std::hypot(ax, ay, az);
    const double lb = std::hypot(bx, by, bz);
    if (la == 0.0 || lb == 0.0) return 0.0;
    const double c = (ax * bx + ay * by + az * bz) / la / lb;
    if (c <= -1.0) return 3.14159265359;
    if (c >= 1.0) return 0.0;
    return std::acos(c);
}
