// Recover bodies: a body may take over the upper part of an earlier body (every
// element above a recover joint's elevation) instead of repeating its records.
// The copies are appended after the body's own records, before its geometry
// step; copied joints carry code 4 and copied members IQ 15, so nothing more is
// generated from them. Elevations in feet.

#include "model/Body.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "model/Services.h"

#include <cfloat>

namespace {

// A joint of the recover body that may be copied or relied on: it exists and
// generation did not have to make up its place.
const CJoint* UsableJoint(const CConfig& from, std::uint16_t label)
{
    const CJoint* joint = from.GetJoint(label);
    return joint && !joint->WorkValue ? joint : nullptr;
}

// The elevation test of one rule: strictly above, or at or above.
struct ElevationRule {
    double z;
    bool inclusive;
    bool Passes(double elevation) const { return inclusive ? elevation >= z : elevation > z; }
};

// Each joint label that is not 0 must be usable and pass the test.
template <std::size_t N>
bool NonZeroJointsPass(const CConfig& from, const std::uint16_t (&labels)[N], const ElevationRule& rule)
{
    for (std::uint16_t label : labels) {
        if (label == 0) continue;
        const CJoint* joint = UsableJoint(from, label);
        if (!joint || !rule.Passes(joint->Z)) return false;
    }
    return true;
}

bool JointPasses(const CConfig& from, std::uint16_t label, const ElevationRule& rule)
{
    const CJoint* joint = UsableJoint(from, label);
    return joint && rule.Passes(joint->Z);
}

// Elements that end at the recover elevation are kept under both rules: the
// joints of that level come from the body itself or from the recover body.
bool BothAtOrAbove(const CConfig& from, std::uint16_t a, std::uint16_t b, double z, bool usable)
{
    const CJoint* ja = usable ? UsableJoint(from, a) : from.GetJoint(a);
    const CJoint* jb = usable ? UsableJoint(from, b) : from.GetJoint(b);
    return ja && jb && ja->Z >= z && jb->Z >= z;
}

void CopyJoints(CConfig& to, const CConfig& from, const ElevationRule& rule)
{
    for (const auto& joint : from.Joints)
        if (!joint->WorkValue && rule.Passes(joint->Z)) to.AddJoint(joint->Joint, joint->X, joint->Y, joint->Z);
}

void CopyWireAttachments(CConfig& to, const CConfig& from, const ElevationRule& rule)
{
    for (const auto& attachment : from.WireAttachments) {
        if (!JointPasses(from, attachment->Jnt1, rule)) continue;
        const std::string& type = attachment->Type;
        if ((type == "S2" || type == "SV" || type == "D2") && !JointPasses(from, attachment->Jnt2, rule)) continue;
        to.AddWireAttachment(attachment->WireAttachment, 0, attachment->Type, attachment->Jnt1, attachment->Jnt2,
                             attachment->Jnt3, attachment->Jnt4, attachment->Angle, attachment->H);
    }
}

void CopyMembers(CConfig& to, const CConfig& from, double z)
{
    for (const auto& member : from.Members) {
        if (!BothAtOrAbove(from, member->JtA, member->JtB, z, false)) continue;
        CMember* copy = to.AddMember(std::string(), member->Member, 15, member->PS, member->JtA, member->RelA,
                                     member->JtB, member->RelB, member->Beta, member->Temp, member->IT);
        // Its line stands in the recover body's block, whose number it keeps.
        copy->BodyNumber = member->BodyNumber;
        const CMemberGroup* group = from.FindMemberGroup(member->Member);
        if (group && !to.FindMemberGroup(member->Member)) to.AddMemberGroupCopy(group);
    }
}

void CopyPlates(CConfig& to, const CConfig& from, double z)
{
    const ElevationRule atOrAbove{z, true};
    for (const auto& plate : from.Plates)
        if (NonZeroJointsPass(from, plate->Plate, atOrAbove)) to.AddPlateCopy(plate.get());
}

void CopyLadders(CConfig& to, const CConfig& from, double z)
{
    for (const auto& ladder : from.Ladders)
        if (BothAtOrAbove(from, ladder->Jnt1, ladder->Jnt2, z, true)) to.AddLadderCopy(ladder.get());
}

void CopyPlatforms(CConfig& to, const CConfig& from, double z)
{
    for (const auto& platform : from.Platforms)
        if (BothAtOrAbove(from, platform->Jnt1, platform->Jnt2, z, true)) to.AddPlatformCopy(platform.get());
}

void CopyJointLoads(CConfig& to, const CConfig& from, const ElevationRule& rule)
{
    for (const auto& load : from.JointLoads)
        if (JointPasses(from, load->Joint, rule)) to.AddJointLoadCopy(load.get());
}

void CopyVStringLoads(CConfig& to, const CConfig& from, const ElevationRule& rule)
{
    for (const auto& load : from.VStringLoads)
        if (JointPasses(from, load->Jnt1, rule) && JointPasses(from, load->Jnt2, rule))
            to.AddVStringLoadCopy(load.get());
}

void CopySupports(CConfig& to, const CConfig& from, const ElevationRule& rule)
{
    for (const auto& support : from.Supports)
        if (JointPasses(from, support->Support, rule)) to.AddSupportCopy(support.get());
}

void CopyWindPanels(CConfig& to, const CConfig& from, const ElevationRule& rule)
{
    for (const auto& panel : from.WindPanels)
        if (NonZeroJointsPass(from, panel->WindPanel, rule) && NonZeroJointsPass(from, panel->LdJnt, rule))
            to.AddWindPanelCopy(panel.get());
}

} // namespace

void CModelData::RecoverBody(CBody* body)
{
    if (!body || body->RecoveryApplied) return;
    body->RecoveryApplied = 1;
    if (body->RecoverBody.empty() || body->RecoverBody == body->Name) return;

    // A recover body defined after the body would be generated, and this body
    // with it, while it is looked for, and the copies would then arrive after
    // this body's geometry was made. Such a body is generated from its own
    // records only, and the user is told.
    for (int i = 1; i <= BodyCount(); ++i) {
        const CBody* candidate = Bodies.Get(i);
        if (candidate->Name != body->RecoverBody) continue;
        if (i > body->BodyNumber && body->BodyNumber != 0) {
            ShowMessage("Body %s recovers from body %s, which is defined after it. Its elements were not recovered.",
                        body->Name.c_str(), body->RecoverBody.c_str());
            return;
        }
        break;
    }

    CBody* from = FindBody(body->RecoverBody);
    if (!from) return;
    body->RecoverFromBody(from);
}

void CBody::RecoverFromBody(CConfig* recoverBody)
{
    if (!recoverBody) return;
    const bool strict = RecoverJoint[0] != 0;
    const std::uint16_t label = strict ? RecoverJoint[0] : RecoverJoint[1];
    if (label == 0) {
        CopyElementsAtOrAbove(recoverBody, -DBL_MAX);
        return;
    }
    const CJoint* joint = recoverBody->GetJoint(label);
    if (!joint) return;
    if (strict)
        CopyElementsAbove(recoverBody, joint->Z);
    else
        CopyElementsAtOrAbove(recoverBody, joint->Z);
}

void CConfig::CopyElementsAbove(CConfig* from, double z)
{
    if (!from) return;
    const ElevationRule above{z, false};
    CopyJoints(*this, *from, above);
    CopyWireAttachments(*this, *from, above);
    CopyMembers(*this, *from, z);
    CopyPlates(*this, *from, z);
    CopyLadders(*this, *from, z);
    CopyPlatforms(*this, *from, z);
    CopyJointLoads(*this, *from, above);
    CopyVStringLoads(*this, *from, above);
    CopySupports(*this, *from, above);
    CopyWindPanels(*this, *from, above);
}

void CConfig::CopyElementsAtOrAbove(CConfig* from, double z)
{
    if (!from) return;
    const ElevationRule atOrAbove{z, true};
    CopyJoints(*this, *from, atOrAbove);
    CopyWireAttachments(*this, *from, atOrAbove);
    CopyMembers(*this, *from, z);
    CopyPlates(*this, *from, z);
    CopyJointLoads(*this, *from, atOrAbove);
    CopyVStringLoads(*this, *from, atOrAbove);
    CopySupports(*this, *from, atOrAbove);
    CopyWindPanels(*this, *from, atOrAbove);
    CopyLadders(*this, *from, z);
    CopyPlatforms(*this, *from, z);
}
