#pragma once
// How the edit pane's commands (Add, Edit, Modify, the Options node) open the
// dialog of a record kind without knowing any window: the pane fills a request,
// the window layer's opener shows the matching dialog or sheet modally and
// hands back the record's new lines; the pane then makes the one edit (one undo
// step). Dialogs that exist register with the opener; a kind without one makes
// the pane's command disabled. User-interface thread only.

#include "records/RecordDialog.h"
#include "model/Common.h"
#include "modelfile/EditFileStruct.h"

#include <vector>

struct RecordDialogRequest {
    EditOperation LineType = EditOperation::None; // the record kind the dialog edits
    bool Edit = false;      // edit the given record (true) or add a new one
    StringList Lines;       // the record's starting lines: the selected row's line, a leg or
                            // insulator block, the option lines; empty to add from defaults
    StringList SectionLines; // every line of the node's list, top to bottom
    std::vector<int> SelectedRows;
    int Config = 0;         // the pane's configuration selector
    int Body = 0;
    int Leg = 0;            // the leg edited, or the one whose values seed a new leg
    int Insulator = 0;      // the insulator edited
    int Section = 0;        // the selected node's Section
    // The leg sheet was closed with "Add Multiple": open the Add Multiple Legs
    // dialog (LineType InsertLegBlock), which applies its series itself as one
    // edit; the pane makes none.
    bool AddMultiple = false;
};

struct RecordDialogResult {
    StringList Lines;       // the record's lines after OK
    bool AddMultiple = false; // the leg sheet's "Add Multiple" closed it
};

class IRecordDialogOpener {
public:
    virtual ~IRecordDialogOpener() = default;
    // Whether a dialog of this kind exists (Add, Edit and Modify stay disabled
    // for a kind without one).
    virtual bool CanOpen(EditOperation lineType) const = 0;
    // Shows the dialog modally; true on OK with the new lines in `result`. While
    // it is open, its Insert button stores records through `insert` (the pane).
    virtual bool Open(const RecordDialogRequest& request, IRecordInsertTarget& insert, RecordDialogResult& result) = 0;
};
