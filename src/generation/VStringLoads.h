#pragma once
// Resolution of a V-string insulator load into forces on its two hanging
// joints. The V hangs from JNT1 and JNT2 in a Y-Z plane; its apex lies H feet
// below JNT2 and H tan(ANGLE) from it toward JNT1. Forces in kips. The result
// (status, angle in radians, six forces) is written into the load itself; a
// load that cannot be resolved keeps forces of 0 and a status the model
// checker reports. Pure computation on the caller's thread.

#include <cstdint>

class CVStringLoad;
class CJoint;

enum VStringStatus : std::uint16_t {
    VStringResolved = 0,          // or all three loads 0
    VStringBadAngle = 1,          // ANGLE below 0 or above 90 degrees
    VStringBadHeight = 2,         // H negative
    VStringNotInYZPlane = 3,      // the joints differ in X
    VStringApexNotBetween = 4,    // the apex does not lie between the joints (also: no horizontal chord)
    VStringMissingJoint = 5,
    VStringZLoadNotDown = 6,      // PZ is 0 or positive
    VStringJointsReversed = 7,    // JNT1 has the greater Y
    VStringEquilibriumError = 8,  // the forces miss the load by more than 0.001 kips, or cannot be computed
};

// Degrees to radians as the load data have always converted them.
inline constexpr double kLoadDegreesToRadians = 0.0174532925199;

// Resolves the load in place; joint1 and joint2 are the joints of JNT1 and
// JNT2 (null when missing).
void ResolveVStringLoad(CVStringLoad& load, const CJoint* joint1, const CJoint* joint2);

// Whether one leg of a V would have to push, and so carries nothing: its share
// of the load in the V's plane, its component along the joint line or its
// component normal to the joint line in the vertical plane is negative beyond
// the rounding of a load of magnitude `load` (kips). A component that is zero
// because of the V's shape (a leg square to the joint line) is no push: the
// leg still carries its share.
bool IsSlackVStringLeg(double share, double alongLine, double normal, double load);
