// The plot engine: projection, transform, picks, primitives and labels,
// checked on drawing records with fixed text metrics (8 x 16 pixels).
#include "view/Plot.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

// A plot with one pass drawn into a 400 x 300 rectangle.
struct PlotFixture {
    C3DPlot plot;
    CFixedTextMeasure measure;
    DeviceRect rect{0, 0, 400, 300};
    DeviceDrawing Pass(bool printing = false)
    {
        plot.Project();
        return plot.Draw(measure, rect, printing);
    }
};

std::vector<DeviceLine> Lines(const DeviceDrawing& d) { return d.All<DeviceLine>(); }

} // namespace

TEST(Plot, DefaultsAndNamedViews)
{
    C3DPlot plot;
    EXPECT_EQ(plot.A, 20);
    EXPECT_EQ(plot.B, 200);
    EXPECT_EQ(plot.ScaleFactor, 1.0f);
    EXPECT_EQ(plot.OffsetX, 0);
    EXPECT_EQ(plot.background, 0xFFFFFFu);
    EXPECT_EQ(plot.axisColour, 0xFF0000u);
    EXPECT_EQ(plot.fitRequested, 1);

    // Screen directions (x right, y down) of the model axes in each named view.
    struct Case {
        PlotAngles view;
        float x[2], y[2], z[2];
    } cases[] = {
        {kViewPlan, {0, 1}, {1, 0}, {0, 0}},   // x down, y right
        {kViewXZ, {-1, 0}, {0, 0}, {0, -1}},   // x left, z up
        {kViewYZ, {0, 0}, {1, 0}, {0, -1}},    // y right, z up
    };
    for (const Case& c : cases) {
        plot.A = c.view.A;
        plot.B = c.view.B;
        plot.projectionDirty = 1;
        plot.Project();
        const float* expect[3] = {c.x, c.y, c.z};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(plot.axisPoints[i].px, expect[i][0], 1e-6) << c.view.A << " " << c.view.B << " axis " << i;
            EXPECT_NEAR(plot.axisPoints[i].py, expect[i][1], 1e-6) << c.view.A << " " << c.view.B << " axis " << i;
        }
    }
    // The default view: z up the screen, looking down at 20 degrees.
    plot.A = 20;
    plot.B = 200;
    plot.projectionDirty = 1;
    plot.Project();
    EXPECT_LT(plot.axisPoints[2].py, -0.9f);
    // The coefficients come from the single-precision tables, bit for bit.
    EXPECT_EQ(plot.coef[0], C3DPlot::CosTable()[110]);
    EXPECT_EQ(plot.coef[1], C3DPlot::SinTable()[200] * C3DPlot::CosTable()[200]);
}

TEST(Plot, AnglesWrapAndDragRotatesAboutTheCentre)
{
    ScopedFakeServices services;
    PlotFixture f;
    Vertex* a = f.plot.AddVertex(0, 0, 0);
    Vertex* b = f.plot.AddVertex(100, 50, 300);
    f.plot.AddObject(std::make_unique<C3DLine>(a, b));
    f.Pass();
    int repaints = 0;
    f.plot.invalidate = [&](bool, bool now) { repaints += now ? 1 : 0; };

    // Press on b: the rotation turns about it.
    const DevicePoint press = f.plot.ToScreen(b->px, b->py);
    f.plot.SetProjectionCentre(f.plot.FindNearestVertex({press.x + 7, press.y - 3}));
    f.plot.A = 359;
    f.plot.B = 0;
    f.plot.rotating = 1;
    f.plot.lastMouse = {100, 100};
    f.plot.MouseMove({99, 100});  // (100 - 99) / 2 = 0: nothing yet, the moves add up
    EXPECT_EQ(f.plot.A, 359);
    EXPECT_EQ(repaints, 0);
    f.plot.MouseMove({98, 98});  // A + 1 wraps to 0; B - 1 wraps to 359
    EXPECT_EQ(f.plot.A, 0);
    EXPECT_EQ(f.plot.B, 359);
    EXPECT_EQ(f.plot.lastMouse, (DevicePoint{98, 98}));
    EXPECT_EQ(repaints, 1);
    f.Pass();
    const DevicePoint after = f.plot.ToScreen(b->px, b->py);
    EXPECT_NEAR(after.x, press.x, 1);
    EXPECT_NEAR(after.y, press.y, 1);

    // Angles far out of range are brought back by the projection.
    f.plot.A = -725;
    f.plot.B = 1000;
    f.plot.projectionDirty = 1;
    f.plot.Project();
    EXPECT_EQ(f.plot.A, 355);
    EXPECT_EQ(f.plot.B, 280);
}

TEST(Plot, FitSinglePointTinyWindowAndLimits)
{
    ScopedFakeServices services;
    PlotFixture f;
    Vertex* v = f.plot.AddVertex(10, 20, 30);
    f.plot.AddObject(std::make_unique<C3DLabel>(v, "", 0));
    f.Pass();
    // One point: scale 1, the point at the centre.
    EXPECT_EQ(f.plot.ScaleFactor, 1.0f);
    EXPECT_EQ(f.plot.ToScreen(v->px, v->py), (DevicePoint{200, 150}));

    // A window no larger than twice its margin (2 x 16 on each side) keeps
    // the previous scale; so does an empty one.
    Vertex* w = f.plot.AddVertex(1000, 0, 30);
    f.plot.AddObject(std::make_unique<C3DLine>(v, w));
    f.plot.fitRequested = 1;
    f.Pass();
    const float fitted = f.plot.ScaleFactor;
    EXPECT_GT(fitted, 0.0f);
    EXPECT_NE(fitted, 1.0f);
    for (const DeviceRect tiny : {DeviceRect{0, 0, 60, 60}, DeviceRect{0, 0, 64, 300}, DeviceRect{0, 0, 0, 0}}) {
        f.rect = tiny;
        f.plot.fitRequested = 1;
        f.Pass();
        EXPECT_EQ(f.plot.ScaleFactor, fitted) << tiny.right;
    }

    // Moves past the limits change nothing.
    f.rect = {0, 0, 400, 300};
    f.Pass();
    const float scale = f.plot.ScaleFactor;
    const int ox = f.plot.OffsetX;
    EXPECT_GT(scale, 0.0f);
    EXPECT_NE(ox, 0);
    f.plot.ScaleFactor = 90000.0f;
    EXPECT_FALSE(f.plot.ZoomToRect({0, 0, 200, 150}));  // would double past 100,000
    EXPECT_EQ(f.plot.ScaleFactor, 90000.0f);
    f.plot.ScaleFactor = 1.0f;
    f.plot.OffsetX = 9999990;
    f.plot.panning = 1;
    f.plot.panPoint = {0, 0};
    f.plot.MouseMove({20, 5});
    EXPECT_EQ(f.plot.OffsetX, 9999990);
    EXPECT_EQ(f.plot.panPoint, (DevicePoint{20, 5}));
    f.plot.MouseMove({10, 10});
    EXPECT_EQ(f.plot.OffsetX, 9999980);
}

TEST(Plot, ZoomToRectAndWheelKeepTheirFixedPoints)
{
    ScopedFakeServices services;
    PlotFixture f;
    Vertex* a = f.plot.AddVertex(0, 0, 0);
    Vertex* b = f.plot.AddVertex(0, 200, 400);
    f.plot.AddObject(std::make_unique<C3DLine>(a, b));
    f.Pass();
    // The projected point under the rectangle's centre goes to the plot's centre.
    const DeviceRect r{100, 50, 200, 125};
    const float fx = float(150 - f.plot.OffsetX) / f.plot.ScaleFactor;
    const float fy = float(87 - f.plot.OffsetY) / f.plot.ScaleFactor;
    const float before = f.plot.ScaleFactor;
    ASSERT_TRUE(f.plot.ZoomToRect(r));
    EXPECT_FLOAT_EQ(f.plot.ScaleFactor, before * 4.0f);
    const DevicePoint centre = f.plot.ToScreen(fx, fy);
    EXPECT_NEAR(centre.x, 200, 1);
    EXPECT_NEAR(centre.y, 150, 1);

    // A wheel step keeps the vertex nearest the mouse where it was.
    for (float factor : {1.2f, 0.8333333f}) {
        const DevicePoint atB = f.plot.ToScreen(b->px, b->py);
        const float s = f.plot.ScaleFactor;
        ASSERT_TRUE(f.plot.ZoomAtPoint(factor, {atB.x + 3, atB.y + 2}));
        EXPECT_EQ(f.plot.ToScreen(b->px, b->py), atB);
        EXPECT_NEAR(f.plot.ScaleFactor / s, factor > 1 ? 1.0 / (1.0 - 0.2) : 1.0 / (1.0 + 1.0 / 6.0), 0.02);
        EXPECT_EQ(f.plot.fitRequested, 0);
    }
    // Over an empty plot a wheel step does nothing.
    C3DPlot empty;
    EXPECT_FALSE(empty.ZoomAtPoint(1.2f, {5, 5}));
    EXPECT_EQ(empty.ScaleFactor, 1.0f);
}

TEST(Plot, NearestVertexAndLine)
{
    C2DPlot plot;
    // Projected = screen with scale 1 and no offset.
    Vertex* v[4];
    const float at[4][2] = {{10, 10}, {10, 10}, {50, 10}, {50, 10.5f}};
    for (int i = 0; i < 4; ++i) {
        v[i] = plot.AddVertex(0, 0, 0);
        v[i]->px = at[i][0];
        v[i]->py = at[i][1];
    }
    EXPECT_EQ(plot.FindNearestVertex({0, 0}), v[0]);  // first strict minimum
    EXPECT_EQ(plot.FindNearestVertex({1000, 1000}), v[2]);  // no distance limit; v[3] ties on screen
    int members[3];
    auto* first = plot.AddObject(std::make_unique<C3DLine>(v[0], v[2], &members[0]));
    plot.AddObject(std::make_unique<C3DLine>(v[0], v[2], nullptr));  // no member: never picked
    auto* tiny = plot.AddObject(std::make_unique<C3DLine>(v[2], v[3], &members[1]));  // 0.5 long
    auto* same = plot.AddObject(std::make_unique<C3DLine>(v[0], v[1], &members[2]));  // no length
    EXPECT_EQ(plot.FindNearestLine({30, 20}), first);
    EXPECT_EQ(plot.FindNearestLine({52, 11}), tiny);
    EXPECT_EQ(plot.FindNearestLine({8, 10}), first);  // ties with the zero-length line: first wins
    EXPECT_EQ(plot.FindNearestLine({9, 9}), first);
    (void)same;
    EXPECT_EQ(plot.FindMemberLine(&members[1]), tiny);
    EXPECT_EQ(plot.FindMemberLine(nullptr), plot.Items()[1].get());

    C2DPlot coords;
    Vertex* p = coords.AddVertex(1.0f, 2.0f, 3.0f);
    Vertex* q = coords.AddVertex(1.0f, 2.0f, 3.0005f);
    Vertex* exact = coords.AddVertex(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(coords.FindVertex(1.0f, 2.0f, 3.0f), p);
    EXPECT_EQ(coords.FindVertex(1.0f, 2.0f, 3.0004f), q);
    EXPECT_EQ(coords.FindVertex(1.0f, 2.0f, 3.01f), nullptr);
    (void)exact;
}

TEST(Plot, TextAngleRuleAndTrimZeros)
{
    struct Case {
        int x2, y2, angle;
    } cases[] = {
        {10, 0, 0},        {10, -10, 450},   {0, -10, 900},  {-10, -10, 3150}, {-10, 0, 3600},
        {-10, 10, 450},    {0, 10, 2700},    {10, 10, 3150}, {2, 2, 0},        {-2, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SegmentTextAngle(0, 0, c.x2, c.y2), c.angle) << c.x2 << "," << c.y2;

    const std::pair<const char*, const char*> trims[] = {
        {"1.250", "1.25"}, {"1.500", "1.5"}, {"2.000", "2.0"}, {"0.000", "0.0"}, {"12", "12"}, {"100", "100"},
        {"1.25", "1.25"},  {".0", "."},
    };
    for (const auto& [in, out] : trims) {
        Vertex v;
        C3DArrow arrow(&v, 0);
        arrow.text = in;
        arrow.TrimZeros();
        EXPECT_EQ(arrow.text, out) << in;
    }
}

TEST(Plot, ArrowsOfSizeZeroAndShortShafts)
{
    ScopedFakeServices services;
    PlotFixture f;
    f.plot.A = kViewXZ.A;  // +X points left on the screen
    f.plot.B = kViewXZ.B;
    Vertex* v = f.plot.AddVertex(0, 0, 0);
    auto* arrow = f.plot.AddObject(std::make_unique<C3DArrow>(v, kDirPlusX));
    arrow->size = 0.0f;
    f.plot.fitRequested = 0;
    f.plot.OffsetX = 200;
    f.plot.OffsetY = 150;
    std::vector<DeviceLine> lines = Lines(f.Pass());
    ASSERT_EQ(lines.size(), 3u);
    // Length 8 * 12 * 1 * 0.2 = 19 pixels to the left, width 2.
    EXPECT_EQ(lines[0].from, (DevicePoint{200, 150}));
    EXPECT_EQ(lines[0].to, (DevicePoint{181, 150}));
    EXPECT_EQ(lines[0].width, 2);
    // Barbs 0.2 * 19 = 3.8 long at 45 degrees back toward the tail.
    EXPECT_EQ(lines[1].to, (DevicePoint{183, 152}));
    EXPECT_EQ(lines[2].to, (DevicePoint{183, 148}));

    // Printing: width 1 and black. -Z points down.
    arrow->colour = 0x00FF00;
    arrow->direction = kDirMinusZ;
    arrow->size = 1.0f;
    lines = Lines(f.Pass(true));
    EXPECT_EQ(lines[0].to, (DevicePoint{200, 150 + 96}));
    EXPECT_EQ(lines[0].width, 1);
    EXPECT_EQ(lines[0].colour, 0u);

    // A scale so small that the length truncates to 0: line height * 12 * size.
    f.plot.ScaleFactor = 0.001f;
    f.plot.OffsetX = 200;
    f.plot.OffsetY = 150;
    lines = Lines(f.Pass());
    EXPECT_EQ(lines[0].to, (DevicePoint{200, 150 + 16 * 12}));

    // A shaft under 3 pixels: the barbs sit as for a shaft pointing right.
    f.plot.ScaleFactor = 0.025f;  // 8 * 12 * 0.025 = 2.4: 2 pixels down
    arrow->direction = kDirMinusZ;
    lines = Lines(f.Pass());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].to, (DevicePoint{200, 152}));
    const double barb = 0.2 * 2;
    EXPECT_EQ(lines[1].to.x, 200 - int(std::cos(-M_PI / 4) * barb));
    EXPECT_EQ(lines[1].to.y, 152 + int(std::sin(-M_PI / 4) * barb));
}

TEST(Plot, OverlappingLabelsAreDroppedOnlyWhenTheyAskToAvoid)
{
    ScopedFakeServices services;
    PlotFixture f;
    f.plot.fitRequested = 0;
    f.plot.OffsetX = 200;
    f.plot.OffsetY = 150;
    Vertex* v = f.plot.AddVertex(0, 0, 0);
    Vertex* near = f.plot.AddVertex(0, 0, 0);
    Vertex* far = f.plot.AddVertex(0, 0, 0);
    f.plot.AddObject(std::make_unique<C3DLabel>(v, "JOINT", 0));
    f.plot.AddObject(std::make_unique<C3DLabel>(near, "AVOID", 1));     // overlaps: dropped
    f.plot.AddObject(std::make_unique<C3DLabel>(near, "OVER", 0));      // overlaps, drawn anyway
    f.plot.AddObject(std::make_unique<C3DLabel>(far, "CLEAR", 1));      // clear of the others
    f.plot.Project();
    near->px = 10;  // 10 pixels right of "JOINT" (40 + 8 wide): overlapping
    far->px = 60;
    f.plot.projectionDirty = 0;
    const DeviceDrawing d = f.plot.Draw(f.measure, f.rect);
    EXPECT_EQ(d.Texts(), (std::vector<std::string>{"JOINT", "OVER", "CLEAR"}));
    // The box of "JOINT": 40 x 16 centred on (200, 150), 4 pixels wider each side.
    const DeviceText joint = d.All<DeviceText>()[0];
    EXPECT_EQ(joint.at, (DevicePoint{200, 150}));
    EXPECT_TRUE(joint.centreX && joint.centreY);
    EXPECT_FALSE(f.plot.FreeRegion().PointFree({176, 142}));
    EXPECT_TRUE(f.plot.FreeRegion().PointFree({175, 142}));
    EXPECT_TRUE(f.plot.FreeRegion().PointFree({200, 158}));  // bottom is exclusive

    // Anchor codes: row 0 puts the text below the point, column 0 to its right.
    PlotFixture g;
    g.plot.fitRequested = 0;
    Vertex* p = g.plot.AddVertex(0, 0, 0);
    (void)p;
    g.plot.Project();
    g.Pass();
    DeviceDrawing out;
    g.plot.OffsetX = 100;
    g.plot.OffsetY = 100;
    // A label outside the plot rectangle is skipped.
    g.plot.AddObject(std::make_unique<C3DLabel>(p, "OUT", 0));
    g.plot.OffsetX = -5;
    EXPECT_TRUE(g.Pass().Texts().empty());
}

TEST(Plot, LabelAnchorsAndLineLabelsReadLeftToRight)
{
    ScopedFakeServices services;
    struct Case {
        int anchor;
        DevicePoint centre;  // of the 24 x 16 text "ABC" at (100, 100)
    } cases[] = {{4, {100, 100}}, {1, {100, 108}}, {0, {112, 108}}, {8, {88, 92}}, {5, {88, 100}}};
    for (const Case& c : cases) {
        PlotFixture f;
        f.plot.fitRequested = 0;
        f.plot.Project();
        f.plot.Draw(f.measure, f.rect);  // sets the pass state; the primitive needs a pass
        DeviceDrawing d;
        // Draw the label through a polygon item's text would use anchor 4 only;
        // call the primitive inside a pass by a one-item plot instead.
        struct AnchorItem : C3DObject {
            int anchor;
            explicit AnchorItem(int a) : anchor(a) {}
            void Draw(C2DPlot& plot) const override { plot.DrawLabel(255, 100, 100, "ABC", 0, anchor); }
            float GetMinX() const override { return 0; }
            float GetMaxX() const override { return 0; }
            float GetMinY() const override { return 0; }
            float GetMaxY() const override { return 0; }
        };
        f.plot.AddObject(std::make_unique<AnchorItem>(c.anchor));
        d = f.plot.Draw(f.measure, f.rect);
        ASSERT_EQ(d.All<DeviceText>().size(), 1u);
        EXPECT_EQ(d.All<DeviceText>()[0].at, c.centre) << c.anchor;
    }

    // A line label along a line drawn down-left reads left to right, turned
    // by 45 degrees, and claims its turned box.
    PlotFixture f;
    f.plot.fitRequested = 0;
    Vertex* a = f.plot.AddVertex(0, 0, 0);
    Vertex* b = f.plot.AddVertex(0, 0, 0);
    f.plot.AddObject(std::make_unique<C3DLineLabel>(a, b, "L1", 1));
    f.plot.AddObject(std::make_unique<C3DLineLabel>(a, b, "L2", 1));  // same place: dropped
    f.plot.Project();
    a->px = 300;
    a->py = 100;
    b->px = 200;
    b->py = 200;
    const DeviceDrawing d = f.plot.Draw(f.measure, f.rect);
    ASSERT_EQ(d.All<DeviceText>().size(), 1u);
    const DeviceText t = d.All<DeviceText>()[0];
    EXPECT_EQ(t.angle, 450);
    EXPECT_EQ(t.at, (DevicePoint{250, 150}));
    EXPECT_TRUE(t.baseline && t.centreX);
    EXPECT_FALSE(f.plot.FreeRegion().PointFree({250, 149}));
    EXPECT_TRUE(f.plot.FreeRegion().PointFree({200, 100}));
}

TEST(Plot, SupportSymbolsHighlightsAndPolylines)
{
    ScopedFakeServices services;
    PlotFixture f;
    f.plot.fitRequested = 0;
    f.plot.OffsetX = 50;
    f.plot.OffsetY = 60;
    Vertex* v = f.plot.AddVertex(0, 0, 0);
    struct Case {
        int type;
        std::size_t lines;
        DeviceLine first;
    } cases[] = {
        {kSupportPin, 8, {{50, 61}, {44, 68}}},
        {kSupportFixed, 6, {{41, 61}, {60, 61}}},
        {kSupportSprings, 4, {{45, 55}, {55, 55}}},
        {kSupportDisplacement, 4, {{45, 55}, {55, 55}}},
        {7, 0, {}},
    };
    for (const Case& c : cases) {
        f.plot.Clear();
        f.plot.fitRequested = 0;
        v = f.plot.AddVertex(0, 0, 0);
        f.plot.AddObject(std::make_unique<C3DSupport>(v, 0x0000FF, c.type));
        const auto lines = Lines(f.Pass());
        ASSERT_EQ(lines.size(), c.lines) << c.type;
        if (c.lines == 0) continue;
        EXPECT_EQ(lines[0].from, c.first.from) << c.type;
        EXPECT_EQ(lines[0].to, c.first.to) << c.type;
        if (c.type == kSupportPin) {
            EXPECT_EQ(lines[3].from, (DevicePoint{43, 69}));  // first hatch (-7, 9) to (-10, 13)
            EXPECT_EQ(lines[7].to, (DevicePoint{56, 73}));    // last hatch ends at (16 - 10, 13)
        }
    }

    // Highlights: a box of side 8 (15 large), a 21-pixel blob, a 69-pixel disc.
    f.plot.Clear();
    f.plot.fitRequested = 0;
    v = f.plot.AddVertex(0, 0, 0);
    f.plot.AddObject(std::make_unique<C3DHighLight>(v, 0xFF, 0xFF00, 0, 1, 1));
    f.plot.AddObject(std::make_unique<C3DHighLight>(v, 0xFF, 0xFF00, 1, 1, 1));
    DeviceDrawing d = f.Pass();
    const auto squares = d.All<DeviceRegion>();
    ASSERT_EQ(squares.size(), 2u);
    EXPECT_EQ(squares[0].rings[0][0], (DevicePoint{46, 56}));
    EXPECT_EQ(squares[1].rings[0][0], (DevicePoint{43, 53}));
    EXPECT_EQ(d.All<DevicePixel>().size(), 21u + 69u);

    // Polylines: closed with three vertices a triangle; with one, a point.
    f.plot.Clear();
    f.plot.fitRequested = 0;
    Vertex* p1 = f.plot.AddVertex(0, 0, 0);
    f.plot.AddObject(std::make_unique<C3DPolyLine>(std::vector<Vertex*>{p1}, 0xFF, 1));
    EXPECT_EQ(Lines(f.Pass()).size(), 1u);
    EXPECT_EQ(Lines(f.Pass())[0].from, Lines(f.Pass())[0].to);
    Vertex* p2 = f.plot.AddVertex(0, 0, 0);
    Vertex* p3 = f.plot.AddVertex(0, 0, 0);
    f.plot.Clear();
    f.plot.fitRequested = 0;
    p1 = f.plot.AddVertex(0, 0, 0);
    p2 = f.plot.AddVertex(0, 10, 0);
    p3 = f.plot.AddVertex(0, 0, 10);
    f.plot.AddObject(std::make_unique<C3DPolyLine>(std::vector<Vertex*>{p1, p2, p3}, 0xFF, 1));
    EXPECT_EQ(Lines(f.Pass()).size(), 3u);
    C3DPolyLine none({}, 0, 1);
    EXPECT_EQ(none.GetMinX(), FLT_MAX);
    EXPECT_EQ(none.GetMaxY(), -FLT_MAX);
}

TEST(Plot, FarPointsAreClampedAndClippingStaysRight)
{
    ScopedFakeServices services;
    PlotFixture f;
    f.plot.fitRequested = 0;
    Vertex* a = f.plot.AddVertex(0, 0, 0);
    Vertex* b = f.plot.AddVertex(0, 0, 0);
    Vertex* c = f.plot.AddVertex(0, 0, 0);
    f.plot.AddObject(std::make_unique<C3DLine>(a, b));
    f.plot.AddObject(std::make_unique<C3DLine>(a, c));
    f.plot.AddObject(std::make_unique<C3DLabel>(b, "FAR", 0));
    f.plot.AddObject(std::make_unique<C3DHighLight>(b, 1, 2, 1, 1, 1));
    f.plot.Project();
    f.plot.projectionDirty = 0;
    f.plot.extentsDirty = 0;
    // a at (100, 100); b far along the diagonal (a huge deflection); c beyond float range of ints.
    a->px = a->py = 100;
    b->px = b->py = 3.0e12f;
    c->px = 1.0e30f;
    c->py = 100;
    const DeviceDrawing d = f.plot.Draw(f.measure, f.rect);
    const auto lines = Lines(d);
    ASSERT_EQ(lines.size(), 2u);
    // The diagonal keeps its direction up to the edge of the plot.
    EXPECT_EQ(lines[0].from, (DevicePoint{100, 100}));
    EXPECT_EQ(lines[0].to.x - 100, lines[0].to.y - 100);
    EXPECT_EQ(lines[0].to.y, 300);
    EXPECT_EQ(lines[1].to, (DevicePoint{400, 100}));
    EXPECT_TRUE(d.Texts().empty());
    EXPECT_TRUE(d.All<DeviceRegion>().empty());
    EXPECT_TRUE(d.All<DevicePixel>().empty());
    EXPECT_LT(f.plot.ToScreen(1.0e30f, 0).x, 1000000000);
}

TEST(Plot, PrintingTitlesAxesAndFeedback)
{
    ScopedFakeServices services;
    PlotFixture f;
    Vertex* a = f.plot.AddVertex(0, 0, 0);
    Vertex* b = f.plot.AddVertex(0, 0, 100);
    int member = 0;
    auto* line = f.plot.AddObject(std::make_unique<C3DLine>(a, b, &member));
    line->colour = 0x00FF00;
    f.plot.AddTitleLine("Title", 0x0000FF);
    f.plot.AddTitleLine("Second", 0x00FF00);
    f.plot.axisFlag = 1;
    DeviceDrawing d = f.Pass();
    const auto texts = d.All<DeviceText>();
    ASSERT_EQ(texts.size(), 5u);  // x, y, z and two title lines
    EXPECT_EQ(texts[3].text, "Title");
    EXPECT_EQ(texts[3].at, (DevicePoint{5, 300}));
    EXPECT_EQ(texts[4].at, (DevicePoint{5, 284}));
    EXPECT_EQ(texts[3].colour, 0x0000FFu);
    ASSERT_TRUE(d.font);
    EXPECT_EQ(d.font->face, "Courier New");
    // The axis triad sits h3 = 3 * 16 + 8 from the lower right.
    EXPECT_EQ(Lines(d)[0].from, (DevicePoint{400 - 56, 300 - 56}));

    d = f.Pass(true);
    for (const DeviceLine& l : Lines(d)) EXPECT_EQ(l.colour, 0u);
    for (const DeviceText& t : d.All<DeviceText>()) EXPECT_EQ(t.colour, 0u);

    // Feedback is overlay state; selecting the same line twice keeps one band;
    // a pass forgets it all.
    f.plot.SelectLine(line);
    f.plot.SelectLine(line);
    f.plot.HighlightVertex(b);
    f.plot.SetMemberPointBand(line, 0.5f, a);
    DeviceDrawing overlay = f.plot.Overlay();
    EXPECT_EQ(overlay.All<DeviceRegion>().size(), 2u);
    EXPECT_EQ(overlay.All<DeviceLine>().size(), 4u);
    const DevicePoint sb = f.plot.ToScreen(b->px, b->py);
    EXPECT_EQ(overlay.All<DeviceLine>()[0].from, (DevicePoint{sb.x - 3, sb.y - 3}));
    EXPECT_EQ(overlay.All<DeviceRegion>()[0].fillColour, 0x000000u);  // stands out from white
    EXPECT_EQ(C2DPlot::BandCorners(0, 0, 10, 0)[0], (DevicePoint{0, 4}));
    f.Pass();
    EXPECT_TRUE(f.plot.Overlay().items.empty());
    EXPECT_EQ(f.plot.HighlightedVertex(), nullptr);
}

TEST(Plot, PlotFontFromTheProfile)
{
    ScopedFakeServices services;
    DeviceFont font = GetPlotLogFont();
    EXPECT_EQ(font, (DeviceFont{"Courier New", -16, 700, false, 0}));
    services.profile.WriteString("Font", "Name", "Arial");
    services.profile.WriteInt("Font", "Height", -20);
    services.profile.WriteInt("Font", "Weight", -3);
    services.profile.WriteInt("Font", "Italic", 1);
    font = GetPlotLogFont();
    EXPECT_EQ(font, (DeviceFont{"Arial", -20, 700, true, 0}));
}

TEST(Plot, RubberBandKeepsTheWindowsProportions)
{
    EXPECT_EQ(RubberBandRect({50, 40}, {10, 20}, false, 400, 300), (DeviceRect{10, 20, 50, 40}));
    // 40 x 20 in a 400 x 300 window: the height grows to 30, 5 on each side.
    EXPECT_EQ(RubberBandRect({10, 20}, {50, 40}, true, 400, 300), (DeviceRect{10, 15, 50, 45}));
    // 10 x 30: the width grows to 40.
    EXPECT_EQ(RubberBandRect({10, 10}, {20, 40}, true, 400, 300), (DeviceRect{-5, 10, 35, 40}));
    EXPECT_EQ(RubberBandRect({10, 10}, {10, 40}, true, 400, 300), (DeviceRect{10, 10, 10, 40}));
}
