#pragma once
// The record kinds of the edit pane, one row each: the tree node that shows the
// kind (its text, where it stands, the Section it selects), the grid view that
// lists it and the builder of that view's rows, the store operations of Add,
// Edit, Delete, Paste, a sort and bulk modify, bulk modify's line editor, the
// keys the main view's questions read from its lines, and its record dialog
// (captions, Insert, the field table of the record form). The edit tree, the
// grid, the edit commands, bulk modify and the record dialog host read these
// rows; a new record kind is one row here (with its field table in
// records/RecordTables.cpp and its grid view in edit/EditGridViews.cpp).
//
// No windows: the table is core data.

#include "records/RecordForm.h"
#include "modelfile/EditFileStruct.h"

#include <string>
#include <vector>

// Where a kind's node stands in the edit tree.
enum class RecordKindPlace {
    None,        // no node: a record dialog opened by another command
    Root,        // a top-level node, in table order
    BodyNode,    // the "Body n - name" nodes under "Bodies"
    Body,        // under each body node, in table order
    MemberGroup, // under each body's "Member Groups", in table order
};

// A keyword whose elements First to Last name joints (0 to 0: the whole value).
struct RecordJointRead {
    const char* Key;
    int First;
    int Last;
};

// The blocks of several lines whose first line is a row of the grid.
enum class RecordBlock { None, Insulator, Leg };

// How the grid's view of a kind makes its rows from the kind's lines (its
// `LineKind`); the builders are `CEditGridRowBuilder`'s (edit/EditGridRows.cpp).
enum class RecordGridRows {
    None,                   // no grid view
    WholeLines,             // a line a row, shown whole (model options, sections)
    Comments,               // a comment line a row, without its "/"
    Described,              // cells from the kind's item table (modelfile/RecordItems.h)
    Materials,              // a keyword a column
    Insulators,             // an insulator a row, from the model
    Bodies,                 // every BODY line; under a body's node, that body's line once it generates
    Legs,                   // a leg a row, from the model
    Configurations,         // a configuration a row, "C1: " before its label
};

// How bulk modify rewrites a selected line of the kind: its record read, the
// changed rows applied and the changed items set in place (edit/BulkModifyApply.cpp).
// The legs' rows become leg property lines of their own.
enum class RecordLineEditor {
    None, // no bulk rows, or not line by line (legs)
    LoadCase,
    Joint,
    WireAttachment,
    Member,
    Plate,
    MemberGroup, // the group's views and pages alike
    WindPanel,
    Ladder,
    Platform,
    Support,
    JointLoad,
    VStringLoad,
    WireLoad,
};

struct RecordKind {
    const char* Name = "";         // "Joint": the row's name in tests and the record form's tables
    RecordKindPlace Place = RecordKindPlace::None;
    const char* NodeText = nullptr;   // the node's text (compared without case)
    const char* NodePrefix = nullptr; // a node text beginning with it (without case) is this kind too
    int Section = 0;                  // the Section the node selects (0: no node)
    int StoreSection = 0;             // the Section the kind's stores name (the member group pages: 15)
    int LineKind = 0;                 // ClassifyLine of its records (of a block's first line)
    RecordBlock Block = RecordBlock::None;
    int BlockFirst = 0, BlockLast = 0; // ClassifyLine of a block's other lines
    int EditType = 0;                 // the grid's view (edit/EditGridViews.h)
    RecordGridRows GridRows = RecordGridRows::None; // how that view makes its rows
    EditOperation Add = EditOperation::None;    // the dialog Add opens
    EditOperation Edit = EditOperation::None;   // the dialog Edit opens
    EditOperation Remove = EditOperation::None; // the store of Delete
    EditOperation Paste = EditOperation::None;  // the store of Paste
    EditOperation Sort = EditOperation::None;   // the store of a sort; None: shown sorted only
    EditOperation Modify = EditOperation::None; // the store of bulk modify
    RecordLineEditor LineEditor = RecordLineEditor::None; // how bulk modify rewrites a line
    bool Clipboard = false;                     // rows may be copied, cut and pasted
    const char* LoadCaseKey = nullptr;          // the keyword naming a row's load case
    std::vector<RecordJointRead> Joints = {};       // the joints a row names
    const char* MemberKey = nullptr;            // the keyword naming a row's member (group)
    // The record dialog host (records/RecordDialog.h): captions when
    // editing and adding (null: the kind's dialog is not on the host), whether
    // Insert is offered when adding, the field table (null: no form).
    const char* EditCaption = nullptr;
    const char* AddCaption = nullptr;
    bool InsertWhenAdding = false;
    RecordFormSpec (*Form)() = nullptr;
    // The form reads and builds one keyword record line (false: free lines of
    // their own, the comments and the title).
    bool LineRecord = true;
};

// Every row: the tree's nodes in tree order, then the dialogs without a node.
const std::vector<RecordKind>& RecordKinds();

// The row of a Section (0 or unknown: null).
const RecordKind* RecordKindOfSection(int section);
// The row of a tree node's text: its text without case, else its prefix; null for none.
const RecordKind* RecordKindOfNode(const std::string& text);
// The row of the record dialog a LineType opens on the host (its Add or Edit
// code); null for a LineType without a dialog on the host.
const RecordKind* RecordKindOfDialog(int lineType);
// The row of a grid view; null for view 0 or an unknown one.
const RecordKind* RecordKindOfEditType(int editType);
// Whether a Section is one of the member group views (the group node or a page).
bool IsMemberGroupSection(int section);
