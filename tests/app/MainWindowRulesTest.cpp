// The main window's decisions without a display: recent files, the users guide,
// tool windows back on their monitor, the splash picture's shape and the
// graph's transform, labels and nearest point.
#include "app/LineGraph.h"
#include "app/RecentFiles.h"
#include "app/SplashShape.h"
#include "app/UsersGuide.h"

#include "model/WindowPlacement.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

TEST(RecentFilesTest, NewestFirstWithoutDuplicatesAndAtMostSixteenThroughTheProfile)
{
    ScopedFakeServices fakes;
    CRecentFiles recent;
    for (int n = 1; n <= 20; ++n) recent.Add("/m/tower" + std::to_string(n) + ".quarb");
    recent.Add("/m/tower10.quarb");
    ASSERT_EQ(recent.Entries().size(), 16u);
    EXPECT_EQ(recent.Entries()[0], "/m/tower10.quarb");
    EXPECT_EQ(recent.Entries()[1], "/m/tower20.quarb");
    EXPECT_EQ(recent.Entries()[15], "/m/tower5.quarb"); // moving one up dropped none
    recent.Save();
    CRecentFiles again;
    again.Load();
    EXPECT_EQ(again.Entries(), recent.Entries());
    EXPECT_EQ(fakes.profile.values[std::make_pair(std::string("Recent File List"), std::string("File1"))], "/m/tower10.quarb");
}

TEST(UsersGuideTest, AMissingGuideShowsOnlyTheFailureMessageAndAPresentOneIsOpened)
{
    ScopedFakeServices fakes;
    const auto folder = std::filesystem::temp_directory_path() / ("quarb_guide_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string program = (folder / "quarb9").string();
    EXPECT_FALSE(OpenUsersGuide(program));
    EXPECT_TRUE(fakes.shell.opened.empty());
    ASSERT_EQ(fakes.messages.Texts(), std::vector<std::string>{kUsersGuideFailedText});

    std::ofstream(folder / kUsersGuideFileName) << "%PDF";
    EXPECT_TRUE(OpenUsersGuide(program));
    ASSERT_EQ(fakes.shell.opened.size(), 1u);
    EXPECT_EQ(fakes.shell.opened[0], (folder / "QUARB9 Users Guide.pdf").string());

    fakes.shell.openResult = false; // the desktop has no program for it
    EXPECT_FALSE(OpenUsersGuide(program));
    EXPECT_EQ(fakes.messages.Texts().size(), 2u);
    std::filesystem::remove_all(folder);
}

TEST(ClampRectToMonitorTest, AToolWindowGoesBackOntoTheMonitorNearestToItWithoutResizing)
{
    const std::vector<ScreenRect> monitors = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
    struct Case {
        ScreenRect in, out;
    } cases[] = {
        {{2000, 100, 2400, 400}, {2000, 100, 2400, 400}}, // already on the second monitor
        {{3100, 100, 3500, 400}, {2800, 100, 3200, 400}}, // beyond its right edge
        {{2000, 900, 2400, 1200}, {2000, 724, 2400, 1024}}, // below its bottom
        {{1700, -50, 2100, 250}, {1520, 0, 1920, 300}},   // mostly on the first: stays there
    };
    for (const Case& c : cases) {
        const int monitor = FindNearestMonitor(monitors, c.in);
        ASSERT_GE(monitor, 0);
        ScreenRect r = c.in;
        ClampRectToMonitor(monitors[monitor], r);
        EXPECT_EQ(r, c.out);
    }
}

namespace {
// A picture from rows of characters: 'm' magenta, anything else a coloured pixel.
std::vector<unsigned char> Picture(const std::vector<std::string>& rows)
{
    std::vector<unsigned char> rgb;
    for (const std::string& row : rows)
        for (char c : row) {
            if (c == 'm')
                rgb.insert(rgb.end(), {255, 0, 255});
            else
                rgb.insert(rgb.end(), {10, 20, 30});
        }
    return rgb;
}
} // namespace

TEST(SplashRegionTest, MagentaBorderIsCutAwayAndALonePixelAtTheRowEndBelongsToTheShape)
{
    const std::vector<std::string> rows = {
        "mmmmmm",
        "mxxmxm",
        "mxxxxx", // the run reaches the row's end
        "mmmmmx", // a lone pixel at the end of the row
        "mmmmmm",
    };
    const auto rgb = Picture(rows);
    const std::vector<WindowRect> runs = SplashRegionRuns(6, 5, rgb.data());
    // Bottom row first, each row left to right.
    const std::vector<WindowRect> expected = {{5, 3, 1, 1}, {1, 2, 5, 1}, {1, 1, 2, 1}, {4, 1, 1, 1}};
    EXPECT_EQ(runs, expected);
    EXPECT_TRUE(SplashRegionRuns(6, 1, Picture({"mmmmmm"}).data()).empty());
    EXPECT_TRUE(SplashRegionRuns(0, 0, nullptr).empty());
    // An almost-magenta pixel is part of the shape.
    std::vector<unsigned char> nearly = {255, 0, 254};
    EXPECT_EQ(SplashRegionRuns(1, 1, nearly.data()), (std::vector<WindowRect>{{0, 0, 1, 1}}));
    EXPECT_EQ(SplashPlacement(485, 577, 1600, 1200), (WindowRect{557, 311, 485, 577}));
}

TEST(GraphTest, LabelsShowTheExtentsAndDropDecimalsOnlyWhenBothYLabelsEndInZeros)
{
    struct Case {
        double y0, y1;
        const char* minY;
        const char* maxY;
    } cases[] = {
        {0.0, 100.0, "0", "100"},
        {0.0, 0.5, "0.000", "0.500"},
        {-2.0, 3.0004, "-2", "3"}, // both print with ".000"
        {-2.0, 3.001, "-2.000", "3.001"},
    };
    for (const Case& c : cases) {
        CLineGraphData data;
        data.AddPoint(1, 0.0, c.y0);
        data.AddPoint(1, 10.0, c.y1);
        const GraphLabels labels = GraphAxisLabels(data);
        EXPECT_EQ(labels.minY, c.minY);
        EXPECT_EQ(labels.maxY, c.maxY);
        // The x labels keep their format.
        EXPECT_EQ(labels.minX, "0.000");
        EXPECT_EQ(labels.maxX, "10.000");
    }
    CLineGraphData flat;
    flat.AddPoint(1, 1.0, 5.0);
    flat.AddPoint(1, 2.0, 5.0);
    const GraphLabels flatLabels = GraphAxisLabels(flat);
    EXPECT_TRUE(flatLabels.minY.empty());
    EXPECT_EQ(flatLabels.maxX, "2.000");
    EXPECT_FALSE(ComputeGraphTransform(flat, {0, 0, 100, 100}).valid);
    EXPECT_TRUE(GraphAxisLabels(CLineGraphData()).minX.empty());
}

TEST(GraphTest, TransformAndNearestPointFollowTheLastPaintsPlotRectangle)
{
    CLineGraphData data;
    data.AddPoint(1, 0.0, 0.0);
    data.AddPoint(1, 10.0, 50.0);
    data.AddPoint(2, 10.0, 50.0); // same place, later: the first of equals wins
    data.AddPoint(-1, 5.0, 100.0, 7);
    EXPECT_EQ(data.HighestSeries(), 2);
    const WindowRect plot{20, 3, 200, 100}; // left 20, top 3, right 220, bottom 103
    const GraphTransform t = ComputeGraphTransform(data, plot);
    ASSERT_TRUE(t.valid);
    const GraphScreenPoint origin = GraphToScreen(t, data.Points()[0]);
    EXPECT_EQ(origin.x, 20);
    EXPECT_EQ(origin.y, 103); // y grows upward
    const GraphScreenPoint single = GraphToScreen(t, data.Points()[3]);
    EXPECT_EQ(single.x, 127); // with its x offset
    EXPECT_EQ(single.y, 3);
    EXPECT_EQ(GraphNearestPoint(data, t, plot, 21, 100), 0);
    EXPECT_EQ(GraphNearestPoint(data, t, plot, 219, 55), 1);
    EXPECT_EQ(GraphNearestPoint(data, t, plot, 125, 5), 3);
    // Within 3 pixels of the plot still counts; beyond it nothing is found.
    EXPECT_EQ(GraphNearestPoint(data, t, plot, 17, 103), 0);
    EXPECT_EQ(GraphNearestPoint(data, t, plot, 16, 103), -1);
    EXPECT_EQ(GraphNearestPoint(data, t, plot, 100, 107), -1);
    data.Clear();
    EXPECT_EQ(GraphNearestPoint(data, t, plot, 100, 50), -1);
    EXPECT_EQ(data.HighestSeries(), 0);
}
