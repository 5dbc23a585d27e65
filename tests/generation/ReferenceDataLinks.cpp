// The application's catalogue accessors are provided by the application layer;
// until a build of it is linked here, these weak stand-ins report that no
// catalogue is loaded (the model then resolves only its own sections).

#include "model/Common.h"
#include "model/ReferenceData.h"

__attribute__((weak)) CSectionDataV9* GetSectionDatabase() { return nullptr; }
__attribute__((weak)) CSectionV9* FindDatabaseSection(const std::string&) { return nullptr; }
__attribute__((weak)) CSectionV9* FindDatabaseSectionByID(int) { return nullptr; }
__attribute__((weak)) CLimitCurves* GetLimitCurves() { return nullptr; }
__attribute__((weak)) const StringList& GetCVALines()
{
    static const StringList none;
    return none;
}
__attribute__((weak)) CLegPatternData* GetLegPatternData() { return nullptr; }
