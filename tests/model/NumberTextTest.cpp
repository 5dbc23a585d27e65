#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>

// Model text must read and write the same bytes whatever locale the process has.
// The test needs a locale whose decimal separator is a comma; a machine without
// one (only "C" and "C.UTF-8" installed) skips it rather than pass vacuously.
TEST(NumberText, SameBytesUnderADecimalCommaLocale)
{
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"};
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* active = nullptr;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") {
            active = name;
            break;
        }
    }
    if (!active) {
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "no decimal-comma locale installed (install the Debian package 'locales' and run "
                        "'localedef -i de_DE -f UTF-8 de_DE.UTF-8')";
    }
    // The process locale really writes a comma, so the checks below mean something.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    EXPECT_STREQ(buffer, "1,5") << active;
    EXPECT_EQ(Format("%.12g", 1.5), "1.5");
    EXPECT_EQ(Format("%.3f", -2.25), "-2.250");
    EXPECT_EQ(FormatDouble("%.12g;", 0.1), "0.1;");
    EXPECT_DOUBLE_EQ(ParseLeadingDouble(" 12.75abc"), 12.75);
    std::size_t used = 0;
    EXPECT_DOUBLE_EQ(ParseDouble("3.5,7", &used), 3.5);
    EXPECT_EQ(used, 3u);
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(NumberText, LeadingNumbers)
{
    struct Case { const char* text; double d; int i; };
    const Case cases[] = {
        {"", 0, 0}, {"abc", 0, 0}, {" 42", 42, 42}, {"-7.5x", -7.5, -7}, {"1e3", 1000, 1}, {".5", 0.5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ParseLeadingDouble(c.text), c.d) << c.text;
        EXPECT_EQ(ParseLeadingInt(c.text), c.i) << c.text;
    }
    std::size_t used = 99;
    EXPECT_EQ(ParseLong("12ab", &used), 12);
    EXPECT_EQ(used, 2u);
    ParseDouble("zz", &used);
    EXPECT_EQ(used, 0u);
}

// Plain decimal numbers are read in place; everything else goes to the C
// library. Either way the value's bits and the characters used must be the
// C library's own (strtod / strtol in the "C" locale), at the edges of the
// range, in halfway cases and on text that only begins like a number.
TEST(NumberText, LeadingNumbersMatchTheCLibraryBitForBit)
{
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    ASSERT_NE(c, static_cast<locale_t>(nullptr));
    const auto check = [c](const std::string& text) {
        char* end = nullptr;
        const double expected = strtod_l(text.c_str(), &end, c);
        std::size_t used = 99;
        const double got = ParseDouble(text, &used);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "'" << text << "' " << got << " " << expected;
        EXPECT_EQ(used, static_cast<std::size_t>(end - text.c_str())) << "'" << text << "'";
        const long expectedLong = strtol_l(text.c_str(), &end, 10, c);
        EXPECT_EQ(ParseLong(text, &used), expectedLong) << "'" << text << "'";
        EXPECT_EQ(used, static_cast<std::size_t>(end - text.c_str())) << "'" << text << "'";
    };
    const char* cases[] = {
        "0", "-0", "-0.0", "0.1", "-12.5;", "1e3", "1E+03", "1e-3x", "1e", "1e+", "1.e5", ".5", "-.5", ".", "-",
        "-.", ".e5", "+5", " 5", "\t-5", "0x1p3", "-0X10", "inf", "-infinity", "nan", "NAN(12)", "1,5", "12ab",
        "9007199254740993", "0.30000000000000004", "2.2250738585072011e-308", "2.2250738585072014e-308",
        "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324", "1e-400", "-1e-400",
        "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308", "1e400", "-1e400",
        "123456789012345678", "-123456789012345678", "1234567890123456789", "9223372036854775807",
        "9223372036854775808", "-9223372036854775809", "000000000000000000000000012",
        "3.14159265358979323846264338327950288419716939937510582097494459",
        "0.000000000000000000000000000000000000000000001e45",
        "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540"
        "458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133"
        "942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368.0"};
    for (const char* text : cases) check(text);
    // Short random texts over the characters of numbers, and printed doubles.
    std::mt19937_64 random(20261216);
    const char alphabet[] = "0123456789.eE-+x ";
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 14);
        for (int k = 0; k < length; ++k) text += alphabet[random() % (sizeof alphabet - 1)];
        check(text);
        std::uint64_t bits = random();
        double d = 0.0;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) continue;
        char printed[64];
        std::snprintf(printed, sizeof printed, i % 2 ? "%.17g" : "%.6e", d);
        check(printed);
    }
    freelocale(c);
}
