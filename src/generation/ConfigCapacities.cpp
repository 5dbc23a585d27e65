// The capacities step of a body or configuration: one CCapacity per member
// group that has a section and a steel or aluminium material, computed under
// the model's stress method with the group's bolt (or the model's default bolt).

#include "generation/Capacity.h"
#include "model/Bolt.h"
#include "model/Config.h"
#include "model/Material.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/SectionV9.h"

#include <memory>

namespace {

bool IsSingleAngleSection(const CSectionV9& s)
{
    return s.IsType(SHAPE_WELDED_ANGLE, SHAPE_SINGLE_EQUAL, SHAPE_SINGLE_UNEQUAL, SHAPE_METRIC_SINGLE);
}

} // namespace

void CConfig::CalculateCapacities()
{
    const StressMethodCode stressMethod = Model ? Model->Stress : StressMethodCode::QVR1;
    const double defaultBoltDiameter = Model ? Model->DefaultBoltDiameter : 0.0;
    const double defaultBoltFu = Model ? Model->DefaultBoltFu : 0.0;
    const int defaultThreadKind = Model && Model->DefaultBoltThreadsExcluded ? 2 : 1;

    // The step runs twice over a configuration built from a body with leg
    // extensions: start afresh so that each group ends with one capacity.
    for (int i = 1; i <= MemberGroups.Count(); ++i)
        if (CMemberGroup* group = MemberGroups.Get(i)) group->Capacity = nullptr;
    Capacities.Clear();

    for (int i = 1; i <= MemberGroups.Count(); ++i) {
        CMemberGroup* group = MemberGroups.Get(i);
        if (!group || !group->Section || !group->Material) continue;
        if (group->Material->Code != MATERIAL_STEEL && group->Material->Code != MATERIAL_ALUMINIUM) continue;

        if (group->OLeg < 0) {
            group->OLeg = 0;
            if (stressMethod == StressMethodCode::ASCE10 && IsSingleAngleSection(*group->Section))
                group->OLeg = (group->MType == 3 || group->MType == -3) ? 0 : 2;
        }

        auto owned = std::make_unique<CCapacity>();
        CCapacity* capacity = owned.get();
        Capacities.Add(std::move(owned));
        capacity->MemberGroup = group;
        group->Capacity = capacity;

        // A welded group names no bolt: looking one up would hand it the default
        // bolt's diameter and drill holes into a weld.
        if (!IsWeldedGroup(*group) && Model) {
            if (CBolt* bolt = Model->FindBolt(group->Bolt)) {
                group->BoltRecord = bolt;
                group->BoltFu = bolt->Fu;
                group->BoltDiameter = bolt->Diameter;
                group->Threads = bolt->ThreadsExcluded ? 2 : 1;
                if (group->Rupture[2] == 0.0) group->Rupture[2] = bolt->EndDistance;
                if (group->Rupture[3] == 0.0) group->Rupture[3] = bolt->EdgeDistance;
                if (group->Rupture[4] == 0.0) group->Rupture[4] = bolt->Spacing;
            }
        }

        capacity->CalculateTension(stressMethod, defaultBoltDiameter);
        capacity->Calculate(stressMethod);
        capacity->CalculateBending(stressMethod);
        CalculateConnectionCapacity(group, defaultBoltFu, defaultThreadKind);
    }
}
