#pragma once
// What one analysis leaves in a configuration for everybody else to read: the
// joint displacements of every load case, the support reactions and the
// applied-load totals. Member forces live in the members themselves.
//
// Units: displacements in inches and radians; forces in kips, moments in kip-in.
// Each configuration owns one of each; the analysis worker fills them and the
// user-interface thread reads them after the run has raised its completion event.

#include "analysis/BandMatrix.h"
#include "model/Services.h"

#include <cstdint>
#include <map>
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
    LargeArray values_; // rows_ x columns_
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

// The joint translations (inches) of one joint at one good run of a limit analysis.
struct JointDeflectionStruct {
    int Joint = 0;
    double dx = 0.0, dy = 0.0, dz = 0.0;
};

// The joint translations of every good run of a limit analysis, by joint label
// and load factor pair, with the pairs in the order of the good runs. A pair is
// told apart from another by both factors printed with six significant digits,
// so factors that differ only beyond that share entries. Entries are keyed by
// the joint label and the pair apart, so no two joints or pairs ever collide.
class CLimitDeflectionData {
public:
    // Records the translations of load case `column` of X (rows 0..N, one
    // column per load case) for every joint the joint map places. A pair equal
    // to the last recorded one, or a column beyond X, records nothing; a pair
    // met before is appended to the lists again but keeps its first entries.
    void RecordDeflections(int column, double constantFactor, double incrementedFactor, const CRowMatrix& X,
                           bool truss, const std::vector<std::uint16_t>& jointMap);
    // The entry of that joint and pair, or null; owned by this object.
    const JointDeflectionStruct* FindDeflection(double constantFactor, double incrementedFactor, int joint) const;
    void Clear();
    bool IsEmpty() const { return ConstantLoadFactors.empty(); }

    // The n-th elements of both lists form the n-th recorded pair.
    std::vector<double> ConstantLoadFactors;
    std::vector<double> IncrementedLoadFactors;
    double LastConstantLoadFactor = -1.0;
    double LastIncrementedLoadFactor = -1.0;
    int LastColumn = 0;

private:
    static std::string PairKey(double constantFactor, double incrementedFactor);
    std::map<std::string, std::size_t> pairSlots_;
    // One list per distinct pair, sorted by joint label.
    std::vector<std::vector<JointDeflectionStruct>> slots_;
};

// The outcome of one run of a capacity variation analysis; the configuration
// keeps one per run in run order. The load factors are those the run ended
// with, also when it failed; Error holds the failure text, empty on success.
struct CVACLFInfo {
    int Run = 0;
    std::uint16_t Seed = 0;
    double ConstantLoadFactor = 0.0;
    double IncrementedLoadFactor = 0.0;
    std::string Error;
};
