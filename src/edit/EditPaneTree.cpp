/*
 * Holds the model tree as one flat vector in walk order, with parent ids instead of child lists,
 * so each question about the tree is answered by scanning the vector or climbing the parents.
 * Build fills it from the record kinds and the model's bodies, RebuildBodies renews the body
 * subtrees, and Restore refills it from an undo snapshot that GetState wrote. The selected node
 * and selected rows are shared state: the GetCurrent... methods derive section, body,
 * configuration, leg and load case from them on each call. Node and rows therefore have to be set
 * before MakeEdit, which stamps those values on an edit.
 */
#include "edit/EditPaneTree.h"

#include "app/Application.h"
#include "app/ModelDocument.h"
#include "records/RecordKinds.h"
#include "edit/EditGridModel.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/LineKinds.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace {

bool PrefixNoCase(const std::string& text, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    return text.size() >= n && ToUpper(text.substr(0, n)) == ToUpper(prefix);
}

// The number after a "Body " prefix.
int BodyNumberOf(const std::string& text) { return ParseLeadingInt(std::string_view(text).substr(5)); }

} // namespace

// ---------------------------------------------------------------- nodes

const EditTreeNode* CEditPaneTree::Node(int id) const
{
    // The pointer returned points into nodes_, so adding or erasing nodes invalidates it; keep the
    // id across such calls.
    for (const EditTreeNode& node : nodes_)
        if (node.Id == id) return &node;
    return nullptr;
}

// The climb starts at the node itself, so a node counts as under itself. Callers that want only
// descendants have to exclude the ancestor, as RebuildBodies does.
bool CEditPaneTree::IsUnder(int node, int ancestor) const
{
    for (const EditTreeNode* n = Node(node); n; n = Node(n->Parent))
        if (n->Id == ancestor) return true;
    return false;
}

int CEditPaneTree::FindNode(const std::string& text, int under) const
{
    for (const EditTreeNode& node : nodes_)
        if (node.Text == text && (under == 0 || IsUnder(node.Id, under))) return node.Id;
    return 0;
}

int CEditPaneTree::SectionOfNodeText(const std::string& text)
{
    const RecordKind* kind = RecordKindOfNode(text);
    return kind ? kind->Section : 0;
}

// The parent is 0 or the id of a node already in the vector. With Bodies, Body 1, a child of Body
// 1 and Legs at indexes 0 to 3, adding under Bodies starts at index 1, passes the two descendants
// and inserts at 3, before Legs.
int CEditPaneTree::AddNode(int parent, const std::string& text)
{
    // Last child of its parent: behind the parent's last descendant.
    std::size_t at = nodes_.size();
    if (parent != 0) {
        std::size_t p = 0;
        while (p < nodes_.size() && nodes_[p].Id != parent) ++p;
        at = p + 1;
        while (at < nodes_.size() && IsUnder(nodes_[at].Id, parent)) ++at;
    }
    EditTreeNode node;
    // Neither Build nor Restore resets the counter, so an id kept from an earlier tree finds no
    // node instead of a wrong one.
    node.Id = nextId_++;
    node.Parent = parent;
    node.Text = text;
    nodes_.insert(nodes_.begin() + static_cast<long>(at), node);
    return node.Id;
}

void CEditPaneTree::AddBodyNode(int body, int bodies)
{
    CModelData& model = app_.Document().Model();
    if (body < 1 || body > model.BodyCount() || !model.IsBodyIndexValid(static_cast<std::uint16_t>(body))) return;
    // BodyNumberOf and GetCurrentBody read the number back from this text, so it has to keep "Body
    // " and the number in front.
    const int node = AddNode(bodies, Format("Body %d - %s", body, model.GetBodyName(static_cast<std::uint16_t>(body)).c_str()));
    for (const RecordKind& kind : RecordKinds()) {
        if (kind.Place != RecordKindPlace::Body) continue;
        const int child = AddNode(node, kind.NodeText);
        // These pages sit two levels below the body node, the deepest place from which
        // GetCurrentBody still finds the body.
        if (kind.Section == kSectionMemberGroup)
            for (const RecordKind& page : RecordKinds())
                if (page.Place == RecordKindPlace::MemberGroup) AddNode(child, page.NodeText);
    }
}

// ---------------------------------------------------------------- building

void CEditPaneTree::Build()
{
    nodes_.clear();
    selected_ = 0;
    selectedRows_.clear();
    int bodies = 0;
    for (const RecordKind& kind : RecordKinds()) {
        if (kind.Place != RecordKindPlace::Root) continue;
        const int id = AddNode(0, kind.NodeText);
        if (std::strcmp(kind.NodeText, "Bodies") == 0) bodies = id;
    }
    // The bodies come after all top-level nodes, yet AddNode still places them directly behind
    // "Bodies".
    for (int b = 1; b <= app_.Document().Model().BodyCount(); ++b) AddBodyNode(b, bodies);
}

bool CEditPaneTree::RebuildBodies()
{
    // "Bodies" is found again each time: the tree may have been rebuilt by an undo.
    int bodies = 0;
    for (const EditTreeNode& node : nodes_)
        if (node.Parent == 0 && node.Text == "Bodies") bodies = node.Id;
    if (bodies == 0) return false;
    // Where the selection was, as a body number and the path below its node.
    int selectedBody = 0;
    // Texts are kept because the rebuilt nodes get new ids. A page under Body 2's member group
    // node gives body 2 and a path of two texts; the body node itself gives an empty path.
    std::vector<std::string> path;
    const bool inBodies = selected_ != bodies && IsUnder(selected_, bodies);
    if (inBodies) {
        for (const EditTreeNode* n = Node(selected_); n && n->Parent != bodies; n = Node(n->Parent))
            path.insert(path.begin(), n->Text);
        for (const EditTreeNode* n = Node(selected_); n; n = Node(n->Parent))
            if (n->Parent == bodies) selectedBody = BodyNumberOf(n->Text);
    }
    // The ids are collected before anything is erased: IsUnder climbs through nodes_, which
    // remove_if rearranges while it runs.
    std::set<int> gone;
    for (const EditTreeNode& node : nodes_)
        if (node.Id != bodies && IsUnder(node.Id, bodies)) gone.insert(node.Id);
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(), [&](const EditTreeNode& node) { return gone.count(node.Id) != 0; }),
                 nodes_.end());
    for (int b = 1; b <= app_.Document().Model().BodyCount(); ++b) AddBodyNode(b, bodies);
    if (inBodies) {
        int node = 0;
        // Matched by number, not by the whole text, so a renamed body keeps the selection.
        for (const EditTreeNode& n : nodes_)
            if (n.Parent == bodies && BodyNumberOf(n.Text) == selectedBody) node = n.Id;
        for (const std::string& text : path) {
            if (node == 0) break;
            int child = 0;
            for (const EditTreeNode& n : nodes_)
                if (n.Parent == node && n.Text == text) child = n.Id;
            node = child;
        }
        // A body or path step that no longer exists leaves node at 0, and the selection goes up to
        // "Bodies", not to the nearest surviving ancestor.
        selected_ = node != 0 ? node : bodies;
    }
    ExpandTo(selected_);
    return true;
}

// Snapshot ids are mapped to new ones as the nodes are added, so a parent has to precede its
// children; the walk order written by GetState ensures that. A node whose parent is not yet mapped
// becomes top-level.
void CEditPaneTree::Restore(const CUndoInfo& undo)
{
    nodes_.clear();
    selected_ = 0;
    std::map<std::intptr_t, int> renewed;
    for (const CUndoInfo::TreeState& state : undo.TreeStates) {
        const auto parent = renewed.find(state.Parent);
        const int id = AddNode(state.Parent != 0 && parent != renewed.end() ? parent->second : 0, state.Text);
        renewed[state.Item] = id;
        if (state.Selected) selected_ = id;
    }
    // Only the way to the selected node is open.
    ExpandTo(selected_);
}

void CEditPaneTree::GetState(std::vector<CUndoInfo::TreeState>& states) const
{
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

// Opens the ancestors only; the node's own Expanded flag stays as it is.
void CEditPaneTree::ExpandTo(int node)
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

void CEditPaneTree::SetExpanded(int node, bool expanded)
{
    for (EditTreeNode& n : nodes_)
        if (n.Id == node) n.Expanded = expanded;
}

// ---------------------------------------------------------------- selection

std::string CEditPaneTree::SelectedText() const
{
    const EditTreeNode* node = Node(selected_);
    return node ? node->Text : std::string();
}

void CEditPaneTree::Select(int node)
{
    selected_ = node;
    ExpandTo(node);
}

StringList CEditPaneTree::SelectedLines() const { return grid_.GetSelectedLines(selectedRows_); }

std::string CEditPaneTree::RowKey(int row) const { return grid_.GetRowLine(row); }

// ---------------------------------------------------------------- what the selection stands for

int CEditPaneTree::GetCurrentSection() const { return SectionOfNodeText(SelectedText()); }

int CEditPaneTree::GetCurrentBody() const
{
    const EditTreeNode* node = Node(selected_);
    if (!node) return 0;
    if (PrefixNoCase(node->Text, "Body ")) return BodyNumberOf(node->Text);
    // On "Bodies" the grid's rows stand for the bodies in order, counted from 0: first selected
    // row 2 means body 3.
    if (PrefixNoCase(node->Text, "Bodies")) return selectedRows_.empty() ? 0 : selectedRows_.front() + 1;
    const EditTreeNode* parent = Node(node->Parent);
    if (parent && PrefixNoCase(parent->Text, "Body ")) return BodyNumberOf(parent->Text);
    const EditTreeNode* grandparent = parent ? Node(parent->Parent) : nullptr;
    if (grandparent && PrefixNoCase(grandparent->Text, "Body ")) return BodyNumberOf(grandparent->Text);
    return 0;
}

// The rows belong to the selected node, so the answer is meaningful only for that node's id. A
// label "C3" in column 1 gives 3; one without the leading C gives 0.
int CEditPaneTree::GetNodeConfiguration(int id) const
{
    const EditTreeNode* node = Node(id);
    if (!node || node->Text.compare(0, 14, "Configurations") != 0 || selectedRows_.size() != 1) return 0;
    const std::string label = grid_.GetGridCell(selectedRows_.front(), 1);
    if (label.empty() || label[0] != 'C') return 0;
    return ParseLeadingInt(std::string_view(label).substr(1));
}

int CEditPaneTree::GetCurrentConfig() const
{
    if (!Node(selected_)) return 0;
    const int body = GetCurrentBody();
    // The sign tells the two apart: body 3 gives -3, configuration 3 gives 3.
    if (body > 0) return -body;
    return GetNodeConfiguration(selected_);
}

int CEditPaneTree::GetCurrentLeg() const
{
    if (!PrefixNoCase(SelectedText(), "Legs") || selectedRows_.empty()) return 0;
    return ParseLeadingInt(RowKey(selectedRows_.front()));
}

// The result is the load case's position in the model, counted from 1, not its label. It is 0 when
// the section's kind has no load case keyword, the row has no value for it, or no label equals the
// value exactly.
int CEditPaneTree::GetCurrentLoadCase() const
{
    if (selectedRows_.empty()) return 0;
    const RecordKind* kind = RecordKindOfSection(GetCurrentSection());
    const char* keyword = kind ? kind->LoadCaseKey : nullptr;
    if (!keyword) return 0;
    const std::string value = GetKeyValue(keyword, RowKey(selectedRows_.front()), 0, "");
    if (value.empty()) return 0;
    const CModelData& model = app_.Document().Model();
    for (int n = 1; n <= model.LoadCaseCount(); ++n)
        if (model.GetLoadCaseLabel(static_cast<std::uint16_t>(n)) == value) return n;
    return 0;
}

// Under body 2 the edit carries both Config -2 and Body 2.
EditFileStruct CEditPaneTree::MakeEdit(EditOperation lineType, int section, int action) const
{
    EditFileStruct edit;
    edit.LineType = lineType;
    edit.Section = section;
    edit.EditAction = action;
    edit.Config = GetCurrentConfig();
    edit.Body = GetCurrentBody();
    edit.Leg = GetCurrentLeg();
    return edit;
}
