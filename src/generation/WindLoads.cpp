// Wind loads of a configuration: the panels' forces for every load case with
// a wind method, shared equally by each panel's load joints.

#include "generation/WindCoefficients.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/LoadCase.h"
#include "model/ModelData.h"

#include <cmath>

namespace {

// Forces this small (kips) are noise of the angle conversion, not wind.
constexpr double kSmallestWindForce = 0.0001;

} // namespace

CWindLoadCalcData& CConfig::GetWindLoads()
{
    if (!WindPanelsDone) CalculateWindPanels();
    if (!WindLoadsDone) CalculateWindLoads();
    return WindLoads;
}

void CConfig::CalculateWindLoads()
{
    WindLoads.Clear();
    const int loadCases = Model ? Model->LoadCaseCount() : 0;
    for (int i = 1; i <= loadCases; ++i) {
        const CLoadCase* loadCase = Model->GetLoadCase(static_cast<std::uint16_t>(i));
        if (!loadCase || loadCase->Type < WindTypeQVR || loadCase->Type > WindTypeAsce74ExpD) continue;
        const WindPush push = WindLoadDirection(loadCase->Angle);
        const double v = loadCase->Vel;
        const bool qvr = loadCase->Type == WindTypeQVR;
        // QVR raises the diagonal-ish winds at 30 and 60 degrees off an axis.
        const double diagonal =
            std::fmod(loadCase->Angle, 30.0) == 0.0 && std::fmod(loadCase->Angle, 90.0) != 0.0 ? 1.125 : 1.0;

        for (const auto& panel : WindPanelData.GetPanels()) {
            const double area = qvr ? panel->QVRWindArea : panel->TotalWindArea;
            const auto n = static_cast<double>(panel->LoadJoints.size());
            if (area == 0.0 || panel->LoadJoints.empty()) continue;
            const bool longitudinal = panel->Longitudinal != 0;
            const double trig = longitudinal ? push.Longitudinal : push.Transverse;
            const double force =
                qvr ? v * v * Model->ADF * Model->Shape * diagonal * area / n * trig * panel->GetKz(i) / 1000.0
                    : Model->ADF * panel->GetKz(i) * v * v * panel->GetGustFactor(i) * trig *
                          panel->GetForceCoefficient(i) * area / n / 1000.0;
            if (!(std::fabs(force) > kSmallestWindForce)) continue;
            for (const CJoint* joint : panel->LoadJoints)
                WindLoads.AddLoad(i, joint->Joint, longitudinal ? 0.0 : force, longitudinal ? force : 0.0);
        }
    }
    WindLoadsDone = 1;
}
