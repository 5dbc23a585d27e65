#pragma once
// DRQ's main window: the File, Edit, View and Help menus, the toolbar, the
// status bar with its row/column pane, and a notebook of four tabs -- the
// Structure List, Wire Definition and Structure Definition grids over the
// document's tables and the Data Checker's list. It renders CDrqFrameState and
// passes the user's commands to the core (CDRQDoc, CDRQView) and the dialogs.
//
// The file dialogs come through IDrqFileChooser so that tests can answer them.

#include "wireload/DRQDoc.h"
#include "wireload/DRQView.h"
#include "wireload/DrqStates.h"

#include <wx/dialog.h>
#include <wx/defs.h>
#include <wx/frame.h>

#include <memory>
#include <string>

class CDrqGridTable;
class wxFileHistory;
class wxGrid;
class wxListBox;
class wxNotebook;

// The file dialogs of DRQ; each answers a full path, or empty for Cancel.
class IDrqFileChooser {
public:
    virtual ~IDrqFileChooser() = default;
    virtual std::string ChooseDocumentToOpen(wxWindow* parent) = 0;
    virtual std::string ChooseDocumentToSave(wxWindow* parent, const std::string& current) = 0;
    // Where a load listing goes; the default is offered.
    virtual std::string ChooseListing(wxWindow* parent, const std::string& defaultPath) = 0;
    // An existing model file (QUARB Files, *.qrb and *.quarb).
    virtual std::string ChooseModelFile(wxWindow* parent) = 0;
};

// The system's file dialogs.
class CWxDrqFileChooser : public IDrqFileChooser {
public:
    std::string ChooseDocumentToOpen(wxWindow* parent) override;
    std::string ChooseDocumentToSave(wxWindow* parent, const std::string& current) override;
    std::string ChooseListing(wxWindow* parent, const std::string& defaultPath) override;
    std::string ChooseModelFile(wxWindow* parent) override;
};

// Command ids of DRQ's own commands (wxWidgets keeps ids below 32767).
enum DrqCommand {
    kIdCalculateLoads = wxID_HIGHEST + 72,
    kIdCellHelp,
    kIdDeleteRow,
    kIdInsertRow,
    kIdPrintReport,
    kIdViewToolbar,
    kIdViewStatusBar,
};

// The status bar's panes, in order: the message, the three lock-key
// indicators (their name while the key is on, empty while it is off) and the
// selected cell's "(row,column)".
enum DrqStatusPane { kStatusMessage, kStatusCaps, kStatusNum, kStatusScroll, kStatusRowColumn, kStatusPaneCount };

// Profile sections of the grids' column widths, in DrqGrid order.
inline constexpr const char* kGridWidthSections[3] = {"Grid_StructureList", "Grid_WireDefinition",
                                                      "Grid_StructureDefinition"};

class CDrqFrame : public wxFrame {
public:
    explicit CDrqFrame(IDrqFileChooser& files);
    ~CDrqFrame() override;

    CDRQDoc& Document() { return *Doc; }
    CDRQView& View() { return *DocView; }
    wxNotebook* Notebook() const { return Tabs; }
    wxGrid* Grid(DrqGrid grid) const { return Grids[static_cast<int>(grid)]; }
    wxListBox* CheckerList() const { return Checker; }
    wxFileHistory& History() const { return *Recent; }
    // What the window shows now: title, selection, enabled rules.
    CDrqFrameState State() const;

    // File commands. Open and New ask to save a modified document first.
    void NewDocument();
    bool OpenDocument(const std::string& path);
    bool Save();
    bool SaveAs();
    // The save question of a modified document; true when the caller may go on.
    bool AskToSave();

    void SelectTab(int tab);
    void CellHelp();
    void DeleteRow();
    void InsertRow();
    void Cut();
    void Copy();
    void Paste();
    void CalculateLoads();
    // The progress lines of the last calculation run.
    const StringList& LastRunLines() const { return LastLines; }
    void Print();
    void Preview();
    void ShowAbout();
    // Writes the grids' column widths to the profile (also done when the frame closes).
    void SaveColumnWidths();

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildNotebook();
    // The cell edited in place goes into its table.
    void SaveEdits();
    // The tab's content is brought up to date: missing structure types are
    // added on the Structure Definition tab, the checker runs on its own.
    void ShowSelectedTab();
    // The grids follow their tables, each column fitted to its heading and
    // the cells in view (ui/TextFit.h).
    void SyncGrids();
    void UpdateTitle();
    void RememberFile(const std::string& path);
    void LoadRecentFiles();
    void SaveRecentFiles();
    void OnUpdateUi(wxUpdateUIEvent& event);
    void OnClose(wxCloseEvent& event);
    // QUARB9 beside DRQ; empty when it is not there.
    static std::string QuarbProgram();

    IDrqFileChooser& Files;
    std::unique_ptr<CDRQDoc> Doc;
    std::unique_ptr<CDRQView> DocView;
    wxNotebook* Tabs = nullptr;
    wxGrid* Grids[3] = {};
    // Each grid's columns' own widths: stored, or sized at the start, or dragged.
    std::vector<int> OwnWidths[3];
    CDrqGridTable* Tables[3] = {};
    wxListBox* Checker = nullptr;
    std::unique_ptr<wxFileHistory> Recent;
    StringList LastLines;
    bool WidthsSaved = false;
};

// "About Tarnvale": the maker, the version and the release notes.
class CDrqAboutDlg : public wxDialog {
public:
    explicit CDrqAboutDlg(wxWindow* parent);
};

// The notice of start-up when the network folder of the profile cannot be
// reached; empty when there is nothing to say.
std::string NetworkFolderNotice();
