#pragma once
// One of DRQ's three tables: a grid of cell texts, row 0 holding the column
// headings and rows 1 and up the user's data. Every cell is text as typed;
// readers convert when they read. The table grows to the rows a file names,
// up to kMaxGridRows rows, and rows can be inserted and deleted.
//
// Owned by the document; read by the readers of CDRQView and the calculation
// (a calculation run reads it on its worker thread while nothing edits it).

#include "model/Common.h"

#include <string>
#include <vector>

// The row number of a cell line has five digits, so rows stop at 99999.
inline constexpr int kMaxGridRows = 100000;

class CTextGrid {
public:
    CTextGrid(int rowCount, int columnCount);

    int GetRowCount() const { return static_cast<int>(Rows.size()); }
    int GetColumnCount() const { return ColumnCount; }

    // The text of a cell; empty for a cell outside the table.
    const std::string& GetCellText(int row, int column) const;
    // False (and nothing changes) for a cell outside the table.
    bool SetCellText(int row, int column, const std::string& text);

    // Grows the table to `rowCount` rows (never beyond kMaxGridRows); never shrinks.
    void EnsureRowCount(int rowCount);
    // An empty row before data row `row` (1 to the row count; the row count
    // appends). False for the heading row, a row outside, or a full table.
    bool InsertRow(int row);
    // Removes data row `row`; false for the heading row or a row outside.
    bool DeleteRow(int row);
    // Empties every data cell; the headings and the row count stay.
    void ClearData();

    // The block of the document file: the begin marker, one line
    // "%5d%5d %s" per non-empty data cell (row by row, column by column) and the
    // end marker, each followed by an LF of its own.
    void SaveToLines(StringList& lines, const std::string& beginMarker, const std::string& endMarker) const;
    // Reads the cell lines between the first line equal to the begin marker and
    // the next line equal to the end marker. A line names its row in its first
    // five characters and its column in the next five; its text starts at the
    // twelfth. The table grows to a named row below kMaxGridRows; lines naming a
    // column outside the table, or a negative row, are skipped.
    void LoadFromLines(const StringList& lines, const std::string& beginMarker, const std::string& endMarker);

private:
    int ColumnCount;
    std::vector<std::vector<std::string>> Rows;
};
