/*
 * Keeps the model tree, the grid's rows and the window in step, whichever of them changes first.
 * User selections come in through TreeSelected and GridSelected, file loads, edits and undo
 * through OnUpdateMessage; both update the selection in tree_, from which configuration, body, leg
 * and section are read to fill the grid. The grid is filled before SetRows runs, because SetRows
 * drops rows the grid does not have. The window is optional: without view_ the selection and the
 * grid are kept all the same. The member operations registered in the constructor change the
 * selected rows in one edit through queries_.ApplyRows.
 */
#include "edit/EditPanePresenter.h"

#include "app/Application.h"
#include "app/ModelDocument.h"
#include "records/RecordKinds.h"
#include "edit/MemberOperations.h"
#include "model/Body.h"
#include "model/ModelData.h"
#include "model/Services.h"
#include "modelfile/LineKinds.h"

#include <algorithm>

namespace {

// The rows to select after an edit by the Part's table of line types.
std::vector<int> RowsAfterEdit(const EditFileStruct& edit, const std::vector<int>& before)
{
    // Rows named by the edit itself win over the table, even for action 6.
    if (!edit.SelectedRowsAfter.empty()) return edit.SelectedRowsAfter;
    if (edit.EditAction == 6) return {};
    const int t = static_cast<int>(edit.LineType);
    const bool addFamily = t == 6 || t == 7 || t == 13 || t == 14 || t == 18 || (t >= 20 && t <= 32) ||
                           (t >= 35 && t <= 39);
    const bool keepFamily = t == 5 || t == 9 || t == 15 || (t >= 40 && t <= 49) || (t >= 52 && t <= 55) ||
                            (t >= 57 && t <= 63) || (t >= 66 && t <= 70);
    // Action 1 moves each selected row down by one, so {2, 5} becomes {3, 6}; with nothing
    // selected, row 0 is taken. A row moved past the end is dropped later by SetRows.
    if (addFamily) {
        if (edit.EditAction != 1) return before;
        if (before.empty()) return {0};
        std::vector<int> rows;
        for (int row : before) rows.push_back(row + 1);
        return rows;
    }
    // A type in neither table, such as 8, leaves nothing selected.
    if (keepFamily) return before;
    return {};
}

} // namespace

int LoadEditSplitterPosition() { return Profile().GetInt(kEditSplitterSection, kEditSplitterKey, kEditSplitterDefault); }

void SaveEditSplitterPosition(int position)
{
    // A position of 0 or less is not stored, so the last usable one stays in the profile.
    if (position > 0) Profile().WriteInt(kEditSplitterSection, kEditSplitterKey, position);
}

// ---------------------------------------------------------------- life

CEditPanePresenter::CEditPanePresenter(CApplication& app)
    : CSlotPresenter(app.Updates(), SLOT_EDIT), app_(app), tree_(app, grid_),
      queries_(app, tree_, grid_,
               CEditPaneQueries::Navigation{[this](int node) {
                                                // Reloading the node already shown would only clear
                                                // its rows and raise its events again.
                                                if (node != tree_.SelectedNode()) SelectNode(node, true);
                                            },
                                            [this](const std::vector<int>& rows) {
                                                SetRows(rows);
                                                // SetRows has sorted the rows, unless the list is
                                                // empty front() is called on the caller's own list,
                                                // so the first match in its order is scrolled to.
                                                if (view_ && !rows.empty()) view_->EnsureGridRowVisible(rows.front());
                                                RaiseSelectionChange();
                                            }})
{
    grid_.SetDocument(&app_.Document());
    grid_.SetOwner(this);
    // The grid's own fills are part of the pane's changes, which raise their event once.
    grid_.RaiseEvent = [](UpdateEvent, std::intptr_t) {};
    // The document keeps this raw pointer until the destructor takes it back.
    app_.Document().SetEditPaneState(this);
    const auto member = [this](int id) {
        // The id is captured by value, since these functions run long after the loop below has
        // ended. Expand is the one command that is also enabled for joints.
        RegisterCommand(
            id,
            [this, id] {
                return !tree_.SelectedRows().empty() &&
                       (GetCurrentSection() == kSectionMember || (id == ID_EDIT_EXPAND && GetCurrentSection() == kSectionJoint));
            },
            [this, id] { return RunMemberOperation(id); });
    };
    for (int id : {ID_EDIT_ROTATE_PLUS90, ID_EDIT_ROTATE_MINUS90, ID_EDIT_ROTATE_PLUS45, ID_EDIT_ROTATE_MINUS45,
                   ID_EDIT_EXPAND, ID_EDIT_SWAP, ID_EDIT_TRUSS, ID_EDIT_FRAME})
        member(id);
}

CEditPanePresenter::~CEditPanePresenter()
{
    Detach();
    app_.Document().SetEditPaneState(nullptr);
}

void CEditPanePresenter::Raise(UpdateEvent event, std::intptr_t param)
{
    // A RaiseEvent that is set replaces the update manager; the event does not go to both.
    if (RaiseEvent) RaiseEvent(event, param);
    else app_.Updates().ProcessEvent(event, param);
}

void CEditPanePresenter::RaiseSelectionChange() { Raise(EVENT_EDITSELECTIONCHANGE, 0); }

// ---------------------------------------------------------------- the tree

void CEditPanePresenter::BuildModelTree()
{
    grid_.Suppress = true;
    grid_.Clear();
    tree_.Build();
    grid_.Suppress = false;
    // The window must have the new nodes before SelectNode asks it to show one of them.
    if (view_) view_->TreeRebuilt();
    SelectNode(FindNode("Model Options"), true);
}

void CEditPanePresenter::RebuildBodyNodes()
{
    // The window's tree is refilled only when the body nodes were rebuilt, and the selected node
    // is then shown again. The grid is left to the caller, which reloads it next.
    if (!tree_.RebuildBodies()) return;
    if (view_) {
        view_->TreeRebuilt();
        view_->ShowTreeSelection(tree_.SelectedNode());
    }
}

void CEditPanePresenter::SelectNode(int node, bool reload)
{
    if (!Node(node)) return;
    tree_.Select(node);
    if (view_) view_->ShowTreeSelection(node);
    if (!reload) return;
    // Row numbers of the old node mean nothing in the new one, and the node's configuration may
    // read them, so they go before the grid is filled. The events come last, so that listeners
    // find the new state.
    tree_.SetSelectedRows({});
    ReloadEditGrid(nullptr);
    Raise(EVENT_CONFIGCHANGE, GetCurrentConfig());
    RaiseSelectionChange();
}

void CEditPanePresenter::TreeSelected(int node)
{
    // This also stops an echo: a window that reports a selection it was just told to show names
    // the node already selected.
    if (node == tree_.SelectedNode() || !Node(node)) return;
    SelectNode(node, true);
}

// Sorts the rows, removes duplicates and drops those outside the grid: with 4 rows, {5, 2, 2, -1}
// becomes {2}. It raises no event; callers that need one do so themselves.
void CEditPanePresenter::SetRows(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= grid_.Rows(); }),
               rows.end());
    tree_.SetSelectedRows(std::move(rows));
    if (view_) view_->ShowGridSelection(tree_.SelectedRows());
}

void CEditPanePresenter::GridSelected(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Comparing after the sort means that the same rows reported in another order are no change.
    // The window is not told of the rows, as it already shows them.
    if (rows == tree_.SelectedRows()) return;
    tree_.SetSelectedRows(std::move(rows));
    RaiseSelectionChange();
    // The configuration may depend on the selected rows, so it is read after they are stored.
    // Unlike in SelectNode, a configuration of 0 is not announced.
    const int config = GetCurrentConfig();
    if (config != 0) Raise(EVENT_CONFIGCHANGE, config);
}

void CEditPanePresenter::ReloadEditGrid(const EditFileStruct* edit)
{
    if (!Node(tree_.SelectedNode())) return;
    // The rows to select and the top row are both taken before the refill, which replaces what
    // they refer to.
    const std::vector<int> rows = edit ? RowsAfterEdit(*edit, tree_.SelectedRows()) : std::vector<int>{};
    const int top = view_ ? view_->GridTopRow() : -1;
    grid_.SetEditGridData(GetCurrentConfig(), GetCurrentBody(), GetCurrentLeg(), GetCurrentSection());
    SetRows(rows);
    if (view_) {
        if (top >= 0) view_->ScrollGridTo(top);
        // A single row is brought into view even if the old scroll position lay further down.
        if (grid_.Rows() == 1) view_->EnsureGridRowVisible(0);
    }
}

// ---------------------------------------------------------------- updates and undo

void CEditPanePresenter::OnUpdateMessage(UpdateMessageCode code, std::intptr_t param)
{
    switch (code) {
    case EVENT_MESSAGE_CLEAR_ALL: LogMessage("CModelEdit::OnMessageUpdate - EVENT_MESSAGE_CLEAR_ALL"); break;
    case EVENT_MESSAGE_LOADFILE:
        LogMessage("CModelEdit::OnMessageUpdate - EVENT_MESSAGE_LOADFILE");
        BuildModelTree();
        break;
    case EVENT_MESSAGE_EDIT: {
        LogMessage("CModelEdit::OnMessageUpdate - EVENT_MESSAGE_EDIT");
        // The parameter carries a pointer to the edit. A null one still refills the grid, with no
        // row selected.
        const auto* edit = reinterpret_cast<const EditFileStruct*>(param);
        // The nodes come first, because the reload reads body and section from the selected node.
        if (edit && (edit->Section == 8 || edit->Section == 9)) RebuildBodyNodes();
        ReloadEditGrid(edit);
        break;
    }
    case EVENT_MESSAGE_UNDO:
        LogMessage("CModelEdit::OnMessageUpdate - EVENT_MESSAGE_UNDO");
        if (param) RestoreUndo(*reinterpret_cast<const CUndoInfo*>(param));
        break;
    default: break;
    }
}

// The window's top row may be negative; the undo snapshot then gets 0.
int CEditPanePresenter::GetGridTopIndex() { return view_ ? std::max(0, view_->GridTopRow()) : 0; }

void CEditPanePresenter::RestoreUndo(const CUndoInfo& undo)
{
    tree_.Restore(undo);
    const int selected = tree_.SelectedNode();
    if (view_) {
        view_->TreeRebuilt();
        if (selected) view_->ShowTreeSelection(selected);
    }
    // Without a selected node in the restored tree there is nothing to fill the grid from, so grid
    // and rows are emptied together.
    if (!Node(selected)) {
        grid_.Clear();
        tree_.SetSelectedRows({});
        return;
    }
    tree_.SetSelectedRows(undo.SelectedRows); // the node's configuration may read them
    grid_.SetEditGridData(GetCurrentConfig(), GetCurrentBody(), GetCurrentLeg(), GetCurrentSection());
    // Set a second time, now against the filled grid: this drops rows that do not exist and shows
    // the rest in the window. Scrolling has to wait until the rows are there.
    SetRows(undo.SelectedRows);
    if (view_) view_->ScrollGridTo(undo.GridTopRow);
}

void CEditPanePresenter::ApplySortedLines(const StringList& lines)
{
    if (OnSortedLines) OnSortedLines(lines);
    // Raised whether or not the order is stored, as the same row numbers may now stand for other
    // lines.
    RaiseSelectionChange();
}

// ---------------------------------------------------------------- member operations

bool CEditPanePresenter::RunMemberOperation(int id)
{
    const int body = tree_.GetCurrentBody();
    CModelData& model = app_.Document().Model();
    // Null for a body number of 0 or less; swap and expand pass that on to the line functions.
    const auto generated = [&]() -> const CConfig* { return body > 0 ? model.GetBody(body) : nullptr; };
    switch (id) {
    case ID_EDIT_ROTATE_PLUS90:
    case ID_EDIT_ROTATE_MINUS90:
    case ID_EDIT_ROTATE_PLUS45:
    case ID_EDIT_ROTATE_MINUS45: {
        const double angle = id == ID_EDIT_ROTATE_PLUS90 ? 90.0 : id == ID_EDIT_ROTATE_MINUS90 ? -90.0
                             : id == ID_EDIT_ROTATE_PLUS45                                   ? 45.0
                                                                                               : -45.0;
        // The callback turns one line into one line, so the section keeps its length, as with
        // truss, frame and swap.
        return queries_.ApplyRows(EditOperation::Members, kSectionMember, 2,
                         [angle](int, const std::string& line) { return StringList{RotateMemberLine(line, angle)}; });
    }
    case ID_EDIT_TRUSS:
        return queries_.ApplyRows(EditOperation::Members, kSectionMember, 2,
                         [](int, const std::string& line) { return StringList{TrussMemberLine(line)}; });
    case ID_EDIT_FRAME:
        return queries_.ApplyRows(EditOperation::Members, kSectionMember, 2,
                         [](int, const std::string& line) { return StringList{FrameMemberLine(line)}; });
    case ID_EDIT_SWAP: {
        const CConfig* config = generated();
        return queries_.ApplyRows(EditOperation::Members, kSectionMember, 7, [&](int, const std::string& line) {
            return StringList{SwapMemberLine(line, config, body)};
        });
    }
    case ID_EDIT_EXPAND: {
        // Expand may give several lines for one row; ApplyRows puts them all in the row's place.
        // The current section decides whether joints or members are expanded.
        const CConfig* config = generated();
        if (tree_.GetCurrentSection() == kSectionJoint)
            return queries_.ApplyRows(EditOperation::Joints, kSectionJoint, 8,
                             [&](int, const std::string& line) { return ExpandJointLine(line, config); });
        return queries_.ApplyRows(EditOperation::Members, kSectionMember, 8,
                         [&](int, const std::string& line) { return ExpandMemberLine(line, config, body); });
    }
    default: return false;
    }
}
