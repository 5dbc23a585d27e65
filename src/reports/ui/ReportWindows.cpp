/*
 * Runs a text report behind a progress dialog, and lets the user choose a report's sections
 * beforehand. RunReportThread builds the dialog and starts the runner; the worker's lines then
 * pass through Sink to the list, and its end is queued as OnFinished. The flag finished_ is
 * changed in Start and OnFinished, not by the sink, and decides whether the dialog may close or
 * print. The section dialog is separate: it copies ticks between its boxes and a CReportChoice by
 * index.
 */
#include "reports/ui/ReportWindows.h"

#include "ui/Printing.h"
#include "ui/ResourceIds.h"
#include "ui/controls/ColorListCtrl.h"
#include "ui/CoreText.h"
#include "model/Services.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Made on first use and empty until a handler is set, in which case OnPrint goes to the print
// dialog.
ReportPrintHandler& PrintHandler()
{
    static ReportPrintHandler handler;
    return handler;
}

} // namespace

void SetReportPrintHandler(ReportPrintHandler handler) { PrintHandler() = std::move(handler); }

// Carries the worker's lines into the list (the list's output is safe to call
// from any thread) and the end of the run to the user-interface thread.
class CReportThreadDlg::Sink : public IReportSink {
public:
    explicit Sink(CReportThreadDlg& dialog) : dialog_(dialog) {}
    void AddLine(const std::string& line) override
    {
        // Runs on the worker's thread, so it touches the list's output and no other part of the
        // dialog.
        dialog_.list_->Output().AddLine(ProgressLine{line, OutputLevel::Normal, LineColour::Black});
    }
    void Finished() override
    {
        // Queued to the dialog; a dialog destroyed first drops it with its other pending events.
        dialog_.CallAfter([d = &dialog_] { d->OnFinished(); });
    }

private:
    CReportThreadDlg& dialog_;
};

// The sink is given the dialog before the list exists, which is sound because it uses the list
// only once Start has handed it to the runner.
CReportThreadDlg::CReportThreadDlg(wxWindow* parent, const wxString& title, CWorker& worker)
    : CResizableDialog(parent, title.empty() ? wxString("Report") : title,
                       ToCoreText(title.empty() ? wxString("Report") : title)),
      sink_(std::make_unique<Sink>(*this)), runner_(worker)
{
    list_ = new CColorListCtrl(this, IDC_REPORT_THREAD_LIST, wxDefaultPosition, wxSize(480, 220));
    print_ = new wxButton(this, IDC_REPORT_THREAD_PRINT, "Print");
    stop_ = new wxButton(this, IDC_REPORT_THREAD_STOP, "Stop");
    print_->Disable();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(print_, 0, wxALL, 4);
    buttons->AddStretchSpacer();
    buttons->Add(stop_, 0, wxALL, 4);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list_, 1, wxEXPAND | wxALL, 2);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizer(sizer);
    FinishLayout();

    stop_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStopClose(); });
    print_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(); });
    // Enter and Esc would end the modal loop under a running worker: ignored
    // until it has returned; Esc then closes like Close.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        const int key = e.GetKeyCode();
        if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
            if (!Running() && key == WXK_ESCAPE) EndDialog();
            return;
        }
        e.Skip();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { if (!Running()) EndDialog(); }, wxID_CANCEL);
    // An empty handler that does not skip the event keeps wxDialog's own OK handling from closing
    // the dialog.
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // A close that cannot be vetoed goes through even during a run; the destructor then stops
        // the runner.
        if (Running() && e.CanVeto()) {
            e.Veto();
            return;
        }
        EndDialog();
    });
}

CReportThreadDlg::~CReportThreadDlg()
{
    // The worker is joined before the list it writes to goes.
    runner_.Stop();
}

bool CReportThreadDlg::Start(CReport& report)
{
    // The running state is set before the worker starts, so the closing handlers already hold when
    // the first line arrives. A failed start takes it back, as no OnFinished would follow to do
    // so.
    finished_ = false;
    stop_->SetLabel("Stop");
    stop_->Enable();
    print_->Disable();
    if (!runner_.Start(report, *sink_)) {
        finished_ = true;
        return false;
    }
    return true;
}

void CReportThreadDlg::OnStopClose()
{
    if (Running()) {
        if (AskMessage("Stop report before completion?", MessageButtons::YesNo, MessageIcon::Question) !=
            MessageResult::Yes)
            return;
        // The run may have ended while the question was open.
        if (!Running()) return;
        // Disabled so that the request is made once. The dialog stays open until OnFinished turns
        // the button into Close.
        stop_->Disable();
        runner_.RequestStop();
        return;
    }
    EndDialog();
}

// The order matters: the worker is waited for, ten seconds at most, then the posted lines are
// taken in, and only then do Close and Print become available, so a printout has the last lines
// too.
void CReportThreadDlg::OnFinished()
{
    // The worker has returned; its last lines are already posted to the list.
    runner_.WaitFor(std::chrono::seconds(10));
    list_->TakePosted();
    finished_ = true;
    stop_->SetLabel("Close");
    stop_->Enable();
    print_->Enable();
    if (closeWhenDone) EndDialog();
}

// The result is wxID_CANCEL however the run ended; RunReportThread does not look at it. EndModal
// needs a modal loop, so a modeless dialog is hidden.
void CReportThreadDlg::EndDialog()
{
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

// Takes in the lines still waiting in the list's output first, so the copy does not lag behind the
// worker. Text is copied, colours are not.
StringList CReportThreadDlg::Lines() const
{
    list_->TakePosted();
    StringList lines;
    for (const ColorListLine& line : list_->Model().Shown()) lines.push_back(line.Text);
    return lines;
}

void CReportThreadDlg::OnPrint()
{
    if (Running()) return;
    if (PrintHandler()) {
        PrintHandler()(this, GetTitle(), Lines());
        return;
    }
    // The print dialog with the program's defaults, then the list's lines on
    // pages with the common footer ("Page %d of %d"); Cancel prints nothing.
    CTextPrintout printout("QUARB9", Lines());
    PrintTextPages(this, printout);
}

int RunReportThread(CReport& report, const wxString& title, wxWindow* parent, bool closeWhenDone, CWorker& worker)
{
    // On the stack, so its destructor stops the runner before this function returns, and the
    // report has to live no longer than the call.
    CReportThreadDlg dialog(parent, title, worker);
    dialog.closeWhenDone = closeWhenDone;
    // After a failed start the dialog is never shown, so the caller has to report the 0 itself if
    // the user should know.
    if (!dialog.Start(report)) return 0;
    dialog.ShowModal();
    return 1;
}

// ---------------------------------------------------------------- section choice

CReportDlg::CReportDlg(wxWindow* parent, ReportKind kind, bool resultsAvailable)
    : wxDialog(parent, kind == ReportKind::Analysis ? IDD_ANALYSIS_REPORT : IDD_LIMIT_REPORT,
               kind == ReportKind::Analysis ? "Analysis Report" : "Limit Report"),
      choice_(kind, resultsAvailable)
{
    // Columns: the model, the loads and capacities (or the limit loads), the results.
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* column = nullptr;
    // Matches no group, so the first box always opens a column.
    int group = -1;
    for (int i = 0; i < choice_.Count(); ++i) {
        const ReportSectionBox& box = choice_.Boxes()[static_cast<std::size_t>(i)];
        const bool model = box.Id == IDC_REPORT_COVER_PAGE || box.Id == IDC_REPORT_INPUT_FILE || box.Id == IDC_REPORT_JOINTS || box.Id == IDC_REPORT_MEMBERS ||
                           box.Id == IDC_REPORT_SUPPORTS || box.Id == IDC_REPORT_PROPERTIES || box.Id == IDC_REPORT_MATERIALS;
        // The listed ids go to column group 0 even if they need results; of the rest, those
        // needing results go to 2 and the others to 1. A column starts at each change of group, so
        // the sections must come grouped: 0, 0, 1, 2 makes three columns, but 0, 1, 0, 2 would
        // make four.
        const int g = model ? 0 : box.NeedsResults ? 2 : 1;
        if (g != group) {
            group = g;
            column = new wxBoxSizer(wxVERTICAL);
            columns->Add(column, 0, wxALL, 8);
        }
        auto* check = new wxCheckBox(this, box.Id, box.Label);
        check->Enable(choice_.IsEnabled(i));
        column->Add(check, 0, wxBOTTOM, 4);
        // Added in the choice's order, so an index into boxes_ is also the section's index in
        // choice_. Box, ReadBoxes and WriteBoxes depend on it.
        boxes_.push_back(check);
    }
    selectAll_ = new wxToggleButton(this, IDC_REPORT_SELECT_ALL, "Select All");
    auto* create = new wxButton(this, wxID_OK, "Create");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    create->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(selectAll_, 0, wxALL, 8);
    buttons->AddStretchSpacer();
    buttons->Add(create, 0, wxALL, 8);
    buttons->Add(cancel, 0, wxALL, 8);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(columns, 1, wxEXPAND);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(sizer);
    CentreOnParent();

    selectAll_->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { OnSelectAll(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCreate(); }, wxID_OK);
}

// Goes from control id to section index to box; an id that the choice does not hold gives null, so
// callers must check.
wxCheckBox* CReportDlg::Box(int id) const
{
    const int index = choice_.IndexOfId(id);
    return index < 0 ? nullptr : boxes_[static_cast<std::size_t>(index)];
}

void CReportDlg::ReadBoxes()
{
    for (std::size_t i = 0; i < boxes_.size(); ++i) choice_.SetChecked(static_cast<int>(i), boxes_[i]->GetValue());
}

void CReportDlg::WriteBoxes()
{
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->SetValue(choice_.IsChecked(static_cast<int>(i)));
}

// The toggle's new state is passed on: pressed gives true, released false. Reading the boxes first
// keeps ticks made since the last read from being lost when WriteBoxes puts the choice back.
void CReportDlg::OnSelectAll()
{
    ReadBoxes();
    choice_.SelectAll(selectAll_->GetValue());
    WriteBoxes();
}

// Bound to wxID_OK without skipping the event, so returning early really leaves the dialog open.
// Choice() is current once this has read the boxes.
void CReportDlg::OnCreate()
{
    ReadBoxes();
    if (!choice_.AnyChecked()) {
        ShowMessage("%s", choice_.EmptyChoiceMessage());
        return;
    }
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK), Hide();
}
