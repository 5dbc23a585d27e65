#pragma once
// What DRQ's windows show and allow, decided without windows: the frame (title,
// enabled commands, the row/column pane), the Calculate Loads dialog (tower
// types, the structures of the chosen type, the two refusals, where the result
// goes) and the progress dialog of a calculation run (its lines, its buttons,
// when it closes). The windows render these and forward the user's actions.

#include "model/Common.h"
#include "wireload/CalculationRun.h"
#include "wireload/DRQView.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kDrqTitle = "Tarnvale";
// The tabs of the frame's notebook, left to right.
inline constexpr int kDrqTabCount = 4;
inline constexpr int kDataCheckerTab = 3;
inline constexpr const char* kDrqTabNames[kDrqTabCount] = {"Structure List", "Wire Definition",
                                                           "Structure Definition", "Data Checker"};

// The frame's title and enabled rules.
struct CDrqFrameState {
    std::string PathName; // empty for a new document
    bool Modified = false;
    int SelectedTab = 0;
    // The selection of the visible table (table rows: data from 1).
    GridSelection Selection;

    // "sample.drq - Tarnvale", "Untitled - Tarnvale".
    std::string Title() const;
    // The table of the selected tab; none on the Data Checker tab.
    std::optional<DrqGrid> VisibleGrid() const;
    // Cell Help: the selection lies in one column of a visible table.
    bool CanCellHelp() const;
    // Delete Row(s) and Insert Row: the selection lies in one row of a visible table.
    bool CanEditRows() const;
    // The row being deleted or inserted before; 0 when the commands are disabled.
    int SelectedRow() const;
    // "(%d,%d)" with row and column of a single selected cell, else empty.
    std::string RowColumnText() const;
};

// Where a run's result goes.
enum class DrqOutput {
    ModelFile,          // the tower type's model file
    LoadListing,        // no model file: a listing file that the user names
    CalculationListing, // "Display Load Calculations": a listing in a private temporary folder
};

struct TowerGridRow {
    std::array<std::string, 6> Cells; // Structure Number, Serial Number, Tower Type, Crossing, Ice Zone, Line Angle
    int SourceRow = 0;                // its Structure List row
};

// The Calculate Loads dialog.
class CCalculateLoadsState {
public:
    explicit CCalculateLoadsState(const CDRQView& view);

    const StringList& TowerTypes() const { return Types; }
    // The list's selection (-1: none): the grid gets the structures of that type.
    void ChooseTowerType(int index);
    int ChosenIndex() const { return Chosen; }
    const std::vector<TowerGridRow>& Rows() const { return GridRows; }
    // "Tower count = %d".
    std::string CountText() const;
    bool DisplayCalculations = false;

    // OK with the indices of the selected grid rows: the refusal message, or
    // empty when the dialog may end (then Request() holds the run).
    std::string Accept(const std::vector<int>& selectedGridRows);
    const CalculationRunRequest& Request() const { return Run; }

    // Where the accepted run's result goes, and the model file (resolved) or
    // the listing's default path ("DRQ.LoadData" beside the document).
    DrqOutput Output() const;
    std::string ModelPath() const;
    std::string DefaultListingPath() const;

private:
    const CDRQView& View;
    StringList Types;
    int Chosen = -1;
    std::vector<TowerGridRow> GridRows;
    CalculationRunRequest Run;
};

// The progress dialog of one run.
class CCalculationProgressState {
public:
    enum class Action { None, RequestStop, Close };

    void Started() { Running = true; }
    void AddLine(const std::string& line) { Lines.push_back(line); }
    // The run's end; true when the dialog closes now (the user asked it to).
    bool RunEnded(bool wrote);

    // OK or Cancel: while the run goes, a stop is requested (never waited for)
    // and the dialog closes when the run ends; afterwards the dialog closes.
    Action Close();

    const StringList& GetLines() const { return Lines; }
    bool IsRunning() const { return Running; }
    bool OkEnabled() const { return !Running; }
    bool StopRequested() const { return Stopping; }
    bool Wrote() const { return Written; }

private:
    StringList Lines;
    bool Running = false;
    bool Stopping = false;
    bool Written = false;
};
