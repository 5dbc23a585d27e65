#pragma once
// What the footing tools' windows decide beside their form models: whether a
// search may start, the question that takes a found design over, and the
// small state of each search dialog (which controls each run state shows, the
// progress texts, what Cancel and the close box do). Headless; the windows only
// show what these say. User-interface thread only.

#include "footing/FootingSearch.h"
#include "footing/GrillageFootingForm.h"
#include "footing/PlateFootingForm.h"

#include <string>

// True while every field of the tool passes its check: "Run optimization" is
// enabled only then, so that no search runs on loads nobody entered (an empty
// or non-numeric field would read as 0).
bool CanRunOptimization(const CFootingForm& form);

// Asks "Update with optimized design?" (Yes, No); on Yes the design goes into
// the form, which recalculates and saves every page. True when applied; on No
// nothing changes.
bool OfferOptimizedDesign(CGrillageFootingForm& form, const GrillageDesign& design);
bool OfferOptimizedDesign(CPlateFootingForm& form, const PlateDesign& design);

enum class FootingSearchPhase {
    Idle,      // the settings are shown; Begin starts a run
    Running,   // the worker searches; the progress is shown
    Stopping,  // Cancel or the close box asked the worker to stop; waiting for it to return
};

// The controls of a search dialog in one state.
struct FootingSearchControls {
    bool settingsShown = true;   // the grid (grillage), the range edits and lists (plate)
    bool beginShown = true;
    bool beginEnabled = true;
    bool countShown = true;      // the iteration count text
    bool progressShown = false;  // the progress bar and the progress and best weight texts
    bool cancelEnabled = true;
    std::string cancelLabel = "Cancel";
};

class CFootingSearchState {
public:
    // What the progress counts, named in its text ("Depth and width pairs", "Candidates").
    explicit CFootingSearchState(std::string countedItems) : countedItems_(std::move(countedItems)) {}

    FootingSearchPhase Phase() const { return phase_; }
    // Whether the settings can be searched (the count text then names a refused range).
    void SetSettingsValid(bool valid) { settingsValid_ = valid; }
    bool SettingsValid() const { return settingsValid_; }

    // Begin: true, and running, when a run may start now.
    bool Begin();
    enum class CloseAction { None, StopRun, EndDialog };
    // Cancel or the close box: while running, stop the run and wait for its end;
    // while idle, end the dialog; while stopping, nothing more.
    CloseAction Close();
    // The worker's run has returned. True when the dialog ends now, without a
    // result (the run was stopped); otherwise the settings come back and Cancel
    // reads "Close".
    bool RunEnded();

    // A report of the search (on the user-interface thread).
    void Progress(const FootingSearchProgress& progress);
    const FootingSearchProgress& LastProgress() const { return progress_; }

    FootingSearchControls Controls() const;
    // The progress bar's position, 0 to 100.
    int Percent() const;
    // "Depth and width pairs searched = 1,234 of 5,000"; "Stopping ..." while stopping.
    std::string ProgressText() const;
    // "Best weight = %0.0f pounds", or "Working ..." while none has passed.
    std::string BestText() const;

private:
    std::string countedItems_;
    FootingSearchPhase phase_ = FootingSearchPhase::Idle;
    bool settingsValid_ = true;
    bool ranOnce_ = false;
    FootingSearchProgress progress_;
};
