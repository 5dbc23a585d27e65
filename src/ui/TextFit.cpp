/*
 * Works out how wide lists, grids, tab strips and text controls must be to show their text.
 * TextLineWidth does the measuring for all of them. The Fitted functions only compute, while
 * FitListColumns, FitGridColumns and FitBookTabs apply the result to the control. List and grid
 * columns are judged by rows from the current top row on, so the result depends on the scroll
 * position.
 */
#include "ui/TextFit.h"

#include <wx/bookctrl.h>
#include <wx/control.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// The list's header strip: its child at the top that is not the rows' window.
wxFont HeadingFont(const wxListCtrl& list)
{
    for (const wxWindow* child : list.GetChildren())
        if (child->GetPosition().y == 0 && child->GetName() != "panel" && child->GetFont().IsOk())
            return child->GetFont();
    return list.GetFont();
}

// With own widths {80, 0}, column 0 starts from 80, and columns 1 and 2 from their present width.
// A column without an own width can therefore grow but never shrink on a refit.
int OwnWidth(const std::vector<int>& ownWidths, int column, int present)
{
    return column < static_cast<int>(ownWidths.size()) && ownWidths[static_cast<std::size_t>(column)] > 0
               ? ownWidths[static_cast<std::size_t>(column)]
               : present;
}

} // namespace

int TextLineWidth(const wxWindow& window, const wxString& text, const wxFont& font)
{
    int widest = 0;
    // The '\0' turns off wxSplit's escape character, which is a backslash by default and would
    // alter text holding one before a line break.
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        int x = 0, y = 0;
        window.GetTextExtent(line, &x, &y, nullptr, nullptr, &font);
        widest = std::max(widest, x);
    }
    return widest;
}

std::vector<int> FittedListWidths(const wxListCtrl& list, const std::vector<int>& ownWidths,
                                  const std::function<bool(long row, int column)>& bold)
{
    std::vector<int> widths;
    const int columns = list.GetColumnCount();
    // Other views have no columns to fit; the empty result makes FitListColumns do nothing.
    if (!list.InReportView()) return widths;
    const wxFont heading = HeadingFont(list);
    const wxFont font = list.GetFont();
    const wxFont boldFont = font.Bold();
    const bool header = !list.HasFlag(wxLC_NO_HEADER);
    const long count = list.GetItemCount();
    const long top = std::max(0L, list.GetTopItem());
    // One row beyond the page covers a partly visible last row. With 100 items, the top at 95 and
    // 20 per page, the end is cut to 100 and rows 95 to 99 are measured.
    const long last = std::min(count, top + std::max(kFitRows, list.GetCountPerPage() + 1));
    for (int c = 0; c < columns; ++c) {
        int width = OwnWidth(ownWidths, c, list.GetColumnWidth(c));
        if (header) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            list.GetColumn(c, item);
            if (!item.GetText().empty())
                width = std::max(width, TextLineWidth(list, item.GetText(), heading) + kListHeadingMargin);
        }
        for (long row = top; row < last; ++row) {
            const wxString text = list.GetItemText(row, c);
            if (text.empty()) continue;
            const wxFont& cellFont = bold && bold(row, c) ? boldFont : font;
            width = std::max(width, TextLineWidth(list, text, cellFont) + kListCellMargin);
        }
        widths.push_back(width);
    }
    return widths;
}

void FitListColumns(wxListCtrl& list, const std::vector<int>& ownWidths)
{
    const std::vector<int> widths = FittedListWidths(list, ownWidths);
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        if (list.GetColumnWidth(c) != widths[static_cast<std::size_t>(c)])
            list.SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

std::vector<int> FittedGridWidths(const wxGrid& grid, const std::vector<int>& ownWidths)
{
    std::vector<int> widths;
    const int rows = grid.GetNumberRows();
    const int top = std::max(0, grid.GetFirstFullyVisibleRow());
    const int rowHeight = std::max(1, grid.GetDefaultRowSize());
    // A client height of 210 with rows of 20 gives 10 + 1 = 11 rows. The floor of 1 on the row
    // height keeps this division from dividing by zero.
    const int shown = grid.GetGridWindow() ? grid.GetGridWindow()->GetClientSize().y / rowHeight + 1 : 0;
    const int last = std::min(rows, top + std::max(kFitRows, shown));
    const bool labels = grid.GetColLabelSize() > 0;
    for (int c = 0; c < grid.GetNumberCols(); ++c) {
        const int present = grid.GetColSize(c);
        int width = OwnWidth(ownWidths, c, present);
        // A hidden column has width 0 and keeps it, even when an own width is given; otherwise
        // fitting would bring it back into view.
        if (present <= 0) {
            widths.push_back(present);
            continue;
        }
        if (labels) {
            const wxString label = grid.GetColLabelValue(c);
            if (!label.empty()) width = std::max(width, TextLineWidth(grid, label, grid.GetLabelFont()) + kGridMargin);
        }
        for (int row = top; row < last; ++row) {
            const wxString text = grid.GetCellValue(row, c);
            if (text.empty()) continue;
            width = std::max(width, TextLineWidth(grid, text, grid.GetCellFont(row, c)) + kGridMargin);
        }
        widths.push_back(width);
    }
    return widths;
}

void FitGridColumns(wxGrid& grid, const std::vector<int>& ownWidths)
{
    const std::vector<int> widths = FittedGridWidths(grid, ownWidths);
    bool changed = false;
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        if (grid.GetColSize(c) != widths[static_cast<std::size_t>(c)]) {
            grid.SetColSize(c, widths[static_cast<std::size_t>(c)]);
            changed = true;
        }
    if (changed) grid.ForceRefresh();
}

// At 100% scaling, three tabs with texts of 50, 60 and 70 need 24 + 180 + 3 * 40 = 324.
int TabStripWidth(const wxBookCtrlBase& book)
{
    // A tab's label and its padding; the strip's ends.
    const int padding = book.FromDIP(40);
    int width = book.FromDIP(24);
    for (std::size_t i = 0; i < book.GetPageCount(); ++i)
        width += TextLineWidth(book, wxControl::RemoveMnemonics(book.GetPageText(i)), book.GetFont()) + padding;
    return width;
}

void FitBookTabs(wxBookCtrlBase& book)
{
    // A minimum width takes the place of the book's own best width in a
    // sizer: it is never less than that.
    book.InvalidateBestSize();
    const wxSize best = book.GetBestSize();
    // Only the width is raised; the minimum height stays as the caller set it.
    book.SetMinSize(wxSize(std::max(best.x, TabStripWidth(book)), book.GetMinSize().y));
}

int FittedTextWidth(const wxTextCtrl& text)
{
    int widest = 0;
    // Only the first 100 lines are measured, which bounds the work on long text; a wider line
    // further down does not count.
    const int lines = std::min(text.GetNumberOfLines(), 100);
    for (int i = 0; i < lines; ++i) widest = std::max(widest, TextLineWidth(text, text.GetLineText(i), text.GetFont()));
    return widest;
}
