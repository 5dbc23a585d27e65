#pragma once
// The edit grid without its window: the view request, the cell store of the
// view it shows (one flat array, cell 0 of each row the row's key: its record
// line, or the insulator or leg number), the row builders of the 28 views
// (EditGridRows.cpp), the sort of a fill, each column's header menu and width,
// and the selection helpers over the selected rows the window passes in.
//
// The grid reads the model and never edits it. A sort hands the section's lines
// in their new order to its owner (IEditGridOwner); storing them is the owner's
// business. After every fill the grid tells its window (OnFilled) and raises
// EVENT_EDITSELECTIONCHANGE.
//
// User-interface thread only.

#include "edit/EditGridViews.h"
#include "model/Common.h"
#include "model/UpdateEventSink.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CModelDocument;
enum class RecordGridRows;

// Who receives a sort's new order: the lines (keys) of every row, top to bottom.
class IEditGridOwner {
public:
    virtual ~IEditGridOwner() = default;
    virtual void ApplySortedLines(const StringList& lines) = 0;
};

// The cell store of the view the grid holds.
struct EditGridDataStruct {
    int LoadedEditType = 0;
    int Rows = 0;
    int CellsPerRow = 0;
    int SortOrder = 0;   // 0 file order, 1 ascending, -1 descending
    int SortColumn = -1; // list column; -1 before any sort
    bool NumericSort = false;
    bool LabelSort = false;
    std::vector<std::string> Cells; // row r, cell c at r * CellsPerRow + c
};

class CEditGridModel {
public:
    CEditGridModel() = default;
    virtual ~CEditGridModel() = default;
    CEditGridModel(const CEditGridModel&) = delete;
    CEditGridModel& operator=(const CEditGridModel&) = delete;

    void SetDocument(CModelDocument* document) { document_ = document; }
    CModelDocument* Document() const { return document_; }
    void SetOwner(IEditGridOwner* owner) { owner_ = owner; }

    // Told after every fill, before the selection-change event (the window lays
    // out its columns and sets its row count here).
    std::function<void()> OnFilled;
    // How the grid raises its events; RaiseUpdateEvent unless set.
    UpdateEventSink RaiseEvent;

    // ---- view requests and fills
    // While set, a view request does nothing (the pane rebuilds its tree).
    bool Suppress = false;
    // The view request of a tree selection: the configuration selector, the body,
    // the leg (unused) and the node's Section. Resets the sort and fills.
    void SetEditGridData(int config, int body, int leg, int section);
    // Refills the current view (after an edit, an undo, a reload, a sort).
    void SetEditGridData();
    // Empties the store and shows view 0 (while the pane rebuilds its tree).
    void Clear();

    // Whether a row builder answers a kind's `GridRows` (records/RecordKinds.h); the
    // view of the selected node's kind is filled by the builder its row names.
    static bool BuildsRows(RecordGridRows rows);

    int EditType() const { return editType_; }
    int LoadedEditType() const { return data_.LoadedEditType; }
    int Config() const { return config_; }
    int Body() const { return body_; }
    const EditGridDataStruct& Data() const { return data_; }
    int Rows() const { return data_.Rows; }
    int CellsPerRow() const { return data_.CellsPerRow; }

    // The view whose columns the window shows (that of EditType()).
    const EditGridView& View() const { return EditGridViewOf(editType_); }
    int ColumnCount() const { return static_cast<int>(View().Columns.size()); }
    // A column's width: the profile's "Edit" value under its key, else its
    // default; never under 5 pixels.
    int ColumnWidth(int column) const;
    // Writes the given widths (list columns in order) under the loaded view's keys;
    // nothing for view 0.
    void SaveColumnWidths(const std::vector<int>& widths) const;

    // ---- the cells
    // Cell 0 is the key, k + 1 the text of list column k; "" for a negative
    // index, "error" past the store.
    std::string GetGridCell(int row, int cell) const;
    bool IsNumericColumn(int column) const;
    bool IsLabelColumn(int column) const;

    // ---- header clicks and their commands
    // Remembers the clicked column and answers its menu (none for view 0, which
    // leaves the clicked column as it was).
    std::vector<HeaderMenuItem> HeaderClick(int column);
    int ClickedColumn() const { return clickedColumn_; }
    // Sorts by the clicked column (a fill with every row in its sorted place),
    // then hands the new order to the owner. Later fills are in file order again.
    void SortAscending() { Sort(1); }
    void SortDescending() { Sort(-1); }
    // Runs a header menu command; the widths are the window's current ones.
    void RunHeaderCommand(int command, const std::vector<int>& widths);

    // ---- selection helpers; `selected` are the window's selected rows
    StringList GetSelectedLines(const std::vector<int>& selected) const;
    std::string GetRowLine(int row) const;
    // The cell of the one selected row; "" with none or several selected.
    std::string GetSelectedCell(const std::vector<int>& selected, int cell) const;
    // Every row's key, top to bottom, one leading "/" removed, then trimmed.
    StringList GetAllLines() const;

    // ---- file order under a shown sort
    // A sorting fill shows the rows in their sorted place; a sort that is only
    // shown leaves the file as it was, so edits work on the file's order.
    // The file place of shown row `row` (the row itself when the fill is in file order).
    int FileRow(int row) const;
    // The shown row of file place `fileRow`.
    int ShownRow(int fileRow) const;
    // Every row's key in the file's order.
    StringList GetFileOrderLines() const;
    // The file places of the shown rows `rows`, ascending; rows outside the grid left out.
    std::vector<int> FileRows(const std::vector<int>& rows) const;
    // The rows that `oldKeys` (GetAllLines before a paste) does not account for,
    // ascending.
    std::vector<int> SelectNewRows(StringList oldKeys) const;

protected:
    // The row insertion of the builders: the key first, exactly CellsPerRow texts.
    // Rows are kept in the order given; a sorting fill orders them when it ends.
    virtual void AddGridRow(std::vector<std::string> cells);

private:
    friend class CEditGridRowBuilder;
    void Sort(int order);
    void Fill();
    void BuildRows();
    void BeginRows(int cellsPerRow, std::size_t expectedRows);
    void SortRows();
    void Raise(UpdateEvent event, std::intptr_t param) const;
    // Appends the row of the last fill whose key is `line` (one not taken yet,
    // the first in its order) when the fill may take rows from the last one;
    // false, adding nothing, otherwise.
    bool TakeKeptRow(std::string_view line);
    // Empties the last fill's rows and the lookup of them (kept_ but its spare store).
    void DropKeptRows();

    CModelDocument* document_ = nullptr;
    IEditGridOwner* owner_ = nullptr;
    int config_ = 0;
    int body_ = 0;
    int editType_ = 0;
    int clickedColumn_ = -1;
    EditGridDataStruct data_;
    // The file place of each shown row after a sorting fill, and the shown row
    // of each file place; both empty in file order.
    std::vector<int> fileRowOf_;
    std::vector<int> shownRowOf_;

    // Rows that a view's builder makes from their key (the record line) alone
    // are the same for the same line at every fill of that view. After such a
    // fill ends whole, in any order, the next fill of the same view takes the
    // row of each line it already showed from the rows kept here instead of
    // reading the line again (an edit changes a few lines of thousands).
    struct KeptRows {
        bool fromLinesAlone = false; // set by the builder during a fill
        // The view the rows are of, once a fill has ended whole.
        bool valid = false;
        int editType = 0;
        int config = 0;
        int body = 0;
        int cellsPerRow = 0;
        // During a fill: the last fill's cells, whether each row was taken,
        // the row after the last taken, and the rows by key (built at the
        // first line that is not the next row's).
        std::vector<std::string> cells;
        std::vector<char> taken;
        std::size_t next = 0;
        std::string keyBytes; // the keys, one after another
        // Between fills, the store before the kept one, emptied (its room
        // serves the next fill's rows).
        std::vector<std::string> spare;
        std::unordered_map<std::string_view, int> firstOfKey;
        std::vector<int> nextOfKey;
    };
    KeptRows kept_;
};

// The order in which a sorting fill puts rows whose keys are `keys` (file order):
// the place each row takes by the grid's insertion rule (a row goes before the
// first row already added whose key sorts after it), as a permutation of 0..n-1.
// Rows that compare equal keep file order. One stable sort; texts on which the
// label orders are not transitive (a negative leading number, some "_" labels)
// are placed one by one instead, as the rule says.
std::vector<int> EditGridSortOrder(const StringList& keys, int order, ColumnSort sort);
