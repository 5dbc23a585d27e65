// The design report without windows: the print table's rendering, the page
// layout of the printout, the cells that follow a rule (utilization, bolts,
// kl/r and availability flags, body weights) and the choice's View.

#include "ReportTestModel.h"

#include "analysis/ResultSummaries.h"
#include "model/Body.h"
#include "model/Ladder.h"
#include "model/NumberFormat.h"
#include "model/Platform.h"
#include "reports/DesignReport.h"
#include "reports/PrintTable.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// GetHeadingLines fills a list the caller passes in; starting from a fresh one here lets a test
// compare the whole result in one expression. Rows does the same for the row lines.
StringList Headings(const CPrintTable& table)
{
    StringList lines;
    table.GetHeadingLines(lines);
    return lines;
}

StringList Rows(const CPrintTable& table)
{
    StringList lines;
    table.GetRowLines(lines);
    return lines;
}

} // namespace

// ---- the print table

TEST(PrintTable, PadsByAlignmentAndNeverCuts)
{
    // An alignment of 2 puts the padding on the left, 1 puts it on the right, and a stray code
    // such as 7 pads as 1 does. Width is a minimum: "abcd" in a column of 2 comes back whole, so a
    // long value pushes the rest of its line to the right instead of losing characters.
    struct Case {
        int width, alignment;
        const char* text;
        const char* padded;
    };
    for (const Case c : {Case{5, 2, "ab", "   ab"}, Case{5, 1, "ab", "ab   "}, Case{0, 2, "abc", "abc"},
                         Case{1, 2, "", " "}, Case{2, 2, "abcd", "abcd"}, Case{3, 7, "a", "a  "}}) {
        TableColumn h;
        h.Width = c.width;
        h.Alignment = c.alignment;
        EXPECT_EQ(h.Pad(c.text), c.padded) << c.width << " " << c.alignment << " " << c.text;
    }
}

TEST(PrintTable, HeadingLinesOnlyForTheLinesInUse)
{
    CPrintTable bare(2);
    // Without a title a placeholder takes its line, and the blank line after it stays. No column
    // has a heading, so these two lines are the whole heading.
    EXPECT_EQ(Headings(bare), (StringList{"Error - no title specified", ""}));
    EXPECT_EQ(bare.HeadingLineCount(), 2);

    CPrintTable table(3);
    table.SetTitle("T");
    // Three columns of 4 with one blank between them make lines of 4 + 1 + 4 + 1 + 4 = 14
    // characters. Column 2 is set to the left, so "ab" starts at the sixth character; column 3
    // keeps the default, which is right, so "x" below ends at the fourteenth.
    for (unsigned c = 1; c <= 3; ++c) table.SetWidth(c, 4);
    table.SetAlignment(2, kAlignLeft);
    table.SetHeading2(2, "ab");
    table.SetHeading2(9, "ignored");
    EXPECT_EQ(Headings(table), (StringList{"T", "", "     ab       "}));
    // A single first heading is enough to bring in the upper heading line for all columns. It goes
    // above the second headings whatever the order of the calls, giving title, blank and two
    // heading lines.
    table.SetHeading1(3, "x");
    EXPECT_EQ(Headings(table), (StringList{"T", "", "             x", "     ab       "}));
    EXPECT_EQ(table.HeadingLineCount(), 4);
}

TEST(PrintTable, CellsFormatLikePrintfAndSkippedRowsRenderBlank)
{
    CPrintTable table(3);
    table.SetFormat(1, "%8.3f");
    table.SetWidth(1, 8);
    table.SetFormat(2, "%d");
    table.SetWidth(2, 3);
    table.SetFormat(3, "%s");
    table.SetWidth(3, 2);
    table.SetCell(12.5, 1, 1);
    table.SetCell(7, 2, 1);
    table.SetCell("ab", 3, 1);
    EXPECT_EQ(table.Cell(1, 1), "  12.500");
    // Row 2 is skipped; row 3 has only its first cell, so the cells after it
    // add only their separating blanks.
    table.SetCell(1.0, 1, 3);
    table.SetCell(5, 4, 3); // beyond the columns: nothing
    // The row count follows the highest row set, so the skipped row 2 is included. The cell
    // outside the three columns does not disturb it.
    EXPECT_EQ(table.RowCount(), 3);
    // A full row is 8 + 1 + 3 + 1 + 2 = 15 characters, which is also the length of the blank
    // skipped row. Row 3 is shorter, 8 + 1 + 1 = 10, because unset cells after its first one are
    // not padded to their widths.
    EXPECT_EQ(Rows(table), (StringList{"  12.500   7 ab", std::string(15, ' '), "   1.000  "}));
    // A format that names another type than the value's is not handed to printf.
    table.SetCell("text", 1, 2);
    // Under "%d" the double is converted first and loses its fraction, so 2.75 gives 2 and not 3.
    // Cell returns the formatted text without the column's padding, hence "2" although the column
    // is 3 wide.
    table.SetCell(2.75, 2, 2);
    EXPECT_EQ(table.Cell(1, 2), "text");
    EXPECT_EQ(table.Cell(2, 2), "2");
    // Reading outside the columns gives empty text, matching the write to column 4 above that was
    // dropped.
    EXPECT_EQ(table.Cell(4, 3), "");
}

// ---- page layout

namespace {

// A table of `rows` numbered rows with two heading lines per column.
CPrintTable NumberedTable(int rows)
{
    CPrintTable table(2);
    table.SetTitle("Numbers");
    table.SetHeading1(1, "No");
    table.SetHeading2(1, "#");
    table.SetWidth(1, 5);
    table.SetFormat(1, "%d");
    table.SetFormat(2, "%s");
    // Rows and columns count from 1, and the number printed in a row is the row's own, so a lost
    // or repeated row shows up as a gap in the numbers.
    for (int r = 1; r <= rows; ++r) {
        table.SetCell(r, 1, r);
        table.SetCell("x", 2, r);
    }
    return table;
}

// The body is 607 pixels high, from 50 to 657. At 10 pixels a line that holds 60 whole lines; the
// 7 left over must not count as another line.
DesignPageMetrics SixtyLinePages() { return {{100, 50, 800, 50 + 60 * 10 + 7}, 10}; }

} // namespace

TEST(DesignReportLayout, TwoHundredRowsOnSixtyLinePagesGiveFourPagesWithRepeatedHeadings)
{
    CDesignReportChoice choice;
    std::string error;
    ASSERT_TRUE(choice.Layout(nullptr, SixtyLinePages(), error)); // nothing ticked: no pages
    EXPECT_EQ(choice.PageCount(), 0);
    // LayoutTable takes the page number by reference and moves it on to the last page it used.
    // Passing the same variable to the second call is what puts that table on page 5, after the
    // four of the first.
    int page = 0;
    const CPrintTable table = NumberedTable(200);
    choice.LayoutTable(page, table);
    choice.LayoutTable(page, NumberedTable(3)); // the next table starts a page of its own
    ASSERT_EQ(page, 5);
    StringList headings;
    table.GetHeadingLines(headings);
    ASSERT_EQ(headings.size(), 4u);
    // Four heading lines leave 56 rows a page: 56, 56, 56 and 32.
    int row = 0;
    for (int p = 1; p <= 4; ++p) {
        const StringList lines = choice.PageLines(p);
        // The last page has the rows left after three full pages, 200 - 3 * 56 = 32, and with the
        // four heading lines that makes 36.
        ASSERT_EQ(lines.size(), p < 4 ? 60u : 36u) << p;
        EXPECT_EQ(lines[0], p == 1 ? "Numbers" : "Numbers - continued");
        for (int k = 1; k < 4; ++k) EXPECT_EQ(lines[static_cast<std::size_t>(k)], headings[static_cast<std::size_t>(k)]);
        // The row counter runs on across the pages, so a row dropped or printed twice at a page
        // break fails here and not just in the total.
        for (std::size_t k = 4; k < lines.size(); ++k) EXPECT_EQ(lines[k], FormatColumnInt(5, "%d", ++row) + " x");
    }
    EXPECT_EQ(row, 200);
    EXPECT_EQ(choice.PageLines(5).front(), "Numbers");
    // Lines are placed down the body one line height apart.
    const DeviceDrawing second = choice.PageDrawing(2);
    ASSERT_EQ(second.items.size(), 60u);
    const auto last = std::get<DeviceText>(second.items.back());
    // The sixtieth line starts at 50 + 59 * 10 = 640 and ends at 650, still inside the body's
    // bottom of 657.
    EXPECT_EQ(last.at, (DevicePoint{100, 50 + 59 * 10}));
    EXPECT_TRUE(last.transparent);
}

TEST(DesignReportLayout, SummariesStartOnNewPagesAndTheCountCoversThePrintout)
{
    auto t = ReportTestModel::Truss();
    ScopedFakeServices services;
    CDesignReportChoice choice;
    // The ticks are set in the order 7, 8, 3, but the pages come out as 3, 7, 8: the summary's
    // index decides the order, not the order of ticking.
    choice.SetChecked(7, true); // footing loads
    choice.SetChecked(8, true); // body weights
    choice.SetChecked(3, true); // combined stress: a truss gives its message page
    std::string error;
    ASSERT_TRUE(choice.Layout(&t->model, SixtyLinePages(), error)) << error;
    ASSERT_EQ(choice.PageCount(), 3);
    EXPECT_EQ(choice.PageLines(1),
              (StringList{"Combined Stress Summary", "",
                          "  Truss analysis - combined stress summary report is not available."}));
    EXPECT_EQ(choice.PageLines(2).front(), "Footing Load Summary");
    EXPECT_EQ(choice.PageLines(3).front(), "Body Weights");
    // An unticked summary leaves no page.
    choice.SetChecked(3, false);
    // Laying out again replaces the earlier pages. If they were kept, the count would grow from 3
    // instead of falling to 2.
    ASSERT_TRUE(choice.Layout(&t->model, SixtyLinePages(), error));
    EXPECT_EQ(choice.PageCount(), 2);
}

TEST(DesignReportLayout, PagesTooSmallForHeadingsAndOneRowAreRefused)
{
    auto t = ReportTestModel::Truss();
    ScopedFakeServices services;
    CDesignReportChoice choice;
    choice.SetChecked(8, true); // body weights: three heading lines
    struct Case {
        DesignPageMetrics metrics;
        bool fits;
    };
    // The height of the body divided by the line height, rounded down, must reach 4. From 50 to 90
    // there are exactly 4 lines; one pixel less leaves 39 / 10 = 3. A line height of zero has to
    // be caught before it divides, and a bottom above the top counts as no room.
    for (const Case c : {Case{{{100, 50, 800, 90}, 10}, true},    // 4 lines: headings and one row
                         Case{{{100, 50, 800, 89}, 10}, false},   // 3 lines
                         Case{{{100, 50, 800, 1000}, 0}, false},  // no line height
                         Case{{{100, 500, 800, 400}, 10}, false}}) {
        std::string error;
        EXPECT_EQ(choice.Layout(&t->model, c.metrics, error), c.fits) << c.metrics.body.bottom;
        if (c.fits) {
            EXPECT_EQ(choice.PageCount(), 2); // the Top and Base rows, one a page
        } else {
            EXPECT_EQ(error, kDesignPageTooSmallText);
            // The same choice serves all the cases and got two pages in the first one, so these
            // checks also show that a refusal clears what an earlier layout left behind.
            EXPECT_EQ(choice.PageCount(), 0);
            EXPECT_TRUE(choice.Items().empty());
        }
    }
}

TEST(DesignReportLayout, FontFillsOneHundredTwentyCharacters)
{
    // 700 pixels over 6-pixel letters: 116 / 120 = 0.9666..., 96 tenths.
    EXPECT_EQ(DesignReportFontTenths(700, 6), 96);
    // 1440 / 6 = 240 letters is twice the 120 wanted, so the result is twice 100. Below, a letter
    // width of zero gives 0 instead of a division by zero.
    EXPECT_EQ(DesignReportFontTenths(1440, 6), 200);
    EXPECT_EQ(DesignReportFontTenths(700, 0), 0);
}

// ---- cells

namespace {

// One summary row with the records it refers to. The row points to the group, and the group to the
// capacity and section, inside this same object, so use it in place: a copy would still point into
// the first one. Material and members are left unset, which the test of missing records relies on.
struct GroupRow {
    CMemberGroup group;
    CCapacity capacity;
    CSectionV9 section;
    SummaryReportDataStruct row;
    GroupRow()
    {
        group.MemberGroup = "G1";
        group.Capacity = &capacity;
        group.Section = &section;
        section.Description = "L3x3x1/4";
        row.Group = &group;
    }
};

} // namespace

TEST(DesignReportCells, UtilizationLetterCapAndFlag)
{
    struct Case {
        double tension, tensionCapacity, compression, compressionCapacity, shear, bearing;
        const char* text;
        bool over;
    };
    // The governing ratio is the largest of force over capacity, and a tie goes to the first in
    // the order C, T, S, B. In the first case 3 / 4 and 6 / 8 are both 0.750 and C wins. A bolt
    // capacity of zero gives no ratio, as the first and fourth cases show, whereas a zero tension
    // capacity under a force of 5 counts as over and prints the cap.
    for (const Case c : {
             Case{3, 4, 6, 8, 0, 0, "  0.750C", false},     // compression ties tension: C
             Case{3, 4, 1, 8, 4, 0, "  0.750T", false},     // tension ties shear: T
             Case{1, 40, 1, 80, 4, 4, "  0.250S", false},   // shear ties bearing: S
             Case{1, 40, 1, 80, 0, 2, "  0.500B", false},   // bearing alone
             Case{150, 1, 0, 10, 0, 0, " 99.999T", true},   // capped, over
             Case{0, 10, 0, 10, 0, 0, "  0.000C", false},   // nothing governs but compression ties
             Case{5, 0, 0, 10, 0, 0, " 99.999T", true},     // no capacity with a force
         }) {
        GroupRow g;
        g.capacity.TensionCapacity = c.tensionCapacity;
        g.capacity.CompressionCapacity = c.compressionCapacity;
        g.row.MaxTension = c.tension;
        g.row.MaxCompression = c.compression;
        g.row.ShearCapacity = c.shear;
        g.row.BearingCapacity = c.bearing;
        bool over = false;
        EXPECT_EQ(DesignUtilization(g.row, over), c.text) << c.text;
        EXPECT_EQ(over, c.over) << c.text;
    }
    GroupRow g;
    g.capacity.TensionCapacity = 1.0;
    g.capacity.CompressionCapacity = 1.0;
    g.row.MaxCompression = std::nan(""); // an undefined ratio governs nothing
    // Starting from true shows that the function clears the flag itself; the cases above start
    // from false and show that it sets it.
    bool over = true;
    EXPECT_EQ(DesignUtilization(g.row, over), "");
    EXPECT_FALSE(over);
}

TEST(DesignReportCells, ConnectionCapacityIsZeroWhenEitherBoltCapacityIs)
{
    // The connection is as strong as its weaker side, so 12.5 and 10.0 give 10.0. A zero or
    // negative value on either side gives 0 and not the other side's capacity or a negative
    // number.
    EXPECT_EQ(DesignConnectionCapacity(10.0, 0.0), 0.0);
    EXPECT_EQ(DesignConnectionCapacity(0.0, 10.0), 0.0);
    EXPECT_EQ(DesignConnectionCapacity(-3.0, 10.0), 0.0);
    EXPECT_EQ(DesignConnectionCapacity(12.5, 10.0), 10.0);

    CPrintTable table(12);
    table.SetFormat(10, "%8.1f");
    GroupRow g;
    g.row.ShearCapacity = 7.5;
    g.row.BearingCapacity = 0.0;
    // A negative bolt count must print as 0, just as the missing bearing capacity brings the
    // connection capacity in column 10 down to 0.0 despite the shear capacity of 7.5.
    g.row.Bolts = -1;
    table.SetFormat(7, "%d");
    SetUtilizationRow(table, 1, g.row);
    EXPECT_EQ(table.Cell(10, 1), "     0.0");
    EXPECT_EQ(table.Cell(7, 1), "0");
}

TEST(DesignReportCells, BoltsTextRightAlignedInSixCharacters)
{
    TableColumn column;
    column.Width = 6;
    // Two or more shear planes add the mark DS. With one plane blanks stand in its place, so that
    // counts line up down the column. A count of zero or less is left blank, but the mark stays,
    // as -2 with 3 planes shows.
    EXPECT_EQ(column.Pad(DesignBoltsText(4, 2)), "  4 DS");
    EXPECT_EQ(column.Pad(DesignBoltsText(0, 1)), "      ");
    EXPECT_EQ(column.Pad(DesignBoltsText(12, 1)), " 12   ");
    EXPECT_EQ(column.Pad(DesignBoltsText(-2, 3)), "    DS");
}

TEST(DesignReportCells, SlendernessAndAvailabilityFlags)
{
    struct Case {
        double klr;
        int avail;
        const char* klrFlag;
        const char* availFlag;
    };
    // The limit for kl/r is 200 and lies inside the allowed range: 200.0 has no flag, 200.05 has
    // one. For availability the value 2 alone of these goes unflagged; 0, 1 and 3 get the mark.
    // The two flags are independent, as the third case shows.
    for (const Case c : {Case{200.0, 2, "", ""}, Case{200.05, 0, "<", "<"}, Case{150.0, 1, "", "<"},
                         Case{250.0, 3, "<", "<"}}) {
        GroupRow g;
        g.capacity.KLRx = c.klr;
        g.capacity.KLRz = c.klr;
        g.section.AVAIL = static_cast<std::uint16_t>(c.avail);
        CPrintTable table(14);
        SetMemberGroupRow(table, 1, g.row);
        EXPECT_EQ(table.Cell(8, 1), c.klrFlag) << c.klr;
        EXPECT_EQ(table.Cell(12, 1), c.klrFlag) << c.klr;
        EXPECT_EQ(table.Cell(14, 1), c.availFlag) << c.avail;
    }
}

TEST(DesignReportCells, MissingSectionMaterialMemberOrCapacityNeverReadThrough)
{
    GroupRow g;
    // GroupRow sets neither a material nor a member, so with these two pointers cleared all four
    // kinds of record are missing at once.
    g.group.Section = nullptr;
    g.group.Capacity = nullptr;
    CPrintTable table(14);
    for (unsigned c = 1; c <= 14; ++c) table.SetFormat(c, "%s");
    SetMemberGroupRow(table, 1, g.row);
    EXPECT_EQ(table.Cell(2, 1), "Error");  // section
    EXPECT_EQ(table.Cell(3, 1), "Error");  // material
    EXPECT_EQ(table.Cell(4, 1), "Error");  // first member
    // Cells that name a record say Error, while these stay blank, so that a missing capacity or
    // section does not look like a value of zero or a passed check.
    for (unsigned c : {7u, 8u, 11u, 12u, 13u, 14u}) EXPECT_EQ(table.Cell(c, 1), "") << c;

    CPrintTable utilization(12);
    SetUtilizationRow(utilization, 1, g.row);
    EXPECT_EQ(utilization.Cell(2, 1), "Error");
    EXPECT_EQ(utilization.Cell(3, 1), "");
    EXPECT_EQ(utilization.Cell(5, 1), "");
}

TEST(DesignReportCells, BodyWeightSkipsLaddersOnDefaultedJoints)
{
    CBody body;
    body.AddJoint(1, 0.0, 0.0, 0.0);
    body.AddJoint(2, 3.0, 4.0, 0.0);
    CJoint* defaulted = body.AddJoint(3, 0.0, 0.0, 100.0);
    defaulted->WorkValue = 1;
    // Member weights are in kips already, but ladders are in pounds per foot and platforms in
    // pounds per square foot, so those two are divided by 1000 before they are added. The total is
    // 0.375 + 0.1 + 0.6 = 1.075 kips.
    body.Members.Emplace()->Weight = 0.25;
    body.Members.Emplace()->Weight = 0.125;
    CLadder* ladder = body.Ladders.Emplace();
    ladder->Jnt1 = 1;
    ladder->Jnt2 = 2;
    ladder->UnitWeight = 20.0; // 5 ft: 0.1 kips
    CLadder* hanging = body.Ladders.Emplace();
    hanging->Jnt1 = 1;
    hanging->Jnt2 = 3;
    // Joint 9 does not exist in the body. The ladder has to be passed over, as its length cannot
    // be worked out.
    CLadder* missing = body.Ladders.Emplace();
    missing->Jnt1 = 1;
    missing->Jnt2 = 9;
    CPlatform* platform = body.Platforms.Emplace();
    platform->Jnt1 = 1;
    platform->Jnt2 = 2;
    platform->UnitWeight = 50.0; // 3 x 4 ft: 0.6 kips
    EXPECT_DOUBLE_EQ(DesignBodyWeight(body), 0.25 + 0.125 + 0.1 + 0.6);
}

// ---- the choice

TEST(DesignReportChoice, NothingTickedGivesTheMessagesAndSelectAllTicksNine)
{
    ScopedFakeServices services;
    CDesignReportChoice choice;
    EXPECT_FALSE(choice.AnyChecked());
    // The ticks are checked before the model is used, so a null model is harmless here and the
    // user gets the message alone, with no file opened.
    EXPECT_FALSE(choice.View(nullptr, TempPath("none.rpt").string()));
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Please select a report to view."});
    EXPECT_TRUE(services.shell.opened.empty());
    EXPECT_STREQ(kDesignPrintEmptyText, "Please select a report to print.");
    choice.SelectAll();
    for (int i = 0; i < kDesignSummaryCount; ++i) EXPECT_TRUE(choice.IsChecked(i));
    // Dialog control ids map to summary indexes counted from 0, so 8 is the ninth and last. An id
    // that is no summary's box gives -1, which must not be used as an index.
    EXPECT_EQ(CDesignReportChoice::IndexOfId(1243), 8);
    EXPECT_EQ(CDesignReportChoice::IndexOfId(1024), -1);
}

TEST(DesignReportChoice, ViewWritesLfLinesAndOpensTheFile)
{
    auto t = ReportTestModel::Truss();
    ScopedFakeServices services;
    CDesignReportChoice choice;
    choice.SetChecked(8, true);
    const std::filesystem::path path = TempPath("view.rpt");
    ASSERT_TRUE(choice.View(&t->model, path.string()));
    // Body Top: M1 and M2 weigh 0.0245 kips each, 49 lbs; Base has no members.
    // Columns of 40, 10 and 5 characters, one blank between them.
    const std::string heading = std::string(36, ' ') + "Body " + "    Weight " + std::string(5, ' ');
    const std::string top = std::string(37, ' ') + "Top " + std::string(8, ' ') + "49 " + "  lbs";
    const std::string base = std::string(36, ' ') + "Base " + std::string(9, ' ') + "0 " + "  lbs";
    // The whole file is compared as bytes, so a carriage return anywhere would fail. The table
    // ends with an empty line, and a body without members still gets its row, with 0.
    EXPECT_EQ(ReadBytes(path), "Body Weights\n\n" + heading + "\n" + top + "\n" + base + "\n\n");
    EXPECT_EQ(services.shell.opened, std::vector<std::string>{path.string()});
    std::filesystem::remove(path);
}

TEST(DesignReportChoice, ViewOverAnExistingReportAsksBeforeReplacingIt)
{
    auto t = ReportTestModel::Truss();
    ScopedFakeServices services;
    const std::filesystem::path path = TempPath("tower.rpt");
    const std::string analysisReport = "the analysis report\r\n" + std::string(100000, 'x');
    // The temporary stream is destroyed at the end of the statement, which closes and flushes the
    // file before View looks at it.
    std::ofstream(path, std::ios::binary) << analysisReport;
    CDesignReportChoice choice;
    choice.SetChecked(8, true);
    const std::string question = "The file " + path.string() + " already exists. Do you want to replace it?";

    // No: the analysis report stays, nothing is opened.
    services.messages.answers = {MessageResult::No};
    EXPECT_FALSE(choice.View(&t->model, path.string()));
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{question});
    EXPECT_EQ(ReadBytes(path), analysisReport);
    EXPECT_TRUE(services.shell.opened.empty());

    // Yes: replaced and opened; View again replaces its own file without asking.
    services.messages.answers = {MessageResult::Yes};
    EXPECT_TRUE(choice.View(&t->model, path.string()));
    EXPECT_EQ(ReadBytes(path).rfind("Body Weights\n", 0), 0u);
    // The choice knows the file it wrote last. The message count stays at 2, one question for No
    // and one for Yes, so this second View did not ask.
    EXPECT_TRUE(choice.View(&t->model, path.string()));
    EXPECT_EQ(services.messages.Texts().size(), 2u);
    EXPECT_EQ(services.shell.opened.size(), 2u);

    // Once the analysis report is written there again, the question comes back.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << analysisReport;
    // Having written to this path before is not enough to skip the question: the file there is no
    // longer the choice's own, and the No must keep it.
    services.messages.answers = {MessageResult::No};
    EXPECT_FALSE(choice.View(&t->model, path.string()));
    EXPECT_EQ(services.messages.Texts().size(), 3u);
    EXPECT_EQ(ReadBytes(path), analysisReport);
    std::filesystem::remove(path);
}

TEST(DesignReportChoice, AFailedWriteShowsTheReasonAndOpensNothing)
{
    auto t = ReportTestModel::Truss();
    ScopedFakeServices services;
    const std::filesystem::path folder = TempPath("readonly");
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "tower.rpt";
    {
        std::ofstream old(path, std::ios::binary);
        old << "old report\r\n";
    }
    // A read-only folder stops every user but root; a folder standing where
    // the file goes stops root too.
    const bool root = ::geteuid() == 0;
    const std::filesystem::path target = root ? folder / "in-the-way.rpt" : path;
    // The child folder makes the target a directory that is not empty, which a plain remove cannot
    // delete, so nothing can clear the way for the new file.
    if (root) std::filesystem::create_directories(target / "keep");
    ::chmod(folder.c_str(), 0555);
    CDesignReportChoice choice;
    choice.SetChecked(8, true);
    // Mode 0555 stops files from being created, renamed or removed in the folder, but not writing
    // into the existing tower.rpt. The failure expected here therefore depends on View needing a
    // new entry in that folder. This is an EXPECT so that the test goes on to restore the mode;
    // otherwise the folder could not be cleaned up.
    EXPECT_FALSE(choice.View(&t->model, target.string()));
    ::chmod(folder.c_str(), 0755);
    // The question about the file in the way (answered Yes), then the reason.
    ASSERT_EQ(services.messages.Texts().size(), 2u);
    EXPECT_EQ(services.messages.Texts()[0], "The file " + target.string() + " already exists. Do you want to replace it?");
    EXPECT_NE(services.messages.Texts()[1].find(target.string()), std::string::npos) << services.messages.Texts()[1];
    EXPECT_TRUE(services.shell.opened.empty());
    EXPECT_TRUE(services.shell.started.empty());
    EXPECT_EQ(ReadBytes(path), "old report\r\n");
    if (root) {
        EXPECT_TRUE(std::filesystem::is_directory(target / "keep"));
    }
    std::filesystem::remove_all(folder);
}

TEST(DesignReportChoice, EveryRunRebuildsItsTablesFromEmpty)
{
    auto t = ReportTestModel::Truss();
    ScopedFakeServices services;
    CDesignReportChoice choice;
    choice.SetChecked(8, true);
    // The text is ignored; the call is made because it fills the table read on the next line.
    choice.ViewText(&t->model);
    ASSERT_EQ(choice.Table(8)->RowCount(), 2);
    // The model loses a body between two runs: no row of the first run stays.
    t->model.Bodies.Clear();
    choice.ViewText(&t->model);
    // A ticked summary with nothing to list still has a table, with no rows, whereas one that was
    // not ticked has a null pointer. Callers of Table must tell the two apart.
    EXPECT_EQ(choice.Table(8)->RowCount(), 0);
    EXPECT_EQ(choice.Table(0), nullptr); // never ticked, never built
}
