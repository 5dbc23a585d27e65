#include "app/ui/MainFrame.h"

#include "app/ui/WxServices.h"
#include "model/UpdateEvents.h"
#include "view/ui/MainView.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/app.h>
#include <wx/statusbr.h>

namespace {

enum MenuId { ID_RUN_ANALYSIS = wxID_HIGHEST + 1, ID_STOP_ANALYSIS, ID_RUN_MODEL_CHECKER };

wxString FromCore(const std::string& text) { return wxString(text.c_str(), wxCSConv(wxFONTENCODING_CP1252)); }
std::string ToCore(const wxString& text)
{
    const wxCharBuffer buffer = text.mb_str(wxCSConv(wxFONTENCODING_CP1252));
    return buffer.data() ? std::string(buffer.data()) : std::string();
}

// The tree item's data: the index of its node in the flattened list.
class NodeData : public wxTreeItemData {
public:
    explicit NodeData(std::size_t index) : index(index) {}
    std::size_t index;
};

wxListCtrl* MakeList(wxWindow* parent, const wxString& column)
{
    auto* list = new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 200), wxLC_REPORT | wxLC_SINGLE_SEL);
    list->AppendColumn(column, wxLIST_FORMAT_LEFT, 1200);
    return list;
}

} // namespace

CMainFrame::CMainFrame(CWxServices& services)
    : wxFrame(nullptr, wxID_ANY, "QUARB9", wxDefaultPosition, wxSize(1200, 800)), services_(services),
      app_(std::make_unique<CApplication>())
{
    aui_.SetManagedWindow(this);
    tree_ = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(280, 600),
                           wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
    lines_ = MakeList(this, "Line");
    output_ = MakeList(this, "Analysis");
    messages_ = MakeList(this, "Message");
    aui_.AddPane(tree_, wxAuiPaneInfo().Name("model").Caption("Model").Left().BestSize(280, 600).CloseButton(false));
    view_ = new CMainView(this);
    aui_.AddPane(view_, wxAuiPaneInfo().Name("view").CenterPane());
    aui_.AddPane(lines_, wxAuiPaneInfo().Name("lines").Caption("Lines").Right().BestSize(400, 600).CloseButton(false));
    aui_.AddPane(output_, wxAuiPaneInfo().Name("analysis").Caption("Analysis").Bottom().BestSize(800, 200));
    aui_.AddPane(messages_,
                 wxAuiPaneInfo().Name("messages").Caption("Debug Messages").Bottom().Position(1).BestSize(400, 200));
    aui_.Update();
    BuildMenus();
    CreateStatusBar();

    services_.onTrace = [this](const std::string& line) {
        const long row = messages_->GetItemCount();
        messages_->InsertItem(row, wxString::Format("%ld: %s", row + 1, FromCore(line)));
    };
    updates_ = std::make_unique<CUpdateRegistration>(
        app_->Updates(), [this](UpdateEvent event, std::intptr_t param) { OnUpdateEvent(event, param); });
    services_.onEvent = [this](UpdateEvent event, std::intptr_t param) { app_->DeliverUpdate(event, param); };
    // Worker events wait in the update manager and are broadcast on this thread
    // after the broadcast under way; the frame's own queue drops the wake-up
    // once the frame is gone.
    services_.onWorkerEvent = [this](UpdateEvent event, std::intptr_t param) { app_->Updates().PostEvent(event, param); };
    app_->Updates().SetPostNotifier([this] { CallAfter([this] { app_->Updates().DeliverPosted(); }); });

    tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
        auto* data = dynamic_cast<NodeData*>(tree_->GetItemData(e.GetItem()));
        if (data && data->index < nodes_.size()) ShowLines(nodes_[data->index]);
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        if (e.CanVeto() && saveModified_ && !saveModified_()) {
            e.Veto();
            return;
        }
        StopWorkers();
        e.Skip();
    });
}

CMainFrame::~CMainFrame()
{
    StopWorkers();
    // The view outlives the document by a moment: it lets go of the model first.
    if (view_) view_->State().SetModel(nullptr);
    services_.onTrace = nullptr;
    services_.onEvent = nullptr;
    services_.onWorkerEvent = nullptr;
    app_->Updates().SetPostNotifier(nullptr);
    aui_.UnInit();
}

void CMainFrame::BuildMenus()
{
    auto* file = new wxMenu;
    file->Append(wxID_NEW, "&New\tCtrl+N");
    file->Append(wxID_OPEN, "&Open...\tCtrl+O");
    file->Append(wxID_SAVE, "&Save\tCtrl+S");
    file->Append(wxID_SAVEAS, "Save &As...");
    file->AppendSeparator();
    file->Append(wxID_EXIT, "E&xit");
    auto* analysis = new wxMenu;
    analysis->Append(ID_RUN_ANALYSIS, "Run Analysis\tF5");
    analysis->Append(ID_STOP_ANALYSIS, "Stop Analysis");
    analysis->AppendSeparator();
    analysis->Append(ID_RUN_MODEL_CHECKER, "Run Model Checker");
    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(analysis, "&Analysis");
    SetMenuBar(bar);

    // While a stop waits for a worker no command may start.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(!app_->IsStopping()); });
    // A modified model is offered for saving before another replaces it.
    auto askSavePath = [this] {
        wxFileDialog dialog(this, "Save As", "", "", "Quarb Files (*.quarb)|*.quarb", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        return dialog.ShowModal() == wxID_OK ? ToCore(dialog.GetPath()) : std::string();
    };
    saveModified_ = [this, askSavePath] { return app_->Document().SaveModified(askSavePath); };
    Bind(wxEVT_MENU,
         [this](wxCommandEvent&) {
             if (saveModified_()) NewModel();
         },
         wxID_NEW);
    Bind(wxEVT_MENU,
         [this](wxCommandEvent&) {
             if (!saveModified_()) return;
             wxFileDialog dialog(this, "Open", "", "", "Quarb Files (*.quarb)|*.quarb;*.Quarb|All Files (*.*)|*.*",
                                 wxFD_OPEN | wxFD_FILE_MUST_EXIST);
             if (dialog.ShowModal() == wxID_OK) OpenModel(dialog.GetPath());
         },
         wxID_OPEN);
    auto saveAs = [this] {
        wxFileDialog dialog(this, "Save As", "", "", "Quarb Files (*.quarb)|*.quarb", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() == wxID_OK) app_->Save(ToCore(dialog.GetPath()));
    };
    Bind(wxEVT_MENU,
         [this, saveAs](wxCommandEvent&) {
             if (app_->PathName().empty())
                 saveAs();
             else
                 app_->Save(app_->PathName());
         },
         wxID_SAVE);
    Bind(wxEVT_MENU, [saveAs](wxCommandEvent&) { saveAs(); }, wxID_SAVEAS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { RunAnalysis(); }, ID_RUN_ANALYSIS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { app_->StopAnalysis(); }, ID_STOP_ANALYSIS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { RunModelChecker(); }, ID_RUN_MODEL_CHECKER);
}

bool CMainFrame::OpenModel(const wxString& path)
{
    ModelFileCheckResult check;
    const bool read = app_->Open(ToCore(path), check);
    if (!read) return false;
    RebuildTree();
    SetTitle("QUARB9 - " + path);
    view_->modelPath = ToCore(path);
    ShowModelInView();
    if (check.showErrorList) {
        output_->DeleteAllItems();
        for (const ProgressLine& line : CApplication::FileErrorLines(check)) AddOutputLine(line);
    }
    return check.passed;
}

void CMainFrame::NewModel()
{
    if (!app_->New()) return;
    SetTitle("QUARB9 - untitled");
    RebuildTree();
    ShowModelInView();
}

void CMainFrame::RebuildTree()
{
    tree_->DeleteAllItems();
    nodes_.clear();
    lines_->DeleteAllItems();
    const ModelTreeNode root = app_->ModelTree();
    std::function<void(const ModelTreeNode&, const wxTreeItemId&)> add = [&](const ModelTreeNode& node,
                                                                              const wxTreeItemId& parent) {
        nodes_.push_back(node);
        const wxTreeItemId item = parent.IsOk()
                                      ? tree_->AppendItem(parent, FromCore(node.Title), -1, -1, new NodeData(nodes_.size() - 1))
                                      : tree_->AddRoot(FromCore(node.Title), -1, -1, new NodeData(nodes_.size() - 1));
        for (const ModelTreeNode& child : node.Children) add(child, item);
    };
    add(root, wxTreeItemId());
    tree_->Expand(tree_->GetRootItem());
}

void CMainFrame::ShowLines(const ModelTreeNode& node)
{
    lines_->DeleteAllItems();
    long row = 0;
    for (const std::string& line : app_->LinesOf(node)) lines_->InsertItem(row++, FromCore(line));
    SetStatusText(wxString::Format("%ld lines", row));
}

void CMainFrame::AddOutputLine(const ProgressLine& line)
{
    const long row = output_->GetItemCount();
    output_->InsertItem(row, FromCore(line.Text));
    if (line.Colour == LineColour::Red) output_->SetItemTextColour(row, *wxRED);
    if (line.Colour == LineColour::Blue) output_->SetItemTextColour(row, *wxBLUE);
    output_->EnsureVisible(row);
}

void CMainFrame::RunAnalysis()
{
    StopWorkers();
    output_->DeleteAllItems();
    app_->RunAnalysis([this](const ProgressLine& line) { CallAfter([this, line] { AddOutputLine(line); }); });
}

void CMainFrame::RunModelChecker()
{
    StopWorkers();
    output_->DeleteAllItems();
    app_->RunChecker(&paneOutput_);
}

void CMainFrame::PaneOutput::Clear()
{
    frame_.CallAfter([this] { frame_.output_->DeleteAllItems(); });
}

void CMainFrame::PaneOutput::AddLine(const ProgressLine& line)
{
    frame_.CallAfter([this, line] { frame_.AddOutputLine(line); });
}

void CMainFrame::StopWorkers()
{
    // Waits without handling events: the workers never wait on this thread, so
    // the wait ends, and no command can slip in meanwhile.
    app_->StopWorkers();
}

void CMainFrame::ShowModelInView() { view_->SetModel(&app_->Document().Model()); }

void CMainFrame::OnUpdateEvent(UpdateEvent event, std::intptr_t)
{
    if (event == EVENT_ANALYSISCOMPLETE) view_->HandleEvent(EVENT_MESSAGE_ANALYSISCOMPLETE, 0);
    if (event == EVENT_EDITFILE || event == EVENT_UNDO || event == EVENT_RELOADFILE) {
        view_->State().SetModel(&app_->Document().Model());
        view_->HandleEvent(EVENT_MESSAGE_UPDATE, 0);
    }
    // The application object has already stopped its workers for EVENT_STOPANALYSIS.
    if (event == EVENT_ANALYSISCOMPLETE && app_->HasAnalysisResults()) SetStatusText("Analysis complete");
}
