/*
 * Serves a text table to a wxGrid while hiding its heading row, so each cell access adds one to
 * the grid's row. Rows is a cached count that changes only in Sync, which compares it with the
 * table and reports the difference to the grid.
 */
#include "wireload/ui/DrqGridTable.h"

#include "ui/CoreText.h"

CDrqGridTable::CDrqGridTable(CTextGrid& table, std::function<void()> onEdit, int pathColumn)
    : Table(table), OnEdit(std::move(onEdit)), PathColumn(pathColumn), Rows(table.GetRowCount() - 1)
{
}

wxString CDrqGridTable::GetValue(int row, int col)
{
    const std::string& text = Table.GetCellText(row + 1, col);
    return col == PathColumn ? FromCorePath(text) : FromCoreText(text);
}

void CDrqGridTable::SetValue(int row, int col, const wxString& value)
{
    const std::string text = col == PathColumn ? ToCorePath(value) : ToCoreText(value);
    // Unchanged text stops here, so leaving a cell as it was does not run OnEdit.
    if (text == Table.GetCellText(row + 1, col)) return;
    if (Table.SetCellText(row + 1, col, text) && OnEdit) OnEdit();
}

bool CDrqGridTable::IsEmptyCell(int row, int col) { return Table.GetCellText(row + 1, col).empty(); }

wxString CDrqGridTable::GetColLabelValue(int col) { return FromCoreText(Table.GetCellText(0, col)); }

wxString CDrqGridTable::GetRowLabelValue(int row) { return wxString::Format("%d", row + 1); }

void CDrqGridTable::Sync()
{
    const int rows = Table.GetRowCount() - 1;
    wxGrid* grid = GetView();
    if (grid && rows > Rows) {
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - Rows);
        Rows = rows;
        grid->ProcessTableMessage(message);
    } else if (grid && rows < Rows) {
        // Going from 7 grid rows to 4 reports 3 deleted at position 4, wherever they were removed;
        // the refresh below redraws the shifted text.
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, Rows - rows);
        Rows = rows;
        grid->ProcessTableMessage(message);
    }
    Rows = rows;
    if (grid) grid->ForceRefresh();
}
