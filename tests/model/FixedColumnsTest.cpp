// The report columns' fast "%.Nf" and "%d" give exactly what printf gives in
// the C locale, ties and long numbers included.
#include "model/NumberFormat.h"
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

TEST(FixedColumns, RealColumnsMatchPrintf)
{
    // Includes exact halves such as 0.125 and 2.5, decimals such as 2.675 whose stored value is
    // slightly off the half, both signs of zero, the largest doubles and subnormal ones.
    const double values[] = {0.0,     -0.0,    0.0005,   0.0015,   0.0025, 1.0005,  -0.0004, -0.0005,
                             2.5,     0.125,   1e20,     -1e20,    DBL_MAX, -DBL_MAX, 5e-324, 123456.78949999,
                             0.99995, 9.99995, 1.23456789e-5, 16.666666666666668, -4.1666666666666661,
                             2.675,   1.005,   0.0125,   -0.0125,  1.0e-7, -1.0e-7, 4e15,    3.9999e15,
                             0.5,     1.5,     2.5,      -2.5,     1e9 + 0.5, 123.4565, 8.0005, 1e-320};
    for (const char* format : {"%.0f", "%.1f", "%.3f", "%.5f", "%.9f", "%.15g", "%.6g", "%.1g", "%.17g"}) {
        for (double v : values)
            EXPECT_EQ(FormatColumnReal(-1, format, v),
                      [&] {
                          // The sign is dropped for "-0.000" alone; with other numbers of decimals
                          // a negative zero keeps its sign, as in printf.
                          std::string t = FormatDouble(format, v);
                          return t == "-0.000" ? std::string("0.000") : t;
                      }())
                << format << " " << v;
    }
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> spread(-2000.0, 2000.0);
    for (int i = 0; i < 200000; ++i) {
        // Every third value a decimal with few digits, where halves are met.
        double v = spread(random) * std::pow(10.0, static_cast<int>(random() % 9) - 4);
        // Cutting to four decimals often leaves a last digit of 5, as in 1.2345, where "%.3f" must
        // round by the exact stored value.
        if (i % 3 == 0) v = static_cast<double>(static_cast<long>(v * 10000.0)) / 10000.0;
        std::string expected = FormatDouble("%.3f", v);
        if (expected == "-0.000") expected = "0.000";
        ASSERT_EQ(FormatColumnReal(-1, "%.3f", v), expected) << v;
        ASSERT_EQ(FormatColumnReal(-1, "%.5f", v), FormatDouble("%.5f", v)) << v;
        // A minimum width of 1 cannot change a number's text, so both spellings of the format must
        // agree.
        ASSERT_EQ(FormatColumnReal(18, "%.15g", v), FormatColumnReal(18, "%1.15g", v)) << v;
    }
    // Widths pad on the left; formats other than "%.Nf" keep the general path.
    EXPECT_EQ(FormatColumnReal(10, "%.3f", -13.3333), "   -13.333");
    EXPECT_EQ(FormatColumnReal(12, "%8.2f", 1.5), "        1.50");
}

TEST(FixedColumns, IntegerColumnsMatchPrintf)
{
    // The column takes the whole long although its format says "%d"; cut to 32 bits, the last
    // value would print as -1.
    for (long v : {0L, 7L, -7L, 65535L, -2147483648L, 9223372036854775807L})
        EXPECT_EQ(FormatColumnInt(-1, "%d", v), FormatLong("%ld", v)) << v;
    EXPECT_EQ(FormatColumnInt(7, "%d", 172), "    172");
}

TEST(FixedColumns, TextColumnsMatchPrintf)
{
    for (const std::string& v : {std::string(), std::string("LC1"), std::string("NESC B Heavy"), std::string("a\0b", 3),
                                 std::string("a label longer than the column")}) {
        // For the empty text "%1s" yields one blank, which disappears in the padding: both sides
        // are 13 blanks.
        EXPECT_EQ(FormatColumnText(13, "%s", v), FormatColumnText(13, "%1s", v)) << v;
        EXPECT_EQ(FormatColumnText(-1, "%s", v), FormatText("%s", v)) << v;
    }
}

TEST(FixedColumns, AppendedColumnsEqualTheFormattedOnes)
{
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> spread(-1e6, 1e6);
    for (int i = 0; i < 5000; ++i) {
        const double v = spread(random) * std::pow(10.0, static_cast<int>(random() % 12) - 8);
        for (int width : {-1, 0, 5, 10, 15}) {
            for (int decimals : {1, 3, 5}) {
                // Starting from "x" shows that the column is added after what the line already
                // holds.
                std::string line = "x";
                AppendColumnReal(line, width, decimals, v);
                // Builds "%.Nf" with a single digit, so decimals must stay between 0 and 9.
                const char format[5] = {'%', '.', static_cast<char>('0' + decimals), 'f', 0};
                ASSERT_EQ(line, "x" + FormatColumnReal(width, format, v)) << v << " " << width << " " << decimals;
            }
            std::string line;
            AppendColumnInt(line, width, static_cast<long>(v));
            ASSERT_EQ(line, FormatColumnInt(width, "%d", static_cast<long>(v)));
        }
    }
    std::string line;
    AppendColumnText(line, 6, "LC1");
    EXPECT_EQ(line, "   LC1");
}
