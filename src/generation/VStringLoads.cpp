#include "generation/VStringLoads.h"

#include "model/Joint.h"
#include "model/VStringLoad.h"

#include <cmath>

namespace {

constexpr double kRightAngle = 1.570796326795;
constexpr double kSmallDivisor = 1e-7;
// A leg's component counts as a push when it is negative by more than this
// fraction of the load: rounding of the trigonometry stays far below it.
constexpr double kSlackFraction = 1e-9;
constexpr double kEquilibriumTolerance = 0.001;

void SetForces(CVStringLoad& load, double f1x, double f1y, double f1z, double f2x, double f2y, double f2z)
{
    load.JointForces[0] = f1x;
    load.JointForces[1] = f1y;
    load.JointForces[2] = f1z;
    load.JointForces[3] = f2x;
    load.JointForces[4] = f2y;
    load.JointForces[5] = f2z;
}

// The first check the geometry and the load fail; VStringResolved when none.
VStringStatus CheckVString(const CVStringLoad& load, double theta, const CJoint* joint1, const CJoint* joint2)
{
    if (theta < 0.0 || theta > kRightAngle) return VStringBadAngle;
    if (load.H < 0.0) return VStringBadHeight;
    if (!joint1 || !joint2) return VStringMissingJoint;
    if (joint1->X != joint2->X) return VStringNotInYZPlane;
    const double reach = load.H * std::tan(theta);
    const double y1 = joint1->Y;
    const double y2 = joint2->Y;
    if (y2 > y1 ? y1 > y2 - reach : y2 + reach > y1) return VStringApexNotBetween;
    if (load.PZ >= 0.0) return VStringZLoadNotDown;
    if (y1 > y2) return VStringJointsReversed;
    // Joints at the same Y (coincident, or one above the other) leave no span
    // for the V's arms: the chord angle has no value.
    if (y1 == y2) return VStringApexNotBetween;
    return VStringResolved;
}

} // namespace

bool IsSlackVStringLeg(double share, double alongLine, double normal, double load)
{
    const double limit = -kSlackFraction * load;
    return share < limit || alongLine < limit || normal < limit;
}

void ResolveVStringLoad(CVStringLoad& load, const CJoint* joint1, const CJoint* joint2)
{
    const double theta = load.Angle * kLoadDegreesToRadians;
    load.AngleRadians = theta;
    load.Status = VStringResolved;
    SetForces(load, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    if (load.PX == 0.0 && load.PY == 0.0 && load.PZ == 0.0) return;

    const VStringStatus status = CheckVString(load, theta, joint1, joint2);
    if (status != VStringResolved) {
        load.Status = status;
        return;
    }

    const double a = joint1->Y;
    const double b = joint2->Y;
    const double c = joint1->Z;
    const double d = joint2->Z;
    const double h = load.H;
    const double px = load.PX;
    const double py = load.PY;
    const double pz = load.PZ;

    double armDivisor = h - (d - c);
    if (armDivisor == 0.0) armDivisor = kSmallDivisor;
    const double phi = std::atan((b - a - h * std::tan(theta)) / armDivisor);
    const double beta = std::atan((d - c) / (b - a));

    const double i = std::tan(phi - beta);
    const double j = std::tan(theta + beta);
    const double lp = -pz * std::cos(beta) + py * std::sin(beta);
    const double lc = py * std::cos(beta) + pz * std::sin(beta);
    const double r = std::sqrt(px * px + lp * lp);
    const double s = i + j;
    // A load along the chord (Lp = 0) or an arm along the chord or the load
    // line (I, J or I + J = 0) leaves the arms' share undetermined: report it
    // rather than let a division by zero reach the analysis.
    if (lp == 0.0 || r == 0.0 || i == 0.0 || j == 0.0 || s == 0.0) {
        load.Status = VStringEquilibriumError;
        return;
    }
    const double u = i / j + 1.0;

    const double a1 = (lp / r) * (r - r * i / s + lc / i - lc / (i * u));
    const double b1 = r * i - r * i * i / s + lc - lc / u;
    const double a2 = (lp / r) * (r * i / s - lc / (j * u));
    const double b2 = r * i * j / s - lc / u;

    double f1x = px * a1 / lp;
    double f1y = b1 * std::cos(beta) + a1 * std::sin(beta);
    double f1z = -(a1 * std::cos(beta) - b1 * std::sin(beta));
    double f2x = px * a2 / lp;
    double f2y = -(b2 * std::cos(beta) - a2 * std::sin(beta));
    double f2z = -(a2 * std::cos(beta) + b2 * std::sin(beta));

    const double all[] = {a1, b1, a2, b2, f1x, f1y, f1z, f2x, f2y, f2z};
    for (double value : all) {
        if (!std::isfinite(value)) {
            load.Status = VStringEquilibriumError;
            return;
        }
    }

    // An arm that would have to push (a slack arm) carries nothing: the other
    // joint takes the whole load. a1 and b1 (a2 and b2) are the arm's components
    // normal to the chord and along it; (R J + Lc) / S and (R I - Lc) / S are the
    // arms' shares of the load in the V's plane.
    const double magnitude = std::sqrt(px * px + py * py + pz * pz);
    if (IsSlackVStringLeg((r * j + lc) / s, b1, a1, magnitude)) {
        f1x = f1y = f1z = 0.0;
        f2x = px;
        f2y = py;
        f2z = pz;
    }
    if (IsSlackVStringLeg((r * i - lc) / s, b2, a2, magnitude)) {
        f1x = px;
        f1y = py;
        f1z = pz;
        f2x = f2y = f2z = 0.0;
    }
    SetForces(load, f1x, f1y, f1z, f2x, f2y, f2z);

    if (std::fabs(f1x + f2x - px) > kEquilibriumTolerance || std::fabs(f1y + f2y - py) > kEquilibriumTolerance ||
        std::fabs(f1z + f2z - pz) > kEquilibriumTolerance)
        load.Status = VStringEquilibriumError;
}
