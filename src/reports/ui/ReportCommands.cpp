/*
 * Binds the report commands to the frame, keeps their enabled state current and runs them.
 * Analysis and limit reports both end in Run, which gathers the document's data into a CReport and
 * blocks behind the progress dialog, while the design report has its own modal dialog and Select
 * Output is a modeless tool. Each command tests its enabling rule again when it runs, as these
 * methods can also be called directly.
 */
#include "reports/ui/ReportCommands.h"

#include "app/Application.h"
#include "limittools/LimitReportOptions.h"
#include "reports/ui/DesignReportDlg.h"
#include "reports/ui/LimitReportDlg.h"
#include "ui/CommandTable.h"
#include "ui/RibbonCommands.h"
#include "ui/ToolWindows.h"
#include "model/ModelData.h"
#include "model/Services.h"
#include "modelfile/ModelFile.h"
#include "reports/ReportChoice.h"
#include "reports/ui/ReportWindows.h"
#include "reports/ui/SelectOutputDlg.h"

#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/ribbon/buttonbar.h>

// The handlers capture this and are not unbound here, so the object has to last as long as the
// frame can deliver events.
CReportCommands::CReportCommands(wxFrame& frame, CApplication& app, CToolWindows& windows)
    : frame_(frame), app_(app), windows_(windows)
{
    BindCommand(frame_, ID_REPORT, [this] { RunAnalysisReport(); });
    BindCommand(frame_, ID_LIMITREPORT, [this] { ChooseLimitReport(); });
    BindCommand(frame_, ID_SELECT_OUTPUT, [this] { ShowSelectOutput(); });
    BindCommand(frame_, ID_DESIGNREPORT, [this] { RunDesignReport(); });
    // Bound after the frame's own rule, so heard first. The limit report also needs
    // the document's limit rule (asked only while no worker runs).
    frame_.Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(ReportsEnabled()); }, ID_REPORT);
    // The design report reads the results that a running analysis or checker replaces.
    frame_.Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(ReportsEnabled()); }, ID_DESIGNREPORT);
    frame_.Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& e) {
            e.Enable(ReportsEnabled() && IsDocumentCommandEnabled(app_.Document(), ID_LIMITREPORT));
        },
        ID_LIMITREPORT);
    frame_.Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(SelectOutputEnabled()); }, ID_SELECT_OUTPUT);
}

bool CReportCommands::SelectOutputEnabled() const { return CommandEnabled(app_, ID_SELECT_OUTPUT); }

bool CReportCommands::ReportsEnabled() const
{
    // Answered before the document is touched, so a stopping application is not asked for its
    // model.
    if (app_.IsStopping()) return false;
    return ReportCommandEnabled(&app_.Document().Model(), app_.IsAnalysisRunning(), app_.IsCheckerRunning());
}

void CReportCommands::RunAnalysisReport()
{
    if (!ReportsEnabled()) return;
    CReportDlg dialog(&frame_, ReportKind::Analysis, app_.Document().Model().ResultsValid != 0);
    if (dialog.ShowModal() != wxID_OK) return;
    Run(dialog.Choice().Flags());
}

void CReportCommands::ChooseLimitReport()
{
    if (!ReportsEnabled() || !IsDocumentCommandEnabled(app_.Document(), ID_LIMITREPORT)) return;
    // Read once, so the dialog and the flags made from its options work from the same answer even
    // though events run while the dialog is open.
    const bool results = app_.Document().Model().ResultsValid != 0;
    CLimitReportDlg dialog(&frame_, results);
    if (dialog.ShowModal() != wxID_OK) return;
    RunLimitReport(LimitReportFlags(dialog.Options(), results));
}

void CReportCommands::RunLimitReport(const ReportFlags& flags)
{
    // Tested again after the dialog, because its modal loop lets other events change the state in
    // the meantime.
    if (!ReportsEnabled()) return;
    // The caller's flags are const, so a copy is changed. Cover page and member details are
    // switched off here whatever the caller set.
    ReportFlags limit = flags;
    limit.CoverPage = 0;
    limit.MemberDetails = 0;
    Run(limit);
}

// The CReport and the model pointer in it are used by the worker. A local is enough because
// RunReportThread returns only after its dialog is gone, and the dialog's destructor stops the
// runner.
void CReportCommands::Run(const ReportFlags& flags)
{
    // A finished analysis's results are handed over before the report reads them.
    app_.HandOverResults();
    try {
        CReport report;
        report.Path = GetModelPathWithExtension(&app_.Document(), "rpt");
        report.Model = &app_.Document().Model();
        app_.Document().File().GetAllLines(report.InputLines);
        report.Flags = flags;
        // With false for closeWhenDone the finished lines stay on screen until the user closes the
        // dialog.
        RunReportThread(report, kReportWindowTitle, &frame_, false, app_.ReportWorker());
    } catch (const std::exception& e) {
        ShowMessage("Error - %s", e.what());
    } catch (...) {
        ShowMessage("An unexpected error occured while running the report. No specific information is available.");
    }
}

void CReportCommands::RunDesignReport()
{
    if (!ReportsEnabled()) return;
    CDesignReportDlg dialog(&frame_, &app_.Document().Model(), GetModelPathWithExtension(&app_.Document(), "rpt"));
    dialog.ShowModal();
}

void CReportCommands::ShowSelectOutput()
{
    if (!SelectOutputEnabled()) return;
    // The outer lambda is the factory that makes the tool for the registry. The inner one asks the
    // application for its document at each call, so the tool is not tied to a model pointer taken
    // when it was made.
    CTools_SelectOutput_Dlg& tool = windows_.Open<CTools_SelectOutput_Dlg>([this] {
        return new CTools_SelectOutput_Dlg(&frame_, app_.Updates(), [this](bool& haveDocument) {
            haveDocument = true;
            return &app_.Document().Model();
        });
    });
    // Back onto a screen when its placement lies outside every one.
    if (wxDisplay::GetFromWindow(&tool) == wxNOT_FOUND) tool.CentreOnParent();
    // Show does nothing for a tool already visible, so Raise is what brings it to the front on a
    // repeated command.
    tool.Show();
    tool.Raise();
}

CTools_SelectOutput_Dlg* CReportCommands::SelectOutput() const
{
    return windows_.Find<CTools_SelectOutput_Dlg>();
}
