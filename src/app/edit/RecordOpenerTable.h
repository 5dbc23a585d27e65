#pragma once
// The record-dialog opener as a table: each record kind's dialog registers the
// function that shows it, and the pane asks the table. A kind nobody
// registered cannot be opened (its commands stay disabled). The window layer
// fills the table once, when the frame builds the edit pane.
//
// User-interface thread only.

#include "app/edit/RecordOpener.h"

#include <functional>
#include <map>

class CRecordDialogOpenerTable : public IRecordDialogOpener {
public:
    using OpenFunction =
        std::function<bool(const RecordDialogRequest& request, IRecordInsertTarget& insert, RecordDialogResult& result)>;

    // A later registration of the same kind replaces the earlier one.
    void Register(EditOperation lineType, OpenFunction open) { table_[lineType] = std::move(open); }

    bool CanOpen(EditOperation lineType) const override { return table_.count(lineType) != 0; }
    bool Open(const RecordDialogRequest& request, IRecordInsertTarget& insert, RecordDialogResult& result) override
    {
        const auto found = table_.find(request.LineType);
        return found != table_.end() && found->second(request, insert, result);
    }

private:
    std::map<EditOperation, OpenFunction> table_;
};
