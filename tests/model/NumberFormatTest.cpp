#include "model/FeetInches.h"
#include "model/NumberFormat.h"
#include "model/RandomGenerator.h"
#include "model/VectorGeometry.h"

#include "model/Common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST(NumberFormat, FeetInches)
{
    struct Case { double feet; const char* text; };
    const Case cases[] = {
        {0.0, "0'-0\""},
        {1.5, "1'-6\""},
        {10.0 + 1.0 / 24.0, "10'-0 1/2\""},
        {0.99999, "1'-0\""},
        {-1.5, "-1'-6\""},
        {-0.5, "0'-6\""},
        {1.0 / 768.0, "0'-0 1/32\""},
        {3.0 / 768.0, "0'-0 1/16\""}, // 1.5/32 inch: the half goes up to 2/32
        {2.0 + 3.0 / 384.0, "2'-0 3/32\""},
        {5.0 + 11.5 / 12.0, "5'-11 1/2\""},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "INF"},
        {std::nan(""), "INF"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFeetInches(c.feet), c.text) << c.feet;
}

TEST(NumberFormat, ResolveUnitText)
{
    EXPECT_EQ(ResolveUnitText("Length = %.3f <feet|mm>"), "Length = %.3f feet");
    EXPECT_EQ(ResolveUnitText("a <x|y> b <p|q>"), "a x b <p|q>");
    EXPECT_EQ(ResolveUnitText("a | b > c"), "a | b > c");
    EXPECT_EQ(ResolveUnitText("a > b | c < d"), "a > b | c < d");
    EXPECT_EQ(ResolveUnitText(""), "");
}

TEST(NumberFormat, ColumnsCutNeverRound)
{
    EXPECT_EQ(FormatColumnReal(8, "%.3f", -0.0001), "   0.000");
    EXPECT_EQ(FormatColumnReal(8, "%.3f", 123456.789), "123456.7"); // ten characters: cut two decimals
    EXPECT_EQ(FormatColumnReal(8, "%.3f", 123456.7899), "123456.7"); // 123456.790 cut, not rounded up
    EXPECT_EQ(FormatColumnReal(6, "%.3f", 123456.789), "123456"); // the point goes with the last decimal
    EXPECT_EQ(FormatColumnReal(4, "%.3f", 123456.789), "123456"); // the integer part is never cut
    EXPECT_EQ(FormatColumnReal(6, "%.3e", 123456.789), "1.235e+05");
    EXPECT_EQ(FormatColumnReal(9, "%.3f", -1.25), "   -1.250");
    EXPECT_EQ(FormatColumnReal(8, "%8.3f", -0.0001), "  -0.000"); // only the exact text "-0.000" changes
    EXPECT_EQ(FormatColumnInt(12, "%ld", 1234567890), "  1234567890");
    EXPECT_EQ(FormatColumnInt(12, "%d", -5), "          -5");
    EXPECT_EQ(FormatColumnInt(2, "%ld", 12345), "12345");
    EXPECT_EQ(FormatColumnText(6, "%s", "ab"), "    ab");
    EXPECT_EQ(FormatColumnText(1, "[%s]", "ab"), "[ab]");
}

TEST(NumberFormat, IntegerFormatsReadALong)
{
    EXPECT_EQ(FormatInteger("%d;", 3000000000L), "3000000000;");
    EXPECT_EQ(FormatInteger("%5d|%%", 42), "   42|%");
    EXPECT_EQ(FormatInteger("%ld", -42), "-42");
    EXPECT_EQ(FormatInteger("%-4i,", -7), "-7  ,");
}

TEST(NumberFormat, VectorsAndAngles)
{
    EXPECT_DOUBLE_EQ(VectorLength(3, 4, 12), 13.0);
    EXPECT_DOUBLE_EQ(GetDistance(1, 1, 1, 4, 5, 13), 13.0);
    EXPECT_DOUBLE_EQ(DotProduct(1, 2, 3, 4, -5, 6), 12.0);
    dblPoint3D a{1, 0, 0}, b{0, 1, 0};
    dblPoint3D r;
    EXPECT_EQ(&CrossProduct(r, a, b), &r);
    EXPECT_EQ(r.z, 1.0);
    CrossProduct(a, a, b); // the result may be an argument
    EXPECT_EQ(a.x, 0.0);
    EXPECT_EQ(a.y, 0.0);
    EXPECT_EQ(a.z, 1.0);

    EXPECT_EQ(GetCosAngle(1, 1, 1, 1, 1, 1, 5, 5, 5), 0.0);
    EXPECT_EQ(GetCosAngle(0, 0, 0, 1, 0, 0, 0, 0, 0), 0.0);
    EXPECT_EQ(GetSinAngle(1, 1, 1, 1, 1, 1, 5, 5, 5, 1), 1.0);
    EXPECT_EQ(GetSinAngle(1, 1, 1, 1, 1, 1, 5, 5, 5, 0), 0.0);
    EXPECT_NEAR(GetCosAngle(0, 0, 0, 2, 0, 0, 1, 1, 0), std::sqrt(0.5), 1e-15);
    // Point 2 lies 3 from the line through points 1 and 3.
    EXPECT_NEAR(GetSinAngle(0, 0, 0, 4, 3, 0, 10, 0, 0, 0), 3.0, 1e-14);
    EXPECT_NEAR(GetSinAngle(0, 0, 0, 4, 3, 0, 10, 0, 0, 1), 0.6, 1e-15);
    // Collinear points whose cosine rounds past 1 give 0, not NaN.
    const double s = GetSinAngle(0, 0, 0, 0.1, 0.2, 0.3, 0.3, 0.6, 0.9, 1);
    EXPECT_FALSE(std::isnan(s));
    EXPECT_NEAR(s, 0.0, 1e-7);
}

TEST(NumberFormat, OutOfPlaneSine)
{
    const dblPoint3D x{1, 0, 0}, y{0, 1, 0};
    const double c45 = std::sqrt(0.5);
    EXPECT_NEAR(GetOutOfPlaneSine(x, y, dblPoint3D{0, c45, c45}), c45, 1e-15);
    EXPECT_NEAR(GetOutOfPlaneSine(y, x, dblPoint3D{0, c45, c45}), -c45, 1e-15);
    EXPECT_NEAR(GetOutOfPlaneSine(x, y, dblPoint3D{0.6, 0, 0.8}), 0.8, 1e-15);
    // Half a degree apart counts as parallel.
    const double h = 0.5 * M_PI / 180.0;
    const dblPoint3D nearX{std::cos(h), std::sin(h), 0};
    EXPECT_EQ(GetOutOfPlaneSine(x, nearX, dblPoint3D{0, 0, 1}), kMissingValue);
    EXPECT_EQ(GetOutOfPlaneSine(x, y, nearX), kMissingValue);
    EXPECT_EQ(GetOutOfPlaneSine(x, y, dblPoint3D{0, -1, 0}), kMissingValue);
    EXPECT_EQ(GetOutOfPlaneSine(dblPoint3D{}, y, dblPoint3D{0, 0, 1}), kMissingValue);
}

TEST(NumberFormat, RandomSeedStaysInRange)
{
    SeedRandomSeed(12345);
    std::vector<int> first;
    for (int i = 0; i < 2000; ++i) {
        const int v = GetRandomSeed();
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 65000);
        first.push_back(v);
    }
    SeedRandomSeed(12345);
    for (int v : first) ASSERT_EQ(GetRandomSeed(), v);
    // The whole range is reached, not only the low end.
    int high = 0;
    for (int v : first) high = std::max(high, v);
    EXPECT_GT(high, 60000);
}

// With seed word -1 the generator starts at s = 1, and after the 40 warm-up
// steps s_k = 16807^k mod (2^31 - 1). Table entry j (j < 32) holds s_(40-j),
// the last output word is entry 0 = s_40 = 784558821.
// Call 1: s_41 = 530511967; j = 784558821 / 67108864 = 11, so the output word
//         is s_29 = 893351816 and the result 893351816 / 2147483647.
// Call 2: s_42; j = 893351816 / 67108864 = 13, so the output is s_27 = 197493099.
TEST(NumberFormat, ParkMillerWithShuffleTable)
{
    RandomUniformState state;
    std::int32_t seed = -1;
    EXPECT_DOUBLE_EQ(GetRandomUniform(seed, state), 893351816.0 / 2147483647.0);
    EXPECT_EQ(seed, 530511967);
    EXPECT_DOUBLE_EQ(GetRandomUniform(seed, state), 197493099.0 / 2147483647.0);

    std::vector<double> run;
    seed = -7;
    for (int i = 0; i < 1000; ++i) {
        const double u = GetRandomUniform(seed, state);
        ASSERT_GT(u, 0.0);
        ASSERT_LT(u, 1.0);
        run.push_back(u);
    }
    seed = -7;
    for (double u : run) ASSERT_EQ(GetRandomUniform(seed, state), u);
    seed = -8;
    EXPECT_NE(GetRandomUniform(seed, state), run[0]);

    // A positive seed on a fresh state and seed 0 both start from 1, like -1.
    RandomUniformState fresh;
    seed = 12;
    EXPECT_DOUBLE_EQ(GetRandomUniform(seed, fresh), 893351816.0 / 2147483647.0);
    seed = 0;
    EXPECT_DOUBLE_EQ(GetRandomUniform(seed, state), 893351816.0 / 2147483647.0);
    // The most negative seed and the modulus itself never stall the generator at 0.
    for (std::int32_t start : {std::numeric_limits<std::int32_t>::min(), -2147483647}) {
        seed = start;
        for (int i = 0; i < 100; ++i) ASSERT_GT(GetRandomUniform(seed, state), 0.0);
    }
}

// The minimal standard's published check: 10,000 steps from s = 1 give
// 1043618065. Seed -1 makes 40 warm-up steps, so 9,960 calls reach it.
TEST(NumberFormat, ParkMillerMinimalStandardCheck)
{
    RandomUniformState state;
    std::int32_t seed = -1;
    for (int i = 0; i < 9960; ++i) GetRandomUniform(seed, state);
    EXPECT_EQ(seed, 1043618065);
    // Two states run the same sequence side by side without disturbing each other.
    RandomUniformState a, b;
    std::int32_t sa = -5, sb = -5;
    for (int i = 0; i < 100; ++i) {
        const double ua = GetRandomUniform(sa, a);
        ASSERT_EQ(GetRandomUniform(sb, b), ua);
    }
}
