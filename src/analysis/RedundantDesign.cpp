// The required strength of redundant members, the design list of member
// groups with their governing forces, the largest axial stress ratio of the
// tower, and the design data and bolts required of the member design dialog.

#include "analysis/RedundantDesign.h"

#include "generation/Capacity.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/MemberGroupFieldRules.h"
#include "model/ModelData.h"
#include "model/RecordTokenizer.h"
#include "model/SectionV9.h"
#include "model/VectorGeometry.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace {

// Groups of this type count neither in the design list's forces nor in the tower's largest stress
// ratio.
constexpr int kDummyMemberType = 7;
// Members within one degree of the bracing plane share the bracing force.
constexpr double kInPlaneSine = 0.01745;

// The joint at the other end of the member from joint label j.
const CJoint* OtherEnd(const CConfig& config, const CMember& member, int j)
{
    // j must be one of the member's two ends: any other label yields the joint at JtA.
    return config.GetJoint(member.JtA == j ? member.JtB : member.JtA);
}

// |sin t| x A x E / L of a member whose line makes angle t at joint J with the
// line from J to K: its stiffness across the braced member. 0 without group,
// section, material or length.
double TransverseStiffness(const CConfig& config, const CMember& member, const CJoint& J, const CJoint& K)
{
    const CMemberGroup* group = member.MemberGroup;
    // The length divides below, so a member of zero length counts as having no stiffness rather
    // than an infinite one.
    if (!group || !group->Section || !group->Material || member.Length == 0.0) return 0.0;
    const CJoint* far = OtherEnd(config, member, J.Joint);
    if (!far) return 0.0;
    // The sine's sign depends on the side the member lies on, so only its size is used: a member
    // square to the braced one counts with its full E A / L, one along it with nothing.
    const double s = GetSinAngle(J.X, J.Y, J.Z, far->X, far->Y, far->Z, K.X, K.Y, K.Z, 1);
    return std::fabs(s) * group->Section->Area * group->Material->E / member.Length;
}

} // namespace

double BracingForceFraction(double bracedKlr)
{
    // The fraction is 1.5% up to KL/r 60, then grows linearly to 2.5% at 135 and stays there: 120
    // gives 0.015 + 0.008 * 60 / 60 = 0.023. A slenderness of 0, which GetGoverningSlenderness
    // returns for a member without capacity, therefore still gives 1.5%.
    return std::clamp(0.015 + 0.008 * (bracedKlr - 60.0) / 60.0, 0.015, 0.025);
}

double CConfig::GetMaxMemberCompression(const CMember* member) const
{
    // Compression is negative in Axial, so the sign is turned; starting from 0 makes a member that
    // is only ever in tension return 0. Axial forces of -120, 35 and -80 give 120.
    double most = 0.0;
    if (!member || !member->Forces) return most;
    for (const auto& f : *member->Forces)
        if (f) most = std::max(most, -f->Axial);
    return most;
}

double CConfig::GetGoverningSlenderness(const CMember* member) const
{
    const CCapacity* capacity = member && member->MemberGroup ? member->MemberGroup->Capacity : nullptr;
    if (!capacity) return 0.0;
    return std::max({capacity->KLRx, capacity->KLRz, capacity->KLRt});
}

// The force S must take to brace the member that passes through the joint: a fraction of that
// member's largest compression, shared among the members bracing it in the same plane by their
// stiffness across it, then turned into a force along S. Any unmet condition returns the result as
// filled so far.
BracingForceResult CConfig::CalculateBracingForceAtJoint(const CMember* S, int jointLabel) const
{
    BracingForceResult result;
    // Checked before the cast below, which would otherwise wrap a label such as 65537 to 1 and
    // find another joint.
    if (!S || jointLabel <= 0 || jointLabel > 0xFFFF) return result;
    const CJoint* J = GetJoint(static_cast<std::uint16_t>(jointLabel));
    // Only a joint lying on another member braces one, and S has to end there, since OtherEnd
    // relies on it.
    if (!J || !J->OnMember || J->PS != 0 || (S->JtA != jointLabel && S->JtB != jointLabel)) return result;
    const CMember* B = J->OnMember;
    if (!B->MemberGroup || !B->MemberGroup->IsPrimary()) return result;
    // J lies on the braced member, so the line from J to its JtA end gives that member's direction
    // for the sines below.
    const CJoint* K = GetJoint(B->JtA);
    if (!K) return result;

    // Filled before the share is worked out, so a caller still gets the braced member and its Pr
    // when S turns out to take no share.
    result.BracedMember = B->Member;
    result.BracedForce = GetMaxMemberCompression(B);
    result.BracedKlr = GetGoverningSlenderness(B);
    result.Pr = BracingForceFraction(result.BracedKlr) * result.BracedForce;

    double sum = 0.0;
    if (J->ConnectedMembers) {
        for (const CMember* M : *J->ConnectedMembers) {
            if (!M) continue;
            // Parallel members (S itself among them) give the largest double.
            if (!(std::fabs(S->GetOutOfPlaneSine(B, M)) < kInPlaneSine)) continue;
            sum += TransverseStiffness(*this, *M, *J, *K);
        }
    }
    // S was left out of the sum above and is added here exactly once, in both the numerator and
    // the denominator of its share.
    const double own = TransverseStiffness(*this, *S, *J, *K);
    const CJoint* far = OtherEnd(*this, *S, jointLabel);
    const double sinS = far ? std::fabs(GetSinAngle(J->X, J->Y, J->Z, far->X, far->Y, far->Z, K->X, K->Y, K->Z, 1)) : 0.0;
    // A redundant member in line with the braced member, or without any
    // stiffness across it, takes no share.
    if (sinS == 0.0 || sum + own == 0.0) return result;
    // S's share acts across the braced member; dividing by the sine gives the axial force whose
    // transverse part equals it. With own = 30, sum = 10, Pr = 2 and a sine of 0.5, the share is
    // 1.5 and the force 3.
    const double required = own / (sum + own) * result.Pr / sinS;
    // A tiny sine or bad input can overflow or give NaN; Required then keeps its initial value.
    if (std::isfinite(required)) result.Required = required;
    return result;
}

BracingForceResult CConfig::CalculateBracingForce(const CMember* redundant) const
{
    if (!redundant) return {};
    BracingForceResult a = CalculateBracingForceAtJoint(redundant, redundant->JtA);
    BracingForceResult b = CalculateBracingForceAtJoint(redundant, redundant->JtB);
    // The ends are not added: the one needing the greater force governs, and a tie keeps the
    // result at JtA.
    return b.Required > a.Required ? b : a;
}

// Gives one row per redundant group label across all configurations, holding the bracing case with
// the largest required strength. Rows already in the vector are kept and raised, not duplicated.
void CModelData::GetSecondaryMemberSummaryData(std::vector<SecondaryMemberSummaryStruct>& rows)
{
    if (!AnalysisComplete) return;
    std::unordered_map<std::string, std::size_t> index;
    // The index holds positions, not pointers, because rows may reallocate as it grows. Of rows
    // that share a label, the first is the one raised.
    for (std::size_t i = 0; i < rows.size(); ++i) index.emplace(rows[i].Label, i);
    for (int i = 1; i <= ComponentConfigurationCount(); ++i) {
        CComponentConfiguration* record = GetComponentConfiguration(i);
        CConfig* config = record ? record->GetConfig() : nullptr;
        if (!config) continue;
        for (int j = 1; j <= config->MemberGroupCount(); ++j) {
            CMemberGroup* group = config->MemberGroups.Get(j);
            if (!group || !IsRedundantMemberType(group->MType) || !group->Capacity || !group->Members ||
                group->Members->empty())
                continue;
            for (const CMember* member : *group->Members) {
                if (!member) continue;
                auto found = index.find(group->MemberGroup);
                // The row is made before any force is known, so a group whose members brace
                // nothing is still listed.
                if (found == index.end()) {
                    SecondaryMemberSummaryStruct row;
                    row.Configuration = i;
                    row.Label = group->MemberGroup;
                    row.Section = group->GetSectionName();
                    row.Capacity = group->Capacity->CompressionCapacity;
                    // The size before the push is the position the new row will get, so this has
                    // to come before push_back.
                    found = index.emplace(group->MemberGroup, rows.size()).first;
                    rows.push_back(std::move(row));
                }
                // Taken only after the possible push_back, which could leave an earlier reference
                // dangling.
                SecondaryMemberSummaryStruct& row = rows[found->second];
                const BracingForceResult bracing = config->CalculateBracingForce(member);
                // Strictly greater, so among equal forces the first case met stays. All fields of
                // the case change together, so the row always describes one member in one
                // configuration.
                if (bracing.Required > row.RequiredStrength) {
                    row.Configuration = i;
                    row.BracedMember = bracing.BracedMember;
                    row.BracedForce = bracing.BracedForce;
                    row.BracedKlr = bracing.BracedKlr;
                    row.Pr = bracing.Pr;
                    row.RequiredStrength = bracing.Required;
                    row.StressRatio = row.Capacity > 0.0 ? bracing.Required / row.Capacity : 0.0;
                }
            }
        }
    }
}

void CModelData::GetDesignMemberGroupList(const CModelFile& file, std::vector<DesignMemberGroupStruct>& rows)
{
    std::vector<SecondaryMemberSummaryStruct> secondary;
    // Collected once for all bodies; it stays empty until the analysis is complete, and redundant
    // rows then keep their initial forces.
    GetSecondaryMemberSummaryData(secondary);
    for (int b = 1; b <= BodyCount(); ++b) {
        CBody* body = GetBody(b);
        if (!body) continue;
        StringList lines;
        file.GetFileStrings(b, kSectionMemberGroup, lines);
        // The rows follow the bodies and, within each, the order of the model file's lines; a line
        // whose group the body does not have gives no row.
        for (const std::string& line : lines) {
            CMemberGroup* group = body->FindMemberGroup(GetKeyValue("MEMBER GROUP", line, 0, ""));
            if (!group) continue;
            DesignMemberGroupStruct row;
            row.Group = group;
            row.DesignProfile = group->DesignProfile;
            if (IsRedundantMemberType(group->MType))
                FillSecondaryDesignForce(row, secondary);
            else
                FillDesignMemberGroupForces(row);
            rows.push_back(row);
        }
    }
}

void CModelData::FillSecondaryDesignForce(DesignMemberGroupStruct& row,
                                          const std::vector<SecondaryMemberSummaryStruct>& secondaryRows) const
{
    const CMemberGroup* group = row.Group;
    if (!group || !group->Members || group->Members->empty()) return;
    for (const SecondaryMemberSummaryStruct& s : secondaryRows) {
        // The summary holds one row per label, so the first match is the only one.
        if (s.Label != group->MemberGroup) continue;
        row.MaxCompression = s.Pr;
        return;
    }
}

namespace {

// The largest tension and compression (both positive) over the members of a
// group, among the selected load cases.
void RaiseGroupForces(const CConfig& config, const CMemberGroup& group, double& tension, double& compression)
{
    if (!group.Members) return;
    for (const CMember* member : *group.Members) {
        int lc = 0;
        tension = std::max(tension, std::fabs(config.GetMemberMaxForce(member, &lc, 0)));
        // Reset because the call above received its address and may have changed it.
        lc = 0;
        compression = std::max(compression, std::fabs(config.GetMemberMaxForce(member, &lc, 1)));
    }
}

} // namespace

void CModelData::FillDesignMemberGroupForces(DesignMemberGroupStruct& row)
{
    const CMemberGroup* body = row.Group;
    if (!body || !body->IsPrimary() || body->NoSum || body->MType == kDummyMemberType || !body->Capacity ||
        !body->Members || body->Members->empty())
        return;
    const double Tc = body->Capacity->TensionCapacity;
    const double Cc = body->Capacity->CompressionCapacity;
    for (int i = 1; i <= ComponentConfigurationCount(); ++i) {
        CComponentConfiguration* record = GetComponentConfiguration(i);
        CConfig* config = record ? record->GetConfig() : nullptr;
        if (!config) continue;
        for (int j = 1; j <= config->MemberGroupCount(); ++j) {
            const CMemberGroup* group = config->MemberGroups.Get(j);
            // A group of the same name counts only if it is the same design: the same section and
            // material objects, and both capacities within 0.001. With a tension capacity of 50,
            // one of 50.0005 matches and one of 50.002 does not.
            if (!group || !group->Capacity || group->MemberGroup != body->MemberGroup ||
                group->Section != body->Section || group->Material != body->Material ||
                std::fabs(group->Capacity->TensionCapacity - Tc) > 0.001 ||
                std::fabs(group->Capacity->CompressionCapacity - Cc) > 0.001)
                continue;
            RaiseGroupForces(*config, *group, row.MaxTension, row.MaxCompression);
        }
    }
}

double CModelData::GetMaxAxialStressRatio()
{
    double most = 0.0;
    for (int i = 1; i <= ComponentConfigurationCount(); ++i) {
        CComponentConfiguration* record = GetComponentConfiguration(i);
        CConfig* config = record ? record->GetConfig() : nullptr;
        if (!config) continue;
        for (int j = 1; j <= config->MemberGroupCount(); ++j) {
            const CMemberGroup* group = config->MemberGroups.Get(j);
            if (!group || !group->IsPrimary() || group->NoSum || group->MType == kDummyMemberType ||
                group->MType == 12 || !group->Capacity || !group->Members)
                continue;
            // Fresh for each group, since its forces are measured against its own capacities.
            double tension = 0.0, compression = 0.0;
            RaiseGroupForces(*config, *group, tension, compression);
            const CCapacity& capacity = *group->Capacity;
            // Without a positive capacity there is no ratio, and that direction is passed over.
            // Compression 45 against 60 and tension 30 against 50 give 0.75 and 0.6, so 0.75
            // counts.
            if (capacity.CompressionCapacity > 0.0) most = std::max(most, compression / capacity.CompressionCapacity);
            if (capacity.TensionCapacity > 0.0) most = std::max(most, tension / capacity.TensionCapacity);
        }
    }
    return most;
}

// Fills the record in place and returns the same pointer, null included. Forces and maxima are
// raised from what the record already holds, so a fresh evaluation needs them reset first.
MemberDesignStruct* CModelData::CalculateMemberDesignData(MemberDesignStruct* record)
{
    if (!record || !record->Body || !record->Section || !record->Material) return record;
    for (MemberDesignCandidate& row : record->Candidates) {
        // Leaves before Evaluated is set, though candidates ahead of this one have already been
        // filled in.
        if (!row.Group || !row.Capacity) return record;
        for (int i = 1; i <= ComponentConfigurationCount(); ++i) {
            CComponentConfiguration* configuration = GetComponentConfiguration(i);
            CConfig* config = configuration ? configuration->GetConfig() : nullptr;
            if (!config) continue;
            const CMemberGroup* group = config->FindMemberGroup(row.Group->MemberGroup);
            // Without complete and valid results the row keeps the forces it came with, and the
            // ratios and bolts below are worked out from those.
            if (AnalysisComplete == 1 && ResultsValid == 1 && group && group->Members && !group->Members->empty())
                RaiseGroupForces(*config, *group, row.MaxTension, row.MaxCompression);
        }
        const CCapacity& capacity = *row.Capacity;
        const double tension = capacity.TensionCapacity > 0.0 ? row.MaxTension / capacity.TensionCapacity : 0.0;
        const double compression =
            capacity.CompressionCapacity > 0.0 ? row.MaxCompression / capacity.CompressionCapacity : 0.0;
        row.StressRatio = std::max(tension, compression);
        record->MaxStressRatio = std::max(record->MaxStressRatio, row.StressRatio);
        record->MaxKlr = std::max({record->MaxKlr, capacity.KLRx, capacity.KLRz});
        // A first member set beforehand is kept.
        if (!row.FirstMember && row.Group->Members && !row.Group->Members->empty())
            row.FirstMember = row.Group->Members->front();
        const double worker =
            row.FirstMember ? row.FirstMember->GetWorkerLoadRatio(WorkerLoad, WorkerSF) : kWorkerLoadRatioUnknown;
        record->MaxWorkerLoadRatio = std::max(record->MaxWorkerLoadRatio, worker);
        // Has to follow the force loop, as the bolt count is taken from the row's MaxTension and
        // MaxCompression.
        row.BoltsRequired = CalculateBoltsRequired(&row, DefaultBoltDiameter);
        record->MaxBolts = std::max(record->MaxBolts, row.BoltsRequired);
    }
    record->Evaluated = 1;
    return record;
}

int BoltsForForce(double force, double perBoltCapacity)
{
    // Written as a negation so that NaN is turned away along with zero and negative capacities.
    if (!(perBoltCapacity > 0.0)) return kBoltsNotEvaluated;
    // Rounded up to whole bolts: 45 at 12 per bolt is 3.75, so 4. A force of 0 needs 0 bolts,
    // which is a valid count and not the unevaluated case.
    const double bolts = std::ceil(std::fabs(force) / perBoltCapacity);
    // Converting a value outside int's range is undefined, so it is caught before the cast.
    if (!std::isfinite(bolts) || bolts > static_cast<double>(INT_MAX)) return kBoltsNotEvaluated;
    return static_cast<int>(bolts);
}

int CalculateBoltsRequired(const MemberDesignCandidate* row, double defaultBoltDiameter)
{
    if (!row || !row->Group) return kBoltsNotEvaluated;
    const CMemberGroup& group = *row->Group;
    // The candidate's own capacity comes before its group's, as a candidate may be tried with
    // another one.
    const CCapacity* capacity = row->Capacity ? row->Capacity : group.Capacity;
    double diameter = capacity ? capacity->BoltDiameter : 0.0;
    if (!(diameter > 0.0)) diameter = defaultBoltDiameter;
    return BoltsRequired(row->Model, group, group.Section, group.Material, diameter, row->MaxTension,
                         row->MaxCompression);
}

int BoltsRequired(const CModelData* model, const CMemberGroup& group, const CSectionV9* section,
                  const CMaterial* material, double boltDiameter, double tension, double compression)
{
    // A negative diameter on the group means no bolts are to be counted; this is tested first, so
    // it holds even without section or material.
    if (group.BoltDiameter < 0.0) return 0;
    if (!section || !material || !(material->Fu > 0.0) || !(material->Fy > 0.0)) return kBoltsNotEvaluated;
    const int shape = section->ShapeType;
    if (!((shape >= SHAPE_WELDED_ANGLE && shape <= SHAPE_DOUBLE_SHORT) || shape == SHAPE_METRIC_SINGLE ||
          shape == SHAPE_METRIC_DOUBLE))
        return kBoltsNotEvaluated;

    int thread = group.Threads;
    // 0 leaves the choice to the model: 2 with threads excluded from the shear plane, 1 otherwise
    // or without a model.
    if (thread == 0) thread = model && model->DefaultBoltThreadsExcluded ? 2 : 1;
    // If neither the group nor the model gives a bolt strength, both capacities below become 0 and
    // BoltsForForce reports the count as not evaluated.
    const double boltFu = group.BoltFu != 0.0 ? group.BoltFu : (model ? model->DefaultBoltFu : 0.0);
    const int planes = group.ShearPlanes != 0 ? group.ShearPlanes : 1;
    const int surfaces = group.BearingSurfaces != 0 ? group.BearingSurfaces : 1;
    const double area = GetBoltArea(boltDiameter, thread);
    const double shear = planes * 0.62 * boltFu * area;
    // Bearing is governed by the weaker of the member's material and the bolt, over the bolt's
    // diameter times the section's thickness, once per bearing surface.
    const double bearing =
        1.5 * std::min(material->Fu, boltFu) * BoltDiameterInches(boltDiameter) * section->Th * surfaces;
    const double perBolt = std::min(shear, bearing);
    // One bolt group serves both directions, so the larger force decides: tension 25 and
    // compression 38 at 10 per bolt need 4.
    return BoltsForForce(std::max(std::fabs(compression), std::fabs(tension)), perBolt);
}
