/*
 * Connects a list control to a CEditGridModel through callbacks. Painting pulls cell text from the
 * model by way of onGetCell, and the model's OnFilled triggers Render, which rebuilds the columns
 * and row count. The constructor takes the model's OnFilled slot and the destructor gives it back,
 * unless ForgetModel was called first.
 */
#include "edit/ui/EditGridList.h"

#include "edit/EditGridModel.h"
#include "ui/CoreText.h"

#include <wx/menu.h>
#include <wx/settings.h>

CEditGridList::CEditGridList(wxWindow* parent, CEditGridModel& model, wxWindowID id)
    : CQuickList(parent, id), model_(model)
{
    onGetCell = [this](QuickListCell& cell) {
        // The model counts its columns from 1 and the list from 0, so list column 0 shows model
        // column 1.
        cell.text = FromCoreText(model_.GetGridCell(cell.row, cell.column + 1));
        // A selected row keeps the highlight while another window has the focus.
        cell.selectedBackColour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        cell.inactiveSelectedBackColour = cell.selectedBackColour;
        cell.selectedTextColour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    };
    onHeaderClick = [this](int column, const wxPoint& point) { ShowHeaderMenu(column, point); };
    onDoubleClick = [this] {
        if (onEdit) onEdit();
    };
    model_.OnFilled = [this] { Render(); };
    Render();
}

CEditGridList::~CEditGridList()
{
    // After ForgetModel the reference may dangle, so the model must not be touched here.
    if (!modelGone_) model_.OnFilled = nullptr;
}

void CEditGridList::Render()
{
    Freeze();
    DeleteAllItems();
    DeleteAllColumns();
    const EditGridView& view = model_.View();
    for (int c = 0; c < static_cast<int>(view.Columns.size()); ++c) {
        const int width = model_.ColumnWidth(c);
        InsertColumn(c, FromCoreText(view.Columns[static_cast<std::size_t>(c)].Title),
                     c == 0 ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_RIGHT, width);
        // A width other than the column's default is one the user saved.
        if (width != view.Columns[static_cast<std::size_t>(c)].Width) KeepUserWidth(c);
    }
    SetEmptyText(FromCoreText(view.EmptyText));
    SetItemCount(model_.Rows());
    WidenLabelColumn();
    FitColumns();
    Thaw();
    EnsureItemVisible(0);
    Refresh();
}

// Runs after the columns are inserted, and only ever widens column 0. With no rows, or with empty
// labels alone, the width stays as it is.
void CEditGridList::WidenLabelColumn()
{
    if (GetColumnCount() == 0) return;
    // The longest label in characters stands for the widest: labels are
    // digits and letters of nearly one width.
    std::string widest;
    for (int row = 0; row < model_.Rows(); ++row) {
        std::string label = model_.GetGridCell(row, 1);
        if (label.size() > widest.size()) widest = std::move(label);
    }
    if (widest.empty()) return;
    int width = 0;
    int height = 0;
    // The added digit leaves room for one more character: the label 125 is measured as 1250.
    GetTextExtent(FromCoreText(widest + "0"), &width, &height);
    // The list's cell margins on both sides.
    width += FromDIP(12);
    if (GetColumnWidth(0) < width) SetColumnWidth(0, width);
}

std::vector<int> CEditGridList::ColumnWidths() const
{
    std::vector<int> widths;
    for (int c = 0; c < GetColumnCount(); ++c) widths.push_back(GetColumnWidth(c));
    return widths;
}

void CEditGridList::ShowHeaderMenu(int column, const wxPoint& screenPoint)
{
    const std::vector<HeaderMenuItem> items = model_.HeaderClick(column);
    if (items.empty()) return;
    wxMenu menu;
    for (const HeaderMenuItem& item : items) {
        // Command 0 marks a separator, so no real command can use that number.
        if (item.Command == 0) menu.AppendSeparator();
        else menu.Append(item.Command, FromCoreText(item.Text));
    }
    // The menu call takes client coordinates while the header click gives a screen point. A menu
    // closed without a choice returns wxID_NONE.
    const int command = GetPopupMenuSelectionFromUser(menu, ScreenToClient(screenPoint));
    if (command != wxID_NONE) RunHeaderCommand(command);
}

void CEditGridList::RunHeaderCommand(int command) { model_.RunHeaderCommand(command, ColumnWidths()); }
