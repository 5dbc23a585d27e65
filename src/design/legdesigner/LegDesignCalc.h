#pragma once
// CLegDesignCalc: the calculation record of one leg extension. It holds the
// leg's inputs (heights, width, slope, forces, section ids, material numbers,
// patterns, brace points and redundant labels), builds the leg's geometry in its
// own frame (feet, support at the origin), and computes on demand the length,
// compression capacity, slenderness and weight of the main leg and of the leg
// diagonal, and the redundant records of both patterns (one per distinct member
// label) with their designs and required strengths.
//
// Every computed part is kept behind its flag until Reset; every input change
// must be followed by Reset. An invalid record (unresolved material or section,
// width or slope not above 0, a pattern that cannot be placed) computes nothing
// else: every result is 0 and it has no redundant records.
//
// The model (sections, materials, redundants, leg patterns and options) comes
// from the CLegDesignModel the owner gives it, never from the active document;
// the model must stay unchanged while records read it. A record is used by one
// thread at a time; the optimiser gives each thread its own copies.
//
// Units: feet, kips, pounds, inches for section properties, ksi for stresses.

#include "model/Common.h"
#include "model/LegPatternJointsAndMembers.h"
#include "model/ModelCodes.h"
#include "model/VectorGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLegDesignModel;
class CLegDesignerLeg;
class CLegPattern;
class CMaterial;
class CRedundant;
class CSectionV9;

class CLegDesignCalc {
public:
    using PatternMember = CLegPatternJointsAndMembers::MemberData;

    // One distinct member label of a placed pattern, with the redundant assigned
    // to it and its design.
    struct RedundantCalcstruct {
        std::string MemberLabel;
        std::string Label;  // "<leg>_<member label>"
        const PatternMember* Member = nullptr;  // the first member with this label; borrowed
        std::string RedundantLabel;
        const CSectionV9* Section = nullptr;
        const CMaterial* Material = nullptr;
        dblPoint3D From;
        dblPoint3D To;
        // The crossing member of an X pair; every coordinate the largest double
        // while none is recorded.
        dblPoint3D PartnerFrom{kMissingValue, kMissingValue, kMissingValue};
        dblPoint3D PartnerTo{kMissingValue, kMissingValue, kMissingValue};
        std::uint16_t Count = 1;
        double Length = 0.0;  // feet
        double Weight = 0.0;  // pounds, one member
        std::string KzText;
        std::string KxText;
        double KzFactor = 0.0;
        double KxFactor = 0.0;
        double Klr = 0.0;
        double RequiredStrength = 0.0;
        double RequiredStrengthFrom = 0.0;
        double RequiredStrengthTo = 0.0;
        double Strength = 0.0;
        double WorkerLoadRatio = 0.0;

        bool HasPartner() const { return PartnerFrom.x != kMissingValue; }
        const std::string& FromJoint() const;
        const std::string& ToJoint() const;
    };
    using RedundantList = std::vector<std::unique_ptr<RedundantCalcstruct>>;

    // Value ids of GetValue and SetText.
    enum ValueId {
        kName = 0,
        kTopHeight = 1,
        kHeight = 2,
        kBottomHeight = 3,
        kStubHeight = 4,
        kWidth = 5,
        kSlope = 6,
        kLegForce = 10,
        kLegPatternName = 14,
        kDiagonalForce = 16,
        kDiagonalPatternName = 20,
        kLegLength = 21,
        kLegWeightLength = 22,
        kLegCapacity = 23,
        kLegKlr = 24,
        kDiagonalLength = 25,
        kDiagonalCapacity = 26,
        kDiagonalKlr = 27,
        kTotalWeight = 28,
    };

    explicit CLegDesignCalc(const CLegDesignModel* model = nullptr);
    ~CLegDesignCalc();
    CLegDesignCalc(const CLegDesignCalc&) = delete;
    CLegDesignCalc& operator=(const CLegDesignCalc&) = delete;

    // ---- inputs: written directly, then Reset
    int Silent = 0;  // nonzero: BuildGeometry checks nothing (the optimiser's scratch copies)
    CLegDesignerLeg* Owner = nullptr;
    std::string Name;
    double TopHeight = 0.0;
    double Height = 0.0;
    double BottomHeight = 0.0;
    double StubHeight = 0.0;
    double Width = 0.0;  // from the leg's corner to the centre line of each adjacent face, at the top
    double Slope = 0.0;  // rise per unit run in each face direction
    StressMethodCode StressMethod = StressMethodCode::QVR1;
    double WeightFactor = 0.0;
    int Stagger = 0;
    std::uint16_t LegBracePoints = 0;
    double LegForce = 0.0;
    int LegMaterialNumber = 0;
    int LegSectionId = 0;
    StringList LegRedundantLabels;
    std::string LegPatternName;
    std::uint16_t DiagonalBracePoints = 0;
    double DiagonalForce = 0.0;
    int DiagonalMaterialNumber = 0;
    int DiagonalSectionId = 0;
    StringList DiagonalRedundantLabels;
    std::string DiagonalPatternName;

    const CLegDesignModel* Model() const { return model_; }
    void SetModel(const CLegDesignModel* model);

    // ---- record operations
    // Clears every computed part and resolved pointer; the invalid flag stays
    // until the next BuildGeometry.
    void Reset();
    // The inputs, owner and model of another record (not its silent flag nor any
    // computed part); clears the invalid flag, then Reset.
    void CopyFrom(const CLegDesignCalc& other);
    // 0 the name (also the owner's), 14 the leg pattern name, 20 the diagonal
    // pattern name (each then Reset); other ids do nothing.
    void SetText(int id, const std::string& text);
    // The quantity of a value id, computed on demand; 0 for an unknown id.
    double GetValue(int id);

    void BuildGeometry();
    void CalculateLegCapacity();
    void CalculateDiagonalCapacity();
    // Leg weight + one diagonal + redundants, times the weight factor; once.
    double GetTotalWeight();

    // ---- redundant records
    void BuildMembers();
    // BuildMembers, then the n-th record (0-based) or null.
    RedundantCalcstruct* GetLegRedundant(int n);
    RedundantCalcstruct* GetDiagonalRedundant(int n);
    const RedundantList& LegRedundants() const { return legRecords_; }
    const RedundantList& DiagonalRedundants() const { return diagonalRecords_; }

    static std::unique_ptr<RedundantCalcstruct> NewRedundant(const PatternMember& member, const std::string& legName);
    void DesignRedundant(RedundantCalcstruct& record, const std::string& redundantLabel);
    double LegFaceRequiredStrength(const RedundantCalcstruct& record);
    double DiagonalFaceRequiredStrength(const RedundantCalcstruct& record);
    void RecalculateLegRequiredStrengths();
    void RecalculateDiagonalRequiredStrengths();
    void FindLegRedundantsAtJoint(const RedundantCalcstruct& record, std::vector<const RedundantCalcstruct*>& list,
                                  bool atFrom) const;
    void FindDiagonalRedundantsAtJoint(const RedundantCalcstruct& record,
                                       std::vector<const RedundantCalcstruct*>& list, bool atFrom) const;
    static void CalculateRedundantSlenderness(RedundantCalcstruct& record, StressMethodCode stressMethod);

    // The first candidate (in order) whose section makes the member slender
    // enough and carry the fixed worker load; null when none, or at a candidate
    // without a section.
    const CRedundant* FindAdequateRedundant(const PatternMember& member,
                                            const std::vector<const CRedundant*>& candidates, double length) const;
    // Chooses a redundant for each member label (right face only for the leg)
    // and returns their weight times the weight factor, or the largest double.
    double SizeLegRedundants(StringList& labels, const std::vector<const CRedundant*>& candidates);
    double SizeDiagonalRedundants(StringList& labels, const std::vector<const CRedundant*>& candidates);

    // ---- results (valid while their flags are set)
    bool IsInvalid() const { return invalid_ != 0; }
    bool IsGeometryBuilt() const { return geometryBuilt_ != 0; }
    double LegLength() const { return legLength_; }
    double LegWeightLength() const { return legWeightLength_; }
    double LegCapacity() const { return legCapacity_; }
    double LegKlr() const { return legKlr_; }
    double DiagonalLength() const { return diagonalLength_; }
    double DiagonalCapacity() const { return diagonalCapacity_; }
    double DiagonalKlr() const { return diagonalKlr_; }
    double LegWeight() const { return legWeight_; }
    double DiagonalWeight() const { return diagonalWeight_; }
    double RedundantWeight() const { return redundantWeight_; }
    const CSectionV9* LegSection() const { return legSection_; }
    const CMaterial* LegMaterial() const { return legMaterial_; }
    const CSectionV9* DiagonalSection() const { return diagonalSection_; }
    const CMaterial* DiagonalMaterial() const { return diagonalMaterial_; }
    const CLegPatternJointsAndMembers* LegPatternInstance() const { return legInstance_.get(); }
    const CLegPatternJointsAndMembers* DiagonalPatternInstance() const { return diagonalInstance_.get(); }
    const dblPoint3D& TopOfLeg() const { return topOfLeg_; }
    const dblPoint3D& TopRightDiagonal() const { return topRight_; }
    const dblPoint3D& TopLeftDiagonal() const { return topLeft_; }
    const dblPoint3D& Support() const { return support_; }

    // Drops the resolved leg (diagonal) section, so that the next BuildGeometry
    // looks the section id up again.
    void DropLegSection() { legSection_ = nullptr; }
    void DropDiagonalSection() { diagonalSection_ = nullptr; }

private:
    double TotalHeight() const { return Height + TopHeight + BottomHeight; }
    double BracedForceAtLegFaceJoint(const std::string& joint);
    double BracedForceAtDiagonalFaceJoint(const std::string& joint);
    double FaceRequiredStrength(const RedundantCalcstruct& record, bool diagonalFace, double& atFrom, double& atTo);
    double SizeRedundants(const CLegPatternJointsAndMembers* instance, bool rightFaceOnly, StringList& labels,
                          const std::vector<const CRedundant*>& candidates);
    void GenerateRecords(const CLegPatternJointsAndMembers* instance, RedundantList& records, const StringList& labels);

    const CLegDesignModel* model_ = nullptr;

    double legLength_ = 0.0;
    double legWeightLength_ = 0.0;
    double legCapacity_ = 0.0;
    double legKlr_ = 0.0;
    double diagonalLength_ = 0.0;
    double diagonalCapacity_ = 0.0;
    double diagonalKlr_ = 0.0;
    double totalWeight_ = 0.0;

    const CMaterial* legMaterial_ = nullptr;
    const CSectionV9* legSection_ = nullptr;
    const CMaterial* diagonalMaterial_ = nullptr;
    const CSectionV9* diagonalSection_ = nullptr;
    const CLegPattern* legPattern_ = nullptr;
    const CLegPattern* diagonalPattern_ = nullptr;
    std::unique_ptr<CLegPatternJointsAndMembers> legInstance_;
    std::unique_ptr<CLegPatternJointsAndMembers> diagonalInstance_;
    RedundantList legRecords_;
    RedundantList diagonalRecords_;

    int geometryBuilt_ = 0;
    int invalid_ = 0;
    dblPoint3D topOfLeg_;
    dblPoint3D topRight_;
    dblPoint3D topLeft_;
    dblPoint3D support_;
    double legWeight_ = 0.0;
    double diagonalWeight_ = 0.0;
    double redundantWeight_ = 0.0;
    int legCapacityDone_ = 0;
    int diagonalCapacityDone_ = 0;
    int membersDone_ = 0;
    int weightDone_ = 0;
};

// The compression capacity (kips) and slenderness of a member group labelled
// "A" with the section, material and braced lengths (feet) and no slenderness
// equation codes, under the stress method. Null section or material: all 0.
struct LegCapacityResult {
    double Capacity = 0.0;
    double KLRx = 0.0;
    double KLRz = 0.0;
    double KLRt = 0.0;
};
LegCapacityResult CalculateLegMemberCapacity(const CSectionV9* section, const CMaterial* material, double lengthX,
                                             double lengthZ, StressMethodCode stressMethod, int memberType = 0);

// The leg and diagonal pattern names of the pattern codes ("" for others).
std::string LegPatternNameOf(int code);
std::string DiagonalPatternNameOf(int code);

// StepRedundantLabel: pads the labels with "Def" to position + 1 entries, then
// replaces the entry at position with the model's next (or previous) redundant.
void StepRedundantLabel(const CLegDesignModel& model, int position, StringList& labels, bool next);
