#pragma once
// The member result queries of a configuration are CConfig methods (declared
// in model/Config.h, defined in MemberResults.cpp). This header holds the row
// of the member stiffness table and the helpers the summaries share with them.

#include <cstdint>
#include <string>

class CMember;
class CMemberGroup;
struct MemberForce;

// One row of the member stiffness table: I/L of the member's group (cubic
// inches), and at each end the sum of I/L of the other members' groups there,
// with "Y" when that sum exceeds 1.01 x I/L.
struct MemberStiffnessStruct {
    std::string Member;
    double StiffnessFactor = 0.0;
    int JointA = 0;
    double SumA = 0.0;
    std::string RestrainedA;
    int JointB = 0;
    double SumB = 0.0;
    std::string RestrainedB;
};

// The member's force record of load case loadCase (1-based), or null: no
// member, no results, a load case out of range or no record there.
const MemberForce* MemberForceAt(const CMember* member, int loadCase);

// The smaller of the group's bolt shear and bearing capacities (kips); 0
// without a group.
double GetConnectionCapacity(const CMemberGroup* group);
