/*
 * Checks the capacity of a rupture path that runs from the member's end through a list of holes to
 * its edge, first on the calculation alone and then through the tool that wraps it. Connection
 * turns hole texts into a finished calculation, and Labels reduces its segments to their names for
 * comparison. The calculation tests compare net lengths, forces and their sum with hand-worked
 * values. The tool tests type into fields, edit rows and read back the result line, details,
 * labels and sketch, which must follow from the same inputs.
 */
#include "calculators/RuptureCalcs.h"
#include "calculators/RuptureTool.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Holes are kept as typed, because AddHole takes texts and does the reading itself. X is measured
// from the member's end along the force, Y from the edge across it.
struct HoleText {
    const char* x;
    const char* y;
    const char* d;
};

// These give the same capacity as the holes a new tool opens with, about 31.255 kips. Holes 2 and
// 3 share Y = 1.625, so the piece between them is pure shear.
const HoleText kDefaultHoles[] = {{"0.875", "0.75", "0.5625"}, {"2.46875", "1.625", "0.5625"}, {"3.84375", "1.625", "0.5625"}};

RuptureCalcs Connection(const std::vector<HoleText>& holes, bool damage = true)
{
    RuptureCalcs c;
    c.Thickness = 0.1875;
    c.Fy = 50;
    c.Fu = 65;
    // HoleDamage has to be set before the holes are added: AddHole works the extra 1/16 in into
    // the stored diameter, so a later change would not reach holes already in the list.
    c.HoleDamage = damage ? 1 : 0;
    for (const HoleText& h : holes) c.AddHole(h.x, h.y, h.d);
    c.Calculate();
    return c;
}

std::vector<std::string> Labels(const RuptureCalcs& c)
{
    std::vector<std::string> labels;
    for (const RuptureSegmentStruct& s : c.Segments) labels.push_back(s.Label);
    return labels;
}

} // namespace

TEST(Rupture, DefaultHolesGiveTheirPiecesAndCapacity)
{
    const RuptureCalcs c = Connection({std::begin(kDefaultHoles), std::end(kDefaultHoles)});
    ASSERT_EQ(c.Segments.size(), 4u);
    EXPECT_EQ(Labels(c), (std::vector<std::string>{"End to hole 1", "Hole 1 to hole 2", "Hole 2 to hole 3", "Hole 3 to edge"}));
    // With damage the hole radius is (0.5625 + 0.0625) / 2 = 0.3125. The first piece gives 0.6 *
    // 65 * 0.5625 * 0.1875 = 4.113 kips; the third has 1.375 - 0.625 = 0.75 in net and gives 5.484
    // kips.
    const double resultants[] = {4.113, 9.353, 5.484, 12.305};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(c.Segments[i].Resultant, resultants[i], 5e-4) << i;
    // The capacity is the sum of the pieces' resultants, 4.113 + 9.353 + 5.484 + 12.305, not one
    // resultant of the summed shear and tension.
    EXPECT_NEAR(c.Capacity, 31.254999915, 1e-9);
    EXPECT_EQ(c.Calculated, 1);

    // End to hole 1: pure shear on the net length to the hole's edge.
    EXPECT_DOUBLE_EQ(c.Segments[0].EdgeDistanceV, 0.875 - 0.3125);
    EXPECT_DOUBLE_EQ(c.Segments[0].EdgeDistanceT, 0.0);
    // Hole 1 to hole 2: the diagonal split along and across the force.
    EXPECT_DOUBLE_EQ(c.Segments[1].CentreDistanceV, 2.46875 - 0.875);
    EXPECT_DOUBLE_EQ(c.Segments[1].CentreDistanceT, 0.875);
    // The centres are sqrt(1.59375^2 + 0.875^2) = 1.818 in apart; less two radii, 1.193 in or
    // 0.656 of that is net. Both components shrink by this ratio, to 1.046 in shear and 0.574 in
    // tension, hence 39 * 1.046 * 0.1875 = 7.65 and 50 * 0.574 * 0.1875 = 5.38 kips.
    EXPECT_NEAR(c.Segments[1].ForceV, 7.65, 0.01);
    EXPECT_NEAR(c.Segments[1].ForceT, 5.38, 0.01);
    // Hole 3 to the edge: pure tension.
    EXPECT_NEAR(c.Segments[3].EdgeDistanceT, 1.3125, 1e-12);
    // The piece starts on the hole's rim, one radius below the centre, so the distance between its
    // end points is already the net length of 1.3125 in.
    EXPECT_DOUBLE_EQ(c.Segments[3].PathStartY, 1.625 - 0.3125);
    EXPECT_DOUBLE_EQ(c.Segments[3].PathEndY, 0.0);

    // Without damage the radius drops to 0.28125, so each piece between holes gains 0.0625 in of
    // net length and each end piece 0.03125 in.
    const RuptureCalcs undamaged = Connection({std::begin(kDefaultHoles), std::end(kDefaultHoles)}, false);
    EXPECT_NEAR(undamaged.Capacity, 32.723430, 5e-7);
}

TEST(Rupture, PathCases)
{
    // The hole cases use a damaged radius of 0.28125. A hole centred on the end or the edge would
    // leave 0 - 0.28125 in of net length there; that counts as 0, so its piece keeps its label but
    // adds no force.
    const struct {
        const char* name;
        std::vector<HoleText> holes;
        std::vector<std::string> labels;
        double capacity;  // < 0: not checked here
    } cases[] = {
        {"no holes", {}, {}, 0.0},
        {"one hole", {{"1", "2", "0.5"}}, {"End to hole 1", "Hole 1 to edge"},
         // shear 0.75 in and tension 1.75 in net, 1/16 in damage included
         0.6 * 65 * (1 - 0.28125) * 0.1875 + 50 * (2 - 0.28125) * 0.1875},
        {"first hole at the end", {{"0", "2", "0.5"}}, {"End to hole 1", "Hole 1 to edge"}, 50 * (2 - 0.28125) * 0.1875},
        {"last hole on the edge", {{"1", "0", "0.5"}}, {"End to hole 1", "Hole 1 to edge"},
         0.6 * 65 * (1 - 0.28125) * 0.1875},
        {"two holes at one centre", {{"1", "2", "0.5"}, {"1", "2", "0.5"}},
         {"End to hole 1", "Hole 1 to hole 2", "Hole 2 to edge"},
         0.6 * 65 * (1 - 0.28125) * 0.1875 + 50 * (2 - 0.28125) * 0.1875},
    };
    for (const auto& c : cases) {
        const RuptureCalcs r = Connection(c.holes);
        EXPECT_EQ(Labels(r), c.labels) << c.name;
        EXPECT_NEAR(r.Capacity, c.capacity, 1e-12) << c.name;
        for (const RuptureSegmentStruct& s : r.Segments) {
            // Two holes at one centre have no direction between them, so splitting the net length
            // into components must not end as zero divided by zero.
            EXPECT_TRUE(std::isfinite(s.Resultant)) << c.name;
            EXPECT_GE(s.EdgeDistanceV, 0.0) << c.name;
            EXPECT_GE(s.EdgeDistanceT, 0.0) << c.name;
        }
    }
}

// The path follows the entry order, not the positions.
TEST(Rupture, PathFollowsEntryOrder)
{
    const RuptureCalcs inOrder = Connection({std::begin(kDefaultHoles), std::end(kDefaultHoles)});
    const RuptureCalcs reversed = Connection({kDefaultHoles[2], kDefaultHoles[1], kDefaultHoles[0]});
    EXPECT_DOUBLE_EQ(reversed.Segments[0].EndX, 3.84375);
    EXPECT_DOUBLE_EQ(reversed.Segments[3].StartX, 0.875);
    // Reversed, the long shear piece comes first and the short tension piece last: 25.8 + 5.5 +
    // 9.4 + 4.1 = 44.8 kips against 31.3.
    EXPECT_GT(std::fabs(reversed.Capacity - inOrder.Capacity), 1.0);
}

// Holes that overlap leave no net material between them: more overlap never
// gives more capacity.
TEST(Rupture, OverlappingHolesAddNothingBetweenThem)
{
    // Starts above any capacity these holes can reach, so the first comparison passes.
    double previous = 1e300;
    for (const char* x2 : {"1.5", "1.3", "1.1", "1.0"}) {
        // The damaged holes are 0.5625 in wide, so even the widest spacing, 1.5 - 1 = 0.5 in,
        // already overlaps.
        const RuptureCalcs c = Connection({{"1", "1", "0.5"}, {x2, "1", "0.5"}});
        ASSERT_EQ(c.Segments.size(), 3u);
        EXPECT_EQ(c.Segments[1].Resultant, 0.0) << x2;
        // Equality is allowed because the end pieces depend on the first hole's X and the second
        // hole's Y, which stay the same while x2 moves.
        EXPECT_LE(c.Capacity, previous) << x2;
        previous = c.Capacity;
    }
}

TEST(Rupture, HoleTextsReadAsLeadingNumbers)
{
    RuptureCalcs c;
    c.HoleDamage = 1;
    c.AddHole("1.5in", "abc", "0.5 ");
    // Switching the flag between two adds shows that it acts on the next hole only: the first
    // keeps 0.5 + 0.0625, the second stays at 0.5.
    c.HoleDamage = 0;
    c.AddHole("2", "1", "0.5");
    EXPECT_EQ(c.Holes[0].X, 1.5);
    EXPECT_EQ(c.Holes[0].Y, 0.0);
    EXPECT_EQ(c.Holes[0].Diameter, 0.5625);
    EXPECT_EQ(c.Holes[0].XText, "1.5in");
    EXPECT_EQ(c.Holes[1].Diameter, 0.5);
    c.Reset();
    EXPECT_TRUE(c.Holes.empty());
    // The flag was 0 before Reset, so 1 is the value Reset restores and not a leftover.
    EXPECT_EQ(c.HoleDamage, 1);
    EXPECT_EQ(c.Calculated, 0);
}

TEST(RuptureTool, OpensWithTheDefaultHolesAndResult)
{
    CRuptureTool tool;
    EXPECT_EQ(tool.ResultText(), "Rupture capacity = 31.255000 kips");
    ASSERT_EQ(tool.Rows().size(), 3u);
    EXPECT_EQ(tool.Rows()[2].number, "3");
    EXPECT_EQ(tool.Rows()[2].x, "3.84375");
    EXPECT_EQ(tool.SegmentLabels(),
              (std::vector<std::string>{"End to hole 1", "Hole 1 to hole 2", "Hole 2 to hole 3", "Hole 3 to edge"}));
    EXPECT_TRUE(tool.DetailsText().empty());

    tool.SelectSegment("Hole 3 to edge");
    // Centre distances are signed, end minus start, so T is 0 - 1.625, while edge distances are
    // net lengths and not negative. The rest follows: 1.3125 * 0.1875 = 0.246094 sq in, times 50 =
    // 12.304688 kips.
    EXPECT_EQ(tool.DetailsText(),
              "Segment = Hole 3 to edge\n"
              "Hole center to hole center V = 0.000000 inches\n"
              "Hole center to hole center T = -1.625000 inches\n"
              "Hole edge to hole edge V = 0.000000 inches\n"
              "Hole edge to hole edge T = 1.312500 inches\n"
              "Area V = 0.000000 sq in\n"
              "Area T = 0.246094 sq in\n"
              "Force V = 0.000000 kips\n"
              "Force T = 12.304688 kips\n"
              "Resultant force = 12.304688 kips");
    // Any input change empties the details.
    tool.SetThicknessText("0.25");
    EXPECT_TRUE(tool.DetailsText().empty());
    tool.SelectSegment("");
    EXPECT_TRUE(tool.DetailsText().empty());
}

TEST(RuptureTool, HoleDamageChangesCapacityNotTheSketch)
{
    CRuptureTool tool;
    const std::vector<CDraw2D::Point> before = tool.Sketch().Points();
    tool.SetHoleDamage(false);
    EXPECT_EQ(tool.ResultText(), "Rupture capacity = 32.723430 kips");
    const std::vector<CDraw2D::Point> after = tool.Sketch().Points();
    // Equal counts are required before the loop below indexes both lists. The circles come first
    // in the point list and are drawn from the entered diameter, without the damage allowance.
    ASSERT_EQ(before.size(), after.size());
    // The circles (36 points per hole) keep their size.
    for (std::size_t i = 0; i < 3 * 36; ++i) {
        EXPECT_DOUBLE_EQ(before[i].x, after[i].x);
        EXPECT_DOUBLE_EQ(before[i].y, after[i].y);
    }
    tool.SetFyText("abc");  // no leading number: 0
    EXPECT_EQ(tool.Calculation().Fy, 0.0);
}

TEST(RuptureTool, RowsAreAddedEditedDeletedAndRenumbered)
{
    // Collects the messages the tool would show, so that the refused edits below can be checked by
    // their texts.
    ScopedFakeServices services;
    CRuptureTool tool;
    tool.AddHole("5", "1", "0.5");
    ASSERT_EQ(tool.Rows().size(), 4u);
    EXPECT_EQ(tool.Rows()[3].number, "4");
    EXPECT_EQ(tool.SegmentLabels().size(), 5u);

    // The index counts from 0, so 3 is the row numbered 4. An edit adds the damage allowance again
    // from the new text: 0.75 + 0.0625 = 0.8125.
    EXPECT_TRUE(tool.EditHole(3, "6", "1.5", "0.75"));
    EXPECT_EQ(tool.Rows()[3].x, "6");
    EXPECT_EQ(tool.Calculation().Holes[3].Diameter, 0.8125);

    EXPECT_TRUE(tool.DeleteHole(1));
    ASSERT_EQ(tool.Rows().size(), 3u);
    // Numbers come from the position in the list, so after hole 2 is deleted the former hole 3
    // shows as number 2.
    EXPECT_EQ(tool.Rows()[0].number, "1");
    EXPECT_EQ(tool.Rows()[1].number, "2");
    EXPECT_EQ(tool.Rows()[1].x, "3.84375");
    EXPECT_EQ(tool.Rows()[2].number, "3");
    EXPECT_TRUE(services.messages.shown.empty());

    // An index outside the rows, such as -1 for no selection, returns false with a message and
    // leaves the list as it was.
    EXPECT_FALSE(tool.EditHole(-1, "1", "1", "1"));
    EXPECT_FALSE(tool.DeleteHole(7));
    EXPECT_EQ(services.messages.Texts(),
              (std::vector<std::string>{"Please select an item to edit", "Please select an item to delete"}));
    EXPECT_EQ(tool.Rows().size(), 3u);

    while (!tool.Rows().empty()) tool.DeleteHole(0);
    EXPECT_EQ(tool.ResultText(), "Rupture capacity = 0.000000 kips");
    EXPECT_TRUE(tool.SegmentLabels().empty());
}

TEST(RuptureTool, SketchFitsHolesPathAndMember)
{
    CRuptureTool tool;
    // 3 circles of 36 sides, 4 pieces of path, the edge and end lines.
    EXPECT_EQ(tool.Sketch().Lines().size(), 3u * 36 + 4 + 2);
    const DeviceRect client{0, 0, 220, 120};
    const DeviceDrawing drawing = tool.DrawSketch(client);
    const std::vector<DeviceLine> lines = drawing.All<DeviceLine>();
    ASSERT_EQ(lines.size(), 3u * 36 + 4 + 2);
    // The client area less 10 units on each side bounds the drawing, circles included.
    for (const DeviceLine& line : lines) {
        for (const DevicePoint& p : {line.from, line.to}) {
            EXPECT_GE(p.x, 10);
            EXPECT_LE(p.x, 210);
            EXPECT_GE(p.y, 10);
            EXPECT_LE(p.y, 110);
        }
    }
    // The edge line (Y = 0) lies along the bottom of the fitted area.
    const DeviceLine edge = lines[lines.size() - 2];
    EXPECT_EQ(edge.from.y, edge.to.y);
    EXPECT_GT(edge.to.x, edge.from.x);

    // No holes: every point at the origin: the lines shrink to the centre at scale 1.
    while (!tool.Rows().empty()) tool.DeleteHole(0);
    const DeviceDrawing empty = tool.DrawSketch(client);
    // With no extent there is nothing to divide the client size by, so the fit must fall back to a
    // fixed scale instead of producing unusable coordinates.
    for (const DeviceLine& line : empty.All<DeviceLine>()) EXPECT_EQ(line.from, (DevicePoint{110, 60}));
    EXPECT_EQ(empty.All<DeviceFill>().size(), 2u);
}

// A negative thickness, stress or diameter, and any text that reads as no
// finite number in range, is refused in the result text by its field: no
// capacity, no segments. Zero stays a number the engineer may mean.
TEST(RuptureTool, RefusesMeaninglessValuesByTheirField)
{
    struct Case {
        // A function per case lets one table reach different setters. Each runs on a new tool, so
        // just one value is wrong at a time.
        std::function<void(CRuptureTool&)> enter;
        const char* result;
    };
    const Case cases[] = {
        {[](CRuptureTool& t) { t.SetThicknessText("-0.1875"); }, "Error - invalid number in Angle / plate thickness field"},
        {[](CRuptureTool& t) { t.SetThicknessText("nan"); }, "Error - invalid number in Angle / plate thickness field"},
        {[](CRuptureTool& t) { t.SetFyText("1e308"); }, "Error - invalid number in Fy field"},
        {[](CRuptureTool& t) { t.SetFuText("-65"); }, "Error - invalid number in Fu field"},
        {[](CRuptureTool& t) { t.SetFuText("inf"); }, "Error - invalid number in Fu field"},
        {[](CRuptureTool& t) { t.EditHole(1, "nan", "1.625", "0.5625"); }, "Error - invalid number in hole 2 X field"},
        {[](CRuptureTool& t) { t.EditHole(2, "3", "1e300", "0.5625"); }, "Error - invalid number in hole 3 Y field"},
        {[](CRuptureTool& t) { t.AddHole("5", "1", "-0.5"); }, "Error - invalid number in hole 4 Diameter field"},
    };
    // Hole fields are named by the number shown in the list: EditHole index 1 reports hole 2, and
    // a hole added to the three defaults reports hole 4. 1e308 is finite but still out of range.
    for (const Case& c : cases) {
        CRuptureTool tool;
        c.enter(tool);
        EXPECT_EQ(tool.ResultText(), c.result);
        EXPECT_TRUE(tool.SegmentLabels().empty()) << c.result;
        EXPECT_EQ(tool.Calculation().Capacity, 0.0) << c.result;
    }
    // Mended, the tool calculates again; zero thickness is a capacity of 0.
    CRuptureTool tool;
    // The refused value comes first, so the accepted zero also shows that the error does not
    // stick.
    tool.SetThicknessText("-1");
    tool.SetThicknessText("0");
    EXPECT_EQ(tool.ResultText(), "Rupture capacity = 0.000000 kips");
    EXPECT_EQ(tool.SegmentLabels().size(), 4u);
    tool.SetThicknessText("0.1875");
    EXPECT_EQ(tool.ResultText(), "Rupture capacity = 31.255000 kips");
}
