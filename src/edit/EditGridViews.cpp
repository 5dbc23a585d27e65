/*
 * Holds the fixed table of the edit grid's views and answers questions about it. Each view has a
 * number, an empty-grid text, its columns and a flag that limits its header menu; the table is
 * built on the first lookup and then only read. Columns are written out here or derived from a
 * record kind's item descriptions, and their order has to match the cells that the row builders
 * fill. The remaining functions translate between view numbers and sections through the record
 * kinds, and choose the header menu of a column from its view's flag and the column's sort.
 */
#include "edit/EditGridViews.h"

#include "records/RecordKinds.h"
#include "modelfile/LineKinds.h"
#include "modelfile/RecordItems.h"

#include <array>

namespace {

constexpr ColumnSort T = ColumnSort::Text;
constexpr ColumnSort N = ColumnSort::Numeric;
constexpr ColumnSort L = ColumnSort::Label;

// The columns of a described kind in one of its views (0: the kind's own view): its
// items' columns there, in item order.
std::vector<TableColumn> DescribedColumns(int section, int view = 0)
{
    // The result is used at once, so the section must be one that has item descriptions.
    const RecordKindItems& kind = *DescribedItemsOfSection(section);
    std::vector<TableColumn> columns;
    for (const RecordItemDescription& item : kind.items) {
        // DescribedRows picks its cells with the same title and view test, in the same item order.
        // Changing one side alone would put values under the wrong titles.
        if (!item.columnTitle || ColumnViewOf(kind, item) != (view != 0 ? view : kind.editType)) continue;
        const ColumnSort sort = item.sort == ItemSort::Numeric ? N : item.sort == ItemSort::Label ? L : T;
        columns.push_back({item.columnTitle, item.columnWidth, item.widthKey, sort});
    }
    return columns;
}

// Each view must sit in the slot of its own number, because EditGridViewOf indexes the array by
// that number.
std::array<EditGridView, kEditGridViewCount> MakeViews()
{
    std::array<EditGridView, kEditGridViewCount> v;
    v[0] = {0, "No Modeling Information found", {{"", 1000, "ModelingInfo", T}}, false};
    v[1] = {1, "No Modeling Information found", {{"", 1000, "ModelingInfo", T}}, false};
    v[2] = {2, "No Comments found", {{"", 1000, "Comments", T}}, false};
    v[3] = {3, "No load cases found", DescribedColumns(kSectionLoadCase), false};
    // The order is that of the column numbers in the Materials row builder: MAT fills column 0, FU
    // column 7 and the comment column 8. The row key comes before them, so column 0 is cell 1 of
    // the row.
    v[4] = {4,
            "No materials found",
            {{"Mat", 60, "Material_Mat", N},
             {"Description", 150, "Material_Desc", T},
             {"Code", 60, "Material_Code", T},
             {"E", 80, "Material_E", N},
             {"G", 80, "Material_G", N},
             {"Density", 80, "Material_Density", N},
             {"Fy", 80, "Material_Fy", N},
             {"Fu", 80, "Material_Fu", N},
             {"Comment", 150, "Material_Comment", T}},
            false};
    v[5] = {5, "No sections found", {{"", 1000, "Sections", T}}, false};
    v[6] = {6,
            "No insulators found",
            {{"Label", 120, "Insulators_Label", T},
             {"Height", 80, "Insulators_Height", T},
             {"NConductors", 100, "Insulators_NConductors", T},
             {"Comment", 180, "Insulators_Comment", T}},
            false};
    v[7] = {7, "No joints found", DescribedColumns(kSectionJoint), false};
    v[8] = {8, "No attachments found", DescribedColumns(kSectionWireAttachment), false};
    v[9] = {9, "No plates found", DescribedColumns(kSectionPlate), false};
    v[10] = {10, "No members found", DescribedColumns(kSectionMember), false};
    // The six member group views, one line each.
    for (std::size_t view = 11; view <= 16; ++view)
        v[view] = {static_cast<int>(view), "No member groups found",
                   DescribedColumns(kSectionMemberGroup, static_cast<int>(view)), false};
    // From here each view again has a section of its own, so the default view argument is enough;
    // the six group views share one section and must pass their number.
    v[17] = {17, "No wind panels found", DescribedColumns(kSectionWindPanel), false};
    v[18] = {18, "No supports found", DescribedColumns(kSectionSupport), false};
    // The ladders and platforms views have texts of their own, so an empty one
    // never shows the text of the view shown before it.
    v[19] = {19, "No ladders found", DescribedColumns(kSectionLadder), false};
    v[20] = {20, "No platforms found", DescribedColumns(kSectionPlatform), false};
    v[21] = {21, "No joint loads found", DescribedColumns(kSectionJointLoad), false};
    v[22] = {22, "No vstring loads found", DescribedColumns(kSectionVStringLoad), false};
    v[23] = {23, "No wire loads found", DescribedColumns(kSectionWireLoad), false};
    // The label column as wide as the others (a body's name widens it where it
    // is longer): at 1000 pixels it hid every column after it.
    const std::vector<TableColumn> bodyColumns = {{"Label", 120, "Bodies_Label", T},
                                                  {"Recovery Body", 120, "Body_Label", T},
                                                  {"Recovery Jnt 1", 120, "Body_Jnt1", T},
                                                  {"Recovery Jnt 2", 120, "Body_Jnt2", T},
                                                  {"Comment", 150, "Body_Comment", T}};
    // The last value, true, is what makes HeaderMenuOf offer these two views only the saving of
    // widths.
    v[24] = {24, "No bodies found", bodyColumns, true};
    v[25] = {25, "No bodies found", bodyColumns, true};
    // The Legs row builder also skips items without a line keyword, so a titled leg item needs one
    // or the later cells shift left.
    v[26] = {26, "No legs found", DescribedColumns(kSectionLeg), false};
    v[27] = {27,
             "No configurations found",
             {{"Label", 180, "Configs_Label", T},
              {"Body", 80, "Configs_Body", T},
              {"Leg1", 100, "Configs_Leg1", T},
              {"Leg2", 100, "Configs_Leg2", T},
              {"Leg3", 100, "Configs_Leg3", T},
              {"Leg4", 100, "Configs_Leg4", T},
              {"Comment", 150, "Configs_Comment", T}},
             false};
    return v;
}

} // namespace

// The reference stays valid until the program ends. A number outside the table, such as -1, gives
// view 0.
const EditGridView& EditGridViewOf(int editType)
{
    static const std::array<EditGridView, kEditGridViewCount> views = MakeViews();
    if (editType < 0 || editType >= kEditGridViewCount) return views[0];
    return views[static_cast<std::size_t>(editType)];
}

// A kind's own section is tried first, then the line kind of kinds outside a block. In the second
// case SectionOfEditType gives back the kind's own section, not the number passed in. An unmatched
// section gives 0.
int EditTypeOfSection(int section)
{
    if (const RecordKind* kind = RecordKindOfSection(section)) return kind->EditType;
    // The lines of a kind whose node names another Section (a component configuration's).
    if (section > 0)
        for (const RecordKind& kind : RecordKinds())
            if (kind.Section != 0 && kind.LineKind == section && kind.Block == RecordBlock::None) return kind.EditType;
    return 0;
}

int SectionOfEditType(int editType)
{
    if (editType >= kEditGridViewCount) return 0;
    const RecordKind* kind = RecordKindOfEditType(editType);
    return kind ? kind->Section : 0;
}

HeaderMenuKind HeaderMenuOf(int editType, int column)
{
    // Tested before the lookup, which would answer an out-of-range number with view 0.
    if (editType <= 0 || editType >= kEditGridViewCount) return HeaderMenuKind::None;
    const EditGridView& view = EditGridViewOf(editType);
    if (view.WidthsMenuOnly) return HeaderMenuKind::WidthsOnly;
    if (column >= 0 && column < static_cast<int>(view.Columns.size()) &&
        view.Columns[static_cast<std::size_t>(column)].Sort == ColumnSort::Numeric)
        return HeaderMenuKind::Numeric;
    // Label columns end here too, as does a column index outside the view, such as -1.
    return HeaderMenuKind::Text;
}

// The text and numeric menus carry the same command ids and differ only in wording, so an id alone
// doesn't tell which kind of column was clicked.
std::vector<HeaderMenuItem> HeaderMenuItems(HeaderMenuKind kind)
{
    switch (kind) {
    case HeaderMenuKind::Text:
        return {{kEditGridSortAscending, "Sort Ascending (A-Z)"},
                {kEditGridSortDescending, "Sort Descending (Z-A)"},
                {0, ""},
                {kEditGridSaveColumnWidths, "Save column widths"}};
    case HeaderMenuKind::Numeric:
        return {{kEditGridSortAscending, "Sort Ascending (1,2,3)"},
                {kEditGridSortDescending, "Sort Descending (3,2,1)"},
                {0, ""},
                {kEditGridSaveColumnWidths, "Save column widths"}};
    case HeaderMenuKind::WidthsOnly: return {{kEditGridSaveColumnWidths, "Save column widths"}};
    case HeaderMenuKind::None: break;
    }
    return {};
}
