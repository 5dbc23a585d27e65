/*
 * Checks the helpers that build a record line by appending one item at a time to the text passed
 * in. The expected strings fix when an item is left out and how numbers are shortened. One
 * finished line is also taken apart again with the tokenizer, so writer and reader must agree on
 * separators and comments.
 */
#include "modelfile/RecordWriting.h"

#include "model/Common.h"
#include "model/RecordTokenizer.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(RecordWriting, NumberFields)
{
    const std::string head = "Load Case = 1;";
    // The last argument decides whether a zero is written: with false the head comes back
    // unchanged, and -0.0 counts as zero too.
    EXPECT_EQ(AppendNumberField(head, " Beta = ", kRealItemFormat, 0.0, false), head);
    EXPECT_EQ(AppendNumberField(head, " Beta = ", kRealItemFormat, 0.0, true), head + " Beta = 0;");
    EXPECT_EQ(AppendNumberField(head, " Beta = ", kRealItemFormat, -0.0, false), head);
    // NaN does not compare equal to zero, so it is not dropped as one; a caller that must not
    // write nan has to filter it first.
    EXPECT_EQ(AppendNumberField(head, " NaN = ", kRealItemFormat, std::nan(""), false), head + " NaN = nan;");
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0.1, "0.1;"}, {1e-05, "1e-05;"}, {1234567890123.0, "1.23456789e+12;"} /* cut to the checker's 15 characters */, {2.50, "2.5;"},
        {-90.0, "-90;"}, {100.0, "100;"}, {1.0 / 3.0, "0.333333333333;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendNumberField("", " X = ", kRealItemFormat, c.value, false), std::string(" X = ") + c.text);
    // The head item and list elements.
    EXPECT_EQ(AppendNumberField("", "Wind Panel = ", "%.12g;", 4.0, true), "Wind Panel = 4;");
    EXPECT_EQ(AppendNumberField("Inc = 1,", "", "%.12g,", 0.0, true), "Inc = 1,0,");
}

TEST(RecordWriting, IntegerAndOtherFields)
{
    EXPECT_EQ(AppendIntegerField("J = 1;", " IQ = ", kIntegerItemFormat, -5, false), "J = 1; IQ = -5;");
    EXPECT_EQ(AppendIntegerField("J = 1;", " IQ = ", kIntegerItemFormat, 0, false), "J = 1;");
    EXPECT_EQ(AppendIntegerField("J = 1;", " IQ = ", kIntegerItemFormat, 0, true), "J = 1; IQ = 0;");
    // Only kMissingValue suppresses the item here; 0.0 is a defined value and is written without
    // any flag.
    EXPECT_EQ(AppendDefinedField("L;", " DLF = ", kRealItemFormat, kMissingValue), "L;");
    EXPECT_EQ(AppendDefinedField("L;", " DLF = ", kRealItemFormat, 0.0), "L; DLF = 0;");
    EXPECT_EQ(AppendTextField("L;", " Profile = ", ""), "L;");
    EXPECT_EQ(AppendTextField("L;", " Profile = ", "P1;"), "L; Profile = P1;");
    EXPECT_EQ(WriteLabel("  12A \t"), "12A");
}

TEST(RecordWriting, CommentsReadBack)
{
    EXPECT_EQ(AppendComment("A = 1;", "   "), "A = 1;");
    EXPECT_EQ(AppendComment("A = 1;", ""), "A = 1;");
    const std::string line = AppendComment("A = 1; B = 2;", "  top  ");
    EXPECT_EQ(line, "A = 1; B = 2; / top");
    EXPECT_EQ(GetLineComment(line), " top");
    StringList items;
    // The slash ends the items, so the comment text must not turn up as a third one.
    SplitRecord(line, items);
    EXPECT_EQ(items, (StringList{"A = 1", "B = 2"}));
    EXPECT_EQ(GetKeyValue("jta", "JtA = 3;", 0, ""), "3");
}

// Written numbers must pass the input checker: at most 15 characters and no "-0".
TEST(RecordWriting, NumbersFitTheCheckersFieldWidth)
{
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {-0.0, " X = 0;"},
        {1.5, " X = 1.5;"},
        {-0.0123456789012, " X = -0.012345678901;"},
        {-1.23456789012e-05, " X = -1.23456789e-05;"},
        {123456789012.0, " X = 123456789012;"},
    };
    for (const Case& c : cases) {
        std::string line = AppendNumberField("", " X = ", kRealItemFormat, c.value, true);
        EXPECT_EQ(line, c.expected) << c.value;
        // Skips the five characters of " X = " and drops the final semicolon: " X = 1.5;" has 9
        // characters, and 9 - 6 leaves the 3 of "1.5".
        const std::string number = line.substr(5, line.size() - 6);
        EXPECT_LE(number.size(), 15u) << number;
    }
}
