// Member and joint data of a configuration; filled in by its own change.
#include "model/Config.h"

void CConfig::BindMembersToGroups() {}
void CConfig::BuildJointConnectivity() {}
void CConfig::SetPrimaryJoints() {}
void CConfig::CalculateMemberGeometry() {}
void CConfig::FindJointsOnMembers() {}
void CConfig::ResolveGroupProperties() {}
void CConfig::CalculateMemberDeadLoads(double, double, double) {}
