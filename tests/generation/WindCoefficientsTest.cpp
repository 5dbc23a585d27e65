#include "generation/WindCoefficients.h"

#include "model/LoadCase.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Tabulated coefficients are printed to two decimals; a value computed by the
// formula lies within half a unit of the last digit of its table entry.
constexpr double kTwoDecimals = 0.005 + 1e-12;

// NESC Table 250-2, structures: kz = 2.01 (0.67 h / 900)^(2 / 9.5). With the
// built-in NESC 250C profile (c1 2.01, Zg 900, c2 2, Alpha 9.5) at 0.67 h:
//   h = 33 ft: 2.01 * (22.11 / 900)^0.2105 = 0.921  -> table 0.92
//   h = 115 ft: 2.01 * (77.05 / 900)^0.2105 = 1.198 -> table 1.20
TEST(WindCoefficients, NescStructureHeightFactor)
{
    CLoadCase profile;
    profile.Type = WindTypeNesc250C;
    profile.ApplyDefaultWindProfile();
    const double* kz = profile.Kz;
    const struct {
        double h, table, formula;
    } rows[] = {{33.0, 0.92, 0.92113138552889}, {115.0, 1.20, 1.19802411276345}};
    for (const auto& row : rows) {
        const double value = PowerLawKz(kz[KzC1], 0.67 * row.h, kz[KzZg], kz[KzC2], kz[KzAlpha]);
        EXPECT_NEAR(value, row.formula, 1e-12) << row.h;
        EXPECT_NEAR(value, row.table, kTwoDecimals) << row.h;
    }
}

// NESC Table 250-3, structure gust response factor:
//   Grf = (1 + 2.7 E sqrt(Bs)) / kv^2, E = 0.346 (33 / (0.67 h))^(1/7),
//   Bs = 1 / (1 + 0.375 h / 220), kv = 1.43.
// By hand at h = 50 ft: E = 0.346 * (33 / 33.5)^(1/7) = 0.34526,
// Bs = 1 / 1.08523 = 0.92147, Grf = (1 + 2.7 * 0.34526 * 0.95993) / 2.0449 = 0.927
// -> table 0.93. Likewise 80 ft 0.889 -> 0.89, 115 ft 0.859 -> 0.86, 165 ft 0.829 -> 0.83.
TEST(WindCoefficients, NescStructureGustFactor)
{
    const struct {
        double h, table, formula;
    } rows[] = {{50.0, 0.93, 0.92660942622089},
                {80.0, 0.89, 0.88887620797802},
                {115.0, 0.86, 0.85908024185749},
                {165.0, 0.83, 0.82858342449411}};
    for (const auto& row : rows) {
        EXPECT_NEAR(NescGustFactor(row.h), row.formula, 1e-12) << row.h;
        EXPECT_NEAR(NescGustFactor(row.h), row.table, kTwoDecimals) << row.h;
    }
}

// ASCE 74 terrain exposure coefficient, Kz = 2.01 (z / zg)^(2 / alpha) with
// (zg, alpha) = (1200, 7.0) B, (900, 9.5) C, (700, 11.5) D: the values of the
// ASCE 7 table the guideline takes them from, at z = 100 ft: B 0.99, C 1.27,
// D 1.43; at the 33 ft reference height exposure C gives 1.00.
TEST(WindCoefficients, Asce74HeightFactor)
{
    const struct {
        int type;
        double z, table, formula;
    } rows[] = {{WindTypeAsce74ExpB, 100.0, 0.99, 0.98823119414261},
                {WindTypeAsce74ExpC, 100.0, 1.27, 1.26561874217004},
                {WindTypeAsce74ExpD, 100.0, 1.43, 1.43292178450578},
                {WindTypeAsce74ExpC, 33.0, 1.00, 1.00216080021955}};
    for (const auto& row : rows) {
        CLoadCase profile;
        profile.Type = row.type;
        profile.ApplyDefaultWindProfile();
        const double* kz = profile.Kz;
        const double value = PowerLawKz(kz[KzC1], row.z, kz[KzZg], kz[KzC2], kz[KzAlpha]);
        EXPECT_NEAR(value, row.formula, 1e-12) << row.type;
        EXPECT_NEAR(value, row.table, kTwoDecimals) << row.type;
    }
}

// ASCE 74 structure gust response factor, Gt = (1 + 2.7 E sqrt(Bt)) / kv^2,
// E = 4.9 sqrt(kappa) (33 / zh)^(1/alpha), Bt = 1 / (1 + 0.56 zh / Ls), zh = 2/3 h.
// At an effective height of 33 ft (h = 49.5 ft) the power term is 1, so by hand:
//   B: E = 4.9 * 0.1 = 0.49, Bt = 1 / (1 + 0.56 * 33 / 170) = 0.90195,
//      Gt = (1 + 2.7 * 0.49 * 0.94971) / 2.0449 = 1.10
//   C: E = 0.34648, Bt = 0.92251 -> Gt = 0.93;  D: E = 0.26838, Bt = 0.93117 -> Gt = 0.83
TEST(WindCoefficients, Asce74GustFactor)
{
    const struct {
        int type;
        double h, table, formula;
    } rows[] = {{WindTypeAsce74ExpB, 49.5, 1.10, 1.10346162778698},
                {WindTypeAsce74ExpC, 49.5, 0.93, 0.92841952318858},
                {WindTypeAsce74ExpD, 49.5, 0.83, 0.83097132892215},
                {WindTypeAsce74ExpC, 150.0, 0.84, 0.83763628998990}};
    for (const auto& row : rows) {
        const double value = Asce74GustFactor(row.h, GetAsce74Exposure(row.type));
        EXPECT_NEAR(value, row.formula, 1e-12) << row.type << " " << row.h;
        EXPECT_NEAR(value, row.table, kTwoDecimals) << row.type << " " << row.h;
    }
    // NESC 250C is the exposure C gust factor of the same guideline.
    EXPECT_NEAR(NescGustFactor(100.0), Asce74GustFactor(100.0, GetAsce74Exposure(WindTypeAsce74ExpC)), 1e-3);
}

// ASCE 74 force coefficient of square lattice structures by solidity phi:
// 4.0 below 0.025; 4.1 - 5.2 phi to 0.44; 1.8 to 0.69; 1.3 + 0.7 phi to 1.0.
TEST(WindCoefficients, Asce74ForceCoefficientBySolidity)
{
    const struct {
        double phi, cf;
    } rows[] = {{0.0, 4.0},        {0.0249, 4.0},   {0.025, 4.1 - 5.2 * 0.025}, {0.2, 3.06},
                {0.4399, 4.1 - 5.2 * 0.4399},   {0.44, 1.8},     {0.6899, 1.8},
                {0.69, 1.3 + 0.7 * 0.69},       {1.0, 2.0}};
    for (const auto& row : rows) EXPECT_NEAR(Asce74ForceCoefficient(row.phi), row.cf, 1e-12) << row.phi;
}

TEST(WindCoefficients, DegenerateInputsGiveFiniteValues)
{
    // A structure of height 0 (no primary joint) must not divide by zero.
    EXPECT_TRUE(std::isfinite(NescGustFactor(0.0)));
    EXPECT_TRUE(std::isfinite(Asce74GustFactor(0.0, GetAsce74Exposure(WindTypeAsce74ExpB))));
    EXPECT_TRUE(std::isfinite(Asce74GustFactor(-3.0, GetAsce74Exposure(WindTypeAsce74ExpD))));
    // A profile without gradient height or exponent is no profile: factor 1.
    EXPECT_EQ(PowerLawKz(2.01, 50.0, 0.0, 2.0, 9.5), 1.0);
    EXPECT_EQ(PowerLawKz(2.01, 50.0, 900.0, 2.0, 0.0), 1.0);
    // Heights at or below 0 give 0 for a rising profile, never NaN.
    EXPECT_EQ(PowerLawKz(2.01, 0.0, 900.0, 2.0, 9.5), 0.0);
    EXPECT_EQ(PowerLawKz(2.01, -5.0, 900.0, 2.0, 9.5), 0.0);
    EXPECT_TRUE(std::isfinite(PowerLawKz(2.01, 0.0, 900.0, -2.0, 9.5)));
}

} // namespace
