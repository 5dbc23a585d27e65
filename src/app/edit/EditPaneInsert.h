#pragma once
// The edit pane's side of a record dialog's Insert button: the dialog stays
// open and hands the record's new lines to the pane, which stores them as one
// undoable edit of the selected node's section (after the selected rows, or
// first) and selects the new rows. Implemented by the edit pane's presenter;
// the record dialogs and sheets call it. User-interface thread only.

#include "model/Common.h"
#include "modelfile/EditFileStruct.h"

class IEditPaneInsert {
public:
    virtual ~IEditPaneInsert() = default;
    // `lineType` is the dialog's record kind (a leg sheet's whole block, an
    // insulator's block, one record line otherwise). False when nothing was stored
    // (no document, a refused edit, no lines).
    virtual bool InsertRecord(EditOperation lineType, const StringList& lines) = 0;
};
