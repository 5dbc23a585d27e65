#include "model/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>

TEST(WindowPlacement, ClampToMonitor)
{
    const ScreenRect monitor{0, 0, 1920, 1080};
    struct Case { ScreenRect in; ScreenRect out; };
    const Case cases[] = {
        {{100, 100, 500, 400}, {100, 100, 500, 400}},        // inside: unchanged
        {{1800, 100, 2200, 400}, {1520, 100, 1920, 400}},    // beyond the right edge
        {{-50, -20, 350, 280}, {0, 0, 400, 300}},            // beyond the left and top edges
        {{300, 1000, 700, 1300}, {300, 780, 700, 1080}},     // beyond the bottom
        {{500, 10, 2900, 110}, {0, 10, 2400, 110}},          // wider than the monitor: left edge
    };
    for (const Case& c : cases) {
        ScreenRect r = c.in;
        ClampRectToMonitor(monitor, r);
        EXPECT_EQ(r, c.out) << c.in.left << "," << c.in.top;
    }
    // A second monitor to the left at negative coordinates.
    ScreenRect r{-300, 50, 100, 250};
    ClampRectToMonitor(ScreenRect{-1280, 0, 0, 1024}, r);
    EXPECT_EQ(r, (ScreenRect{-400, 50, 0, 250}));
}

TEST(WindowPlacement, NearestMonitor)
{
    const std::vector<ScreenRect> monitors = {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}};
    EXPECT_EQ(FindNearestMonitor(monitors, ScreenRect{1800, 0, 2200, 300}), 1);
    EXPECT_EQ(FindNearestMonitor(monitors, ScreenRect{1700, 0, 2000, 300}), 0);
    EXPECT_EQ(FindNearestMonitor(monitors, ScreenRect{5000, 0, 5100, 100}), 1);
    EXPECT_EQ(FindNearestMonitor(monitors, ScreenRect{-500, 2000, -400, 2100}), 0);
    EXPECT_EQ(FindNearestMonitor({}, ScreenRect{0, 0, 1, 1}), -1);
}

TEST(WindowPlacement, SaveDialog)
{
    SaveDialogRequest r = MakeSaveDialogRequest("model.rpt", "", ".rpt");
    EXPECT_EQ(r.defaultFileName, "model.rpt");
    EXPECT_EQ(r.wildcard, "All Files (*.*)|*.*");
    EXPECT_EQ(r.defaultExtension, "rpt");
    r = MakeSaveDialogRequest("", "Report Files (*.rpt)|*.rpt|All Files (*.*)|*.*||", "rpt");
    EXPECT_EQ(r.wildcard, "Report Files (*.rpt)|*.rpt|All Files (*.*)|*.*");
    EXPECT_EQ(r.defaultExtension, "rpt");

    EXPECT_EQ(CompleteSavePath("", "rpt"), "");
    EXPECT_EQ(CompleteSavePath("/a/b/out", "rpt"), "/a/b/out.rpt");
    EXPECT_EQ(CompleteSavePath("/a/b/out", ".rpt"), "/a/b/out.rpt");
    EXPECT_EQ(CompleteSavePath("/a/b.d/out.txt", "rpt"), "/a/b.d/out.txt");
    EXPECT_EQ(CompleteSavePath("/a/b.d/out", ""), "/a/b.d/out");
}

// A resizable dialog closed maximised opens maximised again and restores to the
// size it had before; one closed normally keeps its rectangle.
TEST(WindowPlacement, ADialogClosedMaximisedReopensMaximised)
{
    const ScreenRect screen{0, 0, 1600, 1200};
    const ScreenRect normal{100, 50, 500, 350};
    struct Case {
        ScreenRect current, lastNormal;
        bool maximized;
        std::string stored;
        bool opensMaximized;
    } cases[] = {
        {screen, normal, true, "100,50,500,350,3,0", true},
        {normal, normal, false, "100,50,500,350,1,0", false},
        // Maximised before it ever had a normal size: the current rectangle.
        {screen, {}, true, "0,0,1600,1200,3,0", true},
    };
    for (const Case& c : cases) {
        const WindowPlacementValue value = PlacementOnClose(c.current, c.lastNormal, c.maximized);
        EXPECT_EQ(FormatWindowPlacement(value), c.stored);
        WindowPlacementValue read;
        ASSERT_TRUE(ParseWindowPlacement(c.stored, read));
        EXPECT_EQ(OpensMaximized(read), c.opensMaximized) << c.stored;
    }
}
