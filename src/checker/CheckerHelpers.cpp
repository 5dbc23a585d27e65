/*
 * Answers yes-or-no questions about a load case, a number and the limit curves without changing
 * any of them.
 */
#include "checker/CheckerHelpers.h"

#include "model/LimitCurves.h"
#include "model/LoadCase.h"
#include "model/ReferenceData.h"

#include <cmath>

bool IsWindLoadCase(const CLoadCase& loadCase) { return loadCase.Type != WindTypeNone && loadCase.Vel != 0.0; }

bool HasFraction(double value) { return std::isfinite(value) && value != std::trunc(value); }

bool IsLimitCurveDefined(int curve)
{
    const CLimitCurves* curves = GetLimitCurves();
    if (!curves) return false;
    for (int i = 1; i <= curves->GetPointCount(); ++i) {
        const CurvePoint* point = curves->GetPoint(i);
        if (!point) continue;
        if (point->curve == curve) return true;
        // The first larger number ends the search: with points numbered 1, 3, 2, curve 2 is not
        // found.
        if (point->curve > curve) return false;
    }
    return false;
}
