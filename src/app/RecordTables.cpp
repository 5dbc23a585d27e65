/*
 * Describes the joint, plate and support records as data for CRecordForm: each function fills a
 * spec with fields, an edit operation and, where single fields cannot express the condition, a
 * rule over the whole record. The order of the push_back calls matters, since fields are validated
 * and written in that order. The record rules run after the single fields have passed and look
 * values up by key, so renaming a key means changing its rule too.
 */
#include "app/RecordTables.h"

namespace {

FieldSpec Edit(const char* key, const char* label, FieldKind kind, FieldRule rule, const char* hint, unsigned flags = 0,
               int element = 0)
{
    FieldSpec field;
    field.key = key;
    field.label = label;
    field.kind = kind;
    field.rule = rule;
    // The strings are copied into the spec, which is why callers may pass c_str() of a temporary
    // as the hint.
    field.hint = hint;
    field.flags = flags;
    field.element = element;
    return field;
}

// number(E, N, Z): empty, negative and zero allowed.
constexpr FieldRule kAnyNumber{true, true, true};
// The initializers go by position: allowEmpty, allowZero, allowNegative. Nothing set refuses all
// three, and kOptional below lifts only the first, so a reordering of FieldRule's members would
// silently change these rules.
constexpr FieldRule kRequired{};
constexpr FieldRule kOptional{true};

FieldSpec Comment(int maxChars)
{
    FieldRule rule{true};
    rule.maxChars = maxChars;
    return Edit("/", "Comment", FieldKind::Comment, rule, "Comment=Enter a comment (40 chars max)");
}

const char* const kFeetHint = ". Dimension may be entered in decimal form or in feet:inches";

} // namespace

RecordFormSpec JointFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Joint";
    fieldSpec.operation = EditOperation::Joints;
    // A pick never fills the joint's own label: only the slope joints.
    fieldSpec.fields.push_back(Edit("Joint", "Joint", FieldKind::Joint, kRequired, "Joint=Enter the joint number (1 to 65000)"));
    FieldSpec icd = Edit("ICD", "ICD", FieldKind::Tab, kOptional, "ICD=Select the joint generation to use");
    icd.defaultText = "1";
    // Starts at 1 so that each caption shows the number its tab writes, which is the selection
    // plus 1.
    for (int code = 1; code <= 7; ++code) icd.items.push_back("ICD = " + std::to_string(code));
    fieldSpec.fields.push_back(icd);
    for (const char* axis : {"X", "Y", "Z"})
        fieldSpec.fields.push_back(Edit(axis, axis, FieldKind::Number, kAnyNumber,
                                   (std::string(axis) + "=Enter the " + axis + " coordinate in feet" + kFeetHint).c_str(),
                                   kFieldFeetInches));
    fieldSpec.fields.push_back(Edit("R", "Ratio", FieldKind::Number, kAnyNumber, "Ratio=Enter the distance ratio"));
    fieldSpec.fields.push_back(Edit("D", "Distance", FieldKind::Number, kAnyNumber,
                               (std::string("Distance=Enter the distance in feet") + kFeetHint).c_str(), kFieldFeetInches));
    // Both slope joints share one key and are told apart by the last argument, their element in
    // the list; the record rule asks for them the same way.
    fieldSpec.fields.push_back(Edit("SJ", "Jnt 1", FieldKind::Joint, kOptional, "Jnt1=Enter the first slope joint",
                               kFieldPicksJoint, 1));
    fieldSpec.fields.push_back(Edit("SJ", "Jnt 2", FieldKind::Joint, kOptional, "Jnt2=Enter the second slope joint",
                               kFieldPicksJoint, 2));
    fieldSpec.fields.push_back(Comment(40));
    // A position is complete with X, Y and Z, or with both slope joints and at least one of X, Y,
    // Z, R and D. X and Y alone are refused, but pass once both slope joints are given. Only empty
    // text counts as missing, so a 0 is a value.
    fieldSpec.recordRule = [](CRecordForm& form) -> FormRefusal {
        const bool xyz = !form.Value("X").empty() && !form.Value("Y").empty() && !form.Value("Z").empty();
        const bool slope = !form.Value("SJ", 1).empty() && !form.Value("SJ", 2).empty();
        bool any = false;
        for (const char* key : {"X", "Y", "Z", "R", "D"}) any = any || !form.Value(key).empty();
        if (xyz || (slope && any)) return {};
        // Depends on the table having an "X" field: FindField's -1 would turn into a huge index in
        // this cast.
        return form.RefuseField(static_cast<std::size_t>(form.FindField("X")),
                                "Please enter values for X, Y, and Z, or specify Jnt 1 and Jnt 2 along with one of X, "
                                "Y, Z, K, or D.");
    };
    return fieldSpec;
}

RecordFormSpec PlateFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Plate";
    fieldSpec.operation = EditOperation::Plates;
    // Otherwise a pick made while no joint field has the focus would go into the first of the
    // eight and replace what it holds.
    fieldSpec.picksNeedFocus = true;
    // The eight fields are elements 1 to 8 of one "Plate" item. Requiring the first three enforces
    // the minimum of three joints, and only the first carries the label for the group.
    for (int n = 1; n <= 8; ++n)
        fieldSpec.fields.push_back(Edit("Plate", n == 1 ? "Specify three to eight joints" : "", FieldKind::Joint,
                                   n <= 3 ? kRequired : kOptional, "Joint=Enter the three to eight joints",
                                   kFieldPicksJoint, n));
    fieldSpec.fields.push_back(Comment(0));
    return fieldSpec;
}

RecordFormSpec SupportFormSpec()
{
    RecordFormSpec fieldSpec;
    fieldSpec.title = "Support";
    fieldSpec.operation = EditOperation::Supports;
    fieldSpec.fields.push_back(Edit("Support", "Joint", FieldKind::Joint, kRequired, "Joint=Enter the support joint",
                               kFieldPicksJoint));
    FieldSpec type = Edit("Type", "Type", FieldKind::Choice, kRequired, "Type=Select the type of support");
    type.items = {"Pin", "Fixed", "Spring", "SpecDef"};
    type.defaultText = "Pin";
    fieldSpec.fields.push_back(type);
    const char* const hintT = "=Enter the displacement (inches) or stiffness (kips/inch)";
    const char* const hintR = "=Enter the rotation (radians) or stiffness (kips inch / radian)";
    for (const char* key : {"Tx", "Ty", "Tz"})
        fieldSpec.fields.push_back(Edit(key, key, FieldKind::Number, kAnyNumber, (std::string(key) + hintT).c_str()));
    // key + 1 skips the first letter, so "Rx" gives a hint that begins with "Mx=".
    for (const char* key : {"Rx", "Ry", "Rz"})
        fieldSpec.fields.push_back(Edit(key, key, FieldKind::Number, kAnyNumber,
                                   (std::string("M") + (key + 1) + hintR).c_str()));
    fieldSpec.fields.push_back(Comment(0));
    fieldSpec.recordRule = [](CRecordForm& form) -> FormRefusal {
        const std::string type = form.Value("Type");
        // Pin and Fixed need no numbers. For the other two a single filled field is enough, even
        // one holding 0, because the loop tests for text and not for size.
        if (type != "Spring" && type != "SpecDef") return {};
        for (const char* key : {"Tx", "Ty", "Tz", "Rx", "Ry", "Rz"})
            if (!form.Value(key).empty()) return {};
        return form.RefuseField(static_cast<std::size_t>(form.FindField("Tx")),
                                "Please enter at least one value for Tx, Ty, Tz, Rx, Ry, or Rz.");
    };
    return fieldSpec;
}

const std::vector<RecordTable>& RecordTables()
{
    // Built once at the first call, so the returned reference stays valid. The entries hold
    // functions, not finished specs, so each use builds a fresh spec that its form can own.
    static const std::vector<RecordTable> tables = {
        {"Joint", &JointFormSpec},
        {"Plate", &PlateFormSpec},
        {"Support", &SupportFormSpec},
    };
    return tables;
}
