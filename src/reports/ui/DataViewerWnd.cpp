/*
 * Shows the data viewer pane: two choice boxes, for the report type and the configuration, above a
 * list that asks for its cells as it needs them. User actions go to CDataViewerState, which holds
 * the table, the columns and the selection; its onChanged callback then runs Render, which copies
 * that state back into the controls. The handlers depend on state_, so ClosePane detaches them
 * before it destroys the state, and those that can still run afterwards test it first.
 */
#include "reports/ui/DataViewerWnd.h"

#include "ui/CoreText.h"
#include "ui/ResizableDialog.h"
#include "ui/controls/QuickList.h"
#include "model/ModelData.h"

#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstring>

CDataViewerWnd::CDataViewerWnd(wxWindow* parent, CUpdateManager& updates, CDataViewerState::Sources sources)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(600, 180))
{
    const wxFont font(wxFontInfo(9).Family(wxFONTFAMILY_MODERN).FaceName(CourierNewFace()));
    type_ = new wxChoice(this, ID_DATAVIEWER_TYPE);
    // Appended in type order, so an item's index is its type number; RenderChoices relies on this
    // when it compares the selection with the requested type.
    for (int i = 0; i < kReportTypeCount; ++i) type_->Append(ReportTypeName(i));
    type_->SetSelection(0);
    type_->SetFont(font);
    config_ = new wxChoice(this, ID_DATAVIEWER_CONFIG);
    config_->SetFont(font);
    list_ = new CQuickList(this, ID_DATAVIEWER_LIST);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(type_, 1, wxEXPAND);
    top->AddSpacer(1);
    top->Add(config_, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND);
    sizer->Add(list_, 1, wxEXPAND);
    SetSizer(sizer);

    // Copied before the next line moves sources away; RenderColumns needs it later for the load
    // case labels.
    model_ = sources.model;
    state_ = std::make_unique<CDataViewerState>(updates, std::move(sources));
    // Connected after the state is built, so nothing renders during its construction; the Render
    // at the end of the constructor makes the first pass.
    state_->onChanged = [this] { Render(); };

    list_->onGetCell = [this](QuickListCell& cell) {
        // Type 0 has no rows or columns to read, so the cell is left as the list passed it.
        if (state_->Table().type == 0) return;
        cell.text = FromCoreText(state_->Cell(cell.row, cell.column));
        cell.bold = state_->IsBold(cell.row, cell.column);
        cell.selectedBackColour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        cell.inactiveSelectedBackColour = cell.selectedBackColour;
        cell.selectedTextColour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
        cell.hotTextColour = cell.selectedTextColour;
    };
    list_->onHeaderClick = [this](int column, const wxPoint& at) { OnHeaderClick(column, at); };
    list_->onRightClick = [this](const wxPoint& at) { OnRightClick(at); };
    // One click can send several events, a deselection for the old row and a selection for the new
    // one. Both lead to SelectionChanged, which puts off reading the rows.
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        e.Skip();
        SelectionChanged();
    });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& e) {
        e.Skip();
        SelectionChanged();
    });
    type_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (!state_) return;
        // Goes by the item's text, not its index; a text that names no type gives -1 and is
        // ignored.
        const int type = ReportTypeFromName(ToCoreText(type_->GetStringSelection()));
        if (type >= 0) state_->ChooseType(type);
    });
    config_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (state_) state_->ChooseConfig(config_->GetSelection());
    });
    // Receives the commands of both popup menus, which this window opens.
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        if (state_) OnCommand(e.GetId());
    });
    Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
        e.Skip();
        if (!state_) return;
        if (e.IsShown()) state_->Shown();
        else state_->Hidden(true);
    });

    // The state starts on "Track configuration" with "None": nothing to build yet.
    Render();
}

// Runs while the child controls still exist, as the base class destroys them later.
CDataViewerWnd::~CDataViewerWnd() { ClosePane(); }

void CDataViewerWnd::ClosePane()
{
    // Makes a second call harmless, such as the destructor's after an explicit close.
    if (!state_) return;
    // The state leaves its slot before the controls it renders into go.
    state_->onChanged = nullptr;
    // These callbacks use state_ without a test, so they must be gone before the reset below.
    list_->onGetCell = nullptr;
    list_->onHeaderClick = nullptr;
    list_->onRightClick = nullptr;
    list_->SetItemCount(0);
    state_.reset();
}

// ---------------------------------------------------------------- rendering

void CDataViewerWnd::Render()
{
    RenderChoices();
    RenderColumns();
    // The selection is held as row numbers, and the same number may now stand for another row. It
    // is cleared after the columns are settled and before the new count is set.
    list_->DeselectAll();
    list_->SetItemCount(state_->Table().rows);
    list_->SetEmptyText(FromCoreText(state_->EmptyText()));
    list_->FitColumns();
    list_->Refresh();
}

void CDataViewerWnd::RenderChoices()
{
    const StringList& items = state_->ConfigItems();
    // The items are replaced only if the count or a text differs, so an unchanged list is not
    // refilled on each render.
    bool same = config_->GetCount() == items.size();
    for (unsigned i = 0; same && i < items.size(); ++i) same = ToCoreText(config_->GetString(i)) == items[i];
    if (!same) {
        config_->Clear();
        for (const std::string& item : items) config_->Append(FromCoreText(item));
    }
    // Clear drops the selection, so this follows the refill. Setting it from code sends no
    // wxEVT_CHOICE, so rendering does not call back into the state.
    if (config_->GetSelection() != state_->ConfigIndex()) config_->SetSelection(state_->ConfigIndex());
    if (type_->GetSelection() != state_->RequestedType()) type_->SetSelection(state_->RequestedType());
}

void CDataViewerWnd::RenderColumns()
{
    const std::vector<TableColumn>& columns = state_->Columns();
    const std::vector<int>& widths = state_->Widths();
    // Equal keys and titles in the same order mean the columns can stay, along with widths the
    // user has dragged. A change from a truss to a frame model shows in the count: 5 against 14
    // for Member Forces.
    bool same = shownColumns_.size() == columns.size();
    for (std::size_t i = 0; same && i < columns.size(); ++i)
        same = std::strcmp(shownColumns_[i].WidthKey, columns[i].WidthKey) == 0 &&
               shownColumns_[i].Title == columns[i].Title;
    if (same) return;
    // Emptied first so that the list has no rows to draw while its columns are replaced; Render
    // sets the real count afterwards.
    list_->SetItemCount(0);
    list_->DeleteAllColumns();
    // A load case column is never narrower than the model's longest load case
    // label ("Wind Transverse" whole, not "Wind T...").
    int loadCaseWidth = 0;
    if (CModelData* model = model_ ? model_() : nullptr)
        for (const std::string& label : model->LoadCaseLabels)
            loadCaseWidth = std::max(loadCaseWidth, list_->GetTextExtent(FromCoreText(label)).x + FromDIP(14));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string key = columns[i].WidthKey ? columns[i].WidthKey : "";
        // The length test keeps size() - 3 from wrapping round on a short key. "Force_LC" and
        // "Footing_LoadCase" both match. With a default width of 60 and a longest label that needs
        // 96, such a column opens at 96.
        const bool loadCase = key.size() > 3 && (key.compare(key.size() - 3, 3, "_LC") == 0 ||
                                                 key.find("LoadCase") != std::string::npos);
        list_->AppendColumn(FromCoreText(columns[i].Title),
                            columns[i].Alignment == kAlignRight ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                            loadCase ? std::max(widths[i], loadCaseWidth) : widths[i]);
        // A width other than the column's default is one the user saved.
        if (widths[i] != columns[i].Width) list_->KeepUserWidth(static_cast<int>(i));
    }
    shownColumns_ = columns;
}

// ---------------------------------------------------------------- menus

wxMenu* CDataViewerWnd::MakeHeaderMenu(int column) const
{
    // The caller owns the menu; OnHeaderClick holds it in a unique_ptr until PopupMenu returns.
    auto* menu = new wxMenu;
    const bool numeric = state_->IsNumericColumn(column);
    menu->Append(ID_DATAVIEWER_SORT_ASCENDING, numeric ? "Sort Ascending (1,2,3)" : "Sort Ascending (A-Z)");
    menu->Append(ID_DATAVIEWER_SORT_DESCENDING, numeric ? "Sort Descending (3,2,1)" : "Sort Descending (Z-A)");
    menu->AppendSeparator();
    menu->Append(ID_DATAVIEWER_SAVE_WIDTHS, "Save column widths");
    return menu;
}

wxMenu* CDataViewerWnd::MakeListMenu() const
{
    auto* menu = new wxMenu;
    menu->Append(ID_DATAVIEWER_COPY, "Copy to Clipboard");
    menu->Append(ID_DATAVIEWER_SAVE_WIDTHS_LIST, "Save column widths");
    return menu;
}

void CDataViewerWnd::OnHeaderClick(int column, const wxPoint& screenPoint)
{
    if (column < 0 || !state_->CanSort()) return;
    // The menu command carries just its id, so the clicked column is remembered here for
    // OnCommand.
    headerColumn_ = column;
    std::unique_ptr<wxMenu> menu(MakeHeaderMenu(column));
    PopupMenu(menu.get(), ScreenToClient(screenPoint));
}

void CDataViewerWnd::OnRightClick(const wxPoint& point)
{
    if (state_->Table().rows < 1) return;
    std::unique_ptr<wxMenu> menu(MakeListMenu());
    // The point is relative to the list, unlike the header's screen point, so it goes through
    // screen coordinates to reach this window's.
    PopupMenu(menu.get(), ScreenToClient(list_->ClientToScreen(point)));
}

void CDataViewerWnd::OnCommand(int id)
{
    switch (id) {
    case ID_DATAVIEWER_SORT_ASCENDING: SortOnHeaderColumn(headerColumn_, 1); break;
    case ID_DATAVIEWER_SORT_DESCENDING: SortOnHeaderColumn(headerColumn_, -1); break;
    case ID_DATAVIEWER_COPY: CopyToClipboard(); break;
    // The list's entry saves the widths as the header's does.
    case ID_DATAVIEWER_SAVE_WIDTHS:
    case ID_DATAVIEWER_SAVE_WIDTHS_LIST: SaveColumnWidths(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- commands

void CDataViewerWnd::SortOnHeaderColumn(int column, int direction)
{
    headerColumn_ = column;
    state_->Sort(column, direction);
}

void CDataViewerWnd::CopyToClipboard()
{
    wxClipboardLocker lock;
    // Another program may hold the clipboard; the copy is then dropped without a message.
    if (!lock) return;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(FromCoreText(state_->CopyText())));
}

void CDataViewerWnd::SaveColumnWidths()
{
    std::vector<int> widths;
    // Reads the widths as shown, so a load case column that was widened for its labels is passed
    // on at that width.
    for (int i = 0; i < list_->GetColumnCount(); ++i) widths.push_back(list_->GetColumnWidth(i));
    state_->SaveColumnWidths(widths);
}

void CDataViewerWnd::SelectionChanged()
{
    // The list's selection may change by ranges; read it once the events of one
    // click are handled.
    CallAfter([this] {
        // Runs later from the event loop, when ClosePane may already have destroyed the state.
        // Several queued calls do no harm, as each reads the whole current selection.
        if (state_) state_->SetSelectedRows(list_->GetSelectedItems());
    });
}
