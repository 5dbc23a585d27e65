/*
 * Rates a member group in tension, compression and bending, and its bolted connection in shear and
 * bearing, from the group's section, material and bolt data. CalculateTension must run before
 * CalculateConnectionCapacity and the pointer form of SetRuptureDefaults, because it settles the
 * bolt diameter they read from the capacity record. Calculate needs the braced lengths in place:
 * it picks an equation per axis, turns the lengths into slenderness ratios and multiplies the
 * column stress by the area. Bad input is recorded as status bits, and tension and compression
 * then fall back to small positive capacities instead of failing. Several inputs left at 0 on the
 * group are filled in along the way and count as given on the next run.
 */
#include "generation/Capacity.h"

#include "model/Bolt.h"
#include "model/Material.h"
#include "model/MemberGroup.h"
#include "model/NumberText.h"
#include "model/SectionV9.h"

#include <algorithm>
#include <cmath>

namespace {

// The Cc formula keeps the rounded pi of the original tables; every pi squared
// is the full double.
constexpr double kRoundedPi = 3.14159265359;
constexpr double kPiSquared = 9.869604401090658;
// 0.0332 x pi squared, the elastic plate-buckling coefficient of ASCE 10.
constexpr double kAsceLocalCoefficient = 0.3276708661162099;
constexpr double kSquareInchesPerSquareMillimetre = 0.00155000310000619;
constexpr double kMillimetresPerInch = 25.4;

// A welded angle counts as a single angle, so it takes the Rz radius, the single-angle hole count
// and the single-angle net area rules below.
bool IsSingleAngle(const CSectionV9& s)
{
    return s.IsType(SHAPE_WELDED_ANGLE, SHAPE_SINGLE_EQUAL, SHAPE_SINGLE_UNEQUAL, SHAPE_METRIC_SINGLE);
}

bool IsDoubleAngle(const CSectionV9& s)
{
    return s.IsType(SHAPE_DOUBLE_EQUAL, SHAPE_DOUBLE_LONG, SHAPE_DOUBLE_SHORT, SHAPE_METRIC_DOUBLE);
}

// The equation that EQ code e selects for a slenderness ratio r; `current`
// when no range of the code's row holds r (r beyond its last range, EQ 0).
std::uint16_t EquationFor(int e, double r, std::uint16_t current)
{
    // Code 1 never arrives here from SelectSlendernessEquations, which swaps it for a code of 2 to
    // 10 first; code 0 leaves the group's equation as it is.
    if (e < 2 || e > 10) return current;
    if (r <= 120.0) {
        // Within each family the codes run: concentric (L/r), one end (6), neither end (7).
        static const std::uint16_t kShort[3] = {0, 6, 7};
        // The remainder gives the place within the family: codes 2, 5 and 8 give 0, codes 3, 6 and
        // 9 give 6, codes 4, 7 and 10 give 7.
        return kShort[(e - 2) % 3];
    }
    // Above 120 the family decides instead of the place in it. Code 6 at a ratio of 150 gives
    // equation 8; at 230 it is past the family's limit of 225 and the equation already on the
    // group stays.
    if (e <= 4) return r <= 200.0 ? std::uint16_t{0} : current;
    if (e <= 7) return r <= 225.0 ? std::uint16_t{8} : current;
    return r <= 250.0 ? std::uint16_t{9} : current;
}

double ApplyEquation(std::uint16_t equation, double lr)
{
    // The lines meet plain L/r at about 120, so the result hardly jumps where EquationFor changes
    // range: 30 + 0.75 x 120 = 120 and 28.6 + 0.762 x 120 = 120.04. Below 120, equations 6 and 7
    // raise the ratio (60 becomes 75 or 90); above it, 8 and 9 lower it (200 becomes 181 or
    // 169.2).
    switch (equation) {
    case 6: return 30.0 + 0.75 * lr;
    case 7: return 60.0 + 0.5 * lr;
    case 8: return 28.6 + 0.762 * lr;
    case 9: return 46.2 + 0.615 * lr;
    default: return lr;
    }
}

// The radius of gyration of the second axis: z for single angles, y otherwise.
double SecondRadius(const CSectionV9& s)
{
    return IsSingleAngle(s) ? s.Rz : s.Ry;
}

// Tensile-stress and gross areas of the catalogue bolts.
struct BoltAreaRow {
    // Inches, or millimetres in the metric rows. It is matched exactly, so a diameter that is
    // slightly off falls through to the formula in GetBoltArea.
    double Diameter;
    double StressArea;
    double GrossArea;
    bool Metric; // areas in square millimetres
};

const BoltAreaRow kBoltAreas[] = {
    {0.5, 0.1257, 0.1964, false},   {0.625, 0.2017, 0.3068, false}, {0.75, 0.3019, 0.4418, false},
    {0.875, 0.4192, 0.6013, false}, {1.0, 0.5509, 0.7854, false},   {1.125, 0.6925, 0.994, false},
    {16.0, 157.0, 201.0, true},     {20.0, 245.0, 314.0, true},     {22.0, 303.0, 380.0, true},
    {24.0, 353.0, 452.0, true},     {27.0, 459.0, 572.0, true},     {30.0, 561.0, 707.0, true},
    {36.0, 817.0, 1018.0, true},
};

// Rupture distances (end, edge, spacing) of the catalogue bolt diameters, inches.
struct RuptureRow {
    double Diameter;
    double End;
    double Edge;
    double Spacing;
};

const RuptureRow kRuptureDefaults[] = {
    {0.5, 0.875, 0.75, 1.25},   {0.625, 1.0, 0.8125, 1.5},  {0.75, 1.25, 1.125, 1.875},
    {0.875, 1.375, 1.25, 2.25}, {1.0, 1.5, 1.375, 2.5},     {1.125, 1.625, 1.5, 2.875},
};

} // namespace

double BoltDiameterInches(double diameter)
{
    return diameter > 2.0 ? diameter / kMillimetresPerInch : diameter;
}

bool IsWeldedGroup(const CMemberGroup& group)
{
    // Either sign of a weld is enough. CalculateTension turns the text form into a diameter of -1,
    // so later code can test the sign alone.
    return group.BoltDiameter < 0.0 || ToUpper(Trim(group.Bolt)) == "WELD";
}

double GetBoltArea(double diameter, int kind)
{
    // Kind 1 asks for the tensile-stress area and kind 2 for the gross area; another kind gives 0,
    // which makes the bolt shear capacity 0 too.
    if (kind != 1 && kind != 2) return 0.0;
    // A negative diameter is the welded marker, not a bolt.
    if (!(diameter > 0.0)) return 0.0;
    for (const BoltAreaRow& row : kBoltAreas) {
        if (row.Diameter == diameter) {
            const double area = kind == 1 ? row.StressArea : row.GrossArea;
            return row.Metric ? area * kSquareInchesPerSquareMillimetre : area;
        }
    }
    // Sizes not in the table use the full circle, with 0.7 of it as the stress area. A 1.25 inch
    // bolt gives 1.227 gross and 0.859 stress area; above 2 the square is in millimetres and is
    // converted.
    double gross = kRoundedPi * diameter * diameter / 4.0;
    if (diameter > 2.0) gross *= kSquareInchesPerSquareMillimetre;
    return kind == 1 ? 0.7 * gross : gross;
}

void SetRuptureDefaults(CMemberGroup* group)
{
    if (!group || !group->Capacity) return;
    // The diameter comes from the capacity record, not the group, so a default bolt chosen by
    // CalculateTension is honoured.
    SetRuptureDefaults(*group, group->Capacity->BoltDiameter);
}

void SetRuptureDefaults(CMemberGroup& group, double boltDiameter)
{
    // A welded connection has no bolt pattern to default (its diameter is the
    // negative marker and would give negative distances).
    if (boltDiameter < 0.0) return;
    double end = 1.5 * boltDiameter;
    double edge = 1.3 * boltDiameter;
    double spacing = 2.0 * boltDiameter;
    bool found = false;
    for (const RuptureRow& row : kRuptureDefaults) {
        if (row.Diameter == boltDiameter) {
            end = row.End;
            edge = row.Edge;
            spacing = row.Spacing;
            found = true;
            break;
        }
    }
    if (!found) {
        // The distances are inches; a metric bolt's diameter is millimetres.
        const double d = BoltDiameterInches(boltDiameter);
        // A 20 mm bolt is 0.787 inches, giving an end distance of 1.18, an edge distance of 1.02
        // and a spacing of 1.57.
        end = 1.5 * d;
        edge = 1.3 * d;
        spacing = 2.0 * d;
    }
    double* r = group.Rupture;
    // Only zeros are filled, so distances given by the user stand. Defaults stored here also stay
    // on later calls, even with another bolt diameter, until they are set back to 0.
    if (r[2] == 0.0) r[2] = end;
    if (r[3] == 0.0) r[3] = edge;
    if (r[4] == 0.0) r[4] = spacing;
    // Rupture[0] counts bolts along the shear path and Rupture[1] the lines across it. With
    // neither given, the bolts are taken as one line, but only when the group names an outstanding
    // leg.
    if (r[0] == 0.0 && r[1] == 0.0 && group.BoltCount > 0 && group.OLeg > 0) {
        r[1] = 1.0;
        r[0] = group.BoltCount;
    }
}

void CalculateConnectionCapacity(CMemberGroup* group, double defaultBoltFu, int defaultThreadKind)
{
    // The early returns leave both bolt capacities as they were; only the welded case further down
    // sets them to 0.
    if (!group || group->BoltCount == 0 || !group->IsPrimary()) return;
    if (group->MType == 7 || group->MType == 8) return;
    if (!group->Section || !group->Material || !group->Capacity) return;
    const CSectionV9& s = *group->Section;
    if (!s.IsType(SHAPE_WELDED_ANGLE, SHAPE_CRUCIFORM, SHAPE_SINGLE_EQUAL, SHAPE_SINGLE_UNEQUAL, SHAPE_DOUBLE_EQUAL,
                  SHAPE_DOUBLE_LONG, SHAPE_DOUBLE_SHORT, SHAPE_METRIC_SINGLE, SHAPE_METRIC_DOUBLE))
        return;
    const double diameter = group->Capacity->BoltDiameter;
    // Both tests are needed: the first reads the group's own marker or text, the second catches a
    // negative diameter that reached the capacity record another way, such as from the default.
    if (IsWeldedGroup(*group) || diameter < 0.0) {
        // A weld has neither bolt shear nor bolt bearing.
        group->BoltShearCapacity = 0.0;
        group->BoltBearingCapacity = 0.0;
        return;
    }
    // Zero means not given. The defaults are written back to the group, so a later call with other
    // defaults does not change them.
    if (group->Threads == 0) group->Threads = defaultThreadKind;
    if (group->BoltFu == 0.0) group->BoltFu = defaultBoltFu;
    if (group->ShearPlanes == 0) group->ShearPlanes = 1;
    if (group->BearingSurfaces == 0) group->BearingSurfaces = 1;
    // GetBoltArea takes the raw diameter because it handles millimetres itself. Two 0.75 inch
    // bolts, one shear plane, a BoltFu of 120 and kind 2 give 2 x 1 x 120 x 0.62 x 0.4418 = 65.7.
    group->BoltShearCapacity =
        group->BoltCount * group->ShearPlanes * group->BoltFu * 0.62 * GetBoltArea(diameter, group->Threads);
    // The weaker of member and bolt material governs, and here the diameter must be converted to
    // inches to match Th. Two such bolts on one surface, with Fu 58 and Th 0.25, give 2 x 58 x 1.5
    // x 0.75 x 0.25 = 32.6.
    group->BoltBearingCapacity = group->BoltCount * group->BearingSurfaces *
                                 std::min(group->Material->Fu, group->BoltFu) * 1.5 * BoltDiameterInches(diameter) *
                                 s.Th;
}

// ------------------------------------------------------------------ tension

void CCapacity::CalculateTension(StressMethodCode stressMethod, double defaultBoltDiameter)
{
    CMemberGroup* g = MemberGroup;
    if (!g || !g->Section) return;
    const CSectionV9& s = *g->Section;
    const CMaterial* m = g->Material;
    TensionStatus = CAPACITY_OK;

    if (s.IsType(SHAPE_GUY)) {
        TensionCapacity = s.RBS;
        // A guy has no bolted net section, so figures left from an earlier section are cleared.
        BoltDiameter = HoleDiameter = Holes = HoleThickness = NetArea = Ft = 0.0;
        if (!(s.RBS > 0.0)) TensionStatus |= CAPACITY_NO_BREAKING_STRENGTH;
        // Readers divide forces by the capacity: keep it a positive number.
        if (!(TensionCapacity > kNoCapacity)) TensionCapacity = kNoCapacity;
        // This return comes before the limit at the end of the method, so a guy's
        // LimitTensionCapacity is not filled here.
        return;
    }

    // A welded group keeps its marker: it has no bolt, so no default bolt either.
    const bool welded = IsWeldedGroup(*g);
    if (welded)
        BoltDiameter = g->BoltDiameter < 0.0 ? g->BoltDiameter : -1.0;
    else
        BoltDiameter = g->BoltDiameter != 0.0 ? g->BoltDiameter : defaultBoltDiameter;

    if (BoltDiameter < 0.0) {
        HoleDiameter = 0.0;
    } else {
        // A bolt record marked drilled wins over punched. Without either mark the thickness
        // decides: a 0.75 inch bolt in 0.25 inch material gets 1/8 and a hole of 0.875, while
        // material of 0.75 inch or more gets 1/16.
        const CBolt* bolt = g->BoltRecord;
        double allowance;
        if (bolt && bolt->Drilled)
            allowance = 1.0 / 16.0;
        else if (bolt && bolt->Punched)
            allowance = 1.0 / 8.0;
        else
            allowance = s.Th >= 0.75 ? 1.0 / 16.0 : 1.0 / 8.0;
        HoleDiameter = BoltDiameterInches(BoltDiameter) + allowance;
    }

    if (welded) {
        Holes = 0.0;
    } else if (g->Holes > 0.0) {
        Holes = g->Holes;
    } else {
        // The hole count grows with Leg1, and a double angle has twice as many: a leg of 4 gives 2
        // holes in a single angle and 4 in a double. The other shapes have fixed counts.
        const int step = s.Leg1 <= 3.0 ? 1 : (s.Leg1 < 6.0 ? 2 : 3);
        if (IsSingleAngle(s))
            Holes = step;
        else if (IsDoubleAngle(s))
            Holes = 2 * step;
        else if (s.IsType(SHAPE_CRUCIFORM))
            Holes = 8;
        else if (s.IsType(SHAPE_TWO_ANGLE_MODEL))
            Holes = 4;
        else
            Holes = 3;
    }

    OutstandingLeg = g->OLeg;
    PrimaryTension = g->PT;

    // A shape that none of these branches covers gets a thickness of 0, so its holes take nothing
    // off the area.
    if (s.ShapeType >= 2 && s.ShapeType <= 9)
        HoleThickness = s.Th;
    else if (s.ShapeType >= 19 && s.ShapeType <= 22)
        HoleThickness = s.Th;
    else if (s.IsType(SHAPE_METRIC_SINGLE, SHAPE_METRIC_DOUBLE))
        HoleThickness = s.Th;
    else if (s.ShapeType >= 10 && s.ShapeType <= 18)
        HoleThickness = std::max(s.tf, s.tw);
    else
        HoleThickness = 0.0;

    const double area = s.Area;
    const double t = s.Th;
    const double longLeg = std::max(s.Leg1, s.Leg2);
    const double shortLeg = std::min(s.Leg1, s.Leg2);
    const double deduction = HoleDiameter * Holes * HoleThickness;
    if (!(area > 0.0)) TensionStatus |= CAPACITY_NO_AREA;
    double reduced = area;
    if (stressMethod == StressMethodCode::ASCE10) {
        // With OutstandingLeg 2 an unequal angle is reduced to one with two short legs. A 4 x 3 x
        // 0.25 angle loses (4 - 3) x 0.25 = 0.25.
        if (OutstandingLeg == 2 && s.IsType(SHAPE_SINGLE_UNEQUAL)) reduced = area - (longLeg - shortLeg) * t;
        NetArea = reduced - deduction;
    } else {
        // Under the other methods PrimaryTension changes the reduction: half of one leg, less the
        // thickness, is taken off. For a 4 x 3 x 0.25 angle that is 0.344 with OutstandingLeg 1
        // (short leg) and 0.469 with 2 (long leg).
        if (IsSingleAngle(s)) {
            if (!PrimaryTension) {
                if (OutstandingLeg == 2) reduced = area - (longLeg - shortLeg) * t;
            } else if (OutstandingLeg == 1) {
                reduced = area - (shortLeg - t) / 2.0 * t;
            } else if (OutstandingLeg == 2) {
                reduced = area - (longLeg - t) / 2.0 * t;
            }
        }
        // The cap of 0.85 of the gross area also holds for welded groups and other shapes, where
        // little or nothing is deducted.
        NetArea = std::min(reduced - deduction, 0.85 * area);
    }
    // This must come before the test for a negative area: NaN compares false there and would pass
    // through.
    if (!std::isfinite(NetArea)) {
        NetArea = 0.0;
        TensionStatus |= CAPACITY_NOT_FINITE;
    }
    if (NetArea < 0.0) NetArea = 0.0;

    if (m && !welded && (IsSingleAngle(s) || IsDoubleAngle(s))) {
        // The defaults must be in place before the counts and distances are read below. They go
        // into the group itself, not into a copy.
        SetRuptureDefaults(*g, BoltDiameter);
        const double ns = g->Rupture[0];
        const double nt = g->Rupture[1];
        if (ns > 0.0 && nt > 0.0) {
            const double end = g->Rupture[2];
            const double edge = g->Rupture[3];
            const double spacing = g->Rupture[4];
            // Net length of the shear path times the thickness; the last hole counts only by half.
            // Two bolts with spacing 1.875, end distance 1.25, hole 0.875 and t 0.25 give (1.875 +
            // 1.25 - 1.3125) x 0.25 = 0.453.
            double avn = ((ns - 1.0) * spacing + end - (ns - 0.5) * HoleDiameter) * t;
            double atn = ((nt - 1.0) * spacing + edge - (nt - 0.5) * HoleDiameter) * t;
            // Large holes at short distances can make a path negative. It is set to 0 so that it
            // does not eat into the strength of the other path.
            if (avn < 0.0) avn = 0.0;
            if (atn < 0.0) atn = 0.0;
            double rupture = 0.6 * avn * m->Fu + atn * m->Fy;
            // Both angles of a double angle tear out, metric ones included.
            if (IsDoubleAngle(s)) rupture *= 2.0;
            g->RuptureCapacity = std::isfinite(rupture) ? rupture : 0.0;
        }
    } else if (welded) {
        g->RuptureCapacity = 0.0;
    }

    // Written as a negated comparison so that a NaN yield stress is flagged as well as zero or a
    // negative one.
    if (!m || !(m->Fy > 0.0)) TensionStatus |= CAPACITY_NO_YIELD_STRESS;
    if (!m)
        Ft = 0.0;
    else if (stressMethod == StressMethodCode::ASCE10)
        Ft = OutstandingLeg != 0 ? 0.9 * m->Fy : m->Fy;
    else
        Ft = m->Fy;
    TensionCapacity = NetArea * Ft;
    if (!std::isfinite(TensionCapacity)) {
        TensionCapacity = kNoCapacity;
        TensionStatus |= CAPACITY_NOT_FINITE;
    }
    if (TensionCapacity <= kNoCapacity) TensionCapacity = kNoCapacity;

    // A limit that is already set, by input or by an earlier run, is kept; only 0 is replaced.
    if (g->LimitTensionCapacity == 0.0) g->LimitTensionCapacity = TensionCapacity;
}

// -------------------------------------------------------------- compression

void CCapacity::SelectSlendernessEquations()
{
    CMemberGroup* g = MemberGroup;
    if (!g || !g->Section) return;
    const CSectionV9& s = *g->Section;
    int e = g->Eq;
    // Code 1 leaves the choice to the member type. Only the local copy changes, so g->Eq still
    // says 1 and a changed MType is picked up on the next run. MType 2 becomes code 6, which at a
    // ratio of 150 selects equation 8 and a KL/r of 142.9.
    if (e == 1) {
        switch (g->MType) {
        case 2: e = 6; break;
        case 4:
        case 6:
        case -4: e = 10; break;
        case 5:
        case -5: e = 4; break;
        default: e = 2; break;
        }
    }
    // An axis without a radius of gyration has no ratio: its equation stays.
    if (s.Rx > 0.0) g->Eqx = EquationFor(e, g->BracedLengthX * 12.0 / s.Rx, g->Eqx);
    const double rz = SecondRadius(s);
    if (rz > 0.0) g->Eqz = EquationFor(e, g->BracedLengthZ * 12.0 / rz, g->Eqz);
}

void CCapacity::Calculate(StressMethodCode stressMethod)
{
    CMemberGroup* g = MemberGroup;
    // A group with an empty name is skipped like one without section or material, and its earlier
    // results stay.
    if (!g || !g->Section || !g->Material || g->MemberGroup.empty()) return;
    const CSectionV9& s = *g->Section;
    const CMaterial& m = *g->Material;
    CompressionStatus = CAPACITY_OK;
    KLRxRaised = 0;
    KLRzRaised = 0;

    if (s.IsType(SHAPE_GUY)) {
        CompressionCapacity = 0.01;
        KLRx = KLRz = KLRt = FyReduced = Cc = Fa = 0.0;
        return;
    }

    SelectSlendernessEquations();

    unsigned status = CAPACITY_OK;
    // A missing length is reported but is not among the blocking bits below, so the column is
    // still worked out from the ratio it gives.
    if (!(g->BracedLengthX > 0.0) || !(g->BracedLengthZ > 0.0)) status |= CAPACITY_NO_LENGTH;
    KLRx = KLRz = KLRt = 0.0;
    if (s.Rx > 0.0) {
        // Braced lengths are in feet and radii in inches: 8 feet with an Rx of 1.25 gives 76.8.
        const double lr = g->BracedLengthX * 12.0 / s.Rx;
        KLRx = ApplyEquation(g->Eqx, lr);
        // With NI set, an equation may raise the ratio but not lower it. At 200, equation 8 gives
        // 181, so 200 is put back and the flag records it.
        if (g->NI && KLRx < lr) {
            KLRx = lr;
            KLRxRaised = 1;
        }
    } else {
        status |= CAPACITY_NO_RADIUS_OF_GYRATION;
    }
    const double rz = SecondRadius(s);
    if (rz > 0.0) {
        const double lr = g->BracedLengthZ * 12.0 / rz;
        KLRz = ApplyEquation(g->Eqz, lr);
        if (g->NI && KLRz < lr) {
            KLRz = lr;
            KLRzRaised = 1;
        }
    } else {
        status |= CAPACITY_NO_RADIUS_OF_GYRATION;
    }
    if (s.IsType(SHAPE_TWO_ANGLE_MODEL, SHAPE_CRUCIFORM)) {
        const double inertia = s.IsType(SHAPE_TWO_ANGLE_MODEL) ? s.Ix + s.Iy : 2.0 * s.Ix;
        // The -1 marks a missing torsion constant and leads to the status bit below. An inertia of
        // 20 with J 0.2 gives a ratio of 100 and a KLRt of 50.
        const double ratio = s.J > 0.0 ? inertia / s.J : -1.0;
        if (ratio >= 0.0 && std::isfinite(ratio))
            KLRt = 5.0 * std::sqrt(ratio);
        else
            status |= CAPACITY_NO_TORSION_CONSTANT;
    }
    // NaN has to go before std::max, whose result would otherwise depend on the order of its
    // arguments.
    if (!std::isfinite(KLRx) || !std::isfinite(KLRz)) {
        KLRx = std::isfinite(KLRx) ? KLRx : 0.0;
        KLRz = std::isfinite(KLRz) ? KLRz : 0.0;
        status |= CAPACITY_NOT_FINITE;
    }
    const double klr = std::max({KLRx, KLRz, KLRt});

    if (!(m.Fy > 0.0)) status |= CAPACITY_NO_YIELD_STRESS;
    if (!(m.E > 0.0)) status |= CAPACITY_NO_MODULUS;
    if (!(s.Area > 0.0)) status |= CAPACITY_NO_AREA;
    CompressionStatus = status;

    const bool steel = m.Code == MATERIAL_STEEL;
    const bool aluminium = m.Code == MATERIAL_ALUMINIUM;
    const bool computes = stressMethod == StressMethodCode::ASCE10 || (stressMethod == StressMethodCode::QVR1 && (steel || aluminium));
    // Without a slenderness, a yield stress or a modulus the column formulas
    // divide by zero or take roots of nothing: the member has no capacity.
    const unsigned blocking =
        CAPACITY_NO_RADIUS_OF_GYRATION | CAPACITY_NO_TORSION_CONSTANT | CAPACITY_NO_YIELD_STRESS | CAPACITY_NO_MODULUS;
    // Only combinations with a column formula are stopped here.
    if (computes && (status & blocking)) {
        FyReduced = Cc = Fa = 0.0;
        CompressionCapacity = kNoCapacity;
    } else if (stressMethod == StressMethodCode::QVR1) {
        const double w = s.bt;
        if (steel) {
            // With Fy 36 the root is 189.7, so the full yield stress holds up to a w of 13.2 and
            // the straight line up to 19.8. At 16 the factor is 1.8 - 0.976 = 0.824, giving 29.7.
            const double root = std::sqrt(1000.0 * m.Fy);
            if (w < 2500.0 / root)
                FyReduced = m.Fy;
            else if (w < 3750.0 / root)
                FyReduced = m.Fy * (1.8 - root * w / 3110.0);
            else
                FyReduced = 8400.0 / (w * w);
            // Cc is where the parabola hands over to the elastic curve, at half of FyReduced. With
            // E 29000 and FyReduced 36 it is 126.1: a klr of 100 gives 24.7 and one of 150 gives
            // 286000 / 22500 = 12.7.
            Cc = kRoundedPi * std::sqrt(2.0 * m.E / FyReduced);
            if (klr <= Cc)
                Fa = FyReduced * (1.0 - 0.5 * (klr / Cc) * (klr / Cc));
            else
                Fa = 286000.0 / (klr * klr);
            CompressionCapacity = Fa * s.Area;
        } else if (aluminium) {
            Cc = 0.0;
            FyReduced = 0.0;
            double column;
            // Aluminium has three ranges: a flat stress for stocky columns, a falling line, then
            // the Euler curve. With Fy 35 and E 10100, a klr of 40 gives 39.37 - 0.246 x 40 = 29.5
            // and one of 80 gives 15.6.
            if (klr <= 9.5) {
                column = m.Fy / 1.12;
            } else if (klr <= 66.0) {
                const double bc = m.Fy * (1.0 + std::sqrt(m.Fy / 2250.0));
                const double dc = bc / 10.0 * std::sqrt(bc / m.E);
                column = bc - dc * klr;
            } else {
                column = kPiSquared * m.E / (klr * klr);
            }
            double local;
            if (w <= 5.2) {
                local = m.Fy / 1.12;
            } else if (w <= 12.0) {
                const double bp = m.Fy * (1.0 + std::pow(m.Fy, 0.33333) / 11.4);
                const double dp = bp / 10.0 * std::sqrt(bp / m.E);
                local = bp - 5.1 * dp * w;
            } else {
                // Plate buckling is treated as a column of slenderness 5.1 x w. For E 10100 and a
                // w of 14 that is 71.4 and a stress of 19.6, so a column stress of 15.6 would
                // still govern.
                local = kPiSquared * m.E / ((5.1 * w) * (5.1 * w));
            }
            Fa = std::min(column, local);
            CompressionCapacity = Fa * s.Area;
        }
        if (CompressionCapacity <= kNoCapacity) CompressionCapacity = kNoCapacity;
    } else if (stressMethod == StressMethodCode::ASCE10) {
        const double w = s.bt;
        const double root = std::sqrt(m.Fy);
        // With Fy 36 the limits are 13.3 and 24. At a w of 16 the factor is 1.677 - 0.812 = 0.865,
        // giving 31.1; at 24 the line and the elastic formula both give about 16.5 for E 29000.
        if (w < 80.0 / root)
            FyReduced = m.Fy;
        else if (w < 144.0 / root)
            FyReduced = m.Fy * (1.677 - 0.677 * root * w / 80.0);
        else
            FyReduced = kAsceLocalCoefficient * m.E / (w * w);
        Cc = kRoundedPi * std::sqrt(2.0 * m.E / FyReduced);
        if (klr <= Cc)
            Fa = FyReduced * (1.0 - 0.5 * (klr / Cc) * (klr / Cc));
        else
            Fa = kPiSquared * m.E / (klr * klr);
        CompressionCapacity = Fa * s.Area;
        if (CompressionCapacity <= kNoCapacity) CompressionCapacity = kNoCapacity;
    }

    if (!std::isfinite(CompressionCapacity) || !std::isfinite(Fa) || !std::isfinite(Cc) ||
        !std::isfinite(FyReduced)) {
        CompressionCapacity = kNoCapacity;
        Fa = std::isfinite(Fa) ? Fa : 0.0;
        Cc = std::isfinite(Cc) ? Cc : 0.0;
        FyReduced = std::isfinite(FyReduced) ? FyReduced : 0.0;
        // The bit goes onto the member directly, since the local status was already copied into it
        // above.
        CompressionStatus |= CAPACITY_NOT_FINITE;
    }

    if (g->LimitCompressionCapacity == 0.0) g->LimitCompressionCapacity = CompressionCapacity;
}

// ------------------------------------------------------------------ bending

void CCapacity::CalculateBending(StressMethodCode stressMethod)
{
    // Under another stress method the bending results and their status stay as they were.
    if (stressMethod != StressMethodCode::QVR1 && stressMethod != StressMethodCode::ASCE10) return;
    CMemberGroup* g = MemberGroup;
    if (!g || !g->Section || !g->Material) return;
    const CSectionV9& s = *g->Section;
    const CMaterial& m = *g->Material;
    BendingStatus = CAPACITY_OK;
    if (s.IsType(SHAPE_DUMMY, SHAPE_GUY)) {
        MxCapacity = MyCapacity = 0.001;
        return;
    }
    if (!(m.Fy > 0.0)) {
        // No yield stress, no moment capacity: the stand-in that dummies get.
        BendingStatus |= CAPACITY_NO_YIELD_STRESS;
        MxCapacity = MyCapacity = 0.001;
        return;
    }
    // Yield stress times section modulus, with no reduction for slenderness: Fy 36 and Sx 2.5 give
    // 90.
    MxCapacity = m.Fy * s.Sx;
    MyCapacity = m.Fy * s.Sy;
}
