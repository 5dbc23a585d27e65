/*
 * Puts the member design tools on screen as wxWidgets dialogs, together with the calculator's
 * printout and the commands that open them. The tool dialogs own a state or run object that does
 * the computing; they pass it the user's input and show what comes back through cell requests, log
 * lines or a view refresh. Their constructors make the controls before they bind handlers and do
 * the first fill, since those handlers read the controls. Cost settings travel through the
 * profile: the options dialog writes them on OK, and the window that opened it then has them read
 * again. The modeless tools hide on an ordinary close and so keep their state, while the full
 * tower dialog lives for one modal showing.
 */
#include "memberdesign/ui/MemberDesignWindows.h"

#include "app/Application.h"
#include "clearance/ClearanceTool.h"
#include "app/ModelDocument.h"
#include "ui/TextFit.h"
#include "ui/FrameHost.h"
#include "modeltools/ui/ModelToolCommands.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "model/WindowPlacement.h"
#include "ui/CommandTable.h"
#include "ui/CoreText.h"
#include "ui/ResourceIds.h"
#include "ui/RibbonCommands.h"
#include "ui/ToolWindows.h"
#include "ui/controls/ColorListCtrl.h"
#include "ui/controls/QuickList.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dc.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <thread>

namespace {

// The profile section of the cost settings. The member optimisation window also passes it to
// CResizableDialog as its own name, so a change here reaches both uses.
const char* const kDesign = "Design";

// Pairs the text shown beside a field with the profile key that stores it; the two need not
// resemble each other.
struct FactorSetting {
    const char* label;
    const char* name;
};
// The order here is the order of the fields: the options dialog makes one edit per entry, and
// Save() pairs them again by index. Factor(4), for example, is the field labelled "Unequal Leg
// Factor", stored under "AvailabilityFactor". An existing key must keep its spelling, or settings
// already stored under it are no longer found.
const FactorSetting kFactorSettings[] = {
    {"Size Factor 8\"", "SizeFactor8"},         {"Size Factor 6\"", "SizeFactor6"},
    {"Size Factor 5\"", "SizeFactor5"},         {"Size Factor 4\"", "SizeFactor4"},
    {"Unequal Leg Factor", "AvailabilityFactor"}, {"Stitch Factor", "StitchFactor"},
    {"Welded Angle Factor", "WeldedAngleFactor"},
};

// Helper threads of the searches: the machine's, at most 8.
int SearchThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

// Makes a drop-down filled with items; selected is a zero-based index that must lie within them
// unless the list is empty. The control gets an automatic id, so a caller that needs a fixed one
// sets it afterwards.
wxChoice* MakeChoice(wxWindow* parent, const StringList& items, int selected)
{
    auto* choice = new wxChoice(parent, wxID_ANY);
    for (const std::string& item : items) choice->Append(FromCoreText(item));
    // An empty list stays without a selection, and GetSelection() then gives wxNOT_FOUND (-1),
    // which CCapacityDlg::Recalculate passes on as the index.
    if (!items.empty()) choice->SetSelection(selected);
    return choice;
}

} // namespace

// ---------------------------------------------------------------- options

CMemberDesignOptionsDlg::CMemberDesignOptionsDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Member Optimization - Options")
{
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    useCost_ = new wxCheckBox(this, IDC_MEMBER_DESIGN_OPTIONS_USE_COST, "Use Cost Factors");
    // Only a stored 1 ticks the box; an absent key counts as 0 and leaves it clear.
    useCost_->SetValue(Profile().GetInt(kDesign, "UseCostFactor", 0) == 1);
    grid->Add(useCost_);
    // Fills the second column beside the check box, so that the first factor's label starts a new
    // row of the two-column grid.
    grid->AddSpacer(0);
    for (const FactorSetting& setting : kFactorSettings) {
        grid->Add(new wxStaticText(this, wxID_ANY, setting.label), 0, wxALIGN_CENTER_VERTICAL);
        // The stored text as it is: empty when absent.
        auto* edit = new wxTextCtrl(this, wxID_ANY, FromCoreText(Profile().GetString(kDesign, setting.name, "")));
        // The position in factors_ must stay equal to the index in kFactorSettings, because Save()
        // finds the key by it.
        factors_.push_back(edit);
        grid->Add(edit, 1, wxEXPAND);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxALL | wxEXPAND, 10);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(sizer);
    // This handler does not skip the event, so wxDialog's own OK handling does not follow and
    // EndModal has to be called here. Saving comes first: the settings are in the profile by the
    // time ShowModal() returns to the opener. Cancel is left to wxDialog and writes nothing.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Save();
        EndModal(wxID_OK);
    }, wxID_OK);
}

// Stores the factors as typed, with no check that they are numbers. A field left empty is stored
// as an empty text and looks the same as an absent key when the dialog opens again.
void CMemberDesignOptionsDlg::Save()
{
    Profile().WriteInt(kDesign, "UseCostFactor", useCost_->GetValue() ? 1 : 0);
    for (std::size_t i = 0; i < factors_.size(); ++i)
        Profile().WriteString(kDesign, kFactorSettings[i].name, ToCoreText(factors_[i]->GetValue()));
}

// ---------------------------------------------------------------- member optimisation

CMemberDesignDlg::CMemberDesignDlg(wxWindow* parent, CApplication& app,
                                   std::function<IEditPaneSelection*()> selection, AnalysisWait wait)
    : CResizableDialog(parent, "Member Optimization", kDesign), wait_(std::move(wait))
{
    // Single selection is what lets SelectedRow() take the first selected item as the whole
    // answer.
    list_ = new CQuickList(this, IDC_MEMBER_DESIGN_LIST, wxDefaultPosition, wxSize(680, 360), wxLC_SINGLE_SEL);
    int column = 0;
    for (const TableColumn& c : MemberOptimisationColumns())
        list_->InsertColumn(column++, FromCoreText(c.Title),
                            c.Alignment == kAlignRight ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, c.Width);
    list_->FitColumns();
    // Every column in view at the start.
    list_->SetMinSize(wxSize(std::max(680, list_->ColumnsWidth() + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) + 8),
                             360));
    updateRun_ = new wxButton(this, IDC_MEMBER_DESIGN_UPDATE_RUN, "Update && Run");
    updateOnly_ = new wxButton(this, IDC_MEMBER_DESIGN_UPDATE_ONLY, "Update Only");
    options_ = new wxButton(this, IDC_MEMBER_DESIGN_OPTIONS, "Options");
    close_ = new wxButton(this, wxID_CANCEL, "Close");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(updateRun_, 0, wxRIGHT, 6);
    buttons->Add(updateOnly_, 0, wxRIGHT, 6);
    buttons->Add(options_, 0);
    buttons->AddStretchSpacer();
    buttons->Add(close_, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list_, 1, wxALL | wxEXPAND, 6);
    sizer->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 6);
    SetSizer(sizer);
    FinishLayout();

    // The model is looked up through the application on every request instead of being held here,
    // so the state gets whichever model the document has at that moment. The lambda keeps a
    // reference to app, which must therefore outlive the window.
    state_ = std::make_unique<CMemberOptimisationState>(
        app.Updates(), CMemberOptimisationState::Sources{[&app] { return &app.Document().Model(); },
                                                         std::move(selection)});
    // hardware_concurrency() may return 0 when the count is unknown, and the clamp turns that into
    // 1; a machine reporting 16 gets 8.
    state_->Threads = SearchThreads();
    state_->SetView(this);
    list_->onGetCell = [this](QuickListCell& cell) { cell.text = FromCoreText(state_->CellText(cell.row, cell.column)); };

    updateOnly_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnUpdateOnly(); });
    updateRun_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnUpdateAndRun(); });
    options_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOptions(); });
    close_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); });
    // An ordinary close only hides the window, which keeps the state and its cached capacities for
    // the next showing. A close that cannot be vetoed, such as Close(true), destroys it.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        if (e.CanVeto()) {
            e.Veto();
            Hide();
        } else {
            Destroy();
        }
    });
    // Enter does nothing; Esc hides as Close does.
    SetEscapeId(wxID_CANCEL);
    SetAffirmativeId(wxID_NONE);
    // The show event also arrives when the window is hidden, hence the test: only a showing makes
    // the state refresh. Skip() lets other handlers of the event run as well.
    Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
        e.Skip();
        if (e.IsShown()) state_->Shown();
    });
    // Comes last because the state may call back into this view at once, and Refresh() needs both
    // the list and state_. The dialog is not yet on screen here, so IsShown() answers false during
    // this call.
    state_->Shown();
}

// Detaches the view before the members are destroyed, so that the state holds no pointer to a
// window that is being taken down.
CMemberDesignDlg::~CMemberDesignDlg()
{
    if (state_) state_->SetView(nullptr);
}

// Called by the state when its title or rows have changed. It stores no cell text: the list asks
// for that through onGetCell, and so through CellText().
void CMemberDesignDlg::Refresh()
{
    SetTitle(FromCoreText(state_->Title()));
    // The count stays at 51, however many sections were found: row 0 for the current section and
    // 50 ranked ones. CellText() must therefore cope with rows that have no result.
    list_->SetItemCount(kMemberOptimisationRows);
    list_->FitColumns();
    // The window widens (within the screen) when a longer name widened a
    // column, so that every column stays in view.
    const int missing = list_->ColumnsWidth() + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) + 8 -
                        list_->GetClientSize().x;
    // The window only ever grows here, and by no more than what is missing. With columns of 760, a
    // scroll bar of 17 and a client width of 700, missing is 760 + 17 + 8 - 700 = 85: a window 800
    // wide becomes 885, but one 1210 wide would pass the 1280 limit and keeps its size.
    if (missing > 0 && !IsMaximized() && GetSize().x + missing <= 1280) SetSize(GetSize().x + missing, GetSize().y);
    // The number of rows is the same from one refresh to the next, so the repaint is asked for
    // outright to have the visible cells fetched again.
    list_->Refresh();
}

// Gives -1 when nothing is selected, the value UpdateOnly() expects for "none".
int CMemberDesignDlg::SelectedRow() const
{
    const std::vector<int> rows = list_->GetSelectedItems();
    return rows.empty() ? -1 : rows.front();
}

void CMemberDesignDlg::EnableButtons(bool enable)
{
    for (wxButton* button : {updateRun_, updateOnly_, options_, close_}) button->Enable(enable);
}

void CMemberDesignDlg::OnUpdateOnly() { state_->UpdateOnly(SelectedRow()); }

// Writes the chosen sections and then runs an analysis on the changed model. The result of
// UpdateOnly() is not consulted, so the analysis follows whether or not an edit was asked for.
void CMemberDesignDlg::OnUpdateAndRun()
{
    if (!state_->CanRun()) return;
    state_->UpdateOnly(SelectedRow());
    // Without a wait function the command ends after the update, just as "Update Only" does.
    if (!wait_) return;
    // The window's commands wait with it.
    EnableButtons(false);
    // Returns only when the analysis has ended, so the buttons stay disabled for the whole of it.
    wait_();
    EnableButtons(true);
}

// The state reads the factors again only after OK; after Cancel the profile is unchanged and the
// current ranking stands.
void CMemberDesignDlg::OnOptions()
{
    CMemberDesignOptionsDlg options(this);
    if (options.ShowModal() == wxID_OK) state_->OptionsAccepted();
}

// ---------------------------------------------------------------- full tower

CFullTowerOptimizationDlg::CFullTowerOptimizationDlg(wxWindow* parent, CApplication& app, AnalysisWait wait)
    : CResizableDialog(parent, "Full Tower Optimization", "Full Tower Optimization")
{
    auto* text = new wxStaticText(
        this, wxID_ANY,
        "Full tower optimization automates the process of selecting the lowest weight members avaiable for all "
        "bodies. Use this tool after Design Profiles have been assigned to Member Groups. Select Run Optimization to "
        "begin.");
    text->Wrap(520);
    lines_ = new CColorListCtrl(this, IDC_FULL_TOWER_OPTIMIZATION_LINES, wxDefaultPosition, wxSize(540, 300));
    lines_->SetDisplayLevel(0);
    run_button_ = new wxButton(this, IDC_FULL_TOWER_OPTIMIZATION_RUN, "Run Optimization");
    options_ = new wxButton(this, IDC_FULL_TOWER_OPTIMIZATION_OPTIONS, "Options");
    close_ = new wxButton(this, wxID_CANCEL, "Close");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(run_button_, 0, wxRIGHT, 6);
    buttons->Add(options_, 0);
    buttons->AddStretchSpacer();
    buttons->Add(close_, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text, 0, wxALL | wxEXPAND, 8);
    sizer->Add(lines_, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);
    sizer->Add(buttons, 0, wxALL | wxEXPAND, 8);
    SetSizer(sizer);
    FinishLayout();

    // The run keeps working through the host, so host_ is made first; it is also declared before
    // run_, which makes it outlive the run on destruction.
    host_ = std::make_unique<CApplicationFullTowerHost>(app, std::move(wait));
    run_ = std::make_unique<CFullTowerOptimisation>(*host_);
    // The cache and the pool are members of the dialog, so a second run in the same showing is
    // handed the same ones.
    run_->Execution = SearchExecution{SearchThreads(), &cache_, &pool_};
    run_->onLine = [this](const FullTowerLine& line) {
        // Red lines in RGB(200, 0, 0), as 0x00BBGGRR.
        lines_->AddLine(line.Text, line.Error ? 0x0000C8u : 0u, false, 0);
        // Paints the new line at once. Run() is still on the stack at this point, and an ordinary
        // repaint would wait for the event loop.
        lines_->Update();
    };
    run_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRunOptimization(); });
    // Only OK reloads the costs, into the existing run object, so they apply from the next run on.
    // The button is disabled during a run, which keeps the factors from changing halfway.
    options_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        CMemberDesignOptionsDlg dialog(this);
        if (dialog.ShowModal() == wxID_OK) run_->Costs.Load();
    });
    // No close while a run goes on.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // A close that cannot be vetoed passes even during a run; otherwise the user has to cancel
        // the run first.
        if (run_->Running() && e.CanVeto()) {
            e.Veto();
            return;
        }
        e.Skip();
    });
}

// Drops the callback before the members go, since it captures this dialog and writes to lines_.
CFullTowerOptimizationDlg::~CFullTowerOptimizationDlg() { run_->onLine = nullptr; }

// One button both starts and cancels. Run() returns only when the run is over, so a click handled
// meanwhile enters this method a second time, finds Running() true, asks for the cancel and
// returns. The first call then continues after Run() and restores the controls.
void CFullTowerOptimizationDlg::OnRunOptimization()
{
    if (run_->Running()) {
        // One cancel request is enough; the button stays disabled until the outer call enables it
        // again after Run() has returned.
        run_button_->Disable();
        run_->Cancel();
        return;
    }
    close_->Disable();
    options_->Disable();
    // Esc would otherwise act as the Close button, so it is switched off for the run and given
    // back at the end.
    SetEscapeId(wxID_NONE);
    run_button_->SetLabel("Cancel Optimization");
    lines_->ClearAll();
    run_->Run();
    close_->Enable();
    options_->Enable();
    run_button_->Enable();
    run_button_->SetLabel("Run Optimization");
    SetEscapeId(wxID_CANCEL);
}

// ---------------------------------------------------------------- capacity calculator

CCapacityDlg::CCapacityDlg(wxWindow* parent, CApplication& app)
    : wxDialog(parent, wxID_ANY, "Member Capacity Calculator", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      state_([&app] { return &app.Document().Model(); }), presenter_(app.Updates())
{
    // Starts on the second code of the list (index 1), so CapacityCodes() must hold at least two.
    code_ = MakeChoice(this, CapacityCodes(), 1);
    code_->SetId(IDC_CAPACITY_CODE);
    section_ = new wxChoice(this, IDC_CAPACITY_SECTION);
    material_ = MakeChoice(this, state_.Materials(), 0);
    // wxRB_GROUP opens a new group that the next radio button joins, so the two exclude each
    // other. Recalculate() can therefore read asce_ alone and take its false as QVR.
    qvr_ = new wxRadioButton(this, IDC_CAPACITY_QVR, "QVR", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    asce_ = new wxRadioButton(this, IDC_CAPACITY_ASCE_10_97, "ASCE 10 - 97");
    qvr_->SetValue(true);
    // The controls of a static box are its children, so that the box frames
    // them instead of lying over them.
    auto* compression = new wxStaticBoxSizer(wxVERTICAL, this, "Compression");
    wxStaticBox* cbox = compression->GetStaticBox();
    eqx_ = MakeChoice(cbox, CapacityEquations(), 0);
    eqz_ = MakeChoice(cbox, CapacityEquations(), 0);
    lengthX_ = new wxTextCtrl(cbox, IDC_CAPACITY_LENGTH_X, "10");
    lengthZ_ = new wxTextCtrl(cbox, IDC_CAPACITY_LENGTH_Z, "10");
    auto* tension = new wxStaticBoxSizer(wxVERTICAL, this, "Tension");
    wxStaticBox* tbox = tension->GetStaticBox();
    primaryTension_ = new wxCheckBox(tbox, IDC_CAPACITY_PRIMARY_TENSION, "Primary Tension");
    oleg_ = MakeChoice(tbox, CapacityOutstandingLegs(), 0);
    bolt_ = MakeChoice(tbox, CapacityBoltSizes(), 0);
    holes_ = new wxTextCtrl(tbox, IDC_CAPACITY_HOLES, "2");
    tabs_ = new wxNotebook(this, IDC_CAPACITY_TABS, wxDefaultPosition, wxSize(360, 320));
    // The tabs' order must match the table of sources in ShowLists(), which fills these lists by
    // index.
    for (const char* tab : kCapacityTabs) {
        auto* list = new wxListBox(tabs_, wxID_ANY);
        lists_.push_back(list);
        tabs_->AddPage(list, tab);
    }
    FitBookTabs(*tabs_);
    auto* print = new wxButton(this, IDC_CAPACITY_PRINT, "Print");

    auto* top = new wxFlexGridSizer(2, 4, 6);
    const auto row = [&](const char* label, wxWindow* control) {
        top->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        top->Add(control, 1, wxEXPAND);
    };
    row("CODE", code_);
    row("SEC", section_);
    row("MAT", material_);
    auto* methods = new wxBoxSizer(wxHORIZONTAL);
    methods->Add(qvr_, 0, wxRIGHT, 8);
    methods->Add(asce_);
    // Leaves the label column empty, so that the two method buttons line up under the drop-downs.
    top->AddSpacer(0);
    top->Add(methods);
    auto* cgrid = new wxFlexGridSizer(2, 4, 6);
    // Separate from row() because the labels, like the controls, must have the static box as their
    // parent; trow() does the same for the tension box.
    const auto crow = [&](const char* label, wxWindow* control) {
        cgrid->Add(new wxStaticText(cbox, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        cgrid->Add(control, 1, wxEXPAND);
    };
    crow("X Equation", eqx_);
    crow("Z Equation", eqz_);
    crow("X Braced Length", lengthX_);
    crow("Z Braced Length", lengthZ_);
    compression->Add(cgrid, 0, wxALL | wxEXPAND, 4);
    auto* tgrid = new wxFlexGridSizer(2, 4, 6);
    const auto trow = [&](const char* label, wxWindow* control) {
        tgrid->Add(new wxStaticText(tbox, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        tgrid->Add(control, 1, wxEXPAND);
    };
    tgrid->Add(primaryTension_);
    tgrid->AddSpacer(0);
    trow("Outstanding Leg", oleg_);
    trow("Bolt Size", bolt_);
    trow("Number of Holes", holes_);
    tension->Add(tgrid, 0, wxALL | wxEXPAND, 4);
    auto* inputs = new wxBoxSizer(wxVERTICAL);
    inputs->Add(top, 0, wxBOTTOM | wxEXPAND, 6);
    inputs->Add(compression, 0, wxBOTTOM | wxEXPAND, 6);
    inputs->Add(tension, 0, wxBOTTOM | wxEXPAND, 6);
    inputs->Add(print, 0);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(inputs, 0, wxALL, 8);
    sizer->Add(tabs_, 1, wxALL | wxEXPAND, 8);
    SetSizerAndFit(sizer);

    // Handlers are bound only now, when every control exists, because Recalculate() reads all of
    // them whichever one changed. A new code goes through FillSections() instead, since it changes
    // the list of sections too.
    code_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillSections(); });
    for (wxChoice* choice : {section_, material_, eqx_, eqz_, oleg_, bolt_})
        choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Recalculate(); });
    // Fires on every keystroke, so half-typed and empty texts also reach the calculation.
    for (wxTextCtrl* edit : {lengthX_, lengthZ_, holes_})
        edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Recalculate(); });
    for (wxRadioButton* radio : {qvr_, asce_})
        radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Recalculate(); });
    primaryTension_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Recalculate(); });
    // MakePrintout() hands over ownership. The temporary unique_ptr keeps the printout alive until
    // PrintTextPages() has returned and then deletes it.
    print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PrintTextPages(this, *std::unique_ptr<wxPrintout>(MakePrintout())); });
    // The close box hides the window; Enter and Esc do nothing.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        if (e.CanVeto()) {
            e.Veto();
            Hide();
        } else {
            Destroy();
        }
    });
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);
    // Fills the section list and calculates once, so the tabs have their results before the window
    // is first shown.
    FillSections();
    // A model just read lists its own sections.
    presenter_.onChanged = [this](UpdateMessageCode) { FillSections(); };
}

// Rebuilds the section list for the chosen code and goes back to its first entry. The code has to
// be set before Sections() is read, as the state picks the list by it.
void CCapacityDlg::FillSections()
{
    state_.SetCode(code_->GetSelection());
    section_->Clear();
    for (const std::string& s : state_.Sections()) section_->Append(FromCoreText(s));
    if (!state_.Sections().empty()) section_->SetSelection(0);
    // Setting a selection from code sends no wxEVT_CHOICE, so the calculation has to be started
    // here.
    Recalculate();
}

// Copies every control into the state's inputs, recalculates and redraws the tabs. Lengths and the
// number of holes are passed as raw text, which leaves reading them to the state.
void CCapacityDlg::Recalculate()
{
    CapacityCalculatorInputs& in = state_.Inputs();
    in.Code = code_->GetSelection();
    in.SectionIndex = section_->GetSelection();
    in.MaterialIndex = material_->GetSelection();
    in.Asce = asce_->GetValue();
    in.EquationX = eqx_->GetSelection();
    in.EquationZ = eqz_->GetSelection();
    in.LengthX = ToCoreText(lengthX_->GetValue());
    in.LengthZ = ToCoreText(lengthZ_->GetValue());
    in.PrimaryTension = primaryTension_->GetValue();
    in.OutstandingLeg = oleg_->GetSelection();
    // Unlike the other drop-downs, the bolt is passed by its text and not its index, so the
    // wording of CapacityBoltSizes() is part of the input.
    in.BoltSize = ToCoreText(bolt_->GetStringSelection());
    in.Holes = ToCoreText(holes_->GetValue());
    state_.Recalculate();
    ShowLists();
}

void CCapacityDlg::ShowLists()
{
    // Four sources in the order of the tabs. The loop below runs over lists_, so there must not be
    // more than four tabs.
    const StringList* sources[] = {&state_.CompressionLines(), &state_.TensionLines(), &state_.SectionLines(),
                                   &state_.MaterialLines()};
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        lists_[i]->Clear();
        for (const std::string& line : *sources[i]) lists_[i]->Append(FromCoreText(line));
    }
}

// The caller owns the result. It refers to this dialog's state, so it must be gone before the
// dialog is.
wxPrintout* CCapacityDlg::MakePrintout(PrintClock clock) { return new CCapacityPrintout(state_, std::move(clock)); }

// Keeps a reference to the state and not a copy: the page shows the results as they are when it is
// drawn.
CCapacityPrintout::CCapacityPrintout(const CCapacityCalculatorState& state, PrintClock clock)
    : wxPrintout("Member Capacity Calculator"), state_(state), clock_(std::move(clock))
{
}

void CCapacityPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

// Draws the page in printer pixels and lets the scale fit it to the device, so that a preview and
// a print share one layout. Without a device context, or for a page other than 1, it returns
// false, which ends the print job, and Drawn() keeps its earlier content.
bool CCapacityPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || page != 1) return false;
    drawn_.clear();
    int pageW = 0, pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    wxCoord w = 0, h = 0;
    dc->GetSize(&w, &h);
    // A preview's context is smaller than the page: a page 2550 pixels wide on a context 850 wide
    // gives a scale of 1/3. If either width is unknown, the scale stays 1.
    const double scale = pageW > 0 && w > 0 ? double(w) / pageW : 1.0;
    dc->SetUserScale(scale, scale);
    dc->SetDeviceOrigin(0, 0);
    const PrinterMetrics printer = PrintoutMetrics(*this);
    // The pixel height of 10 points at 72 points to the inch: 10 * 600 / 72 gives 83 at 600 dpi,
    // rounded down. The lower bound of 1 avoids a font of no height.
    const int pixels = std::max(1, 10 * printer.dpiY / 72);
    const wxFont font(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_MODERN).FaceName("Courier New").Weight(500));
    DrawPrintFooter(*dc, printer, "Page 1 of 1", clock_);
    // Set after the footer, so that whatever font the footer leaves selected does not affect the
    // measuring and the text below.
    dc->SetFont(font);
    // The font has a fixed pitch, so one letter gives the width of any character as well as the
    // line height that PrintPage() needs.
    const wxSize a = dc->GetTextExtent("A");
    // The margins' rectangle with its bottom raised half an inch for the footer.
    ScreenRect body = GetPrintMargins(printer);
    body.bottom -= printer.dpiY / 2;
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(*wxBLACK);
    // The state does the layout and returns texts with their positions; they are kept so that
    // Drawn() can report exactly what the page showed.
    drawn_ = state_.PrintPage(body.left, body.top, body.right - body.left, a.y, a.x);
    for (const CapacityPrintText& text : drawn_) dc->DrawText(FromCoreText(text.Text), text.X, text.Y);
    return true;
}

// ---------------------------------------------------------------- commands

void BindMemberDesignCommands(IFrameHost& frame)
{
    // Their buttons are on the ribbon's "Design Tools" and "Analysis Tools" (the command table's layout).
    for (int id : {ID_MEMBER_OPTIMIZATION, ID_TOWER_OPTIMIZATION})
        if (wxRibbonButtonBar* bar = FindCommandBar(&frame.Frame(), id))
            bar->Bind(
                wxEVT_UPDATE_UI, [&frame, id](wxUpdateUIEvent& e) { e.Enable(CommandEnabled(frame.App(), id)); }, id);
    BindCommand(frame.Frame(), ID_MEMBER_OPTIMIZATION, [&frame] { ShowMemberOptimization(frame); });
    BindCommand(frame.Frame(), ID_TOWER_OPTIMIZATION, [&frame] { ShowFullTowerOptimization(frame); });
    // The capacity calculator has no enabling rule in this function, and ShowMemberCapacity() does
    // not ask for a first configuration either.
    BindCommand(frame.Frame(), ID_MEMBER_CAPACITY, [&frame] { ShowMemberCapacity(frame); });
}

// Returns null when the model has no first configuration. This is tested here as well because the
// rule bound above governs only the ribbon button.
CMemberDesignDlg* ShowMemberOptimization(IFrameHost& frame)
{
    frame.App().HandOverResults();
    if (!HasFirstConfiguration(frame.Document().Model())) return nullptr;
    // The factory runs only when the registry has no such window yet. Its lambdas keep the frame
    // by reference and ask it for the edit pane's selection each time, so the window does not hold
    // on to an old one.
    CMemberDesignDlg* tool = &frame.ToolWindows().Show<CMemberDesignDlg>([&frame] {
        // No parent, as the frame makes it; the registry destroys it with the frame.
        return new CMemberDesignDlg(nullptr, frame.App(), [&frame] { return frame.EditSelection(); },
                                    [&frame] { RunAnalysisAndWait(frame); });
    });
    return tool;
}

CCapacityDlg* ShowMemberCapacity(IFrameHost& frame)
{
    CCapacityDlg* tool =
        &frame.ToolWindows().Show<CCapacityDlg>([&frame] { return new CCapacityDlg(&frame.Frame(), frame.App()); });
    return tool;
}

// A refusal returns wxID_CANCEL, the same value as a cancelled dialog, so a caller cannot tell the
// two apart.
int ShowFullTowerOptimization(IFrameHost& frame)
{
    if (!HasFirstConfiguration(frame.Document().Model())) return wxID_CANCEL;
    // The dialog lives on the stack, so its log, capacity cache and thread pool end with this call
    // and each opening starts afresh.
    CFullTowerOptimizationDlg dialog(&frame.Frame(), frame.App(), [&frame] { RunAnalysisAndWait(frame); });
    return dialog.ShowModal();
}
