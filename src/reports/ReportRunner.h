#pragma once
// CReportRunner: runs one CReport at a time on a CWorker thread. The report's
// progress lines go to the sink in order, on the worker thread; the sink's
// Finished comes last, once the report has returned. The sink is the one that
// carries the lines to the user-interface thread; the worker never touches a
// window.
//
// The report and the sink are borrowed and must outlive the run: the runner's
// destructor (and Stop) asks the report to stop and joins the thread, so a
// runner declared after the report and the sink it runs is always gone first.
// Start, RequestStop, Stop and the destructor belong to the owning thread.
// The worker is the runner's own, or one the application owns and lends (the
// report window's: the application then stops it before the model changes).

#include "model/Worker.h"
#include "reports/Report.h"

#include <chrono>
#include <functional>

class CReportRunner {
public:
    CReportRunner() = default;
    explicit CReportRunner(CWorker& worker) : worker_(worker) {}
    virtual ~CReportRunner();
    CReportRunner(const CReportRunner&) = delete;
    CReportRunner& operator=(const CReportRunner&) = delete;

    // Clears the report's cancel flag and starts it on the worker thread. When
    // no thread can be started, shows "Error - " and the system's text and
    // returns false; the report is then not written and the sink gets nothing.
    bool Start(CReport& report, IReportSink& sink);
    // Stop as the progress window's Stop button asks it: the report ends at its
    // next check and reports the interruption; the call does not wait.
    void RequestStop();
    // Asks the report to stop and waits for the thread (whileWaiting runs after
    // every 100 ms slice). True when a thread was stopped.
    bool Stop(const std::function<void()>& whileWaiting = {});
    bool IsRunning() const { return worker_.IsRunning(); }
    // Waits up to timeout for the run to end; true when it has ended.
    bool WaitFor(std::chrono::milliseconds timeout) { return worker_.WaitFor(timeout); }

protected:
    // Starts the job on the worker; throws std::system_error when the system
    // cannot make a thread.
    virtual bool StartWorker(CWorker::Job job);

private:
    CWorker ownWorker_;
    CWorker& worker_ = ownWorker_;
    CReport* report_ = nullptr;
};
