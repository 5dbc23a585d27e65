#pragma once
// The report commands of the main window: "Analysis Report" and "Select
// Output" on the ribbon's analysis tools, with their handlers, and the run of
// a limit report from the choice of the limit report dialog. The frame makes
// one CReportCommands after its ribbon and keeps it for its lifetime; the
// Select Output tool is kept in the frame's tool-window registry.
//
// The report commands are enabled while the model has a body and neither the
// analysis nor the model checker runs; "Select Output" while configuration 1
// can be generated (the command table's rule).

#include "app/DocumentCommands.h"
#include "limittools/LimitReportOptions.h"
#include "reports/Report.h"
#include "ui/CommandTable.h"

#include <functional>
#include <memory>
#include <string>

class CApplication;
class CTools_SelectOutput_Dlg;
class CToolWindows;
class wxFrame;
class wxRibbonButtonBar;
class wxUpdateUIEvent;

// ID_REPORT and ID_LIMITREPORT are the document's commands (app/DocumentCommands.h),
// ID_SELECT_OUTPUT the command table's (ui/CommandTable.h).

class CReportCommands {
public:
    // Select Output lives in the frame's tool-window registry.
    CReportCommands(wxFrame& frame, CApplication& app, CToolWindows& windows);

    bool ReportsEnabled() const;
    bool SelectOutputEnabled() const;
    // "Analysis Report": the section choice, then the run behind the progress dialog.
    void RunAnalysisReport();
    // "Limit Report": the limit report dialog, then the run with its choice.
    void ChooseLimitReport();
    // The limit report with the limit dialog's choice (its Create).
    void RunLimitReport(const ReportFlags& flags);
    void ShowSelectOutput();
    // "Design Report": the modal dialog over the document's model.
    void RunDesignReport();
    // The Select Output tool once it was made, else null.
    CTools_SelectOutput_Dlg* SelectOutput() const;

private:
    void Run(const ReportFlags& flags);

    wxFrame& frame_;
    CApplication& app_;
    CToolWindows& windows_;
};
