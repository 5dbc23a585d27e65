/*
 * Shows cells that the owner supplies on demand and passes mouse, header and focus events on to
 * the owner's callbacks. GetCellData is the one source of a cell: the control's text and attribute
 * queries, the own painting and the column fit all go through it and share the single record it
 * fills. Where a child window paints the rows, PaintRows replaces its painting, and points and
 * rectangles are shifted between that window and the list. Two vectors run parallel to the
 * columns, one with each column's own width and one marking the widths the user chose; they must
 * change together with the columns.
 */
#include "ui/controls/QuickList.h"

#include "ui/TextFit.h"

#include <wx/dcclient.h>
#include <wx/control.h>
#include <wx/settings.h>

#include <algorithm>

CQuickList::CQuickList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long extraStyle)
    : wxListView(parent, id, pos, size, wxLC_REPORT | wxLC_VIRTUAL | extraStyle)
{
    // The generic list paints its rows in a child window of its own.
    rows_ = this;
    // Without such a child rows_ stays the list itself: RowsOffset is then zero and the paint
    // handler below is not bound.
    for (wxWindow* child : GetChildren())
        if (child->GetName() == "panel") rows_ = child;

    rows_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        e.Skip();
        // The position is copied because the event no longer exists when the deferred call runs.
        // CellAt tests it against the rows present by then.
        const wxPoint point = e.GetPosition();
        // After the list has moved its selection.
        CallAfter([this, point] {
            int row = 0, column = 0;
            if (CellAt(point, row, column) && onClick) onClick(row, column);
        });
    });
    rows_->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
        // Called before the list handles the press, so the owner still sees the selection from
        // before the click.
        if (onRightClick) onRightClick(e.GetPosition());
        e.Skip();
    });
    Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
        if (onDoubleClick) onDoubleClick();
        e.Skip();
    });
    // Not skipped, unlike the right click below, so the event goes no further.
    Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) {
        if (onHeaderClick) onHeaderClick(e.GetColumn(), wxGetMousePosition());
    });
    Bind(wxEVT_LIST_COL_RIGHT_CLICK, [this](wxListEvent& e) {
        if (onHeaderRightClick) onHeaderRightClick(e.GetColumn(), wxGetMousePosition());
        e.Skip();
    });
    rows_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        if (onHint) onHint(hint_);
    });
    // A column the user dragged keeps that width as its own.
    Bind(wxEVT_LIST_COL_END_DRAG, [this](wxListEvent& e) {
        e.Skip();
        const int column = e.GetColumn();
        // Deferred so that the width is read after the list has applied the drag. The column may
        // be gone by then, hence the range check.
        CallAfter([this, column] {
            if (column >= 0 && column < static_cast<int>(ownWidths_.size())) {
                ownWidths_[static_cast<std::size_t>(column)] = GetColumnWidth(column);
                userWidths_[static_cast<std::size_t>(column)] = true;
            }
        });
    });
    // Every cell is painted here from the owner's answer (the generic list would
    // only take one set of attributes per row).
    if (rows_ != this) rows_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(rows_);
        PaintRows(dc);
    });
}

// Returns a reference to the shared cell_, which the next call overwrites; a caller that needs the
// cell for longer must copy it. Row and column are set again after the callback, so an owner that
// changes them does not alter which cell the record names.
const QuickListCell& CQuickList::GetCellData(int row, int column)
{
    cell_ = QuickListCell();
    cell_.row = row;
    cell_.column = column;
    cell_.selected = IsItemHighlighted(row, column != 0);
    cell_.hot = false; // the list never tracks the mouse
    cell_.format = GetColumnAlignment(column);
    if (onGetCell) onGetCell(cell_);
    cell_.row = row;
    cell_.column = column;
    return cell_;
}

// HitTest takes the point as it is, while GetCellRect answers in list coordinates, so the offset
// is added for the second test only. With a header 24 pixels high, (50, 10) in the rows' window is
// compared as (50, 34). On false, row and column keep their values.
bool CQuickList::CellAt(const wxPoint& point, int& row, int& column) const
{
    int flags = 0;
    const long hit = const_cast<CQuickList*>(this)->HitTest(point, flags);
    if (hit < 0 || hit >= GetItemCount()) return false;
    // The generic list finds the row only; the column is the one whose cell holds the point.
    const wxPoint offset = RowsOffset();
    for (int c = 0; c < GetColumnCount(); ++c) {
        wxRect rect;
        if (GetCellRect(static_cast<int>(hit), c, rect) && rect.Contains(point + offset)) {
            row = static_cast<int>(hit);
            column = c;
            return true;
        }
    }
    return false;
}

wxPoint CQuickList::RowsOffset() const { return rows_ == this ? wxPoint() : rows_->GetPosition(); }

bool CQuickList::IsItemHighlighted(int row, bool) const
{
    if (row < 0 || row >= GetItemCount()) return false;
    return GetItemState(row, wxLIST_STATE_SELECTED) != 0;
}

int CQuickList::GetColumnAlignment(int column) const
{
    if (column < 0 || column >= GetColumnCount()) return wxALIGN_LEFT;
    wxListItem item;
    item.SetMask(wxLIST_MASK_FORMAT);
    if (!GetColumn(column, item)) return wxALIGN_LEFT;
    switch (item.GetAlign()) {
    case wxLIST_FORMAT_CENTRE: return wxALIGN_CENTRE;
    case wxLIST_FORMAT_RIGHT: return wxALIGN_RIGHT;
    default: return wxALIGN_LEFT;
    }
}

// The rectangle for column 0 may span more than its own cell, so it is cut where column 1 begins:
// 300 wide from x = 0 with column 1 at 80 becomes 80 wide. The result is built in a local and
// copied out only on success.
bool CQuickList::GetCellRect(int row, int column, wxRect& rect) const
{
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount()) return false;
    wxRect r;
    if (!GetSubItemRect(row, column, r)) return false;
    if (column == 0 && GetColumnCount() >= 2) {
        wxRect next;
        if (GetSubItemRect(row, 1, next)) r.width = std::min(r.width, next.x - r.x);
    }
    rect = r;
    return true;
}

void CQuickList::SetEmptyText(const wxString& text)
{
    emptyText_ = text;
    rows_->Refresh();
}

void CQuickList::DeselectAll()
{
    // The search goes on after the row just deselected, so clearing its state does not disturb the
    // walk.
    for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row)) Select(row, false);
}

// An index outside the list, such as -1, leaves nothing selected.
void CQuickList::SelectOnly(int row)
{
    DeselectAll();
    if (row >= 0 && row < GetItemCount()) Select(row, true);
}

std::vector<int> CQuickList::GetSelectedItems() const
{
    std::vector<int> rows;
    for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row)) rows.push_back(static_cast<int>(row));
    return rows;
}

void CQuickList::SetSelectedItems(const std::vector<int>& rows)
{
    DeselectAll();
    // First in the order given, not the lowest index: {7, 2} makes row 7 the current one.
    int first = -1;
    for (int row : rows)
        if (row >= 0 && row < GetItemCount()) {
            Select(row, true);
            if (first < 0) first = row;
        }
    // The first selected row becomes the list's current (focused) row. A plain
    // click clears the selection through the current row: were it left on a
    // row outside the selection (or on none, after a refill), the rows chosen
    // here would stay selected beside the clicked one.
    if (first >= 0) Focus(first);
}

// EnsureVisible scrolls no further than it must. With 100 rows and 20 in view, going to the end
// shows rows 80 to 99; row 30 then comes in from above and stops at the top, while row 90 is
// already in view and stays where it is.
void CQuickList::EnsureItemVisible(int row)
{
    const long count = GetItemCount();
    if (count == 0 || row < 0 || row >= count) return;
    // Hides the jump to the end of the list.
    Freeze();
    // The last row first, then the row: it ends at the top as far as the list allows.
    EnsureVisible(count - 1);
    EnsureVisible(row);
    Thaw();
    Refresh();
}

// Keeps both width vectors in step with the columns: {50, 80} with a column of 60 inserted at 1
// becomes {50, 60, 80}. The width is read back from the control, so the vector holds what the
// column really got. A new column does not count as chosen by the user.
long CQuickList::DoInsertColumn(long column, const wxListItem& info)
{
    const long at = wxListView::DoInsertColumn(column, info);
    if (at >= 0 && at <= static_cast<long>(ownWidths_.size())) {
        ownWidths_.insert(ownWidths_.begin() + at, GetColumnWidth(static_cast<int>(at)));
        userWidths_.insert(userWidths_.begin() + at, false);
    }
    return at;
}

// A width set through this method becomes the column's own width, the start for later fits.
// FitColumns calls the base class instead to avoid that.
bool CQuickList::SetColumnWidth(int column, int width)
{
    const bool done = wxListView::SetColumnWidth(column, width);
    if (done && column >= 0 && column < static_cast<int>(ownWidths_.size()))
        ownWidths_[static_cast<std::size_t>(column)] = GetColumnWidth(column);
    return done;
}

bool CQuickList::DeleteColumn(int column)
{
    const bool done = wxListView::DeleteColumn(column);
    if (done && column >= 0 && column < static_cast<int>(ownWidths_.size())) {
        ownWidths_.erase(ownWidths_.begin() + column);
        userWidths_.erase(userWidths_.begin() + column);
    }
    return done;
}

bool CQuickList::DeleteAllColumns()
{
    // Cleared first: should the base class delete the columns one by one through DeleteColumn, the
    // range check there finds nothing left to erase.
    ownWidths_.clear();
    userWidths_.clear();
    return wxListView::DeleteAllColumns();
}

// Sets the mark only. The width that is kept is the one in ownWidths_, so a stored width must also
// be given to SetColumnWidth; the order of the two calls does not matter once the column exists.
void CQuickList::KeepUserWidth(int column)
{
    if (column >= 0 && column < static_cast<int>(userWidths_.size())) userWidths_[static_cast<std::size_t>(column)] = true;
}

// Starts from the own widths, not the present ones, so the widening for one fill does not carry
// over to the next: a column of 80 that was widened to 120 begins again at 80.
void CQuickList::FitColumns()
{
    std::vector<int> widths = FittedListWidths(*this, ownWidths_, [this](long row, int column) {
        return GetCellData(static_cast<int>(row), column).bold;
    });
    for (std::size_t c = 0; c < widths.size() && c < userWidths_.size(); ++c)
        if (userWidths_[c]) widths[c] = ownWidths_[c];
    // The override would record the fitted width as the column's own, so the base class is called.
    // Widths that already match are left alone.
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        if (GetColumnWidth(c) != widths[static_cast<std::size_t>(c)])
            wxListView::SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

int CQuickList::ColumnsWidth() const
{
    int width = 0;
    for (int c = 0; c < GetColumnCount(); ++c) width += GetColumnWidth(c);
    return width;
}

// The cast is needed because the control asks through a const method while GetCellData refills
// cell_. The text is returned by value, so the next query cannot change it.
wxString CQuickList::OnGetItemText(long item, long column) const
{
    auto* self = const_cast<CQuickList*>(this);
    return self->GetCellData(static_cast<int>(item), static_cast<int>(column)).text;
}

// Returns null when the cell asks for nothing special, which leaves the control its defaults.
// Otherwise the pointer leads to attr_, which the next call overwrites. An invalid colour or a
// fully transparent background is not passed on.
wxItemAttr* CQuickList::AttrOf(long item, long column) const
{
    auto* self = const_cast<CQuickList*>(this);
    const QuickListCell& cell = self->GetCellData(static_cast<int>(item), static_cast<int>(column));
    attr_ = wxItemAttr();
    const bool showSelected = cell.selected && !cell.noSelection;
    if (showSelected) {
        if (cell.selectedTextColour.IsOk()) attr_.SetTextColour(cell.selectedTextColour);
        const wxColour back = HasFocus() ? cell.selectedBackColour : cell.inactiveSelectedBackColour;
        if (back.IsOk() && back.Alpha() != 0) attr_.SetBackgroundColour(back);
    } else {
        if (cell.textColour.IsOk()) attr_.SetTextColour(cell.textColour);
        if (cell.backColour.IsOk() && cell.backColour.Alpha() != 0) attr_.SetBackgroundColour(cell.backColour);
    }
    if (cell.bold || cell.italic) {
        wxFont font = GetFont();
        if (cell.bold) font.SetWeight(wxFONTWEIGHT_BOLD);
        if (cell.italic) font.SetStyle(wxFONTSTYLE_ITALIC);
        attr_.SetFont(font);
    }
    return attr_.HasColours() || attr_.HasFont() ? &attr_ : nullptr;
}

// The attributes of the row as a whole are those of its first cell.
wxItemAttr* CQuickList::OnGetItemAttr(long item) const { return AttrOf(item, 0); }

wxItemAttr* CQuickList::OnGetItemColumnAttr(long item, long column) const { return AttrOf(item, column); }

void CQuickList::PaintRows(wxDC& dc)
{
    const wxSize client = rows_->GetClientSize();
    const wxColour window = GetBackgroundColour().IsOk() ? GetBackgroundColour()
                                                         : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(window));
    dc.DrawRectangle(0, 0, client.x, client.y);
    const wxFont font = GetFont().IsOk() ? GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    dc.SetFont(font);

    const long count = GetItemCount();
    if (count == 0) {
        if (emptyText_.empty()) return;
        // Centred and word-wrapped, 10 pixels below the header.
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        wxArrayString lines;
        wxString line;
        // The '\0' turns off wxSplit's escape character, so a backslash in the text is kept.
        for (const wxString& word : wxSplit(emptyText_, ' ', '\0')) {
            const wxString longer = line.empty() ? word : line + " " + word;
            // With a client 100 wide, "No files" at 60 and "No files found" at 105 give the lines
            // "No files" and "found". A single word wider than the client is not broken.
            if (!line.empty() && dc.GetTextExtent(longer).x > client.x) {
                lines.Add(line);
                line = word;
            } else {
                line = longer;
            }
        }
        if (!line.empty()) lines.Add(line);
        int y = 10;
        for (const wxString& l : lines) {
            const wxSize extent = dc.GetTextExtent(l);
            dc.DrawText(l, (client.x - extent.x) / 2, y);
            y += extent.y;
        }
        return;
    }

    // The focus may be on the list or on its rows' window; either counts as active.
    const bool focus = rows_->HasFocus() || HasFocus();
    const long first = std::max(0L, GetTopItem());
    // Goes one row past a full page to cover a row cut off at the bottom: from row 10 with 20 per
    // page, rows 10 to 31, but never beyond the last item.
    const long last = std::min(count - 1, first + GetCountPerPage() + 1);
    const int columns = GetColumnCount();
    for (long row = first; row <= last; ++row)
        for (int column = 0; column < columns; ++column) {
            wxRect rect;
            if (!GetCellRect(static_cast<int>(row), column, rect)) continue;
            // Cells are placed in the list; the rows' window lies below the header.
            rect.Offset(-RowsOffset());
            if (rect.GetBottom() < 0 || rect.y > client.y) continue;
            // A copy, since the shared record is refilled for the next cell.
            const QuickListCell cell = GetCellData(static_cast<int>(row), column);
            const bool showSelected = cell.selected && !cell.noSelection;
            wxColour back;
            if (!showSelected) {
                back = cell.backColour.IsOk() ? cell.backColour : window;
            } else {
                back = focus ? cell.selectedBackColour : cell.inactiveSelectedBackColour;
                if (!back.IsOk())
                    back = wxSystemSettings::GetColour(focus ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_BTNFACE);
            }
            wxColour text;
            if (showSelected)
                text = cell.selectedTextColour.IsOk()
                           ? cell.selectedTextColour
                           : wxSystemSettings::GetColour(focus ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT);
            else
                text = cell.textColour.IsOk() ? cell.textColour : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
            // wxTransparentColour is a valid colour with alpha 0: it is not replaced by a default
            // above, and here it leaves the window's background showing.
            if (back.Alpha() != 0) {
                dc.SetBrush(wxBrush(back));
                dc.DrawRectangle(rect);
            }
            if (cell.text.empty()) continue;
            wxFont cellFont = font;
            if (cell.bold) cellFont.SetWeight(wxFONTWEIGHT_BOLD);
            if (cell.italic) cellFont.SetStyle(wxFONTSTYLE_ITALIC);
            dc.SetFont(cellFont);
            dc.SetTextForeground(text);
            wxRect inner = rect;
            inner.x += 2;
            // A column narrower than 4 pixels gets an inner width of 0 instead of a negative one.
            inner.width = std::max(0, inner.width - 4);
            // Drawn as it stands ("&" is no prefix), cut with an ellipsis at the end.
            const wxString shown = wxControl::Ellipsize(cell.text, dc, wxELLIPSIZE_END, inner.width, wxELLIPSIZE_FLAGS_NONE);
            // Keeps text that is still too wide after the cut out of the neighbouring cells.
            wxDCClipper clip(dc, rect);
            dc.DrawLabel(shown, inner, cell.format | wxALIGN_CENTRE_VERTICAL);
            dc.SetFont(font);
        }
}
