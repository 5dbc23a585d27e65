/*
 * Runs the engine on a thread that Start creates and Stop joins. The two sides meet in the
 * engine's interrupt flag, which asks the run to end, and in running_, which the thread clears
 * last and WaitFor polls.
 */
#include "analysis/AnalysisWorker.h"

#include "model/ComponentConfiguration.h"
#include "model/ModelData.h"

CAnalysisWorker::~CAnalysisWorker() { Stop(); }

void CAnalysisWorker::Start(CModelData* model, AnalysisSink sink)
{
    // A finished run's thread stays joinable until joined, and assigning over it would terminate
    // the program. Stop also sets ClearInterruptOnStart, so it must come before the lines below.
    if (thread_.joinable()) Stop();
    model_ = model;
    if (model && model->AnalysisEngine) {
        model->AnalysisEngine->Interrupt = 0;
        model->AnalysisEngine->ClearInterruptOnStart = false;
    }
    // Set before the thread exists, so a WaitFor right after Start cannot take the run for ended.
    running_ = true;
    thread_ = std::thread(&CAnalysisWorker::Run, this, model, std::move(sink));
}

void CAnalysisWorker::Run(CModelData* model, AnalysisSink sink)
{
    // Nothing may leave the thread: the run reports its own failures.
    try {
        if (model && model->AnalysisEngine) {
            const int n = model->ComponentConfigurationCount();
            if (n == 0) {
                if (sink) sink(ANALYSIS_MESSAGE_MINIMUM_RED, "Error - no configurations found");
            } else if (!model->GetComponentConfiguration(n)) {
                if (sink) sink(ANALYSIS_MESSAGE_MINIMUM_RED, "Error - failed to generate configurations");
            } else {
                model->AnalysisEngine->Model = model;
                model->AnalysisEngine->RunAnalysis(sink);
            }
        }
    } catch (...) {
        if (sink) sink(ANALYSIS_MESSAGE_MINIMUM_RED, "Error - failed to generate configurations");
    }
    running_ = false;
}

bool CAnalysisWorker::WaitFor(std::chrono::milliseconds timeout)
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (running_.load()) {
        // The flag is tested before the clock, so a zero timeout simply reports whether the run
        // has ended.
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void CAnalysisWorker::Stop(const std::function<void()>& whileWaiting)
{
    if (!thread_.joinable()) return;
    if (model_ && model_->AnalysisEngine) model_->AnalysisEngine->Interrupt = 1;
    // A run that ends 250 ms into the wait gives two calls of whileWaiting, after about 100 and
    // 200 ms.
    while (!WaitFor(std::chrono::milliseconds(100)))
        if (whileWaiting) whileWaiting();
    thread_.join();
    if (model_ && model_->AnalysisEngine) model_->AnalysisEngine->ClearInterruptOnStart = true;
}
