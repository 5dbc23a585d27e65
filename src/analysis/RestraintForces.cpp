/*
 * Turns a joint's displacement into the spring force of its artificial restraint; the joint
 * overload only hands its fields to the numeric one, so both give the same figures.
 */
#include "analysis/RestraintForces.h"

#include "analysis/ElementMatrices.h"
#include "analysis/ResultData.h"
#include "model/Joint.h"

#include <cmath>

RestraintForce ArtificialRestraintForce(int kind, const double direction[3], double dx, double dy, double dz)
{
    RestraintForce f;
    const double k = kTranslationalRestraintStiffness;
    if (kind == 1) {
        f.FX = k * dx;
        f.FY = k * dy;
        f.FZ = k * dz;
    } else if (kind == 2 && direction) {
        // With direction (0.6, 0, 0.8) and displacement (1, 0, 0), along is 0.6k and the force
        // (0.36k, 0, 0.48k).
        const double along = k * (direction[0] * dx + direction[1] * dy + direction[2] * dz);
        f.FX = along * direction[0];
        f.FY = along * direction[1];
        f.FZ = along * direction[2];
    }
    f.Resultant = std::sqrt(f.FX * f.FX + f.FY * f.FY + f.FZ * f.FZ);
    return f;
}

RestraintForce ArtificialRestraintForce(const CJoint& joint, const JointDisplacementStruct& displacement)
{
    return ArtificialRestraintForce(joint.RestraintKind, joint.RestraintDirection, displacement.dx, displacement.dy,
                                    displacement.dz);
}
