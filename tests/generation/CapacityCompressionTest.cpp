#include "CapacityFixtures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

using namespace capacity_test;

namespace {

struct CompressionCase {
    const char* name;
    CSectionV9 (*section)();
    CMaterial (*material)();
    std::uint16_t stress;
    double lbx, lbz; // feet
    int eq;
    // expected
    double klrx, klrz, fyReduced, cc, fa, capacity;
};

// Catalogue rows used (b/t is the flat width over the thickness, (b - k) / t):
// L3x3x1/4 (A 1.44, Rx 0.926, Rz 0.585, b/t 9.5), L4x4x1/4 (A 1.93, Rx 1.25,
// Rz 0.783, b/t 13.5), L6x6x5/16 (A 3.67, Rx 1.88, Rz 1.19, b/t 16.5719).
// Pipe(b/t): Rx = Ry = 1.5, A = 2.0. E = 29000 for steel,
// 10600 for aluminium (Fy 40). EQ 2 (UC) keeps L/r up to 200; EQ 0 keeps the
// record's equation 0 (L/r).
const CompressionCase kCases[] = {
    // QVR1 steel, Fy 36, L4x4x1/4, 5 ft: L/rx = 60/1.25 = 48, L/rz = 60/0.783 = 76.62835249.
    // s = sqrt(36000) = 189.7366596; 2500/s = 13.18 <= w = 13.5 < 3750/s = 19.76:
    // FyR = 36 (1.8 - 189.7366596 x 13.5 / 3110) = 35.14983390; Cc = 3.14159265359 sqrt(58000 / FyR) = 127.6151487;
    // KL/r <= Cc: Fa = FyR (1 - (76.62835249 / Cc)^2 / 2) = 28.81306606; P = 1.93 Fa = 55.60921749.
    {"QVR1 steel, reduced w/t, inelastic", [] { return Catalogued("L4x4x1/4"); }, [] { return Steel(36); }, 0, 5,
     5, 2, 48.0, 76.62835249042145, 35.14983390015758, 127.6151487174147, 28.813066059038924, 55.609217493945124},
    // Same at 12 ft: L/rz = 144/0.783 = 183.9080460 > Cc: Fa = 286000 / 183.908^2 = 8.4559921875; P = 16.32006492.
    {"QVR1 steel, elastic column", [] { return Catalogued("L4x4x1/4"); }, [] { return Steel(36); }, 0, 12, 12, 2,
     115.2, 183.90804597701148, 35.14983390015758, 127.6151487174147, 8.4559921875, 16.320064921874998},
    // Fy 60, L6x6x5/16, 6 ft: s = sqrt(60000) = 244.95; w = 16.5719 >= 3750/s = 15.31: FyR = 8400/16.5719^2
    // = 30.58684471; Cc = pi sqrt(58000/FyR) = 136.8032864; KL/r = 72/1.19 = 60.50420168; Fa = 27.59538821;
    // P = 3.67 Fa.
    {"QVR1 steel, elastic local buckling", [] { return Catalogued("L6x6x5/16"); }, [] { return Steel(60); }, 0, 6,
     6, 2, 38.297872340425535, 60.504201680672274, 30.586844707089885, 136.80328637655256, 27.59538820879688,
     101.27507472628454},
    // Fy 36, L3x3x1/4, 4 ft: w = 9.5 < 13.18: FyR = 36; Cc = pi sqrt(58000/36) = 126.0992836;
    // KL/r = 48/0.585 = 82.05128205; Fa = 36 (1 - (82.051/126.099)^2/2) = 28.37889387; P = 1.44 Fa = 40.86560717.
    {"QVR1 steel, full Fy", [] { return Catalogued("L3x3x1/4"); }, [] { return Steel(36); }, 0, 4, 4, 2,
     51.83585313174946, 82.05128205128206, 36.0, 126.09928355414348, 28.37889387106581, 40.86560717433476},
    // Edge of the first w/t test: Fy 40 gives s = 200 and 2500/s = 12.5 = w exactly, so the strict test
    // takes the reduced formula: FyR = 40 (1.8 - 200 x 12.5/3110) = 39.84565916; Cc = pi sqrt(58000/FyR)
    // = 119.8597484; L/r = 6.25 x 12/1.5 = 50; Fa = FyR (1 - (50/Cc)^2/2) = 36.37873529; P = 2 Fa.
    {"QVR1 steel, w/t exactly at the first limit", [] { return Pipe(12.5); }, [] { return Steel(40); }, 0, 6.25,
     6.25, 0, 50.0, 50.0, 39.84565916398714, 119.859748369173, 36.37873529084079, 72.75747058168157},

    // ASCE10 steel, Fy 36, L3x3x1/4, 4 ft: s = 6, w = 9.5 < 80/6 = 13.33: FyR = 36; same column as above.
    {"ASCE10 steel, full Fy", [] { return Catalogued("L3x3x1/4"); }, [] { return Steel(36); }, 2, 4, 4, 2,
     51.83585313174946, 82.05128205128206, 36.0, 126.09928355414348, 28.37889387106581, 40.86560717433476},
    // L4x4x1/4, 5 ft: 13.33 <= w = 13.5 < 144/6 = 24: FyR = 36 (1.677 - 0.677 x 6 x 13.5/80) = 35.69535;
    // Cc = pi sqrt(58000/35.69535) = 126.6362516; Fa = FyR (1 - (76.62835249/Cc)^2/2) = 29.16036596; P = 1.93 Fa.
    {"ASCE10 steel, reduced w/t, inelastic", [] { return Catalogued("L4x4x1/4"); }, [] { return Steel(36); }, 2, 5,
     5, 2, 48.0, 76.62835249042145, 35.69535, 126.63625163056433, 29.16036595867484, 56.27950630024244},
    // 12 ft: KL/r = 183.9080460 > Cc: Fa = pi^2 x 29000 / 183.908^2 = 8.462453264; P = 16.33253480.
    {"ASCE10 steel, elastic column", [] { return Catalogued("L4x4x1/4"); }, [] { return Steel(36); }, 2, 12, 12, 2,
     115.2, 183.90804597701148, 35.69535, 126.63625163056433, 8.462453264233597, 16.33253479997084},
    // w = 25 >= 24: FyR = 0.3276708661 x 29000 / 625 = 15.20392819; Cc = pi sqrt(58000/FyR) = 194.0376314;
    // L/r = 12.5 x 12/1.5 = 100; Fa = FyR (1 - (100/Cc)^2/2) = 13.18484652; P = 2 Fa.
    {"ASCE10 steel, elastic local buckling", [] { return Pipe(25); }, [] { return Steel(36); }, 2, 12.5, 12.5, 0,
     100.0, 100.0, 15.203928187792137, 194.0376314265832, 13.184846524453341, 26.369693048906683},
    // ASCE10 takes any material: aluminium Fy 40, E 10600, w = 10 < 80/sqrt(40) = 12.65: FyR = 40;
    // Cc = pi sqrt(21200/40) = 72.32489428; L/r = 7.5 x 12/1.5 = 60; Fa = 40 (1 - (60/Cc)^2/2) = 26.23561279.
    {"ASCE10 aluminium", [] { return Pipe(10); }, [] { return Aluminium(); }, 2, 7.5, 7.5, 0, 60.0, 60.0, 40.0,
     72.32489427975715, 26.235612788212528, 52.471225576425056},

    // QVR1 aluminium (Cc and FyR reported 0): column stress by KL/r, local stress by w, Fa the smaller.
    // L/r = 9 (1.125 ft) <= 9.5 and w = 5 <= 5.2: both 40/1.12 = 35.71428571.
    {"QVR1 aluminium, short column, compact", [] { return Pipe(5); }, [] { return Aluminium(); }, 0, 1.125, 1.125,
     0, 9.0, 9.0, 0.0, 0.0, 35.71428571428571, 71.42857142857142},
    // L/r = 40 (5 ft): Bc = 40 (1 + sqrt(40/2250)) = 45.33333; Dc = Bc/10 sqrt(Bc/10600) = 0.2964668;
    // column = Bc - 40 Dc = 33.47473009 < local 35.71428571 (w = 5).
    {"QVR1 aluminium, intermediate column governs", [] { return Pipe(5); }, [] { return Aluminium(); }, 0, 5, 5, 0,
     40.0, 40.0, 0.0, 0.0, 33.47473008508773, 66.94946017017546},
    // L/r = 50 (6.25 ft): column = Bc - 50 Dc = 30.51007927; w = 10: Bp = 40 (1 + 40^0.33333/11.4) = 52.0;
    // Dp = Bp/10 sqrt(Bp/10600); local = Bp - 5.1 x 10 Dp = 33.42513388; Fa = 30.51007927.
    {"QVR1 aluminium, intermediate column, intermediate local", [] { return Pipe(10); },
     [] { return Aluminium(); }, 0, 6.25, 6.25, 0, 50.0, 50.0, 0.0, 0.0, 30.510079273026324, 61.02015854605265},
    // L/r = 9, w = 10: column 35.71428571, local 33.42513388 governs.
    {"QVR1 aluminium, local buckling governs", [] { return Pipe(10); }, [] { return Aluminium(); }, 0, 1.125, 1.125,
     0, 9.0, 9.0, 0.0, 0.0, 33.42513387698095, 66.8502677539619},
    // L/r = 9, w = 16 > 12: local = pi^2 x 10600 / (5.1 x 16)^2 = 15.71177652 governs.
    {"QVR1 aluminium, slender local buckling", [] { return Pipe(16); }, [] { return Aluminium(); }, 0, 1.125, 1.125,
     0, 9.0, 9.0, 0.0, 0.0, 15.711776517980013, 31.423553035960026},
    // L/r = 100 (12.5 ft) > 66: column = pi^2 x 10600 / 100^2 = 10.46178067 < local 15.71177652 (w = 16).
    {"QVR1 aluminium, long column", [] { return Pipe(16); }, [] { return Aluminium(); }, 0, 12.5, 12.5, 0, 100.0,
     100.0, 0.0, 0.0, 10.461780665156098, 20.923561330312197},
};

void PrintTo(const CompressionCase& c, std::ostream* os) { *os << c.name; }

class CompressionTable : public ::testing::TestWithParam<CompressionCase> {};

TEST_P(CompressionTable, MatchesHandCalculation)
{
    const CompressionCase& c = GetParam();
    GroupUnderTest t(c.section(), c.material(), c.lbx, c.lbz);
    t.group.Eq = c.eq;
    t.capacity.Calculate(static_cast<StressMethodCode>(c.stress));
    ExpectClose(c.klrx, t.capacity.KLRx, "kl/rx");
    ExpectClose(c.klrz, t.capacity.KLRz, "kl/rz");
    EXPECT_EQ(t.capacity.KLRt, 0.0);
    ExpectClose(c.fyReduced, t.capacity.FyReduced, "Fy reduced");
    ExpectClose(c.cc, t.capacity.Cc, "Cc");
    ExpectClose(c.fa, t.capacity.Fa, "Fa");
    ExpectClose(c.capacity, t.capacity.CompressionCapacity, "compression capacity");
    EXPECT_EQ(t.capacity.CompressionStatus, CAPACITY_OK);
    // No limit compression capacity was given: it takes the computed one.
    EXPECT_EQ(t.group.LimitCompressionCapacity, t.capacity.CompressionCapacity);
}

INSTANTIATE_TEST_SUITE_P(Capacity, CompressionTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CompressionCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// ---------------------------------------------------------------- equations

// EQ code by L/r, with the equation on record 3 (a value none of the rows
// writes) so that "unchanged" shows. Radii 1.5 in, so 1/8 ft of braced length
// is one unit of L/r.
struct EquationRow {
    int eq;
    std::uint16_t at[9]; // L/r = 90, 120, 150, 200, 210, 225, 240, 250, 260
};

constexpr std::uint16_t U = 3; // unchanged
const double kRatios[9] = {90, 120, 150, 200, 210, 225, 240, 250, 260};
const EquationRow kEquationRows[] = {
    {0, {U, U, U, U, U, U, U, U, U}},  // not given: the record's equation stands
    {2, {0, 0, 0, 0, U, U, U, U, U}},  // UC
    {3, {6, 6, 0, 0, U, U, U, U, U}},  // UCN
    {4, {7, 7, 0, 0, U, U, U, U, U}},  // UN
    {5, {0, 0, 8, 8, 8, 8, U, U, U}},  // OC
    {6, {6, 6, 8, 8, 8, 8, U, U, U}},  // OCN
    {7, {7, 7, 8, 8, 8, 8, U, U, U}},  // ON
    {8, {0, 0, 9, 9, 9, 9, 9, 9, U}},  // BC
    {9, {6, 6, 9, 9, 9, 9, 9, 9, U}},  // BCN
    {10, {7, 7, 9, 9, 9, 9, 9, 9, U}}, // BN
    {11, {U, U, U, U, U, U, U, U, U}}, // no such code
};

TEST(CapacityEquations, EachCodeByRange)
{
    for (const EquationRow& row : kEquationRows) {
        for (int i = 0; i < 9; ++i) {
            CSectionV9 s = Pipe(5);
            s.ShapeType = SHAPE_SINGLE_EQUAL;
            s.Ry = 99.0; // a single angle's second axis is z
            GroupUnderTest t(s, Steel(36), kRatios[i] / 8.0, kRatios[i] / 8.0);
            t.group.Eq = row.eq;
            t.group.Eqx = U;
            t.group.Eqz = U;
            t.capacity.SelectSlendernessEquations();
            EXPECT_EQ(t.group.Eqx, row.at[i]) << "EQ " << row.eq << " L/r " << kRatios[i];
            EXPECT_EQ(t.group.Eqz, row.at[i]) << "EQ " << row.eq << " L/r " << kRatios[i];
        }
    }
}

TEST(CapacityEquations, AutoChoosesByMemberType)
{
    struct AutoCase {
        int mtype;
        double lr;
        std::uint16_t expected;
    };
    const AutoCase cases[] = {
        {6, 150, 9},  // leg diagonal: BN, 120 < L/r <= 250 -> 46.2 + 0.615 L/r
        {6, 100, 7},  // BN, L/r <= 120 -> 60 + 0.5 L/r
        {4, 240, 9},  // BN
        {-4, 100, 7}, // BN
        {2, 100, 6},  // T/C X bracing: OCN
        {2, 150, 8},  // OCN
        {5, 100, 7},  // secondary: UN
        {-5, 150, 0}, // UN
        {3, 100, 0},  // leg: UC
        {3, 210, U},  // UC beyond 200: unchanged
    };
    for (const AutoCase& c : cases) {
        GroupUnderTest t(Pipe(5), Steel(36), c.lr / 8.0, c.lr / 8.0);
        t.group.Eq = 1;
        t.group.MType = c.mtype;
        t.group.Eqx = U;
        t.capacity.SelectSlendernessEquations();
        EXPECT_EQ(t.group.Eqx, c.expected) << "MTYPE " << c.mtype << " L/r " << c.lr;
    }
}

TEST(CapacityEquations, UcBeyond200KeepsTheRecordedEquation)
{
    // L/r = 210: UC has no range for it, so EQX stays as read (0 by default).
    GroupUnderTest t(Pipe(5), Steel(36), 210.0 / 8.0, 210.0 / 8.0);
    t.group.Eq = 2;
    t.capacity.Calculate(StressMethodCode::QVR1);
    EXPECT_EQ(t.group.Eqx, 0);
    ExpectClose(210.0, t.capacity.KLRx, "kl/rx");
}

TEST(CapacityEquations, EachEquationAppliedToLOverR)
{
    // L/r = 150 (18.75 ft over 1.5 in): 6: 30 + 0.75 x 150 = 142.5; 7: 60 + 0.5 x 150 = 135;
    // 8: 28.6 + 0.762 x 150 = 142.9; 9: 46.2 + 0.615 x 150 = 138.45; 0 and others: 150.
    const struct {
        std::uint16_t equation;
        double klr;
    } cases[] = {{0, 150.0}, {6, 142.5}, {7, 135.0}, {8, 142.9}, {9, 138.45}, {5, 150.0}};
    for (const auto& c : cases) {
        GroupUnderTest t(Pipe(5), Steel(36), 18.75, 18.75);
        t.group.Eqx = c.equation;
        t.group.Eqz = c.equation;
        t.capacity.Calculate(StressMethodCode::QVR1);
        ExpectClose(c.klr, t.capacity.KLRx, "kl/rx, equation " + std::to_string(c.equation));
        ExpectClose(c.klr, t.capacity.KLRz, "kl/rz, equation " + std::to_string(c.equation));
        EXPECT_EQ(t.capacity.KLRxRaised, 0);
    }
}

TEST(CapacityEquations, NoIncreaseRaisesToLOverR)
{
    // EQX 6 given directly, L/rx = 150: 30 + 0.75 x 150 = 142.5 < 150, so kl/rx = 150, raised.
    // EQZ 7, L/rz = 100 (12.5 ft): 60 + 0.5 x 100 = 110 > 100, kept.
    GroupUnderTest t(Pipe(5), Steel(36), 18.75, 12.5);
    t.group.NI = 1;
    t.group.Eqx = 6;
    t.group.Eqz = 7;
    t.capacity.Calculate(StressMethodCode::QVR1);
    ExpectClose(150.0, t.capacity.KLRx, "kl/rx");
    EXPECT_EQ(t.capacity.KLRxRaised, 1);
    ExpectClose(110.0, t.capacity.KLRz, "kl/rz");
    EXPECT_EQ(t.capacity.KLRzRaised, 0);
}

TEST(CapacityEquations, SingleAngleUsesRzDoubleAngleRy)
{
    // 5 ft = 60 in. L4x4x1/4: Rz 0.783 -> 76.62835249. 2L4x4x1/4: Ry 1.77791 -> 33.74749003
    // (its Rx 1.24676 -> 48.12473932).
    GroupUnderTest single(Catalogued("L4x4x1/4"), Steel(36));
    single.capacity.Calculate(StressMethodCode::QVR1);
    ExpectClose(76.62835249042145, single.capacity.KLRz, "single angle kl/rz");
    GroupUnderTest twin(Catalogued("2L4x4x1/4"), Steel(36));
    twin.capacity.Calculate(StressMethodCode::QVR1);
    ExpectClose(33.747490030428985, twin.capacity.KLRz, "double angle kl/rz");
    ExpectClose(48.12473932432866, twin.capacity.KLRx, "double angle kl/rx");
}

TEST(CapacityEquations, TorsionalSlendernessOfCruciforms)
{
    // 4L6x6x1/2 (four angles; Ix 159.233, J 2.004, Rx = Ry 2.62663, A 23.08, b/t 10), 2 ft:
    // kl/rt = 5 sqrt(2 x 159.233 / 2.004) = 63.03078011 governs over 24/2.62663 = 9.137183387.
    // QVR1, Fy 50: s = 223.6068; w = 10 < 2500/s = 11.18: FyR = 50; Cc = pi sqrt(58000/50) = 106.9987902;
    // Fa = 50 (1 - (63.0308/Cc)^2/2) = 41.32463734; P = 23.08 Fa.
    GroupUnderTest four(Catalogued("4L6x6x1/2"), Steel(50), 2, 2);
    ASSERT_EQ(four.section.ShapeType, SHAPE_CRUCIFORM);
    four.capacity.Calculate(StressMethodCode::QVR1);
    ExpectClose(63.03078011191807, four.capacity.KLRt, "kl/rt");
    ExpectClose(9.137183387077739, four.capacity.KLRx, "kl/rx");
    ExpectClose(953.7726299094089, four.capacity.CompressionCapacity, "capacity");

    // A two-angle cruciform: Ix 10, Iy 6, J 0.25: 5 sqrt((10 + 6) / 0.25) = 40.
    CSectionV9 two = Pipe(5);
    two.ShapeType = SHAPE_TWO_ANGLE_MODEL;
    two.Ix = 10.0;
    two.Iy = 6.0;
    two.J = 0.25;
    GroupUnderTest t(two, Steel(36), 1, 1);
    t.capacity.Calculate(StressMethodCode::QVR1);
    ExpectClose(40.0, t.capacity.KLRt, "kl/rt");
}

// ---------------------------------------------------------- special groups

TEST(CapacityCompression, GuyHasNominalCapacities)
{
    GroupUnderTest t(Catalogued("3/8 EHS"), Steel(0, 0, 24000));
    ASSERT_EQ(t.section.ShapeType, SHAPE_GUY);
    t.capacity.KLRx = 7.0;
    t.capacity.Calculate(StressMethodCode::QVR1);
    EXPECT_EQ(t.capacity.CompressionCapacity, 0.01);
    EXPECT_EQ(t.capacity.KLRx, 0.0);
    EXPECT_EQ(t.capacity.KLRz, 0.0);
    EXPECT_EQ(t.capacity.Fa, 0.0);
    EXPECT_EQ(t.capacity.Cc, 0.0);
    t.capacity.CalculateBending(StressMethodCode::QVR1);
    EXPECT_EQ(t.capacity.MxCapacity, 0.001);
    EXPECT_EQ(t.capacity.MyCapacity, 0.001);
}

TEST(CapacityCompression, NothingWithoutSectionMaterialOrLabel)
{
    GroupUnderTest t(Catalogued("L4x4x1/4"), Steel(36));
    t.group.MemberGroup.clear();
    t.capacity.Calculate(StressMethodCode::QVR1);
    EXPECT_EQ(t.capacity.CompressionCapacity, 0.0);
    t.group.MemberGroup = "G1";
    t.group.Material = nullptr;
    t.capacity.Calculate(StressMethodCode::QVR1);
    EXPECT_EQ(t.capacity.CompressionCapacity, 0.0);
}

TEST(CapacityCompression, GivenLimitCompressionCapacityIsKept)
{
    GroupUnderTest t(Catalogued("L4x4x1/4"), Steel(36));
    t.group.LimitCompressionCapacity = 12.5;
    t.capacity.Calculate(StressMethodCode::QVR1);
    EXPECT_EQ(t.group.LimitCompressionCapacity, 12.5);
}

TEST(CapacityCompression, OtherMaterialUnderQvr1KeepsCapacityRaisedToMinimum)
{
    CMaterial wood = Steel(36);
    wood.Code = MATERIAL_WOOD;
    GroupUnderTest t(Catalogued("L4x4x1/4"), wood);
    t.capacity.CompressionCapacity = 7.0;
    t.capacity.Calculate(StressMethodCode::QVR1);
    EXPECT_EQ(t.capacity.CompressionCapacity, 7.0);
    t.capacity.CompressionCapacity = 0.0;
    t.capacity.Calculate(StressMethodCode::QVR1);
    EXPECT_EQ(t.capacity.CompressionCapacity, kNoCapacity);
}

TEST(CapacityCompression, TinyCapacityRaisedToMinimum)
{
    // A near-zero area: Fa x A is far below 1e-5 kips.
    CSectionV9 s = Pipe(5, 1e-9);
    GroupUnderTest t(s, Steel(36));
    t.capacity.Calculate(StressMethodCode::ASCE10);
    EXPECT_EQ(t.capacity.CompressionCapacity, kNoCapacity);
}

TEST(CapacityBending, YieldTimesSectionModulus)
{
    // W8x31 (Sx 27.5, Sy 9.27), Fy 50: Mx = 50 x 27.5 = 1375, My = 50 x 9.27 = 463.5 kip-in.
    GroupUnderTest t(Catalogued("W8x31"), Steel(50));
    t.capacity.CalculateBending(StressMethodCode::ASCE10);
    ExpectClose(1375.0, t.capacity.MxCapacity, "Mx");
    ExpectClose(463.5, t.capacity.MyCapacity, "My");
    // Stress methods other than 0 and 2 leave the capacities alone.
    GroupUnderTest other(Catalogued("W8x31"), Steel(50));
    other.capacity.CalculateBending(StressMethodCode{1});
    EXPECT_EQ(other.capacity.MxCapacity, 0.0);
    // A dummy section gets the nominal 0.001.
    GroupUnderTest dummy(Catalogued("Dummy - Area = 0.010"), Steel(50));
    dummy.capacity.CalculateBending(StressMethodCode::QVR1);
    EXPECT_EQ(dummy.capacity.MxCapacity, 0.001);
    EXPECT_EQ(dummy.capacity.MyCapacity, 0.001);
}

// ------------------------------------------------- values that cannot divide

struct DegenerateCase {
    const char* name;
    void (*spoil)(GroupUnderTest&);
    unsigned status;
};

const DegenerateCase kDegenerate[] = {
    {"zero Rx", [](GroupUnderTest& t) { t.section.Rx = 0.0; }, CAPACITY_NO_RADIUS_OF_GYRATION},
    {"zero Rz of a single angle", [](GroupUnderTest& t) { t.section.Rz = 0.0; }, CAPACITY_NO_RADIUS_OF_GYRATION},
    {"negative Rx", [](GroupUnderTest& t) { t.section.Rx = -1.0; }, CAPACITY_NO_RADIUS_OF_GYRATION},
    {"zero Fy", [](GroupUnderTest& t) { t.material.Fy = 0.0; }, CAPACITY_NO_YIELD_STRESS},
    {"negative Fy", [](GroupUnderTest& t) { t.material.Fy = -36.0; }, CAPACITY_NO_YIELD_STRESS},
    {"zero E", [](GroupUnderTest& t) { t.material.E = 0.0; }, CAPACITY_NO_MODULUS},
    {"zero torsion constant of a cruciform",
     [](GroupUnderTest& t) {
         t.section.ShapeType = SHAPE_CRUCIFORM;
         t.section.J = 0.0;
         t.section.Ix = 3.0;
     },
     CAPACITY_NO_TORSION_CONSTANT},
};

TEST(CapacityDegenerate, CompressionHasStatusAndNoCapacityNeverNaN)
{
    for (const std::uint16_t stress : {std::uint16_t{0}, std::uint16_t{2}}) {
        for (const bool aluminium : {false, true}) {
            for (const DegenerateCase& c : kDegenerate) {
                GroupUnderTest t(Catalogued("L4x4x1/4"), aluminium ? Aluminium() : Steel(36));
                c.spoil(t);
                t.capacity.Calculate(static_cast<StressMethodCode>(stress));
                const std::string what = std::string(c.name) + (aluminium ? ", aluminium" : ", steel") +
                                         ", stress " + std::to_string(stress);
                EXPECT_EQ(t.capacity.CompressionCapacity, kNoCapacity) << what;
                EXPECT_TRUE(t.capacity.CompressionStatus & c.status) << what;
                for (double v : {t.capacity.KLRx, t.capacity.KLRz, t.capacity.KLRt, t.capacity.FyReduced,
                                 t.capacity.Cc, t.capacity.Fa})
                    EXPECT_TRUE(std::isfinite(v)) << what;
            }
        }
    }
}

TEST(CapacityDegenerate, ZeroLengthAndAreaAreReportedNotNaN)
{
    // A zero braced length gives L/r = 0: Fa = FyR (no division), reported.
    GroupUnderTest shortGroup(Catalogued("L3x3x1/4"), Steel(36), 0.0, 0.0);
    shortGroup.capacity.Calculate(StressMethodCode::QVR1);
    EXPECT_TRUE(shortGroup.capacity.CompressionStatus & CAPACITY_NO_LENGTH);
    // Fa = Fy = 36 (w = 12 < 13.18); P = 36 x 1.44 = 51.84.
    ExpectClose(51.84, shortGroup.capacity.CompressionCapacity, "zero-length capacity");

    GroupUnderTest noArea(Catalogued("L3x3x1/4"), Steel(36));
    noArea.section.Area = 0.0;
    noArea.capacity.Calculate(StressMethodCode::ASCE10);
    EXPECT_TRUE(noArea.capacity.CompressionStatus & CAPACITY_NO_AREA);
    EXPECT_EQ(noArea.capacity.CompressionCapacity, kNoCapacity);
}

TEST(CapacityDegenerate, BendingWithoutYieldStress)
{
    GroupUnderTest t(Catalogued("W8x31"), Steel(0));
    t.capacity.CalculateBending(StressMethodCode::QVR1);
    EXPECT_EQ(t.capacity.MxCapacity, 0.001);
    EXPECT_TRUE(t.capacity.BendingStatus & CAPACITY_NO_YIELD_STRESS);
}

} // namespace
