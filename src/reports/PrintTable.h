#pragma once
// CPrintTable: a titled table of text cells whose columns (TableColumn) each
// carry up to two heading lines, a width in characters, a printf format and an
// alignment. It renders itself as plain text lines: the title, an empty line,
// the heading lines in use, then one line per row, each column padded with
// blanks to its width and the columns separated by one blank. Nothing is ever
// cut: a text wider than its column pushes the rest of its line to the right.
//
// Columns and rows are numbered from 1; a setter given a column above the
// number of columns changes nothing. The formats are the builders' own, but a
// cell setter never hands printf a value of a type the format does not name:
// a mismatched format gives the value's plain text instead.
//
// CPrintTextObject is one line of text placed on a printed page.

#include "model/Common.h"
#include "model/TableColumn.h"

#include <string>
#include <vector>

class CPrintTable {
public:
    // At least one column.
    explicit CPrintTable(int columns);

    int Columns() const { return static_cast<int>(headings_.size()); }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    void SetHeading1(unsigned column, const std::string& text);
    void SetHeading2(unsigned column, const std::string& text);
    void SetFormat(unsigned column, const std::string& format);
    void SetWidth(unsigned column, int width);
    void SetAlignment(unsigned column, int alignment);
    // Null for a column outside 1..Columns().
    const TableColumn* Column(unsigned column) const;

    // The cell = the column's format applied to the value. Rows from 1.
    void SetCell(const std::string& text, unsigned column, int row);
    void SetCell(const char* text, unsigned column, int row) { SetCell(std::string(text), column, row); }
    void SetCell(double value, unsigned column, int row);
    void SetCell(int value, unsigned column, int row);
    // The stored text of a cell; "" for one never written.
    std::string Cell(unsigned column, int row) const;
    // The highest row with a written cell (0 without any).
    int RowCount() const { return rows_; }

    // The title, an empty line, then heading line 1 and heading line 2 when a
    // column has one. The list is emptied first.
    void GetHeadingLines(StringList& lines) const;
    // One line per row up to the highest row written; skipped rows render as
    // blank-padded empty cells. Cells after the last written one of the last
    // row add only their separating blank. The list is emptied first.
    void GetRowLines(StringList& lines) const;
    // How many lines GetHeadingLines gives (2 to 4).
    int HeadingLineCount() const { return 2 + (heading1Used_ ? 1 : 0) + (heading2Used_ ? 1 : 0); }

private:
    TableColumn* Heading(unsigned column);
    void Store(unsigned column, int row, std::string text);
    std::string HeadingLine(std::string TableColumn::*which) const;

    std::string title_ = "Error - no title specified";
    bool heading1Used_ = false;
    bool heading2Used_ = false;
    std::vector<TableColumn> headings_;
    // Cell (row, column) is element row x columns + column.
    std::vector<std::string> cells_;
    int rows_ = 0;
};

// One line of a printed page: the 1-based page, the text and its left-top
// corner in device units.
struct CPrintTextObject {
    int Page = 0;
    std::string Text;
    int X = 0;
    int Y = 0;
};
