#pragma once
// The model-wide settings that the option lines carry, gathered in one holder:
// tower identity and type, stress method, restraints, dead load factors, worker
// load (pounds) and its safety factor, air density and shape factors, the
// default bolt (inches, ksi) and the analysis, limit and CVA options. The field
// names are those of CModelData, so the option readers (OptionLines.h) fill
// either. Set on the user-interface thread while the model is rebuilt and read
// by the workers afterwards.
//
// CModelData keeps these fields itself and declares the same LimitAnalysisOptions
// and DeadLoadFactorIndex; include this header or ModelData.h, not both.

#include <cstdint>
#include <string>

// The seven limit-analysis options, in the order of the ANALYSIS line's Options list.
struct LimitAnalysisOptions {
    double StartingLoadMultiplier = 0.1;
    double LoadMultiplierIncrement = 0.1;
    double IncrementSizeAtStop = 0.01;
    std::int32_t MaxTrialStiffnesses = 10;
    std::int32_t MaxTrialSolutions = 500;
    double MemberConvergence = 0.01;
    double StopAtLoadMultiplier = 0.0;
};

// Positions in DeadLoadFactors (the file's list gives primary, secondary, leg).
enum DeadLoadFactorIndex { DLF_LEG = 0, DLF_PRIMARY = 1, DLF_SECONDARY = 2 };

class CBolt;

class CModelOptions {
public:
    std::uint16_t Analysis = 0; // 0 truss (3 DOF per joint), 1 frame (6)
    std::uint16_t SType = 1;    // 0 Light, 1 Standard, 2 Dead End, 3 Crossing, 4 General
    std::int32_t IncludeDeadLoads = 1;
    double DefaultBoltDiameter = 0.0;
    double DefaultBoltFu = 0.0;
    std::int32_t DefaultBoltThreadsExcluded = 0;
    std::uint16_t Stress = 0; // 0 QVR1, 2 ASCE10
    std::int32_t TranslationalRestraints = 1;
    std::int32_t RotationalRestraints = 0;
    std::int32_t AutoRestraints = 0; // not touched by ResetDefaults
    std::string GeneralInfo;
    double ADF = 0.00256;
    double Shape = 1.6;
    std::int32_t DeadLoadFactorsDefaulted = 0;
    double DeadLoadFactors[3] = {0.0, 0.0, 0.0}; // DLF_LEG, DLF_PRIMARY, DLF_SECONDARY
    double WorkerLoad = 250.0;
    double WorkerSF = 1.5;
    std::int32_t Limit = 0;
    std::uint16_t Config = 0;
    std::string LC;
    double ConstantLoadFactor = 1.0;
    LimitAnalysisOptions Options;
    std::int32_t CVA = 0;
    std::uint16_t Runs = 0;
    std::uint16_t CVASeed = 0;
    std::uint16_t LimitSeed = 0;

    // Every setting to its default except AutoRestraints.
    void ResetDefaults();
    void ApplyAutoRestraints();
    void DefaultDeadLoadFactors();

    void ParseGeneralInfoLine(const std::string& line);
    void ParseDeadLoadFactorsLine(const std::string& line);
    void ParseAdfLine(const std::string& line);
    void ParseShapeLine(const std::string& line);
    void ParseAnalysisLine(const std::string& line);
    void ApplyDefaultBolt(const CBolt& bolt);
};
