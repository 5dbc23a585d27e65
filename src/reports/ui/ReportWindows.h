#pragma once
// The windows of the text reports: the section choice dialog of the "Analysis
// Report" (CReportDlg), the report progress dialog (CReportThreadDlg) that
// shows the report's lines while its worker runs, and RunReportThread, which
// runs one report behind that dialog.
//
// The progress dialog owns a CReportRunner: the report runs on the
// application's report worker, which the runner borrows, and never touches a window; its lines reach the coloured list
// through the list's thread-safe output, and the end of the run comes back to
// the user-interface thread as a queued call. Until the worker has returned
// the dialog cannot be closed: Stop only asks, and Enter, Esc and the close
// box do nothing. The runner is stopped and joined before the dialog's windows
// go, so no line can arrive at a window that is gone.

#include "ui/ResizableDialog.h"
#include "reports/Report.h"
#include "reports/ReportChoice.h"
#include "reports/ReportRunner.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/tglbtn.h>

#include <functional>
#include <memory>
#include <vector>

class CColorListCtrl;

// Print of the progress dialog: the print dialog, then the list's lines in the
// program's text printout (CTextPrintout, with the "Page %d of %d" footer). A
// handler set here takes its place (tests).
using ReportPrintHandler = std::function<void(wxWindow* parent, const wxString& title, const StringList& lines)>;
void SetReportPrintHandler(ReportPrintHandler handler);

class CReportThreadDlg : public CResizableDialog {
public:
    // An empty title leaves the caption "Report", which then also names the
    // placement's profile section.
    // worker: the application's report worker (CApplication::ReportWorker).
    CReportThreadDlg(wxWindow* parent, const wxString& title, CWorker& worker);
    ~CReportThreadDlg() override;

    // Starts the report on the worker; false (nothing shown) when no thread
    // could be started.
    bool Start(CReport& report);
    // Stop/Close: while the report runs asks "Stop report before completion?"
    // and on Yes disables the button and asks the report to stop; once it has
    // ended, closes the dialog.
    void OnStopClose();
    void OnPrint();
    bool Running() const { return !finished_; }
    // Closes by itself when the run ends.
    bool closeWhenDone = false;

    CColorListCtrl* List() const { return list_; }
    wxButton* StopButton() const { return stop_; }
    wxButton* PrintButton() const { return print_; }
    StringList Lines() const;

private:
    class Sink;
    void OnFinished();
    void EndDialog();

    CColorListCtrl* list_ = nullptr;
    wxButton* stop_ = nullptr;
    wxButton* print_ = nullptr;
    std::unique_ptr<Sink> sink_;
    CReportRunner runner_;
    bool finished_ = true;
};

// Runs the report behind a modal progress dialog titled `title`; returns 1
// once the user has closed the dialog, 0 when the worker could not be started.
int RunReportThread(CReport& report, const wxString& title, wxWindow* parent, bool closeWhenDone, CWorker& worker);

// The section choice of the "Analysis Report" (or, with ReportKind::Limit, of
// the "Limit Report"): one check box per section in three columns, Select All,
// Create and Cancel.
class CReportDlg : public wxDialog {
public:
    CReportDlg(wxWindow* parent, ReportKind kind, bool resultsAvailable);

    // Create (and Enter): reads the boxes; with none ticked shows the message
    // and stays open, else ends with wxID_OK.
    void OnCreate();
    void OnSelectAll();

    const CReportChoice& Choice() const { return choice_; }
    wxCheckBox* Box(int id) const;
    wxToggleButton* SelectAllButton() const { return selectAll_; }

private:
    void ReadBoxes();
    void WriteBoxes();

    CReportChoice choice_;
    std::vector<wxCheckBox*> boxes_;
    wxToggleButton* selectAll_ = nullptr;
};
