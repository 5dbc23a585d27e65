#include "generation/DerivedData.h"

#include "model/Config.h"
#include "model/ModelData.h"

void RunDerivedDataSteps(const CModelData& model, CConfig& config, DerivedDataRun run)
{
    config.BindMembersToGroups();
    config.BuildJointConnectivity();
    config.SetPrimaryJoints();
    config.CalculateMemberGeometry();
    config.FindJointsOnMembers();
    if (run == DerivedDataRun::Complete) config.FindArtificialRestraints();
    config.ResolveGroupProperties();
    config.CalculateMemberDeadLoads(model.DeadLoadFactors[DLF_LEG], model.DeadLoadFactors[DLF_PRIMARY],
                                    model.DeadLoadFactors[DLF_SECONDARY]);
    config.SetJointBraceLevels();
    config.CalculateBracedLengths();
    config.CalculateCapacities();
    config.DistributeWireLoads();
    config.CalculateVStringLoads();
    config.AssignLimitCurves();
}
