/*
 * Derives design values for a member group from its section, material and members, which
 * generation must have resolved beforehand. Most queries compute afresh and fall back to 0 or an
 * empty text when something is missing. The limit curve is different: SetLimitCurve stores it
 * once, and GetScaledLimitCurve scales it on demand and keeps the result until
 * ClearScaledLimitCurve.
 */
#include "model/MemberGroup.h"

#include "model/Common.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/SectionV9.h"

#include <algorithm>

bool CMemberGroup::IsPrimary() const
{
    switch (MType) {
    case 5:
    case -5:
    case 9:
    case 10:
    case 11:
        return false;
    // A type code not listed above counts as primary.
    default:
        return true;
    }
}

double CMemberGroup::GetWindWidth() const
{
    if (Section == nullptr) return 0.0;
    if (!WindWidthGiven) return Section->WindWidth;
    // A given negative width asks for one taken from the legs: for legs 5 and 3, shape type 6
    // gives 3 and type 8 gives 5.
    if (WindWidth >= 0.0) return WindWidth;
    switch (Section->ShapeType) {
    case 6:
    case 9:
        return std::min(Section->Leg1, Section->Leg2);
    case 7:
        return Section->Leg1;
    case 8:
        return std::max(Section->Leg1, Section->Leg2);
    default:
        return Section->WindWidth;
    }
}

double CMemberGroup::GetStiffnessFactor() const
{
    if (BoltCount == 1) return 0.0;
    if (Section == nullptr || !Members || Members->empty()) return 0.0;
    const CMember* first = Members->front();
    if (first == nullptr || !(first->Length > 0.0)) return 0.0;
    // The first member stands for the whole group. Feet become inches, so Ix 3.6 and a length of
    // 10 give 3.6 / 120 = 0.03.
    return Section->Ix / (first->Length * 12.0);
}

std::string CMemberGroup::GetSectionName() const
{
    return Section != nullptr ? Section->Description : std::string();
}

void CMemberGroup::SetLimitCurve(const std::vector<LimitCurvePoint>& points)
{
    if (LimitCurvePoints) return;
    LimitCurvePoints.Ensure() = points;
}

const std::vector<LimitCurvePoint>* CMemberGroup::GetScaledLimitCurve(double compressionCapacity,
                                                                      double tensionCapacity)
{
    if (!LimitCurvePoints) return nullptr;
    // The capacities passed to later calls are ignored while a scaled curve exists.
    if (ScaledLimitCurve) return ScaledLimitCurve.get();

    const CMember* first = (Members && !Members->empty()) ? Members->front() : nullptr;
    // Checked before anything is stored, so a throw leaves no empty curve for the next call to
    // return.
    if (first == nullptr || Section == nullptr || Material == nullptr || !(Section->Area > 0.0) ||
        !(Material->E > 0.0)) {
        throw CQuarbError("Member Group " + MemberGroup +
                          " - the limit curve needs a member, a section with an area and a material with a modulus");
    }
    const double L = first->Length;
    const double A = Section->Area;
    const double E = Material->E;

    // The replacement is kept in the group and survives ClearScaledLimitCurve, so a rebuild uses
    // the same capacity.
    if (LimitCompressionCapacity == 0.0) LimitCompressionCapacity = compressionCapacity;
    if (LimitTensionCapacity == 0.0) LimitTensionCapacity = tensionCapacity;

    auto& scaled = ScaledLimitCurve.Ensure();
    scaled.reserve(LimitCurvePoints->size());
    for (const LimitCurvePoint& p : *LimitCurvePoints) {
        // The sign of the load picks the side; a point at 0 counts as compression.
        const double capacity = p.Load <= 0.0 ? LimitCompressionCapacity : LimitTensionCapacity;
        LimitCurvePoint s;
        s.Index = p.Index;
        s.Load = p.Load * capacity;
        // The elastic length change PL/(AE), scaled so that a displacement of 0.05 equals it.
        // Capacity 29, length 10 feet, area 1 and E 29000 give 0.12 inches there, and 0.24 at 0.1.
        s.Displacement = capacity * (L * 12.0) / A / E * p.Displacement / 0.05;
        scaled.push_back(s);
    }
    return ScaledLimitCurve.get();
}
