#include "app/ui/MainFrame.h"

#include "app/ui/AboutDlg.h"
#include "app/ui/AnalysisPaneWnd.h"
#include "app/ui/AnalysisRibbon.h"
#include "app/ui/CalculatorCommands.h"
#include "edit/ui/EditGridList.h"
#include "edit/ui/EditPaneWnd.h"
#include "clearance/ui/ClearanceCommand.h"
#include "app/ui/FootingCommands.h"
#include "leg/ui/LegDesignerDlg.h"
#include "memberdesign/ui/MemberDesignWindows.h"
#include "limittools/ui/LimitToolWindows.h"
#include "ui/ResourceIds.h"
#include "ui/RibbonCommands.h"
#include "ui/controls/ColorListCtrl.h"
#include "ui/CoreText.h"
#include "app/ui/MessageOptionsDlg.h"
#include "modeltools/ui/ModelToolCommands.h"
#include "app/ui/PlotOptionsRibbon.h"
#include "ui/Printing.h"
#include "modeltools/ui/ReorderModelDlg.h"
#include "ui/WxServices.h"
#include "model/UpdateEvents.h"
#include "app/FileOpen.h"
#include "app/SendMail.h"
#include "modelfile/ModelFile.h"
#include "view/ui/DetailsWnd.h"
#include "view/ui/ExportCommands.h"
#include "view/ui/MainView.h"
#include "ui/SavePrompt.h"
#include "view/ui/PrintCommands.h"
#include "reports/ui/ReportCommands.h"
#include "reports/ui/DataViewerWnd.h"

#include <wx/app.h>

#include <filesystem>
#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>
#include <wx/toolbar.h>

const char* const CMainFrame::PaneNames[5] = {"edit", "details", "analysis", "debug", "dataviewer"};

namespace {

struct PaneSpec {
    const char* name;
    const char* caption;
    int toggle;
    const char* toggleLabel;
};
const PaneSpec kPanes[5] = {
    {"edit", "Edit", ID_VIEW_EDIT, "Edit"},
    {"details", "Details", ID_VIEW_DETAILS, "Details"},
    {"analysis", "Analysis / Model Checker", ID_VIEW_ANALYSIS, "Analysis / Model Checker"},
    {"debug", "Debug messages", ID_VIEW_DEBUGMESSAGES, "Debug Messages"},
    {"dataviewer", "Data viewer", ID_VIEW_DATAVIEWER, "Data Viewer"},
};


// What the main view asks of the frame's panes: the edit pane's selection (and
// Ctrl + click selects in it) and the data viewer's selected rows.
class FrameViewPeers : public IViewPeers {
public:
    CDataViewerWnd* viewer = nullptr;
    IViewPeers* edit = nullptr;
    bool GetEditCurrentConfig(int& config) override { return edit && edit->GetEditCurrentConfig(config); }
    bool GetEditCurrentLoadCase(int& loadCase) override { return edit && edit->GetEditCurrentLoadCase(loadCase); }
    bool GetMatchJoints(std::vector<std::uint16_t>& joints) override { return edit && edit->GetMatchJoints(joints); }
    bool GetMatchMembers(StringList& members) override { return edit && edit->GetMatchMembers(members); }
    bool GetSelectedWindPanels(StringList& lines) override { return edit && edit->GetSelectedWindPanels(lines); }
    bool SelectInEditPane(int message, int config, const void* object) override
    {
        return edit && edit->SelectInEditPane(message, config, object);
    }
    bool GetDataViewerRows(StringList& members) override
    {
        if (!viewer) return false;
        const StringList labels = viewer->State().SelectedLabels();
        members.insert(members.end(), labels.begin(), labels.end());
        return true;
    }
};

} // namespace

CMainFrame::CMainFrame(CWxServices& services)
    : wxFrame(nullptr, wxID_ANY, "QUARB9", wxDefaultPosition, wxSize(1400, 900)), services_(services),
      app_(std::make_unique<CApplication>())
{
    recent_.Load();
    BuildRibbon();
    BuildPanes();

    services_.onTrace = [this](const std::string& line) {
        messageLog_.Receive(line);
        ShowMessageLines();
    };
    updates_ = std::make_unique<CUpdateRegistration>(
        app_->Updates(), [this](UpdateEvent event, std::intptr_t param) { OnUpdateEvent(event, param); });
    services_.onEvent = [this](UpdateEvent event, std::intptr_t param) { app_->DeliverUpdate(event, param); };
    // Worker events wait in the update manager and are broadcast on this thread
    // after the broadcast under way; the frame's own queue drops the wake-up
    // once the frame is gone.
    services_.onWorkerEvent = [this](UpdateEvent event, std::intptr_t param) { app_->Updates().PostEvent(event, param); };
    app_->Updates().SetPostNotifier([this] { CallAfter([this] { app_->Updates().DeliverPosted(); }); });
    // Every save (Save, Save As, and the one offered before a model goes) puts
    // the file at the head of the recent documents.
    app_->Document().SetAfterSave([this](const std::string& path) {
        recent_.Add(path);
        recent_.Save();
    });
    // A modified model is offered for saving before another replaces it or the program ends.
    saveModified_ = [this] {
        return app_->Document().SaveModified([this] { return AskModelSavePath(); });
    };

    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        if (e.CanVeto() && saveModified_ && !saveModified_()) {
            e.Veto();
            return;
        }
        StopWorkers();
        SaveLayout();
        // A clean exit, or one that left the changes unsaved on purpose.
        recoveryTimer_.Stop();
        recovery_.Remove();
        e.Skip();
    });
    // While a stop waits for a worker no command may start.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(!app_->IsStopping()); });
    DragAcceptFiles(true);
    Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& e) {
        if (e.GetNumberOfFiles() > 0 && saveModified_()) OpenChosenFile(e.GetFiles()[0]);
    });

    // Ctrl+Z takes back the last edit wherever the focus is (the plot takes it on every click).
    SetAcceleratorTable(CommandAccelerators({wxAcceleratorEntry(wxACCEL_CTRL, 'Z', ID_EDIT_UNDO)}));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (editPane_) editPane_->Pane().RunCommand(ID_EDIT_UNDO);
    }, ID_EDIT_UNDO);
    CreateStatusBar();
    recoveryTimer_.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { KeepRecoveryCopy(); }, recoveryTimer_.GetId());
    recoveryTimer_.Start(kRecoveryIntervalSeconds * 1000);
    UpdateTitle();
    reportCommands_ = std::make_unique<CReportCommands>(*this, *app_, toolWindows_);
}

CMainFrame::~CMainFrame()
{
    // The frame goes only on a clean exit; a crash never gets here.
    recoveryTimer_.Stop();
    recovery_.Remove();
    // The pane and the tool windows leave the application before it goes.
    toolWindows_.DestroyAll();
    if (analysis_) analysis_->ClosePane();
    if (viewPeers_) static_cast<FrameViewPeers*>(viewPeers_.get())->viewer = nullptr;
    if (viewPeers_) static_cast<FrameViewPeers*>(viewPeers_.get())->edit = nullptr;
    if (editPane_) editPane_->ClosePane();
    if (dataViewer_) dataViewer_->ClosePane();
    StopWorkers();
    // The view outlives the application by a moment: it leaves its slot first.
    if (view_) view_->DetachApplication();
    if (view_) view_->SetDetailsPane(nullptr);
    if (details_) details_->DetachUpdates();
    services_.onTrace = nullptr;
    services_.onEvent = nullptr;
    services_.onWorkerEvent = nullptr;
    app_->Updates().SetPostNotifier(nullptr);
    aui_.UnInit();
}

void CMainFrame::BuildRibbon()
{
    ribbon_ = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                  wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS | wxRIBBON_BAR_SHOW_HELP_BUTTON);
    // The button without text beside the page tabs shows the About box.
    ribbon_->Bind(wxEVT_RIBBONBAR_HELP_CLICK, [this](wxRibbonBarEvent&) { ShowAbout(); });

    // Pages, panels and buttons are the command table's (ui/CommandTable.h); each
    // owner binds its commands and rules on the bars that hold them.
    BuildRibbonPages(ribbon_);
    viewButtons_ = FindCommandBar(ribbon_, ID_VIEW_EDIT);
    BindPrintCommands(this, [this] { return view_; });
    BindCalculatorCommands(*this);
    BindModelToolCommands(*this);
    BindReorderModelCommand(*this);
    BindConductorClearanceCommand(*this);
    BindFootingCommands(*this);
    BindLegExtensionCommand(*this);
    BindMemberDesignCommands(*this);
    BindExportCommands(this, [this] { return view_; });
    BindLimitCvaPanel(ribbon_, *app_, [this] { return limitTools_.get(); });
    ribbon_->Realise();

    // Ribbon buttons raise button events; the accelerators raise menu events.
    auto on = [this](int id, std::function<void()> action) { BindCommand(*this, id, std::move(action)); };
    on(wxID_NEW, [this] {
        if (saveModified_()) NewModel();
    });
    on(wxID_OPEN, [this] {
        if (!saveModified_()) return;
        wxFileDialog dialog(this, "Open", "", "", "Quarb Files (*.Quarb,*.qrb)|*.Quarb;*.quarb;*.qrb;*.QRB",
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() == wxID_OK) OpenChosenFile(dialog.GetPath());
    });
    on(wxID_SAVE, [this] {
        if (app_->PathName().empty())
            SaveAs();
        else if (app_->Save(app_->PathName()))
            UpdateTitle();
    });
    on(wxID_SAVEAS, [this] { SaveAs(); });
    on(ID_FILE_SEND_MAIL, [this] { SendModelByMail(app_->PathName()); });
    on(wxID_PRINT_SETUP, [this] { ShowPrintSetup(this); });
    on(ID_USERSGUIDE, [this] { ShowUsersGuide(); });
    on(wxID_ABOUT, [this] { ShowAbout(); });
    on(wxID_EXIT, [this] { Close(); });
    on(ID_BUTTON_RESTOREWINDOWPOSITIONS3, [this] { RestoreWindowPositions(); });
    on(ID_RUN_ANALYSIS, [this] { RunAnalysis(); });
    on(ID_STOP_ANALYSIS, [this] {
        if (analysis_) analysis_->StopAnalysis();
    });
    on(ID_RUN_MODEL_CHECKER, [this] { RunModelChecker(); });
    BindPlotOptionsCommands(this, [this] { return view_; });
    for (const PaneSpec& pane : kPanes) {
        const wxString name = pane.name;
        on(pane.toggle, [this, name] { TogglePane(name); });
    }
    Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, [this](wxRibbonButtonBarEvent& e) { ShowRecentMenu(e.GetBar()); },
         ID_RECENT_DOCUMENTS);
    Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [this](wxRibbonButtonBarEvent& e) { ShowRecentMenu(e.GetBar()); },
         ID_RECENT_DOCUMENTS);
    Bind(wxEVT_MENU,
         [this](wxCommandEvent& e) {
             const std::size_t index = static_cast<std::size_t>(e.GetId() - ID_RECENT_FIRST);
             if (index < recent_.Entries().size() && saveModified_()) OpenChosenFile(FromCorePath(recent_.Entries()[index]));
         },
         ID_RECENT_FIRST, ID_RECENT_FIRST + CRecentFiles::MaxEntries - 1);
}

void CMainFrame::BuildPanes()
{
    aui_.SetManagedWindow(this);
    // The ribbon sits above every pane.
    aui_.AddPane(ribbon_, wxAuiPaneInfo().Name("ribbon").Top().Layer(10).CaptionVisible(false).Floatable(false)
                              .Movable(false).CloseButton(false).PaneBorder(false).DockFixed()
                              .MinSize(-1, ribbon_->GetBestSize().y).BestSize(-1, ribbon_->GetBestSize().y));

    // The Edit pane: the model tree beside the edit grid; the limit tools follow its selection.
    auto* edit = editPane_ = new CEditPaneWnd(this, *app_);
    limitTools_ = std::make_unique<CLimitTools>(this, *app_, toolWindows_, [this]() -> IEditPaneSelection* {
        return editPane_ ? &editPane_->Pane().Queries() : nullptr;
    });
    view_ = new CMainView(this);
    view_->AttachApplication(*app_);
    view_->SetDocument(&app_->Document());
    editPane_->SetMainView([this] { return view_; });

    auto* details = details_ = new CDetailsWnd(this, &app_->Updates());
    details_->State().sendModeToView = [this](int mode) { view_->HandleEvent(kViewMessageDetailsMode, mode); };
    // The frame always holds a document (a new one until a file is opened).
    details_->documentOpen = [] { return true; };
    view_->SetDetailsPane(details_);

    analysis_ = new CAnalysisWnd(this, *app_);
    auto* analysis = analysis_;

    auto* debug = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    auto* debugTools = new wxToolBar(debug, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    debugTools->AddTool(ID_MESSAGE_OPTIONS, "Options", wxArtProvider::GetBitmap(wxART_EXECUTABLE_FILE, wxART_TOOLBAR),
                        "Message Options");
    debugTools->AddTool(ID_MESSAGE_ERASE, "Erase", wxArtProvider::GetBitmap(wxART_DELETE, wxART_TOOLBAR),
                        "Erase stored lines");
    debugTools->AddTool(ID_MESSAGE_ERASE_ALL, "Erase All", wxArtProvider::GetBitmap(wxART_CUT, wxART_TOOLBAR),
                        "Erase All");
    debugTools->Realize();
    messages_ = new wxListBox(debug, IDC_MAIN_FRAME_MESSAGES, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                              wxLB_EXTENDED | wxLB_HSCROLL | wxLB_NEEDED_SB);
    messages_->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE).FaceName(CourierNewFace())));
    auto* debugSizer = new wxBoxSizer(wxVERTICAL);
    debugSizer->Add(debugTools, 0, wxEXPAND);
    debugSizer->Add(messages_, 1, wxEXPAND);
    debug->SetSizer(debugSizer);
    debugTools->Bind(wxEVT_TOOL, [this](wxCommandEvent&) {
        messageLog_.EraseStored();
        ShowMessageLines();
    }, ID_MESSAGE_ERASE);
    debugTools->Bind(wxEVT_TOOL, [this](wxCommandEvent&) {
        messageLog_.EraseShown();
        ShowMessageLines();
    }, ID_MESSAGE_ERASE_ALL);
    // Both erase commands only while the list holds lines.
    for (int id : {ID_MESSAGE_ERASE, ID_MESSAGE_ERASE_ALL})
        debugTools->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(messages_->GetCount() > 0); }, id);
    debugTools->Bind(wxEVT_TOOL, [this](wxCommandEvent&) { ShowMessageOptions(); }, ID_MESSAGE_OPTIONS);
    messages_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { ShowMessageOptions(); });
    messageLog_.LoadOptions();

    CDataViewerState::Sources viewerSources;
    viewerSources.model = [this]() -> CModelData* { return &app_->Document().Model(); };
    viewerSources.workerRunning = [this] { return app_->IsAnalysisRunning() || app_->IsCheckerRunning(); };
    viewerSources.selection = [this]() -> IEditPaneSelection* { return editPane_ ? &editPane_->Pane().Queries() : nullptr; };
    auto* dataViewer = dataViewer_ = new CDataViewerWnd(this, app_->Updates(), std::move(viewerSources));
    auto peers = std::make_unique<FrameViewPeers>();
    peers->viewer = dataViewer_;
    peers->edit = &editPane_->Pane().Queries();
    view_->State().SetPeers(peers.get());
    viewPeers_ = std::move(peers);

    wxWindow* windows[5] = {edit, details, analysis, debug, dataViewer};
    for (int i = 0; i < 5; ++i)
        aui_.AddPane(windows[i], wxAuiPaneInfo().Name(kPanes[i].name).Caption(kPanes[i].caption).BestSize(300, 220)
                                     .MinSize(120, 80).FloatingSize(250, 250).Gripper(false));
    aui_.AddPane(view_, wxAuiPaneInfo().Name("view").CenterPane());
    aui_.GetPane("edit").BestSize(280, 600);
    aui_.GetPane("dataviewer").BestSize(800, 180);
    DockDefault();

    // The layout the user left, when there is one; else the first start's.
    const std::string layout = Profile().GetString("Workspace", "Layout", "");
    if (!layout.empty())
        aui_.LoadPerspective(FromCoreText(layout), false);
    else
        SizeForFirstStart();
    for (const PaneSpec& pane : kPanes) aui_.GetPane(pane.name).Caption(pane.caption);
    aui_.GetPane("ribbon").Show();
    aui_.GetPane("view").Show();
    aui_.Update();

    Bind(wxEVT_AUI_PANE_CLOSE, [this](wxAuiManagerEvent& e) {
        e.Skip();
        CallAfter([this] { SyncToggles(); });
    });
    SyncToggles();
}

// The first start's sizes: the frame takes most of the screen; the Edit pane
// is wide enough for each of its toolbars whole (they wrap), and for the tree's
// names and the grid's first columns; the panes on the right for a checker
// message, the Details pane the tallest of them; the data viewer for a dozen rows.
void CMainFrame::SizeForFirstStart()
{
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : static_cast<unsigned>(display)).GetClientArea();
    const wxSize frame(screen.width * 9 / 10, screen.height * 9 / 10);
    SetSize(frame);
    CentreOnScreen();
    const int tools = std::max(editPane_->RecordTools()->GetBestSize().x, editPane_->MemberTools()->GetBestSize().x);
    const int edit = std::min(std::max(tools + FromDIP(16), FromDIP(480)), frame.x / 3);
    aui_.GetPane("edit").BestSize(edit, frame.y / 2);
    const int right = std::min(FromDIP(400), frame.x * 3 / 10);
    for (const char* name : {"details", "analysis", "debug"}) aui_.GetPane(name).BestSize(right, FromDIP(220));
    // The panes on the right share their height: the Details pane holds its
    // tools' rows and a list below them, the debug messages take the least.
    aui_.GetPane("details").dock_proportion = 160000;
    aui_.GetPane("analysis").dock_proportion = 100000;
    aui_.GetPane("debug").dock_proportion = 60000;
    const int rows = messages_->GetCharHeight() + FromDIP(6);
    aui_.GetPane("dataviewer").BestSize(frame.x - edit - right, std::min(FromDIP(60) + 12 * rows, frame.y / 3));
}

// Edit on the left; Details, Analysis / Model Checker and Debug messages stacked
// on the right in that order; Data viewer along the bottom.
void CMainFrame::DockDefault()
{
    aui_.GetPane("edit").Left().Layer(0).Row(0).Position(0).Dock().Show();
    aui_.GetPane("details").Right().Layer(0).Row(0).Position(0).Dock().Show();
    aui_.GetPane("analysis").Right().Layer(0).Row(0).Position(1).Dock().Show();
    aui_.GetPane("debug").Right().Layer(0).Row(0).Position(2).Dock().Show();
    aui_.GetPane("dataviewer").Bottom().Layer(1).Row(0).Position(0).Dock().Show();
}

bool CMainFrame::ToggleChecked(int id) const
{
    const auto it = toggleChecks_.find(id);
    return it != toggleChecks_.end() && it->second;
}

void CMainFrame::SyncToggles()
{
    for (const PaneSpec& pane : kPanes) {
        const bool shown = aui_.GetPane(pane.name).IsShown();
        toggleChecks_[pane.toggle] = shown;
        viewButtons_->ToggleButton(pane.toggle, shown);
    }
    if (details_) details_->PaneShown(aui_.GetPane("details").IsShown());
}

void CMainFrame::TogglePane(const wxString& name)
{
    wxAuiPaneInfo& pane = aui_.GetPane(name);
    if (!pane.IsOk()) return;
    const bool show = !pane.IsShown();
    pane.Show(show);
    aui_.Update();
    if (show) pane.window->SetFocus();
    SyncToggles();
}

void CMainFrame::RestoreWindowPositions()
{
    if (AskMessage("Restore windows to their default positions?", MessageButtons::YesNo, MessageIcon::Question) !=
        MessageResult::Yes)
        return;
    for (const PaneSpec& pane : kPanes)
        aui_.GetPane(pane.name).Float().Show().FloatingPosition(100, 100).FloatingSize(250, 250);
    aui_.Update();
    DockDefault();
    aui_.Update();
    SyncToggles();
    SaveLayout();
}

void CMainFrame::ShowMessageLines()
{
    const StringList& shown = messageLog_.Shown();
    bool same = messages_->GetCount() == shown.size();
    for (std::size_t i = 0; same && i < shown.size(); ++i)
        same = messages_->GetString(static_cast<unsigned>(i)) == FromCoreText(shown[i]);
    if (same) return;
    messages_->Freeze();
    messages_->Clear();
    for (const std::string& line : shown) messages_->Append(FromCoreText(line));
    if (!shown.empty()) messages_->EnsureVisible(static_cast<int>(shown.size()) - 1);
    messages_->Thaw();
}

void CMainFrame::ShowMessageOptions()
{
    CMessageOptionsDlg dialog(this);
    if (dialog.ShowModal() != wxID_OK) return;
    messageLog_.LoadOptions();
    ShowMessageLines();
}

void CMainFrame::SaveLayout() { Profile().WriteString("Workspace", "Layout", ToCoreText(aui_.SavePerspective())); }

void CMainFrame::ShowAbout()
{
    CAboutDlg about(this);
    about.ShowModal();
}

void CMainFrame::ShowUsersGuide() { OpenUsersGuide(ToCorePath(wxStandardPaths::Get().GetExecutablePath())); }

std::vector<wxString> CMainFrame::RecentDocumentLabels() const
{
    std::vector<wxString> labels;
    int n = 0;
    for (const std::string& path : recent_.Entries()) labels.push_back(wxString::Format("&%d %s", ++n, FromCorePath(path)));
    return labels;
}

void CMainFrame::ShowRecentMenu(wxWindow* at)
{
    wxMenu menu("Recent Documents");
    const std::vector<wxString> labels = RecentDocumentLabels();
    for (std::size_t i = 0; i < labels.size(); ++i) menu.Append(ID_RECENT_FIRST + static_cast<int>(i), labels[i]);
    if (labels.empty()) menu.Append(wxID_ANY, "(none)")->Enable(false);
    if (at)
        at->PopupMenu(&menu);
    else
        PopupMenu(&menu);
}

// Proposes the model's own name and folder; the name gets ".quarb" unless it
// has a model extension, so Open takes the file back.
std::string CMainFrame::AskModelSavePath()
{
    return PromptSaveFileName(this, app_->PathName(), "Quarb Files (*.quarb)|*.quarb", "quarb");
}

bool CMainFrame::SaveAs()
{
    const std::string path = AskModelSavePath();
    if (path.empty() || !app_->Save(path)) return false;
    UpdateTitle();
    return true;
}

bool CMainFrame::OpenChosenFile(const wxString& path)
{
    const std::string oldPath = ToCorePath(path);
    if (!IsOldModelFile(oldPath)) return OpenModel(path);
    if (AskMessage(kConvertOldFileQuestion, MessageButtons::OkCancel, MessageIcon::Warning) != MessageResult::Ok)
        return false;
    const wxString proposed = FromCorePath(ConvertedFileName(oldPath));
    wxString newPath;
    if (chooseConvertedPath) {
        newPath = chooseConvertedPath(proposed);
    } else {
        wxFileDialog dialog(this, wxFileSelectorPromptStr, wxFileName(path).GetPath(), proposed,
                            "Quarb Files (*.quarb)|*.quarb", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() == wxID_OK) newPath = dialog.GetPath();
    }
    // A cancelled prompt or a failed conversion (which has shown its reason) opens nothing.
    if (newPath.empty() || !ConvertOldModelFile(oldPath, ToCorePath(newPath))) return false;
    return OpenModel(newPath);
}

bool CMainFrame::OpenModel(const wxString& path)
{
    ModelFileCheckResult check;
    const bool read = app_->Open(ToCorePath(path), check);
    if (!read) return false;
    recent_.Add(ToCorePath(path));
    recent_.Save();
    UpdateTitle();
    if (check.showErrorList) ShowFileOpenErrors(this, check.errorListLines);
    return check.passed;
}

void CMainFrame::NewModel()
{
    if (!app_->New()) return;
    UpdateTitle();
}

// The document's name before the program's name; the printed title block
// follows the same path (none for a new model).
void CMainFrame::UpdateTitle()
{
    const std::string path = app_->PathName();
    const wxString name = path.empty() ? wxString("Untitled") : wxFileName(FromCorePath(path)).GetFullName();
    SetTitle(name + " - QUARB9");
    if (view_) view_->modelPath = path;
    // Called after every open, new and save: a saved or replaced model needs no copy.
    KeepRecoveryCopy();
}

void CMainFrame::KeepRecoveryCopy()
{
    if (app_->Document().IsModified())
        recovery_.Write(app_->PathName(), app_->Document().File().GetFileText());
    else
        recovery_.Remove();
}

void CMainFrame::OfferRecoveredModels()
{
    for (const RecoveredModel& recovered : FindRecoveredModels()) {
        // The copy may be the only one of the user's work: it goes only when
        // it was opened or the user said No, which the question says deletes it.
        const MessageResult answer =
            AskMessage(RecoveryQuestion(recovered), MessageButtons::YesNoCancel, MessageIcon::Question);
        if (answer == MessageResult::Cancel) continue;
        if (answer == MessageResult::Yes) {
            if (!app_->Document().OpenRecovered(recovered.ModelPath, recovered.Text)) continue;
            std::error_code ignored;
            std::filesystem::remove(recovered.CopyPath, ignored);
            UpdateTitle();
            return;
        }
        std::error_code ignored;
        std::filesystem::remove(recovered.CopyPath, ignored);
    }
}

void CMainFrame::RunAnalysis() { analysis_->RunAnalysis(); }

void CMainFrame::RunModelChecker() { analysis_->RunModelChecker(); }

wxListCtrl* CMainFrame::AnalysisOutput() const { return analysis_->List(); }

IEditPaneSelection* CMainFrame::EditSelection() { return editPane_ ? &editPane_->Pane().Queries() : nullptr; }

wxTreeCtrl* CMainFrame::Tree() const { return editPane_ ? editPane_->Tree() : nullptr; }

wxListCtrl* CMainFrame::Lines() const { return editPane_ ? editPane_->Grid() : nullptr; }


void CMainFrame::StopWorkers()
{
    // Waits without handling events: the workers never wait on this thread, so
    // the wait ends, and no command can slip in meanwhile.
    app_->StopWorkers();
}

void CMainFrame::OnUpdateEvent(UpdateEvent event, std::intptr_t)
{
    // The view and the Edit pane hear the events themselves, in their slots.
    // The application object has already stopped its workers for EVENT_STOPANALYSIS.
    if (event == EVENT_ANALYSISCOMPLETE && app_->HasAnalysisResults()) {
        SetStatusText("Analysis complete");
        return;
    }
    // A new, opened, edited or undone model has no results: the line about
    // the last analysis would be stale.
    const bool modelChanged = event == EVENT_LOADFILE || event == EVENT_RELOADFILE || event == EVENT_EDITFILE ||
                              event == EVENT_UNDO;
    if (modelChanged && !app_->HasAnalysisResults() && GetStatusBar() &&
        GetStatusBar()->GetStatusText() == "Analysis complete")
        SetStatusText("");
}
