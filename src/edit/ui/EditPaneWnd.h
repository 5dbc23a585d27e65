#pragma once
// CEditPaneWnd: the Edit pane of the main frame. Two toolbars (the record
// commands and the member operations) over a splitter with the model tree on
// the left and the edit grid on the right. Everything it decides is
// CEditPanePresenter's (edit/EditPanePresenter.h) and CEditCommands'
// (edit/EditCommands.h); the window mirrors the presenter's tree and rows,
// hands every user selection back, and gives the commands the clipboard, the
// record dialogs and the pane's keys (its accelerator table, read before the
// tree or the grid sees a key: Ctrl+A adds, Delete cuts, Ctrl+D deletes). The frame must
// close the pane (ClosePane) before the application object goes.

#include "edit/EditPanePresenter.h"
#include "ui/ResourceIds.h"

#include <wx/panel.h>

#include <functional>
#include <map>
#include <memory>

class CApplication;
class CEditCommands;
class CEditGridList;
class CMainView;
class CRecordDialogOpener;
class IEditClipboard;
class CTrackingSplitter;
class wxToolBar;
class wxTreeCtrl;
class wxTreeItemId;

enum EditPaneControl {
    ID_EDIT_TREE = IDC_EDIT_TREE,
    ID_EDIT_GRID = IDC_EDIT_GRID,
    ID_EDIT_SPLITTER = IDC_EDIT_SPLITTER,
};

class CEditPaneWnd : public wxPanel, private IEditPaneView {
public:
    CEditPaneWnd(wxWindow* parent, CApplication& app);
    ~CEditPaneWnd() override;

    CEditPanePresenter& Pane() { return *pane_; }
    wxTreeCtrl* Tree() const { return tree_; }
    CEditGridList* Grid() const { return grid_; }
    CTrackingSplitter* Splitter() const { return splitter_; }
    wxToolBar* RecordTools() const { return recordTools_; }
    wxToolBar* MemberTools() const { return memberTools_; }
    // The tree item of a presenter node (invalid when none).
    wxTreeItemId ItemOf(int node) const;
    // The record commands (Add, Edit, Delete, the clipboard, Undo) and the
    // registry of the dialogs they open: a dialog registered here enables the
    // Add and Edit of its record kind.
    CEditCommands& Commands() { return *commands_; }
    CRecordDialogOpener& Opener() { return *opener_; }
    // The main view that the record dialogs' joint picking listens to.
    void SetMainView(std::function<CMainView*()> view) { mainView_ = std::move(view); }
    // Reads the clipboard's text again for Paste's rule (on focus; after a copy).
    void RefreshClipboard();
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

    void BindRecordCommandKeys();

    std::unique_ptr<CEditPanePresenter> pane_;
    std::function<CMainView*()> mainView_;
    std::unique_ptr<IEditClipboard> clipboard_;
    std::unique_ptr<CRecordDialogOpener> opener_;
    std::unique_ptr<CEditCommands> commands_;
    wxToolBar* recordTools_ = nullptr;
    wxToolBar* memberTools_ = nullptr;
    CTrackingSplitter* splitter_ = nullptr;
    wxTreeCtrl* tree_ = nullptr;
    CEditGridList* grid_ = nullptr;
    std::map<int, void*> items_; // node id -> tree item
    bool syncing_ = false;
    bool syncPending_ = false;
};
