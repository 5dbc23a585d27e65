#pragma once
// CCapacity: the allowable stresses and capacities of one member group under
// the model's stress method (QVR1 or ASCE10): the tension capacity with the
// net section behind it, the effective slenderness ratios, the allowable
// compressive stress and compression capacity, and the bending capacities.
//
// Units: section dimensions and bolt diameters in inches, areas in square
// inches, stresses and E in ksi, forces in kips, moments in kip-inches. The
// group's braced lengths are in feet and become inches (x 12) in every ratio.
//
// The member group is borrowed. A configuration owns the capacities its
// capacities step makes (one per group with a section and a steel or aluminium
// material, pointed at by the group); design tools and the capacity variation
// build their own on copies of groups. Computed on the thread that generates
// the configuration or on the caller's thread; no locks.
//
// A capacity of 1e-5 kips stands for "no capacity". When a section or material
// value the formulas divide by (or need above 0) is missing, the capacity is
// that 1e-5 and the status of the calculation says which value was missing:
// nothing here ever yields a NaN or an infinite capacity.

#include "model/ModelCodes.h"

#include <cstdint>

class CMemberGroup;

// Bits of a calculation's status: which input could not be used.
enum CapacityStatusBits : unsigned {
    CAPACITY_OK = 0,
    CAPACITY_NO_RADIUS_OF_GYRATION = 1u << 0,  // RX, or RZ / RY of the second axis, not above 0
    CAPACITY_NO_TORSION_CONSTANT = 1u << 1,    // J not above 0 on a four-angle or cruciform section
    CAPACITY_NO_YIELD_STRESS = 1u << 2,        // Fy not above 0, or no material where Fy is needed
    CAPACITY_NO_MODULUS = 1u << 3,             // E not above 0
    CAPACITY_NO_AREA = 1u << 4,                // AREA not above 0
    CAPACITY_NO_LENGTH = 1u << 5,              // a braced length not above 0
    CAPACITY_NO_BREAKING_STRENGTH = 1u << 6,   // a guy's RBS not above 0
    CAPACITY_NOT_FINITE = 1u << 7,             // a result was not a finite number and was replaced
};

// The value that stands for "no capacity", kips.
inline constexpr double kNoCapacity = 1e-5;


class CCapacity {
public:
    CCapacity() = default;

    // Tension side; sets the bolt and hole diameters that the connection
    // capacities use and fills the group's missing rupture values, so it runs
    // before Calculate and CalculateConnectionCapacity.
    void CalculateTension(StressMethodCode stressMethod, double defaultBoltDiameter);
    // Compression; selects the slenderness equations first.
    void Calculate(StressMethodCode stressMethod);
    // Rewrites the group's EQX and EQZ from its EQ and its slenderness ratios.
    void SelectSlendernessEquations();
    void CalculateBending(StressMethodCode stressMethod);

    CMemberGroup* MemberGroup = nullptr;

    double TensionCapacity = 0.0;   // kips
    double BoltDiameter = 0.0;      // inches (a metric bolt: millimetres, above 2); negative = welded
    double HoleDiameter = 0.0;      // inches
    double Holes = 0.0;             // number of holes deducted
    std::int32_t OutstandingLeg = 0;
    std::int32_t PrimaryTension = 0;
    double HoleThickness = 0.0;     // inches
    double NetArea = 0.0;           // square inches
    double Ft = 0.0;                // ksi

    double CompressionCapacity = 0.0;  // kips
    double KLRx = 0.0;
    std::int32_t KLRxRaised = 0;       // raised to L/r by the NI option
    double KLRz = 0.0;                 // z axis of single angles, y axis of other shapes
    std::int32_t KLRzRaised = 0;
    double KLRt = 0.0;                 // four-angle and cruciform sections, else 0
    double FyReduced = 0.0;            // ksi
    double Cc = 0.0;
    double Fa = 0.0;                   // ksi

    double MxCapacity = 0.0;  // kip-inches
    double MyCapacity = 0.0;  // kip-inches

    // CapacityStatusBits of the last run of each calculation; 0 when sound.
    unsigned TensionStatus = CAPACITY_OK;
    unsigned CompressionStatus = CAPACITY_OK;
    unsigned BendingStatus = CAPACITY_OK;
};

// Bolt area in square inches by diameter: kind 1 the tensile stress area, kind
// 2 the gross area; 0 for any other kind or a diameter not above 0. Diameters
// above 2 are millimetres.
double GetBoltArea(double diameter, int kind);

// The bolt diameter in inches: diameters above 2 are millimetres.
double BoltDiameterInches(double diameter);

// Fills the group's missing rupture distances from its capacity's bolt
// diameter and, for a bolted outstanding-leg connection without hole counts,
// the hole counts. Nothing without the group's capacity object.
void SetRuptureDefaults(CMemberGroup* group);
// The same with the bolt diameter given (inches, or millimetres above 2).
void SetRuptureDefaults(CMemberGroup& group, double boltDiameter);

// Bolt shear and bearing capacities of a primary bolted angle connection; the
// group's thread kind, bolt Fu, shear planes and bearing surfaces take the
// defaults where they are not set. A welded group gets none.
void CalculateConnectionCapacity(CMemberGroup* group, double defaultBoltFu, int defaultThreadKind);

// True for a group whose connection is welded (bolt name WELD, bolt diameter -1).
bool IsWeldedGroup(const CMemberGroup& group);
