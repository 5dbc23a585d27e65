#pragma once
// ReportTableStruct: the data viewer's table, one flat row-major array in the
// order the row builders added the rows, and a row order that a sort permutes
// (the cells never move). Display row r shows stored row order[r].
//
// A builder may give columns a number format (SetFormats): such a column keeps
// its cells' numbers and makes a cell's text only when it is asked for (a list
// shows a screenful of a table of a million cells), the same text as the
// format gives; the other columns keep their texts.
//
// A text cell is an index into the table's list of texts. AddRow adds each of
// its texts to that list; a builder whose rows repeat a few texts (a load case
// label, a member label on each of its load cases) adds each once (AddText)
// and gives rows their indexes (AddTextRow), so a row of half a million is a
// few words, not a string each. The large arrays are asked of the system in
// huge pages where it offers them: a table of a hundred megabytes first
// touched a small page at a time costs most of its build.
//
// The sort is stable in both directions: rows whose keys compare equal keep
// the order in which they were added, ascending or descending alike. Numeric
// columns compare the texts' leading numbers as the C library reads them ("C"
// locale; 0 for an empty or non-numeric text); text columns compare with
// CompareLabelParts.

#include "analysis/BandMatrix.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// How a number column shows its numbers: text is the cell's text; decimals,
// when 0 or more, says that text is the number in fixed notation with that many
// decimals ("%.<decimals>f"; "%d" for whole numbers), so that a sort can read
// the shown number without making the text.
struct ReportCellFormat {
    std::string (*text)(double value) = nullptr;
    int decimals = -1;
};

struct ReportTableStruct {
    int type = 0;         // report type whose rows the table holds; 0 none
    int rows = 0;         // declared row count
    int columns = 0;      // column count
    int sortDirection = 0; // 1 ascending, -1 descending, 0 unsorted
    int sortColumn = -1;  // -1 none
    bool numericSort = false;
    int rowsAdded = 0;
    template <class T>
    using LargeArray = std::vector<T, BandAllocator<T>>; // huge pages from 2 MB
    std::vector<std::string> texts;  // the texts added, each once per AddText; texts[0] is ""
    LargeArray<std::uint32_t> cells; // rows x text columns, row-major, in added order: indexes into texts
    LargeArray<double> numbers;      // rows x number columns, likewise
    LargeArray<int> order;           // rows + 1 entries; the last is unused
    std::vector<ReportCellFormat> formats; // per column (text null: a text column); empty: all text

    // Removes every cell and row and the formats; rows, columns, rows added and
    // type become 0. The sort settings stay.
    void Clear();
    // Sets both counts; cells that exist keep their texts, new ones are empty;
    // the row order becomes the identity. Rows added is not changed, so a
    // builder may call it again with the number of rows it added. Negative
    // counts count as 0. A column count other than the formats' drops them.
    void Init(int rowCount, int columnCount);
    // Gives the columns their formats (one per column, after Init); the cells
    // are emptied.
    void SetFormats(const std::vector<ReportCellFormat>& columnFormats);
    // Stores the row numbered by the rows-added count ("-0.000000" is stored
    // as "0.000000") and counts it. Missing trailing texts are empty, extra
    // ones are dropped. False, storing nothing, past the declared rows. A
    // number column takes its text's leading number.
    bool AddRow(const std::vector<std::string>& rowTexts);
    // The same with the text columns' texts and the number columns' numbers,
    // each in column order.
    bool AddRow(std::initializer_list<std::string> rowTexts, std::initializer_list<double> values);
    // Adds a text to the list of texts (as AddRow stores it) and returns its
    // index for AddTextRow.
    std::uint32_t AddText(std::string text);
    // AddRow with the text columns given as indexes from AddText (an index
    // past the list counts as ""), then the number columns' numbers.
    bool AddTextRow(std::initializer_list<std::uint32_t> textIndexes, std::initializer_list<double> values);
    // The text of display row `row` in that column; "" when row or column is
    // outside its own count. A number's text "-0.000000" shows as "0.000000".
    std::string GetCell(int row, int column) const;
    // Re-applies the sort settings to the rows (see above). A sort column not
    // below the column count becomes -1 and leaves the order.
    void Sort();
    // A header line (the headings joined by tabs) and one line per row in the
    // shown order (its cells joined by tabs), lines joined by "\r\n" with none
    // after the last.
    std::string CopyText(const std::vector<std::string>& headings) const;

private:
    // The column's place among the text or the number columns.
    std::vector<int> slot_;
    int textColumns_ = 0;
    int numberColumns_ = 0;
    void Layout();
    std::string StoredText(std::size_t stored, int column) const;
    const std::string& TextAt(std::size_t stored, std::size_t slot) const;
};
