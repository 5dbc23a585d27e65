#pragma once
// A wxGrid's view of one of DRQ's tables: grid row i is table row i + 1, and
// the table's heading row gives the column labels (two lines where the heading
// has a line break). Cells are the core's 8-bit text, converted at this edge;
// a column that holds a path (the model file's) converts as a path does.

#include "wireload/TextGrid.h"

#include <wx/grid.h>

#include <functional>

class CDrqGridTable : public wxGridTableBase {
public:
    // onEdit runs after the user changed a cell's text.
    // pathColumn: the column whose cells are paths (-1: none).
    CDrqGridTable(CTextGrid& table, std::function<void()> onEdit, int pathColumn = -1);

    int GetNumberRows() override { return Rows; }
    int GetNumberCols() override { return Table.GetColumnCount(); }
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetColLabelValue(int col) override;
    wxString GetRowLabelValue(int row) override;

    // After the table changed under the grid (rows inserted or deleted, a file
    // read): the grid learns the new row count and redraws.
    void Sync();

private:
    CTextGrid& Table;
    std::function<void()> OnEdit;
    int PathColumn;
    int Rows;
};
