#pragma once
// The full tower optimisation run: it makes sure the model is free of checker
// errors and analysed, builds the design member group list, chooses a section
// for every row with the full-tower search, writes the chosen sections through
// the document as one undoable step, analyses the changed model and reports
// the largest axial stress ratio, one line per step. The groups for which no
// candidate was adequate are named in a line of their own (in red): they keep
// their sections, and the run still completes.
//
// The run lives on the user-interface thread; its host runs the analyses and
// the write-back (the window layer hands it the application's). Cancel may be
// called from a nested event handler while the host waits for an analysis or
// from any thread: the flag is atomic, the search polls it between rows and
// the run checks it after every step; a running analysis is stopped through
// the host. Sections written before a cancel stay written.

#include "analysis/RedundantDesign.h"
#include "design/SectionSearch.h"
#include "model/CostFactorData.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

class CModelData;
class CModelFile;

// What the run needs of the application.
class IFullTowerHost {
public:
    virtual ~IFullTowerHost() = default;
    // The open model and its lines; null without a document.
    virtual CModelData* Model() = 0;
    virtual const CModelFile* File() = 0;
    // Runs an analysis and returns when it has ended (handling events meanwhile).
    virtual void RunAnalysisAndWait() = 0;
    // Stops a running analysis and model check (EVENT_STOPANALYSIS).
    virtual void StopAnalysis() = 0;
    // Writes the chosen sections as one undoable edit; false when refused.
    virtual bool ModifyMemberGroupSections(const std::vector<DesignMemberGroupStruct>& rows) = 0;
};

struct FullTowerLine {
    std::string Text;
    bool Error = false; // shown in red
};

// The run's texts.
inline constexpr const char* kFullTowerCancelled = "Error - run cancelled";
inline constexpr const char* kFullTowerComplete = "Optimization complete";
inline constexpr const char* kFullTowerWriteFailed =
    "Error - updating member group sections failed; the model is unchanged";

// The labels of the searched groups for which nothing was adequate, each once
// in row order; a group continuous with another (it takes that group's
// section) is not among them. The run names them after its search.
std::vector<std::string> GroupsWithoutSection(const std::vector<DesignMemberGroupStruct>& rows);

class CFullTowerOptimisation {
public:
    explicit CFullTowerOptimisation(IFullTowerHost& host);

    // Called after each line is added (the window shows it at once).
    std::function<void(const FullTowerLine&)> onLine;

    // The ten steps; the lines of the last run stay until the next.
    void Run();
    // The user's "Cancel Optimization".
    void Cancel();
    bool Running() const { return running_; }
    bool CancelRequested() const { return cancel_.load(); }
    const std::vector<FullTowerLine>& Lines() const { return lines_; }

    // The cost factors of the searches (loaded at construction and by Options).
    CostFactorData Costs;
    // How the search spreads its work (threads and the capacity cache).
    SearchExecution Execution;

private:
    void Add(const std::string& text, bool error = false);
    bool CancelCheck();
    void RunSteps();

    IFullTowerHost& host_;
    std::atomic<bool> cancel_{false};
    bool running_ = false;
    std::vector<FullTowerLine> lines_;
};
