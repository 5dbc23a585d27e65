#pragma once
// CUndoInfo: one undo snapshot of the document: every model line (without the
// version header) and enough of the edit pane's state to put the pane back as
// it was. The pane's tree travels as an opaque list of TreeState records that
// the pane itself fills and reads (IEditPaneState); the document never looks
// inside them. Owned by the document's undo list.

#include "model/Common.h"

#include <cstdint>
#include <string>
#include <vector>

class CUndoInfo {
public:
    // One node of the edit pane's model tree, in the tree's walk order.
    struct TreeState {
        std::intptr_t Item = 0;    // the item when the snapshot was taken
        std::intptr_t NewItem = 0; // the item an undo re-created (0 until then)
        std::string Text;
        int Selected = 0;
        std::intptr_t Parent = 0;  // 0 for the root
    };

    StringList Lines;
    std::vector<TreeState> TreeStates;
    int GridTopRow = 0;
    std::vector<int> SelectedRows;
};

// What the edit pane lends to a snapshot.
class IEditPaneState {
public:
    virtual ~IEditPaneState() = default;
    // Appends one record per tree node.
    virtual void GetModelTreeState(std::vector<CUndoInfo::TreeState>& states) = 0;
    virtual int GetGridTopIndex() = 0;
    virtual void GetSelectedRows(std::vector<int>& rows) = 0;
};
