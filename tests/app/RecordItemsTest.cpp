// Every described record kind: the edit grid, the record form, the bulk modify
// catalogue and the input check agree with the kind's one item table.
#include "app/ModelDocument.h"
#include "records/RecordKinds.h"
#include "edit/BulkModify.h"
#include "edit/EditGridModel.h"
#include "edit/EditGridViews.h"
#include "modelfile/FileCheck.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LadderPlatformRecords.h"
#include "modelfile/LineKinds.h"
#include "modelfile/LoadCaseRecord.h"
#include "modelfile/LoadRecords.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/PlateRecord.h"
#include "modelfile/SupportRecord.h"
#include "modelfile/WindRecords.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/ModelFile.h"
#include "modelfile/RecordFieldEditors.h"
#include "model/NumberText.h"
#include "model/SectionV9.h"
#include "modelfile/RecordItems.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// The std::string on the right makes this a comparison of characters. Two plain C strings compared
// with == would compare addresses, which can differ for equal text. The helpers below build a
// std::string around one keyword for the same reason.
bool IsComment(const RecordItemDescription& item) { return item.keyword == std::string("/"); }

// A value the input check takes for an item (a list element alone).
std::string GoodValue(const RecordItemDescription& item, std::size_t position)
{
    // An item without a check of its own but with a list of codes still gets one of its codes, so
    // that the grid and the form see a value they know: codes N and Y give "Y". This test must
    // come before the switch, because ItemCheck::None has no case there and would otherwise get
    // the default number.
    if (item.check == ItemCheck::None && !item.codes.empty()) return item.codes.back();
    switch (item.check) {
    // The upper end of the range is itself accepted, so this also probes the bound from the
    // inside: a range of 1 to 65000 gives "65000". The refusal tests further down try high + 1 and
    // low - 1 from the outside.
    case ItemCheck::IntegerRange: return std::to_string(item.high);
    case ItemCheck::Coordinate:
    case ItemCheck::Load:
    case ItemCheck::Weight:
    case ItemCheck::Number:
    // The position makes the number differ from item to item, so a value shown in a neighbouring
    // column is noticed: position 3 gives "3.25" and position 4 gives "4.25". The fraction shows
    // that the check takes more than integers, and the value is never negative, which the
    // NotNegative check needs.
    case ItemCheck::NotNegative: return std::to_string(position) + ".25";
    // One value that holds both joints, comma included. The second joint is at the highest number
    // the check takes; the refusal tests below use 65001 for the first one past it.
    case ItemCheck::JointTwo: return "1,65000";
    // Three flags in one value, each 0 or 1. The 0 in the middle keeps the text from reading the
    // same if the elements were shifted by one place.
    case ItemCheck::Flags: return "1,0,1";
    case ItemCheck::OneOf:
    // These two checks take a value from the codes alone, so an item described with one of them
    // must have at least one code: back() on an empty list is undefined behaviour.
    case ItemCheck::IntegerOf: return item.codes.back();
    // Three characters, each 0 or 1, which is the form the Digits check takes. The refusal tests
    // show the limits of it: "102", "1" and "x11" are refused.
    case ItemCheck::Digits: return "101";
    // The position keeps labels apart, as it does for the numbers: position 0 gives "L0" and
    // position 12 gives "L12". The text is short, so it stays within the maxChars of a label item
    // that allows at least that many characters.
    case ItemCheck::Label: return "L" + std::to_string(position);
    // Serves the checks without a case of their own, the joint lists among them, and the items
    // with neither check nor codes. The result is a plain integer of three digits for positions up
    // to 899, such as "102" for position 2, and so also a joint number within 1 to 65000.
    default: return std::to_string(100 + position);
    }
}

// Whether the item's keyword is also described whole (element 0): its value is that item's.
bool ElementOfWhole(const RecordKindItems& kind, const RecordItemDescription& item)
{
    // Element 0 stands for the whole keyword, so such an item is never an element of another one.
    // Without this early return an item of element 0 would find itself in the loop below and be
    // reported as its own part.
    if (item.element == 0) return false;
    // The whole item may stand before or after its elements in the table, so the search covers the
    // complete list and does not stop at the item's own position.
    for (const RecordItemDescription& other : kind.items)
        if (other.element == 0 && other.keyword == std::string(item.keyword)) return true;
    return false;
}

// Whether the item's keyword has elements shown in columns of their own (a pair,
// a joint list): its value is written from theirs.
bool ElementsShown(const RecordKindItems& kind, const RecordItemDescription& item)
{
    // An element counts only if it has a column title; elements that exist just for the form or
    // the bulk rows do not make the result true. The item passed in may itself be the match, so
    // for an element with a column of its own the answer is true.
    for (const RecordItemDescription& other : kind.items)
        if (other.element > 0 && other.columnTitle && other.keyword == std::string(item.keyword)) return true;
    return false;
}

// Whether an item stands again for a column of another view (an earlier row holds its test).
bool Repeated(const RecordKindItems& kind, std::size_t at)
{
    // Just the rows before the given one are searched, so the first row of a keyword and element
    // is never a repeat and later ones are. Both parts must agree: element 1 and element 2 of the
    // same keyword are different items, not a repetition.
    for (std::size_t i = 0; i < at; ++i)
        if (kind.items[i].keyword == std::string(kind.items[at].keyword) && kind.items[i].element == kind.items[at].element)
            return true;
    return false;
}

// One line holding a value for every item (list elements joined in element order, each
// keyword where it first appears), the comment last; and the value each item should show.
std::string FullLine(const RecordKindItems& kind, std::vector<std::string>& shown)
{
    // A vector of pairs and not a map, because the order of the keywords in the line must be the
    // order in which they were first met. A map would sort them by name, and the first keyword of
    // the line would no longer be that of the kind's first item.
    std::vector<std::pair<std::string, StringList>> values;
    // Finds the value list of a keyword or adds an empty one at the end. The result refers into
    // the vector, and adding another keyword can move the vector's storage, so the reference is
    // good only until the next call. The loop below takes a fresh one in each round and keeps
    // none.
    const auto valuesOf = [&values](const std::string& keyword) -> StringList& {
        for (auto& [key, elements] : values)
            if (key == keyword) return elements;
        values.emplace_back(keyword, StringList{});
        return values.back().second;
    };
    // The index is used three ways at once: as the place in the kind's items, as the position that
    // makes GoodValue's result distinct, and as the place in shown. Callers read shown[i] as the
    // expected cell of items[i].
    for (std::size_t i = 0; i < kind.items.size(); ++i) {
        const RecordItemDescription& item = kind.items[i];
        // The text for a comment item is provisional. It keeps the place in shown filled, and the
        // loop at the end of the function replaces it with the comment read back from the finished
        // line.
        const std::string value = IsComment(item) ? "see / note" : GoodValue(item, i);
        // Pushed before the skips below, so that shown gets exactly one entry per item, including
        // those that write nothing to the line. If a skipped item pushed nothing, the entries
        // after it would slide one place against the items. Where columnTexts is filled, it runs
        // parallel to codes: entry n is what the grid shows for code n, so codes must be at least
        // as long.
        shown.push_back(value);
        // A code the grid shows in its own words.
        for (std::size_t code = 0; code < item.columnTexts.size(); ++code)
            if (value == item.codes[code]) shown.back() = item.columnTexts[code];
        // Leaves each keyword with a single writer. A keyword described both whole and by element
        // is written from its elements if they have columns, and from the whole item if they have
        // none. Were both allowed through, the whole value would land in the list's first place
        // and overwrite or be overwritten by element 1. Items that are no part of the line, and
        // second rows of the same item, are passed over too.
        if (IsComment(item) || !item.lineItem || Repeated(kind, i) || (item.element == 0 && ElementsShown(kind, item)) ||
            (ElementOfWhole(kind, item) && !ElementsShown(kind, item)))
            continue;
        StringList& elements = valuesOf(item.keyword);
        // Elements count from 1 and list places from 0. An item of element 0 uses place 0 as well,
        // since its value is then the complete text after the equals sign. So element 0 gives 0,
        // element 1 gives 0 and element 3 gives 2.
        const auto at = static_cast<std::size_t>(std::max(item.element - 1, 0));
        // Elements need not come in ascending order or without gaps. Places not yet filled are
        // empty strings, and an empty element between commas is how a line leaves an element out.
        // Elements 1 and 3 with the values 101 and 103 are written as "101,,103".
        if (elements.size() <= at) elements.resize(at + 1);
        elements[at] = value;
    }
    std::string line;
    // Writes one item after another in the form "Key = a,b; ". A keyword of one value gets no
    // comma, because the comma is put before each element but the first.
    for (const auto& [key, elements] : values) {
        line += key + " = ";
        for (std::size_t n = 0; n < elements.size(); ++n) line += (n > 0 ? "," : "") + elements[n];
        line += "; ";
    }
    // A kind that refuses comment items takes one trailing comment without a "/" of its own;
    // its column shows the comment by the one comment rule.
    line += kind.reportsComments ? "/ see note" : "/ see / note";
    // Must follow the step that adds the comment, since RecordComment works on the finished line.
    // Every comment item of the kind gets the same expected text, also where a later view repeats
    // the comment column.
    for (std::size_t i = 0; i < kind.items.size(); ++i)
        if (IsComment(kind.items[i])) shown[i] = RecordComment(line);
    return line;
}

// The items of a record form field that every field table of these tests gives.
template <class Wanted>
void ExpectFieldAsWanted(const FieldSpec& got, const Wanted& want)
{
    // Any type with these members can be passed, which lets each test declare a small table type
    // of its own. The comparisons are EXPECT and not ASSERT, so one run reports every differing
    // member of the field. Source, items, codes and default text are not compared here; callers do
    // that where their table holds them.
    EXPECT_EQ(got.key, want.key);
    EXPECT_EQ(got.element, want.element);
    EXPECT_EQ(got.label, want.label);
    EXPECT_EQ(got.hint, want.hint);
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.rule.allowEmpty, want.rule.allowEmpty);
    EXPECT_EQ(got.rule.allowZero, want.rule.allowZero);
    EXPECT_EQ(got.rule.allowNegative, want.rule.allowNegative);
    // Bounds are compared exactly. A field without a limit holds an infinity, and an infinity
    // equals itself, so unlimited fields need no case of their own.
    EXPECT_EQ(got.rule.min, want.rule.min);
    EXPECT_EQ(got.rule.max, want.rule.max);
    EXPECT_EQ(got.rule.maxChars, want.rule.maxChars);
    EXPECT_EQ(got.flags, want.flags);
}

// Compares a kind's grid view, record form fields and bulk modify rows with the texts
// pinned in k, and, where k pins them, the input check's messages for its lines. A bulk
// row's key is compared in any case where keysInAnyCase (bulk modify matches keys so).
template <class PinnedKind>
void ExpectKindAsPinned(const PinnedKind& k, bool keysInAnyCase)
{
    // Adds the section number to each failure reported while this function runs. The callers loop
    // over several kinds, and without it a message would not tell which kind it belongs to.
    SCOPED_TRACE(k.section);
    const EditGridView& view = EditGridViewOf(k.editType);
    // The sizes are asserted before the loop indexes both lists with the same number. An ASSERT
    // that fails returns from this function only, not from the test that called it, so the
    // caller's loop still goes on to its next kind.
    ASSERT_EQ(view.Columns.size(), k.columns.size());
    // The four properties are packed into one tuple so that a single comparison covers a column.
    // Title and width key are turned into std::string first, which makes the comparison go by text
    // and not by address.
    for (std::size_t i = 0; i < k.columns.size(); ++i)
        EXPECT_EQ(std::make_tuple(std::string(view.Columns[i].Title), view.Columns[i].Width,
                                  std::string(view.Columns[i].WidthKey), view.Columns[i].Sort),
                  k.columns[i]);

    // The section pinned in k must belong to a record kind, because the result of the lookup is
    // used at once. The form is built here and kept as a local, so the references to its fields in
    // the loop stay valid.
    const RecordFormSpec form = RecordKindOfSection(k.section)->Form();
    ASSERT_EQ(form.fields.size(), k.fields.size());
    for (std::size_t i = 0; i < k.fields.size(); ++i) {
        const FieldSpec& got = form.fields[i];
        const auto& want = k.fields[i];
        SCOPED_TRACE(want.key + " " + std::to_string(want.element));
        ExpectFieldAsWanted(got, want);
        // Chosen at compile time for each table type: a table without a source member says that
        // each of its fields has the fixed source. The untaken branch is discarded only because
        // this is a template, where want has a dependent type; in an ordinary function the missing
        // member would be a compile error.
        if constexpr (requires { want.source; })
            EXPECT_EQ(got.source, want.source);
        else
            EXPECT_EQ(got.source, ChoiceSource::Fixed);
        EXPECT_EQ(got.items, want.items);
        EXPECT_EQ(got.codes, want.codes);
        // Works like the source above: a table that has no defaultText member expects an empty
        // default for each field. A table that does have one must state the default for each
        // field, the empty ones included.
        if constexpr (requires { want.defaultText; })
            EXPECT_EQ(got.defaultText, want.defaultText);
        else
            EXPECT_EQ(got.defaultText, "");
    }

    // Called without a model and with an empty list of materials, so the choices compared below
    // are those the catalogue has without any model data. A row that gets its choices from the
    // list would show more with a filled one.
    const std::vector<FieldInfoStruct> catalogue = BuildFieldCatalogue(k.section, nullptr, {});
    ASSERT_EQ(catalogue.size(), k.rows.size());
    for (std::size_t i = 0; i < k.rows.size(); ++i) {
        const FieldInfoStruct& f = catalogue[i];
        // A pinned row holds six texts in fixed order: group, label, key, element, choices and
        // help. It is copied because the key at place 2 may be changed to upper case just below,
        // and k is const.
        std::vector<std::string> want = k.rows[i];
        std::string key = f.Key;
        if (keysInAnyCase) {
            // Both sides are raised to upper case, never just one; a pinned "Inc" and a catalogue
            // key "INC" then agree. With keysInAnyCase false the spelling of the key must match
            // exactly.
            want[2] = ToUpper(want[2]);
            key = ToUpper(key);
        }
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas within the list would otherwise split it into several macro arguments. The
        // numeric key index is turned into text to fit in the same list as the others.
        EXPECT_EQ((std::vector<std::string>{f.Group, f.Label, key, std::to_string(f.KeyIndex), f.Choices, f.HelpText}),
                  want);
    }

    // Tables without a checks member skip this part at compile time. Those with it hold pairs of a
    // line and one message, where an empty message means that the line must pass without any.
    if constexpr (requires { k.checks; }) {
        for (const auto& [line, message] : k.checks) {
            // The last argument is the number the check puts in its messages, which is why the
            // expected text below begins with "Line #4 - ". It is a chosen number and has nothing
            // to do with a place in the table.
            const StringList errors = CheckModelFileLine(line, k.section, 4);
            // For a line that must pass, the errors found are printed with the failure, since an
            // empty list was expected and the list itself tells what was refused. The continue
            // keeps the pair of entries below from being asked of an accepted line.
            if (message.empty()) {
                EXPECT_TRUE(errors.empty()) << line << ": " << ::testing::PrintToString(errors);
                continue;
            }
            // The check returns two entries for each message, and the message text is the first of
            // them. Exactly two therefore means exactly one message: a second complaint about the
            // same line would make four and fail here. Being an ASSERT, it also guards the access
            // to errors[0].
            ASSERT_EQ(errors.size(), 2u) << line << ": " << ::testing::PrintToString(errors);
            EXPECT_EQ(errors[0], "Line #4 - " + message) << line;
        }
    }
}

} // namespace

TEST(RecordItems, EveryDescribedKindsGridFormBulkRowsAndInputCheckFollowItsItems)
{
    // Without this the test would pass on an empty list, because the loop would run no round and
    // so check nothing.
    ASSERT_FALSE(DescribedRecordKinds().empty());
    for (const RecordKindItems& kind : DescribedRecordKinds()) {
        SCOPED_TRACE(kind.section);
        const RecordKind* recordKind = RecordKindOfSection(kind.section);
        // A failure here ends the whole test and not just this kind, as the ASSERT stands directly
        // in the test body. The pointer is used further down to build the form of the kind's own
        // page.
        ASSERT_NE(recordKind, nullptr);
        // The mapping from section to grid view exists both in the kind's table and behind
        // EditTypeOfSection. The two must agree, since the code below uses the table's number to
        // fetch the view.
        EXPECT_EQ(EditTypeOfSection(kind.section), kind.editType);

        // The grid's columns, the form's fields and the bulk rows, each in item order.
        const std::vector<FieldInfoStruct> rows = BuildFieldCatalogue(kind.section, nullptr, {});
        // The bulk rows follow the kind's row order, which holds every item with a row once.
        const std::vector<const RecordItemDescription*> rowItems = BulkRowItems(kind);
        // A group name marks an item as having a bulk row; a null group means it has none.
        // Comparing the count with the row order catches an item that the order leaves out, or one
        // that it holds twice without losing another.
        EXPECT_EQ(rowItems.size(), static_cast<std::size_t>(std::count_if(
                                       kind.items.begin(), kind.items.end(),
                                       [](const RecordItemDescription& item) { return item.group != nullptr; })));
        // From here on one index walks through both lists, so a difference in length must stop the
        // test before an access past the end of the shorter one.
        ASSERT_EQ(rowItems.size(), rows.size());
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const RecordItemDescription& item = *rowItems[row];
            SCOPED_TRACE(std::string(item.keyword) + " " + std::to_string(item.element));
            EXPECT_EQ(rows[row].Key, item.keyword);
            EXPECT_EQ(rows[row].KeyIndex, item.element);
            EXPECT_EQ(rows[row].Label, item.rowLabel);
            EXPECT_EQ(rows[row].Group, item.group);
        }
        // Each view's columns, in item order.
        std::vector<int> views;
        // Gathers the numbers of the views that the items' columns belong to, each once and in the
        // order of first appearance. A kind spread over views 11 to 16 gives six numbers even
        // though many items share one view. Items without a column title belong to no view here.
        for (const RecordItemDescription& item : kind.items)
            if (item.columnTitle && std::find(views.begin(), views.end(), ColumnViewOf(kind, item)) == views.end())
                views.push_back(ColumnViewOf(kind, item));
        // Needs a kind with at least one column, as front() on an empty vector is undefined. It
        // also fixes a rule of the tables: the first item with a column belongs to the kind's main
        // view, and columns of further views come after it.
        EXPECT_EQ(views.front(), kind.editType);
        for (const int viewNumber : views) {
            SCOPED_TRACE(viewNumber);
            const EditGridView& view = EditGridViewOf(viewNumber);
            // Counts the columns matched so far in this one view. Since items of other views are
            // skipped without counting, the n-th item of this view is held against the n-th
            // column, whatever stands between them in the table.
            std::size_t column = 0;
            for (const RecordItemDescription& item : kind.items) {
                if (!item.columnTitle || ColumnViewOf(kind, item) != viewNumber) continue;
                SCOPED_TRACE(std::string(item.keyword) + " " + std::to_string(item.element));
                // Fails if the items describe more columns than the view has, and does so before
                // the index is used. The comparison after the loop covers the opposite case, a
                // view with columns that no item describes.
                ASSERT_LT(column, view.Columns.size());
                EXPECT_STREQ(view.Columns[column].Title.c_str(), item.columnTitle);
                EXPECT_EQ(view.Columns[column].Width, item.columnWidth);
                EXPECT_STREQ(view.Columns[column].WidthKey, item.widthKey);
                ++column;
            }
            EXPECT_EQ(column, view.Columns.size());
        }
        // Each page's fields, in the page's order (the items' unless the kind names one): the
        // page's fields that read an item of the line (a key beginning with "#" is the page's own
        // field). A page of a kind edited on several pages is the form of its grid view's kind;
        // one whose items have no field is its own code.
        for (const char* keyword : kind.fieldOrder)
            EXPECT_TRUE(std::any_of(kind.items.begin(), kind.items.end(), [keyword](const RecordItemDescription& item) {
                // A name in fieldOrder must belong to an item that has a form field. A misspelt
                // name, or one of an item without a field, finds none and is printed with the
                // failure.
                return item.field != ItemField::None && item.keyword == std::string(keyword);
            })) << keyword;
        for (const int page : views) {
            SCOPED_TRACE(page);
            // True as soon as one item of this page has a form field. Columns and fields of an
            // item share the view number from ColumnViewOf, so the page of a field is found the
            // same way as the view of a column.
            const bool described = std::any_of(kind.items.begin(), kind.items.end(), [&](const RecordItemDescription& item) {
                return item.field != ItemField::None && ColumnViewOf(kind, item) == page;
            });
            // A page without any described field has nothing to compare, but this is allowed only
            // for a kind that declares its cells and form to be its own code. For other kinds it
            // would mean that the table has lost its fields.
            if (!described) {
                EXPECT_TRUE(kind.ownCellsAndForm);
                continue;
            }
            // The kind's main page belongs to the record kind found by section at the top of the
            // loop. Further pages have record kinds of their own, which are found by the number of
            // their view.
            const RecordKind* pageKind = page == kind.editType ? recordKind : RecordKindOfEditType(page);
            ASSERT_NE(pageKind, nullptr);
            // Kept in a local that lives as long as the list below, because that list holds
            // pointers to the form's fields. Taking the addresses from a temporary form would
            // leave them dangling. The filter on the keys uses rfind with position 0, which looks
            // at the first character alone and so tests whether the key begins with "#".
            const RecordFormSpec form = pageKind->Form();
            std::vector<const FieldSpec*> fields;
            for (const FieldSpec& formField : form.fields)
                if (formField.key.rfind('#', 0) != 0) fields.push_back(&formField);
            // Counts along the filtered list while the loop goes through the items in the page's
            // order. A missing field fails at the ASSERT inside the loop, and a surplus one at the
            // comparison after it.
            std::size_t field = 0;
            for (const RecordItemDescription* item : FieldItems(kind, page)) {
                SCOPED_TRACE(std::string(item->keyword) + " " + std::to_string(item->element));
                ASSERT_LT(field, fields.size());
                EXPECT_EQ(fields[field]->key, item->keyword);
                EXPECT_EQ(fields[field]->element, item->element);
                // A comment item's label is not held against fieldLabel. Its key, element and hint
                // are compared as for any other item, so a comment field in the wrong place is
                // still noticed.
                if (!IsComment(*item)) {
                    EXPECT_EQ(fields[field]->label, item->fieldLabel);
                }
                EXPECT_EQ(fields[field]->hint, item->hint);
                ++field;
            }
            EXPECT_EQ(field, fields.size());
        }

        // A kind whose input check is its own code (its items on several lines) claims a
        // test only for an item alone on its own line, which that line's check gives.
        if (kind.ownCheck) {
            // A kind with its own input check is expected to have its own cells and form as well.
            // The reverse is not asked for: a kind may have its own cells and form and still use
            // the common check.
            EXPECT_TRUE(kind.ownCellsAndForm);
            // Each item of a line names it: the kind's own line or one of its block (written
            // indented), a line of its own (the repeated comment aside).
            std::vector<std::pair<int, std::string>> lineKinds;
            // Each round adds the line kind it found to lineKinds and compares it with those
            // already there. The order of the items therefore does not matter for finding two that
            // claim the same line.
            for (const RecordItemDescription& item : kind.items) {
                SCOPED_TRACE(std::string(item.keyword) + " " + std::to_string(item.element));
                // The two marks must say the same: an item is part of the file exactly if it names
                // the keyword of its line.
                EXPECT_EQ(item.lineItem, item.lineKeyword != nullptr);
                // An item without a line keyword has no line that could be tested, so it may not
                // claim a check or a range message. The remaining steps build a line from the
                // keyword and need it to be non-null.
                if (!item.lineKeyword) {
                    EXPECT_EQ(item.check, ItemCheck::None);
                    EXPECT_EQ(item.rangeMessage, nullptr);
                    continue;
                }
                const std::string line = std::string(item.lineKeyword) + " = 1";
                // The line is first tried with two leading spaces, the form in which lines of a
                // block are written. If the classifier gives a number from kSectionLegFirst to
                // kSectionLegLast, both included, it is a line of the block; anything else means
                // it has to be the line that opens the record.
                int lineKind = ClassifyLine("  " + line);
                if (lineKind < kSectionLegFirst || lineKind > kSectionLegLast) {
                    // Second try without the indentation. The result replaces the first one, as
                    // the comparisons after this branch need the number that fits the line in its
                    // proper form.
                    lineKind = ClassifyLine(line);
                    EXPECT_EQ(lineKind, kind.section) << line;
                    // The label line's test: the label alone on its line, within its length.
                    EXPECT_EQ(item.check, ItemCheck::LineLabel);
                    // Asserted because the text is searched for in the messages below, and
                    // building a search from a null pointer is undefined.
                    ASSERT_NE(item.integerMessage, nullptr);
                    // Turns the list of errors into one text: the first message, or an empty
                    // string if the line is accepted. This lets the loops below test both outcomes
                    // with one call. No line number is passed, so the check uses its own default.
                    const auto refusal = [&](const std::string& value) {
                        const StringList errors = CheckModelFileLine(std::string(item.lineKeyword) + " = " + value, lineKind);
                        return errors.empty() ? std::string() : errors[0];
                    };
                    // Four ways for a label to be refused: one character too many, more text after
                    // a semicolon, a slash within it, and nothing before the semicolon. With
                    // maxChars 15 the first is a run of 16 letters. All must give the same
                    // message, the item's integerMessage.
                    for (const std::string& refused : {std::string(static_cast<std::size_t>(item.maxChars) + 1, 'L'),
                                                       std::string("L;X"), std::string("L/X"), std::string(";")})
                        EXPECT_NE(refusal(refused).find(item.integerMessage), std::string::npos) << refused;
                    // The counterpart to the refusals: a label of exactly maxChars characters
                    // passes, and the one semicolon that ends it does not count towards the
                    // length. The plain "L" shows that the semicolon may be left out.
                    for (const std::string& taken : {std::string(static_cast<std::size_t>(item.maxChars), 'L') + ";",
                                                     std::string("L")})
                        EXPECT_EQ(refusal(taken), "") << taken;
                    // Only a line of its own keyword: one starting the same is another line.
                    EXPECT_TRUE(CheckModelFileLine(std::string(item.lineKeyword) + "X = L;X", lineKind).empty());
                } else {
                    // An item on a line of the block other than the label line may not carry this
                    // message, since the test made here for such items is on the size of a number,
                    // not on its form.
                    EXPECT_EQ(item.integerMessage, nullptr);
                }
                // The lookup by keyword and the classification of a complete line are two routes
                // to the same number. If they differed, a change made under a keyword could be
                // written as a line that is then read as another kind.
                EXPECT_EQ(LegBlockLineKind(item.lineKeyword), lineKind) << line;
                // A tested sub-line item is a bound that its line's check applies to the line's value.
                if (item.check != ItemCheck::None && item.check != ItemCheck::LineLabel) {
                    // Weight is the one check allowed on such a line. The value 2e6 used below
                    // lies beyond the bound, and the message must name the item through its
                    // rangeMessage, which is why that pointer is asserted first.
                    EXPECT_EQ(item.check, ItemCheck::Weight);
                    ASSERT_NE(item.rangeMessage, nullptr);
                    const StringList errors = CheckModelFileLine("  " + std::string(item.lineKeyword) + " = 2e6", lineKind);
                    ASSERT_FALSE(errors.empty()) << line;
                    EXPECT_NE(errors[0].find(std::string("Invalid ") + item.rangeMessage + " data - beyond"),
                              std::string::npos)
                        << errors[0];
                }
                // Keyword and element together identify the item, for example "Key#2". The loop
                // below lets two rows share a line kind only if this name is the same, which is
                // the case of one item standing again for another view. Two different items on one
                // line kind would overwrite each other in the file.
                const std::string name = std::string(item.keyword) + "#" + std::to_string(item.element);
                for (const auto& [otherKind, otherName] : lineKinds)
                    EXPECT_TRUE(otherKind != lineKind || otherName == name) << line << " and " << otherName;
                lineKinds.emplace_back(lineKind, name);
            }
            // The rest of the loop builds one line that holds all items of a record. A kind whose
            // items are spread over several lines has no such line, so the remaining tests do not
            // apply to it.
            continue;
        }

        // A line with every item passes the input check and shows each value in its column, in
        // each view (a repeated item the value of its first row); a cell of a rule between items
        // is the kind's own test's. A column joining other keywords shows them in line order.
        std::vector<std::string> shown;
        // The call fills shown with one entry per item, parallel to kind.items. Both results are
        // used later: the line goes into the test document, and the entries are the texts expected
        // in the grid.
        const std::string line = FullLine(kind, shown);
        // An empty result means the line was accepted. This must hold before the refusals further
        // down mean anything, as they rely on a good value being good and on the one change made
        // to it being the cause.
        EXPECT_EQ(WrittenLineRefusal(line, "", kind.section), "") << line;
        if (!kind.ownCheck) {
            // Collects extra records for the columns that read more than one keyword. The text
            // goes into the same document after the full line, and joined remembers for each
            // record which item it tests, what was written and what the cell must show.
            std::string joinedLines;
            std::vector<std::tuple<const RecordItemDescription*, std::string, std::string>> joined;
            for (const RecordItemDescription& item : kind.items) {
                // Items without a column have no cell to look at. For the others, cellAlso names
                // keywords that can supply the cell in place of the item's own, and cellJoins
                // names keywords whose value is added to it; an item with neither is covered by
                // the full line.
                if (!item.columnTitle || (item.cellAlso.empty() && item.cellJoins.empty())) continue;
                // Begins each extra record with the kind's first keyword, so that the line is
                // taken for a record of this kind. The number is read before the item's three
                // records are added, so the three share a label and the next item goes on with J3.
                const std::string head = std::string(kind.items[0].keyword) + " = J" + std::to_string(joined.size());
                // Three short pieces are prepared with the values a, b and c, so that the cell's
                // text tells which keyword it came from. A piece stays empty if the item has no
                // such keyword. Only the first entry of cellAlso and of cellJoins is tried.
                const std::string own = std::string(item.keyword) + " = a; ";
                const std::string also = item.cellAlso.empty() ? "" : std::string(item.cellAlso[0]) + " = b; ";
                const std::string joins = item.cellJoins.empty() ? "" : std::string(item.cellJoins[0]) + " = c; ";
                const std::string rest = item.cellJoins.empty() ? "" : ",c";
                // Three orders of the pieces. With the keywords K, A and M, "K = a; A = b; M = c;
                // " must show "b,c": the later of K and A wins and the join is added after a
                // comma. In "M = c; A = b; K = a; " the last value replaces what came before,
                // leaving "a". With M alone the cell shows "c", or nothing if the item joins no
                // keyword.
                for (const auto& [items, cell] : {std::pair{own + also + joins, (also.empty() ? "a" : "b") + rest},
                                                  std::pair{joins + also + own, std::string("a")},
                                                  std::pair{joins, std::string(item.cellJoins.empty() ? "" : "c")}}) {
                    joinedLines += head + "; " + items + "\r\n";
                    // Records the item by address and not by index. The kind's table is not
                    // changed during the test, so the address stays good and is later compared to
                    // find the item's column.
                    joined.emplace_back(&item, items, cell);
                }
            }
            // Stands before the document so that it is destroyed after it, as locals go in reverse
            // order. Its collected messages are also printed if the load fails, which tells why
            // the file was not accepted.
            ScopedFakeServices services;
            CModelDocument doc;
            // A small but complete file: the version line, the general information and a body,
            // then the full line and the extra records. The order matters for the rows later: the
            // full line becomes row 0 and the extra record n becomes row n + 1.
            ASSERT_TRUE(doc.File().LoadBytes("QUARB Input File - Version 9\r\n"
                                             "General Info = Items; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
                                             "Body = B;\r\n" +
                                                 line + "\r\n" + joinedLines,
                                             "items.quarb"))
                << ::testing::PrintToString(services.messages.Texts());
            // Declared after the document it is given by address, so the document is still there
            // when the grid goes out of scope.
            CEditGridModel grid;
            grid.SetDocument(&doc);
            for (const int viewNumber : views) {
                SCOPED_TRACE(viewNumber);
                const RecordKind* viewKind = RecordKindOfEditType(viewNumber);
                ASSERT_NE(viewKind, nullptr);
                // The last argument selects what the grid shows, as a section number and not as a
                // view number. For the main view that is the kind's own section; a further view is
                // reached through the section of its own record kind.
                grid.SetEditGridData(0, 1, 0, viewNumber == kind.editType ? kind.section : viewKind->Section);
                // One row for the full line and one for each extra record. If a line had been
                // dropped while loading, the row numbers used below would point to the wrong
                // records, so the test stops here.
                ASSERT_EQ(grid.Rows(), static_cast<int>(1 + joined.size()));
                // The grid's data columns count from 1. The counter starts at 0 and is raised
                // before it is used, and also for the columns skipped just after, so that the
                // number stays in step with the view.
                std::size_t column = 0;
                for (std::size_t i = 0; i < kind.items.size(); ++i) {
                    const RecordItemDescription& item = kind.items[i];
                    if (!item.columnTitle || ColumnViewOf(kind, item) != viewNumber) continue;
                    ++column;
                    // Leaves out cells that are not simply the item's value, and those that read
                    // other keywords too. The former follow rules tested elsewhere by kind, the
                    // latter are compared through the extra records below.
                    if (item.cell != ItemCell::Value || !item.cellAlso.empty() || !item.cellJoins.empty()) continue;
                    // Finds the first row with the same keyword and element. Only that row wrote
                    // its value to the line, and GoodValue depends on the position, so a repeated
                    // item at place 9 must show the value made for the first one at place 2, say.
                    // The search always ends, at the latest at the item itself.
                    std::size_t first = 0;
                    while (kind.items[first].keyword != std::string(item.keyword) ||
                           kind.items[first].element != item.element)
                        ++first;
                    EXPECT_EQ(grid.GetGridCell(0, static_cast<int>(column)), shown[first]) << item.keyword;
                }
                // Goes through the extra records in the order in which they were written. The
                // records belong to the same kind and so appear in each of its views; an item is
                // compared only in the view that holds its column.
                for (std::size_t row = 0; row < joined.size(); ++row) {
                    const auto& [item, items, cell] = joined[row];
                    if (ColumnViewOf(kind, *item) != viewNumber) continue;
                    // Works out the item's column by counting the titled items of this view up to
                    // and including it, which again gives a number from 1. The items are compared
                    // by address, since another row can have the same keyword and element.
                    int at = 0;
                    for (const RecordItemDescription& other : kind.items)
                        if (other.columnTitle && ColumnViewOf(kind, other) == viewNumber) {
                            ++at;
                            if (&other == item) break;
                        }
                    // Row 0 holds the full line, hence the shift by one. The written text is
                    // printed on failure, because it tells which of the three orders went wrong.
                    EXPECT_EQ(grid.GetGridCell(static_cast<int>(row + 1), at), cell) << items;
                }
            }
        }

        // Each tested item refuses what its description refuses, with its message (an
        // element item in its place of the list, the elements before it empty).
        for (const RecordItemDescription& item : kind.items) {
            // Items that are not on the line cannot be refused there. Elements after the first
            // without a check are passed over as well; one such item would have nothing to test.
            // The first element and whole items stay in, where the None case simply does nothing.
            if ((item.element > 1 && item.check == ItemCheck::None) || !item.lineItem) continue;
            // Puts the value at its place in the list by writing the commas that come before it.
            // For element 3 the text is "Key = ,," and the value follows as the third entry; for
            // elements 0 and 1 no comma is written.
            const std::string head =
                std::string(item.keyword) + " = " + std::string(static_cast<std::size_t>(std::max(item.element - 1, 0)), ',');
            // Gives the message for a line holding just this item, or an empty text if it passes.
            // The line has none of the record's other items, so a message found here stems from
            // this one value and not from a neighbour.
            const auto refusal = [&](const std::string& value) {
                return WrittenLineRefusal(head + value + ";", "", kind.section);
            };
            switch (item.check) {
            // The numbers just outside both ends are refused with the range message, and a text
            // that is no number with the other one. For a range of 1 to 65000 the values are 65001
            // and 0. The two messages are kept apart because they tell the user different things:
            // wrong size or wrong form.
            case ItemCheck::IntegerRange:
                EXPECT_NE(refusal(std::to_string(item.high + 1)).find(item.rangeMessage), std::string::npos);
                EXPECT_NE(refusal(std::to_string(item.low - 1)).find(item.rangeMessage), std::string::npos);
                EXPECT_NE(refusal("x").find(item.integerMessage), std::string::npos);
                break;
            case ItemCheck::Coordinate:
                EXPECT_NE(refusal("x").find(item.integerMessage), std::string::npos);
                // A number that is well formed but too large. Here it matters just that it is
                // refused, not with which words, since a Coordinate item is not asked for a range
                // message.
                EXPECT_NE(refusal("2e6"), "");
                break;
            case ItemCheck::Load: {
                // Loads have a wider bound than coordinates and may be negative, so the value
                // tried below is -2e9 and the accepted one is -9e8. Both are judged by size
                // without regard to sign. The check is called directly for the large value in
                // order to pass a line number and find it again in the message.
                EXPECT_NE(refusal("x").find(item.integerMessage), std::string::npos);
                // Beyond the bound: the message names the item and the line.
                const StringList errors = CheckModelFileLine(head + "-2e9;", kind.section, 9);
                ASSERT_FALSE(errors.empty());
                EXPECT_NE(errors.front().find("Line #9"), std::string::npos);
                EXPECT_NE(errors.front().find(std::string("Invalid ") + item.rangeMessage + " data"), std::string::npos)
                    << errors.front();
                EXPECT_EQ(refusal("-9e8"), "");
                break;
            }
            case ItemCheck::IntegerOf: {
                // The codes are integers written as text, so a letter gets the message for a wrong
                // form and each listed code must pass. The step after it reads the first and last
                // codes as numbers; this needs codes in ascending order, for example 1 to 5, where
                // the values tried are 6 and 0.
                EXPECT_NE(refusal("x").find(item.integerMessage), std::string::npos);
                for (const char* code : item.codes) EXPECT_EQ(refusal(code), "") << code;
                // The first integer above the last code and below the first is none of them.
                for (const int outside : {std::stoi(item.codes.back()) + 1, std::stoi(item.codes.front()) - 1})
                    EXPECT_NE(refusal(std::to_string(outside)).find(item.rangeMessage), std::string::npos) << outside;
                break;
            }
            // Three ways to miss the form of three binary digits: a digit that is neither 0 nor 1,
            // too few characters, and a letter. The message must name the item's keyword. The
            // accepted "010" shows that a leading zero is kept as a digit and not dropped as in a
            // number.
            case ItemCheck::Digits:
                for (const char* bad : {"102", "1", "x11"})
                    EXPECT_NE(refusal(bad).find(item.keyword), std::string::npos) << bad << ": " << refusal(bad);
                EXPECT_EQ(refusal("010"), "");
                break;
            // Each flag is 0, 1 or empty: a 2 in the second place is refused, while the empty
            // first place in ",1,0" passes. The text searched for contains the keyword Inc itself,
            // so a kind using this check under another keyword would need a change here.
            case ItemCheck::Flags:
                EXPECT_NE(refusal("1,2").find("Invalid Inc data"), std::string::npos);
                EXPECT_EQ(refusal(",1,0"), "");
                break;
            // The first joint is good and the second is one past the highest number, so the
            // refusal shows that the second joint is tested too.
            case ItemCheck::JointPair: EXPECT_NE(refusal("1,65001"), ""); break;
            case ItemCheck::JointList: {
                // The wrong entry stands in the middle of the list with good ones around it, which
                // shows that the test does not stop at the first joint.
                EXPECT_NE(refusal("1,x,3").find(item.integerMessage), std::string::npos);
                EXPECT_NE(refusal("1,65001,3").find(item.rangeMessage), std::string::npos);
                // One joint more than the keyword has elements.
                std::string joints = "1";
                // Adds one joint for each element item of the keyword to the one already there.
                // With four elements the text becomes "1,1,1,1,1", five joints and so one too
                // many. Cutting the first two characters removes "1," and leaves the four that
                // must pass.
                for (const RecordItemDescription& other : kind.items)
                    if (other.element > 0 && other.keyword == std::string(item.keyword)) joints += ",1";
                EXPECT_NE(refusal(joints).find("joints maximum"), std::string::npos) << joints;
                EXPECT_EQ(refusal(joints.substr(2)), "") << joints;
                break;
            }
            case ItemCheck::JointsAfter: {
                // The same two refusals as for a plain joint list, with the fault in the second
                // place. The check differs in when it runs: the joints are tested after the line's
                // other items, which the limit below depends on.
                EXPECT_NE(refusal("1,x").find(item.integerMessage), std::string::npos);
                EXPECT_NE(refusal("1,65001").find(item.rangeMessage), std::string::npos);
                // One joint more than the keyword has elements; with a limit, one more than it.
                std::string joints = "1";
                for (const RecordItemDescription& other : kind.items)
                    if (other.element > 0 && other.keyword == std::string(item.keyword)) joints += ",1";
                EXPECT_NE(refusal(joints).find("joints maximum"), std::string::npos) << joints;
                EXPECT_EQ(refusal(joints.substr(2)), "") << joints;
                // Some lists allow fewer joints if another item has a certain code. Each joint
                // takes two characters with its comma and the last one has none, so a limit of 2
                // gives 2 * 2 - 1 = 3 characters, "1,1". That passes together with the code, and
                // "1,1,1" does not. The code is written after the joints, so the check must have
                // read the whole line before it counts.
                if (item.limitKeyword) {
                    const std::string limited = std::string(item.limitKeyword) + " = " + std::to_string(item.limitCode);
                    const std::string most = joints.substr(0, static_cast<std::size_t>(item.limitMost) * 2 - 1);
                    EXPECT_EQ(refusal(most + "; " + limited), "") << most;
                    EXPECT_NE(refusal(most + ",1; " + limited).find(std::to_string(item.limitMost) + " joints maximum"),
                              std::string::npos);
                }
                break;
            }
            case ItemCheck::Number: EXPECT_NE(refusal("x").find(item.integerMessage), std::string::npos); break;
            // Tries "nan" because many number readers take it as a number, while no comparison
            // with a bound would catch it. Ten times the bound is refused; to_string writes it
            // without an exponent, so a bound of 1000 is tried as "10000.000000". The test of -1
            // applies just to items that do not allow negative values.
            case ItemCheck::Bounded:
                EXPECT_NE(refusal("nan").find(item.integerMessage), std::string::npos);
                EXPECT_NE(refusal(std::to_string(item.bound * 10)), "");
                if (!item.allowNegative) {
                    EXPECT_NE(refusal("-1").find(item.integerMessage), std::string::npos);
                }
                break;
            // Text and negative numbers, whole or not, share one message here. Zero is the edge
            // that must pass.
            case ItemCheck::NotNegative:
                for (const char* bad : {"x", "-1", "-0.5"})
                    EXPECT_NE(refusal(bad).find(item.integerMessage), std::string::npos) << bad;
                EXPECT_EQ(refusal("0"), "");
                break;
            // A single joint is refused as an incomplete field, and a second joint out of range is
            // named as joint 2 in the message. The pair with 65000 passes, so the bound lies
            // exactly between the two values.
            case ItemCheck::JointTwo:
                EXPECT_NE(refusal("5").find(std::string("Invalid ") + item.keyword + " field"), std::string::npos);
                EXPECT_NE(refusal("1,65001").find("(joint 2) data - out of range"), std::string::npos);
                EXPECT_EQ(refusal("1,65000"), "");
                break;
            case ItemCheck::IntegerList: {
                // Elements low to high: integers, the first refused named once; a filled one past high refused.
                std::string bad, good;
                // Builds a list that fills the places up to high, with a letter in the places
                // before low, which this check does not test. With low 2 and high 4, bad is
                // "A,x,x,x" and good is "A,2,2,2".
                for (int n = 1; n <= item.high; ++n) {
                    bad += (n > 1 ? "," : "") + std::string(n < item.low ? "A" : "x");
                    good += (n > 1 ? "," : "") + std::string(n < item.low ? "A" : "2");
                }
                // All tested places hold a wrong entry, yet only one message is expected, hence
                // two entries in the list. The good list followed by ",7" has a filled place past
                // high and is refused with the range message instead.
                const StringList errors = CheckModelFileLine(head + bad + ";", kind.section);
                ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
                EXPECT_NE(errors.front().find(item.integerMessage), std::string::npos);
                EXPECT_EQ(refusal(good), "");
                EXPECT_NE(refusal(good + ",7").find(item.rangeMessage), std::string::npos);
                break;
            }
            // The bound lies between 9e5 and 2e6. The message is printed with the failure because
            // it is searched for a part that is put together from the item's rangeMessage.
            case ItemCheck::Weight:
                EXPECT_NE(refusal("2e6").find(std::string("Invalid ") + item.rangeMessage + " data"), std::string::npos)
                    << refusal("2e6");
                EXPECT_EQ(refusal("9e5"), "");
                EXPECT_EQ(refusal("x"), ""); // no number: no weight to bound
                break;
            // One character more than allowed is refused. The accepted side needs no line here, as
            // the full line above already holds a good label for such an item.
            case ItemCheck::Label:
            case ItemCheck::LineLabel:
                EXPECT_NE(refusal(std::string(static_cast<std::size_t>(item.maxChars) + 1, 'L')).find(item.integerMessage),
                          std::string::npos);
                break;
            // The codes are tried in upper case, which shows that the case of a code does not
            // matter for the check. "Bogus" is merely a word that must not be among the codes of
            // any kind.
            case ItemCheck::OneOf:
                EXPECT_NE(refusal("Bogus").find(item.integerMessage), std::string::npos);
                for (const char* code : item.codes) EXPECT_EQ(refusal(ToUpper(code)), "") << code;
                break;
            case ItemCheck::None: break;
            }
        }
        // An item the kind does not describe is refused; so is a comment item where the kind refuses one.
        const std::string first = std::string(kind.items[0].keyword) + " = " + shown[0] + "; ";
        // An unknown keyword is refused even though the item before it is good. The line begins
        // with the kind's first item and its good value, so the line is one of this kind and the
        // unknown keyword is what gets refused.
        EXPECT_NE(WrittenLineRefusal(first + "Bogus = 1;", "", kind.section).find("Invalid field descriptor"),
                  std::string::npos);
        // Drops the space at the end of the good item so that the comment follows the semicolon
        // directly, as in "Key = value;/ kept". The comparison works in both directions: a kind
        // with reportsComments must refuse the comment, and any other kind must not.
        const std::string comment = first.substr(0, first.size() - 1) + "/ kept";
        EXPECT_EQ(WrittenLineRefusal(comment, "", kind.section).find("Invalid field descriptor - /") != std::string::npos,
                  kind.reportsComments)
            << comment;
    }
}

// The load case texts, limits and orders as the windows have always shown them:
// the item table is their one source, so a slip in it shows here.
TEST(RecordItems, LoadCaseColumnsFieldsAndBulkRowsKeepTheirTextsAndLimits)
{
    struct Column {
        std::string title;
        int width;
        std::string key;
        ColumnSort sort;
    };
    // Short names keep the table below narrow enough to read, one entry to a column of the grid.
    const ColumnSort N = ColumnSort::Numeric, L = ColumnSort::Label;
    const std::vector<Column> columns = {
        {"Load case", 100, "LC", L},        {"Wind Angle", 100, "LC_Angle", N}, {"Velocity", 80, "LC_Velocity", N},
        {"Type", 80, "LC_Type", L},         {"Profile", 80, "LC_Profile", L},   {"DL Factor", 80, "LC_DLF", N},
        {"DLX Factor", 80, "LC_DLFX", N},   {"DLY Factor", 80, "LC_DLFY", N},   {"DLZ Factor", 80, "LC_DLFZ", N},
        {"Comment", 150, "LC_Comment", L}};
    // For the load case the view and the section happen to have the same number, 3. This is not so
    // for other kinds: joint loads have section 26 and view 21. The two numbers must not be
    // exchanged when this test is copied for another kind.
    const EditGridView& view = EditGridViewOf(3);
    ASSERT_EQ(view.Columns.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(view.Columns[i].Title, columns[i].title);
        EXPECT_EQ(view.Columns[i].Width, columns[i].width) << columns[i].title;
        EXPECT_EQ(view.Columns[i].WidthKey, columns[i].key);
        EXPECT_EQ(view.Columns[i].Sort, columns[i].sort) << columns[i].title;
    }

    // The common end of three hints, to which the table adds the letter of the axis. It ends with
    // a full stop, unlike the help text of the bulk rows further down, so the two cannot share one
    // constant.
    const std::string dl = " direction factor to use when calculating dead loads for this load case.";
    // The rule is spelled out in single members here, in the order empty, zero, negative, minimum,
    // maximum and length, so each row of the table shows its limits in full. A length of 0 stands
    // in the rows that pin no limit on the number of characters.
    struct Field {
        std::string key, label, hint;
        FieldKind kind;
        bool allowEmpty, allowZero, allowNegative;
        double min, max;
        int maxChars;
        unsigned flags;
    };
    // Stands for "no bound" on either side. In the table below just the wind angle has real
    // bounds, -360 and 360; the velocity is kept from being negative by its flag and not by a
    // minimum.
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Field> fields = {
        {"Load Case", "Load Case", "Load case=Enter the load case title (1 - 15 chars)", FieldKind::Text, false, false,
         false, -inf, inf, 15, kFieldEditOnly | kFieldClearOnInsert},
        {"Angle", "Angle", "Angle=Enter the wind angle (-360 to 360 degrees)", FieldKind::Number, false, true, true,
         -360, 360, 0, 0},
        {"Vel", "Velocity", "Velocity=Enter the wind velocity in mph", FieldKind::Number, false, true, false, -inf,
         inf, 0, 0},
        {"Type", "Type", "Type=Select the type of wind to apply to this load case", FieldKind::Choice, false, false,
         false, -inf, inf, 0, 0},
        {"Profile", "Profile", "Profile=Select the wind profile to use with this load case", FieldKind::Choice, true,
         false, false, -inf, inf, 12, kFieldEmptyItem},
        {"DLF", "DL Factor", "DL Factor=Enter the factor to use when calculating dead loads for this load case",
         FieldKind::Number, true, true, false, -inf, inf, 0, 0},
        {"DLFX", "DLX", "DLX=Enter the X" + dl, FieldKind::Number, true, true, true, -inf, inf, 0, 0},
        {"DLFY", "DLY", "DLY=Enter the Y" + dl, FieldKind::Number, true, true, true, -inf, inf, 0, 0},
        {"DLFZ", "DLZ", "DLZ=Enter the Z" + dl, FieldKind::Number, true, true, true, -inf, inf, 0, 0},
        {"/", "Comment", "Comment=Enter a comment (40 chars max)", FieldKind::Comment, true, false, false, -inf, inf,
         40, 0}};
    const RecordFormSpec form = RecordKindOfSection(3)->Form();
    ASSERT_EQ(form.fields.size(), fields.size());
    // The order of the table is the order of the fields on the form. The key in the trace tells
    // which field differs, as the index alone would not.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldSpec& got = form.fields[i];
        const Field& want = fields[i];
        SCOPED_TRACE(want.key);
        EXPECT_EQ(got.key, want.key);
        EXPECT_EQ(got.label, want.label);
        EXPECT_EQ(got.hint, want.hint);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.rule.allowEmpty, want.allowEmpty);
        EXPECT_EQ(got.rule.allowZero, want.allowZero);
        EXPECT_EQ(got.rule.allowNegative, want.allowNegative);
        EXPECT_EQ(got.rule.min, want.min);
        EXPECT_EQ(got.rule.max, want.max);
        EXPECT_EQ(got.rule.maxChars, want.maxChars);
        EXPECT_EQ(got.flags, want.flags);
    }
    // Index 3 is the type field and index 4 the profile, as in the table above; a field inserted
    // before them shifts both numbers. The type's choices are fixed texts with "NONE" chosen at
    // first, whereas the profiles come from a source that the form fills from the model.
    EXPECT_EQ(form.fields[3].items, (StringList{"NONE", "QVR", "NESC 250B", "NESC 250C", "NESC 250D", "ASCE74 Exp B",
                                                "ASCE74 Exp C", "ASCE74 Exp D"}));
    EXPECT_EQ(form.fields[3].defaultText, "NONE");
    EXPECT_EQ(form.fields[4].source, ChoiceSource::WindProfiles);

    const std::string dlHelp = " direction factor to use when calculaing dead loads for this load case";
    // Each row lists group, label, key, choices and help. The choices are one text in which each
    // choice is preceded by a bar, so the list starts with a bar too and an empty text means there
    // are none.
    const std::vector<std::vector<std::string>> rows = {
        {"General", "Load Case", "Load Case", "", "Enter the load case label (12 characters maximum)"},
        {"General", "Wind Angle", "Angle", "", "Enter the wind angle in degrees (-360 to 360)"},
        {"General", "Velocity", "Vel", "", "Enter the wind velocity in mph"},
        {"General", "Type", "Type", "|None|QVR|NESC 250B|NESC 250C|NESC 250D|ASCE74 Exp B|ASCE74 Exp C|ASCE74 Exp D",
         "Enter the wind type"},
        {"Vary Wind with Height", "Profile", "Profile", "", "Enter the wind profile"},
        {"Dead load", "Dead load factor", "DLF", "", "Enter the dead load factor to use for this load case"},
        {"Dead load", "Dead load factor X", "DLFX", "", "Enter the X" + dlHelp},
        {"Dead load", "Dead load factor Y", "DLFY", "", "Enter the Y" + dlHelp},
        {"Dead load", "Dead load factor Z", "DLFZ", "", "Enter the Z" + dlHelp},
        {"Misc", "Comment", "/", "", "Enter the comment (40 characters maximum)"}};
    const std::vector<FieldInfoStruct> catalogue = BuildFieldCatalogue(3, nullptr, {});
    ASSERT_EQ(catalogue.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldInfoStruct& f = catalogue[i];
        EXPECT_EQ((std::vector<std::string>{f.Group, f.Label, f.Key, f.Choices, f.HelpText}), rows[i]);
        // The load case has no lists, so each of its rows stands for a whole keyword. The index is
        // tested apart from the rest because it is no part of the five texts.
        EXPECT_EQ(f.KeyIndex, 0);
    }
}

// The joint and wire load texts, limits and orders as the windows have always
// shown them (the bulk rows put the increments after the moments).
TEST(RecordItems, LoadColumnsFieldsAndBulkRowsKeepTheirTextsAndLimits)
{
    struct Column {
        std::string title;
        int width;
        std::string key;
        ColumnSort sort;
    };
    // Holds the members in which the load fields differ from each other. What they share, such as
    // the missing range and the empty default, is written into the loop below and not repeated in
    // each row.
    struct Field {
        std::string key;
        int element;
        std::string label, hint;
        FieldKind kind;
        bool allowEmpty;
        int maxChars;
        unsigned flags;
        ChoiceSource source;
    };
    // One entry holds everything pinned for a record kind, so that joint and wire loads run
    // through the same loop. The section number leads to the form and the bulk rows, the edit type
    // to the grid view.
    struct Kind {
        int section, editType;
        std::vector<Column> columns;
        std::vector<Field> fields;
        std::vector<std::vector<std::string>> rows; // group, label, key, element, help
    };
    const ColumnSort N = ColumnSort::Numeric, L = ColumnSort::Label, T = ColumnSort::Text;
    const FieldKind Num = FieldKind::Number, Check = FieldKind::Check, Choice = FieldKind::Choice;
    const ChoiceSource Fixed = ChoiceSource::Fixed, Cases = ChoiceSource::LoadCases;
    const std::string inc = "=Check to increment the Force X load (Limit analysis only)";
    // The help of an increment row is put together from this beginning, the letter of the axis and
    // the rest below: "in the " + "X" + " direction." The space on each side belongs to the
    // constants, so the letter is added bare.
    const std::string incHelp = "Used for LIMIT only. Enter a 1 to increment the load in the ";
    const std::string incRest = " direction. A blank or zero indicates the load is not to be incremented.";
    const std::string calc = " direction (kips). Enter = to calculate a value";
    // In the joint load's form the increments come before the moments, while its bulk rows have
    // them after. The two lists are therefore pinned apart, and a change of order in one must not
    // be carried over to the other.
    const std::vector<Kind> kinds = {
        {26,
         21,
         {{"Load case", 80, "JointLoads_LC", L},
          {"Joint", 60, "JointLoads_Joint", N},
          {"Fx", 80, "JointLoads_Fx", N},
          {"Fy", 80, "JointLoads_Fy", N},
          {"Fz", 80, "JointLoads_Fz", N},
          {"Inc", 60, "JointLoads_Inc", T},
          {"Mx", 80, "JointLoads_Mx", N},
          {"My", 80, "JointLoads_My", N},
          {"Mz", 80, "JointLoads_Mz", N},
          {"Comment", 150, "JointLoadsComment", T}},
         {{"Joint Load", 0, "Load Case", "Load Case=Enter the load case label", Choice, false, 15, 0, Cases},
          {"Joint", 0, "Joint", "Joint=Enter the joint number to apply load", FieldKind::Joint, false, 0,
           kFieldPicksJoint | kFieldClearOnInsert, Fixed},
          {"FX", 0, "Force X", "Force X=Enter the force in the X direction (kips)", Num, true, 0, 0, Fixed},
          {"FY", 0, "Force Y", "Force Y=Enter the force in the Y direction (kips)", Num, true, 0, 0, Fixed},
          {"FZ", 0, "Force Z", "Force Z=Enter the force in the Z direction (kips)", Num, true, 0, 0, Fixed},
          {"Inc", 1, "Inc X", "Inc X" + inc, Check, true, 0, 0, Fixed},
          {"Inc", 2, "Inc Y", "Inc Y" + inc, Check, true, 0, 0, Fixed},
          {"Inc", 3, "Inc Z", "Inc Z" + inc, Check, true, 0, 0, Fixed},
          {"MX", 0, "Moment X", "Moment X=Enter the moment about the X axis (kip inch)", Num, true, 0, 0, Fixed},
          {"MY", 0, "Moment Y", "Moment Y=Enter the moment about the Y axis (kip inch)", Num, true, 0, 0, Fixed},
          {"MZ", 0, "Moment Z", "Moment Z=Enter the moment about the Z axis (kip inch)", Num, true, 0, 0, Fixed},
          {"/", 0, "Comment", "Comment=Enter a comment (40 chars max)", FieldKind::Comment, true, 0, 0, Fixed}},
         {{"General", "Load Case", "Joint Load", "0", "Enter up to 12 characters to specify the load case."},
          {"General", "Joint", "Joint", "0", "Enter the joint number (1 - 65000)"},
          {"Force", "X Force", "FX", "0", "Enter the force in the X direction in kips"},
          {"Force", "Y Force", "FY", "0", "Enter the force in the Y direction in kips"},
          {"Force", "Z Force", "FZ", "0", "Enter the force in the Z direction in kips"},
          {"Moment", "X Moment", "MX", "0", "Enter the moment about the X axis in kip-inch"},
          {"Moment", "Y Moment", "MY", "0", "Enter the moment about the Y axis in kip-inch"},
          {"Moment", "Z Moment", "MZ", "0", "Enter the moment about the Z axis in kip-inch"},
          {"Limit", "X Increment", "INC", "1", incHelp + "X" + incRest},
          {"Limit", "Y Increment", "INC", "2", incHelp + "Y" + incRest},
          {"Limit", "Z Increment", "INC", "3", incHelp + "Z" + incRest},
          {"Misc", "Comment", "/", "0", "Enter the comment (40 characters maximum)"}}},
        {28,
         23,
         {{"Load case", 80, "WireLoads_LC", L},
          {"Attach", 80, "WireLoads_Attach", T},
          {"Fx", 80, "WireLoads_Fx", N},
          {"Fy", 80, "WireLoads_Fy", N},
          {"Fz", 80, "WireLoads_Fz", N},
          {"Comment", 150, "WireLoadsComment", T}},
         {{"Wire Load", 0, "Load Case", "Load case=Enter the load case label", Choice, false, 15, 0, Cases},
          {"Attach", 0, "Attachment", "Attachment=Enter the attachment label", Choice, false, 12, kFieldClearOnInsert,
           ChoiceSource::WireAttachments},
          {"FX", 0, "Force X", "Force X=Enter the force in the X" + calc, Num, true, 0, 0, Fixed},
          {"FY", 0, "Force Y", "Force Y=Enter the force in the Y" + calc, Num, true, 0, 0, Fixed},
          {"FZ", 0, "Force Z", "Force Z=Enter the force in the Z" + calc, Num, true, 0, 0, Fixed},
          {"/", 0, "Comment", "Comment=Enter a comment (40 chars max)", FieldKind::Comment, true, 0, 0, Fixed}},
         {{"General", "Wire Load Case", "Wire Load", "0", "Enter the load case label (12 characters maximum)"},
          {"General", "Attachment", "Attach", "0", "Enter the attachment label  (12 characters maximum)"},
          {"Force", "X Force", "FX", "0", "Enter the force in the X direction in kips"},
          {"Force", "Y Force", "FY", "0", "Enter the force in the Y direction in kips"},
          {"Force", "Z Force", "FZ", "0", "Enter the force in the Z direction in kips"},
          {"Misc", "Comment", "/", "0", "Enter the comment (40 characters maximum)"}}},
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.section);
        const EditGridView& view = EditGridViewOf(k.editType);
        ASSERT_EQ(view.Columns.size(), k.columns.size());
        for (std::size_t i = 0; i < k.columns.size(); ++i) {
            EXPECT_EQ(view.Columns[i].Title, k.columns[i].title);
            EXPECT_EQ(view.Columns[i].Width, k.columns[i].width) << k.columns[i].title;
            EXPECT_EQ(view.Columns[i].WidthKey, k.columns[i].key);
            EXPECT_EQ(view.Columns[i].Sort, k.columns[i].sort) << k.columns[i].title;
        }

        const RecordFormSpec form = RecordKindOfSection(k.section)->Form();
        ASSERT_EQ(form.fields.size(), k.fields.size());
        for (std::size_t i = 0; i < k.fields.size(); ++i) {
            const FieldSpec& got = form.fields[i];
            const Field& want = k.fields[i];
            // The label and not the key goes into the trace, because the three increment boxes
            // share the key "Inc" and could not be told apart by it.
            SCOPED_TRACE(want.label);
            EXPECT_EQ(got.key, want.key);
            EXPECT_EQ(got.element, want.element);
            EXPECT_EQ(got.label, want.label);
            EXPECT_EQ(got.hint, want.hint);
            EXPECT_EQ(got.kind, want.kind);
            EXPECT_EQ(got.rule.allowEmpty, want.allowEmpty);
            // Loads may be zero or negative and have no range.
            EXPECT_EQ(got.rule.allowZero, want.kind == Num);
            // Follows the rule for zero: the numeric fields take any sign, the joints, choices,
            // boxes and comments do not. A new numeric field that may not be negative would need a
            // member of its own in the table.
            EXPECT_EQ(got.rule.allowNegative, want.kind == Num);
            EXPECT_EQ(got.rule.min, -inf);
            EXPECT_EQ(got.rule.max, inf);
            EXPECT_EQ(got.rule.maxChars, want.maxChars);
            EXPECT_EQ(got.flags, want.flags);
            EXPECT_EQ(got.source, want.source);
            // The load case and attachment lists are filled from the model through their source,
            // so the form itself holds no items for them and no default either.
            EXPECT_TRUE(got.items.empty());
            EXPECT_EQ(got.defaultText, "");
        }

        const std::vector<FieldInfoStruct> catalogue = BuildFieldCatalogue(k.section, nullptr, {});
        ASSERT_EQ(catalogue.size(), k.rows.size());
        for (std::size_t i = 0; i < k.rows.size(); ++i) {
            const FieldInfoStruct& f = catalogue[i];
            // Keys are compared in upper case on both sides, so the table may write "INC" whatever
            // the spelling in the catalogue. The other four texts must match letter by letter.
            EXPECT_EQ((std::vector<std::string>{f.Group, f.Label, ToUpper(f.Key), std::to_string(f.KeyIndex),
                                                f.HelpText}),
                      (std::vector<std::string>{k.rows[i][0], k.rows[i][1], ToUpper(k.rows[i][2]), k.rows[i][3],
                                                k.rows[i][4]}));
            EXPECT_EQ(f.Choices, "");
        }
    }
}

// The member texts, limits and orders as the windows have always shown them:
// the generation options family by family, three release boxes per end.
TEST(RecordItems, MemberColumnsFieldsAndBulkRowsKeepTheirTextsAndLimits)
{
    const ColumnSort N = ColumnSort::Numeric;
    // Each tuple is title, width, width key and sort order, in the order in which the grid shows
    // the columns. The types must be those that make_tuple gives in the loop below, or the
    // comparison would not compile.
    const std::vector<std::tuple<std::string, int, std::string, ColumnSort>> columns = {
        {"Label", 80, "Member_Label", ColumnSort::Label}, {"IQ", 60, "Member_IQ", N},
        {"JtA", 60, "Member_Jta", N},                     {"JtA Rel", 60, "Member_RelA", N},
        {"JtB", 60, "Member_Jtb", N},                     {"Jtb Rel", 60, "Member_RelB", N},
        {"Rotation", 60, "Member_Rotation", N},           {"Init Tension", 60, "Member_IT", N},
        {"Comment", 150, "MemberComment", ColumnSort::Text}};
    const EditGridView& view = EditGridViewOf(10);
    ASSERT_EQ(view.Columns.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(std::make_tuple(std::string(view.Columns[i].Title), view.Columns[i].Width,
                                  std::string(view.Columns[i].WidthKey), view.Columns[i].Sort),
                  columns[i]);

    struct Field {
        std::string key;
        int element;
        std::string label, hint;
        FieldKind kind;
        FieldRule rule;
        unsigned flags;
        ChoiceSource source;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The three flags of a rule are, in order, empty, zero and negative allowed. An empty
    // initializer therefore gives a field that must be filled and may be neither zero nor
    // negative, and the single true makes a field optional.
    const FieldRule required{}, optional{true}, any{true, true, true};
    FieldRule label = required;
    label.maxChars = 12;
    // Starts from the rule that allows any number and adds bounds, so the rotation may be left
    // empty, be zero or be negative, but must lie from -360 to 360.
    FieldRule beta = any;
    beta.min = -360;
    beta.max = 360;
    const unsigned joint = kFieldPicksJoint | kFieldClearOnInsert;
    const ChoiceSource Fixed = ChoiceSource::Fixed;
    const FieldKind Check = FieldKind::Check;
    // Each end of the member has three boxes that share one keyword and are told apart by the
    // elements 1 to 3. kFieldDigit marks them as digits of one value and not as entries of a list
    // separated by commas: the file holds "101", not "1,0,1".
    const std::vector<Field> fields = {
        {"Member", 0, "Label", "Label=Enter the member label (12 chars maximum)", FieldKind::Choice, label, 0,
         ChoiceSource::MemberLabels},
        {"IQ", 0, "Generation", "IQ=Select the appropriate member generation option", FieldKind::Choice, required,
         kFieldKeepUnknown, Fixed},
        {"JtA", 0, "JtA", "JtA=Enter the starting joint", FieldKind::Joint, required, joint, Fixed},
        {"RelA", 1, "Release X", "Releases=Check to relase JntA local X axis", Check, optional, kFieldDigit, Fixed},
        {"RelA", 2, "Release Y", "Releases=Check to relase JntA local Y axis", Check, optional, kFieldDigit, Fixed},
        {"RelA", 3, "Release Z", "Releases=Check to relase JntA local Z axis", Check, optional, kFieldDigit, Fixed},
        {"JtB", 0, "JtB", "JtB=Enter the ending joint", FieldKind::Joint, required, joint, Fixed},
        {"RelB", 1, "Release X", "Releases=Check to relase JntB local X axis", Check, optional, kFieldDigit, Fixed},
        {"RelB", 2, "Release Y", "Releases=Check to relase JntB local Y axis", Check, optional, kFieldDigit, Fixed},
        {"RelB", 3, "Release Z", "Releases=Check to relase JntB local Z axis", Check, optional, kFieldDigit, Fixed},
        {"Beta", 0, "Rotation Angle", "Rotation=Enter the rotation angle (degrees)", FieldKind::Number, beta, 0,
         Fixed},
        {"IT", 0, "Initial Ten", "Initial Tension=Enter the initial tension (kips)", FieldKind::Number, any, 0, Fixed},
        {"/", 0, "Comment", "Comment=Enter a comment (40 chars max)", FieldKind::Comment, optional, 0, Fixed}};
    const RecordFormSpec form = RecordKindOfSection(13)->Form();
    ASSERT_EQ(form.fields.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldSpec& got = form.fields[i];
        const Field& want = fields[i];
        SCOPED_TRACE(want.key + " " + std::to_string(want.element));
        ExpectFieldAsWanted(got, want);
        EXPECT_EQ(got.source, want.source);
        // Index 1 is the generation code, the one field here with items and a default of its own;
        // both are compared after the loop. The other lists, such as the member labels, come from
        // a source and start empty.
        if (i != 1) {
            EXPECT_TRUE(got.items.empty());
            EXPECT_EQ(got.defaultText, "");
        }
    }
    // Makes sure that a rule left as it is has no upper bound. If the default were a finite
    // number, the comparisons above would still agree with each other and not show it.
    EXPECT_EQ(inf, fields[0].rule.max);
    const StringList options = {"V Brace: IQ = 2",   "V Brace: IQ = 5",  "V Brace: IQ = -5", "V Brace: IQ = 6",
                                "Pairs: IQ = 3",     "Pairs: IQ = 8",    "Pairs: IQ = 12",   "Pairs: IQ = -12",
                                "Pairs: IQ = 13",    "Vert X: IQ = 1",   "Vert X: IQ = 4",   "Vert X: IQ = 17",
                                "Horz X: IQ = 9",    "Horz X: IQ = -9",  "Horz X: IQ = 10",  "Horz X: IQ = 11",
                                "Horz X: IQ = 16",   "Others: IQ = 7",   "Others: IQ = 14",  "Others: IQ = 15",
                                "Others: IQ = 18"};
    EXPECT_EQ(form.fields[1].items, options);
    StringList codes;
    // The code is what follows the last space of the option: "V Brace: IQ = -5" gives "-5", sign
    // included. Deriving the codes from the texts keeps the two lists in the same order, so a text
    // paired with a wrong code is noticed.
    for (const std::string& option : options) codes.push_back(option.substr(option.rfind(' ') + 1));
    EXPECT_EQ(form.fields[1].codes, codes);
    // The default is a code and not the text of an option; it belongs to "Others: IQ = 15".
    EXPECT_EQ(form.fields[1].defaultText, "15");

    // The releases are one row for each end here, holding all three digits at once, as in the help
    // text's 111. The form splits the same value into three boxes. That is why the key index in
    // the loop below is 0 for each row.
    const std::vector<std::vector<std::string>> rows = {
        {"General", "Label", "Member", "Enter the member label (12 characters maximum)"},
        {"General", "IQ", "IQ", "Enter the generation code"},
        {"General", "Joint A", "JtA", "Enter the first joint (1 to 65000)"},
        {"General", "Rel A", "RelA", "Enter the releases for joint A. (111 = release local x,y,z axes)"},
        {"General", "Joint B", "JtB", "Enter the second joint (1 to 65000)"},
        {"General", "Rel B", "RelB", "Enter the releases for joint B. (111 = release local x,y,z axes)"},
        {"Orientation", "Beta", "Beta", "Enter the orientation angle in degrees"},
        {"Rarely used", "Initial tension", "IT", "Enter the initial tension in kips"},
        {"Misc", "Comment", "/", "Enter the comment (40 characters maximum)"}};
    const std::vector<FieldInfoStruct> catalogue = BuildFieldCatalogue(13, nullptr, {});
    ASSERT_EQ(catalogue.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldInfoStruct& f = catalogue[i];
        EXPECT_EQ((std::vector<std::string>{f.Group, f.Label, f.Key, f.HelpText}), rows[i]);
        EXPECT_EQ(f.KeyIndex, 0);
        EXPECT_EQ(f.Choices, "");
    }
}

// The support, plate, ladder and platform texts, limits and orders as the
// windows have always shown them.
TEST(RecordItems, SupportPlateLadderAndPlatformColumnsFieldsAndBulkRowsKeepTheirTextsAndLimits)
{
    // The members are named as ExpectKindAsPinned expects them. As there is no source member, that
    // function asks for the fixed source on each field, which fits these kinds: they have no list
    // that is filled from the model.
    struct Field {
        std::string key;
        int element;
        std::string label, hint;
        FieldKind kind;
        FieldRule rule;
        unsigned flags;
        StringList items, codes;
        std::string defaultText;
    };
    // Without a checks member the input check part of ExpectKindAsPinned is left out when compiled
    // for this type. The order of the texts in a row must stay as the comment beside it says,
    // because the function reads the key by its place.
    struct Kind {
        int section, editType;
        std::vector<std::tuple<std::string, int, std::string, ColumnSort>> columns;
        std::vector<Field> fields;
        std::vector<std::vector<std::string>> rows; // group, label, key, element, choices, help
    };
    const ColumnSort N = ColumnSort::Numeric, T = ColumnSort::Text;
    // The last rule differs from the one before it just in the third flag: zero is allowed and a
    // negative number is not. It serves the unit weights and the orientation.
    const FieldRule required{}, optional{true}, any{true, true, true}, notNegative{true, true, false};
    const unsigned joint = kFieldPicksJoint | kFieldEditOnly | kFieldClearOnInsert;
    const FieldKind Joint = FieldKind::Joint, Num = FieldKind::Number;
    // The end of a hint without its beginning. The table puts the name of the direction in front,
    // so "Tx" and this text make up the complete hint.
    const std::string displacement = "=Enter the displacement (inches) or stiffness (kips/inch)";
    const std::string rotation = "=Enter the rotation (radians) or stiffness (kips inch / radian)";
    const std::string springT = "For a spring, enter the translational stiffness in kips/inch. For a SpecDef support, "
                                "enter the deflection in inches.";
    const std::string springR = "For a spring, enter the rotational stiffness in kip-inch/radian. For a SpecDef support, "
                                "enter the rotational deflection in radians.";
    // Shared by the kinds whose comment field is the same. The plate takes a copy and changes its
    // flags, which is why it is a value of its own and not written into each table.
    const Field comment{"/", 0, "Comment", "Comment=Enter a comment (40 chars max)", FieldKind::Comment, optional, 0,
                        {}, {}, ""};
    const std::vector<std::string> commentRow = {"Misc", "Comment", "/", "0", "",
                                                 "Enter the comment (40 characters maximum)"};
    // Not const, because the second entry starts with its section and edit type and three empty
    // lists, and the loop below fills it through kinds[1]. Putting another kind before the plate
    // would send the plate's joints to the wrong entry.
    std::vector<Kind> kinds = {
        {25,
         18,
         {{"Joint", 80, "Support_Jnt", N},
          {"Type", 60, "Support_Type", T},
          {"Tx", 60, "Support_Tx", N},
          {"Ty", 60, "Support_Ty", N},
          {"Tz", 60, "Support_Tz", N},
          {"Rx", 60, "Support_Rx", N},
          {"Ry", 60, "Support_Ry", N},
          {"Rz", 60, "Support_Rz", N},
          {"Comment", 150, "SupportComment", T}},
         {{"Support", 0, "Joint", "Joint=Enter the support joint", Joint, required, joint, {}, {}, ""},
          {"Type", 0, "Type", "Type=Select the type of support", FieldKind::Choice, required, 0,
           {"Pin", "Fixed", "Spring", "SpecDef"}, {}, "Pin"},
          {"Tx", 0, "Tx", "Tx" + displacement, Num, any, 0, {}, {}, ""},
          {"Ty", 0, "Ty", "Ty" + displacement, Num, any, 0, {}, {}, ""},
          {"Tz", 0, "Tz", "Tz" + displacement, Num, any, 0, {}, {}, ""},
          {"Rx", 0, "Rx", "Mx" + rotation, Num, any, 0, {}, {}, ""},
          {"Ry", 0, "Ry", "My" + rotation, Num, any, 0, {}, {}, ""},
          {"Rz", 0, "Rz", "Mz" + rotation, Num, any, 0, {}, {}, ""},
          comment},
         {{"General", "Joint", "Support", "0", "", "Enter the joint number (1 - 65000)"},
          {"General", "Type", "Type", "0", "|Pin|Fixed|Spring|SpecDef", "Select the type of support to use."},
          {"Translation", "Tx", "Tx", "0", "", springT},
          {"Translation", "Ty", "Ty", "0", "", springT},
          {"Translation", "Tz", "Tz", "0", "", springT},
          {"Rotation", "Rx", "Rx", "0", "", springR},
          {"Rotation", "Ry", "Ry", "0", "", springR},
          {"Rotation", "Rz", "Rz", "0", "", springR},
          commentRow}},
        {14, 9, {}, {}, {}},
        {23,
         19,
         {{"Jnt1", 80, "Ladder_Jnt1", T},
          {"Jnt2", 80, "Ladder_Jnt2", T},
          {"Unit Weight", 100, "Ladder_UnitLoad", T},
          {"Orientation", 100, "Ladder_Orientation", T}},
         {{"Ladder", 1, "Jnt1", "Jnt1=Enter the first joint defining the ladder end point", Joint, required, joint,
           {}, {}, ""},
          {"Ladder", 2, "Jnt2", "Jnt2=Enter the second joint defining the ladder end point", Joint, required, joint,
           {}, {}, ""},
          {"Ladder", 3, "Unit Weight", "Unit weight=Enter the unit weight of the ladder (plf). Default is 25 plf.", Num,
           notNegative, 0, {}, {}, ""},
          {"Ladder", 4, "Orientation", "Orientation=Enter the rotation angle (degrees). Default is 0.", Num,
           notNegative, 0, {}, {}, ""}},
         {{"General", "Jnt1", "Ladder", "1", "", "Enter the joint number (1 - 65000)"},
          {"General", "Jnt2", "Ladder", "2", "", "Enter the joint number (1 - 65000)"},
          {"General", "Unit weight", "Ladder", "3", "", "Enter the unit weight of the ladder (plf). Default is 25 plf."},
          {"General", "Orientation", "Ladder", "4", "", "Enter the rotation angle (degrees). Default is 0."}}},
        {24,
         20,
         {{"Jnt1", 80, "Platform_Jnt1", T},
          {"Jnt2", 80, "Platform_Jnt2", T},
          {"Unit Weight", 100, "Platform_UnitLoad", T},
          {"Include Rail", 100, "Platform_IncludeRail", T}},
         {{"Platform", 1, "Jnt1", "Jnt1=Enter the first joint defining the platform corner", Joint, required, joint,
           {}, {}, ""},
          {"Platform", 2, "Jnt2", "Jnt2=Enter the second joint defining the platform corner", Joint, required, joint,
           {}, {}, ""},
          {"Platform", 3, "Unit Weight",
           "Unit weight=Enter the unit weight of the platform (psf). Default is 125 psf.", Num, notNegative, 0, {}, {},
           ""},
          {"Platform", 4, "Include Railing", "Include railing=Check to include the platform railing.",
           FieldKind::Check, optional, 0, {}, {"N", "Y"}, "Y"}},
         {{"General", "Jnt1", "Platform", "1", "", "Enter the joint number (1 - 65000)"},
          {"General", "Jnt2", "Platform", "2", "", "Enter the joint number (1 - 65000)"},
          {"General", "Unit weight", "Platform", "3", "",
           "Enter the unit weight of the platform (psf). Default is 125 psf."},
          {"General", "Include Railing", "Platform", "4", "|Include Railing|Do not include railing",
           "Check to include the platform railing."}}},
    };
    // The plate: eight joints, three of them required, then a comment kept for an edit only.
    for (int n = 1; n <= 8; ++n) {
        const std::string number = std::to_string(n);
        // One round adds the column, the form field and the bulk row of the same joint, which
        // keeps the three lists equally long and in the same order.
        kinds[1].columns.emplace_back("Jnt" + number, 60, "Plates_Jnt" + number, N);
        // The field label is given to joint 1 alone and stands for the whole group; the others
        // have an empty one. Joints 1 to 3 get the required rule and 4 to 8 the optional one,
        // since a plate has at least three.
        kinds[1].fields.push_back({"Plate", n, n == 1 ? "Specify three to eight joints" : "",
                                   "Joint=Enter the three to eight joints", Joint, n <= 3 ? required : optional, joint,
                                   {}, {}, ""});
        kinds[1].rows.push_back(
            {"General", "Plate Joint " + number, "Plate", number, "", "Enter the plate joint number (1 - 65000)"});
    }
    // Has to follow the loop so that the comment comes after the eight joints in the grid; the
    // field and the row are added last for the same reason.
    kinds[1].columns.emplace_back("Comment", 150, "Plates_Comment", T);
    Field plateComment = comment;
    plateComment.flags = kFieldEditOnly;
    kinds[1].fields.push_back(plateComment);
    kinds[1].rows.push_back(commentRow);

    for (const Kind& k : kinds) ExpectKindAsPinned(k, false);
}

// The member group views, bulk rows and input check messages as the windows have
// always shown them: one source for all of them must keep each text, width, order and
// message.
TEST(RecordItems, MemberGroupColumnsBulkRowsAndCheckMessagesKeepTheirTexts)
{
    constexpr ColumnSort T = ColumnSort::Text;
    constexpr ColumnSort N = ColumnSort::Numeric;
    constexpr ColumnSort L = ColumnSort::Label;
    // The view number is a member of each column, so the six views share one flat table. The order
    // counts only among the columns of the same view.
    struct Column {
        int view;
        const char* title;
        int width;
        const char* widthKey;
        ColumnSort sort;
    };
    const Column columns[] = {
        {11, "Label", 80, "MemGroup_Label", L},
        {11, "Continuous", 60, "MemGroup_Continuous", T},
        {11, "Type", 200, "MemGroup_Type", T},
        {11, "Section", 150, "MemGroup_Section", T},
        {11, "Material", 60, "MemGroup_Material", N},
        {11, "Comment", 150, "MemGroup_Comment", T},
        {12, "Label", 80, "MemGroup_Label2", L},
        {12, "Jntx", 80, "MemGroup_Jntx", N},
        {12, "Lbx", 80, "MemGroup_Lbx", N},
        {12, "Kx", 80, "MemGroup_kx", N},
        {12, "Jntz", 80, "MemGroup_Jntz", N},
        {12, "Lbz", 80, "MemGroup_Lbz", N},
        {12, "Kz", 80, "MemGroup_kz", N},
        {12, "2LX", 80, "MemGroup_2LX", T},
        {12, "Eq", 80, "MemGroup_Eq", T},
        {12, "No klr Inc", 80, "MemGroup_NoInc", T},
        {13, "Label", 80, "MemGroup_Label3", L},
        {13, "Pri Ten", 80, "MemGroup_PriTen", T},
        {13, "Tension Only", 100, "MemGroup_TO", T},
        {13, "Out Leg", 80, "MemGroup_OutLeg", N},
        {13, "NHoles", 80, "MemGroup_NHoles", N},
        {14, "Label", 80, "MemGroup_Label4", L},
        {14, "Bolt Type", 120, "MemGroup_BoltType", T},
        {14, "N Bolts", 80, "MemGroup_NBolts", N},
        {14, "Shear Planes", 80, "MemGroup_ShearPlanes", N},
        {14, "Bearing Surf", 80, "MemGroup_BearSurf", N},
        {14, "Shear Holes", 80, "MemGroup_ShearHoles", N},
        {14, "Ten Holes", 80, "MemGroup_TenHoles", N},
        {14, "End Dist", 80, "MemGroup_EndDist", N},
        {14, "Edge Dist", 80, "MemGroup_EdgeDist", N},
        {14, "Spacing", 80, "MemGroup_Spacing", N},
        {15, "Label", 80, "MemGroup_Label5", L},
        {15, "Limit Comp", 80, "MemGroup_LimitComp", N},
        {15, "Limit Ten", 80, "MemGroup_LimitTen", N},
        {15, "Limit Curve", 80, "MemGroup_LimitCurve", N},
        {15, "CVA Comp Crv", 100, "MemGroup_CVAComp", N},
        {15, "CVA Ten Crv", 80, "MemGroup_CVATen", N},
        {15, "CVA Fy Crv", 80, "MemGroup_CVAFy", N},
        {16, "Label", 80, "MemGroup_Label6", L},
        {16, "No Sum Rpt", 80, "MemGroup_NoSumRpt", T},
        {16, "Wind Width", 80, "MemGroup_WindWidth", N},
        {16, "Design Profile", 100, "MemGroup_DesignProfile", L},
    };
    // The six views have consecutive numbers, 11 to 16. Each round picks its own columns from the
    // table, and the text for an empty grid is the same in each view.
    for (int view = 11; view <= 16; ++view) {
        SCOPED_TRACE(view);
        const EditGridView& got = EditGridViewOf(view);
        EXPECT_STREQ(got.EmptyText, "No member groups found");
        // False in each of the six views, so their settings are alike in this respect. The flag is
        // pinned because it is no part of the column list and a change to it would otherwise not
        // show.
        EXPECT_FALSE(got.WidthsMenuOnly);
        std::size_t at = 0;
        // Columns of other views are passed over without counting, so at is the place within this
        // view. The comparison after the loop makes sure that the view has no column beyond those
        // listed.
        for (const Column& want : columns) {
            if (want.view != view) continue;
            ASSERT_LT(at, got.Columns.size());
            EXPECT_STREQ(got.Columns[at].Title.c_str(), want.title);
            EXPECT_EQ(got.Columns[at].Width, want.width);
            EXPECT_STREQ(got.Columns[at].WidthKey, want.widthKey);
            EXPECT_EQ(got.Columns[at].Sort, want.sort);
            ++at;
        }
        EXPECT_EQ(at, got.Columns.size());
        EXPECT_EQ(EditTypeOfSection(15), 11);
    }

    // Every member group view modifies the same rows; a row whose choices the model
    // completes has them after its own.
    enum class Extra { None, Materials, MemberTypes };
    // The last member tells which choices the model adds to a row, as they are not known when the
    // table is written. For these rows choices holds what comes before them, which is an empty
    // text in both cases here.
    struct Row {
        const char* group;
        const char* label;
        const char* key;
        int index;
        const char* choices;
        const char* help;
        Extra extra;
    };
    const Row rows[] = {
        {"General", "Label", "Member Group", 0, "", "Enter the unique member group label (12 characters maximum)", Extra::None},
        {"General", "Continuous with Member Group", "Cont", 0, "", "Enter the Member Group label that this group is continuous with (same section and material)", Extra::None},
        {"General", "Member Type", "MType", 0, "", "Select the type of Member Group", Extra::MemberTypes},
        {"General", "Code", "Section2", 0, "|EDM - Dummy|ESW - Single Angle Welded|ESE - Single Angle Equal Legs|ESU - Single Angle Unequal Legs|EDE - Double Angle Equal Legs|EDL - Double Angle Long Legs Back to Back|EDS - Double Angle Short Legs Back to Back|EWF - W Shapes|ECH - Channels|ETE - Tees|EPP - Pipes|ETS - Square Tubes|ETR - Rectangular Tubes|EGY - Guy Wires|E4C - 4 Angle Cruciform|E2C - 2 Angle Cruciform|MSE - Metric Single Angle Equal Legs|MDE - Metric Double Angle Equal Legs", "Select the code to reduce the number of available sections", Extra::None},
        {"General", "Section", "Section", 0, "", "Select the section", Extra::None},
        {"General", "Material", "Mat", 0, "", "Select the material", Extra::Materials},
        {"Compression", "Braced Length X - by joints", "Jtx", 0, "", "Specify two joints to use when calculating the X axis braced length", Extra::None},
        {"Compression", "Braced Length Z (or Y) - by joints", "Jtz", 0, "", "Specify two joints to use when calculating the Z (or Y) axis braced length", Extra::None},
        {"Compression", "Braced Length X - by length", "Lx", 0, "", "Specify length to use for the X axis braced length (feet)", Extra::None},
        {"Compression", "Braced Length Z (or Y) - by length", "Lz", 0, "", "Specify two length to use for the Z (or Y) axis braced length (feet)", Extra::None},
        {"Compression", "Braced Length X - by effective length", "kx", 0, "", "Specify effective length to use for the X axis braced length", Extra::None},
        {"Compression", "Braced Length Z (or Y) - by effective length", "kz", 0, "", "Specify effective length to use for the Z (or Y) axis braced length", Extra::None},
        {"Compression", "Equation - by Connections", "Eq", 0, "|Auto|Concentric - Unrestrained|Concentric - One end restrained|Concentric - Both ends restrained|Concentric/Normal - Unrestrained|Concentric/Normal - One end restrained|Concentric/Normal - Both ends restrained|Normal eccentricities - Unrestrained|Normal eccentricities - One end restrained|Normal eccentricities - Both ends restrained", "Specify Auto to have the program determine the equations used to calculate the slenderness ratio. Specify the eccentricity and restraint to have the program select the equations to use.", Extra::None},
        {"Compression", "Equation - Direct - X Axis", "Eqx", 0, "", "Specify the number representing the equations to use for calculating the X axis slenderness ratio.", Extra::None},
        {"Compression", "Equation - Direct - Z Axis", "Eqz", 0, "", "Specify the number representing the equations to use for calculating the Y axis slenderness ratio.", Extra::None},
        {"Compression", "Equation - prevent increase in capacity", "NI", 0, "|True|False", "Specify True to prevent the equation from adjusting the slenderness ratio in a method that would increase the member capacity.", Extra::None},
        {"Compression", "Assume X axis is braced for double angles", "2LX", 0, "|True|False", "Specify True for braced double angles where the braced lengths are not specified, assume the brace supports the X axis.", Extra::None},
        {"Tension", "Primary Tension", "PT", 0, "|True|False", "Specify True to use a special technique for calculating tension capacity.", Extra::None},
        {"Tension", "Tension Only", "TO", 0, "|True|False", "Specify True to treat all members in this group as tension only.", Extra::None},
        {"Tension", "Outstanding leg", "OLeg", 0, "|0|1|2", "0 = Double angles and single angles bolted on both legs, 1 = Single angles short leg outstanding, 2 = Single angles long leg outstanding.", Extra::None},
        {"Tension", "Holes", "Holes", 0, "", "Specify the number of holes to subtract when calculating tension capacity.", Extra::None},
        {"Connections", "Bolt Type", "Bolt", 1, "", "Specify the type of bolt to use. Leave field blank to use the default bolt type defined in Model Options.", Extra::None},
        {"Connections", "Bolts - Number", "Bolt", 2, "", "Specify the total number of bolts.", Extra::None},
        {"Connections", "Bolts - Shear Planes", "Bolt", 3, "", "Specify the number of shear planes for each bolt.", Extra::None},
        {"Connections", "Bolts - Bearing Surfaces", "Bolt", 4, "", "Specify the number of bearing surfaces for each bolt.", Extra::None},
        {"Connections", "Rupture - shear holes", "Rupture", 1, "", "Specify the number of shear holes to use when calculating rupture capacity.", Extra::None},
        {"Connections", "Rupture - tension holes", "Rupture", 2, "", "Specify the number of tension holes to use when calculating rupture capacity.", Extra::None},
        {"Connections", "Rupture - end distance", "Rupture", 3, "", "Specify the end distance to use when calculating rupture capacity.", Extra::None},
        {"Connections", "Rupture - edge distance", "Rupture", 4, "", "Specify the edge distance to use when calculating rupture capacity.", Extra::None},
        {"Connections", "Rupture - spacing", "Rupture", 5, "", "Specify the bolt spacing to use when calculating rupture capacity.", Extra::None},
        {"Limit & CVA", "Limit curve", "Limit", 1, "", "Enter the Limit curve number to use.", Extra::None},
        {"Limit & CVA", "CVA compression curve", "Limit", 2, "", "Enter the CVA compression curve number to use.", Extra::None},
        {"Limit & CVA", "Limit Compression Capacity", "Limit", 3, "", "Enter the compression capacity to use with Limit in kps (kN)", Extra::None},
        {"Limit & CVA", "Limit Tension Capacity", "Limit", 4, "", "Enter the tension capacity to use with Limit in kps (kN)", Extra::None},
        {"Limit & CVA", "CVA Tension curve", "Limit", 5, "", "Enter the CVA tension curve number to use.", Extra::None},
        {"Limit & CVA", "CVA Fy curve", "Limit", 6, "", "Enter the CVA Fy curve number to use.", Extra::None},
        {"Other", "Wind Width", "Windwidth", 0, "", "Enter the width of the section to use for calculating wind area", Extra::None},
        {"Other", "No summary report", "NoSum", 0, "|True|False", "Specify True to not include this member group in the summary report.", Extra::None},
        {"Other", "Design Profile", "Design", 0, "", "Specify the design profile to use with this member group for member optimization (12 characters maximum).", Extra::None},
        {"Other", "Comment", "/", 0, "", "Enter the comment (40 characters maximum)", Extra::None},
    };
    // Built from the same list of member types that the program has, in the form of a choice text
    // with a bar before each entry. The test thus pins that the types are offered completely and
    // in order, not how each one is worded.
    std::string types;
    for (const MemberTypeEntry& type : MemberTypes()) types += std::string("|") + type.text;
    const StringList materials = {"1 - A36", "2 - A572"};
    // Here the loop counts through the numbers that BuildFieldCatalogue takes, 15 to 20, and not
    // through those of the grid views, 11 to 16. Each must give the same rows, with the two
    // materials above handed in as the list to offer.
    for (int view = 15; view <= 20; ++view) {
        SCOPED_TRACE(view);
        const std::vector<FieldInfoStruct> got = BuildFieldCatalogue(view, nullptr, materials);
        ASSERT_EQ(got.size(), std::size(rows));
        for (std::size_t n = 0; n < got.size(); ++n) {
            const Row& want = rows[n];
            SCOPED_TRACE(want.label);
            EXPECT_EQ(got[n].Group, want.group);
            EXPECT_EQ(got[n].Label, want.label);
            EXPECT_EQ(got[n].Key, want.key);
            EXPECT_EQ(got[n].KeyIndex, want.index);
            EXPECT_EQ(got[n].HelpText, want.help);
            // Picks the text to be added to the row's own choices. For materials it is the list
            // passed to the catalogue, each entry with a bar before it; for a row without an extra
            // it is empty and the pinned choices stand alone.
            const std::string extra = want.extra == Extra::Materials     ? "|1 - A36|2 - A572"
                                      : want.extra == Extra::MemberTypes ? types
                                                                         : "";
            EXPECT_EQ(got[n].Choices, want.choices + extra);
        }
    }

    // The input check: each line's messages, in order (none for a line it takes).
    const struct {
        // An empty list of messages means that the line must pass. Where several are listed, their
        // order is part of the expectation, as the lists are compared as a whole.
        const char* line;
        StringList messages;
    } lines[] = {
        {"Member Group = 1A; Cont = 2B; MType = 12; Redundant = R1; Section = L3x3x1/4; Sec = 65000; Mat = 0; "
         "Jtx = 1,65000; Lx = 0; Kx = 1.5; Jtz = 3,4; Lz = 2; Kz = 0; Jty = 5,6; Ly = 1; Ky = 1; Eq = ucn; Eqx = 0; "
         "Eqz = 9; Eqy = 5; NI = t; 2LX = anything; PT = F; TO = T; OLeg = 2; Holes = 1.5; Bolt = A325,4,2,2; "
         "BoltFu = 120; Threads = Y; Def = 65000; KLR = 200; Limit = 65000,0,10.5,0,x,y; Rupture = 1,2,1.5,1.25,3; "
         "WindWidth = -1; NoSum = T; Design = P12345678901; /a / b = c",
         {}},
        {"Member Group = 1234567890123;", {"Invalid label in Member Group field"}},
        {"Member Group = A; Cont = 1234567890123;", {"Invalid integer in Cont field"}},
        {"Member Group = A; MType = x;", {"Invalid integer in MType field"}},
        {"Member Group = A; MType = 99;", {"Invalid value in MType field"}},
        {"Member Group = A; MType = 0;", {}},
        {"Member Group = A; Sec = x; Mat = x;", {"Invalid integer in MID field", "Invalid integer in MRN field"}},
        {"Member Group = A; Sec = 65001; Mat = -1;",
         {"Invalid MID data - out of range", "Invalid MRN data - out of range"}},
        {"Member Group = A; Eqx = 4; Eqz = 10; Eqy = x;",
         {"Invalid integer in Eqx field", "Invalid integer in Eqz field", "Invalid integer in Eqy field"}},
        {"Member Group = A; Eq = XX;", {"Invalid value in Eq field"}},
        {"Member Group = A; NI = Y; PT = 1; TO = yes; NoSum = N;",
         {"Invalid value in NI field", "Invalid value in PT field", "Invalid value in TO field",
          "Invalid value in NOSUM field"}},
        {"Member Group = A; Jtx = 5; Jtz = 7; Jty = 9;", {"Invalid Jtx field", "Invalid Jtz field", "Invalid Jty field"}},
        {"Member Group = A; Jtx = x,2; Jtz = 1,65001; Jty = 0,2;",
         {"Invalid integer in Jtx (joint 1) field", "Invalid Jtz (joint 2) data - out of range",
          "Invalid Jty (joint 1) data - out of range"}},
        {"Member Group = A; Lx = -1; Kx = x; Lz = -0.5; Kz = -1; Ly = x; Ky = -2;",
         {"Invalid value in Lx field", "Invalid value in Kx field", "Invalid value in Lz field",
          "Invalid value in Kz field", "Invalid value in Ly field", "Invalid value in Ky field"}},
        {"Member Group = A; OLeg = 3;", {"Invalid OLeg data - out of range"}},
        {"Member Group = A; OLeg = x;", {"Invalid integer in OLeg field"}},
        {"Member Group = A; Holes = -1; BoltFu = x; KLR = -1;",
         {"Invalid value in Holes field", "Invalid value in BoltFu field", "Invalid value in klr field"}},
        // A bolt's count, planes and surfaces: the first bad one named once; elements past them each refused.
        {"Member Group = A; Bolt = A325,x,y,z;", {"Invalid value in Bolt field"}},
        {"Member Group = A; Bolt = A325,1,2,2.5;", {"Invalid value in Bolt field"}},
        {"Member Group = A; Bolt = ,,,,5,6;", {"Invalid Bolt data", "Invalid Bolt data"}},
        {"Member Group = A; Def = 0;", {"Invalid Def data - out of range"}},
        {"Member Group = A; Def = x;", {"Invalid integer in Def field"}},
        {"Member Group = A; Limit = x,65001,-1,x,x,x;",
         {"Invalid value in LIMIT curve field", "Invalid value in LIMIT CVA curve field",
          "Invalid value in LIMIT compression capacity field", "Invalid value in LIMIT tension capacity field"}},
        {"Member Group = A; Limit = 1.5,,,,;", {"Invalid value in LIMIT curve field"}},
        {"Member Group = A; Rupture = -1,x,-1,-1,-1,-1;",
         {"Invalid value in RUPTURE Shear Holes field", "Invalid value in RUPTURE Tension Holes field",
          "Invalid value in RUPTURE End Distance field", "Invalid value in RUPTURE Edge Distance field",
          "Invalid value in RUPTURE Bolt Spacing field"}},
        {"Member Group = A; WindWidth = x;", {"Invalid value in WindWidth field"}},
        {"Member Group = A; Design = P123456789012;", {"Invalid label in Member Group Design field"}},
        {"Member Group = A; Bogus = 1;", {"Invalid field descriptor - BOGUS"}},
    };
    for (const auto& c : lines) {
        SCOPED_TRACE(c.line);
        // No line number is given, so the check numbers the line with its default. This is where
        // the "Line #2 - " below comes from.
        const StringList errors = CheckModelFileLine(c.line, 15);
        StringList messages;
        // Steps by two because each message takes up two entries, and the text to compare is the
        // first of the pair.
        for (std::size_t i = 0; i < errors.size(); i += 2) {
            const std::string prefix = "Line #2 - ";
            // Cuts the prefix off only if the message really starts with it. Otherwise the
            // complete text is kept, and the comparison then fails and shows what was there
            // instead.
            messages.push_back(errors[i].rfind(prefix, 0) == 0 ? errors[i].substr(prefix.size()) : errors[i]);
        }
        EXPECT_EQ(messages, c.messages);
    }
}

// The tension, limit and connections pages' fields as the windows have always shown them:
// each item's label, hint, kind, rule and element, in page order after the label line.
TEST(RecordItems, MemberGroupTensionLimitAndConnectionsPagesKeepTheirFields)
{
    struct Field {
        std::string key;
        int element;
        std::string label, hint;
        FieldKind kind;
        FieldRule rule;
        unsigned flags;
    };
    const FieldKind Num = FieldKind::Number, Int = FieldKind::Integer;
    // Read as empty, zero and negative allowed. A curve number may be 0, while a count of bolts
    // and the other numbers may not, though any of them can be left empty. Flags that are not
    // listed keep the value false.
    const FieldRule label{true}, positive{true}, curve{true, true, false}, count{true, false, false};
    // The planes and surfaces of a bolt get the range 0 to 2 on top of the rule for counts. The
    // range alone would admit 0, but the flag for zero is false, and both are pinned as the form
    // holds them.
    FieldRule upToTwo = count;
    upToTwo.min = 0;
    upToTwo.max = 2;
    FieldRule boltType{true};
    // The pages are found by their number, so their order here has no meaning. Within a page the
    // order is that of the form: the limit page shows elements 3 and 4, the capacities, before
    // elements 1 and 2, the curves, although the file has them by number.
    const std::vector<std::pair<int, std::vector<Field>>> pages = {
        {13,
         {{"#Label", 0, "", "", FieldKind::Comment, label, kFieldStatic},
          {"PT", 0, "Primary Tension",
           "Primary Tension=Specify to use a special technique for calculating tension capacity", FieldKind::Check,
           label, 0},
          {"TO", 0, "Tension Only", "Tension Only=Specify to treat all members in this group as tension only",
           FieldKind::Check, label, 0},
          {"OLeg", 0, "Outstanding Leg",
           "Outstanding Leg=0 = Double angles and single angles bolted on both legs, 1 = Single angles short leg "
           "outstanding, 2 = Single angles long leg outstanding",
           FieldKind::Choice, label, 0},
          {"Holes", 0, "Total Number of Holes",
           "Total number of holes=Specify the number of holes to subtract when calculating tension capacity", Num,
           positive, 0}}},
        {15,
         {{"#Label", 0, "", "", FieldKind::Comment, label, kFieldStatic},
          {"Limit", 3, "Limit Comp Capacity",
           "Limit compression capacity=Enter the compression capacity to use with Limit (kps)", Num, positive, 0},
          {"Limit", 4, "Limit Ten Capacity", "Limit tension capacity=Enter the tension capacity to use with Limit (kps)",
           Num, positive, 0},
          {"Limit", 1, "Limit Curve", "Limit Curve=Enter the Limit curve number to use for this member group", Int,
           curve, 0},
          {"Limit", 2, "CVA Comp Curve", "CVA comp curve=Enter the CVA compression curve number to use", Int, curve, 0},
          {"Limit", 5, "CVA Ten Curve", "CVA Ten curve=Enter the CVA tension curve number to use", Int, curve, 0},
          {"Limit", 6, "CVA Fy Curve", "CVA Fy curve=Enter the CVA Fy curve number to use", Int, curve, 0}}},
        {14,
         {{"#Label", 0, "", "", FieldKind::Comment, label, kFieldStatic},
          {"#BoltType", 0, "Bolt type",
           "Bolt type=Specify the type of bolt to use. Specify Default to use the default bolt type defined in Model "
           "Options",
           FieldKind::Choice, boltType, kFieldListOnly},
          {"Bolt", 2, "Number of Bolts", "Number of bolts=Specify the total number of bolts in the connection", Int,
           count, 0},
          {"Bolt", 3, "Shear Planes per Bolt", "Shear planes per bolt=Specify the number of shear planes for each bolt",
           Int, upToTwo, 0},
          {"Bolt", 4, "Bearing Surfaces per Bolt",
           "Bearing surfaces per bolt=Specify the number of bearing surfaces for each bolt", Int, upToTwo, 0},
          {"Rupture", 1, "Number of Shear Holes",
           "Number of shear holes=Specify the number of shear holes to use when calculating rupture capacity", Num,
           positive, 0},
          {"Rupture", 2, "Number of Tension Holes",
           "Number of tension holes=Specify the number of tension holes to use when calculating rupture capacity", Num,
           positive, 0},
          {"Rupture", 3, "End Distance",
           "End distance=Specify the end distance to use when calculating rupture capacity (inches)", Num, positive, 0},
          {"Rupture", 4, "Edge Distance",
           "Edge distance=Specify the edge distance to use when calculating rupture capacity (inches)", Num, positive,
           0},
          {"Rupture", 5, "Bolt Spacing",
           "Bolt spacing=Specify the bolt spacing to use when calculating rupture capacity (inches)", Num, positive,
           0}}},
    };
    for (const auto& [view, fields] : pages) {
        SCOPED_TRACE(view);
        // These pages are not reached through the section, which leads to the main page of the
        // member group. The lookup goes by the number of the view instead, and a page without a
        // record kind ends the test.
        const RecordKind* kind = RecordKindOfEditType(view);
        ASSERT_NE(kind, nullptr);
        const RecordFormSpec form = kind->Form();
        ASSERT_EQ(form.fields.size(), fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            SCOPED_TRACE(fields[i].key + " " + std::to_string(fields[i].element));
            ExpectFieldAsWanted(form.fields[i], fields[i]);
            // The bolt type is the one field of these three pages with a default. The comparison
            // names it by its key, so the table needs no column that would be empty in all other
            // rows.
            EXPECT_EQ(form.fields[i].defaultText, fields[i].key == "#BoltType" ? "Default" : "");
            // The bolt type's source and items are not pinned in this test, so the remaining
            // comparisons are passed over for it. The fields after it on the page are still
            // compared.
            if (fields[i].key == "#BoltType") continue;
            EXPECT_EQ(form.fields[i].source, ChoiceSource::Fixed);
            // The outstanding leg's texts, each writing its code ("Default" none); the boxes write no code of their own.
            if (fields[i].key == "OLeg") {
                // The texts and the codes below belong together by place: "Default" writes an
                // empty code, and "0 - L & 2L bolted both legs" writes "0". A text added to one
                // list alone would shift the meaning of those after it.
                EXPECT_EQ(form.fields[i].items, (StringList{"Default", "0 - L & 2L bolted both legs", "1 - L bolted long leg",
                                                            "2 - L bolted short leg"}));
                EXPECT_EQ(form.fields[i].codes, (StringList{"", "0", "1", "2"}));
            } else {
                EXPECT_TRUE(form.fields[i].items.empty());
                EXPECT_TRUE(form.fields[i].codes.empty());
            }
        }
    }
}

// The general, compression and other member group pages as the windows have always shown
// them: each field's key, texts, kind, rule, flags, items, codes, source and default; the
// pages' own fields (keys beginning with "#") among the fields that read an item.
TEST(RecordItems, MemberGroupGeneralCompressionAndOtherPagesKeepTheirFields)
{
    // The members after the flags have default values, so a row can stop where nothing differs
    // from them. This holds only from the end: a row that sets itemHints must also write out
    // items, codes and source, which is why element, always 0 here, stands last.
    struct Field {
        std::string key;
        std::string label, hint;
        FieldKind kind;
        FieldRule rule;
        unsigned flags;
        StringList items = {};
        StringList codes = {};
        ChoiceSource source = ChoiceSource::Fixed;
        StringList itemHints = {};
        int element = 0;
    };
    const FieldKind Choice = FieldKind::Choice, Check = FieldKind::Check;
    // A required label of up to 12 characters; the next rule has the same length but may stay
    // empty. They are used for the group's own label and for the design profile.
    FieldRule label12{};
    label12.maxChars = 12;
    FieldRule optional12{true};
    optional12.maxChars = 12;
    const FieldRule optional{true}, anyNumber{true, true, true};
    StringList typeTexts, typeCodes;
    // Text and code are added in the same round, so entry n of one belongs to entry n of the
    // other. The form's own wording, formText, is used here, whereas the bulk rows offer the
    // member text of the same entries.
    for (const MemberTypeEntry& type : MemberTypes()) {
        typeTexts.push_back(type.formText);
        typeCodes.push_back(std::to_string(type.code));
    }
    const StringList equations = {"Not Specified", "6 - 30 + 0.75 L/r", "7 - 60 + 0.50 L/r", "8 - 28.6 + 0.76 L/r",
                                  "9 - 46.2 + 0.615 L/r"};
    const StringList braced = {"Joints", "Length", "Eff Length (k)"};
    // The fields whose keys begin with "#" have no codes here and are the page's own. The braced
    // lengths show why they exist: one pair of a choice and a text box stands for three items of
    // the line, by joints, by length or by effective length.
    const std::vector<std::pair<int, std::vector<Field>>> pages = {
        {11,
         {{"Member Group", "Label", "Label=Enter the unique member group label (12 characters maximum)",
           FieldKind::Label, label12, kFieldEditOnly | kFieldClearOnInsert},
          {"#Continuity", "Section and material",
           "Define here / Continuous=Select continuous to define the member group that defines the section and "
           "material",
           Choice, optional, 0, {"Defined here", "Continuous with group"}},
          {"Cont", "Continuous with",
           "Continuous=Enter the Member Group label that this group is continuous with (same section and material)",
           FieldKind::Label, label12, 0},
          {"MType", "Type", "Type=Select the type of Member Group", Choice, optional, 0, typeTexts, typeCodes},
          {"#Code", "Code", "Code=Select the code to reduce the number of available sections", Choice, optional, 0,
           SectionFamilyTexts()},
          {"#Redundant", "Redundant", "Redundant=Select the redundant to use for this member group", Choice, optional,
           kFieldListOnly, {}, {}, ChoiceSource::Redundants},
          {"#Section", "SEC", "Section=Select the section", Choice, optional, 0},
          {"#Mat", "MAT", "Material=Select the material", Choice, optional, kFieldListOnly, {}, {},
           ChoiceSource::Materials},
          {"/", "Comment", "Comment=Enter a comment (40 chars max)", FieldKind::Comment, optional, 0}}},
        {12,
         {{"#Label", "", "", FieldKind::Comment, optional, kFieldStatic},
          {"#XKind", "Braced Length X", "", Choice, optional, kFieldRadio, braced, {}, ChoiceSource::Fixed,
           {"Braced length X by joints=Select to enter two joints separated by a comma to define the X axis braced "
            "length (jnt1,jnt2)",
            "Braced length X by length=Select to enter the X axis braced legth in feet",
            "Braced length X by K=Select to enter the X axis braced length in as a ratio"}},
          {"#X", "X",
           "X=Enter the cooresponding value to define the braced length: jnt1,jnt2, or length in feet, or length ratio",
           FieldKind::Text, optional, 0},
          {"#ZKind", "Braced Length Z (or Y)", "", Choice, optional, kFieldRadio, braced, {}, ChoiceSource::Fixed,
           {"Braced length Z (or Y) by joints=Select to enter two joints separated by a comma to define the Z (or Y) "
            "axis braced length (jnt1,jnt2)",
            "Braced length Z (or Y) by length=Select to enter the Z (or Y) axis braced legth in feet",
            "Braced length Z (or Y) by K=Select to enter the Z (or Y) axis braced length in as a ratio"}},
          {"#Z", "Z (or Y)",
           "Z (or Y)=Enter the cooresponding value to define the braced length: jnt1,jnt2, or length in feet, or "
           "length ratio",
           FieldKind::Text, optional, 0},
          {"2LX", "Assume X axis is braced for double angles",
           "Assume X axis is braced for double angles=For braced double angles where the braced lengths are not "
           "specified, assume the brace supports the X axis",
           Check, optional, 0},
          {"#EqMode", "Equation", "", Choice, optional, kFieldRadio, {"Auto", "Direct", "Connections"}, {},
           ChoiceSource::Fixed,
           {"Equation Auto=Select to have QUARB determine the equations to use based on member type",
            "Equation Direct=Select to specify the equations directly",
            "Equation Connections=Select to specify the equations to use based on connections"}},
          {"#EqX", "X", "Eq X=Select the equation to use", Choice, optional, 0, equations},
          {"#EqZ", "Z (or Y)", "Eq Z=Select the equation to use", Choice, optional, 0, equations},
          {"#Ecc", "Eccentricity", "Eccentricity=Select the connection eccentricity to use to select the equation",
           Choice, optional, 0, {"Concentric load", "Concentric / Normal", "Normal Eccentricity"}},
          {"#End", "End Restraint", "End Restraint=Select the end restraint to use to select the equation", Choice,
           optional, 0, {"Unrestrained", "One end restrained", "Both ends restrained"}},
          {"NI", "Prevent Increase in Capacity",
           "Prevent increase in capacity=Select to modify curves so that the slenderness ratio will not decrease",
           Check, optional, 0}}},
        {16,
         {{"#Label", "", "", FieldKind::Comment, optional, kFieldStatic},
          {"WindWidth", "Wind Width",
           "Wind width=Enter the width of the section to use for calculating wind area. Enter -1 to automatically use "
           "the smallest area",
           FieldKind::Number, anyNumber, 0},
          {"NOSUM", "No summary report",
           "No summary report=Specify to not include this member group in the summary report", Check, optional, 0},
          {"Design", "Design Profile",
           "Design Profile=Specify the design profile to use with this Member Group for member optimization", Choice,
           optional12, 0, {}, {}, ChoiceSource::DesignProfiles}}},
    };
    for (const auto& [view, fields] : pages) {
        SCOPED_TRACE(view);
        const RecordKind* kind = RecordKindOfEditType(view);
        ASSERT_NE(kind, nullptr);
        const RecordFormSpec form = kind->Form();
        ASSERT_EQ(form.fields.size(), fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            SCOPED_TRACE(fields[i].key);
            // A key reads its item in any letter case.
            FieldSpec got = form.fields[i];
            // Copies are changed to upper case and compared, while the table and the form stay as
            // they are. The lists below are compared from the originals, so raising the key does
            // not touch any text the user sees.
            Field want = fields[i];
            got.key = ToUpper(got.key);
            want.key = ToUpper(want.key);
            ExpectFieldAsWanted(got, want);
            EXPECT_EQ(form.fields[i].items, fields[i].items);
            EXPECT_EQ(form.fields[i].codes, fields[i].codes);
            EXPECT_EQ(form.fields[i].source, fields[i].source);
            // The hints of the single radio buttons, parallel to the items. A radio field has an
            // empty hint of its own, as the table shows, because each button brings one.
            EXPECT_EQ(form.fields[i].itemHints, fields[i].itemHints);
            EXPECT_EQ(form.fields[i].defaultText, "");
        }
    }
}

// The wire attachment and V-string load texts, limits, orders and input check
// messages as the windows and the check have always given them.
TEST(RecordItems, WireAttachmentAndVStringLoadColumnsFieldsBulkRowsAndMessagesKeepTheirTexts)
{
    // Source comes before the two lists here. Since this type has a source member,
    // ExpectKindAsPinned compares it field by field; since it has no defaultText, an empty default
    // is expected throughout.
    struct Field {
        std::string key;
        int element;
        std::string label, hint;
        FieldKind kind;
        FieldRule rule;
        unsigned flags;
        ChoiceSource source;
        StringList items, codes;
    };
    struct Kind {
        int section, editType;
        std::vector<std::tuple<std::string, int, std::string, ColumnSort>> columns;
        std::vector<Field> fields;
        std::vector<std::vector<std::string>> rows; // group, label, key, element, choices, help
        // A line and the message the input check gives for it ("" for none).
        std::vector<std::pair<std::string, std::string>> checks;
    };
    const ColumnSort N = ColumnSort::Numeric, T = ColumnSort::Text, L = ColumnSort::Label;
    const FieldRule required{}, optional{true}, any{true, true, true};
    // Two label lengths are needed: 12 characters for an attachment and 15 for a load case. The
    // lines to be refused in the table below are one longer, 13 and 16 letters.
    FieldRule label12 = required;
    label12.maxChars = 12;
    FieldRule label15 = required;
    label15.maxChars = 15;
    // The angle must be filled and lie from 1 to 89 degrees. This is the form's rule; the messages
    // pinned for the input check concern just an angle that is no number.
    FieldRule angle = required;
    angle.min = 1;
    angle.max = 89;
    const unsigned joint = kFieldPicksJoint | kFieldClearOnInsert;
    const ChoiceSource Fixed = ChoiceSource::Fixed;
    const FieldKind Joint = FieldKind::Joint, Num = FieldKind::Number, Check = FieldKind::Check;
    const Field comment{"/", 0, "Comment", "Comment=Enter a comment (40 chars max)", FieldKind::Comment, optional, 0,
                        Fixed, {}, {}};
    const std::vector<std::string> commentRow = {"Misc", "Comment", "/", "0", "",
                                                 "Enter the comment (40 characters maximum)"};
    const std::string limit = "Used for LIMIT only. Enter a 1 to increment the load in the ";
    const std::string notIncremented = " direction. A blank or zero indicates the load is not to be incremented.";
    // In the lines for the check, what follows the slash is comment, so "b = c" after it is not
    // refused as an unknown item. The first line of each kind sets its items to good values, among
    // them "sv" in small letters and an empty second flag, and each later line changes one thing.
    const std::vector<Kind> kinds = {
        {12,
         8,
         {{"Attachment", 80, "Attachment", T},
          {"Type", 40, "Attachment_Type", T},
          {"Jnt1", 60, "Attachment_Jnt1", N},
          {"Jnt2", 60, "Attachment_Jnt2", N},
          {"Jnt3", 60, "Attachment_Jnt3", N},
          {"Jnt4", 60, "Attachment_Jnt4", N},
          {"Angle", 60, "Attachment_Angle", N},
          {"H", 60, "Attachment_H", N},
          {"Comment", 150, "Attachment_Comment", T}},
         {{"Wire Attachment", 0, "Attachment", "Attachment=Enter the attachment label", FieldKind::Label, label12,
           kFieldClearOnInsert, Fixed, {}, {}},
          {"Type", 0, "Type", "Type=Select the type of attachment", FieldKind::Choice, required, 0, Fixed,
           {"Suspension - Single Joint", "Suspension - Double Joint", "Suspension - VString", "Deadend - Single Joint",
            "Deadend - Double Joint", "Deadend - Four Joint"},
           {"S1", "S2", "SV", "D1", "D2", "D4"}},
          {"Jnt1", 0, "Jnt1", "Jnt1=Enter the first joint", Joint, required, joint, Fixed, {}, {}},
          {"Jnt2", 0, "Jnt2", "Jnt2=Enter the second joint (not required for single joint attachments)", Joint,
           required, joint, Fixed, {}, {}},
          {"Jnt3", 0, "Jnt3", "Jnt3=Enter the third joint (required only for four joint attachment)", Joint, required,
           joint, Fixed, {}, {}},
          {"Jnt4", 0, "Jnt4", "Jnt4=Enter the fourth joint (required only for four joint attachment)", Joint,
           required, joint, Fixed, {}, {}},
          {"Angle", 0, "Angle", "Angle=Enter the angle in degrees (required only for vstring attachment)", Num, angle,
           0, Fixed, {}, {}},
          {"H", 0, "H", "H=Enter the height in feet (required only for vstring attachment)", Num, required, 0, Fixed,
           {}, {}},
          comment},
         {{"General", "Wire Attachment", "Wire Attachment", "0", "",
           "Enter the Wire Attachment label (12 characters maximum)"},
          {"General", "Type", "Type", "0",
           "|Suspension - Single Joint|Suspension - Double Joint|Suspension - VString|Deadend - Single Joint|Deadend - "
           "Double Joint|Deadend - Four Joint",
           "Select the type of attachment"},
          {"General", "Jnt1", "Jnt1", "0", "", "Enter the first joint number (1 - 65000)"},
          {"General", "Jnt2", "Jnt2", "0", "", "Enter the second joint number (1 - 65000)"},
          {"General", "Jnt3", "Jnt3", "0", "", "Enter the third joint number (1 - 65000)"},
          {"General", "Jnt4", "Jnt4", "0", "", "Enter the fourth joint number (1 - 65000)"},
          {"General", "Angle", "Angle", "0", "", "Enter the vstring angle in degrees (vstring only)"},
          {"General", "Height", "H", "0", "", "Enter the vstring height in feet (vstring only)"},
          commentRow},
         {{"Wire Attachment = A1; Type = sv; Jnt1 = 1; Jnt2 = 65000; Jnt3 = 3; Jnt4 = 4; Angle = 45; H = 2.5; / a; b = c",
           ""},
          {"Wire Attachment = ABCDEFGHIJKLM;", "Invalid label in Wire Attachment field"},
          {"Wire Attachment = A; Type = S3;", "Invalid label in Type field"},
          {"Wire Attachment = A; Jnt1 = x;", "Invalid integer in Jnt1 field"},
          {"Wire Attachment = A; Jnt2 = 0;", "Invalid Jnt2 data - out of range"},
          {"Wire Attachment = A; Jnt3 = 65001;", "Invalid Jnt3 data - out of range"},
          {"Wire Attachment = A; Jnt4 = 1.5;", "Invalid integer in Jnt4 field"},
          {"Wire Attachment = A; Angle = x;", "Invalid value in Angle field"},
          {"Wire Attachment = A; H = x;", "Invalid value in H field"},
          {"Wire Attachment = A; Jnt5 = 1;", "Invalid field descriptor - JNT5"}}},
        {27,
         22,
         {{"Load case", 80, "VStringLoads_LC", L},
          {"Jnt1", 60, "VStringLoads_Jnt1", N},
          {"Jnt2", 60, "VStringLoads_Jnt2", N},
          {"Angle", 80, "VStringLoads_Angle", N},
          {"H", 80, "VStringLoads_H", N},
          {"Fx", 80, "VStringLoads_Fx", N},
          {"Fy", 80, "VStringLoads_Fy", N},
          {"Fz", 80, "VStringLoads_Fz", N},
          {"Inc", 60, "VStringLoads_Inc", T},
          {"Comment", 150, "VStringLoadsComment", T}},
         {{"VString Load", 0, "Load Case", "Load Case=Enter the load case label", FieldKind::Choice, label15, 0,
           ChoiceSource::LoadCases, {}, {}},
          {"Jnt1", 0, "Jnt1", "Jnt1=Enter the first joint", Joint, required, joint, Fixed, {}, {}},
          {"Jnt2", 0, "Jnt2", "Jnt2=Enter the second joint", Joint, required, joint, Fixed, {}, {}},
          {"Angle", 0, "Angle", "Angle=Enter the angle in degrees", Num, angle, 0, Fixed, {}, {}},
          {"H", 0, "h", "h=Enter the height in feet", Num, required, 0, Fixed, {}, {}},
          {"Px", 0, "Px", "Px=Enter the load in the X direction in kips", Num, any, 0, Fixed, {}, {}},
          {"Py", 0, "Py", "Py=Enter the load in the Y direction in kips", Num, any, 0, Fixed, {}, {}},
          {"Pz", 0, "Pz", "Pz=Enter the load in the Z direction in kips", Num, any, 0, Fixed, {}, {}},
          {"Inc", 1, "Inc X", "Inc X=Check to increment the Force X load (Limit analysis only)", Check, optional, 0,
           Fixed, {}, {}},
          {"Inc", 2, "Inc Y", "Inc Y=Check to increment the Force Y load (Limit analysis only)", Check, optional, 0,
           Fixed, {}, {}},
          {"Inc", 3, "Inc Z", "Inc Z=Check to increment the Force Z load (Limit analysis only)", Check, optional, 0,
           Fixed, {}, {}},
          comment},
         {{"General", "VString Load Case", "VString Load", "0", "", "Enter the load case label (12 characters maximum)"},
          {"General", "Joint 1", "Jnt1", "0", "", "Enter the first joint number (1 - 65000)"},
          {"General", "Joint 2", "Jnt2", "0", "", "Enter the second joint number (1 - 65000)"},
          {"General", "Angle", "Angle", "0", "", "Enter the vstring angle in degrees (vstring only)"},
          {"General", "Height", "H", "0", "", "Enter the vstring height in feet (vstring only)"},
          {"Force", "X Force", "Px", "0", "", "Enter the force in the X direction in kips"},
          {"Force", "Y Force", "Py", "0", "", "Enter the force in the Y direction in kips"},
          {"Force", "Z Force", "Pz", "0", "", "Enter the force in the Z direction in kips"},
          {"Limit", "X Increment", "Inc", "1", "", limit + "X" + notIncremented},
          {"Limit", "Y Increment", "Inc", "2", "", limit + "Y" + notIncremented},
          {"Limit", "Z Increment", "Inc", "3", "", limit + "Z" + notIncremented},
          commentRow},
         {{"VString Load = LC1; Jnt1 = 1; Jnt2 = 2; Angle = 30; H = 1; Px = -1; Py = 2; Pz = 3e8; Inc = 1,,0; / a; b",
           ""},
          {"VString Load = ABCDEFGHIJKLMNOP;", "Invalid label in VString Load field"},
          {"VString Load = A; Jnt1 = 65001;", "Invalid Jnt1 data - out of range"},
          {"VString Load = A; Jnt2 = x;", "Invalid integer in Jnt2 field"},
          {"VString Load = A; Angle = x;", "Invalid value in Angle field"},
          {"VString Load = A; H = x;", "Invalid value in H field"},
          {"VString Load = A; Px = x;", "Invalid value in Px field"},
          {"VString Load = A; Py = 2e9;", "Invalid Py data - beyond 1000000000, which no tower reaches"},
          {"VString Load = A; Pz = -2e9;", "Invalid Pz data - beyond 1000000000, which no tower reaches"},
          {"VString Load = A; Inc = 1,2;", "Invalid Inc data - out of range"},
          {"VString Load = A; Inc = x;", "Invalid integer in Inc field"},
          {"VString Load = A; Fx = 1;", "Invalid field descriptor - FX"}}},
    };
    // A row's key is matched in any case by bulk modify: compared so here.
    for (const Kind& k : kinds) ExpectKindAsPinned(k, true);
}

// The wind panel texts, limits, orders, grid cells and input check messages as
// the windows and the check have always given them: the panel's joints are
// tested after the line's other items, two at most for a guy panel (Inc = 5).
TEST(RecordItems, WindPanelColumnsFieldsBulkRowsCellsAndMessagesKeepTheirTexts)
{
    const ColumnSort N = ColumnSort::Numeric, T = ColumnSort::Text;
    const std::vector<std::tuple<std::string, int, std::string, ColumnSort>> columns = {
        {"Panel Jnts", 100, "WindPanels_PanelJnt", N}, {"Load Jnts", 100, "WindPanels_LoadJnt", N},
        {"Inc", 60, "WindPanels_Inc", N},              {"QVR WAF", 80, "WindPanels_QVRWAF", N},
        {"+ Area", 80, "WindPanels_+AREA", N},         {"x Area", 80, "WindPanels_XAREA", T},
        {"T/L", 60, "WindPanels_TL", T},               {"Comment", 150, "WindPanels_Comment", T}};
    // The panel's grid view is number 17, while its form and rows are found under section 22
    // further down.
    const EditGridView& view = EditGridViewOf(17);
    ASSERT_EQ(view.Columns.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(std::make_tuple(std::string(view.Columns[i].Title), view.Columns[i].Width,
                                  std::string(view.Columns[i].WidthKey), view.Columns[i].Sort),
                  columns[i]);

    // Has itemHints besides items and codes, for the two direction buttons. That is one reason why
    // the comparison is written out in this test and not left to ExpectKindAsPinned, which does
    // not look at them.
    struct Field {
        std::string key;
        int element;
        std::string label, hint;
        FieldKind kind;
        FieldRule rule;
        unsigned flags;
        StringList items, codes, itemHints;
    };
    const FieldRule required{}, optional{true};
    const unsigned joint = kFieldPicksJoint | kFieldEditOnly | kFieldClearOnInsert;
    std::vector<Field> fields;
    // A panel has three or four corners, so joints 1 to 3 are required and the fourth is optional.
    // The name is used twice, as the label and as the beginning of the hint.
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "Jnt" + std::to_string(n);
        fields.push_back({"Wind Panel", n, name, name + "=Enter the joint number defining the panel", FieldKind::Joint,
                          n <= 3 ? required : optional, joint, {}, {}, {}});
    }
    for (int n = 1; n <= 8; ++n)
        fields.push_back({"LdJnt", n, "Load Jnt " + std::to_string(n),
                          "Load Joint " + std::to_string(n) +
                              "=Enter the joint number to apply the wind load. Leave all load joints blank to use the "
                              "Jnt 1-4.",
                          FieldKind::Joint, optional, joint, {}, {}, {}});
    // Items and codes go together by place: "Both" writes an empty code, "Bottom Only" writes 1
    // and "Guy" writes 5. The words are those of the form; the grid has shorter ones of its own,
    // as in "Bot only".
    fields.push_back({"Inc", 0, "Inclusions",
                      "Inclusions=Select the option describing which members to include in the wind panel",
                      FieldKind::Choice, required, 0, {"Both", "Bottom Only", "Top Only", "None", "Solid", "Guy"},
                      {"", "1", "2", "3", "4", "5"}, {}});
    // Three fields share the keyword WAF and are its elements 1 to 3. The file separates them by
    // commas, so a panel that has just the additional area is written as "WAF = ,2".
    fields.push_back({"WAF", 1, "QVR wind area factor",
                      "QVR wind area factor=Enter the factor to use when calculating wind area for QVR wind loads (QVR "
                      "type wind loads only)",
                      FieldKind::Number, optional, 0, {}, {}, {}});
    fields.push_back({"WAF", 2, "Additional wind area",
                      "Additional wind area=Enter the additonal area to use when calculating total wind area for this "
                      "panel (sq ft). This input may be used to account for any wind area that is not included in the "
                      "panel.",
                      FieldKind::Number, optional, 0, {}, {}, {}});
    fields.push_back({"WAF", 3, "Area factor",
                      "Area factor=Enter the factor to use when calculating total wind area for this panel. This factor "
                      "may be used to account for any wind area that is not included in the panel.",
                      FieldKind::Number, optional, 0, {}, {}, {}});
    // A radio field: the label stands for the pair and the hint is left empty, because each button
    // has a hint of its own. The codes T and L are what the line holds.
    fields.push_back({"Dir", 0, "Direction", "", FieldKind::Choice, required, kFieldRadio,
                      {"Transverse", "Longitudinal"}, {"T", "L"},
                      {"Transverse=Select Transverse to define a wind panel in the X-Z plane",
                       "Longitudinal=Select Longitudinal to define a wind panel in the Y-Z plane"}});
    fields.push_back({"/", 0, "Comment", "Comment=Enter a comment (40 chars max)", FieldKind::Comment, optional, 0,
                      {}, {}, {}});
    const RecordFormSpec form = RecordKindOfSection(22)->Form();
    ASSERT_EQ(form.fields.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldSpec& got = form.fields[i];
        const Field& want = fields[i];
        SCOPED_TRACE(want.key + " " + std::to_string(want.element));
        ExpectFieldAsWanted(got, want);
        EXPECT_EQ(got.source, ChoiceSource::Fixed);
        EXPECT_EQ(got.items, want.items);
        EXPECT_EQ(got.codes, want.codes);
        EXPECT_EQ(got.itemHints, want.itemHints);
        EXPECT_EQ(got.defaultText, "");
    }

    std::vector<std::vector<std::string>> rows; // group, label, key, element, choices, help
    // Indexed with n - 1 in the loop below, which runs from 1 to 4; more corners would need more
    // words here.
    const char* const ordinals[] = {"first", "second", "third", "fourth"};
    for (int n = 1; n <= 4; ++n)
        rows.push_back({"Wind Panel Joints", "Wind Panel - Joint " + std::to_string(n), "Wind Panel", std::to_string(n),
                        "", std::string("Enter the ") + ordinals[n - 1] + " wind panel joint"});
    for (int n = 1; n <= 8; ++n)
        rows.push_back({"Load Joints", "Load Joints - Joint " + std::to_string(n), "LdJnt", std::to_string(n), "",
                        "Enter the joint number (1 - 65000)"});
    // The rows of the group Misc follow the joints, with the direction after the wind areas. The
    // choices are given as texts with a bar before each, in the same order as on the form.
    rows.push_back({"Misc", "Member Inclusions", "Inc", "0", "|Both|Bottom Only|Top Only|None|Solid|Guy",
                    "Select the member inclusion option"});
    rows.push_back({"Misc", "QVR Wind Area Factor", "WAF", "1", "",
                    "Enter the wind area factor to use when calculating QVR type wind loads"});
    rows.push_back({"Misc", "Additional Wind Area", "WAF", "2", "",
                    "Enter the additonal area to use when calculating total wind area for this panel (sq ft). This "
                    "input may be used to account for any wind area that is not included in the panel."});
    rows.push_back({"Misc", "Area Factor", "WAF", "3", "",
                    "Enter the factor to use when calculating total wind area for this panel. This factor may be used "
                    "to account for any wind area that is not included in the panel."});
    rows.push_back({"Misc", "Panel Direction", "Dir", "0", "|Transverse|Longitudinal",
                    "Select the direction the panel faces"});
    rows.push_back({"Misc", "Comment", "/", "0", "", "Enter the comment (40 characters maximum)"});
    const std::vector<FieldInfoStruct> catalogue = BuildFieldCatalogue(22, nullptr, {});
    ASSERT_EQ(catalogue.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldInfoStruct& f = catalogue[i];
        EXPECT_EQ((std::vector<std::string>{f.Group, f.Label, f.Key, std::to_string(f.KeyIndex), f.Choices,
                                            f.HelpText}),
                  rows[i]);
    }

    // The grid's cells: the inclusion in the grid's own words (the integer the value starts
    // with; "Both" for none), the direction "L" for "l" or "L", else "T".
    struct Cells {
        // The line is the panel's record and cells what the grid must show from column 1 on, one
        // text for each of the eight columns.
        std::string line;
        std::vector<std::string> cells;
    };
    // Some of the rules these lines pin: "01" counts as 1, of two Inc items the first one is
    // shown, and a direction such as "Long" is not taken for L, since the value must be that one
    // letter. A missing item gives an empty cell, save for the inclusion and the direction, which
    // fall back to "Both" and "T".
    const std::vector<Cells> cells = {
        {"Wind Panel = 1,2,3,4; LdJnt = 5,6; Inc = 1; WAF = 1.5,2,3; Dir = l; /w",
         {"1,2,3,4", "5,6", "Bot only", "1.5", "2", "3", "L", "w"}},
        {"Wind Panel = 1,2,3; Inc = 01; WAF = ,2; Dir = T", {"1,2,3", "", "Bot only", "", "2", "", "T", ""}},
        {"Wind Panel = 1,2,3; Inc = 0", {"1,2,3", "", "Both", "", "", "", "T", ""}},
        {"Wind Panel = 1,2; Inc = 5; Dir = Long", {"1,2", "", "Guy", "", "", "", "T", ""}},
        {"Wind Panel = 1,2,3; Inc = 2; Inc = 9", {"1,2,3", "", "Top only", "", "", "", "T", ""}},
        {"Wind Panel = 1,2,3; Inc = 4", {"1,2,3", "", "Solid", "", "", "", "T", ""}},
        {"Wind Panel = 1,2,3; Inc = 3", {"1,2,3", "", "None", "", "", "", "T", ""}},
    };
    for (const Cells& c : cells) {
        // Services, document and grid are made anew for each line, so nothing of one record can
        // show up in the cells of the next.
        ScopedFakeServices services;
        CModelDocument doc;
        ASSERT_TRUE(doc.File().LoadBytes("QUARB Input File - Version 9\r\n"
                                         "General Info = Items; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
                                         "Body = B;\r\n" +
                                             c.line + "\r\n",
                                         "panel.quarb"));
        CEditGridModel grid;
        grid.SetDocument(&doc);
        grid.SetEditGridData(0, 1, 0, 22);
        ASSERT_EQ(grid.Rows(), 1);
        std::vector<std::string> got;
        // The columns count from 1, so entry i of the expected list is column i + 1. Gathering the
        // complete row first lets one failure show all cells side by side.
        for (std::size_t i = 0; i < c.cells.size(); ++i) got.push_back(grid.GetGridCell(0, static_cast<int>(i) + 1));
        EXPECT_EQ(got, c.cells) << c.line;
    }

    // The input check: each line's messages, in order.
    const std::vector<std::pair<std::string, StringList>> checks = {
        {"Wind Panel = 1,2,3,4; LdJnt = 1,2,3,4,5,6,7,8; Inc = 4; WAF = x,y; Dir = Q; SF = 0; / a; b = c", {}},
        {"Wind Panel = 1,2,3; Inc = 5;", {"Invalid Wind Panel data - 2 joints maximum"}},
        {"Inc = 5; Wind Panel = 1,2;", {}},
        {"Wind Panel = 1,2,3,4,5;", {"Invalid Wind Panel data - 4 joints maximum"}},
        {"Wind Panel = 1,x,65001,,2;",
         {"Invalid integer in Wind Panel field", "Invalid Wind Panel data - out of range",
          "Invalid integer in Wind Panel field", "Invalid Wind Panel data - 4 joints maximum"}},
        {"LdJnt = 1,2,3,4,5,6,7,8,9; Wind Panel = 0,1;",
         {"Invalid Wind Panel data - out of range", "Invalid LdJnt data - 8 joints maximum"}},
        {"LdJnt = x; Inc = 6; Wind Panel = 1;", {"Invalid Inc data - out of range", "Invalid integer in LdJnt field"}},
        {"Wind Panel = 1,2,3; Inc = x;", {"Invalid integer in Inc field"}},
        {"Wind Panel = 1,2,3; SF = -1;", {"Invalid value in SF field"}},
        {"Wind Panel = 1,2,3; SF = x;", {"Invalid value in SF field"}},
        {"Wind Panel = 1,2,3; Area = 1;", {"Invalid field descriptor - AREA"}},
        {"Wind Panel = 1,2,3; / a; WAF = 1", {}},
    };
    // The order of the expected messages shows the order of the tests. In "LdJnt = x; Inc = 6;
    // Wind Panel = 1;" the message for Inc comes first, though LdJnt stands before it in the line.
    // In "1,x,65001,,2" each bad joint is named, the empty one as no integer, and the fifth joint
    // adds the one about the maximum.
    for (const auto& [line, messages] : checks) {
        const StringList errors = CheckModelFileLine(line, 22, 4);
        StringList got;
        for (std::size_t i = 0; i < errors.size(); i += 2) got.push_back(errors[i]);
        // The prefix is added to the expected texts and not cut off from the actual ones, so the
        // line number 4 given above is tested as well.
        StringList want;
        for (const std::string& message : messages) want.push_back("Line #4 - " + message);
        EXPECT_EQ(got, want) << line;
    }
}

// The leg view's columns, the legs' bulk rows and the leg lines' input check messages as
// the windows have always shown them.
TEST(RecordItems, LegColumnsBulkRowsAndCheckMessagesKeepTheirTexts)
{
    constexpr ColumnSort T = ColumnSort::Text;
    constexpr ColumnSort N = ColumnSort::Numeric;
    constexpr ColumnSort L = ColumnSort::Label;
    const TableColumn columns[] = {
        {"Label", 80, "Legs_Label", L},
        {"Top H", 60, "Legs_TopH", N},
        {"Leg H", 60, "Legs_LegH", N},
        {"Bot H", 60, "Legs_BotH", N},
        {"Stub H", 60, "Legs_StubH", N},
        {"L Section", 100, "Legs_LSection", T},
        {"L Material", 80, "Legs_LMaterial", N},
        {"L Pattern", 80, "Legs_LPattern", N},
        {"L Brace pts", 80, "Legs_LBP", T},
        {"D Section", 100, "Legs_DSection", N},
        {"D Material", 80, "Legs_DMaterial", N},
        {"D Pattern", 80, "Legs_DPattern", T},
        {"D Brace pts", 80, "Legs_DBP", T},
        {"D Stagger", 80, "Legs_DStagger", T},
        {"Comment", 150, "LegsComment", T},
    };
    // Legs have section 29 and the grid view 26. The form is not pinned here; the test covers the
    // columns, the bulk rows, the lines written from them and the check.
    EXPECT_EQ(EditTypeOfSection(29), 26);
    const EditGridView& view = EditGridViewOf(26);
    EXPECT_STREQ(view.EmptyText, "No legs found");
    EXPECT_FALSE(view.WidthsMenuOnly);
    ASSERT_EQ(view.Columns.size(), std::size(columns));
    for (std::size_t at = 0; at < std::size(columns); ++at) {
        SCOPED_TRACE(columns[at].Title);
        EXPECT_EQ(view.Columns[at].Title, columns[at].Title);
        EXPECT_EQ(view.Columns[at].Width, columns[at].Width);
        EXPECT_STREQ(view.Columns[at].WidthKey, columns[at].WidthKey);
        EXPECT_EQ(view.Columns[at].Sort, columns[at].Sort);
    }

    // The rows name the leg's properties; materials follow a material row's own choices
    // (the bolt types' model choices are the bulk modify tests').
    struct Row {
        // The index tells apart two rows with the same key: "Section" and "Mat" have 1 for the
        // main leg and 2 for the diagonals. The other rows have 0.
        const char* group;
        const char* label;
        const char* key;
        int index;
        const char* choices;
        const char* help;
    };
    // Seventeen choices, 0 to 16, shared by the leg and the diagonal rows, whose help texts name
    // the same limits.
    const char* const braces = "|0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16";
    const char* const bolt = "Specify the type of bolt to use. Specify Default to use the default bolt type defined in Model Options";
    const char* const holes = "Specify the number of holes to subtract from the cross sectional area to determine tension capacity";
    const char* const feet = "Enter the dimension in feet";
    // The text expected from the two materials that are given to BuildFieldCatalogue below. The
    // two lists must be changed together.
    const char* const materials = "|1 - A36|2 - A572";
    const Row rows[] = {
        {"General", "Label", "Label", 0, "", "Enter the label for the leg (1 - 12 chars)"},
        {"General", "Top Height", "Top Height", 0, "", feet},
        {"General", "Leg Height", "Leg Height", 0, "", feet},
        {"General", "Bottom Height", "Bottom Height", 0, "", feet},
        {"General", "Stub Height", "Stub Height", 0, "", feet},
        {"General", "Comment", "Comment", 0, "", "Enter the comment (40 characters maximum)"},
        {"Main Leg", "Leg Code", "Section3", 0, "|ESW - Single Angle Welded|ESE - Single Angle Equal Legs|E4C - 4 Angle Cruciform", "Select the code to reduce the number of available sections"},
        {"Main Leg", "Leg Section", "Section", 1, "", "Select the section"},
        {"Main Leg", "Leg Material", "Mat", 1, materials, "Select the material"},
        {"Main Leg", "Leg Brace Points", "Leg Brace Points", 0, braces, "Enter the number of leg brace points (0 - 16)"},
        {"Main Leg", "Number of Leg Bolts", "Number of Leg Bolts", 0, "", "Enter the total number of bolts used in the connection"},
        {"Main Leg", "Leg Bolt Type", "Leg Bolt Type", 0, "|Default", bolt},
        {"Main Leg", "Shear Planes per Leg Bolt", "Shear Planes per Leg Bolt", 0, "|1|2", "Enter 1 for single shear or 2 for double shear"},
        {"Main Leg", "Bearing Surfaces per Leg Bolt", "Bearing Surfaces per Leg Bolt", 0, "|1|2", "Enter 1 for single bearing or 2 for double bearing"},
        {"Main Leg", "Leg Tension Holes", "Leg Tension Holes", 0, "", holes},
        {"Diagonals", "Diagonal Code", "Section4", 0, "|ESE - Single Angle Equal Legs|EDE - Double Angle Equal Legs", "Select the code to reduce the number of available sections"},
        {"Diagonals", "Diagonal Section", "Section", 2, "", "Select the section"},
        {"Diagonals", "Diagonal Material", "Mat", 2, materials, "Select the material"},
        {"Diagonals", "Diagonal Pattern", "Diagonal Pattern", 0, "|Style A with diaphagm|Style A without diaphagm|Style B with diaphagm|Style B without diaphagm", "Select the bracing pattern"},
        {"Diagonals", "Diagonal Brace Points", "Diagonal Brace Points", 0, braces, "Enter the number of diagonal brace points (0 - 16)"},
        {"Diagonals", "Use 1.2 factor for stagger", "Diagonal Stagger", 0, "|T|F", "Enter T to use 1.2 lx/rx for staggered bracing"},
        {"Diagonals", "Number of Diagonal Bolts", "Number of Diagonal Bolts", 0, "", "Enter the total number of bolts used in the connection"},
        {"Diagonals", "Diagonal Bolt Type", "Diagonal Bolt Type", 0, "|Default", bolt},
        {"Diagonals", "Shear Planes per Diagonal Bolt", "Shear Planes per Diagonal Bolt", 0, "|1|2", "Enter 1 for single shear or 2 for double shear"},
        {"Diagonals", "Bearing Surfaces per Diagonal Bolt", "Bearing Surfaces per Diagonal Bolt", 0, "|1|2", "Enter 1 for single bearing or 2 for double bearing"},
        {"Diagonals", "Diagonal Tension Holes", "Diagonal Tension Holes", 0, "", holes},
    };
    // The materials reach only the rows that offer them; the bolt type rows keep "Default" alone,
    // as no model is passed.
    const std::vector<FieldInfoStruct> got = BuildFieldCatalogue(29, nullptr, {"1 - A36", "2 - A572"});
    ASSERT_EQ(got.size(), std::size(rows));
    for (std::size_t at = 0; at < std::size(rows); ++at) {
        SCOPED_TRACE(rows[at].label);
        EXPECT_EQ(got[at].Group, rows[at].group);
        EXPECT_EQ(got[at].Label, rows[at].label);
        EXPECT_EQ(got[at].Key, rows[at].key);
        EXPECT_EQ(got[at].KeyIndex, rows[at].index);
        EXPECT_EQ(got[at].Choices, rows[at].choices);
        EXPECT_EQ(got[at].HelpText, rows[at].help);
    }

    // Each row's change becomes its leg line (a pattern its number; the codes narrow the
    // section rows' choices and write no line).
    struct Written {
        // One change and the lines it must become. An empty list means that the change writes
        // nothing, which holds for the two section codes, for an unknown pattern, and for a key or
        // index that no row has.
        const char* key;
        int index;
        const char* value;
        StringList lines;
    };
    // The number written for a pattern is its place among the row's choices, counted from 0, so
    // "Style B with diaphagm" is third and gives 2. Upper case finds it as well, while "Style C"
    // is not among them and writes no line. The comment with a percent sign shows that the text is
    // carried over as it stands.
    const Written written[] = {
        {"Label", 0, "L7", {"Leg = L7"}},
        {"Top Height", 0, "7", {"Leg Top Height = 7"}},
        {"Leg Height", 0, "7", {"Leg Height = 7"}},
        {"Bottom Height", 0, "7", {"Leg Bottom Height = 7"}},
        {"Stub Height", 0, "7", {"Leg Stub Height = 7"}},
        {"Comment", 0, "a 100% b", {"Leg Comment = a 100% b"}},
        {"Section3", 0, "ESE - Single Angle Equal Legs", {}},
        {"Section", 1, "L4x4x1/4", {"Leg Section = L4x4x1/4"}},
        {"Mat", 1, "2", {"Leg Material = 2"}},
        {"Leg Brace Points", 0, "3", {"Leg BracePoints = 3"}},
        {"Number of Leg Bolts", 0, "4", {"Leg Bolt Count = 4"}},
        {"Leg Bolt Type", 0, "B58", {"Leg Bolt Type = B58"}},
        {"Shear Planes per Leg Bolt", 0, "2", {"Leg Bolt Shear Planes = 2"}},
        {"Bearing Surfaces per Leg Bolt", 0, "1", {"Leg Bolt Bearing Surfaces = 1"}},
        {"Leg Tension Holes", 0, "1.5", {"Leg Tension Holes = 1.5"}},
        {"Section4", 0, "EDE - Double Angle Equal Legs", {}},
        {"Section", 2, "L3x3x1/4", {"Leg Diagonal Section = L3x3x1/4"}},
        {"Mat", 2, "3", {"Leg Diagonal Material = 3"}},
        {"Diagonal Pattern", 0, "Style A with diaphagm", {"Leg Diagonal Pattern = 0"}},
        {"Diagonal Pattern", 0, "STYLE B WITH DIAPHAGM", {"Leg Diagonal Pattern = 2"}},
        {"Diagonal Pattern", 0, "Style C", {}},
        {"Diagonal Brace Points", 0, "16", {"Leg Diagonal BracePoints = 16"}},
        {"Diagonal Stagger", 0, "F", {"Leg Diagonal Stagger Factor = F"}},
        {"Number of Diagonal Bolts", 0, "6", {"Leg Diagonal Bolt Count = 6"}},
        {"Diagonal Bolt Type", 0, "Default", {"Leg Diagonal Bolt Type = Default"}},
        {"Shear Planes per Diagonal Bolt", 0, "1", {"Leg Diagonal Bolt Shear Planes = 1"}},
        {"Bearing Surfaces per Diagonal Bolt", 0, "2", {"Leg Diagonal Bolt Bearing Surfaces = 2"}},
        {"Diagonal Tension Holes", 0, "0", {"Leg Diagonal Tension Holes = 0"}},
        {"Mat", 3, "3", {}},
        {"Leg Pattern", 0, "1", {}},
    };
    for (const Written& w : written) {
        SCOPED_TRACE(std::string(w.key) + " " + std::to_string(w.index) + " " + w.value);
        // A list with a single change is passed each time, so the result holds the lines of this
        // change alone. The key also fills the last member of the change, as the test needs no
        // other text there.
        EXPECT_EQ(BuildLegPropertyLines({{29, w.key, w.index, w.value, w.key}}), w.lines);
    }

    // The block's lines: the label line alone, the four heights bounded, the others untested.
    const std::string beyond = "Invalid Leg Height data - beyond 1000000, which no tower reaches";
    // The kind is the number of the line's own type, 29 for the line with the label and higher
    // ones for the lines below it. The check is told which it is and does not have to find out
    // from the text.
    struct Case {
        int kind;
        const char* line;
        StringList messages;
    };
    // The edges pinned here: 15 characters pass as a label and 16 do not, and 999999 passes as a
    // height where 2e6 does not, in either sign. "2e6 ft" is refused for the number it begins
    // with, whereas "x" has none and passes. The four heights share one message, which says "Leg
    // Height" for each.
    const Case lines[] = {
        {29, "Leg = L20", {}},
        {29, "Leg = L20;", {}},
        {29, "Leg = 123456789012345", {}},
        {29, "Leg = 1234567890123456", {"Invalid label in Leg field"}},
        {29, "Leg = ", {"Invalid label in Leg field"}},
        {29, "Leg = L2;X", {"Invalid label in Leg field"}},
        {29, "Leg = L2;X;", {"Invalid label in Leg field"}},
        {30, "  Leg Top Height = 10", {}},
        {30, "  Leg Top Height = 2e6", {beyond}},
        {31, "  Leg Height = -2e6", {beyond}},
        {31, "  Leg Height = 999999", {}},
        {32, "  Leg Bottom Height = 1e308", {beyond}},
        {33, "  Leg Stub Height = 2e6 ft", {beyond}},
        {33, "  Leg Stub Height = x", {}},
        {34, "  Leg Section = anything", {}},
        {37, "  Leg Bracepoints = x", {}},
        {46, "  Leg Diagonal Pattern = Z", {}},
        {63, "  Leg Comment = a; b = c / d", {}},
    };
    for (const Case& c : lines) {
        SCOPED_TRACE(c.line);
        // Called without a line number, so the messages carry the check's default and the same
        // prefix is cut off as for the member groups.
        const StringList errors = CheckModelFileLine(c.line, c.kind);
        StringList messages;
        for (std::size_t i = 0; i < errors.size(); i += 2) {
            const std::string prefix = "Line #2 - ";
            messages.push_back(errors[i].rfind(prefix, 0) == 0 ? errors[i].substr(prefix.size()) : errors[i]);
        }
        EXPECT_EQ(messages, c.messages);
    }
}

namespace {

// What the test below needs to know of a reader's row. The rows themselves are of a different type
// for each record, so they could not be put in one table.
struct ReaderRowName {
    std::string keyword;
    int element;
};

template <class R>
std::vector<ReaderRowName> ReaderRowNames(const RecordItemReader<R>& reader)
{
    // Copies keyword and element out of each row and leaves the part that depends on R behind. The
    // result is the same type for each reader, and the keyword is a string of its own that does
    // not refer to the reader.
    std::vector<ReaderRowName> names;
    for (const ItemReadRow<R>& row : reader.Rows()) names.push_back({row.keyword, row.element});
    return names;
}

} // namespace

// Each reader row names an item of its kind (a list element row the item of that element),
// and each item of the line is read by a row of its keyword, but for the items the model
// keeps no field of.
TEST(RecordItems, EveryReaderRowNamesAnItemOfItsKind)
{
    // Pairs a section with the names its reader takes. A reader that is not entered here is not
    // tested, so a new one has to be added by hand.
    const std::vector<std::pair<int, std::vector<ReaderRowName>>> readers = {
        {kSectionLoadCase, ReaderRowNames(LoadCaseItemReader())},
        {kSectionJoint, ReaderRowNames(JointItemReader())},
        {kSectionJointLoad, ReaderRowNames(JointLoadItemReader())},
        {kSectionWireLoad, ReaderRowNames(WireLoadItemReader())},
        {kSectionMember, ReaderRowNames(MemberItemReader())},
        {kSectionSupport, ReaderRowNames(SupportItemReader())},
        {kSectionPlate, ReaderRowNames(PlateItemReader())},
        {kSectionLadder, ReaderRowNames(LadderItemReader())},
        {kSectionPlatform, ReaderRowNames(PlatformItemReader())},
        {kSectionWireAttachment, ReaderRowNames(WireAttachmentItemReader())},
        {kSectionVStringLoad, ReaderRowNames(VStringLoadItemReader())},
        {kSectionWindPanel, ReaderRowNames(WindPanelItemReader())},
        {kSectionMemberGroup, ReaderRowNames(MemberGroupItemReader())},
    };
    // Items the input check and the editors know but the reader keeps no field of: a wind
    // panel's SF; a member group's section number, its bolt's strength and threads (the model
    // takes both from the bolt) and KL/R.
    const std::vector<std::pair<int, std::string>> unread = {
        {kSectionWindPanel, "SF"},         {kSectionMemberGroup, "Sec"},    {kSectionMemberGroup, "BoltFu"},
        {kSectionMemberGroup, "Threads"}, {kSectionMemberGroup, "KLR"}};
    // Keywords a reader takes that its kind does not describe: a member's PS, which the member
    // writer writes when it is not 1 and no editor sets.
    const std::vector<std::pair<int, std::string>> undescribed = {{kSectionMember, "PS"}};
    // Two directions are tested for each section: first from the reader's rows to the items, then
    // from the items back to the rows. One alone would miss either a row without an item or an
    // item that is never read.
    for (const auto& [section, rows] : readers) {
        SCOPED_TRACE(section);
        // A section listed above must be a described kind. The pointer is used in both loops,
        // hence the ASSERT.
        const RecordKindItems* kind = DescribedItemsOfSection(section);
        ASSERT_NE(kind, nullptr);
        for (const ReaderRowName& row : rows) {
            SCOPED_TRACE(row.keyword + " " + std::to_string(row.element));
            // KeywordNames is given the row's name in upper case as its second argument, here and
            // in the loop below, so a difference in letter case between table and reader has no
            // effect.
            const std::string upper = ToUpper(row.keyword);
            // Looks for the pair of section and keyword among the exceptions. This comparison is
            // exact in letter case, so an exception must be spelled as the reader's row is.
            const bool known = std::find(undescribed.begin(), undescribed.end(), std::make_pair(section, row.keyword)) !=
                               undescribed.end();
            // EXPECT_NE on two truth values asks for exactly one of them. A row must either match
            // an item or be a listed exception; a row that is neither fails, and so does an
            // exception that has meanwhile been described, which keeps the list from growing
            // stale.
            EXPECT_NE(known, std::any_of(kind->items.begin(), kind->items.end(), [&](const RecordItemDescription& item) {
                // A row with element 0 takes the keyword as a whole and matches an item of any
                // element. A row for one element needs the item of just that element: a row for
                // element 5 of a keyword described up to 4 would fail.
                return item.lineItem && KeywordNames(item.keyword, upper) &&
                       (row.element == 0 || item.element == row.element);
            }));
        }
        for (const RecordItemDescription& item : kind->items) {
            // Comments and items that are not on the line are left out, since no row of the reader
            // is expected for them.
            if (IsComment(item) || !item.lineItem) continue;
            SCOPED_TRACE(std::string(item.keyword) + " " + std::to_string(item.element));
            const bool read = std::any_of(rows.begin(), rows.end(), [&](const ReaderRowName& row) {
                // More generous than the direction above: an item that describes the whole keyword
                // counts as read if a row takes any one of its elements. Otherwise whole and
                // element must agree, so an element that nobody reads is reported by its number.
                return KeywordNames(item.keyword, ToUpper(row.keyword)) &&
                       (row.element == 0 || row.element == item.element || item.element == 0);
            });
            // The exceptions hold no element, so one entry covers each item of that keyword. The
            // spelling must be that of the item's keyword.
            const bool known = std::find(unread.begin(), unread.end(), std::make_pair(section, std::string(item.keyword))) !=
                               unread.end();
            // As above, exactly one of the two must hold. An item that gets a reader row later
            // must be taken off the list of unread ones, or this fails.
            EXPECT_NE(read, known);
        }
    }
}
