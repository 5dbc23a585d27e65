#pragma once
// The lines of the Details pane's reports, built without windows: a joint's
// record, the joint-to-joint and joint-to-member measurements, the angle
// between two members, a joint's displacements, the clearance from a member to
// the conductor clearance envelope, and the member texts (member info, member
// forces, compression, tension and connection capacity).
//
// Units: joint coordinates, member lengths and braced lengths in feet;
// clearance points in inches (plot coordinates, joint coordinates times 12);
// displacements in inches, rotations in radians; forces in kips. Lengths in
// feet carry their feet-and-inches text; "<feet|mm>" is resolved to feet.
// An empty list means "send nothing": the pane keeps its previous lines.
// Pure functions of their arguments; any thread.

#include "model/Common.h"

#include <cstdint>
#include <vector>

class CJoint;
class CMember;
class CModelData;
struct JointDisplacementStruct;

// The detail modes: the command ids of the Details pane's buttons, shared with
// the main view.
enum DetailsMode : int {
    kDetailsNone = 1020,
    kDetailsJointToJoint = 1017,
    kDetailsJointToMember = 40035,
    kDetailsAngle = 1006,
    kDetailsJoint = 1013,
    kDetailsMemberInfo = 1019,
    kDetailsCompression = 1008,
    kDetailsTension = 1021,
    kDetailsConnection = 32921,
    kDetailsClearance1 = 1007,
    kDetailsClearance2 = 32789,
    kDetailsMemberForce = 1009,
    kDetailsDisplacements = 1015,
};

// A point of a measurement in feet.
struct DetailsPoint {
    double x = 0.0, y = 0.0, z = 0.0;
};

// The joint's record: label, symmetry code, primary flag, coordinates, slope joints.
StringList JointDetailsLines(const CJoint& joint);

// From the first joint to the current one (the current defaults to the first).
// Without a first joint: the prompt, and the current joint when there is one.
StringList JointDistanceLines(const CJoint* first, const CJoint* current);

// The prompt of "Measure joint to member" before and after the first joint.
StringList JointMemberPromptLines(const CJoint* first);
// Empty unless the joint, the member, the point and the group's section exist.
StringList JointMemberDistanceLines(const CJoint* first, const CMember* member, const DetailsPoint* point);
double JointPointDistance(const CJoint& joint, const DetailsPoint& point);

// The angle from the first member to the current one (the current defaults to the first).
StringList MemberAngleLines(const CMember* first, const CMember* current);

// Displacement lines of a joint: model null gives "Invalid Joint"; hasConfig
// false gives nothing. The displacements are those at scale 1.
StringList JointDisplacementLines(const CModelData* model, bool hasConfig, int loadCase, const CJoint& joint,
                                  const JointDisplacementStruct& d);

// The point of a member (feet) nearest a point given in inches: with t the
// distance along the member from A of the point's projection, A for t not
// above 0, B for t of the length or more, else A + t times the direction
// cosines. A member without length (or with a length that is no number)
// gives its end joint A, never a point made of NaNs.
DetailsPoint ProjectOntoMemberLine(const double pointInches[3], const CJoint& a, const CJoint& b,
                                   const CMember& member);

// The clearance point nearest a member ("Clearance 1"): for every point
// without the excluded flag, the distance in inches to its projection onto
// the member less half its diameter; the first smallest wins; null for none.
// Point: x, y, z and diameter in inches and an excluded flag.
template <class Point>
const Point* NearestClearancePointToMember(const std::vector<Point>& points, const CJoint& a, const CJoint& b,
                                           const CMember& member);
// The clearance point nearest a member point in feet ("Clearance 2"), by the
// same measure.
template <class Point>
const Point* NearestClearancePointToPoint(const std::vector<Point>& points, const DetailsPoint& memberPoint);

// The clearance c = |E - 12 P| - d/2 in inches from a clearance point E
// (inches, diameter d) to a member point P (feet).
double ClearanceValue(const double pointInches[3], double diameter, const DetailsPoint& memberPoint);
// Two lines with the clearance, or "Clearance not found" when a piece is missing.
StringList ClearanceReportLines(const CMember* member, const double* pointInches, double diameter,
                          const DetailsPoint* memberPoint);

// The member texts. model: the open model with a body, or null (no worker load line).
StringList MemberDetailsLines(const CMember* member, int mode, const CModelData* model, int loadCase, bool showJoints);
StringList MemberInfoLines(const CMember& member, const CModelData* model);
StringList MemberForceLines(const CMember& member, const CModelData* model, int loadCase);
StringList CompressionCapacityLines(const CMember& member);
StringList TensionCapacityLines(const CMember& member);
StringList ConnectionCapacityLines(const CMember& member);

// "Member = %s (%d,%d)".
std::string MemberTitle(const CMember& member);
// The column curve of a slenderness equation: "2", "3", "5", "6" for 6 to 9,
// "1 or 4" for any other.
std::string SlendernessCurveText(int equation);

template <class Point>
const Point* NearestClearancePointToMember(const std::vector<Point>& points, const CJoint& a, const CJoint& b,
                                           const CMember& member)
{
    const Point* best = nullptr;
    double bestValue = 0.0;
    for (const Point& point : points) {
        if (point.excluded) continue;
        const double xyz[3] = {point.x, point.y, point.z};
        const double value = ClearanceValue(xyz, point.diameter, ProjectOntoMemberLine(xyz, a, b, member));
        if (!best || value < bestValue) {
            best = &point;
            bestValue = value;
        }
    }
    return best;
}

template <class Point>
const Point* NearestClearancePointToPoint(const std::vector<Point>& points, const DetailsPoint& memberPoint)
{
    const Point* best = nullptr;
    double bestValue = 0.0;
    for (const Point& point : points) {
        if (point.excluded) continue;
        const double xyz[3] = {point.x, point.y, point.z};
        const double value = ClearanceValue(xyz, point.diameter, memberPoint);
        if (!best || value < bestValue) {
            best = &point;
            bestValue = value;
        }
    }
    return best;
}
