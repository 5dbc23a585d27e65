#pragma once
// The coefficients of the wind methods (NESC 250B/C/D and ASCE 74 exposures
// B, C, D): the power-law height factor, the structure gust factors and the
// lattice force coefficient by solidity. Heights in feet. Pure functions, safe
// on any thread. Every result is finite: inputs for which a formula has no
// value (a structure of height 0, a profile without gradient height) take the
// documented fall-backs below instead of dividing by zero.

#include <cstdint>

// kv of the gust factor formulas.
inline constexpr double kWindKv = 1.43;

// c1 (z / zg)^(c2 / alpha); z below 0 counts as 0. A profile that cannot be
// evaluated (zg not above 0 or alpha 0) gives 1.0, the factor of a load case
// without profile. A negative exponent at z = 0 gives c1 (z raised to 1 foot).
double PowerLawKz(double c1, double z, double zg, double c2, double alpha);

// The NESC 250C structure gust factor for a structure h feet high:
// E = 0.346 (33 / (0.67 h))^(1/7), Bs = 1 / (1 + 0.56 * 0.67 h / 220),
// (1 + 2.7 E sqrt(Bs)) / kv^2. A height not above 0 is taken as 1 foot.
double NescGustFactor(double structureHeight);

struct Asce74Exposure {
    double Alpha;
    double Kappa;
    double Ls; // feet
};
// (4.5, 0.01, 170) for wind type 5 (B), (7.0, 0.005, 220) for 6 (C), (10, 0.003, 250) otherwise (D).
Asce74Exposure GetAsce74Exposure(std::int32_t windType);

// The ASCE 74 structure gust factor with the effective height zh = 2/3 h:
// E = 4.9 sqrt(kappa) (33 / zh)^(1/alpha), Bt = 1 / (1 + 0.56 zh / Ls),
// (1 + 2.7 E sqrt(Bt)) / kv^2. A height not above 0 is taken as 1 foot.
double Asce74GustFactor(double structureHeight, const Asce74Exposure& exposure);

// The ASCE 74 force coefficient of a square lattice structure by solidity phi.
double Asce74ForceCoefficient(double solidity);

// The way a load case's wind pushes the tower, in plan: the parts of a unit
// force along X (longitudinal) and Y (transverse) at the load case's angle,
// measured in degrees from +X toward +Y. A longitudinal panel takes the X part
// and a transverse panel the Y part, so Angle 0 pushes toward +X, 90 toward +Y
// and -90 toward -Y, the directions in which wire loads' FX and FY act.
struct WindPush {
    double Longitudinal;
    double Transverse;
};
WindPush WindLoadDirection(double angleDegrees);
