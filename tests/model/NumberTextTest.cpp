#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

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
