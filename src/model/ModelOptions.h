#pragma once
// The model-wide settings that the option lines carry: the tower's identity and
// design code, restraints, dead load factors and worker load, air density and
// shape factors, the default bolt and the analysis, limit and CVA options.
// CModelData derives from it, so the settings read as the model's own fields.
// Worker load in pounds, bolt diameter in inches and Fu in ksi. Set on the
// user-interface thread while the model is rebuilt, read by the workers after.
//
// Also the readers of the option lines that build records (wind profiles,
// bolts, redundants, design profiles); the model appends what they return.

#include "model/Common.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CBolt;
class CMaterial;
class CMemberDesignProfile;
class CRedundant;
class CSectionV9;
class CWindProfile;

// Indexes of CModelOptions::DeadLoadFactors (the option line lists primary,
// secondary, leg).
enum DeadLoadFactorIndex { DeadLoadLeg = 0, DeadLoadPrimary = 1, DeadLoadSecondary = 2 };

// Tower types (SType).
enum TowerType : std::uint16_t {
    TowerLight = 0,
    TowerStandard = 1,
    TowerDeadEnd = 2,
    TowerCrossing = 3,
    TowerGeneral = 4,
};

// Stress check methods.
enum StressMethod : std::uint16_t { StressQVR1 = 0, StressASCE10 = 2 };

// The options of the limit analysis, in the order of the Options list.
struct LimitAnalysisOptions {
    double StartLoadMultiplier = 0.1;
    double LoadMultiplierIncrement = 0.1;
    double IncrementAtStop = 0.01;
    std::int32_t MaxTrialStiffnesses = 10;
    std::int32_t MaxTrialSolutions = 500;
    double MemberConvergence = 0.01;
    double StopLoadMultiplier = 0.0;
};

class CModelOptions {
public:
    CModelOptions() = default;

    // 0 truss (3 degrees of freedom per joint), 1 frame (6).
    std::uint16_t Analysis = 0;
    std::uint16_t SType = TowerStandard;
    std::int32_t IncludeDeadLoads = 1;
    double DefaultBoltDiameter = 0.0;
    double DefaultBoltFu = 0.0;
    std::int32_t DefaultBoltThreadsExcluded = 0;
    std::uint16_t Stress = StressQVR1;
    std::int32_t TranslationalRestraints = 1;
    std::int32_t RotationalRestraints = 0;
    // Not reset with the other options: only a Restraints item changes it.
    std::int32_t AutoRestraints = 0;
    std::string GeneralInfo;
    double ADF = 0.00256;
    double Shape = 1.6;
    std::int32_t DeadLoadFactorsDefaulted = 0;
    // Leg, primary, secondary (DeadLoadFactorIndex).
    double DeadLoadFactors[3] = {0.0, 0.0, 0.0};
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

    // Every option above to its default, except AutoRestraints.
    void ResetOptionDefaults();
    // After the last line: automatic restraints follow the analysis type.
    void ApplyAutoRestraints();
    // Before generation: a dead load factor of 0 or less gets the tower type's
    // default, once until the next reset.
    void ApplyDefaultDeadLoadFactors();
    static double GetDefaultDeadLoadFactor(std::uint16_t towerType);

    // Readers of the option lines that set fields (option sub-kinds 1, 2, 4, 5, 7).
    void ParseGeneralInfoLine(const std::string& line);
    void ParseDeadLoadFactorsLine(const std::string& line);
    void ParseAdfLine(const std::string& line);
    void ParseShapeLine(const std::string& line);
    void ParseAnalysisLine(const std::string& line);
    // A default bolt's diameter, Fu and threads become the model's default bolt;
    // any other bolt changes nothing.
    void ApplyBolt(const CBolt& bolt);
};

// Readers of the option lines that make records (sub-kinds 3, 6, 8, 9). Each
// always returns a record, whatever the line holds, and keeps the line as its
// source line.
std::unique_ptr<CWindProfile> ReadWindProfileRecord(const std::string& line);
std::unique_ptr<CBolt> ReadBoltRecord(const std::string& line);
// The section and material are looked up while the line is read; either lookup
// may be empty.
using SectionLookup = std::function<CSectionV9*(const std::string& description)>;
using MaterialLookup = std::function<CMaterial*(std::uint16_t number)>;
std::unique_ptr<CRedundant> ReadRedundantRecord(const std::string& line, const SectionLookup& findSection,
                                               const MaterialLookup& getMaterial);
std::unique_ptr<CMemberDesignProfile> ReadDesignProfileRecord(const std::string& line);

