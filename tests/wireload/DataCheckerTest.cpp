/*
 * Each test fills a fresh in-memory CDRQDoc, runs CDRQView::RunDataChecker on it and, in nearly
 * all cases, compares the whole returned list, so the wording and the order of the findings are
 * both fixed here. Rows are filled from column 0 by SetRow and start at row 1, because row 0 holds
 * the headings. A document without findings yields one line, "No errors detected", not an empty
 * list. The table-driven tests build a new document per case, since a finding left from one case
 * would show up in the next.
 */
#include "DrqTestSupport.h"
#include "support/FakeServices.h"
#include "wireload/DRQView.h"

#include <gtest/gtest.h>

TEST(DataChecker, EmptyTablesHaveNoErrors)
{
    CDRQDoc doc;
    EXPECT_EQ(CDRQView(doc).RunDataChecker(), StringList{"No errors detected"});
}

TEST(DataChecker, MissingValuesInOrder)
{
    // Row 1 holds only a structure number, so columns 1 to 5 are reported in column order, while
    // its blank wire cell brings no finding. Row 2 holds only a serial number and is reported the
    // other way round, after row 1.
    CDRQDoc doc;
    SetRow(doc.StructureListGrid, 1, {"7"});
    SetRow(doc.StructureListGrid, 2, {"", "ABC9"});
    const StringList expected = {
        "Structure Number'7' was used in the Structure List without a matching Serial Number.",
        "Structure Number'7' was used in the Structure List without a matching Tower Type.",
        "Structure Number'7' was used in the Structure List without a matching Crossing.",
        "Structure Number'7' was used in the Structure List without a matching Ice Zone.",
        "Structure Number'7' was used in the Structure List without a matching Ext Wind Speed.",
        "Serial Number'ABC9' was used in the Structure List without a matching Structure Number.",
    };
    EXPECT_EQ(CDRQView(doc).RunDataChecker(), expected);
}

TEST(DataChecker, WiresAndLocations)
{
    // Wire names are matched exactly: 'W ' with its trailing space does not find the definition
    // 'W'. The tower type 'T' has no definition either, yet that brings no finding. Row 2 has no
    // serial number of its own, and its C9 is not reported.
    CDRQDoc doc;
    SetStandardWire(doc, 1, "W");
    SetRow(doc.StructureListGrid, 1, {"1", "ABC1", "T", "N", "0.5", "100", "W ", "C7", "BOL"});
    SetRow(doc.StructureListGrid, 2, {"", "", "", "", "", "", "W", "C9"});
    const StringList expected = {
        "The wire 'W ' was used in the Structure List but a matching Wire Definition was not found.",
        "Structure Serial Number 'ABC1' uses an invalid wire location (C7).",
    };
    EXPECT_EQ(CDRQView(doc).RunDataChecker(), expected);
}

TEST(DataChecker, RepeatedAttachments)
{
    // `first` is the location and direction in row 1; `next` holds those of rows 2 and 3, which
    // leave the serial number blank and so continue the same structure.
    struct Case {
        const char* first[2];
        const char* next[2][2];
        bool repeated;
    };
    // A repeat needs the same location and an overlapping direction: BOTH covers BOL and AOL, and
    // its case does not matter. Rows are compared with the structure's first row only, so the two
    // equal C2 rows after a C1 row are not reported.
    const Case cases[] = {
        {{"C1", "BOL"}, {{"C1", "AOL"}, {"", ""}}, false},
        {{"C1", "BOL"}, {{"C1", "BOTH"}, {"", ""}}, true},
        {{"C1", "BOL"}, {{"C1", "BOL"}, {"", ""}}, true},
        {{"C1", "both"}, {{"C1", "AOL"}, {"", ""}}, true},
        {{"C2", "BOL"}, {{"C1", "BOL"}, {"", ""}}, false},
        {{"C1", "BOL"}, {{"C2", "BOL"}, {"C2", "BOL"}}, false},
        // A first row without location and direction: the empty rows after it repeat nothing.
        {{"", ""}, {{"", ""}, {"", ""}}, false},
    };
    for (const Case& c : cases) {
        CDRQDoc doc;
        SetStandardWire(doc, 1, "W");
        SetRow(doc.StructureListGrid, 1, {"1", "ABC1", "T", "N", "0.5", "100", "W", c.first[0], c.first[1]});
        // A row with an empty location is not written at all, so not even its wire name reaches
        // the grid.
        for (int i = 0; i < 2; ++i)
            if (*c.next[i][0]) SetRow(doc.StructureListGrid, 2 + i, {"", "", "", "", "", "", "W", c.next[i][0], c.next[i][1]});
        const StringList findings = CDRQView(doc).RunDataChecker();
        // The message ends in a space, which is part of the compared text.
        const StringList expected = c.repeated ? StringList{"Structure serial Number ABC1 attachment " +
                                                            std::string(c.first[0]) + " has been repeated "}
                                               : StringList{"No errors detected"};
        EXPECT_EQ(findings, expected) << c.first[0] << c.first[1] << c.next[0][0] << c.next[0][1];
    }
}

TEST(DataChecker, CellMessageStopsTheRun)
{
    struct Case {
        int column;
        const char* text;
        const char* message; // null: accepted
    };
    // Blank is accepted in column 5 but refused in column 4. In column 3 the fraction is dropped
    // before the range test, so 2.7 counts as 2 and passes while 0.5 counts as 0 and fails.
    const Case cases[] = {
        {2, "0", "Wire Definition Cell(1,2) - please enter a number greter than zero"},
        {5, "", nullptr},
        {5, "-1", "Wire Definition Cell(1,5) - please enter a number greter than zero"},
        {5, "abc", "Wire Definition Cell(1,5) - please enter a valid number"},
        {4, "", "Wire Definition Cell(1,4) - please enter a valid number"},
        {3, "2.7", nullptr},
        // A count that no int holds, and one whose whole part is no subconductor.
        {3, "2147483648", "Wire Definition Cell(1,3) - please enter a number from 1 to 100"},
        {3, "0.5", "Wire Definition Cell(1,3) - please enter a number from 1 to 100"},
        {3, "100", nullptr},
    };
    for (const Case& c : cases) {
        CDRQDoc doc;
        SetStandardWire(doc, 1, "W");
        // The standard wire is valid throughout, so the replaced cell alone decides the outcome.
        doc.WireDefinitionGrid.SetCellText(1, c.column, c.text);
        SetRow(doc.StructureListGrid, 1, {"1", "ABC1", "T", "N", "0.5", "100", "W", "C1", "BOL"});
        SetRow(doc.StructureListGrid, 2, {"7"}); // a later pass would report this row
        const StringList findings = CDRQView(doc).RunDataChecker();
        if (c.message) {
            EXPECT_EQ(findings, StringList{c.message}) << c.text;
        } else {
            // The five findings are row 2's missing serial number, tower type, crossing, ice zone
            // and wind speed. They show that the run got past the cell checks.
            EXPECT_EQ(findings.size(), 5u) << c.text;
        }
    }
}

TEST(DataChecker, ModelPaths)
{
    ScopedTempFolder folder;
    CDRQDoc doc;
    // T1's path is the folder itself, which exists and is accepted; T2's names a file that was
    // never created.
    SetStructureType(doc, 1, "T1", "Light Suspension", "Lattice Steel", "Single", folder.Path);
    SetStructureType(doc, 2, "T2", "Light Suspension", "Lattice Steel", "Single", folder.File("missing.quarb"));
    EXPECT_EQ(CDRQView(doc).RunDataChecker(),
              StringList{"Structure type T2 path " + folder.File("missing.quarb") + " was not found"});
}

TEST(DataChecker, RunsToTheLastRowOfAGrownTable)
{
    CDRQDoc doc;
    // Row indices count the heading row, so 2601 rows end at index 2600, the row filled next.
    doc.StructureListGrid.EnsureRowCount(2601);
    SetRow(doc.StructureListGrid, 2600, {"", "LATE"});
    EXPECT_EQ(CDRQView(doc).RunDataChecker(),
              StringList{"Serial Number'LATE' was used in the Structure List without a matching Structure Number."});
}

// Serial numbers become load-case names in the model: the checker reports those
// the model would refuse, with the cell.
TEST(DataChecker, SerialNumbersTheModelCannotTake)
{
    struct Case {
        const char* second; // the second structure's serial number
        const char* third;  // the third's
        StringList findings;
    };
    // Serial numbers are trimmed before they are compared and quoted, so ' S1 ' in row 3 collides
    // with row 1 as 'S1'. The later row is the one named.
    const Case cases[] = {
        {"S2", "S3", {"No errors detected"}},
        {"S;2", "S3", {"Structure List Cell(2,1) - the Serial Number 'S;2' may not hold ';', '/' or a control character"}},
        {"S/2", "S3", {"Structure List Cell(2,1) - the Serial Number 'S/2' may not hold ';', '/' or a control character"}},
        {"S2", "S1", {"Structure List Cell(3,1) - the Serial Number 'S1' is already used by the structure in row 1"}},
        {"S2", " S1 ", {"Structure List Cell(3,1) - the Serial Number 'S1' is already used by the structure in row 1"}},
    };
    for (const Case& c : cases) {
        CDRQDoc doc;
        SetStandardWire(doc, 1, "W");
        const char* serials[] = {"S1", c.second, c.third};
        // All three rows share structure number 1, which is no error; only the serial number must
        // be unique.
        for (int r = 1; r <= 3; ++r)
            SetRow(doc.StructureListGrid, r, {"1", serials[r - 1], "T", "N", "0.5", "100", "W", "C1", "BOL"});
        EXPECT_EQ(CDRQView(doc).RunDataChecker(), c.findings) << c.second << " " << c.third;
    }
}

// A vertical span or wire diameter below zero turns the wire's load upward,
// which the tower's model check refuses in every load case: the checker names
// the cell. Zero is a length the calculation can take.
TEST(DataChecker, NegativeSpansAndDiametersNameTheirCell)
{
    struct Case {
        const char* vspan;
        const char* diameter;
        StringList findings;
    };
    const Case cases[] = {
        {"-600", "1.108", {"Structure List Cell(2,11) - please enter a number of zero or more"}},
        {"600", "-1.108", {"Wire Definition Cell(1,1) - please enter a number of zero or more"}},
        {"0", "0", {"No errors detected"}},
        {"-0.5", "0", {"Structure List Cell(2,11) - please enter a number of zero or more"}},
    };
    for (const Case& c : cases) {
        CDRQDoc doc;
        SetStandardWire(doc, 1, "W");
        doc.WireDefinitionGrid.SetCellText(1, 1, c.diameter);
        SetRow(doc.StructureListGrid, 1, {"1", "ABC1", "T", "N", "0.5", "100", "W", "C1", "BOL", "0", "600", "800"});
        // Row 2 continues the first structure without a serial number, yet its VSpan in column 11
        // is still checked. The -0.5 case shows that the sign is tested before any rounding to a
        // whole number.
        SetRow(doc.StructureListGrid, 2, {"", "", "", "", "", "", "W", "C2", "BOL", "0", "600", c.vspan});
        EXPECT_EQ(CDRQView(doc).RunDataChecker(), c.findings) << c.vspan << " " << c.diameter;
    }
}
