/*
 * Shows a modal designer for leg extensions: a list of legs and a diagram on the left, and
 * notebook pages that edit, optimise, plot and list warnings for the selected legs. The dialog's
 * CLegDesignerState holds the data. Handlers pass an edit to it and then call RefreshAll, which
 * fills the controls again, so they show what the state accepted. Flags such as refreshing_, busy_
 * and loading_ keep these fills from being taken for user input. The optimisation runs on a worker
 * thread behind a modal progress dialog, and its result reaches the state only after that dialog
 * ends with OK. The printout builds its pages from the same state.
 */
#include "leg/ui/LegDesignerDlg.h"

#include "app/Application.h"
#include "leg/LegDesignerPrintout.h"
#include "app/PrintLayout.h"
#include "app/ModelDocument.h"
#include "ui/TextFit.h"
#include "ui/FrameHost.h"
#include "modeltools/ui/ModelToolCommands.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "ui/CommandTable.h"
#include "ui/CoreText.h"
#include "ui/DevicePainter.h"
#include "ui/DrawEmf.h"
#include "ui/Printing.h"
#include "ui/ResizableDialog.h"
#include "ui/ResourceIds.h"
#include "ui/RibbonCommands.h"
#include "ui/controls/QuarbGraph.h"
#include "ui/controls/QuickList.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/print.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/advprops.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <array>
#include <optional>
#include <thread>

namespace {

// Sets the weight both ways, since a label is used again for later values and a bold one must be
// able to go back to normal. GetFont gives a copy, so the changed font has to be set again.
void SetBoldText(wxStaticText* text, const LegPageText& value)
{
    text->SetLabel(FromCoreText(value.Text));
    wxFont font = text->GetFont();
    font.SetWeight(value.Bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    text->SetFont(font);
}

} // namespace

// ---------------------------------------------------------------- the command

void BindLegExtensionCommand(IFrameHost& frame)
{
    // The handler keeps a reference to the frame host, which therefore must outlive the binding.
    BindCommand(frame.Frame(), ID_LEG_EXTENSION, [&frame] { RunLegExtensionDesigner(frame); });
    // Its button is on the ribbon's "Design Tools" (the command table's layout).
    if (wxRibbonButtonBar* bar = FindCommandBar(&frame.Frame(), ID_LEG_EXTENSION))
        bar->Bind(
            wxEVT_UPDATE_UI, [&frame](wxUpdateUIEvent& e) { e.Enable(CommandEnabled(frame.App(), ID_LEG_EXTENSION)); },
            ID_LEG_EXTENSION);
}

// Asks the state whether the designer can open on this model before anything else happens. A
// refusal is shown and ends the command with the workers still running; otherwise the call returns
// when the dialog is closed.
void RunLegExtensionDesigner(IFrameHost& frame)
{
    CModelDocument& document = frame.Document();
    const std::string refusal = CLegDesignerState::OpenRefusal(document.Model());
    if (!refusal.empty()) {
        // The refusal goes in as an argument and not as the format, so a percent sign in it is
        // printed as it stands.
        ShowMessage("%s", refusal.c_str());
        return;
    }
    // Generating the configurations and the optimisation read the model, which no worker may change meanwhile.
    frame.App().StopWorkers();
    // The analysis is passed as a callback, so the dialog can start it later from its Run button
    // without knowing the frame host.
    CLegDesignerDlg dialog(&frame.Frame(), document, &frame.App().Updates(),
                           [&frame] { return RunAnalysisAndWait(frame); });
    dialog.ShowModal();
}

// ---------------------------------------------------------------- the diagram

CLegDiagramCtrl::CLegDiagramCtrl(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(300, 320), wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE)
{
    // wxAutoBufferedPaintDC needs this background style. It also stops the separate background
    // erase, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CLegDiagramCtrl::OnPaint, this);
}

// The drawing is made anew for the current client size at each paint. To change the picture, load
// Diagram and call Refresh; wxFULL_REPAINT_ON_RESIZE covers a change of size.
void CLegDiagramCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    PaintDrawing(dc, Diagram.Draw(DeviceRect{0, 0, size.x, size.y}));
}

// ---------------------------------------------------------------- progress

std::function<void()> CLegOptimizeProgressDlg::testHoldBeforeRun;

// Only builds the controls. The run starts in ShowModal, so a dialog that is made but not shown
// does no work.
CLegOptimizeProgressDlg::CLegOptimizeProgressDlg(wxWindow* parent, CLegOptimizationRun& run,
                                                 CLegSearchThreads& threads)
    : wxDialog(parent, wxID_ANY, "Leg optimization"), run_(run), threads_(threads), timer_(this)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The fixed width and wxST_NO_AUTORESIZE keep the label from changing size with each status
    // text, as the layout is fitted only once.
    status_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxSize(420, -1), wxST_NO_AUTORESIZE);
    gauge_ = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(420, -1));
    cancel_ = new wxButton(this, wxID_CANCEL, "Cancel");
    sizer->Add(status_, 0, wxALL | wxEXPAND, 10);
    sizer->Add(gauge_, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
    sizer->Add(cancel_, 0, wxALL | wxALIGN_CENTER, 10);
    SetSizerAndFit(sizer);
    CentreOnParent();
    // Cancel and Esc (the dialog's cancel) only ask the run to stop.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // The close is vetoed because the window must stay until the worker has ended; OnTimer is what
    // closes it.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        if (e.CanVeto()) e.Veto();
        OnCancel();
    });
    Bind(wxEVT_TIMER, &CLegOptimizeProgressDlg::OnTimer, this);
}

// Starts the worker, then the timer, then the modal loop. The run reports to the sink on its own
// thread, CallAfter carries each report to the main thread, and OnTimer ends the loop. If the
// worker can't start, the result is wxID_CANCEL and no window is shown.
int CLegOptimizeProgressDlg::ShowModal()
{
    std::weak_ptr<int> alive = pending_;
    const auto pending = pending_;
    const auto sink = [this, alive](const LegOptimizationProgress& progress) {
        if (auto count = alive.lock()) ++*count;
        // Controls may be changed only on the main thread, so the report is copied into the call
        // and shown from the event queue.
        CallAfter([this, alive, progress] {
            auto count = alive.lock();
            if (!count) return;
            --*count;
            Show(progress);
        });
    };
    const auto hold = testHoldBeforeRun;
    const bool started = worker_.Start([this, sink, hold](std::stop_token stop) {
        if (hold) hold();
        // hardware_concurrency may give 0 when the number is unknown, so at least one thread is
        // asked for: 8 stays 8, and 0 becomes 1.
        run_.Run(stop, sink, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())), &threads_);
    });
    if (!started) return wxID_CANCEL;
    // Polls 20 times a second for the end of the run, which needs no closing message from the
    // worker.
    timer_.Start(50);
    return wxDialog::ShowModal();
}

// Asks for a stop and leaves the dialog open, since the run needs time to notice it. A second
// call, say Esc after Cancel, does no more than repeat the request.
void CLegOptimizeProgressDlg::OnCancel()
{
    cancelled_ = true;
    cancel_->Disable();
    worker_.RequestStop();
}

// A range of zero or less keeps the one in use. The position is cut to the range, so 130 of 100
// shows as 100.
void CLegOptimizeProgressDlg::Show(const LegOptimizationProgress& progress)
{
    if (progress.Range > 0) gauge_->SetRange(progress.Range);
    gauge_->SetValue(std::min(progress.Position, gauge_->GetRange()));
    status_->SetLabel(FromCoreText(progress.Status));
}

// Ends the dialog once the worker has stopped running and pending_ is back at zero; until then
// each tick returns at once.
void CLegOptimizeProgressDlg::OnTimer(wxTimerEvent&)
{
    if (worker_.IsRunning() || *pending_ > 0) return;
    timer_.Stop();
    worker_.Stop();  // joins the ended thread
    // The user's Cancel wins even if the run finished before it saw the request, so the caller
    // then drops the result.
    const bool stopped = cancelled_ || run_.GetOutcome() == CLegOptimizationRun::Outcome::Cancelled;
    EndModal(stopped ? wxID_CANCEL : wxID_OK);
}

// ---------------------------------------------------------------- Main Leg and Diagonals pages

class CLegSidePage : public wxPanel {
public:
    // One class serves both pages: side_ goes along with the calls to the state and picks the main
    // leg's or the diagonals' data. The handlers are bound last, after the controls they read have
    // been made.
    CLegSidePage(wxWindow* parent, CLegDesignerDlg& owner, LegSide side) : wxPanel(parent), owner_(owner), side_(side)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        for (auto*& text : summary_) {
            text = new wxStaticText(this, wxID_ANY, "");
            sizer->Add(text, 0, wxLEFT | wxTOP, 4);
        }
        auto* grid = new wxFlexGridSizer(2, 4, 6);
        const auto row = [&](const char* label, wxWindow* control) {
            grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(control, 1, wxEXPAND);
        };
        code_ = new wxChoice(this, wxID_ANY);
        // The blank entry shows that there is no common value. It also shifts the state's texts by
        // one: its first text is entry 1 here.
        code_->Append(" ");
        for (const std::string& text : CLegDesignerState::CodeTexts(side)) code_->Append(FromCoreText(text));
        section_ = new wxChoice(this, wxID_ANY);
        material_ = new wxChoice(this, wxID_ANY);
        material_->Append("");
        StringList materials;
        owner_.State().Document().GetMaterialList(materials);
        for (const std::string& text : materials) material_->Append(FromCoreText(text));
        pattern_ = new wxChoice(this, wxID_ANY);
        pattern_->Append(" ");
        for (const std::string& text : CLegDesignerState::PatternTexts(side)) pattern_->Append(FromCoreText(text));
        auto* braceRow = new wxBoxSizer(wxHORIZONTAL);
        braces_ = new wxSpinCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 16, 0);
        stepper_ = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_HORIZONTAL | wxSP_ARROW_KEYS);
        // Only the direction of a click counts, not the position. The wide range on both sides of
        // zero keeps the button from reaching an end, where it would send no more events.
        stepper_->SetRange(-1000000, 1000000);
        braceRow->Add(braces_, 0, wxRIGHT, 12);
        braceRow->Add(new wxStaticText(this, wxID_ANY, "Redundant"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        braceRow->Add(stepper_);
        row("Code", code_);
        row("Section", section_);
        row("Material", material_);
        row("Pattern", pattern_);
        grid->Add(new wxStaticText(this, wxID_ANY, "Brace Points"), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(braceRow);
        grid->AddGrowableCol(1);
        sizer->Add(grid, 0, wxALL | wxEXPAND, 4);

        auto* lower = new wxBoxSizer(wxHORIZONTAL);
        grid_ = new CQuickList(this, wxID_ANY, wxDefaultPosition, wxSize(300, 220));
        grid_->AppendColumn("Label", wxLIST_FORMAT_CENTRE, 80);
        grid_->AppendColumn("Brace", wxLIST_FORMAT_CENTRE, 40);
        grid_->AppendColumn("Section", wxLIST_FORMAT_CENTRE, 100);
        grid_->AppendColumn("Fy", wxLIST_FORMAT_CENTRE, 50);
        // The grid stores no texts and asks the state for each cell as it needs it, so after a
        // change it needs only a new item count and a Refresh.
        grid_->onGetCell = [this](QuickListCell& cell) {
            cell.text = FromCoreText(owner_.State().RedundantCell(side_, cell.row, cell.column));
        };
        lower->Add(grid_, 1, wxEXPAND | wxRIGHT, 6);
        auto* details = new wxBoxSizer(wxVERTICAL);
        for (auto*& text : details_) {
            text = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxSize(180, -1));
            details->Add(text, 0, wxBOTTOM, 6);
        }
        lower->Add(details, 0);
        sizer->Add(lower, 1, wxALL | wxEXPAND, 4);
        SetSizer(sizer);

        // Choosing a code only lists its sections. The legs change when a section is chosen.
        code_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillSections(); });
        section_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
            Apply([this] { owner_.State().SetSection(side_, ToCoreText(section_->GetStringSelection())); });
        });
        material_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
            Apply([this] {
                // atoi takes the number at the start of the entry and ignores the text after it;
                // an entry without a number gives 0. Load finds the entry by the same rule, so the
                // two must change together.
                owner_.State().SetMaterial(side_, std::atoi(ToCoreText(material_->GetStringSelection()).c_str()));
            });
        });
        pattern_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
            Apply([this] { owner_.State().SetPattern(side_, ToCoreText(pattern_->GetStringSelection())); });
        });
        braces_->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) { ApplyBraces(); });
        // Typed text is applied as it changes, not only when the arrows are used. The refresh that
        // follows writes to this control again, and busy_ keeps that from starting another edit.
        braces_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ApplyBraces(); });
        // Up reports +1: the previous redundant.
        stepper_->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { Step(+1); });
        stepper_->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { Step(-1); });
        grid_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { GridSelectionChanged(); });
        grid_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { GridSelectionChanged(); });
    }

    // The selected grid rows in ascending order, empty if there are none.
    std::vector<int> GridRows() const
    {
        std::vector<int> rows;
        for (long i = grid_->GetFirstSelected(); i >= 0; i = grid_->GetNextSelected(i)) rows.push_back(static_cast<int>(i));
        return rows;
    }
    CQuickList* Grid() const { return grid_; }
    wxSpinCtrl* Braces() const { return braces_; }
    wxChoice* Pattern() const { return pattern_; }

    // Fills the page from the values the selected legs have in common; a negative field means that
    // there is none to show, and its control goes blank. busy_ is set throughout, because writing
    // to the controls can raise the same events as a user's edit.
    void Load()
    {
        busy_ = true;
        CLegDesignerState& s = owner_.State();
        const LegPageCommon common = s.Common(side_);
        const bool any = !s.Selection().empty();
        braces_->SetValue(common.BracePoints >= 0 ? common.BracePoints : 0);
        if (common.BracePoints < 0) braces_->SetValue(wxString());
        // The index is moved past the blank entry: pattern 2 selects entry 3, while a negative
        // pattern or an empty selection gives entry 0.
        pattern_->SetSelection(common.Pattern >= 0 && any ? common.Pattern + 1 : 0);
        material_->SetSelection(0);
        // The material is found by the number its entry starts with and not by its place in the
        // list. The first match is taken, and without one the blank entry stays selected.
        if (common.Material >= 0)
            for (unsigned i = 1; i < material_->GetCount(); ++i)
                if (std::atoi(ToCoreText(material_->GetString(i)).c_str()) == common.Material) {
                    material_->SetSelection(static_cast<int>(i));
                    break;
                }
        // Code and Section from the shared section.
        code_->SetSelection(0);
        section_->Clear();
        // The common values hold a section but not its code, so the code is searched for: the
        // first one whose section list contains the description is selected. If none does, the
        // code stays blank and the section list empty.
        if (common.SectionId >= 0) {
            for (unsigned i = 1; i < code_->GetCount(); ++i) {
                // The first three characters of an entry are the code that GetSectionList takes,
                // as in FillSections.
                const std::string code = ToCoreText(code_->GetString(i)).substr(0, 3);
                StringList list;
                CModelDocument::GetSectionList(&s.Document(), code, &list);
                if (std::find(list.begin(), list.end(), common.SectionDescription) == list.end()) continue;
                code_->SetSelection(static_cast<int>(i));
                // FillSections reads the code selected just before, so it must come after it. It
                // selects the first section, which the next line replaces with the common one.
                FillSections();
                section_->SetStringSelection(FromCoreText(common.SectionDescription));
                break;
            }
        }
        const auto summary = s.SummaryTexts(side_);
        for (std::size_t i = 0; i < summary_.size(); ++i) SetBoldText(summary_[i], summary[i]);
        // The count comes first, since the column fit and the redraw work on the new rows.
        grid_->SetItemCount(s.RedundantRows(side_));
        grid_->FitColumns();
        grid_->Refresh();
        UpdateDetails();
        busy_ = false;
    }

    // The details describe a single redundant, so the state gets a row only if exactly one is
    // selected; for none or several it gets -1.
    void UpdateDetails()
    {
        const auto rows = GridRows();
        const auto texts = owner_.State().DetailTexts(side_, rows.size() == 1 ? rows.front() : -1);
        for (std::size_t i = 0; i < details_.size(); ++i) SetBoldText(details_[i], texts[i]);
    }

private:
    // Lists the sections of the chosen code and selects the first. The blank entry is one
    // character long and so fails the length test, which leaves the list empty. Selecting from
    // code sends no wxEVT_CHOICE, so nothing is written to the state here.
    void FillSections()
    {
        section_->Clear();
        const std::string code = ToCoreText(code_->GetStringSelection()).substr(0, 3);
        if (code.size() < 3) return;
        StringList list;
        CModelDocument::GetSectionList(&owner_.State().Document(), code, &list);
        for (const std::string& text : list) section_->Append(FromCoreText(text));
        if (!section_->IsEmpty()) section_->SetSelection(0);
    }
    // The common path of the section, material and pattern edits. An edit is dropped while Load is
    // filling the controls or when no leg is selected. The refresh afterwards covers the whole
    // dialog, since an edit can also change the list, the plot and the warnings.
    void Apply(const std::function<void()>& edit)
    {
        if (busy_ || owner_.State().Selection().empty()) return;
        edit();
        owner_.RefreshAll();
    }
    void ApplyBraces()
    {
        if (busy_ || owner_.State().Selection().empty()) return;
        // Takes the raw text and not the control's number, so that the state sees an empty or too
        // large entry as it was typed and decides on it.
        const std::string text = ToCoreText(braces_->GetTextValue());
        owner_.State().SetBracePoints(side_, text);
        // 25 stores 16, and the edit shows it.
        owner_.RefreshAll();
    }
    // Passes the selected grid rows and the direction to the state. The rows belong to the
    // redundants of one leg, so nothing happens unless a single leg is selected.
    void Step(int delta)
    {
        if (busy_ || !owner_.State().SingleSelection()) return;
        owner_.State().StepRedundants(side_, GridRows(), delta);
        owner_.RefreshAll();
    }
    // Picking rows changes no data, so only the details and the diagram, which gets the picked
    // rows, are renewed and not the whole dialog.
    void GridSelectionChanged()
    {
        if (busy_) return;
        UpdateDetails();
        owner_.RefreshDiagram();
    }

    CLegDesignerDlg& owner_;
    LegSide side_;
    // True while Load writes to the controls; the handlers that would edit or refresh then return
    // at once.
    bool busy_ = false;
    std::array<wxStaticText*, 3> summary_{};
    std::array<wxStaticText*, 9> details_{};
    wxChoice* code_ = nullptr;
    wxChoice* section_ = nullptr;
    wxChoice* material_ = nullptr;
    wxChoice* pattern_ = nullptr;
    wxSpinCtrl* braces_ = nullptr;
    wxSpinButton* stepper_ = nullptr;
    CQuickList* grid_ = nullptr;
};

// ---------------------------------------------------------------- Design page

class CLegDesignPage : public wxPanel {
public:
    // Builds the grid of design limits and the two optimise buttons. Each index below
    // kLimitPropertyCount needs its Add call here, because Load and Changed go through all of them
    // by the stored pointers.
    CLegDesignPage(wxWindow* parent, CLegDesignerDlg& owner) : wxPanel(parent), owner_(owner)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* intro = new wxStaticText(
            this, wxID_ANY,
            "Select the design options to use for the selected legs and click Begin Optimization. The program will "
            "determine the most efficient leg design based on total leg weight. ");
        // Without the wrap the text would be one long line, and the page would ask for that width.
        intro->Wrap(420);
        sizer->Add(intro, 0, wxALL, 6);
        grid_ = new wxPropertyGrid(this, IDC_LEG_DESIGNER_OPTIONS_GRID, wxDefaultPosition, wxSize(440, 260),
                                   wxPG_SPLITTER_AUTO_CENTER | wxPG_DEFAULT_STYLE);
        const LegLimitTexts& t = owner_.State().LimitTexts();
        const auto choices = [](const StringList& list) {
            wxArrayString out;
            for (const std::string& text : list) out.Add(FromCoreText(text));
            return out;
        };
        grid_->Append(new wxPropertyCategory("Main Leg"));
        Add(kLimitLegSection, new wxEnumProperty("Section", "LegSection", choices(LegDesignLegSectionChoices())),
            "Select the main leg section to use");
        Add(kLimitLegMinklr, new wxStringProperty("Minimum kl/r", "LegMinklr", FromCoreText(t.LegMinklr)),
            "Reduce the number of brace point iterations by specifying the minimum main leg kl/r");
        grid_->Append(new wxPropertyCategory("Diagonal"));
        Add(kLimitDiagonalSection,
            new wxEnumProperty("Section", "DiagonalSection", choices(LegDesignDiagonalSectionChoices())),
            "Select the diagonal section to use");
        Add(kLimitDiagonalMinTh, new wxStringProperty("Minimum thickness", "DiagonalMinTh", FromCoreText(t.DiagonalMinTh)),
            "Enter the minimum diagonal thickness");
        Add(kLimitDiagonalMinklr, new wxStringProperty("Minimum kl/r", "DiagonalMinklr", FromCoreText(t.DiagonalMinklr)),
            "Reduce the number of brace point iterations by specifying the minimum diagonal kl/r");
        // Unlike the two section lists, this property also takes typed text beside its choices.
        Add(kLimitBraceLimit, new wxEditEnumProperty("Brace limit", "BraceLimit", choices(LegDesignBraceLimitChoices())),
            "Set diagonal bracing limitations");
        grid_->Append(new wxPropertyCategory("Stress"));
        Add(kLimitMaxStress, new wxStringProperty("Limit", "MaxStress", FromCoreText(t.MaxStress)),
            "Enter the stress ratio limit");
        sizer->Add(grid_, 1, wxALL | wxEXPAND, 4);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->Add(new wxButton(this, IDC_LEG_DESIGNER_OPTIMIZE_SELECTED, "Optimize selected legs"), 0, wxRIGHT, 8);
        buttons->Add(new wxButton(this, IDC_LEG_DESIGNER_OPTIMIZE_ALL, "Optimize all legs"));
        sizer->Add(buttons, 0, wxALL | wxALIGN_CENTER, 6);
        SetSizer(sizer);
        Show();
        // The argument tells whether only the selected legs take part; the other button passes
        // false.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { owner_.Optimize(true); }, IDC_LEG_DESIGNER_OPTIMIZE_SELECTED);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { owner_.Optimize(false); }, IDC_LEG_DESIGNER_OPTIMIZE_ALL);
        grid_->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& e) { Changed(e); });
        // Runs after the last Add, since it sets each property. The enum properties were made
        // without a value and get theirs here.
        Load();
    }

    wxPropertyGrid* Grid() const { return grid_; }
    wxPGProperty* Property(int limit) const { return properties_[static_cast<std::size_t>(limit)]; }

    // Shows the state's texts.
    void Load()
    {
        loading_ = true;
        const LegLimitTexts& t = owner_.State().LimitTexts();
        for (int i = 0; i < kLimitPropertyCount; ++i) grid_->SetPropertyValue(Property(i), FromCoreText(t[i]));
        loading_ = false;
    }

private:
    // The property is appended before its help text is set, as the grid must know it by then. The
    // grid owns it from there on; properties_ keeps a plain pointer that is valid as long as the
    // grid lives.
    void Add(int limit, wxPGProperty* property, const char* help)
    {
        grid_->Append(property);
        grid_->SetPropertyHelpString(property, help);
        properties_[static_cast<std::size_t>(limit)] = property;
    }
    // Finds the limit by comparing property pointers, hands the new text to the state and then
    // shows what the state holds. The reload waits for CallAfter because the grid is still
    // handling its own change when this event arrives.
    void Changed(wxPropertyGridEvent& e)
    {
        if (loading_) return;
        for (int i = 0; i < kLimitPropertyCount; ++i) {
            if (Property(i) != e.GetProperty()) continue;
            owner_.State().SetLimitText(i, ToCoreText(Property(i)->GetValueAsString()));
            // A refused text was answered with its message; the grid shows what stands.
            CallAfter([this] {
                Load();
                owner_.RefreshAll();
            });
            return;
        }
    }

    CLegDesignerDlg& owner_;
    wxPropertyGrid* grid_ = nullptr;
    std::array<wxPGProperty*, kLimitPropertyCount> properties_{};
    // True while Load sets the values, so that Changed doesn't send them back to the state.
    bool loading_ = false;
};

// ---------------------------------------------------------------- the designer

CLegDesignerDlg::CLegDesignerDlg(wxWindow* parent, CModelDocument& document, CUpdateManager* updates,
                                 std::function<bool()> runAnalysis)
    : wxDialog(parent, wxID_ANY, kLegDesignerTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      state_(document, updates), runAnalysis_(std::move(runAnalysis))
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    list_ = new CQuickList(this, IDC_LEG_DESIGNER_LIST, wxDefaultPosition, wxSize(320, 220));
    list_->AppendColumn("Leg", wxLIST_FORMAT_CENTRE, 80);
    list_->AppendColumn("Height", wxLIST_FORMAT_CENTRE, 60);
    list_->AppendColumn("L Force", wxLIST_FORMAT_CENTRE, 60);
    list_->AppendColumn("D Force", wxLIST_FORMAT_CENTRE, 60);
    list_->SetEmptyText("No legs found");
    list_->onGetCell = [this](QuickListCell& cell) {
        // The list's item count is renewed only in RefreshAll, so it can be behind the state for a
        // moment; a row beyond the current legs is left empty.
        if (cell.row < 0 || static_cast<std::size_t>(cell.row) >= state_.LegCount()) return;
        cell.text = FromCoreText(state_.CellText(static_cast<std::size_t>(cell.row), cell.column));
        // A selected leg shows in the highlight, also while a page has the focus.
        cell.hotTextColour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
        cell.selectedTextColour = cell.hotTextColour;
        cell.selectedBackColour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        cell.inactiveSelectedBackColour = cell.selectedBackColour;
    };
    left->Add(list_, 0, wxEXPAND | wxALL, 4);
    diagram_ = new CLegDiagramCtrl(this, IDC_LEG_DESIGNER_DIAGRAM);
    left->Add(diagram_, 1, wxEXPAND | wxALL, 4);
    top->Add(left, 0, wxEXPAND);

    pages_ = new wxNotebook(this, IDC_LEG_DESIGNER_PAGES);
    // The side and design pages read State() in their constructors, so state_ has to be ready by
    // now. It is made in the initialiser list, before this body runs.
    legPage_ = new CLegSidePage(pages_, *this, LegSide::Leg);
    diagonalPage_ = new CLegSidePage(pages_, *this, LegSide::Diagonal);
    design_ = new CLegDesignPage(pages_, *this);
    auto* plot = new wxPanel(pages_);
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // The point under the mouse and the total, each on a line of its own
        // across the page, so that neither is cut at the page's edge.
        auto* texts = new wxBoxSizer(wxVERTICAL);
        hover_ = new wxStaticText(plot, IDC_LEG_DESIGNER_HOVER, "", wxDefaultPosition, wxSize(220, -1), wxST_NO_AUTORESIZE);
        total_ = new wxStaticText(plot, IDC_LEG_DESIGNER_TOTAL, "", wxDefaultPosition, wxSize(240, -1), wxST_NO_AUTORESIZE);
        texts->Add(hover_, 0, wxEXPAND | wxBOTTOM, 2);
        texts->Add(total_, 0, wxEXPAND);
        graph_ = new CQuarbGraph(plot, IDC_LEG_DESIGNER_GRAPH, wxDefaultPosition, wxSize(420, 420));
        graph_->xTitle = "Weight (lbs)";
        graph_->yTitle = "Leg Height (feet)";
        graph_->xFormat = "%.0f";
        graph_->yFormat = "%.1f";
        // Without a point under the mouse the label is cleared, but only if it has text, which
        // spares a redraw at each mouse move.
        graph_->onPointHover = [this](std::optional<std::pair<double, double>> point) {
            if (point)
                hover_->SetLabel(FromCoreText(LegPlotHoverText(state_.SelectedLegs(), point->first, point->second)));
            else if (!hover_->GetLabel().empty())
                hover_->SetLabel("");
        };
        sizer->Add(texts, 0, wxALL | wxEXPAND, 4);
        sizer->Add(graph_, 1, wxALL | wxEXPAND, 4);
        plot->SetSizer(sizer);
    }
    warnings_ = new wxListBox(pages_, IDC_LEG_DESIGNER_WARNINGS, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_HSCROLL);
    // The order matters: RefreshDiagram takes page 0 as the main leg and page 1 as the diagonals.
    pages_->AddPage(legPage_, "Main Leg");
    pages_->AddPage(diagonalPage_, "Diagonals");
    pages_->AddPage(design_, "Design");
    pages_->AddPage(plot, "Plot");
    pages_->AddPage(warnings_, "Warnings");
    FitBookTabs(*pages_);
    top->Add(pages_, 1, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_LEG_DESIGNER_UPDATE_MODEL, "Update model"), 0, wxRIGHT, 8);
    run_ = new wxButton(this, IDC_LEG_DESIGNER_RUN, kRunAnalysisCaption);
    buttons->Add(run_, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, IDC_LEG_DESIGNER_PRINT, "Print"), 0, wxRIGHT, 8);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDC_LEG_DESIGNER_CLOSE, "Close"));
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(top, 1, wxEXPAND);
    all->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(all);
    CentreOnParent();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UpdateModel(); }, IDC_LEG_DESIGNER_UPDATE_MODEL);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunAnalysis(); }, IDC_LEG_DESIGNER_RUN);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Print(); }, IDC_LEG_DESIGNER_PRINT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RequestClose(); }, IDC_LEG_DESIGNER_CLOSE);
    // Esc and the close box ask like Close.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RequestClose(); }, wxID_CANCEL);
    // The hook sees Esc before the focused control does. Other keys are skipped on, or the
    // controls would get no keyboard input.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE)
            RequestClose();
        else
            e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // The veto keeps the window open, as RequestClose alone decides whether it may go.
        if (e.CanVeto()) e.Veto();
        RequestClose();
    });
    // Both events are needed: adding a leg to the selection and taking one away each change what
    // the pages show.
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { OnListSelection(); });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { OnListSelection(); });
    pages_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        // Lets the notebook finish its own handling of the page change. The refresh is needed
        // because the diagram depends on the page shown.
        e.Skip();
        RefreshAll();
    });

    // A reload selects its rows while the list is being refreshed (whose own
    // notifications are not heard then): the Design page shows the limits the
    // reload loaded.
    state_.OnReloaded = [this] {
        if (design_) design_->Load();
        RefreshAll();
    };
    // Comes last, so that a reload reported through OnReloaded finds the controls it fills already
    // made.
    state_.LoadLegs();
}

// The callback holds this dialog's pointer. Clearing it keeps a late report from the state away
// from a dialog that is being destroyed.
CLegDesignerDlg::~CLegDesignerDlg() { state_.OnReloaded = nullptr; }

CLegSidePage* CLegDesignerDlg::SidePage(LegSide side) const
{
    return side == LegSide::Leg ? legPage_ : diagonalPage_;
}

// Carries the list's selection into the state. The state takes the rows first, then loads its
// limits, and only then can the Design page show them. While RefreshAll is selecting rows the same
// events arrive and are ignored, or they would overwrite the state's selection halfway.
void CLegDesignerDlg::OnListSelection()
{
    if (refreshing_) return;
    std::vector<std::size_t> rows;
    for (long i = list_->GetFirstSelected(); i >= 0; i = list_->GetNextSelected(i))
        rows.push_back(static_cast<std::size_t>(i));
    state_.SetSelection(rows);
    state_.LoadLimits();
    design_->Load();
    RefreshAll();
}

// Carries the state to the controls, the opposite way to OnListSelection. It writes to controls
// whose events lead back here, so a nested call returns at once. Call it after each change of the
// state.
void CLegDesignerDlg::RefreshAll()
{
    if (refreshing_) return;
    refreshing_ = true;
    list_->SetItemCount(static_cast<long>(state_.LegCount()));
    for (long i = 0; i < list_->GetItemCount(); ++i) {
        const bool selected = std::find(state_.Selection().begin(), state_.Selection().end(),
                                        static_cast<std::size_t>(i)) != state_.Selection().end();
        // Only rows that differ from the state's selection are touched, which avoids needless
        // selection events.
        if (list_->IsSelected(i) != selected) list_->Select(i, selected);
    }
    list_->FitColumns();
    list_->Refresh();
    run_->SetLabel(state_.RunButtonCaption());
    legPage_->Load();
    diagonalPage_->Load();
    RefreshPlot();
    warnings_->Clear();
    for (const std::string& line : state_.Warnings()) warnings_->Append(FromCoreText(line));
    refreshing_ = false;
    // Comes after the pages have loaded, since the diagram uses the rows selected in their grids.
    RefreshDiagram();
}

// Page 0 draws with the main leg side and page 1 with the diagonal side, each with the rows picked
// in its grid. The other pages pass no side and no rows: on Plot, page 3, side is null and the row
// list empty.
void CLegDesignerDlg::RefreshDiagram()
{
    const int page = pages_->GetSelection();
    const LegSide side = page == 1 ? LegSide::Diagonal : LegSide::Leg;
    const std::vector<int> rows = page <= 1 ? SidePage(side)->GridRows() : std::vector<int>{};
    LoadLegDiagram(diagram_->Diagram, state_.SingleSelection(), page <= 1 ? &side : nullptr, rows);
    diagram_->Refresh();
}

// Rebuilds the graph from the selected legs. Each point goes into the curve data, and each one but
// the first is also given to AddPoint: 4 points make 4 calls of the first kind and 3 of the
// second. An empty plot makes none.
void CLegDesignerDlg::RefreshPlot()
{
    const LegPlot plot = BuildLegPlot(state_.SelectedLegs());
    graph_->ClearData();
    for (const LegPlotPoint& p : plot.Points) graph_->Data().AddPoint(p.Curve, p.Weight, p.Height);
    for (std::size_t i = 1; i < plot.Points.size(); ++i) graph_->AddPoint(plot.Points[i].Weight, plot.Points[i].Height);
    total_->SetLabel(FromCoreText(plot.TotalText));
    graph_->Refresh();
}

void CLegDesignerDlg::UpdateModel()
{
    state_.UpdateModel();
    RefreshAll();
}

void CLegDesignerDlg::RunAnalysis()
{
    // The designer waits with the analysis; the analysis-complete message rebuilds the records.
    Disable();
    state_.RunAnalysis(runAnalysis_);
    Enable();
    // Also renews the caption of the Run button, which comes from the state.
    RefreshAll();
}

// Runs in three steps: the state prepares a run, the progress dialog carries it out, and the state
// takes over the result. No run means that there is nothing to start. After a cancel, or if the
// worker couldn't start, the run is dropped without FinishOptimization.
void CLegDesignerDlg::Optimize(bool selectedOnly)
{
    std::unique_ptr<CLegOptimizationRun> run = state_.PrepareOptimization(selectedOnly);
    if (!run) return;
    // Declared after the run it refers to, so it is destroyed first and the run outlives it.
    CLegOptimizeProgressDlg progress(this, *run, state_.SearchThreads());
    if (progress.ShowModal() == wxID_OK) state_.FinishOptimization(*run, selectedOnly);
    RefreshAll();
}

// ---------------------------------------------------------------- the printout

CLegDesignerPrintout::CLegDesignerPrintout(CLegDesignerState& state)
    : wxPrintout(kLegDesignerTitle), state_(state)
{
}

// The pages are built before printing starts, because GetPageInfo and HasPage need their number.
// Without a design model there are none.
void CLegDesignerPrintout::OnPreparePrinting()
{
    pages_.clear();
    if (state_.DesignModel()) pages_ = BuildLegPrintout(*state_.DesignModel(), state_.AllLegs());
}

void CLegDesignerPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = static_cast<int>(pages_.size());
}

// Pages count from 1, while pages_ counts from 0; OnPrintPage subtracts the one after this check.
bool CLegDesignerPrintout::HasPage(int page) { return page >= 1 && page <= static_cast<int>(pages_.size()); }

bool CLegDesignerPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    // Holds the place of the picture on the page drawn last. It is cleared first, so a page
    // without a picture leaves none behind.
    pictureSquare_.reset();
    if (!dc || !HasPage(page)) return false;
    // Printer pixels as the drawing units, also in a preview.
    int pageW = 0, pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    wxCoord w = 0, h = 0;
    dc->GetSize(&w, &h);
    // A preview's device is smaller than the printer page. With 510 pixels for a page of 5100 the
    // scale is 0.1, and the code below can measure in printer pixels either way; when printing at
    // full size it is 1.
    const double scale = pageW > 0 && w > 0 ? double(w) / pageW : 1.0;
    dc->SetUserScale(scale, scale);
    dc->SetDeviceOrigin(0, 0);
    // Makes a fixed-pitch font by pixel height. The equal widths let the single letter A stand for
    // each character when the body size is worked out.
    const auto font = [](int pixels, bool bold) {
        return wxFont(wxFontInfo(wxSize(0, std::max(1, pixels)))
                          .Family(wxFONTFAMILY_TELETYPE)
                          .FaceName(CourierNewFace())
                          .Bold(bold));
    };
    dc->SetFont(font(12, page == 1));
    // Drawn before the text, because it returns the area that the footer leaves free.
    const ScreenRect body = DrawPrintFooter(*dc, PrintoutMetrics(*this),
                                            FromCoreText(FormatPageText(page, static_cast<int>(pages_.size()))),
                                            LocalPrintTime);
    // The body font fits about 80 characters across the shorter side.
    dc->SetFont(font(100, false));
    const int a = std::max(1, dc->GetTextExtent("A").x);
    // Scales from the width of an A at a height of 100 pixels. With a width of 60 and a body of
    // 4800 by 6400, 100 * 4800 / 80 / 60 gives 100 pixels; the result is never below 4.
    const int bodyPixels = std::max(4, 100 * std::min(body.Width(), body.Height()) / 80 / a);
    const wxFont title = font(bodyPixels * 12 / 10, true);
    const wxFont text = font(bodyPixels, false);
    const wxFont small = font(bodyPixels * 8 / 10, false);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(*wxBLACK);
    const LegPrintPage& p = pages_[static_cast<std::size_t>(page - 1)];
    int y = body.top;
    dc->SetFont(title);
    dc->DrawText(FromCoreText(p.Title), body.left, y);
    // Measured while the title font is still set; the next height belongs to the text font. With
    // 120 and 100 the text starts 170 pixels below the body's top.
    const int ht = dc->GetTextExtent("A").y;
    dc->SetFont(page == 1 ? text : small);
    const int hl = dc->GetTextExtent("A").y;
    y += ht + hl / 2;
    // A page with a diagram has only its title and the drawing, which fills the rest of the body
    // with a margin of two text lines; its lines and picture are not looked at.
    if (p.Diagram) {
        CDrawStaticLeg diagram;
        LoadLegDiagram(diagram, p.Diagram);
        const int margin = 2 * hl;
        PaintDrawing(*dc, diagram.Draw(DeviceRect{body.left + margin, y + margin, body.right - margin,
                                                  body.bottom - margin}));
        return true;
    }
    for (const std::string& line : p.Lines) {
        dc->DrawText(FromCoreText(line), body.left, y);
        y += hl;
    }
    ProgramPicture picture;
    // Picture number 0 means none. If the picture can't be fetched, or no square is found for it
    // below the text, the page is still printed with its lines alone.
    if (p.Picture != 0 && GetProgramPicture(p.Picture, picture)) {
        pictureSquare_ = LegPrintPictureSquare(DeviceRect{body.left, body.top, body.right, body.bottom}, y + 2 * hl);
        if (pictureSquare_) {
            const DeviceRect& r = *pictureSquare_;
            CDrawEmf::PaintPicture(*dc, picture, wxRect(r.left, r.top, r.Width(), r.Height()));
        }
    }
    return true;
}

// If a leg has no force, the user is asked first, and an answer other than Yes ends the command.
// The preview frame isn't modal, so the call returns while it is open.
void CLegDesignerDlg::Print()
{
    if (AnyLegWithZeroForce(state_.AllLegs()) &&
        AskMessage(kZeroForceQuestion, MessageButtons::YesNo, MessageIcon::Question) != MessageResult::Yes)
        return;
    wxPrintDialogData data(SharedPrintData());
    // One printout draws the preview and the other is used when the user prints from it. The
    // preview owns both, so deleting it after a failure frees them too.
    auto* preview = new wxPrintPreview(new CLegDesignerPrintout(state_), new CLegDesignerPrintout(state_), &data);
    if (!preview->IsOk()) {
        delete preview;
        ShowMessage("%s", "Unexpected error - the print preview could not be made.");
        return;
    }
    // The frame takes over the preview and deletes it when it is destroyed, so there is no delete
    // on this path.
    auto* frame = new wxPreviewFrame(preview, this, kLegDesignerTitle);
    frame->Initialize();
    frame->Show();
}

// The single way out for the Close button, Esc and the close box. The state may refuse, and then
// the dialog stays open. EndModal is allowed only while the modal loop runs, so a dialog shown
// without one is hidden instead.
void CLegDesignerDlg::RequestClose()
{
    if (!state_.RequestClose()) return;
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}
