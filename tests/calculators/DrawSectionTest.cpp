#include "calculators/CalcSectionProperties.h"
#include "calculators/DrawSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

CCalcSectionProperties Section(int shape, std::initializer_list<std::pair<double CCalcSectionProperties::*, double>> dims)
{
    CCalcSectionProperties s;
    s.ShapeType = shape;
    for (const auto& [member, value] : dims) s.*member = value;
    return s;
}

using C = CCalcSectionProperties;

DeviceRect Bounds(const DeviceRegion& region)
{
    DeviceRect b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const auto& ring : region.rings) {
        for (const DevicePoint& p : ring) {
            b.left = std::min(b.left, p.x);
            b.top = std::min(b.top, p.y);
            b.right = std::max(b.right, p.x);
            b.bottom = std::max(b.bottom, p.y);
        }
    }
    return b;
}

bool HasPoint(const DeviceRegion& region, DevicePoint p)
{
    for (const auto& ring : region.rings)
        if (std::find(ring.begin(), ring.end(), p) != ring.end()) return true;
    return false;
}

DeviceDrawing Draw(CCalcSectionProperties& s, DeviceRect rect, bool printing = false, SectionTextMetrics m = {})
{
    return CDrawSection().Draw(s, rect, m, printing);
}

} // namespace

// Leg1 6 stands vertical at the left, Leg2 4 lies along the bottom; the fit
// takes Leg1 against the height and Leg2 against the width.
TEST(DrawSection, SingleAngleStandsOnItsHorizontalLeg)
{
    CCalcSectionProperties s = Section(SectionSingleAngle, {{&C::Leg1, 6}, {&C::Leg2, 4}, {&C::Th, 0.5}, {&C::Fillet, 0.5}});
    const DeviceDrawing d = Draw(s, {0, 0, 400, 400});
    // m = 40, inset 320 x 320 about (200, 200), scale 6/320: legs 320 and 213 units.
    const auto regions = d.All<DeviceRegion>();
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(Bounds(regions[0]), (DeviceRect{94, 40, 306, 360}));
    EXPECT_TRUE(HasPoint(regions[0], {94, 40}));
    EXPECT_TRUE(HasPoint(regions[0], {120, 40}));   // top of the vertical leg, Th = 26 units
    EXPECT_TRUE(HasPoint(regions[0], {306, 334}));  // end of the horizontal leg
    EXPECT_TRUE(HasPoint(regions[0], {120, 308}));  // the fillet starts 26 units above the inside corner
    EXPECT_TRUE(HasPoint(regions[0], {146, 334}));  // and ends 26 units right of it
    EXPECT_EQ(regions[0].fill, DeviceFillStyle::ForwardDiagonalHatch);
    EXPECT_EQ(regions[0].fillColour, kSectionHatchColour);
    EXPECT_EQ(regions[0].frameWidth, 1);
    EXPECT_EQ(d.Texts().front(), "Single Angle");
    EXPECT_TRUE(std::holds_alternative<DeviceFill>(d.items.front()));
}

TEST(DrawSection, SubUnitFilletIsNotDrawn)
{
    const auto corners = [](double fillet) {
        CCalcSectionProperties s =
            Section(SectionSingleAngle, {{&C::Leg1, 6}, {&C::Leg2, 4}, {&C::Th, 0.5}, {&C::Fillet, fillet}});
        return Draw(s, {0, 0, 400, 400}).All<DeviceRegion>().at(0).rings.at(0).size();
    };
    EXPECT_EQ(corners(0.0), 6u);
    EXPECT_EQ(corners(0.015), 6u);  // 0.8 units
    EXPECT_GT(corners(0.02), 6u);   // 1 unit
}

// The margin is a tenth of the width on all four sides, also in a tall rectangle.
TEST(DrawSection, MarginIsATenthOfTheWidth)
{
    CCalcSectionProperties s = Section(SectionRectangle, {{&C::A, 1}, {&C::B, 1}});
    const DeviceDrawing d = Draw(s, {0, 0, 100, 400});
    // Inset (10, 10, 90, 390): the square fits the 80-unit width.
    EXPECT_EQ(Bounds(d.All<DeviceRegion>().at(0)), (DeviceRect{10, 160, 90, 240}));
    // Centre-line axes cross the whole rectangle, labelled at both ends.
    const auto lines = d.All<DeviceLine>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, (DevicePoint{50, 0}));
    EXPECT_EQ(lines[0].to, (DevicePoint{50, 400}));
    EXPECT_EQ(lines[1].from, (DevicePoint{0, 200}));
    EXPECT_EQ(lines[1].to, (DevicePoint{100, 200}));
    const auto texts = d.All<DeviceText>();
    ASSERT_EQ(texts.size(), 5u);
    // "Y" right of both ends of its line, "X" above both ends of its line.
    EXPECT_EQ(texts[1].at, (DevicePoint{51, 0}));
    EXPECT_FALSE(texts[1].alignBottom);
    EXPECT_EQ(texts[2].at, (DevicePoint{51, 400}));
    EXPECT_TRUE(texts[2].alignBottom);
    EXPECT_EQ(texts[3].text, "X");
    EXPECT_EQ(texts[3].at, (DevicePoint{0, 200}));
    EXPECT_TRUE(texts[3].alignBottom && !texts[3].alignRight);
    EXPECT_EQ(texts[4].at, (DevicePoint{100, 200}));
    EXPECT_TRUE(texts[4].alignBottom && texts[4].alignRight);
    for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_TRUE(texts[i].transparent);
}

TEST(DrawSection, WideFlangeHasTheWiderMargin)
{
    CCalcSectionProperties wf = Section(SectionWideFlange, {{&C::D, 10}, {&C::Bf, 6}, {&C::Tf, 0.5}, {&C::Tw, 0.3}});
    CCalcSectionProperties tee = wf;
    tee.ShapeType = SectionStructuralTee;
    const DeviceRect wb = Bounds(Draw(wf, {0, 0, 400, 400}).All<DeviceRegion>().at(0));
    const DeviceRect tb = Bounds(Draw(tee, {0, 0, 400, 400}).All<DeviceRegion>().at(0));
    EXPECT_LT(wb.Height(), tb.Height());
    EXPECT_LT(wb.Width(), tb.Width());
    EXPECT_EQ(tb.Height(), 320);
}

TEST(DrawSection, PipeSpansTheSmallerSide)
{
    for (double d1 : {0.5, 6.0, 48.0}) {
        CCalcSectionProperties s = Section(SectionPipe, {{&C::D1, d1}, {&C::D2, d1 / 2}});
        const DeviceRegion ring = Draw(s, {0, 0, 500, 300}).All<DeviceRegion>().at(0);
        // Inset (50, 50, 450, 250): the outer circle has the 200-unit height.
        ASSERT_EQ(ring.rings.size(), 2u);
        EXPECT_EQ(Bounds(ring), (DeviceRect{150, 50, 350, 250})) << d1;
        DeviceRegion inner;
        inner.rings.push_back(ring.rings[1]);
        EXPECT_EQ(Bounds(inner), (DeviceRect{200, 100, 300, 200})) << d1;
    }
}

// The Z axis runs through the centroid at Alpha from the vertical; its ends
// keep clear of the title and one text size inside the rectangle.
TEST(DrawSection, ZAxisEndsAreClamped)
{
    CCalcSectionProperties s = Section(SectionSingleAngle, {{&C::Leg1, 6}, {&C::Leg2, 5}, {&C::Th, 1}, {&C::Fillet, 0.5}});
    const auto zAxis = [&](DeviceRect rect, SectionTextMetrics m) {
        const auto lines = Draw(s, rect, false, m).All<DeviceLine>();
        return lines.at(2);
    };
    // Wide and low: the centroid (394, 107) is far right of the start column,
    // so the start moves down the axis to two text heights below the top.
    const DeviceLine wide = zAxis({0, 0, 800, 200}, {8, 14, 16});
    EXPECT_EQ(wide.from, (DevicePoint{342, 28}));
    EXPECT_EQ(wide.to, (DevicePoint{446, 186}));
    // Tall and narrow: the end would leave the rectangle on the right.
    const DeviceLine tall = zAxis({0, 0, 200, 800}, {9, 13, 16});
    EXPECT_EQ(tall.from, (DevicePoint{9, 344}));
    EXPECT_EQ(tall.to, (DevicePoint{191, 616}));
}

TEST(DrawSection, ErrorsStandInPlaceOfTheSection)
{
    CCalcSectionProperties angle = Section(SectionSingleAngle, {{&C::Leg1, 6}, {&C::Leg2, 5}, {&C::Th, 0}});
    const DeviceDrawing d = Draw(angle, {5, 7, 400, 400}, false, {8, 16, 20});
    EXPECT_TRUE(d.All<DeviceRegion>().empty());
    EXPECT_TRUE(d.All<DeviceLine>().empty());
    const auto texts = d.All<DeviceText>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Single Angle");
    EXPECT_EQ(texts[1].text, "Error - Th must be greater than zero");
    EXPECT_EQ(texts[1].at, (DevicePoint{5, 47}));

    // The bent plate shows its error lines without its title.
    CCalcSectionProperties bent = Section(SectionBentPlate, {{&C::Leg1, 3}, {&C::Th, 1}, {&C::Radius, 3}});
    EXPECT_EQ(Draw(bent, {0, 0, 400, 400}).Texts(),
              (std::vector<std::string>{"Error - Radius + Th must be less than Leg1", "Error - Radius must be less than Leg1"}));

    CCalcSectionProperties none;
    none.ShapeType = 11;
    EXPECT_EQ(Draw(none, {3, 4, 400, 400}).All<DeviceText>().at(0).at, (DevicePoint{3, 4}));
    EXPECT_EQ(Draw(none, {3, 4, 400, 400}).Texts(), (std::vector<std::string>{"Section not selected"}));
}

// No extent, no scale, or coordinates beyond any device: the title alone.
// Sections without extent draw their title alone; dimensions whose properties
// have no finite value (a zero rectangle, a pipe of no diameter) or that lie
// out of range are refused, and the drawing shows the refusal instead.
TEST(DrawSection, DegenerateDrawingsShowTheTitleAlone)
{
    const struct {
        const char* title;
        CCalcSectionProperties section;
        DeviceRect rect;
        const char* refusal;
    } cases[] = {
        {"Rectangle", Section(SectionRectangle, {{&C::A, 0}, {&C::B, 0}}), {0, 0, 400, 400},
         "Error - these dimensions give no finite section properties"},
        {"Pipe", Section(SectionPipe, {{&C::D1, 0}, {&C::D2, -1}}), {0, 0, 400, 400},
         "Error - these dimensions give no finite section properties"},
        {"Double Angle",
         Section(SectionDoubleAngle, {{&C::Leg1, 6}, {&C::Leg2, 4}, {&C::Th, 0.5}, {&C::Spacing, -1e12}}),
         {0, 0, 400, 400}, "Error - invalid number in Spacing field"},
        {"Single Angle", Section(SectionSingleAngle, {{&C::Leg1, 6}, {&C::Leg2, 4}, {&C::Th, 0.5}}), {0, 0, 10, 1},
         nullptr},
        {"Structural Tube", Section(SectionStructuralTube, {{&C::A, -4}, {&C::B, -4}, {&C::Th, -5}}), {0, 0, 400, 400},
         nullptr},
    };
    for (auto c : cases) {
        const DeviceDrawing d = Draw(c.section, c.rect);
        std::vector<std::string> texts{c.title};
        if (c.refusal) texts.emplace_back(c.refusal);
        EXPECT_EQ(d.Texts(), texts) << c.title;
        EXPECT_TRUE(d.All<DeviceRegion>().empty()) << c.title;
        EXPECT_TRUE(d.All<DeviceLine>().empty()) << c.title;
    }
}

TEST(DrawSection, EveryShapeDrawsOneRegionAndItsAxes)
{
    const struct {
        CCalcSectionProperties section;
        std::size_t rings;
        std::size_t lines;
    } cases[] = {
        {Section(SectionSingleAngle, {{&C::Leg1, 6}, {&C::Leg2, 5}, {&C::Th, 1}, {&C::Fillet, 0.5}}), 1, 3},
        {Section(SectionDoubleAngle, {{&C::Leg1, 6}, {&C::Leg2, 5}, {&C::Th, 1}, {&C::Fillet, 0.5}, {&C::Spacing, 1}}), 2, 2},
        {Section(SectionWideFlange, {{&C::D, 10}, {&C::Bf, 6}, {&C::Tf, 0.5}, {&C::Tw, 0.3}}), 1, 2},
        {Section(SectionStructuralTube, {{&C::A, 6}, {&C::B, 4}, {&C::Th, 0.25}}), 2, 2},
        {Section(SectionChannel, {{&C::D, 10}, {&C::Bf, 3}, {&C::Tf, 0.4}, {&C::Tw, 0.3}}), 1, 2},
        {Section(SectionBentPlate, {{&C::Leg1, 4}, {&C::Th, 0.25}, {&C::Radius, 0.5}}), 1, 3},
        {Section(SectionTwoAngleCruciform, {{&C::Leg1, 4}, {&C::Th, 0.5}, {&C::Fillet, 0.25}, {&C::Spacing, 0.5}}), 2, 2},
        {Section(SectionFourAngleCruciform, {{&C::Leg1, 4}, {&C::Th, 0.5}, {&C::Fillet, 0.25}, {&C::Spacing, 0.5}}), 4, 2},
    };
    for (auto c : cases) {
        const DeviceDrawing printed = Draw(c.section, {100, 100, 700, 700}, true);
        const auto regions = printed.All<DeviceRegion>();
        ASSERT_EQ(regions.size(), 1u) << c.section.ShapeType;
        EXPECT_EQ(regions[0].rings.size(), c.rings) << c.section.ShapeType;
        EXPECT_EQ(regions[0].frameWidth, 2);
        EXPECT_EQ(printed.All<DeviceLine>().size(), c.lines) << c.section.ShapeType;
        EXPECT_TRUE(printed.All<DeviceFill>().empty());
        EXPECT_EQ(printed.Texts().front(), CDrawSection::Title(c.section.ShapeType));
        // Everything of the section lies inside the inset rectangle.
        const DeviceRect b = Bounds(regions[0]);
        EXPECT_GE(b.left, 160);
        EXPECT_LE(b.right, 640);
        EXPECT_GE(b.top, 160);
        EXPECT_LE(b.bottom, 640);
    }
}
