/*
 * Declares the main window's commands as rows of one constant table and builds the ribbon, the
 * view's tool strip and the accelerators from it. Two layout lists hold only command ids and
 * captions; the builders look each id up with FindCommand and take its label, picture and kind
 * from the row. A row therefore has effect without a place in a layout: its accelerator and its
 * enabling rule still work. The tables hold strings and vectors that are constructed at program
 * start, so static initialisers in other source files must not use them.
 */
#include "ui/CommandTable.h"

#include "app/Application.h"
#include "clearance/ClearanceTool.h"
#include "app/DocumentCommands.h"
#include "view/MainViewState.h"
#include "view/PlotOptionSheetModel.h"
#include "ui/controls/ToolStrip.h"

#include <wx/control.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/toolbar.h>

#include <iterator>
#include <vector>

namespace {

using K = CommandKind;
using R = CommandRule;

// Fields left off the end of a row take CommandSpec's defaults: "Save As..." is a plain button
// under the Frame rule with no accelerator. To reach a later field the earlier ones must be
// written out, which is why "V-String Load" spells out wxACCEL_NORMAL and 0 before its tooltip.
// Ids must be unique, since FindCommand stops at the first match. Row order does not place
// buttons, kRibbonLayout does: "Member Capacity" stands late here yet is second in "Analysis
// Tools". Write a literal ampersand in a label as "&&".
const CommandSpec kCommands[] = {
    // File page
    {wxID_NEW, "New", wxART_NEW, K::Button, R::Frame, wxACCEL_CTRL, 'N'},
    {wxID_OPEN, "Open...", wxART_FILE_OPEN, K::Button, R::Frame, wxACCEL_CTRL, 'O'},
    {wxID_SAVE, "Save", wxART_FILE_SAVE, K::Button, R::Frame, wxACCEL_CTRL, 'S'},
    {wxID_SAVEAS, "Save As...", wxART_FILE_SAVE_AS},
    {ID_RECENT_DOCUMENTS, "Recent Documents", wxART_FOLDER_OPEN, K::Dropdown},
    {ID_FILE_SEND_MAIL, "Send", wxART_GO_FORWARD},
    {kCmdPrint, "Print", wxART_PRINT, K::Button, R::Owner},
    {kCmdQuickPrint, "Quick Print", wxART_PRINT, K::Button, R::Owner},
    {kCmdPrintPreview, "Print Preview", wxART_FIND, K::Toggle, R::Owner},
    {kCmdPrintPreviewCycle, "Print Preview - Cycle Load Cases", wxART_FIND, K::Button, R::Owner},
    {wxID_PRINT_SETUP, "Print Setup", wxART_PRINT},
    {ID_USERSGUIDE, "Users Guide", wxART_HELP_BOOK, K::Button, R::Frame, wxACCEL_NORMAL, WXK_F1},
    {wxID_ABOUT, "About QUARB", wxART_INFORMATION},
    {wxID_EXIT, "Exit", wxART_QUIT},
    // Home page
    {kCmdPlotOptionsJoints, "Joints", wxART_REPORT_VIEW, K::Button, R::Owner},
    {kCmdPlotOptionsMembers, "Members", wxART_REPORT_VIEW, K::Button, R::Owner},
    {kCmdPlotOptionsLoads, "Loads", wxART_REPORT_VIEW, K::Button, R::Owner},
    {kCmdPlotOptionsWindPanels, "Wind Panels", wxART_REPORT_VIEW, K::Button, R::Owner},
    {kCmdPlotOptionsReactions, "Reactions", wxART_REPORT_VIEW, K::Button, R::Owner},
    {kCmdPlotOptionsDeflections, "Deflections", wxART_REPORT_VIEW, K::Button, R::Owner},
    {kCmdPlotOptionsForceStress, "Force / Stress", wxART_REPORT_VIEW, K::Button, R::Owner},
    {kCmdPlotOptionsText, "Text", wxART_REPORT_VIEW, K::Button, R::Owner},
    {ID_VIEW_EDIT, "Edit", wxART_LIST_VIEW, K::Toggle},
    {ID_VIEW_DETAILS, "Details", wxART_LIST_VIEW, K::Toggle},
    {ID_VIEW_ANALYSIS, "Analysis / Model Checker", wxART_LIST_VIEW, K::Toggle},
    {ID_VIEW_DEBUGMESSAGES, "Debug Messages", wxART_LIST_VIEW, K::Toggle},
    {ID_VIEW_DATAVIEWER, "Data Viewer", wxART_LIST_VIEW, K::Toggle},
    {ID_BUTTON_RESTOREWINDOWPOSITIONS3, "Restore window positions", wxART_UNDO},
    // Frame commands without a button (the analysis pane's toolbar has its own)
    {ID_RUN_ANALYSIS, "Run Analysis", wxART_GO_FORWARD, K::Button, R::Frame, wxACCEL_NORMAL, WXK_F5},
    {ID_STOP_ANALYSIS, "Stop Analysis", wxART_CROSS_MARK},
    {ID_RUN_MODEL_CHECKER, "Run Model Checker", wxART_TICK_MARK},
    // Tools/Export page
    {ID_REPORT, "Analysis Report", wxART_REPORT_VIEW, K::Button, R::Owner},
    {ID_SECTION_PROPERTY, "Section Property", wxART_REPORT_VIEW},
    {ID_VSTRING_LOAD, "V-String Load", wxART_GO_DOWN, K::Button, R::Frame, wxACCEL_NORMAL, 0, "Display vstring load tool"},
    {ID_CONNECTION_RUTURE, "Connection Rupture", wxART_CUT},
    {ID_SELECT_OUTPUT, "Select Output", wxART_LIST_VIEW, K::Button, R::FirstConfiguration},
    {ID_EDIT_EDITANDWAIT, "Edit and wait", wxART_EDIT, K::Button, R::Document},
    {ID_REMAP_MEMBER_LABELS, "Remap Member Labels", wxART_FIND_AND_REPLACE, K::Button, R::Document},
    {ID_REORDER_MODEL, "Reorder Model", wxART_REDO, K::Button, R::Document},
    {ID_CONDUCTORCLEARANCE, "Conductor Clearance", wxART_FIND, K::Button, R::FirstConfiguration},
    // The model options sheet
    // The footing tools (app/ui/FootingCommands.h)
    {ID_GRILLAGE_FOOTING, "Grillage Footing", wxART_EXECUTABLE_FILE},
    {ID_PLATE_FOOTING, "Plate Footing", wxART_EXECUTABLE_FILE},
    {ID_PAD_PIER_FOOTING, "Pad && Pier Footing", wxART_EXECUTABLE_FILE, K::Button, R::Frame, wxACCEL_NORMAL, 0,
     "Display pad and pier footing design tool"},
    // the design report, beside the conductor clearance on "Design Tools"
    {ID_DESIGNREPORT, "Design Report", wxART_REPORT_VIEW, K::Button, R::Owner},
    {ID_LEG_EXTENSION, "Leg Extension", wxART_EXECUTABLE_FILE, K::Button, R::FirstConfiguration},
    // The member design tools (memberdesign/ui/MemberDesignWindows.h)
    {ID_MEMBER_OPTIMIZATION, "Member Optimization", wxART_EXECUTABLE_FILE, K::Button, R::FirstConfiguration},
    {ID_TOWER_OPTIMIZATION, "Full Tower Optimizaton", wxART_EXECUTABLE_FILE, K::Button, R::FirstConfiguration},
    {ID_MEMBER_CAPACITY, "Member Capacity", wxART_REPORT_VIEW},
    {kCmdExportBitmap, "BMP", wxART_NORMAL_FILE, K::Button, R::Owner},
    {kCmdExportEmf, "EMF", wxART_NORMAL_FILE, K::Button, R::Owner},
    {kCmdExportIgs2D, "IGS 2D", wxART_FILE_SAVE_AS, K::Button, R::Owner},
    {kCmdExportIgs3D, "IGS 3D", wxART_FILE_SAVE_AS, K::Button, R::Owner},
    {kCmdExportDxf2D, "DXF 2D", wxART_FILE_SAVE_AS, K::Button, R::Owner},
    {kCmdExportDxf3D, "DXF 3D", wxART_FILE_SAVE_AS, K::Button, R::Owner},
    {kCmdExportSap2000, "SAP 2000", wxART_REPORT_VIEW, K::Button, R::Owner},
    {kCmdExportJointsMembers, "Joints && Members", wxART_LIST_VIEW, K::Button, R::Owner},
    // Home's "Limit / CVA" panel
    {ID_LOADHISTORY, "Limit Load History", wxART_REPORT_VIEW, K::Button, R::Document},
    {ID_SETLIMITCURVE, "Set Limit Curve", wxART_EDIT, K::Button, R::Document},
    {ID_SETCVACURVE, "Set CVA Curve", wxART_LIST_VIEW, K::Button, R::Document},
    {ID_LIMITREPORT, "Limit Report", wxART_REPORT_VIEW, K::Button, R::Owner},
    // The main view's toolbar (text only; the view's state enables and checks them)
    {kCmdSubstructure, "Substructure", wxART_MISSING_IMAGE, K::Toggle, R::Owner},
    {kCmdAxis, "Axis", wxART_MISSING_IMAGE, K::Toggle, R::Owner},
    {kCmdRotateXY, "Rotate to XY", wxART_MISSING_IMAGE, K::Button, R::Owner},
    {kCmdRotateYZ, "Rotate to YZ", wxART_MISSING_IMAGE, K::Button, R::Owner},
    {kCmdRotateXZ, "Rotate to XZ", wxART_MISSING_IMAGE, K::Button, R::Owner},
    {kCmdFitPlot, "Fit Plot", wxART_MISSING_IMAGE, K::Button, R::Owner},
    {kCmdFitAlways, "Fit Plot on Redraw", wxART_MISSING_IMAGE, K::Toggle, R::Owner},
    {kCmdResetPlot, "Reset Plot", wxART_MISSING_IMAGE, K::Button, R::Owner},
    {kCmdResetAll, "Reset All", wxART_MISSING_IMAGE, K::Button, R::Owner},
    {kCmdPlotOptions, "Plot Options", wxART_MISSING_IMAGE, K::Button, R::Owner},
    {kCmdPreviousConfig, "Previous Configuration", wxART_MISSING_IMAGE, K::Button, R::Owner},
    {kCmdNextConfig, "Next Configuration", wxART_MISSING_IMAGE, K::Button, R::Owner},
    {kCmdTrackConfig, "Track Configuration", wxART_MISSING_IMAGE, K::Toggle, R::Owner},
    {kCmdSelectConfig, "Select Configuration", wxART_MISSING_IMAGE, K::Button, R::Owner},
    {kCmdPreviousLoadCase, "Previous Load Case", wxART_MISSING_IMAGE, K::Button, R::Owner},
    {kCmdNextLoadCase, "Next Load Case", wxART_MISSING_IMAGE, K::Button, R::Owner},
    {kCmdTrackLoadCase, "Track Load Case", wxART_MISSING_IMAGE, K::Toggle, R::Owner},
    {kCmdSelectLoadCase, "Select Load Case", wxART_MISSING_IMAGE, K::Button, R::Owner},
};

// Short faces: a group's caption names what its tools act on.
const std::vector<ViewToolSpec> kViewToolbar = {
    {kCmdSubstructure, "Substructure"}, {}, {kCmdAxis, "Axis"}, {},
    {0, "Rotate to"}, {kCmdRotateXY, "XY"}, {kCmdRotateYZ, "YZ"}, {kCmdRotateXZ, "XZ"}, {},
    {kCmdFitPlot, "Fit Plot"}, {kCmdFitAlways, "Fit on Redraw"}, {},
    {kCmdResetPlot, "Reset Plot"}, {kCmdResetAll, "Reset All"}, {kCmdPlotOptions, "Plot Options"}, {},
    {0, "Configuration"}, {kCmdPreviousConfig, "Previous"}, {kCmdNextConfig, "Next"}, {kCmdTrackConfig, "Track"},
    {kCmdSelectConfig, "Select..."}, {},
    {0, "Load Case"}, {kCmdPreviousLoadCase, "Previous"}, {kCmdNextLoadCase, "Next"}, {kCmdTrackLoadCase, "Track"},
    {kCmdSelectLoadCase, "Select..."},
};

// Each id needs a row in kCommands, because AddCommandButtons passes over an unknown one without a
// message and the button would simply be absent. Keep an id in one panel only: FindCommandBar
// returns the first bar that holds it, so an owner would not reach a second button through it.
const std::vector<RibbonPageSpec> kRibbonLayout = {
    {"File",
     {{"File", {wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_SAVEAS, ID_RECENT_DOCUMENTS, ID_FILE_SEND_MAIL}},
      {"Print", {kCmdPrint, kCmdQuickPrint, kCmdPrintPreview, kCmdPrintPreviewCycle, wxID_PRINT_SETUP}},
      {"Help", {ID_USERSGUIDE, wxID_ABOUT, wxID_EXIT}}}},
    {"Home",
     {{"Plot Options",
       {kCmdPlotOptionsJoints, kCmdPlotOptionsMembers, kCmdPlotOptionsLoads, kCmdPlotOptionsWindPanels,
        kCmdPlotOptionsReactions, kCmdPlotOptionsDeflections, kCmdPlotOptionsForceStress, kCmdPlotOptionsText}},
      {"Limit / CVA", {ID_SETLIMITCURVE, ID_LIMITREPORT, ID_LOADHISTORY, ID_SETCVACURVE}},
      {"Misc", {ID_EDIT_EDITANDWAIT, ID_REMAP_MEMBER_LABELS, ID_REORDER_MODEL}},
      {"View",
       {ID_VIEW_EDIT, ID_VIEW_DETAILS, ID_VIEW_ANALYSIS, ID_VIEW_DEBUGMESSAGES, ID_VIEW_DATAVIEWER,
        ID_BUTTON_RESTOREWINDOWPOSITIONS3}}}},
    // Running the analysis and the model checker is the analysis pane's (its
    // toolbar; F5 runs the analysis from anywhere).
    {"Tools/Export",
     {{"Analysis Tools",
       {ID_REPORT, ID_MEMBER_CAPACITY, ID_SECTION_PROPERTY, ID_VSTRING_LOAD, ID_CONNECTION_RUTURE, ID_SELECT_OUTPUT}},
      {"Design Tools",
       {ID_DESIGNREPORT, ID_MEMBER_OPTIMIZATION, ID_TOWER_OPTIMIZATION, ID_LEG_EXTENSION, ID_GRILLAGE_FOOTING,
        ID_PLATE_FOOTING, ID_PAD_PIER_FOOTING, ID_CONDUCTORCLEARANCE}},
      {"Export",
       {kCmdExportBitmap, kCmdExportEmf, kCmdExportIgs2D, kCmdExportIgs3D, kCmdExportDxf2D, kCmdExportDxf3D,
        kCmdExportSap2000, kCmdExportJointsMembers}}}},
};

} // namespace

// Both accessors return references to constants of this file, which stay valid until the program
// exits.
const std::vector<RibbonPageSpec>& RibbonLayout() { return kRibbonLayout; }
const std::vector<ViewToolSpec>& ViewToolbarLayout() { return kViewToolbar; }

// The art provider picks the picture for toolbar use at the requested size; an id it cannot supply
// gives wxNullBitmap.
wxBitmap RibbonIcon(const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, wxSize(32, 32)); }

// The two pointers form a half-open range: the end pointer lies one past the last row and must not
// be read.
const CommandSpec* CommandsBegin() { return std::begin(kCommands); }
const CommandSpec* CommandsEnd() { return std::end(kCommands); }

// A linear scan that returns a pointer into the table itself, so callers may keep it but do not
// own it. Callers must expect null: AddCommandButtons skips such an id, CommandEnabled answers
// true, and AddCommandTools falls through to a caption or a separator.
const CommandSpec* FindCommand(int id)
{
    for (const CommandSpec& command : kCommands)
        if (command.id == id) return &command;
    return nullptr;
}

// RemoveMnemonics turns "Pad && Pier Footing" into "Pad & Pier Footing"; a single ampersand, the
// mark of a menu shortcut letter, would be dropped.
wxString RibbonLabel(const CommandSpec& command)
{
    // The table's labels are menu texts ("&&" for one ampersand); the ribbon
    // draws its labels as they are.
    return wxControl::RemoveMnemonics(command.label);
}

wxString RibbonTooltip(const CommandSpec& command)
{
    // Only a null tooltip falls back to the label; an empty string would count as a description
    // and be used. The fallback goes through RibbonLabel, so "Joints && Members" shows one
    // ampersand here too.
    return command.tooltip ? wxString(command.tooltip) : RibbonLabel(command);
}

void AddCommandButtons(wxRibbonButtonBar* bar, std::initializer_list<int> ids)
{
    // The explicit vector selects the other overload; passing ids on as it is would call this
    // function again without end.
    AddCommandButtons(bar, std::vector<int>(ids));
}

void AddCommandButtons(wxRibbonButtonBar* bar, const std::vector<int>& ids)
{
    for (int id : ids) {
        const CommandSpec* command = FindCommand(id);
        // An id without a row adds nothing, and the remaining ids are still handled.
        if (!command) continue;
        const wxBitmap icon = RibbonIcon(command->art);
        const wxString label = RibbonLabel(*command);
        const wxString tooltip = RibbonTooltip(*command);
        // The command id becomes the button's id, by which FindCommandBar later finds the bar.
        // There is no default case, so a new CommandKind needs a case here or its commands get no
        // button.
        switch (command->kind) {
        case CommandKind::Toggle: bar->AddToggleButton(id, label, icon, tooltip); break;
        case CommandKind::Dropdown: bar->AddDropdownButton(id, label, icon, tooltip); break;
        case CommandKind::Button: bar->AddButton(id, label, icon, tooltip); break;
        }
    }
    // A tool that cannot run yet still says what it is.
    bar->SetShowToolTipsForDisabled(true);
}

// Each window is created with its parent, ribbon to page to panel to bar, and wxWidgets parents
// delete their children, so the raw pointers need no cleanup. Nothing existing is cleared first: a
// second call on the same ribbon would add all the pages again.
void BuildRibbonPages(wxRibbonBar* ribbon)
{
    for (const RibbonPageSpec& pageSpec : kRibbonLayout) {
        auto* page = new wxRibbonPage(ribbon, wxID_ANY, pageSpec.label);
        for (const RibbonPanelSpec& panel : pageSpec.panels)
            AddCommandButtons(new wxRibbonButtonBar(new wxRibbonPanel(page, wxID_ANY, panel.label)), panel.commands);
    }
}

void AddCommandTools(CToolStrip* strip, const std::vector<ViewToolSpec>& tools)
{
    for (const ViewToolSpec& tool : tools) {
        // Decides what the entry becomes. {kCmdRotateXY, "XY"} finds its row and becomes a tool
        // with the face "XY" and the table's label "Rotate to XY"; {0, "Rotate to"} has no row but
        // a face and becomes a caption; {} has neither and becomes a separator. A nonzero id that
        // has no row would also end as a caption or separator, so a mistyped id shows up as a tool
        // that cannot be clicked.
        const CommandSpec* command = tool.id != 0 ? FindCommand(tool.id) : nullptr;
        if (command)
            strip->AddTool(tool.id, tool.face ? tool.face : command->label, command->label,
                           command->kind == CommandKind::Toggle);
        else if (tool.face)
            strip->AddCaption(tool.face);
        else
            strip->AddSeparator();
    }
}

// Searches depth first, testing root itself before its children, and returns the first match. The
// bar still belongs to its parent window. root must not be null, since its children are read even
// when the cast fails.
wxRibbonButtonBar* FindCommandBar(wxWindow* root, int id)
{
    if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(root))
        if (bar->GetItemById(id)) return bar;
    for (wxWindow* child : root->GetChildren())
        if (wxRibbonButtonBar* bar = FindCommandBar(child, id)) return bar;
    return nullptr;
}

// Puts the caller's entries first, then one for each row with a key. In the table these are
// Ctrl+N, Ctrl+O, Ctrl+S, F1 and F5; F5 works although "Run Analysis" has no ribbon button,
// because the rows are read and not the layout.
wxAcceleratorTable CommandAccelerators(std::initializer_list<wxAcceleratorEntry> extra)
{
    std::vector<wxAcceleratorEntry> keys(extra);
    for (const CommandSpec& command : kCommands)
        if (command.accelKey != 0) keys.emplace_back(command.accelFlags, command.accelKey, command.id);
    // wxAcceleratorTable takes its own copy of the entries, so the local vector may go out of
    // scope.
    return wxAcceleratorTable(static_cast<int>(keys.size()), keys.data());
}

// Answers only for the rules this file can evaluate, so true means "no objection from the table"
// and not that the command can run. Print, an Owner command, gets true here whatever the state of
// its view.
bool CommandEnabled(CApplication& app, int id)
{
    const CommandSpec* command = FindCommand(id);
    // An id the table does not know is not restricted here.
    if (!command) return true;
    switch (command->rule) {
    // IsStopping is tested first, so while a stop is pending the document is not queried at all;
    // the case below keeps the same order for the model.
    case CommandRule::Document: return !app.IsStopping() && IsDocumentCommandEnabled(app.Document(), id);
    case CommandRule::FirstConfiguration:
        return !app.IsStopping() && HasFirstConfiguration(app.Document().Model());
    // Frame and Owner commands end here.
    default: return true;
    }
}
