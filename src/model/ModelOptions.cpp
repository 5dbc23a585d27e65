#include "model/ModelOptions.h"

#include "model/Bolt.h"
#include "model/MemberDesignProfile.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Redundant.h"
#include "model/WindProfile.h"

namespace {

// The items of a line as upper-cased keyword and trimmed value, in line order.
template <class Visit>
void ForEachItem(const std::string& line, Visit visit)
{
    StringList items;
    SplitRecord(line, items);
    for (const std::string& item : items) {
        std::string keyword;
        std::string value;
        SplitKeyValue(item, keyword, value);
        visit(ToUpper(keyword), value);
    }
}

char FirstLetter(const std::string& value)
{
    return value.empty() ? '\0' : ToUpper(value.substr(0, 1))[0];
}

bool EqualsNoCase(const std::string& value, const char* word)
{
    return ToUpper(value) == word;
}
} // namespace

void CModelOptions::ResetOptionDefaults()
{
    const std::int32_t autoRestraints = AutoRestraints;
    *this = CModelOptions();
    AutoRestraints = autoRestraints;
}

void CModelOptions::ApplyAutoRestraints()
{
    if (!AutoRestraints) return;
    TranslationalRestraints = 1;
    RotationalRestraints = Analysis == 1 ? 1 : 0;
}

double CModelOptions::GetDefaultDeadLoadFactor(std::uint16_t towerType)
{
    switch (towerType) {
    case TowerLight: return 1.12;
    case TowerGeneral: return 1.1;
    default: return 1.15;
    }
}

void CModelOptions::ApplyDefaultDeadLoadFactors()
{
    if (DeadLoadFactorsDefaulted) return;
    const double fallback = GetDefaultDeadLoadFactor(SType);
    for (double& factor : DeadLoadFactors) {
        if (factor <= 0.0) factor = fallback;
    }
    DeadLoadFactorsDefaulted = 1;
}

void CModelOptions::ParseGeneralInfoLine(const std::string& line)
{
    ForEachItem(line, [this](const std::string& keyword, const std::string& value) {
        if (keyword == "GENERAL INFO") {
            GeneralInfo = value;
        } else if (keyword == "STYPE") {
            switch (FirstLetter(value)) {
            case 'L': SType = TowerLight; break;
            case 'S': SType = TowerStandard; break;
            case 'H':
            case 'D': SType = TowerDeadEnd; break;
            case 'C': SType = TowerCrossing; break;
            case 'G': SType = TowerGeneral; break;
            default: break;
            }
        } else if (keyword == "STRESS") {
            if (EqualsNoCase(value, "QVR1")) Stress = StressQVR1;
            else if (EqualsNoCase(value, "ASCE10")) Stress = StressASCE10;
        } else if (keyword == "RESTRAINTS") {
            switch (FirstLetter(value)) {
            case 'T': TranslationalRestraints = 1; RotationalRestraints = 0; AutoRestraints = 0; break;
            case 'R': TranslationalRestraints = 0; RotationalRestraints = 1; AutoRestraints = 0; break;
            case 'B': TranslationalRestraints = 1; RotationalRestraints = 1; AutoRestraints = 0; break;
            case 'N': TranslationalRestraints = 0; RotationalRestraints = 0; AutoRestraints = 0; break;
            case 'A': TranslationalRestraints = 0; RotationalRestraints = 0; AutoRestraints = 1; break;
            default: break;
            }
        }
    });
}

void CModelOptions::ParseDeadLoadFactorsLine(const std::string& line)
{
    ForEachItem(line, [this](const std::string& keyword, const std::string& value) {
        if (keyword == "DEAD LOAD FACTORS") {
            StringList elements;
            SplitList(value, elements);
            static const int kTarget[3] = {DeadLoadPrimary, DeadLoadSecondary, DeadLoadLeg};
            for (std::size_t i = 0; i < elements.size() && i < 3; ++i) {
                DeadLoadFactors[kTarget[i]] = ParseLeadingDouble(elements[i]);
            }
        } else if (keyword == "WORKER LOAD") {
            WorkerLoad = ParseLeadingDouble(value);
        } else if (keyword == "WORKER SF") {
            WorkerSF = ParseLeadingDouble(value);
        }
    });
}

void CModelOptions::ParseAdfLine(const std::string& line)
{
    ForEachItem(line, [this](const std::string& keyword, const std::string& value) {
        if (keyword == "ADF") ADF = ParseLeadingDouble(value);
    });
}

void CModelOptions::ParseShapeLine(const std::string& line)
{
    ForEachItem(line, [this](const std::string& keyword, const std::string& value) {
        if (keyword == "SHAPE") Shape = ParseLeadingDouble(value);
    });
}

void CModelOptions::ParseAnalysisLine(const std::string& line)
{
    ForEachItem(line, [this](const std::string& keyword, const std::string& value) {
        if (keyword == "ANALYSIS") {
            Analysis = FirstLetter(value) == 'T' ? 0 : 1;
        } else if (keyword == "LIMIT") {
            Limit = EqualsNoCase(value, "T") ? 1 : 0;
        } else if (keyword == "CONFIG") {
            Config = StringToUShort(value);
        } else if (keyword == "LC") {
            LC = value;
        } else if (keyword == "CVA") {
            CVA = EqualsNoCase(value, "T") ? 1 : 0;
        } else if (keyword == "RUNS") {
            Runs = StringToUShort(value);
        } else if (keyword == "CVA SEED") {
            CVASeed = StringToUShort(value);
        } else if (keyword == "LIMIT SEED") {
            LimitSeed = StringToUShort(value);
        } else if (keyword == "OPTIONS") {
            StringList elements;
            SplitList(value, elements);
            for (std::size_t i = 0; i < elements.size() && i < 7; ++i) {
                const std::string& element = elements[i];
                if (element.empty()) continue;
                switch (i) {
                case 0: Options.StartLoadMultiplier = ParseLeadingDouble(element); break;
                case 1: Options.LoadMultiplierIncrement = ParseLeadingDouble(element); break;
                case 2: Options.IncrementAtStop = ParseLeadingDouble(element); break;
                case 3: Options.MaxTrialStiffnesses = ParseLeadingInt(element); break;
                case 4: Options.MaxTrialSolutions = ParseLeadingInt(element); break;
                case 5: Options.MemberConvergence = ParseLeadingDouble(element); break;
                default: Options.StopLoadMultiplier = ParseLeadingDouble(element); break;
                }
            }
        }
    });
}

void CModelOptions::ApplyBolt(const CBolt& bolt)
{
    if (!bolt.IsDefault) return;
    DefaultBoltDiameter = bolt.Diameter;
    DefaultBoltFu = bolt.Fu;
    DefaultBoltThreadsExcluded = bolt.ThreadsExcluded;
}

std::unique_ptr<CWindProfile> ReadWindProfileRecord(const std::string& line)
{
    auto profile = std::make_unique<CWindProfile>();
    profile->SourceLine = line;
    CWindProfile* target = profile.get();
    ForEachItem(line, [target](const std::string& keyword, const std::string& value) {
        if (keyword == "WIND PROFILE") {
            target->WindProfile = value;
        } else if (keyword == "KZ") {
            StringList elements;
            SplitList(value, elements);
            for (std::size_t i = 0; i < elements.size() && i < KzCount; ++i) {
                if (!elements[i].empty()) target->Kz[i] = ParseLeadingDouble(elements[i]);
            }
        }
    });
    return profile;
}

std::unique_ptr<CBolt> ReadBoltRecord(const std::string& line)
{
    auto bolt = std::make_unique<CBolt>();
    bolt->SourceLine = line;
    CBolt* target = bolt.get();
    ForEachItem(line, [target](const std::string& keyword, const std::string& value) {
        if (keyword != "BOLT") return;
        StringList elements;
        SplitList(value, elements);
        for (std::size_t i = 0; i < elements.size() && i < 9; ++i) {
            const std::string& element = elements[i];
            if (element.empty()) continue;
            switch (i) {
            case 0: target->Bolt = element; break;
            case 1: target->Diameter = ParseLeadingDouble(element); break;
            case 2: target->Fu = ParseLeadingDouble(element); break;
            case 3: target->ThreadsExcluded = EqualsNoCase(element, "Y") ? 0 : 1; break;
            case 4: target->Spacing = ParseLeadingDouble(element); break;
            case 5: target->EdgeDistance = ParseLeadingDouble(element); break;
            case 6: target->EndDistance = ParseLeadingDouble(element); break;
            case 7:
                if (EqualsNoCase(element, "D")) {
                    target->Drilled = 1;
                    target->Punched = 0;
                    target->AutoHoles = 0;
                } else if (EqualsNoCase(element, "P")) {
                    target->Drilled = 0;
                    target->Punched = 1;
                    target->AutoHoles = 0;
                }
                break;
            default: target->IsDefault = EqualsNoCase(element, "Y") ? 1 : 0; break;
            }
        }
    });
    return bolt;
}

std::unique_ptr<CRedundant> ReadRedundantRecord(const std::string& line, const SectionLookup& findSection,
                                               const MaterialLookup& getMaterial)
{
    auto redundant = std::make_unique<CRedundant>();
    redundant->SourceLine = line;
    // The written form carries Section and MAT items; the record reads them
    // itself on its first lookup, so only the list form is resolved here.
    std::string section;
    std::uint16_t mat = 0;
    ForEachItem(line, [&](const std::string& keyword, const std::string& value) {
        if (keyword != "REDUNDANT") return;
        StringList elements;
        SplitList(value, elements);
        int position = 0;
        for (const std::string& element : elements) {
            if (element.empty()) continue;
            ++position;
            if (position == 1) redundant->Redundant = element;
            else if (position == 2) section = element;
            else if (position == 3) mat = StringToUShort(element);
        }
    });
    redundant->SectionName = section;
    redundant->MAT = mat;
    if (findSection) redundant->Section = findSection(section);
    if (getMaterial) redundant->Material = getMaterial(mat);
    return redundant;
}

std::unique_ptr<CMemberDesignProfile> ReadDesignProfileRecord(const std::string& line)
{
    auto profile = std::make_unique<CMemberDesignProfile>();
    profile->SourceLine = line;
    profile->ParseProfile();
    return profile;
}
