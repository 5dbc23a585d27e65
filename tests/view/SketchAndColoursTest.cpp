// The sketch canvas, the plot colours and the printed title block.
#include "view/Draw2D.h"
#include "view/PlotColors.h"
#include "view/TitleBlock.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

// The sketch spans 10 by 5, so a 200-pixel square allows scale 20 across and 40 up, and the
// smaller wins. The drawing is then 100 pixels high, from y 50 to y 150. Sketch y grows upward and
// device y downward, which puts (0, 0) at (0, 150) and (10, 5) at (200, 50).
TEST(Draw2D, FitsCentresAndDrawsLabelsLast)
{
    CDraw2D sketch;
    sketch.Clear();
    const auto a = sketch.AddPoint(0, 0);
    const auto b = sketch.AddPoint(10, 5);
    sketch.AddLine(a, b, 0, 0, "L");
    const auto c = sketch.AddPoint(10, 0);
    sketch.AddLine(a, c, 0, 0, "");
    const auto e1 = sketch.AddPoint(4, 1);
    const auto e2 = sketch.AddPoint(6, 3);
    // The two points are opposite corners of the ellipse's box. (4, 1) lands at (80, 130) and (6,
    // 3) at (120, 90), and the expected box has them sorted into left, top, right and bottom.
    sketch.AddEllipse(e1, e2, 0x123456);
    const DeviceRect area{0, 0, 200, 200};
    EXPECT_DOUBLE_EQ(sketch.Transform(area).scale, 20.0);
    const DeviceDrawing d = sketch.Draw(area);
    const auto lines = d.All<DeviceLine>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, (DevicePoint{0, 150}));
    EXPECT_EQ(lines[0].to, (DevicePoint{200, 50}));
    ASSERT_EQ(d.All<DeviceEllipse>().size(), 1u);
    EXPECT_EQ(d.All<DeviceEllipse>()[0].box, (DeviceRect{80, 90, 120, 130}));
    // Items first, the label last, centred on the line's midpoint on the background.
    ASSERT_TRUE(std::holds_alternative<DeviceText>(d.items.back()));
    const DeviceText label = std::get<DeviceText>(d.items.back());
    EXPECT_EQ(label.at, (DevicePoint{100, 100}));
    EXPECT_FALSE(label.transparent);
    EXPECT_TRUE(label.centreX && label.centreY);

    // A wide sketch in a tall area: limited by the width, centred vertically;
    // margins inset the area.
    sketch.margins = {10, 0, 10, 0};
    // The side margins leave 200 of the 220 pixels, so the scale is 20 again. originY is the
    // middle of the 400-pixel height, and (0, 0) lies half the sketch's height below it: 200 + 2.5
    // * 20 = 250.
    const DrawTransformStruct t = sketch.Transform({0, 0, 220, 400});
    EXPECT_DOUBLE_EQ(t.scale, 20.0);
    EXPECT_EQ(t.originY, 200);
    EXPECT_EQ(sketch.Draw({0, 0, 220, 400}).All<DeviceLine>()[0].from, (DevicePoint{10, 250}));

    // After Clear, points all at negative x are still centred on their extents.
    sketch.Clear();
    // The two AddPoint calls may run in either order, which is harmless because each result still
    // goes to its own end of the line. The sketch is 20 wide and fills 100 pixels at scale 5, so
    // Clear has also dropped the margins set above.
    sketch.AddLine(sketch.AddPoint(-30, -1), sketch.AddPoint(-10, 1), 0, 0, "");
    const auto moved = sketch.Draw({0, 0, 100, 100}).All<DeviceLine>();
    EXPECT_EQ(moved[0].from, (DevicePoint{0, 55}));
    EXPECT_EQ(moved[0].to, (DevicePoint{100, 45}));
}

// Both extents are zero here, so no scale can be had by dividing the area by them. The expected
// fallback is scale 1 with the point in the middle of the area.
TEST(Draw2D, CoincidentPointsDrawAtScaleOneCentred)
{
    CDraw2D sketch;
    sketch.Clear();
    const auto a = sketch.AddPoint(3, 4);
    const auto b = sketch.AddPoint(3, 4);
    sketch.AddLine(a, b, 0, 0, "");
    const DrawTransformStruct t = sketch.Transform({0, 0, 200, 100});
    EXPECT_EQ(t.scale, 1.0);
    const auto lines = sketch.Draw({0, 0, 200, 100}).All<DeviceLine>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, (DevicePoint{100, 50}));
    // A vertical sketch (no width) takes its scale from the height.
    sketch.Clear();
    sketch.AddLine(sketch.AddPoint(1, 0), sketch.AddPoint(1, 10), 0, 0, "");
    // With zero width the height alone decides: 100 pixels over 10 units.
    EXPECT_DOUBLE_EQ(sketch.Transform({0, 0, 200, 100}).scale, 10.0);
    // Without any point the canvas shows its background alone.
    sketch.Clear();
    EXPECT_EQ(sketch.Draw({0, 0, 10, 10}).items.size(), 1u);
}

TEST(PlotColors, DefaultsLoadAndSave)
{
    // The fake services must exist before the first load, so that colours are read from and saved
    // to the test's own profile.
    ScopedFakeServices services;
    PlotColorsStruct colours;
    LoadPlotColors(colours, false);
    EXPECT_EQ(colours[kColorBackground], 0u);
    EXPECT_EQ(colours[kColorSections], Rgb(228, 228, 128));
    EXPECT_EQ(colours[kColorRotationalRestraints], Rgb(255, 255, 0));
    EXPECT_STREQ(PlotColorInfoAt(29).label, "Rotaional Restraints Highlights");
    // The index range has gaps: a slot without a colour of its own returns a null label, which
    // callers must check before using it as text.
    EXPECT_EQ(PlotColorInfoAt(2).label, nullptr);

    services.profile.WriteInt("Colors", "Undeflected", -5);   // ignored
    services.profile.WriteInt("Colors", "Deflected", 0);      // black is a colour
    services.profile.WriteInt("Colors", "Force_Ten_Max", 0x010203);
    services.profile.WriteInt("Colors", "Active View Outline", 0x00FF00);
    // Each stored entry replaces just its own default. A negative number counts as no entry, while
    // 0 is accepted, and setting the Ten_Max colour leaves Ten_Min at its default.
    LoadPlotColors(colours, false);
    EXPECT_EQ(colours[kColorUndeflected], Rgb(192, 192, 192));
    EXPECT_EQ(colours[kColorDeflected], 0u);
    EXPECT_EQ(colours[kColorForceTenMax], 0x010203u);
    EXPECT_EQ(colours[kColorForceTenMin], Rgb(255, 255, 128));
    EXPECT_EQ(colours[kColorActiveViewOutline], 0x00FF00u);
    // With true the stored entries are passed over and the defaults come back, though the profile
    // still holds the old values until the save below.
    LoadPlotColors(colours, true);
    EXPECT_EQ(colours[kColorDeflected], Rgb(255, 255, 255));

    colours[kColorAxis] = 0x0A0B0C;
    SavePlotColors(colours);
    EXPECT_EQ(services.profile.GetInt("Colors", "Axis", -1), 0x0A0B0C);
    // Saving writes the unchanged colours too, so the outline's stored 0x00FF00 gives way to the
    // default that was just loaded. The -1 passed to GetInt would show a missing entry.
    EXPECT_EQ(services.profile.GetInt("Colors", "Active View Outline", -1), int(Rgb(255, 0, 0)));
    PlotColorsStruct again;
    LoadPlotColors(again, false);
    EXPECT_EQ(again.colors, colours.colors);
}

TEST(TitleBlock, DateBandAndFailures)
{
    // std::tm counts years from 1900 and months from 0, so 126 and 0 mean January 2026.
    const auto at = [](int hour, int minute) {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mon = 0;
        t.tm_mday = 5;
        t.tm_hour = hour;
        t.tm_min = minute;
        return t;
    };
    // Hours 0 and 12 are both shown as 12, and 13 becomes 1 PM. Minutes are padded to two digits,
    // while month, day and hour are not.
    EXPECT_EQ(FormatTitleDate(at(0, 0)), "1/5/2026 12:00 AM");
    EXPECT_EQ(FormatTitleDate(at(12, 0)), "1/5/2026 12:00 PM");
    EXPECT_EQ(FormatTitleDate(at(13, 7)), "1/5/2026 1:07 PM");
    EXPECT_EQ(FormatTitleDate(at(11, 59)), "1/5/2026 11:59 AM");

    CFixedTextMeasure measure(10, 20);
    const DeviceRect area{100, 100, 2500, 3200};
    const TitleClock clock = [&] { return std::optional<std::tm>(at(15, 30)); };
    TitleBlockResult r = PrintTitleBlock(area, 600, 600, "QUARB9 Version 9", "/towers/t.quarb", measure, clock);
    EXPECT_TRUE(r.error.empty());
    // The band takes half an inch off the bottom, 300 pixels at 600 per inch, so the plot area
    // ends at 3200 - 300 = 2900. The text starts 10 pixels past the logo's 300.
    EXPECT_EQ(r.plotArea, (DeviceRect{100, 100, 2500, 2900}));
    EXPECT_EQ(r.drawing.Texts(), (std::vector<std::string>{"QUARB9 Version 9", "1/5/2026 3:30 PM", "/towers/t.quarb"}));
    const auto texts = r.drawing.All<DeviceText>();
    EXPECT_EQ(texts[0].at, (DevicePoint{100 + 10 + 300, 2900}));
    EXPECT_TRUE(texts[1].alignRight);
    EXPECT_EQ(texts[2].at, (DevicePoint{410, 3200}));
    // The logo's half-inch square at the band's left, before the text.
    EXPECT_EQ(r.logo, (DeviceRect{100, 2900, 400, 3200}));
    // The text is 12 points on the page's device: 12/72 inch high in its pixels,
    // whatever the resolution (never a point size, which a printer would take
    // at the screen's resolution).
    for (const auto& [ppi, height] : {std::pair{600, 100}, {300, 50}, {72, 12}, {96, 16}, {1200, 200}}) {
        SCOPED_TRACE(ppi);
        // Inside this loop the name at means the result and hides the date lambda. The clock still
        // works, since it captured the lambda outside.
        const TitleBlockResult at = PrintTitleBlock(area, ppi, ppi, "V", "p", measure, clock);
        ASSERT_TRUE(at.drawing.font.has_value());
        EXPECT_EQ(at.drawing.font->height, -height);
        EXPECT_EQ(at.drawing.font->pointTenths, 0);
        EXPECT_EQ(at.drawing.font->face, "Courier New");
        EXPECT_EQ(at.drawing.font->weight, 500);
    }

    // A path too long for the band is shortened in the middle.
    const std::string longPath = "/a/very/long/folder/name/that/goes/on/and/on/tower.quarb";
    // At 10 pixels a character, 300 pixels hold 30 characters, and the path has 56. The file name
    // at the end must survive whole.
    const std::string shortened = EllipsizePath(longPath, 300, measure);
    EXPECT_LE(int(shortened.size()) * 10, 300);
    EXPECT_NE(shortened.find("..."), std::string::npos);
    EXPECT_EQ(shortened.substr(shortened.size() - 12), "/tower.quarb");

    // On an error the caller gets the whole area back for the plot and an empty logo rectangle, so
    // it can still print without a title block.
    r = PrintTitleBlock(area, 600, 600, "", "p", measure, clock);
    EXPECT_EQ(r.error, "Error - LoadString(IDS_QUARBVERSION) failed");
    EXPECT_EQ(r.plotArea, area);
    EXPECT_EQ(r.logo.Width(), 0);
    r = PrintTitleBlock(area, 600, 600, "V", "p", measure, [] { return std::optional<std::tm>(); });
    EXPECT_EQ(r.error, "Error - invalid pointer to time structure");
    EXPECT_EQ(r.plotArea, area);
    EXPECT_EQ(r.logo.Width(), 0);
    EXPECT_TRUE(r.drawing.items.empty());
}
