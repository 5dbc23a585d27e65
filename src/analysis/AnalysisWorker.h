#pragma once
// Runs the analysis of a model on a worker thread of its own, with progress
// lines going to a sink and a stop that waits for the thread.
//
// Owned by the analysis pane (or a test); the model and its engine are borrowed
// and must outlive the run. Start and Stop are called on the user-interface
// thread; the run itself touches no window: progress lines go to the sink and
// questions through the message service. The interrupt flag is cleared before
// the thread starts, so a stop requested at once is never lost.

#include "analysis/Analysis.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

class CModelData;

class CAnalysisWorker {
public:
    CAnalysisWorker() = default;
    ~CAnalysisWorker();
    CAnalysisWorker(const CAnalysisWorker&) = delete;
    CAnalysisWorker& operator=(const CAnalysisWorker&) = delete;

    // Stops a run still under way, then starts a new one.
    void Start(CModelData* model, AnalysisSink sink);
    // Sets the interrupt flag and waits for the thread. whileWaiting runs every
    // slice of the wait, so the window layer can keep its windows alive.
    void Stop(const std::function<void()>& whileWaiting = {});
    // Waits up to `timeout` for the run to end; true when it has ended.
    bool WaitFor(std::chrono::milliseconds timeout);
    bool IsRunning() const { return running_.load(); }
    bool HasThread() const { return thread_.joinable(); }

private:
    void Run(CModelData* model, AnalysisSink sink);
    std::thread thread_;
    std::atomic<bool> running_{false};
    CModelData* model_ = nullptr;
};
