/*
 * Takes a load calculation from the choice of structures to the list of its problems. The first
 * dialog passes each choice to its CCalculateLoadsState, which also decides whether OK is
 * accepted. The progress dialog starts a CCalculationRun and serves as its sink: the run's
 * callbacks are queued through OnUiThread, so controls are touched on the window thread alone.
 * What OK, Cancel or closing the window does is decided by CCalculationProgressState, and both it
 * and the Alive flag belong to the window thread.
 */
#include "wireload/ui/DrqCalculateDlgs.h"

#include "ui/TextFit.h"
#include "ui/CoreText.h"
#include "model/Services.h"
#include "wireload/DRQConfiguration.h"
#include "wireload/ui/DrqResourceIds.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <system_error>

namespace {

const char* const kUnexpectedError =
    "An unexpected error occured while running the load calculator. No specific information is available.";

} // namespace

// ---- choosing the structures

CCalculateLoadsDlg::CCalculateLoadsDlg(wxWindow* parent, const CDRQView& view)
    : wxDialog(parent, wxID_ANY, "Calculate Loads", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      Loads(view)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    Types = new wxListBox(this, IDC_CALCULATE_LOADS_TYPES, wxDefaultPosition, wxSize(160, 260), 0, nullptr, wxLB_SINGLE);
    // Appended in the order of TowerTypes() to an unsorted list, so a list index can be handed to
    // Loads as it is.
    for (const std::string& type : Loads.TowerTypes()) Types->Append(FromCoreText(type));
    top->Add(Types, 0, wxEXPAND | wxRIGHT, 10);
    Towers = new wxGrid(this, 100, wxDefaultPosition, wxSize(560, 260));
    Towers->CreateGrid(0, 6, wxGrid::wxGridSelectRows);
    Towers->EnableEditing(false);
    Towers->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    Towers->SetColLabelSize(2 * Towers->GetColLabelSize());
    Towers->SetRowLabelSize(0);
    static const char* const kHeadings[6] = {"Structure\nNumber", "Serial\nNumber", "Tower\nType",
                                             "Crossing\n(Y/N)",   "Ice Zone",       "Line Angle\n(degrees)"};
    for (int c = 0; c < 6; ++c) Towers->SetColLabelValue(c, kHeadings[c]);
    FitGridColumns(*Towers, {});
    top->Add(Towers, 1, wxEXPAND);
    sizer->Add(top, 1, wxEXPAND | wxALL, 10);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    Display = new wxCheckBox(this, IDC_CALCULATE_LOADS_DISPLAY, "Display Load Calculations");
    bottom->Add(Display, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 20);
    Count = new wxStaticText(this, IDC_CALCULATE_LOADS_COUNT, FromCoreText(Loads.CountText()));
    bottom->Add(Count, 1, wxALIGN_CENTER_VERTICAL);
    bottom->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 7);
    bottom->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
    sizer->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    Types->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { ChooseTowerType(e.GetSelection()); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
}

void CCalculateLoadsDlg::ChooseTowerType(int index)
{
    // Skipped when the list itself made the choice; SetSelection sends no event, so a call from
    // code doesn't come back here.
    if (Types->GetSelection() != index) Types->SetSelection(index);
    Loads.ChooseTowerType(index);
    // Emptied and refilled, so that grid row r is again Loads.Rows()[r]; Accept passes grid row
    // numbers on and relies on this.
    if (Towers->GetNumberRows() > 0) Towers->DeleteRows(0, Towers->GetNumberRows());
    const auto& rows = Loads.Rows();
    if (!rows.empty()) Towers->AppendRows(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 6; ++c) Towers->SetCellValue(r, c, FromCoreText(rows[r].Cells[c]));
    FitGridColumns(*Towers, {});
    Towers->ForceRefresh();
    Count->SetLabel(FromCoreText(Loads.CountText()));
}

void CCalculateLoadsDlg::Accept()
{
    std::vector<int> selected;
    for (const int row : Towers->GetSelectedRows()) selected.push_back(row);
    // Stored before the check, so that the state the caller reads after OK already holds it.
    Loads.DisplayCalculations = Display->GetValue();
    const std::string refusal = Loads.Accept(selected);
    // An empty text means accepted. After a refusal the dialog stays open with its selection, so
    // the user can correct it.
    if (!refusal.empty()) {
        ShowMessage("%s", refusal.c_str());
        return;
    }
    EndModal(wxID_OK);
}

// ---- the run

std::function<void(const std::string&)>& CCalculationProgressDlg::WorkerLineHook()
{
    // One hook shared by all progress dialogs; it is empty until someone assigns it.
    static std::function<void(const std::string&)> hook;
    return hook;
}

// Run is the last member, so everything its callbacks use exists before it receives this dialog.
// The cast to the sink is made here because the base is private and make_unique couldn't convert
// to it.
CCalculationProgressDlg::CCalculationProgressDlg(wxWindow* parent, const CDRQView& view,
                                                 const CalculationRunRequest& request)
    : wxDialog(parent, wxID_ANY, "Calculate Loads", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      Request(request),
      Run(std::make_unique<CCalculationRun>(view, GetDRQConfiguration(), static_cast<ICalculationRunSink&>(*this)))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    LineList = new wxListBox(this, IDC_CALCULATION_PROGRESS_LINES, wxDefaultPosition, wxSize(420, 260), 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    sizer->Add(LineList, 1, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    Ok = new wxButton(this, wxID_OK, "OK");
    buttons->Add(Ok, 0, wxRIGHT, 7);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RequestClose(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RequestClose(); }, wxID_CANCEL);
    // The event isn't skipped, so the default handling can't end the dialog while the run still
    // works.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { RequestClose(); });
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
        e.Skip();
        // Queued so that the run starts from the event loop, after the dialog's initialization is
        // done.
        CallAfter([this] { Start(); });
    });
}

CCalculationProgressDlg::~CCalculationProgressDlg()
{
    // Lines still queued for this dialog are dropped; the run stops (a question
    // it asks gets its cautious answer once the stop is requested).
    *Alive = false;
    // Reset after the flag goes down, so that whatever the run still queues while stopping finds
    // it false.
    Run.reset();
}

void CCalculationProgressDlg::Start()
{
    try {
        // The state and the buttons change before the run starts. If the start throws,
        // RunEnded(false) takes the state back; its result is not used here, so the dialog stays
        // open after the message.
        Progress.Started();
        UpdateButtons();
        Run->Start(Request);
    } catch (const std::exception& e) {
        Progress.RunEnded(false);
        UpdateButtons();
        // The precision cuts the exception's text after 255 bytes.
        ShowMessage("Error - %.255s", e.what());
    } catch (...) {
        Progress.RunEnded(false);
        UpdateButtons();
        ShowMessage("%s", kUnexpectedError);
    }
}

void CCalculationProgressDlg::RequestClose()
{
    switch (Progress.Close()) {
    // Only asks. The dialog is closed later by the queued part of RunEnded, when Progress says so.
    case CCalculationProgressState::Action::RequestStop: Run->RequestStop(); break;
    case CCalculationProgressState::Action::Close:
        if (IsModal()) EndModal(wxID_CANCEL);
        break;
    case CCalculationProgressState::Action::None: break;
    }
}

void CCalculationProgressDlg::OnUiThread(std::function<void()> f)
{
    // Queued on the application, which outlives the dialog. The closure holds its own share of the
    // flag, so testing it is valid even when the dialog is gone; `f`, which uses the dialog, then
    // isn't called.
    wxTheApp->CallAfter([alive = Alive, f = std::move(f)] {
        if (*alive) f();
    });
}

void CCalculationProgressDlg::AddProgressLine(const std::string& line)
{
    // Runs on the calling thread before anything is queued, so a hook that blocks holds the run at
    // this line.
    if (auto& hook = WorkerLineHook()) hook(line);
    OnUiThread([this, line] {
        Progress.AddLine(line);
        LineList->Append(FromMessageText(line));
        // The last line is the top line shown.
        LineList->SetFirstItem(static_cast<int>(LineList->GetCount()) - 1);
    });
}

void CCalculationProgressDlg::ShowCalculationErrors(const StringList& errors)
{
    // The errors are captured by copy, as the worker goes on without waiting for the list to be
    // closed.
    OnUiThread([this, errors] {
        CCalculationErrorDlg dialog(this, errors);
        dialog.ShowModal();
    });
}

void CCalculationProgressDlg::RunEnded(bool wrote)
{
    OnUiThread([this, wrote] {
        // Programs are started here, on the window thread, never from the
        // worker (the toolkit's process start is not for other threads).
        if (wrote) Opened = Run->OpenWrittenResult();
        // Comes after Opened is set, so that ResultOpened() is settled when EndModal lets the
        // caller of ShowModal go on.
        const bool close = Progress.RunEnded(wrote);
        UpdateButtons();
        if (close && IsModal()) EndModal(wxID_CANCEL);
    });
}

void CCalculationProgressDlg::UpdateButtons() { Ok->Enable(Progress.OkEnabled()); }

// ---- the problems

CCalculationErrorDlg::CCalculationErrorDlg(wxWindow* parent, const StringList& messages)
    : wxDialog(parent, wxID_ANY, "Error detected", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Messages may be wider than the list, hence the horizontal scrolling. OK needs no handler,
    // because wxDialog's own ends the modal loop.
    Messages = new wxListBox(this, IDC_CALCULATION_ERRORS_MESSAGES, wxDefaultPosition, wxSize(520, 240), 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    for (const std::string& message : messages) Messages->Append(FromMessageText(message));
    sizer->Add(Messages, 1, wxEXPAND | wxALL, 10);
    sizer->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
}
