#pragma once
// The reference catalogues the program carries inside itself, loaded once at
// start-up and read by every model: the section database, the limit curves,
// the CVA random data lines and the leg patterns. (Each material table reads
// its embedded text itself when it is constructed.)
//
// Loaded on the user-interface thread before any model exists; read-only after
// that, so workers may read them without locks.

#include "model/Common.h"

#include <memory>
#include <string>

class CSectionDataV9;
class CSectionV9;
class CLimitCurves;
class CLegPatternData;

CSectionDataV9* GetSectionDatabase();
// The database section with that description (exact match), or null.
CSectionV9* FindDatabaseSection(const std::string& description);
// The database section with that 16-bit section number, or null.
CSectionV9* FindDatabaseSectionByID(int id);
CLimitCurves* GetLimitCurves();
// The lines of the CVA text between its BEGIN and END SECTION lines.
const StringList& GetCVALines();
CLegPatternData* GetLegPatternData();

// The start-up steps that load the catalogues, in order. Each failure shows its
// own message through the message service and returns false. Once the
// catalogues have loaded they are never read again (models keep pointers into
// them); a failed load is tried again on the next call.
bool LoadReferenceData();

// The catalogues one by one, for start-up's status lines, in this order;
// the last one's success makes them loaded. Each failure shows its message.
enum class ReferenceCatalogue { Sections, LimitCurves, CvaData, LegPatterns };
bool LoadReferenceCatalogue(ReferenceCatalogue catalogue);

// One set of the catalogues with the load steps; the program has one, reached
// through the functions above, which load it on first use.
class CReferenceData {
public:
    CReferenceData();
    ~CReferenceData();
    CReferenceData(const CReferenceData&) = delete;
    CReferenceData& operator=(const CReferenceData&) = delete;

    bool Load();
    // The steps of Load, in its order; each failure shows its own message.
    bool LoadSections();
    bool LoadLimitCurves();
    bool LoadCva();
    bool LoadLegPatterns();

    std::unique_ptr<CSectionDataV9> sections;
    std::unique_ptr<CLimitCurves> limitCurves;
    StringList cvaLines;
    std::unique_ptr<CLegPatternData> legPatterns;
};
