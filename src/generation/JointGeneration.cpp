// Joints of a body from its JOINT records: joints placed by slope joints,
// defaults for joints that cannot be placed, the symmetric joints of each
// joint's ICD code and placeholder joints for labels used without a joint.
// Coordinates in feet. Runs once per body inside the geometry step.

#include "generation/SymmetryCodes.h"
#include "model/Config.h"
#include "model/ModelRecords.h"
#include "model/NumberText.h"
#include "model/RecordCount.h"
#include "model/Services.h"

#include <cfloat>
#include <cmath>
#include <vector>

namespace {

// Where a joint that cannot be placed, or a label without a joint, is put.
constexpr double kDefaultCoordinate = 100.0;
// One eighth of an inch: two points this close are one joint.
constexpr double kSameJointTolerance = 1.0 / 96.0;
// The angle of the three-fold symmetry code, 30 degrees.
constexpr double kThreeFoldAngle = 0.523598775597;

enum JointErrorCode : std::uint16_t {
    kErrorXMissing = 1,
    kErrorYMissing = 2,
    kErrorZMissing = 3,
    kErrorNotDefined = 4,
    kErrorOverDefined = 5,
};

bool NamesBothSlopeJoints(const CJoint& joint)
{
    return joint.SJ[0] != kNoSlopeJoint && joint.SJ[1] != kNoSlopeJoint;
}

// Takes a point a slope form computed when it is a place at all: slope joints
// almost level in the given coordinate can throw it beyond every number.
bool Accept(const double (&candidate)[3], double (&point)[3])
{
    for (double v : candidate)
        if (!std::isfinite(v) || IsMissing(v)) return false;
    for (int k = 0; k < 3; ++k) point[k] = candidate[k];
    return true;
}

std::uint16_t Plus(std::uint16_t label, int k) { return static_cast<std::uint16_t>(label + k); }

} // namespace

void CConfig::GenerateJoints()
{
    // A value that is no number (a record may spell "nan" or "inf") is taken as
    // not given: the joint is then placed otherwise or gets the defaults and an
    // error code, never a coordinate that is no number.
    for (const auto& joint : Joints) {
        for (double* value : {&joint->X, &joint->Y, &joint->Z, &joint->R, &joint->D}) {
            if (std::isfinite(*value)) continue;
            *value = kMissingValue;
            if (value != &joint->R && value != &joint->D) joint->FullyDefined = 0;
        }
    }

    for (const auto& joint : Joints) {
        if (!NamesBothSlopeJoints(*joint)) continue;
        const int given = (IsMissing(joint->X) ? 0 : 1) + (IsMissing(joint->Y) ? 0 : 1) + (IsMissing(joint->Z) ? 0 : 1);
        if (given > 1) joint->CoordinateStatus = kErrorOverDefined;
    }

    // Joints appended meanwhile are symmetric copies, generated already.
    const int count = JointCount();
    for (int i = 1; i <= count; ++i) {
        CJoint* joint = Joints.Get(i);
        if (joint && joint->FullyDefined) GenerateSymmetricJoints(joint);
    }

    // Each pass resolves at least one joint or ends the loop, so it ends.
    for (;;) {
        std::vector<CJoint*> open;
        for (const auto& joint : Joints)
            if (!joint->FullyDefined) open.push_back(joint.get());
        int resolved = 0;
        for (CJoint* joint : open) {
            ResolveBySlopeJoints(joint);
            ResolveBySingleSlopeJoint(joint);
            if (joint->FullyDefined) ++resolved;
        }
        if (resolved == 0) break;
    }

    for (int i = 1; i <= JointCount(); ++i) {
        CJoint* joint = Joints.Get(i);
        if (!joint || joint->FullyDefined) continue;
        if (IsMissing(joint->X)) {
            joint->X = kDefaultCoordinate;
            joint->CoordinateStatus = kErrorXMissing;
        }
        if (IsMissing(joint->Y)) {
            joint->Y = kDefaultCoordinate;
            joint->CoordinateStatus = kErrorYMissing;
        }
        if (IsMissing(joint->Z)) {
            joint->Z = kDefaultCoordinate;
            joint->CoordinateStatus = kErrorZMissing;
        }
        joint->WorkValue = 1;
        joint->FullyDefined = 1;
        GenerateSymmetricJoints(joint);
    }

    LogMessage("CModelData:: CConfig::GenerateJoints - completed generating %d joints", JointCount());
}

void CConfig::ResolveBySlopeJoints(CJoint* joint)
{
    if (!joint || joint->FullyDefined || !NamesBothSlopeJoints(*joint)) return;
    const CJoint* p = GetJoint(joint->SJ[0]);
    const CJoint* q = GetJoint(joint->SJ[1]);
    if (!p || !q || !p->FullyDefined || !q->FullyDefined) return;

    // The forms read the values the record gave, not those an earlier form has
    // just computed, so each form is applied once and its own way.
    const double given[3] = {joint->X, joint->Y, joint->Z};
    const double ratio = joint->R;
    const double distance = joint->D;
    const double pc[3] = {p->X, p->Y, p->Z};
    const double qc[3] = {q->X, q->Y, q->Z};
    double point[3] = {0.0, 0.0, 0.0};
    bool applied = false;

    bool stopped = false;
    for (int axis = 0; axis < 3 && !stopped; ++axis) {
        if (IsMissing(given[axis])) continue;
        // Both slope joints at the same value of this coordinate give no point:
        // the forms after it are not tried either.
        if (pc[axis] == qc[axis]) {
            stopped = true;
            break;
        }
        const double t = (pc[axis] - given[axis]) / (pc[axis] - qc[axis]);
        double candidate[3];
        for (int k = 0; k < 3; ++k) candidate[k] = k == axis ? given[axis] : pc[k] - t * (pc[k] - qc[k]);
        applied = Accept(candidate, point) || applied;
    }
    if (!stopped && !IsMissing(ratio)) {
        double candidate[3];
        for (int k = 0; k < 3; ++k) candidate[k] = pc[k] + ratio * (qc[k] - pc[k]);
        applied = Accept(candidate, point) || applied;
    }
    if (!stopped && !IsMissing(distance)) {
        const double length = std::sqrt((qc[0] - pc[0]) * (qc[0] - pc[0]) + (qc[1] - pc[1]) * (qc[1] - pc[1]) +
                                        (qc[2] - pc[2]) * (qc[2] - pc[2]));
        // Two slope joints at one place give no direction: this form does not
        // apply, and a joint placed by nothing else ends with the defaults.
        if (length > 0.0) {
            double candidate[3];
            for (int k = 0; k < 3; ++k) candidate[k] = pc[k] + distance * (qc[k] - pc[k]) / length;
            applied = Accept(candidate, point) || applied;
        }
    }
    if (!applied) return;
    joint->X = point[0];
    joint->Y = point[1];
    joint->Z = point[2];
    joint->FullyDefined = 1;
    GenerateSymmetricJoints(joint);
}

void CConfig::ResolveBySingleSlopeJoint(CJoint* joint)
{
    if (!joint || joint->FullyDefined) return;
    if (joint->SJ[0] == kNoSlopeJoint || joint->SJ[1] != kNoSlopeJoint) return;
    const CJoint* p = GetJoint(joint->SJ[0]);
    if (!p || !p->FullyDefined) return;
    if (IsMissing(joint->X)) joint->X = p->X;
    if (IsMissing(joint->Y)) joint->Y = p->Y;
    if (IsMissing(joint->Z)) joint->Z = p->Z;
    joint->FullyDefined = 1;
    GenerateSymmetricJoints(joint);
}

std::optional<std::vector<SymmetricJoint>> SymmetricJoints(int icd, double x, double y, double g)
{
    using Joints = std::vector<SymmetricJoint>;
    switch (icd) {
    case 0:
    case 1: return Joints{{1, x, -y}, {2, -x, -y}, {3, -x, y}};
    case 2: return Joints{{1, -x, y}};
    case 3: return Joints{{1, x, -y}};
    case 4: return Joints{};
    case 5: return Joints{{1, 0.0, -y}, {2, g, 0.0}, {3, -g, 0.0}};
    case 6: return Joints{{1, x, -y}, {2, -x, -y}, {3, -x, y}, {4, 0.0, y}, {5, 0.0, -y}, {6, x, 0.0}, {7, -x, 0.0}};
    case 7:
        return Joints{{1, 0.0, -y},         {2, g, 0.0},          {3, -g, 0.0},         {4, g / 2, y / 2},
                      {5, -g / 2, -y / 2}, {6, g / 2, -y / 2}, {7, -g / 2, y / 2}};
    case 8: return Joints{{1, x, -y}, {2, x - 2.0 * y * std::cos(kThreeFoldAngle), 0.0}};
    default: return std::nullopt;
    }
}

void CConfig::GenerateSymmetricJoints(CJoint* joint)
{
    if (!joint || !joint->FullyDefined) return;
    const double x = joint->X;
    const double y = joint->Y;
    // Codes 5 and 7 put the joint on the Y axis; its given X (or, placed by two
    // slope joints, its Y) is the distance of the joints on the X axis.
    const double g = NamesBothSlopeJoints(*joint) ? y : x;

    const std::optional<std::vector<SymmetricJoint>> created = SymmetricJoints(joint->ICD, x, y, g);
    if (!created) {
        ShowMessage("Error generating ICD = %d", joint->ICD);
        return;
    }
    if (joint->ICD == 5 || joint->ICD == 7) joint->X = 0.0;
    if (created->empty()) return;

    std::uint16_t last = 0;
    for (const SymmetricJoint& each : *created) {
        auto copy = std::make_unique<CJoint>();
        copy->Joint = Plus(joint->Joint, each.offset);
        copy->X = each.x;
        copy->Y = each.y;
        copy->Z = joint->Z;
        copy->PS = joint->PS;
        copy->SJ[0] = joint->SJ[0];
        copy->SJ[1] = joint->SJ[1];
        copy->WorkValue = joint->WorkValue;
        copy->CoordinateStatus = joint->CoordinateStatus;
        copy->FullyDefined = 1;
        last = copy->Joint;
        SetIndexTableEntry(JointIndex, last, AppendRecord(Joints, std::move(copy), "joint"));
    }
    if (last > HighestJointLabel) HighestJointLabel = last;
}

void CConfig::AddUndefinedJoints()
{
    for (const auto& member : Members) {
        AddPlaceholderJoint(member->JtA);
        AddPlaceholderJoint(member->JtB);
    }
    for (const auto& group : MemberGroups) {
        AddPlaceholderJoint(group->Jtx[0]);
        AddPlaceholderJoint(group->Jtz[0]);
        AddPlaceholderJoint(group->Jtx[1]);
        AddPlaceholderJoint(group->Jtz[1]);
    }
    for (const auto& area : WindAreas) AddPlaceholderJoint(area->WindArea);
    for (const auto& panel : WindPanels) {
        for (std::uint16_t label : panel->WindPanel) AddPlaceholderJoint(label);
        for (std::uint16_t label : panel->LdJnt) AddPlaceholderJoint(label);
    }
    for (const auto& support : Supports) AddPlaceholderJoint(support->Support);
    for (const auto& load : JointLoads) AddPlaceholderJoint(load->Joint);
    for (const auto& load : VStringLoads) {
        AddPlaceholderJoint(load->Jnt1);
        AddPlaceholderJoint(load->Jnt2);
    }
}

void CConfig::AddPlaceholderJoint(std::uint16_t label)
{
    if (label == 0 || label == 0xFFFF || GetJoint(label)) return;
    auto joint = std::make_unique<CJoint>();
    joint->SourceLine =
        Format("Joint = %d; X = 100.0; Y = 100.0; Z = 100.0; / Error - joint not defined", static_cast<int>(label));
    joint->Joint = label;
    joint->X = kDefaultCoordinate;
    joint->Y = kDefaultCoordinate;
    joint->Z = kDefaultCoordinate;
    joint->PS = 1;
    joint->SJ[0] = 0;
    joint->SJ[1] = 0;
    joint->FullyDefined = 1;
    joint->WorkValue = 1;
    joint->CoordinateStatus = kErrorNotDefined;
    SetIndexTableEntry(JointIndex, label, AppendRecord(Joints, std::move(joint), "joint"));
}

double CConfig::GetLowestElevation() const
{
    double lowest = DBL_MAX;
    for (const auto& joint : Joints)
        if (joint->Z < lowest) lowest = joint->Z;
    return lowest == DBL_MAX ? 0.0 : lowest;
}

namespace {

bool IsSameJointPlace(const CJoint& joint, double x, double y, double z)
{
    return std::fabs(joint.Z - z) <= kSameJointTolerance && std::fabs(joint.Y - y) <= kSameJointTolerance &&
           std::fabs(joint.X - x) <= kSameJointTolerance;
}

} // namespace

CJoint* CConfig::FindJointAt(double x, double y, double z) const
{
    for (int i = JointCount(); i >= 1; --i) {
        CJoint* joint = Joints.Get(i);
        if (joint && IsSameJointPlace(*joint, x, y, z)) return joint;
    }
    return nullptr;
}

std::vector<CJoint*> CConfig::JointsAroundBox(const double low[3], const double high[3]) const
{
    // Twice the tolerance around the box: a joint that passes the tolerance test
    // against a point of the box is kept whatever the rounding of the bounds.
    constexpr double margin = 2.0 * kSameJointTolerance;
    std::vector<CJoint*> near;
    for (int i = 1; i <= JointCount(); ++i) {
        CJoint* joint = Joints.Get(i);
        if (!joint) continue;
        if (joint->X >= low[0] - margin && joint->X <= high[0] + margin && joint->Y >= low[1] - margin &&
            joint->Y <= high[1] + margin && joint->Z >= low[2] - margin && joint->Z <= high[2] + margin)
            near.push_back(joint);
    }
    return near;
}

CJoint* CConfig::FindJointAmong(const std::vector<CJoint*>& candidates, double x, double y, double z)
{
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
        if (IsSameJointPlace(**it, x, y, z)) return *it;
    return nullptr;
}

namespace {

// Whether a joint with this symmetry code creates the joint `offset` labels above it.
bool CreatesAtOffset(std::uint16_t icd, int offset)
{
    switch (icd) {
    case 0:
    case 1:
    case 5: return offset <= 3;
    case 2:
    case 3: return offset == 1;
    case 6:
    case 7: return offset <= 7;
    case 8: return offset <= 2;
    default: return false;
    }
}

// How many joints a symmetry code creates after the defining joint.
int CreatedCount(std::uint16_t icd)
{
    switch (icd) {
    case 0:
    case 1:
    case 5: return 3;
    case 2:
    case 3: return 1;
    case 6:
    case 7: return 7;
    case 8: return 2;
    default: return 0;
    }
}

} // namespace

CJoint* CConfig::GetGeneratingJoint(CJoint* joint) const
{
    if (!joint) return nullptr;
    if (!joint->SourceLine.empty()) return joint;
    // Walk down the labels below: the first joint read from a record decides,
    // when its code creates a joint that far above it.
    for (int offset = 1; offset <= 7; ++offset) {
        CJoint* below = GetJoint(static_cast<std::uint16_t>(joint->Joint - offset));
        if (!below) return joint;
        if (!below->SourceLine.empty()) return CreatesAtOffset(below->ICD, offset) ? below : nullptr;
    }
    return nullptr;
}

CJoint* CConfig::GetNextGeneratedJoint(int label, const CJoint* source) const
{
    if (!source) return nullptr;
    const int k = CreatedCount(source->ICD);
    const std::uint16_t next = static_cast<std::uint16_t>(label + 1);
    if (k == 0 || next == 0 || next > source->Joint + k) return nullptr;
    return GetJoint(next);
}
