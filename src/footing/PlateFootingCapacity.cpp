/*
 * Checks a plate footing in a fixed sequence: validate the inputs, derive geometry and weights,
 * then test compression, uplift, shear and the stub. CalculateBasics must run before the checks,
 * since they read the base area, weights and braced length it leaves in members. Each check stores
 * a ratio of demand to capacity and writes its steps through AddLine. SearchRatio condenses a
 * finished calculation into one number, and ClearResults makes the object ready for another run.
 */
#include "footing/PlateFootingCapacity.h"

#include "footing/FootingText.h"

#include <cmath>
#include <cstdarg>

namespace {
constexpr double kSteelDensity = 490.0;
}

// Only these five widths exist and nothing is interpolated. Comparing with == works because whole
// numbers of this size are exact in a double; a width such as 36 returns false and leaves the row
// untouched.
bool LookUpPlate(double w, PlateTableRow& row)
{
    if (w == 24.0) row = {41.0, 6.0, 2.75};
    else if (w == 33.0) row = {97.0, 14.0, 4.063};
    else if (w == 42.0) row = {188.0, 26.0, 5.25};
    else if (w == 48.0) row = {286.0, 29.0, 6.125};
    else if (w == 52.0) row = {384.0, 35.0, 6.875};
    else return false;
    return true;
}

void CPlateFootingCapacity::AddLine(const char* format, ...)
{
    if (!Listing) return;
    std::va_list args;
    va_start(args, format);
    Listing->push_back(FormatFootingLine(format, args));
    va_end(args);
}

// Needed before recalculating with new inputs, because Calculate returns early while Calculated is
// set. Inputs and the listing are not touched. A new result member belongs here too, or it would
// carry over from the previous run.
void CPlateFootingCapacity::ClearResults()
{
    Calculated = false;
    Messages.clear();
    UpliftCapacity = ShearCapacity = PlateWeight = WasherWeight = PlateAssemblyHeight = 0.0;
    BaseArea = SoilWeight = TotalWeight = 0.0;
    CompressionRatio = UpliftRatio = ShearRatio = StubBracedLength = StubRatio = 0.0;
    SlopeFactor = StubLength = StubWeight = ShearPlateWeight = Galvanizing = 0.0;
}

// Valid only after a successful Calculate, since the capacities are zero before it. Uplift and
// shear are divided anew by their capacities, so the plate bending that ShearRatio also covers
// does not enter here.
double CPlateFootingCapacity::SearchRatio() const
{
    double r = LargerRatio(CompressionRatio, Uplift / UpliftCapacity);
    r = LargerRatio(r, StubRatio);
    return LargerRatio(r, Shear / ShearCapacity);
}

void CPlateFootingCapacity::Calculate()
{
    if (Calculated) return;
    if (!Validate()) return;
    CalculateBasics();
    CheckCompression();
    CheckUplift();
    CheckShearPlate();
    CheckStub();
    Calculated = true;
}

// Tests all the rules instead of stopping at the first, so one call reports each invalid input.
// Messages is emptied first and always receives the failures; the listing gets a copy if there is
// one.
bool CPlateFootingCapacity::Validate()
{
    Messages.clear();
    PlateTableRow row{};
    auto rule = [this](bool fails, const char* message) {
        if (fails) Messages.emplace_back(message);
    };
    rule(Depth <= 0.0, "Error - invalid depth");
    rule(!LookUpPlate(PlateWidth, row), "Error - invalid plate width");
    rule(SoilDensity <= 0.0, "Error - invalid soil density");
    // The shear plate's dimensions may be zero, which means no plate. Its Fy must still be
    // positive, because CheckShearPlate divides by it even then.
    rule(ShearPlateDepth < 0.0, "Error - invalid shear plate depth");
    rule(ShearPlateHeight < 0.0, "Error - invalid shear plate height");
    rule(ShearPlateWidth < 0.0, "Error - invalid shear plate width");
    rule(ShearPlateThickness < 0.0, "Error - invalid shear plate thickness");
    rule(ShearPlateFy <= 0.0, "Error - invalid shear plate Fy");
    rule(BoltEdgeDistance < 0.0, "Error - invalid shear plate bolt edge distance");
    rule(StubAboveGroundHeight < 0.0, "Error - invalid stub above ground height");
    rule(StubLegSize <= 0.0, "Error - invalid stub leg size");
    rule(StubArea <= 0.0, "Error - invalid stub area");
    rule(StubBt <= 0.0, "Error - invalid stub b/t");
    rule(StubFy <= 0.0, "Error - invalid stub Fy");
    rule(StubRz <= 0.0, "Error - invalid stub kl/r");
    rule(StubSlope <= 0.0, "Error - invalid stub slope");
    if (Messages.empty()) return true;
    if (Listing) Listing->insert(Listing->end(), Messages.begin(), Messages.end());
    return false;
}

void CPlateFootingCapacity::CalculateBasics()
{
    const double D = Depth;
    const double w = PlateWidth;
    const double s = StubSlope;
    PlateTableRow row{};
    // The result can be ignored because Validate has already refused widths that are not in the
    // table.
    LookUpPlate(w, row);
    PlateWeight = row.plateWeight;
    WasherWeight = row.washerWeight;
    PlateAssemblyHeight = row.assemblyHeight;
    const double a = PlateAssemblyHeight;

    AddLine("Basic calcs");
    BaseArea = (w / 12.0) * (w / 12.0);
    AddLine("  Base area = %.3f sf", BaseArea);
    // The soil block's side grows 1.155 ft per foot of depth. A 48 in plate 8 ft down gives 9.24 +
    // 4 = 13.24 ft at the ground line, and the frustum formula below then gives about 651 cf.
    const double groundSide = 1.155 * D + w / 12.0;
    const double G = groundSide * groundSide;
    AddLine("  Ground line area = %.3f sf", G);
    const double V = (std::sqrt(BaseArea * G) + G + BaseArea) * D * (1.0 / 3.0);
    AddLine("  Soil volume = %.1f cf", V);
    SoilWeight = V * SoilDensity;
    AddLine("  Soil weight = %.1f kips", SoilWeight / 1000.0);
    // The square of the batter's length factor, as the grillage footing uses it.
    const double lengthFactor = std::sqrt(s * s + 1.0) / s;
    // This works out to 1 + 1/s^2, so a slope of 4 gives 1.0625 and a steeper stub comes closer to
    // 1.
    SlopeFactor = lengthFactor * lengthFactor;
    StubLength = (StubAboveGroundHeight + D - a / 12.0) * SlopeFactor;
    AddLine("  Stub length = %.3f feet", StubLength);
    // Runs from the shear plate's depth down to the top of the plate assembly. Depths are in feet
    // and the assembly height in inches, hence the division by 12.
    StubBracedLength = (D - ShearPlateDepth - a / 12.0) * SlopeFactor;

    AddLine("Weight");
    StubWeight = StubLength * StubArea / 144.0 * kSteelDensity;
    AddLine("  Stub weight = %.1f pounds", StubWeight);
    ShearPlateWeight = DevelopedShearPlateWidth(ShearPlateWidth, StubLegSize) * ShearPlateHeight *
                       ShearPlateThickness / 1728.0 * kSteelDensity * 2.0 + 0.0;  // + 0: no plate weighs 0.0, never -0.0
    AddLine("  Shear plate weight = %.1f pounds", ShearPlateWeight);
    AddLine("  Plate washer weight = %.1f pounds", WasherWeight);
    AddLine("  Plate weight = %.1f pounds", PlateWeight);
    const double steel = ShearPlateWeight + StubWeight + PlateWeight + WasherWeight;
    // The coating adds 3.5 percent to the steel: 400 pounds become 414, and that total counts
    // towards the uplift resistance.
    Galvanizing = steel * 0.035;
    AddLine("  Galvanizing = %.1f pounds", Galvanizing);
    TotalWeight = steel + Galvanizing;
    AddLine("  Total weight = %.1f pounds", TotalWeight);
}

void CPlateFootingCapacity::CheckCompression()
{
    AddLine("Compression");
    // Only the plate's area counts: a 48 in plate has 16 sf and carries 144 kips.
    const double capacity = BaseArea * 9.0;
    AddLine("  Compression capacity (9 ksf on plate area) = %.1f kips", capacity);
    CompressionRatio = Compression / capacity;
    AddLine("  Compression stress ratio = %.3f", CompressionRatio);
}

void CPlateFootingCapacity::CheckUplift()
{
    AddLine("Uplift");
    const double bearing = BaseArea * 6.0;
    const double weight = (TotalWeight + SoilWeight) / 1.167 / 1000.0;
    AddLine("  6 ksf on plate area = %.3f kips", bearing);
    // The smaller of the two resistances governs. With 16 sf the bearing limit is 96 kips, so
    // 65,735 pounds of soil and steel, or 56.3 kips after the division, would decide.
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

void CPlateFootingCapacity::CheckShearPlate()
{
    AddLine("Shear plate");
    // Height in inches of the zone that resists shear: a depth of exactly 4 ft gives 48, and other
    // depths give 36.
    const double H = ShearPlateDepth == 4.0 ? 48.0 : 36.0;
    const double h = ShearPlateHeight;
    const double b = ShearPlateWidth;
    const double t = ShearPlateThickness;
    const double L = StubLegSize;
    double fb = 0.0;
    // One zero dimension makes the product zero and selects the branch without a plate, which also
    // keeps b and Sx from being zero divisors.
    if (h * b * t != 0.0) {
        const double Cp = h / 12.0 * b / 12.0 * 6.0;
        ShearCapacity = Cp;
        // Below full height the stub's leg bears over the remaining height. With H = 48, h = 36, b
        // = 24 and L = 6 the plate gives 36 kips and the stub adds 3.
        if (H > h) ShearCapacity += (H - h) / 12.0 * L / 12.0 * 6.0;
        const double Sx = t * h * t / 6.0;
        const double o = (b - L) * 0.5;
        // The plate bends as a cantilever beyond the stub leg, with the overhang's share of the
        // load acting at its middle plus the bolt edge distance. For b = 24, L = 6, Cp = 36 and an
        // edge distance of 1.5 this is 6 * 13.5 = 81 kip in.
        const double M = (o * 0.5 + BoltEdgeDistance) * (o * Cp / b);
        if (H > h) {
            AddLine("  Shear plate is not full height - use stub and plate combined to resist shear forces");
            fb = M / Sx;
            AddLine("  Plate height = %.3f inches", h);
            AddLine("  Plate width = %.3f inches", b);
            AddLine("  Shear plate capacity = %.3f kips", Cp);
            AddLine("  Shear plate Sx = %.3f in^3", Sx);
            AddLine("  Shear plate bending stress = %.3f ksi", fb);
            AddLine("  Stub shear height = %.3f inches", H - h);
            AddLine("  Stub shear width = %.3f inches", L);
            AddLine("  Stub shear capacity = %.3f kips", ShearCapacity - Cp);
            AddLine("  Total shear capacity = %.3f kips", ShearCapacity);
        } else if (H < h) {
            AddLine("  Error - shear plate exceeds maximum value permitted");
            // Overrides the capacity summed above so that a nonzero shear gives a ratio of 10, a
            // clear failure that SearchRatio sees as well.
            ShearCapacity = Shear / 10.0;
            fb = 0.0;
        } else {
            AddLine("  Shear plate is full height - use plate only to resist shear forces");
            fb = M / Sx;
            AddLine("  Plate height = %.3f inches", H);
            AddLine("  Plate width = %.3f inches", b);
            AddLine("  Shear plate capacity = %.3f kips", Cp);
            AddLine("  Shear plate Sx = %.3f in^3", Sx);
            AddLine("  Shear plate bending stress = %.3f ksi", fb);
        }
    } else {
        AddLine("  Shear plate has not been specified - use stub only to resist shear forces");
        ShearCapacity = H / 12.0 * L / 12.0 * 6.0;
        fb = 0.0;
        AddLine("  Stub shear height = %.3f inches", H);
        AddLine("  Stub width = %.3f inches", L);
        AddLine("  Stub plate capacity = %.3f kips", ShearCapacity);
    }
    ShearRatio = LargerRatio(Shear / ShearCapacity, fb / ShearPlateFy);
    // Zero thickness means no plate and escapes the penalty. A plate that is too thin fails with
    // 10 whatever its computed ratio.
    if (t > 0.0 && t < MinimumThickness) {
        AddLine("  *** Warning *** Shear plate thickness is less than the minimum allowed (%g inches)", MinimumThickness);
        ShearRatio = 10.0;
    }
    AddLine("  Shear plate stress ratio = %.3f", ShearRatio);
}

void CPlateFootingCapacity::CheckStub()
{
    AddLine("Stub");
    AddLine("  %s", StubSection.c_str());
    AddLine("  Fy = %.0f ksi", StubFy);
    AddLine("  Gross area = %.3f sq in", StubArea);
    AddLine("  b/t = %.3f", StubBt);
    AddLine("  rz = %.3f in", StubRz);
    const double klr = StubBracedLength * 12.0 / StubRz;
    AddLine("  kl/r = %.3f", klr);
    const double c = StubBt;
    const double r = std::sqrt(StubFy);
    double F = StubFy;
    // Slender legs get a reduced stress F. The larger limit is tested first because a leg beyond
    // it also exceeds the smaller one. For Fy = 36 the limits are 24 and 13.3, and both formulas
    // give about 16.5 ksi at 24.
    if (c > 144.0 / r) F = 9502.439064614679 / (c * c);
    else if (c > 80.0 / r) F = (1.677 - 0.677 * c / (80.0 / r)) * StubFy;
    // Uses the reduced F, so a slender leg also moves the boundary between the two column
    // formulas. For F = 36 it lies near 126, where both give 18 ksi, half of F.
    const double Cc = std::sqrt(58000.0 / F) * 3.14159;
    double Fa = 0.0;
    if (klr > Cc) {
        Fa = 286218.0441149 / (klr * klr);
    } else {
        const double q = klr / Cc;
        Fa = (1.0 - 0.5 * q * q) * F;
    }
    const double capacity = Fa * StubArea;
    AddLine("  Compression capacity (ASCE 10) = %.3f kips", capacity);
    StubRatio = Compression / capacity;
    // Comes after the ratio is computed so that it replaces it: a stub that is too thin reports 10
    // however small its load.
    if (StubThickness < MinimumThickness) {
        AddLine("  *** Warning *** Stub thickness is less than the minimum allowed (%g inches)", MinimumThickness);
        StubRatio = 10.0;
    }
    AddLine("  Stub compression stress ratio = %.3f", StubRatio);
}
