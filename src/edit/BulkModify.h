#pragma once
// Bulk modify without its window: one row per editable field of the record kind
// of the edit pane's selected list (the catalogue), each showing the value the
// selected records share or "varies", and OK, which rewrites every selected line
// with the rows the user changed (each line through its kind's record reader and
// writer) or, for legs, turns the changed rows into leg property lines that the
// store merges into every selected leg block. All or nothing: a refused cell
// changes no line and names the row and the text.
//
// A row counts as changed when its text differs from the text gathered when the
// dialog opened (changed back is unchanged). A code row ("Code", "Leg Code",
// "Diagonal Code") only narrows its section row's options: picking a code
// refills the section row without counting as a change.
//
// User-interface thread only.

#include "model/Common.h"

#include <functional>
#include <string>
#include <vector>

class CEditPanePresenter;
class CLeg;
class CModelData;
class CModelDocument;
class IEditPaneSelection;
enum class RecordLineEditor;

// One row of the dialog: its group row, name, the record key and key index it
// edits ("/" the trailing comment; index n > 0 the n-th comma-separated element),
// the value shown, the fixed options ("|a|b": every option after a "|", the first
// one empty) and the row's help text.
struct FieldInfoStruct {
    std::string Group;
    std::string Label;
    std::string Key;
    int KeyIndex = 0;
    std::string Value;
    std::string Choices;
    std::string HelpText;
    // The codes its options stand for (RecordItemDescription::rowCodes); empty: the
    // options are values as written.
    std::vector<const char*> OptionCodes;
};

// One changed row as OK hands it to the rewriting.
struct ModifyInfoStruct {
    int Section = 0;
    std::string Key;
    int Index = 0;
    std::string Value;
    std::string Label; // the row's name, for the messages
};

// The options of a choice list in order, an option already present not added twice.
StringList SplitChoices(const std::string& choices);

// The edit pane Sections bulk modify edits: 3, 11 to 14, 15 to 20 (member
// groups), 22 to 29. Any other has no rows.
bool HasBulkModifyCatalogue(int section);
// The rows of a Section's record kind in display order, with their fixed
// options; the material and leg bolt lists come from the model (none without).
std::vector<FieldInfoStruct> BuildFieldCatalogue(int section, const CModelData* model, const StringList& materials);

// ---- value gathering

// The value of key (index) in one record line: "/" its trailing comment
// (CommentOfLine); else the first item whose key matches without regard to case,
// its n-th list element for an index; "" when absent.
std::string GetFieldValue(const std::string& key, int keyIndex, const std::string& line);
// The value all lines share, "varies" when two differ (texts compared exactly),
// "" for no lines.
std::string GetCommonFieldValue(const std::string& key, int keyIndex, const StringList& lines);
// A record line's comment as the record form shows it (RecordComment: the trailing
// comment, else the first comment item, a "/" inside it kept), trimmed: the one a
// typed comment replaces (SetRecordComment), the line's other comment spans staying.
std::string CommentOfLine(const std::string& line);
// The text a leg shows in the row of that name ("" for a row it has none for).
std::string GetLegFieldText(const std::string& label, const CLeg& leg);

// ---- cell parsers: the text of one changed row applied to one field
//
// Every parser trims the cell; "varies" leaves the field as it is. A number may
// be "=+n", "=-n", "=*n" or "=/n" (an operation on each record's own value). A
// cell that is no number (after the operator), an integer out of 0 to 65000 (or
// of int), a division by zero, a bad release or a flag that is not empty, 0, 1,
// True or False throws a CBulkModifyRefusal naming the row; the field is then
// untouched.
struct CBulkModifyRefusal {
    std::string message;
};
void ParseCellText(std::string& field, const std::string& cell, const std::string& row, bool listElement = false);
void ParseCellComment(std::string& field, const std::string& cell, const std::string& row);
void ParseCellReal(double& field, const std::string& cell, double emptyValue, const std::string& row);
void ParseCellUShort(std::uint16_t& field, const std::string& cell, const std::string& row);
void ParseCellInt(int& field, const std::string& cell, const std::string& row);
void ParseCellBool(int& field, const std::string& cell, const std::string& row);
void ParseCellRelease(int (&flags)[3], const std::string& cell, const std::string& row);
// "5" or "5, 9": the first and second joint; "" the first 0, the second kept.
void ParseCellJointPair(std::uint16_t (&pair)[2], const std::string& cell, const std::string& row);

// The member type code of a "Member Type" option; 0 for any other text.
int GetMemberTypeCode(const std::string& text);
// The option text of a member type code.
std::string MemberTypeText(int code);

// ---- apply

// One selected line of Section rewritten with the changes by the line editor its
// kind's row names (records/RecordKinds.h). A line none of whose fields changes
// value comes back byte for byte; a changed one is written by its kind's writer
// (its comment kept whole). A Section without a line editor comes back
// unchanged. Throws CBulkModifyRefusal.
std::string ModifyRecordLine(int section, const std::string& line, const std::vector<ModifyInfoStruct>& changes);
// The same for each of the lines, in order (the rows and their fields found once).
StringList ModifyRecordLines(int section, const StringList& lines, const std::vector<ModifyInfoStruct>& changes);
// Whether a line editor answers a kind's `LineEditor`.
bool EditsRecordLines(RecordLineEditor editor);
// The leg property lines of the changes ("Leg Top Height = 12", ...), in order.
StringList BuildLegPropertyLines(const std::vector<ModifyInfoStruct>& changes);

// ---- the dialog

// What the presenter reads of the open model: the model (for options, sections
// and legs) and the document's material list ("%d - %s").
struct BulkModifyModel {
    const CModelData* model = nullptr;
    StringList materials;
};
BulkModifyModel BulkModifyModelOf(CModelDocument& document);

class CBulkModifyPresenter {
public:
    // selected: the first-column texts of the selected rows (record lines; leg
    // numbers from 1 for Section 29).
    CBulkModifyPresenter(int section, StringList selected, BulkModifyModel model);

    int Section() const { return section_; }
    const std::vector<FieldInfoStruct>& Fields() const { return fields_; }
    // Runs of consecutive rows with one group: (group name, first row, row count).
    struct GroupRun {
        std::string name;
        int first = 0;
        int count = 0;
    };
    std::vector<GroupRun> Groups() const;

    const std::string& Text(int row) const { return text_.at(static_cast<std::size_t>(row)); }
    // A list row takes only its options; the other rows take typed text.
    bool IsList(int row) const;
    // The row's options: "varies" first while the row shows it, then its choices.
    StringList Options(int row) const;
    bool IsChanged(int row) const;
    bool AnyChanged() const;
    // The user's new text of a row. A code row refills its section row (options
    // and text) without marking it changed; true when other rows changed.
    bool SetText(int row, const std::string& text);
    // The row of that name (-1 when none).
    int FindRow(const std::string& label) const;

    enum class OkResult {
        NoChange, // nothing to apply: close without an edit
        Lines,    // apply `lines` as one edit
        Refused,  // show `message`, stay open
    };
    // Over the rows selected when the dialog opened (the pane's selection
    // cannot change while the dialog is open).
    OkResult Ok(StringList& lines, std::string& message) const;
    std::vector<ModifyInfoStruct> Changes() const;

private:
    void Gather(const StringList& selected);
    void CompleteField(FieldInfoStruct& field);
    void FillSectionChoices(const std::string& row, int family);
    std::string CheckLegChanges(const std::vector<ModifyInfoStruct>& changes) const;

    int section_ = 0;
    BulkModifyModel model_;
    StringList selected_;
    std::vector<FieldInfoStruct> fields_;
    std::vector<std::string> shown_; // the gathered text of each row
    std::vector<std::string> text_;  // the current text of each row
    // A section row refilled by its code row counts as changed only once the
    // user sets it, even to the text it shows.
    std::vector<bool> coupled_;
    std::vector<bool> userSet_;
};

// The family (1 to 18) of a member code option's first three letters ("ESE"), 0 for none.
int MemberCodeFamily(const std::string& code);

// The edit pane's Modify command (ID_EDIT_MODIFY): enabled with rows selected in
// a list that has rows to modify; it opens `show` on a presenter made from the
// pane's requests (Section, selected rows) and, when show returns the new lines,
// hands them to the pane as one edit (IEditPaneSelection::SetProperties).
// `show` returns false for Cancel or for an OK that changes nothing.
using BulkModifyShow = std::function<bool(CBulkModifyPresenter& presenter, StringList& lines)>;
void RegisterBulkModifyCommand(CEditPanePresenter& pane, BulkModifyShow show);
// One run of the command over any pane (the requests of IEditPaneSelection);
// true when an edit was handed over.
bool RunBulkModify(IEditPaneSelection& pane, const BulkModifyModel& model, const BulkModifyShow& show);
// The same over the edit pane's own selection (its Queries()).
bool RunBulkModify(CEditPanePresenter& pane, const BulkModifyModel& model, const BulkModifyShow& show);
