/*
 * Runs the main window: one document, its view, and a notebook with a grid for each of the three
 * tables plus the data checker's list. An editing command takes a snapshot with State(), commits
 * an open cell editor with SaveEdits, lets DocView change the document, then calls Sync on the
 * table concerned and UpdateTitle. The menu's New, Open and recent file commands, and a close that
 * can be refused, go through AskToSave first. Column widths and recent files are kept in the
 * profile.
 */
#include "wireload/ui/DrqFrame.h"

#include "ui/TextFit.h"
#include "ui/CoreText.h"
#include "ui/SavePrompt.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "wireload/CellHelp.h"
#include "wireload/DRQConfiguration.h"
#include "wireload/DrqSettings.h"
#include "wireload/ui/DrqCalculateDlgs.h"
#include "wireload/ui/DrqCellHelpDlgs.h"
#include "wireload/ui/DrqGridTable.h"
#include "ui/PrintPage.h"
#include "wireload/ui/DrqPrintout.h"
#include "wireload/ui/DrqResourceIds.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>

namespace {

// The section's keys are "File1" to "File9", with the newest file under "File1".
const char* const kRecentSection = "Recent File List";
// Nine matches the menu ids wxID_FILE1 to wxID_FILE9 bound in the constructor; a larger number
// needs more ids there.
constexpr int kRecentFiles = 9;

// Our own release notes, shown in the About box.
const char* const kReleaseNotes =
    "<html><body><h3>Tarnvale 4.1</h3>"
    "<ul>"
    "<li>Runs on Linux with its own window toolkit; the document files are unchanged.</li>"
    "<li>Load calculations run in the background: Cancel stops after the structure in progress, and the "
    "grids stay as they were when the run started.</li>"
    "<li>A tower type without a model file asks where its load listing goes; the listing of the "
    "calculations goes into a temporary folder of its own.</li>"
    "<li>The rewritten model file opens in QUARB9 when it is installed beside this program.</li>"
    "<li>Files and model files are written through a temporary file, so a failed save loses nothing.</li>"
    "<li>Column widths of the three grids are kept between sessions.</li>"
    "</ul></body></html>";

// Rows count from 0 in wxGrid and from 1 in a GridSelection, while columns are the same in both:
// the grid's top left cell becomes row 1, column 0. With no block selected, the cell under the
// grid cursor stands in; without a cursor the selection stays empty.
GridSelection SelectionOf(const wxGrid& grid)
{
    GridSelection selection;
    for (const wxGridBlockCoords& b : grid.GetSelectedBlocks())
        selection.Blocks.push_back({b.GetTopRow() + 1, b.GetLeftCol(), b.GetBottomRow() + 1, b.GetRightCol()});
    // A cell the cursor stands on is selected as the user sees it.
    if (selection.Blocks.empty() && grid.GetGridCursorRow() >= 0 && grid.GetGridCursorCol() >= 0)
        selection = GridSelection::Cell(grid.GetGridCursorRow() + 1, grid.GetGridCursorCol());
    return selection;
}

void Reselect(wxGrid& grid, const GridSelection& selection)
{
    // Each SelectBlock below adds to the selection, so the old one has to go first. Subtracting 1
    // from the rows undoes the shift made in SelectionOf.
    grid.ClearSelection();
    for (const GridCellRange& b : selection.Blocks)
        grid.SelectBlock(b.TopRow - 1, b.LeftColumn, b.BottomRow - 1, b.RightColumn, true);
}

} // namespace

// ---- file dialogs

std::string CWxDrqFileChooser::ChooseDocumentToOpen(wxWindow* parent)
{
    wxFileDialog dialog(parent, "Open", "", "", "Tarnvale Files (*.drq)|*.drq|All Files (*.*)|*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // An empty path means the user cancelled; callers test for that.
    return dialog.ShowModal() == wxID_OK ? ToCorePath(dialog.GetPath()) : std::string();
}

std::string CWxDrqFileChooser::ChooseDocumentToSave(wxWindow* parent, const std::string& current)
{
    // The document's own folder and name, else "DRQ.drq"; ".drq" is added
    // before the question about an existing file.
    return PromptSaveFileName(parent, current.empty() ? std::string("DRQ.drq") : current,
                              "Tarnvale Files (*.drq)|*.drq", "drq");
}

std::string CWxDrqFileChooser::ChooseListing(wxWindow* parent, const std::string& defaultPath)
{
    // A listing takes the name as typed.
    return PromptSaveFileName(parent, defaultPath, "All Files (*.*)|*", "", "Save the load listing");
}

std::string CWxDrqFileChooser::ChooseModelFile(wxWindow* parent)
{
    wxFileDialog dialog(parent, "Open", "", "", "QUARB Files (*.qrb;*.quarb)|*.qrb;*.quarb",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? ToCorePath(dialog.GetPath()) : std::string();
}

// ---- the frame

CDrqFrame::CDrqFrame(IDrqFileChooser& files)
    : wxFrame(nullptr, wxID_ANY, kDrqTitle, wxDefaultPosition, wxSize(1100, 700)), Files(files),
      Doc(std::make_unique<CDRQDoc>()), DocView(std::make_unique<CDRQView>(*Doc)),
      Recent(std::make_unique<wxFileHistory>(kRecentFiles))
{
    // The order matters: LoadRecentFiles comes after BuildMenus, so that the entries reach the
    // menu as they are added, and UpdateTitle comes last because State() reads the notebook.
    BuildMenus();
    BuildToolBar();
    CreateStatusBar(kStatusPaneCount);
    // The first pane takes whatever width is left, the others are fixed. The list needs one width
    // for each of the kStatusPaneCount panes.
    const int widths[kStatusPaneCount] = {-1, 50, 50, 50, 120};
    GetStatusBar()->SetStatusWidths(kStatusPaneCount, widths);
    BuildNotebook();
    LoadRecentFiles();

    // These keys are not in the menu texts. F6 and Shift+F6 send wxID_FORWARD and wxID_BACKWARD,
    // which have no menu item and only step through the tabs.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'P', wxID_PRINT},       {wxACCEL_SHIFT, WXK_DELETE, wxID_CUT},
        {wxACCEL_CTRL, WXK_INSERT, wxID_COPY}, {wxACCEL_SHIFT, WXK_INSERT, wxID_PASTE},
        {wxACCEL_NORMAL, WXK_F6, wxID_FORWARD}, {wxACCEL_SHIFT, WXK_F6, wxID_BACKWARD},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { NewDocument(); }, wxID_NEW);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        // Asked before the file dialog appears. Cancelling either one leaves the current document
        // open.
        if (!AskToSave()) return;
        const std::string path = Files.ChooseDocumentToOpen(this);
        if (!path.empty()) OpenDocument(path);
    }, wxID_OPEN);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Save(); }, wxID_SAVE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SaveAs(); }, wxID_SAVEAS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Print(); }, wxID_PRINT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Print(); }, kIdPrintReport);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Preview(); }, wxID_PREVIEW);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Cut(); }, wxID_CUT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Copy(); }, wxID_COPY);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Paste(); }, wxID_PASTE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowAbout(); }, wxID_ABOUT);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CalculateLoads(); }, kIdCalculateLoads);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CellHelp(); }, kIdCellHelp);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { DeleteRow(); }, kIdDeleteRow);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { InsertRow(); }, kIdInsertRow);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SelectTab((Tabs->GetSelection() + 1) % kDrqTabCount); }, wxID_FORWARD);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        // Adding the count less one steps back without a negative left operand for %: with four
        // tabs, tab 0 gives (0 + 3) % 4 = 3, the last one.
        SelectTab((Tabs->GetSelection() + kDrqTabCount - 1) % kDrqTabCount);
    }, wxID_BACKWARD);
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        GetToolBar()->Show(e.IsChecked());
        Layout();
        // Makes the frame lay itself out again, so that the notebook takes or gives up the bar's
        // space.
        SendSizeEvent();
    }, kIdViewToolbar);
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        GetStatusBar()->Show(e.IsChecked());
        SendSizeEvent();
    }, kIdViewStatusBar);
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        // wxID_FILE1 is index 0, the newest entry, and wxID_FILE9 is index 8.
        const wxString path = Recent->GetHistoryFile(e.GetId() - wxID_FILE1);
        if (!path.empty() && AskToSave()) OpenDocument(ToCorePath(path));
    }, wxID_FILE1, wxID_FILE9);
    for (int id : {kIdCellHelp, kIdDeleteRow, kIdInsertRow}) Bind(wxEVT_UPDATE_UI, &CDrqFrame::OnUpdateUi, this, id);
    Bind(wxEVT_CLOSE_WINDOW, &CDrqFrame::OnClose, this);
    UpdateTitle();
}

CDrqFrame::~CDrqFrame()
{
    // Covers a frame destroyed without passing through OnClose. The widths are read from the
    // grids, so this must come before the notebook is deleted.
    if (!WidthsSaved) SaveColumnWidths();
    // The grids (which own their tables) go while the document they show is still there.
    delete Tabs;
}

void CDrqFrame::BuildMenus()
{
    auto* file = new wxMenu;
    file->Append(wxID_NEW, "&New\tCtrl+N");
    file->Append(wxID_OPEN, "&Open...\tCtrl+O");
    file->Append(wxID_SAVE, "&Save\tCtrl+S");
    file->Append(wxID_SAVEAS, "Save &As...");
    file->AppendSeparator();
    file->Append(kIdPrintReport, "Print", "Print the structure types and their structures");
    // The menu item has its own id, while Ctrl+P sends wxID_PRINT; both are bound to Print().
    file->Append(wxID_PREVIEW, "Print Pre&view");
    file->AppendSeparator();
    auto* recent = new wxMenu;
    file->AppendSubMenu(recent, "Recent File");
    // From here on the history updates this submenu itself whenever a file is added.
    Recent->UseMenu(recent);
    file->AppendSeparator();
    file->Append(wxID_EXIT, "E&xit");
    auto* edit = new wxMenu;
    edit->Append(wxID_CUT, "Cu&t\tCtrl+X");
    edit->Append(wxID_COPY, "&Copy\tCtrl+C");
    edit->Append(wxID_PASTE, "&Paste\tCtrl+V");
    auto* view = new wxMenu;
    // Both items start checked because both bars start out visible; the handlers show or hide a
    // bar by the item's state.
    view->AppendCheckItem(kIdViewToolbar, "&Toolbar")->Check(true);
    view->AppendCheckItem(kIdViewStatusBar, "&Status Bar")->Check(true);
    auto* help = new wxMenu;
    help->Append(wxID_ABOUT, "&About Tarnvale...");
    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(edit, "&Edit");
    bar->Append(view, "&View");
    bar->Append(help, "&Help");
    SetMenuBar(bar);
}

void CDrqFrame::BuildToolBar()
{
    wxToolBar* bar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    const wxSize size(16, 16);
    auto art = [&](const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, size); };
    bar->AddTool(wxID_NEW, "New", art(wxART_NEW), "New");
    bar->AddTool(wxID_OPEN, "Open", art(wxART_FILE_OPEN), "Open");
    bar->AddTool(wxID_SAVE, "Save", art(wxART_FILE_SAVE), "Save");
    bar->AddSeparator();
    bar->AddTool(wxID_CUT, "Cut", art(wxART_CUT), "Cut");
    bar->AddTool(wxID_COPY, "Copy", art(wxART_COPY), "Copy");
    bar->AddTool(wxID_PASTE, "Paste", art(wxART_PASTE), "Paste");
    bar->AddSeparator();
    // Calculating, Cell Help and the two row commands are offered on the tool bar only; the menus
    // have no items for them.
    bar->AddTool(kIdCalculateLoads, "Calculate loads", art(wxART_EXECUTABLE_FILE), "Calculate loads",
                 wxITEM_NORMAL)->SetLongHelp("Calculate loads...");
    bar->AddTool(kIdCellHelp, "Cell Help", art(wxART_HELP), "Cell Help")->SetLongHelp("Display cell specific information");
    bar->AddSeparator();
    bar->AddTool(kIdDeleteRow, "Delete Row(s)", art(wxART_DELETE), "Delete Row(s)")->SetLongHelp("Delete entire row(s)");
    bar->AddTool(kIdInsertRow, "Insert Row", art(wxART_PLUS), "Insert Row")->SetLongHelp("Insert new row above");
    // Needed after the last tool has been added, or the tools don't appear.
    bar->Realize();
}

void CDrqFrame::BuildNotebook()
{
    Tabs = new wxNotebook(this, 400);
    // The index g serves as DrqGrid value, tab number and index into Tables, Grids, OwnWidths, the
    // width sections and the tab names, so all of them must keep this order.
    CTextGrid* tables[3] = {&Doc->StructureListGrid, &Doc->WireDefinitionGrid, &Doc->StructureDefinitionGrid};
    static constexpr int kIds[3] = {100, 200, 300};
    for (int g = 0; g < 3; ++g) {
        auto* grid = new wxGrid(Tabs, kIds[g]);
        // The callback lets an edit made in a cell mark the document as modified and update the
        // title. The last argument gives the model file column for the structure definitions and
        // -1 for the other two grids.
        Tables[g] = new CDrqGridTable(
            *tables[g],
            [this] {
                Doc->SetModifiedFlag();
                UpdateTitle();
            },
            g == static_cast<int>(DrqGrid::StructureDefinition) ? kModelFileColumn : -1);
        // Passing true makes the grid own its table. Tables[g] is then a borrowed pointer, valid
        // as long as the grid lives.
        grid->SetTable(Tables[g], true, wxGrid::wxGridSelectCells);
        grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
        grid->SetColLabelSize(2 * grid->GetColLabelSize());
        grid->SetRowLabelSize(50);
        for (int c = 0; c < tables[g]->GetColumnCount(); ++c) {
            // The key is the column's number, so moving columns would give them each other's saved
            // widths. The default 0 stands for no saved width.
            const int width = Profile().GetInt(kGridWidthSections[g], std::to_string(c), 0);
            if (width > 0) {
                grid->SetColSize(c, width);
            } else {
                // Without a saved width: wide enough for the heading and for
                // each value the column's list offers ("Light Suspension").
                grid->AutoSizeColLabelSize(c);
                // The widest of three things wins: the heading, the grid's default and each listed
                // value plus a margin. If heading and default need 70 and 80 and a value measures
                // 110 with a margin of 12, the column gets 122.
                int widest = std::max(grid->GetColSize(c), grid->GetDefaultColSize());
                const CellHelpEntry help = GetCellHelp(static_cast<DrqGrid>(g), c);
                if (help.Kind == CellHelpKind::List)
                    for (const std::string& value : help.Values)
                        widest = std::max(widest, grid->GetTextExtent(FromCoreText(value)).x + grid->FromDIP(12));
                grid->SetColSize(c, widest);
            }
        }
        Grids[g] = grid;
        // Remembers each column's own width apart from the one shown, because SyncGrids refits the
        // columns and starts from these widths each time.
        for (int c = 0; c < grid->GetNumberCols(); ++c) OwnWidths[g].push_back(grid->GetColSize(c));
        // A column the user drags keeps that width as its own.
        grid->Bind(wxEVT_GRID_COL_SIZE, [this, g](wxGridSizeEvent& e) {
            e.Skip();
            const int col = e.GetRowOrCol();
            if (col >= 0 && col < static_cast<int>(OwnWidths[g].size()))
                OwnWidths[g][static_cast<std::size_t>(col)] = Grids[g]->GetColSize(col);
        });
        Tabs->AddPage(grid, kDrqTabNames[g]);
    }
    Checker = new wxListBox(Tabs, 401, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    // A fixed-width font, so that characters line up from one checker line to the next.
    Checker->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New")));
    Tabs->AddPage(Checker, kDrqTabNames[kDataCheckerTab]);
    // Bound after the pages are added, so that building the notebook can't run ShowSelectedTab on
    // a half-built frame.
    Tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        // Skipped so that the notebook's own handling of the page change still takes place.
        e.Skip();
        ShowSelectedTab();
    });
}

// The result is a copy, not a live view: a command can change the grid and still use the selection
// it started with. On the Data Checker tab there is no visible grid, and the selection is left at
// its default.
CDrqFrameState CDrqFrame::State() const
{
    CDrqFrameState state;
    state.PathName = Doc->GetPathName();
    state.Modified = Doc->IsModified();
    state.SelectedTab = Tabs->GetSelection();
    if (const std::optional<DrqGrid> grid = state.VisibleGrid()) state.Selection = SelectionOf(*Grid(*grid));
    return state;
}

void CDrqFrame::OnUpdateUi(wxUpdateUIEvent& event)
{
    const CDrqFrameState state = State();
    // Cell Help has a condition of its own; deleting and inserting rows share the other one.
    event.Enable(event.GetId() == kIdCellHelp ? state.CanCellHelp() : state.CanEditRows());
    // The status panes are refreshed along with one of the three ids, so the work is done once per
    // round of update events and not three times.
    if (event.GetId() == kIdCellHelp && GetStatusBar()) {
        const wxString text = FromCoreText(state.RowColumnText());
        // These events come again and again while the program is idle. Comparing first avoids
        // redrawing a pane whose text hasn't changed; the lock key panes below do the same.
        if (GetStatusBar()->GetStatusText(kStatusRowColumn) != text) SetStatusText(text, kStatusRowColumn);
        const struct {
            int pane;
            wxKeyCode key;
            const char* name;
        } locks[] = {{kStatusCaps, WXK_CAPITAL, "CAPS"}, {kStatusNum, WXK_NUMLOCK, "NUM"}, {kStatusScroll, WXK_SCROLL, "SCRL"}};
        for (const auto& lock : locks) {
            const wxString shown = wxGetKeyState(lock.key) ? lock.name : "";
            if (GetStatusBar()->GetStatusText(lock.pane) != shown) SetStatusText(shown, lock.pane);
        }
    }
}

// The title names the file, so its letters are the path's.
void CDrqFrame::UpdateTitle() { SetTitle(FromCorePath(State().Title())); }

void CDrqFrame::SaveEdits()
{
    // The first pass writes the text of an open editor to its table, the second closes the
    // editors. Commands call this before they read or change the document; otherwise they would
    // miss what the user has just typed, and the editor could write its old text over the new
    // contents later.
    for (wxGrid* grid : Grids)
        if (grid->IsCellEditControlEnabled()) grid->SaveEditControlValue();
    for (wxGrid* grid : Grids) grid->DisableCellEditControl();
}

void CDrqFrame::SyncGrids()
{
    // Syncs every table, as needed when the whole document has been replaced. The editing commands
    // sync just the table they changed.
    for (CDrqGridTable* table : Tables) table->Sync();
    for (int g = 0; g < 3; ++g) FitGridColumns(*Grids[g], OwnWidths[g]);
}

void CDrqFrame::SelectTab(int tab)
{
    // Changing the selection sends the page change event, whose handler calls ShowSelectedTab.
    // Choosing the tab already shown sends none, so the direct call refreshes it, for instance to
    // run the data checker again.
    if (Tabs->GetSelection() != tab) Tabs->SetSelection(tab); // sends the page change
    else ShowSelectedTab();
}

void CDrqFrame::ShowSelectedTab()
{
    const int tab = Tabs->GetSelection();
    if (tab == static_cast<int>(DrqGrid::StructureDefinition)) {
        // An edit still open in the Structure List (a new tower type typed)
        // is part of what the definitions are completed from.
        SaveEdits();
        // May add rows to the document behind the grid's back, so the table has to be synced
        // afterwards.
        DocView->AddMissingStructureDefinitions();
        Tables[tab]->Sync();
    } else if (tab == kDataCheckerTab) {
        SaveEdits();
        // The list is rebuilt from a fresh check on each visit, so no line of an earlier check
        // remains.
        Checker->Clear();
        for (const std::string& line : DocView->RunDataChecker()) Checker->Append(FromMessageText(line));
    }
}

// ---- files

bool CDrqFrame::AskToSave()
{
    // Must come before the test below: text still in a cell editor hasn't set the modified flag
    // yet.
    SaveEdits();
    if (!Doc->IsModified()) return true;
    const std::string name =
        Doc->GetPathName().empty() ? "Untitled" : std::filesystem::path(Doc->GetPathName()).filename().string();
    // True means the caller may go on. "Yes" passes on Save()'s result, so a cancelled file dialog
    // or a failed write stops the caller just as Cancel does.
    switch (AskMessage("Save changes to " + name + "?", MessageButtons::YesNoCancel, MessageIcon::Warning)) {
    case MessageResult::Yes: return Save();
    case MessageResult::No: return true;
    default: return false;
    }
}

void CDrqFrame::NewDocument()
{
    if (!AskToSave()) return;
    Doc->OnNewDocument();
    SyncGrids();
    // Also refreshes the current tab, since the checker's lines or the completed definitions would
    // otherwise still come from the old document.
    ShowSelectedTab();
    UpdateTitle();
}

bool CDrqFrame::OpenDocument(const std::string& typed)
{
    // A path typed on the command line is relative to the folder the program
    // started in: the document and the recent list hold it absolute, so that
    // the entry still opens the file from any other folder.
    std::error_code ec;
    // For example "jobs/../a.drq" typed in /home/u becomes "/home/u/a.drq". The name is worked out
    // without requiring the file to exist.
    const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(typed), ec).lexically_normal();
    // If the current folder can't be determined, or the name is empty, the text is passed on as
    // typed.
    const std::string path = ec || typed.empty() ? typed : full.string();
    // Closes an open editor before the tables are replaced. Unsaved changes are not asked about
    // here; the menu handlers call AskToSave before they come to this method.
    SaveEdits();
    // A refused file leaves the tables, the title and the flag as they were.
    if (!Doc->OnOpenDocument(path)) return false;
    SyncGrids();
    ShowSelectedTab();
    RememberFile(Doc->GetPathName());
    UpdateTitle();
    return true;
}

bool CDrqFrame::Save()
{
    SaveEdits();
    // A document without a path has never been saved, so the user has to choose a name first.
    if (Doc->GetPathName().empty()) return SaveAs();
    if (!Doc->OnSaveDocument(Doc->GetPathName())) return false;
    UpdateTitle();
    return true;
}

bool CDrqFrame::SaveAs()
{
    SaveEdits();
    const std::string path = Files.ChooseDocumentToSave(this, Doc->GetPathName());
    // A cancelled dialog and a failed write both return false, which keeps AskToSave's caller from
    // dropping the document. The file enters the recent list only after it has been written.
    if (path.empty() || !Doc->OnSaveDocument(path)) return false;
    RememberFile(path);
    UpdateTitle();
    return true;
}

void CDrqFrame::RememberFile(const std::string& path)
{
    if (path.empty()) return;
    // A file already in the list moves to the top instead of appearing twice.
    Recent->AddFileToHistory(FromCorePath(path));
    // Written at once and not at exit, so the list survives if the program ends abruptly.
    SaveRecentFiles();
}

void CDrqFrame::LoadRecentFiles()
{
    // Oldest first, so that the newest ends on top.
    for (int k = kRecentFiles; k >= 1; --k) {
        const std::string path = Profile().GetString(kRecentSection, "File" + std::to_string(k), "");
        if (!path.empty()) Recent->AddFileToHistory(FromCorePath(path));
    }
}

void CDrqFrame::SaveRecentFiles()
{
    // All nine keys are written, the unused ones with an empty text. With three files, "File4" to
    // "File9" are emptied, so that no old entry comes back at the next start; LoadRecentFiles
    // skips empty ones.
    for (int k = 1; k <= kRecentFiles; ++k) {
        const std::size_t index = static_cast<std::size_t>(k - 1);
        const std::string path = index < Recent->GetCount() ? ToCorePath(Recent->GetHistoryFile(index)) : std::string();
        Profile().WriteString(kRecentSection, "File" + std::to_string(k), path);
    }
}

void CDrqFrame::SaveColumnWidths()
{
    for (int g = 0; g < 3; ++g)
        for (int c = 0; c < Grids[g]->GetNumberCols(); ++c)
            Profile().WriteInt(kGridWidthSections[g], std::to_string(c), Grids[g]->GetColSize(c));
    // Tells the destructor that the widths are already stored.
    WidthsSaved = true;
}

void CDrqFrame::OnClose(wxCloseEvent& event)
{
    // A close that can't be refused, such as at the end of a session, skips the question and goes
    // ahead.
    if (event.CanVeto() && !AskToSave()) {
        event.Veto();
        return;
    }
    SaveColumnWidths();
    // Destroy deletes the frame only after its pending events have been handled, so returning from
    // this handler is still valid.
    Destroy();
}

// ---- editing

void CDrqFrame::DeleteRow()
{
    // Taken before anything changes, because the sync can disturb the grid's selection; Reselect
    // puts this one back. The CanEditRows test comes before the visible grid is dereferenced.
    const CDrqFrameState state = State();
    if (!state.CanEditRows()) return;
    const DrqGrid grid = *state.VisibleGrid();
    SaveEdits();
    // False means that no row was deleted, so neither the grid nor the title needs an update.
    if (!DocView->DeleteRow(grid, state.SelectedRow())) return;
    Tables[static_cast<int>(grid)]->Sync();
    Reselect(*Grid(grid), state.Selection);
    UpdateTitle();
}

void CDrqFrame::InsertRow()
{
    const CDrqFrameState state = State();
    if (!state.CanEditRows()) return;
    const DrqGrid grid = *state.VisibleGrid();
    SaveEdits();
    if (!DocView->InsertRow(grid, state.SelectedRow())) return;
    Tables[static_cast<int>(grid)]->Sync();
    // The same row numbers are selected again as before the insertion, so the selection doesn't
    // move along with the rows pushed down.
    Reselect(*Grid(grid), state.Selection);
    UpdateTitle();
}

void CDrqFrame::Copy()
{
    const CDrqFrameState state = State();
    if (!state.VisibleGrid() || state.Selection.IsEmpty()) return;
    SaveEdits();
    const std::string text = DocView->CopyCells(*state.VisibleGrid(), state.Selection);
    // The text is built before the clipboard is opened, which keeps it closed to other programs
    // for as short a time as possible. The locker closes it again on every way out.
    wxClipboardLocker lock;
    if (!lock) return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(FromCoreText(text)));
    // Asks the clipboard to keep the text after the program has ended.
    wxTheClipboard->Flush();
}

void CDrqFrame::Cut()
{
    const CDrqFrameState state = State();
    if (!state.VisibleGrid() || state.Selection.IsEmpty()) return;
    // Copy also commits the open cell editor, so that ClearCells works on the final text and no
    // editor writes a value back afterwards.
    Copy();
    // The result is the number of cells changed; with 0 the document is as it was and nothing is
    // refreshed.
    if (DocView->ClearCells(*state.VisibleGrid(), state.Selection) > 0) {
        Tables[static_cast<int>(*state.VisibleGrid())]->Sync();
        UpdateTitle();
    }
}

void CDrqFrame::Paste()
{
    const CDrqFrameState state = State();
    if (!state.VisibleGrid() || state.Selection.IsEmpty()) return;
    wxString text;
    {
        // The inner block closes the clipboard before the document is changed.
        wxClipboardLocker lock;
        if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return;
        wxTextDataObject data;
        if (!wxTheClipboard->GetData(data)) return;
        text = data.GetText();
    }
    SaveEdits();
    // Only the top left corner of the selection's bounds is passed on as the starting point; how
    // far the selection extends plays no part.
    const GridCellRange at = state.Selection.Bounds();
    if (DocView->PasteCells(*state.VisibleGrid(), at.TopRow, at.LeftColumn, ToCoreText(text)) > 0) {
        Tables[static_cast<int>(*state.VisibleGrid())]->Sync();
        UpdateTitle();
    }
}

void CDrqFrame::CellHelp()
{
    const CDrqFrameState state = State();
    if (!state.CanCellHelp()) return;
    SaveEdits();
    const DrqGrid grid = *state.VisibleGrid();
    // The help is chosen by column alone. When several columns are selected, the left column of
    // the bounds decides.
    const CellHelpEntry help = GetCellHelp(grid, state.Selection.Bounds().LeftColumn);
    // Counts the cells written. It stays 0 when a list or picker dialog is cancelled, and the grid
    // and title are then left alone.
    int written = 0;
    switch (help.Kind) {
    case CellHelpKind::None: return;
    case CellHelpKind::Message: {
        CCellHelpMessageDlg dialog(this, help.Text, help.Example);
        dialog.ShowModal();
        return;
    }
    case CellHelpKind::List: {
        CCellHelpListDlg dialog(this, help.Text, help.Values);
        if (dialog.ShowModal() == wxID_OK) written = WriteCellHelpChoice(*DocView, grid, state.Selection, dialog.Chosen());
        break;
    }
    case CellHelpKind::WirePicker: {
        CWirePickerDlg dialog(this, GetDRQConfiguration());
        // The picker hands over two texts, diameter and unit weight, hence its own write method
        // instead of WriteCellHelpChoice.
        if (dialog.ShowModal() == wxID_OK)
            written = DocView->SetPickedWire(state.Selection, dialog.Diameter(), dialog.UnitWeight());
        break;
    }
    case CellHelpKind::ModelFile:
        written = WriteCellHelpChoice(*DocView, grid, state.Selection, Files.ChooseModelFile(this));
        break;
    }
    if (written > 0) {
        Tables[static_cast<int>(grid)]->Sync();
        UpdateTitle();
    }
}

// ---- calculation

std::string CDrqFrame::QuarbProgram()
{
    // Looks beside the running program, not in the search path: /opt/x/drq leads to /opt/x/quarb9.
    // A file that is missing or not executable gives an empty path.
    const wxFileName self(wxStandardPaths::Get().GetExecutablePath());
    const wxFileName quarb(self.GetPath(), "quarb9");
    return quarb.FileExists() && quarb.IsFileExecutable() ? ToCorePath(quarb.GetFullPath()) : std::string();
}

void CDrqFrame::CalculateLoads()
{
    SaveEdits();
    CCalculateLoadsDlg choose(this, *DocView);
    if (choose.ShowModal() != wxID_OK) return;
    // A copy, completed below with what the dialog doesn't know: where a listing goes or which
    // program opens the model.
    CalculationRunRequest request = choose.State().Request();
    request.OpenResult = true;
    switch (choose.State().Output()) {
    case DrqOutput::ModelFile: request.ModelProgram = QuarbProgram(); break;
    case DrqOutput::LoadListing:
        request.ListingPath = Files.ChooseListing(this, choose.State().DefaultListingPath());
        // Cancelling the file dialog abandons the whole calculation before anything has run.
        if (request.ListingPath.empty()) return;
        break;
    case DrqOutput::CalculationListing:
        request.ListingPath = NewCalculationListingPath();
        if (request.ListingPath.empty()) {
            ShowMessage("Error - failed to create temporary file.");
            return;
        }
        break;
    }
    CCalculationProgressDlg progress(this, *DocView, request);
    progress.ShowModal();
    // Copied out because the progress dialog and its state are gone when this method returns.
    LastLines = progress.State().GetLines();
    // A calculation listing that no viewer shows is not needed any more; one
    // that is shown stays until the program ends.
    if (choose.State().Output() == DrqOutput::CalculationListing && !progress.ResultOpened())
        RemoveCalculationListing(request.ListingPath);
}

// ---- printing

void CDrqFrame::Print()
{
    SaveEdits();
    // Works on a copy of the shared print data, which is replaced below only if printing
    // succeeded; a cancelled dialog leaves the printer settings as they were. The options for page
    // ranges, selections and files are switched off, so the report is printed whole.
    wxPrintDialogData data(SharedPrintData());
    data.EnablePageNumbers(false);
    data.EnableSelection(false);
    data.EnablePrintToFile(false);
    data.SetAllPages(true);
    wxPrinter printer(&data);
    CDrqPrintout printout(DocView->BuildPrintLines());
    if (printer.Print(this, &printout, true)) SharedPrintData() = printer.GetPrintDialogData().GetPrintData();
}

void CDrqFrame::Preview()
{
    SaveEdits();
    // The lines are built once, so that the preview and a printout made from it show the same
    // report.
    const StringList lines = DocView->BuildPrintLines();
    wxPrintDialogData data(SharedPrintData());
    // The preview needs two printouts, one to draw on the screen and one to print from its window,
    // and it owns both.
    auto* preview = new wxPrintPreview(new CDrqPrintout(lines), new CDrqPrintout(lines), &data);
    if (!preview->IsOk()) {
        // No preview frame has taken the preview over yet, so it is deleted here, and its
        // printouts go with it. Further down the frame becomes its owner.
        delete preview;
        ShowMessage("There is no printer to preview the report on.");
        return;
    }
    auto* frame = new wxPreviewFrame(preview, this, "Print Preview", wxDefaultPosition, wxSize(800, 900));
    // Creates the preview's canvas and control bar, so it has to come before Show.
    frame->Initialize();
    frame->Show();
}

// ---- about

void CDrqFrame::ShowAbout()
{
    CDrqAboutDlg dialog(this);
    dialog.ShowModal();
}

CDrqAboutDlg::CDrqAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About Tarnvale")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(this, wxID_ANY, "Kestrane"));
    texts->Add(new wxStaticText(this, wxID_ANY, "Tarnvale, Version 4.1"), 0, wxTOP, 4);
    top->Add(texts, 1, wxALL, 10);
    top->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 10);
    sizer->Add(top, 0, wxEXPAND);
    // The notes take all the height the dialog gains, since only they are added with a stretch
    // factor in the outer sizer.
    auto* notes = new wxHtmlWindow(this, IDC_DRQ_ABOUT_NOTES, wxDefaultPosition, wxSize(640, 360));
    notes->SetPage(kReleaseNotes);
    sizer->Add(notes, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
}

std::string NetworkFolderNotice()
{
    // An empty text means there is nothing to report; OnInit then shows no message.
    if (!IsNetworkFolderUnreachable()) return {};
    return "The network folder " + GetNetworkFolder() +
           " cannot be reached. Tarnvale works normally; files kept in that folder can be opened once it "
           "is back.";
}
