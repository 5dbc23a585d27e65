/*
 * Turns heights, exposure constants, solidity and wind angle into dimensionless factors. Both gust
 * factors run through one shared formula with different constants, and both replace a nonpositive
 * height first because that formula divides by it.
 */
#include "generation/WindCoefficients.h"

#include "generation/VStringLoads.h"

#include <algorithm>
#include <cmath>

double PowerLawKz(double c1, double z, double zg, double c2, double alpha)
{
    // Written as a negation so that a NaN zg also takes the fall-back.
    if (!(zg > 0.0) || alpha == 0.0) return 1.0;
    const double exponent = c2 / alpha;
    z = std::max(z, 0.0);
    // Zero raised to a negative power would be infinite.
    if (z == 0.0 && exponent < 0.0) z = 1.0;
    return c1 * std::pow(z / zg, exponent);
}

namespace {

double StructureGustFactor(double effectiveHeight, double eScale, double alpha, double ls)
{
    const double e = eScale * std::pow(33.0 / effectiveHeight, 1.0 / alpha);
    const double b = 1.0 / (1.0 + 0.56 * effectiveHeight / ls);
    return (1.0 + 2.7 * e * std::sqrt(b)) / (kWindKv * kWindKv);
}

double UsableHeight(double structureHeight) { return structureHeight > 0.0 ? structureHeight : 1.0; }

} // namespace

double NescGustFactor(double structureHeight)
{
    // For 100 feet the effective height is 67, e is about 0.313, b about 0.854 and the factor
    // about 0.87.
    return StructureGustFactor(0.67 * UsableHeight(structureHeight), 0.346, 7.0, 220.0);
}

Asce74Exposure GetAsce74Exposure(std::int32_t windType)
{
    switch (windType) {
    case 5: return {4.5, 0.01, 170.0};
    case 6: return {7.0, 0.005, 220.0};
    default: return {10.0, 0.003, 250.0};
    }
}

double Asce74GustFactor(double structureHeight, const Asce74Exposure& exposure)
{
    const double zh = UsableHeight(structureHeight) * 2.0 / 3.0;
    return StructureGustFactor(zh, 4.9 * std::sqrt(exposure.Kappa), exposure.Alpha, exposure.Ls);
}

double Asce74ForceCoefficient(double solidity)
{
    if (solidity < 0.025) return 4.0;
    // The pieces do not join exactly: just below 0.44 this line nears 1.812 before the flat 1.8,
    // and the last piece starts at 1.783.
    if (solidity < 0.44) return 4.1 - 5.2 * solidity;
    if (solidity < 0.69) return 1.8;
    return 1.3 + 0.7 * solidity;
}

WindPush WindLoadDirection(double angleDegrees)
{
    const double theta = angleDegrees * kLoadDegreesToRadians;
    return {std::cos(theta), std::sin(theta)};
}
