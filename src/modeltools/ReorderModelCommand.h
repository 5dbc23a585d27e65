#pragma once
// The Reorder Model command and what its dialog shows, without windows.
//
// CReorderModelDialogModel is the dialog's state: the progress list (rows of
// operation and status), which of the Reorder, OK and Cancel buttons show, and
// the reordered lines after a run that completed. The run happens once, on the
// user-interface thread; the window repaints its list from RowsChanged.
//
// ReorderModelCommand refuses a model with checker errors, runs the dialog and,
// when the user ends it with OK, applies the lines as one whole-file edit of the
// document, which one Undo takes back. Cancel and every failure leave the
// document exactly as it was.

#include "model/Common.h"

#include <functional>
#include <string>
#include <vector>

class CModelDocument;

struct ReorderProgressRow {
    std::string Operation;
    std::string Status;
};

class CReorderModelDialogModel {
public:
    explicit CReorderModelDialogModel(CModelDocument& document) : document_(document) {}

    static constexpr const char* kIntro =
        "This process will attempt to renumber joints and reapply generation codes for joints and members. It works "
        "best on simple models and often fails on more complex models.";
    static constexpr const char* kFrameNote =
        "Note that for frame analysis models, the member orientation will not be maintaned and will need to be "
        "verified.";

    // An empty operation clears the list; the same operation as the last row
    // updates its status; any other adds a row.
    void SetProgress(const std::string& operation, const std::string& status);
    const std::vector<ReorderProgressRow>& Rows() const { return rows_; }
    // Column 0 the operation, any other the status; "error" outside the rows.
    std::string CellText(int row, int column) const;

    // The run (at most once). True when it completed normally; a failure has
    // been shown to the user and added to the list.
    bool Reorder();
    bool ReorderShown() const { return state_ == State::Opened; }
    bool OkShown() const { return state_ == State::Completed; }
    bool CancelShown() const { return state_ != State::Running; }
    bool Completed() const { return state_ == State::Completed; }
    const StringList& ResultLines() const { return result_; }

    std::function<void()> RowsChanged;

private:
    enum class State { Opened, Running, Completed, Failed };
    void AddFailureRow(const std::string& text);

    CModelDocument& document_;
    std::vector<ReorderProgressRow> rows_;
    StringList result_;
    State state_ = State::Opened;
};

// runDialog shows the dialog modally and returns true when it ended with OK.
// True when the document was changed.
bool ReorderModelCommand(CModelDocument& document,
                         const std::function<bool(CReorderModelDialogModel&)>& runDialog);
