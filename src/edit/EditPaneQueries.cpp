/*
 * Answers other windows' questions about the pane's selection and turns their requests into edits.
 * A pick in the main view is followed back to the body whose input line defines it; the matching
 * tree node and grid rows are then selected through the navigation callbacks. ApplyRows and,
 * except for leg records, SetProperties write a section out whole in file order, with new lines
 * for the selected rows, as one edit. Those lines are read from the grid, so it must be showing
 * the section being written. Changes asked for in a section they do not fit return without an
 * edit.
 */
#include "edit/EditPaneQueries.h"

#include "app/Application.h"
#include "app/ModelDocument.h"
#include "records/RecordKinds.h"
#include "edit/EditGridModel.h"
#include "edit/EditPaneTree.h"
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
#include <set>

namespace {

// ---- the defining body of a picked item

enum class PickedKind { Joint, Member, MemberGroup };

// A positive body number decides; otherwise the configuration names its body. Null if the
// configuration is unknown.
CConfig* StartBody(CModelData& model, const ModelItemRefStruct& ref)
{
    if (ref.Body > 0) return model.GetBody(ref.Body);
    CComponentConfiguration* configuration = model.GetComponentConfiguration(ref.Config);
    return configuration ? model.FindBody(configuration->BODY) : nullptr;
}

// Starts at the picked body and follows RecoverBody until the item is found with an input line and
// a body number other than 0. On success ref is changed to that item and body; on failure it stays
// as it came.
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
            // The joint is looked up again by label, since the picked object may belong to a
            // different body from the one now searched. A body that lacks the label ends the
            // search.
            CJoint* joint = body->GetJoint(picked->Joint);
            if (!joint) return false;
            CJoint* source = body->GetGeneratingJoint(joint);
            if (!source) return false;
            if (!source->SourceLine.empty() && source->BodyNumber != 0) {
                ref.Item = source;
                ref.Body = body->BodyNumber;
                return true;
            }
        } else {
            // For member groups too the item passed in is read as a CMember, so callers must pass
            // the picked member.
            const auto* picked = static_cast<const CMember*>(ref.Item);
            if (kind == PickedKind::Member) {
                // Label and both end joints are needed to find the same member in another body.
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
                CMemberGroup* group = body->FindMemberGroup(picked->Member);
                if (!group) return false;
                if (!group->SourceLine.empty() && group->BodyNumber != 0) {
                    // The item changes its type here: a CMember came in, a CMemberGroup goes out.
                    // Code that casts ref.Item afterwards has to allow for that.
                    ref.Item = group;
                    ref.Body = group->BodyNumber;
                    return true;
                }
            }
        }
        // The item is here but has no input line of its own, so the body this one recovers from is
        // tried. When there is none, the loop ends and the result is false.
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

// Tree and grid are kept by reference and must outlive this object; the presenter declares them
// before its queries member for that reason.
CEditPaneQueries::CEditPaneQueries(CApplication& app, CEditPaneTree& tree, CEditGridModel& grid, Navigation navigation)
    : app_(app), tree_(tree), grid_(grid), navigation_(std::move(navigation))
{
}

// ---------------------------------------------------------------- IEditPaneSelection

int CEditPaneQueries::GetCurrentConfig() { return tree_.GetCurrentConfig(); }

int CEditPaneQueries::GetSection() { return tree_.GetCurrentSection(); }

StringList CEditPaneQueries::GetSelectedLines() { return tree_.SelectedLines(); }

int CEditPaneQueries::GetSelectedMemberCount() { return static_cast<int>(tree_.SelectedRows().size()); }

// ---------------------------------------------------------------- navigation

bool CEditPaneQueries::SelectInEditPane(int message, int config, const void* object)
{
    if (!object) return false;
    CModelData& model = app_.Document().Model();
    ModelItemRefStruct ref;
    ref.Item = object;
    // The sign tells the two apart: -3 means body 3, while 4 means configuration 4, whose body
    // StartBody looks up.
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
    // FindNode wants the exact text, so this format has to match the one the tree is built with.
    const int bodyNode = tree_.FindNode(Format("Body %d - %s", ref.Body, model.GetBodyName(static_cast<std::uint16_t>(ref.Body)).c_str()));
    if (bodyNode == 0) return false;
    const char* list = message == WM_EDIT_SELECTJOINT    ? "Joints"
                       : message == WM_EDIT_SELECTMEMBER ? "Members"
                                                         : "Member Groups";
    // The search stays under the body's node, because other bodies can have lists with the same
    // titles.
    int node = tree_.FindNode(list, bodyNode);
    if (node == 0) return false;
    // This test relies on the numbering: the three group messages must not lie below
    // WM_EDIT_SELECTCOMPRESSIONGROUP, and the joint and member messages must.
    if (message >= WM_EDIT_SELECTCOMPRESSIONGROUP) {
        const char* page = message == WM_EDIT_SELECTCOMPRESSIONGROUP ? "Compression"
                           : message == WM_EDIT_SELECTTENSIONGROUP   ? "Tension"
                                                                     : "Connections";
        node = tree_.FindNode(page, node);
        if (node == 0) return false;
    }
    // Selecting the node refills the grid, so this has to come before the search through its rows.
    if (navigation_.selectNode) navigation_.selectNode(node);
    std::vector<int> rows;
    if (message == WM_EDIT_SELECTJOINT) {
        // Joints are matched by the label in column 1, cut to 16 bits like the stored label.
        const std::uint16_t label = static_cast<const CJoint*>(ref.Item)->Joint;
        for (int r = 0; r < grid_.Rows(); ++r)
            if (static_cast<std::uint16_t>(ParseLeadingInt(grid_.GetGridCell(r, 1)) & 0xFFFF) == label) rows.push_back(r);
    } else {
        // Members and groups are matched by their whole input line, so identical lines are all
        // selected. The casts rely on FindSource having put an item of the matching type into ref.
        const std::string line = message == WM_EDIT_SELECTMEMBER
                                     ? static_cast<const CMember*>(ref.Item)->SourceLine.str()
                                     : static_cast<const CMemberGroup*>(ref.Item)->SourceLine;
        for (int r = 0; r < grid_.Rows(); ++r)
            if (tree_.RowKey(r) == line) rows.push_back(r);
    }
    // Called without a match as well, which clears the row selection; the node stays selected
    // although the result is false.
    if (navigation_.showRows) navigation_.showRows(rows);
    return !rows.empty();
}


// ---------------------------------------------------------------- the selection's edits

bool CEditPaneQueries::ApplyRows(EditOperation lineType, int section, int action,
                                   const std::function<StringList(int, const std::string&)>& row)
{
    // Copies unselected lines and puts whatever the callback returns in place of each selected
    // one. With A, B, C in the file, B selected and a callback returning B1 and B2, the edit holds
    // A, B1, B2, C; an empty list would remove B.
    EditFileStruct edit = tree_.MakeEdit(lineType, section, action);
    // In the file's order: a sort that is only shown leaves the file as it was.
    const std::vector<int> selected = grid_.FileRows(tree_.SelectedRows());
    // One index is enough because the selected file rows are expected in ascending order without
    // duplicates; a row out of order would hold up the ones after it.
    std::size_t next = 0;
    for (int f = 0; f < grid_.Rows(); ++f) {
        // Two numberings meet here: f counts rows in the file, r is where the same row is shown.
        // RowKey and the callback take r, while the edit records f.
        const int r = grid_.ShownRow(f);
        const std::string key = tree_.RowKey(r);
        const bool isSelected = next < selected.size() && selected[next] == f;
        if (!isSelected) {
            edit.Lines.push_back(key);
            continue;
        }
        ++next;
        // This is the row's place before the edit, not its index in edit.Lines, which shifts once
        // a row has given several lines.
        edit.SelectedRows.push_back(f);
        for (std::string& line : row(r, key)) edit.Lines.push_back(std::move(line));
    }
    return app_.ApplyEdit(edit);
}


// ---------------------------------------------------------------- requests

StringList CEditPaneQueries::GetSelectedMemberGroups()
{
    if (!IsMemberGroupSection(tree_.GetCurrentSection())) return {};
    return tree_.SelectedLines();
}

StringList CEditPaneQueries::GetSelectedJoints()
{
    if (tree_.GetCurrentSection() != kSectionJoint) return {};
    return tree_.SelectedLines();
}

void CEditPaneQueries::SetLimitList(LimitListRequest request, int n)
{
    // The request works on selected member groups only; in other sections, or with no row
    // selected, it is dropped.
    if (tree_.SelectedRows().empty() || !IsMemberGroupSection(tree_.GetCurrentSection())) return;
    ApplyLimitListRequest(app_, tree_.GetCurrentBody(), tree_.SelectedLines(), request, n);
}

std::string CEditPaneQueries::GetSelectedMemberInfo()
{
    // Needs exactly one selected row in section 15, the section that the design functions below
    // write; otherwise the text is empty.
    if (tree_.SelectedRows().size() != 1 || tree_.GetCurrentSection() != 15) return std::string();
    return tree_.RowKey(tree_.SelectedRows().front());
}

void CEditPaneQueries::SetDesignMemberGroup(const DesignedMemberGroup& design)
{
    if (tree_.SelectedRows().empty() || tree_.GetCurrentSection() != 15) return;
    CModelData& model = app_.Document().Model();
    ApplyRows(EditOperation::MemberGroupsGeneral, 15, 2, [&](int, const std::string& line) {
        // The group is recognised by its complete line. If the line has changed since the design
        // read it, nothing matches and the row is written back as it is.
        if (line != design.GroupLine) return StringList{line};
        const int mtype = ParseLeadingInt(GetRecordValue(line, "MTYPE"));
        // These types take section and material through a redundant label, so the one that stands
        // for both is looked up. If there is none, the line stays unchanged.
        if (mtype >= 10 && mtype <= 12) {
            const std::string label =
                model.FindRedundantLabel(design.Section, static_cast<std::uint16_t>(design.Material & 0xFFFF));
            if (label.empty()) return StringList{line};
            return StringList{ReplaceRecordField(line, "REDUNDANT", "Redundant", label)};
        }
        // The second replacement works on the result of the first, so both values end up in one
        // line.
        const std::string withSection = ReplaceRecordField(line, "SECTION", "Section", design.Section);
        return StringList{ReplaceRecordField(withSection, "MAT", "Mat", Format("%d", design.Material))};
    });
}

void CEditPaneQueries::SetDesignMemberGroups(const std::vector<DesignedMemberGroup>& designs)
{
    if (tree_.SelectedRows().empty() || tree_.GetCurrentSection() != 15) return;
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
            // The replacement number is used from here on, in the redundant lookup as well as in
            // the Mat field.
            materialNumber = 1;
        }
        // The record is rebuilt item by item, so its fields keep their order and only the designed
        // values change.
        StringList items;
        SplitRecord(line, items);
        std::string rebuilt;
        bool section = false;
        bool material = false;
        // Puts a space between items and a semicolon after each: A and B give "A; B;".
        const auto append = [&](const std::string& item) { rebuilt += (rebuilt.empty() ? "" : " ") + item + ";"; };
        for (const std::string& item : items) {
            std::string keyword;
            std::string value;
            SplitKeyValue(item, keyword, value);
            // Only the comparison uses upper case; fields that are not replaced are written back
            // from item, with their own spelling.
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
                // A redundant label covers both values, so neither Section nor Mat may be added at
                // the end.
                section = material = true;
            } else {
                append(item);
            }
        }
        // Fields the line did not have are added after the others: a record with Mat but no
        // Section keeps Mat in its place and gets Section last.
        if (!section) append("Section = " + design->Section);
        if (!material) append(Format("Mat = %d", materialNumber));
        const std::string comment = Trim(RecordComment(line));
        // The comment follows the last field, since anything written after the slash would belong
        // to it.
        if (!comment.empty()) rebuilt += " /" + comment;
        return StringList{rebuilt};
    });
}

void CEditPaneQueries::SetProperties(const StringList& lines)
{
    if (!tree_.Node(tree_.SelectedNode())) return;
    const RecordKind* kind = RecordKindOfSection(tree_.GetCurrentSection());
    if (!kind || kind->Modify == EditOperation::None) return;
    EditFileStruct edit = tree_.MakeEdit(kind->Modify, kind->StoreSection, 2);
    // Leg lines are handed over as given, without merging them into the grid's rows. The edit
    // names the selected legs by their row keys instead.
    if (kind->Block == RecordBlock::Leg) {
        edit.Lines = lines;
        for (int row : tree_.SelectedRows()) edit.SelectedLegs.push_back(tree_.RowKey(row));
        app_.ApplyEdit(edit);
        return;
    }
    // Each selected row takes the next line (selected rows as shown, top to
    // bottom); with fewer lines than rows the rest keep theirs, and lines beyond
    // the rows are not used. The section is written in the file's order: a sort
    // that is only shown leaves the file as it was.
    std::vector<const std::string*> lineOfFileRow(static_cast<std::size_t>(std::max(0, grid_.Rows())), nullptr);
    std::size_t given = 0;
    for (int r : tree_.SelectedRows()) {
        if (given >= lines.size()) break;
        const int f = grid_.FileRow(r);
        // A shown row without a place in the file is passed over before a line is taken, so the
        // next row gets that line.
        if (f < 0 || f >= grid_.Rows()) continue;
        lineOfFileRow[static_cast<std::size_t>(f)] = &lines[given++];
    }
    // Say the file holds A, B, C, shown as C, B, A, and the first shown row is selected. Its new
    // line X belongs to file row 2, so A, B, X is written.
    for (int f = 0; f < grid_.Rows(); ++f) {
        const std::string* line = lineOfFileRow[static_cast<std::size_t>(f)];
        edit.Lines.push_back(line ? *line : tree_.RowKey(grid_.ShownRow(f)));
    }
    app_.ApplyEdit(edit);
}

// ---------------------------------------------------------------- the main view's questions

bool CEditPaneQueries::GetEditCurrentConfig(int& config)
{
    // The result is true even when the configuration is 0; callers have to look at the value.
    config = tree_.GetCurrentConfig();
    return true;
}

bool CEditPaneQueries::GetEditCurrentLoadCase(int& loadCase)
{
    loadCase = tree_.GetCurrentLoadCase();
    return true;
}

bool CEditPaneQueries::GetMatchJoints(std::vector<std::uint16_t>& joints)
{
    // A section without a record kind names no joints: the list stays as it was, and the result is
    // still true.
    const RecordKind* kind = RecordKindOfSection(tree_.GetCurrentSection());
    if (!kind) return true;
    for (const std::string& line : tree_.SelectedLines())
        for (const RecordJointRead& read : kind->Joints)
            for (int e = read.First; e <= read.Last; ++e) {
                // Each key is read once for every number from First to Last, and empty values are
                // skipped. Joints are added to the caller's list, and one that occurs twice is
                // added twice.
                const std::string value = GetKeyValue(read.Key, line, e, "");
                if (!value.empty()) joints.push_back(StringToUShort(value));
            }
    return true;
}

bool CEditPaneQueries::GetMatchMembers(StringList& members)
{
    const RecordKind* kind = RecordKindOfSection(tree_.GetCurrentSection());
    // Null both for an unknown section and for a kind whose records name no member; the list is
    // then left alone.
    const char* key = kind ? kind->MemberKey : nullptr;
    if (!key) return true;
    for (const std::string& line : tree_.SelectedLines()) {
        const std::string value = GetKeyValue(key, line, 0, "");
        if (!value.empty()) members.push_back(value);
    }
    return true;
}

bool CEditPaneQueries::GetSelectedWindPanels(StringList& lines)
{
    // Replaces the caller's list rather than adding to it, and leaves it untouched in other
    // sections.
    if (tree_.GetCurrentSection() == kSectionWindPanel) lines = tree_.SelectedLines();
    return true;
}
