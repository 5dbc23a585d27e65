#pragma once
// The edit pane's model tree and selection as data: one node per part of the
// model (a subtree per body, built from the record kinds), the selected node,
// the selected grid rows, and what the selection stands for (its Section,
// body, configuration, leg and load case). It tells no window and raises no
// event: the pane's presenter (CEditPanePresenter) does both around it.
//
// User-interface thread only.

#include "app/UndoInfo.h"
#include "model/Common.h"
#include "modelfile/EditFileStruct.h"

#include <string>
#include <vector>

class CApplication;
class CEditGridModel;

// One node of the model tree. Ids are unique for the life of the tree; 0 is no
// node. The tree keeps its nodes in walk order.
struct EditTreeNode {
    int Id = 0;
    int Parent = 0; // 0 for a top-level node
    std::string Text;
    bool Expanded = false;
};

class CEditPaneTree {
public:
    // The grid holds the rows of the selected node (read for the row keys).
    CEditPaneTree(CApplication& app, const CEditGridModel& grid) : app_(app), grid_(grid) {}

    // ---- nodes
    const std::vector<EditTreeNode>& Nodes() const { return nodes_; }
    const EditTreeNode* Node(int id) const;
    // The first node (walk order) with exactly this text in the subtree of
    // `under` (the whole tree for 0); 0 when none.
    int FindNode(const std::string& text, int under = 0) const;
    bool IsUnder(int node, int ancestor) const;
    // The node's place among the pane's node texts: its Section (0 when none).
    static int SectionOfNodeText(const std::string& text);

    // ---- building
    // The whole tree of the open model; nothing selected, no rows.
    void Build();
    // The bodies' subtrees again from the open model, the selection kept by
    // body number and the path below it (else "Bodies"). False without a
    // "Bodies" node (nothing changed).
    bool RebuildBodies();
    // Nodes and selected node from an undo snapshot; only the way to the
    // selected node is open. The rows are the caller's.
    void Restore(const CUndoInfo& undo);
    // The nodes as an undo snapshot keeps them.
    void GetState(std::vector<CUndoInfo::TreeState>& states) const;
    void ExpandTo(int node);
    void SetExpanded(int node, bool expanded);

    // ---- selection
    int SelectedNode() const { return selected_; }
    std::string SelectedText() const;
    // Selects an existing node and opens the way to it (the rows stay).
    void Select(int node);
    const std::vector<int>& SelectedRows() const { return selectedRows_; }
    void SetSelectedRows(std::vector<int> rows) { selectedRows_ = std::move(rows); }
    StringList SelectedLines() const;
    std::string RowKey(int row) const;

    // ---- what the selection stands for
    int GetCurrentSection() const;
    int GetCurrentBody() const;
    // A configuration row's number under "Configurations" (one row selected), else 0.
    int GetNodeConfiguration(int node) const;
    // Minus the body number under a body, else the configuration, else 0.
    int GetCurrentConfig() const;
    int GetCurrentLeg() const;
    int GetCurrentLoadCase() const;
    // An edit at the selected node's place (configuration, body, leg).
    EditFileStruct MakeEdit(EditOperation lineType, int section, int action) const;

private:
    int AddNode(int parent, const std::string& text);
    void AddBodyNode(int body, int bodies);

    CApplication& app_;
    const CEditGridModel& grid_;
    std::vector<EditTreeNode> nodes_;
    int nextId_ = 1;
    int selected_ = 0;
    std::vector<int> selectedRows_;
};
