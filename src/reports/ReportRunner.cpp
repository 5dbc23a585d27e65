#include "reports/ReportRunner.h"

#include "model/Services.h"

#include <system_error>

CReportRunner::~CReportRunner() { Stop(); }

bool CReportRunner::StartWorker(CWorker::Job job) { return worker_.Start(std::move(job)); }

bool CReportRunner::Start(CReport& report, IReportSink& sink)
{
    // A previous run is finished before its report is forgotten.
    Stop();
    report.ClearCancel();
    // The settings the run needs are read here, on the owning thread.
    report.ReadSettings();
    report_ = &report;
    CReport* target = &report;
    IReportSink* lines = &sink;
    try {
        const bool started = StartWorker([target, lines](std::stop_token stop) {
            // Stopping the worker (the runner's Stop or destructor) stops the report.
            std::stop_callback cancel(stop, [target] { target->Cancel(); });
            target->CreateReport(lines);
            lines->Finished();
        });
        if (!started) report_ = nullptr;
        return started;
    } catch (const std::system_error& e) {
        report_ = nullptr;
        ShowMessage("Error - %s", e.code().message().c_str());
        return false;
    }
}

void CReportRunner::RequestStop()
{
    if (report_ && worker_.IsRunning()) report_->Cancel();
}

bool CReportRunner::Stop(const std::function<void()>& whileWaiting)
{
    if (report_ && worker_.IsRunning()) report_->Cancel();
    const bool stopped = worker_.Stop(whileWaiting);
    report_ = nullptr;
    return stopped;
}
