#pragma once
// Runs the independent finite element program CalculiX (ccx) on a small truss or
// frame description and reads back its joint displacements and reactions, so the
// analysis can be checked against a solver that shares none of its code.
// Test-only; units are the caller's (inches, kips, ksi).

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct CcxNode {
    int id;
    double x, y, z; // inches
};

struct CcxElement {
    int id;
    int a, b;
    double area;       // in^2
    double E;          // ksi
    // Frame elements only (B31 with a solid rectangle, which CalculiX expands into
    // brick elements, so shear deformation is included): the thickness along the
    // local 1 axis, along the local 2 axis, the direction of local 1, and G.
    double thickness1 = 0, thickness2 = 0, G = 0;
    std::array<double, 3> orientation{0, 0, 1};
};

struct CcxSupport {
    int node;
    int firstDof, lastDof; // 1..3 translations, 4..6 rotations
    double value = 0.0;
};

struct CcxLoad {
    int node;
    int dof;
    double value;
};

struct CcxModel {
    bool frame = false;
    // Frame members are cut into this many beam elements: CalculiX's quadratic
    // bricks need a few per member to follow a cubic deflection.
    int segmentsPerFrameMember = 8;
    std::vector<CcxNode> nodes;
    std::vector<CcxElement> elements;
    std::vector<CcxSupport> supports;
    std::vector<CcxLoad> loads;
};

struct CcxResult {
    std::map<int, std::array<double, 3>> displacement;
    std::map<int, std::array<double, 3>> reaction;
};

// True when ccx is on the machine.
bool CalculixAvailable();

// Writes the model into dir/name.inp, runs ccx there and parses name.dat. Empty
// when ccx fails; the reason goes to *error.
std::optional<CcxResult> RunCalculix(const CcxModel& model, const std::string& dir, const std::string& name,
                                     std::string* error);
