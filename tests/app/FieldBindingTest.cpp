// The model-bound fields of the record dialogs: reading a record line, the
// conversions of typed numbers, every validation with its message, and the items
// appended to the line a dialog builds.
#include "app/FieldBinding.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

// Element 0 and element 1 both suit a control that owns the whole value; later elements count from
// 1, so element 2 of "4,7" is 7. The conversion flags are not set here, so a test that needs
// FeetInches or Fraction switches it on itself.
CEditFieldModel Field(const std::string& key, int element = 0, const std::string& fallback = "")
{
    CEditFieldModel field;
    field.Key = key;
    field.ElementIndex = element;
    field.DefaultValue = fallback;
    return field;
}

} // namespace

TEST(FieldBinding, ReadingARecordLine)
{
    // The expected text separates three states that are easy to confuse: a key that is absent, a
    // key with an empty value, and a list too short for the element. The first and last give the
    // fallback, the middle one an empty text.
    const struct {
        const char* key;
        int element;
        const char* fallback;
        const char* line;
        const char* expected;
    } cases[] = {
        {"X", 0, "0", "Joint = 1; x = 5; Y = 2;", "5"},         // key without regard to case
        {"X", 0, "0", "Joint = 1; X = ; Y = 2;", ""},           // present but empty: not the default
        {"X", 0, "0", "Joint = 1; Y = 2;", "0"},                // absent: the default
        {"SJ", 2, "-", "Joint = 1; SJ = 4,7;", "7"},
        {"SJ", 3, "-", "Joint = 1; SJ = 4,7;", "-"},            // too few elements: the default
        {"SJ", 1, "-", "Joint = 1; SJ = ,7;", ""},              // an empty element
        {"/", 0, "", "Joint = 1; X = 0; / a note", " a note"}, // the comment with its blank
    };
    for (const auto& c : cases) {
        // A new field for each row keeps the text read for one case from passing as the result of
        // the next.
        CEditFieldModel field = Field(c.key, c.element, c.fallback);
        field.SetTextFromLine(c.line);
        EXPECT_EQ(field.Text, c.expected) << c.key << " " << c.element << " in " << c.line;
    }
}

TEST(FieldBinding, WritingItemsAndListElements)
{
    ScopedFakeServices services;
    // Field and line are taken by value, so a call changes nothing of the caller's. A test that
    // wants to build on the result must assign it back, as the first two calls do; the others
    // start from the line they pass.
    auto append = [](CEditFieldModel field, const std::string& text, std::string line) {
        field.Text = text;
        field.AppendToLine(line);
        return line;
    };
    // Two controls share SJ: the first writes the whole value, the second element 2.
    std::string line;
    line = append(Field("SJ", 1), "4", line);
    EXPECT_EQ(line, "SJ = 4;");
    // Starts from the "SJ = 4;" just written and extends that item to "4,7" instead of adding a
    // second SJ item.
    line = append(Field("SJ", 2), "7", line);
    EXPECT_EQ(line, "SJ = 4,7;");
    // With no SJ on the line, the missing first element is kept as an empty one. Without its comma
    // the 7 would read back as element 1.
    EXPECT_EQ(append(Field("SJ", 2), "7", ""), "SJ = ,7;");
    EXPECT_EQ(append(Field("SJ", 2), "7", "Joint = 12;"), "Joint = 12; SJ = ,7;");
    // Element 3 goes behind the existing 4,7. The double blank before SJ comes out as one, so a
    // written line need not match its old spacing.
    EXPECT_EQ(append(Field("SJ", 3), "9", "Joint = 12;  SJ = 4,7;"), "Joint = 12; SJ = 4,7,9;");
    // Empty, blank-only text or an empty key: the line stays; reading it back gives the default.
    EXPECT_EQ(append(Field("X"), "   ", "Joint = 1;"), "Joint = 1;");
    EXPECT_EQ(append(Field(""), "5", "Joint = 1;"), "Joint = 1;");
    CEditFieldModel back = Field("X", 0, "0");
    back.SetTextFromLine("Joint = 1;");
    EXPECT_EQ(back.Text, "0");
    // Written with the letters of Key, trailing blanks dropped, leading kept.
    EXPECT_EQ(append(Field("Wire Load"), " 5  ", "A = 1;"), "A = 1; Wire Load =  5;");
    // The comment, read with its blank, writes back unchanged.
    CEditFieldModel comment = Field("/");
    comment.SetTextFromLine("Joint = 1; / a note");
    // The comment key is written as a slash followed directly by the text, with no equals sign and
    // no closing semicolon. The blank after the slash is therefore the first character of the
    // text, and trimming it on reading would change the line.
    EXPECT_EQ(append(comment, comment.Text, "Joint = 1;"), "Joint = 1; / a note");

    // The key is found without regard to case, but the result carries the letters of the argument:
    // "sect" on the line becomes "Sect". An empty value gives an empty string, not "Sect = ;", so
    // the caller has nothing to append.
    EXPECT_EQ(FormatKeyValue("Sect", "Member Group = G; sect = L3X3; Mat = 250;"), "Sect = L3X3;");
    EXPECT_EQ(FormatKeyValue("Sect", "Member Group = G; Sect = ;"), "");
}

TEST(FieldBinding, CheckBoxesTabsAndCombos)
{
    ScopedFakeServices services;
    CCheckFieldModel x, y, z;
    // Three boxes share one key and differ in their element, so the order of the writes below
    // matters: each one works on the line the earlier ones left.
    x.Key = y.Key = z.Key = "Inc";
    x.ElementIndex = 1;
    y.ElementIndex = 2;
    z.ElementIndex = 3;
    std::string line;
    x.Checked = true;
    x.AppendToLine(line);
    EXPECT_EQ(line, "Inc = 1;");
    // An unchecked box leaves no placeholder. The gap appears when z writes element 3 behind "1":
    // element 2 is filled in empty, giving "1,,1", which y then reads as unchecked.
    y.AppendToLine(line); // unchecked: nothing
    z.Checked = true;
    z.AppendToLine(line);
    EXPECT_EQ(line, "Inc = 1,,1;");
    y.SetCheckFromLine(line);
    EXPECT_FALSE(y.Checked);
    z.SetCheckFromLine(line);
    EXPECT_TRUE(z.Checked);
    std::string alone;
    // On a line without the key a check box fills the elements before its own with 0, where an
    // edit field leaves them empty. The item also begins with a blank, even on an empty line.
    y.Checked = true;
    y.AppendToLine(alone);
    EXPECT_EQ(alone, " Inc = 0,1;");
    std::string third;
    z.AppendToLine(third);
    EXPECT_EQ(third, " Inc = 0,0,1;");
    for (const char* value : {"Inc =  1 ;", "Inc = 1;"}) {
        x.SetCheckFromLine(value);
        EXPECT_TRUE(x.Checked) << value;
    }
    // Of the values tried here and above, 1 is the one that checks the box, with or without blanks
    // around it. The box is still checked from the loop before, so the first pass also shows that
    // reading clears it.
    for (const char* value : {"Inc = Y;", "Inc = 0;", "Inc = true;", "Inc = ;"}) {
        x.SetCheckFromLine(value);
        EXPECT_FALSE(x.Checked) << value;
    }
    // A dialog writes other values at a box's position (the platform's fourth element).
    CCheckFieldModel platform;
    platform.Key = "Platform";
    platform.ElementIndex = 4;
    std::string platformLine = "Platform = 10, 12, ;";
    // The given text is written in place of the box's 1. The line already has three elements, 10,
    // 12 and an empty one, so Y becomes the fourth; the blanks after the commas are dropped and
    // the empty third element stays.
    WriteValueToLine(platform, platformLine, "Y");
    EXPECT_EQ(platformLine, "Platform = 10,12,,Y;");

    CTabFieldModel tab;
    tab.Key = "ICD";
    tab.DefaultValue = "1";
    // Each tab is known by its whole item text, while Selection counts from 0: "ICD = 4" is the
    // fourth tab and selects 3.
    for (int n = 1; n <= 7; ++n) tab.AddTab("ICD = " + std::to_string(n));
    // Zero, a missing key, an empty value and a word all end on the first tab, and 12 is held to
    // the last of the seven, index 6. The word follows the 12, so it must reset the selection and
    // not just leave it.
    const std::pair<const char*, int> tabs[] = {{"ICD = 0;", 0}, {"ICD = 1;", 0}, {"Joint = 1;", 0}, {"ICD = ;", 0},
                                                {"ICD = 4;", 3}, {"ICD = 12;", 6}, {"ICD = abc;", 0}};
    for (const auto& [text, selected] : tabs) {
        tab.SetTabFromLine(text);
        EXPECT_EQ(tab.Selection, selected) << text;
    }
    std::string tabLine = "Joint = 1;";
    // Nothing needs writing for the default tab because a line without ICD selects it again when
    // read.
    tab.Selection = 0;
    tab.AppendToLine(tabLine);
    EXPECT_EQ(tabLine, "Joint = 1;") << "the default tab writes nothing";
    // Index 2 is the third tab, so its item "ICD = 3" goes on the line.
    tab.Selection = 2;
    tab.AppendToLine(tabLine);
    EXPECT_EQ(tabLine, "Joint = 1; ICD = 3;");

    CComboFieldModel combo;
    combo.Key = "LC";
    combo.Items = {"Normal", "Ice"};
    // "Joint Load" must not be taken for LC. Key and item are both compared without regard to
    // case, so ICE finds "Ice" at index 1.
    combo.SetTextFromLine("Joint Load = x; lc = ICE;");
    EXPECT_EQ(combo.Selection, 1);
    std::string comboLine;
    combo.AppendToLine(comboLine);
    EXPECT_EQ(comboLine, "LC = Ice;") << "the item's own letters";
    combo.SetTextFromLine("Joint Load = x;"); // no key, no default: unchanged
    EXPECT_EQ(combo.Selection, 1);
    // A record may hold a value the list does not offer. It is added as a third item, so the
    // dialog can show it and the record does not lose it.
    combo.SetTextFromLine("LC = Storm;");
    EXPECT_EQ(combo.Items.size(), 3u);
    EXPECT_EQ(combo.Text, "Storm");
    // A remembered profile value that matches no item is treated differently from one on a record
    // line: the selection falls back to the first item and the list keeps its three entries.
    services.profile.WriteString("Tool", "Case", "Unknown");
    combo.LoadFromProfile("Tool", "Case", "");
    EXPECT_EQ(combo.Selection, 0);
    EXPECT_EQ(combo.Items.size(), 3u) << "the profile adds nothing";
}

TEST(FieldBinding, ConversionsOfTypedNumbers)
{
    // Feet plus inches divided by 12, rounded to four decimals with trailing zeros dropped: 5:6
    // 1/2 is 5 + 6.5/12 = 5.5417. The sign applies to the whole, so -5:6 is -5.5, and it survives
    // zero feet in -0:6. Text that does not fit the pattern comes back as typed, leaving the
    // refusal to validation.
    const std::pair<const char*, const char*> feetInches[] = {
        {"5:6 1/2", "5.5417"}, {"-5:6", "-5.5"}, {"5:", "5"}, {"0:3 1/2", "0.2917"}, {"-0:6", "-0.5"},
        {"12:0", "12"},        {"5:abc", "5:abc"}, {"5.5", "5.5"}, {" 10 : 6 ", "10.5"}, {"5:1/2", "5.0417"},
    };
    for (const auto& [typed, expected] : feetInches) EXPECT_EQ(ConvertFeetInchesText(typed), expected) << typed;
    // A plain fraction of two numbers above zero is divided out, 7/16 to 0.4375. A zero on either
    // side, a sign, a whole number in front or a feet part leaves the text as typed.
    const std::pair<const char*, const char*> fractions[] = {
        {"7/16", "0.4375"}, {"3/8", "0.375"}, {"3/0", "3/0"}, {"0/3", "0/3"}, {"-3/8", "-3/8"},
        {"1 1/2", "1 1/2"}, {"5:1/2", "5:1/2"}, {"", ""},     {"4/2", "2"},
    };
    for (const auto& [typed, expected] : fractions) EXPECT_EQ(ConvertFractionText(typed), expected) << typed;

    // Flags decide; reading and writing convert a field that still has the focus.
    ScopedFakeServices services;
    CEditFieldModel x = Field("X");
    x.Text = "5:6";
    EXPECT_DOUBLE_EQ(x.GetDouble(), 5.0) << "without the flag 5:6 reads as 5";
    // The flag is set after the first read on purpose: with it, GetDouble also replaces Text by
    // the converted number, here 5 + 6/12 = 5.5, and the unconverted reading could no longer be
    // tried.
    x.FeetInches = 1;
    EXPECT_DOUBLE_EQ(x.GetDouble(), 5.5);
    EXPECT_EQ(x.Text, "5.5");
    CEditFieldModel r = Field("R");
    r.Fraction = 1;
    r.Text = "3/8";
    std::string line;
    r.AppendToLine(line);
    EXPECT_EQ(line, "R = 0.375;");
}

TEST(FieldBinding, EveryValidationAndItsMessage)
{
    using Check = bool (*)(CEditFieldModel&);
    // The rows also fix the order of the checks. Sixteen letters are refused for their length
    // before anyone asks whether they form a number, and an empty text has its own message. Blanks
    // around a label do not count, so " ABCD " fits into 4. The lambdas capture nothing, which
    // lets them convert to the plain function pointer.
    const struct {
        const char* name;
        Check check;
        const char* text;
        const char* refusal; // "" when the text passes
    } cases[] = {
        {"joint", [](CEditFieldModel& f) { return f.ValidateJoint(false); }, "12", ""},
        {"joint", [](CEditFieldModel& f) { return f.ValidateJoint(true); }, "  ", ""},
        {"joint", [](CEditFieldModel& f) { return f.ValidateJoint(false); }, "", "Please enter a valid joint"},
        {"joint", [](CEditFieldModel& f) { return f.ValidateJoint(false); }, "65001", "Please enter an integer between 1 and 65000"},
        {"joint", [](CEditFieldModel& f) { return f.ValidateJoint(false); }, "0", "Please enter an integer between 1 and 65000"},
        {"joint", [](CEditFieldModel& f) { return f.ValidateJoint(false); }, "1.5", "Please enter an integer between 1 and 65000"},
        {"label", [](CEditFieldModel& f) { return f.ValidateLabel(4); }, "", "Please enter a valid label"},
        {"label", [](CEditFieldModel& f) { return f.ValidateLabel(4); }, "ABCDE", "Please enter a maximum of 4 characters."},
        {"label", [](CEditFieldModel& f) { return f.ValidateLabel(4); }, " ABCD ", ""},
        {"pair", [](CEditFieldModel& f) { return f.ValidateJointPair(); }, "", ""},
        {"pair", [](CEditFieldModel& f) { return f.ValidateJointPair(); }, "5,65000", ""},
        {"pair", [](CEditFieldModel& f) { return f.ValidateJointPair(); }, " 5 , 7 ", ""},
        {"pair", [](CEditFieldModel& f) { return f.ValidateJointPair(); }, "5", "Please enter two joints separated by a comma."},
        {"pair", [](CEditFieldModel& f) { return f.ValidateJointPair(); }, "a,5", "Please enter a valid joint label."},
        {"pair", [](CEditFieldModel& f) { return f.ValidateJointPair(); }, "0,5", "Please enter a joint label greater than zero."},
        {"pair", [](CEditFieldModel& f) { return f.ValidateJointPair(); }, "5,65001", "Please enter a joint label less than 65000."},
        {"nonneg", [](CEditFieldModel& f) { return f.ValidateNonNegativeInteger(false, false, true); }, "", "Please enter a valid non-zero integer"},
        {"nonneg", [](CEditFieldModel& f) { return f.ValidateNonNegativeInteger(true, false, true); }, "", ""},
        {"nonneg", [](CEditFieldModel& f) { return f.ValidateNonNegativeInteger(false, false, true); }, "123456", "Please enter a maximum of 5 characters."},
        {"nonneg", [](CEditFieldModel& f) { return f.ValidateNonNegativeInteger(false, false, true); }, "12a", "Please enter a valid non-negative integer."},
        {"nonneg", [](CEditFieldModel& f) { return f.ValidateNonNegativeInteger(false, false, true); }, "-5", "Please enter a non-negative integer."},
        {"nonneg", [](CEditFieldModel& f) { return f.ValidateNonNegativeInteger(false, false, true); }, "0", "Please enter a non-zero integer."},
        {"nonneg", [](CEditFieldModel& f) { return f.ValidateNonNegativeInteger(false, true, true); }, "0", ""},
        {"irange", [](CEditFieldModel& f) { return f.ValidateIntegerRange(200, 65000); }, "199", "Please enter an integer greater than or equal to 200."},
        {"irange", [](CEditFieldModel& f) { return f.ValidateIntegerRange(200, 65000); }, "65001", "Please enter an integer less than or equal to 65000."},
        {"irange", [](CEditFieldModel& f) { return f.ValidateIntegerRange(200, 65000); }, "250", ""},
        {"number", [](CEditFieldModel& f) { return f.ValidateNumber(false, false, false, true); }, "1e3", ""},
        {"number", [](CEditFieldModel& f) { return f.ValidateNumber(false, true, false, true); }, "-2.5", ""},
        {"number", [](CEditFieldModel& f) { return f.ValidateNumber(false, false, false, true); }, "-2.5", "Please enter a non-negative number."},
        {"number", [](CEditFieldModel& f) { return f.ValidateNumber(false, false, false, true); }, "1,5", "Please enter a valid number."},
        {"number", [](CEditFieldModel& f) { return f.ValidateNumber(false, false, false, true); }, "", "Please enter a value"},
        {"number", [](CEditFieldModel& f) { return f.ValidateNumber(false, false, false, true); }, "1234567890123456", "Please enter a maximum of 15 characters."},
        {"number", [](CEditFieldModel& f) { return f.ValidateNumber(false, false, false, true); }, "abcdefghijklmnop", "Please enter a maximum of 15 characters."},
        {"number", [](CEditFieldModel& f) { return f.ValidateNumber(false, true, false, true); }, "0", "Please enter a non-zero number."},
        {"range", [](CEditFieldModel& f) { return f.ValidateRange(0.5, 10, true); }, "0.25", "Please enter a value greater than or equal to 0.500000."},
        {"range", [](CEditFieldModel& f) { return f.ValidateRange(0.5, 10, true); }, "10.5", "Please enter a value less than or equal to 10.000000."},
        {"range", [](CEditFieldModel& f) { return f.ValidateRange(0.5, 10, true); }, "7", ""},
        {"maxlen", [](CEditFieldModel& f) { return f.ValidateMaxLength(3); }, "abcd", "Please enter a maximum of 3 characters."},
        {"notempty", [](CEditFieldModel& f) { return f.ValidateNotEmpty(); }, " ", "Please enter at least 1 characters."},
    };
    auto runAll = [&cases] {
        for (const auto& c : cases) {
            // New services for each case, since the message count below is expected to be exactly
            // one.
            ScopedFakeServices services;
            CEditFieldModel field = Field("F");
            field.Text = c.text;
            std::string focused;
            field.OnRefused = [&focused](const std::string& message) { focused = message; };
            const bool passed = c.check(field);
            const bool refuse = c.refusal[0] != '\0';
            EXPECT_EQ(passed, !refuse) << c.name << " \"" << c.text << "\"";
            if (!refuse) continue;
            EXPECT_EQ(field.LastRefusal, c.refusal) << c.name << " \"" << c.text << "\"";
            EXPECT_EQ(focused, c.refusal) << "the field takes the focus";
            // An assertion that stops here guards the index into shown on the next lines. It
            // leaves the lambda, not the test, so the locale is still restored further down.
            ASSERT_EQ(services.messages.shown.size(), 1u);
            EXPECT_EQ(services.messages.shown[0].text, c.refusal);
            EXPECT_EQ(services.messages.shown[0].buttons, MessageButtons::Ok);
        }
    };
    runAll();

    // The same under a decimal-comma locale, where the C library would read "1,5".
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Locale names differ between systems, so several spellings are tried. The decimal point is
    // checked as well, because a name being accepted does not prove that it uses a comma.
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"};
    bool comma = false;
    for (const char* name : commaLocales)
        if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") {
            comma = true;
            break;
        }
    if (comma) {
        // The same table must give the same results: "1e3" still passes and "1,5" is still
        // refused. The conversions after it must also write a point.
        runAll();
        EXPECT_EQ(ConvertFeetInchesText("5:6 1/2"), "5.5417");
        EXPECT_EQ(ConvertFractionText("3/8"), "0.375");
    }
    // The locale belongs to the whole process and would otherwise carry over into later tests. It
    // is restored before the skip, which leaves the function. The name was copied into a string
    // because later setlocale calls may overwrite the returned buffer.
    std::setlocale(LC_ALL, previous.c_str());
    if (!comma) GTEST_SKIP() << "no decimal-comma locale installed";
}

TEST(FieldBinding, WithoutMessageARefusalIsSilentAndGetNumberErrorGivesTheText)
{
    ScopedFakeServices services;
    CEditFieldModel field = Field("F");
    field.Text = "-1";
    bool focused = false;
    field.OnRefused = [&focused](const std::string&) { focused = true; };
    // The last argument turns the message off, and with it the OnRefused call, so a caller can
    // test a field without moving the focus. The second argument would permit negative numbers; as
    // it is false, -1 is refused.
    EXPECT_FALSE(field.ValidateNumber(false, false, true, false));
    EXPECT_FALSE(focused);
    EXPECT_TRUE(services.messages.shown.empty());
    // The text is returned instead of shown, empty when the number is acceptable. Negative numbers
    // and zero are both refused here, and 1234567890123456 is one character over the limit of 15.
    const std::pair<const char*, const char*> errors[] = {
        {"2.5", ""}, {"", "Please enter a value"}, {"1234567890123456", "Please enter a maximum of 15 characters."},
        {"x", "Please enter a valid number."}, {"-1", "Please enter a non-negative number."},
        {"0", "Please enter a non-zero number."}};
    for (const auto& [text, message] : errors) EXPECT_EQ(GetNumberError(text), message) << text;
}
