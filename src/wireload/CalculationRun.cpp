/*
 * Turns a set of chosen structure rows into load lines and writes them to one result, a model file
 * or a listing. Both Run, on the caller's thread, and Start, on a worker with copied tables, go
 * through RunOn, which turns exceptions into reports, and RunStructures, which gathers everything
 * in memory and writes only at the end. What should be opened afterwards is parked under a mutex
 * until OpenWrittenResult takes it on the window thread. The free functions keep a per-process
 * temporary folder for listings, guarded by a mutex of its own.
 */
#include "wireload/CalculationRun.h"

#include "model/NumberText.h"
#include "model/Services.h"
#include "model/TextFiles.h"
#include "wireload/ModelFileUpdate.h"
#include "wireload/WireCalculations.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace {
const char* const kUnexpectedError =
    "An unexpected error occured while running the load calculator. No specific information is available.";
}

// Only references are kept, so the view, the configuration and the sink must outlive this object.
CCalculationRun::CCalculationRun(const CDRQView& view, const CDRQConfiguration& configuration,
                                 ICalculationRunSink& sink)
    : View(view), Configuration(configuration), Sink(sink)
{
}

// The worker's lambda uses this object's members, so it must have ended before they are destroyed.
CCalculationRun::~CCalculationRun() { StopAndWait(); }

namespace {

// Guards ListingFolder, which every listing function below reads or changes.
std::mutex ListingFolderMutex;
std::string ListingFolder;

} // namespace

std::string CalculationListingFolder()
{
    std::lock_guard lock(ListingFolderMutex);
    return ListingFolder;
}

// Creates the folders but not the file itself. A result might be
// /tmp/drq-a1B2c3/listing-d4E5f6/DRQ.LoadData, where mkdtemp has replaced each XXXXXX in place
// with characters that make a new, unique folder.
std::string NewCalculationListingPath()
{
    std::lock_guard lock(ListingFolderMutex);
    std::error_code ec;
    // The folder is checked again on each call, so one that was deleted while the program runs is
    // replaced by a new one.
    if (ListingFolder.empty() || !std::filesystem::is_directory(ListingFolder, ec)) {
        const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        if (ec) return {};
        std::string pattern = (temp / "drq-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return {};
        ListingFolder = pattern;
    }
    std::string pattern = (std::filesystem::path(ListingFolder) / "listing-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return (std::filesystem::path(pattern) / "DRQ.LoadData").string();
}

void RemoveCalculationListing(const std::string& path)
{
    std::lock_guard lock(ListingFolderMutex);
    if (ListingFolder.empty() || path.empty()) return;
    // Only a listing folder of this program's own.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // For /tmp/drq-a1B2c3/listing-d4E5f6/DRQ.LoadData the folder to remove is listing-d4E5f6, and
    // its parent must equal ListingFolder. A listing the user saved elsewhere fails this test, so
    // its folder, with whatever else is in it, is left alone.
    if (folder.parent_path() != std::filesystem::path(ListingFolder)) return;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void RemoveCalculationListings()
{
    std::lock_guard lock(ListingFolderMutex);
    if (ListingFolder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(ListingFolder, ec);
    // With the name cleared, a later NewCalculationListingPath starts a new folder.
    ListingFolder.clear();
}

bool CCalculationRun::Start(const CalculationRunRequest& request)
{
    StopAndWait();
    // A stop that another caller still waits for leaves the earlier run going:
    // its copy of the tables must stay, and no second run may start.
    if (Worker.IsStopping() || Worker.IsRunning()) {
        ShowMessage("Error - the calculation could not be started (a stop is still in progress). Nothing was "
                    "written.");
        return false;
    }
    Success = false;
    // Drops a result of an earlier run that was never opened, so that OpenWrittenResult can't
    // start it in place of this run's.
    SetPendingOpen(std::nullopt);
    // The worker never reads the live tables: the windows may change them
    // (or load another file) while it runs.
    SnapshotView.reset();
    // The old view was built over the old document, so it goes first, and the new document must
    // exist before its view.
    SnapshotDocument = std::make_unique<CDRQDoc>(View.GetDocument());
    SnapshotView = std::make_unique<CDRQView>(*SnapshotDocument);
    std::string why = "a stop is still in progress";
    try {
        // The request is captured by value because the caller's may be gone while the worker still
        // runs.
        if (Worker.Start([this, request](std::stop_token stop) {
                // Success is stored before RunEnded, so a sink that asks Succeeded from there gets
                // this run's outcome.
                Success = RunOn(*SnapshotView, request, stop);
                Sink.RunEnded(Success.load());
            }))
            return true;
    } catch (const std::exception& e) {
        why = e.what();
    }
    // No run: the user must not wait for one that never comes.
    ShowMessage("Error - the calculation could not be started (%.200s). Nothing was written.", why.c_str());
    Sink.RunEnded(false);
    return false;
}

void CCalculationRun::StopAndWait(const std::function<void()>& whileWaiting) { Worker.Stop(whileWaiting); }

bool CCalculationRun::Run(const CalculationRunRequest& request, std::stop_token stop)
{
    SetPendingOpen(std::nullopt);
    const bool wrote = RunOn(View, request, stop);
    if (wrote) OpenWrittenResult();
    return wrote;
}

// The run's thread parks the result here while the window thread may be taking one, hence the
// lock.
void CCalculationRun::SetPendingOpen(std::optional<PendingOpen> open)
{
    std::lock_guard lock(PendingMutex);
    Pending = std::move(open);
}

bool CCalculationRun::OpenWrittenResult()
{
    std::optional<PendingOpen> open;
    {
        std::lock_guard lock(PendingMutex);
        // The swap empties Pending in the same locked step, so one result is started at most once.
        // The programs are started after the lock is released.
        open.swap(Pending);
    }
    if (!open) return false;
    if (!open->listing) {
        // A model file falls back to the default program when the named one is empty or fails to
        // start. A listing, below, uses the default program only when no viewer is named.
        const bool started = !open->program.empty() && Shell().StartProgram({open->program, open->path});
        if (started || Shell().OpenWithDefaultProgram(open->path)) return true;
        ShowMessage("Error - ShellExecute failed. Check for valid structure file name and verify that the "
                    "proper file associations to to QUARB have been made.");
        return false;
    }
    const bool started =
        open->program.empty() ? Shell().OpenWithDefaultProgram(open->path) : Shell().StartProgram({open->program, open->path});
    if (!started) ShowMessage("Error - the viewer could not be started for %s.", open->path.c_str());
    return started;
}

// Exceptions end here as a message or progress line and a false result, so a worker run still
// reaches its RunEnded call.
bool CCalculationRun::RunOn(const CDRQView& view, const CalculationRunRequest& request, std::stop_token stop)
{
    try {
        return RunStructures(view, request, stop);
    } catch (const CQuarbError& e) {
        Sink.AddProgressLine(Format("Error %s", e.what()));
        Sink.AddProgressLine("Calculations failed - error detected.");
    } catch (const std::exception& e) {
        ShowMessage("Error - %.255s", e.what());
    } catch (...) {
        ShowMessage("%s", kUnexpectedError);
    }
    return false;
}

bool CCalculationRun::RunStructures(const CDRQView& view, const CalculationRunRequest& request,
                                    std::stop_token stop)
{
    CWireCalculations calculations(view, Configuration);
    calculations.ShowErrors = [this](const StringList& errors) { Sink.ShowCalculationErrors(errors); };

    Sink.AddProgressLine("Calculating");
    StringList loadCaseLines;
    StringList wireLoadLines;
    StringList listing;
    const int count = static_cast<int>(request.SelectedRows.size());
    int k = 0;
    StructureDefinitionStruct definition;
    // Load-case names of the structures calculated so far, with the Structure
    // List row of each: the model refuses to analyse a load case it holds twice.
    std::map<std::string, int> loadCaseRows;
    for (const int row : request.SelectedRows) {
        if (stop.stop_requested()) break;
        // One calculations object serves all rows, so these fields are reset for each. TypeSuffix
        // becomes 1 only when the tower type's model path has the extension .quarb.
        ++k;
        Sink.AddProgressLine(Format("%d of %d", k, count));
        calculations.Done = 0;
        calculations.TypeSuffix = 0;
        calculations.Listing.clear();
        StructureRowList rows;
        view.GetStructureRows(rows, row); // a refused cell ends the run here
        definition = StructureDefinitionStruct();
        if (view.GetStructureDefinition(definition, request.TowerType) &&
            GetFileExtension(definition.ModelPath) == ".quarb")
            calculations.TypeSuffix = 1;
        calculations.Calculate(row);
        if (calculations.ErrorFlag) {
            Sink.AddProgressLine("Calculations failed - error detected.");
            // Leaving here discards the lines of the structures already calculated, which exist
            // only in memory so far.
            return false;
        }
        for (const std::string& line : calculations.LoadCaseLines) {
            const std::string name = GetModelLineValue("Load Case", line);
            // emplace keeps the first entry for a name. If row 3 gave a load case and row 7 gives
            // the same name, added is false and first->second is still 3, so the message can name
            // both rows.
            const auto [first, added] = loadCaseRows.emplace(name, row);
            if (added) continue;
            ShowMessage("Error - the load case %s would be written twice: the structures in Structure List rows %d "
                        "and %d have one serial number. Nothing was written.",
                        name.c_str(), first->second, row);
            Sink.AddProgressLine("Calculations failed - error detected.");
            return false;
        }
        // The two modes collect different lines: a display run keeps only the calculation text, so
        // it has no load lines for a model file.
        if (request.DisplayCalculations) {
            listing.insert(listing.end(), calculations.Listing.begin(), calculations.Listing.end());
        } else {
            loadCaseLines.insert(loadCaseLines.end(), calculations.LoadCaseLines.begin(),
                                 calculations.LoadCaseLines.end());
            wireLoadLines.insert(wireLoadLines.end(), calculations.WireLoadLines.begin(),
                                 calculations.WireLoadLines.end());
        }
    }
    // Tested again after the loop because a stop may arrive during the last structure, when the
    // loop ends without seeing it. Past this point a stop request no longer has an effect.
    if (stop.stop_requested()) {
        Sink.AddProgressLine("Calculations stopped");
        return false;
    }

    definition = StructureDefinitionStruct();
    view.GetStructureDefinition(definition, request.TowerType);
    // Comes before the model path is looked at, so a display run leaves the model file untouched
    // even when the tower type names one.
    if (request.DisplayCalculations) {
        Sink.AddProgressLine("Calculations complete");
        return WriteListing(request.ListingPath, listing, request.OpenResult);
    }
    if (!definition.ModelPath.empty()) {
        Sink.AddProgressLine("Calculations complete");
        Sink.AddProgressLine("Condensing loads and creating model");
        const std::string path = view.ResolveModelPath(definition.ModelPath);
        RemovedModelLoads removed;
        if (!UpdateModelFile(path, loadCaseLines, wireLoadLines, definition, &removed)) return false;
        Sink.AddProgressLine(Format("Model file updated: %s", path.c_str()));
        // The model's own load cases and loads go too: the user is told which.
        for (const std::string& line : DescribeRemovedModelLoads(removed)) Sink.AddProgressLine(line);
        if (request.OpenResult) {
            Sink.AddProgressLine("Running model");
            // Parked only after the update succeeded, so a failed update leaves nothing to open.
            SetPendingOpen(PendingOpen{false, path, request.ModelProgram});
        }
        return true;
    }
    Sink.AddProgressLine("Calculations complete");
    // The listing holds the load cases, one blank line, then the wire loads: 2 and 3 lines make a
    // file of 6.
    StringList lines = loadCaseLines;
    lines.emplace_back();
    lines.insert(lines.end(), wireLoadLines.begin(), wireLoadLines.end());
    return WriteListing(request.ListingPath, lines, request.OpenResult);
}

// The return value tells only whether the file was written. A viewer that later fails to start
// doesn't change it.
bool CCalculationRun::WriteListing(const std::string& path, const StringList& lines, bool open)
{
    if (path.empty()) {
        ShowMessage("Error - no file was chosen for the load listing.");
        return false;
    }
    try {
        WriteTextFile(path, lines);
    } catch (const CQuarbError& e) {
        ShowMessage("Error - the load listing could not be written. %s", e.what());
        return false;
    }
    if (open) SetPendingOpen(PendingOpen{true, path, Profile().GetString(kDrqSettingsSection, kDrqViewerEntry, "")});
    return true;
}
