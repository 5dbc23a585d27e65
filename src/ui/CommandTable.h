#pragma once
// The one command table of the main window: every ribbon command is declared
// here once, with its id, its label, its picture, its accelerator and the rule
// that enables it; the ribbon's buttons (AddCommandButtons), the frame's
// accelerators (CommandAccelerators) and the enabled rules of the commands the
// table names (CommandEnabled) are built from it. The ids that core code reads
// (the document's commands, the view's commands) stay in their core headers;
// the window layers' own ids are declared below and nowhere else.
//
// A new command: an id here (when core code does not own it), a row in
// CommandTable.cpp, its id in its panel's AddCommandButtons call, and its
// action bound with BindCommand.

#include <wx/accel.h>
#include <wx/artprov.h>

#include <initializer_list>
#include <string>
#include <vector>

class CApplication;
class wxWindow;
class wxRibbonBar;
class CToolStrip;
class wxRibbonButtonBar;
class wxUpdateUIEvent;

// Command ids of the main frame (the pane toggles keep their own ids).
enum MainFrameCommand {
    ID_VIEW_EDIT = 32777,
    ID_VIEW_DEBUGMESSAGES = 32800,
    ID_VIEW_DETAILS = 59411,
    ID_VIEW_ANALYSIS = 32811,
    ID_VIEW_DATAVIEWER = 32805,
    ID_BUTTON_RESTOREWINDOWPOSITIONS3 = 32914,
    ID_USERSGUIDE = 32784,
    ID_RECENT_DOCUMENTS = 32950,
    ID_FILE_SEND_MAIL = 57612,
    ID_RUN_ANALYSIS = 32951,
    ID_STOP_ANALYSIS = 32952,
    ID_RUN_MODEL_CHECKER = 32953,
    ID_MESSAGE_OPTIONS = 40028,
    ID_MESSAGE_ERASE = 40029,
    ID_MESSAGE_ERASE_ALL = 57633, // "Erase All": the shown lines only
    ID_RECENT_FIRST = 33000, // 16 entries from here
};

// The analysis pane's commands (its toolbar, and the ribbon's Analysis page).
enum AnalysisPaneCommand {
    ID_ANALYSIS_RUN = 40021,
    ID_ANALYSIS_STOP = 40023,
    ID_ANALYSIS_MODEL_CHECKER = 40024,
    ID_ANALYSIS_RUN_ON_UPDATE = 40034,
};

// The report commands' own id (ID_REPORT and ID_LIMITREPORT are the document's).
enum ReportCommandId {
    ID_SELECT_OUTPUT = 40075,
};

inline constexpr int ID_CONDUCTORCLEARANCE = 32901;
// The leg extension designer (leg/ui/LegDesignerDlg.h).
inline constexpr int ID_LEG_EXTENSION = 32918;

// The calculators' commands (app/ui/CalculatorCommands.h).
inline constexpr int ID_SECTION_PROPERTY = 32782;
inline constexpr int ID_VSTRING_LOAD = 32786;
inline constexpr int ID_CONNECTION_RUTURE = 32831;

// The member design tools (memberdesign/ui/MemberDesignWindows.h).
inline constexpr int ID_MEMBER_OPTIMIZATION = 32783;
inline constexpr int ID_TOWER_OPTIMIZATION = 32922;
inline constexpr int ID_MEMBER_CAPACITY = 32830;
// The footing tools' commands (their windows are app/ui/FootingCommands.h).
inline constexpr int ID_PLATE_FOOTING = 32773;
inline constexpr int ID_GRILLAGE_FOOTING = 32785;
inline constexpr int ID_PAD_PIER_FOOTING = 32923;

// The plot's export commands on the main view.
enum ExportCommandId : int {
    kCmdExportBitmap = 32832,
    kCmdExportEmf = 32833,
    kCmdExportIgs2D = 32834,
    kCmdExportIgs3D = 32835,
    kCmdExportDxf2D = 32836,
    kCmdExportDxf3D = 32837,
    kCmdExportSap2000 = 32838,
    kCmdExportJointsMembers = 32839,
};

// How a command's button looks on the ribbon.
enum class CommandKind { Button, Toggle, Dropdown };

// What enables a command beyond the frame's own rule (nothing while a stop waits
// for a worker). The other rules belong to the command's owner (the view, the
// analysis pane, the report commands), which binds them on its bar.
enum class CommandRule {
    Frame,              // only the frame's rule
    Document,           // the document's rule (app/DocumentCommands.h) and no stop pending
    FirstConfiguration, // a model whose first configuration exists, and no stop pending
    Owner,              // the owner's rule, bound on its bar
};

struct CommandSpec {
    int id;
    const char* label;
    wxArtID art;
    CommandKind kind = CommandKind::Button;
    CommandRule rule = CommandRule::Frame;
    int accelFlags = wxACCEL_NORMAL;
    int accelKey = 0; // 0: no accelerator
    // The ribbon button's tooltip where the command has a description of its own;
    // null: the button's label.
    const char* tooltip = nullptr;
};

// The ribbon's layout: its pages in order, each with its panels in order, each
// with its commands in order (every one a row of the table).
struct RibbonPanelSpec {
    const char* label;
    std::vector<int> commands;
};
struct RibbonPageSpec {
    const char* label;
    std::vector<RibbonPanelSpec> panels;
};
const std::vector<RibbonPageSpec>& RibbonLayout();
// One place of the main view's tool strip, left to right: a command with the
// face it shows (its label is its tooltip), the caption of the group it opens
// (id 0 with a face), or a separator (id 0, no face).
struct ViewToolSpec {
    int id = 0;
    const char* face = nullptr;
};
const std::vector<ViewToolSpec>& ViewToolbarLayout();

// The 32-pixel picture of a ribbon button.
wxBitmap RibbonIcon(const wxArtID& id);

// The row of a command; null for an id the table does not declare.
const CommandSpec* FindCommand(int id);
// Every row: the ribbon's in its order, then the main view's toolbar's.
const CommandSpec* CommandsBegin();
const CommandSpec* CommandsEnd();

// The text a command's ribbon button shows: its label with "&&" drawn as "&".
wxString RibbonLabel(const CommandSpec& command);
// The tooltip a command's ribbon button shows: its description, else its label.
wxString RibbonTooltip(const CommandSpec& command);
// Adds the commands' buttons to a bar, each with the table's label, picture, kind and
// tooltip (shown on a disabled button too).
void AddCommandButtons(wxRibbonButtonBar* bar, std::initializer_list<int> ids);
void AddCommandButtons(wxRibbonButtonBar* bar, const std::vector<int>& ids);
// Makes every page, panel and button of the layout on the ribbon (the caller
// realises it once the owners have bound their commands); the owners find their
// bars by a command's id (FindCommandBar).
void BuildRibbonPages(wxRibbonBar* ribbon);
// Adds the layout's tools, captions and separators to a strip; a toggle is a
// check tool.
void AddCommandTools(CToolStrip* strip, const std::vector<ViewToolSpec>& tools);
// The button bar within `root` (the ribbon, a page) that holds the command's
// button; null when none does.
wxRibbonButtonBar* FindCommandBar(wxWindow* root, int id);
// The accelerators of every command that has one, and the given keys of
// commands that have no ribbon button (the edit pane's Undo).
wxAcceleratorTable CommandAccelerators(std::initializer_list<wxAcceleratorEntry> extra = {});
// The table's rule of a command (Document and FirstConfiguration; the others
// are true here).
bool CommandEnabled(CApplication& app, int id);
