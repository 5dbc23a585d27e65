/*
 * Keeps a table of texts in memory and passes it to and from blocks of document lines. Calls that
 * take a row or column test it first, and the rows share one fixed column count, which lets the
 * cell access index Rows directly. Row 0, the headings, is kept out of inserting, deleting,
 * clearing and saving, while loading can set it.
 */
#include "wireload/TextGrid.h"

#include "model/NumberText.h"

#include <algorithm>

namespace {
// GetCellText returns a reference, so the empty answer needs an object that outlives the call.
const std::string kEmpty;
}

// At least the heading row exists. ColumnCount is declared before Rows and so is ready when the
// rows are built from it.
CTextGrid::CTextGrid(int rowCount, int columnCount)
    : ColumnCount(std::max(columnCount, 0)),
      Rows(static_cast<std::size_t>(std::clamp(rowCount, 1, kMaxGridRows)),
           std::vector<std::string>(static_cast<std::size_t>(ColumnCount)))
{
}

const std::string& CTextGrid::GetCellText(int row, int column) const
{
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= ColumnCount) return kEmpty;
    return Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

bool CTextGrid::SetCellText(int row, int column, const std::string& text)
{
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= ColumnCount) return false;
    Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
    return true;
}

void CTextGrid::EnsureRowCount(int rowCount)
{
    rowCount = std::min(rowCount, kMaxGridRows);
    if (rowCount > GetRowCount())
        Rows.resize(static_cast<std::size_t>(rowCount), std::vector<std::string>(static_cast<std::size_t>(ColumnCount)));
}

bool CTextGrid::InsertRow(int row)
{
    if (row < 1 || row > GetRowCount() || GetRowCount() >= kMaxGridRows) return false;
    Rows.insert(Rows.begin() + row, std::vector<std::string>(static_cast<std::size_t>(ColumnCount)));
    return true;
}

bool CTextGrid::DeleteRow(int row)
{
    if (row < 1 || row >= GetRowCount()) return false;
    Rows.erase(Rows.begin() + row);
    return true;
}

void CTextGrid::ClearData()
{
    for (std::size_t r = 1; r < Rows.size(); ++r)
        for (std::string& cell : Rows[r]) cell.clear();
}

void CTextGrid::SaveToLines(StringList& lines, const std::string& beginMarker, const std::string& endMarker) const
{
    lines.push_back(beginMarker + "\n");
    for (int r = 1; r < GetRowCount(); ++r) {
        const std::vector<std::string>& cells = Rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < ColumnCount; ++c) {
            // Cell (3,2) with "abc" becomes "    3    2 abc": two fields of five and a blank, so
            // the text starts at index 11, where LoadFromLines cuts.
            const std::string& text = cells[static_cast<std::size_t>(c)];
            if (!text.empty()) lines.push_back(Format("%5d%5d ", r, c) + text + "\n");
        }
    }
    lines.push_back(endMarker + "\n");
}

void CTextGrid::LoadFromLines(const StringList& lines, const std::string& beginMarker, const std::string& endMarker)
{
    auto it = std::find(lines.begin(), lines.end(), beginMarker);
    if (it == lines.end()) return;
    for (++it; it != lines.end() && *it != endMarker; ++it) {
        const std::string& line = *it;
        const std::string_view view(line);
        const int row = ParseLeadingInt(view.substr(0, 5));
        // Below five characters substr(5, 5) would throw, so a short line counts as column 0 and
        // its text as empty.
        const int column = line.size() > 5 ? ParseLeadingInt(view.substr(5, 5)) : 0;
        if (row < 0 || row >= kMaxGridRows || column < 0 || column >= ColumnCount) continue;
        EnsureRowCount(row + 1);
        SetCellText(row, column, line.size() > 11 ? line.substr(11) : std::string());
    }
}
