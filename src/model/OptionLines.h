#pragma once
// Readers of the option lines of a model file.
//
// The five readers that set model-wide settings (GENERAL INFO, DEAD LOAD
// FACTORS / WORKER LOAD, ADF, SHAPE, ANALYSIS) are templates over the object
// that holds the settings, so the model reads straight into its own fields; the
// target needs the fields named as CModelData names them (SType, Stress,
// Restraints flags, DeadLoadFactors, Options.StartingLoadMultiplier ...).
// CModelData is the holder the program uses.
//
// The four readers that make records (WIND PROFILE, BOLT, REDUNDANT, PROFILE)
// always return a record, whatever the line holds, keeping the line as its
// source line; the model appends it.
//
// Lenient like every record reader: keywords upper-cased and matched whole,
// unknown keywords and letters ignored, numbers read from their leading digits.
// Nothing is reported. Stateless.

#include "model/Bolt.h"
#include "model/Common.h"
#include "model/ModelCodes.h"
#include "model/NumberText.h"
#include "model/RecordLookups.h"
#include "model/RecordTokenizer.h"

#include <cstdint>
#include <memory>
#include <string>

class CMemberDesignProfile;
class CRedundant;
class CWindProfile;

namespace option_lines {

inline char FirstLetter(const std::string& value)
{
    return value.empty() ? '\0' : ToUpper(value.substr(0, 1))[0];
}

inline bool EqualsNoCase(const std::string& value, const char* word)
{
    return ToUpper(value) == word;
}

} // namespace option_lines

// GENERAL INFO: tower ID, tower type (first letter L S H/D C G), stress method
// (QVR1 or ASCE10, whole word) and restraints (first letter T R B N A).
template <class Target>
void ReadGeneralInfoLine(Target& target, const std::string& line)
{
    using namespace option_lines;
    ForEachRecordItem(line, [&target](const std::string& keyword, const std::string& value) {
        if (keyword == "GENERAL INFO") {
            target.GeneralInfo = value;
        } else if (keyword == "STYPE") {
            switch (FirstLetter(value)) {
            case 'L': target.SType = 0; break;
            case 'S': target.SType = 1; break;
            case 'H':
            case 'D': target.SType = 2; break;
            case 'C': target.SType = 3; break;
            case 'G': target.SType = 4; break;
            default: break;
            }
        } else if (keyword == "STRESS") {
            if (EqualsNoCase(value, "QVR1")) target.Stress = StressMethodCode::QVR1;
            else if (EqualsNoCase(value, "ASCE10")) target.Stress = StressMethodCode::ASCE10;
        } else if (keyword == "RESTRAINTS") {
            int translational = 0;
            int rotational = 0;
            int automatic = 0;
            switch (FirstLetter(value)) {
            case 'T': translational = 1; break;
            case 'R': rotational = 1; break;
            case 'B': translational = 1; rotational = 1; break;
            case 'N': break;
            case 'A': automatic = 1; break;
            default: return;
            }
            target.TranslationalRestraints = translational;
            target.RotationalRestraints = rotational;
            target.AutoRestraints = automatic;
        }
    });
}

// DEAD LOAD FACTORS (primary, secondary, leg), WORKER LOAD (pounds), WORKER SF.
// DeadLoadFactors is kept in the order leg, primary, secondary.
template <class Target>
void ReadDeadLoadFactorsLine(Target& target, const std::string& line)
{
    using namespace option_lines;
    ForEachRecordItem(line, [&target](const std::string& keyword, const std::string& value) {
        if (keyword == "DEAD LOAD FACTORS") {
            StringList elements;
            SplitList(value, elements);
            static const int kTarget[3] = {1, 2, 0};
            for (std::size_t i = 0; i < elements.size() && i < 3; ++i) {
                target.DeadLoadFactors[kTarget[i]] = ParseLeadingDouble(elements[i]);
            }
        } else if (keyword == "WORKER LOAD") {
            target.WorkerLoad = ParseLeadingDouble(value);
        } else if (keyword == "WORKER SF") {
            target.WorkerSF = ParseLeadingDouble(value);
        }
    });
}

template <class Target>
void ReadAdfLine(Target& target, const std::string& line)
{
    ForEachRecordItem(line, [&target](const std::string& keyword, const std::string& value) {
        if (keyword == "ADF") target.ADF = ParseLeadingDouble(value);
    });
}

template <class Target>
void ReadShapeLine(Target& target, const std::string& line)
{
    ForEachRecordItem(line, [&target](const std::string& keyword, const std::string& value) {
        if (keyword == "SHAPE") target.Shape = ParseLeadingDouble(value);
    });
}

// ANALYSIS: type (first letter T truss, else frame), limit and CVA switches,
// limit configuration and load case, runs, seeds and the seven limit options
// (an empty element keeps its value).
template <class Target>
void ReadAnalysisLine(Target& target, const std::string& line)
{
    using namespace option_lines;
    ForEachRecordItem(line, [&target](const std::string& keyword, const std::string& value) {
        if (keyword == "ANALYSIS") {
            target.Analysis = FirstLetter(value) == 'T' ? AnalysisType::Truss : AnalysisType::Frame;
        } else if (keyword == "LIMIT") {
            target.Limit = EqualsNoCase(value, "T") ? 1 : 0;
        } else if (keyword == "CONFIG") {
            target.Config = StringToUShort(value);
        } else if (keyword == "LC") {
            target.LC = value;
        } else if (keyword == "CVA") {
            target.CVA = EqualsNoCase(value, "T") ? 1 : 0;
        } else if (keyword == "RUNS") {
            target.Runs = StringToUShort(value);
        } else if (keyword == "CVA SEED") {
            target.CVASeed = StringToUShort(value);
        } else if (keyword == "LIMIT SEED") {
            target.LimitSeed = StringToUShort(value);
        } else if (keyword == "OPTIONS") {
            StringList elements;
            SplitList(value, elements);
            auto& options = target.Options;
            for (std::size_t i = 0; i < elements.size() && i < 7; ++i) {
                const std::string& element = elements[i];
                if (element.empty()) continue;
                switch (i) {
                case 0: options.StartingLoadMultiplier = ParseLeadingDouble(element); break;
                case 1: options.LoadMultiplierIncrement = ParseLeadingDouble(element); break;
                case 2: options.IncrementSizeAtStop = ParseLeadingDouble(element); break;
                case 3: options.MaxTrialStiffnesses = ParseLeadingInt(element); break;
                case 4: options.MaxTrialSolutions = ParseLeadingInt(element); break;
                case 5: options.MemberConvergence = ParseLeadingDouble(element); break;
                default: options.StopAtLoadMultiplier = ParseLeadingDouble(element); break;
                }
            }
        }
    });
}

// After the whole model is read: automatic restraints follow the analysis type.
template <class Target>
void ResolveAutoRestraints(Target& target)
{
    if (!target.AutoRestraints) return;
    target.TranslationalRestraints = 1;
    target.RotationalRestraints = target.Analysis == AnalysisType::Frame ? 1 : 0;
}

// The dead load factor a tower type gives a factor that is 0 or less.
double GetDefaultDeadLoadFactor(int towerType);

// Before generation: every dead load factor of 0 or less (or no number) gets the
// tower type's default, once until the settings are reset.
template <class Target>
void DefaultDeadLoadFactors(Target& target)
{
    if (target.DeadLoadFactorsDefaulted) return;
    const double fallback = GetDefaultDeadLoadFactor(target.SType);
    for (double& factor : target.DeadLoadFactors) {
        if (!(factor > 0.0)) factor = fallback;
    }
    target.DeadLoadFactorsDefaulted = 1;
}

// A default bolt's diameter, Fu and threads become the model's default bolt
// (a later default bolt overrides an earlier one); any other bolt changes nothing.
template <class Target>
void ApplyDefaultBolt(Target& target, const CBolt& bolt)
{
    if (!bolt.IsDefault) return;
    target.DefaultBoltDiameter = bolt.Diameter;
    target.DefaultBoltFu = bolt.Fu;
    target.DefaultBoltThreadsExcluded = bolt.ThreadsExcluded;
}

std::unique_ptr<CWindProfile> ReadWindProfileRecord(const std::string& line);
std::unique_ptr<CBolt> ReadBoltRecord(const std::string& line);
// The list form's section and material are looked up while the line is read;
// either lookup may be empty. The written form's Section and MAT items are read
// by the record itself on its first lookup (CRedundant::ParseRedundant).
std::unique_ptr<CRedundant> ReadRedundantRecord(const std::string& line, const SectionLookup& findSection,
                                                const MaterialLookup& getMaterial);
std::unique_ptr<CMemberDesignProfile> ReadDesignProfileRecord(const std::string& line);
