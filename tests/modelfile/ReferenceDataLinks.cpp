// Catalogue accessors that the application layer provides and no core file
// defines yet: these weak stand-ins report that no catalogue is loaded. A
// real definition, once it exists, takes their place.

#include "model/ReferenceData.h"

__attribute__((weak)) CLimitCurves* GetLimitCurves() { return nullptr; }
__attribute__((weak)) CLegPatternData* GetLegPatternData() { return nullptr; }
__attribute__((weak)) const StringList& GetCVALines()
{
    static const StringList none;
    return none;
}
