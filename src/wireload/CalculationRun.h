#pragma once
// A calculation run: the chosen structures of one tower type are calculated one
// after another, and their load-case and wire-load lines go into the tower
// type's model file, or into a listing file when the type names no model file
// or the user asked to see the calculations. Nothing is written unless every
// structure succeeded and the run was not stopped.
//
// Run() works on the calling thread (the command line); Start() runs the same
// on the program's worker (CWorker), which looks at the stop request between
// structures.
// The worker never touches a window and never starts a program: progress lines
// and the error list go to a sink, messages and questions through the
// services, and what is to be opened (the written model in QUARB9, a listing in
// the viewer) waits for OpenWrittenResult on the window thread. Run() opens it
// itself at its end. Run() reads the view it
// was given, which must not change meanwhile; Start() reads a copy of the
// tables. The configuration never changes.

#include "model/Common.h"
#include "model/Worker.h"
#include "wireload/DRQConfiguration.h"
#include "wireload/DRQView.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

// Receives what a run reports. Called on the run's thread.
class ICalculationRunSink {
public:
    virtual ~ICalculationRunSink() = default;
    virtual void AddProgressLine(const std::string& line) = 0;
    // The configuration and naming errors that one structure collected.
    virtual void ShowCalculationErrors(const StringList& errors) = 0;
    // A run started by Start has ended (after its last progress line); whether
    // it wrote its result.
    virtual void RunEnded(bool wrote) { (void)wrote; }
};

struct CalculationRunRequest {
    std::string TowerType;
    std::vector<int> SelectedRows; // Structure List rows of the chosen structures, in order
    bool DisplayCalculations = false;
    // Where a listing goes (the user's choice). Used when the tower type names no
    // model file or when DisplayCalculations is set.
    std::string ListingPath;
    // Open the written model file with its program, or the listing in the viewer.
    bool OpenResult = false;
    // The program that opens a written model file (QUARB9 beside DRQ), given the
    // file as its one argument; empty, or a failed start: the desktop's default
    // program for the file.
    std::string ModelProgram;
};

// "DRQ.LoadData" in a new folder of its own inside the program's temporary
// folder (one "drq-XXXXXX" under the system's temporary folder per process,
// made on first use), so that no other file is ever replaced; empty when the
// folder cannot be made.
std::string NewCalculationListingPath();
// Removes a listing's own folder once nothing needs it (the run wrote nothing,
// or no viewer shows it).
void RemoveCalculationListing(const std::string& path);
// Removes the program's temporary folder with every listing in it: at exit.
void RemoveCalculationListings();
// The program's temporary folder; empty until the first listing path.
std::string CalculationListingFolder();

// The profile entry of the program that shows listings (empty: the desktop's
// default program for the file).
inline constexpr const char* kDrqSettingsSection = "Settings";
inline constexpr const char* kDrqViewerEntry = "Listing Viewer";

class CCalculationRun {
public:
    CCalculationRun(const CDRQView& view, const CDRQConfiguration& configuration, ICalculationRunSink& sink);
    ~CCalculationRun();
    CCalculationRun(const CCalculationRun&) = delete;
    CCalculationRun& operator=(const CCalculationRun&) = delete;

    // The whole run on this thread; true when the model file or the listing was written.
    bool Run(const CalculationRunRequest& request, std::stop_token stop = {});

    // The run on a worker thread, over a copy of the tables taken now (the
    // windows stay free to change theirs). Not re-entrant: a running worker is
    // stopped first. The sink hears RunEnded when it is over. False, after a
    // message, when no worker could be started: a stop that another caller
    // still waits for (the earlier run, and its copy, go on), or no thread
    // (then also RunEnded(false)).
    bool Start(const CalculationRunRequest& request);
    // Asks the worker to stop after the structure in progress; never waits.
    void RequestStop() { Worker.RequestStop(); }
    // Asks the worker to stop after the structure in progress and waits for it
    // in slices, calling whileWaiting after each.
    void StopAndWait(const std::function<void()>& whileWaiting = {});
    bool IsRunning() const { return Worker.IsRunning(); }
    // Whether the last finished run wrote its result.
    bool Succeeded() const { return Success.load(); }
    // Starts what the last run wrote, when the request asked for it: the model
    // file in the model program (else the desktop's default program), a listing
    // in the viewer. Call on the window thread after RunEnded; a second call
    // does nothing. False when nothing was to be opened or it did not start
    // (after a message).
    bool OpenWrittenResult();

private:
    bool RunOn(const CDRQView& view, const CalculationRunRequest& request, std::stop_token stop);
    bool RunStructures(const CDRQView& view, const CalculationRunRequest& request, std::stop_token stop);
    bool WriteListing(const std::string& path, const StringList& lines, bool open);
    // What OpenWrittenResult starts: a model file or a listing, with its program
    // (empty: the desktop's default one).
    struct PendingOpen {
        bool listing = false;
        std::string path;
        std::string program;
    };
    void SetPendingOpen(std::optional<PendingOpen> open);

    const CDRQView& View;
    const CDRQConfiguration& Configuration;
    ICalculationRunSink& Sink;
    std::atomic<bool> Success{false};
    std::mutex PendingMutex;
    std::optional<PendingOpen> Pending;
    // The copy of the tables that the worker reads.
    std::unique_ptr<CDRQDoc> SnapshotDocument;
    std::unique_ptr<CDRQView> SnapshotView;
    CWorker Worker;
};
