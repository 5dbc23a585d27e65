#pragma once
// The loads of a configuration looked up by joint label: its joint loads and
// V-string loads grouped by load case label in record order, and a table of
// per-joint sums for one load case that is cleared in the time it took to
// fill. Built once per configuration and filled once per load case, so a table
// over joints and load cases costs one pass over the joints and loads per load
// case. Shared by the report's load sections and the data viewer.

#include "generation/WindLoadCalcData.h"
#include "model/Config.h"
#include "model/JointLoad.h"
#include "model/Joint.h"
#include "model/VStringLoad.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The joint loads and V-string loads of one configuration, grouped by load
// case label in record order.
struct LoadIndex {
    std::unordered_map<std::string, std::vector<const CJointLoad*>> JointLoads;
    std::unordered_map<std::string, std::vector<const CVStringLoad*>> VStringLoads;

    explicit LoadIndex(const CConfig& config)
    {
        for (const auto& load : config.JointLoads)
            if (load) JointLoads[load->JointLoad].push_back(load.get());
        for (const auto& load : config.VStringLoads)
            if (load) VStringLoads[load->VStringLoad].push_back(load.get());
    }
};

// Per joint label, the values of one load case.
struct JointTable {
    explicit JointTable(std::size_t size) : X(size), Y(size), Z(size) {}
    std::vector<double> X, Y, Z;
    std::vector<std::uint16_t> Touched;

    void Add(std::uint16_t joint, double x, double y, double z)
    {
        if (joint >= X.size()) return;
        Touched.push_back(joint);
        X[joint] += x;
        Y[joint] += y;
        Z[joint] += z;
    }
    void Clear()
    {
        for (std::uint16_t joint : Touched) X[joint] = Y[joint] = Z[joint] = 0.0;
        Touched.clear();
    }
};

inline std::size_t JointTableSize(const CConfig& config)
{
    std::uint16_t highest = config.HighestJointLabel;
    for (const auto& joint : config.Joints)
        if (joint) highest = std::max(highest, joint->Joint);
    return static_cast<std::size_t>(highest) + 1;
}

// The wind loads of one load case summed per joint, in entry order.
inline void FillWind(JointTable& table, const CWindLoadCalcData* wind, int loadCase)
{
    table.Clear();
    if (!wind) return;
    if (const auto* loads = wind->GetLoadCaseLoads(loadCase))
        for (const CWindLoadCalc& load : *loads) table.Add(load.Joint, load.Transverse, load.Longitudinal, 0.0);
}

