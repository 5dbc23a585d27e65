/*
 * Checks the steel section catalogue at two levels. Small texts built with Row and Put go through
 * ParseSectionDatabase to pin down the column layout, the unit conversion and the failure rules,
 * while the shipped catalogue is loaded once through Shipped and compared with known figures,
 * counts and relations that hold over whole groups of rows. The last tests cover resource
 * failures, the mapping between families and shape types, the generator scripts and the
 * application-wide lookups. Tests of the shipped data assert that it loaded before reading from
 * it.
 */
#include "model/ReferenceData.h"
#include "model/Resources.h"
#include "model/SectionDataV9.h"
#include "model/TextFiles.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/wait.h>

namespace {

// Pads a catalogue field into its columns (1-based, inclusive), right-aligned.
void Put(std::string& line, int first, int last, const std::string& text, bool left = false)
{
    // The line grows with blanks as far as the field needs, so columns skipped between two fields
    // stay blank.
    if (line.size() < static_cast<std::size_t>(last)) line.resize(static_cast<std::size_t>(last), ' ');
    // Both ends count, so columns 20 to 47 are 28 characters wide. Longer text is cut to the
    // width, which also keeps the padding length below from going negative.
    const std::size_t width = static_cast<std::size_t>(last - first + 1);
    std::string field = text.substr(0, width);
    field = left ? field + std::string(width - field.size(), ' ') : std::string(width - field.size(), ' ') + field;
    line.replace(static_cast<std::size_t>(first - 1), width, field);
}

// A catalogue row: number, description, E/M, code, then reals from column 56 on.
std::string Row(int number, const std::string& description, const std::string& em, const std::string& code,
                const std::vector<std::string>& reals)
{
    std::string line;
    Put(line, 1, 7, std::to_string(number));
    Put(line, 8, 14, "0");
    Put(line, 15, 19, "1");
    // The description is left-aligned after two extra blanks, so a lookup by the bare name works
    // only if the reader trims the field.
    Put(line, 20, 47, "  " + description, true);
    Put(line, 48, 50, em);
    Put(line, 51, 55, code);
    // Each real fills ten columns: the first starts at 56, the second at 66 and the fourteenth at
    // 56 + 13 * 10 = 186. Reals not given leave the row short.
    int column = 56;
    for (const std::string& r : reals) {
        Put(line, column, column + 9, r);
        column += 10;
    }
    return line;
}

// The parser wants this as the very first line; the failure cases below show that a shortened
// header or a line end ahead of it stops the load.
const char* kHeader = "QUARB SECTION DATABASE\r\n";

// Keeps the result of the load beside the table, so that a test can tell a failed load from wrong
// contents.
struct LoadedDatabase {
    CSectionDataV9 table;
    bool loaded = false;
    LoadedDatabase() { loaded = table.LoadSectionDatabase(); }
};

// The static is built on the first call, so the large catalogue is parsed once per process.
// Callers share it and get it const.
const LoadedDatabase& Shipped()
{
    static const LoadedDatabase db;
    return db;
}

}  // namespace

TEST(SectionDatabase, ShippedCatalogueLoadsWithItsCountsPerShapeType)
{
    const CSectionDataV9& db = Shipped().table;
    ASSERT_TRUE(Shipped().loaded);
    std::map<int, int> perType;
    for (const CSectionV9* s : db.GetSectionList()) ++perType[s->ShapeType];
    // Pairs of shape type and row count. They add up to the 2163 rows checked below, so a row that
    // moves to another type shows here even when the total stays the same.
    const std::map<int, int> expected = {
        {1, 6},    {2, 42},  {3, 30},  {5, 61},   {6, 76},  {7, 61},  {8, 76},  {9, 76},
        {10, 289}, {11, 16}, {12, 28}, {13, 22},  {14, 32}, {15, 40}, {16, 289}, {17, 14},
        {18, 28},  {19, 51}, {20, 126}, {21, 399}, {22, 189}, {23, 18}, {24, 97}, {25, 97},
    };
    EXPECT_EQ(perType, expected);
    EXPECT_EQ(db.Count(), 2163u);
    // As many entries as rows, since descriptions are unique. Numbers are indexed only when they
    // are not 0, which leaves 2163 - 1288 = 875 rows that can be found by description alone.
    EXPECT_EQ(db.SectionsByDescription.size(), 2163u);
    EXPECT_EQ(db.SectionsById.size(), 1288u);
}

TEST(SectionDatabase, ShippedFirstAndLastRows)
{
    const CSectionDataV9& db = Shipped().table;
    ASSERT_TRUE(Shipped().loaded);
    const CSectionV9* first = db.GetSectionList().front();
    EXPECT_EQ(first->Description, "Dummy - Area = 0.010");
    EXPECT_EQ(first->SectionId, 1);
    EXPECT_EQ(first->ShapeType, 1);
    EXPECT_EQ(first->Family, 1);
    EXPECT_DOUBLE_EQ(first->Area, 0.01);
    const CSectionV9* last = db.GetSectionList().back();
    EXPECT_EQ(last->Description, "2L35x35x3");
    EXPECT_EQ(last->SectionId, 16162);
    EXPECT_EQ(last->ShapeType, 25);
    // The number sits in the middle of the list, so this checks the index by number apart from the
    // two end rows.
    EXPECT_EQ(db.FindById(2000)->Description, "L8x8x1-1/8");
}

// Figures of the AISC Shapes Database v16.0, which the catalogue copies as
// printed (three significant figures).
TEST(SectionDatabase, RowsMatchTheSteelShapesTable)
{
    const CSectionDataV9& db = Shipped().table;
    ASSERT_TRUE(Shipped().loaded);
    const CSectionV9* angle = db.FindByDescription("L4x4x1/4");
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->ShapeType, 5);
    EXPECT_EQ(angle->Family, 3);
    EXPECT_DOUBLE_EQ(angle->Area, 1.93);
    EXPECT_DOUBLE_EQ(angle->Ix, 3.00);
    EXPECT_DOUBLE_EQ(angle->Rz, 0.783);
    EXPECT_DOUBLE_EQ(angle->Leg1, 4.0);
    EXPECT_DOUBLE_EQ(angle->Th, 0.25);
    // A single angle shows the wind its leg, here 4 in.
    EXPECT_DOUBLE_EQ(angle->WindWidth, 4.0);

    const CSectionV9* w = db.FindByDescription("W6x15");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ShapeType, 10);
    EXPECT_EQ(w->Family, 8);
    EXPECT_DOUBLE_EQ(w->Area, 4.43);
    EXPECT_DOUBLE_EQ(w->Ix, 29.1);
    EXPECT_DOUBLE_EQ(w->Ry, 1.45);
    EXPECT_DOUBLE_EQ(w->Depth, 5.99);
    EXPECT_DOUBLE_EQ(w->tf, 0.26);
    EXPECT_DOUBLE_EQ(w->e0, 0.0);

    const CSectionV9* tube = db.FindByDescription("HSS20x12x5/8");
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(tube->ShapeType, 21);
    EXPECT_DOUBLE_EQ(tube->Area, 35.0);
    EXPECT_DOUBLE_EQ(tube->Ix, 1880.0);
    EXPECT_DOUBLE_EQ(tube->Rx, 7.33);
    // The design wall and not the nominal one: 0.93 * 0.625 = 0.581.
    EXPECT_DOUBLE_EQ(tube->WallTh, 0.581);
    EXPECT_DOUBLE_EQ(tube->Height, 20.0);
    EXPECT_DOUBLE_EQ(tube->Width, 12.0);

    const CSectionV9* channel = db.FindByDescription("MC18x42.7");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->ShapeType, 15);
    EXPECT_GT(channel->e0, 0.0);

    const CSectionV9* round = db.FindByDescription("HSS28.000x1.000");
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->ShapeType, 22);
    // Family 0 and number 0 are valid for a row: such a section has no family and is reached by
    // its description.
    EXPECT_EQ(round->Family, 0);
    EXPECT_EQ(round->SectionId, 0);
    EXPECT_DOUBLE_EQ(round->Height, 28.0);
}

// The computed double angle agrees with the AISC row of the same angles at 3/8 in
// spacing (2L4X4X1/4X3/8: Iy 12.2, ry 1.78; 2L8X6X1X3/8LLBB: Iy 166, ry 2.52).
TEST(SectionDatabase, DoubleAnglesAgreeWithTheTableAtThreeEighthsSpacing)
{
    const CSectionDataV9& db = Shipped().table;
    ASSERT_TRUE(Shipped().loaded);
    const CSectionV9* de = db.FindByDescription("2L4x4x1/4");
    ASSERT_NE(de, nullptr);
    // The tolerances here are half a unit of the last printed digit: 0.05 for 12.2, 0.005 for 1.78
    // and 0.5 for 166.
    EXPECT_NEAR(de->Iy, 12.2, 0.05);
    EXPECT_NEAR(de->Ry, 1.78, 0.005);
    // The gap does not enter the axis across both angles, so Ix is simply twice the single angle's
    // 3.00.
    EXPECT_NEAR(de->Ix, 6.00, 1e-9);
    const CSectionV9* dl = db.FindByDescription("2L8x6x1LLBB");
    ASSERT_NE(dl, nullptr);
    EXPECT_EQ(dl->ShapeType, 8);
    EXPECT_NEAR(dl->Iy, 166.0, 0.5);
    EXPECT_NEAR(dl->Ry, 2.52, 0.005);
    EXPECT_DOUBLE_EQ(dl->Leg1, 8.0);
    EXPECT_DOUBLE_EQ(dl->Leg2, 6.0);
    const CSectionV9* ds = db.FindByDescription("2L8x6x1SLBB");
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->ShapeType, 9);
    // Leg1 is the leg that lies back to back, so the pair with short legs together has 6 here
    // where the LLBB row has 8.
    EXPECT_DOUBLE_EQ(ds->Leg1, 6.0);
}

TEST(SectionDatabase, ListSectionsByType)
{
    const CSectionDataV9& db = Shipped().table;
    ASSERT_TRUE(Shipped().loaded);
    // The old entry must disappear, as the function replaces the list and does not append to it.
    StringList list{"stale"};
    db.ListSectionsByType(5, list, 0, 0);
    ASSERT_EQ(list.size(), 61u);
    EXPECT_EQ(list.front(), "L12x12x1-3/8");
    EXPECT_EQ(list[10], "L8x8x1-1/8");
    db.ListSectionsByType(5, list, 1, 0);
    // A third argument of 1 puts the section number in front of the description; the order of the
    // list stays the same.
    EXPECT_EQ(list[10], "2000 - L8x8x1-1/8");
    // The fourth argument picks the unit system: with 1 the metric type 24 gives all its 97 rows,
    // while the inch type 5 gives none further down.
    db.ListSectionsByType(24, list, 1, 1);
    ASSERT_EQ(list.size(), 97u);
    db.ListSectionsByType(5, list, 0, 1);
    EXPECT_TRUE(list.empty());
}

TEST(SectionDatabase, MetricRowIsConvertedToInchPound)
{
    // A made-up metric row with mass in kg/m, area in cm2, lengths in mm and radii in cm. The
    // expected values follow from the units: 104.160 / 6.4516 = 16.145 in2, 200 / 25.4 = 7.874 in
    // and 3.903 / 2.54 = 1.537 in.
    const std::string text = std::string(kHeader) +
                             Row(15005, "L200x200x28", "M", "SE",
                                 {"81.855", "104.160", "28", "60", "60", "3813", "3813", "272", "6.05", "6.05", "272.8",
                                  "272.8", "200", "200", "200", "28", "3.903", "5.571"}) +
                             "\r\n";
    CSectionDataV9 db;
    ASSERT_TRUE(db.ParseSectionDatabase(text));
    const CSectionV9* s = db.FindById(15005);
    ASSERT_NE(s, nullptr);
    // The code SE with M gives the metric angle type 24, not the type 5 of an inch angle.
    EXPECT_EQ(s->ShapeType, 24);
    EXPECT_EQ(s->Family, 17);
    EXPECT_EQ(s->Metric, 1);
    EXPECT_NEAR(s->Weight, 55.004, 0.0005);
    EXPECT_NEAR(s->Area, 16.145, 0.0005);
    EXPECT_NEAR(s->Leg1, 7.874, 0.0005);
    EXPECT_NEAR(s->Leg2, 7.874, 0.0005);
    EXPECT_NEAR(s->Th, 1.102, 0.0005);
    EXPECT_NEAR(s->Rz, 1.537, 0.0005);
    // A ratio of two lengths has no unit and must come through unconverted.
    EXPECT_DOUBLE_EQ(s->bt, 5.571);
    EXPECT_NEAR(s->WindWidth, 7.874, 0.0005);
    // One cm4 is 1 / 2.54^4 = 0.0240250961 in4, and one cm3 in the next line is 1 / 2.54^3 =
    // 0.0610237 in3.
    EXPECT_NEAR(s->Ix, 3813 * 0.0240250961, 1e-9);
    EXPECT_NEAR(s->Sx, 272.8 * 0.06102374409, 1e-9);
}

TEST(SectionDatabase, ShippedMetricAngleHasTheComputedFigures)
{
    const CSectionDataV9& db = Shipped().table;
    ASSERT_TRUE(Shipped().loaded);
    const CSectionV9* s = db.FindByDescription("L200x200x28");
    ASSERT_NE(s, nullptr);
    // Sharp-cornered section: area 10,416 mm2, least radius 39.026 mm.
    EXPECT_NEAR(s->Area, 16.145, 0.0005);
    EXPECT_NEAR(s->Leg1, 7.874, 0.0005);
    EXPECT_NEAR(s->Th, 1.102, 0.0005);
    // 3.9026 cm as the catalogue prints it (the 1.537 in of a row rounded to 3.903 cm).
    EXPECT_NEAR(s->Rz, 3.9026 * 0.3937007874, 1e-12);
    // The flat width over the thickness: (200 - 28 - 16) / 28, with a 16 mm root radius.
    EXPECT_NEAR(s->bt, 5.571, 0.0005);
    // The k distance is thickness plus root radius, 28 + 16 = 44 mm, converted to inches.
    EXPECT_NEAR(s->K, 44.0 * 0.03937007874015748, 1e-12);
}

// b_t is w/t as the capacity equations read it: the flat width of the longer leg
// (from the k distance to the tip) over the thickness, for every angle row.
TEST(SectionDatabase, AngleWidthThicknessRatioIsTheFlatWidthOverTheThickness)
{
    const CSectionDataV9& db = Shipped().table;
    ASSERT_TRUE(Shipped().loaded);
    struct Case {
        const char* name;
        double bt;
    };
    const Case cases[] = {
        {"L4x4x1/4", 13.5},        // (4 - 0.625) / 0.25, the plate footing's worked stub
        {"L8x8x1/2", 13.74},       // (8 - 1.13) / 0.5
        {"L8x6x1", 6.5},           // the longer leg: (8 - 1.5) / 1
        {"2L4x4x1/4", 13.5},       // double angles and cruciforms take their angle's
        {"2L8x6x1LLBB", 6.5},
        {"2L8x6x1SLBB", 6.5},
        {"4L4x4x1/4", 13.5},
        {"WL10x10x3/4", 9.25 / 0.75}, // welded, sharp corner: (b - t) / t
        {"L200x200x28", 156.0 / 28.0},
        {"2L200x200x28", 156.0 / 28.0},
        {"L35x35x3", 26.0 / 3.0},  // (35 - 3 - 6) / 3
    };
    for (const Case& c : cases) {
        const CSectionV9* s = db.FindByDescription(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        // The tolerance is relative, 0.005 percent of the value, so that ratios of different size
        // are held to the same number of digits.
        EXPECT_NEAR(s->bt, c.bt, 5e-5 * c.bt) << c.name;
    }
    int angles = 0;
    for (const CSectionV9* s : db.GetSectionList()) {
        // These are the angle types, single, double and cruciform, in inch and metric; the other
        // shapes define their ratio differently or not at all.
        if (!s->IsType(2, 3, 5, 6, 7, 8, 9, 24, 25)) continue;
        ++angles;
        // The longer leg governs, and taking the larger of the two keeps this independent of which
        // leg lies back to back.
        const double w = std::max(s->Leg1, s->Leg2) - s->K;
        EXPECT_GT(w, 0.0) << s->Description;
        EXPECT_NEAR(s->bt, w / s->Th, 5e-6 * s->bt + 1e-9) << s->Description;
    }
    // 616 rows in all. Without the count the loop would also pass if the type filter matched
    // nothing.
    EXPECT_EQ(angles, 42 + 30 + 61 + 76 + 61 + 76 + 76 + 97 + 97);
}

// The width a double angle or a cruciform shows the wind spans both outstanding
// legs and the 3/8 in between the angles.
TEST(SectionDatabase, DoubleAngleAndCruciformWindWidthsCountTheGap)
{
    const CSectionDataV9& db = Shipped().table;
    ASSERT_TRUE(Shipped().loaded);
    struct Case {
        const char* name;
        double width;
    };
    // For the pairs the width is twice the outstanding leg plus 0.375: 2 * 6 + 0.375 = 12.375 with
    // the long legs together and 2 * 8 + 0.375 = 16.375 with the short ones. The metric pair has 2
    // * 200 + 9.525 = 409.525 mm, the gap being the same 3/8 in.
    const Case cases[] = {
        {"L8x6x1", 8.0},
        {"2L4x4x1/4", 8.375},
        {"2L8x6x1LLBB", 12.375},
        {"2L8x6x1SLBB", 16.375},
        {"2L8x4x1LLBB", 8.375},
        {"4L4x4x1/4", 8.375},
        {"2L200x200x28", 409.525 * 0.03937007874015748},
    };
    for (const Case& c : cases) {
        const CSectionV9* s = db.FindByDescription(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_NEAR(s->WindWidth, c.width, 1e-9) << c.name;
    }
}

// AVAIL 2 for what a fabricator stocks, 1 for rarer rolled sizes, 0 for the dummies.
TEST(SectionDatabase, AvailabilityCodes)
{
    const CSectionDataV9& db = Shipped().table;
    ASSERT_TRUE(Shipped().loaded);
    struct Case {
        const char* name;
        int avail;
    };
    // Built-up sections carry the code of their angle: L4x4x7/16 is 1 and so is 2L4x4x7/16, and
    // 4L8x8x9/16 follows L8x8x9/16.
    const Case cases[] = {
        {"Dummy - Area = 0.010", 0},
        {"L4x4x1/4", 2},     {"L8x8x1/2", 2},        {"L2x2x3/16", 2},  {"L8x6x1", 2},
        {"L4x4x7/16", 1},    {"L8x8x9/16", 1},       {"L10x10x3/4", 1}, {"L12x12x1", 1},
        {"2L4x4x1/4", 2},    {"2L4x4x7/16", 1},      {"4L8x8x9/16", 1}, {"2L8x6x1SLBB", 2},
        {"WL10x10x3/4", 2},  {"L200x200x28", 2},     {"2L35x35x3", 2},  {"1/4 EHS", 2},
        {"W6x15", 2},        {"W14x873", 1},         {"M5x18.9", 1},    {"HSS20x12x5/8", 2},
    };
    for (const Case& c : cases) {
        const CSectionV9* s = db.FindByDescription(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->AVAIL, c.avail) << c.name;
    }
}

TEST(SectionDatabase, ShapeSpecificColumns)
{
    // The values 11 to 15 sit in the fourteenth to eighteenth reals, whose meaning depends on the
    // shape code. They all differ, so a field read from the wrong column gives a wrong number.
    const std::vector<std::string> reals = {"1", "2", "0", "0", "0", "0", "0", "0", "0",
                                            "0", "0", "0", "0", "11", "12", "13", "14", "15"};
    // The text also holds a line starting with a slash and ends with a blank line; neither may
    // become a row or stop the load.
    const std::string text = std::string(kHeader) + "/ comment\r\n" + Row(1, "C", "E", "CH", reals) + "\r\n" +
                             Row(0, "W", "E", "WF", reals) + "\r\n" + Row(0, "P", "E", "PP", reals) + "\r\n" +
                             Row(0, "R", "E", "RD", reals) + "\r\n" + Row(0, "G", "E", "GY", reals) + "\r\n\r\n";
    CSectionDataV9 db;
    ASSERT_TRUE(db.ParseSectionDatabase(text));
    const CSectionV9* c = db.FindByDescription("C");
    EXPECT_EQ(c->ShapeType, 14);
    EXPECT_DOUBLE_EQ(c->Depth, 11);
    EXPECT_DOUBLE_EQ(c->e0, 15);
    const CSectionV9* w = db.FindByDescription("W");
    EXPECT_DOUBLE_EQ(w->tw, 14);
    // The same column holds 15 in this row as well, but it is read as e0 for a channel and not for
    // a W shape.
    EXPECT_DOUBLE_EQ(w->e0, 0);
    const CSectionV9* p = db.FindByDescription("P");
    EXPECT_DOUBLE_EQ(p->WallTh, 11);
    EXPECT_DOUBLE_EQ(p->OutDia, 12);
    const CSectionV9* r = db.FindByDescription("R");
    EXPECT_DOUBLE_EQ(r->WallTh, 11);
    EXPECT_DOUBLE_EQ(r->Height, 12);
    EXPECT_DOUBLE_EQ(r->Width, 13);
    EXPECT_EQ(r->Family, 0);
    const CSectionV9* g = db.FindByDescription("G");
    EXPECT_DOUBLE_EQ(g->RBS, 11);
    EXPECT_DOUBLE_EQ(g->Dia, 12);
    EXPECT_DOUBLE_EQ(g->Weight, 1);
    // Of the five rows just the channel has a number other than 0.
    EXPECT_EQ(db.SectionsById.size(), 1u);
}

TEST(SectionDatabase, FailuresStopTheLoadAndKeepEarlierRows)
{
    const std::vector<std::string> reals = {"1", "2"};
    const std::string good = Row(10, "A", "E", "SE", reals) + "\r\n";
    struct Case {
        const char* name;
        std::string text;
        // Rows expected to remain, namely those ahead of the line that fails. Header failures come
        // before any row and keep 0.
        std::size_t kept;
    };
    // A repeated description fails even when both numbers are 0, and a repeated number fails even
    // when the descriptions differ, because each is a key for lookups.
    const Case cases[] = {
        {"wrong header", "QUARB SECTION\r\n" + good, 0},
        {"empty", "", 0},
        {"leading line end", "\r\n" + std::string(kHeader) + good, 0},
        {"lower-case code", kHeader + good + Row(11, "B", "E", "se", reals) + "\r\n" + good, 1},
        {"unknown code", kHeader + good + Row(11, "B", "E", "XX", reals) + "\r\n", 1},
        {"metric SU", kHeader + good + Row(11, "B", "M", "SU", reals) + "\r\n", 1},
        {"repeated description, both 0", kHeader + Row(0, "A", "E", "SE", reals) + "\r\n" +
                                            Row(0, "A", "E", "SE", reals) + "\r\n", 1},
        {"repeated number", kHeader + good + Row(10, "B", "E", "SE", reals) + "\r\n", 1},
    };
    for (const Case& c : cases) {
        CSectionDataV9 db;
        EXPECT_FALSE(db.ParseSectionDatabase(c.text)) << c.name;
        EXPECT_EQ(db.Count(), c.kept) << c.name;
        // The list and the index must agree, so a rejected row may not stay behind in one of them.
        EXPECT_EQ(db.SectionsByDescription.size(), c.kept) << c.name;
        EXPECT_EQ(db.FindByDescription("B"), nullptr) << c.name;
    }
}

TEST(SectionDatabase, NumberZeroMayRepeatAndTextNumbersReadAsZero)
{
    // The last row swaps its seven number columns for text and has no line end. It still has to
    // load, with abc read as 0.
    const std::string text = std::string(kHeader) + Row(0, "A", "E", "DM", {}) + "\r\n" +
                             Row(0, "B", "E", "DM", {}) + "\r\n" + "    abc" + Row(0, "C", "E", "DM", {}).substr(7);
    CSectionDataV9 db;
    ASSERT_TRUE(db.ParseSectionDatabase(text));
    EXPECT_EQ(db.Count(), 3u);
    // Rows numbered 0 stay out of this index, which is what lets the number repeat.
    EXPECT_TRUE(db.SectionsById.empty());
    EXPECT_EQ(db.FindById(0), nullptr);
}

TEST(SectionDatabase, MissingOrOversizedResourceFails)
{
    ScopedFakeServices services;
    CSectionDataV9 db;
    // A missing resource fails without a message of its own; the single message counted below
    // belongs to the oversized one.
    HideResource(IDR_SECTION_DATABASE);
    EXPECT_FALSE(db.LoadSectionDatabase());
    // A size equal to the limit already counts as too large.
    SetResourceOverride(IDR_SECTION_DATABASE, std::string(kResourceSizeLimit, 'x'));
    EXPECT_FALSE(db.LoadSectionDatabase());
    // Lifted before the first ASSERT, which would leave the test on failure and keep the override
    // in force for later tests.
    ClearResourceOverrides();
    ASSERT_EQ(services.messages.Texts().size(), 1u);
    EXPECT_EQ(services.messages.Texts()[0], "Error loading file - unexpected file size.");
    // The same object loads in full after two failures, so a failed load leaves nothing that
    // blocks the next one.
    EXPECT_TRUE(db.LoadSectionDatabase());
    EXPECT_EQ(db.Count(), 2163u);
}

TEST(SectionDatabase, FamiliesAndTypes)
{
    EXPECT_EQ(FamilyToSectionType(16), 4);
    EXPECT_EQ(FamilyToSectionType(19), 0);
    EXPECT_EQ(FamilyToSectionType(0), 0);
    EXPECT_EQ(FamilyToSectionType(15), 3);
    for (int family = 1; family <= 18; ++family) {
        // Family 16 is left out because the mapping does not go back: it gives type 4, and type 4
        // gives family 0.
        if (family == 16) continue;
        EXPECT_EQ(SectionTypeToFamily(FamilyToSectionType(family)), family) << family;
    }
    EXPECT_EQ(SectionTypeToFamily(4), 0);
    EXPECT_EQ(SectionTypeToFamily(22), 0);
    CSectionV9 s;
    s.ShapeType = 9;
    EXPECT_TRUE(s.IsType(1, 2, 3, 4, 5, 6, 7, 8, 9));
    // The list differs from the one above in its ninth value alone, so the last argument must be
    // compared too.
    EXPECT_FALSE(s.IsType(1, 2, 3, 4, 5, 6, 7, 8, 10));
    EXPECT_TRUE(s.IsType(7, 8, 9));
    EXPECT_FALSE(s.IsType(7));
}

// The committed catalogue and material table are what the generators make.
// Needs python3; the AISC table is committed in tools/data.
TEST(SectionDatabase, GeneratorsReproduceTheCommittedFiles)
{
    const std::string root = QUARB_SOURCE_DIR;
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not available";
    // system returns a wait status and not the exit code, hence the macros in the next line. Exit
    // code 2 means that the input table is absent and skips the test; any other result but 0 fails
    // it.
    const int sections = std::system(("python3 " + root + "/tools/gen_sections.py --check > /dev/null 2>&1").c_str());
    if (WIFEXITED(sections) && WEXITSTATUS(sections) == 2) GTEST_SKIP() << "AISC shapes table not available";
    EXPECT_EQ(sections, 0);
    EXPECT_EQ(std::system(("python3 " + root + "/tools/gen_materials.py --check > /dev/null 2>&1").c_str()), 0);
}

TEST(SectionDatabase, ApplicationDatabaseLooksUpByDescriptionAndNumber)
{
    ASSERT_TRUE(IsSectionDatabaseLoaded());
    ASSERT_NE(GetSectionDatabase(), nullptr);
    EXPECT_EQ(GetSectionDatabase()->Count(), 2163u);
    ASSERT_NE(FindDatabaseSection("W6x15"), nullptr);
    EXPECT_EQ(FindDatabaseSection("w6x15"), nullptr);  // descriptions match exactly
    EXPECT_EQ(FindDatabaseSectionByID(2000)->Description, "L8x8x1-1/8");
    // The lookup uses the low 16 bits of the number: 2000 + 65536 = 67536 comes down to 2000
    // again.
    EXPECT_EQ(FindDatabaseSectionByID(2000 + 65536)->Description, "L8x8x1-1/8");
    EXPECT_EQ(FindDatabaseSectionByID(0), nullptr);
    EXPECT_EQ(FindDatabaseSectionByID(19999), nullptr);
}
