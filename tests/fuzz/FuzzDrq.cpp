// A .drq document: load, data check, and the calculation of every tower type
// into a copy of a model file. A run that reports success must leave a model
// that passes the model's input check; a failed run must leave it byte for byte.
#include "FuzzSupport.h"

#include "wireload/CalculationRun.h"
#include "wireload/DRQConfiguration.h"
#include "wireload/DRQDoc.h"
#include "wireload/DRQView.h"

namespace {

class QuietSink : public ICalculationRunSink {
public:
    void AddProgressLine(const std::string&) override {}
    void ShowCalculationErrors(const StringList&) override {}
};

std::string ReadAll(const std::string& path) { return ReadBytes(path); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024) return 0;
    fuzz::ReadReferenceDataOnce();
    static const std::string tower = ReadAll(std::string(QUARB_FIXTURES_DIR) + "/drq/tower.quarb");
    ScopedFakeServices services;
    const std::string drq = fuzz::WriteInput(data, size, "lines.drq");
    CDRQDoc document;
    if (!document.OnOpenDocument(drq)) return 0;
    CDRQView view(document);
    view.RunDataChecker();

    // Every tower type writes into the model copy beside the document, never
    // into a path that the input names.
    const std::string model = fuzz::PathOf("tower.quarb");
    CTextGrid& definitions = document.StructureDefinitionGrid;
    for (int r = 1; r < definitions.GetRowCount(); ++r)
        if (!definitions.GetCellText(r, 0).empty()) definitions.SetCellText(r, 21, "tower.quarb");
    QuietSink sink;
    for (const std::string& type : view.GetTowerTypes()) {
        CalculationRunRequest request;
        request.TowerType = type;
        for (const int row : view.GetStructuresOfType(type))
            if (!Trim(document.StructureListGrid.GetCellText(row, 1)).empty()) request.SelectedRows.push_back(row);
        if (request.SelectedRows.empty()) continue;
        request.ListingPath = fuzz::PathOf("DRQ.LoadData");
        {
            std::ofstream out(model, std::ios::binary | std::ios::trunc);
            out << tower;
        }
        CCalculationRun run(view, GetDRQConfiguration(), sink);
        const bool written = run.Run(request);
        const std::string after = ReadAll(model);
        if (!written) {
            if (after != tower) fuzz::Finding("a failed calculation of tower type " + type + " changed the model");
            continue;
        }
        CFileCheck check(model);
        check.Run();
        if (check.ErrorFlag()) {
            std::string errors;
            for (const std::string& line : check.ErrorList()) errors += line + "\n";
            fuzz::Finding("the model written for tower type " + type + " fails the input check:\n" + errors);
        }
    }
    return 0;
}
