#pragma once
// Holders of one configuration's analysis results. The analysis fills them;
// the configuration owns them and frees them with ClearAnalysisResults. The
// result layouts arrive with the analysis engine; until then each holder only
// knows how to empty itself, with the calls the engine will keep.

#include "model/Services.h"

#include <memory>
#include <vector>

class CEquilibriumData {
public:
    void Clear() { Entries.clear(); }
    bool IsEmpty() const { return Entries.empty(); }
    std::vector<std::vector<double>> Entries;
};

class CReactionData {
public:
    void Clear() { Reactions.clear(); }
    bool IsEmpty() const { return Reactions.empty(); }
    std::vector<std::vector<double>> Reactions;
};

class CDisplacementData {
public:
    void Clear()
    {
        if (!Matrix.empty()) LogMessage("Memory - Freeing displacement memory");
        Matrix.clear();
        JointMap.clear();
    }
    std::vector<double> Matrix;
    std::vector<int> JointMap;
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

// The collapse load factor of one Capacity Variation Analysis run.
struct CVACLFInfo {
    int Run = 0;
    double CollapseLoadFactor = 0.0;
};
