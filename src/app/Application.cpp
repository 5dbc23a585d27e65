#include "app/Application.h"

#include "analysis/AnalysisJob.h"
#include "app/FileOpen.h"
#include "checker/ModelChecker.h"
#include "model/ModelData.h"

CApplication::CApplication() : document_(std::make_unique<CModelDocument>())
{
    document_->SetBeforeModelChange([this] { StopWorkers(); });
    document_->SetUpdateManager(&updates_);
    updates_.SetStopHandler([this] { StopWorkers(); });
}

CApplication::~CApplication()
{
    StopWorkers();
    document_->SetBeforeModelChange(nullptr);
    document_->SetUpdateManager(nullptr);
    updates_.SetStopHandler(nullptr);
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
    CModelData* model = &document_->Model();
    stepsRouted_ = steps != nullptr;
    return analysis_.Start([model, sink = std::move(sink), steps](std::stop_token stop) {
        RunAnalysisJob(model, sink, std::move(stop), steps);
    });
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
    CModelChecker* checker = document_->Model().Checker.get();
    stepsRouted_ = output != nullptr;
    return checker_.Start([checker, output](std::stop_token stop) {
        checker->SetStepOutput(output);
        checker->RunOnWorker(output, std::move(stop));
        checker->SetStepOutput(nullptr);
    });
}

bool CApplication::StopChecker() { return checker_.Stop(); }

void CApplication::StopWorkers()
{
    checker_.Stop();
    analysis_.Stop();
}

bool CApplication::ApplyEdit(EditFileStruct& edit)
{
    StopWorkers();
    return document_->EditFile(edit);
}

void CApplication::DeliverUpdate(UpdateEvent event, std::intptr_t param) { updates_.ProcessEvent(event, param); }
