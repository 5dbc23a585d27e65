/*
 * Checks the limit curve catalogue, from the resource text to the points of single curves. Load
 * takes the lines between a begin and an end marker through ReadSection and turns them into
 * points, each carrying the number of the last curve header above it. The tests compare the
 * embedded data with known values, feed lines straight to Parse, or replace the resource by an
 * override. Point numbers and embedded curve numbers both start at 1.
 */
#include "model/LimitCurves.h"
#include "model/Resources.h"
#include "model/TextFiles.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Hidden and replaced resources last beyond the test that sets them, so they are cleared here
// before another test loads the embedded curves.
class LimitCurvesTest : public ::testing::Test {
protected:
    void TearDown() override { ClearResourceOverrides(); }
};

// GetCurvePoints hands out pointers rather than points. Copying the values into pairs of load and
// displacement lets a whole curve be compared at once, order included.
std::vector<std::pair<double, double>> PointsOf(const CLimitCurves& curves, int curve)
{
    std::vector<const CurvePoint*> points;
    curves.GetCurvePoints(curve, points);
    std::vector<std::pair<double, double>> out;
    for (const CurvePoint* p : points) out.emplace_back(p->load, p->displacement);
    return out;
}

using Points = std::vector<std::pair<double, double>>;

TEST_F(LimitCurvesTest, EmbeddedCatalogueHasSixtyCurvesOfFiveHundredFourPoints)
{
    CLimitCurves curves;
    ASSERT_TRUE(curves.Load());
    EXPECT_EQ(curves.GetErrorText(), "");
    EXPECT_EQ(curves.GetPointCount(), 504);
    EXPECT_EQ(curves.GetCurveCount(), 60);

    std::vector<const CurvePoint*> points;
    for (int curve = 1; curve <= 60; ++curve) {
        // These sizes add up to the point total: 29 curves of 8, one of 5, 29 of 9 and one of 6
        // make 232 + 5 + 261 + 6 = 504.
        const int expected = curve <= 29 ? 8 : curve == 30 ? 5 : curve <= 59 ? 9 : 6;
        ASSERT_EQ(curves.GetCurvePoints(curve, points), expected) << "curve " << curve;
        bool throughOrigin = false;
        // Starts below the lowest permitted displacement of -1.38, so the first point of each
        // curve passes the comparison.
        double previous = -2.0;
        for (const CurvePoint* p : points) {
            EXPECT_EQ(p->curve, curve);
            EXPECT_GE(p->load, -1.0);
            EXPECT_LE(p->load, 1.0);
            EXPECT_GE(p->displacement, -1.38);
            EXPECT_LE(p->displacement, 1.0);
            // Displacement must rise strictly within a curve. Load has no such order: curve 1 goes
            // from -0.1 down to -1.0 and then up to 1.0, and curve 30 begins with two equal loads.
            EXPECT_GT(p->displacement, previous) << "curve " << curve;
            previous = p->displacement;
            if (p->load == 0.0 && p->displacement == 0.0) throughOrigin = true;
        }
        EXPECT_TRUE(throughOrigin) << "curve " << curve;
    }
}

TEST_F(LimitCurvesTest, EmbeddedCatalogueHoldsTheKnownCurves)
{
    CLimitCurves curves;
    ASSERT_TRUE(curves.Load());
    StringList raw;
    // Reads the whole resource, including the title and the column line above the begin marker,
    // which never reach Parse. The fifth line is the first point of curve 1 and reappears below as
    // -0.1 and -1.0.
    ASSERT_TRUE(LoadResourceLines(IDR_LIMIT_CURVES, raw));
    ASSERT_GE(raw.size(), 5u);
    EXPECT_EQ(raw[0], "Quarb Limit Curve Data");
    EXPECT_EQ(raw[1], "//Load,Displacement");
    EXPECT_EQ(raw[2], "BEGIN SECTION - Limit Curve Data");
    EXPECT_EQ(raw[3], "Curve 1");
    EXPECT_EQ(raw[4], "-0.100,-1.000");

    EXPECT_EQ(PointsOf(curves, 1), (Points{{-0.1, -1.0}, {-0.11, -0.93}, {-0.2, -0.37}, {-0.5, -0.13},
                                           {-1.0, -0.05}, {0.0, 0.0}, {1.0, 0.05}, {1.0, 1.0}}));
    EXPECT_EQ(PointsOf(curves, 30), (Points{{-1.0, -1.08}, {-1.0, -0.05}, {0.0, 0.0}, {1.0, 0.05}, {1.0, 1.0}}));
    EXPECT_EQ(PointsOf(curves, 60),
              (Points{{-1.0, -1.38}, {-1.0, -0.35}, {-0.6, -0.08}, {0.0, 0.0}, {1.0, 0.05}, {1.0, 1.0}}));
}

TEST_F(LimitCurvesTest, UnknownCurveGivesAnEmptyList)
{
    CLimitCurves curves;
    ASSERT_TRUE(curves.Load());
    // The list starts with one entry so that an empty result proves it was cleared. Numbers 0 and
    // 61 lie just outside the embedded range.
    std::vector<const CurvePoint*> points{nullptr};
    EXPECT_EQ(curves.GetCurvePoints(0, points), 0);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(curves.GetCurvePoints(61, points), 0);
    EXPECT_TRUE(points.empty());
}

TEST_F(LimitCurvesTest, HeaderNumberIsReadFromTheSeventhCharacter)
{
    // Reading starts at a fixed position, not after the word. In "Curve12" the seventh character
    // is the 2, so the 1 is lost, while a second blank in "Curve  12" does no harm. Headers with
    // no digits give 0. Only the low 16 bits are kept: 70000 - 65536 = 4464.
    const struct {
        const char* header;
        int curve;
    } cases[] = {
        {"Curve 12", 12}, {"Curve  12", 12}, {"curve 7", 7}, {"CURVE 7", 7},
        {"Curve12", 2},   {"Curve", 0},      {"Curve ", 0},  {"Curve 70000", 4464},
    };
    for (const auto& c : cases) {
        CLimitCurves curves;
        curves.Parse({c.header, "0.5,0.25"});
        ASSERT_EQ(curves.GetPointCount(), 1) << c.header;
        EXPECT_EQ(curves.GetPoint(1)->curve, c.curve) << c.header;
        EXPECT_EQ(curves.GetPoint(1)->load, 0.5);
        EXPECT_EQ(curves.GetPoint(1)->displacement, 0.25);
    }
}

TEST_F(LimitCurvesTest, MalformedPointLinesReadAsZeros)
{
    CLimitCurves curves;
    // No line is rejected: a lacking or unreadable number becomes 0, and a third field is ignored.
    // Each line still adds a point, so the count stays equal to the number of lines.
    curves.Parse({"-0.3", "abc,def", ",0.7", "0.1,0.2,9"});
    ASSERT_EQ(curves.GetPointCount(), 4);
    EXPECT_EQ(curves.GetPoint(1)->curve, 0); // before any header
    EXPECT_EQ(curves.GetPoint(1)->load, -0.3);
    EXPECT_EQ(curves.GetPoint(1)->displacement, 0.0);
    EXPECT_EQ(curves.GetPoint(2)->load, 0.0);
    EXPECT_EQ(curves.GetPoint(2)->displacement, 0.0);
    EXPECT_EQ(curves.GetPoint(3)->load, 0.0);
    EXPECT_EQ(curves.GetPoint(3)->displacement, 0.7);
    EXPECT_EQ(curves.GetPoint(4)->displacement, 0.2);
    // Parsing appends to what is held.
    curves.Parse({"Curve 2", "1,1"});
    EXPECT_EQ(curves.GetPointCount(), 5);
}

TEST_F(LimitCurvesTest, SectionRunsFromTheBeginLineToTheFirstEndLine)
{
    // The begin marker is found in any letter case, and what stands above it, such as 9,9, is
    // skipped. The end marker needs only to start the line, so "END SECTIONS and more" closes the
    // section and curve 2 is not read.
    SetResourceOverride(IDR_LIMIT_CURVES, "Title\r\n9,9\r\nbegin section - LIMIT CURVE DATA\r\ncurve 1\r\n"
                                          "-1,-0.5\r\n0,0\r\nEND SECTIONS and more\r\nCurve 2\r\n1,1\r\n");
    StringList lines;
    CLimitCurves curves;
    ASSERT_TRUE(curves.ReadSection(lines));
    // Both marker lines are left out, while the curve header is kept because Parse needs it to
    // number the points.
    EXPECT_EQ(lines, (StringList{"curve 1", "-1,-0.5", "0,0"}));
    ASSERT_TRUE(curves.Load());
    EXPECT_EQ(curves.GetPointCount(), 2);
    EXPECT_EQ(curves.GetCurveCount(), 1);
}

TEST_F(LimitCurvesTest, LowerCaseEndLineDoesNotEndTheSection)
{
    // Unlike the begin marker, the end marker minds letter case. The section then runs to the end
    // of the text, which is not an error.
    SetResourceOverride(IDR_LIMIT_CURVES, "BEGIN SECTION - Limit Curve Data\r\nCurve 3\r\n1,1\r\nend section\r\n");
    CLimitCurves curves;
    ASSERT_TRUE(curves.Load());
    // "end section" is read as a point line of zeros.
    EXPECT_EQ(curves.GetPointCount(), 2);
}

TEST_F(LimitCurvesTest, MissingOrEmptyResourceFailsWithErrorText)
{
    for (bool hide : {true, false}) {
        if (hide)
            HideResource(IDR_LIMIT_CURVES);
        else
            SetResourceOverride(IDR_LIMIT_CURVES, "");
        CLimitCurves curves;
        EXPECT_FALSE(curves.Load());
        EXPECT_EQ(curves.GetErrorText(), "Unexpected error reading resource strings");
        EXPECT_EQ(curves.GetPointCount(), 0);
        EXPECT_EQ(curves.GetCurveCount(), 0);
    }
}

TEST_F(LimitCurvesTest, OversizedResourceFailsWithSizeMessage)
{
    // Must exist before Load so that the size message is collected here.
    ScopedFakeServices services;
    // The begin line is valid, so the size alone causes the failure. The specific reason goes to
    // the message service, while the error text stays the general one.
    SetResourceOverride(IDR_LIMIT_CURVES, "BEGIN SECTION - Limit Curve Data\r\n" + std::string(1024000, '1'));
    CLimitCurves curves;
    EXPECT_FALSE(curves.Load());
    EXPECT_EQ(curves.GetErrorText(), "Unexpected error reading resource strings");
    EXPECT_EQ(services.messages.Texts(), (std::vector<std::string>{"Error loading file - unexpected file size."}));
}

TEST_F(LimitCurvesTest, SectionWithoutPointsLeavesTheCurveCountAtZero)
{
    // Load fails only when the text cannot be read, not when it yields nothing. A header without
    // points adds no curve, so callers who need data must check the counts as well.
    for (const char* text : {"no begin line\r\n", "BEGIN SECTION - Limit Curve Data\r\nCurve 5\r\nEND SECTION\r\n"}) {
        SetResourceOverride(IDR_LIMIT_CURVES, text);
        CLimitCurves curves;
        EXPECT_TRUE(curves.Load()) << text;
        EXPECT_EQ(curves.GetPointCount(), 0);
        EXPECT_EQ(curves.GetCurveCount(), 0);
        EXPECT_EQ(curves.GetErrorText(), "");
    }
}

TEST_F(LimitCurvesTest, ClearEmptiesTheCatalogue)
{
    CLimitCurves curves;
    ASSERT_TRUE(curves.Load());
    // A successful load leaves the error text empty, so one is set by hand to show that Clear
    // resets it too.
    curves.SetErrorText("x");
    curves.Clear();
    EXPECT_EQ(curves.GetPointCount(), 0);
    EXPECT_EQ(curves.GetCurveCount(), 0);
    EXPECT_EQ(curves.GetErrorText(), "");
    // A point number beyond the count gives null, here with nothing held.
    EXPECT_EQ(curves.GetPoint(1), nullptr);
}

} // namespace
