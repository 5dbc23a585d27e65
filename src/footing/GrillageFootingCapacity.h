#pragma once
// CGrillageFootingCapacity: the check of one grillage footing (stub at a batter
// slope, two cross beams holding it through connection angles and, for W cross
// beams, a cross plate, a row of pad beams bearing on the soil, two strap angles
// and an optional shear plate) against its compression, uplift and shear. It
// computes the steel weights, the soil frustum, and six checks, each ending in a
// stress ratio (load over capacity; above 1 fails), and lists every step.
//
// Units: kips, feet (depths, widths, lengths), inches (sections, plates, bolts),
// ksi, pcf, square and cubic feet; weights in pounds; steel 490 pcf.
//
// All members are public data that the tool and the search set and read. The
// listing belongs to the caller; without one the lines are not formatted at all.
// One thread at a time; a search thread keeps one object for all its candidates
// and clears Calculated and BasicsListed before each.

#include "model/Common.h"

#include <string>

class CGrillageFootingCapacity {
public:
    CGrillageFootingCapacity();

    void Reset();
    void Calculate();
    bool Validate();
    void CalculateWeights();
    void CalculateBasics();
    void CheckShearPlate();
    void CheckCompression();
    void CheckUplift();
    void CheckStub();
    void CheckPadBeams();
    void CheckCrossBeams();
    void AddLine(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Inputs.
    bool OptimisationMode = false;  // the cross beam spacing is always derived
    double Depth = 0.0;             // ft, bottom of the footing below the ground line
    double Width = 0.0;             // ft, side of the square footing
    double SoilDensity = 0.0;       // pcf
    double MinSteelThickness = 0.0; // in
    double Compression = 0.0;       // kips
    double Uplift = 0.0;            // kips
    double Shear = 0.0;             // kips
    double ShearPlateDepth = 0.0;   // ft
    double ShearPlateHeight = 0.0;  // in; 0 in height, width or thickness = no shear plate
    double ShearPlateWidth = 0.0;   // in
    double ShearPlateThickness = 0.0; // in
    double ShearPlateFy = 0.0;      // ksi
    double BoltEdgeDistance = 0.0;  // in
    bool StubIsCruciform = false;
    double StubAboveGroundHeight = 0.0; // ft, measured vertically
    double StubLegSize = 0.0;       // in (Leg1)
    double StubThickness = 0.0;     // in (Th)
    double StubBt = 0.0;            // b/t
    double StubFy = 0.0;            // ksi
    double StubArea = 0.0;          // in^2
    double StubWeightPerFoot = 0.0; // lb/ft
    double StubRz = 0.0;            // in
    double StubRx = 0.0;            // in, cruciform only
    double StubKlRt = 0.0;          // cruciform only: 5 sqrt(2 Ix / J)
    double StubSlope = 0.0;         // rise per unit of run
    double PadBeamFlangeWidth = 0.0;     // in
    double PadBeamDepth = 0.0;           // in
    double PadBeamWebThickness = 0.0;    // in
    double PadBeamFlangeThickness = 0.0; // in
    double PadBeamArea = 0.0;            // in^2
    double PadBeamWeightPerFoot = 0.0;   // lb/ft
    double PadBeamSx = 0.0;              // in^3
    double PadBeamFy = 0.0;              // ksi
    int PadBeamCount = 0;
    bool CrossBeamIsChannel = false;
    double CrossBeamDepth = 0.0;          // in
    double CrossBeamSpacing = 0.0;        // in, clear; 0 or less = derive it
    double CrossBeamWebThickness = 0.0;   // in
    double CrossBeamFlangeThickness = 0.0;// in
    double CrossBeamFlangeWidth = 0.0;    // in
    double CrossBeamArea = 0.0;           // in^2
    double CrossBeamWeightPerFoot = 0.0;  // lb/ft
    double CrossBeamSx = 0.0;             // in^3
    double CrossBeamFy = 0.0;             // ksi
    double CrossBeamFu = 0.0;             // ksi
    double BoltDiameter = 0.0;            // in
    StringList* Listing = nullptr;        // borrowed; null = no listing

    // State and results.
    bool Calculated = false;
    bool BasicsListed = false;
    bool SkipValidation = false;
    StringList Messages;
    double UpliftCapacity = 0.0;      // kips
    double ShearCapacity = 0.0;       // kips
    double NetArea = 0.0;             // sf
    double SoilWeight = 0.0;          // lb
    double TotalWeight = 0.0;         // lb, steel with galvanizing
    double StubBracedLength = 0.0;    // ft
    double StubRatio = 0.0;
    double StrapAngleArea = 0.0;      // in^2
    double BoltShearCapacity = 0.0;   // kips
    double MinBoltSpacing = 0.0;      // in
    double SlopeFactor = 0.0;
    double StubLength = 0.0;          // ft
    double StubWeight = 0.0;          // lb
    double ShearPlateDevelopedWidth = 0.0; // in
    double ShearPlateWeight = 0.0;    // lb
    double PadBeamWeight = 0.0;       // lb
    double CrossBeamWeight = 0.0;     // lb
    double CrossPlateWeight = 0.0;    // lb
    double ConnectionAngleWeight = 0.0; // lb
    double ConnectionWeight = 0.0;    // lb
    double StrapAngleWeight = 0.0;    // lb
    double Galvanizing = 0.0;         // lb
    std::string ConnectionAngles;     // "L4x4x%g"
    std::string CrossPlate;           // "%gx%gx%g" or "none"
    double CompressionRatio = 0.0;
    double UpliftRatio = 0.0;
    double ShearPlateRatio = 0.0;
    double CrossBeamRatio = 0.0;
    double PadBeamRatio = 0.0;
};

// The bolt table of the cross beam connection, by exact bolt diameter; any
// other diameter gives 0.1 kips, 100 in^2 and 100 in, so that the bolts never fit.
struct GrillageBoltData {
    double shearCapacity;   // kips
    double strapAngleArea;  // in^2
    double minSpacing;      // in
};
GrillageBoltData LookUpGrillageBolt(double boltDiameter);

// Clear spacing of the cross beams derived from the stub leg and the cross beam.
double DeriveCrossBeamSpacing(bool channel, double stubLeg, double crossBeamWebThickness, double crossBeamFlangeWidth);

// Connection angle thickness (in): ceil(16 min(web, stub thickness / 2)) / 16.
double ConnectionAngleThickness(double crossBeamWebThickness, double stubThickness);
