/*
 * Checks how a real is turned into record text: up to twelve digits, fewer where the text would
 * exceed the length limit.
 */
#include "modelfile/RecordNumbers.h"

#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(RecordNumbers, TwelveDigitsWithinTheCheckersLength)
{
    // With twelve digits -1/30 would need 16 characters, so it keeps eleven.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {2.50, "2.5"},
        {1e-05, "1e-05"},
        {-90, "-90"},
        {123456789012.0, "123456789012"},
        {-123456789012.0, "-123456789012"},
        {1.0 / 3.0, "0.333333333333"},
        {-1.0 / 3.0, "-0.333333333333"},
        {-1.0 / 30.0, "-0.033333333333"},
        {1234567890123.0, "1.23456789e+12"},
        {-1.23456789012e-05, "-1.23456789e-05"},
        {-1.5e-300, "-1.5e-300"},
    };
    for (const auto& c : cases) {
        const std::string text = FormatRecordReal(c.value);
        EXPECT_EQ(text, c.text);
        EXPECT_LE(text.size(), kMaxRecordNumberLength);
        // What is written reads back to the value within the digits kept.
        const double back = ParseLeadingDouble(text);
        // The tolerance scales with the value, as the cases run from 1e-300 to 1e+12.
        EXPECT_NEAR(back, c.value, std::fabs(c.value) * 1e-8) << text;
    }
    // The last argument decides whether a zero is written or skipped.
    EXPECT_EQ(AppendRecordReal("L;", " FX = ", 0.0, false), "L;");
    EXPECT_EQ(AppendRecordReal("L;", " FX = ", 0.0, true), "L; FX = 0;");
    EXPECT_EQ(AppendRecordReal("L;", " FX = ", -2.5, false), "L; FX = -2.5;");
}
