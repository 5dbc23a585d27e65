/*
 * Turns a table of field specifications into live field models, fills them from a record line,
 * checks them and writes the line back. fields_ runs parallel to spec_.fields, so one index names
 * a field in both. Read keeps the line and, for an edit, also what the form would write for it
 * untouched (readBuilt_); BuildLine later compares that baseline with the fresh text from
 * WriteLine and changes only the items that differ. Validate runs the field rules, the record rule
 * and finally a check of the written line, and may convert field texts on the way, so it belongs
 * before BuildLines. Hooks in the specification can replace or extend several of these steps.
 */
#include "records/RecordForm.h"
#include "modelfile/FileCheck.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Services.h"
#include "modelfile/RecordFieldEditors.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

// Builds the model that matches the kind of the field and sets it to its default, so a form is
// usable before any line is read. Kinds without a case of their own become edit fields.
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
        combo.Sorted = (fieldSpec.flags & kFieldTyped) != 0;
        // Added before the other items, so that Select(0) below lands on the empty one.
        if (fieldSpec.flags & kFieldEmptyItem) combo.AddItem(std::string());
        // Without a provider, as when FieldRefusal checks a single text, a list of the model is
        // just empty.
        const StringList items = fieldSpec.source == ChoiceSource::Fixed ? fieldSpec.items
                                 : choices                          ? choices(fieldSpec.source)
                                                                    : StringList{};
        for (const std::string& item : items) combo.AddItem(item);
        // A fixed list starts on its default item, else its first; a list of the
        // model starts empty unless its default is in it (or it starts with the
        // empty item).
        if (fieldSpec.source == ChoiceSource::Fixed || (fieldSpec.flags & kFieldEmptyItem)) combo.Select(0);
        // No early exit: when several items equal the default, the last one stays selected.
        for (std::size_t i = 0; i < combo.Items.size(); ++i)
            if (ToUpper(combo.Items[i]) == ToUpper(fieldSpec.defaultText)) combo.Select(static_cast<int>(i));
        // Runs after the match on item texts, so a default given as a code wins over one given as
        // a text. Codes and items are paired by position.
        for (std::size_t i = 0; i < fieldSpec.codes.size() && i < combo.Items.size(); ++i)
            if (ToUpper(fieldSpec.codes[i]) == ToUpper(fieldSpec.defaultText))
                combo.Select(static_cast<int>(i));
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

// Clamped before the cast, because converting a double that does not fit an int is undefined: a
// bound of 1e30 becomes 2000000000.
int RangeBound(double bound) { return static_cast<int>(std::clamp(bound, -2.0e9, 2.0e9)); }

// The rule of a field whose condition does not hold: an optional entry of its kind.
FieldRule Relaxed(const FieldRule& rule)
{
    FieldRule relaxed;
    relaxed.allowEmpty = relaxed.allowNegative = relaxed.allowZero = true;
    // The length limit is the one part of the rule that still applies, so an overlong text is
    // refused even while the field's condition does not hold.
    relaxed.maxChars = rule.maxChars;
    return relaxed;
}

// The fieldSpec's rule on one field model; false at the first refusal.
bool ValidateField(const FieldSpec& fieldSpec, CRecordForm::FieldModel& model, bool conditionHolds = true)
{
    // A static field takes no input, so nothing in it can be refused.
    if (fieldSpec.flags & kFieldStatic) return true;
    const FieldRule rule = conditionHolds ? fieldSpec.rule : Relaxed(fieldSpec.rule);
    if (auto* edit = std::get_if<CEditFieldModel>(&model)) {
        switch (fieldSpec.kind) {
        case FieldKind::Number:
            // Conversion has to come before the number check, which would otherwise see the text
            // as typed. It works on the model passed in: Validate passes the field itself and
            // leaves the converted text in it, Refusals passes a copy.
            edit->ConvertFeetInches();
            edit->ConvertFraction();
            if (rule.allowEmpty && edit->IsEmpty()) return true;
            if (!edit->ValidateNumber(rule.allowEmpty, rule.allowNegative, rule.allowZero, true)) return false;
            return !rule.HasRange() || edit->ValidateRange(rule.min, rule.max, true);
        case FieldKind::Integer:
            if (rule.allowEmpty && edit->IsEmpty()) return true;
            if (!edit->ValidateNonNegativeInteger(rule.allowEmpty, rule.allowZero, true)) return false;
            return !rule.HasRange() || edit->ValidateIntegerRange(RangeBound(rule.min), RangeBound(rule.max));
        case FieldKind::Joint:
            return edit->ValidateJoint(rule.allowEmpty);
        case FieldKind::JointPair:
            if (rule.allowEmpty && edit->IsEmpty()) return true;
            return edit->ValidateJointPair();
        case FieldKind::Label:
            if (rule.allowEmpty && edit->IsEmpty()) return true;
            // A rule without a length limit still holds a label to 15 characters; for texts the
            // stand-by of 1000000 is in effect no limit.
            return edit->ValidateLabel(rule.maxChars > 0 ? rule.maxChars : 15);
        case FieldKind::Comment:
            if (rule.maxChars > 0 && !edit->ValidateMaxLength(rule.maxChars)) return false;
            // A record's comment follows its items; free lines of text (the comments) are no item.
            return (fieldSpec.flags & kFieldMultiLine) || edit->ValidateComment();
        case FieldKind::Text:
            return edit->ValidateText(rule.allowEmpty, rule.maxChars > 0 ? rule.maxChars : 1000000);
        default:
            return true;
        }
    }
    if (auto* combo = std::get_if<CComboFieldModel>(&model)) {
        // A list the user only picks from holds the program's or the model's own
        // texts ("Primary - Any T/C member", "L3x3x1/4"): only emptiness is checked.
        if (PicksFromListOnly(fieldSpec)) return rule.allowEmpty || combo->ValidateNotEmpty();
        return combo->ValidateText(rule.allowEmpty, rule.maxChars > 0 ? rule.maxChars : 1000000);
    }
    // Check boxes and tabs have no wrong state to refuse.
    return true;
}

bool SameKey(const std::string& a, const std::string& b) { return ToUpper(a) == ToUpper(b); }


// The item a coded choice selects for a value: the code equal to it without
// regard to case, else the code that is its whole number, else the first item
// (-1 when the field keeps unknown values).
int CodedSelection(const FieldSpec& fieldSpec, const std::string& value)
{
    // With the codes "1", "2", "3", a value "2.0" equals none of them as text, but its whole
    // number 2 matches the second code and gives selection 1.
    for (std::size_t i = 0; i < fieldSpec.codes.size(); ++i)
        if (SameKey(fieldSpec.codes[i], value)) return static_cast<int>(i);
    if (IsNumber(value)) {
        const std::string whole = std::to_string(ParseLeadingInt(value));
        for (std::size_t i = 0; i < fieldSpec.codes.size(); ++i)
            if (fieldSpec.codes[i] == whole) return static_cast<int>(i);
    }
    return (fieldSpec.flags & kFieldKeepUnknown) ? -1 : 0;
}

} // namespace

// One model per field specification, in the same order; the methods below index both with the same
// number, so neither may grow or be reordered alone. The choices are asked for here, once per list
// field, not when the list is opened.
CRecordForm::CRecordForm(RecordFormSpec fieldSpec, ChoiceProvider choices)
    : spec_(std::move(fieldSpec)), choices_(std::move(choices))
{
    fields_.reserve(spec_.fields.size());
    for (const FieldSpec& field : spec_.fields) fields_.push_back(MakeModel(field, choices_));
}

// Gives the part common to the four model types, so a caller can reach key, quiet flag and last
// refusal without knowing which type the field has.
CFieldBinding& CRecordForm::Binding(std::size_t i)
{
    return std::visit([](auto& model) -> CFieldBinding& { return model; }, fields_[i]);
}

// The key is compared without regard to case, the element exactly; of several matches the first
// counts, and -1 means none.
int CRecordForm::FindField(const std::string& key, int element) const
{
    for (std::size_t i = 0; i < spec_.fields.size(); ++i)
        if (SameKey(spec_.fields[i].key, key) && spec_.fields[i].element == element) return static_cast<int>(i);
    return -1;
}

// A tab reads as its number from 1, so Selection 0 gives "1"; SetText takes the same form back.
std::string CRecordForm::Text(std::size_t i) const
{
    const FieldModel& model = fields_[i];
    if (auto* edit = std::get_if<CEditFieldModel>(&model)) return edit->Text;
    if (auto* combo = std::get_if<CComboFieldModel>(&model)) return combo->Text;
    if (auto* check = std::get_if<CCheckFieldModel>(&model)) return check->Checked ? "1" : "0";
    return std::to_string(std::get<CTabFieldModel>(model).Selection + 1);
}

// Sets the state without calling the changed hook, so a hook may set other fields through it
// without being entered again. Choose is the variant that reports the change.
void CRecordForm::SetText(std::size_t i, const std::string& text)
{
    FieldModel& model = fields_[i];
    if (auto* edit = std::get_if<CEditFieldModel>(&model)) {
        edit->Text = text;
    } else if (auto* combo = std::get_if<CComboFieldModel>(&model)) {
        // The text is kept even when no item matches; Selection -1 then marks it as a value
        // outside the list, which Code returns as written.
        combo->Text = text;
        combo->Selection = -1;
        for (std::size_t n = 0; n < combo->Items.size(); ++n)
            if (SameKey(combo->Items[n], text)) combo->Select(static_cast<int>(n));
    } else if (auto* check = std::get_if<CCheckFieldModel>(&model)) {
        check->Checked = Trim(text) == "1";
    } else {
        auto& tab = std::get<CTabFieldModel>(model);
        const int n = ParseLeadingInt(text);
        // "5" with three tabs gives clamp(4, 0, 2) = 2, the last tab; with no tabs the upper bound
        // is held at 0.
        tab.Selection = std::clamp(n - 1, 0, std::max(0, static_cast<int>(tab.Tabs.size()) - 1));
    }
}

void CRecordForm::Choose(std::size_t i, const std::string& text)
{
    SetText(i, text);
    if (spec_.changed) spec_.changed(*this, i);
}

void CRecordForm::SetItems(std::size_t i, StringList items)
{
    if (auto* combo = std::get_if<CComboFieldModel>(&fields_[i])) {
        combo->Items = std::move(items);
        // The old index could point at a different item of the new list, so it is dropped. The
        // text stays, and it is up to the caller to select again.
        combo->Selection = -1;
    }
}

// A text from the labelOf hook wins, shown or not. The label in the specification is used only for
// a shown field, so a hidden one without a hook text reads empty. Hint follows the same order.
std::string CRecordForm::Label(std::size_t i) const
{
    std::string label = spec_.labelOf ? spec_.labelOf(*this, i) : std::string();
    return label.empty() && Shown(i) ? spec_.fields[i].label : label;
}

std::string CRecordForm::Hint(std::size_t i) const
{
    std::string hint = spec_.hintOf ? spec_.hintOf(*this, i) : std::string();
    return hint.empty() && Shown(i) ? spec_.fields[i].hint : hint;
}

// Loads every field from one line and takes the baseline for in-place editing. The line is kept in
// line_ because WriteLine later copies from it the items no field reads, and the comment.
void CRecordForm::Read(const std::string& line)
{
    line_ = line;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        FieldModel& model = fields_[i];
        const FieldSpec& field = spec_.fields[i];
        if (auto* edit = std::get_if<CEditFieldModel>(&model)) {
            edit->SetTextFromLine(line);
        } else if (auto* combo = std::get_if<CComboFieldModel>(&model)) {
            if (field.codes.empty()) {
                combo->SetTextFromLine(line);
            } else {
                const std::string value = combo->ValueFromLine(line);
                const int selection = CodedSelection(field, value);
                // -1 comes only from fields that keep unknown values; the others fall back to
                // their first item.
                if (selection >= 0) {
                    combo->Select(selection);
                } else {
                    // Kept as written: no item shows it.
                    combo->Selection = -1;
                    combo->Text = value;
                }
            }
            if ((field.flags & kFieldFirstItemWhenEmpty) && Trim(combo->Text).empty() && !combo->Items.empty())
                combo->Select(0);
        } else if (auto* check = std::get_if<CCheckFieldModel>(&model)) {
            if (field.codes.size() == 2) {
                // A box written as one of two codes ("N", "Y"): set by the second.
                check->Checked = SameKey(Trim(check->ValueFromLine(line)), field.codes[1]);
            } else if (field.flags & kFieldDigit) {
                // The boxes of one key share a string of digits, one for each element: with the
                // value "101", elements 1 and 3 are checked and element 2 is not. A box past the
                // end of the string is unchecked.
                const std::string digits = GetKeyValue(field.key, line, 0, std::string());
                const std::size_t at = static_cast<std::size_t>(std::max(1, field.element) - 1);
                check->Checked = at < digits.size() && digits[at] == '1';
            } else {
                check->SetCheckFromLine(line);
            }
        } else {
            std::get<CTabFieldModel>(model).SetTabFromLine(line);
        }
    }
    // Runs before the baseline is taken, so whatever the hook adjusts counts as part of the record
    // as read and not as a user's edit.
    if (spec_.afterRead) spec_.afterRead(*this);
    // What the form writes for the record as it was read: an edit sets in the
    // line only the items the fields' edits change.
    inPlace_ = context_.editMode && !Trim(line).empty();
    // A blank line has no items to keep in place, so even in edit mode it is written whole.
    readBuilt_.clear();
    if (!inPlace_) return;
    // Written from the texts as read, unconverted ("12:6" stays "12:6", so that
    // OK's conversion counts as a change), and the fields left as they are.
    const std::vector<FieldModel> asRead = fields_;
    for (FieldModel& model : fields_) {
        if (auto* edit = std::get_if<CEditFieldModel>(&model)) edit->FeetInches = edit->Fraction = 0;
    }
    // WriteLine rather than BuildLine, which would already merge against the baseline being made
    // here. The fields are put back afterwards, since clearing the two conversion flags was only
    // for this one write.
    readBuilt_ = WriteLine();
    fields_ = asRead;
}

// The value a field stands for in the record: for a coded choice the code and not the item shown.
// An item without a code of its own gives an empty string, which WriteLine takes as nothing to
// write.
std::string CRecordForm::Code(std::size_t i) const
{
    const FieldSpec& field = spec_.fields[i];
    if (const auto* combo = std::get_if<CComboFieldModel>(&fields_[i]); combo && !field.codes.empty()) {
        if (combo->Selection < 0) return Trim(combo->Text);
        const std::size_t n = static_cast<std::size_t>(combo->Selection);
        return n < field.codes.size() ? field.codes[n] : std::string();
    }
    return Trim(Text(i));
}

void CRecordForm::ReadLines(const StringList& lines, bool editMode)
{
    // A form with its own reader handles the lines entirely by itself; the in-place baseline below
    // is then not set by this method.
    if (spec_.readLines) {
        spec_.readLines(*this, lines);
        return;
    }
    const std::string line = lines.empty() ? std::string() : lines.front();
    if (editMode) {
        Read(line);
        return;
    }
    const bool allEditOnly = std::all_of(spec_.fields.begin(), spec_.fields.end(),
                                         [](const FieldSpec& field) { return (field.flags & kFieldEditOnly) != 0; });
    // When every field is edit-only, nothing of the source line is wanted. A blank line is read
    // instead, because otherwise line_ would hold the old items and WriteLine would copy the
    // unread ones into the new record.
    Read(allEditOnly ? std::string() : line);
    // An added record starts from the other values of the line it was added from;
    // it is a new line, written whole.
    inPlace_ = false;
    readBuilt_.clear();
    // After Read, which has filled these fields from the source line as well.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (spec_.fields[i].flags & kFieldEditOnly) SetText(i, spec_.fields[i].defaultText);
}

StringList CRecordForm::BuildLines()
{
    if (spec_.buildLines) return spec_.buildLines(*this);
    return {BuildLine()};
}

// Puts the joint into the focused picking field and returns the next one, wrapping round: with
// picking fields 2, 3 and 5 and the focus on 5, field 5 is set and 2 is returned. This way
// successive picks fill the fields in turn.
int CRecordForm::PickJoint(int label, int focused)
{
    std::vector<std::size_t> picking;
    for (std::size_t i = 0; i < spec_.fields.size(); ++i)
        if (spec_.fields[i].flags & kFieldPicksJoint) picking.push_back(i);
    if (picking.empty()) return -1;
    std::size_t at = picking.size();
    for (std::size_t k = 0; k < picking.size(); ++k)
        if (static_cast<int>(picking[k]) == focused) at = k;
    // No picking field has the focus. The pick goes to the first one, unless the form insists on
    // focus, in which case it is ignored.
    if (at == picking.size()) {
        if (spec_.picksNeedFocus) return -1;
        at = 0;
    }
    SetText(picking[at], std::to_string(label));
    return static_cast<int>(picking[(at + 1) % picking.size()]);
}

// Empties the flagged fields and returns the first of them for the focus, or -1 when there is
// none. Given an empty text, a check box is cleared.
int CRecordForm::ClearForInsert()
{
    int first = -1;
    for (std::size_t i = 0; i < spec_.fields.size(); ++i) {
        if (!(spec_.fields[i].flags & kFieldClearOnInsert)) continue;
        SetText(i, std::string());
        if (first < 0) first = static_cast<int>(i);
    }
    return first;
}

// Of several conditions on one field the last counts. The pointer leads into spec_.conditions and
// is null for a field without one.
const FieldCondition* CRecordForm::ConditionOf(std::size_t i) const
{
    const FieldCondition* condition = nullptr;
    for (const auto& [index, c] : spec_.conditions)
        if (index == static_cast<int>(i)) condition = &c;
    return condition;
}

// A field without a condition, or with one that has no test, is held to its full rule.
bool CRecordForm::ConditionHolds(const FieldCondition* condition) const
{
    return !condition || !condition->when || condition->when(*this);
}

// Collects what Validate would stop at one by one: each failing field, in field order, without
// messages on screen. It covers the field rules only, not the after steps, the record rule or the
// check of the written line.
std::vector<FormRefusal> CRecordForm::Refusals() const
{
    std::vector<FormRefusal> refusals;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const FieldCondition* condition = ConditionOf(i);
        const bool holds = ConditionHolds(condition);
        if (const auto& own = spec_.fields[i].ownCheck) {
            StringList messages;
            own(Text(i), messages);
            for (const std::string& message : messages) refusals.push_back({static_cast<int>(i), message});
            continue;
        }
        // A quiet copy: the field keeps its text (no conversion) and nothing is shown.
        FieldModel copy = fields_[i];
        std::visit([](auto& m) {
            m.Quiet = true;
            m.OnRefused = nullptr;
        }, copy);
        if (ValidateField(spec_.fields[i], copy, holds)) continue;
        refusals.push_back({static_cast<int>(i), std::visit([](auto& m) { return m.LastRefusal; }, copy)});
    }
    return refusals;
}

// Stops at the first refusal, so later rules may count on the earlier ones having passed. Fields
// are checked in table order and converted on the way, which is why the record rule and the line
// check see the final texts.
CRecordForm::Refusal CRecordForm::Validate()
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const FieldCondition* condition = ConditionOf(i);
        const bool holds = ConditionHolds(condition);
        if (const auto& own = spec_.fields[i].ownCheck) {
            StringList messages;
            own(Text(i), messages);
            if (!messages.empty()) return RefuseField(i, messages.front());
        } else if (!ValidateField(spec_.fields[i], fields_[i], holds)) {
            return {static_cast<int>(i), Binding(i).LastRefusal};
        }
        // Runs once the field itself has passed, and also when the condition does not hold; a step
        // that depends on it has to test for that itself.
        if (condition && condition->after) {
            if (Refusal refusal = condition->after(*this)) return refusal;
        }
    }
    if (spec_.recordRule) {
        if (Refusal refusal = spec_.recordRule(*this)) return refusal;
    }
    // The lines as the input check reads them: what the model would refuse at
    // the next open is refused now, on the field the message names.
    // (A form of several lines, the comments or the title, writes no record.)
    if (spec_.buildLines) return {};
    // Built from the converted fields, so the text checked here is what a following BuildLines
    // call returns.
    for (const std::string& line : BuildLines()) {
        const std::string message = WrittenLineRefusal(line, line_);
        if (message.empty()) continue;
        std::size_t field = 0;
        // The field to focus is found by its key in the first line of the message. The key must
        // stand between blanks, so that LX is not found inside a longer word; without any match
        // the first field is named.
        const std::string upper = ToUpper(message.substr(0, message.find('\n')));
        for (std::size_t i = 0; i < spec_.fields.size(); ++i) {
            const std::string key = ToUpper(spec_.fields[i].key);
            if (!key.empty() && key != "/" && upper.find(" " + key + " ") != std::string::npos) {
                field = i;
                break;
            }
        }
        return RefuseField(field, message);
    }
    return {};
}

// Records the refusal on the field's binding as well as returning it. A quiet field calls neither
// its OnRefused handler nor the message box.
CRecordForm::Refusal CRecordForm::RefuseField(std::size_t i, const std::string& message)
{
    CFieldBinding& binding = Binding(i);
    binding.LastRefusal = message;
    if (!binding.Quiet) {
        if (binding.OnRefused) binding.OnRefused(message);
        ShowMessage("%s", message.c_str());
    }
    return {static_cast<int>(i), message};
}

// An unknown field and an empty one both give an empty string; a caller that must tell them apart
// needs FindField.
std::string CRecordForm::Value(const std::string& key, int element) const
{
    const int i = FindField(key, element);
    return i < 0 ? std::string() : Trim(Text(static_cast<std::size_t>(i)));
}

std::string CRecordForm::BuildLine()
{
    // WriteLine gives the complete record each time. For a new record that is the result; for an
    // edit it serves only as the "after" side of the comparison with readBuilt_.
    const std::string written = WriteLine();
    if (!inPlace_) return written;
    // The line read, with only the items whose written value the edit changed
    // set in their places; every other byte as the user wrote it.
    std::string merged = MergeRecordLine(line_, readBuilt_, written);
    if (spec_.afterMerge) merged = spec_.afterMerge(merged, readBuilt_, written);
    const std::string comment = RecordComment(written);
    // The comment is replaced only if its written form differs from the baseline and its text,
    // blanks at the ends aside, differs from the one in the line. A change of outer blanks alone
    // leaves the user's comment untouched.
    if (RecordCommentTail(written) != RecordCommentTail(readBuilt_) && Trim(comment) != Trim(RecordComment(line_)))
        merged = SetRecordComment(merged, comment);
    return merged;
}

// Writes the record whole, in a fixed order: the fields' items in table order, then the old line's
// items that no field reads, then the comment. Read also uses it for the baseline, so it must give
// the same text for the same fields and line_.
std::string CRecordForm::WriteLine()
{
    if (spec_.buildLine) return spec_.buildLine(*this);
    std::string line;
    std::string comment;
    bool commentField = false;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        FieldModel& model = fields_[i];
        const FieldSpec& field = spec_.fields[i];
        if (auto* combo = std::get_if<CComboFieldModel>(&model); combo && !field.codes.empty()) {
            const std::string code = Code(i);
            // The default code is the record's meaning without the item.
            if (code.empty() || (!field.defaultText.empty() && SameKey(code, field.defaultText))) continue;
            if (!line.empty()) line += ' ';
            line += field.key + " = " + code + ";";
            continue;
        }
        if (std::get_if<CCheckFieldModel>(&model) && (field.flags & kFieldDigit)) {
            // The first box of the key writes the digits of all its boxes.
            if (FindField(field.key, 1) != static_cast<int>(i)) continue;
            std::string digits;
            bool any = false;
            for (std::size_t k = 0; k < fields_.size(); ++k) {
                if (!SameKey(spec_.fields[k].key, field.key) || !(spec_.fields[k].flags & kFieldDigit)) continue;
                // std::get throws on any other model type, so the digit flag may share a key only
                // among check boxes.
                const bool set = std::get<CCheckFieldModel>(fields_[k]).Checked;
                const std::size_t at = static_cast<std::size_t>(std::max(1, spec_.fields[k].element) - 1);
                // Grows with '0', whatever order the boxes have in the table: with boxes 1 to 3
                // and only the third checked, the result is "001".
                if (digits.size() <= at) digits.resize(at + 1, '0');
                digits[at] = set ? '1' : '0';
                any = any || set;
            }
            // No box checked means no item at all, rather than a row of zeros.
            if (!any) continue;
            if (!line.empty()) line += ' ';
            line += field.key + " = " + digits + ";";
            continue;
        }
        if (auto* check = std::get_if<CCheckFieldModel>(&model); check && field.codes.size() == 2) {
            // The first code stands for unchecked and the second for checked, matching the test in
            // Read.
            WriteValueToLine(*check, line, field.codes[check->Checked ? 1 : 0]);
            continue;
        }
        if (auto* check = std::get_if<CCheckFieldModel>(&model); check && check->Checked && check->ElementIndex >= 2) {
            check->AppendToLine(line);
            // Unchecked boxes of the same key before this one read "0", not empty.
            for (std::size_t k = 0; k < fields_.size(); ++k) {
                const auto* other = std::get_if<CCheckFieldModel>(&fields_[k]);
                if (!other || !SameKey(other->Key, check->Key) || other->ElementIndex < 1 ||
                    other->ElementIndex >= check->ElementIndex)
                    continue;
                // With element 3 checked and 1 and 2 clear, the elements before it would be left
                // empty; both are set to "0". An element that already has a value is kept.
                if (GetKeyValue(check->Key, line, other->ElementIndex, "0").empty())
                    SetRecordItemElement(line, check->Key, other->ElementIndex, "0");
            }
            continue;
        }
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
    // Every key in the table counts as read, hidden and static fields included. Such an item is
    // therefore not copied from the old line, or it could stand twice.
    for (const FieldSpec& field : spec_.fields) read.insert(ToUpper(field.key));
    StringList items;
    SplitRecord(line_, items);
    std::string key;
    std::string value;
    for (const std::string& item : items) {
        SplitKeyValue(item, key, value);
        if (key == "/" || read.count(ToUpper(key))) continue;
        if (!line.empty()) line += ' ';
        line += item + ";";
    }
    // The comment as it stood, every byte of it (comment items and the trailing
    // comment), unless the user changed it.
    const std::string oldTail = RecordCommentTail(line_);
    // A form without a comment field keeps the old tail in any case. Otherwise the two characters
    // that lead the built comment are cut off to compare text with text; a shorter one counts as
    // empty, so a comment the user has cleared is not brought back.
    if (!oldTail.empty() && (!commentField || Trim(comment.size() >= 2 ? comment.substr(2) : std::string()) ==
                                                  Trim(RecordComment(line_))))
        comment = oldTail;
    return line + comment;
}

// Packs the form's line into an edit of the place's list of lines, with the written row selected
// before and after. Only the copy in the result is changed, not the place passed in.
EditFileStruct CRecordForm::MakeEdit(const RecordPlace& place)
{
    EditFileStruct edit;
    edit.LineType = spec_.operation;
    edit.Body = place.body;
    edit.Config = place.config;
    edit.Section = place.section;
    edit.Lines = place.lines;
    const int count = static_cast<int>(edit.Lines.size());
    // An insert may also go after the last line, a replacement may not: with three lines and row
    // 7, an insert goes to 3 and a replacement to 2. An empty list gives row 0 and is treated as
    // an insert.
    const int row = std::clamp(place.row, 0, place.insert ? count : std::max(0, count - 1));
    // A line put in anew is written whole; a replaced one is edited in place.
    const bool inserted = place.insert || count == 0;
    const std::string line = inserted ? WriteLine() : BuildLine();
    if (inserted)
        edit.Lines.insert(edit.Lines.begin() + row, line);
    else
        edit.Lines[static_cast<std::size_t>(row)] = line;
    edit.SelectedRows = {row};
    edit.SelectedRowsAfter = {row};
    return edit;
}

// Checks one text against one field specification without a form, and returns the message or an
// empty string. No condition can be known here, so the full rule applies, and the quiet flag keeps
// the message off the screen.
std::string FieldRefusal(const FieldSpec& fieldSpec, const std::string& text)
{
    if (fieldSpec.ownCheck) {
        StringList messages;
        fieldSpec.ownCheck(text, messages);
        return messages.empty() ? std::string() : messages.front();
    }
    CRecordForm::FieldModel model = MakeModel(fieldSpec, {});
    std::visit([](auto& m) { m.Quiet = true; }, model);
    if (auto* edit = std::get_if<CEditFieldModel>(&model)) edit->Text = text;
    if (auto* combo = std::get_if<CComboFieldModel>(&model)) combo->Text = text;
    if (ValidateField(fieldSpec, model)) return std::string();
    return std::visit([](auto& m) { return m.LastRefusal; }, model);
}
