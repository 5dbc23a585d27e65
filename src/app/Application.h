#pragma once
// The application object: owns the open document, the two workers (the
// analysis and the model checker) and the update manager, and offers the
// commands the windows call; windows talk to it (and to presenters), never to
// the model directly.
// It is the only owner of the workers: the model keeps its engine and checker
// objects but no thread. Only one worker runs at a time, and both are stopped
// before the document opens, creates or replaces its model, and before the
// application itself goes.
//
// User-interface thread only (the workers' sinks and outputs are called on the
// workers' threads; the window layer marshals them).

#include "analysis/Analysis.h"
#include "app/ModelDocument.h"
#include "app/UpdateManager.h"
#include "model/ProgressLine.h"
#include "model/Worker.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CApplication {
public:
    CApplication();
    // Stops both workers before the document and its model go.
    ~CApplication();
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    CModelDocument& Document() { return *document_; }

    // ---- file commands (each stops both workers first)
    bool Open(const std::string& path, ModelFileCheckResult& check);
    bool New();
    bool Save(const std::string& path);
    // File Open of a version-8 file: converts it into newPath and opens that;
    // a failed conversion (its reason shown) opens nothing.
    bool ConvertAndOpen(const std::string& oldPath, const std::string& newPath, ModelFileCheckResult& check);
    // The open model's file path; empty for a model never saved.
    std::string PathName() const { return document_->GetPathName(); }
    // The lines an open that found errors shows in the analysis pane, in red.
    static std::vector<ProgressLine> FileErrorLines(const ModelFileCheckResult& check);

    // ---- the model browser
    ModelTreeNode ModelTree() const { return document_->BuildTree(); }
    StringList LinesOf(const ModelTreeNode& node) const { return document_->LinesOf(node); }

    // ---- the analysis
    // Starts an analysis of the document's model; sink receives its lines on the
    // worker thread. False when no run could start (a stop is still waiting).
    // steps (may be null; must live until the run ends or is stopped) receives
    // the model checker's steps in order with the lines.
    bool RunAnalysis(AnalysisSink sink, IProgressOutput* steps = nullptr);
    // Runs one analysis and returns when it has ended, for the design tools,
    // which read the results afterwards. The update events still waiting are
    // delivered first; start begins the run (the analysis pane's own start;
    // false when none began); the wait goes in 100 ms slices with handleEvents
    // after every slice, the last included, so the windows stay alive and the
    // worker's lines and posted events are handled meanwhile; then
    // EVENT_ANALYSISCOMPLETE is raised. False when no run started.
    bool RunAnalysisAndWait(const std::function<bool()>& start, const std::function<void()>& handleEvents);
    bool RunAnalysisAndWait(AnalysisSink sink, const std::function<void()>& handleEvents);
    // True when a run was stopped.
    bool StopAnalysis();
    bool IsAnalysisRunning() const { return analysis_.IsRunning(); }
    // The open model holds results of a finished analysis. Receivers of
    // EVENT_ANALYSISCOMPLETE read this: an event that arrives after the model was
    // replaced then shows nothing stale.
    bool HasAnalysisResults() const;

    // ---- the model checker
    // Starts a checker run; output (may be null) must live until the run ends or
    // is stopped.
    bool RunChecker(IProgressOutput* output);
    // True when a run was stopped (the pane then says "Model checker stopped.").
    bool StopChecker();
    bool IsCheckerRunning() const { return checker_.IsRunning(); }

    void StopWorkers();
    // The one way to edit the model from a window: the workers are stopped, the
    // document applies the edit and raises EVENT_EDITFILE. False when refused.
    bool ApplyEdit(EditFileStruct& edit);
    // The last run started gives the checker's steps to an output of its own
    // (so the pane ignores EVENT_CHECKERPROGRESS).
    bool StepsRouted() const { return stepsRouted_; }
    // A stop is waiting for a worker: every command is disabled meanwhile.
    bool IsStopping() const { return analysis_.IsStopping() || checker_.IsStopping(); }

    // ---- events
    // Receivers of the application's events register here.
    CUpdateManager& Updates() { return updates_; }
    // An event raised by the core: broadcast by the update manager on the
    // user-interface thread (posted from any other thread); a stop event stops
    // both workers first, even during another broadcast.
    void DeliverUpdate(UpdateEvent event, std::intptr_t param = 0);

    // Test access.
    CWorker& AnalysisWorker() { return analysis_; }
    CWorker& CheckerWorker() { return checker_; }

private:
    std::unique_ptr<CModelDocument> document_;
    CWorker analysis_;
    CWorker checker_;
    CUpdateManager updates_;
    bool stepsRouted_ = false;
};
