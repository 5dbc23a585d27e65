// The leg extension diagram's display list. The frame is H = 8 ft, slope 4,
// width 1 ft: support S = (0, 0), P1 = (2, 8), P2 = (3, 8).
#include "design/legdesigner/LegDiagram.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Total height is 1 + 6 + 1 = 8, so slope 4 puts P1 at x = 8 / 4 = 2 and P2 one width further out,
// at x = 3. The default arguments name patterns that can be drawn; tests pass other numbers to
// leave members out.
CDrawStaticLeg Frame(int legPattern = 0, int legBracePoints = 1, int diagonalPattern = 2, int diagonalBracePoints = 1)
{
    CDrawStaticLeg d;
    d.Width = 1;
    d.Height = 6;
    d.TopHeight = 1;
    d.BottomHeight = 1;
    d.Slope = 4;
    d.StubHeight = 1.5;
    d.LegPattern = legPattern;
    d.LegBracePoints = static_cast<std::int16_t>(legBracePoints);
    d.DiagonalPattern = diagonalPattern;
    d.DiagonalBracePoints = static_cast<std::int16_t>(diagonalBracePoints);
    return d;
}

// Point indices follow the order in which the frame is drawn: 0 is the support, then P1, P2 and
// P3. The checked at() throws on a bad index instead of reading past the end.
CDraw2D::Point At(const CDrawStaticLeg& d, std::size_t i) { return d.Canvas().Points().at(i); }

} // namespace

TEST(LegDiagram, FrameAndFoldedLeftDiagonal)
{
    // Declared before the drawing, so it is destroyed after it.
    ScopedFakeServices services;
    CDrawStaticLeg d = Frame(7, 1, 9, 1);  // no patterns: the frame alone
    d.UpdateDrawing();
    const auto& lines = d.Canvas().Lines();
    // This has to be an ASSERT, because the fixed indices below would run past a shorter list.
    ASSERT_EQ(lines.size(), 4u);
    const auto s = At(d, 0), p1 = At(d, 1), p2 = At(d, 2), p3 = At(d, 3);
    EXPECT_EQ(s.x, 0.0);
    EXPECT_EQ(s.y, 0.0);
    EXPECT_DOUBLE_EQ(p1.x, 2.0);
    EXPECT_DOUBLE_EQ(p1.y, 8.0);
    EXPECT_DOUBLE_EQ(p2.x, 3.0);
    EXPECT_DOUBLE_EQ(p2.y, 8.0);
    // P3 is P2 turned towards the x axis: below it, as far from the support,
    // and width x sqrt(2) from it.
    EXPECT_LT(p3.y, p2.y);
    // P2 is (3, 8), so its squared distance from the support is 9 + 64 = 73, and the turn must
    // keep it.
    EXPECT_NEAR(std::hypot(p3.x, p3.y), std::sqrt(73.0), 1e-9);
    EXPECT_NEAR(std::hypot(p3.x - p2.x, p3.y - p2.y), std::sqrt(2.0), 1e-9);
    // Leg, dotted top, right diagonal, left diagonal.
    EXPECT_EQ(lines[0].penStyle, kPenSolid);
    EXPECT_EQ(lines[1].penStyle, kPenDot);
    EXPECT_EQ(lines[1].a, 1u);
    EXPECT_EQ(lines[1].b, 2u);
    EXPECT_EQ(lines[3].a, 3u);
    EXPECT_EQ(lines[3].b, 0u);
    for (const auto& line : lines) EXPECT_TRUE(line.label.empty());

    const DeviceDrawing drawing = d.Draw({0, 0, 300, 200});
    const auto fills = drawing.All<DeviceFill>();
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().rect, (DeviceRect{0, 0, 300, 200}));
    EXPECT_EQ(fills.front().colour, kDeviceWhite);
    // The default margin of 10 leaves x from 10 to 290 and y from 10 to 190 in a 300 by 200 area.
    for (const DeviceLine& line : drawing.All<DeviceLine>())
        for (const DevicePoint& p : {line.from, line.to}) {
            EXPECT_GE(p.x, 10);
            EXPECT_LE(p.x, 290);
            EXPECT_GE(p.y, 10);
            EXPECT_LE(p.y, 190);
        }
}

TEST(LegDiagram, PatternMembersLabelsAndHighlights)
{
    ScopedFakeServices services;
    // "Leg B", 1 brace point: three right-face members (L1, L2, L2); "Diagonal
    // B With Diaphragm", 1 brace point: D0, D1, D1, D2.
    CDrawStaticLeg d = Frame(1, 1, 2, 1);
    // The index counts from 1 within its own group; the last argument is 1 for leg members and 0
    // for diagonal members.
    d.SetRedundantLabel("R2", 3, 1);
    d.SetRedundantLabel("R9", 1, 1);
    d.SetRedundantLabel("R4", 1, 1);  // the last one for index 1 wins
    d.SetRedundantLabel("R3", 2, 0);
    d.HighlightedLegMembers = {"L2"};
    d.HighlightedDiagonalMembers = {"D1"};
    d.UpdateDrawing();
    const auto& lines = d.Canvas().Lines();
    ASSERT_EQ(lines.size(), 4u + 3u + 4u);
    // Leg members come first, then diagonal members. Index 3 of the leg is therefore entry 2, and
    // index 2 of the diagonal is entry 3 + 1 = 4.
    const std::vector<std::string> labels{"R4", "", "R2", "", "R3", "", ""};
    // Highlighting goes by member label, so both lines named L2 and both named D1 get width 3.
    const std::vector<int> widths{0, 3, 3, 0, 3, 3, 0};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(lines[4 + i].label, labels[i]) << i;
        EXPECT_EQ(lines[4 + i].penWidth, widths[i]) << i;
        EXPECT_EQ(lines[4 + i].penStyle, kPenSolid);
    }
    // The third leg member runs from D2R (halfway down the right diagonal).
    const auto& third = lines[6];
    // Half of P2 = (3, 8) is (1.5, 4).
    EXPECT_DOUBLE_EQ(At(d, third.a).x, 1.5);
    EXPECT_DOUBLE_EQ(At(d, third.a).y, 4.0);

    // Index -1 with an empty label drops the labels of both groups, although the last argument is
    // 0.
    d.SetRedundantLabel("", -1, 0);
    EXPECT_TRUE(d.RedundantLabels().empty());
}

TEST(LegDiagram, PatternsThatCannotBeDrawn)
{
    ScopedFakeServices services;
    struct Case {
        const char* what;
        int legPattern, legBracePoints, diagonalPattern;
        std::size_t lines;
    };
    // The leg pattern is settled first: if it fails, the diagonal members are left out too and
    // only the 4 frame lines remain. A failing diagonal pattern does not take back the 2 leg
    // members.
    const Case cases[] = {
        {"leg pattern 2 draws no diagonal pattern either", 2, 1, 2, 4},
        {"leg brace points beyond the pattern", 0, 25, 2, 4},
        {"unknown diagonal pattern: the leg pattern alone", 0, 1, 7, 4 + 2},
    };
    for (const Case& c : cases) {
        CDrawStaticLeg d = Frame(c.legPattern, c.legBracePoints, c.diagonalPattern, 1);
        d.UpdateDrawing();
        EXPECT_EQ(d.Canvas().Lines().size(), c.lines) << c.what;
    }
}

TEST(LegDiagram, EmptyDrawings)
{
    ScopedFakeServices services;
    struct Case {
        const char* what;
        double width, slope, height;
    };
    // Height -20 gives a total of 1 - 20 + 1 = -18. NAN needs its own case because every ordered
    // comparison with it is false, so a check like "total <= 0" would let it through.
    const Case cases[] = {
        {"width 0", 0, 4, 6}, {"negative width", -1, 4, 6}, {"slope 0", 1, 0, 6},
        {"negative slope", 1, -2, 6}, {"negative height", 1, 4, -20}, {"not a number", 1, 4, NAN},
    };
    for (const Case& c : cases) {
        CDrawStaticLeg d = Frame();
        d.Width = c.width;
        d.Slope = c.slope;
        d.Height = c.height;
        d.UpdateDrawing();
        EXPECT_TRUE(d.Canvas().Points().empty()) << c.what;
        EXPECT_TRUE(d.Canvas().Lines().empty()) << c.what;
        EXPECT_FALSE(d.Draw({0, 0, 100, 100}).All<DeviceFill>().empty()) << c.what << ": still a white area";
    }
}

TEST(LegDiagram, ClearKeepsThePatternChoices)
{
    ScopedFakeServices services;
    CDrawStaticLeg d = Frame(1, 1, 3, 1);
    d.SetRedundantLabel("R2", 1, 1);
    d.HighlightedLegMembers = {"L1"};
    d.UpdateDrawing();
    // Clearing comes after a drawing has been built, so that there are lines, labels and
    // highlights to lose. Dimensions and brace point counts return to zero, so they must be set
    // again before the next UpdateDrawing can produce lines.
    d.Clear();
    EXPECT_TRUE(d.Canvas().Lines().empty());
    EXPECT_TRUE(d.RedundantLabels().empty());
    EXPECT_TRUE(d.HighlightedLegMembers.empty());
    EXPECT_EQ(d.Width, 0.0);
    EXPECT_EQ(d.LegBracePoints, 0);
    EXPECT_EQ(d.LegPattern, 1);
    EXPECT_EQ(d.DiagonalPattern, 3);
    EXPECT_EQ(d.Margin, 10);
}
