#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>

// Model text must read and write the same bytes whatever locale the process has.
TEST(NumberText, SameBytesUnderADecimalCommaLocale)
{
    const char* commaLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"};
    std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* name : commaLocales)
        if (std::setlocale(LC_ALL, name)) break;
    EXPECT_EQ(Format("%.12g", 1.5), "1.5");
    EXPECT_EQ(Format("%.3f", -2.25), "-2.250");
    EXPECT_DOUBLE_EQ(ParseLeadingDouble(" 12.75abc"), 12.75);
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
