#pragma once
// The force that an artificial translational restraint of the analysis puts on
// its joint, worked out from the joint's displacement. The analysis gives each
// restraint the stiffness k = kTranslationalRestraintStiffness (kips per
// inch): a kind 1 restraint holds the joint in X, Y and Z (force k d), a kind
// 2 restraint along its unit direction u only (force k (u . d) u, the spring's
// k u u^T d). Every window and report that shows restraint forces uses this,
// so they agree with the stiffness the analysis assembled.

class CJoint;
struct JointDisplacementStruct;

struct RestraintForce {
    double FX = 0.0, FY = 0.0, FZ = 0.0; // kips, along the global axes
    double Resultant = 0.0;
};

// Zero for a joint without an artificial restraint (kind 0 or unknown).
RestraintForce ArtificialRestraintForce(int kind, const double direction[3], double dx, double dy, double dz);
RestraintForce ArtificialRestraintForce(const CJoint& joint, const JointDisplacementStruct& displacement);
