#pragma once
// The edit pane without its window: the model tree as data (one node per part of
// the model, a subtree per body), the grid model of the selected node, the
// selected rows, and what every command and request of the pane works on (the
// Section, body, configuration, leg and load case of the selection). It takes
// the update manager's edit-pane slot: it rebuilds the tree when a file is
// loaded, refills the grid after every edit with the rows the edit calls for,
// puts tree and rows back after an undo (it fills the undo snapshots through
// IEditPaneState), answers the other windows (IEditPaneSelection for the limit
// and design tools and bulk modify, IViewPeers for the main view, whose Ctrl +
// click selects a picked joint's or member's input line), and runs the member
// operations, each one edit through CApplication::ApplyEdit.
//
// The window (IEditPaneView) mirrors the tree and the grid's rows and selection
// and hands every user selection back (TreeSelected, GridSelected); the
// presenter raises one EVENT_EDITSELECTIONCHANGE per change.
//
// User-interface thread only.

#include "app/LimitCurveEdits.h"
#include "app/UndoInfo.h"
#include "app/UpdateManager.h"
#include "app/edit/EditGridModel.h"
#include "model/Common.h"
#include "modelfile/EditFileStruct.h"
#include "view/MainViewState.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CApplication;
class CConfig;

// One node of the model tree. Ids are unique for the life of the presenter;
// 0 is no node. The presenter keeps its nodes in the tree's walk order.
struct EditTreeNode {
    int Id = 0;
    int Parent = 0; // 0 for a top-level node
    std::string Text;
    bool Expanded = false;
};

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

// The picked record a navigation request starts from, and what it finds.
struct ModelItemRefStruct {
    const void* Item = nullptr; // a CJoint, CMember or CMemberGroup
    int Body = 0;
    int Config = 0;
};

// Finds the body whose input lines define the picked item, following the
// recover bodies; the struct then names that record and body. False when there
// is none (a recover-body chain that comes back to a body searched is none).
class CModelData;
bool FindJointSource(CModelData& model, ModelItemRefStruct& ref);
bool FindMemberSource(CModelData& model, ModelItemRefStruct& ref);
bool FindMemberGroupSource(CModelData& model, ModelItemRefStruct& ref);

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

class CEditPanePresenter : public IUpdateWindow,
                           public IEditPaneState,
                           public IEditPaneSelection,
                           public IEditGridOwner,
                           public IViewPeers {
public:
    explicit CEditPanePresenter(CApplication& app);
    ~CEditPanePresenter() override;
    CEditPanePresenter(const CEditPanePresenter&) = delete;
    CEditPanePresenter& operator=(const CEditPanePresenter&) = delete;

    void SetView(IEditPaneView* view) { view_ = view; }
    CEditGridModel& Grid() { return grid_; }
    const CEditGridModel& Grid() const { return grid_; }
    CApplication& App() { return app_; }

    // How the presenter raises its events; the application's update manager unless set.
    std::function<void(UpdateEvent, std::intptr_t)> RaiseEvent;

    // ---- the tree
    const std::vector<EditTreeNode>& Nodes() const { return nodes_; }
    const EditTreeNode* Node(int id) const;
    int SelectedNode() const { return selected_; }
    std::string SelectedText() const;
    // The first node (walk order) with exactly this text in the subtree of
    // `under` (the whole tree for 0); 0 when none.
    int FindNode(const std::string& text, int under = 0) const;
    // The node's place among the pane's node texts: its Section (0 when none).
    static int SectionOfNodeText(const std::string& text);
    void BuildModelTree();

    // ---- the window's events
    void TreeSelected(int node);
    void NodeExpanded(int node, bool expanded);
    // The grid's whole selection after a selection event of the list.
    void GridSelected(std::vector<int> rows);
    const std::vector<int>& SelectedRows() const { return selectedRows_; }
    StringList SelectedLines() const { return grid_.GetSelectedLines(selectedRows_); }

    // ---- the selection
    int GetCurrentSection() const;
    int GetCurrentBody() const;
    int GetNodeConfiguration(int node) const;
    int GetCurrentConfig() override;
    int GetCurrentLeg() const;
    int GetCurrentLoadCase() const;

    // Refills the grid of the selected node; `edit` (null after a selection
    // change) names the rows to select again.
    void ReloadEditGrid(const EditFileStruct* edit);
    // Ctrl + click in the main view: WM_EDIT_SELECTJOINT ... SELECTCONNECTIONGROUP.
    bool SelectInEditPane(int message, int config, const void* object) override;

    // ---- commands of the pane (the member operations; other commands register)
    bool CommandEnabled(int id) const;
    bool RunCommand(int id);
    // A command of the pane's toolbars that another part of the program provides.
    void RegisterCommand(int id, std::function<bool()> enabled, std::function<bool()> run);
    // Where a sort's new order goes to be stored; unset, a sort only shows.
    std::function<void(const StringList& lines)> OnSortedLines;

    // ---- requests of the other windows
    StringList GetSelectedMemberGroups() override;
    StringList GetSelectedJoints() override;
    void SetLimitList(LimitListRequest request, int n) override;
    int GetSection() override { return GetCurrentSection(); }
    StringList GetSelectedLines() override { return SelectedLines(); }
    int GetSelectedMemberCount() override { return static_cast<int>(selectedRows_.size()); }
    std::string GetSelectedMemberInfo() override;
    void SetDesignMemberGroup(const DesignedMemberGroup& design) override;
    void SetDesignMemberGroups(const std::vector<DesignedMemberGroup>& designs) override;
    void SetProperties(const StringList& lines) override;

    // ---- IViewPeers: the main view's questions
    bool GetEditCurrentConfig(int& config) override;
    bool GetEditCurrentLoadCase(int& loadCase) override;
    bool GetMatchJoints(std::vector<std::uint16_t>& joints) override;
    bool GetMatchMembers(StringList& members) override;
    bool GetSelectedWindPanels(StringList& lines) override;

    // ---- IUpdateWindow, IEditPaneState, IEditGridOwner
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;
    void GetModelTreeState(std::vector<CUndoInfo::TreeState>& states) override;
    int GetGridTopIndex() override;
    void GetSelectedRows(std::vector<int>& rows) override { rows = selectedRows_; }
    void ApplySortedLines(const StringList& lines) override;

private:
    int AddNode(int parent, const std::string& text);
    void AddBodyNode(int body, int bodies);
    void RebuildBodyNodes();
    void SelectNode(int node, bool reload);
    void ExpandTo(int node);
    void RestoreUndo(const CUndoInfo& undo);
    void Raise(UpdateEvent event, std::intptr_t param);
    void RaiseSelectionChange();
    void SetRows(std::vector<int> rows);
    bool IsUnder(int node, int ancestor) const;
    bool ApplyRows(EditOperation lineType, int section, int action, const std::function<StringList(int, const std::string&)>& row);
    bool RunMemberOperation(int id);
    EditFileStruct MakeEdit(EditOperation lineType, int section, int action) const;
    std::string RowKey(int row) const { return grid_.GetRowLine(row); }

    struct Command {
        std::function<bool()> enabled;
        std::function<bool()> run;
    };

    CApplication& app_;
    IEditPaneView* view_ = nullptr;
    CEditGridModel grid_;
    std::vector<EditTreeNode> nodes_;
    int nextId_ = 1;
    int selected_ = 0;
    std::vector<int> selectedRows_;
    std::map<int, Command> commands_;
};
