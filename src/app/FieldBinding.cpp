/*
 * Moves dialog values between fields and the "Key = value;" items of a record line. ValueFromLine
 * supplies the text, selection or tab number, a validator ends in Pass or Refuse, which keep
 * LastRefusal current, and AppendToLine adds the item to the line being built. Fields that share
 * one list key have to append in ascending element order: element 1 appends a new item, while
 * later elements are first tried on the item already there. Edit fields convert feet-inches and
 * fractions before they are written or read as numbers, but their validators judge Text as it
 * stands.
 */
#include "app/FieldBinding.h"

#include "model/NumberCheck.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Services.h"
#include "modelfile/RecordFieldEditors.h"

#include <algorithm>

namespace {

bool SameNoCase(const std::string& a, const std::string& b) { return ToUpper(a) == ToUpper(b); }

// "%0.4f" and "%0.6f" values without their trailing zeros: 5.5000 -> 5.5, 12.0000 -> 12.
std::string WithoutTrailingZeros(std::string text)
{
    // Without a point the zeros are significant: "100" must not become "1".
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && (text.back() == '0' || text.back() == '.')) {
        const bool point = text.back() == '.';
        text.pop_back();
        // Stopping once the point is removed keeps the zeros of the whole part: "10.0000" ends as
        // "10", not "1".
        if (point) break;
    }
    return text;
}

// A new list item after the line's items (" " before it, as a new list always
// had), the line's comment after it.
void AppendNewItem(std::string& line, const std::string& item)
{
    // The line is rebuilt from its items, each closed by ";" again, so that the new item lands
    // before the comment. The comment is taken from the old line and put back last: "A = 1; /note"
    // with "B = 0,5;" gives "A = 1; B = 0,5; /note".
    StringList items;
    SplitRecord(line, items);
    const std::string comment = GetLineComment(line);
    std::string out;
    for (const std::string& existing : items) {
        if (!out.empty()) out += ' ';
        out += existing + ";";
    }
    out += " " + item;
    if (!comment.empty()) out += " /" + comment;
    line = std::move(out);
}

// The refusal ValidateNumber gives, "" when the trimmed text passes.
std::string NumberRefusal(const std::string& t, bool allowNegative, bool allowZero)
{
    return NumberProblemMessage(CheckNumberText(t, {false, allowNegative, allowZero}));
}

// The refusal of one joint label of a pair, "" when it passes.
std::string JointLabelRefusal(const std::string& part)
{
    // The integer test comes first, so that the range tests below work on a number and not on
    // whatever a parse makes of other text.
    if (!IsInteger(part)) return "Please enter a valid joint label.";
    const long value = ParseLong(Trim(part), nullptr);
    if (value <= 0) return "Please enter a joint label greater than zero.";
    if (value > 65000) return "Please enter a joint label less than 65000.";
    return std::string();
}

} // namespace

// ---------------------------------------------------------------- binding

std::string CFieldBinding::ValueFromLine(const std::string& line) const
{
    // The comment has no key of its own in the record, so it is read separately and ElementIndex
    // plays no part. An empty comment falls back to the default.
    if (Key == "/") {
        const std::string comment = RecordComment(line);
        return comment.empty() ? DefaultValue : comment;
    }
    return GetKeyValue(Key, line, ElementIndex, DefaultValue);
}

// Returns false in every case, so a validator can return the call directly. LastRefusal is set
// before the callback runs, so the callback can already read it. With showMessage false or Quiet
// set, neither the callback nor the message happens, and the focus stays where it is.
bool CFieldBinding::Refuse(const std::string& message, bool showMessage)
{
    LastRefusal = message;
    if (showMessage && !Quiet) {
        if (OnRefused) OnRefused(message);
        // The message goes in as an argument, not as the format, so a percent sign in it is
        // printed as it is.
        ShowMessage("%s", message.c_str());
    }
    return false;
}

// Clears the last refusal, so LastRefusal describes the latest test only and not an earlier
// failure.
bool CFieldBinding::Pass()
{
    LastRefusal.clear();
    return true;
}

// ---------------------------------------------------------------- helpers

std::string ConvertFeetInchesText(const std::string& text)
{
    // Splits the text at the colon into feet and a rest, and the rest into inches and a fraction.
    // "5:6 1/2" gives feet 5, inches 6 and fraction 1/2, so 5 + 6.5 / 12 = 5.541667, written as
    // "5.5417". The result has no colon, so converting it again changes nothing.
    const std::string t = Trim(text);
    const std::string::size_type colon = t.find(':');
    if (colon == std::string::npos) return text;
    std::string feet = Trim(std::string_view(t).substr(0, colon));
    const std::string rest = Trim(std::string_view(t).substr(colon + 1));
    bool negate = false;
    // The sign is taken off and applied to the finished value, because it covers the inches too.
    // It would also be lost on zero feet: "-0:6" has to give "-0.5", and a parsed -0 still passes
    // the f >= 0 test below.
    if (!feet.empty() && feet[0] == '-') {
        feet.erase(0, 1);
        negate = true;
    }
    std::string inches;
    std::string fraction;
    // With a blank, the part before it is inches and the part after it the fraction. Without one,
    // a slash decides: "5:1/2" has a fraction only, "5:6" has inches only.
    if (const auto blank = rest.find(' '); blank != std::string::npos) {
        inches = Trim(std::string_view(rest).substr(0, blank));
        fraction = Trim(std::string_view(rest).substr(blank + 1));
    } else if (rest.find('/') != std::string::npos) {
        fraction = rest;
    } else {
        inches = rest;
    }
    std::string numerator;
    std::string denominator;
    if (const auto slash = fraction.find('/'); slash != std::string::npos) {
        numerator = Trim(std::string_view(fraction).substr(0, slash));
        denominator = Trim(std::string_view(fraction).substr(slash + 1));
    }
    // Empty parts are allowed and count as zero, which is how "5:" becomes "5". One part that is
    // not a number returns the caller's text untouched, outer blanks included.
    for (const std::string* part : {&feet, &inches, &numerator, &denominator})
        if (!part->empty() && !IsNumber(*part)) return text;
    auto number = [](const std::string& part) { return part.empty() ? 0.0 : ParseLeadingDouble(part); };
    const double f = number(feet);
    const double n = number(numerator);
    const double d = number(denominator);
    // A missing fraction leaves n and d at zero, so this test also keeps the division from running
    // on a zero denominator.
    const double inchesTotal = n == 0 || d == 0 ? number(inches) : number(inches) + n / d;
    double value = f >= 0 ? f + inchesTotal / 12 : f - inchesTotal / 12;
    if (negate) value = -value;
    return WithoutTrailingZeros(Format("%0.4f", value));
}

std::string ConvertFractionText(const std::string& text)
{
    const std::string t = Trim(text);
    // Text with a colon is left to the feet-inches conversion, which the callers run first.
    if (t.empty() || t.find(':') != std::string::npos || t[0] == '-') return text;
    const std::string::size_type slash = t.find('/');
    if (slash == std::string::npos) return text;
    const std::string numerator = Trim(std::string_view(t).substr(0, slash));
    const std::string denominator = Trim(std::string_view(t).substr(slash + 1));
    for (const std::string* part : {&numerator, &denominator})
        if (!part->empty() && !IsNumber(*part)) return text;
    const double n = numerator.empty() ? 0.0 : ParseLeadingDouble(numerator);
    const double d = denominator.empty() ? 0.0 : ParseLeadingDouble(denominator);
    // A zero or missing part returns the text unchanged, so the division below has a nonzero
    // denominator.
    if (n == 0 || d == 0) return text;
    // Six decimals are kept before trimming: "3/8" is formatted as 0.375000 and returned as
    // "0.375".
    return WithoutTrailingZeros(Format("%0.6f", n / d));
}

std::string FormatKeyValue(const std::string& key, const std::string& line)
{
    // Element index 0 asks for the whole value, so a comma-separated list is returned complete.
    // The key appears in the result as the caller spelled it.
    const std::string value = GetKeyValue(key, line, 0, std::string());
    return value.empty() ? std::string() : key + " = " + value + ";";
}

std::string GetNumberError(const std::string& text) { return NumberRefusal(Trim(text), false, false); }

// Indices 0 and 1 append a new item without looking for the key in the line, so a second call on
// the same line leaves two items. A higher index is first tried on the line's existing item, and a
// new list is built only when that returns false.
void WriteValueToLine(const CFieldBinding& binding, std::string& line, const std::string& value)
{
    if (!line.empty()) line += ' ';
    const int n = binding.ElementIndex;
    if (n <= 1) {
        line += binding.Key + " = " + value + ";";
        return;
    }
    if (SetRecordItemElement(line, binding.Key, n, value)) return;
    // A new list: the positions before the value read as "0" (not set).
    std::string item = binding.Key + " = 0";
    // Positions 1 to n - 1 are filled. For n = 3 and value "1" the loop runs once and the item
    // becomes "Key = 0,0,1;".
    for (int position = 2; position < n; ++position) item += ",0";
    AppendNewItem(line, item + "," + value + ";");
}

// ---------------------------------------------------------------- edit field

void CEditFieldModel::ConvertFeetInches()
{
    if (FeetInches) Text = ConvertFeetInchesText(Text);
}

void CEditFieldModel::ConvertFraction()
{
    if (Fraction) Text = ConvertFractionText(Text);
}

// The conversions change Text itself, so after this call the field holds the decimal form. Only
// trailing blanks are dropped before the text is written.
void CEditFieldModel::AppendToLine(std::string& line)
{
    ConvertFeetInches();
    ConvertFraction();
    const std::string text = TrimRight(Text);
    if (text.empty() || Key.empty()) return;
    // The comment runs to the end of the line, so its field has to append after the item fields.
    if (Key == "/") {
        line += " /" + text;
        return;
    }
    if (!line.empty()) line += ' ';
    if (ElementIndex <= 1) {
        line += Key + " = " + text + ";";
        return;
    }
    StringList items;
    SplitRecord(line, items);
    // A record without items first gets an empty item of this key, so that SetRecordItemElement
    // has something to fill.
    if (items.empty()) line += Key + " = ;";
    // Unlike the check box's new list, the positions in front stay empty instead of "0": element 3
    // with text "7" is written as "Key = ,,7;".
    if (!SetRecordItemElement(line, Key, ElementIndex, text))
        AppendNewItem(line, Key + " = " + std::string(static_cast<std::size_t>(ElementIndex - 1), ',') + text + ";");
}

void CEditFieldModel::LoadFromProfile(const std::string& section, const std::string& entry,
                                      const std::string& defaultText)
{
    Text = Profile().GetString(section, entry, defaultText);
}

void CEditFieldModel::SaveToProfile(const std::string& section, const std::string& entry) const
{
    Profile().WriteString(section, entry, Text);
}

// Reading the number converts Text in place first, so a field with FeetInches or Fraction set
// shows the decimal form afterwards. GetDouble does the same.
int CEditFieldModel::GetInt()
{
    ConvertFeetInches();
    ConvertFraction();
    return ParseLeadingInt(Trim(Text));
}

double CEditFieldModel::GetDouble()
{
    ConvertFeetInches();
    ConvertFraction();
    return ParseLeadingDouble(Trim(Text));
}

bool CEditFieldModel::IsEmpty() const { return Trim(Text).empty(); }

// Both limits are inclusive: 1 and 65000 pass. Empty text passes only when the caller allows it.
bool CEditFieldModel::ValidateJoint(bool allowEmpty)
{
    const std::string t = Trim(Text);
    if (t.empty()) return allowEmpty ? Pass() : Refuse("Please enter a valid joint");
    if (!IsInteger(t)) return Refuse("Please enter an integer between 1 and 65000");
    const long value = ParseLong(t, nullptr);
    if (value < 1 || value > 65000) return Refuse("Please enter an integer between 1 and 65000");
    return Pass();
}

bool CEditFieldModel::ValidateLabel(int maxChars)
{
    const std::string t = Trim(Text);
    if (t.empty()) return Refuse("Please enter a valid label");
    if (static_cast<int>(t.size()) > maxChars) return Refuse(Format("Please enter a maximum of %d characters.", maxChars));
    // A ";" would end the item and a "/" start the comment: the label would not read back.
    // A ";" would end the item: the rest of the label would read as items of the record.
    if (t.find(';') != std::string::npos) return Refuse("Label may not hold \";\".");
    // The cast matters where char is signed: bytes above 0x7F would be negative, fall below 0x20
    // and make accented letters count as control characters.
    if (std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return Refuse("Label may not hold a control character.");
    return Pass();
}

bool CEditFieldModel::ValidateJointPair()
{
    const std::string t = Text.substr(0, 29);
    // The pair is optional, so blank text passes.
    if (Trim(t).empty()) return Pass();
    const std::string::size_type comma = t.find(',');
    if (comma == std::string::npos) return Refuse("Please enter two joints separated by a comma.");
    // The split is at the first comma only. A further comma stays in the second part, where the
    // integer test judges it.
    for (const std::string& part : {t.substr(0, comma), t.substr(comma + 1)}) {
        const std::string refusal = JointLabelRefusal(part);
        if (!refusal.empty()) return Refuse(refusal);
    }
    return Pass();
}

bool CEditFieldModel::ValidateNonNegativeInteger(bool allowEmpty, bool allowZero, bool showMessage)
{
    const std::string t = Trim(Text);
    if (t.empty()) return allowEmpty ? Pass() : Refuse("Please enter a valid non-zero integer", showMessage);
    // The length is checked before parsing, so at most five characters, and thus no value above
    // 99999, reach ParseLong.
    if (t.size() >= 6) return Refuse("Please enter a maximum of 5 characters.", showMessage);
    if (!IsInteger(t)) return Refuse("Please enter a valid non-negative integer.", showMessage);
    const long value = ParseLong(t, nullptr);
    if (value < 0) return Refuse("Please enter a non-negative integer.", showMessage);
    if (value == 0 && !allowZero) return Refuse("Please enter a non-zero integer.", showMessage);
    return Pass();
}

// Compares the parsed value only and does not test that the text is a number;
// ValidateNonNegativeInteger or ValidateNumber does that. Both bounds are allowed values.
bool CEditFieldModel::ValidateIntegerRange(int min, int max)
{
    const int value = ParseLeadingInt(Trim(Text));
    if (value < min) return Refuse(Format("Please enter an integer greater than or equal to %d.", min));
    if (value > max) return Refuse(Format("Please enter an integer less than or equal to %d.", max));
    return Pass();
}

bool CEditFieldModel::ValidateNumber(bool allowEmpty, bool allowNegative, bool allowZero, bool showMessage)
{
    const std::string t = Trim(Text);
    // Empty text that is allowed has to pass here, before NumberRefusal gets to judge it.
    if (t.empty() && allowEmpty) return Pass();
    const std::string refusal = NumberRefusal(t, allowNegative, allowZero);
    return refusal.empty() ? Pass() : Refuse(refusal, showMessage);
}

// Both bounds are allowed values. The text is not converted here, so a feet-inches or fraction
// entry has to be converted before this test, as happens when the field is left.
bool CEditFieldModel::ValidateRange(double min, double max, bool showMessage)
{
    const double value = ParseLeadingDouble(Trim(Text));
    if (value < min) return Refuse(Format("Please enter a value greater than or equal to %f.", min), showMessage);
    if (value > max) return Refuse(Format("Please enter a value less than or equal to %f.", max), showMessage);
    return Pass();
}

bool CEditFieldModel::ValidateMaxLength(int maxChars)
{
    if (static_cast<int>(Trim(Text).size()) > maxChars)
        return Refuse(Format("Please enter a maximum of %d characters.", maxChars));
    return Pass();
}

bool CEditFieldModel::ValidateComment()
{
    const std::string refusal = CommentRefusal(Text);
    if (!refusal.empty()) return Refuse(refusal);
    return Pass();
}

bool CEditFieldModel::ValidateNotEmpty()
{
    if (Trim(Text).empty()) return Refuse(Format("Please enter at least %d characters.", 1));
    return Pass();
}

// ---------------------------------------------------------------- combo box field

void CComboFieldModel::Select(int index)
{
    // An index outside the list keeps the current selection and text, which also makes Select(0)
    // harmless on an empty list.
    if (index < 0 || index >= static_cast<int>(Items.size())) return;
    Selection = index;
    Text = Items[static_cast<std::size_t>(index)];
}

int CComboFieldModel::AddItem(const std::string& item)
{
    auto at = Items.end();
    // In a sorted list the item goes in front of the first one that is greater without regard to
    // case, so it lands after its equals.
    if (Sorted)
        at = std::find_if(Items.begin(), Items.end(),
                          [&item](const std::string& other) { return ToUpper(other) > ToUpper(item); });
    // The index is taken before the insertion, which invalidates the iterator.
    const int index = static_cast<int>(at - Items.begin());
    Items.insert(at, item);
    // Keeps the same item selected when it moves up. With "A" and "C" and "C" selected at 1,
    // adding "B" at 1 moves the selection to 2. No selection (-1) stays as it is.
    if (Selection >= index) ++Selection;
    return index;
}

void CComboFieldModel::SetTextFromLine(const std::string& line)
{
    const std::string value = ValueFromLine(line);
    if (value.empty()) return;
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (SameNoCase(Items[i], value)) {
            // Text takes the spelling of the list item, which may differ in case from the line's
            // value.
            Select(static_cast<int>(i));
            return;
        }
    Select(AddItem(value));
}

void CComboFieldModel::LoadFromProfile(const std::string& section, const std::string& entry,
                                       const std::string& defaultText)
{
    const std::string stored = Profile().GetString(section, entry, defaultText);
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (SameNoCase(Items[i], stored)) {
            Select(static_cast<int>(i));
            return;
        }
    Select(0);
}

double CComboFieldModel::GetDouble() const { return ParseLeadingDouble(Text); }

// Writes the whole value whatever ElementIndex is, and appends without looking for an item of the
// same key.
void CComboFieldModel::AppendToLine(std::string& line) const
{
    if (Text.empty()) return;
    if (!line.empty()) line += ' ';
    line += Key + " = " + Text + ";";
}

bool CEditFieldModel::ValidateText(bool allowEmpty, int maxChars)
{
    const std::string t = Trim(Text);
    // A slash starts the record's comment and a semicolon ends the item, so either one inside a
    // value would change how the line is read back.
    if (t.find('/') != std::string::npos) return Refuse("The slash character is not allowed.");
    if (t.find(';') != std::string::npos) return Refuse("The semicolon character is not allowed.");
    if (static_cast<int>(t.size()) > maxChars) return Refuse(Format("Please enter a maximum of %d characters.", maxChars));
    if (t.empty() && !allowEmpty) return Refuse(Format("Please enter at least %d characters.", 1));
    return Pass();
}

// Repeats the edit field's tests in the same order with its own copy of the code, so a changed
// rule has to be changed in both.
bool CComboFieldModel::ValidateText(bool allowEmpty, int maxChars)
{
    const std::string t = Trim(Text);
    if (t.find('/') != std::string::npos) return Refuse("The slash character is not allowed.");
    if (t.find(';') != std::string::npos) return Refuse("The semicolon character is not allowed.");
    if (static_cast<int>(t.size()) > maxChars) return Refuse(Format("Please enter a maximum of %d characters.", maxChars));
    if (t.empty() && !allowEmpty) return Refuse(Format("Please enter at least %d characters.", 1));
    return Pass();
}

bool CComboFieldModel::ValidateLabel() { return ValidateText(false, 15); }

bool CComboFieldModel::ValidateMaxLength(int maxChars)
{
    if (static_cast<int>(Trim(Text).size()) > maxChars)
        return Refuse(Format("Please enter a maximum of %d characters.", maxChars));
    return Pass();
}

bool CComboFieldModel::ValidateNotEmpty()
{
    if (Trim(Text).empty()) return Refuse(Format("Please enter at least %d characters.", 1));
    return Pass();
}

// ---------------------------------------------------------------- tab field

void CTabFieldModel::SetTabFromLine(const std::string& line)
{
    const std::string value = ValueFromLine(line);
    // The test for no tabs also protects the clamp below, whose upper bound would be -1 and so
    // below its lower bound, which std::clamp does not allow.
    if (value.empty() || Tabs.empty()) {
        Selection = 0;
        return;
    }
    // Tab numbers count from 1, the selection from 0. With two tabs, "2" selects index 1, "3" is
    // held at 1 and "0" at 0.
    Selection = std::clamp(ParseLeadingInt(value) - 1, 0, static_cast<int>(Tabs.size()) - 1);
}

void CTabFieldModel::AppendToLine(std::string& line) const
{
    const int number = Selection + 1;
    // The default tab can be left out because reading a line without the item yields DefaultValue
    // again: with default "2" and index 1 selected, nothing is written and the second tab comes
    // back.
    if (number == ParseLeadingInt(DefaultValue)) return;
    if (!line.empty()) line += ' ';
    line += Format("%s = %d;", Key.c_str(), number);
}
