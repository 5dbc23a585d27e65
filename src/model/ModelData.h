#pragma once
// The in-memory tower model of the open document. The model file's lines (held
// by CModelFile) are the master copy: after every load and every edit the
// model is emptied (Clear), given its defaults (ResetDefaults), rebuilt line by
// line through ParseLine and finished by ApplyAutoRestraints. Nothing writes the
// model back to the file.
//
// The model owns every record in its arrays, maps and lists (1-based
// CModelArray; label arrays beside them hold the label of element n at index n,
// slot 0 unused), and its member objects: the material table, the analysis, the
// CVA random data and the model checker. SectionDatabase and MaterialDatabase
// are borrowed. Units: feet, pounds, ksi, inches for bolts.
//
// Threads: built and edited on the user-interface thread. The analysis,
// checker and report workers (owned by the application object, not the model)
// read it and generate configurations; their owner stops them before any edit,
// Clear or replacement of the model.

#include "model/Common.h"
#include "model/ModelArray.h"
#include "model/ModelCodes.h"

#include <cstdint>
#include <map>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SharedLine;
class CJoint;
class CMember;
class CConfig;
class CBody;
class CComponentConfiguration;
class CLeg;
class CInsulator;
class CLoadCase;
class CWindProfile;
class CBolt;
class CRedundant;
class CMemberDesignProfile;
class CMaterial;
class CMaterialData;
class CSectionV9;
class CSectionDataV9;
class CAnalysis;
class CModelChecker;
class CRandom;
class CJoint;
class CMemberGroup;
class CModelFile;
struct SummaryReportDataStruct;
struct SummaryReportFrameDataStruct;
struct FootingSummaryDataStruct;
struct ConnectionSummaryStruct;
struct RuptureSummaryStruct;
struct StitchLengthStruct;
struct RedundantSummaryStruct;
struct WorkerLoadSummaryStruct;
struct SecondaryMemberSummaryStruct;
struct DesignMemberGroupStruct;
struct MemberDesignStruct;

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

// Positions in CModelData::DeadLoadFactors (the file's list gives primary,
// secondary, leg).
enum DeadLoadFactorIndex { DLF_LEG = 0, DLF_PRIMARY = 1, DLF_SECONDARY = 2 };

class CModelData {
public:
    CModelData();
    virtual ~CModelData();
    CModelData(const CModelData&) = delete;
    CModelData& operator=(const CModelData&) = delete;

    // ---- lifetime and rebuilding
    // Clear frees every record (after stopping the workers that read them);
    // ResetDefaults sets every count to 0 and every option to its default.
    // ClearAndReset, both in that order, is what every rebuild starts with
    // (with ReleaseInBackground, the bodies, configurations and legs are
    // freed on the release thread).
    void Clear();
    void ResetDefaults();
    void ClearAndReset();
    // ResetDefaults plus what a new document must not inherit from the model read
    // before: the automatic-restraints flag and both results flags.
    void ResetForNewModel();
    void ApplyAutoRestraints();
    void ClearAnalysisResults();

    // ---- the line dispatcher: reads one model-file line into the model and
    // returns its Section code. Reports nothing; throws CQuarbError only when a
    // record count would pass 65,535 (callers that feed lines catch it).
    // shared, when given, holds the same text as line: the joint and member
    // records read from it keep it as their source line instead of a copy.
    int ParseLine(const std::string& line, const SharedLine* shared = nullptr);
    // The same for a line whose kind was found beforehand and, for a joint or
    // member line, whose record was read beforehand from the same text (with
    // body number 0), as CModelFile does on several threads ahead of the
    // lines' turn. The model ends as the one-argument reading leaves it; a
    // record with no body or configuration to go into is dropped unread.
    struct ReadAhead {
        int section = -1; // -1: the kind is found here
        std::unique_ptr<CJoint> joint;
        std::unique_ptr<CMember> member;
        bool labelLater = false; // the member's label is left out of MemberMap (CConfig::AddMember)
        // Set by a reader that tested the line's values ahead (the model file store):
        // `readable` is then the line to read in its place, or null to read it as it stands.
        bool checked = false;
        const std::string* readable = nullptr;
        // The line as it stands when another text is read in its place: the record
        // read keeps it as its source line, by which the editors find it.
        const std::string* source = nullptr;
    };
    int ParseLine(const std::string& line, const SharedLine* shared, ReadAhead ahead);
    std::string AddLoadCase(const std::string& line);
    void ApplyDefaultWindProfile(CLoadCase* loadCase);
    void AddMaterial(const std::string& line);
    void AddSection(const std::string& line);
    void ParseBodyLine(const std::string& line);
    void ParseConfigurationLine(const std::string& line);
    void ParseComponentConfigurationLine(const std::string& line);
    void ParseLegLine(const std::string& line);
    void ParseInsulatorLine(const std::string& line);
    CConfig* AddConfiguration(const std::string& text);
    // A configuration of the model not yet in its list (number 0), named as
    // AddConfiguration names it; the second form puts it last in the list and
    // numbers it.
    std::unique_ptr<CConfig> NewConfiguration(const std::string& text);
    CConfig* AddConfiguration(std::unique_ptr<CConfig> config);
    // Adds a load-case text to LoadCaseLabels (not empty, not yet present).
    void AddLoadCaseLabel(const std::string& label);

    // ---- option lines (option record readers)
    void ParseOptionLine(const std::string& line);
    void ParseGeneralInfoLine(const std::string& line);
    void ParseDeadLoadFactorsLine(const std::string& line);
    void ParseWindProfileLine(const std::string& line);
    void ParseAdfLine(const std::string& line);
    void ParseShapeLine(const std::string& line);
    void ParseBoltLine(const std::string& line);
    void ParseAnalysisLine(const std::string& line);
    void ParseRedundantLine(const std::string& line);
    void ParseProfileLine(const std::string& line);

    // ---- index tests (true for 1..count)
    bool IsBuiltConfigIndexValid(std::uint16_t n) const;
    bool IsComponentConfigurationIndexValid(std::uint16_t n) const;
    bool IsBodyIndexValid(std::uint16_t n) const;
    bool IsLegIndexValid(std::uint16_t n) const;
    bool IsInsulatorIndexValid(std::uint16_t n) const;
    bool IsConfigIndexValid(int n) const;

    // ---- access by index (builds nothing; null or empty out of range)
    CLoadCase* GetLoadCase(std::uint16_t n) const;
    std::string GetLoadCaseLabel(std::uint16_t n) const;
    std::string GetWindProfileName(std::uint16_t n) const;
    std::string GetBoltLabel(std::uint16_t n) const;
    std::string GetRedundantLabel(std::uint16_t n) const;
    CInsulator* GetInsulator(int n) const;
    CLeg* GetLeg(int n) const;
    CMemberDesignProfile* GetDesignProfile(std::uint16_t n) const;
    std::string GetConfigLabel(std::uint16_t n) const;
    std::string GetComponentConfigurationLabel(std::uint16_t n) const;
    std::string GetBodyName(std::uint16_t n) const;
    std::string GetInsulatorName(std::uint16_t n) const;
    std::string GetLegName(std::uint16_t n) const;
    std::string GetComponentConfigurationBody(std::uint16_t n) const;
    std::string GetComponentConfigurationLeg(std::uint16_t n, int quadrant) const;

    // ---- lookups by name (exact, case-sensitive; first match)
    CBody* FindBody(const std::string& name);
    CLeg* FindLeg(const std::string& name) const;
    CInsulator* FindInsulator(const std::string& name) const;
    CMemberDesignProfile* FindDesignProfile(const std::string& name) const;
    // The first profile of that name; when none has it, the last profile; null
    // only without profiles.
    CWindProfile* FindWindProfile(const std::string& name) const;
    // The first profile of exactly that name, or null (what the LOAD CASE reader uses).
    CWindProfile* FindWindProfileExact(const std::string& name) const;
    CBolt* FindBolt(const std::string& label) const;
    CRedundant* FindRedundant(const std::string& label);
    std::string FindRedundantLabel(const std::string& sectionDescription, std::uint16_t materialNumber);
    std::string GetAdjacentRedundantLabel(const std::string& label, int next) const;

    // ---- materials and sections (reference data before the model's own)
    CMaterial* GetMaterial(std::uint16_t number) const;
    CSectionV9* FindSection(const std::string& description) const;
    CSectionV9* FindSectionById(int number) const;
    void GetSectionList(int shapeType, int metric, StringList& list) const;
    void GetSectionListByFamily(int family, StringList& list) const;

    // ---- generation on first request (bodies and configurations)
    CBody* GetBody(int body);
    CConfig* GetConfig(int config);
    CComponentConfiguration* GetComponentConfiguration(int n);
    // The generated configuration of COMPONENT CONFIGURATION record n (built on
    // first request); null when there is none. The limit configuration number
    // is such a record number.
    CConfig* GetComponentConfigurationConfig(int n);
    // The derived-data steps over the record's configuration when it is not
    // generated yet; exceptions pass to the caller.
    void GenerateConfigurationData(CComponentConfiguration* record);
    // Gives every dead load factor of 0 or less the structure type's default,
    // once per rebuild.
    void SetDefaultDeadLoadFactors();
    // Copies the recover body's elements into the body, once per body.
    void RecoverBody(CBody* body);
    // Every COMPONENT CONFIGURATION record's configuration not built yet, as
    // GetComponentConfiguration builds them in record order (their second passes
    // side by side on several threads).
    void GenerateAllComponentConfigurations();
    void SelectAllOutput();
    void SetConfigurationOutput(int index, int value);
    void SetLoadCaseOutput(int index, int value);

    // ---- result summaries across configurations (src/analysis/ResultSummaries.h,
    // RedundantDesign.h). Each appends rows to the caller's list; rows already
    // there take part in the merging as if built before.
    void GetSummaryReportData(std::vector<SummaryReportDataStruct>& rows);
    void GetSummaryReportFrameData(std::vector<SummaryReportFrameDataStruct>& rows);
    void GetFootingSummaryData(std::vector<FootingSummaryDataStruct>& rows);
    double GetMaxFootingCompression();
    double GetMaxFootingUplift();
    double GetMaxFootingShear();
    double GetMaxReactionShear(int filter);
    // Empty without the group or its capacity.
    std::optional<ConnectionSummaryStruct> MakeConnectionSummaryRow(CMemberGroup* group) const;
    void GetConnectionSummaryData(std::vector<ConnectionSummaryStruct>& rows);
    void GetRuptureSummaryData(std::vector<RuptureSummaryStruct>& rows);
    void GetStitchLengthData(std::vector<StitchLengthStruct>& rows);
    void GetRedundantSummaryData(std::vector<RedundantSummaryStruct>& rows);
    void GetWorkerLoadSummaryData(std::vector<WorkerLoadSummaryStruct>& rows);
    const CSectionV9* FindSingleAngle(double leg1, double leg2, double thickness) const;
    void GetSecondaryMemberSummaryData(std::vector<SecondaryMemberSummaryStruct>& rows);
    // The MEMBER GROUP lines of each body come from the model's line store.
    void GetDesignMemberGroupList(const CModelFile& file, std::vector<DesignMemberGroupStruct>& rows);
    void FillDesignMemberGroupForces(DesignMemberGroupStruct& row);
    void FillSecondaryDesignForce(DesignMemberGroupStruct& row,
                                  const std::vector<SecondaryMemberSummaryStruct>& secondaryRows) const;
    double GetMaxAxialStressRatio();
    MemberDesignStruct* CalculateMemberDesignData(MemberDesignStruct* record);

    // ---- checker and geometry
    StringList& GetCheckerErrors();
    StringList& GetCheckerWarnings();
    static double GetPlanAngle(const CJoint* a, const CJoint* b);

    // ---- counts (the 16-bit counts of the file format; AppendRecord keeps them
    // at most 65,535)
    int MaterialCount() const { return static_cast<int>(Materials.size()); }
    int SectionCount() const { return static_cast<int>(Sections.size()); }
    int LoadCaseCount() const { return LoadCases.Count(); }
    int ConfigurationCount() const { return Configurations.Count(); }
    int ComponentConfigurationCount() const { return ComponentConfigurations.Count(); }
    int BodyCount() const { return Bodies.Count(); }
    int InsulatorCount() const { return Insulators.Count(); }
    int LegCount() const { return Legs.Count(); }
    int WindProfileCount() const { return WindProfiles.Count(); }
    int BoltCount() const { return Bolts.Count(); }
    int RedundantCount() const { return Redundants.Count(); }
    int DesignProfileCount() const { return DesignProfiles.Count(); }

    // ---- dispatcher block state (set only by ParseLine; Clear and
    // ResetDefaults leave it alone)
    std::uint8_t InConfigurationBlock = 0;
    std::uint8_t InBodyBlock = 0;
    std::uint8_t InLegBlock = 0;
    std::uint8_t InInsulatorBlock = 0;

    // ---- materials and sections
    std::map<std::uint16_t, std::unique_ptr<CMaterial>> Materials; // the model's own MAT records
    CMaterialData* MaterialDatabase = nullptr;                     // borrowed; MaterialTable by default
    std::unique_ptr<CMaterialData> MaterialTable;                  // the embedded material table
    std::map<std::string, CSectionV9*> Sections;                   // own sections by description (first of each)
    std::vector<std::unique_ptr<CSectionV9>> SectionList;          // every SECTION record, file order
    CSectionDataV9* SectionDatabase = nullptr;                     // borrowed: the application's
    StringList SectionWarnings;                                    // "Section %d - %s description has been repeated"
    // The lines read without a value the input check refuses (the model file store
    // leaves such values out): the checker names each, so that no analysis runs on them.
    StringList RefusedValueLines;

    // ---- records
    CModelArray<CLoadCase> LoadCases;
    StringList LoadCaseLabels; // distinct labels, order of first appearance (0-based)
    CModelArray<CConfig> Configurations;
    StringList ConfigurationLabels; // 1-based
    CModelArray<CComponentConfiguration> ComponentConfigurations;
    StringList ComponentConfigurationLabels; // 1-based
    CModelArray<CBody> Bodies;
    StringList BodyNames; // 1-based
    CModelArray<CInsulator> Insulators;
    StringList InsulatorNames; // 1-based
    CModelArray<CLeg> Legs;
    StringList LegNames; // 1-based

    // ---- options
    AnalysisType Analysis = AnalysisType::Truss;
    std::uint16_t SType = 1;    // 0 Light, 1 Standard, 2 Dead End, 3 Crossing, 4 General
    std::int32_t IncludeDeadLoads = 1;
    double DefaultBoltDiameter = 0.0; // inches
    double DefaultBoltFu = 0.0;       // ksi
    std::int32_t DefaultBoltThreadsExcluded = 0;
    StressMethodCode Stress = StressMethodCode::QVR1;
    std::int32_t TranslationalRestraints = 1;
    std::int32_t RotationalRestraints = 0;
    std::int32_t AutoRestraints = 0; // not touched by ResetDefaults
    // Whether each body keeps a copy of its element lists as read when it is
    // first generated (CBody::ReadLists), for an editor that rebuilds the
    // model after each edit; not touched by ResetDefaults. Off by default: a
    // model read once and analysed has no use for the copy.
    bool KeepReadLists = false;
    // Whether ClearAndReset hands the bodies, configurations and legs it drops
    // to the release thread (model/BackgroundRelease.h) instead of freeing
    // them before it returns; not touched by ResetDefaults. For an editor that
    // rebuilds a large model after each edit: the rebuild need not wait for
    // the old records to be freed. Off by default.
    bool ReleaseInBackground = false;
    std::string GeneralInfo;
    double ADF = 0.00256;
    double Shape = 1.6;
    CModelArray<CWindProfile> WindProfiles;
    StringList WindProfileNames; // appended (0-based)
    CModelArray<CBolt> Bolts;
    CModelArray<CRedundant> Redundants;
    StringList RedundantLabels; // appended (0-based), non-empty labels only
    CModelArray<CMemberDesignProfile> DesignProfiles;
    StringList DesignProfileNames; // appended (0-based), non-empty names only
    std::int32_t DeadLoadFactorsDefaulted = 0;
    double DeadLoadFactors[3] = {0.0, 0.0, 0.0}; // DLF_LEG, DLF_PRIMARY, DLF_SECONDARY
    double WorkerLoad = 250.0; // pounds
    double WorkerSF = 1.5;

    // ---- analysis
    std::unique_ptr<CAnalysis> AnalysisEngine;
    StringList AnalysisOutput;
    std::int32_t ResultsValid = 0;     // results flag: some configuration holds results
    std::int32_t AnalysisComplete = 0; // set at the end of a successful analysis; not touched by ResetDefaults
    std::int32_t Limit = 0;
    std::uint16_t Config = 0;
    std::string LC;
    double ConstantLoadFactor = 1.0;
    LimitAnalysisOptions Options;
    std::int32_t CVA = 0;
    std::uint16_t Runs = 0;
    std::uint16_t CVASeed = 0;
    std::uint16_t LimitSeed = 0;
    std::unique_ptr<CRandom> RandomData;
    std::unique_ptr<CModelChecker> Checker;

private:
    // Frees every owned record and empties every collection and name list.
    void ReleaseRecords();
    // Moves the bodies, configurations and legs out of the model, cut off from
    // it, to the release thread (ReleaseInBackground).
    void HandRecordsToReleaseThread();
    // GetConfig's walk over the configurations created so far, without the
    // check against the COMPONENT CONFIGURATION count. stepsRun's derived-data
    // steps have been run already, with stepsFailure when they failed.
    CConfig* GenerateConfigurations(int config, const CConfig* stepsRun = nullptr,
                                    const std::exception_ptr& stepsFailure = nullptr);
    // The record's four legs, null where none.
    void FindComponentLegs(const CComponentConfiguration& record, CLeg* (&legs)[4]) const;
};
