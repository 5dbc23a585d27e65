#pragma once
// The one record form: a record kind is a table of field specs, and CRecordForm
// is the presenter every record dialog shares. It reads one record line into the
// field models (app/FieldBinding.h), validates them in table order (the first
// failing field and its message), builds the line back (the fields' items in
// table order, then the items of the old line that no field reads, as they
// stood, then the comment) and makes the one edit of the model file. The dialog
// window (app/ui/RecordFormDlg.h) lays the table out, a label and a control per
// field kind, and mirrors the models; it decides nothing.
//
// A record kind whose page is irregular (a sketch beside the fields, a grid)
// adds a custom panel to the host; its fields stay in the table.
//
// User-interface thread only.

#include "app/FieldBinding.h"
#include "modelfile/EditFileStruct.h"

#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

enum class FieldKind {
    Number,    // a real number (feet-and-inches and fraction texts converted first)
    Integer,   // a non-negative whole number, or one within a range
    Joint,     // a joint label, 1 to 65000
    JointPair, // "a-b", two joint labels
    Label,     // text of at most maxChars characters, not empty
    Choice,    // a combo box: fixed items or a list of the model (ChoiceSource)
    Check,     // "1" when set
    Tab,       // the selected tab's number from 1
    Comment,   // the record's comment (key "/"), written last
};

// Where a choice field's items come from: the fieldSpec's own items, or a list of
// the open model that the host asks its provider for.
enum class ChoiceSource { Fixed, Sections, Materials, LoadCases, Bodies, Legs, Insulators, WindProfiles };

// What a field's text must be. Numbers: empty, zero and negative are refused
// unless allowed; a range (min <= value <= max) when either bound is set.
// Labels, choices and comments: maxChars (0: no limit).
struct FieldRule {
    bool allowEmpty = false;
    bool allowZero = false;
    bool allowNegative = false;
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    int maxChars = 0;
    bool HasRange() const { return min != -std::numeric_limits<double>::infinity() || max != std::numeric_limits<double>::infinity(); }
};

enum FieldFlag : unsigned {
    kFieldFeetInches = 1u,  // "5:6 1/2" is converted to feet
    kFieldFraction = 2u,    // "3/8" is converted to a decimal
    kFieldPicksJoint = 4u,  // a "Pick" button beside it takes the joint from the plot
};

struct FieldSpec {
    std::string key;          // the item's keyword ("X", "Wire Load"; "/" for the comment)
    int element = 0;          // 0: the whole value; n: the n-th element of its list
    std::string label;        // the text beside the control
    FieldKind kind = FieldKind::Number;
    std::string defaultText;  // shown when the line lacks the item
    FieldRule rule;
    unsigned flags = 0;       // FieldFlag
    ChoiceSource source = ChoiceSource::Fixed;
    StringList items;         // a fixed choice's items, or a tab field's tabs
    int page = 0;             // the page (tab) of the dialog, from 0
    std::string hint;         // shown in the hint area while the field has the focus
};

class CRecordForm;

// A refusal: the field that gets the focus and the message; field -1 when the
// record passes.
struct FormRefusal {
    int field = -1;
    std::string message;
    explicit operator bool() const { return field >= 0; }
};

// One record kind: its dialog's title and pages, its fields in the order they
// write their items, and the edit operation that puts its lines in place.
struct RecordFormSpec {
    std::string title;
    StringList pages;  // one unnamed page when empty
    std::vector<FieldSpec> fields;
    EditOperation operation = EditOperation::None;
    // The record's own rule over several fields, asked after every field passed
    // (a joint's position, a spring support's values); it shows its message.
    std::function<FormRefusal(CRecordForm&)> recordRule;
    // A picked joint goes into the focused joint field, else into the first one;
    // with this set a pick while no joint field has the focus is ignored.
    bool picksNeedFocus = false;
};

// Where the edited line goes: the lines of the part of the model file the edit
// replaces (a body's joints, the load cases, ...), the row of the record in
// them, and whether the record is new (inserted before row) or replaces it.
struct RecordPlace {
    StringList lines;
    int row = 0;
    bool insert = false;
    int body = 0;
    int config = 0;
    int section = 0;
};

class CRecordForm {
public:
    using FieldModel = std::variant<CEditFieldModel, CComboFieldModel, CCheckFieldModel, CTabFieldModel>;
    // The items of a choice field's model list (sections, materials...).
    using ChoiceProvider = std::function<StringList(ChoiceSource)>;

    explicit CRecordForm(RecordFormSpec fieldSpec, ChoiceProvider choices = {});

    const RecordFormSpec& Spec() const { return spec_; }
    std::size_t FieldCount() const { return fields_.size(); }
    FieldModel& Field(std::size_t i) { return fields_[i]; }
    const FieldModel& Field(std::size_t i) const { return fields_[i]; }
    CFieldBinding& Binding(std::size_t i);
    // The index of the field with this key and element; -1 when none.
    int FindField(const std::string& key, int element = 0) const;
    // The window text of a field (edit and choice fields; "1"/"0" for a check,
    // the tab number for a tab).
    std::string Text(std::size_t i) const;
    // Sets what the user typed or chose (the same forms as Text).
    void SetText(std::size_t i, const std::string& text);

    // Reads one record line into the fields; the line is kept for the items no
    // field reads and its comment.
    void Read(const std::string& line);

    using Refusal = FormRefusal;
    // Validates in table order and stops at the first refusal; the field model
    // shows its message (ShowMessage) and calls its OnRefused, as every field does;
    // then the fieldSpec's record rule.
    Refusal Validate();
    // Refuses field i with a message of the record's rule: shown, and the field's
    // OnRefused called.
    Refusal RefuseField(std::size_t i, const std::string& message);
    // The trimmed text of the field with this key and element ("" when none).
    std::string Value(const std::string& key, int element = 0) const;

    // The record line the fields make now.
    std::string BuildLine();
    // The one edit of the model file: place's lines with the built line in the
    // record's row (or inserted before it), the fieldSpec's operation, the record's
    // row selected before and after.
    EditFileStruct MakeEdit(const RecordPlace& place);

private:
    RecordFormSpec spec_;
    ChoiceProvider choices_;
    std::vector<FieldModel> fields_;
    std::string line_;
};

// The messages of the rules, for tests and hints: the refusal the form gives for
// a text in a field of this fieldSpec ("" when it passes). No message box is shown.
std::string FieldRefusal(const FieldSpec& fieldSpec, const std::string& text);
