#pragma once
// The fields of the footing tools' pages without their windows: each field has
// its control id, its profile key and default, its current text and, for a
// drop-down list, its items. A page loads and saves its fields through the
// settings profile service, as the tools' edit and list controls do; the tools'
// models validate and read the texts here. User-interface thread only.

#include "model/Common.h"

#include <string>
#include <vector>

enum class FootingFieldKind { Edit, List };

struct FootingField {
    int id = 0;
    std::string key;          // profile entry; empty when the field is not kept
    std::string defaultText;
    FootingFieldKind kind = FootingFieldKind::Edit;
    StringList items;         // the list's items, in order
    std::string text;         // the window text (a list's selected item)
};

class CFootingPage {
public:
    CFootingPage(std::string section, std::vector<FootingField> fields);

    // Every kept field from the profile (its default when absent). An edit takes
    // the stored text; a list selects the first item equal to it ignoring case,
    // its first item when none is (or nothing when it has no items).
    void Load();
    void LoadField(int id);
    // Writes the text of every kept field under its key.
    void Save() const;

    FootingField& Field(int id);
    const FootingField& Field(int id) const;
    const std::string& Text(int id) const { return Field(id).text; }
    void SetText(int id, const std::string& text) { Field(id).text = text; }
    // Selects the list's first item equal to `text` ignoring case; false (and no
    // change) when it has none.
    bool Select(int id, const std::string& text);
    // Replaces a list's items and selects the first.
    void SetItems(int id, const StringList& items);

    std::string Section;
    std::vector<FootingField> Fields;
    bool Initialising = false;  // set while the page fills itself: no recalculation
};

// The edit control's number tests, on the trimmed text.
// Trimmed text of 1 to 15 characters that is a number (IsNumber) above 0, or
// at least 0 when `allowZero`.
bool IsFieldNumber(const std::string& text, bool allowZero);
// Empty -> allowEmpty; 16 characters or more, or no number -> false; negative ->
// allowNegative; zero -> allowZero; beyond kLargestFieldValue -> false;
// otherwise true.
bool ValidateNumberText(const std::string& text, bool allowEmpty, bool allowNegative, bool allowZero);
// Empty -> allowEmpty; over 5 characters or no integer -> false; negative -> false;
// zero -> allowZero; otherwise true.
bool ValidateNonNegativeIntegerText(const std::string& text, bool allowEmpty, bool allowZero);
// The trimmed text read as a number from its leading characters (0 when none).
double FieldDouble(const std::string& text);
int FieldInt(const std::string& text);

// A result text of a tool and whether it shows in bold.
struct FootingResultText {
    std::string text;
    bool bold = false;
};

bool EqualsIgnoringCase(const std::string& a, const std::string& b);
