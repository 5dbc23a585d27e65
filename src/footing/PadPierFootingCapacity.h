#pragma once
// CPadPierFootingCapacity: the check of one pad and pier footing (a square
// concrete pad at the bottom of the excavation, a square pier on its centre and a
// steel stub cast into the pier with clip angles bearing on the concrete) under
// the ultimate uplift and compression with their shears. It computes the
// volumes and weights and eight utilizations (stub, overturning, bearing
// pressure and sliding, for uplift and for compression) and lists every step.
//
// Units: kips, feet, pcf, psf, psi, degrees. The two sections are borrowed from
// the application's section database; the listing belongs to the caller. Built,
// filled, calculated once and read on one thread.

#include "model/Common.h"

class CSectionV9;

class CPadPierFootingCapacity {
public:
    void Calculate();
    void AddLine(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Inputs.
    double Uplift = 0.0;                // Pu, kips
    double ShearWithUplift = 0.0;       // Vu, kips
    double Compression = 0.0;           // Pc, kips
    double ShearWithCompression = 0.0;  // Vc, kips
    double UltimateAllowableRatio = 0.0;// R
    double SoilDensity = 0.0;           // pcf
    double ConcreteDensity = 0.0;       // pcf
    double QMax = 0.0;                  // psf, allowable bearing pressure
    double SoilCone = 0.0;              // degrees from the vertical
    double FrictionCoefficient = 0.0;
    double PassivePressure = 0.0;       // pcf per foot of depth
    double OverturningSafetyFactor = 0.0;
    double SlidingSafetyFactor = 0.0;
    double UpliftBond = 0.0;            // psi
    double CompressionBond = 0.0;       // psi
    double ClipStress = 0.0;            // psi
    const CSectionV9* StubSection = nullptr;
    double StubEmbedment = 0.0;         // ft
    int ClipAngleCount = 0;
    const CSectionV9* ClipAngleSection = nullptr;
    double DiagonalHeight = 0.0;        // ft above the top of the pier
    double Depth = 0.0;                 // ft, base of the pad below ground
    double PierWidth = 0.0;             // ft
    double PierHeight = 0.0;            // ft above the top of the pad
    double PadWidth = 0.0;              // ft
    double PadThickness = 0.0;          // ft
    StringList* Listing = nullptr;      // borrowed; null = no listing

    // State and results.
    bool Calculated = false;
    double Weight = 0.0;                // W, kips, soil plus concrete
    double StubCompressionUtilization = 0.0;
    double BearingCompressionUtilization = 0.0;
    double OverturningCompressionUtilization = 0.0;
    double SlidingCompressionUtilization = 0.0;
    double StubUpliftUtilization = 0.0;
    double BearingUpliftUtilization = 0.0;
    double OverturningUpliftUtilization = 0.0;
    double SlidingUpliftUtilization = 0.0;

    // Quantities of the listing, kept for the reader.
    double PadVolume = 0.0;             // cf
    double SoilVolume = 0.0;            // cf
    double UpliftEccentricity = 0.0;    // ft
    double CompressionEccentricity = 0.0; // ft
};
