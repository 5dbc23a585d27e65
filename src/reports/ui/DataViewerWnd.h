#pragma once
// CDataViewerWnd: the Data viewer pane of the main frame. The report-type and
// configuration choices side by side over the owner-data list (CQuickList),
// which asks for the visible cells only. Everything it shows and decides is
// CDataViewerState's (app/DataViewerState.h); the window binds its controls
// to it, shows the header and list menus and puts the copy text on the
// clipboard (converted from Windows-1252 here).

#include "app/DataViewerState.h"
#include "ui/ResourceIds.h"

#include <wx/panel.h>

#include <memory>

class CQuickList;
class wxChoice;
class wxMenu;

// The pane's controls and the commands of its menus.
enum DataViewerControl {
    ID_DATAVIEWER_TYPE = IDC_DATAVIEWER_TYPE,
    ID_DATAVIEWER_CONFIG = IDC_DATAVIEWER_CONFIG,
    ID_DATAVIEWER_LIST = IDC_DATAVIEWER_LIST,
    ID_DATAVIEWER_SORT_ASCENDING = 141,
    ID_DATAVIEWER_SORT_DESCENDING = 142,
    ID_DATAVIEWER_COPY = 338,
    ID_DATAVIEWER_SAVE_WIDTHS_LIST = 339,
    // The header menu's entry (menu ids stay below 32768).
    ID_DATAVIEWER_SAVE_WIDTHS = 340,
};

class CDataViewerWnd : public wxPanel {
public:
    CDataViewerWnd(wxWindow* parent, CUpdateManager& updates, CDataViewerState::Sources sources);
    ~CDataViewerWnd() override;

    CDataViewerState& State() { return *state_; }
    // The state leaves the update manager; the pane shows nothing more. The
    // frame calls it before the application goes.
    void ClosePane();
    CQuickList* List() const { return list_; }
    wxChoice* TypeChoice() const { return type_; }
    wxChoice* ConfigChoice() const { return config_; }

    // The menus as the header and the list show them (tests read them).
    wxMenu* MakeHeaderMenu(int column) const;
    wxMenu* MakeListMenu() const;
    // The column a header click names before its menu shows.
    void SetHeaderColumn(int column) { headerColumn_ = column; }
    // The menu commands.
    void SortOnHeaderColumn(int column, int direction);
    void CopyToClipboard();
    void SaveColumnWidths();

private:
    void Render();
    void RenderChoices();
    void RenderColumns();
    void OnHeaderClick(int column, const wxPoint& screenPoint);
    void OnRightClick(const wxPoint& point);
    void OnCommand(int id);
    void SelectionChanged();

    std::function<CModelData*()> model_;
    std::unique_ptr<CDataViewerState> state_;
    wxChoice* type_ = nullptr;
    wxChoice* config_ = nullptr;
    CQuickList* list_ = nullptr;
    int headerColumn_ = 0;
    std::vector<TableColumn> shownColumns_;
};
