#pragma once
// The application object: owns the open document, every worker (the analysis,
// the model checker and the report) and the update manager, and offers the
// commands the windows call; windows talk to it (and to presenters), never to
// the model directly.
// It is the only owner of the workers: the model keeps its engine and checker
// objects but no thread. Only one worker runs at a time, and all are stopped
// before the document opens, creates, edits or replaces its model (ApplyEdit,
// RunModelTool, Undo and the file commands), and before the application goes.
//
// Results hand-over: an analysis runs on a private copy of the model read from
// the same lines, which no window sees. When the run has ended, the copy takes
// the open model's place on the user-interface thread (HandOverResults), just
// before the broadcast of EVENT_ANALYSISCOMPLETE, so a window only ever reads
// results that no thread writes. A copy whose document was edited or replaced
// meanwhile is dropped. The settings a run needs are read when it starts.
//
// User-interface thread only (the workers' sinks and outputs are called on the
// workers' threads; the window layer marshals them).

#include "analysis/Analysis.h"
#include "app/ModelDocument.h"
#include "app/UpdateManager.h"
#include "modelfile/EditFileStruct.h"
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

    // ---- edits: every one stops the workers first
    // Applies one edit to the model's lines (undo snapshot, modified flag,
    // EVENT_EDITFILE). False when a stop is still waiting or the store refused it.
    bool ApplyEdit(EditFileStruct& edit);
    // Takes back the newest edit (EVENT_UNDO).
    bool Undo();
    // A whole-model tool (remap, the leg rewrite, reorder, edit and wait): the
    // workers are stopped, then work runs on the document under the tools' guard
    // (RunModelTool in app/ModelToolGuard.h), so no exception leaves it.
    bool RunModelTool(const std::function<bool(CModelDocument&)>& work);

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
    // The hand-over: when the last run has ended, its analysed copy becomes the
    // open model (called before every broadcast of EVENT_ANALYSISCOMPLETE, and
    // by commands that show results before they read them; a run still under
    // way is left alone). True when a copy was taken.
    bool HandOverResults();
    // An analysed copy waits for its hand-over (the run may still be going).
    bool ResultsPending() const { return pending_ != nullptr; }

    // ---- the model checker
    // Starts a checker run; output (may be null) must live until the run ends or
    // is stopped.
    bool RunChecker(IProgressOutput* output);
    // True when a run was stopped (the pane then says "Model checker stopped.").
    bool StopChecker();
    bool IsCheckerRunning() const { return checker_.IsRunning(); }

    // Stops every worker (a finished run's copy still waits for its hand-over).
    void StopWorkers();
    // The last run started gives the checker's steps to an output of its own
    // (so the pane ignores EVENT_CHECKERPROGRESS).
    bool StepsRouted() const { return stepsRouted_; }
    // A stop is waiting for a worker: every command is disabled meanwhile.
    bool IsStopping() const
    {
        return analysis_.IsStopping() || checker_.IsStopping() || report_.IsStopping();
    }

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
    // The worker the report window runs its report on.
    CWorker& ReportWorker() { return report_; }

private:
    struct AnalysisRun;
    // Before the document changes its model: every worker stops and a waiting
    // copy, read from the lines about to change, is dropped.
    void BeforeModelChange();
    // The swap of the hand-over without the broadcast; false when no ended run
    // waits or a worker still reads the open model.
    bool TakeFinishedRun();

    std::unique_ptr<CModelDocument> document_;
    CWorker analysis_;
    CWorker checker_;
    CWorker report_;
    CUpdateManager updates_;
    bool stepsRouted_ = false;
    // The last run's copy until its hand-over; shared with the run's job.
    std::shared_ptr<AnalysisRun> pending_;
    // The model a copy replaced, until the broadcast that announces the copy ends.
    std::shared_ptr<AnalysisRun> retired_;
};
