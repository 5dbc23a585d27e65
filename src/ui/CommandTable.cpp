#include "ui/CommandTable.h"

#include "app/Application.h"
#include "app/ClearanceTool.h"
#include "app/DocumentCommands.h"
#include "view/MainViewState.h"
#include "view/PlotOptionSheetModel.h"

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

#include <iterator>
#include <vector>

namespace {

using K = CommandKind;
using R = CommandRule;

const CommandSpec kCommands[] = {
    // File page
    {wxID_NEW, "New", wxART_NEW, K::Button, R::Frame, wxACCEL_CTRL, 'N'},
    {wxID_OPEN, "Open...", wxART_FILE_OPEN, K::Button, R::Frame, wxACCEL_CTRL, 'O'},
    {wxID_SAVE, "Save", wxART_FILE_SAVE, K::Button, R::Frame, wxACCEL_CTRL, 'S'},
    {wxID_SAVEAS, "Save As...", wxART_FILE_SAVE_AS},
    {ID_RECENT_DOCUMENTS, "Recent Documents", wxART_FOLDER_OPEN, K::Dropdown},
    {kCmdPrint, "Print", wxART_PRINT, K::Button, R::Owner},
    {kCmdQuickPrint, "Quick Print", wxART_PRINT, K::Button, R::Owner},
    {kCmdPrintPreview, "Print Preview", wxART_FIND, K::Button, R::Owner},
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
    // Tools/Export page
    {ID_RUN_ANALYSIS, "Run Analysis", wxART_GO_FORWARD, K::Button, R::Frame, wxACCEL_NORMAL, WXK_F5},
    {ID_STOP_ANALYSIS, "Stop Analysis", wxART_CROSS_MARK},
    {ID_RUN_MODEL_CHECKER, "Run Model Checker", wxART_TICK_MARK},
    {ID_REPORT, "Analysis Report", wxART_REPORT_VIEW, K::Button, R::Owner},
    {ID_SELECT_OUTPUT, "Select Output", wxART_LIST_VIEW},
    {ID_EDIT_EDITANDWAIT, "Edit and Wait", wxART_EDIT, K::Button, R::Document},
    {ID_REMAP_MEMBER_LABELS, "Remap Member Labels", wxART_FIND_AND_REPLACE, K::Button, R::Document},
    {ID_REORDER_MODEL, "Reorder Model", wxART_REDO, K::Button, R::Document},
    {ID_CONDUCTORCLEARANCE, "Conductor Clearance", wxART_FIND, K::Button, R::FirstConfiguration},
    // The model options sheet
    // The footing tools (app/ui/FootingCommands.h)
    {ID_GRILLAGE_FOOTING, "Grillage Footing", wxART_EXECUTABLE_FILE},
    {ID_PLATE_FOOTING, "Plate Footing", wxART_EXECUTABLE_FILE},
    {ID_PAD_PIER_FOOTING, "Pad && Pier Footing", wxART_EXECUTABLE_FILE},
    // the design report, beside the conductor clearance on "Design Tools"
    {ID_DESIGNREPORT, "Design Report", wxART_REPORT_VIEW, K::Button, R::Owner},
    {ID_LEG_EXTENSION, "Leg Extension", wxART_EXECUTABLE_FILE, K::Button, R::FirstConfiguration},
    // The member design tools (app/ui/MemberDesignWindows.h)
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
    // Analysis page
    {ID_ANALYSIS_RUN, "Run Analysis", wxART_GO_FORWARD, K::Button, R::Owner},
    {ID_ANALYSIS_STOP, "Stop Analysis", wxART_CROSS_MARK, K::Button, R::Owner},
    {ID_ANALYSIS_MODEL_CHECKER, "Run Model Checker", wxART_TICK_MARK, K::Button, R::Owner},
    {ID_ANALYSIS_RUN_ON_UPDATE, "Run on update", wxART_REDO, K::Toggle, R::Owner},
    {ID_LOADHISTORY, "Load History", wxART_REPORT_VIEW, K::Button, R::Document},
    {ID_SETLIMITCURVE, "Set Limit Curve", wxART_EDIT, K::Button, R::Document},
    {ID_SETCVACURVE, "Set CVA Curve", wxART_LIST_VIEW, K::Button, R::Document},
    {ID_LIMITREPORT, "Limit Report", wxART_REPORT_VIEW, K::Button, R::Owner},
};

} // namespace

wxBitmap RibbonIcon(const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, wxSize(32, 32)); }

const CommandSpec* CommandsBegin() { return std::begin(kCommands); }
const CommandSpec* CommandsEnd() { return std::end(kCommands); }

const CommandSpec* FindCommand(int id)
{
    for (const CommandSpec& command : kCommands)
        if (command.id == id) return &command;
    return nullptr;
}

void AddCommandButtons(wxRibbonButtonBar* bar, std::initializer_list<int> ids)
{
    for (int id : ids) {
        const CommandSpec* command = FindCommand(id);
        if (!command) continue;
        const wxBitmap icon = RibbonIcon(command->art);
        switch (command->kind) {
        case CommandKind::Toggle: bar->AddToggleButton(id, command->label, icon); break;
        case CommandKind::Dropdown: bar->AddDropdownButton(id, command->label, icon); break;
        case CommandKind::Button: bar->AddButton(id, command->label, icon); break;
        }
    }
}

wxRibbonButtonBar* FindCommandBar(wxWindow* root, int id)
{
    if (auto* bar = wxDynamicCast(root, wxRibbonButtonBar))
        if (bar->GetItemById(id)) return bar;
    for (wxWindow* child : root->GetChildren())
        if (wxRibbonButtonBar* bar = FindCommandBar(child, id)) return bar;
    return nullptr;
}

wxAcceleratorTable CommandAccelerators(std::initializer_list<wxAcceleratorEntry> extra)
{
    std::vector<wxAcceleratorEntry> keys(extra);
    for (const CommandSpec& command : kCommands)
        if (command.accelKey != 0) keys.emplace_back(command.accelFlags, command.accelKey, command.id);
    return wxAcceleratorTable(static_cast<int>(keys.size()), keys.data());
}

bool CommandEnabled(CApplication& app, int id)
{
    const CommandSpec* command = FindCommand(id);
    if (!command) return true;
    switch (command->rule) {
    case CommandRule::Document: return !app.IsStopping() && IsDocumentCommandEnabled(app.Document(), id);
    case CommandRule::FirstConfiguration:
        return !app.IsStopping() && HasFirstConfiguration(app.Document().Model());
    default: return true;
    }
}
