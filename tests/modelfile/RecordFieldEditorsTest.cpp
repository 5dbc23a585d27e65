/*
 * Checks the helpers that look up, replace, remove or set one item in a line of "keyword = value;"
 * items. Keywords match in any case. Replacing and removing rebuild the line, with the other
 * keywords in capitals and even spacing, whereas setting a list element leaves the other items as
 * written. A trailing comment stays at the end of an edited line.
 */
#include "modelfile/RecordFieldEditors.h"

#include <gtest/gtest.h>

TEST(RecordFieldEditors, GetRecordValue)
{
    const std::string line = "Member Group = 5; section = L3X3X1/4; SECTION = L4X4; Mat = 2;";
    // The first of two equal keywords wins, and the "/" inside L3X3X1/4 does not start a comment.
    EXPECT_EQ(GetRecordValue(line, "SECTION"), "L3X3X1/4");
    EXPECT_EQ(GetRecordValue(line, "mat"), "2");
    EXPECT_EQ(GetRecordValue(line, "LIMIT"), "");
    // B stands in the trailing comment, so it is no item and the result is empty.
    EXPECT_EQ(GetRecordValue("A = 1; / B = 2", "B"), "");
}

TEST(RecordFieldEditors, ReplaceAndRemove)
{
    const std::string line = "Member Group = 5;  section = L3X3 ; mat = 2; Redundant = No;";
    EXPECT_EQ(ReplaceRecordField(line, "SECTION", "Section", "L4X4"),
              "MEMBER GROUP = 5; Section = L4X4; MAT = 2; REDUNDANT = No;");
    // Unlike lookup, replacing and removing act on each item with the keyword, not just the first.
    EXPECT_EQ(ReplaceRecordField("A = 1; a = 2; B = 3;", "A", "A", "9"), "A = 9; A = 9; B = 3;");
    EXPECT_EQ(RemoveRecordField(line, "mat"), "MEMBER GROUP = 5; SECTION = L3X3; REDUNDANT = No;");
    EXPECT_EQ(RemoveRecordField("A = 1; A = 2; B = 3", "A"), "B = 3;");
    EXPECT_EQ(RemoveRecordField("A = 1;", "A"), "");
    // A comment item (not a trailing comment) is written back as "/ text;".
    EXPECT_EQ(ReplaceRecordField("A = 1;/ note", "A", "A", "2"), "A = 2; / note;");
    EXPECT_EQ(ReplaceRecordField("A = 1;/note", "A", "A", "2"), "A = 2; /note;");
}

TEST(RecordFieldEditors, RebuiltLinesKeepTheTrailingComment)
{
    const std::string line = "Member Group = 5; Section = L3X3; Mat = 2; / braces; see note";
    EXPECT_EQ(ReplaceRecordField(line, "SECTION", "Section", "L4X4"),
              "MEMBER GROUP = 5; Section = L4X4; MAT = 2; / braces; see note");
    EXPECT_EQ(RemoveRecordField(line, "MAT"), "MEMBER GROUP = 5; SECTION = L3X3; / braces; see note");
    EXPECT_EQ(SetRecordListItem(line, "Limit", 2, "7"),
              "Member Group = 5; Section = L3X3; Mat = 2; Limit = ,7; / braces; see note");
    EXPECT_EQ(RemoveRecordField("A = 1; /tight", "B"), "A = 1; /tight");
    // A note holding its own "/" is no trailing comment but comment items; they
    // come back whole, text in front of the "/" included.
    EXPECT_EQ(ReplaceRecordField("A = 1; / use 5/8; bolts", "A", "A", "2"), "A = 2; / use 5/8; bolts;");
}

TEST(RecordFieldEditors, SetRecordListItem)
{
    struct Case { const char* line; int index; const char* expected; };
    // Elements count from 1 and gaps are filled with commas. An index below 1 appends, so 0 and -2
    // both turn "4" into "4,5". Index 30 is capped and lands in an earlier slot. Of two Limit
    // items only the first changes.
    const Case cases[] = {
        {"MG = 1;", 3, "MG = 1; LIMIT = ,,5;"},
        {"MG = 1; limit = , 4;", 3, "MG = 1; limit = ,4,5;"},
        {"MG = 1; Limit = 4;", 1, "MG = 1; Limit = 5;"},
        {"MG = 1; Limit = 4, 6;", 2, "MG = 1; Limit = 4,5;"},
        {"MG = 1; Limit = 4;", 0, "MG = 1; Limit = 4,5;"},
        {"MG = 1; Limit = 4;", -2, "MG = 1; Limit = 4,5;"},
        {"MG = 1;", 0, "MG = 1; LIMIT = 5;"},
        {"MG = 1;", 30, "MG = 1; LIMIT = ,,,,,,,,,,,,,,,,,,,,,,,5;"},
        {"MG = 1; Limit = 4; Limit = 8;", 2, "MG = 1; Limit = 4,5; Limit = 8;"},
        {"", 1, "LIMIT = 5;"},
    };
    for (const Case& c : cases) EXPECT_EQ(SetRecordListItem(c.line, "LIMIT", c.index, "5"), c.expected) << c.line;
}

TEST(RecordFieldEditors, TextAroundEquals)
{
    EXPECT_EQ(GetTextBeforeEquals("no equals"), "");
    EXPECT_EQ(GetTextAfterEquals("no equals"), "");
    EXPECT_EQ(GetTextBeforeEquals("  Name  = a = b "), "Name");
    // The split is at the first "=", so a value may hold further ones.
    EXPECT_EQ(GetTextAfterEquals("  Name  = a = b "), "a = b");
    EXPECT_EQ(GetTextAfterEquals("Name="), "");
}
