// The data viewer's table of texts: storing, bounds, the stable sort in both
// directions, the copy text, and the vocabulary of its report types.

#include "model/ModelCodes.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "reports/dataviewer/ReportTable.h"
#include "reports/dataviewer/ReportTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A table of one column per text in `keys` order plus a second column naming
// the row, so that the order of equal keys can be read.
ReportTableStruct KeyTable(const std::vector<std::string>& keys)
{
    // Both dimensions are fixed before the first AddRow, because a row past the declared count is
    // refused. The second column is reserved for the row name.
    ReportTableStruct table;
    table.Init(static_cast<int>(keys.size()), 2);
    table.type = RT_MEMBERS;
    // The name is the position in which the row was added: the keys {"2", "1"} give "r0" beside
    // "2" and "r1" beside "1". A name seen after a sort therefore tells where its row came from.
    for (std::size_t i = 0; i < keys.size(); ++i) table.AddRow({keys[i], "r" + std::to_string(i)});
    return table;
}

// Reads column 1 through GetCell, whose row number counts in shown order, so after Sort the names
// come out as the list would show them. It needs a table built like KeyTable's, with the names in
// the second column.
std::vector<std::string> ShownNames(const ReportTableStruct& table)
{
    std::vector<std::string> names;
    for (int r = 0; r < table.rows; ++r) names.push_back(table.GetCell(r, 1));
    return names;
}

TEST(DataViewerTable, StoresNegativeZeroAsZeroAndKeepsOtherTexts)
{
    ReportTableStruct table;
    table.Init(1, 4);
    // Only the exact text "-0.000000" is rewritten. "-0.000001" is a real negative value and
    // "-0.0" is a different text, so both must come back unchanged.
    ASSERT_TRUE(table.AddRow({"-0.000000", "-0.000001", "-0.0", "x"}));
    EXPECT_EQ(table.GetCell(0, 0), "0.000000");
    EXPECT_EQ(table.GetCell(0, 1), "-0.000001");
    EXPECT_EQ(table.GetCell(0, 2), "-0.0");
    // Past the declared rows nothing is stored.
    EXPECT_FALSE(table.AddRow({"a", "b", "c", "d"}));
    // The refused row must leave the count alone as well. A count of 2 would claim a row that the
    // one-row table has no place for.
    EXPECT_EQ(table.rowsAdded, 1);
}

TEST(DataViewerTable, CellsOutsideTheirOwnCountAreEmpty)
{
    // With 2 rows of 3 columns, an unchecked row * columns + column would turn (0, 3) into the
    // place of (1, 0) and show "b0". The column has to be checked by itself, not just the combined
    // position.
    ReportTableStruct table;
    table.Init(2, 3);
    table.AddRow({"a0", "a1", "a2"});
    table.AddRow({"b0", "b1", "b2"});
    EXPECT_EQ(table.GetCell(1, 2), "b2");
    // A column past the last must not read the next row.
    EXPECT_EQ(table.GetCell(0, 3), "");
    // The remaining three sides: a column below zero, a row below zero, and row 2, the first one
    // past a table of two rows.
    EXPECT_EQ(table.GetCell(0, -1), "");
    EXPECT_EQ(table.GetCell(-1, 0), "");
    EXPECT_EQ(table.GetCell(2, 0), "");
    // Init again with the rows added shrinks the table; texts stay.
    table.Init(1, 3);
    // The column count stays 3, so the kept row reads as before, while row 1, filled a moment ago,
    // now lies outside the table and reads as empty.
    EXPECT_EQ(table.GetCell(0, 0), "a0");
    EXPECT_EQ(table.GetCell(1, 0), "");
}

// One sort to run: the key texts in the order they are added, how to sort them, and the row names
// expected afterwards.
struct SortCase {
    const char* name;
    // True compares the keys as numbers, false as texts. It makes no difference when the direction
    // is 0.
    bool numeric;
    // 1 sorts ascending, -1 descending, and 0 leaves the rows in the order they were added.
    int direction;
    std::vector<std::string> keys;
    std::vector<std::string> shown; // row names in the order shown
};

class DataViewerSort : public ::testing::TestWithParam<SortCase> {};

// Descending is not ascending read backwards. In NumbersAscending the two "9" rows show as r2, r4,
// and in NumbersDescending they are still r2, r4; reversing the ascending list would give r4, r2.
TEST_P(DataViewerSort, IsStableInBothDirections)
{
    const SortCase& c = GetParam();
    ReportTableStruct table = KeyTable(c.keys);
    // Sort takes no arguments and reads these three fields, so they must be set before the call.
    table.sortColumn = 0;
    table.sortDirection = c.direction;
    table.numericSort = c.numeric;
    table.Sort();
    EXPECT_EQ(ShownNames(table), c.shown);
    // Sorting again changes nothing: the cells never move, only the order.
    table.Sort();
    EXPECT_EQ(ShownNames(table), c.shown);
}

// In NumbersAscending the keys read as 10, 0, 9, 0, 9, -1, which gives r5, then r1 and r3 (both
// 0), r2 and r4 (both 9), and r0. The text sort is not a plain character comparison: it puts "9"
// before "10", and both before the letters. The last argument names the cases by their name field,
// so those names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataViewerSort,
    ::testing::Values(
        // "" and "abc" both read as 0: they keep the order they were added in.
        SortCase{"NumbersAscending", true, 1, {"10", "abc", "9", "", "9", "-1"}, {"r5", "r1", "r3", "r2", "r4", "r0"}},
        SortCase{"NumbersDescending", true, -1, {"10", "abc", "9", "", "9", "-1"}, {"r0", "r2", "r4", "r1", "r3", "r5"}},
        SortCase{"TextAscending", false, 1, {"D2", "A", "10", "A", "9"}, {"r4", "r2", "r1", "r3", "r0"}},
        SortCase{"TextDescending", false, -1, {"D2", "A", "10", "A", "9"}, {"r0", "r1", "r3", "r2", "r4"}},
        SortCase{"Unsorted", true, 0, {"3", "1", "2"}, {"r0", "r1", "r2"}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST(DataViewerTable, SortColumnPastTheColumnsIsDropped)
{
    // The table has columns 0 and 1, so 2 is the first invalid one. The keys are out of order on
    // purpose: an ascending sort on column 0 would show r1 before r0, so an unchanged order proves
    // that nothing was sorted.
    ReportTableStruct table = KeyTable({"2", "1"});
    table.sortColumn = 2;
    table.sortDirection = 1;
    table.Sort();
    // Sort resets the field itself to -1, so a later reader of sortColumn does not meet a column
    // that the table lacks.
    EXPECT_EQ(table.sortColumn, -1);
    EXPECT_EQ(ShownNames(table), (std::vector<std::string>{"r0", "r1"}));
}

TEST(DataViewerTable, CopyTextIsHeaderAndRowsInShownOrder)
{
    // The third column sorted descending as numbers gives 10, 2.5, -1, so the second row added is
    // copied first. Its first cell is empty, hence the tab straight after the line break. Lines
    // are joined by "\r\n" with none after the last.
    ReportTableStruct table;
    table.Init(3, 3);
    table.AddRow({"M2", "", "2.5"});
    table.AddRow({"", "x", "10"});
    table.AddRow({"M1", "y", "-1"});
    table.sortColumn = 2;
    table.sortDirection = -1;
    table.numericSort = true;
    table.Sort();
    // n + 1 lines; every cell keeps its column, an empty first one too.
    EXPECT_EQ(table.CopyText({"Member", "P/S", "Value"}),
              "Member\tP/S\tValue\r\n\tx\t10\r\nM2\t\t2.5\r\nM1\ty\t-1");
    // A table without rows still copies its heading line, with no line break behind it.
    ReportTableStruct empty;
    EXPECT_EQ(empty.CopyText({"A", "B"}), "A\tB");
}

// A table whose number columns keep numbers shows, sorts and copies exactly as
// the same table of texts: the texts of "%f" and "%d" (with "-0.000000" shown as
// "0.000000"), and sorts that read the shown numbers, so that numbers whose texts
// are equal keep their rows' order (stable) in both directions, with halfway
// values, tiny ones, huge ones and ones that are no number.
std::string Fixed6(double v) { return Format("%f", v); }
// A number column holds doubles, while "%d" needs an int, so the value is cast back before
// formatting.
std::string Whole(double v) { return Format("%d", static_cast<int>(v)); }

// Lists the cells row by row in shown order, so comparing two such lists checks the texts and the
// row order at once. Tables compared this way need the same column count, since the list does not
// mark where a row ends.
std::vector<std::string> ShownCells(const ReportTableStruct& t)
{
    std::vector<std::string> cells;
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.columns; ++c) cells.push_back(t.GetCell(r, c));
    return cells;
}

// Sorts both tables on every column, numeric and as texts, in both directions;
// after each sort `actual` shows and copies as `expected` does.
void ExpectAlikeUnderEverySort(ReportTableStruct& expected, ReportTableStruct& actual,
                               const std::vector<std::string>& headings)
{
    // The headings set how many columns are sorted, so there must be one for each column of both
    // tables. Four headings mean 4 * 2 * 2 = 16 sorts.
    for (int column = 0; column < static_cast<int>(headings.size()); ++column)
        for (bool numeric : {true, false})
            for (int direction : {1, -1}) {
                // Adds the column, the kind of sort and the direction to a failure message, which
                // otherwise could not tell which of the sorts went wrong.
                SCOPED_TRACE(::testing::Message() << "column " << column << (numeric ? " numeric " : " text ")
                                                  << direction);
                // Both tables get the same settings in the same sequence, so a difference
                // afterwards comes from how they store their cells and not from what was asked of
                // them.
                for (ReportTableStruct* t : {&expected, &actual}) {
                    t->sortColumn = column;
                    t->numericSort = numeric;
                    t->sortDirection = direction;
                    t->Sort();
                }
                EXPECT_EQ(ShownCells(actual), ShownCells(expected));
                // The copy text is compared separately because CopyText is another way out of the
                // table: number cells must be turned into the same texts there as in GetCell.
                EXPECT_EQ(actual.CopyText(headings), expected.CopyText(headings));
            }
}

TEST(DataViewerTable, NumberColumnsShowSortAndCopyAsTheirTexts)
{
    // Several values differ as doubles but show alike: 1e-7 and 2e-7 are both "0.000000", 7.0 and
    // 7.0000004 both "7.000000". In a descending sort 7.0 must stay ahead of 7.0000004, as it was
    // added first; comparing the stored doubles would swap them. 2.4999994 and 2.4999996 lie on
    // either side of a rounding step and show as "2.499999" and "2.500000".
    const double values[] = {0.0,       -0.0,      1e-7,       -1e-7,      2e-7,        5e-7,       -5e-7,
                             5.000001e-7, 1.5e-6,  2.5e-6,     0.0000125,  0.1,         0.30000000000000004,
                             -2.5,      2.4999995, 2.4999996,  2.4999994,  123456.7890125, -123456.7890135,
                             1e15,      1e15 + 0.5, -3e20,     1e300,      -1e300,      std::nan(""),
                             -std::nan(""), HUGE_VAL, -HUGE_VAL, 7.0,      -7.0,        7.0000004};
    const int n = static_cast<int>(std::size(values));
    ReportTableStruct texts, numbers;
    texts.Init(n, 4);
    numbers.Init(n, 4);
    // One entry per column, in column order. An empty entry keeps a text column; the others give
    // the function that makes the shown text, and a number equal to the decimals that function
    // prints: 0 for "%d", 6 for "%f".
    numbers.SetFormats({{}, {&Whole, 0}, {&Fixed6, 6}, {&Fixed6, 6}});
    for (int i = 0; i < n; ++i) {
        const double v = values[i];
        // There are 31 values and 7 shares no factor with 31, so this takes each value exactly
        // once in another order. Columns 2 and 3 therefore hold the same values but sort into
        // different row orders.
        const double w = values[(i * 7) % n];
        // Runs through -4 to 4 and repeats after nine rows (rows 0, 1 and 2 give -4, 1 and -3), so
        // the column has many equal keys to test the stable order with.
        const int whole = (i * 5) % 9 - 4;
        const std::string label = "r" + std::to_string(i);
        texts.AddRow({label, Whole(whole), Fixed6(v), Fixed6(w)});
        // The texts fill the text columns and the numbers fill the formatted columns, each list in
        // column order: one text and three numbers make up the four cells.
        numbers.AddRow({label}, {static_cast<double>(whole), v, w});
    }
    // Checked before any sort and fatal on failure: if the plain cells already differ, the 16
    // sorts would only repeat the same mismatch.
    ASSERT_EQ(ShownCells(numbers), ShownCells(texts));
    // Row 1 holds -0.0 and row 3 holds -1e-7. "%f" gives "-0.000000" for both, so a number cell
    // must follow the same zero rule as a stored text.
    EXPECT_EQ(numbers.GetCell(1, 2), "0.000000");
    EXPECT_EQ(numbers.GetCell(3, 2), "0.000000");
    ExpectAlikeUnderEverySort(texts, numbers, {"A", "B", "C", "D"});
    // Shrinking keeps the numbers of the rows that stay.
    numbers.Init(3, 4);
    texts.Init(3, 4);
    EXPECT_EQ(ShownCells(numbers), ShownCells(texts));
}

// Rows naming shared texts by index show, sort and copy as rows holding the
// same texts each.
TEST(DataViewerTable, SharedTextsShowSortAndCopyAsTextsPerRow)
{
    // "LC10" is listed twice, so rows can name equal texts by way of two separate entries, and
    // these must still sort as equal. "-0.000000" checks that the zero rule holds for shared texts
    // too.
    const std::vector<std::string> labels = {"LC10", "-0.000000", "", "LC2", "3.5 kips", "LC10"};
    const std::vector<std::string> names = {"M1", "M10", "M2", "M1b"};
    // The label repeats every 6 rows and the name every 4, so a pair of both returns after 12.
    // With 24 rows each pair that occurs does so twice, which gives ties even between whole text
    // parts.
    const int n = 24;
    ReportTableStruct texts, shared;
    texts.Init(n, 3);
    shared.Init(n, 3);
    shared.SetFormats({{}, {}, {&Fixed6, 6}});
    std::vector<std::uint32_t> labelIndex, nameIndex;
    // The texts are added before the rows because a row stores only the returned index. Keeping
    // the indexes in list order lets labelIndex[l] stand for labels[l] below.
    for (const std::string& label : labels) labelIndex.push_back(shared.AddText(label));
    for (const std::string& name : names) nameIndex.push_back(shared.AddText(name));
    for (int i = 0; i < n; ++i) {
        // For row 5, l = 25 % 6 = 1 and m = 15 % 4 = 3, so it names "-0.000000" and "M1b".
        const std::size_t l = static_cast<std::size_t>((i * 5) % 6), m = static_cast<std::size_t>((i * 3) % 4);
        // Steps of a quarter from -1.0 to 0.5, repeating every 7 rows. They are exact in binary,
        // so the rounding of "%f" plays no part here.
        const double v = (i % 7) * 0.25 - 1.0;
        texts.AddRow({labels[l], names[m], Fixed6(v)});
        shared.AddTextRow({labelIndex[l], nameIndex[m]}, {v});
    }
    // An index past the texts shows as an empty cell.
    ReportTableStruct stray;
    // No text was ever added to this table, so index 99 has nothing to refer to.
    stray.Init(1, 1);
    stray.AddTextRow({99}, {});
    EXPECT_EQ(stray.GetCell(0, 0), "");

    ASSERT_EQ(ShownCells(shared), ShownCells(texts));
    EXPECT_EQ(shared.GetCell(5, 0), "0.000000"); // row 5 names "-0.000000"
    ExpectAlikeUnderEverySort(texts, shared, {"A", "B", "C"});
}

TEST(DataViewerTypes, NamesColumnsAndLayouts)
{
    EXPECT_STREQ(ReportTypeName(0), "None");
    EXPECT_STREQ(ReportTypeName(12), "Limit - Member Force, Deflection");
    // The lookup by name is case sensitive, and -1 reports a name that no type has. It cannot be
    // mistaken for a type, as those count up from 0.
    EXPECT_EQ(ReportTypeFromName("Redundants"), 22);
    EXPECT_EQ(ReportTypeFromName("redundants"), -1);
    EXPECT_STREQ(ReportEmptyText(1), "No joints found");

    CModelData truss, frame;
    truss.Analysis = AnalysisType::Truss;
    frame.Analysis = AnalysisType::Frame;
    // Member Forces: 4 columns without a model, "Force" for a truss, "Axial" for a
    // frame; both keep that width under "Force_Axial".
    EXPECT_EQ(ReportColumns(RT_MEMBER_FORCES, nullptr).size(), 4u);
    const auto trussForces = ReportColumns(RT_MEMBER_FORCES, &truss);
    // Fatal on failure, because the next lines read element 4, which a shorter list would not
    // have.
    ASSERT_EQ(trussForces.size(), 5u);
    EXPECT_EQ(trussForces[4].Title, "Force");
    EXPECT_STREQ(trussForces[4].WidthKey, "Force_Axial");
    const auto frameForces = ReportColumns(RT_MEMBER_FORCES, &frame);
    ASSERT_EQ(frameForces.size(), 14u);
    EXPECT_EQ(frameForces[4].Title, "Axial");
    // A truss shows LC, Jnt and the three dX, dY, dZ columns; a frame adds rX, rY and rZ.
    EXPECT_EQ(ReportColumns(RT_DISPLACEMENTS, &truss).size(), 5u);
    EXPECT_EQ(ReportColumns(RT_DISPLACEMENTS, &frame).size(), 8u);
    EXPECT_EQ(ReportColumns(RT_SUMMARY_AXIAL, nullptr).size(), 18u);

    // 14 and 5 are the column counts for a frame and a truss. The 4 columns shown without a model
    // are refused, and so is the type that has no columns.
    EXPECT_TRUE(CanSaveWidths(RT_MEMBER_FORCES, 14));
    EXPECT_TRUE(CanSaveWidths(RT_MEMBER_FORCES, 5));
    EXPECT_FALSE(CanSaveWidths(RT_MEMBER_FORCES, 4));
    EXPECT_FALSE(CanSaveWidths(RT_NONE, 0));
}

TEST(DataViewerTypes, BoldCellsAndSelectedLabelColumns)
{
    // Summary - Axial: T Ratio (7), C Ratio (12) and Utilization (17) over 1.0.
    EXPECT_TRUE(IsBoldCell(RT_SUMMARY_AXIAL, 17, "1.200C"));
    // The bold starts strictly above 1.0, and the number is read in spite of the letter behind it:
    // "1.200C" counts as 1.2, while "1.000C" only reaches the limit.
    EXPECT_FALSE(IsBoldCell(RT_SUMMARY_AXIAL, 17, "1.000C"));
    EXPECT_FALSE(IsBoldCell(RT_SUMMARY_AXIAL, 3, "5.000"));
    // The type has 18 columns, so 40 lies outside them; the answer is plainly not bold, however
    // large the value.
    EXPECT_FALSE(IsBoldCell(RT_SUMMARY_AXIAL, 40, "5.000"));
    EXPECT_TRUE(IsBoldCell(RT_REDUNDANTS, 4, "1.5"));

    // The column naming the members of a selected row, per type.
    const int expected[kReportTypeCount] = {-1, -1, 0, -1, -1, -1, 1, -1, -1, 0, 0, -1,
                                            0,  -1, 0, 0,  0,  0,  0, 0,  1,  0, 0};
    // -1 stands for a type without such a column. Type 6 gives 1, not 0, because its first column
    // is headed LC and the label comes second.
    for (int type = 0; type < kReportTypeCount; ++type)
        EXPECT_EQ(SelectedLabelColumn(type), expected[type]) << ReportTypeName(type);
}

} // namespace

// Every type's columns as the list shows them (a frame model: the most of types
// 5 and 6): heading, width key, default width, alignment, numeric sort and the
// bold of a value above 1.0.
TEST(DataViewerTypes, EveryTypesColumnsAsTheListShowsThem)
{
    // Indexed by type number, so the order matters. A column reads heading|width key|width|R or
    // L|N or T|B or -, as in "Fy|Summary_Fy|40|R|N|-", and columns are joined by ";". Neighbouring
    // literals run together into one text until a comma ends the type, so a lost comma would merge
    // two types and shift those after them.
    const char* const expected[kReportTypeCount] = {
        "",
        "Jnt|Joint_Jnt|40|R|N|-;P/S|Joint_PS|40|R|T|-;X|Joint_X|80|R|N|-;Y|Joint_Y|80|R|N|-"
        ";Z|Joint_Z|80|R|N|-;Key|Joint_Key|80|R|T|-;Restraint|Joint_Restraint|80|R|T|-"
        ";Load|Joint_Load|80|R|T|-;On Member|Joint_OnMember|80|R|T|-"
        ";Connected To|Joint_ConnTo|200|R|T|-",
        "Member|Member_Label|60|L|T|-;P/S|Member_PS|40|R|T|-;JtA|Member_JtA|40|R|N|-"
        ";RelA|Member_RelA|40|R|T|-;JtB|Member_JtB|40|R|N|-;RelB|Member_RelB|40|R|T|-"
        ";Alpha|Member_Alpha|80|R|N|-;Ini Ten|Member_IniTen|80|R|N|-;Length|Member_Length|80|R|N|-"
        ";Weight|Member_Weight|80|R|N|-;Joints on|Member_Joints|80|R|N|-",
        "LC|JointLoad_LC|60|L|T|-;Jnt|JointLoad_Jnt|60|R|N|-;Dead|JointLoad_Dead|80|R|N|-"
        ";Joint X|JointLoad_JntX|80|R|N|-;Joint Y|JointLoad_JntY|80|R|N|-"
        ";Joint Z|JointLoad_JntZ|80|R|N|-;Vstring X|JointLoad_VStringX|80|R|N|-"
        ";Vstring Y|JointLoad_VStringY|80|R|N|-;Vstring Z|JointLoad_VStringZ|80|R|N|-"
        ";Wind T|JointLoad_WindT|80|R|N|-;Wind L|JointLoad_WindL|80|R|N|-"
        ";Total X|JointLoad_TX|80|R|N|-;Total Y|JointLoad_TY|80|R|N|-;Total Z|JointLoad_TZ|80|R|N|-",
        "Analysis Log|Log|500|L|T|-",
        "LC|JointDisp_LC|60|L|T|-;Jnt|JointDisp_Jnt|60|R|N|-;dX|JointDisp_dX|80|R|N|-"
        ";dY|JointDisp_dY|80|R|N|-;dZ|JointDisp_dZ|80|R|N|-;rX|JointDisp_rX|80|R|N|-"
        ";rY|JointDisp_rY|80|R|N|-;rZ|JointDisp_rZ|80|R|N|-",
        "LC|Force_LC|60|L|T|-;Label|Force_Label|60|R|T|-;JtA|Force_Jta|80|R|N|-"
        ";JtB|Force_Jtb|80|R|N|-;Axial|Force_Axial|80|R|N|-;Torsion|Force_Torsion|80|R|N|-"
        ";Max|Force_Max|80|R|N|-;May|Force_May|80|R|N|-;Mbx|Force_Mbx|80|R|N|-"
        ";Mby|Force_Mby|80|R|N|-;Vax|Force_Vax|80|R|N|-;Vay|Force_Vay|80|R|N|-"
        ";Vbx|Force_Vbx|80|R|N|-;Vby|Force_Vby|80|R|N|-",
        "LC|AR_LC|60|L|T|-;Jnt|AR_Jnt|60|R|N|-;X|AR_X|80|R|N|-;Y|AR_Y|80|R|N|-;Z|AR_Z|80|R|N|-"
        ";Resultant|AR_R|80|R|N|-",
        "LC|EQ_LC|60|L|T|-;Load X|EQ_LX|80|R|N|-;Load Y|EQ_LY|80|R|N|-;Load Z|EQ_LZ|80|R|N|-"
        ";React X|EQ_RX|80|R|N|-;React Y|EQ_RY|80|R|N|-;React Z|EQ_RZ|80|R|N|-"
        ";Error X|EQ_EX|80|R|N|-;Error Y|EQ_EY|80|R|N|-;Error Z|EQ_EZ|80|R|N|-",
        "Label|Summary_Label|60|L|T|-;Section|Summary_Sec|130|R|T|-;Fy|Summary_Fy|40|R|N|-"
        ";Max Ten|Summary_MaxTen|70|R|N|-;T Allow|Summary_AllowTen|70|R|N|-"
        ";T Config|Summary_ConfigTen|60|R|N|-;T LC|Summary_LCTen|60|R|T|-"
        ";T Ratio|Summary_RatioTen|70|R|N|B;Max Comp|Summary_MaxComp|70|R|N|-"
        ";C Allow|Summary_AllowComp|60|R|N|-;C Config|Summary_ConfigComp|60|R|N|-"
        ";C LC|Summary_LCComp|60|R|T|-;C Ratio|Summary_RatioComp|60|R|N|B"
        ";Bolts|Summary_Bolts|40|R|N|-;B Shear|Summary_BShear|60|R|N|-"
        ";B Bearing|Summary_BBearing|70|R|N|-;B Capacity|Summary_BCapacity|70|R|N|-"
        ";Utilization|Summary_Utilization|70|R|N|B",
        "Label|Summary2_Label|60|L|T|-;Section|Summary2_Sec|200|R|T|-;Fy|Summary2_Fy|40|R|N|-"
        ";Axial|Summary2_Axial|70|R|N|B;fbx/Fbx|Summary2_Fbx|70|R|N|B;fby/Fby|Summary2_Fby|70|R|N|B"
        ";Combined|Summary2_Combined|70|R|N|B;T/C|Summary2_TC|40|R|T|-"
        ";Config|Summary2_Config|60|R|N|-;LC|Summary2_LC|60|R|T|-",
        "Section|Weight_Sec|200|R|T|-;Fy|Weight_Fy|40|R|N|-;Length|Weight_Length|70|R|N|-"
        ";Total weight|Weight_Total|70|R|N|-",
        "Member|Limit_Member|120|R|T|-;JtA|Limit_JtA|60|R|N|-;JtB|Limit_JtB|60|R|N|-"
        ";Curve|Limit_Curve|60|R|N|-;CCap|Limit_CCap|70|R|N|-;TCap|Limit_TCap|70|R|N|-"
        ";Force|Limit_Force|70|R|N|-;Delta|Limit_Delta|70|R|N|-;Norm|Limit_Norm|70|R|N|-"
        ";Def Ratio|Limit_DefRatio|70|R|N|-;OS/Inelastic|Limit_OSInelastic|180|R|T|-",
        "Run|CVA_Run|100|R|N|-;Seed|CVA_Seed|60|R|N|-;CLF 1|CVA_CLF1|60|R|N|-"
        ";CLF 2|CVA_CLF2|60|R|N|-",
        "Member|CVA_Member|100|R|T|-;JtA|CVA_JtA|60|R|N|-;JtB|CVA_JtB|60|R|N|-"
        ";# of Failures|CVA_NFail|60|R|N|-;% Failures|CVA_PFAIL|100|R|N|-",
        "Label|Worker_Label|100|R|T|-;Stress Ratio|Worker_Stress|100|R|N|-",
        "Label|Connection_Label|70|R|T|-;Section|Connection_Sec|200|R|T|-"
        ";Bolt Size|Connection_BoltSize|80|R|N|-;Bolt Fu|Connection_BoltFu|80|R|N|-"
        ";NBolts|Connection_NBolts|80|R|N|-;Shear Planes|Connection_ShearPlanes|100|R|N|-"
        ";Inc Threads|Connection_IncThreads|100|R|T|-"
        ";Shear Capacity|Connection_ShearCapacity|100|R|N|-"
        ";Bearing Surf.|Connection_BearingSurf|100|R|N|-"
        ";Bearing Capacity|Connection_BearingCapacity|100|R|N|-"
        ";Max Force|Connection_MaxForce|80|R|N|-;Stress Ratio|Connection_StressRatio|80|R|N|B",
        "Label|Rupture_Label|100|R|T|-;Section|Rupture_Section|200|R|T|-"
        ";Rupture Capacity|Rupture_Capacity|100|R|N|-;Tension Force|Rupture_TenForce|100|R|N|-"
        ";Stress Ratio|Rupture_StressRatio|100|R|N|B",
        "Label|Stitch_Label|80|R|T|-;Description|Stitch_Description|200|R|T|-"
        ";kl/r crit|Stitch_klrcrit|100|R|N|-;3/4 kl/r crit|Stitch_3_4klrcrit|100|R|N|-"
        ";Single angle rz|Stitch_rz|100|R|N|-;Max stitch length|Stitch_stitchlength|120|R|N|-",
        "Configuration|Footing_Config|100|R|N|-;Load Case|Footing_LoadCase|100|R|T|-"
        ";Max Compression|Footing_Compression|100|R|N|-;Max Uplift|Footing_Uplift|100|R|N|-"
        ";Max Shear|Footing_MaxShear|100|R|N|-;Min Shear|Footing_MinShear|100|R|N|-",
        "Secondary Member|Secondary_Member|100|R|T|-;Secondary Section|Secondary_Section|120|R|T|-"
        ";Braced Member|Brace_Member|100|R|T|-;Braced Force|Brace_Force|100|R|N|-"
        ";Braced kl/r|Brace_klr|100|R|N|-;Pr|Pr|100|R|N|-;Required|Required_Strength|100|R|N|-"
        ";Capacity|Secondary_Capacity|100|R|N|-;Stress Ratio|Stress_Ratio|100|R|N|B"
        ";Config|Secondary_Config|100|R|N|-",
        "Member|Stiffness_Member|100|R|T|-;I/L|Stiffness_IL|100|R|N|-;JntA|Stiffness_JntA|60|R|N|-"
        ";JntA Sum I/L|Stiffness_JntA_SUM_IL|100|R|N|-"
        ";JntA Rot Sup?|Stiffness_JntA_Rot_Support|100|R|T|-;JntB|Stiffness_JntB|60|R|N|-"
        ";JntB Sum I/L|Stiffness_JntB_SUM_IL|100|R|N|-"
        ";JntB Rot Sup?|Stiffness_JntB_Rot_Support|100|R|T|-",
        "Label|Redundants_Label|100|R|T|-;Section|Redundants_Section|120|R|T|-"
        ";Fy|Redundants_Fy|60|R|T|-;kl/r|Redundants_klr|100|R|N|-"
        ";Worker Stress|Redundants_WorkerStress|100|R|N|B",
    };
    CModelData frame;
    frame.Analysis = AnalysisType::Frame;
    for (int type = 0; type < kReportTypeCount; ++type) {
        std::string shown;
        // IsBoldCell wants the column's position, which the range loop does not give, so it is
        // counted alongside and must advance once per column.
        int i = 0;
        for (const auto& c : ReportColumns(type, &frame)) {
            // The separator goes only between columns, so type 0, which has none, stays the empty
            // text that the table expects.
            if (!shown.empty()) shown += ";";
            shown += c.Title + "|" + c.WidthKey + "|" + std::to_string(c.Width) + "|" +
                     (c.Alignment == kAlignRight ? "R" : "L") + "|" + (c.Sort == ColumnSort::Numeric ? "N" : "T") + "|" +
                     (IsBoldCell(type, i, "1.01") ? "B" : "-");
            // The limit itself must not be bold in any column. Together with the "1.01" above,
            // this places the start of the bold between the two values.
            EXPECT_FALSE(IsBoldCell(type, i, "1.0")) << type << " " << i;
            ++i;
        }
        EXPECT_EQ(shown, expected[type]) << ReportTypeName(type);
    }
}
