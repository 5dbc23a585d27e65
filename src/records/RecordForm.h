#pragma once
// The one record form: a record kind is a table of field specs, and CRecordForm
// is the presenter every record dialog shares. It reads one record line into the
// field models (app/FieldBinding.h), validates them in table order (the first
// failing field and its message), builds the line back and makes the one edit
// of the model file. An edited record's line changes only where the edit
// changed what the fields write; a new record is written whole (the fields'
// items in table order, the items of the line it started from that no field
// reads, then the comment). The dialog
// window (records/ui/RecordFormDlg.h) lays the table out, a label and a control per
// field kind, and mirrors the models; it decides nothing.
//
// A record kind whose page is irregular (a sketch beside the fields, a grid)
// adds a custom panel to the host; its fields stay in the table.
//
// User-interface thread only.

#include "app/FieldBinding.h"
#include "model/FieldRule.h"
#include "modelfile/EditFileStruct.h"

#include <functional>
#include <limits>
#include <string>
#include <utility>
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
    Text,      // free text: no "/", at most maxChars characters, not empty unless allowed
};

// Where a choice field's items come from: the fieldSpec's own items, or a list of
// the open model that the host asks its provider for.
enum class ChoiceSource {
    Fixed,
    Sections,
    Materials,
    LoadCases,
    Bodies,
    Legs,
    Insulators,
    WindProfiles,
    WireAttachments, // the wire attachment labels of body 1, each once
    RecoverBodies,   // the bodies a body may recover from (the host knows which body is edited)
    MemberLabels,    // the labels of the current body's members and member groups, in label order
    Redundants,      // "label - section" of each redundant whose section the model finds
    BoltTypes,       // "Default", then the model's bolt labels in model order
    DesignProfiles,  // the model's design profile names, sorted
};

enum FieldFlag : unsigned {
    kFieldFeetInches = 1u,  // "5:6 1/2" is converted to feet
    kFieldFraction = 2u,    // "3/8" is converted to a decimal
    kFieldPicksJoint = 4u,  // a "Pick" button beside it takes the joint from the plot
    kFieldEditOnly = 8u,    // read from the line only when an existing record is edited
    kFieldClearOnInsert = 16u, // emptied after Insert (the first one gets the focus)
    kFieldEmptyItem = 32u,  // a choice whose list starts with an empty item
    kFieldMultiLine = 64u,  // a text of several lines (comments, the title's comments)
    kFieldRadio = 128u,     // a choice shown as radio buttons
    // A choice that the line leaves empty takes the list's first item.
    kFieldFirstItemWhenEmpty = 512u,
    // A coded choice keeps a value none of its codes reads, as it stood, until
    // the user picks an item.
    kFieldKeepUnknown = 1024u,
    // Check boxes that share a key write one digit each ("1" set, "0" not) at
    // their element's place of one value ("RelA = 101"), nothing when none is set.
    kFieldDigit = 2048u,
    // A text the form shows and never reads back nor checks (a page's "Member
    // group label: 1A").
    kFieldStatic = 4096u,
    // A list of the model's items the user only picks from (a drop-down list).
    kFieldListOnly = 8192u,
    // A fixed choice that also takes typing: its items sorted, an entry typed
    // that the list lacks kept as typed (a box of common values).
    kFieldTyped = 16384u,
    // A fixed choice shown as a plain drop-down list (no edit box), as the
    // tools' lists are; it only picks from its items.
    kFieldDropList = 32768u,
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
    // A coded choice: the text written for each item (parallel to items; "" writes
    // no item, and so does the default code, `defaultText`). Reading selects the item whose code equals the value without
    // regard to case, or whose code is the value's whole number; any other value
    // selects the first item. Empty: the item's own text is written.
    StringList codes;
    // A check box with two codes writes the first when clear and the second
    // when set, and reads as set for the second (either case).
    // The hint of each item of a radio choice, shown while the choice has the
    // focus (empty: `hint`).
    StringList itemHints;
    // The unit shown right of the control ("kips", "ft"); none when empty. A
    // field that picks joints shows "Pick" there instead.
    std::string unit = {};
    // The control's window id (0: any), by which a tool's tests and its own
    // code find it.
    int windowId = 0;
    // A field's own check in place of its kind's rule (a tool's check with
    // its own messages, "Invalid value found in Depth field"): the messages of
    // the window text it refuses, appended in order; none when it passes. The
    // text is checked as typed (no conversion).
    std::function<void(const std::string& text, StringList& messages)> ownCheck = {};
    // The title of a group box that opens at this field: the host draws the
    // box around this field and the ones after it on its page, up to the next
    // field that opens a group (or the page's end). Fields before a page's
    // first group stand above the groups, outside any box.
    std::string group;
};

// Whether a choice field only picks from its list: a fixed list (unless it
// takes typing, kFieldTyped) or a list of the model marked kFieldListOnly.
inline bool PicksFromListOnly(const FieldSpec& field)
{
    return (field.source == ChoiceSource::Fixed && !(field.flags & kFieldTyped)) || (field.flags & kFieldListOnly);
}

class CRecordForm;

// A refusal: the field that gets the focus and the message; field -1 when the
// record passes.
struct FormRefusal {
    int field = -1;
    std::string message;
    explicit operator bool() const { return field >= 0; }
};


// What a field's rule may depend on: with `when` set and false, the field is
// checked only as an optional entry of its kind (a wire attachment's Jnt2 for a
// single-joint type), and `after`, when set, runs right after the field passed,
// in table order (a body's two recovery joints, the wind panel's load joint 1).
struct FieldCondition {
    std::function<bool(const CRecordForm&)> when;
    std::function<FormRefusal(CRecordForm&)> after;
};

// A button of the record's own (the joint's "Clear...", the material's "36 ksi
// Steel"): it changes the form and returns the field to focus (-1 none).
struct FormButton {
    std::string label;
    std::function<int(CRecordForm&)> action;
    // A window the host runs for the button instead of `action` (by name in the
    // host's table of window steps: "SectionCalculator").
    std::string windowStep = {};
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
    // Conditions of fields, by field index.
    std::vector<std::pair<int, FieldCondition>> conditions;
    // Records that are not one keyword line (the comments, the title): how the
    // record's lines go into the fields and come back. Unset: the first line is
    // read and one line is built.
    std::function<void(CRecordForm&, const StringList& lines)> readLines;
    std::function<StringList(CRecordForm&)> buildLines;
    // The sketch shown beside the fields for the form's present state; 0: none.
    std::function<int(const CRecordForm&)> picture;
    // A picture beside every page's fields instead, each for the form's state
    // and its page (0: the page's picture shows nothing).
    std::function<int(const CRecordForm&, int page)> pagePicture;
    // The pictures' own size, in pixels at 96 dpi (a tool's larger pictures);
    // 0 by 0: the host's 200 by 200 pixels.
    struct PictureSize {
        int width = 0;
        int height = 0;
    } pictureSize;
    // The window id of each page's picture (by page; 0 or a page past the end: any).
    std::vector<int> pagePictureIds;
    std::vector<FormButton> buttons;
    // A record whose line is more than its fields' items in table order (the
    // member group pages, the section): what Read does after the fields read
    // the line, and the line BuildLine makes instead of the fields' items.
    std::function<void(CRecordForm&)> afterRead;
    std::function<std::string(CRecordForm&)> buildLine;
    // An edit in place: the merged line once more, given the line the fields
    // wrote as read and as edited, for the items an edited item replaces that
    // the fields never wrote (a braced length's other kinds on the compression
    // page). Unset: the merged line as it is.
    std::function<std::string(const std::string& merged, const std::string& asRead, const std::string& edited)>
        afterMerge;
    // What the user's pick in field i does to the other fields (a list refilled).
    std::function<void(CRecordForm&, std::size_t)> changed;
    // The form's state decides which fields show and what a field is called:
    // unset, every field shows with its table's label and hint; "" from
    // labelOf or hintOf means the table's.
    std::function<bool(const CRecordForm&, std::size_t)> shown;
    std::function<std::string(const CRecordForm&, std::size_t)> labelOf;
    std::function<std::string(const CRecordForm&, std::size_t)> hintOf;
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

// What a record's rules know of where it is edited.
struct RecordFormContext {
    bool editMode = true;
    int editedBody = 0;  // the body whose BODY line is edited (from 1); 0 none
    // The section descriptions of a three-letter family code (the reference
    // sections, then the model's own), and the shape type of a section by its
    // description (-1 when neither holds it). Unset: none and not found.
    std::function<StringList(const std::string& code)> sectionsOfCode;
    std::function<int(const std::string& description)> sectionShape;
};

class CRecordForm {
public:
    using FieldModel = std::variant<CEditFieldModel, CComboFieldModel, CCheckFieldModel, CTabFieldModel>;
    // The items of a choice field's model list (sections, materials...).
    using ChoiceProvider = std::function<StringList(ChoiceSource)>;

    explicit CRecordForm(RecordFormSpec fieldSpec, ChoiceProvider choices = {});

    const RecordFormSpec& Spec() const { return spec_; }
    const RecordFormContext& Context() const { return context_; }
    void SetContext(const RecordFormContext& context) { context_ = context; }
    // The items of a model list (empty without a provider).
    StringList Choices(ChoiceSource source) const { return choices_ ? choices_(source) : StringList{}; }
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
    // The user's pick in field i: SetText, then what the pick does to the others.
    void Choose(std::size_t i, const std::string& text);
    // A choice field's items replaced; nothing selected, the text kept.
    void SetItems(std::size_t i, StringList items);
    // Whether field i shows now, and its label and hint now.
    bool Shown(std::size_t i) const { return !spec_.shown || spec_.shown(*this, i); }
    std::string Label(std::size_t i) const;
    std::string Hint(std::size_t i) const;
    // The line the form read last.
    const std::string& Line() const { return line_; }

    // Reads one record line into the fields; the line is kept for the items no
    // field reads and its comment.
    void Read(const std::string& line);
    // Reads the record's lines as its dialog does: an added record leaves its
    // edit-only fields (kFieldEditOnly) at their defaults and, when every field
    // is edit-only, keeps nothing of the line it started from.
    void ReadLines(const StringList& lines, bool editMode);
    // The record's lines as the fields make them now (one line for a keyword record).
    StringList BuildLines();

    // A joint picked in the plot while field `focused` has the focus (-1 none):
    // the label goes into that field when it picks joints, else into the first
    // one that does, unless picks need the focus. Returns the field that gets
    // the focus next (the next joint field, round), -1 when the pick is ignored.
    int PickJoint(int label, int focused);
    // What follows an Insert: the fields marked kFieldClearOnInsert are emptied;
    // returns the first of them (the focus), -1 when none.
    int ClearForInsert();
    // The code a coded choice writes now (its selected item's, or the kept
    // value); a plain field's trimmed text.
    std::string Code(std::size_t i) const;
    // The picture for the present state (0 none).
    int Picture() const { return spec_.picture ? spec_.picture(*this) : 0; }
    // The field the window gave the focus last (-1 none): some pictures follow it.
    int FocusedField() const { return focused_; }
    void SetFocusedField(int field) { focused_ = field; }

    using Refusal = FormRefusal;
    // Validates in table order and stops at the first refusal; the field model
    // shows its message (ShowMessage) and calls its OnRefused, as every field does
    // (a field with its own check, with the check's first message);
    // then the fieldSpec's record rule.
    Refusal Validate();
    // Every field's refusal in table order (each field by its own rule and
    // condition, as Validate checks it), without showing a message, calling
    // OnRefused or converting a text; the checks after a field, the record's
    // rule and the input check are not asked.
    std::vector<Refusal> Refusals() const;
    // Refuses field i with a message of the record's rule: shown, and the field's
    // OnRefused called.
    Refusal RefuseField(std::size_t i, const std::string& message);
    // The trimmed text of the field with this key and element ("" when none).
    std::string Value(const std::string& key, int element = 0) const;

    // The record line the fields make now. A record read for editing keeps the
    // line it was read from: only the items whose written value the edit
    // changed are set, in their places (MergeRecordLine), the comment when it
    // changed; everything else stays byte for byte. A new record is WriteLine.
    std::string BuildLine();
    // The whole line the fields write (the fields' items in table order, the
    // old line's items no field reads, then the comment).
    std::string WriteLine();
    // The one edit of the model file: place's lines with the built line in the
    // record's row (or inserted before it), the fieldSpec's operation, the record's
    // row selected before and after.
    EditFileStruct MakeEdit(const RecordPlace& place);

private:
    // The condition of field i (null for none), and whether its rule is asked now.
    const FieldCondition* ConditionOf(std::size_t i) const;
    bool ConditionHolds(const FieldCondition* condition) const;

    RecordFormSpec spec_;
    ChoiceProvider choices_;
    std::vector<FieldModel> fields_;
    std::string line_;
    std::string readBuilt_; // WriteLine() right after Read, when the edit is in place
    bool inPlace_ = false;
    RecordFormContext context_;
    int focused_ = -1;
};

// The messages of the rules, for tests and hints: the refusal the form gives for
// a text in a field of this fieldSpec ("" when it passes; a field's own check:
// its first message). No message box is shown.
std::string FieldRefusal(const FieldSpec& fieldSpec, const std::string& text);
