// The parts of the catalogue classes that reach the application's own
// catalogues (ReferenceData.h). Kept apart so that the classes themselves build
// and test without the start-up loader.

#include "model/LegPatternData.h"
#include "model/Random.h"
#include "model/ReferenceData.h"

CRandom::CRandom() : source_(&GetCVALines()) {}

int CountLegPatternMembers(int patternType, int bracePoints, const std::string& face)
{
    const CLegPatternData* data = GetLegPatternData();
    return data ? CountLegPatternMembers(*data, patternType, bracePoints, face) : -1;
}

void GetLegPatternMemberLabels(StringList& labels, int patternType, int bracePoints)
{
    labels.clear();
    if (const CLegPatternData* data = GetLegPatternData()) GetLegPatternMemberLabels(*data, labels, patternType, bracePoints);
}
