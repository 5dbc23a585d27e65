/*
 * Keeps the input fields of the footing tools as text and turns a user's edit into checked,
 * recalculated and saved state. An edit enters at OnFieldChange, which either refills the stub
 * section list or goes straight to OnInputChange; both paths then run the tool's Recalculate and
 * save the edited page. Checking runs from form to page to field and gathers messages instead of
 * stopping at the first. Stored text returns through LoadField, where a list accepts just its own
 * items. A page's Initialising flag holds back recalculation and saving while its fields are being
 * filled.
 */
#include "footing/FootingForm.h"

#include "footing/FootingText.h"
#include "model/NumberCheck.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/SectionDataV9.h"
#include "model/Services.h"

#include <stdexcept>

namespace {
FieldRule AboveZero(bool allowZero)
{
    FieldRule limits;
    limits.allowZero = allowZero;
    return limits;
}
} // namespace

FootingRule FootingNumberRule(const char* message, bool allowZero)
{
    return FootingRule{FootingRuleKind::Number, AboveZero(allowZero), message, {}};
}

FootingRule FootingCountRule(const char* message, bool allowZero)
{
    return FootingRule{FootingRuleKind::Count, AboveZero(allowZero), message, {}};
}

FootingRule FootingSectionRule(const char* message) { return FootingRule{FootingRuleKind::Section, {}, message, {}}; }

FootingRule FootingRangeRule(const char* message, bool allowZero, double least, double most, const char* rangeMessage)
{
    FieldRule limits = AboveZero(allowZero);
    limits.min = least;
    limits.max = most;
    return FootingRule{FootingRuleKind::Number, limits, message, rangeMessage};
}

FootingField FootingEdit(int id, const char* key, const char* defaultText, FootingRule rule)
{
    return FootingField{id, key, defaultText, FootingFieldKind::Edit, {}, defaultText, std::move(rule)};
}

FootingField FootingList(int id, const char* key, const char* defaultText, StringList items, FootingRule rule)
{
    FootingField field{id, key, defaultText, FootingFieldKind::List, std::move(items), {}, std::move(rule)};
    // The list opens on its first item whatever defaultText says; defaultText matters later, as
    // the fallback LoadField hands to the profile.
    field.text = field.items.empty() ? std::string() : field.items.front();
    return field;
}

FootingField FootingNumber(int id, const char* key, const char* defaultText, const char* message, bool allowZero)
{
    return FootingEdit(id, key, defaultText, FootingNumberRule(message, allowZero));
}

CFootingPage::CFootingPage(std::string section, std::vector<FootingField> fields)
    : Section(std::move(section)), Fields(std::move(fields))
{
}

// A linear search that returns the first match, so ids must be unique within a page. The reference
// points into Fields and dies if that vector is resized. An unknown id throws instead of returning
// a dummy field.
FootingField& CFootingPage::Field(int id)
{
    for (FootingField& field : Fields)
        if (field.id == id) return field;
    throw std::out_of_range("no footing field " + std::to_string(id));
}

const FootingField& CFootingPage::Field(int id) const
{
    return const_cast<CFootingPage*>(this)->Field(id);
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) { return ToUpper(a) == ToUpper(b); }

bool CFootingPage::Select(int id, const std::string& text)
{
    FootingField& field = Field(id);
    for (const std::string& item : field.items) {
        if (EqualsIgnoringCase(item, text)) {
            // Takes the list's own spelling, not the caller's, so the field text stays exactly
            // equal to one of its items.
            field.text = item;
            return true;
        }
    }
    return false;
}

void CFootingPage::SetItems(int id, const StringList& items)
{
    FootingField& field = Field(id);
    field.items = items;
    field.text = items.empty() ? std::string() : items.front();
}

void CFootingPage::LoadField(int id)
{
    FootingField& field = Field(id);
    // A field without a key keeps the text it already has, including one chosen before the load.
    if (field.key.empty()) return;
    const std::string stored = Profile().GetString(Section, field.key, field.defaultText);
    if (field.kind == FootingFieldKind::Edit) {
        field.text = stored;
    } else if (!Select(id, stored)) {
        field.text = field.items.empty() ? std::string() : field.items.front();
    }
}

void CFootingPage::Load()
{
    for (FootingField& field : Fields) LoadField(field.id);
}

void CFootingPage::Save() const
{
    for (const FootingField& field : Fields)
        if (!field.key.empty()) Profile().WriteString(Section, field.key, field.text);
}

namespace {
// The kind decides which limits count: Number reads three of them, Count ignores allowNegative,
// and Section uses none. An empty `knows` function is tested before the call, because calling an
// empty std::function throws.
bool PassesRule(const FootingRule& rule, const std::string& text, const FootingSectionCheck& knows)
{
    const FieldRule& limits = rule.limits;
    switch (rule.kind) {
    case FootingRuleKind::None: return true;
    case FootingRuleKind::Number: return ValidateNumberText(text, limits.allowEmpty, limits.allowNegative, limits.allowZero);
    case FootingRuleKind::Count: return ValidateNonNegativeIntegerText(text, limits.allowEmpty, limits.allowZero);
    case FootingRuleKind::Section: return knows && knows(text);
    }
    return true;
}
} // namespace

void AppendRefusals(const FootingRule& rule, const std::string& text, const FootingSectionCheck& knows,
                    StringList& messages)
{
    if (!PassesRule(rule, text, knows)) messages.push_back(rule.message);
    if (rule.kind != FootingRuleKind::Number || !rule.limits.HasRange()) return;
    // The range is tested even when the text has failed its kind's check, on whatever leading
    // number it has. With a range of 1 to 10, "5x" gives the rule's message alone, while "50x"
    // gives both messages.
    const double value = FieldDouble(text);
    // Written as a negated "inside" test so that a NaN, which fails every comparison, counts as
    // out of range.
    if (!(value >= rule.limits.min && value <= rule.limits.max)) messages.push_back(rule.rangeMessage);
}

bool CFootingPage::Validate(StringList& messages, const FootingSectionCheck& knows) const
{
    const std::size_t before = messages.size();
    // No early exit: each broken field must add its message so the user sees them together.
    for (const FootingField& field : Fields) AppendRefusals(field.rule, field.text, knows, messages);
    return messages.size() == before;
}

// ---- the tools' form

CFootingForm::CFootingForm(FootingTool tool, std::vector<std::string> resultNames, const CSectionDataV9* database)
    : Details{tool}, Results(resultNames.size()), database_(database), resultNames_(std::move(resultNames))
{
}

// These texts must match those of StubCodeItem, since SelectStubCodeOf finds the item by comparing
// the whole text.
StringList StubCodeItems()
{
    return {"ESW - Single Angle Welded", "ESE - Single Angle Equal Legs", "E4C - 4 Angle Cruciform"};
}

int StubCodeShapeType(const std::string& codeText)
{
    // substr from position 0 accepts a text shorter than three characters, even an empty one,
    // which then falls through to 0. The comparison is case-sensitive.
    const std::string code = codeText.substr(0, 3);
    if (code == "E4C") return SHAPE_CRUCIFORM;
    if (code == "ESE") return SHAPE_SINGLE_EQUAL;
    if (code == "ESW") return SHAPE_WELDED_ANGLE;
    return 0;
}

const char* StubCodeItem(int shapeType)
{
    switch (shapeType) {
    case SHAPE_WELDED_ANGLE: return "ESW - Single Angle Welded";
    case SHAPE_SINGLE_EQUAL: return "ESE - Single Angle Equal Legs";
    case SHAPE_CRUCIFORM: return "E4C - 4 Angle Cruciform";
    default: return "";
    }
}

const CSectionV9* CFootingForm::FindSection(const std::string& description) const
{
    return database_ ? database_->FindByDescription(description) : nullptr;
}

void CFootingForm::ListSectionsForCode(const std::string&, StringList& list) const { list.clear(); }

void CFootingForm::OnFieldChange(int page, int id)
{
    // Both page and id are compared because ids can repeat between pages. In a tool that never set
    // its stub fields the page is -1, so each edit goes to OnInputChange.
    if (page == stubCode_.page && id == stubCode_.code)
        OnCodeChange();
    else
        OnInputChange(page);
}

void CFootingForm::OnCodeChange()
{
    if (stubCode_.page < 0) return;
    CFootingPage& stub = PageOf(stubCode_.page);
    StringList names;
    ListSectionsForCode(stub.Text(stubCode_.code), names);
    // SetItems drops the previous section and selects the first of the new list, so this must come
    // before the recalculation, which would otherwise use a section of the old code.
    stub.SetItems(stubCode_.section, names);
    if (!stub.Initialising) {
        Recalculate();
        SaveInputs(stubCode_.page);
    }
}

bool CFootingForm::SelectStubCodeOf(const std::string& description)
{
    const CSectionV9* section = FindSection(description);
    // The empty string from StubCodeItem marks a shape type without a code; stopping here leaves
    // the current selection alone.
    if (!section || !*StubCodeItem(section->ShapeType)) return false;
    return PageOf(stubCode_.page).Select(stubCode_.code, StubCodeItem(section->ShapeType));
}

// The order matters: the stored section picks the code, the code fills the section list, and only
// then can Load find the stored section among the items. The page should be Initialising during
// this, or OnCodeChange would save the first section over the stored one before Load reads it.
void CFootingForm::LoadStubPage()
{
    CFootingPage& stub = PageOf(stubCode_.page);
    // The fallback is selected first, because SelectStubCodeOf changes nothing when the stored
    // section is unknown.
    stub.Select(stubCode_.code, StubCodeItem(SHAPE_SINGLE_EQUAL));
    const FootingField& section = stub.Field(stubCode_.section);
    SelectStubCodeOf(Profile().GetString(stub.Section, section.key, section.defaultText));
    OnCodeChange();
    stub.Load();
}

// Indexing both vectors with one counter relies on Results keeping the size the constructor took
// from the result names.
void CFootingForm::ShowErrorResults()
{
    for (std::size_t i = 0; i < Results.size(); ++i) Results[i] = {resultNames_[i] + " = error", true};
}

void CFootingForm::ShowRatioResults(const std::vector<double>& ratios, double passingRatio)
{
    // Stops at the shorter of the two vectors; results beyond the last ratio keep their earlier
    // text.
    for (std::size_t i = 0; i < Results.size() && i < ratios.size(); ++i) {
        Results[i] = {resultNames_[i] + " = " + FormatFootingText("%0.3f", ratios[i]),
                      RatioIsBold(ratios[i], passingRatio)};
    }
}

// Pages are searched in order, so an id present on two pages resolves to the earlier one. Use the
// overloads that take a page number for the later one.
CFootingPage& CFootingForm::PageHolding(int id)
{
    for (CFootingPage& page : pages_)
        for (const FootingField& field : page.Fields)
            if (field.id == id) return page;
    throw std::out_of_range("no footing field " + std::to_string(id));
}

const CFootingPage& CFootingForm::PageHolding(int id) const
{
    return const_cast<CFootingForm*>(this)->PageHolding(id);
}

void CFootingForm::OnInputChange(int page)
{
    if (PageOf(page).Initialising) return;
    Recalculate();
    SaveInputs(page);
}

void CFootingForm::SaveAllInputs() const
{
    for (const CFootingPage& page : pages_) page.Save();
}


// The returned function captures this form by pointer and must not be called after the form is
// gone.
FootingSectionCheck CFootingForm::SectionCheck() const
{
    return [this](const std::string& description) { return FindSection(description) != nullptr; };
}

bool CFootingForm::ValidatePage(int page, StringList& messages) const
{
    return PageOf(page).Validate(messages, SectionCheck());
}

bool CFootingForm::ValidateEveryPage(StringList& messages) const
{
    bool ok = true;
    // ValidatePage stands to the left of && so that it still runs, and adds its messages, after an
    // earlier page has failed.
    for (std::size_t page = 0; page < pages_.size(); ++page) ok = ValidatePage(static_cast<int>(page), messages) && ok;
    return ok;
}

// Appends to the Details list without clearing it; Recalculate empties the list first, so messages
// do not pile up from edit to edit.
bool CFootingForm::ValidateInputs() { return ValidateEveryPage(Details.CalculationList); }

// Collects into a throwaway list, so asking leaves the Details list as it was.
bool CFootingForm::AllInputsValid() const
{
    StringList ignored;
    return ValidateEveryPage(ignored);
}

void CFootingForm::SetInitialising(bool initialising)
{
    for (CFootingPage& page : pages_) page.Initialising = initialising;
}

bool ValidateNumberText(const std::string& raw, bool allowEmpty, bool allowNegative, bool allowZero)
{
    if (CheckNumberText(raw, {allowEmpty, allowNegative, allowZero}) != NumberProblem::None) return false;
    // A number such as 1e308 passes the text rule, but no load, stress or
    // length of a footing is that large, and the checks' products would
    // overflow into ratios of hundreds of digits.
    return Trim(raw).empty() || IsFieldValueInRange(FieldDouble(raw));
}

bool IsFieldNumber(const std::string& text, bool allowZero)
{
    return ValidateNumberText(text, false, false, allowZero);
}

bool ValidateNonNegativeIntegerText(const std::string& raw, bool allowEmpty, bool allowZero)
{
    const std::string text = Trim(raw);
    if (text.empty()) return allowEmpty;
    // Five characters keep the value well inside an int before it is parsed: "99999" passes this
    // test, "100000" does not. Leading zeros count towards the length.
    if (text.size() > 5) return false;
    if (!IsInteger(text)) return false;
    const int value = ParseLeadingInt(text);
    if (value < 0) return false;
    if (value == 0) return allowZero;
    return true;
}

double FieldDouble(const std::string& text) { return ParseLeadingDouble(Trim(text)); }
int FieldInt(const std::string& text) { return ParseLeadingInt(Trim(text)); }

namespace {
// Prints the text as it was typed, not a reparsed number. The format must hold exactly one %s, and
// an id on none of the form's pages throws.
void AddFieldLine(const CFootingForm& form, StringList& lines, const char* format, int id)
{
    lines.push_back(Format(format, form.Text(id).c_str()));
}
} // namespace

void AddSteelLoadLines(const CFootingForm& form, StringList& lines)
{
    using namespace SteelFootingField;
    AddFieldLine(form, lines, "Uplift = %s kips", Uplift);
    AddFieldLine(form, lines, "Shear = %s kips", Shear);
    AddFieldLine(form, lines, "Compression = %s kips", Compression);
}

void AddShearPlateLines(const CFootingForm& form, StringList& lines)
{
    using namespace SteelFootingField;
    AddFieldLine(form, lines, "Shear plate depth = %s feet", PlateDepth);
    AddFieldLine(form, lines, "Shear plate height = %s inches", PlateHeight);
    AddFieldLine(form, lines, "Shear plate width = %s inches", PlateWidth);
    AddFieldLine(form, lines, "Shear plate thickness = %s inches", PlateThickness);
    AddFieldLine(form, lines, "Shear plate Fy = %s ksi", PlateFy);
    AddFieldLine(form, lines, "Shear plate bolt edge distance = %s inches", BoltEdgeDistance);
}

void AddStubLines(const CFootingForm& form, StringList& lines)
{
    using namespace SteelFootingField;
    AddFieldLine(form, lines, "Stub section = %s", StubSection);
    AddFieldLine(form, lines, "Stub Fy = %s ksi", StubFy);
    AddFieldLine(form, lines, "Stub above ground height = %s feet", StubAboveGroundHeight);
    AddFieldLine(form, lines, "Stub slope = %s", StubSlope);
}
