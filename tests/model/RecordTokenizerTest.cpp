/*
 * Pins the rules for taking apart one line of input text. SplitRecord cuts the line at semicolons
 * into items, SplitKeyValue divides an item into key and value, and SplitList cuts a value at
 * commas. GetKeyValue does the whole path in one call and falls back to a default, while
 * GetLineComment fetches a trailing comment. Number checks and small string helpers follow. The
 * tests share only constant text and two wrappers that return a list by value.
 */
#include "model/RecordTokenizer.h"

#include <gtest/gtest.h>

namespace {

StringList Items(const std::string& line)
{
    StringList items;
    SplitRecord(line, items);
    return items;
}

StringList Elements(const std::string& value)
{
    StringList elements;
    SplitList(value, elements);
    return elements;
}

// Holds the awkward cases together: a slash inside a name, a blank element in the middle and a
// closing semicolon.
const char* kBolt = "Bolt = QVR A325 5/8, 0.625, 120.0, Y, 1.500, 0.8125, 1.000, , Y;";

} // namespace

TEST(RecordTokenizer, SplitRecordItems)
{
    const StringList four = {"General Info = Tower ID", "SType = Standard", "Stress = ASCE10", "Restraints = Auto"};
    EXPECT_EQ(Items("General Info = Tower ID; SType = Standard; Stress = ASCE10; Restraints = Auto;"), four);
    EXPECT_EQ(Items("General Info = Tower ID; SType = Standard; Stress = ASCE10; Restraints = Auto"), four);
    // Items that are empty or hold only blanks and tabs are dropped, unlike list elements, where
    // an empty one keeps its place.
    EXPECT_EQ(Items(";;General Info = Tower ID;; SType = Standard; ;  ; Stress = ASCE10;\t;Restraints = Auto;;"), four);
    EXPECT_TRUE(Items("").empty());
    EXPECT_TRUE(Items(" ; ;; ").empty());
    // A trailing comment may hold ";" and never becomes an item.
    EXPECT_EQ(Items("A = 1; / note; B = 2;"), StringList{"A = 1"});
    // A line beginning with "/" is one comment item.
    EXPECT_EQ(Items("/ a comment line"), StringList{"/ a comment line"});
}

TEST(RecordTokenizer, TrailingComment)
{
    const std::string line = "Joint = 7; X = 100.0; Y = 100.0; Z = 100.0; / Error - joint not defined";
    // Everything after the slash is returned untrimmed, so the leading blank stays.
    EXPECT_EQ(GetLineComment(line), " Error - joint not defined");
    EXPECT_EQ(GetKeyValue("/", line, 0, "dflt"), " Error - joint not defined");
    EXPECT_EQ(Items(line).size(), 4u);
    EXPECT_EQ(GetLineComment("A = 1; /top"), "top");

    // Without the single blank after ";" the comment becomes an item.
    for (const std::string& other : {std::string("A = 1;/ note"), std::string("A = 1;  / note")}) {
        EXPECT_EQ(GetLineComment(other), "") << other;
        StringList items = Items(other);
        ASSERT_EQ(items.size(), 2u) << other;
        EXPECT_EQ(items[1], "/ note");
        std::string key, value;
        SplitKeyValue(items[1], key, value);
        EXPECT_EQ(key, "/");
        EXPECT_EQ(value, "note");
        // Here the note is found as an ordinary item, so its value comes back trimmed, unlike the
        // recognised comment above.
        EXPECT_EQ(GetKeyValue("/", other, 0, "dflt"), "note");
    }
    // A note holding "5/8" hides itself: its own "/" is the last one.
    const std::string hidden = "A = 1; / use 5/8 bolts";
    EXPECT_EQ(GetLineComment(hidden), "");
    EXPECT_EQ(Items(hidden), (StringList{"A = 1", "/ use 5/8 bolts"}));
    // No semicolon stands before this slash, so the line has no trailing comment.
    EXPECT_EQ(GetLineComment("/ starts with slash"), "");
    EXPECT_EQ(GetLineComment("no slash at all"), "");
    EXPECT_EQ(GetKeyValue("/", "A = 1;", 0, "dflt"), "dflt");
}

TEST(RecordTokenizer, BoltLineValueAndElements)
{
    // The slash in 5/8 does not follow "; ", so it starts no comment and the line stays whole.
    EXPECT_EQ(GetLineComment(kBolt), "");
    EXPECT_EQ(Items(kBolt).size(), 1u);
    std::string key, value;
    SplitKeyValue(Items(kBolt)[0], key, value);
    const StringList elements = Elements(value);
    ASSERT_EQ(elements.size(), 9u);
    EXPECT_EQ(elements[7], "");
    struct Case { int element; const char* expected; };
    // Element 0 is the whole value and single elements count from 1, so element 8 is elements[7].
    // It is blank but present, hence the empty result; only 10 and -1, which do not exist, give
    // the default.
    const Case cases[] = {
        {0, "QVR A325 5/8, 0.625, 120.0, Y, 1.500, 0.8125, 1.000, , Y"},
        {1, "QVR A325 5/8"}, {8, ""}, {9, "Y"}, {10, "dflt"}, {-1, "dflt"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetKeyValue("bolt", kBolt, c.element, "dflt"), c.expected) << c.element;
}

TEST(RecordTokenizer, SplitKeyValueCases)
{
    struct Case { const char* item; const char* key; const char* value; };
    // In these cases the earlier of "=" and "/" divides the item. A slash that comes first becomes
    // the key itself and the text before it is lost, as in "x/y". Later separators stay in the
    // value.
    const Case cases[] = {
        {"Joint = 12", "Joint", "12"},
        {"no separators", "", ""},
        {"Key =", "Key", ""},
        {"= value", "", "value"},
        {"A = b = c", "A", "b = c"},
        {"Bolt = 5/8", "Bolt", "5/8"},
        {"/ note = x", "/", "note = x"},
        {"x/y", "/", "y"},
        {"  Spaced   =   out  ", "Spaced", "out"},
    };
    for (const Case& c : cases) {
        // Starting from "old" shows that both outputs are overwritten even when the item has no
        // separator.
        std::string key = "old", value = "old";
        SplitKeyValue(c.item, key, value);
        EXPECT_EQ(key, c.key) << c.item;
        EXPECT_EQ(value, c.value) << c.item;
    }
}

TEST(RecordTokenizer, SplitListCases)
{
    // A comma closes an element, so a final comma adds nothing after it: ",," gives two empty
    // elements, not three. Leading and inner gaps are kept so that later elements hold their
    // positions.
    EXPECT_EQ(Elements("1, 2,3 ,"), (StringList{"1", "2", "3"}));
    EXPECT_EQ(Elements(",5"), (StringList{"", "5"}));
    EXPECT_EQ(Elements("a,,b"), (StringList{"a", "", "b"}));
    EXPECT_TRUE(Elements("").empty());
    EXPECT_TRUE(Elements("  ").empty());
    EXPECT_EQ(Elements(",,"), (StringList{"", ""}));
}

TEST(RecordTokenizer, GetKeyValueRepeatsAndCase)
{
    const std::string line = "Inc = 1; INC = 4,5,6; jOINT = Ab;";
    EXPECT_EQ(GetKeyValue("inc", line, 0, "-"), "1");
    // The first matching key wins as long as it has the wanted element. The first Inc has just
    // one, so element 2 is sought in the next Inc, where 4,5,6 gives "5".
    EXPECT_EQ(GetKeyValue("Inc", line, 1, "-"), "1");
    EXPECT_EQ(GetKeyValue("Inc", line, 2, "-"), "5");
    EXPECT_EQ(GetKeyValue("JOINT", line, 0, "-"), "Ab");
    // Keys match in any case but only as a whole; the start of a key is not enough.
    EXPECT_EQ(GetKeyValue("JOIN", line, 0, "-"), "-");
    // A recognised trailing comment is not an item.
    EXPECT_EQ(GetKeyValue("X", "A = 1; / X = 2", 0, "-"), "-");
}

TEST(RecordTokenizer, IsIntegerAndIsNumber)
{
    struct Case { const char* text; bool integer; bool number; };
    // A signed zero is refused by both checks although plain zeros pass. An integer may have any
    // length: the twenty nines exceed 64 bits, so passing the check does not mean that the value
    // fits an integer type.
    const Case cases[] = {
        {"0", true, true}, {"00", true, true}, {"  42 \t", true, true}, {"+7", true, true}, {"-12", true, true},
        {"-0", false, false}, {"+0", false, false}, {"", false, false}, {"abc", false, false},
        {"12ab", false, false}, {"0x1A", false, false}, {"1e5", false, true}, {"1.5", false, true},
        {".5", false, true}, {"-.5", false, true}, {"0.0", false, true}, {".", false, false},
        {"12 ft", false, false}, {"99999999999999999999", true, true}, {"1E+3", false, true},
        {"2.5e-3", false, true}, {"5.", false, true}, {"1e", false, false}, {"1e+", false, false},
        {"+", false, false}, {"-", false, false}, {"1.2.3", false, false},
        // Only finite decimal notation: what strtod also reads is refused.
        {"inf", false, false}, {"-INF", false, false}, {"infinity", false, false}, {"nan", false, false},
        {"NaN(1)", false, false}, {"0x1p3", false, false}, {"0X10", false, false}, {"1e999", false, false},
        {"-1e400", false, false}, {"1e308", false, true},
    };
    for (const Case& c : cases) {
        // The quotes make leading and trailing blanks visible in a failure message.
        EXPECT_EQ(IsInteger(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(IsNumber(c.text), c.number) << '"' << c.text << '"';
    }
}

TEST(RecordTokenizer, SmallHelpers)
{
    // The result wraps modulo 65536: 70000 - 65536 = 4464, and -1 becomes 65535. Reading skips
    // leading blanks and stops at the first character that is no digit, so text without a number
    // gives 0.
    EXPECT_EQ(StringToUShort("70000"), 4464);
    EXPECT_EQ(StringToUShort("-1"), 65535);
    EXPECT_EQ(StringToUShort("abc"), 0);
    EXPECT_EQ(StringToUShort(" 12A"), 12);

    EXPECT_TRUE(StartsWithNoCase("Joint Load = 1", "JOINT"));
    EXPECT_FALSE(StartsWithNoCase("Joi", "JOINT"));
    EXPECT_TRUE(StartsWithNoCase("x", ""));

    // Only the first "=" divides the text; the rest is trimmed and may hold another.
    EXPECT_EQ(GetValueAfterEquals("Name =  a = b "), "a = b");
    EXPECT_EQ(GetValueAfterEquals("no equals"), "");

    const StringList list = {"a", "b"};
    EXPECT_EQ(GetListString(list, 0), "a");
    EXPECT_EQ(GetListString(list, 1), "b");
    // An index outside the list, negative ones included, gives an empty string instead of failing.
    EXPECT_EQ(GetListString(list, 2), "");
    EXPECT_EQ(GetListString(list, -1), "");

    EXPECT_TRUE(AreStringListsEqual(list, StringList{"a", "b"}));
    // Unlike key lookup, this comparison minds upper and lower case.
    EXPECT_FALSE(AreStringListsEqual(list, StringList{"a", "B"}));
    EXPECT_FALSE(AreStringListsEqual(list, StringList{"a"}));
}
