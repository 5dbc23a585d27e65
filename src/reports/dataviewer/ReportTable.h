#pragma once
// ReportTableStruct: the data viewer's table as texts, one flat row-major
// array in the order the row builders added the rows, and a row order that a
// sort permutes (the cells never move). Display row r shows stored row
// order[r].
//
// The sort is stable in both directions: rows whose keys compare equal keep
// the order in which they were added, ascending or descending alike. Numeric
// columns compare the texts' leading numbers as the C library reads them ("C"
// locale; 0 for an empty or non-numeric text); text columns compare with
// CompareLabelParts.

#include <string>
#include <vector>

struct ReportTableStruct {
    int type = 0;         // report type whose rows the table holds; 0 none
    int rows = 0;         // declared row count
    int columns = 0;      // column count
    int sortDirection = 0; // 1 ascending, -1 descending, 0 unsorted
    int sortColumn = -1;  // -1 none
    bool numericSort = false;
    int rowsAdded = 0;
    std::vector<std::string> cells; // rows x columns, row-major, in added order
    std::vector<int> order;         // rows + 1 entries; the last is unused

    // Removes every cell and row; rows, columns, rows added and type become 0.
    // The sort settings stay.
    void Clear();
    // Sets both counts; cells that exist keep their texts, new ones are empty;
    // the row order becomes the identity. Rows added is not changed, so a
    // builder may call it again with the number of rows it added. Negative
    // counts count as 0.
    void Init(int rowCount, int columnCount);
    // Stores the row numbered by the rows-added count ("-0.000000" is stored
    // as "0.000000") and counts it. Missing trailing texts are empty, extra
    // ones are dropped. False, storing nothing, past the declared rows.
    bool AddRow(const std::vector<std::string>& texts);
    // The text of display row `row` in that column; "" when row or column is
    // outside its own count.
    const std::string& GetCell(int row, int column) const;
    // Re-applies the sort settings to the rows (see above). A sort column not
    // below the column count becomes -1 and leaves the order.
    void Sort();
    // A header line (the headings joined by tabs) and one line per row in the
    // shown order (its cells joined by tabs), lines joined by "\r\n" with none
    // after the last.
    std::string CopyText(const std::vector<std::string>& headings) const;
};
