/*
 * Checks how the view reads structures, wires and single numbers out of the text grids, and how
 * its row commands change them. GetStructureRows starts at a given row and collects the wires of
 * one structure until another serial number, an empty wire cell or the end of the table; the
 * location and direction codes in its results come from the tables tested on their own below.
 * Callers clear the row list between reads here, so each check sees one structure only.
 */
#include "DrqTestSupport.h"
#include "support/FakeServices.h"
#include "wireload/CellRules.h"
#include "wireload/DRQView.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DRQViewReaders, StructureEndsAtAnotherSerialOrAnEmptyWire)
{
    CDRQDoc doc;
    CDRQView view(doc);
    // Row 1 stands alone because row 2 has another serial number. Row 3 has no wire, so its
    // structure is valid but empty. Rows 4 to 6 belong together: row 5 leaves the serial number
    // blank and row 6 repeats ABC4.
    SetRow(doc.StructureListGrid, 1, {"1/1", " ABC1 ", "15A", "N", "0.5", "100", "W1", "C1", "BOL", "2", "600", "800"});
    SetRow(doc.StructureListGrid, 2, {"", "ABC2", "", "", "", "", "W1", "C2", "BOL"});
    SetRow(doc.StructureListGrid, 3, {"1/2", "ABC3", "15A", "y", "1", "95", "", "C1", "BOL"});
    SetRow(doc.StructureListGrid, 4, {"1/3", "ABC4", "15A", "", "0.75", "90", " W2 ", "c1", "both", "-3", "500"});
    SetRow(doc.StructureListGrid, 5, {"", "", "", "", "", "", "W3", "C7", "Aol"});
    SetRow(doc.StructureListGrid, 6, {"", "ABC4", "", "", "", "", "W4", "C1 ", "x"});

    StructureRowList rows;
    ASSERT_TRUE(view.GetStructureRows(rows, 1));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->SerialNumber, "ABC1");
    EXPECT_EQ(rows[0]->Crossing, 0);
    EXPECT_EQ(rows[0]->Location, kLocationC1);
    EXPECT_EQ(rows[0]->Direction, kDirectionBOL);
    EXPECT_DOUBLE_EQ(rows[0]->TSpan, 600.0);

    rows.clear();
    EXPECT_TRUE(view.GetStructureRows(rows, 3));
    EXPECT_TRUE(rows.empty());

    rows.clear();
    ASSERT_TRUE(view.GetStructureRows(rows, 4));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->Wire, "W2");
    // The crossing cell of this row is blank and reads as 1, whereas the "N" of row 1 reads as 0.
    EXPECT_EQ(rows[0]->Crossing, 1);
    EXPECT_DOUBLE_EQ(rows[0]->IceZone, 0.75);
    EXPECT_EQ(rows[0]->Location, kLocationC1);
    EXPECT_EQ(rows[0]->Direction, kDirectionBoth);
    EXPECT_EQ(rows[1]->Location, kLocationNone);
    EXPECT_EQ(rows[1]->Direction, kDirectionAOL);
    // "C1 " is not recognised because of its trailing blank: location texts are matched untrimmed,
    // unlike the serial number and the wire name.
    EXPECT_EQ(rows[2]->Location, kLocationNone);
    EXPECT_EQ(rows[2]->Direction, kDirectionNone);

    rows.clear();
    // A blank serial number continues a structure but cannot start one.
    EXPECT_FALSE(view.GetStructureRows(rows, 5));    // no serial number
    // The table has 2500 rows counted from 0, so 2499 is the last valid index.
    EXPECT_FALSE(view.GetStructureRows(rows, 2500)); // outside the table
}

TEST(DRQViewReaders, LocationAndCrossingTexts)
{
    struct Case {
        const char* text;
        int code;
    };
    // The codes run from 1 to 21: three conductor groups, C1 to C6 as 4 to 9, G12, G1 and G2 as 10
    // to 12, and F1 to F9 as 13 to 21. Thus "c6" is 3 + 6 = 9 and "f9" is 12 + 9 = 21. Case is
    // ignored but blanks are not, and unknown or empty text gives 0.
    const Case locations[] = {{"C123", 1}, {"c456", 2}, {"C123456", 3}, {"C1", 4}, {"c6", 9}, {"G12", 10},
                              {"g1", 11},  {"G2", 12},  {"F1", 13},      {"f9", 21}, {"C7", 0}, {"C1 ", 0},
                              {"", 0}};
    for (const Case& c : locations) EXPECT_EQ(GetLocationCode(c.text), c.code) << c.text;
    EXPECT_EQ(GetDirectionCode("both"), kDirectionBoth);
    EXPECT_EQ(GetDirectionCode(" BOL"), kDirectionNone);
}

TEST(DRQViewReaders, StructureNumberOfTwentyOneCharactersIsRefused)
{
    CDRQDoc doc;
    CDRQView view(doc);
    // Twenty characters are the longest accepted number. The one of 21 stands in a continuation
    // row, so the limit has to be checked on those rows too, not just on the first row of the
    // structure.
    SetRow(doc.StructureListGrid, 1, {"12345678901234567890", "S1", "T", "N", "0.5", "100", "W", "C1", "BOL"});
    SetRow(doc.StructureListGrid, 2, {"123456789012345678901", "", "", "", "", "", "W", "C2", "BOL"});
    StructureRowList rows;
    try {
        view.GetStructureRows(rows, 1);
        FAIL() << "no message";
    } catch (const CQuarbError& e) {
        // The message counts rows and columns from 0, as the grid does.
        EXPECT_STREQ(e.what(), "Structure List Cell(2,0) - please enter a maximum of 20 characters");
    }
    doc.StructureListGrid.SetCellText(2, 0, "");
    // The read that threw may have left rows behind, so the list is emptied before the count is
    // checked.
    rows.clear();
    ASSERT_TRUE(view.GetStructureRows(rows, 1));
    EXPECT_EQ(rows.size(), 2u);
}

TEST(DRQViewReaders, LastStructureMayEndOnTheTablesLastRow)
{
    CDRQDoc doc;
    CDRQView view(doc);
    CTextGrid& list = doc.StructureListGrid;
    // Makes 3000 the last index. The structure fills rows 2990 to 3000, which is 11 rows, and no
    // empty row follows, so the reading has to stop at the table's end by itself.
    list.EnsureRowCount(3001);
    SetRow(list, 2990, {"9/9", "END", "T", "N", "0.5", "100", "W", "C1", "BOL"});
    for (int r = 2991; r <= 3000; ++r) SetRow(list, r, {"", "", "", "", "", "", "W", "C2", "AOL"});
    StructureRowList rows;
    ASSERT_TRUE(view.GetStructureRows(rows, 2990));
    EXPECT_EQ(rows.size(), 11u);
}

TEST(DRQViewReaders, WireDefinitions)
{
    CDRQDoc doc;
    CDRQView view(doc);
    WireDefinitionStruct wire;
    // An empty wire name is accepted and gives zero values; only a name that is not in the table
    // is a failure.
    EXPECT_TRUE(view.GetWireDefinition(wire, ""));
    EXPECT_EQ(wire.UnitWeight, 0.0);
    EXPECT_FALSE(view.GetWireDefinition(wire, "W"));

    // Text that is no number reads as 0, and 2.7 subconductors are cut to 2, not rounded. The nine
    // tensions fill columns 4 to 12, so 900 arrives in the last of them.
    SetRow(doc.WireDefinitionGrid, 1, {"W", "abc", "1.5", "2.7", "100", "", "", "", "", "", "", "800", "900"});
    ASSERT_TRUE(view.GetWireDefinition(wire, "W"));
    EXPECT_EQ(wire.Diameter, 0.0);
    EXPECT_EQ(wire.UnitWeight, 1.5);
    EXPECT_EQ(wire.Subconductors, 2);
    EXPECT_EQ(wire.Tension[0], 100.0);
    EXPECT_EQ(wire.Tension[1], 0.0);
    EXPECT_EQ(wire.Tension[8], 900.0);
    EXPECT_FALSE(view.GetWireDefinition(wire, "W ")); // exact comparison
}

TEST(DRQViewReaders, RowCommandsAndMissingDefinitions)
{
    CDRQDoc doc;
    CDRQView view(doc);
    SetRow(doc.StructureListGrid, 1, {"1", "S1", "T1"});
    SetRow(doc.StructureListGrid, 2, {"2", "S2", "T2"});
    SetRow(doc.StructureListGrid, 3, {"3", "S3", "T1"});
    SetRow(doc.StructureDefinitionGrid, 1, {"T2"});
    view.AddMissingStructureDefinitions();
    // The second call shows that repeating it adds nothing. T1 occurs in two structures and is
    // added once, after the T2 that was already defined, and the document does not count as
    // modified.
    view.AddMissingStructureDefinitions();
    EXPECT_EQ(view.GetTowerTypes(), (StringList{"T2", "T1"}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(view.GetStructuresOfType("T1"), (std::vector<int>{1, 3}));

    // Inserting at row 2 moves S2 down to row 3, and deleting row 2 brings it back. Row 0 is
    // refused as a place to insert.
    EXPECT_TRUE(view.InsertRow(DrqGrid::StructureList, 2));
    EXPECT_EQ(doc.StructureListGrid.GetRowCount(), 2501);
    EXPECT_EQ(doc.StructureListGrid.GetCellText(3, 1), "S2");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(view.InsertRow(DrqGrid::StructureList, 0));
    EXPECT_TRUE(view.DeleteRow(DrqGrid::StructureList, 2));
    EXPECT_EQ(doc.StructureListGrid.GetRowCount(), 2500);
    EXPECT_EQ(doc.StructureListGrid.GetCellText(2, 1), "S2");
}

// A cell that is not validated gives its leading decimal number; "nan", "inf"
// and hexadecimal text start with none, so they give 0 like any other text.
TEST(DRQViewReaders, UnvalidatedCellsReadOnlyDecimalNumbers)
{
    struct Case {
        const char* text;
        double value;
    };
    // Leading blanks are skipped and reading stops at the first character that cannot continue the
    // number: " 2.5e1 ft" gives 25, "0x10" gives the 0 before the x, and "1e" gives 1 because its
    // exponent has no digits.
    const Case cases[] = {
        {"12.5", 12.5}, {" 2.5e1 ft", 25.0}, {"-3x", -3.0}, {"abc", 0.0}, {"", 0.0}, {"nan", 0.0}, {"-NaN", 0.0},
        {"inf", 0.0},   {"Infinity", 0.0},   {"0x10", 0.0}, {"0x1p3", 0.0}, {".5", 0.5}, {"1e", 1.0},
    };
    CTextGrid grid(2, 2);
    for (const Case& c : cases) {
        grid.SetCellText(1, 1, c.text);
        EXPECT_EQ(GetCellDecimal(grid, 1, 1), c.value) << c.text;
    }
    // Beyond a double: infinite, for the calculation to refuse.
    grid.SetCellText(1, 1, "1e400");
    EXPECT_TRUE(std::isinf(GetCellDecimal(grid, 1, 1)));
}
