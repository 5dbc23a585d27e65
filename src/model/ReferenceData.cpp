/*
 * Keeps one program-wide set of catalogues and hands out pointers into it. Each getter goes
 * through a lazy loader that attempts the full load once, while the start-up functions load the
 * set whole or step by step. Both routes share one mutex and two flags, one for an attempt made
 * and one for success. The mutex is not recursive, so nothing a load step calls may use the
 * getters.
 */
#include "model/ReferenceData.h"

#include "model/LegPatternData.h"
#include "model/LimitCurves.h"
#include "model/Random.h"
#include "model/Resources.h"
#include "model/SectionDataV9.h"
#include "model/Services.h"
#include "model/TextFiles.h"

#include <mutex>

// The tables exist before any loading, so the getters return non-null pointers even after a failed
// load.
CReferenceData::CReferenceData()
    : sections(std::make_unique<CSectionDataV9>()), limitCurves(std::make_unique<CLimitCurves>()),
      legPatterns(std::make_unique<CLegPatternData>())
{
}

// Defaulted here because unique_ptr needs the complete catalogue types to delete them, and the
// header only forward-declares them.
CReferenceData::~CReferenceData() = default;

bool CReferenceData::Load()
{
    // Stops at the first failure, so one attempt shows at most one message and leaves later
    // catalogues unread.
    return LoadSections() && LoadLimitCurves() && LoadCva() && LoadLegPatterns();
}

bool CReferenceData::LoadSections()
{
    if (sections->LoadSectionDatabase()) return true;
    ShowMessage("Failed to load section database. Reinstall Quarb to correct.");
    return false;
}

bool CReferenceData::LoadLimitCurves()
{
    if (limitCurves->Load()) return true;
    ShowMessage("Failed to load Limit data. Reinstall Quarb to correct.");
    return false;
}

bool CReferenceData::LoadCva()
{
    StringList raw;
    if (LoadResourceLines(IDR_CVA_RANDOM_DATA, raw) && LoadCVARandomData(raw, cvaLines)) return true;
    ShowMessage("Failed to load CVA data. Reinstall Quarb to correct.");
    return false;
}

bool CReferenceData::LoadLegPatterns()
{
    if (legPatterns->LoadLegPatternData()) return true;
    ShowMessage("Failed to load leg pattern data. Reinstall Quarb to correct.");
    return false;
}

namespace {

// The program's catalogues live for the whole run: models, CRandom objects and
// workers keep pointers into them.
CReferenceData& Program()
{
    static CReferenceData data;
    return data;
}

std::mutex g_loadMutex;
bool g_loaded = false;
bool g_tried = false;

// Reads the catalogues on first use, so a tool or test that never ran the
// start-up steps still sees them.
CReferenceData& Loaded()
{
    std::lock_guard lock(g_loadMutex);
    // Tests the attempt, not the success: after a failure the getters don't reload or repeat the
    // message on every call.
    if (!g_tried) {
        g_tried = true;
        g_loaded = Program().Load();
    }
    return Program();
}

} // namespace

bool LoadReferenceData()
{
    std::lock_guard lock(g_loadMutex);
    // Tests success instead, so an explicit call retries after a failure.
    if (!g_loaded) {
        g_tried = true;
        g_loaded = Program().Load();
    }
    return g_loaded;
}

bool LoadReferenceCatalogue(ReferenceCatalogue catalogue)
{
    std::lock_guard lock(g_loadMutex);
    if (g_loaded) return true;
    // Started by the steps: the lazy load never runs beside them.
    g_tried = true;
    CReferenceData& data = Program();
    switch (catalogue) {
    case ReferenceCatalogue::Sections: return data.LoadSections();
    case ReferenceCatalogue::LimitCurves: return data.LoadLimitCurves();
    case ReferenceCatalogue::CvaData: return data.LoadCva();
    // Only this step sets g_loaded, so it has to come last.
    case ReferenceCatalogue::LegPatterns: return g_loaded = data.LoadLegPatterns();
    }
    return false;
}

bool IsSectionDatabaseLoaded()
{
    Loaded();
    return g_loaded;
}

CSectionDataV9* GetSectionDatabase() { return Loaded().sections.get(); }

CSectionV9* FindDatabaseSection(const std::string& description)
{
    return GetSectionDatabase()->FindByDescription(description);
}

CSectionV9* FindDatabaseSectionByID(int id) { return GetSectionDatabase()->FindById(id); }

CLimitCurves* GetLimitCurves() { return Loaded().limitCurves.get(); }

const StringList& GetCVALines() { return Loaded().cvaLines; }

CLegPatternData* GetLegPatternData() { return Loaded().legPatterns.get(); }
