// The arithmetic of printouts and dialog placements, and the File Open
// decisions for version-8 files.
#include "app/Application.h"
#include "app/FileOpen.h"
#include "app/PrintLayout.h"
#include "model/WindowPlacement.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A letter page at 600 dpi with a quarter-inch unprintable edge.
PrinterMetrics Letter() { return PrinterMetrics{600, 600, 5100, 6600, 150, 150}; }

} // namespace

TEST(PrintLayout, MarginsFooterAndDate)
{
    ScopedFakeServices services;
    services.profile.WriteInt("Print Margins", "Top", 0); // stored as 0: the default comes back
    // The default margins are thousandths of an inch and the result is in dots, less the
    // unprintable 150: left 1000 is 600 - 150 = 450, top 500 is 300 - 150 = 150, and the right
    // edge is 5100 - 300 - 150 = 4650.
    const ScreenRect m = GetPrintMargins(Letter());
    EXPECT_EQ(m, (ScreenRect{450, 150, 4650, 6150}));
    // Reading the margins also writes the defaults back: the stored 0 becomes 500, and Left, which
    // was not stored, now holds 1000.
    EXPECT_EQ(services.profile.GetInt("Print Margins", "Top", -1), 500);
    EXPECT_EQ(services.profile.GetInt("Print Margins", "Left", -1), 1000);

    // The logo is a 300-dot square, half an inch, in the lower left corner of the margins; the
    // text starts 60 dots after it, 750 + 60 = 810.
    const PrintFooterLayout footer = LayoutPrintFooter(Letter(), 60);
    EXPECT_EQ(footer.logo, (ScreenRect{450, 5850, 750, 6150}));
    EXPECT_EQ(footer.text, (ScreenRect{810, 5850, 4650, 6150}));
    EXPECT_EQ(footer.body, (ScreenRect{450, 150, 4650, 5850})) << "the body ends half an inch above the margin";

    std::tm time{};
    time.tm_year = 126;
    time.tm_mon = 11;
    time.tm_mday = 14;
    // Hours 0 and 12 are the edges of the 12-hour clock: both print as 12, and only AM or PM tells
    // them apart.
    const std::pair<int, const char*> clock[] = {
        {0, "12/14/2026 12:05 AM"}, {11, "12/14/2026 11:05 AM"}, {12, "12/14/2026 12:05 PM"}, {23, "12/14/2026 11:05 PM"}};
    for (const auto& [hour, text] : clock) {
        time.tm_hour = hour;
        time.tm_min = 5;
        EXPECT_EQ(FormatFooterDateTime(time), text);
    }
    EXPECT_EQ(FormatPageText(2, 7), "Page 2 of 7");
}

TEST(PrintLayout, PaginationWithContinuations)
{
    ScopedFakeServices services;
    // Body 4200 wide: 4200 / 100 - 1 = 41 characters; 5700 high: 5700 / 1000 - 0.5 -> 5 lines.
    CPrintText print;
    const std::string full(41, 'x');
    // Splitting gives eight rows: one for the full line, two for the 42 characters, three for the
    // 87 z's (41, then 40 and 6 behind the mark), and one each for a and b. Five fill the first
    // page and three go on.
    const StringList lines = {full, full + "y", std::string(41 * 2 + 5, 'z'), "a", "b"};
    ASSERT_TRUE(print.Paginate(lines, Letter(), 100, 1000));
    EXPECT_EQ(print.CharsPerLine(), 41);
    EXPECT_EQ(print.LinesPerPage(), 5);
    ASSERT_EQ(print.PageCount(), 2);
    const StringList& first = print.Page(1);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0], full) << "exactly one line's width stays one line";
    EXPECT_EQ(first[1], full);
    EXPECT_EQ(first[2], "\xBBy");
    EXPECT_EQ(first[3], std::string(41, 'z'));
    EXPECT_EQ(first[4], "\xBB" + std::string(40, 'z')) << "a continuation is split again";
    // The page was full: the continuation starts the next page.
    EXPECT_EQ(print.Page(2), (StringList{"\xBBzzzzzz", "a", "b"}));
    // Rows count from 0, so row 2 lies two line heights of 1000 below the body's top; pages count
    // from 1.
    EXPECT_EQ(print.LineTop(2), print.Body().top + 2000);
    EXPECT_THROW(print.Page(3), std::out_of_range);
    EXPECT_THROW(print.Page(0), std::out_of_range);

    ASSERT_TRUE(print.Paginate({}, Letter(), 100, 1000));
    EXPECT_EQ(print.PageCount(), 1) << "an empty text prints one page with the footer";
    EXPECT_TRUE(print.Page(1).empty());

    EXPECT_EQ(SplitPrintText("one\r\n\r\ntwo\r\n"), (StringList{"one", "", "two"}));
    EXPECT_EQ(SplitPrintText(""), StringList{});
}

TEST(PrintLayout, APageWithoutRoomRefusesInsteadOfLooping)
{
    ScopedFakeServices services;
    CPrintText print;
    // A continuation gives one column to its mark, so with a single column no text would move on
    // and the splitting would never end.
    EXPECT_FALSE(print.Paginate({"a long line"}, Letter(), 1500, 1000)); // 4200 / 1500 - 1 = 1 character
    EXPECT_EQ(print.PageCount(), 0);
    EXPECT_FALSE(print.Paginate({"a"}, Letter(), 100, 6000)); // no line per page
    ASSERT_EQ(services.messages.shown.size(), 2u);
    EXPECT_NE(services.messages.shown[0].text.find("less than two characters"), std::string::npos);
    EXPECT_NE(services.messages.shown[1].text.find("no room for a line"), std::string::npos);
    EXPECT_TRUE(print.Paginate({"abcdef"}, Letter(), 1400, 1000)); // two characters: ends
    // The literals are split because a hex escape takes in the hex digits that follow it: c to f
    // would otherwise be read as part of the mark.
    EXPECT_EQ(print.Page(1), (StringList{"ab", "\xBB" "c", "\xBB" "d", "\xBB" "e", "\xBB" "f"}));
}

TEST(WindowPlacement, TheSixNumberValueAndARectangleBackOnTheScreen)
{
    WindowPlacementValue value;
    ASSERT_TRUE(ParseWindowPlacement("10,20,610,420,1,0", value));
    EXPECT_EQ(value, (WindowPlacementValue{{10, 20, 610, 420}, 1, 0}));
    EXPECT_EQ(FormatWindowPlacement(value), "10,20,610,420,1,0");
    // Blanks before a number and text after the sixth are accepted; a blank before a comma, as in
    // the last bad value, is not.
    EXPECT_TRUE(ParseWindowPlacement(" -5, 7,100,200,3,2 trailing", value));
    EXPECT_EQ(value.normal.left, -5);
    for (const char* bad : {"", "10,20,610,420,1", "10,20,610,420,1,", "10;20;610;420;1;0", "a,20,610,420,1,0",
                            "10 ,20,610,420,1,0"}) {
        // Filled with recognisable numbers, so that a failed parse which had already stored its
        // first values would show.
        WindowPlacementValue untouched{{1, 2, 3, 4}, 5, 6};
        EXPECT_FALSE(ParseWindowPlacement(bad, untouched)) << bad;
        EXPECT_EQ(untouched, (WindowPlacementValue{{1, 2, 3, 4}, 5, 6})) << bad;
    }
    const ScreenRect screen{0, 0, 1920, 1080};
    // The right edge is 480 past 1920, so the rectangle moves left by 480 and keeps its width of
    // 600.
    EXPECT_EQ(MoveRectOntoScreen(screen, {1800, 100, 2400, 500}), (ScreenRect{1320, 100, 1920, 500}));
    EXPECT_EQ(MoveRectOntoScreen(screen, {-300, -50, 100, 250}), (ScreenRect{0, 0, 400, 300}));
    EXPECT_EQ(MoveRectOntoScreen(screen, {10, 10, 110, 110}), (ScreenRect{10, 10, 110, 110}));
}

TEST(FileOpen, OldFilesAreConvertedFirstAndAFailedConversionOpensNothing)
{
    EXPECT_TRUE(IsOldModelFile("/towers/T1.QRB"));
    EXPECT_TRUE(IsOldModelFile("t.qrb"));
    EXPECT_FALSE(IsOldModelFile("t.quarb"));
    EXPECT_FALSE(IsOldModelFile("qrb"));
    EXPECT_EQ(ConvertedFileName("/towers/T1.QRB"), "T1.quarb");

    ScopedFakeServices services;
    namespace fs = std::filesystem;
    const fs::path converted = fs::temp_directory_path() / "quarb_fileopen_converted.quarb";
    // A file left by an earlier run would spoil the check below that a failed conversion leaves
    // none behind.
    fs::remove(converted);
    CApplication app;
    ModelFileCheckResult check;
    ASSERT_TRUE(app.New());
    EXPECT_FALSE(app.ConvertAndOpen("/nonexistent/old.qrb", converted.string(), check));
    ASSERT_FALSE(services.messages.shown.empty());
    // Searching backwards from position 0 can match at the very beginning only, so this is a
    // prefix test.
    EXPECT_EQ(services.messages.shown.back().text.rfind("The file /nonexistent/old.qrb could not be converted - ", 0), 0u)
        << services.messages.shown.back().text;
    EXPECT_FALSE(fs::exists(converted));
    EXPECT_EQ(app.PathName(), "");

    services.messages.answers.assign(8, MessageResult::Cancel); // no error list
    EXPECT_TRUE(app.ConvertAndOpen(QUARB_FIXTURES_DIR "/version8_tower.qrb", converted.string(), check));
    EXPECT_EQ(app.PathName(), converted.string());
    fs::remove(converted);
}
