#pragma once
// The data of the limit analysis's run loop. A limit analysis raises the loads
// of one load case on one configuration while every member with a limit curve
// follows that curve through a stiffness factor; the capacity variation
// analysis repeats that loop with varied group capacities.
//
// CLimitModel holds what every run reads and no run changes: the members' and
// groups' values, the part of the stiffness that no factor scales (plate links,
// artificial restraints, springs) and the prescribed displacements. It is made
// once per analysis on the analysis worker, before any run.
//
// CLimitRunContext holds everything one run changes: its band store and load
// and displacement columns, the members' stiffness factors and forces, the
// groups' limit capacities and scaled curves, the load factors, the CVA data
// set cursors and the members found at capacity. Each thread of a capacity
// variation analysis owns one, so runs on different threads share nothing
// they write, and a run gives the same bits on any thread.
//
// Units: lengths in feet (inches inside the matrices), areas in in^2, E in ksi,
// forces in kips, displacements in inches.

#include "analysis/BandMatrix.h"
#include "analysis/BandedSolver.h"
#include "analysis/ElementMatrices.h"
#include "analysis/ResultData.h"
#include "model/Common.h"
#include "model/Member.h"
#include "model/MemberGroup.h"

#include <cstdint>
#include <string>
#include <vector>

class CMember;
class CMemberGroup;
class CCapacity;

struct LimitMemberData {
    CMember* Member = nullptr;
    int Group = -1;                // index into CLimitModel::Groups; -1 without a group
    bool Primary = false;          // the member takes part in the analysis
    bool HasCurve = false;         // its group names a limit curve
    bool Dummy = false;            // MTYPE 7
    bool CountsAtCapacity = false; // primary, not a dummy, with a capacity: counted by the CVA
    int EquationA = 0;             // first equation of end A (and of end B); 0 when not analysed
    int EquationB = 0;
    double Length = 0.0; // feet
    double Area = 0.0;
    double E = 0.0;
    double Cx = 0.0, Cy = 0.0, Cz = 0.0;
    double F0 = 0.0; // initial force of a frame member (kips)
    FrameElementProperties Frame;
};

struct LimitGroupData {
    CMemberGroup* Group = nullptr;
    bool Primary = false;
    bool HasCurve = false;
    // The configuration has members of the group: only such a group's curve is
    // prepared and varied (a group of no member has no length to scale it by).
    bool HasMembers = false;
    // The group's scaled curve at its limit capacities of the start (null when
    // the group has no curve points).
    const std::vector<LimitCurvePoint>* Scaled = nullptr;
    // The catalogue points of its curve, scaled again when a run varies it.
    const std::vector<LimitCurvePoint>* Points = nullptr;
    double Compression = 0.0; // limit capacities of the start (kips, positive)
    double Tension = 0.0;
    bool HasCapacity = false;
    double CapacityCompression = 0.0; // of the group's CCapacity
    double CapacityTension = 0.0;
    // Length of the first member (feet), area and modulus that scale the curve.
    double CurveLength = 0.0, CurveArea = 0.0, CurveModulus = 0.0;
};

// One group whose capacities a capacity variation analysis varies, with its
// capacities of the start.
struct MemberCapacityInfo {
    int Group = 0; // index into CLimitModel::Groups
    double CompressionCapacity = 0.0;
    double TensionCapacity = 0.0;
};

class CLimitModel {
public:
    std::vector<LimitMemberData> Members;   // member i at index i - 1
    std::vector<LimitGroupData> Groups;     // group i at index i - 1
    std::vector<double> BaseK;              // the band of plate links, restraints and springs
    std::vector<char> Prescribed;           // by equation, 0..N
    std::vector<double> PrescribedX;        // the limit column of X with the supports' values
    StringList SupportWarnings;             // posted by a run's first CreateLimitX
    std::vector<MemberCapacityInfo> Varied; // CVA only
    int Column = 0;
    int Equations = 0;
    int HalfBandwidth = 0;
    int Rows = 0, Columns = 0; // of P and X
    bool MemberLoads = false;
};

class CLimitRunContext {
public:
    // Sizes the context for a model; the matrices are allocated here.
    void Allocate(const CLimitModel& model);
    // Back to the state of the start of a run: base capacities and curves.
    void ResetGroups(const CLimitModel& model);

    bool Quiet = false;
    CBandMatrix K;
    CRowMatrix P, X;
    // The solver's scratch and what its factor did with each equation.
    CBandSolver Solver;
    std::vector<char> Pivots;
    // Threads that share a wide band's factorisation (1 in a CVA, whose runs
    // already fill the threads).
    int FactorThreads = 1;
    bool FirstX = true;

    std::vector<double> StiffnessFactor, SavedStiffnessFactor;
    std::vector<double> ConvergenceError, SavedConvergenceError;
    std::vector<MemberForce> Forces;
    std::vector<char> HasForce;

    std::vector<double> Compression, Tension;               // by group index
    std::vector<const std::vector<LimitCurvePoint>*> Curve; // by group index
    std::vector<std::vector<LimitCurvePoint>> OwnCurve;     // curves this run scaled again

    Equilibrium Applied;
    double LargestDummyForce = 0.0;

    double ConstantLoadFactor = 1.0;
    double IncrementedLoadFactor = 1.0;
    double LastGoodConstantLoadFactor = 0.0;
    double LastGoodIncrementedLoadFactor = 0.0;
    int MaxTrialStiffnesses = 10;
    int MaxTrialSolutions = 500;
    double LoadMultiplierIncrement = 0.1;
    double IncrementSizeAtStop = 0.01;
    double MemberConvergence = 0.01;
    double StopAtLoadMultiplier = 0.0;
    int Runs = 0;

    // CVA: the position of the value drawn last from each data set (index = set
    // number), and the members at capacity at the end of the run.
    std::vector<int> Cursors;
    std::vector<char> AtCapacity;
};

// The load in kips that a scaled limit curve gives at a deformation (inches):
// the first point's load below it, the last point's beyond it, linear between.
// Throws "Analysis failed - invalid curve data." for fewer than 5 points.
double InterpolateLimitCurve(const std::vector<LimitCurvePoint>* curve, double deformation);

// Scales catalogue curve points to capacities as CMemberGroup::GetScaledLimitCurve does.
void ScaleLimitCurve(const std::vector<LimitCurvePoint>& points, double compression, double tension, double lengthFeet,
                     double area, double modulus, std::vector<LimitCurvePoint>& scaled);

// A member's next stiffness factor after a bad run: the factor times |curve load
// / axial force|. A member without axial force keeps its factor, and so does
// one whose new factor would be 0 or not finite.
double UpdatedStiffnessFactor(double factor, double curveLoad, double axialForce);
