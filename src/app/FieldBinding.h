#pragma once
// The model-bound fields of the record dialogs, without their windows: each
// owns one item of one record line (its `Key`), shows `DefaultValue` when the
// line lacks it, and owns either the whole value (`ElementIndex` 0) or one
// element of the value's comma-separated list. A field reads itself from a
// record line, validates its text with fixed messages and appends its item to
// the line its dialog builds. The window of each field (edit box, combo box,
// check box, tab control) only mirrors the model's text or selection and gives
// the focus back when a validation refuses (the refusal callback).
//
// Numbers go through the locale-independent number module. User-interface
// thread only; plain values, owned by their dialogs.

#include "model/Common.h"

#include <functional>
#include <string>
#include <vector>

// The binding the four fields share.
class CFieldBinding {
public:
    // The item's keyword ("X", "SJ", "Wire Load"; "/" for the trailing comment):
    // matched without regard to case, written with exactly these letters.
    std::string Key;
    std::string DefaultValue;
    // Reading: 0 the whole value, n the n-th list element. Writing: 0 and 1 the
    // whole value, n >= 2 element n.
    int ElementIndex = 0;
    // "<field>=<hint>", handed to the dialog while the field has the focus.
    std::string HintText;

    // GetKeyValue of Key, the line, ElementIndex and DefaultValue; for the key "/"
    // the record's comment by the one rule of RecordComment (modelfile/RecordFieldEditors.h).
    std::string ValueFromLine(const std::string& line) const;

    // Called with the message when a validation refuses, before the message is
    // shown: the window gives the field the focus and selects its text.
    std::function<void(const std::string& message)> OnRefused;
    // The message of the last refusal ("" after a pass or before any test).
    std::string LastRefusal;
    // Set: a refusal is only recorded in LastRefusal, never shown (rule checks).
    bool Quiet = false;

protected:
    bool Refuse(const std::string& message, bool showMessage = true);
    bool Pass();
};

// ---- conversions and helpers

// "5:6 1/2" -> "5.5417", "-5:6" -> "-5.5", "5:" -> "5"; text without ":" or with a
// part that is not a number comes back as it was.
std::string ConvertFeetInchesText(const std::string& text);
// "3/8" -> "0.375"; empty text, text with ":", without "/", beginning with "-",
// with a part that is not a number or with a zero part comes back as it was.
std::string ConvertFractionText(const std::string& text);
// "<key> = <value>;" for the item of the line with that key; "" when its value is empty.
std::string FormatKeyValue(const std::string& key, const std::string& line);
// "" for a number greater than zero of at most 15 characters, else the message
// ValidateNumber gives with no flag allowing anything.
std::string GetNumberError(const std::string& text);
// Writes a value at a binding's key and element the way a check box does:
// elements missing before a new list's element are written as "0".
void WriteValueToLine(const CFieldBinding& binding, std::string& line, const std::string& value);

// ---- the edit field

class CEditFieldModel : public CFieldBinding {
public:
    std::string Text;  // the window text
    int FeetInches = 0;
    int Fraction = 0;

    void SetTextFromLine(const std::string& line) { Text = ValueFromLine(line); }
    // Converts, then appends the field's item (nothing for an empty text or key).
    void AppendToLine(std::string& line);
    void LoadFromProfile(const std::string& section, const std::string& entry, const std::string& defaultText);
    void SaveToProfile(const std::string& section, const std::string& entry) const;
    int GetInt();
    double GetDouble();
    bool IsEmpty() const;
    // What leaving the field does: both conversions when their flags are set.
    void ConvertFeetInches();
    void ConvertFraction();

    bool ValidateJoint(bool allowEmpty);
    bool ValidateLabel(int maxChars);
    bool ValidateJointPair();
    bool ValidateNonNegativeInteger(bool allowEmpty, bool allowZero, bool showMessage);
    bool ValidateIntegerRange(int min, int max);
    bool ValidateNumber(bool allowEmpty, bool allowNegative, bool allowZero, bool showMessage);
    bool ValidateRange(double min, double max, bool showMessage);
    bool ValidateMaxLength(int maxChars);
    bool ValidateNotEmpty();
    // As the combo box's: no "/" nor ";", at most maxChars characters, not empty unless allowed.
    bool ValidateText(bool allowEmpty, int maxChars);
    // A comment that reads back whole after the record's items (CommentRefusal).
    bool ValidateComment();
};

// ---- the combo box field

class CComboFieldModel : public CFieldBinding {
public:
    std::vector<std::string> Items;
    int Selection = -1;
    std::string Text; // the edit field's text (the selected item's after a selection)
    // Items are added in order unless the list is sorted (then at their place).
    bool Sorted = false;

    // Selects the item equal to the line's value without regard to case, adding
    // the value as a new item when none is; an empty value changes nothing.
    void SetTextFromLine(const std::string& line);
    // Selects the item equal to the stored text, or item 0; never adds one.
    void LoadFromProfile(const std::string& section, const std::string& entry, const std::string& defaultText);
    void Select(int index);
    int AddItem(const std::string& item);
    double GetDouble() const;
    void AppendToLine(std::string& line) const;

    bool ValidateText(bool allowEmpty, int maxChars);
    bool ValidateLabel();
    bool ValidateMaxLength(int maxChars);
    bool ValidateNotEmpty();
};

// ---- the check box field ("1" when set)

class CCheckFieldModel : public CFieldBinding {
public:
    bool Checked = false;
    void SetCheckFromLine(const std::string& line) { Checked = ValueFromLine(line) == "1"; }
    void AppendToLine(std::string& line) const
    {
        if (Checked) WriteValueToLine(*this, line, "1");
    }
};

// ---- the tab field (the selected tab's number from 1)

class CTabFieldModel : public CFieldBinding {
public:
    std::vector<std::string> Tabs;
    int Selection = 0;
    void AddTab(const std::string& text) { Tabs.push_back(text); }
    // An empty or unreadable value selects the first tab; numbers beyond the tabs the last.
    void SetTabFromLine(const std::string& line);
    // "<Key> = <n>;" when the selected tab is not the default one.
    void AppendToLine(std::string& line) const;
};
