/*
 * Carries a footing from geometry and loads to utilizations in one pass, where later steps read
 * what earlier ones computed. The weight of pad, pier and soil comes first, because it resists
 * overturning and sets the net load on the base. Within each load case the overturning moment
 * divided by that net load gives the eccentricity, which selects the bearing pressure formula, and
 * the same net load gives the friction against sliding. The steps are written out through AddLine,
 * while the utilizations and a few quantities stay in members.
 */
#include "footing/PadPierFootingCapacity.h"

#include "footing/FootingText.h"
#include "model/SectionV9.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

namespace {
constexpr double kDegreesToRadians = 0.0174532925199;
constexpr double kBearingBeyondBase = 999.999;  // resultant outside the middle half of the pad
}

// Without a listing the call does nothing, so Calculate gives the same numbers with or without
// one.
void CPadPierFootingCapacity::AddLine(const char* format, ...)
{
    if (!Listing) return;
    std::va_list args;
    va_start(args, format);
    Listing->push_back(FormatFootingLine(format, args));
    va_end(args);
}

// Runs to completion at most once: after an input changes, Calculated must be reset or the old
// results stay. A missing section ends the run before any result is written and leaves the flag
// false, so a later call tries again.
void CPadPierFootingCapacity::Calculate()
{
    if (Calculated) return;
    if (!StubSection) {
        AddLine("Error - invalid stub section");
        return;
    }
    if (!ClipAngleSection) {
        AddLine("Error - invalid clip angle section");
        return;
    }
    // Overturning, bearing and sliding work with loads divided by R, so R must not be zero. An
    // uplift of 100 kips with R = 1.5 enters them as 66.7 kips.
    const double R = UltimateAllowableRatio;
    const double Pa = Uplift / R;
    const double Va = ShearWithUplift / R;
    const double Ca = Compression / R;
    const double Vca = ShearWithCompression / R;
    const double B = PadWidth;
    const double t = PadThickness;
    const double w = PierWidth;
    const double hp = PierHeight;
    const double D = Depth;

    AddLine("Volumes and Weights");
    PadVolume = B * B * t;
    AddLine("  Pad Volume = %.1f cubic feet", PadVolume);
    const double padWeight = PadVolume * ConcreteDensity;
    AddLine("  Pad Weight = %.0f pounds", padWeight);
    const double pierVolume = w * w * hp;
    AddLine("  Pier Volume = %.1f cubic feet", pierVolume);
    const double pierWeight = pierVolume * ConcreteDensity;
    AddLine("  Pier Weight = %.0f pounds", pierWeight);
    const double ds = D - t;
    AddLine("  Soil depth = %.3f feet", ds);
    const double A1 = B * B;
    // The soil above the pad is a frustum that widens by the cone angle on each side. With B =
    // 12.5, ds = 6.5 and 30 degrees the top side is 12.5 + 2 * 6.5 * 0.577 = 20.0 ft.
    const double topSide = B + 2.0 * ds * std::tan(SoilCone * kDegreesToRadians);
    const double A2 = topSide * topSide;
    // Only the part of the pier that stands in the soil displaces any, hence the smaller of ds and
    // hp.
    SoilVolume = (ds / 3.0) * (A2 + A1 + std::sqrt(A2 * A1)) - w * w * std::min(ds, hp);
    AddLine("  Soil Volume = %.1f cubic feet", SoilVolume);
    const double soilWeight = SoilVolume * SoilDensity;
    AddLine("  Soil Weight = %.0f pounds", soilWeight);
    Weight = (pierWeight + padWeight + soilWeight) / 1000.0;
    AddLine("  Soil + Concrete Weight = %.0f pounds", Weight * 1000.0);
    AddLine("%s", "");

    // An angle's perimeter is twice the sum of its legs, and 12 turns the embedment into inches: 6
    // in legs over 4.5 ft give 24 * 54 = 1296 sq in.
    double bondArea = (StubSection->Leg1 + StubSection->Leg2) * 2.0 * StubEmbedment * 12.0;
    if (StubSection->ShapeType == SHAPE_CRUCIFORM) bondArea *= 2.0;
    const double clipArea = ClipAngleCount * ClipAngleSection->Leg1 * StubSection->Leg1;

    AddLine("Uplift - Stub (ultimate)");
    AddLine("  Stub bond area = %.0f sq inches", bondArea);
    AddLine("  Clip angle area = %.0f sq inches", clipArea);
    const double Tu = (bondArea * UpliftBond + clipArea * ClipStress) / 1000.0;
    AddLine("  bond + clip angle bearing strength = %.1f kips", Tu);
    StubUpliftUtilization = Uplift / Tu;
    AddLine("  Stub uplift utilization = %.3f", StubUpliftUtilization);
    AddLine("%s", "");

    const double arm = hp + t + DiagonalHeight;
    AddLine("Uplift - Overturning Safety Factor (allowable)");
    const double Mu = arm * Va + Pa * B * 0.5;
    AddLine("  Overturning moment = %.1f kip ft", Mu);
    const double resistingU = (Weight - Pa) * B * 0.5;
    AddLine("  Resisting moment = %.1f kip ft", resistingU);
    const double ratioU = resistingU / Mu;
    AddLine("  Overturning ratio = %.1f", ratioU);
    OverturningUpliftUtilization = OverturningSafetyFactor / ratioU;
    AddLine("  Overturning utilization = %.3f", OverturningUpliftUtilization);
    AddLine("%s", "");

    // The three cases of the pressure under the pad, by where the resultant acts.
    auto bearing = [&](double Q, double e, const char* utilizationLine) {
        double utilization = 0.0;
        // Up to B/6 the whole base stays pressed, and the peak is the average Q/B^2 raised by
        // 6e/B. The factor 1000 turns ksf into the psf of QMax.
        if (e <= B / 6.0) {
            AddLine("  e <= B/6 = %.3f", B / 6.0);
            const double q = (Q / B / B) * (e * 6.0 / B + 1.0) * 1000.0;
            AddLine("  qmax = (Q/B^2)(1+6e/B))= %.1f psf", q);
            utilization = q / QMax;
            AddLine(utilizationLine, utilization);
        } else if (e >= B * 0.5) {
            AddLine("  e >= B/2 = %.3f", B * 0.5);
            // At e = B/2 the resultant reaches the pad's edge and B - 2e is zero, so the formula
            // below would divide by zero; a fixed value far above 1 reports the failure instead.
            utilization = kBearingBeyondBase;
        } else {
            AddLine("  e > B/6 = %.3f", B / 6.0);
            // Part of the base has lifted, leaving a triangle of pressure over a length of 3(B/2 -
            // e). At e = B/6 both formulas give 2Q/B^2, so the result does not jump between the
            // branches.
            const double q = Q * 4.0 / ((B - 2.0 * e) * 3.0 * B) * 1000.0;
            AddLine("  qmax = 4Q/(3B(B-2e))= %.1f psf", q);
            utilization = q / QMax;
            AddLine(utilizationLine, utilization);
        }
        return utilization;
    };
    // Average of the soil pressures at the top and the base of the pad, acting on one side face B
    // * t. Both sliding checks share it.
    const double passive = ((D - t) * PassivePressure / 1000.0 + D * PassivePressure / 1000.0) * 0.5 * B * t;

    AddLine("Uplift - Bearing Pressure (allowable)");
    const double Qu = Weight - Pa;
    AddLine("  Q = %.1f kips", Qu);
    UpliftEccentricity = Mu / Qu;
    AddLine("  e = %.3f ft", UpliftEccentricity);
    BearingUpliftUtilization = bearing(Qu, UpliftEccentricity, "  Bearing pressure uplift utilization = %.3f");
    AddLine("%s", "");

    AddLine("Uplift - Sliding (allowable)");
    const double frictionU = Qu * FrictionCoefficient;
    AddLine("  Friction = %.1f kips", frictionU);
    AddLine("  Passive pressure = %.1f kips", passive);
    const double totalU = passive + frictionU;
    AddLine("  Total sliding resistance = %.1f kips", totalU);
    SlidingUpliftUtilization = SlidingSafetyFactor / (totalU / Va);
    AddLine("  Sliding uplift utilization = %.3f", SlidingUpliftUtilization);
    AddLine("%s", "");

    AddLine("Compression - Stub (allowable)");
    AddLine("  Stub bond area = %.0f sq inches", bondArea);
    AddLine("  Clip angle area = %.0f sq inches", clipArea);
    const double Tc = (bondArea * CompressionBond + clipArea * ClipStress) / 1000.0;
    AddLine("  Bond + clip angle bearing strength = %.1f kips", Tc);
    StubCompressionUtilization = Compression / Tc;
    AddLine("  Stub compression utilization = %.3f", StubCompressionUtilization);
    AddLine("%s", "");

    AddLine("Compression - Overturning Safety Factor (allowable)");
    const double Mc = arm * Vca;
    AddLine("  Overturning moment = %.1f kip ft", Mc);
    const double resistingC = (Ca + Weight) * B * 0.5;
    AddLine("  Resisting moment = %.1f kip ft", resistingC);
    // With no shear Mc is zero, the ratio becomes infinite in IEEE arithmetic and the utilization
    // comes out as 0.
    const double ratioC = resistingC / Mc;
    AddLine("  Overturning ratio = %.1f", ratioC);
    OverturningCompressionUtilization = OverturningSafetyFactor / ratioC;
    AddLine("  Overturning utilization = %.3f", OverturningCompressionUtilization);
    AddLine("%s", "");

    AddLine("Compression - Bearing Pressure (allowable)");
    const double Qc = Ca + Weight;
    AddLine("  Q = %.1f kips", Qc);
    CompressionEccentricity = Mc / Qc;
    AddLine("  e = %.3f ft", CompressionEccentricity);
    BearingCompressionUtilization =
        bearing(Qc, CompressionEccentricity, "  Bearing pressure Compression utilization = %.3f");
    AddLine("%s", "");

    AddLine("Compression - Sliding (allowable)");
    const double frictionC = Qc * FrictionCoefficient;
    AddLine("  Friction = %.1f kips", frictionC);
    AddLine("  Passive pressure = %.1f kips", passive);
    const double totalC = passive + frictionC;
    AddLine("  Total sliding resistance = %.1f kips", totalC);
    SlidingCompressionUtilization = SlidingSafetyFactor / (totalC / Vca);
    AddLine("  Sliding Compression utilization = %.3f", SlidingCompressionUtilization);
    AddLine("%s", "");

    Calculated = true;
}
