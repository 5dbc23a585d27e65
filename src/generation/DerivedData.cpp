#include "generation/DerivedData.h"

#include "model/Config.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"

#include <cassert>

namespace {

// The steps of a complete run that the braced lengths rest on, after the
// three that the run before the legs makes.
void WorkOutBracedLengths(CConfig& config)
{
    config.CalculateMemberGeometry();
    config.FindJointsOnMembers();
    config.ResolveGroupProperties();
    config.SetJointBraceLevels();
    config.CalculateBracedLengths();
}

bool SameGroups(const CConfig& body, const CConfig& copy)
{
    if (body.MemberGroups.Count() != copy.MemberGroups.Count()) return false;
    for (int i = 1; i <= body.MemberGroups.Count(); ++i) {
        const CMemberGroup* from = body.MemberGroups.Get(i);
        const CMemberGroup* to = copy.MemberGroups.Get(i);
        if (!from || !to || from->MemberGroup != to->MemberGroup) return false;
        // A label listed twice in the body binds its members to one of them only.
        if (body.FindMemberGroup(from->MemberGroup) != from) return false;
    }
    return true;
}

} // namespace

void RunDerivedDataSteps(const CModelData& model, CConfig& config, DerivedDataRun run)
{
    config.BindMembersToGroups();
    config.BuildJointConnectivity();
    config.SetPrimaryJoints();
    if (run == DerivedDataRun::BeforeLegs) return;
    config.CalculateMemberGeometry();
    config.FindJointsOnMembers();
    config.FindArtificialRestraints();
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

void TakeBodyBracedLengths(const CConfig& body, CConfig& copy)
{
    if (!SameGroups(body, copy)) {
        WorkOutBracedLengths(copy);
        return;
    }
#ifndef NDEBUG
    // The body must not have changed since its run: the copy works out the
    // same lengths.
    WorkOutBracedLengths(copy);
    for (int i = 1; i <= body.MemberGroups.Count(); ++i) {
        const CMemberGroup& from = *body.MemberGroups.Get(i);
        const CMemberGroup& to = *copy.MemberGroups.Get(i);
        assert(from.BracedLengthX == to.BracedLengthX);
        assert(from.BracedLengthZ == to.BracedLengthZ);
        assert(from.BracedLengthStatus == to.BracedLengthStatus);
        assert(from.CrossingOffset == to.CrossingOffset);
    }
#endif
    for (int i = 1; i <= body.MemberGroups.Count(); ++i) {
        const CMemberGroup& from = *body.MemberGroups.Get(i);
        CMemberGroup& to = *copy.MemberGroups.Get(i);
        to.BracedLengthX = from.BracedLengthX;
        to.BracedLengthZ = from.BracedLengthZ;
        to.BracedLengthStatus = from.BracedLengthStatus;
        to.CrossingOffset = from.CrossingOffset;
    }
}
