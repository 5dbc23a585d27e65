/*
 * Builds the RecordFormSpec of each record kind: its fields in order, their rules and hints, and
 * the functions that check, draw, read and build the record. Most forms turn the described items
 * of their section into fields through AddDescribedFields; configuration, body, material, comments
 * and model title list theirs by hand. The rules, pictures and buttons are stored as lambdas that
 * get the live CRecordForm and look fields up by key and element, or by position. Conditions hold
 * field positions, so a form has to add its fields before it sets its conditions. RecordTables
 * collects the form functions of the line records from the table of record kinds.
 */
#include "records/RecordTables.h"

#include "records/RecordKinds.h"

#include "records/MemberGroupForms.h"
#include "records/SectionForm.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LineKinds.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/RecordItems.h"
#include "view/CalculatorPictures.h"
#include "view/RecordPictures.h"

#include <algorithm>

namespace {

// Every field here starts from this helper, directly or through Choice, ModelChoice or Comment.
// Element tells apart fields that share a key, such as the two "SJ" joints; 0 is the value for a
// key used once.
FieldSpec Edit(const char* key, const char* label, FieldKind kind, FieldRule rule, const char* hint, unsigned flags = 0,
               int element = 0)
{
    FieldSpec field;
    field.key = key;
    field.label = label;
    field.kind = kind;
    field.rule = rule;
    field.hint = hint;
    field.flags = flags;
    field.element = element;
    return field;
}

// FieldRule starts with optional, allow zero and allow negative, the order in which AddItemField
// fills them. An empty initializer is therefore a required entry, and {true} alone still refuses
// zero and negative numbers.
constexpr FieldRule kRequired{};
constexpr FieldRule kOptional{true};

// The comment field goes by the key "/" instead of a keyword, and it is optional, so a record
// without a comment passes.
FieldSpec Comment(int maxChars)
{
    FieldRule rule{true};
    rule.maxChars = maxChars;
    return Edit("/", "Comment", FieldKind::Comment, rule, "Comment=Enter a comment (40 chars max)");
}

const char* const kFeetHint = ". Dimension may be entered in decimal form or in feet:inches";

// number(required, positive): empty, negative and zero refused.
constexpr FieldRule kPositive{};
// number(E, negative refused, zero refused) and number(E, negative refused, Z).
constexpr FieldRule kOptionalPositive{true};
constexpr FieldRule kOptionalNotNegative{true, true, false};

// The rule comes in by value, so Range(kRequired, 200, 65000) leaves the shared constant as it is.
// Chars works the same way.
FieldRule Range(FieldRule rule, double min, double max)
{
    rule.min = min;
    rule.max = max;
    return rule;
}

FieldRule Chars(FieldRule rule, int maxChars)
{
    rule.maxChars = maxChars;
    return rule;
}

// The items are the texts shown. A caller whose record holds something else than the text fills
// codes as well, in the same order, since item and code are paired by position.
FieldSpec Choice(const char* key, const char* label, StringList items, const char* hint, FieldRule rule = kRequired)
{
    FieldSpec field = Edit(key, label, FieldKind::Choice, rule, hint);
    field.items = std::move(items);
    return field;
}

// Sets a source in place of items: the texts come from the model, such as its legs or load cases,
// and not from the specification.
FieldSpec ModelChoice(const char* key, const char* label, ChoiceSource source, FieldRule rule, const char* hint,
                      unsigned flags = 0, int element = 0)
{
    FieldSpec field = Edit(key, label, FieldKind::Choice, rule, hint, flags, element);
    field.source = source;
    return field;
}

// Finds a position in a specification that is still being built, for use as the key of a
// condition. Without a match it returns fields.size(), one past the last field, so a condition set
// before its field is added would point at no field.
std::size_t Index(const RecordFormSpec& form, const std::string& key, int element = 0)
{
    for (std::size_t i = 0; i < form.fields.size(); ++i)
        if (form.fields[i].key == key && form.fields[i].element == element) return i;
    return form.fields.size();
}

// The counterpart of Index for a live form. The cast does no check of its own, so key and element
// have to name a field that the form has.
std::size_t At(const CRecordForm& form, const char* key, int element = 0)
{
    return static_cast<std::size_t>(form.FindField(key, element));
}

// The selected item of a choice field (0 when none).
int Selected(const CRecordForm& form, std::size_t field)
{
    // get_if gives null for a field that is not a combo, and a negative selection is raised to 0.
    // A caller thus can't tell "nothing selected" from "first item selected".
    const auto* combo = std::get_if<CComboFieldModel>(&form.Field(field));
    return combo ? std::max(0, combo->Selection) : 0;
}

// Cuts a multi-line text into lines at every CR LF or LF: a piece before a line
// break is a line even when empty; the rest after the last break only when not.
StringList SplitTextLines(const std::string& text)
{
    // "a\r\n\r\nb" gives "a", "" and "b"; "a\n" gives only "a", because nothing follows the last
    // break.
    StringList lines;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type lf = text.find('\n', start);
        if (lf == std::string::npos) break;
        std::string::size_type end = lf;
        // The test end > start keeps the look back inside the current line. For a break at
        // position 0 it also stops end - 1 from wrapping around. Only a CR right before the LF is
        // dropped; one elsewhere stays in the text.
        if (end > start && text[end - 1] == '\r') --end;
        lines.push_back(text.substr(start, end - start));
        start = lf + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Joins lines with LF, each after the first non-empty text: leading empty lines vanish.
std::string JoinTextLines(StringList::const_iterator begin, StringList::const_iterator end)
{
    // The separator goes in only once text holds something: {"", "a", "", "b"} gives "a\n\nb". The
    // first empty line is lost, while the one in the middle survives and SplitTextLines brings it
    // back.
    std::string text;
    for (auto line = begin; line != end; ++line) {
        if (!text.empty()) text += '\n';
        text += *line;
    }
    return text;
}

// Adds to the flags that the field already has, where a plain assignment would drop them.
FieldSpec WithFlags(FieldSpec field, unsigned flags)
{
    field.flags |= flags;
    return field;
}

} // namespace

// What an insert does to a described item's field.
static unsigned InsertFlags(const RecordItemDescription& item)
{
    // An edit-only item gets both flags, whatever its clearOnInsert says, so code that looks at
    // just one of them still treats it rightly.
    if (item.editOnly) return kFieldEditOnly | kFieldClearOnInsert;
    return item.clearOnInsert ? kFieldClearOnInsert : 0u;
}

// One item's field, after formSpec's fields.
static void AddItemField(RecordFormSpec& formSpec, const RecordItemDescription& item)
{
    // The item's field kind picks the control; its keyword and element become the key under which
    // the rules and pictures find the field later. An item of kind None adds nothing, so the
    // positions of the fields after it do not count it.
    switch (item.field) {
    case ItemField::None: break;
    case ItemField::Joint: {
        unsigned flags = InsertFlags(item);
        if (item.picksJoint) flags |= kFieldPicksJoint;
        formSpec.fields.push_back(Edit(item.keyword, item.fieldLabel, FieldKind::Joint,
                                   item.optional ? kOptional : kRequired, item.hint, flags, item.element));
        break;
    }
    case ItemField::Tab: {
        FieldSpec tab = Edit(item.keyword, item.fieldLabel, FieldKind::Tab, kOptional, item.hint);
        // The default is the lowest code, and the loop includes fieldHigh: keyword ICD with low 0
        // and fieldHigh 2 would give "ICD = 0", "ICD = 1" and "ICD = 2". The position of a tab
        // equals its code only when low is 0.
        tab.defaultText = std::to_string(item.low);
        for (int code = item.low; code <= item.fieldHigh; ++code)
            tab.items.push_back(std::string(item.keyword) + " = " + std::to_string(code));
        formSpec.fields.push_back(tab);
        break;
    }
    case ItemField::Length:
    case ItemField::Number:
    case ItemField::Integer: {
        FieldRule rule{item.optional, item.allowZero, item.allowNegative};
        // Limits at or beyond 1e300 in size stand for no limit. When just one side is bounded,
        // both are still copied, and the open side keeps its huge value, which in practice lets
        // every number through.
        if (item.fieldMin > -1e300 || item.fieldMax < 1e300) rule = Range(rule, item.fieldMin, item.fieldMax);
        // The three kinds share their rule and differ in two points: Integer alone gets the
        // integer control, and Length alone accepts feet and inches.
        formSpec.fields.push_back(Edit(item.keyword, item.fieldLabel,
                                   item.field == ItemField::Integer ? FieldKind::Integer : FieldKind::Number, rule,
                                   item.hint, item.field == ItemField::Length ? kFieldFeetInches : 0u,
                                   item.element));
        break;
    }
    case ItemField::Comment:
        // Comment() makes the field with its own key, label and hint, so the item supplies only
        // the length and whether the field is edit-only.
        formSpec.fields.push_back(WithFlags(Comment(item.maxChars), item.editOnly ? kFieldEditOnly : 0u));
        break;
    case ItemField::Text:
        formSpec.fields.push_back(Edit(item.keyword, item.fieldLabel, FieldKind::Text,
                                   Chars(FieldRule{item.optional}, item.maxChars), item.hint, InsertFlags(item),
                                   item.element));
        break;
    case ItemField::Label:
        formSpec.fields.push_back(Edit(item.keyword, item.fieldLabel, FieldKind::Label,
                                   Chars(FieldRule{item.optional}, item.maxChars), item.hint, InsertFlags(item),
                                   item.element));
        break;
    case ItemField::Choice: {
        // Both conditions are needed: an item with texts of its own but without fieldNoDefault
        // goes on to the code below, where its first code becomes the default.
        if (!item.fieldTexts.empty() && item.fieldNoDefault) {
            // Texts of their own: the code of the text chosen is written, none chosen by default.
            FieldSpec choice = Choice(item.keyword, item.fieldLabel,
                                      StringList(item.fieldTexts.begin(), item.fieldTexts.end()), item.hint,
                                      FieldRule{item.optional});
            choice.codes.assign(item.codes.begin(), item.codes.end());
            formSpec.fields.push_back(choice);
            break;
        }
        FieldSpec choice = Choice(item.keyword, item.fieldLabel, StringList(item.codes.begin(), item.codes.end()),
                                  item.hint, FieldRule{item.optional});
        // front() on an empty list is undefined, hence the test. The default is taken as a code
        // and stays one, even when the items are replaced by texts below.
        if (!item.codes.empty()) choice.defaultText = item.codes.front();
        // Texts of their own: each item writes its code.
        if (!item.fieldTexts.empty()) {
            // The codes have to be saved before the items are overwritten. Codes {"A", "B"} with
            // texts {"First", "Second"} end as items "First" and "Second" that write "A" and "B";
            // the two lists have to run in the same order.
            choice.codes = choice.items;
            choice.items.assign(item.fieldTexts.begin(), item.fieldTexts.end());
        }
        formSpec.fields.push_back(choice);
        break;
    }
    case ItemField::Radio: {
        FieldSpec choice = Choice(item.keyword, item.fieldLabel,
                                  StringList(item.fieldTexts.begin(), item.fieldTexts.end()), item.hint,
                                  FieldRule{item.optional});
        // A radio group is a choice with another look. Choice() sets no flags, so the assignment
        // loses none. No default is given here, unlike for a plain choice.
        choice.flags = kFieldRadio;
        choice.codes.assign(item.codes.begin(), item.codes.end());
        choice.itemHints.assign(item.fieldHints.begin(), item.fieldHints.end());
        formSpec.fields.push_back(choice);
        break;
    }
    // The empty item gives the user a way back to no profile, which a list of model names alone
    // would not offer.
    case ItemField::Profile:
        formSpec.fields.push_back(ModelChoice(item.keyword, item.fieldLabel, ChoiceSource::WindProfiles,
                                          Chars(FieldRule{item.optional}, item.maxChars), item.hint,
                                          kFieldEmptyItem, item.element));
        break;
    // Both pick a name from the model and differ only in the list they draw on.
    case ItemField::LoadCase:
    case ItemField::Attachment:
        formSpec.fields.push_back(ModelChoice(
            item.keyword, item.fieldLabel,
            item.field == ItemField::LoadCase ? ChoiceSource::LoadCases : ChoiceSource::WireAttachments,
            Chars(FieldRule{item.optional}, item.maxChars), item.hint, InsertFlags(item), item.element));
        break;
    case ItemField::Check:
    case ItemField::Digit: {
        // A digit is a check box with one more flag. The rule is optional in either case, since a
        // clear box is a valid answer and not a missing one.
        FieldSpec box = Edit(item.keyword, item.fieldLabel, FieldKind::Check, kOptional, item.hint,
                             InsertFlags(item) | (item.field == ItemField::Digit ? kFieldDigit : 0u), item.element);
        // A box with two codes: the first written when clear, the second when set.
        if (!item.codes.empty()) {
            box.codes.assign(item.codes.begin(), item.codes.end());
            box.defaultText = item.columnDefault;
        }
        formSpec.fields.push_back(box);
        break;
    }
    case ItemField::Flag:
        formSpec.fields.push_back(
            Edit(item.keyword, item.fieldLabel, FieldKind::Check, kOptional, item.hint, 0u, item.element));
        break;
    case ItemField::MemberLabel:
        formSpec.fields.push_back(ModelChoice(item.keyword, item.fieldLabel, ChoiceSource::MemberLabels,
                                          Chars(FieldRule{item.optional}, item.maxChars), item.hint,
                                          InsertFlags(item), item.element));
        break;
    case ItemField::Generation: {
        // The options family by family; a code no option offers stays as written.
        FieldSpec iq = Choice(item.keyword, item.fieldLabel, {}, item.hint, FieldRule{item.optional});
        // With keyword IQ, the first family gives "V Brace: IQ = 2" with code "2", then 5, -5 and
        // 6. Text and code are pushed together in each pass, which keeps the two lists in step.
        for (const auto& [family, codes] : MemberOptionFamilies())
            for (int code : codes) {
                iq.items.push_back(family + ": " + item.keyword + " = " + std::to_string(code));
                iq.codes.push_back(std::to_string(code));
            }
        iq.defaultText = item.columnDefault;
        // Without this flag a record whose code stands in no family would have no item to match.
        // The assignment is fine because Choice() sets no flags.
        iq.flags = kFieldKeepUnknown;
        formSpec.fields.push_back(iq);
        break;
    }
    case ItemField::MemberType: {
        // The types' form texts, each writing its code.
        FieldSpec type = Choice(item.keyword, item.fieldLabel, {}, item.hint, FieldRule{item.optional});
        for (const MemberTypeEntry& entry : MemberTypes()) {
            type.items.push_back(entry.formText);
            type.codes.push_back(std::to_string(entry.code));
        }
        formSpec.fields.push_back(type);
        break;
    }
    case ItemField::DesignProfile:
        formSpec.fields.push_back(ModelChoice(item.keyword, item.fieldLabel, ChoiceSource::DesignProfiles,
                                          Chars(FieldRule{item.optional}, item.maxChars), item.hint, 0u,
                                          item.element));
        break;
    }
}

// The section has to be one with described items, because the result of the lookup is dereferenced
// at once. Fields are appended, so calls can be mixed with fields added by hand, and the order of
// the calls is the order on the form.
void AddDescribedFields(RecordFormSpec& formSpec, int section, int page)
{
    for (const RecordItemDescription* item : FieldItems(*DescribedItemsOfSection(section), page))
        AddItemField(formSpec, *item);
}

void AddDescribedField(RecordFormSpec& formSpec, int section, const char* keyword, int element)
{
    const RecordKindItems& kind = *DescribedItemsOfSection(section);
    // Adds the first item that matches and stops. Wrapping the keyword in a std::string makes this
    // a comparison of text, not of pointers. If nothing matches, the form stays as it was and the
    // caller gets no sign of it, so the spelling has to agree with the item table.
    for (const RecordItemDescription& item : kind.items)
        if (item.field != ItemField::None && item.element == element && item.keyword == std::string(keyword)) {
            AddItemField(formSpec, item);
            return;
        }
}

RecordFormSpec JointFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Joint";
    fieldSpec.operation = EditOperation::Joints;
    // A pick never fills the joint's own label: only the slope joints.
    AddDescribedFields(fieldSpec, kSectionJoint);
    // A joint is placed either by all three coordinates or by two slope joints plus at least one
    // of X, Y, Z, R and D. Both slope joints with only Z filled pass; X and Y without slope joints
    // are refused, and the refusal is set on X.
    fieldSpec.recordRule = [](CRecordForm& form) -> FormRefusal {
        const bool xyz = !form.Value("X").empty() && !form.Value("Y").empty() && !form.Value("Z").empty();
        const bool slope = !form.Value("SJ", 1).empty() && !form.Value("SJ", 2).empty();
        bool any = false;
        for (const char* key : {"X", "Y", "Z", "R", "D"}) any = any || !form.Value(key).empty();
        if (xyz || (slope && any)) return {};
        return form.RefuseField(static_cast<std::size_t>(form.FindField("X")),
                                "Please enter values for X, Y, and Z, or specify Jnt 1 and Jnt 2 along with one of X, "
                                "Y, Z, K, or D.");
    };
    fieldSpec.picture = [](const CRecordForm& form) {
        const auto& tab = std::get<CTabFieldModel>(form.Field(At(form, "ICD")));
        // The pictures of the tabs follow one another, so tab 2 shows the third. The clamp keeps
        // the number within these seven, also when no tab is selected and the selection is
        // negative.
        return kJointGenerationPicture + std::clamp(tab.Selection, 0, 6);
    };
    // Empties everything that the record rule looks at and leaves the label, the tab and the
    // comment alone. The record is refused until one of the two ways of placing the joint is
    // filled in again.
    fieldSpec.buttons.push_back({"Clear X,Y,Z, Ratio, Distance, Jnt1, Jnt2", [](CRecordForm& form) {
                                     for (const char* key : {"X", "Y", "Z", "R", "D"}) form.SetText(At(form, key), "");
                                     form.SetText(At(form, "SJ", 1), "");
                                     form.SetText(At(form, "SJ", 2), "");
                                     return form.FindField("X");
                                 }});
    return fieldSpec;
}

RecordFormSpec PlateFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Plate";
    fieldSpec.operation = EditOperation::Plates;
    fieldSpec.picksNeedFocus = true;
    AddDescribedFields(fieldSpec, kSectionPlate);
    return fieldSpec;
}

RecordFormSpec SupportFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Support";
    fieldSpec.operation = EditOperation::Supports;
    AddDescribedFields(fieldSpec, kSectionSupport);
    fieldSpec.recordRule = [](CRecordForm& form) -> FormRefusal {
        const std::string type = form.Value("Type");
        // Pin and Fixed supports need no values and pass at once. For the other two types any one
        // non-empty entry is enough, and the loop stops at the first it finds.
        if (type != "Spring" && type != "SpecDef") return {};
        for (const char* key : {"Tx", "Ty", "Tz", "Rx", "Ry", "Rz"})
            if (!form.Value(key).empty()) return {};
        return form.RefuseField(static_cast<std::size_t>(form.FindField("Tx")),
                                "Please enter at least one value for Tx, Ty, Tz, Rx, Ry, or Rz.");
    };
    fieldSpec.picture = [](const CRecordForm& form) {
        const std::string type = form.Value("Type");
        if (type == "Fixed") return kSupportFixedPicture;
        if (type == "Spring") return kSupportSpringPicture;
        if (type == "SpecDef") return kSupportSpecDefPicture;
        // Pin is also the fallback, so a type that is empty or not known here still gets a
        // picture.
        return kSupportPinPicture;
    };
    return fieldSpec;
}

RecordFormSpec WireAttachmentFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Wire Attachment";
    fieldSpec.operation = EditOperation::WireAttachments;
    AddDescribedFields(fieldSpec, kSectionWireAttachment);
    // Jnt2 for the double-joint, V-string and four-joint types; Jnt3 and Jnt4 for
    // the four-joint type; Angle and H for the V-string. Otherwise each field is
    // an optional entry of its kind.
    auto typeIs = [](std::initializer_list<int> types) {
        // The list is copied into a vector because the array behind an initializer_list is gone
        // once the call ends, while the returned function runs much later. For the same reason the
        // lambda captures the vector by value.
        const std::vector<int> list(types);
        return [list](const CRecordForm& form) {
            return std::find(list.begin(), list.end(), Selected(form, At(form, "Type"))) != list.end();
        };
    };
    // The numbers are positions in the Type list, not codes. In the order S1, S2, SV, D1, D2, D4,
    // positions 1, 2, 4 and 5 are S2, SV, D2 and D4. A change of that order has to be followed
    // here. With nothing selected, Selected gives 0, which is in none of the lists, so no
    // condition holds.
    fieldSpec.conditions = {{static_cast<int>(Index(fieldSpec, "Jnt2")), {typeIs({1, 2, 4, 5}), {}}},
                            {static_cast<int>(Index(fieldSpec, "Jnt3")), {typeIs({5}), {}}},
                            {static_cast<int>(Index(fieldSpec, "Jnt4")), {typeIs({5}), {}}},
                            {static_cast<int>(Index(fieldSpec, "Angle")), {typeIs({2}), {}}},
                            {static_cast<int>(Index(fieldSpec, "H")), {typeIs({2}), {}}}};
    return fieldSpec;
}

RecordFormSpec LoadCaseFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Load Case";
    fieldSpec.operation = EditOperation::LoadCases;
    AddDescribedFields(fieldSpec, kSectionLoadCase);
    fieldSpec.picture = [](const CRecordForm&) { return kLoadCasePicture; };
    return fieldSpec;
}

RecordFormSpec JointLoadFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Joint Load";
    fieldSpec.operation = EditOperation::JointLoads;
    AddDescribedFields(fieldSpec, kSectionJointLoad);
    return fieldSpec;
}

RecordFormSpec VStringLoadFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "VString Load";
    fieldSpec.operation = EditOperation::VStringLoads;
    AddDescribedFields(fieldSpec, kSectionVStringLoad);
    fieldSpec.picture = [](const CRecordForm&) { return kVStringPicture; };
    return fieldSpec;
}

RecordFormSpec WireLoadFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Wire Load";
    fieldSpec.operation = EditOperation::WireLoads;
    AddDescribedFields(fieldSpec, kSectionWireLoad);
    return fieldSpec;
}

RecordFormSpec ConfigurationFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Configuration";
    fieldSpec.operation = EditOperation::Configurations;
    fieldSpec.fields.push_back(Edit("COMPONENT CONFIGURATION", "Label", FieldKind::Label, Chars(kRequired, 40),
                                    "Label=Enter the label that identifies this configuration", kFieldEditOnly));
    // A line without BODY shows the list's first body, and writes it.
    fieldSpec.fields.push_back(ModelChoice("BODY", "Body", ChoiceSource::Bodies, Chars(kRequired, 40),
                                           "Body=Select the label for the body", kFieldFirstItemWhenEmpty));
    // Each hint opens with the joint's name, so the leg's label can be put in front: leg 2 and the
    // first hint give "Leg 2, Jnt1=Enter the joint at the top of the leg...".
    const char* const jointHints[] = {"Jnt1=Enter the joint at the top of the leg (not typically required)",
                                      "Jnt2=Enter the slope joint (not typically required)",
                                      "Jnt3=Enter the left diagonal joint (not typically required)",
                                      "Jnt4=Enter the right diagonal joint (not typically required)"};
    // Each pass adds five fields, the leg's label and four joints, all under one key such as
    // "LEG2". With label and body before them and the comment after, the form has 2 + 4 * 5 + 1 =
    // 23 fields.
    for (int leg = 1; leg <= 4; ++leg) {
        const std::string key = "LEG" + std::to_string(leg);
        const std::string label = "Leg " + std::to_string(leg);
        fieldSpec.fields.push_back(ModelChoice(key.c_str(), label.c_str(), ChoiceSource::Legs, Chars(kOptional, 12),
                                               ("Leg" + std::to_string(leg) + "=Select the leg " + std::to_string(leg) +
                                                " label")
                                                   .c_str(),
                                               kFieldEmptyItem, 1));
        // Element 1 under this key is the leg's label, so the joints take elements 2 to 5: Jnt 3
        // of leg 2 is "LEG2" with element 4.
        for (int n = 1; n <= 4; ++n)
            fieldSpec.fields.push_back(Edit(key.c_str(), ("Jnt " + std::to_string(n)).c_str(), FieldKind::Joint,
                                            kOptional, (label + ", " + jointHints[n - 1]).c_str(), kFieldPicksJoint,
                                            n + 1));
    }
    fieldSpec.fields.push_back(Comment(40));
    return fieldSpec;
}

RecordFormSpec BodyFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Body";
    fieldSpec.operation = EditOperation::BodyLine;
    fieldSpec.fields.push_back(
        Edit("Body", "Label", FieldKind::Label, Chars(kRequired, 40), "Label=Enter the label for this body"));
    fieldSpec.fields.push_back(ModelChoice(
        "Recover Body", "Recover from body", ChoiceSource::RecoverBodies, kOptional,
        "Recover from body=Select the body to recover from. Note that the body must be defined before this one",
        kFieldEmptyItem));
    // The two recovery joints share a key and differ by element. Each is optional by itself; that
    // they exclude each other is checked by the condition below.
    fieldSpec.fields.push_back(Edit("Recover Joint", "Recovery Jnt 1", FieldKind::Joint, kOptional,
                                    "Recovery Jnt 1=Specify Jnt 1 or Jnt 2, not both. Enter the joint number to use "
                                    "for recovery (old method)",
                                    kFieldPicksJoint, 1));
    fieldSpec.fields.push_back(Edit("Recover Joint", "Recovery Jnt 2", FieldKind::Joint, kOptional,
                                    "Recovery Jnt 2=Specify Jnt 1 or Jnt 2, not both. Enter the joint number to use "
                                    "for recovery (new method)",
                                    kFieldPicksJoint, 2));
    fieldSpec.fields.push_back(Comment(40));
    FieldCondition after;
    // Attached to the second recovery joint, as the check needs both joints. Leaving both empty is
    // accepted. The label check shares this condition and runs only when the joints are in order.
    after.after = [](CRecordForm& form) -> FormRefusal {
        if (!form.Value("Recover Joint", 1).empty() && !form.Value("Recover Joint", 2).empty())
            return form.RefuseField(At(form, "Recover Joint", 1),
                                    "Plaese provide a value for Recovery Jnt 1 or Recovery Jnt 2 but not both.");
        // The label is unique among the other bodies, compared trimmed and with
        // regard to case; an edited body may keep its own name.
        const std::string label = form.Value("Body");
        const StringList bodies = form.Choices(ChoiceSource::Bodies);
        for (std::size_t n = 0; n < bodies.size(); ++n) {
            // The list counts from 0 and editedBody from 1: while the second body is edited, n = 1
            // is skipped, so its unchanged name does not count as a duplicate. When editedBody is
            // 0, no body is skipped.
            if (static_cast<int>(n) + 1 == form.Context().editedBody) continue;
            if (Trim(bodies[n]) == label)
                return form.RefuseField(At(form, "Body"),
                                        "The provided label already exists. Plaese provide a unique label");
        }
        return {};
    };
    fieldSpec.conditions = {{static_cast<int>(Index(fieldSpec, "Recover Joint", 2)), after}};
    return fieldSpec;
}

RecordFormSpec WindPanelFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Wind Panel";
    fieldSpec.operation = EditOperation::WindPanels;
    AddDescribedFields(fieldSpec, kSectionWindPanel);
    FieldCondition loadJoint1;
    // Sits on the eighth load joint, the last of the row, so that it can judge the row as a whole.
    // Joint 3 without joint 1 is refused at joint 1; joints 1 and 4 with a gap between them pass,
    // and so does an empty row.
    loadJoint1.after = [](CRecordForm& form) -> FormRefusal {
        if (!form.Value("LdJnt", 1).empty()) return {};
        for (int n = 2; n <= 8; ++n)
            if (!form.Value("LdJnt", n).empty())
                return form.RefuseField(At(form, "LdJnt", 1), "Please enter a value for Load Jnt 1");
        return {};
    };
    fieldSpec.conditions = {{static_cast<int>(Index(fieldSpec, "LdJnt", 8)), loadJoint1}};
    // The picture number is the first one plus the position in the Inc list. There is no upper
    // clamp, so the list and the run of pictures have to match in order and length.
    fieldSpec.picture = [](const CRecordForm& form) { return kWindPanelFirstPicture + Selected(form, At(form, "Inc")); };
    return fieldSpec;
}

RecordFormSpec MaterialFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Material";
    fieldSpec.operation = EditOperation::Materials;
    fieldSpec.fields.push_back(Edit("Mat", "Material", FieldKind::Integer, Range(kRequired, 200, 65000),
                                    "Material=Enter the material number (200 to 65000)", kFieldEditOnly));
    fieldSpec.fields.push_back(Edit("Description", "Description", FieldKind::Text, Chars(kRequired, 22),
                                    "Description=Enter the material description (22 chars maximum)"));
    FieldSpec code = Choice("Code", "Code", {"EMS - Steel", "EMA - Aluminum", "EMC - Concrete", "EMW - Wood"},
                            "Code=Select the code that best describes this material");
    // Paired by position with the texts above: "EMA - Aluminum" is what the user sees, "EMA" is
    // what the record gets.
    code.codes = {"EMS", "EMA", "EMC", "EMW"};
    fieldSpec.fields.push_back(code);
    fieldSpec.fields.push_back(Edit("E", "E", FieldKind::Number, kPositive, "E=Enter the modulus of elasticity (ksi)"));
    fieldSpec.fields.push_back(Edit("G", "G", FieldKind::Number, kPositive, "G=Enter the torsional constant (ksi)"));
    fieldSpec.fields.push_back(Edit("Density", "Density", FieldKind::Number, kPositive, "Density=Enter the density (pcf)"));
    fieldSpec.fields.push_back(Edit("Fy", "Fy", FieldKind::Number, kPositive, "Fy=Enter the yield stress (ksi)"));
    fieldSpec.fields.push_back(Edit("Fu", "Fu", FieldKind::Number, kPositive, "Fu=Enter the ultimate stress (ksi)"));
    fieldSpec.fields.push_back(Comment(40));
    // Overwrites the seven material properties and leaves the material number and the comment
    // untouched. Code is set by its item text, not by "EMS", so the string here has to match the
    // item in the Code list exactly.
    fieldSpec.buttons.push_back({"36 ksi Steel", [](CRecordForm& form) {
                                     const std::pair<const char*, const char*> values[] = {
                                         {"Description", "36 ksi steel"}, {"Code", "EMS - Steel"}, {"E", "29000"},
                                         {"G", "11200"}, {"Density", "490"}, {"Fy", "36"}, {"Fu", "58"}};
                                     for (const auto& [key, value] : values) form.SetText(At(form, key), value);
                                     return -1;
                                 }});
    return fieldSpec;
}

// The order of families and codes is the order of the items on the form. Together they hold 21
// codes: 1 to 18, each once, and -5, -9 and -12. The table is a static local, so the reference
// stays valid after the call.
const std::vector<std::pair<std::string, std::vector<int>>>& MemberOptionFamilies()
{
    static const std::vector<std::pair<std::string, std::vector<int>>> families = {
        {"V Brace", {2, 5, -5, 6}},     {"Pairs", {3, 8, 12, -12, 13}}, {"Vert X", {1, 4, 17}},
        {"Horz X", {9, -9, 10, 11, 16}}, {"Others", {7, 14, 15, 18}},
    };
    return families;
}

int MemberOptionPicture(int iq)
{
    // Codes 1 to 22 have consecutive pictures: code 1 is the base and code 22 the base plus 21.
    // The negative codes lie outside that run and have numbers of their own. Any other code, such
    // as 0 or 23, falls through to the picture of option 15, the base plus 14.
    if (iq >= 1 && iq <= 22) return kMemberOptionPicture + iq - 1;
    if (iq == -5) return kMemberOptionPictureMinus5;
    if (iq == -9) return kMemberOptionPictureMinus9;
    if (iq == -12) return kMemberOptionPictureMinus12;
    return kMemberOptionPicture + 15 - 1;
}

RecordFormSpec MemberFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Member";
    fieldSpec.operation = EditOperation::Members;
    AddDescribedFields(fieldSpec, kSectionMember);
    // JtB may stay empty for the options that involve JtA and its copies only.
    FieldCondition jtB;
    // True means that JtB is needed, which also holds for an empty code. Codes are compared as
    // text. 20 is in none of the families, so choosing one of their options never gives it.
    jtB.when = [](const CRecordForm& form) {
        const std::string code = form.Code(At(form, "IQ"));
        return code != "3" && code != "8" && code != "16" && code != "20";
    };
    fieldSpec.conditions = {{static_cast<int>(Index(fieldSpec, "JtB")), jtB}};
    fieldSpec.picture = [](const CRecordForm& form) {
        const std::string code = form.Code(At(form, "IQ"));
        // An empty code is replaced before parsing, so a member without an option shows the sketch
        // of option 15.
        return MemberOptionPicture(code.empty() ? 15 : ParseLeadingInt(code));
    };
    return fieldSpec;
}

RecordFormSpec CommentsFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Comments";
    fieldSpec.operation = EditOperation::Comments;
    // The one field has no key, so the two functions below reach it by position 0 and handle the
    // lines themselves, without any keyword parsing.
    fieldSpec.fields.push_back(
        Edit("", "", FieldKind::Comment, kOptional, "Comments=Enter comments", kFieldMultiLine));
    fieldSpec.readLines = [](CRecordForm& form, const StringList& lines) {
        form.SetText(0, JoinTextLines(lines.begin(), lines.end()));
    };
    fieldSpec.buildLines = [](CRecordForm& form) { return SplitTextLines(form.Text(0)); };
    return fieldSpec;
}

RecordFormSpec ModelTitleFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Model Title";
    fieldSpec.fields.push_back(Edit("", "Title", FieldKind::Comment, kOptional, "Title=Enter the title of the model"));
    fieldSpec.fields.push_back(Edit("", "Comments", FieldKind::Comment, kOptional, "", kFieldMultiLine));
    fieldSpec.readLines = [](CRecordForm& form, const StringList& lines) {
        // The first line is the title and the rest become the comment text. The tests for an empty
        // list are needed, since front() and begin() + 1 are not valid on one. Both fields have an
        // empty key, so only their positions tell them apart.
        form.SetText(0, lines.empty() ? std::string() : lines.front());
        form.SetText(1, lines.empty() ? std::string() : JoinTextLines(lines.begin() + 1, lines.end()));
    };
    fieldSpec.buildLines = [](CRecordForm& form) {
        // The title line is written even when it is empty, so the first comment can't move up and
        // be read back as the title.
        StringList lines{form.Text(0)};
        for (std::string& line : SplitTextLines(form.Text(1))) lines.push_back(std::move(line));
        return lines;
    };
    fieldSpec.recordRule = [](CRecordForm& form) -> FormRefusal {
        auto& title = std::get<CEditFieldModel>(form.Field(0));
        // The field itself is optional, but this rule refuses an empty title and one above 40
        // characters. The length is tested only if the first check passes, so LastRefusal belongs
        // to the check that failed.
        if (!title.ValidateNotEmpty() || !title.ValidateMaxLength(40)) return {0, title.LastRefusal};
        return {};
    };
    return fieldSpec;
}

// ---- ladders and platforms: two joints, a unit weight and the orientation or railing

namespace {

// An edited record keeps its whole line (its comment too); an added one starts
// from the selected record's item alone, without its joints or its comment.
void ReadFittingLines(CRecordForm& form, const StringList& lines, const char* key)
{
    const std::string line = lines.empty() ? std::string() : lines.front();
    // In edit mode the line is read as it stands. Otherwise it is first put behind the key, and
    // the edit-only fields that this fills are emptied afterwards, so the clearing has to come
    // after Read. Without any lines the form reads an empty one.
    if (form.Context().editMode) {
        form.Read(line);
        return;
    }
    form.Read(FormatKeyValue(key, line));
    // Uses one index for the live fields and their specifications, relying on the two having the
    // same order.
    for (std::size_t i = 0; i < form.FieldCount(); ++i)
        if (form.Spec().fields[i].flags & kFieldEditOnly) form.SetText(i, std::string());
}

} // namespace

RecordFormSpec LadderFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Ladder";
    fieldSpec.operation = EditOperation::Ladders;
    AddDescribedFields(fieldSpec, kSectionLadder);
    fieldSpec.readLines = [](CRecordForm& form, const StringList& lines) { ReadFittingLines(form, lines, "Ladder"); };
    // The orientation's own picture while its field has the focus.
    fieldSpec.picture = [](const CRecordForm& form) {
        // Position 3 is the orientation, counted from 0 after the two joints and the unit weight.
        // If the ladder's items change their order, this number has to change with them.
        return form.FocusedField() == 3 ? kLadderOrientationPicture : kLadderPicture;
    };
    return fieldSpec;
}

RecordFormSpec PlatformFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Platform";
    fieldSpec.operation = EditOperation::Platforms;
    AddDescribedFields(fieldSpec, kSectionPlatform);
    fieldSpec.readLines = [](CRecordForm& form, const StringList& lines) { ReadFittingLines(form, lines, "Platform"); };
    fieldSpec.picture = [](const CRecordForm&) { return kPlatformPicture; };
    return fieldSpec;
}

const std::vector<RecordTable>& RecordTables()
{
    // Every field table of a record line, once, from the table of record kinds.
    static const std::vector<RecordTable> tables = [] {
        std::vector<RecordTable> list;
        for (const RecordKind& kind : RecordKinds()) {
            // A kind needs both a form and a line record. The comments and the model title build
            // free lines, so they are not wanted here.
            if (!kind.Form || !kind.LineRecord) continue;
            // Kinds that share a form function are recognized by the equal function pointer. The
            // first of them in the table of kinds stays and gives the entry its name; later ones
            // are skipped.
            if (std::any_of(list.begin(), list.end(), [&](const RecordTable& t) { return t.fieldSpec == kind.Form; }))
                continue;
            list.push_back({kind.Name, kind.Form});
        }
        return list;
    }();
    return tables;
}
