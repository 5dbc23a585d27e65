/*
 * Answers geometric and strength questions about a member from its direction cosines, length,
 * releases and group. Generation must have filled these first. The worker load checks, whether
 * asked of a member or with loose values, all end in BendingRatio, which works in kips and inches;
 * the functions before it convert feet and pounds per foot and settle the point load.
 */
#include "model/Member.h"

#include "model/Common.h"
#include "model/Material.h"
#include "model/MemberGroup.h"
#include "model/RecordPool.h"
#include "model/SectionV9.h"
#include "model/VectorGeometry.h"

#include <algorithm>
#include <cmath>

bool CMember::IsAlongYAxis() const
{
    // Measures the part of the unit vector lying off the Y axis, so either direction along Y
    // passes.
    return std::sqrt(Cx * Cx + Cz * Cz) <= 1e-5;
}

bool CMember::IsFrameMember() const
{
    // A member without a group is judged by its releases alone.
    if (MemberGroup != nullptr && !MemberGroup->IsPrimary()) return false;
    // One unreleased axis at either end is enough to make a frame member.
    const bool allReleased =
        RelA[0] && RelA[1] && RelA[2] && RelB[0] && RelB[1] && RelB[2];
    return !allReleased;
}

double CMember::GetAngleTo(const CMember* other) const
{
    if (other == nullptr) return 0.0;
    // Rounding can push the product of two unit vectors just past 1, where acos would return NaN.
    const double d1 = std::clamp(Cx * other->Cx + Cy * other->Cy + Cz * other->Cz, -1.0, 1.0);
    const double d2 = std::clamp(-Cx * other->Cx - Cy * other->Cy - Cz * other->Cz, -1.0, 1.0);
    // The second angle is that to the reversed member, so end order does not matter: a product of
    // -0.5 gives 120 and 60 degrees, and 60 is returned.
    return std::min(std::acos(d1), std::acos(d2)) * 57.2957795132;
}

double CMember::GetOutOfPlaneSine(const CMember* second, const CMember* third) const
{
    if (second == nullptr || third == nullptr) return kMissingValue;
    // The leading :: picks the free function; without it the name would find this method.
    return ::GetOutOfPlaneSine(dblPoint3D{Cx, Cy, Cz}, dblPoint3D{second->Cx, second->Cy, second->Cz},
                               dblPoint3D{third->Cx, third->Cy, third->Cz});
}

namespace {

// The stress ratio of a simply supported beam of span L (inches) under a
// uniform load w (kips per inch) and a mid-span point load P (pounds). The
// caller has checked the section and material.
double BendingRatio(double L, double w, const CSectionV9& section, const CMaterial& material, double P,
                    double safetyFactor)
{
    const double S = std::min(section.Sx, section.Sy);
    // Written as "not above 0" so that a NaN is caught as well.
    if (!(S > 0.0) || !(material.Fy > 0.0) || !(safetyFactor > 0.0)) return kWorkerLoadRatioUnknown;
    // Moment wL²/8 + PL/4, over the weaker modulus and the allowable stress. With L 120, w 0.001
    // and P 250 the moment is 1.8 + 7.5 = 9.3 kip-inches; S 1, Fy 36 and a factor of 1 give about
    // 0.26.
    return (w * (L * L) / 8.0 + P / 1000.0 / 4.0 * L) / S / (material.Fy / safetyFactor);
}

}  // namespace

double CMember::GetWorkerLoadRatio(double workerLoad, double safetyFactor) const
{
    if (MemberGroup == nullptr || MemberGroup->Section == nullptr || MemberGroup->Material == nullptr)
        return kWorkerLoadRatioUnknown;
    return GetWorkerLoadRatioWith(*MemberGroup->Section, *MemberGroup->Material, workerLoad, safetyFactor);
}

double CMember::GetWorkerLoadRatioWith(const CSectionV9& section, const CMaterial& material, double workerLoad,
                                       double safetyFactor) const
{
    // Only the horizontal projection bends the member, so a vertical one has span 0 and, with
    // valid section values, ratio 0.
    const double L = Length * std::sqrt(Cx * Cx + Cy * Cy) * 12.0;
    double P = workerLoad;
    // The two members of an X brace share the worker at their crossing.
    if (MemberGroup && (MemberGroup->MType == 2 || MemberGroup->MType == 11)) P /= 2.0;
    // Pounds per foot to kips per inch: 12 becomes 0.001.
    const double w = section.Weight / 12000.0;
    return BendingRatio(L, w, section, material, P, safetyFactor);
}

double CalculateWorkerLoadRatio(double length, double cx, double cy, double W, const CSectionV9* section,
                                const CMaterial* material, double P, double safetyFactor)
{
    // P is used as passed; the halving for crossed members happens only in GetWorkerLoadRatioWith.
    return CalculateBendingRatio(length * std::sqrt(cx * cx + cy * cy) * 12.0, W, section, material, P,
                                 safetyFactor);
}

double CalculateBendingRatio(double L, double W, const CSectionV9* section, const CMaterial* material, double P,
                             double safetyFactor)
{
    if (section == nullptr || material == nullptr) return 0.0;
    // No span carries no moment; W / L would divide by zero.
    if (!(L > 0.0)) return 0.0;
    // W is the total weight, and must be in kips for the moment to agree with the stress units.
    return BendingRatio(L, W / L, *section, *material, P, safetyFactor);
}

void* CMember::operator new(std::size_t bytes) { return PooledNew<CMember>(bytes); }

void CMember::operator delete(void* p, std::size_t bytes) noexcept { PooledDelete<CMember>(p, bytes); }

void* MemberForce::operator new(std::size_t bytes) { return PooledNew<MemberForce>(bytes); }

void MemberForce::operator delete(void* p, std::size_t bytes) noexcept { PooledDelete<MemberForce>(p, bytes); }
