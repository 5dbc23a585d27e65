#pragma once
// The force a redundant member must carry, and the design data of member
// groups. A redundant member braces a member B where one of its ends lies on
// B: it must carry a fraction of B's largest compression (1.5 % up to kl/r 60,
// rising to 2.5 % at kl/r 135), shared among the members in the bracing
// plane at that joint by their transverse axial stiffness. The CModelData
// operations are declared in model/ModelData.h and defined in
// RedundantDesign.cpp; the CConfig ones in model/Config.h.
//
// Forces in kips. Rows borrow groups, members, sections and capacities of
// generated configurations (or of the design dialog's candidates).

#include <string>
#include <vector>

class CModelData;
class CMemberGroup;
class CMember;
class CCapacity;
class CSectionV9;
class CMaterial;
class CConfig;
class CMemberDesignProfile;

// The bracing result at one end of a redundant member (or the governing end).
struct BracingForceResult {
    std::string BracedMember; // label of the braced member; empty when none
    double BracedForce = 0.0; // its largest compression over every load case
    double BracedKlr = 0.0;   // its governing slenderness
    double Pr = 0.0;          // required bracing force
    double Required = 0.0;    // the redundant member's share of Pr, along its axis
};

// The fraction of the braced member's compression that its bracing must carry.
double BracingForceFraction(double bracedKlr);

struct SecondaryMemberSummaryStruct {
    int Configuration = 0;
    std::string Label;
    std::string Section;
    double Capacity = 0.0; // compression capacity of the group that created the row
    std::string BracedMember;
    double BracedForce = 0.0;
    double BracedKlr = 0.0;
    double Pr = 0.0;
    double RequiredStrength = 0.0;
    double StressRatio = 0.0;
};

struct DesignMemberGroupStruct {
    CMemberGroup* Group = nullptr; // the body's group
    double MaxTension = 0.0;
    double MaxCompression = 0.0;
    const CSectionV9* ChosenSection = nullptr; // filled by the full-tower optimiser
    CMemberDesignProfile* DesignProfile = nullptr;
};

// One trial section of the member design dialog.
struct MemberDesignCandidate {
    CModelData* Model = nullptr;
    CMemberGroup* Group = nullptr; // a group of the body with its trial section
    CMember* FirstMember = nullptr;
    CCapacity* Capacity = nullptr;
    double MaxCompression = 0.0;
    double MaxTension = 0.0;
    double StressRatio = 0.0;
    int BoltsRequired = 0;
};

// What CModelData::CalculateMemberDesignData reads and accumulates of the
// member design dialog's record. The maxima are only raised here; the dialog
// resets them before a new evaluation.
struct MemberDesignStruct {
    CModelData* Model = nullptr;
    CConfig* Body = nullptr;
    const CSectionV9* Section = nullptr;
    const CMaterial* Material = nullptr;
    std::vector<MemberDesignCandidate> Candidates;
    double MaxStressRatio = 0.0;
    double MaxKlr = 0.0;
    double MaxWorkerLoadRatio = 0.0;
    int MaxBolts = 0;
    int Evaluated = 0;
};

// The bolts a candidate's connection needs for its larger force: 0 for a
// welded connection, kBoltsNotEvaluated when it cannot be worked out.
inline constexpr int kBoltsNotEvaluated = 99;
int CalculateBoltsRequired(const MemberDesignCandidate* row, double defaultBoltDiameter);
// The bolts the group's connection needs for the larger force with that
// section, material and bolt diameter (inches, or millimetres for a metric
// bolt), the group's own bolt Fu and threads or else the model's defaults.
// Shear planes and bearing surfaces the group leaves at 0 count as one each,
// as its connection capacity counts them; a group without a bolt of its own
// (the model's default bolt) is thus worked out too. The row of the current
// section and every candidate of the member design dialog use it.
int BoltsRequired(const CModelData* model, const CMemberGroup& group, const CSectionV9* section,
                  const CMaterial* material, double boltDiameter, double tension, double compression);
// ceiling(force / per-bolt capacity); kBoltsNotEvaluated unless the capacity
// is above 0 and the quotient is a finite count an int holds.
int BoltsForForce(double force, double perBoltCapacity);
