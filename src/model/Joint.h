#pragma once
// CJoint: one joint of a body or configuration, as a JOINT line gives it or as
// generation creates it. Coordinates are in feet; a coordinate, ratio or
// distance that was not given holds kMissingValue. Labels are unsigned 16-bit;
// 0xFFFF in a slope joint means "none". The record owns its connected-member
// list (the members in it are borrowed from the configuration). Records are
// built and changed on the user-interface thread; analysis workers only read.

#include "model/Common.h"
#include "model/SharedLine.h"
#include "model/WorkingPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CMember;

inline constexpr std::uint16_t kNoSlopeJoint = 0xFFFF;

class CJoint {
public:
    CJoint() = default;
    // A large tower holds hundreds of thousands of these: they come from a pool
    // of large blocks rather than one by one from the heap (RecordPool).
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;

    // The JOINT line the record was read from; empty for a generated joint.
    // It shares the bytes of the line store's copy (SharedLine).
    SharedLine SourceLine;
    int WorkValue = 0;
    // Set by generation: 1, 2 or 3 when X, Y or Z was still missing and was set
    // to 100; 5 when slope joints and more than one coordinate were given.
    std::uint16_t CoordinateStatus = 0;
    double X = kMissingValue;
    double Y = kMissingValue;
    double Z = kMissingValue;
    // Ratio and distance (feet) from slope joint 1 towards slope joint 2.
    double R = kMissingValue;
    double D = kMissingValue;
    int FullyDefined = 0;
    std::uint16_t Joint = 0;
    // Symmetry (generation) code.
    std::uint16_t ICD = 1;
    // 1 primary, 0 secondary.
    int PS = 1;
    std::uint16_t SJ[2] = {kNoSlopeJoint, kNoSlopeJoint};
    std::uint16_t BodyNumber = 0;
    // Translational restraint in X, Y, Z, set by generation from the supports.
    int Restraint[3] = {0, 0, 0};

    // Working fields of generation and analysis; they start at 0.
    std::uint16_t WorkIndex = 0;
    double WorkVector[3] = {0.0, 0.0, 0.0};
    int WorkFlag = 0;
    std::uint16_t WorkCode = 0;
    // The members that end at this joint (borrowed), built by generation.
    CWorkingPtr<std::vector<CMember*>> ConnectedMembers;
    // The member the joint lies on, set by generation (borrowed).
    CMember* OnMember = nullptr;
    // Stability worked out by generation for the stiffness assembly: 1 where
    // the supports, members and plates give the joint stiffness along global
    // X, Y, Z. A joint that lacks it gets an artificial translational restraint:
    // kind 1 in all three directions (its members lie on one line), kind 2 along
    // the unit normal RestraintDirection (its members lie in one plane).
    std::int32_t Stable[3] = {0, 0, 0};
    std::int32_t RestraintKind = 0;
    double RestraintDirection[3] = {0.0, 0.0, 0.0};
    // 1 when no unreleased primary member end and no plate ties its rotations.
    std::int32_t RotationalRestraint = 0;
    // 0 unbraced; 1 braced in one plane; 2 braced out of that plane too, or supported.
    std::int16_t BraceLevel = 0;

    bool HasNoSlopeJoint() const { return SJ[0] == kNoSlopeJoint; }
    // Straight-line distance in feet; 0 when other is null.
    double GetDistanceTo(const CJoint* other) const;
    // Distance of point from the line through this joint and lineEnd. When the
    // two line joints coincide there is no line and the result is the distance
    // of point from this joint; kMissingValue when a joint is null or one of
    // the coordinates is missing.
    double GetDistanceFromLine(const CJoint* lineEnd, const CJoint* point) const;
};

// The angle in radians at joint between the directions to other and third; 0
// when a joint is null or either distance from joint is 0.
double GetAngleAtJoint(const CJoint* joint, const CJoint* other, const CJoint* third);
