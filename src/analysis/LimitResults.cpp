#include "analysis/LimitResults.h"

#include "generation/Capacity.h"
#include "model/Body.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/LimitCurves.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Random.h"
#include "model/ReferenceData.h"
#include "model/SectionV9.h"

#include <algorithm>
#include <cmath>

CVASummary SummarizeCVARuns(const std::vector<std::unique_ptr<CVACLFInfo>>& runs)
{
    CVASummary s;
    std::vector<double> values;
    for (const auto& run : runs) {
        if (!run) continue;
        ++s.Runs;
        if (!run->Error.empty()) {
            ++s.Failed;
            continue;
        }
        values.push_back(run->IncrementedLoadFactor);
    }
    if (values.empty()) return s;
    double sum = 0.0;
    for (double v : values) sum += v;
    s.Mean = sum / static_cast<double>(values.size());
    double squares = 0.0;
    for (double v : values) squares += (v - s.Mean) * (v - s.Mean);
    s.StdDev = values.size() > 1 ? std::sqrt(squares / static_cast<double>(values.size() - 1)) : 0.0;
    s.Min = *std::min_element(values.begin(), values.end());
    s.Max = *std::max_element(values.begin(), values.end());
    return s;
}
