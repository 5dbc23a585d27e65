#pragma once
// The edit pane without its window. It takes the update manager's edit-pane
// slot: it rebuilds the tree when a file is loaded, refills the grid after
// every edit with the rows the edit calls for, puts tree and rows back after an
// undo (it fills the undo snapshots through IEditPaneState), and tells its
// window. It composes three parts, each a class of its own:
// - the model tree and the selection (CEditPaneTree, edit/EditPaneTree.h):
//   the nodes, the selected node and rows, and what the selection stands for
//   (Section, body, configuration, leg, load case);
// - the questions and edits of the other windows (CEditPaneQueries,
//   edit/EditPaneQueries.h: IEditPaneSelection for the limit and design
//   tools and bulk modify, IViewPeers for the main view, whose Ctrl + click
//   selects a picked joint's or member's input line), handed out by Queries();
// - the toolbars' commands (CEditCommandRegistry, edit/EditCommandRegistry.h),
//   among them the member operations it registers itself, each one edit
//   through CApplication::ApplyEdit.
// Its own functions of the same names stay the pane's one face to its callers.
//
// The window (IEditPaneView) mirrors the tree and the grid's rows and selection
// and hands every user selection back (TreeSelected, GridSelected); the
// presenter raises one EVENT_EDITSELECTIONCHANGE per change.
//
// User-interface thread only.

#include "app/LimitCurveEdits.h"
#include "app/SlotPresenter.h"
#include "app/UndoInfo.h"
#include "edit/EditCommandRegistry.h"
#include "edit/EditGridModel.h"
#include "edit/EditPaneQueries.h"
#include "edit/EditPaneTree.h"
#include "model/Common.h"
#include "modelfile/EditFileStruct.h"
#include "view/MainViewState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CApplication;
class CConfig;

// What the presenter asks of its window.
class IEditPaneView {
public:
    virtual ~IEditPaneView() = default;
    // The nodes changed: show CEditPanePresenter::Nodes() (expanded as they say).
    virtual void TreeRebuilt() = 0;
    // Show this node selected and visible.
    virtual void ShowTreeSelection(int node) = 0;
    // Show exactly these grid rows selected.
    virtual void ShowGridSelection(const std::vector<int>& rows) = 0;
    virtual int GridTopRow() const = 0;
    // Scroll so that the row is at the top (a row of -1 changes nothing).
    virtual void ScrollGridTo(int row) = 0;
    virtual void EnsureGridRowVisible(int row) = 0;
};

// The member operations of the pane's second toolbar.
enum EditPaneCommand : int {
    ID_EDIT_ADD = 1022,
    ID_EDIT_DELETE = 1025,
    ID_EDIT_EDIT = 1028,
    ID_EDIT_EXPAND = 1033,
    ID_EDIT_FRAME = 1034,
    ID_EDIT_ROTATE_MINUS45 = 1037,
    ID_EDIT_ROTATE_MINUS90 = 1038,
    ID_EDIT_ROTATE_PLUS45 = 1039,
    ID_EDIT_ROTATE_PLUS90 = 1040,
    ID_EDIT_SWAP = 1043,
    ID_EDIT_TRUSS = 1044,
    ID_EDIT_MODIFY = 32840,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
};

// Where the bar between tree and grid stands: the tree's width in pixels, kept
// in the profile.
inline constexpr const char* kEditSplitterSection = "splt\\init_v1231";
inline constexpr const char* kEditSplitterKey = "VertSplitPos";
inline constexpr int kEditSplitterDefault = 100;
inline constexpr int kEditSplitterMinimum = 50;
int LoadEditSplitterPosition();
void SaveEditSplitterPosition(int position);

class CEditPanePresenter : public CSlotPresenter, public IEditPaneState, public IEditGridOwner {
public:
    explicit CEditPanePresenter(CApplication& app);
    ~CEditPanePresenter() override;
    CEditPanePresenter(const CEditPanePresenter&) = delete;
    CEditPanePresenter& operator=(const CEditPanePresenter&) = delete;

    void SetView(IEditPaneView* view) { view_ = view; }
    CEditGridModel& Grid() { return grid_; }
    const CEditGridModel& Grid() const { return grid_; }
    CApplication& App() { return app_; }
    // The parts it composes.
    CEditPaneTree& Tree() { return tree_; }
    const CEditPaneTree& Tree() const { return tree_; }
    // What the other windows ask (the edit selection of the limit and design
    // tools, bulk modify and the data viewer; the main view's peers).
    CEditPaneQueries& Queries() { return queries_; }
    CEditCommandRegistry& Commands() { return commands_; }

    // How the presenter raises its events; the application's update manager unless set.
    std::function<void(UpdateEvent, std::intptr_t)> RaiseEvent;

    // ---- the tree
    const std::vector<EditTreeNode>& Nodes() const { return tree_.Nodes(); }
    const EditTreeNode* Node(int id) const { return tree_.Node(id); }
    int SelectedNode() const { return tree_.SelectedNode(); }
    std::string SelectedText() const { return tree_.SelectedText(); }
    // The first node (walk order) with exactly this text in the subtree of
    // `under` (the whole tree for 0); 0 when none.
    int FindNode(const std::string& text, int under = 0) const { return tree_.FindNode(text, under); }
    // The node's place among the pane's node texts: its Section (0 when none).
    static int SectionOfNodeText(const std::string& text) { return CEditPaneTree::SectionOfNodeText(text); }
    void BuildModelTree();

    // ---- the window's events
    void TreeSelected(int node);
    void NodeExpanded(int node, bool expanded) { tree_.SetExpanded(node, expanded); }
    // The grid's whole selection after a selection event of the list.
    void GridSelected(std::vector<int> rows);
    const std::vector<int>& SelectedRows() const { return tree_.SelectedRows(); }
    StringList SelectedLines() const { return tree_.SelectedLines(); }

    // ---- the selection
    int GetCurrentSection() const { return tree_.GetCurrentSection(); }
    int GetCurrentBody() const { return tree_.GetCurrentBody(); }
    int GetNodeConfiguration(int node) const { return tree_.GetNodeConfiguration(node); }
    int GetCurrentConfig() const { return tree_.GetCurrentConfig(); }
    int GetCurrentLeg() const { return tree_.GetCurrentLeg(); }
    int GetCurrentLoadCase() const { return tree_.GetCurrentLoadCase(); }

    // Refills the grid of the selected node; `edit` (null after a selection
    // change) names the rows to select again.
    void ReloadEditGrid(const EditFileStruct* edit);
    // Ctrl + click in the main view: WM_EDIT_SELECTJOINT ... SELECTCONNECTIONGROUP.
    bool SelectInEditPane(int message, int config, const void* object)
    {
        return queries_.SelectInEditPane(message, config, object);
    }

    // ---- commands of the pane (the member operations; other commands register)
    bool CommandEnabled(int id) const { return commands_.Enabled(id); }
    bool RunCommand(int id) { return commands_.Run(id); }
    // A command of the pane's toolbars that another part of the program provides.
    void RegisterCommand(int id, std::function<bool()> enabled, std::function<bool()> run)
    {
        commands_.Register(id, std::move(enabled), std::move(run));
    }
    // Where a sort's new order goes to be stored; unset, a sort only shows.
    std::function<void(const StringList& lines)> OnSortedLines;

    // ---- requests of the other windows (Queries())
    StringList GetSelectedMemberGroups() { return queries_.GetSelectedMemberGroups(); }
    StringList GetSelectedJoints() { return queries_.GetSelectedJoints(); }
    void SetLimitList(LimitListRequest request, int n) { queries_.SetLimitList(request, n); }
    int GetSection() { return queries_.GetSection(); }
    StringList GetSelectedLines() { return queries_.GetSelectedLines(); }
    int GetSelectedMemberCount() { return queries_.GetSelectedMemberCount(); }
    std::string GetSelectedMemberInfo() { return queries_.GetSelectedMemberInfo(); }
    void SetDesignMemberGroup(const DesignedMemberGroup& design) { queries_.SetDesignMemberGroup(design); }
    void SetDesignMemberGroups(const std::vector<DesignedMemberGroup>& designs) { queries_.SetDesignMemberGroups(designs); }
    void SetProperties(const StringList& lines) { queries_.SetProperties(lines); }

    // ---- the main view's questions (Queries())
    bool GetEditCurrentConfig(int& config) { return queries_.GetEditCurrentConfig(config); }
    bool GetEditCurrentLoadCase(int& loadCase) { return queries_.GetEditCurrentLoadCase(loadCase); }
    bool GetMatchJoints(std::vector<std::uint16_t>& joints) { return queries_.GetMatchJoints(joints); }
    bool GetMatchMembers(StringList& members) { return queries_.GetMatchMembers(members); }
    bool GetSelectedWindPanels(StringList& lines) { return queries_.GetSelectedWindPanels(lines); }

    // ---- IUpdateWindow, IEditPaneState, IEditGridOwner
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;
    void GetModelTreeState(std::vector<CUndoInfo::TreeState>& states) override { tree_.GetState(states); }
    int GetGridTopIndex() override;
    void GetSelectedRows(std::vector<int>& rows) override { rows = tree_.SelectedRows(); }
    void ApplySortedLines(const StringList& lines) override;

private:
    void RebuildBodyNodes();
    void SelectNode(int node, bool reload);
    void RestoreUndo(const CUndoInfo& undo);
    void Raise(UpdateEvent event, std::intptr_t param);
    void RaiseSelectionChange();
    void SetRows(std::vector<int> rows);
    bool RunMemberOperation(int id);

    CApplication& app_;
    IEditPaneView* view_ = nullptr;
    CEditGridModel grid_;
    CEditPaneTree tree_;
    CEditPaneQueries queries_;
    CEditCommandRegistry commands_;
};
