#pragma once
// CQuickList: a report-view list that stores no cells of its own. For every cell
// it paints (and every text the control asks for) it fills one QuickListCell
// with defaults, hands it to its owner (the cell callback, or an override of
// GetCellData) and shows what the owner wrote: the text, the colours, bold and
// italic. The owner sets the item count and refreshes the list when its data
// changes. Clicks on cells, double clicks, right clicks and clicks on the header
// go to the owner's callbacks; the payloads are valid only during the call. A
// list without items paints its empty-list text centred below the header, and
// the list tells its hint text to the owner when it gets the focus.
//
// Where the list paints its rows in a window of its own (the generic list of
// GTK), the list paints every cell itself: background, text colour, bold and
// italic per cell, the selected colours (the row counts as selected in every
// column, as a report list selects full rows), the text cut with an ellipsis.
// Elsewhere the cells reach the native control as wxItemAttr per cell
// (OnGetItemColumnAttr).
//
// User-interface thread only.

#include <wx/dc.h>
#include <wx/listctrl.h>

#include <functional>
#include <vector>

struct QuickListCell {
    wxString text;
    bool noSelection = false;  // draw as not selected even when the row is selected
    bool bold = false;
    bool italic = false;
    int format = wxALIGN_LEFT; // the column's alignment: wxALIGN_LEFT, wxALIGN_CENTRE or wxALIGN_RIGHT
    // An invalid colour is the default; wxTransparentColour as a background means no fill.
    wxColour textColour;
    wxColour backColour;
    wxColour hotTextColour;
    wxColour selectedTextColour;
    wxColour selectedBackColour;
    wxColour inactiveSelectedBackColour;
    int row = 0;
    int column = 0;
    bool selected = false;
    bool hot = false;
};

class CQuickList : public wxListView {
public:
    // Report view, owner data; extra styles (wxLC_SINGLE_SEL, wxLC_NO_HEADER) may be added.
    explicit CQuickList(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long extraStyle = 0);

    // The owner's side.
    std::function<void(QuickListCell& cell)> onGetCell;
    std::function<void(int row, int column)> onClick;
    std::function<void()> onDoubleClick;
    // Right button in the list, in list client coordinates.
    std::function<void(const wxPoint& point)> onRightClick;
    // column -1 when the point is on no header item; the point in screen coordinates.
    std::function<void(int column, const wxPoint& screenPoint)> onHeaderClick;
    std::function<void(int column, const wxPoint& screenPoint)> onHeaderRightClick;
    std::function<void(const wxString& hint)> onHint;

    // Fills the cell record for (row, column): defaults, the selected state, the
    // column's alignment, then the owner's answer.
    virtual const QuickListCell& GetCellData(int row, int column);

    // The row is selected (and, with fullRowOnly, the list selects full rows,
    // which a report list always does here).
    bool IsItemHighlighted(int row, bool fullRowOnly) const;
    // wxALIGN_LEFT, wxALIGN_CENTRE or wxALIGN_RIGHT from the column's format.
    int GetColumnAlignment(int column) const;
    // False when row or column is outside the list; the rectangle is then untouched.
    // In the list's client coordinates.
    bool GetCellRect(int row, int column, wxRect& rect) const;
    // The cell at a point of the rows' window; false beside every cell.
    bool CellAt(const wxPoint& point, int& row, int& column) const;
    // Where the rows' window lies in the list (below the header).
    wxPoint RowsOffset() const;
    void SetEmptyText(const wxString& text);
    const wxString& EmptyText() const { return emptyText_; }
    void SetHintText(const wxString& text) { hint_ = text; }
    void DeselectAll();
    void SelectOnly(int row);
    std::vector<int> GetSelectedItems() const;
    // Indexes outside 0..count-1 are left out; the first selected row becomes
    // the current (focused) row, so that the next plain click selects only its row.
    void SetSelectedItems(const std::vector<int>& rows);
    // Scrolls so that the row is at the top as far as the list allows; nothing on an empty list.
    void EnsureItemVisible(int row);
    // Gives every column its own width (as inserted or set by the owner, or as
    // the user dragged it) widened to hold its heading and the cells of the
    // rows in view (ui/TextFit.h); the owner calls it after each fill. A width
    // the user chose (dragged, or stored and marked by the owner) stays as it is.
    void FitColumns();
    // The column's width is the user's own choice (a stored width other than
    // the column's default): the fit leaves it as it is.
    void KeepUserWidth(int column);
    // The width of all columns together.
    int ColumnsWidth() const;
    // The columns' own widths, before the fit widened them.
    const std::vector<int>& OwnColumnWidths() const { return ownWidths_; }
    bool SetColumnWidth(int column, int width) override;
    bool DeleteColumn(int column) override;
    bool DeleteAllColumns() override;
    // The window that paints the rows (the list itself where the port has no separate one).
    wxWindow* RowsWindow() const { return rows_; }

    // Paints the visible rows as the rows' window shows them (its paint handler
    // calls this; tests paint into a bitmap of the window's size).
    void PaintRows(wxDC& dc);

protected:
    long DoInsertColumn(long column, const wxListItem& info) override;
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;
    wxItemAttr* OnGetItemColumnAttr(long item, long column) const override;

private:
    wxItemAttr* AttrOf(long item, long column) const;
    int HeaderColumnAt(int x) const;

    QuickListCell cell_;
    mutable wxItemAttr attr_;
    wxString emptyText_;
    wxString hint_;
    std::vector<int> ownWidths_;
    std::vector<bool> userWidths_;
    wxWindow* rows_ = nullptr;
};
