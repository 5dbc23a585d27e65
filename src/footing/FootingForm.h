#pragma once
// The fields of the footing tools' pages without their windows: each field has
// its control id, its profile key and default, its current text, its rule and,
// for a drop-down list, its items. A page loads and saves its fields through the
// settings profile service, as the tools' edit and list controls do, and checks
// them by their rules; the tools' models read the texts here.
//
// CFootingForm is what the three tools' forms share: their pages, the text of a
// field, the input check of every page into the Details list, saving, and the
// recalculation after a user's edit. User-interface thread only.

#include "footing/FootingDetails.h"
#include "model/Common.h"
#include "model/FieldRule.h"

#include <functional>
#include <string>
#include <vector>

class CSectionDataV9;
class CSectionV9;

enum class FootingFieldKind { Edit, List };

// What a field's text must be: the record forms' field rule (model/FieldRule.h)
// read by the footing tools' own checks, with the tool's own message. A field
// that breaks its rule adds its message to the messages of the page's check.
enum class FootingRuleKind {
    None,     // any text
    Number,   // a number of 1 to 15 characters (ValidateNumberText by the limits' allowEmpty, allowNegative, allowZero)
    Count,    // a whole number of at most 5 digits (ValidateNonNegativeIntegerText by allowEmpty, allowZero)
    Section,  // a section the tool's section database knows
};

struct FootingRule {
    FootingRuleKind kind = FootingRuleKind::None;
    FieldRule limits;  // above 0 unless allowZero; a number field's range when it has one
    std::string message;
    // A number field's second check, when its limits have a range: its value
    // from min to max, else `rangeMessage`. Made after the first check, whose
    // message may come too.
    std::string rangeMessage;
};

FootingRule FootingNumberRule(const char* message, bool allowZero = false);
FootingRule FootingCountRule(const char* message, bool allowZero = false);
FootingRule FootingSectionRule(const char* message);
FootingRule FootingRangeRule(const char* message, bool allowZero, double least, double most, const char* rangeMessage);

// The messages of a text that breaks the rule, appended to `messages`: the
// rule's message when the text fails its kind's check, then the range message
// when a number field has a range and the text's value lies outside it. A
// Section rule asks `knows` (none: no section passes).
using FootingSectionCheck = std::function<bool(const std::string& description)>;
void AppendRefusals(const FootingRule& rule, const std::string& text, const FootingSectionCheck& knows,
                    StringList& messages);

struct FootingField {
    int id = 0;
    std::string key;          // profile entry; empty when the field is not kept
    std::string defaultText;
    FootingFieldKind kind = FootingFieldKind::Edit;
    StringList items;         // the list's items, in order
    std::string text;         // the window text (a list's selected item)
    FootingRule rule;
};

// An edit field showing its default; a list field with its items, its first
// item selected (none when it has none). An empty key keeps nothing.
FootingField FootingEdit(int id, const char* key, const char* defaultText, FootingRule rule = {});
FootingField FootingList(int id, const char* key, const char* defaultText, StringList items = {},
                         FootingRule rule = {});
// An edit field with a Number rule.
FootingField FootingNumber(int id, const char* key, const char* defaultText, const char* message,
                           bool allowZero = false);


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
    // Every field by its rule, in field order; the messages of those that break
    // it are appended to `messages`. A Section rule asks `knows` (none: no
    // section passes).
    bool Validate(StringList& messages, const FootingSectionCheck& knows = {}) const;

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

// The stub code list's items, in order.
StringList StubCodeItems();
// The section database's own shape type of a stub code ("ESW" 2, "ESE" 5,
// "E4C" 3), 0 for any other; the code is the first three characters of the text.
int StubCodeShapeType(const std::string& codeText);
// The stub code list's item for a shape type, "" for a type without one.
const char* StubCodeItem(int shapeType);

// The part every footing tool's form shares. Pages are numbered as the tool's
// Page enumeration; a field is found by its id on the first page that holds it,
// or by its page where ids repeat between pages (the pad and pier tool's 2025
// is the shear with compression and the depth).
class CFootingForm {
public:
    // `resultNames`: the result texts' names ("Uplift"), in the tool's Result order.
    CFootingForm(FootingTool tool, std::vector<std::string> resultNames, const CSectionDataV9* database);
    virtual ~CFootingForm() = default;

    CFootingPage& PageOf(int page) { return pages_.at(static_cast<std::size_t>(page)); }
    const CFootingPage& PageOf(int page) const { return pages_.at(static_cast<std::size_t>(page)); }
    CFootingPage& PageHolding(int id);
    const CFootingPage& PageHolding(int id) const;
    const std::string& Text(int id) const { return PageHolding(id).Text(id); }
    void SetText(int id, const std::string& text) { PageHolding(id).SetText(id, text); }
    const std::string& Text(int page, int id) const { return PageOf(page).Text(id); }
    void SetText(int page, int id, const std::string& text) { PageOf(page).SetText(id, text); }

    // After a user's edit on a page: recalculate, then save that page; nothing
    // while the page fills itself.
    void OnInputChange(int page);
    // A user's edit of one field: the stub code (of a tool with one) refills
    // the stub sections (OnCodeChange), any other field recalculates
    // (OnInputChange).
    void OnFieldChange(int page, int id);
    // A new stub code: the section list refilled for it (ListSectionsForCode),
    // its first section selected, then, unless the page fills itself, a
    // recalculation and the page saved.
    void OnCodeChange();
    // The stub sections of a code's shape type (none in a tool without a stub code).
    virtual void ListSectionsForCode(const std::string& code, StringList& list) const;
    void SaveInputs(int page) const { PageOf(page).Save(); }
    void SaveAllInputs() const;

    // The Details list emptied, every field checked into it, then the tool's
    // check on the fields, or its error results when a field failed.
    virtual void Recalculate() = 0;
    // Every field in page order; the messages go to the Details list.
    bool ValidateInputs();
    // The fields of one page; their messages are appended to `messages`.
    bool ValidatePage(int page, StringList& messages) const;
    // Whether every field of every page passes its rule.
    bool AllInputsValid() const;
    // Whether the tool's section database knows a section (a Section rule's question).
    FootingSectionCheck SectionCheck() const;
    // The input lines of the Details printout.
    virtual void GetInputLines(StringList& lines) const = 0;

    CFootingDetails Details;
    std::vector<FootingResultText> Results;  // in the tool's Result order

protected:
    // The stub page's code list (id `code`) chooses what its section list (id
    // `section`) holds.
    struct StubCodeFields {
        int page = -1;  // none
        int code = 0;
        int section = 0;
    };
    void SetStubCodeFields(StubCodeFields fields) { stubCode_ = fields; }
    // The stub page loaded: the code of the stored stub section's shape type
    // ("ESE" when the database has no such section), its section list, then the
    // page's fields.
    void LoadStubPage();
    // Selects the code of a database section's shape type; false (no change)
    // when the database has no such section or the type no code.
    bool SelectStubCodeOf(const std::string& section);
    // A database section by its description; null when none (or no database).
    const CSectionV9* FindSection(const std::string& description) const;

    // Every result "<name> = error", in bold.
    void ShowErrorResults();
    // Every result "<name> = %0.3f" of its ratio (in result order), bold above `passingRatio`.
    void ShowRatioResults(const std::vector<double>& ratios, double passingRatio);
    void SetInitialising(bool initialising);

    std::vector<CFootingPage> pages_;
    const CSectionDataV9* database_;  // borrowed; may be null

private:
    bool ValidateEveryPage(StringList& messages) const;
    std::vector<std::string> resultNames_;
    StubCodeFields stubCode_;
};

// A tool's form over its capacity check: `Tool` has FillCapacity(Capacity&) and
// ShowResults(Capacity*) (null: a field failed), and the capacity lists its
// calculation into `Listing`.
template <class Tool, class Capacity>
class CFootingToolForm : public CFootingForm {
public:
    using CFootingForm::CFootingForm;

    void Recalculate() override
    {
        Details.CalculationList.clear();
        Tool& tool = static_cast<Tool&>(*this);
        if (!ValidateInputs()) {
            tool.ShowResults(nullptr);
            return;
        }
        Capacity capacity;
        tool.FillCapacity(capacity);
        capacity.Listing = &Details.CalculationList;
        tool.ShowResults(&capacity);
    }
};

// The fields the grillage and plate tools share, by their control ids.
namespace SteelFootingField {
enum : int {
    Uplift = 2022, Shear = 2023, Compression = 2024, Depth = 2025, SoilDensity = 2027,
    PlateHeight = 2031, PlateWidth = 2032, PlateThickness = 2033, PlateFy = 2034, BoltEdgeDistance = 2035,
    PlateDepth = 2042,
    StubSection = 1281, StubFy = 1439, StubAboveGroundHeight = 1440, StubSlope = 1441,
};
}

// The printout's input lines of those fields: the loads, the shear plate and the stub.
void AddSteelLoadLines(const CFootingForm& form, StringList& lines);
void AddShearPlateLines(const CFootingForm& form, StringList& lines);
void AddStubLines(const CFootingForm& form, StringList& lines);

// The values of those fields (but the stub section's) into a grillage or plate capacity.
template <class Capacity>
void FillSteelFootingInputs(const CFootingForm& form, Capacity& c)
{
    using namespace SteelFootingField;
    auto value = [&form](int id) { return FieldDouble(form.Text(id)); };
    c.Compression = value(Compression);
    c.Uplift = value(Uplift);
    c.Shear = value(Shear);
    c.Depth = value(Depth);
    c.SoilDensity = value(SoilDensity);
    c.ShearPlateDepth = value(PlateDepth);
    c.ShearPlateHeight = value(PlateHeight);
    c.ShearPlateWidth = value(PlateWidth);
    c.ShearPlateThickness = value(PlateThickness);
    c.ShearPlateFy = value(PlateFy);
    c.BoltEdgeDistance = value(BoltEdgeDistance);
    c.StubAboveGroundHeight = value(StubAboveGroundHeight);
    c.StubFy = value(StubFy);
    c.StubSlope = value(StubSlope);
}
