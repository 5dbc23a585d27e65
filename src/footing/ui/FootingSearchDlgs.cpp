/*
 * Puts a lowest-weight search behind a dialog in which the user sets the ranges, starts the run,
 * watches it and can stop it. CFootingSearchDlg holds the common part: the controls, a state
 * object that says what is shown and enabled, and a worker. The two dialogs derived from it supply
 * the settings and the search. The worker's progress and messages are posted through a shared link
 * that knows whether the dialog still exists, and state changes reach the controls through
 * ApplyState. Derived constructors build their settings, call Finish and then read the settings
 * once.
 */
#include "footing/ui/FootingSearchDlgs.h"

#include "footing/FootingText.h"
#include "model/Services.h"
#include "ui/CoreText.h"
#include "ui/ResourceIds.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The search's messages, kept on the worker's thread for the window to show.
class CollectedMessages : public IMessageService {
public:
    // Only plain notices are kept. A question cannot wait for the user here, so it gets
    // CautiousAnswer's reply at once.
    MessageResult Show(const std::string& text, MessageButtons buttons, MessageIcon) override
    {
        if (buttons != MessageButtons::Ok) return CautiousAnswer(buttons);
        texts.push_back(text);
        return MessageResult::Ok;
    }
    StringList texts;
};

wxArrayString ToArray(const StringList& items)
{
    wxArrayString array;
    for (const std::string& item : items) array.Add(FromCoreText(item));
    return array;
}

} // namespace

// ---- shared

CFootingSearchDlg::CFootingSearchDlg(wxWindow* parent, const wxString& title, const char* countedItems)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      state_(countedItems), link_(std::make_shared<FootingSearchLink>())
{
    // Posted calls hold the link and not the dialog, so they can outlive it; once the destructor
    // has set this pointer to null they do nothing.
    link_->dialog = this;
}

CFootingSearchDlg::~CFootingSearchDlg()
{
    // Locked so that the pointer does not change under a thread holding the link's mutex.
    std::lock_guard<std::mutex> lock(link_->mutex);
    link_->dialog = nullptr;
}

// Called by the derived constructors and not by the base one, because ApplyState calls
// ShowSettings, which must already reach the derived class. The shared controls do not exist
// before this call, so SetCount has to wait for it.
void CFootingSearchDlg::Finish(wxSizer* settings)
{
    count_ = new wxStaticText(this, IDC_FOOTING_SEARCH_COUNT, "Iteration count = 0", wxDefaultPosition, wxDefaultSize,
                              wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    bar_ = new wxGauge(this, IDC_FOOTING_SEARCH_BAR, 100);
    progressText_ = new wxStaticText(this, IDC_FOOTING_SEARCH_PROGRESS_TEXT, "", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    bestText_ = new wxStaticText(this, IDC_FOOTING_SEARCH_BEST_TEXT, "Best weight = ", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    progress_ = new wxBoxSizer(wxVERTICAL);
    progress_->Add(bar_, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
    progress_->Add(progressText_, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
    progress_->Add(bestText_, 0, wxEXPAND);
    begin_ = new wxButton(this, wxID_OK, "Begin optimization");
    begin_->SetDefault();
    cancel_ = new wxButton(this, wxID_CANCEL, "Cancel");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(begin_, 0, wxRIGHT, FromDIP(6));
    buttons->Add(cancel_, 0);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(settings, 1, wxEXPAND | wxALL, FromDIP(8));
    top->Add(count_, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    top->Add(progress_, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(8));
    SetSizer(top);
    // Turns off wxWidgets' own handling of Esc. The key hook below sends the key to CancelOrClose,
    // so that during a run it asks for a stop first.
    SetEscapeId(wxID_NONE);
    // The handler does not skip the event, so the dialog's default action for wxID_OK, closing
    // with that code, does not follow.
    begin_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Begin(); });
    cancel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CancelOrClose(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE) {
            CancelOrClose();
            return;
        }
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CancelOrClose(); });
    ApplyState();
    // Comes after ApplyState, so the size fits the controls shown at rest; it then becomes the
    // smallest size.
    Fit();
    SetMinSize(GetSize());
    Centre();
}

void CFootingSearchDlg::SetCount(const std::string& text, bool valid)
{
    count_->SetLabel(FromCoreText(text));
    state_.SetSettingsValid(valid);
    ApplyState();
}

// Sets the controls from the state afresh, so it can be called after any change and as often as
// needed. Layout comes last because showing and hiding changes the space the sizers share out.
void CFootingSearchDlg::ApplyState()
{
    const FootingSearchControls c = state_.Controls();
    ShowSettings(c.settingsShown);
    begin_->Show(c.beginShown);
    begin_->Enable(c.beginEnabled);
    count_->Show(c.countShown);
    progress_->ShowItems(c.progressShown);
    cancel_->Enable(c.cancelEnabled);
    cancel_->SetLabel(FromCoreText(c.cancelLabel));
    bar_->SetValue(state_.Percent());
    progressText_->SetLabel(FromCoreText(state_.ProgressText()));
    bestText_->SetLabel(FromCoreText(state_.BestText()));
    Layout();
}

void CFootingSearchDlg::Begin()
{
    if (!state_.Begin()) return;
    ApplyState();
    std::shared_ptr<FootingSearchLink> link = link_;
    // The function given to Start runs on the worker's thread. It uses the dialog itself only to
    // call RunSearch; whatever is meant for the window goes through the copied link.
    const bool started = worker_.Start([this, link](std::stop_token stop) {
        CollectedMessages messages;
        {
            // Inside this block the ShowMessage calls made on this thread land in messages and
            // open no window.
            ScopedThreadMessages scope(&messages);
            try {
                RunSearch(stop, [link](const FootingSearchProgress& p) {
                    // The progress is copied into the call, since the call may run after the
                    // search has moved on.
                    link->Post([link, p] {
                        if (auto* dialog = static_cast<CFootingSearchDlg*>(link->dialog)) {
                            dialog->state_.Progress(p);
                            dialog->ApplyState();
                        }
                    });
                });
            } catch (const std::exception& e) {
                // An exception that leaves a thread's function ends the program. As a message it
                // takes the normal way out, and the RunEnded call after this block is still
                // posted.
                messages.texts.push_back(std::string("Error - ") + e.what());
            }
        }
        link->Post([link, texts = messages.texts] {
            if (auto* dialog = static_cast<CFootingSearchDlg*>(link->dialog)) dialog->RunEnded(texts);
        });
    });
    // A run that never began posts nothing, so the state is brought back from running here.
    if (!started) RunEnded({"Error - the search could not be started."});
}

// After a stop, the result and the messages are dropped and a modal dialog ends with cancel, which
// completes the close that CancelOrClose put off. Otherwise the dialog stays open and shows the
// messages.
void CFootingSearchDlg::RunEnded(const StringList& messages)
{
    const bool stopped = state_.RunEnded();
    if (stopped) {
        DropResult();
        runMessages_.clear();
        if (IsModal()) EndModal(wxID_CANCEL);
        return;
    }
    // Done before the messages, so that the window no longer looks busy while they are on show.
    ApplyState();
    runMessages_ = messages;
    // Passing the text through "%s" keeps a percent sign in it from being read as a format.
    for (const std::string& text : messages) ShowMessage("%s", text.c_str());
}

void CFootingSearchDlg::CancelOrClose()
{
    switch (state_.Close()) {
    case CFootingSearchState::CloseAction::StopRun:
        // Only a request: the dialog stays until the run notices it and RunEnded follows.
        worker_.RequestStop();
        ApplyState();
        break;
    case CFootingSearchState::CloseAction::EndDialog:
        // EndModal may be called only on a dialog shown modally, so any other is hidden.
        if (IsModal()) EndModal(wxID_CANCEL);
        else Hide();
        break;
    case CFootingSearchState::CloseAction::None: break;
    }
}

// ---- grillage

namespace {
// These arrays run in step with the search's RangeText: entry 3 is the starting width, which
// RangeName calls "Width.Start".
const char* const kRangeGroups[] = {"Depth", "Depth", "Depth", "Width", "Width", "Width"};
const char* const kRangeItems[] = {"Start", "End", "Increment", "Start", "End", "Increment"};
const char* const kRangeHelp[] = {"Enter the starting depth in feet", "Enter the ending depth in feet",
                                  "Enter the depth increment in feet", "Enter the starting width in feet",
                                  "Enter the ending width in feet", "Enter the width increment in feet"};

wxString RangeName(int i) { return wxString(kRangeGroups[i]) + "." + kRangeItems[i]; }

// A list-only item: the stored text when offered, else the first option.
wxPGProperty* SectionItem(const wxString& label, const wxString& name, const StringList& options,
                          const std::string& text, const char* help)
{
    const wxArrayString labels = ToArray(options);
    int at = 0;
    for (std::size_t i = 0; i < options.size(); ++i)
        if (EqualsIgnoringCase(options[i], text)) {
            at = static_cast<int>(i);
            break;
        }
    // With an empty value array wxEnumProperty numbers its choices from 0, so at is both position
    // and value.
    auto* item = new wxEnumProperty(label, name, labels, wxArrayInt(), at);
    item->SetHelpString(help);
    return item;
}
} // namespace

CFootingDesignOptimizationDlg::CFootingDesignOptimizationDlg(wxWindow* parent, const FootingSectionList& catalogue,
                                                             const CGrillageFootingCapacity& designInputs)
    : CFootingSearchDlg(parent, "Footing optimization", "Depth and width pairs"),
      search_(std::make_unique<CGrillageFootingOptimization>(catalogue, designInputs))
{
    // Loaded first, because the grid items take their texts from the search.
    search_->LoadSettings();
    auto* settings = new wxBoxSizer(wxVERTICAL);
    auto* note = new wxStaticText(this, wxID_ANY,
                                  "Note: the depth, width, beams, and shear plate dimensions will be selected to "
                                  "produce the lowest weight footing based on the following parameters.");
    note->Wrap(FromDIP(460));
    settings->Add(note, 0, wxBOTTOM, FromDIP(6));
    grid_ = new wxPropertyGrid(this, IDC_FOOTING_DESIGN_OPTIMIZATION_GRID, wxDefaultPosition, FromDIP(wxSize(480, 360)),
                               wxPG_SPLITTER_AUTO_CENTER | wxPG_DEFAULT_STYLE);
    for (int i = 0; i < CGrillageFootingOptimization::RangeCount; ++i) {
        if (i % 3 == 0) grid_->Append(new wxPropertyCategory(kRangeGroups[i], kRangeGroups[i]));
        auto* item = new wxStringProperty(kRangeItems[i], RangeName(i), FromCoreText(search_->RangeText[i]));
        item->SetHelpString(kRangeHelp[i]);
        grid_->Append(item);
    }
    grid_->Append(new wxPropertyCategory("Stub", "Stub"));
    // Three items share the label "Section"; ReadGrid finds them by their names, which must
    // differ.
    grid_->Append(SectionItem("Section", "Stub.Section", search_->StubOptions(), search_->StubFamily,
                              "Select the single angle to use for the stub"));
    grid_->Append(new wxPropertyCategory("Pad beam", "Pad beam"));
    grid_->Append(SectionItem("Section", "Pad beam.Section", search_->PadBeamOptions(), search_->PadBeamFamily,
                              "Select the W shape to use for pad beams"));
    grid_->Append(new wxPropertyCategory("Cross beam", "Cross beam"));
    grid_->Append(SectionItem("Section", "Cross beam.Section", search_->CrossBeamOptions(), search_->CrossBeamFamily,
                              "Select the shape to use for cross beams"));
    grid_->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent&) { ReadGrid(); });
    settings->Add(grid_, 1, wxEXPAND);
    Finish(settings);
    // Has to follow Finish, because it ends in SetCount, which writes to a control made there.
    ReadGrid();
}

// Stopped here and not in the base destructor, because the run uses this class's RunSearch and
// search_, and both are gone by then.
CFootingDesignOptimizationDlg::~CFootingDesignOptimizationDlg() { worker_.Stop(); }

// Copies the whole grid into the search and has it check the settings. When they are not valid,
// the count line shows the search's messages, joined by blanks, in place of the count.
void CFootingDesignOptimizationDlg::ReadGrid()
{
    for (int i = 0; i < CGrillageFootingOptimization::RangeCount; ++i)
        if (wxPGProperty* item = grid_->GetProperty(RangeName(i)))
            search_->RangeText[i] = ToCoreText(item->GetValueAsString());
    auto family = [this](const char* name) {
        wxPGProperty* item = grid_->GetProperty(name);
        return item ? ToCoreText(item->GetValueAsString()) : std::string();
    };
    search_->StubFamily = family("Stub.Section");
    search_->PadBeamFamily = family("Pad beam.Section");
    search_->CrossBeamFamily = family("Cross beam.Section");
    const bool valid = search_->ReadSearchSettings();
    std::string text = search_->CountText();
    if (!valid) {
        text.clear();
        for (const std::string& m : search_->SettingsMessages) text += (text.empty() ? "" : " ") + m;
    }
    SetCount(text, valid);
}

// A value set from code raises no wxEVT_PG_CHANGED, so the grid is read here.
void CFootingDesignOptimizationDlg::SetItem(const wxString& name, const wxString& text)
{
    grid_->SetPropertyValueString(name, text);
    ReadGrid();
}

// Called on the worker's thread, so it must not touch the grid.
void CFootingDesignOptimizationDlg::RunSearch(std::stop_token stop, const FootingProgressSink& sink)
{
    search_->RunSearch(DefaultSearchThreads(), stop, sink);
}

void CFootingDesignOptimizationDlg::ShowSettings(bool shown)
{
    if (grid_) grid_->Show(shown);
}

// ---- plate

CPlateFootingOptimizationDlg::CPlateFootingOptimizationDlg(wxWindow* parent, const CPlateFootingForm& tool)
    : CFootingSearchDlg(parent, "Plate Footing Optimization", "Candidate groups"),
      search_(std::make_unique<CPlateFootingOptimization>(tool.StubSections))
{
    // Must precede LoadSettings, which ends by building the candidates and sizes their shear
    // plates from these inputs. The search also borrows the tool's StubSections, so the tool has
    // to outlive this dialog.
    search_->TakeFixedInputs(tool);
    search_->LoadSettings();

    // One panel holds all the settings, so ShowSettings hides them with a single call.
    settings_ = new wxPanel(this);
    auto* note = new wxStaticText(
        settings_, wxID_ANY,
        "Note: the depth, plate, stub, and shear plate will be selected to produce the lowest weight footing.\n\n"
        "Be sure to set all other parameters prior to beginning the optimization. The following inputs will not "
        "be optimized:");
    note->Wrap(FromDIP(460));
    fixed_ = new wxListBox(settings_, IDC_PLATE_FOOTING_OPTIMIZATION_FIXED, wxDefaultPosition, FromDIP(wxSize(460, 200)),
                           ToArray(search_->FixedInputLines));

    auto* control = new wxStaticBoxSizer(wxVERTICAL, settings_, "Optimization control");
    wxWindow* box = control->GetStaticBox();
    auto* depth = new wxStaticBoxSizer(wxVERTICAL, box, "Depth");
    auto* depthGrid = new wxFlexGridSizer(3, FromDIP(wxSize(6, 4)));
    const char* labels[] = {"Start", "End", "Increment"};
    const int ids[] = {IDC_PLATE_FOOTING_OPTIMIZATION_DEPTH_START, IDC_PLATE_FOOTING_OPTIMIZATION_DEPTH_END, IDC_PLATE_FOOTING_OPTIMIZATION_DEPTH_STEP};
    for (int i = 0; i < 3; ++i) {
        depthGrid->Add(new wxStaticText(depth->GetStaticBox(), wxID_ANY, labels[i]), 0, wxALIGN_CENTER_VERTICAL);
        // The index i doubles as the Start, End and Increment setting.
        depths_[i] = new wxTextCtrl(depth->GetStaticBox(), ids[i], FromCoreText(search_->SettingText[i]));
        depthGrid->Add(depths_[i], 0);
        depthGrid->Add(new wxStaticText(depth->GetStaticBox(), wxID_ANY, "feet"), 0, wxALIGN_CENTER_VERTICAL);
        depths_[i]->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ReadControls(); });
    }
    depth->Add(depthGrid, 0, wxALL, FromDIP(4));
    control->Add(depth, 0, wxEXPAND | wxALL, FromDIP(4));
    auto* lists = new wxFlexGridSizer(2, FromDIP(wxSize(6, 4)));
    plate_ = new wxChoice(box, IDC_PLATE_FOOTING_OPTIMIZATION_PLATE, wxDefaultPosition, wxDefaultSize, ToArray(search_->PlateOptions()));
    // LoadSettings has already replaced a stored text that is not offered, so the selection finds
    // its item.
    plate_->SetStringSelection(FromCoreText(search_->SettingText[CPlateFootingOptimization::Plate]));
    stub_ = new wxChoice(box, IDC_PLATE_FOOTING_OPTIMIZATION_STUB, wxDefaultPosition, wxDefaultSize, ToArray(search_->StubOptions()));
    stub_->SetStringSelection(FromCoreText(search_->SettingText[CPlateFootingOptimization::StubChoice]));
    lists->Add(new wxStaticText(box, wxID_ANY, "Plate"), 0, wxALIGN_CENTER_VERTICAL);
    lists->Add(plate_, 0);
    lists->Add(new wxStaticText(box, wxID_ANY, "Stub"), 0, wxALIGN_CENTER_VERTICAL);
    lists->Add(stub_, 0);
    control->Add(lists, 0, wxALL, FromDIP(4));
    plate_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ReadControls(); });
    stub_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ReadControls(); });

    auto* panel = new wxBoxSizer(wxVERTICAL);
    panel->Add(note, 0, wxBOTTOM, FromDIP(6));
    panel->Add(fixed_, 1, wxEXPAND | wxBOTTOM, FromDIP(6));
    panel->Add(control, 0, wxEXPAND);
    settings_->SetSizer(panel);
    auto* settings = new wxBoxSizer(wxVERTICAL);
    settings->Add(settings_, 1, wxEXPAND);
    Finish(settings);
    ReadControls();
}

// The run has to end before search_ is destroyed, which happens ahead of the base destructor.
CPlateFootingOptimizationDlg::~CPlateFootingOptimizationDlg() { worker_.Stop(); }

// Runs on each change, keystrokes included, so a half-typed depth is also saved and its candidates
// are built. The count line shows the search's message when the candidates are refused.
void CPlateFootingOptimizationDlg::ReadControls()
{
    if (!plate_ || !stub_) return;  // still being made
    for (int i = 0; i < 3; ++i) search_->SettingText[i] = ToCoreText(depths_[i]->GetValue());
    search_->SettingText[CPlateFootingOptimization::Plate] = ToCoreText(plate_->GetStringSelection());
    search_->SettingText[CPlateFootingOptimization::StubChoice] = ToCoreText(stub_->GetStringSelection());
    search_->OnControlChange();
    const bool valid = search_->SettingsMessage.empty();
    SetCount(valid ? search_->CountText() : search_->SettingsMessage, valid);
}

void CPlateFootingOptimizationDlg::RunSearch(std::stop_token stop, const FootingProgressSink& sink)
{
    search_->RunSearch(DefaultSearchThreads(), stop, sink);
}

void CPlateFootingOptimizationDlg::ShowSettings(bool shown)
{
    if (settings_) settings_->Show(shown);
}
