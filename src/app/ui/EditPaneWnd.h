#pragma once
// CEditPaneWnd: the Edit pane of the main frame. Two toolbars (the record
// commands and the member operations) over a splitter with the model tree on
// the left and the edit grid on the right. Everything it decides is
// CEditPanePresenter's (app/edit/EditPanePresenter.h); the window mirrors the
// presenter's tree and rows and hands every user selection back. The frame must
// close the pane (ClosePane) before the application object goes.

#include "app/edit/EditPanePresenter.h"

#include <wx/panel.h>

#include <map>
#include <memory>

class CApplication;
class CEditGridList;
class wxSplitterWindow;
class wxToolBar;
class wxTreeCtrl;
class wxTreeItemId;

enum EditPaneControl {
    ID_EDIT_TREE = 1229,
    ID_EDIT_GRID = 1230,
    ID_EDIT_SPLITTER = 1231,
};

class CEditPaneWnd : public wxPanel, private IEditPaneView {
public:
    CEditPaneWnd(wxWindow* parent, CApplication& app);
    ~CEditPaneWnd() override;

    CEditPanePresenter& Pane() { return *pane_; }
    wxTreeCtrl* Tree() const { return tree_; }
    CEditGridList* Grid() const { return grid_; }
    wxSplitterWindow* Splitter() const { return splitter_; }
    wxToolBar* RecordTools() const { return recordTools_; }
    wxToolBar* MemberTools() const { return memberTools_; }
    // The tree item of a presenter node (invalid when none).
    wxTreeItemId ItemOf(int node) const;
    // Keeps the splitter's position and leaves the application.
    void ClosePane();

private:
    // IEditPaneView
    void TreeRebuilt() override;
    void ShowTreeSelection(int node) override;
    void ShowGridSelection(const std::vector<int>& rows) override;
    int GridTopRow() const override;
    void ScrollGridTo(int row) override;
    void EnsureGridRowVisible(int row) override;

    void SyncGridSelection();

    std::unique_ptr<CEditPanePresenter> pane_;
    wxToolBar* recordTools_ = nullptr;
    wxToolBar* memberTools_ = nullptr;
    wxSplitterWindow* splitter_ = nullptr;
    wxTreeCtrl* tree_ = nullptr;
    CEditGridList* grid_ = nullptr;
    std::map<int, void*> items_; // node id -> tree item
    bool syncing_ = false;
    bool syncPending_ = false;
    bool dragging_ = false;
    int dragStart_ = 0;
};
