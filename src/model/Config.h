#pragma once
// One analysable structure geometry: the joints, members, member groups and
// other elements of a tower configuration with its loads, the holders of its
// computed load data and of its analysis results. A CBody (a body read from a
// BODY block) is a CConfig too.
//
// Coordinates and lengths in feet, forces in pounds. The configuration owns
// every element in its arrays (1-based, CModelArray) and every result; the
// label maps and index tables only point into them. Model is borrowed.
//
// Built on the user-interface thread while the model is read; generated on
// first request by whichever thread asks first (the analysis, checker and
// report workers included). No lock: the model is rebuilt only after those
// workers have been stopped.

#include "analysis/ResultData.h"
#include "generation/Capacity.h"
#include "generation/LoadData.h"
#include "model/Common.h"
#include "model/ModelArray.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CModelData;
class CJoint;
class SharedLine;
class CWireAttachment;
class CMember;
class CPlate;
class CMemberGroup;
class CSupport;
class CLadder;
class CPlatform;
class CJointLoad;
class CVStringLoad;
class CWireLoad;
class CWindArea;
class CWindPanel;
class CMaterial;
class CSectionV9;
class CMemberDesignProfile;
struct MemberStiffnessStruct;
struct BracingForceResult;

// The combined-stress result of a frame member.
struct CombinedStressStruct {
    double AxialRatio = 0.0;
    std::int32_t Tension = 0; // 1 tension, 0 compression
    double BendingRatioA = 0.0;
    double BendingRatioB = 0.0;
};
CombinedStressStruct& InitFrameStressRatios(CombinedStressStruct& record);

// One row of a bill of material built by CConfig::SumWeightBySection.
struct SectionWeightRow {
    std::string Description;
    double Fy = 0.0;          // ksi
    double TotalLength = 0.0; // feet
    double TotalWeight = 0.0; // pounds
};

// A leg extension that a configuration asked for and could not lay: its quadrant
// (LEG1 to LEG4), the leg's name and either the attachment joint not found
// (Jnt1 the top of the leg, Jnt2 the slope joint, Jnt3 the left diagonal joint,
// Jnt4 the right diagonal joint; label the one the record names, 0 when it was
// searched for) or, with every joint found, why no foot could be placed.
struct UnlaidLeg {
    int Quadrant = 0;
    std::string Leg;
    int MissingJoint = 0; // 1 to 4; 0 when the joints were found
    std::uint16_t Label = 0;
    std::string Failure;
};

class CConfig {
public:
    CConfig();
    virtual ~CConfig();
    CConfig(const CConfig&) = delete;
    CConfig& operator=(const CConfig&) = delete;

    // Element line adders (the line dispatcher's). The first five take the number
    // of the body or configuration the line is read into; a joint or member
    // record keeps shared, when given (the same text as line), as its source line.
    void AddJointLine(const std::string& line, int body, const SharedLine* shared = nullptr);
    void AddWireAttachmentLine(const std::string& line, int body);
    void AddMemberLine(const std::string& line, int body, const SharedLine* shared = nullptr);
    // The same for a joint or member record already read from its line. With
    // labelLater the member's label is not entered in MemberMap: a reading of
    // many members enters them all at once afterwards (IndexMemberLabels).
    void AddJoint(std::unique_ptr<CJoint> joint, int body);
    void AddMember(std::unique_ptr<CMember> member, int body, bool labelLater = false);
    // MemberMap made again from the members in order, the first of each
    // label, as AddMember enters them one by one.
    void IndexMemberLabels();
    void AddPlateLine(const std::string& line, int body);
    void AddMemberGroupLine(const std::string& line, int body);
    void AddSupportLine(const std::string& line);
    void AddLadderLine(const std::string& line);
    void AddPlatformLine(const std::string& line);
    // The three load adders return the load-case text for the model's list.
    std::string AddJointLoadLine(const std::string& line);
    std::string AddVStringLoadLine(const std::string& line);
    std::string AddWireLoadLine(const std::string& line);
    void AddWindAreaLine(const std::string& line);
    void AddWindPanelLine(const std::string& line);

    // Value and copy adders used by configuration generation.
    CJoint* AddJoint(std::uint16_t label, double x, double y, double z);
    // AddJoint in two halves, for joints made elsewhere (on other threads) and
    // appended in order: the record AddJoint makes (none for a missing
    // coordinate; label 0 stays 0), and its append, which gives label 0 the
    // next free label and indexes the joint.
    static std::unique_ptr<CJoint> MakeNewJoint(std::uint16_t label, double x, double y, double z);
    CJoint* AppendNewJoint(std::unique_ptr<CJoint> joint);
    void AddPlateCopy(const CPlate* plate);
    void AddMemberGroupCopy(const CMemberGroup* group);
    void AddSupportCopy(const CSupport* support);
    void AddLadderCopy(const CLadder* ladder);
    void AddPlatformCopy(const CPlatform* platform);
    void AddJointLoadCopy(const CJointLoad* load);
    void AddVStringLoadCopy(const CVStringLoad* load);
    void AddWindPanelCopy(const CWindPanel* panel);

    // Access.
    CModelArray<CJoint>& GetJointArray() { return Joints; }
    CModelArray<CWireAttachment>& GetWireAttachments() { return WireAttachments; }
    CModelArray<CMember>& GetMemberArray() { return Members; }
    CModelArray<CPlate>& GetPlateArray() { return Plates; }
    CModelArray<CMemberGroup>& GetMemberGroups() { return MemberGroups; }
    CReactionData& GetReactionData() { return Reactions; }
    CDisplacementData& GetDisplacementData() { return Displacements; }

    // Lookups; null when nothing matches. GetJoint is asked for both ends of
    // every member in every generation step, so it is inline.
    CJoint* GetJoint(std::uint16_t label) const
    {
        return label < JointIndex.size() ? Joints.Get(JointIndex[label]) : nullptr;
    }
    CMember* FindMember(const std::string& label, std::uint16_t jtA, std::uint16_t jtB) const;
    void GetMemberGroupLabels(StringList& labels) const;
    CMemberGroup* FindMemberGroup(const std::string& label) const;
    CJoint* FindJointByLine(const std::string& line) const;
    CWireAttachment* FindWireAttachment(const std::string& label) const;
    CMemberGroup* FindMemberGroupByLine(const std::string& line) const;
    CMaterial* GetMaterial(std::uint16_t number) const;
    CSectionV9* FindSection(const std::string& description) const;
    CMemberDesignProfile* FindDesignProfile(const std::string& name) const;
    // True when a plate holds the joint label.
    bool IsJointInPlate(std::uint16_t label) const;

    CJoint* FindLegCornerJoint(int quadrant, std::uint16_t label) const;
    CJoint* FindLegSlopeJoint(int quadrant, const CJoint* corner, std::uint16_t label) const;
    CJoint* FindLegFaceJointA(int quadrant, const CJoint* corner, std::uint16_t label) const;
    CJoint* FindLegFaceJointB(int quadrant, const CJoint* corner, std::uint16_t label) const;

    // ---- generation (src/generation): the geometry step of a body, joints by
    // symmetry code, members by symmetry code, and the value adders it uses.
    void GenerateGeometry();
    void GenerateJoints();
    void ResolveBySlopeJoints(CJoint* joint);
    void ResolveBySingleSlopeJoint(CJoint* joint);
    void GenerateSymmetricJoints(CJoint* joint);
    void AddUndefinedJoints();
    void AddPlaceholderJoint(std::uint16_t label);
    // Smallest joint Z in feet; 0 without joints.
    double GetLowestElevation() const;
    // The last joint (in joint order) within 1/96 foot of the point in X, Y and Z.
    CJoint* FindJointAt(double x, double y, double z) const;
    // The joints, in joint order, that FindJointAt can give for any point whose
    // coordinates lie between low and high on every axis (with a margin).
    std::vector<CJoint*> JointsAroundBox(const double low[3], const double high[3]) const;
    // FindJointAt's choice among candidates in joint order: the last within 1/96
    // foot of the point. Equals FindJointAt when the candidates are
    // JointsAroundBox of a box holding the point, with the joints added since
    // appended, and no joint has moved.
    static CJoint* FindJointAmong(const std::vector<CJoint*>& candidates, double x, double y, double z);
    CJoint* GetGeneratingJoint(CJoint* joint) const;
    CJoint* GetNextGeneratedJoint(int label, const CJoint* source) const;
    void GenerateMembers();
    CMember* AddMember(const std::string& sourceLine, const std::string& label, int iq, std::uint16_t ps,
                       std::uint16_t jtA, const int relA[3], std::uint16_t jtB, const int relB[3], double beta,
                       double temp, double it);
    // AddMember in two halves, for members made elsewhere (on other threads)
    // and appended in order: the values AddMember gives a new member, and the
    // append with the member map and the configuration's flags.
    static void SetNewMemberValues(CMember& member, const std::string& label, int iq, std::uint16_t ps,
                                   std::uint16_t jtA, const int relA[3], std::uint16_t jtB, const int relB[3],
                                   double beta, double temp, double it);
    CMember* AppendNewMember(std::unique_ptr<CMember> member);
    // The same, told by the caller whether the last member appended has this
    // member's label (then the map holds it already).
    CMember* AppendNewMember(std::unique_ptr<CMember> member, bool sameLabelAsLast);
    void ResolveContinuousGroups();
    CMember* GetGeneratingMember(CMember* member) const;
    void AddSupport(std::uint16_t joint, std::uint16_t type);
    void AddWindPanel(const std::uint16_t panelJoints[4], std::uint16_t inc, std::int32_t direction, double wafX,
                      double wafY, double wafZ, const std::uint16_t loadJoints[8]);
    void AddWireAttachment(const std::string& label, int body, const std::string& type, int jnt1, int jnt2, int jnt3,
                           int jnt4, double angle, double h);
    // Empties the configuration so that it can be built again from nothing.
    void ClearForRebuild();

    // ---- body recovery (src/generation/BodyRecovery.cpp): copy the elements of
    // `from` that lie above elevation z (feet), or at or above it.
    void CopyElementsAbove(CConfig* from, double z);
    void CopyElementsAtOrAbove(CConfig* from, double z);

    // ---- the fourteen derived-data steps, run in this order by
    // RunDerivedDataSteps (src/generation/DerivedData.h)
    void BindMembersToGroups();
    void BuildJointConnectivity();
    void SetPrimaryJoints();
    void CalculateMemberGeometry();
    void FindJointsOnMembers();
    void FindArtificialRestraints();
    void ResolveGroupProperties();
    void CalculateMemberDeadLoads(double legFactor, double primaryFactor, double secondaryFactor);
    void SetJointBraceLevels();
    void CalculateBracedLengths();
    void CalculateCapacities();
    void DistributeWireLoads();
    void CalculateVStringLoads();
    void AssignLimitCurves();
    void ClearAnalysisResults();
    // Empties what limit runs record across their good runs (the members' load
    // histories and the limit deflections), which no other clearing reaches.
    void ClearLimitHistories();
    void SumWeightBySection(std::vector<std::unique_ptr<SectionWeightRow>>& rows) const;

    // ---- the rules of CalculateBracedLengths (src/generation/BracedLengths.cpp)
    void CalculateXBraceLengths(CMemberGroup* group);
    void CalculateSplitXBraceLengths(CMemberGroup* group);
    void CalculateBracedLengthsFromJoints(CMemberGroup* group);
    // Feet: the longest stretch of the member between joints of at least that
    // brace level; the member's length when no such stretch is found.
    double GetBracedLength(const CMember* member, int level) const;
    // The first joint of at least that brace level met when walking from joint
    // along the line (dx, dy, dz) over collinear members; null when the line
    // ends first.
    CJoint* FindBracedJointAlong(CJoint* joint, double dx, double dy, double dz, int level) const;
    // The first joint load of that joint and load case label; null when none.
    CJointLoad* FindJointLoad(int joint, const std::string& loadCase) const;

    // ---- member result queries (src/analysis/MemberResults.cpp). Read only.
    // A load case passed by pointer asks, when 0 or less, for the governing
    // load case among the selected ones and receives it; a positive value asks
    // for that load case. Forces in kips (tension positive), moments in kip-in.
    // Mode 0 tension, 1 compression, any other either sign.
    double GetMemberMaxForce(const CMember* member, int* loadCase, int mode) const;
    double GetMemberStressRatio(const CMember* member, int* loadCase, int mode) const;
    double GetMemberConnectionRatio(const CMember* member, int* loadCase, int mode) const;
    double GetMemberRuptureRatio(const CMember* member, int* loadCase, int mode) const;
    // Modes 0 to 7: axial ratio in tension, in compression, either; fbx/Fbx;
    // fby/Fby; the sum of the three, of either sign, in tension, in compression.
    CombinedStressStruct GetMemberCombinedStress(const CMember* member, int* loadCase, int mode) const;
    CombinedStressStruct GetMemberCombinedStressForLoadCase(const CMember* member, int loadCase) const;
    double GetMemberDeflectionRatio(const CMember* member, int loadCase, int mode) const;
    double GetMemberDeflectionRatioForLoadCase(const CMember* member, int loadCase, int mode) const;
    // Per load case; a load case of 0 or less means every load case.
    double GetMaxCompressionForce(int loadCase) const;
    double GetMaxTensionForce(int loadCase) const;
    double GetMaxBendingMomentX(int loadCase) const;
    double GetMaxBendingMomentY(int loadCase) const;
    double GetMaxStressRatio(int loadCase, int mode, bool connections, bool rupture) const;
    double GetMaxCombinedStressRatio(int loadCase, int mode, bool connections, bool rupture) const;
    double GetMaxDeflectionRatio(int loadCase, int mode) const;
    double GetMinAxialForce(int loadCase) const;
    double GetMaxAxialForce(int loadCase) const;
    double GetMaxMomentXForLoadCase(int loadCase) const;
    double GetMaxMomentYForLoadCase(int loadCase) const;
    double GetMaxAxialRatioForLoadCase(int loadCase, int mode) const;
    double GetMaxConnectionRatioForLoadCase(int loadCase, int mode) const;
    double GetMaxRuptureRatioForLoadCase(int loadCase, int mode) const;
    double GetMaxCombinedRatioForLoadCase(int loadCase, int type) const;
    double GetMaxDeflectionRatioForLoadCase(int loadCase, int mode) const;
    void GetMemberStiffnessData(std::vector<MemberStiffnessStruct>& rows) const;
    // True when the model holds a record of that load case with its output deselected.
    bool IsLoadCaseDeselected(int loadCase) const;

    // ---- the force a redundant member must carry (src/analysis/RedundantDesign.cpp)
    BracingForceResult CalculateBracingForce(const CMember* redundant) const;
    BracingForceResult CalculateBracingForceAtJoint(const CMember* redundant, int jointLabel) const;
    double GetMaxMemberCompression(const CMember* member) const;
    double GetGoverningSlenderness(const CMember* member) const;

    int JointCount() const { return Joints.Count(); }
    int WireAttachmentCount() const { return WireAttachments.Count(); }
    int MemberCount() const { return Members.Count(); }
    int PlateCount() const { return Plates.Count(); }
    int MemberGroupCount() const { return MemberGroups.Count(); }
    int SupportCount() const { return Supports.Count(); }
    int LadderCount() const { return Ladders.Count(); }
    int PlatformCount() const { return Platforms.Count(); }
    int JointLoadCount() const { return JointLoads.Count(); }
    int VStringLoadCount() const { return VStringLoads.Count(); }
    int WireLoadCount() const { return WireLoads.Count(); }
    int WindAreaCount() const { return WindAreas.Count(); }
    int WindPanelCount() const { return WindPanels.Count(); }
    int CapacityCount() const { return Capacities.Count(); }

    std::string Name;
    std::uint16_t ConfigNumber = 0; // index in the model's Configurations; 0 for a body
    std::int32_t HasIT = 0;
    std::int32_t HasTemp = 0;
    std::int32_t HasTensionOnlyGroup = 0;
    std::int32_t HasSecondaryGroup = 0;
    CModelData* Model = nullptr;

    CModelArray<CJoint> Joints;
    std::vector<std::uint16_t> JointIndex; // joint label -> index in Joints; 0 none
    std::uint16_t HighestJointLabel = 0;
    CModelArray<CWireAttachment> WireAttachments;
    CModelArray<CMember> Members;
    // Label maps, hashed: each member and group looks its label up during
    // generation, and nothing walks the maps in order.
    std::unordered_map<std::string, CMember*> MemberMap;           // first member of each label
    CModelArray<CPlate> Plates;
    CModelArray<CMemberGroup> MemberGroups;
    std::unordered_map<std::string, CMemberGroup*> MemberGroupMap; // last group of each label
    CModelArray<CSupport> Supports;
    std::vector<std::uint16_t> SupportIndex; // joint label -> index in Supports
    CModelArray<CLadder> Ladders;
    CModelArray<CPlatform> Platforms;
    CModelArray<CJointLoad> JointLoads;
    std::vector<std::uint16_t> JointLoadIndex; // joint label -> last joint load on it
    CModelArray<CVStringLoad> VStringLoads;
    CModelArray<CWireLoad> WireLoads;
    CModelArray<CWindArea> WindAreas;
    std::vector<std::uint16_t> WindAreaIndex; // wind area number -> index in WindAreas
    CModelArray<CWindPanel> WindPanels;
    CModelArray<CCapacity> Capacities;

    CEquilibriumData Equilibrium;
    CReactionData Reactions;
    CDisplacementData Displacements;
    CLimitDeflectionData LimitDeflections;

    // ---- load data of the configuration (src/generation), each computed on
    // first request and kept until the configuration is rebuilt.
    CDeadLoadData& GetDeadLoads();
    CSeismicLoadData& GetSeismicLoads();
    void CalculateDeadLoads();
    void CalculateSeismicLoads();
    // The nearest primary joint stable in X, Y and Z (in Z only) to the point
    // in feet; the first in joint order among equals; 0 when none.
    std::uint16_t FindNearestStableJoint(double x, double y, double z) const;
    std::uint16_t FindNearestVerticallyStableJoint(double x, double y, double z) const;
    CWindPanelCalcData& GetWindPanels();
    void CalculateWindPanels();
    // Empties joints, then adds in joint order every joint at the same Z whose
    // |X| and |Y| equal the joint's; with rotated set, a joint on an axis
    // plane also collects the joints turned by 90 degrees.
    void FindSymmetricJoints(const CJoint* joint, std::vector<CJoint*>& joints, bool rotated) const;
    CWindLoadCalcData& GetWindLoads();
    void CalculateWindLoads();
    // DistributeWireLoads and CalculateVStringLoads, steps 12 and 13 of the
    // derived-data sequence, are declared with the other steps above.
    CVStringCalcData& GetVStringLoads();

    std::int32_t Generated = 0;
    double LowestElevation = 0.0; // feet
    // The legs this configuration asked for that could not be laid: such a
    // configuration is not the tower its record describes, and is not analysed.
    std::vector<UnlaidLeg> UnlaidLegs;
    std::int32_t DeadLoadsDone = 0;
    CDeadLoadData DeadLoads;
    std::int32_t SeismicLoadsDone = 0;
    CSeismicLoadData SeismicLoads;
    std::int32_t WindPanelsDone = 0;
    CWindPanelCalcData WindPanelData;
    std::int32_t WindLoadsDone = 0;
    CWindLoadCalcData WindLoads;
    std::int32_t VStringLoadsDone = 0;
    CVStringCalcData VStringData;
    std::vector<std::unique_ptr<CVACLFInfo>> CVAList;

protected:
    void ReleaseElements();

private:
    void IndexJoint(std::uint16_t label, int index);
};

// Stores index at slot label of a 16-bit index table, growing it on demand.
void SetIndexTableEntry(std::vector<std::uint16_t>& table, std::uint16_t label, int index);
