#pragma once
// CMemberGroup: one MEMBER GROUP record: the section and material of the members
// that name it (or the redundant definition or continuous group they come
// from) and their design data. Lengths Lx, Lz in feet; WindWidth, bolt diameter
// and rupture distances in inches; capacities in kips; Fu in ksi.
//
// Generation resolves the borrowed pointers (section, material, bolt, design
// profile, capacity) and builds the two member lists (owned lists of borrowed
// members). The group owns its copy of its limit curve and the scaled curve
// built from it. Copying a group copies its record and resolved pointers but
// none of its owned lists or curves.

#include "model/ModelCodes.h"
#include "model/WorkingPtr.h"

#include <cstdint>
#include <string>
#include <vector>

class CMember;
class CSectionV9;
class CMaterial;
class CBolt;
class CMemberDesignProfile;
class CCapacity;

// One point of a limit curve: normalised load and displacement of the catalogue
// curve, or kips and inches once scaled for a group.
struct LimitCurvePoint {
    int Index = 0;
    double Load = 0.0;
    double Displacement = 0.0;
};

class CMemberGroup {
public:
    CMemberGroup() = default;
    CMemberGroup(const CMemberGroup&) = default;
    CMemberGroup& operator=(const CMemberGroup&) = default;

    std::string SourceLine;
    std::string MemberGroup;
    std::string SectionName;
    std::uint16_t WorkValue = 0;
    std::uint16_t Mat = 1;
    int MType = 0;
    std::string Redundant;
    int PT = 0;
    int TO = 0;
    int NoSum = 0;
    // Compression equation code 0 (none) to 10.
    int Eq = 0;
    int NI = 0;
    std::uint16_t Eqx = 0;
    std::uint16_t Eqz = 0;
    // Outstanding leg code; -1 when not given.
    int OLeg = -1;
    double Holes = 0.0;
    double Lx = 0.0;
    double Lz = 0.0;
    double Kx = 0.0;
    double Kz = 0.0;
    std::uint16_t Jtx[2] = {0, 0};
    std::uint16_t Jtz[2] = {0, 0};
    int TwoLX = 0;
    std::uint16_t Def = 0;
    std::string Cont;
    // The root label of the group's continuity chain, worked out by generation.
    std::string ContinuityRoot;

    // BOLT list: type name, number of bolts, shear planes and bearing surfaces
    // per bolt.
    std::string Bolt;
    std::uint16_t BoltCount = 0;
    std::uint16_t ShearPlanes = 0;
    std::uint16_t BearingSurfaces = 0;
    // -1 marks a welded connection (bolt name WELD).
    double BoltDiameter = 0.0;
    CBolt* BoltRecord = nullptr;
    double BoltFu = 0.0;
    // 2 threads excluded, 1 included, 0 not yet set.
    int Threads = 0;
    double BoltShearCapacity = 0.0;
    double BoltBearingCapacity = 0.0;
    // Shear holes, tension holes, end distance, edge distance, bolt spacing.
    double Rupture[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double RuptureCapacity = 0.0;

    // LIMIT list.
    std::uint16_t LimitCurve = 0;
    std::uint16_t CVACompressionCurve = 0;
    std::uint16_t CVATensionCurve = 0;
    std::uint16_t CVAFyCurve = 0;
    double LimitCompressionCapacity = 0.0;
    double LimitTensionCapacity = 0.0;

    std::uint8_t WindWidthGiven = 0;
    double WindWidth = 0.0;
    std::string Design;
    CMemberDesignProfile* DesignProfile = nullptr;
    std::uint16_t BodyNumber = 0;
    CMaterial* Material = nullptr;
    CSectionV9* Section = nullptr;
    CWorkingPtr<std::vector<CMember*>> Members;
    CWorkingPtr<std::vector<CMember*>> Members2;
    CCapacity* Capacity = nullptr;
    // The groups continuous with this one through CONT, directly or through a
    // chain (borrowed), built by generation.
    CWorkingPtr<std::vector<CMemberGroup*>> ContinuityList;
    // Braced lengths about the x and z axes in feet, given by LX/KX/JTX and
    // LZ/KZ/JTZ or computed by generation; 0 = not known yet (a negative value
    // counts as known).
    double BracedLengthX = 0.0;
    double BracedLengthZ = 0.0;
    // Outcome of the crossing-diagonal rule: 0 found or not tried, 1 no members,
    // 2 not enough members, 3 invalid connected joint, 5 invalid member, 6 no
    // crossing member found.
    std::uint16_t BracedLengthStatus = 0;
    // Feet: how far the last crossing candidate's far end lay off the plane of
    // the first member and the candidate's near end.
    double CrossingOffset = 0.0;
    // The model's stress method when the braced lengths were worked out.
    StressMethodCode StressMethod = StressMethodCode::QVR1;

    // Working fields of generation and the CVA analysis; they start at 0.
    std::uint16_t WorkIndex = 0;
    double WorkValues[3] = {0.0, 0.0, 0.0};
    std::uint16_t WorkCode = 0;

    CWorkingPtr<std::vector<LimitCurvePoint>> ScaledLimitCurve;
    CWorkingPtr<std::vector<LimitCurvePoint>> LimitCurvePoints;

    // MType 5, -5, 9, 10 and 11 are secondary.
    bool IsPrimary() const;
    // 1 when a member of the group is a frame member, else 0 (also without a
    // member list); in src/analysis/MemberResults.cpp.
    int HasFrameMembers() const;
    // Inches; 0 without a section.
    double GetWindWidth() const;
    // Ix / (length of the first member x 12); 0 with exactly one bolt, without a
    // section, without members, or when the first member has no length.
    double GetStiffnessFactor() const;
    // The section's description; empty without a section.
    std::string GetSectionName() const;
    // Keeps a copy of the points the first time; later calls change nothing.
    void SetLimitCurve(const std::vector<LimitCurvePoint>& points);
    // The group's limit curve scaled to its capacities (loads in kips,
    // displacements in inches), built on the first call and kept; null when the
    // group has no limit curve. A limit capacity of 0 is first replaced by the
    // capacity the caller passes (those of the group's CCapacity), and stays.
    // Throws CQuarbError when the curve cannot be scaled: no member, no section
    // or material, or an area or modulus that is not above 0.
    const std::vector<LimitCurvePoint>* GetScaledLimitCurve(double compressionCapacity, double tensionCapacity);
    void ClearScaledLimitCurve() { ScaledLimitCurve.reset(); }
};
