#include "CapacityFixtures.h"

#include "model/Bolt.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

using namespace capacity_test;

namespace {

struct TensionCase {
    const char* name;
    CSectionV9 (*section)();
    double fy;
    std::uint16_t stress;
    double groupBoltDiameter; // 0 = take the default
    double defaultBoltDiameter;
    int oleg;
    int pt;
    double holesGiven;
    bool welded;
    // expected
    double holeDiameter, holes, holeThickness, netArea, ft, capacity;
};

// Catalogue rows: L3x3x1/4 (A 1.44, t 0.25), L4x4x1/4 (A 1.93, t 0.25), L6x4x3/8 (SU, A 3.61, legs 6 and 4,
// t 0.375), 2L4x4x1/4 (A 3.86, t 0.25), W8x31 (A 9.13, tf 0.435, tw 0.285, no TH), 4L6x6x1/2 (A 23.08,
// t 0.5). Without a bolt record the hole is bolt + 1/8 (every TH here is below 3/4).
// D = hole x holes x hole thickness.
const TensionCase kCases[] = {
    // 5/8 default bolt: hole 0.75; LEG1 4 -> 2 holes; D = 0.75 x 2 x 0.25 = 0.375;
    // net = min(1.93 - 0.375, 0.85 x 1.93 = 1.6405) = 1.555; T = 36 x 1.555 = 55.98.
    {"QVR1 single angle, default bolt", [] { return Catalogued("L4x4x1/4"); }, 36, 0, 0, 0.625, 0, 0, 0, false,
     0.75, 2, 0.25, 1.555, 36, 55.98},
    // 1/2 bolt: hole 0.625; LEG1 3 -> 1 hole; 1.44 - 0.15625 = 1.28375 > 0.85 x 1.44 = 1.224; T = 44.064.
    {"QVR1 net area capped at 85 percent", [] { return Catalogued("L3x3x1/4"); }, 36, 0, 0.5, 0.625, 0, 0, 0, false,
     0.625, 1, 0.25, 1.224, 36, 44.064},
    // 3/4 bolt: hole 0.875; LEG1 6 -> 3 holes; D = 0.875 x 3 x 0.375 = 0.984375.
    // OLEG 2 without PT: A' = 3.61 - (6 - 4) x 0.375 = 2.86; net = 1.875625; T = 67.5225.
    {"QVR1 long leg outstanding", [] { return Catalogued("L6x4x3/8"); }, 36, 0, 0.75, 0, 2, 0, 0, false, 0.875, 3,
     0.375, 1.875625, 36, 67.5225},
    // PT, OLEG 1: A' = 3.61 - (4 - 0.375)/2 x 0.375 = 2.9303125; net = 1.9459375; T = 70.05375.
    {"QVR1 primary tension, short leg outstanding", [] { return Catalogued("L6x4x3/8"); }, 36, 0, 0.75, 0, 1, 1, 0,
     false, 0.875, 3, 0.375, 1.9459375, 36, 70.05375},
    // PT, OLEG 2: A' = 3.61 - (6 - 0.375)/2 x 0.375 = 2.5553125; net = 1.5709375; T = 56.55375.
    {"QVR1 primary tension, long leg outstanding", [] { return Catalogued("L6x4x3/8"); }, 36, 0, 0.75, 0, 2, 1, 0,
     false, 0.875, 3, 0.375, 1.5709375, 36, 56.55375},
    // ASCE10, OLEG 1: no area reduction, no 85 % cap: net = 1.93 - 0.375 = 1.555; Ft = 0.9 x 36 = 32.4;
    // T = 50.382.
    {"ASCE10 outstanding leg on a single angle", [] { return Catalogued("L4x4x1/4"); }, 36, 2, 0.625, 0, 1, 0, 0,
     false, 0.75, 2, 0.25, 1.555, 32.4, 50.382},
    // ASCE10, OLEG 2 on SU: A' = 2.86; net = 1.875625; Ft = 32.4; T = 60.77025.
    {"ASCE10 long leg outstanding on SU", [] { return Catalogued("L6x4x3/8"); }, 36, 2, 0.75, 0, 2, 0, 0, false,
     0.875, 3, 0.375, 1.875625, 32.4, 60.77025},
    // ASCE10, OLEG 0: Ft = Fy; net 1.555; T = 55.98.
    {"ASCE10 both legs bolted", [] { return Catalogued("L4x4x1/4"); }, 36, 2, 0.625, 0, 0, 0, 0, false, 0.75, 2,
     0.25, 1.555, 36, 55.98},
    // ASCE10, HOLES 1.5 given: net = 1.93 - 0.75 x 1.5 x 0.25 = 1.64875; T = 59.355.
    {"ASCE10 holes given", [] { return Catalogued("L4x4x1/4"); }, 36, 2, 0.625, 0, 0, 0, 1.5, false, 0.75, 1.5, 0.25,
     1.64875, 36, 59.355},
    // Double angle, LEG1 4 -> 4 holes; D = 0.75 x 4 x 0.25 = 0.75; net = min(3.11, 3.281) = 3.11; T = 111.96.
    {"QVR1 double angle", [] { return Catalogued("2L4x4x1/4"); }, 36, 0, 0.625, 0, 0, 0, 0, false, 0.75, 4, 0.25,
     3.11, 36, 111.96},
    // W shape: 3 holes of 0.875 in max(tf, tw) = 0.435: D = 1.141875; net = min(7.988125, 7.7605) = 7.7605;
    // T = 50 x 7.7605 = 388.025.
    {"QVR1 W shape", [] { return Catalogued("W8x31"); }, 50, 0, 0.75, 0, 0, 0, 0, false, 0.875, 3, 0.435, 7.7605, 50,
     388.025},
    // Four-angle cruciform: 8 holes of 1.0 in 0.5: D = 4.0; net = min(19.08, 19.618) = 19.08; T = 954.
    {"QVR1 four-angle", [] { return Catalogued("4L6x6x1/2"); }, 50, 0, 0.875, 0, 0, 0, 0, false, 1.0, 8, 0.5, 19.08,
     50, 954.0},
    // Welded: no hole and no holes even with a 3/4 default bolt; net = min(1.93, 1.6405) = 1.6405; T = 59.058.
    {"QVR1 welded", [] { return Catalogued("L4x4x1/4"); }, 36, 0, -1.0, 0.75, 0, 0, 0, true, 0.0, 0, 0.25, 1.6405,
     36, 59.058},
};

void PrintTo(const TensionCase& c, std::ostream* os) { *os << c.name; }

class TensionTable : public ::testing::TestWithParam<TensionCase> {};

TEST_P(TensionTable, MatchesHandCalculation)
{
    const TensionCase& c = GetParam();
    GroupUnderTest t(c.section(), Steel(c.fy));
    t.group.BoltDiameter = c.groupBoltDiameter;
    if (c.welded) t.group.Bolt = "WELD";
    t.group.OLeg = c.oleg;
    t.group.PT = c.pt;
    t.group.Holes = c.holesGiven;
    t.capacity.CalculateTension(static_cast<StressMethodCode>(c.stress), c.defaultBoltDiameter);
    ExpectClose(c.welded ? -1.0 : (c.groupBoltDiameter != 0 ? c.groupBoltDiameter : c.defaultBoltDiameter),
                t.capacity.BoltDiameter, "bolt diameter");
    ExpectClose(c.holeDiameter, t.capacity.HoleDiameter, "hole diameter");
    ExpectClose(c.holes, t.capacity.Holes, "holes");
    ExpectClose(c.holeThickness, t.capacity.HoleThickness, "hole thickness");
    ExpectClose(c.netArea, t.capacity.NetArea, "net area");
    ExpectClose(c.ft, t.capacity.Ft, "Ft");
    ExpectClose(c.capacity, t.capacity.TensionCapacity, "tension capacity");
    EXPECT_EQ(t.capacity.OutstandingLeg, c.oleg);
    EXPECT_EQ(t.capacity.PrimaryTension, c.pt);
    EXPECT_EQ(t.capacity.TensionStatus, CAPACITY_OK);
    EXPECT_EQ(t.group.LimitTensionCapacity, t.capacity.TensionCapacity);
}

INSTANTIATE_TEST_SUITE_P(Capacity, TensionTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TensionCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

CSectionV9 Angle(double leg1, double th)
{
    CSectionV9 s;
    s.ShapeType = SHAPE_SINGLE_EQUAL;
    s.Area = 10.0;
    s.Leg1 = leg1;
    s.Leg2 = leg1;
    s.Th = th;
    return s;
}

TEST(CapacityTension, HoleAllowanceByBoltRecordAndThickness)
{
    struct HoleCase {
        double th;
        int record; // 0 none, 1 drilled, 2 punched, 3 neither (automatic)
        double hole;
    };
    // 3/4 bolt: 1/16 allowance (0.8125) for drilled holes or TH >= 0.75 without a choice, else 1/8 (0.875).
    const HoleCase cases[] = {{0.75, 0, 0.8125}, {0.5, 0, 0.875},  {0.5, 1, 0.8125},
                              {0.75, 2, 0.875},  {0.75, 3, 0.8125}, {0.74, 3, 0.875}};
    for (const HoleCase& c : cases) {
        GroupUnderTest t(Angle(4, c.th), Steel(36));
        CBolt bolt;
        bolt.Drilled = c.record == 1;
        bolt.Punched = c.record == 2;
        if (c.record) t.group.BoltRecord = &bolt;
        t.group.BoltDiameter = 0.75;
        t.capacity.CalculateTension(StressMethodCode::QVR1, 0.0);
        ExpectClose(c.hole, t.capacity.HoleDiameter, "TH " + std::to_string(c.th) + " record " +
                                                         std::to_string(c.record));
    }
}

TEST(CapacityTension, DefaultHolesByShapeAndLeg)
{
    struct HolesCase {
        int shape;
        double leg1;
        double holes;
    };
    const HolesCase cases[] = {
        {SHAPE_SINGLE_EQUAL, 3.0, 1},   {SHAPE_SINGLE_UNEQUAL, 3.5, 2}, {SHAPE_WELDED_ANGLE, 5.99, 2},
        {SHAPE_METRIC_SINGLE, 6.0, 3},  {SHAPE_DOUBLE_EQUAL, 3.0, 2},   {SHAPE_DOUBLE_LONG, 4.0, 4},
        {SHAPE_METRIC_DOUBLE, 6.0, 6},  {SHAPE_CRUCIFORM, 6.0, 8},      {SHAPE_TWO_ANGLE_MODEL, 6.0, 4},
        {SHAPE_W, 8.0, 3},              {SHAPE_PIPE, 0.0, 3},
    };
    for (const HolesCase& c : cases) {
        CSectionV9 s = Angle(c.leg1, 0.25);
        s.ShapeType = c.shape;
        GroupUnderTest t(s, Steel(36));
        t.capacity.CalculateTension(StressMethodCode::QVR1, 0.75);
        EXPECT_EQ(t.capacity.Holes, c.holes) << "shape " << c.shape << " LEG1 " << c.leg1;
    }
}

TEST(CapacityTension, HoleThicknessByShape)
{
    struct ThicknessCase {
        int shape;
        double thickness;
    };
    // TH 0.3, tf 0.4, tw 0.2.
    const ThicknessCase cases[] = {{SHAPE_SINGLE_EQUAL, 0.3}, {SHAPE_CRUCIFORM, 0.3},   {SHAPE_DOUBLE_SHORT, 0.3},
                                   {SHAPE_PIPE, 0.3},         {SHAPE_ROUND_TUBE, 0.3},  {SHAPE_METRIC_DOUBLE, 0.3},
                                   {SHAPE_W, 0.4},            {SHAPE_CHANNEL, 0.4},     {SHAPE_ST, 0.4},
                                   {SHAPE_DUMMY, 0.0}};
    for (const ThicknessCase& c : cases) {
        CSectionV9 s = Angle(4, 0.3);
        s.ShapeType = c.shape;
        s.tf = 0.4;
        s.tw = 0.2;
        GroupUnderTest t(s, Steel(36));
        t.capacity.CalculateTension(StressMethodCode::QVR1, 0.75);
        EXPECT_EQ(t.capacity.HoleThickness, c.thickness) << "shape " << c.shape;
    }
}

TEST(CapacityTension, GuyTakesItsBreakingStrength)
{
    GroupUnderTest t(Catalogued("3/8 EHS"), Steel(0, 0, 24000));
    t.group.BoltDiameter = 0.75;
    t.capacity.CalculateTension(StressMethodCode::ASCE10, 0.75);
    EXPECT_EQ(t.capacity.TensionCapacity, 15.4);
    EXPECT_EQ(t.capacity.BoltDiameter, 0.0);
    EXPECT_EQ(t.capacity.HoleDiameter, 0.0);
    EXPECT_EQ(t.capacity.NetArea, 0.0);
    EXPECT_EQ(t.capacity.Ft, 0.0);
    // The guy's limit tension capacity is not filled in.
    EXPECT_EQ(t.group.LimitTensionCapacity, 0.0);
}

TEST(CapacityTension, GuyWithoutBreakingStrengthHasNoCapacity)
{
    CSectionV9 s = Catalogued("3/8 EHS");
    s.RBS = 0.0;
    GroupUnderTest t(s, Steel(0, 0, 24000));
    t.capacity.CalculateTension(StressMethodCode::QVR1, 0.0);
    EXPECT_EQ(t.capacity.TensionCapacity, kNoCapacity);
    EXPECT_TRUE(t.capacity.TensionStatus & CAPACITY_NO_BREAKING_STRENGTH);
}

TEST(CapacityTension, WithoutMaterialOrAreaNoCapacity)
{
    GroupUnderTest noMaterial(Catalogued("L4x4x1/4"), Steel(36));
    noMaterial.group.Material = nullptr;
    noMaterial.capacity.CalculateTension(StressMethodCode::QVR1, 0.625);
    EXPECT_EQ(noMaterial.capacity.Ft, 0.0);
    EXPECT_EQ(noMaterial.capacity.TensionCapacity, kNoCapacity);
    EXPECT_TRUE(noMaterial.capacity.TensionStatus & CAPACITY_NO_YIELD_STRESS);

    GroupUnderTest noArea(Catalogued("L4x4x1/4"), Steel(36));
    noArea.section.Area = 0.0;
    noArea.capacity.CalculateTension(StressMethodCode::ASCE10, 0.625);
    EXPECT_EQ(noArea.capacity.NetArea, 0.0); // 0 - D is negative: 0
    EXPECT_EQ(noArea.capacity.TensionCapacity, kNoCapacity);
    EXPECT_TRUE(noArea.capacity.TensionStatus & CAPACITY_NO_AREA);
}

TEST(CapacityTension, GivenLimitTensionCapacityIsKept)
{
    GroupUnderTest t(Catalogued("L4x4x1/4"), Steel(36));
    t.group.LimitTensionCapacity = 20.0;
    t.capacity.CalculateTension(StressMethodCode::QVR1, 0.625);
    EXPECT_EQ(t.group.LimitTensionCapacity, 20.0);
}

TEST(CapacityTension, NothingWithoutGroupOrSection)
{
    CCapacity lone;
    lone.CalculateTension(StressMethodCode::QVR1, 0.75);
    EXPECT_EQ(lone.TensionCapacity, 0.0);
    GroupUnderTest t(Catalogued("L4x4x1/4"), Steel(36));
    t.group.Section = nullptr;
    t.capacity.CalculateTension(StressMethodCode::QVR1, 0.75);
    EXPECT_EQ(t.capacity.TensionCapacity, 0.0);
}

// ------------------------------------------------------------------- bolts

TEST(BoltArea, CatalogueDiameters)
{
    struct AreaCase {
        double diameter;
        double stress, gross; // square inches
    };
    // Metric rows: mm^2 x 0.00155000310000619, e.g. 157 x 0.00155000310000619 = 0.2433504867.
    const AreaCase cases[] = {
        {0.5, 0.1257, 0.1964},
        {0.625, 0.2017, 0.3068},
        {0.75, 0.3019, 0.4418},
        {0.875, 0.4192, 0.6013},
        {1.0, 0.5509, 0.7854},
        {1.125, 0.6925, 0.994},
        {16, 0.24335048670097184, 0.3115506231012442},
        {20, 0.37975075950151654, 0.4867009734019437},
        {22, 0.46965093930187557, 0.5890011780023522},
        {24, 0.5471510943021851, 0.7006014012027979},
        {27, 0.7114514229028412, 0.8866017732035407},
        {30, 0.8695517391034726, 1.0958521917043764},
        {36, 1.2663525327050573, 1.5779031558063015},
    };
    for (const AreaCase& c : cases) {
        ExpectClose(c.stress, GetBoltArea(c.diameter, 1), "stress area " + std::to_string(c.diameter));
        ExpectClose(c.gross, GetBoltArea(c.diameter, 2), "gross area " + std::to_string(c.diameter));
    }
}

TEST(BoltArea, OtherDiametersAndKinds)
{
    // 0.8 in: gross = 3.14159265359 x 0.64 / 4 = 0.5026548246; stress = 0.7 x that = 0.3518583772.
    ExpectClose(0.5026548245744, GetBoltArea(0.8, 2), "0.8 gross");
    ExpectClose(0.35185837720208, GetBoltArea(0.8, 1), "0.8 stress");
    // 39 mm: 3.14159265359 x 39^2 / 4 x 0.00155000310000619 = 1.851619143; stress 0.7 x = 1.296133400.
    ExpectClose(1.8516191433560512, GetBoltArea(39, 2), "39 mm gross");
    ExpectClose(1.2961334003492357, GetBoltArea(39, 1), "39 mm stress");
    EXPECT_EQ(GetBoltArea(0.875, 0), 0.0);
    EXPECT_EQ(GetBoltArea(0.875, 3), 0.0);
    // The welded marker and a missing diameter are no bolt.
    EXPECT_EQ(GetBoltArea(-1.0, 1), 0.0);
    EXPECT_EQ(GetBoltArea(0.0, 2), 0.0);
}

TEST(RuptureDefaults, DistancesByBoltDiameter)
{
    struct DefaultCase {
        double diameter;
        double end, edge, spacing;
    };
    const DefaultCase cases[] = {
        {0.5, 0.875, 0.75, 1.25},
        {0.625, 1.0, 0.8125, 1.5},
        {0.75, 1.25, 1.125, 1.875},
        {0.875, 1.375, 1.25, 2.25},
        {1.0, 1.5, 1.375, 2.5},
        {1.125, 1.625, 1.5, 2.875},
        // Other: 1.5 d, 1.3 d, 2 d.
        {0.8, 1.2000000000000002, 1.04, 1.6},
        // A 20 mm bolt is 20 / 25.4 in: 1.181102362, 1.023622047, 1.574803150.
        {20, 1.1811023622047245, 1.0236220472440944, 1.5748031496062993},
    };
    for (const DefaultCase& c : cases) {
        CMemberGroup g;
        SetRuptureDefaults(g, c.diameter);
        const std::string what = "d " + std::to_string(c.diameter);
        ExpectClose(c.end, g.Rupture[2], "end " + what);
        ExpectClose(c.edge, g.Rupture[3], "edge " + what);
        ExpectClose(c.spacing, g.Rupture[4], "spacing " + what);
        EXPECT_EQ(g.Rupture[0], 0.0);
        EXPECT_EQ(g.Rupture[1], 0.0);
    }
}

TEST(RuptureDefaults, GivenValuesAndHoleCounts)
{
    CMemberGroup given;
    given.Rupture[2] = 2.0;
    given.Rupture[4] = 3.0;
    SetRuptureDefaults(given, 0.75);
    EXPECT_EQ(given.Rupture[2], 2.0);
    EXPECT_EQ(given.Rupture[3], 1.125);
    EXPECT_EQ(given.Rupture[4], 3.0);

    // Hole counts only for a bolted outstanding leg without counts.
    struct CountCase {
        int boltCount, oleg;
        double ns, nt; // given
        double expectNs, expectNt;
    };
    const CountCase counts[] = {
        {4, 2, 0, 0, 4, 1}, {4, 1, 0, 0, 4, 1}, {4, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0}, {4, 2, 0, 2, 0, 2},
    };
    for (const CountCase& c : counts) {
        CMemberGroup g;
        g.BoltCount = static_cast<std::uint16_t>(c.boltCount);
        g.OLeg = c.oleg;
        g.Rupture[0] = c.ns;
        g.Rupture[1] = c.nt;
        SetRuptureDefaults(g, 0.75);
        EXPECT_EQ(g.Rupture[0], c.expectNs) << c.boltCount << " bolts, OLEG " << c.oleg;
        EXPECT_EQ(g.Rupture[1], c.expectNt) << c.boltCount << " bolts, OLEG " << c.oleg;
    }

    // Through the group: the capacity's bolt diameter; nothing without a capacity.
    CMemberGroup lone;
    SetRuptureDefaults(&lone);
    EXPECT_EQ(lone.Rupture[2], 0.0);
    CCapacity capacity;
    capacity.BoltDiameter = 0.5;
    lone.Capacity = &capacity;
    SetRuptureDefaults(&lone);
    EXPECT_EQ(lone.Rupture[2], 0.875);

    // A welded connection has no bolt pattern.
    CMemberGroup welded;
    welded.BoltCount = 2;
    welded.OLeg = 1;
    SetRuptureDefaults(welded, -1.0);
    for (double v : welded.Rupture) EXPECT_EQ(v, 0.0);
}

// Rupture: Avn = ((Ns - 1) s + end - (Ns - 0.5) h) t, Atn = ((Nt - 1) s + edge - (Nt - 0.5) h) t,
// R = 0.6 Avn Fu + Atn Fy (Fy 36, Fu 58), doubled for double angles.
TEST(CapacityRupture, FromBoltDefaults)
{
    // 7/8 bolt in drilled holes: h = 0.9375; defaults end 1.375, edge 1.25, spacing 2.25; 3 bolts and
    // OLEG 1 give Ns 3, Nt 1. t = 0.25:
    // Avn = (2 x 2.25 + 1.375 - 2.5 x 0.9375) x 0.25 = 0.8828125; Atn = (1.25 - 0.5 x 0.9375) x 0.25 = 0.1953125;
    // R = 0.6 x 0.8828125 x 58 + 0.1953125 x 36 = 37.753125; double angle 75.50625.
    struct RuptureCase {
        const char* section;
        int shape; // 0 = as catalogued
        double rupture;
    };
    const RuptureCase cases[] = {
        {"L4x4x1/4", 0, 37.753125},
        {"2L4x4x1/4", 0, 75.50625},
        {"2L4x4x1/4", SHAPE_METRIC_DOUBLE, 75.50625}, // both angles of a metric double angle, too
        {"L4x4x1/4", SHAPE_WELDED_ANGLE, 37.753125},
    };
    for (const RuptureCase& c : cases) {
        CSectionV9 s = Catalogued(c.section);
        if (c.shape) s.ShapeType = c.shape;
        GroupUnderTest t(s, Steel(36, 58));
        CBolt bolt;
        bolt.Drilled = 1;
        t.group.BoltRecord = &bolt;
        t.group.BoltDiameter = 0.875;
        t.group.BoltCount = 3;
        t.group.OLeg = 1;
        t.capacity.CalculateTension(StressMethodCode::QVR1, 0.0);
        ExpectClose(0.9375, t.capacity.HoleDiameter, "hole");
        EXPECT_EQ(t.group.Rupture[0], 3.0);
        EXPECT_EQ(t.group.Rupture[1], 1.0);
        ExpectClose(c.rupture, t.group.RuptureCapacity, std::string("rupture ") + c.section);
    }
}

TEST(CapacityRupture, GivenValuesAndNegativeAreas)
{
    // Ns 2, Nt 2, end 1.5, edge 1.25, spacing 3.0; 5/8 bolt, hole 0.75, t 0.25:
    // Avn = (3 + 1.5 - 1.5 x 0.75) x 0.25 = 0.84375; Atn = (3 + 1.25 - 1.125) x 0.25 = 0.78125;
    // R = 0.6 x 0.84375 x 58 + 0.78125 x 36 = 57.4875.
    GroupUnderTest t(Catalogued("L4x4x1/4"), Steel(36, 58));
    t.group.BoltDiameter = 0.625;
    t.group.Rupture[0] = 2;
    t.group.Rupture[1] = 2;
    t.group.Rupture[2] = 1.5;
    t.group.Rupture[3] = 1.25;
    t.group.Rupture[4] = 3.0;
    t.capacity.CalculateTension(StressMethodCode::ASCE10, 0.0);
    ExpectClose(57.4875, t.group.RuptureCapacity, "rupture");

    // Ns = Nt = 1, end = edge = 0.5, hole 1.25 (1-1/8 bolt): (0.5 - 0.625) x 0.25 < 0 for both: R = 0.
    GroupUnderTest torn(Catalogued("L4x4x1/4"), Steel(36, 58));
    torn.group.BoltDiameter = 1.125;
    torn.group.Rupture[0] = 1;
    torn.group.Rupture[1] = 1;
    torn.group.Rupture[2] = 0.5;
    torn.group.Rupture[3] = 0.5;
    torn.group.RuptureCapacity = 9.0;
    torn.capacity.CalculateTension(StressMethodCode::QVR1, 0.0);
    EXPECT_EQ(torn.group.RuptureCapacity, 0.0);
}

TEST(CapacityRupture, OnlyBoltedAnglesWithHoleCounts)
{
    // OLEG 0 without counts: the distances are filled, no rupture.
    GroupUnderTest both(Catalogued("L4x4x1/4"), Steel(36));
    both.group.BoltDiameter = 0.75;
    both.group.BoltCount = 3;
    both.group.OLeg = 0;
    both.capacity.CalculateTension(StressMethodCode::QVR1, 0.0);
    EXPECT_EQ(both.group.Rupture[2], 1.25);
    EXPECT_EQ(both.group.RuptureCapacity, 0.0);

    // A W shape: neither defaults nor rupture.
    GroupUnderTest w(Catalogued("W8x31"), Steel(50));
    w.group.BoltDiameter = 0.75;
    w.group.BoltCount = 3;
    w.group.OLeg = 1;
    w.capacity.CalculateTension(StressMethodCode::QVR1, 0.0);
    EXPECT_EQ(w.group.Rupture[2], 0.0);
    EXPECT_EQ(w.group.RuptureCapacity, 0.0);

    // Without material: no rupture either.
    GroupUnderTest bare(Catalogued("L4x4x1/4"), Steel(36));
    bare.group.Material = nullptr;
    bare.group.BoltDiameter = 0.75;
    bare.group.BoltCount = 3;
    bare.group.OLeg = 1;
    bare.capacity.CalculateTension(StressMethodCode::QVR1, 0.0);
    EXPECT_EQ(bare.group.RuptureCapacity, 0.0);

    // Welded: no bolt pattern, no rupture, whatever the bolt count says.
    GroupUnderTest welded(Catalogued("L4x4x1/4"), Steel(36));
    welded.group.Bolt = "Weld";
    welded.group.BoltDiameter = -1.0;
    welded.group.BoltCount = 3;
    welded.group.OLeg = 1;
    welded.capacity.CalculateTension(StressMethodCode::QVR1, 0.75);
    EXPECT_EQ(welded.group.Rupture[1], 0.0);
    EXPECT_EQ(welded.group.RuptureCapacity, 0.0);
}

// -------------------------------------------------------------- connection

struct ConnectionCase {
    const char* name;
    std::uint16_t bolts, planes, surfaces;
    double boltFu; // 0 = default 120
    int threads;   // 0 = default 1
    double diameter;
    double shear, bearing;
    std::uint16_t planesAfter, surfacesAfter;
};

// L4x4x1/4 (t 0.25), material Fu 58. Shear = n x planes x Fu_b x 0.62 x area(d, threads);
// bearing = n x surfaces x min(58, Fu_b) x 1.5 x d x t.
const ConnectionCase kConnections[] = {
    // 3 x 1 x 120 x 0.62 x 0.4192 = 93.56544; 3 x 1 x 58 x 1.5 x 0.875 x 0.25 = 57.09375.
    {"defaults", 3, 0, 0, 0, 0, 0.875, 93.56544, 57.09375, 1, 1},
    // Threads excluded: 3 x 2 x 120 x 0.62 x 0.6013 = 268.42032; 3 x 2 x 58 x 1.5 x 0.875 x 0.25 = 114.1875.
    {"threads excluded, two planes", 3, 2, 2, 120, 2, 0.875, 268.42032, 114.1875, 2, 2},
    // Bolt Fu 50 < 58: 3 x 50 x 0.62 x 0.4192 = 38.9856; 3 x 50 x 1.5 x 0.875 x 0.25 = 49.21875.
    {"weak bolt", 3, 1, 1, 50, 1, 0.875, 38.9856, 49.21875, 1, 1},
    // 20 mm: 4 x 120 x 0.62 x 245 x 0.00155000310000619 = 113.0138260; bearing with d = 20/25.4 in:
    // 4 x 58 x 1.5 x 0.7874015748 x 0.25 = 68.50393701.
    {"metric bolt", 4, 1, 1, 120, 1, 20, 113.01382602765133, 68.50393700787401, 1, 1},
};

void PrintTo(const ConnectionCase& c, std::ostream* os) { *os << c.name; }

class ConnectionTable : public ::testing::TestWithParam<ConnectionCase> {};

TEST_P(ConnectionTable, MatchesHandCalculation)
{
    const ConnectionCase& c = GetParam();
    GroupUnderTest t(Catalogued("L4x4x1/4"), Steel(36, 58));
    t.group.BoltCount = c.bolts;
    t.group.ShearPlanes = c.planes;
    t.group.BearingSurfaces = c.surfaces;
    t.group.BoltFu = c.boltFu;
    t.group.Threads = c.threads;
    t.capacity.BoltDiameter = c.diameter;
    CalculateConnectionCapacity(&t.group, 120.0, 1);
    ExpectClose(c.shear, t.group.BoltShearCapacity, "shear");
    ExpectClose(c.bearing, t.group.BoltBearingCapacity, "bearing");
    EXPECT_EQ(t.group.ShearPlanes, c.planesAfter);
    EXPECT_EQ(t.group.BearingSurfaces, c.surfacesAfter);
    EXPECT_NE(t.group.Threads, 0);
    EXPECT_NE(t.group.BoltFu, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Capacity, ConnectionTable, ::testing::ValuesIn(kConnections),
                         [](const ::testing::TestParamInfo<ConnectionCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(CapacityConnection, OnlyPrimaryBoltedAngleGroups)
{
    struct SkipCase {
        const char* name;
        void (*change)(GroupUnderTest&);
    };
    const SkipCase skips[] = {
        {"secondary", [](GroupUnderTest& t) { t.group.MType = 5; }},
        {"secondary in leg extension", [](GroupUnderTest& t) { t.group.MType = -5; }},
        {"dummy", [](GroupUnderTest& t) { t.group.MType = 7; }},
        {"guy", [](GroupUnderTest& t) { t.group.MType = 8; }},
        {"no bolts", [](GroupUnderTest& t) { t.group.BoltCount = 0; }},
        {"W shape", [](GroupUnderTest& t) { t.section.ShapeType = SHAPE_W; }},
        {"no capacity", [](GroupUnderTest& t) { t.group.Capacity = nullptr; }},
        {"no material", [](GroupUnderTest& t) { t.group.Material = nullptr; }},
    };
    for (const SkipCase& c : skips) {
        GroupUnderTest t(Catalogued("L4x4x1/4"), Steel(36));
        t.group.BoltCount = 3;
        t.capacity.BoltDiameter = 0.75;
        t.group.BoltShearCapacity = 9.0;
        t.group.BoltBearingCapacity = 9.0;
        c.change(t);
        CalculateConnectionCapacity(&t.group, 120.0, 1);
        EXPECT_EQ(t.group.BoltShearCapacity, 9.0) << c.name;
        EXPECT_EQ(t.group.BoltBearingCapacity, 9.0) << c.name;
        EXPECT_EQ(t.group.ShearPlanes, 0) << c.name;
    }
    CalculateConnectionCapacity(nullptr, 120.0, 1);
}

TEST(CapacityConnection, WeldedGroupHasNoBoltCapacity)
{
    GroupUnderTest t(Catalogued("L4x4x1/4"), Steel(36));
    t.group.Bolt = "WELD";
    t.group.BoltDiameter = -1.0;
    t.group.BoltCount = 2;
    t.group.BoltShearCapacity = 9.0;
    t.capacity.CalculateTension(StressMethodCode::QVR1, 0.75);
    CalculateConnectionCapacity(&t.group, 120.0, 1);
    EXPECT_EQ(t.group.BoltShearCapacity, 0.0);
    EXPECT_EQ(t.group.BoltBearingCapacity, 0.0);
}

} // namespace
