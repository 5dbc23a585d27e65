/*
 * Sizes up one grillage footing: its steel weight, and load over capacity for the soil, the shear
 * plate, the stub and the two sets of beams. Calculate drives the steps in a fixed order, since
 * the weights and basic quantities are fields that the later checks read. Each check writes its
 * own ratio and, when a listing is attached, its lines of text. A design that breaks a rule is not
 * thrown out but given a ratio of 10, so callers need look only at the ratios.
 */
#include "footing/GrillageFootingCapacity.h"

#include "footing/FootingText.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

namespace {
constexpr double kSteelDensity = 490.0;  // pcf
constexpr double kSoilResistance = 6.0;  // ksf on a face resisting shear

// Height of the face that resists shear, by shear plate depth (ft -> in).
double ShearHeight(double plateDepth)
{
    // The depths are compared exactly; one that is not listed gives a height of 0, hence no shear
    // capacity for a stub without a plate.
    if (plateDepth == 4.0) return 48.0;
    if (plateDepth == 3.0 || plateDepth == 2.5) return 36.0;
    return 0.0;
}

// The reduced yield stress of an angle's legs against local buckling (ASCE 10).
double LocalBucklingStress(double bt, double fy)
{
    // Three ranges of b/t that meet at their limits. For fy = 50 the limits are 80 / 7.071 = 11.31
    // and 144 / 7.071 = 20.36: up to 11.31 the full 50 ksi counts, b/t = 15 gives (1.677 - 0.898)
    // * 50 = 39.0 ksi, and beyond 20.36 the stress falls with the square of b/t.
    const double r = std::sqrt(fy);
    if (bt > 144.0 / r) return 9502.439064614679 / (bt * bt);
    if (bt > 80.0 / r) return (1.677 - 0.677 * bt / (80.0 / r)) * fy;
    return fy;
}

double AllowableCompression(double klr, double fcr)
{
    // cc is where the two curves meet, at half of fcr. With fcr = 50 it is 107: kl/r = 60 gives (1
    // - 0.5 * 0.561^2) * 50 = 42.1 ksi, and kl/r = 107 gives 25 ksi by either formula.
    const double cc = 3.14159 * std::sqrt(58000.0 / fcr);
    if (klr > cc) return 286218.0441149 / (klr * klr);
    const double q = klr / cc;
    return (1.0 - 0.5 * q * q) * fcr;
}
} // namespace

GrillageBoltData LookUpGrillageBolt(double d)
{
    if (d == 0.5) return {9.35, 0.944, 1.25};
    if (d == 0.625) return {15.01, 0.944, 1.5};
    if (d == 0.75) return {22.46, 1.19, 1.875};
    // An unlisted diameter is no error here. Its minimum spacing of 100 inches leaves no room for
    // the bolts in a beam of ordinary depth, so the cross beam check fails it.
    return {0.1, 100.0, 100.0};
}

double DeriveCrossBeamSpacing(bool channel, double leg, double tw, double bf)
{
    // Both branches round up to a whole inch. A 6 inch leg with a 0.375 web gives 11 + 0.375 -> 12
    // for a channel; for another shape with a 9 inch flange, 2 * 5 + 10.5 + 1 + 0.375 = 21.875 ->
    // 22. A leg size not listed keeps the starting value of w or a.
    if (channel) {
        double w = 1.0;
        if (leg == 8.0) w = 14.25;
        else if (leg == 6.0) w = 11.0;
        else if (leg == 5.0) w = 9.5;
        else if (leg == 4.0) w = 7.75;
        return std::ceil(w + tw);
    }
    double a = 0.0;
    if (leg == 8.0) a = 14.0;
    else if (leg == 6.0) a = 10.5;
    else if (leg == 5.0) a = 8.75;
    else if (leg == 4.0) a = 7.0;
    double g = 4.0;
    if (bf > 12.0) g = 8.0;
    else if (bf > 10.0) g = 6.0;
    else if (bf > 8.0) g = 5.0;
    return std::ceil(2.0 * g + a + 1.0 + tw);
}

double ConnectionAngleThickness(double tw, double stubThickness)
{
    // Rounds up to the next sixteenth: a 0.3 web against a 0.75 stub takes min(0.3, 0.375) * 16 =
    // 4.8 -> 5, so 0.3125 inch.
    return std::ceil(16.0 * std::min(tw, stubThickness / 2.0)) / 16.0;
}

CGrillageFootingCapacity::CGrillageFootingCapacity() { Reset(); }

void CGrillageFootingCapacity::Reset()
{
    // Calculated and BasicsListed must go back to false together, or the next Calculate would skip
    // work and read old results. The beam inputs, MinSteelThickness and Messages are not touched
    // here.
    OptimisationMode = false;
    Calculated = false;
    BasicsListed = false;
    SkipValidation = false;
    Listing = nullptr;
    SoilDensity = 90.0;
    ShearPlateFy = 50.0;
    Depth = Width = 0.0;
    Compression = Uplift = Shear = 0.0;
    ShearPlateDepth = ShearPlateHeight = ShearPlateWidth = ShearPlateThickness = BoltEdgeDistance = 0.0;
    StubAboveGroundHeight = StubLegSize = StubBt = StubFy = StubArea = StubWeightPerFoot = StubRz = 0.0;
    StubSlope = 0.0;
    BoltDiameter = 0.0;
    StrapAngleArea = 0.0;
    UpliftCapacity = ShearCapacity = 0.0;
    TotalWeight = 0.0;
    CompressionRatio = UpliftRatio = ShearPlateRatio = 0.0;
}

void CGrillageFootingCapacity::AddLine(const char* format, ...)
{
    // Leaves before any formatting, so a run without a listing does not pay for the text.
    if (!Listing) return;
    std::va_list args;
    va_start(args, format);
    Listing->push_back(FormatFootingLine(format, args));
    va_end(args);
}

void CGrillageFootingCapacity::Calculate()
{
    // A finished object answers from its fields, so new inputs count only once Calculated is false
    // again. When validation fails it stays false, and the ratios keep the values they had before.
    if (Calculated) return;
    if (!Validate()) return;
    // Weights come first: the basics list them and need SlopeFactor, and the checks need the
    // spacing, bolt data and TotalWeight set there. The basics then supply SoilWeight, NetArea and
    // StubBracedLength.
    CalculateWeights();
    CalculateBasics();
    // The listing's order; the search runs its candidates side by side instead.
    CheckShearPlate();
    CheckCompression();
    CheckUplift();
    CheckStub();
    CheckPadBeams();
    CheckCrossBeams();
    Calculated = true;
}

bool CGrillageFootingCapacity::Validate()
{
    if (SkipValidation) return true;
    Messages.clear();
    // Collects every broken rule instead of stopping at the first, so the user sees them together.
    // The shear plate sizes may be 0, which means no plate; the stub's sizes, b/t, Fy and slope
    // may not.
    auto rule = [this](bool fails, const char* message) {
        if (fails) Messages.emplace_back(message);
    };
    rule(Depth <= 0.0, "Error - invalid depth");
    rule(SoilDensity <= 0.0, "Error - invalid soil density");
    rule(ShearPlateDepth < 0.0, "Error - invalid shear plate depth");
    rule(ShearPlateHeight < 0.0, "Error - invalid shear plate height");
    rule(ShearPlateWidth < 0.0, "Error - invalid shear plate width");
    rule(ShearPlateThickness < 0.0, "Error - invalid shear plate thickness");
    rule(ShearPlateFy < 0.0, "Error - invalid shear plate Fy");
    rule(BoltEdgeDistance < 0.0, "Error - invalid shear plate bolt edge distance");
    rule(StubAboveGroundHeight < 0.0, "Error - invalid stub above ground height");
    rule(StubLegSize <= 0.0, "Error - invalid stub leg size");
    rule(StubArea <= 0.0, "Error - invalid stub area");
    rule(StubBt <= 0.0, "Error - invalid stub b/t");
    rule(StubFy <= 0.0, "Error - invalid stub Fy");
    rule(StubSlope <= 0.0, "Error - invalid stub slope");
    if (Messages.empty()) return true;
    if (Listing) Listing->insert(Listing->end(), Messages.begin(), Messages.end());
    return false;
}

void CGrillageFootingCapacity::CalculateWeights()
{
    const double s = StubSlope;
    const double leg = StubLegSize;
    // The square of the batter's length factor, as the footing has always been sized.
    const double lengthFactor = std::sqrt(s * s + 1.0) / s;
    SlopeFactor = lengthFactor * lengthFactor;
    // With a slope of 10 the factor is 101 / 100 = 1.01, so 1 ft above ground, 8 ft of depth and a
    // 6 inch pad beam give (1 + 8 - 0.5) * 1.01 = 8.585 ft.
    StubLength = (StubAboveGroundHeight + Depth - PadBeamDepth / 12.0) * SlopeFactor;

    const GrillageBoltData bolt = LookUpGrillageBolt(BoltDiameter);
    BoltShearCapacity = bolt.shearCapacity;
    StrapAngleArea = bolt.strapAngleArea;
    MinBoltSpacing = bolt.minSpacing;

    // A search derives the spacing anew for each candidate; otherwise a positive spacing is taken
    // as entered. The derived value is stored in the input field itself, so a later listing run
    // finds it there and keeps it.
    if (OptimisationMode || CrossBeamSpacing <= 0.0)
        CrossBeamSpacing = DeriveCrossBeamSpacing(CrossBeamIsChannel, leg, CrossBeamWebThickness, CrossBeamFlangeWidth);

    StubWeight = StubLength * StubWeightPerFoot;

    ShearPlateDevelopedWidth = DevelopedShearPlateWidth(ShearPlateWidth, leg);
    // Two plates, cubic inches to cubic feet to pounds: 36 high, 24 developed and 0.25 thick is
    // 432 / 1728 * 490 = 122.5 pounds.
    ShearPlateWeight = ShearPlateHeight * 2.0 * ShearPlateDevelopedWidth * ShearPlateThickness / 1728.0 * kSteelDensity + 0.0;  // never -0.0

    PadBeamWeight = Width * PadBeamWeightPerFoot * PadBeamCount;
    CrossBeamWeight = Width * CrossBeamWeightPerFoot * 2.0;

    const double t = ConnectionAngleThickness(CrossBeamWebThickness, StubThickness);
    // Eight inches of leg per L4x4, cut 3 inches shorter than the beam is deep: t = 0.25 and a 12
    // inch beam give 20.4 pounds.
    ConnectionAngleWeight = t * 8.0 * 4.0 / 144.0 * (CrossBeamDepth - 3.0) / 12.0 * kSteelDensity;
    if (CrossBeamIsChannel) {
        CrossPlateWeight = 0.0;
    } else {
        CrossPlateWeight = (CrossBeamSpacing - 2.0) * (CrossBeamDepth - 3.0) * StubThickness / 1728.0 * kSteelDensity;
    }
    // The size texts serve the listing; a search has none and reads only weights.
    if (!OptimisationMode || Listing) {
        ConnectionAngles = Format("L4x4x%g", t);
        CrossPlate = CrossBeamIsChannel
            ? std::string("none")
            : Format("%gx%gx%g", CrossBeamDepth - 3.0, CrossBeamSpacing - 2.0, StubThickness);
    }

    ConnectionWeight = ConnectionAngleWeight + CrossPlateWeight;
    StrapAngleWeight = StrapAngleArea * 2.0 / 144.0 * Width * kSteelDensity;

    const double steel = StubWeight + ShearPlateWeight + PadBeamWeight + CrossBeamWeight + StrapAngleWeight + ConnectionWeight;
    Galvanizing = 0.035 * steel;
    TotalWeight = steel + Galvanizing;
}

void CGrillageFootingCapacity::CalculateBasics()
{
    // The guard skips more than text: SoilWeight, NetArea and StubBracedLength are set below, so
    // BasicsListed may be true only while they still fit the inputs.
    if (BasicsListed) return;
    AddLine("Basic calcs");
    const double baseArea = Width * Width;
    AddLine("  Base area = %.3f sf", baseArea);
    const double groundSide = 1.155 * Depth + Width;
    const double groundArea = groundSide * groundSide;
    AddLine("  Ground line area = %.3f sf", groundArea);
    // The soil is a frustum that widens upward, by 1.155 ft of side per foot of depth. A 6 ft base
    // 8 ft down has a 15.24 ft side at ground line: (91.4 + 232.3 + 36) * 8 / 3 = 959 cf, or 86.3
    // kips at 90 pcf.
    const double volume = (std::sqrt(groundArea * baseArea) + groundArea + baseArea) * Depth / 3.0;
    AddLine("  Soil volume = %.1f cf", volume);
    SoilWeight = volume * SoilDensity;
    AddLine("  Soil weight = %.1f kips", SoilWeight / 1000.0);
    // Only the pad beam flanges bear on the soil: five 6 inch flanges, each 6 ft long, give 15 sf,
    // hence 135 kips in compression and 112.5 in the uplift check.
    NetArea = PadBeamFlangeWidth / 12.0 * Width * PadBeamCount;
    AddLine("  Net area = %.3f sf", NetArea);
    AddLine("  Stub length = %.3f feet", StubLength);
    // The stub counts as braced by the shear plate above and the cross beams below. Depth 8, plate
    // depth 4, a 6 inch pad beam and a 12 inch cross beam leave 8 - 4 - 0.5 - 1 + 0.25 = 2.75 ft,
    // times the slope factor.
    StubBracedLength = (Depth - ShearPlateDepth - PadBeamDepth / 12.0 - CrossBeamDepth / 12.0 + 0.25) * SlopeFactor;
    AddLine("  Stub braced length = %.3f feet", StubBracedLength);
    AddLine("%s", "");
    AddLine("Weight");
    AddLine("  Stub = %.1f pounds", StubWeight);
    AddLine("  Shear plate = %.1f pounds", ShearPlateWeight);
    AddLine("  Pad beam = %.1f pounds", PadBeamWeight);
    AddLine("  Cross beam = %.1f pounds", CrossBeamWeight);
    AddLine("  Stub to cross beam connection = %.1f pounds", ConnectionWeight);
    AddLine("  Strap angle = %.1f pounds", StrapAngleWeight);
    AddLine("  Galvanizing = %.1f pounds", Galvanizing);
    AddLine("  Total weight = %.1f pounds", TotalWeight);
    BasicsListed = true;
}

void CGrillageFootingCapacity::CheckShearPlate()
{
    AddLine("%s", "");
    AddLine("Shear plate");
    const double H = ShearHeight(ShearPlateDepth);
    const double leg = StubLegSize;
    const double h = ShearPlateHeight;
    const double b = ShearPlateWidth;
    const double t = ShearPlateThickness;
    double bending = 0.0;
    // One dimension of 0 is enough to mean no plate; this also keeps S and b below from being 0 as
    // divisors.
    if (h * b * t == 0.0) {
        AddLine("  Shear plate has not been specified - use stub only for shear");
        ShearCapacity = H / 12.0 * leg / 12.0 * kSoilResistance;
        AddLine("  Stub shear height = %.3f inches", H);
        AddLine("  Stub width = %.3f inches", leg);
        AddLine("  Stub plate capacity = %.3f kips", ShearCapacity);
        AddLine("  Shear plate bending stress = %.3f ksi", 0.0);
    } else {
        ShearCapacity = h / 12.0 * b / 12.0 * kSoilResistance;
        const double S = t * h * t / 6.0;
        const double o = (b - leg) / 2.0;
        if (H > h) {
            AddLine("  Shear plate is not full height - use stub and plate combined");
            const double stubHeight = H / 12.0 - h / 12.0;
            const double plateArea = h / 12.0 * b / 12.0;
            const double totalArea = leg / 12.0 * stubHeight + plateArea;
            ShearCapacity = kSoilResistance * totalArea;
            // The plate takes its share of the shear by area, and o / b of that share falls on one
            // outstand. It acts at the middle of the outstand, with the bolt edge distance added
            // to the arm.
            const double M = (o / 2.0 + BoltEdgeDistance) * (Shear * plateArea / totalArea * o / b);
            bending = M / S;
            AddLine("  Plate height = %.3f inches", h);
            AddLine("  Plate width = %.3f inches", b);
            AddLine("  Stub shear height = %.3f inches", stubHeight * 12.0);
            AddLine("  Stub shear width = %.3f inches", leg);
            AddLine("  Total shear area = %.3f sf", totalArea);
            AddLine("  Shear plate moment = %.3f kip inch", M);
            AddLine("  Shear plate Sx = %.3f in^3", S);
            AddLine("  Shear plate bending stress = %.3f ksi", bending);
            AddLine("  Total shear capacity = %.3f kips", ShearCapacity);
        } else if (H == h) {
            AddLine("  Shear plate is full height - use plate only");
            // With b = 24, leg = 8, edge 1.5 and a shear of 10 kips, o is 8 and M = 5.5 * 10 * 8 /
            // 24 = 18.3 kip inch. A plate 36 high and 0.5 thick has S = 1.5, so 12.2 ksi.
            const double M = (o / 2.0 + BoltEdgeDistance) * Shear * o / b;
            bending = M / S;
            AddLine("  Plate height = %.3f inches", H);
            AddLine("  Plate width = %.3f inches", b);
            AddLine("  Shear plate capacity = %.3f kips", ShearCapacity);
            AddLine("  Shear plate moment = %.3f kip inch", M);
            AddLine("  Shear plate Sx = %.3f in^3", S);
            AddLine("  Shear plate bending stress = %.3f ksi", bending);
        } else {
            AddLine("  Error - shear plate exceeds maximum value permitted");
            // A tenth of the load as capacity forces a ratio of 10. With no shear it becomes 0 /
            // 0, which is not a number and does not pass either.
            ShearCapacity = Shear / 10.0;
            bending = 0.0;
        }
        if (MinSteelThickness > t) {
            AddLine("  *** Warning *** Shear plate thickness is less than the minimum allowed (%g inches)", MinSteelThickness);
            ShearCapacity = Shear / 10.0;
        }
    }
    ShearPlateRatio = LargerRatio(Shear / ShearCapacity, bending / ShearPlateFy);
    AddLine("  Shear plate stress ratio = %.3f", ShearPlateRatio);
}

void CGrillageFootingCapacity::CheckCompression()
{
    AddLine("%s", "");
    AddLine("Compression (9 ksf on net area)");
    const double capacity = 9.0 * NetArea;
    AddLine("  Compression capacity = %.1f kips", capacity);
    CompressionRatio = Compression / capacity;
    AddLine("  Compression stress ratio = %.3f", CompressionRatio);
}

void CGrillageFootingCapacity::CheckUplift()
{
    AddLine("%s", "");
    AddLine("Uplift (smaller of 7.5 ksf on net area and weight / 1.167)");
    const double bearing = 7.5 * NetArea;
    // The steel's weight is added without the 1.167 divisor.
    const double weight = (SoilWeight / 1.167 + TotalWeight) / 1000.0;
    AddLine("  7.5 ksf on net area = %.3f kips", bearing);
    if (bearing > weight) {
        AddLine("  Weight / 1.167 =  %.3f kips", weight);
        UpliftCapacity = weight;
    } else {
        AddLine("  Weight / 1.167 = %.3f kips", weight);
        UpliftCapacity = bearing;
    }
    UpliftRatio = Uplift / UpliftCapacity;
    AddLine("  Uplift stress ratio = %.3f", UpliftRatio);
}

void CGrillageFootingCapacity::CheckStub()
{
    AddLine("%s", "");
    AddLine("Stub");
    AddLine("  Gross area = %.3f sq in", StubArea);
    AddLine("  b/t = %.3f", StubBt);
    double klr = 0.0;
    if (StubIsCruciform) {
        AddLine("  rx = %.3f in", StubRx);
        AddLine("  kl/rt= %.3f in", StubKlRt);
        // A cruciform can twist as well as bend, so the larger slenderness governs; an angle below
        // goes by rz alone.
        klr = std::max(StubKlRt, StubBracedLength * 12.0 / StubRx);
    } else {
        AddLine("  rz = %.3f in", StubRz);
        klr = StubBracedLength * 12.0 / StubRz;
    }
    AddLine("  kl/r = %.3f", klr);
    const double fcr = LocalBucklingStress(StubBt, StubFy);
    double capacity = AllowableCompression(klr, fcr) * StubArea;
    AddLine("  Compression capacity (ASCE 10) = %.3f kips", capacity);
    if (MinSteelThickness > StubThickness) {
        AddLine("  *** Warning *** Stub thickness is less than the minimum allowed (%g inches)", MinSteelThickness);
        // Overrides the capacity after the real one is listed, so that a stub that is too thin
        // ends with a ratio of 10.
        capacity = Compression / 10.0;
    }
    StubRatio = Compression / capacity;
    AddLine("  Stub compression stress ratio = %.3f", StubRatio);
}

void CGrillageFootingCapacity::CheckPadBeams()
{
    AddLine("%s", "");
    AddLine("Pad beams");
    const double q = Compression / PadBeamCount / Width;
    AddLine("  Uniform load = %.3f klf", q);
    // The pad beam cantilevers from the cross beam line to its end. For 100 kips on five 6 ft
    // beams and a 22 inch spacing, q = 3.33 klf, a = 3 - 0.917 = 2.083 ft and M = 6.94 * 2.083 / 2
    // * 12 = 86.8 kip inch.
    const double a = Width / 2.0 - CrossBeamSpacing / 12.0 / 2.0;
    AddLine("  Load point = %.3f feet", a);
    const double V = q * a;
    AddLine("  Shear = %.3f kips", V);
    const double M = V * a / 2.0 * 12.0;
    AddLine("  Moment = %.3f kip - inch", M);
    double bending = M / PadBeamSx;
    AddLine("  Bending stress = %.3f ksi", bending);
    if (MinSteelThickness > PadBeamWebThickness) {
        AddLine("  *** Warning *** Pad beam web thickness is less than the minimum allowed (%g inches)", MinSteelThickness);
        // Ten times Fy turns into a ratio of 10 below; the line above has already listed the real
        // stress.
        bending = 10.0 * PadBeamFy;
    }
    if (MinSteelThickness > PadBeamFlangeThickness) {
        AddLine("  *** Warning *** Pad beam flange thickness is less than the minimum allowed (%g inches)", MinSteelThickness);
        bending = 10.0 * PadBeamFy;
    }
    PadBeamRatio = bending / PadBeamFy;
    AddLine("  Stress ratio= %.3f", PadBeamRatio);
}

void CGrillageFootingCapacity::CheckCrossBeams()
{
    AddLine("%s", "");
    AddLine("Cross beams");
    const double P = Compression / PadBeamCount;
    AddLine("  Force in one pad beam = %.3f kips", P);
    AddLine("  Cross beam spacing = %.3f inches", CrossBeamSpacing);
    AddLine("  Connection angles = %s", ConnectionAngles.c_str());
    AddLine("  Cross plate = %s", CrossPlate.c_str());
    // Centre to centre, with the outer flanges flush with the footing's edge; needs at least two
    // pad beams. Five 6 inch flanges on 6 ft give 5.5 / 4 = 1.375 ft.
    const double p = (Width - PadBeamFlangeWidth / 12.0) / (PadBeamCount - 1);
    AddLine("  Pad beam spacing = %.3f inches", p * 12.0);
    double arms = 0.0;
    // Sums the arms of the beams on one side of the centre. With five beams they are 2.75 and
    // 1.375 ft; the halved count drops the middle one, whose arm is 0. At 20 kips a beam, M = 20 *
    // 0.5 * 12 * 4.125 = 495 kip inch, half of the load going to each cross beam.
    for (int i = 1; i <= PadBeamCount / 2; ++i) arms += Width / 2.0 - PadBeamFlangeWidth / 24.0 - (i - 1) * p;
    const double M = P * 0.5 * 12.0 * arms;
    AddLine("  Moment = %.3f kip - inch", M);

    const double F = std::max(Compression, Uplift) / 4.0;
    const double bearing = 1.5 * CrossBeamFu * BoltDiameter * CrossBeamWebThickness;
    const double L = CrossBeamDepth - 2.0 * (MinBoltSpacing + CrossBeamFlangeThickness);
    int rows = 1;
    double bolts = 0.0;
    double g = 0.0;
    // Tries one row, then two, and gives up with a ratio of 10. A row holds at least four bolts: F
    // = 25 kips on 0.625 bolts needs ceil(25 / 15.01) = 2 for shear, so 4 are used, and L = 8
    // spaces them 8 / 3 = 2.67 inches apart, above the minimum of 1.5.
    for (;;) {
        bolts = std::max({std::ceil(F / rows / BoltShearCapacity), std::ceil(F / rows / bearing), 4.0});
        g = L / (bolts - 1.0);
        // A spacing that is no number (no bearing value) does not fit either.
        if (g >= MinBoltSpacing) break;
        if (rows == 1) {
            rows = 2;
            continue;
        }
        AddLine("  Error - actual bolt spacing (%.3f inch) is less than the minimum (%.3f inch)", g, MinBoltSpacing);
        CrossBeamRatio = 10.0;
        AddLine("  Stress ratio= %.3f", CrossBeamRatio);
        return;
    }
    const int n = static_cast<int>(bolts);
    AddLine("  Bolts required = %d x %d rows", n, rows);
    AddLine("  Bolt spacing = %.3f inches", g);
    const double hole = BoltDiameter + 0.0625 + 0.125;
    double sum2y2 = 0.0;
    // Bolts lie in pairs at y above and below mid-depth, and the middle bolt of an odd count adds
    // nothing. Four bolts over L = 8 sit at 4 and 1.33: 2 * (16 + 1.78) = 35.6.
    for (int i = 1; i <= n / 2; ++i) {
        const double y = L / 2.0 - (i - 1) * g;
        sum2y2 += 2.0 * y * y;
    }
    // Turns Sx into a moment of inertia, takes off the holes and divides by the half depth again.
    // Depth 12, Sx = 20, a 0.3 web and 0.8125 holes give (120 - 8.7) / 6 = 18.6 inch^3.
    const double Sn = (CrossBeamDepth * CrossBeamSx / 2.0 - hole * CrossBeamWebThickness * sum2y2) / (CrossBeamDepth / 2.0);
    AddLine("  Sn = %.3f inch^3", Sn);
    double bending = M / Sn;
    AddLine("  Bending stress = %.3f ksi", bending);
    if (MinSteelThickness > CrossBeamWebThickness) {
        AddLine("  *** Warning *** Cross beam web thickness is less than the minimum allowed (%g inches)", MinSteelThickness);
        bending = 10.0 * CrossBeamFy;
    }
    if (MinSteelThickness > CrossBeamFlangeThickness) {
        AddLine("  *** Warning *** Cross beam flange thickness is less than the minimum allowed (%g inches)", MinSteelThickness);
        bending = 10.0 * CrossBeamFy;
    }
    CrossBeamRatio = bending / CrossBeamFy;
    AddLine("  Stress ratio= %.3f", CrossBeamRatio);
}
