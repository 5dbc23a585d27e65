// The application's one section database (declared in ReferenceData.h).
//
// It is read from the embedded catalogue the first time anyone asks for it;
// the function-local static makes that first read thread-safe, and nothing
// changes the table afterwards, so borrowed section pointers stay valid for
// the life of the program.

#include "model/ReferenceData.h"
#include "model/SectionDataV9.h"

namespace {

struct SectionDatabaseHolder {
    CSectionDataV9 table;
    bool loaded = false;
    SectionDatabaseHolder() { loaded = table.LoadSectionDatabase(); }
};

SectionDatabaseHolder& Holder()
{
    static SectionDatabaseHolder holder;
    return holder;
}

}  // namespace

CSectionDataV9* GetSectionDatabase() { return &Holder().table; }

bool IsSectionDatabaseLoaded() { return Holder().loaded; }

CSectionV9* FindDatabaseSection(const std::string& description)
{
    return Holder().table.FindByDescription(description);
}

CSectionV9* FindDatabaseSectionByID(int id) { return Holder().table.FindById(id); }
