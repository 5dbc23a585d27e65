// The conductor clearance envelope: the insulator's points, the swing positions
// of an I-string, the V-string's hanging point, the conductor runs along the
// line, and the envelope as the main view's last plot builder.

#include "ViewTestModel.h"

#include "model/Config.h"
#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "view/ClearanceEnvelope.h"
#include "view/MainViewState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kRad = 0.0174532925199;

// Joint 1 at (0, 10, 100) ft and joint 2 at (0, 20, 100) ft; a bare I-string
// with one conductor, the sample's I-string with a ring, V-strings with an
// angle of 60, an empty angle and a negative one.
const StringList kModel = {
    "General Info = T; SType = Standard; Stress = ASCE10;",
    "Analysis = Truss;",
    "Load Case = LC1; Angle = 0; Vel = 0;",
    "Insulator = BARE",
    "  Insulator IsIString = 1",
    "  Insulator Height = 5",
    "  Insulator Sub = 1.0, 0, 0",
    "Insulator = I-138",
    "  Insulator IsIString = 1",
    "  Insulator Height = 6.5",
    "  Insulator Sub = 1.108, 0, 0",
    "  Insulator Grading Ring = 0, -0.6, 0.5, 0, 0.6, 0.5",
    "Insulator = V-60",
    "  Insulator IsIString = 0",
    "  Insulator VString Angle = 60",
    "  Insulator Height = 3.2",
    "  Insulator Sub = 1.108, -0.75, 0",
    "  Insulator Sub = 1.108, 0.75, 0",
    "  Insulator Grading Ring = -0.5, -0.9, 0, 0.5, -0.9, 0",
    "Insulator = V-EMPTY",
    "  Insulator IsIString = 0",
    "  Insulator VString Angle = ",
    "  Insulator Height = 3",
    "  Insulator Sub = 1.0, 0, 0",
    "Insulator = V-NEG",
    "  Insulator IsIString = 0",
    "  Insulator VString Angle = -10",
    "  Insulator Height = 3",
    "  Insulator Sub = 1.0, 0, 0",
    "Body = B1;",
    "Joint = 1; ICD = 4; X = 0; Y = 10; Z = 100;",
    "Joint = 2; ICD = 4; X = 0; Y = 20; Z = 100;",
    "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 0;",
    "Component Configuration = C1; Body = B1;",
};

struct EnvelopeModel : ViewModel {
    CConfig* config = nullptr;

    EnvelopeModel()
    {
        EXPECT_TRUE(Load(kModel));
        view.UpdatePlotData();
        config = view.GetCurrentConfig();
        EXPECT_NE(config, nullptr);
    }
};

CConductorClearancePlotInfo_V9 Entry(const std::string& insulator, int joint1 = 1, int joint2 = 0)
{
    CConductorClearancePlotInfo_V9 entry;
    entry.InsulatorName = insulator;
    entry.Joint1 = joint1;
    entry.Joint2 = joint2;
    return entry;
}

// Lends a fixed list, or nothing while hidden.
struct Lender : IClearanceSource {
    std::vector<const CConductorClearancePlotInfo_V9*> entries;
    bool visible = true;
    bool GetClearanceList(std::vector<const CConductorClearancePlotInfo_V9*>& out) const override
    {
        if (!visible) return false;
        out.insert(out.end(), entries.begin(), entries.end());
        return true;
    }
};

int RedLines(const C2DPlot& plot)
{
    int n = 0;
    for (const auto& item : plot.Items())
        if (auto* line = dynamic_cast<const C3DLine*>(item.get()); line && line->colour == 255 && !line->member) ++n;
    return n;
}

} // namespace

TEST(ClearanceEnvelope, InsulatorPointsHangFromTheAttachmentInTheirOrder)
{
    EnvelopeModel t;
    std::vector<CCInsulatorPoint> points;
    GetInsulatorClearancePoints(&t.model, "I-138", points, false);
    // The string ends at the ring (0.5 in above the conductor at -78 in).
    struct Expected {
        double x, y, z, d;
        int conductor, excluded, connect;
    };
    const Expected expected[] = {
        {0, 0, 0, 0, 0, 1, 0},         {0, 0, -77.5, 0, 0, 1, 1},  {0, 0, -78, 1.108, 1, 0, 0},
        {0, -0.6, -77.5, 0, 0, 0, 0}, {0, 0.6, -77.5, 0, 0, 0, 1},
    };
    ASSERT_EQ(points.size(), std::size(expected));
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(points[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(points[i].y, expected[i].y);
        EXPECT_DOUBLE_EQ(points[i].z, expected[i].z);
        EXPECT_DOUBLE_EQ(points[i].diameter, expected[i].d);
        EXPECT_EQ(points[i].conductor, expected[i].conductor);
        EXPECT_EQ(points[i].excluded, expected[i].excluded);
        EXPECT_EQ(points[i].connect, expected[i].connect);
    }
    // Without the attachment only the conductor and the ring; nothing for an
    // unknown name or without a model.
    points.clear();
    GetInsulatorClearancePoints(&t.model, "I-138", points, true);
    EXPECT_EQ(points.size(), 3u);
    points.clear();
    GetInsulatorClearancePoints(&t.model, "NONE", points, false);
    GetInsulatorClearancePoints(nullptr, "I-138", points, false);
    EXPECT_TRUE(points.empty());
}

TEST(ClearanceEnvelope, SwingStepsGiveTheirNumberOfPositions)
{
    EnvelopeModel t;
    // BARE has three points (attachment, string end, conductor); without a run
    // each swing position adds exactly those three.
    struct Case {
        int steps;
        double min, max;
        std::size_t positions;
    };
    const Case cases[] = {
        {0, -30, 30, 2},  {-5, -30, 30, 2}, {1, -30, 30, 2},  {10, -30, 30, 11}, {40, -30, 30, 41},
        {41, -30, 30, 41}, {1000, -30, 30, 41}, {10, 20, 20, 1}, {3, 30, -30, 4}, {7, -45, 10, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps " << c.min << " to " << c.max);
        CConductorClearancePlotInfo_V9 entry = Entry("BARE");
        entry.SwingSteps = c.steps;
        entry.SwingMin = c.min;
        entry.SwingMax = c.max;
        entry.RangeMin = entry.RangeMax = 0;
        CClearanceEnvelope envelope;
        envelope.AddIString(*t.config, entry);
        EXPECT_EQ(envelope.Points().size(), 3 * c.positions);
        EXPECT_EQ(envelope.Lines().size(), c.positions);  // the string, once per position
        // The first and last positions are the extremes: the conductor at -Y
        // for the larger angle.
        const double hi = std::max(c.min, c.max) * kRad, lo = std::min(c.min, c.max) * kRad;
        const CCInsulatorPoint& first = envelope.Points()[2];
        const CCInsulatorPoint& last = envelope.Points().back();
        EXPECT_NEAR(first.y, 120.0 - 60.0 * std::sin(lo), 1e-9);
        EXPECT_NEAR(last.y, 120.0 - 60.0 * std::sin(hi), 1e-9);
        EXPECT_NEAR(last.z, 1200.0 - 60.0 * std::cos(hi), 1e-9);
    }
}

TEST(ClearanceEnvelope, ExchangedSwingLimitsGiveTheSameEnvelope)
{
    EnvelopeModel t;
    CConductorClearancePlotInfo_V9 a = Entry("I-138");
    a.SwingMin = -20;
    a.SwingMax = 35;
    a.SwingSteps = 7;
    CConductorClearancePlotInfo_V9 b = a;
    std::swap(b.SwingMin, b.SwingMax);
    CClearanceEnvelope ea, eb;
    ea.AddIString(*t.config, a);
    eb.AddIString(*t.config, b);
    ASSERT_EQ(ea.Lines().size(), eb.Lines().size());
    ASSERT_EQ(ea.Points().size(), eb.Points().size());
    for (std::size_t i = 0; i < ea.Lines().size(); ++i) {
        EXPECT_EQ(ea.Lines()[i].y1, eb.Lines()[i].y1);
        EXPECT_EQ(ea.Lines()[i].z2, eb.Lines()[i].z2);
    }
    for (std::size_t i = 0; i < ea.Points().size(); ++i) EXPECT_EQ(ea.Points()[i].y, eb.Points()[i].y);
}

TEST(ClearanceEnvelope, ConductorRunSegmentsAndPoints)
{
    struct Case {
        double lo, hi, step;
        std::size_t segments;
        double lastX;  // offset of the last point
    };
    const Case cases[] = {
        {-240, 240, 6, 80, 240},    // the defaults
        {0, 10, 0.25, 10, 10},      // a step below 1 inch is 1 inch
        {0, 10, 0, 10, 10},         {0, 10, -3, 10, 10},
        {0, 10, 3, 4, 10},          // the last segment is cut at the end
        {-5000, 5000, 100, 20, 1000},  // the range is held to 1000 inches either way
        {10, 10, 1, 0, 0},          // a start not below the end runs nothing
        {20, -20, 1, 0, 0},
    };
    CCInsulatorPoint c;
    c.x = 12;
    c.y = 24;
    c.z = 600;
    c.diameter = 1.5;
    c.conductor = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.lo << " to " << k.hi << " by " << k.step);
        CConductorClearancePlotInfo_V9 entry;
        entry.RangeMin = k.lo;
        entry.RangeMax = k.hi;
        entry.RangeStep = k.step;
        CClearanceEnvelope envelope;
        envelope.AddConductorRun(c, 12, entry);
        EXPECT_EQ(envelope.Lines().size(), k.segments);
        EXPECT_EQ(envelope.Points().size(), k.segments ? k.segments + 1 : 0);
        if (!k.segments) continue;
        EXPECT_DOUBLE_EQ(envelope.Points().back().x, 12 + k.lastX);
        EXPECT_EQ(envelope.Points().back().diameter, 1.5);
        EXPECT_EQ(envelope.Points().back().conductor, 1);
        // Consecutive segments meet.
        for (std::size_t i = 1; i < envelope.Lines().size(); ++i)
            EXPECT_DOUBLE_EQ(envelope.Lines()[i].x1, envelope.Lines()[i - 1].x2);
    }
}

TEST(ClearanceEnvelope, ConductorRunTurnsWithTheLineAngleAndDropsByEachSidesSlope)
{
    CCInsulatorPoint c;
    c.x = 100;
    c.y = 50;
    c.z = 1000;
    CConductorClearancePlotInfo_V9 entry;
    entry.LineAngle = 20;
    entry.DepartureAngle = 5;
    entry.RangeMin = -120;
    entry.RangeMax = 60;
    entry.RangeStep = 60;
    CClearanceEnvelope envelope;
    // The line turns at X0 = 100 + 30: the point at offset 0 lies 30 in on the X < 0 side.
    envelope.AddConductorRun(c, 130, entry);
    const double turn = std::tan(15 * kRad);
    ASSERT_EQ(envelope.Points().size(), 4u);
    const double offsets[] = {-120, -60, 0, 60};
    for (int i = 0; i < 4; ++i) {
        const double dx = 100 + offsets[i] - 130;
        const CCInsulatorPoint& p = envelope.Points()[static_cast<std::size_t>(i)];
        EXPECT_DOUBLE_EQ(p.x, 100 + offsets[i]);
        EXPECT_NEAR(p.y, 50 - std::fabs(dx) * turn, 1e-9) << i;
        EXPECT_NEAR(p.z, 1000 + dx * std::tan((dx < 0 ? 25 : 15) * kRad), 1e-9) << i;
    }
}

TEST(ClearanceEnvelope, DefaultEntryWithFortyStepsGivesFortyOneTimesEightyRunSegments)
{
    EnvelopeModel t;
    CConductorClearancePlotInfo_V9 entry = Entry("I-138");
    entry.SwingSteps = 40;
    CClearanceEnvelope envelope;
    envelope.AddIString(*t.config, entry);
    // Per position: the string, the ring and 80 run segments.
    EXPECT_EQ(envelope.Lines().size(), 41u * (2 + 80));
    EXPECT_EQ(envelope.Points().size(), 41u * (5 + 81));
}

TEST(ClearanceEnvelope, VStringHangsBelowJointTwoAtItsAngle)
{
    EnvelopeModel t;
    struct Case {
        const char* insulator;
        double angle;  // degrees the legs hang at
        double h;      // inches
    };
    const Case cases[] = {{"V-60", 60, 38.4}, {"V-EMPTY", 45, 36}, {"V-NEG", 45, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.insulator);
        CConductorClearancePlotInfo_V9 entry = Entry(c.insulator, 1, 2);
        entry.RangeMin = entry.RangeMax = 0;
        CClearanceEnvelope envelope;
        envelope.AddVString(*t.config, entry);
        ASSERT_GE(envelope.Lines().size(), 2u);
        const double ax = 0, ay = 240 - c.h * std::tan(c.angle * 3.14159265359 / 180), az = 1200 - c.h;
        // Joint 2 to the apex, then joint 1 to the apex.
        const DoubleLine3D& l2 = envelope.Lines()[0];
        const DoubleLine3D& l1 = envelope.Lines()[1];
        EXPECT_DOUBLE_EQ(l2.y1, 240);
        EXPECT_DOUBLE_EQ(l1.y1, 120);
        for (const DoubleLine3D* l : {&l1, &l2}) {
            EXPECT_NEAR(l->x2, ax, 1e-9);
            EXPECT_NEAR(l->y2, ay, 1e-9);
            EXPECT_NEAR(l->z2, az, 1e-9);
        }
        // The conductors hang at the apex plus their offsets from the lower end.
        ASSERT_FALSE(envelope.Points().empty());
        const CCInsulatorPoint& sub = envelope.Points()[0];
        EXPECT_EQ(sub.conductor, 1);
        EXPECT_NEAR(sub.z, az, 1e-9);
    }
    // V-60: two conductors and a ring segment at the apex; no attachment points.
    CConductorClearancePlotInfo_V9 entry = Entry("V-60", 1, 2);
    CClearanceEnvelope envelope;
    envelope.AddVString(*t.config, entry);
    EXPECT_EQ(envelope.Lines().size(), 2u + 1u + 2u * 80u);
    EXPECT_EQ(envelope.Points().size(), 4u + 2u * 81u);
    const double ay = 240 - 38.4 * std::tan(60 * kRad);
    EXPECT_NEAR(envelope.Points()[0].y, ay - 0.75, 1e-9);
    EXPECT_NEAR(envelope.Points()[1].y, ay + 0.75, 1e-9);
}

TEST(ClearanceEnvelope, EntriesWithoutTheirJointsOrInsulatorAddNothingAndTheOthersStillDo)
{
    EnvelopeModel t;
    CConductorClearancePlotInfo_V9 good = Entry("BARE");
    good.RangeMin = good.RangeMax = 0;
    good.SwingSteps = 0;
    const CConductorClearancePlotInfo_V9 entries[] = {
        Entry("BARE", 99), Entry("BARE", 0), Entry("BARE", -4), Entry("BARE", 70000), Entry("MISSING"),
        Entry("V-60", 1, 0), Entry("V-60", 99, 2), Entry("V-60", 1, 99),
    };
    std::vector<const CConductorClearancePlotInfo_V9*> list{&good};
    for (const auto& e : entries) list.push_back(&e);
    CClearanceEnvelope envelope;
    envelope.Build(*t.config, list);
    EXPECT_EQ(envelope.Points().size(), 6u);
    EXPECT_EQ(envelope.Lines().size(), 2u);
}

TEST(ClearanceEnvelope, MainViewDrawsTheEnvelopeRedWhileTheToolLendsItsEntries)
{
    EnvelopeModel t;
    CConductorClearancePlotInfo_V9 entry = Entry("I-138");
    Lender tool;
    tool.entries = {&entry};
    t.view.SetClearanceSource(&tool);

    // An update sets the refresh flag; the rebuild draws every line red.
    EXPECT_TRUE(t.view.HandleEvent(1001, 0));
    EXPECT_EQ(t.view.ClearanceRefresh, 0);
    const std::size_t lines = t.view.ClearanceLines().size();
    EXPECT_EQ(lines, 11u * (2 + 80));
    EXPECT_EQ(RedLines(t.plot), static_cast<int>(lines));
    EXPECT_EQ(t.view.ClearancePoints().size(), 11u * (5 + 81));
    // The Details pane's clearance modes measure the same points.
    ASSERT_EQ(t.view.Details().DetailsClearancePoints.size(), t.view.ClearancePoints().size());
    EXPECT_EQ(t.view.Details().DetailsClearancePoints[2].z, t.view.ClearancePoints()[2].z);
    EXPECT_EQ(t.view.Details().DetailsClearancePoints[2].diameter, 1.108);
    EXPECT_EQ(t.view.Details().DetailsClearancePoints[0].excluded, 1);

    // Other rebuilds draw the stored lines again without asking.
    tool.visible = false;
    t.view.UpdatePlotData();
    EXPECT_EQ(RedLines(t.plot), static_cast<int>(lines));
    // The next update finds the tool hidden: nothing is left.
    t.view.HandleEvent(1001, 0);
    EXPECT_EQ(RedLines(t.plot), 0);
    EXPECT_TRUE(t.view.ClearancePoints().empty());
    EXPECT_TRUE(t.view.Details().DetailsClearancePoints.empty());

    // Shown again, then a full reset empties both lists.
    tool.visible = true;
    t.view.HandleEvent(1001, 0);
    EXPECT_GT(RedLines(t.plot), 0);
    t.view.ResetAll();
    EXPECT_TRUE(t.view.ClearanceLines().empty());
    EXPECT_TRUE(t.view.ClearancePoints().empty());
    t.view.SetClearanceSource(nullptr);
    t.view.HandleEvent(1001, 0);
    EXPECT_EQ(RedLines(t.plot), 0);
}
