// The table of record kinds against every reader of it: each row's node, grid
// view, commands and record dialog find that row again, so a kind added in one
// place only (a grid view no node selects, a form no dialog opens, a node text
// another kind answers) fails here.
#include "records/RecordKinds.h"
#include "records/RecordTables.h"
#include "records/RecordDialog.h"
#include "edit/BulkModify.h"
#include "edit/EditCommands.h"
#include "edit/EditGridModel.h"
#include "edit/EditGridViews.h"
#include "edit/EditPanePresenter.h"
#include "model/NumberText.h"
#include "modelfile/RecordItems.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

class RecordKindRows : public ::testing::TestWithParam<const RecordKind*> {};

TEST_P(RecordKindRows, NodeSectionAndViewRoundTrip)
{
    const RecordKind& kind = *GetParam();
    if (kind.Place == RecordKindPlace::None) {
        // A dialog no node opens: nothing in the tree or the grid names it.
        EXPECT_EQ(kind.Section, 0);
        EXPECT_EQ(kind.EditType, 0);
        EXPECT_EQ(kind.NodeText, nullptr);
        EXPECT_EQ(kind.NodePrefix, nullptr);
        EXPECT_EQ(kind.GridRows, RecordGridRows::None);
        EXPECT_EQ(kind.LineEditor, RecordLineEditor::None);
        return;
    }
    ASSERT_GT(kind.Section, 0);
    EXPECT_EQ(RecordKindOfSection(kind.Section), &kind);
    // The node's text, in any case, selects the kind's Section; Edit compares it exactly.
    ASSERT_TRUE(kind.NodeText || kind.NodePrefix);
    const std::string text = kind.NodeText ? kind.NodeText : std::string(kind.NodePrefix) + " 2 - Top";
    EXPECT_EQ(RecordKindOfNode(text), &kind) << text;
    EXPECT_EQ(RecordKindOfNode(ToUpper(text)), &kind) << text;
    EXPECT_EQ(CEditPanePresenter::SectionOfNodeText(text), kind.Section) << text;
    EXPECT_EQ(EditOperationOfNode(text), kind.Edit) << text;
    if (kind.NodePrefix) {
        EXPECT_EQ(RecordKindOfNode(std::string(kind.NodePrefix) + " 7"), &kind);
    }
    // The grid view exists, is this kind's and comes back to its Section.
    ASSERT_GT(kind.EditType, 0);
    ASSERT_LT(kind.EditType, kEditGridViewCount);
    EXPECT_EQ(EditGridViewOf(kind.EditType).EditType, kind.EditType);
    EXPECT_FALSE(EditGridViewOf(kind.EditType).Columns.empty());
    EXPECT_EQ(RecordKindOfEditType(kind.EditType), &kind);
    EXPECT_EQ(EditTypeOfSection(kind.Section), kind.EditType);
    EXPECT_EQ(SectionOfEditType(kind.EditType), kind.Section);
    // The view's rows come from the builder the row names: the item table's cells
    // for a kind whose lines are described and whose cells are not its own code.
    EXPECT_NE(kind.GridRows, RecordGridRows::None);
    EXPECT_TRUE(CEditGridModel::BuildsRows(kind.GridRows)) << static_cast<int>(kind.GridRows);
    const RecordKindItems* items = DescribedItemsOfSection(kind.LineKind);
    EXPECT_EQ(kind.GridRows == RecordGridRows::Described, items && !items->ownCellsAndForm);
    // Bulk modify offers rows for a kind whose lines it rewrites with the editor the
    // row names, or for the legs, whose rows become leg property lines.
    const bool bulkRows = !BuildFieldCatalogue(kind.Section, nullptr, {}).empty();
    EXPECT_EQ(bulkRows, HasBulkModifyCatalogue(kind.Section));
    EXPECT_EQ(bulkRows, kind.LineEditor != RecordLineEditor::None || kind.Block == RecordBlock::Leg);
    if (kind.LineEditor != RecordLineEditor::None) {
        EXPECT_TRUE(EditsRecordLines(kind.LineEditor)) << static_cast<int>(kind.LineEditor);
        // A described kind's lines; the member group pages rewrite the group's line.
        EXPECT_NE(items, nullptr);
        EXPECT_EQ(kind.LineEditor, RecordKindOfSection(kind.StoreSection)->LineEditor);
    }
    // The commands read the row.
    EXPECT_EQ(AddOperationOf(kind.Section), kind.Add);
    EXPECT_EQ(DeleteOperationOf(kind.Section), kind.Remove);
    EXPECT_EQ(PasteOperationOf(kind.Section), kind.Paste);
    EXPECT_EQ(SortOperationOf(kind.Section), kind.Sort);
    EXPECT_EQ(IsClipboardSection(kind.Section), kind.Clipboard);
    if (kind.Clipboard) {
        // What is copied may be pasted back and deleted.
        EXPECT_NE(kind.Remove, EditOperation::None);
        EXPECT_TRUE(IsPastedKind(kind.Section, kind.LineKind, true));
        EXPECT_EQ(kind.Paste == EditOperation::None, kind.Add == EditOperation::None);
    }
    // A store names a Section whose kind has the same stores.
    const RecordKind* store = RecordKindOfSection(kind.StoreSection);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Remove, kind.Remove);
    EXPECT_EQ(store->Modify, kind.Modify);
}

TEST_P(RecordKindRows, DialogShowsTheKindsFormAndCaptions)
{
    ScopedFakeServices services;
    const RecordKind& kind = *GetParam();
    if (!kind.EditCaption) {
        // Not on the host: its dialog registers with the opener.
        EXPECT_EQ(kind.Form, nullptr);
        EXPECT_EQ(FindRecordDialogKind(static_cast<int>(kind.Edit)), nullptr);
        return;
    }
    ASSERT_NE(kind.AddCaption, nullptr);
    for (const auto& [code, edit] : {std::pair{kind.Edit, true}, std::pair{kind.Add, false}}) {
        if (code == EditOperation::None) continue;
        const RecordKind* found = FindRecordDialogKind(static_cast<int>(code));
        ASSERT_NE(found, nullptr) << kind.Name;
        EXPECT_EQ(found->Form, kind.Form) << kind.Name;
        CRecordDialogPresenter host(static_cast<int>(code), edit, {});
        EXPECT_EQ(host.Caption(), edit ? kind.EditCaption : kind.AddCaption);
        EXPECT_EQ(host.HasChild(), kind.Form != nullptr);
        EXPECT_EQ(host.ShowsInsert(), !edit && kind.Form && kind.InsertWhenAdding);
    }
    if (!kind.Form) return;
    // The form builds, edits with the kind's own code, and a record line's
    // table is among the record form's tables (whose test needs its examples).
    const RecordFormSpec form = kind.Form();
    EXPECT_FALSE(form.fields.empty()) << kind.Name;
    if (form.operation != EditOperation::None) {
        EXPECT_EQ(form.operation, kind.Edit) << kind.Name;
    }
    const auto& tables = RecordTables();
    const auto listed = std::count_if(tables.begin(), tables.end(),
                                      [&](const RecordTable& table) { return table.fieldSpec == kind.Form; });
    EXPECT_EQ(listed, kind.LineRecord ? 1 : 0) << kind.Name;
}

std::vector<const RecordKind*> AllRows()
{
    std::vector<const RecordKind*> rows;
    for (const RecordKind& kind : RecordKinds()) rows.push_back(&kind);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, RecordKindRows, ::testing::ValuesIn(AllRows()),
                         [](const ::testing::TestParamInfo<const RecordKind*>& info) { return info.param->Name; });

TEST(RecordKinds, EveryViewNodeAndDialogCodeBelongsToOneKind)
{
    std::set<std::string> names;
    std::map<int, int> views;
    std::map<std::string, int> texts;
    for (const RecordKind& kind : RecordKinds()) {
        EXPECT_TRUE(names.insert(kind.Name).second) << "two rows named " << kind.Name;
        if (kind.EditType > 0) ++views[kind.EditType];
        if (kind.NodeText) ++texts[ToUpper(kind.NodeText)];
    }
    // Every grid view but view 0 is selected by exactly one kind's node.
    for (int view = 1; view < kEditGridViewCount; ++view) EXPECT_EQ(views[view], 1) << "view " << view;
    for (const auto& [text, count] : texts) EXPECT_EQ(count, 1) << text;
    // Every field table of a record line is a kind's form.
    for (const RecordTable& table : RecordTables())
        EXPECT_TRUE(std::any_of(RecordKinds().begin(), RecordKinds().end(),
                                [&](const RecordKind& kind) { return kind.Form == table.fieldSpec; }))
            << table.name;
    // The texts no node shows answer nothing.
    EXPECT_EQ(RecordKindOfNode("Nothing"), nullptr);
    EXPECT_EQ(RecordKindOfSection(0), nullptr);
    EXPECT_EQ(RecordKindOfDialog(0), nullptr);
}

} // namespace
