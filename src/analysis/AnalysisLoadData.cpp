#include "analysis/Analysis.h"

#include "generation/DeadLoadData.h"
#include "generation/SeismicLoadData.h"
#include "generation/WindLoadCalcData.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/LoadCase.h"
#include "model/ModelData.h"

// The configuration's computed load data join the load matrix: directional dead
// loads in their own load case, dead loads (times the load case's DLF when it
// gives one) in every load case, wind loads of each load case.
void CAnalysis::AddConfigurationLoadData(int first, int last)
{
    for (const CSeismicLoad& e : Config->GetSeismicLoads().GetEntries()) {
        if (e.LoadCase < first || e.LoadCase > last) continue;
        if (static_cast<std::size_t>(e.LoadCase) >= AppliedLoads.size()) continue;
        AddLoad(e.Joint, e.LoadCase, e.FX, e.FY, e.FZ, 0, 0, 0, false);
    }
    for (const CDeadLoad& e : Config->GetDeadLoads().GetEntries()) {
        if (e.Weight == 0.0 || !Config->GetJoint(e.Joint)) continue;
        for (int k = first; k <= last; ++k) {
            const CLoadCase* loadCase = Model->GetLoadCase(static_cast<std::uint16_t>(k));
            if (!loadCase) continue;
            const double w = loadCase->DLF != kMissingValue ? e.Weight * loadCase->DLF : e.Weight;
            AddLoad(e.Joint, k, 0.0, 0.0, -w, 0, 0, 0, false);
        }
    }
    CWindLoadCalcData& wind = Config->GetWindLoads();
    for (int j = first; j <= last; ++j) {
        const std::vector<CWindLoadCalc>* loads = wind.GetLoadCaseLoads(j);
        if (!loads) continue;
        for (const CWindLoadCalc& e : *loads) {
            if (!Config->GetJoint(e.Joint)) continue;
            AddLoad(e.Joint, j, e.Longitudinal, e.Transverse, 0.0, 0, 0, 0, false);
        }
    }
}
