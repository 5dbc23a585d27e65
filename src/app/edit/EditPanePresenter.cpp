/*
 * Keeps a tree of record kinds and a grid of record lines in step with the open model, and turns
 * work on the selected rows into edits. Choosing a node fills the grid for its section, body,
 * configuration and leg, then raises the change events. Commands and property changes build an
 * EditFileStruct and hand it to the application's ApplyEdit; the edit message later refills the
 * grid and chooses the rows to select. The selected node and the selected rows together decide the
 * current body, configuration, leg and load case, so the order in which they are cleared and
 * refilled matters.
 */
#include "app/edit/EditPanePresenter.h"

#include "app/Application.h"
#include "app/ModelDocument.h"
#include "app/RecordKinds.h"
#include "app/edit/MemberOperations.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Services.h"
#include "modelfile/LineKinds.h"
#include "modelfile/RecordFieldEditors.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

bool EqualNoCase(const std::string& a, const std::string& b) { return ToUpper(a) == ToUpper(b); }

// A text shorter than the prefix never matches. Callers pass "Body " with its space, so that
// "Bodies" is not taken for a single body.
bool PrefixNoCase(const std::string& text, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    return text.size() >= n && EqualNoCase(text.substr(0, n), prefix);
}

// The number after a "Body " prefix.
int BodyNumberOf(const std::string& text) { return ParseLeadingInt(std::string_view(text).substr(5)); }

// The rows to select after an edit by the Part's table of line types.
std::vector<int> RowsAfterEdit(const EditFileStruct& edit, const std::vector<int>& before)
{
    // Rows named by the edit itself win over the table below.
    if (!edit.SelectedRowsAfter.empty()) return edit.SelectedRowsAfter;
    if (edit.EditAction == 6) return {};
    const int t = static_cast<int>(edit.LineType);
    // These numbers are the values of EditOperation, so renumbering that enumeration changes which
    // rows stay selected.
    const bool addFamily = t == 6 || t == 7 || t == 13 || t == 14 || t == 18 || (t >= 20 && t <= 32) ||
                           (t >= 35 && t <= 39);
    const bool keepFamily = t == 5 || t == 9 || t == 15 || (t >= 40 && t <= 49) || (t >= 52 && t <= 55) ||
                            (t >= 57 && t <= 63) || (t >= 66 && t <= 70);
    // For action 1 the selection moves down one row: rows 2 and 4 become 3 and 5, and an empty
    // selection becomes row 0. Other actions of this family keep the rows.
    if (addFamily) {
        if (edit.EditAction != 1) return before;
        if (before.empty()) return {0};
        std::vector<int> rows;
        for (int row : before) rows.push_back(row + 1);
        return rows;
    }
    if (keepFamily) return before;
    return {};
}

// ---- the defining body of a picked item

enum class PickedKind { Joint, Member, MemberGroup };

// A positive body number wins over the configuration, which otherwise leads to its own body. The
// result is null when neither can be found, and the search then fails.
CConfig* StartBody(CModelData& model, const ModelItemRefStruct& ref)
{
    if (ref.Body > 0) return model.GetBody(ref.Body);
    CComponentConfiguration* configuration = model.GetComponentConfiguration(ref.Config);
    return configuration ? model.FindBody(configuration->BODY) : nullptr;
}

// Follows the RecoverBody chain from the start body until the item has a source line and a body
// number other than 0. Only then are ref.Item and ref.Body rewritten; on failure ref stays as it
// was. The kind must match the real type behind ref.Item, because the pointer is cast without a
// check.
bool FindSource(CModelData& model, ModelItemRefStruct& ref, PickedKind kind)
{
    if (!ref.Item) return false;
    CBody* body = static_cast<CBody*>(StartBody(model, ref));
    std::set<const CBody*> searched;
    while (body) {
        // A recover-body chain that comes back to a body already searched ends here.
        if (!searched.insert(body).second) return false;
        if (kind == PickedKind::Joint) {
            const auto* picked = static_cast<const CJoint*>(ref.Item);
            CJoint* joint = body->GetJoint(picked->Joint);
            if (!joint) return false;
            // A generated joint has no record of its own to show, so the search goes on with the
            // joint that generates it.
            CJoint* source = body->GetGeneratingJoint(joint);
            if (!source) return false;
            if (!source->SourceLine.empty() && source->BodyNumber != 0) {
                ref.Item = source;
                ref.Body = body->BodyNumber;
                return true;
            }
        } else {
            const auto* picked = static_cast<const CMember*>(ref.Item);
            if (kind == PickedKind::Member) {
                // A member is looked up by its label and both end joints, not by the label alone.
                CMember* member = body->FindMember(picked->Member, picked->JtA, picked->JtB);
                if (!member) return false;
                CMember* source = body->GetGeneratingMember(member);
                if (!source) return false;
                if (!source->SourceLine.empty() && source->BodyNumber != 0) {
                    ref.Item = source;
                    ref.Body = body->BodyNumber;
                    return true;
                }
            } else {
                // Groups have no generating step, and the body reported is the group's own
                // BodyNumber rather than that of the body searched.
                CMemberGroup* group = body->FindMemberGroup(picked->Member);
                if (!group) return false;
                if (!group->SourceLine.empty() && group->BodyNumber != 0) {
                    ref.Item = group;
                    ref.Body = group->BodyNumber;
                    return true;
                }
            }
        }
        // The item has no usable record in this body, so the body it was recovered from is tried
        // next; a null body ends the loop.
        body = model.FindBody(body->RecoverBody);
    }
    return false;
}

} // namespace

bool FindJointSource(CModelData& model, ModelItemRefStruct& ref) { return FindSource(model, ref, PickedKind::Joint); }
bool FindMemberSource(CModelData& model, ModelItemRefStruct& ref) { return FindSource(model, ref, PickedKind::Member); }
bool FindMemberGroupSource(CModelData& model, ModelItemRefStruct& ref)
{
    return FindSource(model, ref, PickedKind::MemberGroup);
}

int LoadEditSplitterPosition() { return Profile().GetInt(kEditSplitterSection, kEditSplitterKey, kEditSplitterDefault); }

void SaveEditSplitterPosition(int position)
{
    // Zero or a negative position is not stored, so the last usable one stays in the profile.
    if (position > 0) Profile().WriteInt(kEditSplitterSection, kEditSplitterKey, position);
}

// ---------------------------------------------------------------- life

CEditPanePresenter::CEditPanePresenter(CApplication& app) : app_(app)
{
    grid_.SetDocument(&app_.Document());
    grid_.SetOwner(this);
    // The grid's own fills are part of the pane's changes, which raise their event once.
    grid_.RaiseEvent = [](UpdateEvent, std::intptr_t) {};
    app_.Updates().SetSlot(SLOT_EDIT, this);
    app_.Document().SetEditPaneState(this);
    // These commands need selected rows in the members section; Expand alone also accepts the
    // joints section. The rule is evaluated at each query, so it follows the selection.
    const auto member = [this](int id) {
        RegisterCommand(
            id, [this, id] { return !selectedRows_.empty() && (GetCurrentSection() == kSectionMember || (id == ID_EDIT_EXPAND && GetCurrentSection() == kSectionJoint)); },
            [this, id] { return RunMemberOperation(id); });
    };
    for (int id : {ID_EDIT_ROTATE_PLUS90, ID_EDIT_ROTATE_MINUS90, ID_EDIT_ROTATE_PLUS45, ID_EDIT_ROTATE_MINUS45,
                   ID_EDIT_EXPAND, ID_EDIT_SWAP, ID_EDIT_TRUSS, ID_EDIT_FRAME})
        member(id);
}

CEditPanePresenter::~CEditPanePresenter()
{
    // The manager and the document hold plain pointers to this object, so both must let go of it
    // before it is gone.
    app_.Updates().ClearWindow(this);
    app_.Document().SetEditPaneState(nullptr);
}

void CEditPanePresenter::Raise(UpdateEvent event, std::intptr_t param)
{
    // A RaiseEvent function, when set, takes the place of the update manager: the event goes to
    // one or the other, not to both.
    if (RaiseEvent) RaiseEvent(event, param);
    else app_.Updates().ProcessEvent(event, param);
}

void CEditPanePresenter::RaiseSelectionChange() { Raise(EVENT_EDITSELECTIONCHANGE, 0); }

// ---------------------------------------------------------------- the tree

const EditTreeNode* CEditPanePresenter::Node(int id) const
{
    // The pointer leads into nodes_ and must not be kept across AddNode or an erase. Id 0 stands
    // for no node.
    for (const EditTreeNode& node : nodes_)
        if (node.Id == id) return &node;
    return nullptr;
}

std::string CEditPanePresenter::SelectedText() const
{
    const EditTreeNode* node = Node(selected_);
    return node ? node->Text : std::string();
}

// A node counts as under itself, so a caller that wants only descendants must exclude the
// ancestor's own id. An unknown node is under nothing.
bool CEditPanePresenter::IsUnder(int node, int ancestor) const
{
    for (const EditTreeNode* n = Node(node); n; n = Node(n->Parent))
        if (n->Id == ancestor) return true;
    return false;
}

// Takes the first match in tree order. Texts such as "Joints" repeat in each body, so a search for
// one of them needs the body's node as `under`; 0 searches the whole tree.
int CEditPanePresenter::FindNode(const std::string& text, int under) const
{
    for (const EditTreeNode& node : nodes_)
        if (node.Text == text && (under == 0 || IsUnder(node.Id, under))) return node.Id;
    return 0;
}

// Section 0 means that the text names no record kind.
int CEditPanePresenter::SectionOfNodeText(const std::string& text)
{
    const RecordKind* kind = RecordKindOfNode(text);
    return kind ? kind->Section : 0;
}

// The list is kept in depth-first order, each parent directly before its descendants;
// GetModelTreeState and RestoreUndo rely on that. The parent must be 0 or a node already in the
// tree.
int CEditPanePresenter::AddNode(int parent, const std::string& text)
{
    // Last child of its parent: behind the parent's last descendant.
    std::size_t at = nodes_.size();
    if (parent != 0) {
        std::size_t p = 0;
        while (p < nodes_.size() && nodes_[p].Id != parent) ++p;
        // With Bodies, Body 1 and Joints at places 0 to 2, a new child of Bodies skips both
        // descendants and goes in at place 3.
        at = p + 1;
        while (at < nodes_.size() && IsUnder(nodes_[at].Id, parent)) ++at;
    }
    EditTreeNode node;
    // Ids go on counting when the tree is rebuilt, so an id from before a rebuild does not name a
    // new node by accident.
    node.Id = nextId_++;
    node.Parent = parent;
    node.Text = text;
    nodes_.insert(nodes_.begin() + static_cast<long>(at), node);
    return node.Id;
}

void CEditPanePresenter::AddBodyNode(int body, int bodies)
{
    CModelData& model = app_.Document().Model();
    // The range is checked on the int before the cast to 16 bits, which could turn a large number
    // into a valid one.
    if (body < 1 || body > model.BodyCount() || !model.IsBodyIndexValid(static_cast<std::uint16_t>(body))) return;
    // This text is read back: the number after "Body " gives the current body, and
    // SelectInEditPane builds the same text to find the node. A change of format must be made in
    // both places.
    const int node = AddNode(bodies, Format("Body %d - %s", body, model.GetBodyName(static_cast<std::uint16_t>(body)).c_str()));
    for (const RecordKind& kind : RecordKinds()) {
        if (kind.Place != RecordKindPlace::Body) continue;
        const int child = AddNode(node, kind.NodeText);
        // The group pages lie one level deeper than the other record kinds, which is why
        // GetCurrentBody also looks at the grandparent.
        if (kind.Section == kSectionMemberGroup)
            for (const RecordKind& page : RecordKinds())
                if (page.Place == RecordKindPlace::MemberGroup) AddNode(child, page.NodeText);
    }
}

void CEditPanePresenter::BuildModelTree()
{
    // Suppress stays set while the grid is empty and the tree half built, and is cleared before
    // SelectNode fills the grid.
    grid_.Suppress = true;
    grid_.Clear();
    nodes_.clear();
    selected_ = 0;
    selectedRows_.clear();
    int bodies = 0;
    for (const RecordKind& kind : RecordKinds()) {
        if (kind.Place != RecordKindPlace::Root) continue;
        const int id = AddNode(0, kind.NodeText);
        if (std::strcmp(kind.NodeText, "Bodies") == 0) bodies = id;
    }
    for (int b = 1; b <= app_.Document().Model().BodyCount(); ++b) AddBodyNode(b, bodies);
    grid_.Suppress = false;
    // The view must know the new nodes before SelectNode asks it to show one of them.
    if (view_) view_->TreeRebuilt();
    SelectNode(FindNode("Model Options"), true);
}

// Replaces the nodes below "Bodies" after an edit of the bodies. The new nodes have new ids, so
// the selection is found again by body number and node texts. No event is raised and the grid is
// not filled here; the caller does that next.
void CEditPanePresenter::RebuildBodyNodes()
{
    // "Bodies" is found again each time: the tree may have been rebuilt by an undo.
    int bodies = 0;
    for (const EditTreeNode& node : nodes_)
        if (node.Parent == 0 && node.Text == "Bodies") bodies = node.Id;
    if (bodies == 0) return;
    // Where the selection was, as a body number and the path below its node.
    int selectedBody = 0;
    std::vector<std::string> path;
    const bool inBodies = selected_ != bodies && IsUnder(selected_, bodies);
    if (inBodies) {
        // The path leaves out the body node itself: with "Compression" selected in body 2,
        // selectedBody is 2 and the path is "Member Groups", "Compression".
        for (const EditTreeNode* n = Node(selected_); n && n->Parent != bodies; n = Node(n->Parent))
            path.insert(path.begin(), n->Text);
        for (const EditTreeNode* n = Node(selected_); n; n = Node(n->Parent))
            if (n->Parent == bodies) selectedBody = BodyNumberOf(n->Text);
    }
    // The ids are collected before anything is erased, because IsUnder climbs through the parents
    // and would lose its way once one was missing.
    std::set<int> gone;
    for (const EditTreeNode& node : nodes_)
        if (node.Id != bodies && IsUnder(node.Id, bodies)) gone.insert(node.Id);
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(), [&](const EditTreeNode& node) { return gone.count(node.Id) != 0; }),
                 nodes_.end());
    for (int b = 1; b <= app_.Document().Model().BodyCount(); ++b) AddBodyNode(b, bodies);
    if (inBodies) {
        int node = 0;
        // Only the number is compared, so a body that was given another name keeps the selection.
        for (const EditTreeNode& n : nodes_)
            if (n.Parent == bodies && BodyNumberOf(n.Text) == selectedBody) node = n.Id;
        for (const std::string& text : path) {
            if (node == 0) break;
            int child = 0;
            for (const EditTreeNode& n : nodes_)
                if (n.Parent == node && n.Text == text) child = n.Id;
            node = child;
        }
        // When the body or a step of the path is no longer there, the selection falls back to
        // "Bodies". A selection outside the bodies keeps its id, since those nodes were not
        // erased.
        selected_ = node != 0 ? node : bodies;
    }
    ExpandTo(selected_);
    if (view_) {
        view_->TreeRebuilt();
        view_->ShowTreeSelection(selected_);
    }
}

// Opens the ancestors only; the node's own state is left alone. An unknown node opens nothing.
void CEditPanePresenter::ExpandTo(int node)
{
    const EditTreeNode* n = Node(node);
    for (int p = n ? n->Parent : 0; p != 0;) {
        EditTreeNode* parent = nullptr;
        for (EditTreeNode& each : nodes_)
            if (each.Id == p) parent = &each;
        if (!parent) break;
        parent->Expanded = true;
        p = parent->Parent;
    }
}

void CEditPanePresenter::NodeExpanded(int node, bool expanded)
{
    for (EditTreeNode& n : nodes_)
        if (n.Id == node) n.Expanded = expanded;
}

// An unknown id changes nothing. Without reload only the tree's selection moves, while the grid,
// its rows and the events are left to the caller.
void CEditPanePresenter::SelectNode(int node, bool reload)
{
    if (!Node(node)) return;
    selected_ = node;
    ExpandTo(node);
    if (view_) view_->ShowTreeSelection(node);
    if (!reload) return;
    // The rows belong to the old node. They must go before the reload, because the current body,
    // configuration and leg are read from them.
    selectedRows_.clear();
    ReloadEditGrid(nullptr);
    // The parameter is negative for a body: -3 stands for body 3, 3 for configuration 3.
    Raise(EVENT_CONFIGCHANGE, GetCurrentConfig());
    RaiseSelectionChange();
}

void CEditPanePresenter::TreeSelected(int node)
{
    // SelectNode sets selected_ before it tells the view, so a view that reports the same node
    // back ends here instead of starting a second reload.
    if (node == selected_ || !Node(node)) return;
    SelectNode(node, true);
}

// Leaves the rows ascending, without duplicates and inside the grid: 4, 2, 4, 9 in a grid of five
// rows become 2, 4. The grid must therefore be filled first. No event is raised; that is the
// caller's part.
void CEditPanePresenter::SetRows(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= grid_.Rows(); }),
               rows.end());
    selectedRows_ = std::move(rows);
    if (view_) view_->ShowGridSelection(selectedRows_);
}

void CEditPanePresenter::GridSelected(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // The same selection reported again raises nothing, which also ends an echo of
    // ShowGridSelection.
    if (rows == selectedRows_) return;
    selectedRows_ = std::move(rows);
    RaiseSelectionChange();
    // On the lists of bodies and configurations the row decides the configuration, so a new row
    // may mean a new one. An answer of 0 is not passed on.
    const int config = GetCurrentConfig();
    if (config != 0) Raise(EVENT_CONFIGCHANGE, config);
}

// ---------------------------------------------------------------- the selection

int CEditPanePresenter::GetCurrentSection() const { return SectionOfNodeText(SelectedText()); }

int CEditPanePresenter::GetCurrentBody() const
{
    const EditTreeNode* node = Node(selected_);
    if (!node) return 0;
    if (PrefixNoCase(node->Text, "Body ")) return BodyNumberOf(node->Text);
    // In the list of bodies the first selected row stands for the body: row 0 is body 1.
    if (PrefixNoCase(node->Text, "Bodies")) return selectedRows_.empty() ? 0 : selectedRows_.front() + 1;
    // Record lists lie directly below their body and the member group pages two levels below it,
    // so two ancestors are enough.
    const EditTreeNode* parent = Node(node->Parent);
    if (parent && PrefixNoCase(parent->Text, "Body ")) return BodyNumberOf(parent->Text);
    const EditTreeNode* grandparent = parent ? Node(parent->Parent) : nullptr;
    if (grandparent && PrefixNoCase(grandparent->Text, "Body ")) return BodyNumberOf(grandparent->Text);
    return 0;
}

int CEditPanePresenter::GetNodeConfiguration(int id) const
{
    const EditTreeNode* node = Node(id);
    // Only a single selected row names a configuration. Its label in column 1 must begin with C:
    // "C12" gives 12.
    if (!node || node->Text.compare(0, 14, "Configurations") != 0 || selectedRows_.size() != 1) return 0;
    const std::string label = grid_.GetGridCell(selectedRows_.front(), 1);
    if (label.empty() || label[0] != 'C') return 0;
    return ParseLeadingInt(std::string_view(label).substr(1));
}

int CEditPanePresenter::GetCurrentConfig()
{
    if (!Node(selected_)) return 0;
    const int body = GetCurrentBody();
    // One number carries both kinds: negative for a body, positive for a configuration, 0 for
    // neither. SelectInEditPane splits it by the same rule.
    if (body > 0) return -body;
    return GetNodeConfiguration(selected_);
}

int CEditPanePresenter::GetCurrentLeg() const
{
    if (!PrefixNoCase(SelectedText(), "Legs") || selectedRows_.empty()) return 0;
    // With several legs selected the topmost row counts, since the rows are kept ascending.
    return ParseLeadingInt(RowKey(selectedRows_.front()));
}

int CEditPanePresenter::GetCurrentLoadCase() const
{
    if (selectedRows_.empty()) return 0;
    // The record kind names the field that holds the load case; kinds without such a field give 0.
    const RecordKind* kind = RecordKindOfSection(GetCurrentSection());
    const char* keyword = kind ? kind->LoadCaseKey : nullptr;
    if (!keyword) return 0;
    const std::string value = GetKeyValue(keyword, RowKey(selectedRows_.front()), 0, "");
    if (value.empty()) return 0;
    const CModelData& model = app_.Document().Model();
    // The record holds the load case's label, which must match exactly; the result is its number
    // counted from 1, or 0 when no label matches.
    for (int n = 1; n <= model.LoadCaseCount(); ++n)
        if (model.GetLoadCaseLabel(static_cast<std::uint16_t>(n)) == value) return n;
    return 0;
}

void CEditPanePresenter::ReloadEditGrid(const EditFileStruct* edit)
{
    if (!Node(selected_)) return;
    // The new rows are worked out from the old selection, so this comes before anything replaces
    // it. Without an edit nothing is selected afterwards.
    const std::vector<int> rows = edit ? RowsAfterEdit(*edit, selectedRows_) : std::vector<int>{};
    // Read before the fill so that the same part of the grid can be shown again; -1 means that
    // there is nothing to restore.
    const int top = view_ ? view_->GridTopRow() : -1;
    // The old rows are still in place here, because the current body, configuration and leg depend
    // on them. SetRows follows the fill, as it drops rows by the new row count.
    grid_.SetEditGridData(GetCurrentConfig(), GetCurrentBody(), GetCurrentLeg(), GetCurrentSection());
    SetRows(rows);
    if (view_) {
        if (top >= 0) view_->ScrollGridTo(top);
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
        // For the edit and undo messages the parameter is a pointer, used only during this call.
        const auto* edit = reinterpret_cast<const EditFileStruct*>(param);
        // The body nodes come first: the reload reads the current body from the selected node,
        // which may be a new one by then.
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

void CEditPanePresenter::GetModelTreeState(std::vector<CUndoInfo::TreeState>& states)
{
    // States are appended in tree order, so a parent comes before its children, as RestoreUndo
    // needs.
    for (const EditTreeNode& node : nodes_) {
        CUndoInfo::TreeState state;
        state.Item = node.Id;
        state.NewItem = 0;
        state.Text = node.Text;
        state.Selected = node.Id == selected_ ? 1 : 0;
        state.Parent = node.Parent;
        states.push_back(state);
    }
}

int CEditPanePresenter::GetGridTopIndex() { return view_ ? std::max(0, view_->GridTopRow()) : 0; }

// Rebuilds the tree from the saved states, then the grid, the rows and the scroll position. It
// raises no event itself.
void CEditPanePresenter::RestoreUndo(const CUndoInfo& undo)
{
    nodes_.clear();
    selected_ = 0;
    // Maps saved ids to new ones, since AddNode numbers afresh. If saved node 4 came back as 31, a
    // saved child of 4 is added under 31.
    std::map<std::intptr_t, int> renewed;
    for (const CUndoInfo::TreeState& state : undo.TreeStates) {
        const auto parent = renewed.find(state.Parent);
        const int id = AddNode(state.Parent != 0 && parent != renewed.end() ? parent->second : 0, state.Text);
        renewed[state.Item] = id;
        if (state.Selected) selected_ = id;
    }
    // Only the way to the selected node is open.
    ExpandTo(selected_);
    if (view_) {
        view_->TreeRebuilt();
        if (selected_) view_->ShowTreeSelection(selected_);
    }
    // With no selected node there is no section to load, so the grid is emptied rather than left
    // with old records.
    if (!Node(selected_)) {
        grid_.Clear();
        selectedRows_.clear();
        return;
    }
    selectedRows_ = undo.SelectedRows; // the node's configuration may read them
    grid_.SetEditGridData(GetCurrentConfig(), GetCurrentBody(), GetCurrentLeg(), GetCurrentSection());
    // The saved rows go through SetRows as well, now that the grid is filled, to drop rows beyond
    // its end and to tell the view.
    SetRows(undo.SelectedRows);
    if (view_) view_->ScrollGridTo(undo.GridTopRow);
}

void CEditPanePresenter::ApplySortedLines(const StringList& lines)
{
    // Nothing is stored in the model here; the lines go only to the function that was set, and the
    // selection change is raised even without one.
    if (OnSortedLines) OnSortedLines(lines);
    RaiseSelectionChange();
}

// ---------------------------------------------------------------- navigation

bool CEditPanePresenter::SelectInEditPane(int message, int config, const void* object)
{
    // Leads from an item picked elsewhere to its record: first the body that defines it, then that
    // body's list, then the rows. It returns true only when at least one row matched, though the
    // node may have changed before that.
    if (!object) return false;
    CModelData& model = app_.Document().Model();
    ModelItemRefStruct ref;
    ref.Item = object;
    // A negative value is a body: -4 searches from body 4, while 4 searches from the body of
    // configuration 4.
    ref.Body = config < 0 ? -config : 0;
    ref.Config = config >= 0 ? config : 0;
    bool found = false;
    switch (message) {
    case WM_EDIT_SELECTJOINT: found = FindJointSource(model, ref); break;
    case WM_EDIT_SELECTMEMBER: found = FindMemberSource(model, ref); break;
    case WM_EDIT_SELECTCOMPRESSIONGROUP:
    case WM_EDIT_SELECTTENSIONGROUP:
    case WM_EDIT_SELECTCONNECTIONGROUP: found = FindMemberGroupSource(model, ref); break;
    default: return false;
    }
    if (!found || !ref.Item) return false;
    if (!model.GetBody(ref.Body)) return false;
    // From here on ref holds the defining item and its body, which may differ from the body that
    // was picked.
    const int bodyNode = FindNode(Format("Body %d - %s", ref.Body, model.GetBodyName(static_cast<std::uint16_t>(ref.Body)).c_str()));
    if (bodyNode == 0) return false;
    const char* list = message == WM_EDIT_SELECTJOINT    ? "Joints"
                       : message == WM_EDIT_SELECTMEMBER ? "Members"
                                                         : "Member Groups";
    int node = FindNode(list, bodyNode);
    if (node == 0) return false;
    // This test needs the three group messages to be numbered from the compression message
    // upwards, with the joint and member messages below it.
    if (message >= WM_EDIT_SELECTCOMPRESSIONGROUP) {
        const char* page = message == WM_EDIT_SELECTCOMPRESSIONGROUP ? "Compression"
                           : message == WM_EDIT_SELECTTENSIONGROUP   ? "Tension"
                                                                     : "Connections";
        node = FindNode(page, node);
        if (node == 0) return false;
    }
    // A node already shown is not loaded again; only its rows change.
    if (node != selected_) SelectNode(node, true);
    std::vector<int> rows;
    if (message == WM_EDIT_SELECTJOINT) {
        // Joints are matched by the number in column 1, cut to 16 bits like the label. Members and
        // groups are matched by their whole source line, so identical lines are selected together.
        const std::uint16_t label = static_cast<const CJoint*>(ref.Item)->Joint;
        for (int r = 0; r < grid_.Rows(); ++r)
            if (static_cast<std::uint16_t>(ParseLeadingInt(grid_.GetGridCell(r, 1)) & 0xFFFF) == label) rows.push_back(r);
    } else {
        const std::string& line = message == WM_EDIT_SELECTMEMBER ? static_cast<const CMember*>(ref.Item)->SourceLine
                                                                   : static_cast<const CMemberGroup*>(ref.Item)->SourceLine;
        for (int r = 0; r < grid_.Rows(); ++r)
            if (RowKey(r) == line) rows.push_back(r);
    }
    SetRows(rows);
    if (view_ && !rows.empty()) view_->EnsureGridRowVisible(rows.front());
    // SelectNode raised its event while no row was selected, so the final rows need one of their
    // own.
    RaiseSelectionChange();
    return !rows.empty();
}

// ---------------------------------------------------------------- commands

void CEditPanePresenter::RegisterCommand(int id, std::function<bool()> enabled, std::function<bool()> run)
{
    // Registering an id again replaces its earlier rule and action.
    commands_[id] = Command{std::move(enabled), std::move(run)};
}

bool CEditPanePresenter::CommandEnabled(int id) const
{
    // An unknown id, or a command without a rule, counts as disabled.
    const auto found = commands_.find(id);
    return found != commands_.end() && found->second.enabled && found->second.enabled();
}

bool CEditPanePresenter::RunCommand(int id)
{
    // A command whose rule fails never runs, whatever sent it.
    if (!CommandEnabled(id)) return false;
    return commands_.at(id).run();
}

EditFileStruct CEditPanePresenter::MakeEdit(EditOperation lineType, int section, int action) const
{
    EditFileStruct edit;
    edit.LineType = lineType;
    edit.Section = section;
    edit.EditAction = action;
    // The cast is needed only because GetCurrentConfig is not const; it changes nothing.
    auto* self = const_cast<CEditPanePresenter*>(this);
    edit.Config = self->GetCurrentConfig();
    edit.Body = GetCurrentBody();
    edit.Leg = GetCurrentLeg();
    return edit;
}

bool CEditPanePresenter::ApplyRows(EditOperation lineType, int section, int action,
                                   const std::function<StringList(int, const std::string&)>& row)
{
    // The edit carries the whole section: unselected rows are copied, and each selected row is
    // replaced by the lines the function returns, which may be none or several. With rows A, B, C
    // and B expanded to B1 and B2, Lines is A, B1, B2, C and SelectedRows is 1.
    EditFileStruct edit = MakeEdit(lineType, section, action);
    // In the file's order: a sort that is only shown leaves the file as it was.
    const std::vector<int> selected = grid_.FileRows(selectedRows_);
    std::size_t next = 0;
    for (int f = 0; f < grid_.Rows(); ++f) {
        const int r = grid_.ShownRow(f);
        const std::string key = RowKey(r);
        // One pass with a single index works only while the file rows are ascending.
        const bool isSelected = next < selected.size() && selected[next] == f;
        if (!isSelected) {
            edit.Lines.push_back(key);
            continue;
        }
        ++next;
        // These are positions in the file before the edit, neither shown rows nor places in the
        // new lines.
        edit.SelectedRows.push_back(f);
        for (std::string& line : row(r, key)) edit.Lines.push_back(std::move(line));
    }
    return app_.ApplyEdit(edit);
}

bool CEditPanePresenter::RunMemberOperation(int id)
{
    const int body = GetCurrentBody();
    CModelData& model = app_.Document().Model();
    // Without a current body the swap and expand functions are given a null configuration.
    const auto generated = [&]() -> const CConfig* { return body > 0 ? model.GetBody(body) : nullptr; };
    switch (id) {
    case ID_EDIT_ROTATE_PLUS90:
    case ID_EDIT_ROTATE_MINUS90:
    case ID_EDIT_ROTATE_PLUS45:
    case ID_EDIT_ROTATE_MINUS45: {
        const double angle = id == ID_EDIT_ROTATE_PLUS90 ? 90.0 : id == ID_EDIT_ROTATE_MINUS90 ? -90.0
                             : id == ID_EDIT_ROTATE_PLUS45                                   ? 45.0
                                                                                               : -45.0;
        // Rotation, truss and frame replace one line by one and use action 2; swap uses action 7,
        // and expand, which may return several lines, uses action 8.
        return ApplyRows(EditOperation::Members, kSectionMember, 2,
                         [angle](int, const std::string& line) { return StringList{RotateMemberLine(line, angle)}; });
    }
    case ID_EDIT_TRUSS:
        return ApplyRows(EditOperation::Members, kSectionMember, 2,
                         [](int, const std::string& line) { return StringList{TrussMemberLine(line)}; });
    case ID_EDIT_FRAME:
        return ApplyRows(EditOperation::Members, kSectionMember, 2,
                         [](int, const std::string& line) { return StringList{FrameMemberLine(line)}; });
    case ID_EDIT_SWAP: {
        const CConfig* config = generated();
        return ApplyRows(EditOperation::Members, kSectionMember, 7, [&](int, const std::string& line) {
            return StringList{SwapMemberLine(line, config, body)};
        });
    }
    case ID_EDIT_EXPAND: {
        const CConfig* config = generated();
        // Expand is the one operation here that serves two sections, so the section decides
        // between joint and member lines.
        if (GetCurrentSection() == kSectionJoint)
            return ApplyRows(EditOperation::Joints, kSectionJoint, 8,
                             [&](int, const std::string& line) { return ExpandJointLine(line, config); });
        return ApplyRows(EditOperation::Members, kSectionMember, 8,
                         [&](int, const std::string& line) { return ExpandMemberLine(line, config, body); });
    }
    default: return false;
    }
}

// ---------------------------------------------------------------- requests

StringList CEditPanePresenter::GetSelectedMemberGroups()
{
    // Outside the member group pages the answer is empty, even when rows are selected.
    if (!IsMemberGroupSection(GetCurrentSection())) return {};
    return SelectedLines();
}

StringList CEditPanePresenter::GetSelectedJoints()
{
    if (GetCurrentSection() != kSectionJoint) return {};
    return SelectedLines();
}

void CEditPanePresenter::SetLimitList(LimitListRequest request, int n)
{
    if (selectedRows_.empty() || !IsMemberGroupSection(GetCurrentSection())) return;
    ApplyLimitListRequest(app_, GetCurrentBody(), SelectedLines(), request, n);
}

std::string CEditPanePresenter::GetSelectedMemberInfo()
{
    // Several selected rows give an empty text, because the answer describes a single group.
    if (selectedRows_.size() != 1 || GetCurrentSection() != 15) return std::string();
    return RowKey(selectedRows_.front());
}

void CEditPanePresenter::SetDesignMemberGroup(const DesignedMemberGroup& design)
{
    if (selectedRows_.empty() || GetCurrentSection() != 15) return;
    CModelData& model = app_.Document().Model();
    ApplyRows(EditOperation::MemberGroupsGeneral, 15, 2, [&](int, const std::string& line) {
        // Only a line equal to the designed group's own line is changed; the other selected rows
        // go back as they are.
        if (line != design.GroupLine) return StringList{line};
        const int mtype = ParseLeadingInt(GetRecordValue(line, "MTYPE"));
        // For types 10 to 12 the section and material are expressed by one redundant label that
        // stands for the pair. If the model has no label for the pair, the line stays as it is.
        if (mtype >= 10 && mtype <= 12) {
            const std::string label =
                model.FindRedundantLabel(design.Section, static_cast<std::uint16_t>(design.Material & 0xFFFF));
            if (label.empty()) return StringList{line};
            return StringList{ReplaceRecordField(line, "REDUNDANT", "Redundant", label)};
        }
        // The second replacement works on the result of the first, so both fields end up in the
        // same line.
        const std::string withSection = ReplaceRecordField(line, "SECTION", "Section", design.Section);
        return StringList{ReplaceRecordField(withSection, "MAT", "Mat", Format("%d", design.Material))};
    });
}

void CEditPanePresenter::SetDesignMemberGroups(const std::vector<DesignedMemberGroup>& designs)
{
    if (selectedRows_.empty() || GetCurrentSection() != 15) return;
    CModelData& model = app_.Document().Model();
    ApplyRows(EditOperation::MemberGroupsGeneral, 15, 2, [&](int, const std::string& line) {
        const DesignedMemberGroup* design = nullptr;
        for (const DesignedMemberGroup& d : designs)
            if (d.GroupLine == line) design = &d; // the last one counts
        if (!design) return StringList{line};
        if (design->Section.empty()) {
            // An empty section would be read as none: the group keeps its line.
            ShowMessage("Section is empty for %s", line.c_str());
            return StringList{line};
        }
        int materialNumber = design->Material;
        if (!model.GetMaterial(static_cast<std::uint16_t>(materialNumber & 0xFFFF))) {
            // A material neither the catalogue nor the model has: the group's
            // default material (1), which it would take with no "Mat" at all.
            ShowMessage("Could not find Material defined as %s. Setting to default.",
                        Format("%d", materialNumber).c_str());
            materialNumber = 1;
        }
        // The record is rebuilt item by item so that the other fields keep their order. Items Name
        // = G1 and Mat = 2 with the comment old, given section L4 and material 5, become "Name =
        // G1; Mat = 5; Section = L4; /old".
        StringList items;
        SplitRecord(line, items);
        std::string rebuilt;
        bool section = false;
        bool material = false;
        const auto append = [&](const std::string& item) { rebuilt += (rebuilt.empty() ? "" : " ") + item + ";"; };
        for (const std::string& item : items) {
            std::string keyword;
            std::string value;
            SplitKeyValue(item, keyword, value);
            keyword = ToUpper(keyword);
            if (keyword == "/") continue; // the comment comes last
            if (keyword == "SECTION") {
                append("Section = " + design->Section);
                section = true;
            } else if (keyword == "MAT") {
                append(Format("Mat = %d", materialNumber));
                material = true;
            } else if (keyword == "REDUNDANT") {
                append("Redundant = " +
                       model.FindRedundantLabel(design->Section, static_cast<std::uint16_t>(materialNumber & 0xFFFF)));
                // A redundant label stands for section and material together, so neither is added
                // at the end.
                section = material = true;
            } else {
                append(item);
            }
        }
        if (!section) append("Section = " + design->Section);
        if (!material) append(Format("Mat = %d", materialNumber));
        // The comment must come last, behind any field that was added.
        const std::string comment = Trim(RecordComment(line));
        if (!comment.empty()) rebuilt += " /" + comment;
        return StringList{rebuilt};
    });
}

void CEditPanePresenter::SetProperties(const StringList& lines)
{
    if (!Node(selected_)) return;
    const RecordKind* kind = RecordKindOfSection(GetCurrentSection());
    // Kinds without a modify operation cannot be changed this way.
    if (!kind || kind->Modify == EditOperation::None) return;
    // The section that stores the record may differ from the one shown, so it is taken from the
    // record kind.
    EditFileStruct edit = MakeEdit(kind->Modify, kind->StoreSection, 2);
    // A leg is a block of several lines, so lines cannot be paired with rows: the block is passed
    // whole and the selected legs are named by their row keys.
    if (kind->Block == RecordBlock::Leg) {
        edit.Lines = lines;
        for (int row : selectedRows_) edit.SelectedLegs.push_back(RowKey(row));
        app_.ApplyEdit(edit);
        return;
    }
    // Each selected row takes the next line (selected rows as shown, top to
    // bottom); with fewer lines than rows the rest keep theirs, and lines beyond
    // the rows are not used. The section is written in the file's order: a sort
    // that is only shown leaves the file as it was.
    std::vector<const std::string*> lineOfFileRow(static_cast<std::size_t>(std::max(0, grid_.Rows())), nullptr);
    std::size_t given = 0;
    for (int r : selectedRows_) {
        if (given >= lines.size()) break;
        // If shown rows 0 and 1 are file rows 4 and 2, the first line goes to file row 4 and the
        // second to file row 2.
        const int f = grid_.FileRow(r);
        // A shown row without a place in the file is passed over and does not use up a line.
        if (f < 0 || f >= grid_.Rows()) continue;
        lineOfFileRow[static_cast<std::size_t>(f)] = &lines[given++];
    }
    for (int f = 0; f < grid_.Rows(); ++f) {
        const std::string* line = lineOfFileRow[static_cast<std::size_t>(f)];
        edit.Lines.push_back(line ? *line : RowKey(grid_.ShownRow(f)));
    }
    app_.ApplyEdit(edit);
}

// ---------------------------------------------------------------- the main view's questions

bool CEditPanePresenter::GetEditCurrentConfig(int& config)
{
    // True means only that the question was answered; a configuration of 0 still says that there
    // is none.
    config = GetCurrentConfig();
    return true;
}

bool CEditPanePresenter::GetEditCurrentLoadCase(int& loadCase)
{
    loadCase = GetCurrentLoadCase();
    return true;
}

bool CEditPanePresenter::GetMatchJoints(std::vector<std::uint16_t>& joints)
{
    const RecordKind* kind = RecordKindOfSection(GetCurrentSection());
    // Without a record kind the list is left as it came, and the question still counts as
    // answered.
    if (!kind) return true;
    for (const std::string& line : SelectedLines())
        for (const RecordJointRead& read : kind->Joints)
            for (int e = read.First; e <= read.Last; ++e) {
                const std::string value = GetKeyValue(read.Key, line, e, "");
                if (!value.empty()) joints.push_back(StringToUShort(value));
            }
    return true;
}

bool CEditPanePresenter::GetMatchMembers(StringList& members)
{
    const RecordKind* kind = RecordKindOfSection(GetCurrentSection());
    const char* key = kind ? kind->MemberKey : nullptr;
    // Record kinds that name no member leave the list unchanged.
    if (!key) return true;
    for (const std::string& line : SelectedLines()) {
        const std::string value = GetKeyValue(key, line, 0, "");
        if (!value.empty()) members.push_back(value);
    }
    return true;
}

bool CEditPanePresenter::GetSelectedWindPanels(StringList& lines)
{
    // The caller's lines are replaced only in the wind panel section and otherwise left untouched.
    if (GetCurrentSection() == kSectionWindPanel) lines = SelectedLines();
    return true;
}
