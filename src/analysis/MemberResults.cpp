// The read-only queries that turn one configuration's analysis results into
// governing forces and ratios. Every maximum starts at 0, visits members and
// load cases in ascending order and is replaced only by a strictly greater
// candidate, so the first of equal values wins.

#include "analysis/MemberResults.h"

#include "generation/Capacity.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/LoadCase.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/SectionV9.h"

#include <algorithm>
#include <cmath>

namespace {

// Groups of this type are left out of the axial, combined and deflection maxima below.
constexpr int kDummyMemberType = 7;

using ForceArray = std::vector<std::unique_ptr<MemberForce>>;

// The last load case index the member's result array holds; 0 without one.
int LastLoadCase(const CMember* member)
{
    // Slot 0 of the array belongs to no load case, since cases count from 1. An array of size 4
    // holds cases 1 to 3 and gives 3, and one of size 1 gives 0, like a missing array.
    if (!member || !member->Forces || member->Forces->empty()) return 0;
    return static_cast<int>(member->Forces->size()) - 1;
}

// Axial forces are positive in tension and negative in compression. Mode 0 keeps tension, mode 1
// keeps compression and other values keep both; a force of exactly 0 passes in each mode.
bool PassesSign(double force, int mode)
{
    if (mode == 0) return force >= 0.0;
    if (mode == 1) return force <= 0.0;
    return true;
}

const CCapacity* CapacityOf(const CMember* member)
{
    return member && member->MemberGroup ? member->MemberGroup->Capacity : nullptr;
}

// The member itself is not tested for null here, so a caller must have ruled that out first,
// either directly or by having found a force record for it.
bool IsDummy(const CMember* member) { return member->MemberGroup && member->MemberGroup->MType == kDummyMemberType; }

double RatioSum(const CombinedStressStruct& r) { return r.AxialRatio + r.BendingRatioA + r.BendingRatioB; }

// The starting point of a search and the answer for a member without usable data. The flag is set
// to tension explicitly, so that a result without a governing case reads as tension, as a zero
// force does.
CombinedStressStruct NeutralCombined()
{
    CombinedStressStruct r;
    r.Tension = 1;
    return r;
}

} // namespace

const MemberForce* MemberForceAt(const CMember* member, int loadCase)
{
    // LastLoadCase gives 0 for a null member or missing results, so every case number fails this
    // test and the dereference below is reached only with an array that holds the slot. The slot
    // itself may still be empty, hence the null that callers must check for.
    if (loadCase < 1 || loadCase > LastLoadCase(member)) return nullptr;
    return (*member->Forces)[static_cast<std::size_t>(loadCase)].get();
}

double GetConnectionCapacity(const CMemberGroup* group)
{
    if (!group) return 0.0;
    return std::min(group->BoltShearCapacity, group->BoltBearingCapacity);
}

int CMemberGroup::HasFrameMembers() const
{
    if (!Members) return 0;
    for (const CMember* member : *Members)
        if (member && member->IsFrameMember()) return 1;
    return 0;
}

bool CConfig::IsLoadCaseDeselected(int loadCase) const
{
    // The upper bound keeps the narrowing cast below from wrapping: 65537 would otherwise be
    // looked up as load case 1. A case that has no record counts as not deselected.
    if (!Model || loadCase < 1 || loadCase > 0xFFFF) return false;
    const CLoadCase* record = Model->GetLoadCase(static_cast<std::uint16_t>(loadCase));
    return record && record->OutputSelected == 0;
}

// loadCase is both input and output. A positive value asks for that one case and stays as it is; 0
// or less searches all cases and receives the governing one, or 0 when no force other than zero
// passes the mode. The result keeps its sign, so compression comes back negative.
double CConfig::GetMemberMaxForce(const CMember* member, int* loadCase, int mode) const
{
    if (!member || !member->Forces || !loadCase) return 0.0;
    const int last = LastLoadCase(member);
    // A case asked for by number is answered even when it is deselected for output; only the
    // search below skips deselected cases.
    if (*loadCase > 0) {
        const MemberForce* f = MemberForceAt(member, *loadCase);
        if (!f) return 0.0;
        return PassesSign(f->Axial, mode) ? f->Axial : 0.0;
    }
    double best = 0.0;
    int bestCase = 0;
    for (int i = 1; i <= last; ++i) {
        if (IsLoadCaseDeselected(i)) continue;
        const MemberForce* f = MemberForceAt(member, i);
        if (!f || !PassesSign(f->Axial, mode)) continue;
        // Magnitudes are compared but the signed force is stored. With axial forces -30, 20 and 30
        // in cases 1 to 3 and mode 2, the result is -30 from case 1, because 30 is not strictly
        // greater than 30.
        if (std::fabs(f->Axial) > std::fabs(best)) {
            best = f->Axial;
            bestCase = i;
        }
    }
    *loadCase = bestCase;
    return best;
}

// Tension and compression are searched separately, since the largest force need not give the
// largest ratio when the two capacities differ. With 40 kips of tension on a capacity of 100 and
// 45 of compression on 90, the ratios are 0.4 and 0.5, so 0.5 is returned with the compression
// case.
double CConfig::GetMemberStressRatio(const CMember* member, int* loadCase, int mode) const
{
    const CCapacity* capacity = CapacityOf(member);
    if (!member || !member->Forces || !capacity || !loadCase) return 0.0;
    if (*loadCase > LastLoadCase(member)) return 0.0;
    // Each search writes its governing case to its own copy, so the compression search still sees
    // the case the caller asked for after the tension search has run.
    int tensionCase = *loadCase;
    int compressionCase = *loadCase;
    const double T = mode != 1 ? GetMemberMaxForce(member, &tensionCase, 0) : 0.0;
    const double C = mode != 0 ? GetMemberMaxForce(member, &compressionCase, 1) : 0.0;
    // A zero capacity gives the ratio 0 instead of a division by zero, so that side cannot govern.
    const double tension = capacity->TensionCapacity != 0.0 ? std::fabs(T / capacity->TensionCapacity) : 0.0;
    const double compression =
        capacity->CompressionCapacity != 0.0 ? std::fabs(C / capacity->CompressionCapacity) : 0.0;
    // Equal ratios go to compression. With mode 0 and no tension both ratios are 0, and the
    // caller's case number is written back unchanged because the compression search was skipped.
    if (tension > compression) {
        *loadCase = tensionCase;
        return tension;
    }
    *loadCase = compressionCase;
    return compression;
}

double CConfig::GetMemberConnectionRatio(const CMember* member, int* loadCase, int mode) const
{
    const CCapacity* capacity = CapacityOf(member);
    if (!member || !member->Forces || !capacity || !loadCase) return 0.0;
    const double connection = GetConnectionCapacity(member->MemberGroup);
    // Written as a negated comparison so that a capacity that is not a number is turned away
    // together with zero and negative ones.
    if (!(connection > 0.0)) return 0.0;
    int tensionCase = *loadCase;
    int compressionCase = *loadCase;
    const double T = mode != 1 ? GetMemberMaxForce(member, &tensionCase, 0) : 0.0;
    const double C = mode != 0 ? GetMemberMaxForce(member, &compressionCase, 1) : 0.0;
    // Both forces are divided by the one connection capacity. The member's own capacities act only
    // as switches here: a zero tension or compression capacity turns that side off.
    const double tension = capacity->TensionCapacity != 0.0 ? std::fabs(T) / connection : 0.0;
    const double compression = capacity->CompressionCapacity != 0.0 ? std::fabs(C) / connection : 0.0;
    if (tension > compression) {
        *loadCase = tensionCase;
        return tension;
    }
    *loadCase = compressionCase;
    return compression;
}

double CConfig::GetMemberRuptureRatio(const CMember* member, int* loadCase, int mode) const
{
    // Rupture is a matter of tension alone, so a query for compression has the ratio 0 and leaves
    // the caller's load case untouched.
    if (mode == 1 || !member || !member->Forces || !member->MemberGroup || !loadCase) return 0.0;
    const double rupture = member->MemberGroup->RuptureCapacity;
    if (!(rupture > 0.0)) return 0.0;
    if (*loadCase > LastLoadCase(member)) return 0.0;
    return GetMemberMaxForce(member, loadCase, 0) / rupture;
}

CombinedStressStruct CConfig::GetMemberCombinedStressForLoadCase(const CMember* member, int loadCase) const
{
    const CCapacity* capacity = CapacityOf(member);
    const MemberForce* f = MemberForceAt(member, loadCase);
    // All four capacities must be nonzero, even the one on the axial side that this load case does
    // not use; otherwise the whole result is neutral and not a partial set of ratios.
    if (!capacity || !f || capacity->MxCapacity == 0.0 || capacity->MyCapacity == 0.0 ||
        capacity->CompressionCapacity == 0.0 || capacity->TensionCapacity == 0.0)
        return NeutralCombined();
    const double P = f->Axial;
    const double signedRatio = P < 0.0 ? P / capacity->CompressionCapacity : P / capacity->TensionCapacity;
    CombinedStressStruct r;
    r.AxialRatio = std::fabs(signedRatio);
    // The flag follows the sign of the ratio, which matches the sign of the force only while the
    // capacities are positive. A zero axial force counts as tension.
    r.Tension = signedRatio < 0.0 ? 0 : 1;
    // The larger magnitude of the two moments governs each axis. With Max = -12, Mbx = 8 and a
    // capacity of 24 the ratios are 0.5 and 0.33, so 0.5 is kept. The two axes may take their
    // values from different moments of the member.
    r.BendingRatioA = std::max(std::fabs(f->Max / capacity->MxCapacity), std::fabs(f->Mbx / capacity->MxCapacity));
    r.BendingRatioB = std::max(std::fabs(f->May / capacity->MyCapacity), std::fabs(f->Mby / capacity->MyCapacity));
    return r;
}

// Finds the load case that governs by the quantity the mode names and returns that case's whole
// set of ratios, so the fields always belong together. As in GetMemberMaxForce, loadCase is input
// and output, but here a deselected case is skipped even when it was asked for by number, and 0 is
// written back.
CombinedStressStruct CConfig::GetMemberCombinedStress(const CMember* member, int* loadCase, int mode) const
{
    CombinedStressStruct best = NeutralCombined();
    if (!member || !member->Forces || !loadCase) return best;
    const int last = LastLoadCase(member);
    if (*loadCase > last) return best;
    // A single case becomes a loop of one pass, so both kinds of query share the selection test
    // and the comparison.
    const int first = *loadCase > 0 ? *loadCase : 1;
    const int end = *loadCase > 0 ? *loadCase : last;
    int bestCase = 0;
    // A mode outside 0 to 7 finds nothing: the neutral result is returned with load case 0.
    if (mode >= 0 && mode <= 7) {
        for (int i = first; i <= end; ++i) {
            if (IsLoadCaseDeselected(i)) continue;
            const CombinedStressStruct r = GetMemberCombinedStressForLoadCase(member, i);
            bool better = false;
            switch (mode) {
            // Modes 0, 1, 6 and 7 also test the sign of the candidate, so a case of the other sign
            // never replaces the best one, however large its ratio is.
            case 0: better = r.AxialRatio > best.AxialRatio && r.Tension == 1; break;
            case 1: better = r.AxialRatio > best.AxialRatio && r.Tension == 0; break;
            case 2: better = r.AxialRatio > best.AxialRatio; break;
            case 3: better = r.BendingRatioA > best.BendingRatioA; break;
            case 4: better = r.BendingRatioB > best.BendingRatioB; break;
            case 5: better = RatioSum(r) > RatioSum(best); break;
            case 6: better = RatioSum(r) > RatioSum(best) && r.Tension == 1; break;
            default: better = RatioSum(r) > RatioSum(best) && r.Tension == 0; break;
            }
            if (better) {
                best = r;
                bestCase = i;
            }
        }
    }
    *loadCase = bestCase;
    return best;
}

// Compares the member's change of length with the change it would have at its group's limit
// capacity, taken as an elastic bar. The result is not negative for positive limit capacities,
// section and length, because in compression both the deformation and the limit are negative.
double CConfig::GetMemberDeflectionRatioForLoadCase(const CMember* member, int loadCase, int mode) const
{
    if (!member || !member->MemberGroup) return 0.0;
    const CMemberGroup* group = member->MemberGroup;
    if (!group->IsPrimary() || group->MType == kDummyMemberType || !group->Capacity || !group->Material ||
        !group->Section || Displacements.IsEmpty())
        return 0.0;
    const JointDisplacementStruct a = Displacements.GetDisplacement(member->JtA, loadCase);
    const JointDisplacementStruct b = Displacements.GetDisplacement(member->JtB, loadCase);
    // The movement of end B relative to end A projected on the member's direction: positive when
    // the member lengthens, negative when it shortens. Movement across the member does not count.
    const double x = (b.dx - a.dx) * member->Cx + (b.dy - a.dy) * member->Cy + (b.dz - a.dz) * member->Cz;
    if (mode == 0 && x < 0.0) return 0.0;
    if (mode == 1 && x > 0.0) return 0.0;
    const double limit = x > 0.0 ? group->LimitTensionCapacity : -group->LimitCompressionCapacity;
    // Force times length over area times modulus, with 12 turning feet into inches to match the
    // displacements. A limit of 50 kips on 10 ft, 2 square inches and 29000 ksi gives 50 x 120 /
    // 58000 = 0.103 inches, so a member that lengthened by 0.05 inches has a ratio of about 0.48.
    const double atLimit = limit * member->Length * 12.0 / (group->Section->Area * group->Material->E);
    // A member that did not move, or whose deformation at the limit capacity is
    // not a number (no length, area or modulus), has no ratio.
    if (x == 0.0 || !std::isfinite(atLimit) || atLimit == 0.0) return 0.0;
    return x / atLimit;
}

double CConfig::GetMemberDeflectionRatio(const CMember* member, int loadCase, int mode) const
{
    if (!member || !member->Forces || !member->MemberGroup || member->MemberGroup->MType == kDummyMemberType)
        return 0.0;
    return GetMemberDeflectionRatioForLoadCase(member, loadCase, mode);
}

double CConfig::GetMinAxialForce(int loadCase) const
{
    // Starting at 0 means that a load case without any compression gives 0 and not the smallest
    // tension. Null members and missing records are passed over through MemberForceAt.
    double least = 0.0;
    for (const auto& member : Members)
        if (const MemberForce* f = MemberForceAt(member.get(), loadCase)) least = std::min(least, f->Axial);
    return least;
}

double CConfig::GetMaxAxialForce(int loadCase) const
{
    double most = 0.0;
    for (const auto& member : Members)
        if (const MemberForce* f = MemberForceAt(member.get(), loadCase)) most = std::max(most, f->Axial);
    return most;
}

double CConfig::GetMaxCompressionForce(int loadCase) const
{
    const auto selected = [this](int i) {
        const CLoadCase* record = Model ? Model->GetLoadCase(static_cast<std::uint16_t>(i)) : nullptr;
        // A case without a record counts as not selected here, the opposite of what
        // IsLoadCaseDeselected makes of it.
        return record && record->OutputSelected != 0;
    };
    if (loadCase > 0) return selected(loadCase) ? std::fabs(GetMinAxialForce(loadCase)) : 0.0;
    double most = 0.0;
    const int count = Model ? Model->LoadCaseCount() : 0;
    for (int i = 1; i <= count; ++i)
        if (selected(i)) most = std::max(most, std::fabs(GetMinAxialForce(i)));
    return most;
}

double CConfig::GetMaxTensionForce(int loadCase) const
{
    if (loadCase > 0) return GetMaxAxialForce(loadCase);
    double most = 0.0;
    const int count = Model ? Model->LoadCaseCount() : 0;
    for (int i = 1; i <= count; ++i) most = std::max(most, GetMaxAxialForce(i));
    return most;
}

double CConfig::GetMaxMomentXForLoadCase(int loadCase) const
{
    double most = 0.0;
    // Magnitudes of both moments of each member enter, so the sign is lost in the result and 0
    // means no moment or no results.
    for (const auto& member : Members)
        if (const MemberForce* f = MemberForceAt(member.get(), loadCase))
            most = std::max({most, std::fabs(f->Max), std::fabs(f->Mbx)});
    return most;
}

double CConfig::GetMaxMomentYForLoadCase(int loadCase) const
{
    double most = 0.0;
    for (const auto& member : Members)
        if (const MemberForce* f = MemberForceAt(member.get(), loadCase))
            most = std::max({most, std::fabs(f->May), std::fabs(f->Mby)});
    return most;
}

namespace {

// The largest of one per-load-case maximum over load cases 1..count of the model.
template <class PerLoadCase>
double OverAllLoadCases(const CConfig& config, PerLoadCase perLoadCase)
{
    // Without a model the count is 0 and the result is 0. The count comes from the model and not
    // from the members' arrays, so the callback must accept a case for which a member has no
    // results.
    double most = 0.0;
    const int count = config.Model ? config.Model->LoadCaseCount() : 0;
    for (int i = 1; i <= count; ++i) most = std::max(most, perLoadCase(i));
    return most;
}

} // namespace

double CConfig::GetMaxBendingMomentX(int loadCase) const
{
    if (loadCase > 0) return GetMaxMomentXForLoadCase(loadCase);
    return OverAllLoadCases(*this, [this](int i) { return GetMaxMomentXForLoadCase(i); });
}

double CConfig::GetMaxBendingMomentY(int loadCase) const
{
    if (loadCase > 0) return GetMaxMomentYForLoadCase(loadCase);
    return OverAllLoadCases(*this, [this](int i) { return GetMaxMomentYForLoadCase(i); });
}

double CConfig::GetMaxAxialRatioForLoadCase(int loadCase, int mode) const
{
    double most = 0.0;
    for (const auto& member : Members) {
        const MemberForce* f = MemberForceAt(member.get(), loadCase);
        const CCapacity* capacity = CapacityOf(member.get());
        // The force test comes first for a reason: a record exists only for a member that is not
        // null, which IsDummy relies on.
        if (!f || !capacity || IsDummy(member.get())) continue;
        const double P = f->Axial;
        double ratio = 0.0;
        // The sign of the force picks the capacity, and a mode for the other sign leaves the ratio
        // at 0. A zero force takes the compression branch, where its ratio is 0 as well.
        if (P > 0.0) {
            if (mode != 1 && capacity->TensionCapacity != 0.0) ratio = std::fabs(P / capacity->TensionCapacity);
        } else if (mode != 0 && capacity->CompressionCapacity != 0.0) {
            ratio = std::fabs(P / capacity->CompressionCapacity);
        }
        most = std::max(most, ratio);
    }
    return most;
}

double CConfig::GetMaxConnectionRatioForLoadCase(int loadCase, int mode) const
{
    double most = 0.0;
    for (const auto& member : Members) {
        const MemberForce* f = MemberForceAt(member.get(), loadCase);
        if (!f || !member->MemberGroup) continue;
        const double connection = GetConnectionCapacity(member->MemberGroup);
        if (!(connection > 0.0)) continue;
        // Reads as two tests in one: a tensile force is skipped when only compression is wanted,
        // any other force when only tension is wanted.
        if (f->Axial > 0.0 ? mode == 1 : mode == 0) continue;
        most = std::max(most, std::fabs(f->Axial) / connection);
    }
    return most;
}

double CConfig::GetMaxRuptureRatioForLoadCase(int loadCase, int mode) const
{
    if (mode == 1) return 0.0;
    double most = 0.0;
    for (const auto& member : Members) {
        const MemberForce* f = MemberForceAt(member.get(), loadCase);
        if (!f || !member->MemberGroup || !(member->MemberGroup->RuptureCapacity > 0.0) || !(f->Axial > 0.0))
            continue;
        most = std::max(most, f->Axial / member->MemberGroup->RuptureCapacity);
    }
    return most;
}

double CConfig::GetMaxCombinedRatioForLoadCase(int loadCase, int type) const
{
    double most = 0.0;
    for (const auto& member : Members) {
        if (!member || loadCase < 1 || loadCase > LastLoadCase(member.get()) || IsDummy(member.get())) continue;
        // The query overwrites the load case it is given, so it gets a copy made anew for each
        // member; passing loadCase itself would spoil it for the members that follow.
        int i = loadCase;
        const CombinedStressStruct r = GetMemberCombinedStress(member.get(), &i, type);
        double value = 0.0;
        switch (type) {
        case 0: value = r.Tension == 1 ? r.AxialRatio : 0.0; break;
        case 1: value = r.Tension == 0 ? r.AxialRatio : 0.0; break;
        case 2: value = r.AxialRatio; break;
        case 3: value = r.BendingRatioA; break;
        case 4: value = r.BendingRatioB; break;
        case 5: value = RatioSum(r); break;
        default: break;
        }
        most = std::max(most, value);
    }
    return most;
}

double CConfig::GetMaxStressRatio(int loadCase, int mode, bool connections, bool rupture) const
{
    // Runs one kind of check for the case asked for, or over all of the model's cases when
    // loadCase is 0 or less. It is generic because each check below arrives as a different lambda
    // type.
    const auto either = [&](auto perLoadCase) {
        return loadCase > 0 ? perLoadCase(loadCase) : OverAllLoadCases(*this, perLoadCase);
    };
    double most = either([&](int i) { return GetMaxAxialRatioForLoadCase(i, mode); });
    // The checks are independent, and the member or case that governs may differ between them. An
    // axial ratio of 0.7 and a connection ratio of 0.9 give 0.9 with connections and 0.7 without.
    if (connections) most = std::max(most, either([&](int i) { return GetMaxConnectionRatioForLoadCase(i, mode); }));
    if (rupture) most = std::max(most, either([&](int i) { return GetMaxRuptureRatioForLoadCase(i, mode); }));
    return most;
}

double CConfig::GetMaxCombinedStressRatio(int loadCase, int mode, bool connections, bool rupture) const
{
    const auto either = [&](auto perLoadCase) {
        return loadCase > 0 ? perLoadCase(loadCase) : OverAllLoadCases(*this, perLoadCase);
    };
    double most = either([&](int i) { return GetMaxCombinedRatioForLoadCase(i, mode); });
    // The same mode number serves two purposes here: it names the combined quantity above and the
    // sign of the force in this check. Modes 0 and 1 mean tension and compression in both, while 2
    // and above let both signs through.
    if (connections) most = std::max(most, either([&](int i) { return GetMaxConnectionRatioForLoadCase(i, mode); }));
    if (rupture) most = std::max(most, either([&](int i) { return GetMaxRuptureRatioForLoadCase(i, mode); }));
    return most;
}

double CConfig::GetMaxDeflectionRatioForLoadCase(int loadCase, int mode) const
{
    double most = 0.0;
    for (const auto& member : Members)
        if (member) most = std::max(most, GetMemberDeflectionRatioForLoadCase(member.get(), loadCase, mode));
    return most;
}

// Deflection ratios exist only for the one load case of a completed limit analysis, so the method
// first finds that case's position in the model's list. With LoadCase values 3, 5 and 8 and a
// model LC of 5 the position is 2: a request for 0 or 2 is answered, and a request for 5 gives 0.
double CConfig::GetMaxDeflectionRatio(int loadCase, int mode) const
{
    if (!Model || !Model->AnalysisComplete || !Model->Limit) return 0.0;
    int limitCase = 0;
    for (int i = 1; i <= Model->LoadCaseCount(); ++i) {
        const CLoadCase* record = Model->GetLoadCase(static_cast<std::uint16_t>(i));
        if (record && record->LoadCase == Model->LC) {
            limitCase = i;
            break;
        }
    }
    if (limitCase == 0 || (loadCase != 0 && loadCase != limitCase)) return 0.0;
    return GetMaxDeflectionRatioForLoadCase(limitCase, mode);
}

void CConfig::GetMemberStiffnessData(std::vector<MemberStiffnessStruct>& rows) const
{
    // Leaves out the member itself, so an end where nothing else connects sums to 0. The joint's
    // list must be present and hold no null entries; its presence is checked before the calls
    // below.
    const auto sumAt = [](const CJoint* joint, const CMember* member) {
        double sum = 0.0;
        for (const CMember* other : *joint->ConnectedMembers)
            if (other != member && other->MemberGroup) sum += other->MemberGroup->GetStiffnessFactor();
        return sum;
    };
    for (const auto& member : Members) {
        if (!member || !member->MemberGroup || !member->MemberGroup->Section || !member->MemberGroup->IsPrimary())
            continue;
        const CJoint* a = GetJoint(member->JtA);
        const CJoint* b = GetJoint(member->JtB);
        if (!a || !b || !a->ConnectedMembers || !b->ConnectedMembers) continue;
        MemberStiffnessStruct row;
        row.Member = member->Member;
        row.StiffnessFactor = member->MemberGroup->GetStiffnessFactor();
        row.JointA = member->JtA;
        row.SumA = sumAt(a, member.get());
        // The margin of one percent keeps a sum that merely equals the member's own factor from
        // counting as restraint. With a factor of 2.0 the threshold is 2.02, so a sum of 2.5 gives
        // Y and one of 2.01 gives N.
        row.RestrainedA = row.StiffnessFactor != 0.0 && row.SumA > 1.01 * row.StiffnessFactor ? "Y" : "N";
        row.JointB = member->JtB;
        row.SumB = sumAt(b, member.get());
        row.RestrainedB = row.StiffnessFactor != 0.0 && row.SumB > 1.01 * row.StiffnessFactor ? "Y" : "N";
        // Rows are appended in member order and the vector is not emptied first, so a caller that
        // reuses one must clear it.
        rows.push_back(std::move(row));
    }
}
