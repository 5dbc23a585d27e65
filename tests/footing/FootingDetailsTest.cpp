/*
 * Checks how a footing's printout is put together, split into pages and titled. Lines come from
 * BuildPrintList or AddPrintLine; PaginatePrintList then works out how many fit on a page and
 * returns the page count, after which LinesOfPage and PageText read the result by page number,
 * counted from 1. A page with no room for a line gives 0 pages and a message.
 */
#include "footing/FootingDetails.h"
#include "FootingTestSupport.h"

TEST(FootingDetails, PrintListHoldsTitleInputsAndListing)
{
    CFootingDetails details(FootingTool::Grillage);
    details.CalculationList = {"Invalid value found in Depth field"};
    // CalculationList is filled first because BuildPrintList sets it under its heading after the
    // inputs; an empty input stays as an indented blank line.
    details.BuildPrintList({"Uplift = 290.0 kips", ""});
    std::vector<std::pair<int, std::string>> lines;
    for (const PrintStruct& p : details.PrintLines) lines.emplace_back(p.indent, p.text);
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "Grillage Footing Calculations"}, {0, ""}, {0, "Input"}, {0, ""}, {2, "Uplift = 290.0 kips"}, {2, ""},
        {0, ""}, {0, "Calculation Details"}, {0, ""}, {2, "Invalid value found in Depth field"}};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(CFootingDetails(FootingTool::PadPier).TitleLine(), std::string("Pad and Pier Footing Calculations"));
    EXPECT_EQ(CFootingDetails(FootingTool::Plate).DocumentName("QUARB9"), "QUARB Plate Design Tool");
    EXPECT_EQ(details.DocumentName(""), "Error - loadstring failed");
    EXPECT_EQ(CFootingDetails(FootingTool::PadPier).DocumentName(""), "Error - failed to load AFX_IDS_APP_TITLE");
}

TEST(FootingDetails, PagesHoldWhatFitsAndTheLastTheRest)
{
    // 600 dpi, 10 px lines; a margin rectangle 100..2000 leaves 1600 px above the
    // footer: 1600 / 10 - 0.5 = 159.5, so 159 lines a page.
    const FootingPrintPage page{100, 2000, 600, 10};
    struct Case {
        int lines, pages, onLast;
    };
    // 159 and 318 lines fill their last page exactly and must not open an empty one; 160 leaves
    // one line for page 2.
    for (const Case& k : {Case{159, 1, 159}, Case{160, 2, 1}, Case{318, 2, 159}, Case{1, 1, 1}}) {
        CFootingDetails details(FootingTool::Plate);
        for (int i = 0; i < k.lines; ++i) details.AddPrintLine("line", 2);
        std::string message;
        EXPECT_EQ(details.PaginatePrintList(page, message), k.pages) << k.lines;
        EXPECT_TRUE(message.empty());
        EXPECT_EQ(details.LinesPerPage, 159);
        EXPECT_EQ(details.LinesOfPage(1).size(), static_cast<std::size_t>(std::min(k.lines, 159)));
        EXPECT_EQ(details.LinesOfPage(k.pages).size(), static_cast<std::size_t>(k.onLast));
        EXPECT_EQ(details.PageText(1), "Page 1 of " + std::to_string(k.pages));
    }
}

TEST(FootingDetails, PageWithoutRoomForALineIsRefused)
{
    CFootingDetails details(FootingTool::Grillage);
    details.AddPrintLine("Grillage Footing Calculations", 0);
    std::string message;
    // 300 px between the margins, 300 of them taken by the footer's half inch.
    EXPECT_EQ(details.PaginatePrintList(FootingPrintPage{0, 300, 600, 12}, message), 0);
    EXPECT_FALSE(message.empty());
    // After a refusal the line is still on page 0, a number no real page has.
    EXPECT_EQ(details.PrintLines.front().page, 0);
    // Room for one line, and a zero line height.
    EXPECT_EQ(details.PaginatePrintList(FootingPrintPage{0, 318, 600, 12}, message), 1);
    // 318 px leaves 18 px above the footer, and 18 / 12 - 0.5 = 1 line. The text is cleared so
    // that the next refusal has to write its own.
    message.clear();
    EXPECT_EQ(details.PaginatePrintList(FootingPrintPage{0, 3000, 600, 0}, message), 0);
    EXPECT_FALSE(message.empty());
}
