// Reorder Model on a model that passes the input check and the model checker:
// a run that completes gives a file that opens without input errors and holds,
// in every configuration, the same joints (within 1/8 inch) and members.
#include "FuzzSupport.h"

#include "app/ModelDocument.h"
#include "modeltools/ReorderModelCommand.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "modelfile/CheckModelFile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 32 * 1024) return 0;
    fuzz::ReadReferenceDataOnce();
    ScopedFakeServices services;
    const std::string path = fuzz::WriteInput(data, size, "model.quarb");
    CModelData original;
    CModelFile originalFile(&original);
    if (!fuzz::LoadCheckedModel(path, original, originalFile)) return 0;

    // The document opens the input a second time, so that original stays untouched as the baseline
    // for the comparison.
    CModelDocument doc;
    ModelFileCheckResult check;
    if (!doc.Open(path, check) || !check.passed) return 0;
    // The callback stands in for the user and starts the reorder at once. A false result means
    // there is no reordered model to compare, and the input ends here.
    if (!ReorderModelCommand(doc, [](CReorderModelDialogModel& dialog) { return dialog.Reorder(); })) return 0;
    const std::string saved = fuzz::PathOf("reordered.quarb");
    if (!doc.Save(saved)) fuzz::Finding("the reordered model could not be saved");
    if (!CheckModelFile(saved).passed) fuzz::Finding("the reordered model fails the input check");
    CModelData after;
    CModelFile afterFile(&after);
    if (!afterFile.LoadFile(saved)) fuzz::Finding("the reordered model does not open");

    if (original.ComponentConfigurationCount() != after.ComponentConfigurationCount())
        fuzz::Finding("the reorder changed the number of configurations");
    for (int n = 1; n <= original.ComponentConfigurationCount(); ++n) {
        CConfig* c0 = original.GetComponentConfigurationConfig(n);
        CConfig* c1 = after.GetComponentConfigurationConfig(n);
        if (!c0 || !c1) {
            if ((c0 == nullptr) != (c1 == nullptr)) fuzz::Finding("a configuration appeared or vanished");
            continue;
        }
        // Equal counts are needed first: the joint loop walks only the original's joints and would
        // not notice an extra one in the reordered model.
        if (c0->JointCount() != c1->JointCount() || c0->MemberCount() != c1->MemberCount())
            fuzz::Finding(Format("configuration %d: the reorder changed the joint or member count", n));
        // Original joint label to the label found at the same place after the reorder, which may
        // renumber joints.
        std::map<int, int> labels;
        for (const auto& joint : c0->Joints) {
            const CJoint* match = c1->FindJointAt(joint->X, joint->Y, joint->Z);
            // Written so that a coordinate that is no number fails.
            if (!match || !(std::hypot(match->X - joint->X, match->Y - joint->Y, match->Z - joint->Z) * 12.0 < 0.125))
                fuzz::Finding(Format("configuration %d: joint %d moved in the reorder", n, joint->Joint));
            labels[joint->Joint] = match->Joint;
        }
        // Each member becomes its name and two end labels, smaller first, so swapped ends compare
        // equal. With 10 now 7 and 24 now 3, a member from 10 to 24 is held as 3, 7.
        std::vector<std::tuple<std::string, int, int>> m0, m1;
        for (const auto& m : c0->Members) {
            // An end whose label is not in the map keeps it negated, which sets it apart from
            // translated labels. The count test also stops the map from inserting a 0 for it.
            const int a = labels.count(m->JtA) ? labels[m->JtA] : -m->JtA;
            const int b = labels.count(m->JtB) ? labels[m->JtB] : -m->JtB;
            m0.emplace_back(m->Member, std::min(a, b), std::max(a, b));
        }
        for (const auto& m : c1->Members) m1.emplace_back(m->Member, std::min<int>(m->JtA, m->JtB), std::max<int>(m->JtA, m->JtB));
        // Sorting takes the order of the members out of the comparison, while duplicates still
        // count one by one.
        std::sort(m0.begin(), m0.end());
        std::sort(m1.begin(), m1.end());
        if (m0 != m1) fuzz::Finding(Format("configuration %d: the reorder changed the members", n));
    }
    return 0;
}
