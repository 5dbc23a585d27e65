#pragma once
// The record dialog host without its window: which record form a `LineType`
// (the edit operation code the edit pane opens a dialog with) shows, its
// caption, whether Insert is offered, and what OK, Insert, a picked joint and
// the hint area do. The form (records/RecordForm.h) is the host's one child: it
// loads the record's lines, validates them (the first failing field and its
// message), saves them and takes picked joints. The window (records/ui/RecordFormDlg.h)
// lays the form out and only mirrors this presenter.
//
// User-interface thread only.

#include "records/RecordForm.h"
#include "records/RecordKinds.h"
#include "model/WindowPlacement.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CModelData;

// Where Insert hands its lines: the edit pane adds them to the model and the
// dialog stays open for the next record. The pane implements it (its insert of
// new records); until then a caller may pass none.
class IRecordInsertTarget {
public:
    virtual ~IRecordInsertTarget() = default;
    // The lines the form made, for the record kind of `lineType`.
    virtual void InsertRecord(int lineType, const StringList& lines) = 0;
};

// The record kind a `LineType` opens on the host (records/RecordKinds.h: its
// captions, Insert and form); null for a `LineType` without a dialog here.
const RecordKind* FindRecordDialogKind(int lineType);

// The model's lists the forms offer in their choices.
struct RecordModelLists {
    StringList loadCases;
    StringList windProfiles;
    StringList bodies;
    StringList legs;
    StringList wireAttachments;  // of body 1, each label once
    StringList sections;
    StringList materials;
    StringList insulators;
    // The current body's member and member group labels, in label order.
    StringList memberLabels;
    // The edit tree's selection: -b a body node, c a configuration node, 0 another.
    int treeSelection = 0;
    // The member group pages' lists ("R1 - L3x3x1/4"; "Default" and the bolt
    // labels; the design profiles, sorted) and the section look-ups of the
    // record form's context (RecordFormContext).
    StringList redundants;
    StringList boltTypes;
    StringList designProfiles;
    std::function<StringList(const std::string& code)> sectionsOfCode;
    std::function<int(const std::string& description)> sectionShape;
    // When set, wireAttachments and memberLabels are made by these the first
    // time a form asks for them: both need a generated body, which on a large
    // model costs far more than opening a form that never shows them.
    std::function<StringList()> wireAttachmentsOf;
    std::function<StringList()> memberLabelsOf;
};
RecordModelLists ModelListsOf(CModelData& model, int treeSelection);

// The two lines of the hint area: the text before the first "=" (shown bold)
// and after it, both trimmed; both empty when there is no "=".
struct HintParts {
    std::string name;
    std::string text;
};
HintParts SplitHint(const std::string& hint);

// The profile section and entries of the record dialogs' last position, shared
// with the leg sheet and the options sheet; -10000 means none.
inline constexpr const char* kEditWindowsSection = "EditWindows";
inline constexpr int kNoSavedPosition = -10000;
// The host's rectangle: its size at the saved position, pulled onto the nearest
// of the monitors. False (rect untouched) when no position is saved.
bool SavedRecordDialogPlacement(const std::vector<ScreenRect>& monitors, int width, int height, ScreenRect& rect);
void SaveRecordDialogPosition(int x, int y);

class CRecordDialogPresenter {
public:
    // lines: the record's lines (the selected record when adding from one).
    CRecordDialogPresenter(int lineType, bool editMode, StringList lines, RecordModelLists lists = {},
                           IRecordInsertTarget* insertTarget = nullptr);

    int LineType() const { return lineType_; }
    bool EditMode() const { return editMode_; }
    // Whether the `LineType` has a form on this host ("Dialog" or "Modify" without).
    bool HasChild() const { return hasChild_; }
    std::string Caption() const;
    bool ShowsInsert() const;
    CRecordForm& Form() { return *form_; }
    const CRecordForm& Form() const { return *form_; }

    // Reads the lines into the form (done on construction).
    void Load();
    // The hint of field i while it has the focus (a radio choice's selected item's own).
    std::string Hint(int field) const;

    enum class Outcome { Stay, Ok, Cancel };
    // OK: the form validates (a refusal keeps the dialog open, picking on) and
    // saves into Lines(); without a form OK is Cancel.
    Outcome Ok();
    // Insert: validates; on success saves, hands the lines to the insert target
    // and clears the form's next-record fields. Returns the refusal, if any.
    FormRefusal Insert();
    // The field to focus after the last Insert (-1 none).
    int InsertFocus() const { return insertFocus_; }
    // A joint picked in the plot while field `focused` has the focus: the field
    // to focus next, -1 when the pick was ignored.
    int Pick(int label, int focused) { return form_->PickJoint(label, focused); }
    // The lines the form saved on OK or the last Insert.
    const StringList& Lines() const { return lines_; }

private:
    StringList ChoiceItems(ChoiceSource source) const;

    int lineType_;
    bool editMode_;
    StringList lines_;
    // Mutable: the lazily made lists are filled on first use.
    mutable RecordModelLists lists_;
    IRecordInsertTarget* insertTarget_;
    const RecordKind* kind_ = nullptr;
    bool hasChild_ = false;
    std::unique_ptr<CRecordForm> form_;
    int insertFocus_ = -1;
};
