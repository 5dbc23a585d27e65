// Every window of the program looked at (LayoutCheck.h) on the analysed sample
// tower: the tools and dialogs that the ribbon's commands open, each record
// dialog of the record kinds list, the option, leg and insulator editors that
// the edit pane opens, the dialogs that the tools open in turn, and the small
// dialogs that a command reaches only through a question or a file. A picture
// of each window (and of each page of a sheet) goes to tests/windows/ of the build.
#include "app/Application.h"
#include "app/DocumentCommands.h"
#include "app/ModelDocument.h"
#include "edit/BulkModify.h"
#include "records/RecordDialog.h"
#include "edit/EditPanePresenter.h"
#include "app/ui/AboutDlg.h"
#include "edit/ui/BulkModifyDlg.h"
#include "edit/ui/EditGridList.h"
#include "edit/ui/EditPaneWnd.h"
#include "app/ui/FootingCommands.h"
#include "leg/ui/LegFittingDialogs.h"
#include "limittools/ui/LimitToolWindows.h"
#include "app/ui/MainFrame.h"
#include "memberdesign/ui/MemberDesignWindows.h"
#include "app/ui/MessageOptionsDlg.h"
#include "options/ui/ModelOptionsSheet.h"
#include "modeltools/ui/ModelToolCommands.h"
#include "records/ui/RecordDialogOpener.h"
#include "records/ui/RecordFormDlg.h"
#include "calculators/ui/RuptureDlg.h"
#include "footing/ui/FootingToolDlgs.h"
#include "model/RecordTokenizer.h"
#include "model/ReferenceData.h"
#include "reports/ui/DataViewerWnd.h"
#include "reports/ui/LimitReportDlg.h"
#include "reports/ui/ReportWindows.h"
#include "ui/CommandTable.h"
#include "ui/Printing.h"
#include "ui/controls/SmallControls.h"
#include "ui/LockedEdit.h"
#include "view/PlotOptionSheetModel.h"
#include "clearance/ui/ClearanceToolDlg.h"
#include "view/ui/FixedFontDlg.h"
#include "view/ui/MainView.h"
#include "view/ui/ModelExportDialogs.h"
#include "view/ui/PresetPlotDlg.h"

#include "FrameTests.h"
#include "LayoutCheck.h"
#include "WindowTests.h"
#include "ui/OpenWindows.h"

#include <gtest/gtest.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/printdlg.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file name of a window's title.
std::string Slug(const wxString& text)
{
    std::string slug;
    for (const char c : text.ToStdString()) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!slug.empty() && slug.back() != '_')
            slug += '_';
    }
    while (!slug.empty() && slug.back() == '_') slug.pop_back();
    return slug.empty() ? "untitled" : slug;
}

// The titles of a window's group boxes, in the order of its windows.
std::vector<std::string> GroupTitles(wxWindow* window)
{
    std::vector<std::string> titles;
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel()) continue;
        if (auto* box = dynamic_cast<wxStaticBox*>(child); box && !box->GetLabel().empty())
            titles.push_back(box->GetLabel().ToStdString());
        const std::vector<std::string> inner = GroupTitles(child);
        titles.insert(titles.end(), inner.begin(), inner.end());
    }
    return titles;
}

// Every modal dialog is looked at instead of run, then cancelled; the system's
// own dialogs (messages, files, printing) are only cancelled. `during` may use
// a dialog while it is shown (open the dialogs it opens in turn).
class LookingHook : public wxModalDialogHook {
public:
    LookingHook() { Register(); }
    ~LookingHook() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxMessageDialogBase*>(dialog) || dynamic_cast<wxFileDialogBase*>(dialog) ||
            dynamic_cast<wxDirDialogBase*>(dialog) || dynamic_cast<wxPrintDialogBase*>(dialog) ||
            dynamic_cast<wxPageSetupDialogBase*>(dialog) || !dialog->GetClassInfo() ||
            wxString(dialog->GetClassInfo()->GetClassName()).StartsWith("wxGeneric")) {
            skipped.push_back(dialog->GetTitle());
            return wxID_CANCEL;
        }
        const std::string name = prefix + Slug(dialog->GetTitle());
        looked.push_back(name);
        ExpectLaidOut(dialog, name);
        if (during) {
            auto action = during;
            during = nullptr;
            action(dialog);
        }
        dialog->Hide();
        Settle(2);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
    std::string prefix;
    std::function<void(wxDialog*)> during;
    std::vector<std::string> looked;
    std::vector<wxString> skipped;
};

class NoInsert : public IRecordInsertTarget {
public:
    void InsertRecord(int, const StringList&) override {}
};

class EveryWindowLayoutTest : public FrameTest {
protected:
    void SetUp() override
    {
        FailOnWxAssertions();
        ASSERT_TRUE(LoadReferenceData());
        services_ = std::make_unique<CWxServices>();
        ServiceSet set = CurrentServices();
        set.messages = &messages_;
        set.profile = &profile_;
        previous_ = InstallServices(set);
        OpenFrame();
        Settle(5);
        folder_ = TestFolder("quarb_layout_");
        model_ = folder_ / "suspension-tower.quarb";
        fs::copy_file(fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb", model_,
                      fs::copy_options::overwrite_existing);
        ASSERT_TRUE(frame_->OpenModel(model_.string()));
        Settle(5);
    }
    void TearDown() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (window != frame_) window->Hide();
        CloseFrame();
        for (wxWindow* window : wxTopLevelWindows) window->Destroy();
        Settle(3);
        InstallServices(previous_);
        services_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    void Analyse() { ASSERT_TRUE(RunAnalysisAndWait(*frame_)); }
    std::set<wxWindow*> ShownWindows() const
    {
        std::set<wxWindow*> shown;
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsShown()) shown.insert(window);
        return shown;
    }
    // Runs the command; looks at each window it shows (modal ones through the
    // hook) and hides it again. The names of the windows looked at.
    std::vector<std::string> LookAtCommand(int id)
    {
        const CommandSpec* command = FindCommand(id);
        const std::string prefix = "cmd_" + Slug(command ? wxString(command->label) : wxString::Format("%d", id)) + "_";
        hook_.prefix = prefix;
        hook_.looked.clear();
        const std::set<wxWindow*> before = ShownWindows();
        wxCommandEvent event(wxEVT_MENU, id);
        frame_->GetEventHandler()->ProcessEvent(event);
        Settle(5);
        std::vector<std::string> names = hook_.looked;
        for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end())) {
            if (!window->IsShown() || before.count(window) != 0 || window == frame_) continue;
            auto* top = dynamic_cast<wxTopLevelWindow*>(window);
            const std::string name = prefix + Slug(top ? top->GetTitle() : window->GetName());
            names.push_back(name);
            ExpectLaidOut(window, name);
            window->Hide();
            Settle(2);
        }
        return names;
    }
    // The node of a list under body 1 in the edit pane's tree (0 when none).
    int BodyOneList(const char* list)
    {
        CEditPanePresenter& p = frame_->EditPane()->Pane();
        const int bodies = p.FindNode("Bodies");
        for (const EditTreeNode& n : p.Nodes())
            if (n.Parent == bodies && n.Text.rfind("Body 1 - ", 0) == 0) return p.FindNode(list, n.Id);
        return 0;
    }
    void Look(wxWindow* window, const std::string& name)
    {
        ExpectLaidOut(window, name);
        window->Destroy();
        Settle(2);
    }

    FakeMessages messages_;
    FakeProfile profile_;
    ServiceSet previous_;
    LookingHook hook_;
    fs::path folder_;
    fs::path model_;
};

} // namespace

// The tools, dialogs and sheets of the ribbon's commands, on the analysed tower.
TEST_F(EveryWindowLayoutTest, WindowsOfTheRibbonCommands)
{
    Analyse();
    // A member group selected in the edit pane: Member Optimization lists its sections.
    const auto selectGroup = [this] {
        CEditPaneWnd* pane = frame_->EditPane();
        CEditPanePresenter& p = pane->Pane();
        const int groups = BodyOneList("Member Groups");
        ASSERT_NE(groups, 0);
        pane->Tree()->SelectItem(pane->ItemOf(groups));
        Settle(5);
        int row = 0;
        for (int r = 0; r < pane->Grid()->GetItemCount(); ++r)
            if (GetKeyValue("MEMBER GROUP", p.Grid().GetRowLine(r), 0, "") == "BR2") row = r;
        pane->Grid()->SetSelectedItems({row});
        Settle(5);
    };
    const int commands[] = {
        wxID_ABOUT,
        kCmdPlotOptionsJoints,
        ID_REPORT,
        ID_SECTION_PROPERTY,
        ID_VSTRING_LOAD,
        ID_CONNECTION_RUTURE,
        ID_SELECT_OUTPUT,
        ID_MEMBER_CAPACITY,
        ID_REMAP_MEMBER_LABELS,
        ID_REORDER_MODEL,
        ID_CONDUCTORCLEARANCE,
        ID_DESIGNREPORT,
        ID_GRILLAGE_FOOTING,
        ID_PLATE_FOOTING,
        ID_PAD_PIER_FOOTING,
        ID_LEG_EXTENSION,
        ID_MEMBER_OPTIMIZATION,
        ID_TOWER_OPTIMIZATION,
        kCmdExportEmf,
        kCmdExportSap2000,
        kCmdExportJointsMembers,
        ID_LIMITREPORT,
    };
    for (int id : commands) {
        SCOPED_TRACE(FindCommand(id) ? FindCommand(id)->label : "?");
        if (id == ID_MEMBER_OPTIMIZATION) selectGroup();
        EXPECT_FALSE(LookAtCommand(id).empty()) << "no window shown by command " << id;
        if (id == ID_MEMBER_OPTIMIZATION) {
            // Its list filled with the group's sections.
            CMemberDesignDlg* tool = ShowMemberOptimization(*frame_);
            ASSERT_NE(tool, nullptr);
            Settle(5);
            EXPECT_GT(tool->List()->GetItemCount(), 1);
            ExpectLaidOut(tool, "member_optimization_of_a_group");
            tool->Hide();
            Settle(2);
        }
    }
    // The limit tools, whose commands wait for a limit analysis model.
    CLimitTools& limits = *frame_->LimitTools();
    for (wxWindow* tool : std::initializer_list<wxWindow*>{limits.ShowLoadHistory(), limits.ShowSetLimitCurve(),
                                                          limits.ShowSetCVACurve()}) {
        ExpectLaidOut(tool, "limit_" + Slug(static_cast<wxTopLevelWindow*>(tool)->GetTitle()));
        tool->Hide();
        Settle(2);
    }
    // The main window itself, with its panes.
    ExpectLaidOut(frame_, "main_window");
}

// The dialogs that the tools open from their buttons.
TEST_F(EveryWindowLayoutTest, DialogsOpenedByTheTools)
{
    Analyse();
    hook_.prefix = "tool_";
    LookAtCommand(ID_GRILLAGE_FOOTING);
    LookAtCommand(ID_PLATE_FOOTING);
    hook_.prefix = "search_";
    hook_.looked.clear();
    if (CFootingDesignDlg* grillage = FindGrillageFooting(*frame_)) grillage->RunOptimization({});
    if (CPlateFootingDlg* plate = FindPlateFooting(*frame_)) plate->RunOptimization({});
    EXPECT_EQ(hook_.looked.size(), 2u);
}

// Each record dialog of the record kinds list.
TEST_F(EveryWindowLayoutTest, RecordDialogs)
{
    CModelData& model = frame_->Document().Model();
    for (int lineType = 1; lineType < 70; ++lineType) {
        const RecordKind* kind = FindRecordDialogKind(lineType);
        if (!kind || !kind->Form) continue;
        const std::string caption = kind->AddCaption ? kind->AddCaption : kind->Name;
        SCOPED_TRACE(caption);
        CRecordDialogPresenter presenter(lineType, false, {}, ModelListsOf(model, 0));
        auto* dialog = new CRecordFormDlg(frame_, presenter);
        // OK is the default button: Enter in a field accepts.
        EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK)) << caption;
        Look(dialog, "record_" + std::to_string(lineType) + "_" + Slug(caption));
    }
    // The model's comments edited, as the edit pane passes them (without "/").
    StringList comments;
    std::ifstream in(model_);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '/') comments.push_back(line.substr(1));
    ASSERT_GT(comments.size(), 5u);
    CRecordDialogPresenter presenter(17, true, comments, ModelListsOf(model, 0));
    Look(new CRecordFormDlg(frame_, presenter), "record_17_edit_comments");
}

// The editors the edit pane opens outside the record dialogs: the model options
// sheet with its list editors, bulk modify, the insulator editor, the leg
// sheet and Add Multiple Legs.
TEST_F(EveryWindowLayoutTest, EditorsOfTheEditPane)
{
    CRecordDialogOpener opener(frame_, frame_->App(), [this] { return frame_->View(); });
    RegisterLegAndFittingDialogs(opener);
    NoInsert insert;
    const auto open = [&](EditOperation kind, bool addMultiple, const std::string& prefix,
                          std::function<void(wxDialog*)> during = {}) {
        hook_.prefix = prefix;
        hook_.looked.clear();
        hook_.during = std::move(during);
        RecordDialogRequest request;
        request.LineType = kind;
        request.AddMultiple = addMultiple;
        request.Body = 1;
        request.Config = 1;
        RecordDialogResult result;
        opener.Open(request, insert, result);
        EXPECT_FALSE(hook_.looked.empty()) << prefix;
    };
    hook_.prefix = "options_";
    hook_.looked.clear();
    hook_.during = [](wxDialog*) {
        CModelOptionsSheet* sheet = NewestTopLevel<CModelOptionsSheet>();
        ASSERT_NE(sheet, nullptr);
        sheet->PageAs<CBoltPageWnd>(COptionsSheetPresenter::kBolts)->Add();
        sheet->PageAs<CWindPageWnd>(COptionsSheetPresenter::kWind)->Add();
        sheet->PageAs<CRedundantPageWnd>(COptionsSheetPresenter::kRedundants)->Add();
        sheet->PageAs<CDesignProfilePageWnd>(COptionsSheetPresenter::kProfiles)->Add();
        sheet->PageAs<CAnalysisPageWnd>(COptionsSheetPresenter::kAnalysis)->EditLimitOptions();
    };
    RunModelOptionsSheet(frame_, frame_->App());
    // The sheet and its five editors.
    EXPECT_GE(hook_.looked.size(), 6u);
    // Bulk modify over rows of two lists.
    CEditPanePresenter& pane = frame_->EditPane()->Pane();
    for (const char* list : {"Joints", "Member Groups"}) {
        const int node = pane.FindNode(list, pane.FindNode("Body 1 - Top"));
        ASSERT_NE(node, 0) << list;
        pane.TreeSelected(node);
        pane.GridSelected({0, 1});
        Settle();
        hook_.prefix = std::string("modify_") + Slug(list) + "_";
        hook_.looked.clear();
        RunBulkModify(pane, BulkModifyModelOf(frame_->Document()), [this](CBulkModifyPresenter& p, StringList& lines) {
            return ShowBulkModifyDialog(frame_, p, lines);
        });
        EXPECT_EQ(hook_.looked.size(), 1u) << list;
    }
    open(EditOperation::InsertInsulator, false, "insulator_");
    open(EditOperation::InsertLegBlock, false, "leg_");
    // Add Multiple Legs holds its fields in its three titled groups.
    open(EditOperation::InsertLegBlock, true, "legs_", [](wxDialog* dialog) {
        EXPECT_EQ(GroupTitles(dialog), (std::vector<std::string>{"Dimensions", "Main Leg", "Diagonal"}));
    });
}

// The small dialogs that commands reach through a question, a file or a list.
TEST_F(EveryWindowLayoutTest, SmallDialogs)
{
    CModelData& model = frame_->Document().Model();
    Look(new CMessageOptionsDlg(frame_), "message_options");
    Look(new CMemberDesignOptionsDlg(frame_), "member_design_options");
    Look(new CExportJMD_Dialog(frame_), "export_joints_members");
    Look(new CExportSAP2000Dlg(frame_, &model), "export_sap2000");
    Look(new CFixedFontDlg(frame_, DeviceFont{}), "fixed_font");
    auto* list = new CListDlg(frame_);
    Look(list, "select_from_list");
    Look(new CPrintListDlg(frame_, "File Open Errors"), "print_list");
    Look(new CRuptureAddEditHole(frame_, false), "rupture_add_hole");
    Look(new CPresetPlotDlg(frame_, PlotPresetValues{}), "preset_plot");
    Look(new CAddClearance(frame_, &model, frame_->View()), "add_clearance");
    Look(new CLimitReportDlg(frame_, true), "limit_report");
    Look(new CEditAndWaitDlg(frame_, EditorStart{EditWait::UserDone, nullptr}), "edit_and_wait");
    Look(new CAboutDlg(frame_), "about");
}

// A footing tool hidden with Escape and shown again from the ribbon is drawn
// as before, not black.
TEST_F(EveryWindowLayoutTest, FootingToolsAreDrawnAgainAfterEscape)
{
    const auto dark = [](const wxImage& image) {
        long dark = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                dark += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 60;
        return static_cast<double>(dark) / std::max(1, image.GetWidth() * image.GetHeight());
    };
    for (int id : {ID_GRILLAGE_FOOTING, ID_PLATE_FOOTING, ID_PAD_PIER_FOOTING}) {
        const std::string name = Slug(FindCommand(id)->label);
        wxCommandEvent command(wxEVT_MENU, id);
        frame_->GetEventHandler()->ProcessEvent(command);
        Settle(5);
        wxWindow* tool = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (window != frame_ && window->IsShown()) tool = window;
        ASSERT_NE(tool, nullptr) << name;
        ASSERT_TRUE(WaitUntil([&] { return tool->IsShownOnScreen(); }, 10));
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(tool);
        tool->GetEventHandler()->ProcessEvent(escape);
        Settle(5);
        ASSERT_FALSE(tool->IsShown()) << name;
        frame_->GetEventHandler()->ProcessEvent(command);
        Settle(5);
        ASSERT_TRUE(tool->IsShown()) << name;
        layout_check::SaveWindowPng(tool, "reshown_" + name);
        const fs::path png = fs::path(QUARB_TEST_OUTPUT_DIR) / "windows" / ("reshown_" + name + ".png");
        wxImage image;
        ASSERT_TRUE(image.LoadFile(png.string(), wxBITMAP_TYPE_PNG)) << name;
        EXPECT_LT(dark(image), 0.2) << name << " is drawn black after Escape and a second show";
        tool->Hide();
        Settle(2);
    }
}

// The ribbon draws its labels as they are: a single ampersand, never "&&".
TEST_F(EveryWindowLayoutTest, RibbonLabelsShowOneAmpersand)
{
    for (const RibbonPageSpec& page : RibbonLayout())
        for (const RibbonPanelSpec& panel : page.panels)
            for (int id : panel.commands)
                if (const CommandSpec* command = FindCommand(id)) {
                    EXPECT_EQ(RibbonLabel(*command).Find("&&"), wxNOT_FOUND) << command->label;
                }
    EXPECT_EQ(RibbonLabel(*FindCommand(ID_PAD_PIER_FOOTING)), "Pad & Pier Footing");
    EXPECT_EQ(RibbonLabel(*FindCommand(kCmdExportJointsMembers)), "Joints & Members");
}

// The Edit pane's tools look enabled when they are: each enabled picture is
// darker or more coloured than its disabled one.
TEST_F(EveryWindowLayoutTest, EditPaneToolsLookEnabled)
{
    const auto look = [](const wxBitmap& bitmap) {
        const wxImage image = bitmap.ConvertToImage();
        double light = 0, colour = 0;
        int n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                if (image.HasAlpha() && image.GetAlpha(x, y) < 128) continue;
                if (image.HasMask() && image.IsTransparent(x, y)) continue;
                const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
                light += (r + g + b) / 3.0;
                colour += std::max({r, g, b}) - std::min({r, g, b});
                ++n;
            }
        return std::make_pair(n ? light / n : 255.0, n ? colour / n : 0.0);
    };
    for (wxToolBar* bar : {frame_->EditPane()->RecordTools(), frame_->EditPane()->MemberTools()})
        for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
            if (tool->IsSeparator()) continue;
            const auto enabled = look(tool->GetNormalBitmap());
            const auto disabled = look(tool->GetDisabledBitmap());
            EXPECT_TRUE(enabled.first + 40 < disabled.first || enabled.second > disabled.second + 40)
                << tool->GetLabel() << ": enabled " << enabled.first << "/" << enabled.second << ", disabled "
                << disabled.first << "/" << disabled.second;
        }
}

// After a fill the label column is never narrower than its widest label (a
// five-digit joint in the 40-pixel Jnt column).
TEST_F(EveryWindowLayoutTest, LabelColumnHoldsItsWidestLabel)
{
    CloseFrame();
    std::string text;
    {
        std::ifstream in(model_, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t at = text.find("Joint = 10;");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "Joint = 12345; X = 1; Y = 1; Z = 1;\n");
    std::ofstream(model_, std::ios::binary) << text;
    OpenFrame();
    Settle(5);
    ASSERT_TRUE(frame_->OpenModel(model_.string()));
    Settle(5);
    CEditPaneWnd* pane = frame_->EditPane();
    const int node = BodyOneList("Joints");
    ASSERT_NE(node, 0);
    pane->Tree()->SelectItem(pane->ItemOf(node));
    Settle(5);
    auto* grid = pane->Grid();
    ASSERT_GT(grid->GetItemCount(), 0);
    EXPECT_GE(grid->GetColumnWidth(0), grid->GetTextExtent("12345").x + 8);
    ExpectLaidOut(frame_, "main_window_joints");
}

// Every grid of the edit pane, each node of the tree shown in turn (the first
// body's lists and every list of the model): each column holds its heading and
// the cells in view, and none pushes the others out of view.
TEST_F(EveryWindowLayoutTest, EveryGridOfTheEditPaneShowsItsColumns)
{
    Analyse();
    CEditPaneWnd* pane = frame_->EditPane();
    CEditPanePresenter& p = pane->Pane();
    const int bodies = p.FindNode("Bodies");
    int firstBody = 0;
    for (const EditTreeNode& n : p.Nodes())
        if (n.Parent == bodies && firstBody == 0) firstBody = n.Id;
    ASSERT_NE(firstBody, 0);
    // A node under the first body (at any depth), or outside every body.
    const auto shown = [&](const EditTreeNode& node) {
        for (int parent = node.Parent; parent != 0;) {
            if (parent == firstBody) return true;
            if (parent == bodies) return false;
            const auto up = std::find_if(p.Nodes().begin(), p.Nodes().end(),
                                         [parent](const EditTreeNode& n) { return n.Id == parent; });
            parent = up == p.Nodes().end() ? 0 : up->Parent;
        }
        return node.Parent != bodies || node.Id == firstBody;
    };
    std::vector<std::pair<int, std::string>> nodes;
    for (const EditTreeNode& node : p.Nodes())
        if (shown(node)) nodes.emplace_back(node.Id, node.Text);
    ASSERT_GE(nodes.size(), 20u);
    for (const auto& [id, text] : nodes) {
        SCOPED_TRACE(text);
        pane->Tree()->SelectItem(pane->ItemOf(id));
        Settle(5);
        ExpectLaidOut(frame_, "edit_" + Slug(text));
    }
}

// The main window's first start (no layout in the profile) gives the Edit
// pane room for its two toolbars side by side and the data viewer a dozen rows.
TEST_F(EveryWindowLayoutTest, FirstStartGivesThePanesRoom)
{
    const std::pair<std::string, std::string> layout("Workspace", "Layout");
    EXPECT_TRUE(profile_.values.count(layout) == 0 || profile_.values[layout].empty());
    CEditPaneWnd* pane = frame_->EditPane();
    // Each toolbar whole (they may stand one over the other).
    for (wxToolBar* bar : {pane->RecordTools(), pane->MemberTools()}) {
        EXPECT_GE(bar->GetSize().x, bar->GetBestSize().x);
        EXPECT_LE(bar->GetRect().GetRight(), pane->GetClientSize().x);
    }
    EXPECT_GE(frame_->DataViewer()->GetSize().y, 200);
    ExpectLaidOut(frame_, "main_window_first_start");
}

// A footing tool whose inputs fail shows "... = error" in bold for each result:
// every result text keeps its whole value.
TEST_F(EveryWindowLayoutTest, FootingResultsKeepTheirErrorTexts)
{
    for (int id : {ID_GRILLAGE_FOOTING, ID_PLATE_FOOTING, ID_PAD_PIER_FOOTING}) {
        const std::string name = Slug(FindCommand(id)->label);
        wxCommandEvent command(wxEVT_MENU, id);
        frame_->GetEventHandler()->ProcessEvent(command);
        Settle(5);
        auto* tool = dynamic_cast<CFootingToolDlg*>(wxWindow::FindWindowByName(
            id == ID_GRILLAGE_FOOTING ? "GrillageFootingDesign" : id == ID_PLATE_FOOTING ? "PlateFootingDesign"
                                                                                         : "PadPierFootingDesign"));
        if (!tool)
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* footing = dynamic_cast<CFootingToolDlg*>(window); footing && footing->IsShown()) tool = footing;
        ASSERT_NE(tool, nullptr) << name;
        // Every edit of the first page emptied: the calculation fails.
        std::function<void(wxWindow*)> empty = [&](wxWindow* w) {
            for (wxWindow* child : w->GetChildren()) {
                if (auto* edit = dynamic_cast<wxTextCtrl*>(child); edit && edit->IsEditable()) edit->SetValue("");
                empty(child);
            }
        };
        empty(tool);
        Settle(5);
        ExpectLaidOut(tool, "error_" + name);
        tool->Hide();
        Settle(2);
    }
}

// The layout check finds what a user cannot read: a list's cut heading and cut
// cell, a column that pushes the others out of view, a grid's cut label, a tab
// behind the scroll arrows, a tool bar that hides tools, a form that must be
// scrolled, a text box that cuts its lines; and nothing in a window that shows
// them whole.
TEST(LayoutCheckOfReading, FindsWhatAUserCannotRead)
{
    struct Case {
        const char* name;
        std::function<void(wxDialog*)> build;
        const char* fault;  // "" none
    };
    const wxString longText = "Stress ratio of the member group with its continuous groups";
    const Case cases[] = {
        {"whole",
         [&](wxDialog* d) {
             auto* list = new wxListView(d, wxID_ANY, wxPoint(10, 10), wxSize(500, 150));
             list->AppendColumn("Stress Ratio", wxLIST_FORMAT_LEFT, 120);
             list->InsertItem(0, "0.173");
             auto* book = new wxNotebook(d, wxID_ANY, wxPoint(10, 170), wxSize(500, 120));
             for (const char* tab : {"General", "Analysis"}) book->AddPage(new wxPanel(book), tab);
         },
         ""},
        {"cut heading",
         [](wxDialog* d) {
             auto* list = new wxListView(d, wxID_ANY, wxPoint(10, 10), wxSize(500, 150));
             list->AppendColumn("Worker Stress", wxLIST_FORMAT_LEFT, 40);
         },
         "its heading needs"},
        {"cut cell",
         [](wxDialog* d) {
             auto* list = new wxListView(d, wxID_ANY, wxPoint(10, 10), wxSize(500, 150));
             list->AppendColumn("Member", wxLIST_FORMAT_LEFT, 80);
             list->InsertItem(0, "BR2 - L3-1/2x3-1/2x1/4");
         },
         "in row 0 needs"},
        {"column out of view",
         [](wxDialog* d) {
             auto* list = new wxListView(d, wxID_ANY, wxPoint(10, 10), wxSize(300, 150));
             list->AppendColumn("Label", wxLIST_FORMAT_LEFT, 1000);
             list->AppendColumn("Comment", wxLIST_FORMAT_LEFT, 100);
         },
         "the columns after it are out of view"},
        {"cut grid label",
         [](wxDialog* d) {
             auto* grid = new wxGrid(d, wxID_ANY, wxPoint(10, 10), wxSize(400, 150));
             grid->CreateGrid(1, 1);
             grid->SetColLabelValue(0, "Line Angle (degrees)");
             grid->SetColSize(0, 40);
         },
         "its label needs"},
        {"hidden tab",
         [](wxDialog* d) {
             auto* book = new wxNotebook(d, wxID_ANY, wxPoint(10, 10), wxSize(200, 120));
             for (const char* tab : {"General", "Analysis", "Bolts", "Dead Load Factors", "Redundants", "Wind"})
                 book->AddPage(new wxPanel(book), tab);
         },
         "is hidden behind the tab scroll arrows"},
        {"hidden tools",
         [](wxDialog* d) {
             auto* bar = new wxToolBar(d, wxID_ANY, wxPoint(10, 10), wxSize(120, 40), wxTB_HORIZONTAL | wxTB_TEXT |
                                                                                     wxTB_NOICONS);
             for (int i = 0; i < 6; ++i) bar->AddTool(wxID_HIGHEST + i, "Next Load Case", wxNullBitmap);
             bar->Realize();
             bar->SetSize(10, 10, 120, 40);
         },
         "hides tools"},
        {"scrolled form",
         [](wxDialog* d) {
             auto* page = new wxScrolledWindow(d, wxID_ANY, wxPoint(10, 10), wxSize(300, 100));
             new wxTextCtrl(page, wxID_ANY, "", wxPoint(0, 250));
             page->SetVirtualSize(300, 600);
             page->SetScrollRate(0, 10);
         },
         "must be scrolled to show its fields"},
        {"cut line",
         [&](wxDialog* d) {
             new wxTextCtrl(d, wxID_ANY, longText, wxPoint(10, 10), wxSize(200, 100), wxTE_MULTILINE | wxHSCROLL);
         },
         "cuts its line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = new wxDialog(nullptr, wxID_ANY, "Reading", wxDefaultPosition, wxSize(560, 360));
        c.build(dialog);
        // A second child keeps the dialog from stretching its only child over itself.
        new wxButton(dialog, wxID_OK, "OK", wxPoint(10, 300));
        dialog->Show();
        Settle(10);
        layout_check::ExpectFault(dialog, c.fault);
        dialog->Destroy();
        Settle(2);
    }
}
