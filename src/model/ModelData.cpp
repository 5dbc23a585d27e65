/*
 * Manages the life of the in-memory model and answers lookups in it by index, name or catalogue
 * number. A rebuild starts with ClearAndReset, which may first pass the generated records to a
 * release thread, then frees the rest and restores the defaults; ApplyAutoRestraints follows once
 * the lines are read. Pointers to the model's own records are borrowed and must not be kept past
 * the next ReleaseRecords. A miss gives null or an empty string, except where a lookup falls back
 * to a default record or label.
 */
#include "model/ModelData.h"

#include "analysis/Analysis.h"
#include "checker/ModelChecker.h"
#include "model/BackgroundRelease.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/ModelRecords.h"
#include "model/NumberText.h"
#include "model/OptionLines.h"
#include "model/RecordCount.h"
#include "model/RecordPool.h"
#include "model/ReferenceData.h"
#include "model/SectionDataV9.h"
#include "model/Services.h"
#include "model/UpdateEvents.h"

#include <cmath>
#include <utility>

CModelData::CModelData()
    : MaterialTable(std::make_unique<CMaterialData>()),
      AnalysisEngine(std::make_unique<CAnalysis>()),
      RandomData(std::make_unique<CRandom>()),
      Checker(std::make_unique<CModelChecker>())
{
    AnalysisEngine->Model = this;
    // Needs the checker and the material table to exist already: it resets the one and points
    // MaterialDatabase at the other.
    ResetDefaults();
    Checker->SetModel(this);
}

CModelData::~CModelData()
{
    // The records are freed in the body, while every member is still alive. A configuration being
    // freed clears its model's AnalysisOutput, which is declared after Configurations and so would
    // already be destroyed if the records were left to the members' own destructors.
    Clear();
}

void CModelData::Clear()
{
    // The workers that read the model belong to the application object, which
    // stops them before it lets the model change.
    LogMessage("Memory - begin deleting CModelData");
    ReleaseRecords();
    LogMessage("Memory - end deleting CModelData");
}

// Leaves options, flags and the database pointers alone. Records that refer to one another must go
// in the same call: a redundant bound by ResolveRedundant holds plain pointers to its section and
// material, and Sections holds plain pointers to records that SectionList owns, so clearing only
// one side would leave them dangling.
void CModelData::ReleaseRecords()
{
    Configurations.Clear();
    ComponentConfigurations.Clear();
    Bodies.Clear();
    Legs.Clear();

    Bolts.Clear();
    Redundants.Clear();
    RedundantLabels.clear();
    DesignProfiles.Clear();
    DesignProfileNames.clear();
    WindProfiles.Clear();
    WindProfileNames.clear();
    LoadCases.Clear();
    LoadCaseLabels.clear();

    Materials.clear();
    SectionList.clear();
    Sections.clear();
    SectionWarnings.clear();
    RefusedValueLines.clear();

    Insulators.Clear();
    AnalysisOutput.clear();
    InsulatorNames.clear();
    // Names of records that no longer exist must not answer for new ones.
    ConfigurationLabels.clear();
    ComponentConfigurationLabels.clear();
    BodyNames.clear();
    LegNames.clear();
}

void CModelData::ResetDefaults()
{
    Checker->Reset();
    ResultsValid = 0;
    ReleaseRecords(); // every count back to 0

    Analysis = AnalysisType::Truss;
    SType = 1;
    IncludeDeadLoads = 1;
    DefaultBoltDiameter = 0.0;
    DefaultBoltFu = 0.0;
    DefaultBoltThreadsExcluded = 0;
    Stress = StressMethodCode::QVR1;
    TranslationalRestraints = 1;
    RotationalRestraints = 0;
    GeneralInfo.clear();
    ADF = 0.00256;
    Shape = 1.6;
    // Clearing the flag along with the factors lets SetDefaultDeadLoadFactors fill them in again
    // for the next build.
    DeadLoadFactorsDefaulted = 0;
    DeadLoadFactors[0] = DeadLoadFactors[1] = DeadLoadFactors[2] = 0.0;
    WorkerLoad = 250.0;
    WorkerSF = 1.5;
    Limit = 0;
    Config = 0;
    LC.clear();
    ConstantLoadFactor = 1.0;
    Options = LimitAnalysisOptions{};
    CVA = 0;
    Runs = 0;
    CVASeed = 0;
    LimitSeed = 0;

    // Set only when null, so a database assigned from outside survives every reset; otherwise the
    // model's own table serves.
    if (!MaterialDatabase) MaterialDatabase = MaterialTable.get();
    if (!SectionDatabase) SectionDatabase = GetSectionDatabase();
}

namespace {

// The records a rebuild drops, on their way to the release thread, freed in
// the order ReleaseRecords frees them.
struct DroppedModelRecords : BackgroundReleasable {
    CModelArray<CConfig> configurations;
    CModelArray<CComponentConfiguration> componentConfigurations;
    CModelArray<CBody> bodies;
    CModelArray<CLeg> legs;

    ~DroppedModelRecords() override
    {
        // The rebuild takes slots from the same pools meanwhile: one lock per pool.
        GatheredRecordFrees gathered;
        // Cleared in the body, while `gathered` is still in scope. Left to the members' own
        // destructors, the records would be freed after it had gone, and in reverse order with the
        // legs first.
        configurations.Clear();
        componentConfigurations.Clear();
        bodies.Clear();
        legs.Clear();
    }
};

} // namespace

void CModelData::HandRecordsToReleaseThread()
{
    if (Configurations.IsEmpty() && Bodies.IsEmpty() && Legs.IsEmpty() && ComponentConfigurations.IsEmpty()) return;
    // Allocated before any record is touched: if this throws, the records still have their Model
    // and ClearAndReset frees them in place.
    auto dropped = std::make_unique<DroppedModelRecords>();
    // A configuration that is freed clears its model's analysis output: the
    // model is no longer theirs (ReleaseRecords clears that output here).
    for (const auto& config : Configurations) config->Model = nullptr;
    // The copy of the lists as read carries a Model pointer of its own, so it is cut off as well.
    for (const auto& body : Bodies) {
        body->Model = nullptr;
        if (body->ReadLists) body->ReadLists->Model = nullptr;
    }
    for (const auto& record : ComponentConfigurations) record->Model = nullptr;
    // Exchanged for fresh arrays, not just moved from: a moved-from array has lost its empty slot
    // 0, and Count() would give -1 where the rebuild expects 0.
    dropped->configurations = std::exchange(Configurations, CModelArray<CConfig>());
    dropped->componentConfigurations = std::exchange(ComponentConfigurations, CModelArray<CComponentConfiguration>());
    dropped->bodies = std::exchange(Bodies, CModelArray<CBody>());
    dropped->legs = std::exchange(Legs, CModelArray<CLeg>());
    ::ReleaseInBackground(std::move(dropped));
}

void CModelData::ClearAndReset()
{
    if (ReleaseInBackground) {
        try {
            HandRecordsToReleaseThread();
        } catch (const std::bad_alloc&) {
            // Nothing was moved: they are freed here with the rest.
        }
    }
    // Needed after a hand-over too: load cases, materials, sections and all the name lists are
    // still in the model. When the hand-over did not take place, this frees the configurations,
    // bodies and legs as well.
    Clear();
    ResetDefaults();
}

void CModelData::ResetForNewModel()
{
    ResetDefaults();
    AutoRestraints = 0;
    // ResultsValid is not repeated here, since ResetDefaults has cleared it.
    AnalysisComplete = 0;
}

void CModelData::ApplyAutoRestraints()
{
    if (!AutoRestraints) return;
    // Overwrites whatever restraints were set before. It has to run after the ANALYSIS line is
    // read, because the rotational value depends on the type: a frame gets 1 and 1, a truss 1 and
    // 0.
    TranslationalRestraints = 1;
    RotationalRestraints = Analysis == AnalysisType::Frame ? 1 : 0;
}

void CModelData::ClearAnalysisResults()
{
    // Works on the configurations built so far and builds none. AnalysisComplete keeps its value.
    for (const auto& config : Configurations) config->ClearAnalysisResults();
    AnalysisOutput.clear();
    ResultsValid = 0;
}

// ---------------------------------------------------------------- index tests

bool CModelData::IsBuiltConfigIndexValid(std::uint16_t n) const { return n >= 1 && n <= ConfigurationCount(); }
bool CModelData::IsComponentConfigurationIndexValid(std::uint16_t n) const
{
    return n >= 1 && n <= ComponentConfigurationCount();
}
bool CModelData::IsBodyIndexValid(std::uint16_t n) const { return n >= 1 && n <= BodyCount(); }
bool CModelData::IsLegIndexValid(std::uint16_t n) const { return n >= 1 && n <= LegCount(); }
bool CModelData::IsInsulatorIndexValid(std::uint16_t n) const { return n >= 1 && n <= InsulatorCount(); }
// Tests against the COMPONENT CONFIGURATION records, not the built configurations, so a number can
// be valid here before IsBuiltConfigIndexValid accepts it.
bool CModelData::IsConfigIndexValid(int n) const { return n > 0 && n <= ComponentConfigurationCount(); }

// ---------------------------------------------------------------- access by index

CLoadCase* CModelData::GetLoadCase(std::uint16_t n) const { return LoadCases.Get(n); }

// Reads the record, not LoadCaseLabels: that list holds distinct labels from 0, so its positions
// do not match load case numbers once a label repeats.
std::string CModelData::GetLoadCaseLabel(std::uint16_t n) const
{
    const CLoadCase* loadCase = LoadCases.Get(n);
    return loadCase ? loadCase->LoadCase : std::string();
}

std::string CModelData::GetWindProfileName(std::uint16_t n) const
{
    const CWindProfile* profile = WindProfiles.Get(n);
    return profile ? profile->WindProfile : std::string();
}

std::string CModelData::GetBoltLabel(std::uint16_t n) const
{
    const CBolt* bolt = Bolts.Get(n);
    return bolt ? bolt->Bolt : std::string();
}

// RedundantLabels cannot serve here, as it starts at 0 and leaves out empty labels.
std::string CModelData::GetRedundantLabel(std::uint16_t n) const
{
    const CRedundant* redundant = Redundants.Get(n);
    return redundant ? redundant->Redundant : std::string();
}

CInsulator* CModelData::GetInsulator(int n) const { return Insulators.Get(n); }
CLeg* CModelData::GetLeg(int n) const { return Legs.Get(n); }
CMemberDesignProfile* CModelData::GetDesignProfile(std::uint16_t n) const { return DesignProfiles.Get(n); }
std::string CModelData::GetConfigLabel(std::uint16_t n) const { return GetLabelAt(ConfigurationLabels, n); }
std::string CModelData::GetComponentConfigurationLabel(std::uint16_t n) const
{
    return GetLabelAt(ComponentConfigurationLabels, n);
}
std::string CModelData::GetBodyName(std::uint16_t n) const { return GetLabelAt(BodyNames, n); }
std::string CModelData::GetInsulatorName(std::uint16_t n) const { return GetLabelAt(InsulatorNames, n); }
std::string CModelData::GetLegName(std::uint16_t n) const { return GetLabelAt(LegNames, n); }

std::string CModelData::GetComponentConfigurationBody(std::uint16_t n) const
{
    const CComponentConfiguration* record = ComponentConfigurations.Get(n);
    return record ? record->BODY : std::string();
}

std::string CModelData::GetComponentConfigurationLeg(std::uint16_t n, int quadrant) const
{
    // An unknown record and a quadrant without a leg both end in an empty string.
    const CComponentConfiguration* record = ComponentConfigurations.Get(n);
    const ComponentLeg* leg = record ? record->GetLeg(quadrant) : nullptr;
    return leg ? leg->Name : std::string();
}

// ---------------------------------------------------------------- lookups by name

CBody* CModelData::FindBody(const std::string& name)
{
    // Names are compared on the stored records, and only the match goes through GetBody, which
    // generates a body on first request. Bodies passed over stay ungenerated.
    for (int i = 1; i <= BodyCount(); ++i)
        if (Bodies.Get(i)->Name == name) return GetBody(i);
    return nullptr;
}

CLeg* CModelData::FindLeg(const std::string& name) const
{
    for (const auto& leg : Legs)
        if (leg->Leg == name) return leg.get();
    return nullptr;
}

CInsulator* CModelData::FindInsulator(const std::string& name) const
{
    for (const auto& insulator : Insulators)
        if (insulator->Insulator == name) return insulator.get();
    return nullptr;
}

CMemberDesignProfile* CModelData::FindDesignProfile(const std::string& name) const
{
    for (const auto& profile : DesignProfiles)
        if (profile->Profile == name) return profile.get();
    return nullptr;
}

CWindProfile* CModelData::FindWindProfile(const std::string& name) const
{
    if (CWindProfile* profile = FindWindProfileExact(name)) return profile;
    // Without profiles, Last() asks for element 0 and gets null.
    return WindProfiles.Last();
}

CWindProfile* CModelData::FindWindProfileExact(const std::string& name) const
{
    for (const auto& profile : WindProfiles)
        if (profile->WindProfile == name) return profile.get();
    return nullptr;
}

CBolt* CModelData::FindBolt(const std::string& label) const
{
    // Two passes, so that an exact label anywhere in the list wins over a default bolt that stands
    // before it. Null means neither a match nor a default.
    for (const auto& bolt : Bolts)
        if (bolt->Bolt == label) return bolt.get();
    for (const auto& bolt : Bolts)
        if (bolt->IsDefault) return bolt.get();
    return nullptr;
}

// Binds the section and material by name and number. One that is not found stays null and is
// looked up again on the next call, so users must test both pointers.
void ResolveRedundant(const CModelData& model, CRedundant& redundant)
{
    redundant.ParseRedundant();
    // Written only when found: a record bound once is only read afterwards, also
    // when its section or material is not in the catalogues.
    if (!redundant.Section)
        if (CSectionV9* section = model.FindSection(redundant.SectionName)) redundant.Section = section;
    if (!redundant.Material)
        if (CMaterial* material = model.GetMaterial(redundant.MAT)) redundant.Material = material;
}

CRedundant* CModelData::FindRedundant(const std::string& label)
{
    for (const auto& redundant : Redundants) {
        // Parsed before the comparison, since the label is taken from the parsed record. Only the
        // matching redundant is then bound to its section and material.
        redundant->ParseRedundant();
        if (redundant->Redundant == label) {
            ResolveRedundant(*this, *redundant);
            return redundant.get();
        }
    }
    return nullptr;
}

std::string CModelData::FindRedundantLabel(const std::string& sectionDescription, std::uint16_t materialNumber)
{
    for (const auto& redundant : Redundants) {
        redundant->ParseRedundant();
        ResolveRedundant(*this, *redundant);
        // A redundant with either pointer still null cannot match and is passed over; the first
        // with both equal gives the label.
        if (redundant->Section && redundant->Material && redundant->Section->Description == sectionDescription &&
            redundant->Material->MRN == materialNumber)
            return redundant->Redundant;
    }
    return {};
}

// Steps from the first record with the label and stops at the ends: with three redundants, next
// from the third gives the third again, and back from the first gives the first. A label that is
// not found gives "Def".
std::string CModelData::GetAdjacentRedundantLabel(const std::string& label, int next) const
{
    const int count = RedundantCount();
    for (int i = 1; i <= count; ++i) {
        if (GetRedundantLabel(static_cast<std::uint16_t>(i)) != label) continue;
        if (next) return GetRedundantLabel(static_cast<std::uint16_t>(i == count ? count : i + 1));
        return GetRedundantLabel(static_cast<std::uint16_t>(i == 1 ? 1 : i - 1));
    }
    return "Def";
}

// ---------------------------------------------------------------- materials and sections

CMaterial* CModelData::GetMaterial(std::uint16_t number) const
{
    // Without a database the answer is null even for the model's own materials. With one, its
    // entry hides a model material of the same number.
    if (!MaterialDatabase) return nullptr;
    if (CMaterial* material = MaterialDatabase->FindMaterial(number)) return material;
    const auto it = Materials.find(number);
    return it != Materials.end() ? it->second.get() : nullptr;
}

CSectionV9* CModelData::FindSection(const std::string& description) const
{
    if (!SectionDatabase) return nullptr;
    if (CSectionV9* section = SectionDatabase->FindByDescription(description)) return section;
    const auto it = Sections.find(description);
    return it != Sections.end() ? it->second : nullptr;
}

// The database is asked with the whole number, the model's own sections with its low 16 bits:
// 65541 looks for SectionId 5. SectionList is searched instead of Sections because it also holds
// sections whose description repeats an earlier one.
CSectionV9* CModelData::FindSectionById(int number) const
{
    if (CSectionV9* section = FindDatabaseSectionByID(number)) return section;
    const auto id = static_cast<std::uint16_t>(number & 0xFFFF);
    for (const auto& section : SectionList)
        if (section->SectionId == id) return section.get();
    return nullptr;
}

void CModelData::GetSectionList(int shapeType, int metric, StringList& list) const
{
    if (SectionDatabase) SectionDatabase->ListSectionsByType(shapeType, list, 0, metric);
    // The model's own sections follow in order of description. The metric choice is not applied to
    // them, only to the database's.
    for (const auto& [description, section] : Sections)
        if (section->ShapeType == shapeType) list.push_back(description);
}

void CModelData::GetSectionListByFamily(int family, StringList& list) const
{
    // Families 17 and 18 ask for the metric list, every other family for the non-metric one.
    GetSectionList(FamilyToSectionType(family), family == 17 || family == 18 ? 1 : 0, list);
}

// ---------------------------------------------------------------- generation on first request

// GetBody, GetConfig, GetComponentConfiguration, GenerateAllComponentConfigurations
// and the dead load factor defaults live with configuration generation
// (generation/ModelGeneration.cpp).

void CModelData::SelectAllOutput()
{
    // GetComponentConfiguration builds on first request, so selecting everything can set off the
    // generation of every record not built yet.
    for (int i = 1; i <= ComponentConfigurationCount(); ++i)
        if (CComponentConfiguration* record = GetComponentConfiguration(i)) record->OutputSelected = 1;
    for (int i = 1; i <= LoadCaseCount(); ++i)
        if (CLoadCase* loadCase = GetLoadCase(static_cast<std::uint16_t>(i))) loadCase->OutputSelected = 1;
}

void CModelData::SetConfigurationOutput(int index, int value)
{
    for (int i = 1; i <= ComponentConfigurationCount(); ++i) {
        // A negative index means all records; 0 matches none, as numbering starts at 1. The skip
        // comes before the request, so setting one record does not build the others.
        if (index >= 0 && i != index) continue;
        if (CComponentConfiguration* record = GetComponentConfiguration(i)) record->OutputSelected = value;
    }
}

void CModelData::SetLoadCaseOutput(int index, int value)
{
    // Takes the index as SetConfigurationOutput does. The cast below loses nothing, because record
    // counts stay within 65,535.
    for (int i = 1; i <= LoadCaseCount(); ++i) {
        if (index >= 0 && i != index) continue;
        if (CLoadCase* loadCase = GetLoadCase(static_cast<std::uint16_t>(i))) loadCase->OutputSelected = value;
    }
}

// ---------------------------------------------------------------- checker and geometry

StringList& CModelData::GetCheckerErrors() { return Checker->GetErrors(); }
StringList& CModelData::GetCheckerWarnings() { return Checker->GetWarnings(); }

// Angle in degrees from a to b about the origin of the X-Y plane, counterclockwise, at least 0 and
// below 360. A missing joint gives 0, the same as two joints in one direction.
double CModelData::GetPlanAngle(const CJoint* a, const CJoint* b)
{
    if (!a || !b) return 0.0;
    const double kDegreesPerRadian = 180.0 / 3.14159265359;
    // The raw difference can be negative: with a at 135 and b at -135 degrees it is -270, which
    // the first loop turns into 90.
    double angle = std::atan2(b->Y, b->X) * kDegreesPerRadian - std::atan2(a->Y, a->X) * kDegreesPerRadian;
    while (angle < 0.0) angle += 360.0;
    while (angle >= 360.0) angle -= 360.0;
    return angle;
}
