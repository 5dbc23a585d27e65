#pragma once
// CPlateFootingCapacity: the check of one plate footing (a square bearing plate
// of 24, 33, 42, 48 or 52 in at the bottom of the excavation, a single-angle stub
// at a batter slope and an optional shear plate) against compression, uplift and
// shear, with the stub rated as a compression member; every step is listed.
//
// Units: kips, feet (depths), inches (plates, sections), ksi, pcf, square and
// cubic feet; weights in pounds; steel 490 pcf. Public data, set and read by the
// tool and the search. The listing belongs to the caller; without one no line is
// formatted. One thread at a time; a search thread reuses one object, calling
// ClearResults before each candidate.

#include "model/Common.h"

#include <string>

class CPlateFootingCapacity {
public:
    CPlateFootingCapacity() = default;

    void Calculate();
    bool Validate();
    void CalculateBasics();
    void CheckCompression();
    void CheckUplift();
    void CheckShearPlate();
    void CheckStub();
    // Not calculated again and every result back at 0, inputs kept.
    void ClearResults();
    void AddLine(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The larger of the four ratios the search tests: compression, uplift over
    // uplift capacity, stub and shear over shear capacity (the plate's bending
    // term is left out: the search sizes the plate's thickness for it).
    double SearchRatio() const;

    // Inputs.
    double Depth = 0.0;              // ft, bottom of the plate below the ground line
    double PlateWidth = 0.0;         // in: 24, 33, 42, 48 or 52
    double SoilDensity = 90.0;       // pcf
    double Compression = 0.0;        // kips
    double Uplift = 0.0;             // kips
    double Shear = 0.0;              // kips
    double ShearPlateDepth = 0.0;    // ft
    double ShearPlateHeight = 0.0;   // in; 0 in height, width or thickness = no shear plate
    double ShearPlateWidth = 0.0;    // in
    double ShearPlateThickness = 0.0;// in
    double ShearPlateFy = 50.0;      // ksi
    double BoltEdgeDistance = 0.0;   // in
    std::string StubSection;         // listed only
    double StubAboveGroundHeight = 0.0; // ft, measured vertically
    double StubLegSize = 0.0;        // in (Leg1)
    double StubThickness = 0.0;      // in (Th)
    double StubBt = 0.0;             // b/t
    double StubFy = 0.0;             // ksi
    double StubArea = 0.0;           // in^2
    double StubWeightPerFoot = 0.0;  // lb/ft, carried with the section
    double StubRz = 0.0;             // in
    double StubSlope = 0.0;          // rise per unit of run
    StringList* Listing = nullptr;   // borrowed; null = no listing

    // State and results.
    bool Calculated = false;
    StringList Messages;
    double UpliftCapacity = 0.0;     // kips
    double ShearCapacity = 0.0;      // kips
    double PlateWeight = 0.0;        // lb
    double WasherWeight = 0.0;       // lb
    double PlateAssemblyHeight = 0.0;// in
    double BaseArea = 0.0;           // sf
    double SoilWeight = 0.0;         // lb
    double TotalWeight = 0.0;        // lb, steel with galvanizing
    double CompressionRatio = 0.0;
    double UpliftRatio = 0.0;
    double ShearRatio = 0.0;
    double StubBracedLength = 0.0;   // ft
    double StubRatio = 0.0;
    double MinimumThickness = 0.25;  // in, shear plate and stub

    double SlopeFactor = 0.0;
    double StubLength = 0.0;         // ft
    double StubWeight = 0.0;         // lb
    double ShearPlateWeight = 0.0;   // lb
    double Galvanizing = 0.0;        // lb
};

// The plate table by plate width: false for a width outside it.
struct PlateTableRow {
    double plateWeight;     // lb
    double washerWeight;    // lb
    double assemblyHeight;  // in
};
bool LookUpPlate(double plateWidth, PlateTableRow& row);
