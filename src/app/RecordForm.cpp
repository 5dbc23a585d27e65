/*
 * Turns one text record into typed field models and back, driven by a table of field specs. The
 * constructor builds fields_ in step with spec_.fields, and code that uses one index for both
 * depends on that. The usual path is Read, changes through SetText or the models, Validate, then
 * MakeEdit, which calls BuildLine; neither of the last two validates, so the caller has to do it
 * first. Read also keeps the raw line, from which BuildLine recovers what the fields do not cover.
 * FieldRefusal applies the same field rules to a temporary model.
 */
#include "app/RecordForm.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Services.h"
#include "modelfile/RecordFieldEditors.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

CRecordForm::FieldModel MakeModel(const FieldSpec& fieldSpec, const CRecordForm::ChoiceProvider& choices)
{
    auto bind = [&fieldSpec](CFieldBinding& binding) {
        binding.Key = fieldSpec.key;
        binding.ElementIndex = fieldSpec.element;
        binding.DefaultValue = fieldSpec.defaultText;
        binding.HintText = fieldSpec.hint;
    };
    switch (fieldSpec.kind) {
    case FieldKind::Choice: {
        CComboFieldModel combo;
        bind(combo);
        // Without a provider a model list is simply empty; FieldRefusal relies on this when it
        // passes none.
        const StringList items = fieldSpec.source == ChoiceSource::Fixed ? fieldSpec.items
                                 : choices                          ? choices(fieldSpec.source)
                                                                    : StringList{};
        for (const std::string& item : items) combo.AddItem(item);
        // A list starts on its default item, else its first.
        combo.Select(0);
        // Case is ignored, and since the loop does not stop, the last matching item wins.
        for (std::size_t i = 0; i < combo.Items.size(); ++i)
            if (ToUpper(combo.Items[i]) == ToUpper(fieldSpec.defaultText)) combo.Select(static_cast<int>(i));
        return combo;
    }
    case FieldKind::Check: {
        CCheckFieldModel check;
        bind(check);
        return check;
    }
    case FieldKind::Tab: {
        CTabFieldModel tab;
        bind(tab);
        for (const std::string& item : fieldSpec.items) tab.AddTab(item);
        return tab;
    }
    // Kinds without a case of their own share the edit model; what sets them apart is the check
    // ValidateField picks by kind.
    default: {
        CEditFieldModel edit;
        bind(edit);
        edit.FeetInches = (fieldSpec.flags & kFieldFeetInches) ? 1 : 0;
        edit.Fraction = (fieldSpec.flags & kFieldFraction) ? 1 : 0;
        edit.Text = fieldSpec.defaultText;
        return edit;
    }
    }
}

// An unset bound is infinite, and converting a double that int cannot hold is undefined, so the
// bound is clamped first. A rule with only min = 1 becomes 1 to 2000000000. Fractions are cut off:
// 2.5 becomes 2.
int RangeBound(double bound) { return static_cast<int>(std::clamp(bound, -2.0e9, 2.0e9)); }

// The fieldSpec's rule on one field model; false at the first refusal.
bool ValidateField(const FieldSpec& fieldSpec, CRecordForm::FieldModel& model)
{
    const FieldRule& rule = fieldSpec.rule;
    if (auto* edit = std::get_if<CEditFieldModel>(&model)) {
        switch (fieldSpec.kind) {
        case FieldKind::Number:
            // The conversions come before the checks, so that a text such as "5:6 1/2" is judged
            // as the number it stands for.
            edit->ConvertFeetInches();
            edit->ConvertFraction();
            if (rule.allowEmpty && edit->IsEmpty()) return true;
            if (!edit->ValidateNumber(rule.allowEmpty, rule.allowNegative, rule.allowZero, true)) return false;
            return !rule.HasRange() || edit->ValidateRange(rule.min, rule.max, true);
        case FieldKind::Integer:
            if (rule.allowEmpty && edit->IsEmpty()) return true;
            // With a range set, the bounds alone decide; allowZero and allowNegative are not
            // consulted.
            if (rule.HasRange()) return edit->ValidateIntegerRange(RangeBound(rule.min), RangeBound(rule.max));
            return edit->ValidateNonNegativeInteger(rule.allowEmpty, rule.allowZero, true);
        case FieldKind::Joint:
            return edit->ValidateJoint(rule.allowEmpty);
        case FieldKind::JointPair:
            if (rule.allowEmpty && edit->IsEmpty()) return true;
            return edit->ValidateJointPair();
        case FieldKind::Label:
            if (rule.allowEmpty && edit->IsEmpty()) return true;
            // A maxChars of 0 means 15 characters here, 1000000 for a combo box below, and no
            // length check for a comment.
            return edit->ValidateLabel(rule.maxChars > 0 ? rule.maxChars : 15);
        case FieldKind::Comment:
            return rule.maxChars <= 0 || edit->ValidateMaxLength(rule.maxChars);
        default:
            return true;
        }
    }
    if (auto* combo = std::get_if<CComboFieldModel>(&model))
        return combo->ValidateText(rule.allowEmpty, rule.maxChars > 0 ? rule.maxChars : 1000000);
    // Check boxes and tabs hold no free text, so they have nothing to refuse.
    return true;
}

bool SameKey(const std::string& a, const std::string& b) { return ToUpper(a) == ToUpper(b); }

} // namespace

CRecordForm::CRecordForm(RecordFormSpec fieldSpec, ChoiceProvider choices)
    : spec_(std::move(fieldSpec)), choices_(std::move(choices))
{
    fields_.reserve(spec_.fields.size());
    for (const FieldSpec& field : spec_.fields) fields_.push_back(MakeModel(field, choices_));
}

CFieldBinding& CRecordForm::Binding(std::size_t i)
{
    // The return type must be spelled out: std::visit needs one common type for every alternative,
    // and plain auto would return a copy instead of the model's own base.
    return std::visit([](auto& model) -> CFieldBinding& { return model; }, fields_[i]);
}

// The key matches in any case but the element must be equal, so "SJ" 1 and "SJ" 2 are two fields.
// The first match in table order wins.
int CRecordForm::FindField(const std::string& key, int element) const
{
    for (std::size_t i = 0; i < spec_.fields.size(); ++i)
        if (SameKey(spec_.fields[i].key, key) && spec_.fields[i].element == element) return static_cast<int>(i);
    return -1;
}

std::string CRecordForm::Text(std::size_t i) const
{
    const FieldModel& model = fields_[i];
    if (auto* edit = std::get_if<CEditFieldModel>(&model)) return edit->Text;
    if (auto* combo = std::get_if<CComboFieldModel>(&model)) return combo->Text;
    if (auto* check = std::get_if<CCheckFieldModel>(&model)) return check->Checked ? "1" : "0";
    // Selection counts from 0 and the record's tab number from 1; SetText takes the 1 off again.
    return std::to_string(std::get<CTabFieldModel>(model).Selection + 1);
}

void CRecordForm::SetText(std::size_t i, const std::string& text)
{
    FieldModel& model = fields_[i];
    if (auto* edit = std::get_if<CEditFieldModel>(&model)) {
        edit->Text = text;
    } else if (auto* combo = std::get_if<CComboFieldModel>(&model)) {
        combo->Text = text;
        // A text that matches no item is kept with no selection, so a value missing from the list
        // is not lost.
        combo->Selection = -1;
        for (std::size_t n = 0; n < combo->Items.size(); ++n)
            if (SameKey(combo->Items[n], text)) combo->Select(static_cast<int>(n));
    } else if (auto* check = std::get_if<CCheckFieldModel>(&model)) {
        check->Checked = Trim(text) == "1";
    } else {
        auto& tab = std::get<CTabFieldModel>(model);
        const int n = ParseLeadingInt(text);
        // With 7 tabs, "9" gives clamp(8, 0, 6) = 6, the last tab. The inner max keeps the upper
        // bound at 0 when there are no tabs, because std::clamp needs low <= high.
        tab.Selection = std::clamp(n - 1, 0, std::max(0, static_cast<int>(tab.Tabs.size()) - 1));
    }
}

void CRecordForm::Read(const std::string& line)
{
    line_ = line;
    for (FieldModel& model : fields_) {
        if (auto* edit = std::get_if<CEditFieldModel>(&model)) edit->SetTextFromLine(line);
        else if (auto* combo = std::get_if<CComboFieldModel>(&model)) combo->SetTextFromLine(line);
        else if (auto* check = std::get_if<CCheckFieldModel>(&model)) check->SetCheckFromLine(line);
        else std::get<CTabFieldModel>(model).SetTabFromLine(line);
    }
}

CRecordForm::Refusal CRecordForm::Validate()
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (ValidateField(spec_.fields[i], fields_[i])) continue;
        // The index serves both vectors, so it tells the caller which control to focus. The
        // message is the one the failed check left in the model.
        return {static_cast<int>(i), Binding(i).LastRefusal};
    }
    if (spec_.recordRule) return spec_.recordRule(*this);
    return {};
}

CRecordForm::Refusal CRecordForm::RefuseField(std::size_t i, const std::string& message)
{
    CFieldBinding& binding = Binding(i);
    // Stored even when the field is quiet, so that a caller who suppresses the box can still read
    // the reason.
    binding.LastRefusal = message;
    if (!binding.Quiet) {
        if (binding.OnRefused) binding.OnRefused(message);
        // The message goes in as an argument, not as the format, so a percent sign in it does no
        // harm.
        ShowMessage("%s", message.c_str());
    }
    return {static_cast<int>(i), message};
}

std::string CRecordForm::Value(const std::string& key, int element) const
{
    const int i = FindField(key, element);
    return i < 0 ? std::string() : Trim(Text(static_cast<std::size_t>(i)));
}

std::string CRecordForm::BuildLine()
{
    std::string line;
    std::string comment;
    // Separates a form whose comment field was left empty from one without such a field. In the
    // first the field alone decides the comment; in the second the old comment is carried over.
    bool commentField = false;
    for (FieldModel& model : fields_) {
        if (auto* edit = std::get_if<CEditFieldModel>(&model)) {
            if (edit->Key == "/") {
                // The comment goes after every item, kept ones included.
                commentField = true;
                comment.clear();
                edit->AppendToLine(comment);
                continue;
            }
            edit->AppendToLine(line);
        } else if (auto* combo = std::get_if<CComboFieldModel>(&model)) {
            combo->AppendToLine(line);
        } else if (auto* check = std::get_if<CCheckFieldModel>(&model)) {
            check->AppendToLine(line);
        } else {
            std::get<CTabFieldModel>(model).AppendToLine(line);
        }
    }
    // The items of the old line that no field reads, as they stood.
    std::set<std::string> read;
    // Only keys are collected, not elements: a single field for one element of a list claims the
    // whole old item, and its other elements are not carried over by the loop below.
    for (const FieldSpec& field : spec_.fields) read.insert(ToUpper(field.key));
    StringList items;
    SplitRecord(line_, items);
    std::string key;
    std::string value;
    for (const std::string& item : items) {
        SplitKeyValue(item, key, value);
        if (key == "/" || read.count(ToUpper(key))) continue;
        // A blank goes between items but not before the first, and the semicolon that ends an item
        // is put back.
        if (!line.empty()) line += ' ';
        line += item + ";";
    }
    if (!commentField) {
        const std::string old = RecordComment(line_);
        if (!old.empty()) comment = " /" + old;
    }
    return line + comment;
}

EditFileStruct CRecordForm::MakeEdit(const RecordPlace& place)
{
    EditFileStruct edit;
    edit.LineType = spec_.operation;
    edit.Body = place.body;
    edit.Config = place.config;
    edit.Section = place.section;
    edit.Lines = place.lines;
    const int count = static_cast<int>(edit.Lines.size());
    // An insertion may go behind the last line, a replacement may not: with 5 lines, row 9 becomes
    // 5 for an insertion and 4 for a replacement. With no lines both give 0, and the replacement
    // turns into an insertion below, as there is nothing to overwrite.
    const int row = std::clamp(place.row, 0, place.insert ? count : std::max(0, count - 1));
    const std::string line = BuildLine();
    if (place.insert || count == 0)
        edit.Lines.insert(edit.Lines.begin() + row, line);
    else
        edit.Lines[static_cast<std::size_t>(row)] = line;
    edit.SelectedRows = {row};
    edit.SelectedRowsAfter = {row};
    return edit;
}

std::string FieldRefusal(const FieldSpec& fieldSpec, const std::string& text)
{
    CRecordForm::FieldModel model = MakeModel(fieldSpec, {});
    // Has to be set before validation, because the checks report a refusal as they find it.
    std::visit([](auto& m) { m.Quiet = true; }, model);
    // Only edit and combo models take the text; for a check or tab field it is ignored and the
    // result is "".
    if (auto* edit = std::get_if<CEditFieldModel>(&model)) edit->Text = text;
    if (auto* combo = std::get_if<CComboFieldModel>(&model)) combo->Text = text;
    if (ValidateField(fieldSpec, model)) return std::string();
    return std::visit([](auto& m) { return m.LastRefusal; }, model);
}
