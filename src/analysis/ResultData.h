#pragma once
// What one analysis leaves in a configuration for everybody else to read: the
// joint displacements of every load case, the support reactions and the
// applied-load totals. Member forces live in the members themselves.
//
// Units: displacements in inches and radians; forces in kips, moments in kip-in.
// Each configuration owns one of each; the analysis worker fills them and the
// user-interface thread reads them after the run has raised its completion event.

#include "model/Services.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Applied-load totals of one load case: forces and their moments about the origin.
struct Equilibrium {
    double X = 0.0, Y = 0.0, Z = 0.0;
    double MX = 0.0, MY = 0.0, MZ = 0.0;
};

// The force a support applies to the structure, positive along the global axes.
struct Reaction {
    int LoadCase = 0;
    std::uint16_t Joint = 0;
    double FX = 0.0, FY = 0.0, FZ = 0.0;
    double MX = 0.0, MY = 0.0, MZ = 0.0;
};

struct JointDisplacementStruct {
    int Joint = 0;
    int LoadCase = 0;
    double dx = 0.0, dy = 0.0, dz = 0.0;
    double rx = 0.0, ry = 0.0, rz = 0.0;
};

class CRowMatrix;

class CDisplacementData {
public:
    // Replaces the contents with a copy of the solved displacements (rows
    // 0..N, columns 0..n) and of the joint map.
    void Set(const CRowMatrix& X, bool truss, const std::vector<std::uint16_t>& jointMap);
    void Clear();
    bool IsEmpty() const { return rows_ == 0; }
    // Zeros (joint and load case included) for anything out of range.
    JointDisplacementStruct GetDisplacement(int jointLabel, int loadCase) const;
    // The report lines of one load case, each ending in "\n".
    void WriteReport(std::string& out, int loadCase) const;
    int DegreesOfFreedom() const { return dof_; }
    int LoadCaseCount() const { return columns_ > 0 ? columns_ - 1 : 0; }
    const std::vector<std::uint16_t>& JointMap() const { return jointMap_; }

private:
    int dof_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<double> values_; // rows_ x columns_
    std::vector<std::uint16_t> jointMap_;
};

class CReactionData {
public:
    void AddReaction(const Reaction& reaction) { reactions_.push_back(reaction); }
    // The first record with that load case and joint, or null.
    const Reaction* FindReaction(int jointLabel, int loadCase) const;
    void Clear() { reactions_.clear(); }
    bool IsEmpty() const { return reactions_.empty(); }
    const std::vector<Reaction>& Reactions() const { return reactions_; }

private:
    std::vector<Reaction> reactions_;
};

class CEquilibriumData {
public:
    void AddEquilibrium(const Equilibrium& row) { rows_.push_back(row); }
    void Clear() { rows_.clear(); }
    bool IsEmpty() const { return rows_.empty(); }
    // Row k-1 belongs to load case k after a linear run.
    const std::vector<Equilibrium>& Rows() const { return rows_; }

private:
    std::vector<Equilibrium> rows_;
};

class CLimitDeflectionData {
public:
    void Clear()
    {
        Deflections.clear();
        LastLoadFactor = -1.0;
        LastConvergedLoadFactor = -1.0;
    }
    std::vector<std::vector<double>> Deflections;
    double LastLoadFactor = -1.0;
    double LastConvergedLoadFactor = -1.0;
};

struct CVACLFInfo {
    int Run = 0;
    double CollapseLoadFactor = 0.0;
};
