#include "footing/FootingForm.h"

#include "model/NumberCheck.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Services.h"

#include <stdexcept>

CFootingPage::CFootingPage(std::string section, std::vector<FootingField> fields)
    : Section(std::move(section)), Fields(std::move(fields))
{
}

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
    if (text.size() > 5) return false;
    if (!IsInteger(text)) return false;
    const int value = ParseLeadingInt(text);
    if (value < 0) return false;
    if (value == 0) return allowZero;
    return true;
}

double FieldDouble(const std::string& text) { return ParseLeadingDouble(Trim(text)); }
int FieldInt(const std::string& text) { return ParseLeadingInt(Trim(text)); }
