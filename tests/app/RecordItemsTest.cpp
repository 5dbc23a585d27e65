// Every described record kind: the edit grid, the record form, the bulk modify
// catalogue and the input check agree with the kind's one item table.
#include "app/ModelDocument.h"
#include "records/RecordKinds.h"
#include "edit/BulkModify.h"
#include "edit/EditGridModel.h"
#include "edit/EditGridViews.h"
#include "modelfile/FileCheck.h"
#include "modelfile/ModelFile.h"
#include "model/NumberText.h"
#include "modelfile/RecordItems.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

bool IsComment(const RecordItemDescription& item) { return item.keyword == std::string("/"); }

// A value the input check takes for an item (a list element alone).
std::string GoodValue(const RecordItemDescription& item, std::size_t position)
{
    switch (item.check) {
    case ItemCheck::IntegerRange: return std::to_string(item.high);
    case ItemCheck::Coordinate:
    case ItemCheck::Number: return std::to_string(position) + ".25";
    case ItemCheck::OneOf: return item.codes.back();
    case ItemCheck::Label: return "L" + std::to_string(position);
    default: return std::to_string(100 + position);
    }
}

// One line holding a value for every item (list elements joined), the comment last;
// and the value each item should show.
std::string FullLine(const RecordKindItems& kind, std::vector<std::string>& shown)
{
    std::string line;
    std::string pending; // the open list item's elements
    std::string pendingKey;
    const auto flush = [&] {
        if (!pendingKey.empty()) line += pendingKey + " = " + pending + "; ";
        pendingKey.clear();
        pending.clear();
    };
    for (std::size_t i = 0; i < kind.items.size(); ++i) {
        const RecordItemDescription& item = kind.items[i];
        shown.push_back(IsComment(item) ? "see / note" : GoodValue(item, i));
        if (IsComment(item)) continue;
        if (item.element <= 1) flush();
        if (item.element == 0) {
            line += std::string(item.keyword) + " = " + shown.back() + "; ";
        } else {
            pendingKey = item.keyword;
            pending += (item.element > 1 ? "," : "") + shown.back();
        }
    }
    flush();
    return line + "/ see / note";
}

} // namespace

TEST(RecordItems, EveryDescribedKindsGridFormBulkRowsAndInputCheckFollowItsItems)
{
    ASSERT_FALSE(DescribedRecordKinds().empty());
    for (const RecordKindItems& kind : DescribedRecordKinds()) {
        SCOPED_TRACE(kind.section);
        const RecordKind* recordKind = RecordKindOfSection(kind.section);
        ASSERT_NE(recordKind, nullptr);
        EXPECT_EQ(EditTypeOfSection(kind.section), kind.editType);

        // The grid's columns, the form's fields and the bulk rows, each in item order.
        const EditGridView& view = EditGridViewOf(kind.editType);
        const RecordFormSpec form = recordKind->Form();
        const std::vector<FieldInfoStruct> rows = BuildFieldCatalogue(kind.section, nullptr, {});
        std::size_t column = 0, field = 0, row = 0;
        for (const RecordItemDescription& item : kind.items) {
            SCOPED_TRACE(std::string(item.keyword) + " " + std::to_string(item.element));
            if (item.columnTitle) {
                ASSERT_LT(column, view.Columns.size());
                EXPECT_STREQ(view.Columns[column].Title, item.columnTitle);
                EXPECT_EQ(view.Columns[column].DefaultWidth, item.columnWidth);
                EXPECT_STREQ(view.Columns[column].WidthKey, item.widthKey);
                ++column;
            }
            if (item.field != ItemField::None) {
                ASSERT_LT(field, form.fields.size());
                EXPECT_EQ(form.fields[field].key, item.keyword);
                EXPECT_EQ(form.fields[field].element, item.element);
                if (!IsComment(item)) EXPECT_EQ(form.fields[field].label, item.fieldLabel);
                EXPECT_EQ(form.fields[field].hint, item.hint);
                ++field;
            }
            if (item.group) {
                ASSERT_LT(row, rows.size());
                EXPECT_EQ(rows[row].Key, item.keyword);
                EXPECT_EQ(rows[row].KeyIndex, item.element);
                EXPECT_EQ(rows[row].Label, item.rowLabel);
                EXPECT_EQ(rows[row].Group, item.group);
                ++row;
            }
        }
        EXPECT_EQ(column, view.Columns.size());
        EXPECT_EQ(field, form.fields.size());
        EXPECT_EQ(row, rows.size());

        // A line with every item passes the input check and shows each value in its column.
        std::vector<std::string> shown;
        const std::string line = FullLine(kind, shown);
        EXPECT_EQ(WrittenLineRefusal(line, "", kind.section), "") << line;
        ScopedFakeServices services;
        CModelDocument doc;
        ASSERT_TRUE(doc.File().LoadBytes("QUARB Input File - Version 9\r\n"
                                         "General Info = Items; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
                                         "Body = B;\r\n" +
                                             line + "\r\n",
                                         "items.quarb"))
            << ::testing::PrintToString(services.messages.Texts());
        CEditGridModel grid;
        grid.SetDocument(&doc);
        grid.SetEditGridData(0, 1, 0, kind.section);
        ASSERT_EQ(grid.Rows(), 1);
        column = 0;
        for (std::size_t i = 0; i < kind.items.size(); ++i) {
            if (!kind.items[i].columnTitle) continue;
            EXPECT_EQ(grid.GetGridCell(0, static_cast<int>(++column)), shown[i]) << kind.items[i].keyword;
        }

        // Each tested item refuses what its description refuses, with its message.
        for (const RecordItemDescription& item : kind.items) {
            if (item.element > 1) continue;
            const std::string head = std::string(item.keyword) + " = ";
            const auto refusal = [&](const std::string& value) {
                return WrittenLineRefusal(head + value + ";", "", kind.section);
            };
            switch (item.check) {
            case ItemCheck::IntegerRange:
                EXPECT_NE(refusal(std::to_string(item.high + 1)).find(item.rangeMessage), std::string::npos);
                EXPECT_NE(refusal(std::to_string(item.low - 1)).find(item.rangeMessage), std::string::npos);
                EXPECT_NE(refusal("x").find(item.integerMessage), std::string::npos);
                break;
            case ItemCheck::Coordinate:
                EXPECT_NE(refusal("x").find(item.integerMessage), std::string::npos);
                EXPECT_NE(refusal("2e6"), "");
                break;
            case ItemCheck::JointPair: EXPECT_NE(refusal("1,65001"), ""); break;
            case ItemCheck::Number: EXPECT_NE(refusal("x").find(item.integerMessage), std::string::npos); break;
            case ItemCheck::Label:
                EXPECT_NE(refusal(std::string(static_cast<std::size_t>(item.maxChars) + 1, 'L')).find(item.integerMessage),
                          std::string::npos);
                break;
            case ItemCheck::OneOf:
                EXPECT_NE(refusal("Bogus").find(item.integerMessage), std::string::npos);
                for (const char* code : item.codes) EXPECT_EQ(refusal(ToUpper(code)), "") << code;
                break;
            case ItemCheck::None: break;
            }
        }
        // An item the kind does not describe is refused.
        const std::string first = std::string(kind.items[0].keyword) + " = " + shown[0] + "; ";
        EXPECT_NE(WrittenLineRefusal(first + "Bogus = 1;", "", kind.section).find("Invalid field descriptor"),
                  std::string::npos);
    }
}
