#pragma once
// The member types (MTYPE) of member groups: the description the program shows
// for each type, and which of the model's three dead load factors the members
// of each type take. Whether a type is primary is CMemberGroup::IsPrimary.
// Plain functions over constant tables; safe from any thread.

enum class DeadLoadFactorKind { Primary, Secondary, Leg, None };

// The shown text of a member type; unknown types read as the general primary member.
const char* GetMemberTypeDescription(int mtype);
DeadLoadFactorKind GetDeadLoadFactorKind(int mtype);
// The factor of that kind among the model's three (0 for a dummy member).
double SelectDeadLoadFactor(int mtype, double legFactor, double primaryFactor, double secondaryFactor);
