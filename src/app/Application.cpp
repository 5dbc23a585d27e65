#include "app/Application.h"

#include "analysis/AnalysisJob.h"
#include "app/FileOpen.h"
#include "app/ModelToolGuard.h"
#include "checker/ModelChecker.h"
#include "model/ModelData.h"
#include "modelfile/ModelFile.h"

#include <atomic>

// One run's private model: the worker analyses it while the windows go on
// reading the open model; ended is set by the job as its last step.
struct CApplication::AnalysisRun {
    std::unique_ptr<CModelData> model;
    std::unique_ptr<CModelFile> file;
    std::atomic<bool> ended{false};
};

CApplication::CApplication() : document_(std::make_unique<CModelDocument>())
{
    document_->SetBeforeModelChange([this] { BeforeModelChange(); });
    document_->SetUpdateManager(&updates_);
    updates_.SetStopHandler([this] { StopWorkers(); });
    updates_.SetBroadcastHooks(
        [this](UpdateEvent event) {
            // Every window that hears of the end of a run reads the analysed copy.
            if (event == EVENT_ANALYSISCOMPLETE) TakeFinishedRun();
        },
        [this](UpdateEvent event) {
            // Every window has now let go of the model the copy replaced.
            if (event == EVENT_ANALYSISCOMPLETE) retired_.reset();
        });
}

CApplication::~CApplication()
{
    StopWorkers();
    pending_.reset();
    document_->SetBeforeModelChange(nullptr);
    document_->SetUpdateManager(nullptr);
    updates_.SetStopHandler(nullptr);
    updates_.SetBroadcastHooks(nullptr, nullptr);
}

void CApplication::BeforeModelChange()
{
    StopWorkers();
    pending_.reset();
}

bool CApplication::Open(const std::string& path, ModelFileCheckResult& check)
{
    if (IsStopping()) return false;
    return document_->Open(path, check);
}

bool CApplication::ConvertAndOpen(const std::string& oldPath, const std::string& newPath, ModelFileCheckResult& check)
{
    if (IsStopping()) return false;
    if (!ConvertOldModelFile(oldPath, newPath)) return false;
    return document_->Open(newPath, check);
}

bool CApplication::New()
{
    if (IsStopping()) return false;
    return document_->New();
}

bool CApplication::Save(const std::string& path)
{
    if (IsStopping()) return false;
    return document_->Save(path);
}

bool CApplication::ApplyEdit(EditFileStruct& edit)
{
    if (IsStopping()) return false;
    BeforeModelChange();
    return document_->EditFile(edit);
}

bool CApplication::Undo()
{
    if (IsStopping()) return false;
    BeforeModelChange();
    return document_->Undo();
}

bool CApplication::RunModelTool(const std::function<bool(CModelDocument&)>& work)
{
    if (IsStopping() || !work) return false;
    // A finished run's results are kept; the tool may read them.
    StopWorkers();
    HandOverResults();
    return ::RunModelTool([&] { return work(*document_); });
}

std::vector<ProgressLine> CApplication::FileErrorLines(const ModelFileCheckResult& check)
{
    std::vector<ProgressLine> lines;
    lines.reserve(check.errorListLines.size());
    for (const std::string& text : check.errorListLines)
        lines.push_back(ProgressLine{text, OutputLevel::Minimum, LineColour::Red});
    return lines;
}

bool CApplication::RunAnalysis(AnalysisSink sink, IProgressOutput* steps)
{
    if (IsStopping()) return false;
    StopWorkers();
    HandOverResults();
    auto run = std::make_shared<AnalysisRun>();
    if (!document_->CopyModel(run->model, run->file)) return false;
    // What the run reads of the settings and of the open model's engine is read
    // here, on this thread: the worker never meets the settings object.
    CAnalysis& open = *document_->Model().AnalysisEngine;
    CAnalysis& engine = *run->model->AnalysisEngine;
    engine.Threads = open.ThreadCount();
    engine.TensionOnlyRunsPerQuestion = open.TensionOnlyRunsPerQuestion;
    engine.ClockMilliseconds = open.ClockMilliseconds;
    engine.RaisesCompletionEvent = false;
    stepsRouted_ = steps != nullptr;
    pending_ = run;
    CUpdateManager* updates = &updates_;
    const bool started = analysis_.Start([run, updates, sink = std::move(sink), steps](std::stop_token stop) {
        RunAnalysisJob(run->model.get(), sink, std::move(stop), steps);
        run->ended = true;
        // Every run that ends is handed over, as a failed or stopped run also
        // changed what the open model's results are.
        updates->PostEvent(EVENT_ANALYSISCOMPLETE);
    });
    if (!started) pending_.reset();
    return started;
}

bool CApplication::TakeFinishedRun()
{
    if (!pending_ || !pending_->ended.load()) return false;
    // The checker and the report read the open model: it is not replaced under them.
    if (checker_.IsRunning() || report_.IsRunning()) return false;
    // Only the thread's return is left of the run.
    analysis_.WaitFor(std::chrono::seconds(60));
    std::shared_ptr<AnalysisRun> run = std::move(pending_);
    document_->SwapModel(run->model, run->file);
    // The model the copy replaced lives until the windows have heard of the copy.
    retired_ = std::move(run);
    return true;
}

bool CApplication::HandOverResults()
{
    if (!TakeFinishedRun()) return false;
    // The windows hear of the new model at once; inside another broadcast right
    // after it (the replaced model lives until then).
    if (updates_.IsIgnoringNewEvents())
        updates_.PostEvent(EVENT_ANALYSISCOMPLETE);
    else
        DeliverUpdate(EVENT_ANALYSISCOMPLETE);
    return true;
}

bool CApplication::HasAnalysisResults() const
{
    const CModelData& model = document_->Model();
    return model.AnalysisEngine && model.AnalysisEngine->ResultsValid.load() == 1;
}

bool CApplication::RunAnalysisAndWait(const std::function<bool()>& start, const std::function<void()>& handleEvents)
{
    updates_.DeliverPosted();
    updates_.SendMessagesToUpdateSystem();
    if (!start || !start()) return false;
    for (;;) {
        const bool ended = analysis_.WaitFor(std::chrono::milliseconds(100));
        if (handleEvents) handleEvents();
        if (ended) break;
    }
    updates_.DeliverPosted();
    // The callers read the results next: the copy is theirs now, whatever the
    // posted event did.
    HandOverResults();
    DeliverUpdate(EVENT_ANALYSISCOMPLETE);
    return true;
}

bool CApplication::RunAnalysisAndWait(AnalysisSink sink, const std::function<void()>& handleEvents)
{
    return RunAnalysisAndWait([this, &sink] { return RunAnalysis(std::move(sink)); }, handleEvents);
}

bool CApplication::StopAnalysis() { return analysis_.Stop(); }

bool CApplication::RunChecker(IProgressOutput* output)
{
    if (IsStopping()) return false;
    StopWorkers();
    // The checker reads the open model: a finished run's copy takes its place first.
    HandOverResults();
    CModelChecker* checker = document_->Model().Checker.get();
    stepsRouted_ = output != nullptr;
    CUpdateManager* updates = &updates_;
    return checker_.Start([checker, output, updates](std::stop_token stop) {
        // The steps are posted to the update manager (this is not its thread).
        checker->SetEventSink([updates](UpdateEvent event, std::intptr_t param) { updates->PostEvent(event, param); });
        checker->SetStepOutput(output);
        checker->RunOnWorker(output, std::move(stop));
        checker->SetStepOutput(nullptr);
        checker->SetEventSink(nullptr);
    });
}

bool CApplication::StopChecker() { return checker_.Stop(); }

void CApplication::StopWorkers()
{
    report_.Stop();
    checker_.Stop();
    analysis_.Stop();
}

void CApplication::DeliverUpdate(UpdateEvent event, std::intptr_t param) { updates_.ProcessEvent(event, param); }
