/*
 * Keeps a wind panel's joint labels and per load case values, and measures a panel outline's area
 * in a vertical plane. The panel data owns the panels it creates; callers get a plain pointer to
 * fill.
 */
#include "generation/WindPanelCalc.h"

#include "generation/WindPanelCalcData.h"
#include "model/Joint.h"

#include <algorithm>
#include <cmath>

void CWindPanelCalc::SetAt(std::vector<double>& values, int loadCase, double value)
{
    if (loadCase < 1) return;
    const auto index = static_cast<std::size_t>(loadCase);
    // New slots read as the getters' 1.0 until they are set.
    if (index >= values.size()) values.resize(index + 1, 1.0);
    values[index] = value;
}

void CWindPanelCalc::AddPanelJoint(int label)
{
    // The vector keeps the order and the set answers the lookups, so both must take the same
    // labels.
    if (label <= 0 || label > 65000 || HasPanelJoint(label)) return;
    PanelJoints.push_back(static_cast<unsigned>(label));
    PanelJointSet.insert(static_cast<unsigned>(label));
}

bool CWindPanelCalc::HasPanelJoint(int label) const
{
    return label > 0 && PanelJointSet.contains(static_cast<unsigned>(label));
}

double GetPanelArea(const CJoint* a, const CJoint* b, const CJoint* c, const CJoint* d, bool longitudinal)
{
    if (!a || !b || !c) return 0.0;
    const CJoint* outline[4] = {a, b, c, d};
    const int n = d ? 4 : 3;
    double twice = 0.0;
    // Corners must go round the outline. For (0,0), (10,0), (10,4), (0,4) the terms are 0, 40, 40,
    // 0, so the area is 80 / 2 = 40.
    for (int i = 0; i < n; ++i) {
        const CJoint* p = outline[i];
        const CJoint* q = outline[(i + 1) % n];
        const double pu = longitudinal ? p->Y : p->X;
        const double qu = longitudinal ? q->Y : q->X;
        twice += pu * q->Z - qu * p->Z;
    }
    return std::fabs(twice) / 2.0;
}

CWindPanelCalc* CWindPanelCalcData::AddPanel()
{
    Panels.push_back(std::make_unique<CWindPanelCalc>());
    return Panels.back().get();
}
