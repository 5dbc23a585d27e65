/*
 * Checks the printed report, the cell help with its wire picker, and the network folder setting.
 * For printing, the view turns the grids into text lines, and CPrintText splits such lines into
 * pages; ComputeMetrics has to run before Paginate, because it sets the page capacity that the
 * splitting relies on. The remaining tests compare help entries, wire lists and one wire's data
 * with the built-in configuration, and read the folder from a fake profile.
 */
#include "DrqTestSupport.h"
#include "support/FakeServices.h"
#include "wireload/CellHelp.h"
#include "wireload/DRQView.h"
#include "wireload/DrqSettings.h"
#include "wireload/PrintText.h"

#include <gtest/gtest.h>

TEST(DrqPrinting, ReportLines)
{
    CDRQDoc doc;
    CDRQView view(doc);
    // Empty grids still give the heading and the dashed rule.
    EXPECT_EQ(view.BuildPrintLines().size(), 2u);
    // The type's trailing blank is trimmed for the report, but the structure list is compared as
    // it stands. So S1 and S3 with "15A" are listed and S2 with "15A " is not. "4D1" has no
    // structures and still gets its own line.
    SetRow(doc.StructureDefinitionGrid, 1, {"15A "});
    SetRow(doc.StructureDefinitionGrid, 2, {"4D1"});
    SetRow(doc.StructureListGrid, 1, {"1", "S1", "15A"});
    SetRow(doc.StructureListGrid, 2, {"2", "S2", "15A "});
    SetRow(doc.StructureListGrid, 3, {"3", "S3", "15A"});
    EXPECT_EQ(view.BuildPrintLines(),
              (StringList{"Tower type     Serial number          Stress          Uplift / Capacity", std::string(85, '-'),
                          "", "15A", "                S1", "                S3", "", "4D1"}));
}

TEST(DrqPrinting, Pagination)
{
    CPrintText printer;
    // A 1000 by 1000 area with 100-unit characters and lines would hold 10 of each; one is held
    // back in both directions, which gives 9.
    printer.ComputeMetrics({100, 100, 1100, 1100}, 100, 100);
    EXPECT_EQ(printer.LinesPerPage, 9);
    EXPECT_EQ(printer.CharsPerLine, 9);
    ASSERT_TRUE(printer.Paginate({"123456789", "1234567890123456789012", "a", "b", "c", "d", "e", "f", "g"}));
    ASSERT_EQ(printer.PageCount, 2);
    // The 22 characters split into 9, then 8 and 5, since a continuation line spends one place on
    // its marker. The literals are split after "\xBB" because a hex escape would otherwise take in
    // the digits that follow. That makes 1 + 3 + 7 = 11 lines, 9 on this page and 2 on the next.
    EXPECT_EQ(printer.Pages[0], (StringList{"123456789", "123456789", "\xBB" "01234567", "\xBB" "89012", "a", "b", "c",
                                            "d", "e"}));
    EXPECT_EQ(printer.Pages[1], (StringList{"f", "g"}));
    // An empty report still yields one page.
    ASSERT_TRUE(printer.Paginate({}));
    EXPECT_EQ(printer.PageCount, 1);

    // Too narrow or too short a page refuses instead of cutting for ever.
    printer.ComputeMetrics({0, 0, 200, 1000}, 100, 100);
    // 200 / 100 - 1 = 1 character, which the continuation marker alone would fill, so a long line
    // could never be finished.
    EXPECT_EQ(printer.CharsPerLine, 1);
    EXPECT_FALSE(printer.Paginate({"abc"}));
    EXPECT_EQ(printer.PageCount, 0);
    printer.ComputeMetrics({0, 0, 1000, 100}, 10, 100);
    // 100 / 100 - 1 = 0 lines, so no page could take a line.
    EXPECT_EQ(printer.LinesPerPage, 0);
    EXPECT_FALSE(printer.Paginate({"abc"}));
}

TEST(DrqPrinting, MarginsAndFooterTime)
{
    PrinterMetrics p;
    p.offX = p.offY = 50;
    p.width = 5100;
    p.height = 6600;
    p.printableWidth = 4900;
    p.printableHeight = 6400;
    p.dpiX = p.dpiY = 600;
    // The margin of 300 is half an inch at 600 dots per inch. The offset of 50 is taken off at the
    // far edges only: right is 5100 - 50 - 300 = 4750 and bottom 6250.
    const PrintRectangle r = GetPrintMargins(PrintMargins{}, p);
    EXPECT_EQ(r.Left, 300);
    EXPECT_EQ(r.Top, 300);
    EXPECT_EQ(r.Right, 5100 - 50 - 300);
    EXPECT_EQ(r.Bottom, 6600 - 50 - 300);

    struct Case {
        int hour, minute;
        const char* text;
    };
    // Hour 0 prints as 12 AM and hour 12 as 12 PM, the two places where a plain remainder by 12
    // would print 0.
    const Case cases[] = {{13, 5, "3/7/2026 1:05 PM"}, {0, 5, "3/7/2026 12:05 AM"}, {12, 0, "3/7/2026 12:00 PM"}};
    for (const Case& c : cases) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so 126 and 2 mean March 2026.
        t.tm_year = 126;
        t.tm_mon = 2;
        t.tm_mday = 7;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        EXPECT_EQ(FormatFooterTime(t), c.text);
    }
}

TEST(DrqCellHelp, EntriesAndWirePicker)
{
    const CellHelpEntry tension = GetCellHelp(DrqGrid::WireDefinition, 7);
    EXPECT_EQ(tension.Kind, CellHelpKind::Message);
    EXPECT_EQ(tension.Text, "Enter the horizontal wire tension in pounds.");
    EXPECT_EQ(tension.Example, "12345");
    const CellHelpEntry location = GetCellHelp(DrqGrid::StructureList, 7);
    ASSERT_EQ(location.Values.size(), 21u);
    EXPECT_EQ(location.Values.front(), "C123");
    EXPECT_EQ(location.Values.back(), "F9");
    EXPECT_EQ(GetCellHelp(DrqGrid::WireDefinition, 2).Kind, CellHelpKind::WirePicker);
    EXPECT_EQ(GetCellHelp(DrqGrid::StructureDefinition, 21).Kind, CellHelpKind::ModelFile);
    EXPECT_EQ(GetCellHelp(DrqGrid::StructureDefinition, 22).Kind, CellHelpKind::None);

    const CDRQConfiguration& c = GetDRQConfiguration();
    // The flag narrows the list: "Fiber" gives two wires with it and ten without.
    EXPECT_EQ(FilterWires(c, "Fiber", true), (StringList{"ADSS72CC6", "OPGW 48F"}));
    EXPECT_EQ(FilterWires(c, "Fiber", false).size(), 10u);
    EXPECT_EQ(FilterWires(c, "Ground Wire", false).size(), 14u);
    const WireDataStruct* bittern = FindWireData(c, "Bittern ACSR");
    ASSERT_TRUE(bittern);
    EXPECT_EQ(bittern->Diameter, "1.345");
    // The values are kept as text, so the trailing zero is part of the comparison.
    EXPECT_EQ(bittern->UnitWeight, "1.4340");
}

TEST(DrqSettings, NetworkFolderIsChecked)
{
    ScopedFakeServices services;
    // With no folder set there is nothing to reach, which does not count as unreachable.
    EXPECT_FALSE(IsNetworkFolderUnreachable());
    services.profile.values[{"Settings", kNetworkFolderEntry}] = "/nonexistent/network/folder";
    EXPECT_TRUE(IsNetworkFolderUnreachable());
    services.profile.values[{"Settings", kNetworkFolderEntry}] = "/";
    EXPECT_FALSE(IsNetworkFolderUnreachable());
}
