// The main window's frame: ribbon pages, the five panes in their default docks
// with their toggles, Restore window positions, recent documents, older model
// files, the checker's error list, the About box's placement, the users guide,
// the profile folder and a decimal-comma locale.
#include "app/RecentFiles.h"
#include "app/UsersGuide.h"
#include "app/FileOpen.h"
#include "app/ui/AboutDlg.h"
#include "app/ui/MainFrame.h"
#include "app/ui/MessageOptionsDlg.h"
#include "ui/controls/QuarbGraph.h"
#include "ui/WxServices.h"
#include "model/NumberText.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"
#include "ui/PrintListHook.h"
#include "ui/CommandTable.h"
#include "app/DocumentCommands.h"
#include "view/MainViewState.h"
#include "view/PlotOptionSheetModel.h"

#include "FrameTests.h"
#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/panel.h>
#include <wx/modalhook.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The real windows with fake message and shell services over them (the profile
// stays the real one, under the test run's own config folder).
class MainWindowTest : public FakeMessagesFrameTest {
protected:
    void SetUp() override
    {
        FakeMessagesFrameTest::SetUp();
        folder_ = TestFolder("quarb_mainwindow_");
    }
    void InstallFakes(ServiceSet& set) override { set.shell = &shell_; }
    void TearDown() override
    {
        FakeMessagesFrameTest::TearDown();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    FakeShell shell_;
    fs::path folder_;
};

// Switches every category off again for the next test.
void MessageLogOff()
{
    std::string error;
    CMessageLog::SaveOptions({}, 30, error);
}

const fs::path kSample = fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb";

// Distinct colours in a rectangle of a picture (sampled every other pixel).
std::size_t Colours(const wxImage& image, const wxRect& area)
{
    std::set<unsigned long> colours;
    const wxRect r = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    for (int y = r.y; y < r.GetBottom(); y += 2)
        for (int x = r.x; x < r.GetRight(); x += 2)
            colours.insert((static_cast<unsigned long>(image.GetRed(x, y)) << 16) |
                           (static_cast<unsigned long>(image.GetGreen(x, y)) << 8) | image.GetBlue(x, y));
    return colours.size();
}

} // namespace

TEST_F(MainWindowTest, SampleTowerFrameHasItsRibbonPanesTogglesAndRestoresTheLayout)
{
    ASSERT_TRUE(frame_->OpenModel(kSample.string()));
    Settle();
    EXPECT_EQ(frame_->GetTitle(), "suspension-tower.quarb - QUARB9");

    wxRibbonBar* ribbon = frame_->Ribbon();
    ASSERT_GE(ribbon->GetPageCount(), 3u);
    EXPECT_EQ(ribbon->GetPage(0)->GetLabel(), "File");
    EXPECT_EQ(ribbon->GetPage(1)->GetLabel(), "Home");
    EXPECT_EQ(ribbon->GetPage(2)->GetLabel(), "Tools/Export");

    struct Dock {
        const char* pane;
        int direction;
        int position;
        int toggle;
    } docks[] = {
        {"edit", wxAUI_DOCK_LEFT, 0, ID_VIEW_EDIT},
        {"details", wxAUI_DOCK_RIGHT, 0, ID_VIEW_DETAILS},
        {"analysis", wxAUI_DOCK_RIGHT, 1, ID_VIEW_ANALYSIS},
        {"debug", wxAUI_DOCK_RIGHT, 2, ID_VIEW_DEBUGMESSAGES},
        {"dataviewer", wxAUI_DOCK_BOTTOM, 0, ID_VIEW_DATAVIEWER},
    };
    auto expectDefault = [&] {
        for (const Dock& d : docks) {
            SCOPED_TRACE(d.pane);
            const wxAuiPaneInfo& pane = frame_->Panes().GetPane(d.pane);
            ASSERT_TRUE(pane.IsOk());
            EXPECT_TRUE(pane.IsShown());
            EXPECT_TRUE(pane.IsDocked());
            EXPECT_EQ(pane.dock_direction, d.direction);
            EXPECT_EQ(pane.dock_pos, d.position);
            EXPECT_TRUE(frame_->ToggleChecked(d.toggle));
        }
        // The right-hand panes share one row, stacked top to bottom.
        const wxAuiPaneInfo& details = frame_->Panes().GetPane("details");
        const wxAuiPaneInfo& debug = frame_->Panes().GetPane("debug");
        EXPECT_EQ(details.dock_row, debug.dock_row);
        EXPECT_EQ(details.dock_layer, debug.dock_layer);
    };
    expectDefault();

    // A picture of the frame: the ribbon and the panes are drawn.
    {
        const wxRect screen = frame_->GetScreenRect();
        auto within = [&](wxWindow* window) {
            wxRect r = window->GetScreenRect();
            r.Offset(-screen.x, -screen.y);
            return r;
        };
        // The screen holds the frame only once the X server has drawn it, which on
        // a busy machine can take a while: grab again, for at most about fifteen
        // seconds, until the ribbon and every pane show more than their background.
        const char* const paneNames[] = {"edit", "details", "analysis", "debug", "dataviewer"};
        auto paneArea = [&](const char* name) {
            wxRect r = within(frame_->Panes().GetPane(name).window);
            r.y -= 24;
            r.height += 24;
            return r;
        };
        auto drawn = [&](const wxImage& picture) {
            if (Colours(picture, within(ribbon)) <= 3u) return false;
            for (const char* name : paneNames)
                if (Colours(picture, paneArea(name)) <= 2u) return false;
            return true;
        };
        wxImage image;
        for (int attempt = 0; attempt < 100; ++attempt) {
            frame_->Raise();
            frame_->Refresh();
            frame_->Update();
            Settle();
            wxBitmap picture(screen.width, screen.height, 24);
            wxMemoryDC memory(picture);
            wxScreenDC source;
            memory.Blit(0, 0, screen.width, screen.height, &source, screen.x, screen.y);
            memory.SelectObject(wxNullBitmap);
            image = picture.ConvertToImage();
            if (drawn(image)) break;
            wxMilliSleep(100);
        }
        // Written under a name of this process and then renamed, so that runs in
        // the same build folder at once do not read each other's half-written file.
        const fs::path png = fs::path(QUARB_TEST_OUTPUT_DIR) / "main_frame.png";
        const fs::path own = png.string() + "." + std::to_string(::getpid());
        ASSERT_TRUE(image.SaveFile(own.string(), wxBITMAP_TYPE_PNG));
        EXPECT_EQ(wxImage(own.string()).GetSize(), screen.GetSize());
        fs::rename(own, png);
        EXPECT_GT(Colours(image, within(ribbon)), 3u);
        // Each pane with its caption bar above it.
        for (const char* name : paneNames) {
            SCOPED_TRACE(name);
            EXPECT_GT(Colours(image, paneArea(name)), 2u);
        }
    }

    // Hiding and showing a pane.
    frame_->TogglePane("details");
    Settle();
    EXPECT_FALSE(frame_->Panes().GetPane("details").IsShown());
    EXPECT_FALSE(frame_->ToggleChecked(ID_VIEW_DETAILS));
    frame_->TogglePane("details");
    EXPECT_TRUE(frame_->Panes().GetPane("details").IsShown());
    EXPECT_TRUE(frame_->ToggleChecked(ID_VIEW_DETAILS));

    // Move things about; No changes nothing, Yes puts every pane back.
    frame_->Panes().GetPane("edit").Float();
    frame_->Panes().GetPane("dataviewer").Left();
    frame_->Panes().Update();
    frame_->TogglePane("debug");
    messages_.answers = {MessageResult::No};
    frame_->RestoreWindowPositions();
    EXPECT_TRUE(frame_->Panes().GetPane("edit").IsFloating());
    EXPECT_FALSE(frame_->Panes().GetPane("debug").IsShown());
    messages_.answers = {MessageResult::Yes};
    frame_->RestoreWindowPositions();
    Settle();
    ASSERT_EQ(messages_.Texts().size(), 2u);
    EXPECT_EQ(messages_.Texts()[1], "Restore windows to their default positions?");
    expectDefault();
    EXPECT_FALSE(services_->ProfilePath().empty());
}

TEST_F(MainWindowTest, RecentDocumentsShowTheNewestFirst)
{
    const fs::path first = folder_ / "first.quarb";
    const fs::path second = folder_ / "second.quarb";
    fs::copy_file(kSample, first);
    fs::copy_file(kSample, second);
    ASSERT_TRUE(frame_->OpenModel(first.string()));
    ASSERT_TRUE(frame_->OpenModel(second.string()));
    const std::vector<wxString> labels = frame_->RecentDocumentLabels();
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[0], "&1 " + second.string());
    EXPECT_EQ(labels[1], "&2 " + first.string());
    // The list is the program's own, kept in the profile.
    CRecentFiles kept;
    kept.Load();
    EXPECT_EQ(kept.Entries()[0], second.string());
}

TEST_F(MainWindowTest, OlderModelFileIsAskedAboutConvertedAndOpenedAndAFailureKeepsTheModel)
{
    const fs::path old = folder_ / "Tower8.QRB";
    fs::copy_file(fs::path(QUARB_FIXTURES_DIR) / "version8_tower.qrb", old);
    wxString proposed;
    const fs::path converted = folder_ / "chosen.quarb";
    frame_->chooseConvertedPath = [&](const wxString& name) {
        proposed = name;
        return wxString(converted.string());
    };
    frame_->OpenChosenFile(old.string());
    ASSERT_FALSE(messages_.shown.empty());
    EXPECT_EQ(messages_.shown[0].text, kConvertOldFileQuestion);
    EXPECT_EQ(messages_.shown[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(proposed, "Tower8.quarb");
    EXPECT_TRUE(fs::exists(converted));
    EXPECT_EQ(frame_->GetTitle(), "chosen.quarb - QUARB9");
    EXPECT_EQ(frame_->App().PathName(), converted.string());

    // Cancel: nothing is converted.
    messages_.shown.clear();
    messages_.answers = {MessageResult::Cancel};
    bool asked = false;
    frame_->chooseConvertedPath = [&](const wxString&) {
        asked = true;
        return wxString((folder_ / "never.quarb").string());
    };
    EXPECT_FALSE(frame_->OpenChosenFile(old.string()));
    EXPECT_FALSE(asked);

    // A conversion that fails shows its reason and keeps the model and the title.
    messages_.shown.clear();
    const fs::path missing = folder_ / "absent.qrb";
    frame_->chooseConvertedPath = [&](const wxString&) { return wxString((folder_ / "absent.quarb").string()); };
    EXPECT_FALSE(frame_->OpenChosenFile(missing.string()));
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_FALSE(messages_.shown[1].text.empty());
    EXPECT_EQ(frame_->GetTitle(), "chosen.quarb - QUARB9");
    EXPECT_EQ(frame_->App().PathName(), converted.string());
    EXPECT_FALSE(fs::exists(folder_ / "absent.quarb"));
}

TEST_F(MainWindowTest, TheErrorListShowsTheCheckersLines)
{
    const fs::path path = folder_ / "broken.quarb";
    std::ofstream(path, std::ios::binary) << "QUARB Input File - Version 9\r\n"
                                             "General Info = T; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
                                             "Analysis = Truss;\r\n"
                                             "Body = B1;\r\n"
                                             "Joint = 1; ICD = 4; X = abc; Y = 0; Z = 0;\r\n"
                                             "Member = A; IQ = 15; JtA = 1; JtB = 99;\r\n"
                                             "Component Configuration = C1; Body = B1;\r\n";
    messages_.answers = {MessageResult::Yes, MessageResult::Yes};
    // The list opens in the "File Open Errors" window (read by the test program's hook).
    const int before = PrintListsShown().count;
    EXPECT_FALSE(frame_->OpenModel(path.string()));
    const ShownPrintList& hook = PrintListsShown();
    EXPECT_EQ(hook.count, before + 1);
    EXPECT_EQ(hook.title, "File Open Errors");
    EXPECT_TRUE(hook.text.StartsWith("File: " + wxString(path.string()) + "\n\nErrors detected during file load:\n\n"))
        << hook.text;
    EXPECT_GT(hook.text.Freq('\n'), 4);
}

// The pages, panels and buttons in their order, with the labels the user sees,
// and the About button beside the page tabs.
TEST_F(MainWindowTest, RibbonPagesPanelsAndButtonsFollowTheirLayout)
{
    struct Panel {
        std::string page, panel;
        std::vector<int> ids;
    };
    const std::vector<Panel> expected = {
        {"File", "File", {wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_SAVEAS, ID_RECENT_DOCUMENTS, ID_FILE_SEND_MAIL}},
        {"File", "Print", {kCmdPrint, kCmdQuickPrint, kCmdPrintPreview, kCmdPrintPreviewCycle, wxID_PRINT_SETUP}},
        {"File", "Help", {ID_USERSGUIDE, wxID_ABOUT, wxID_EXIT}},
        {"Home",
         "Plot Options",
         {kCmdPlotOptionsJoints, kCmdPlotOptionsMembers, kCmdPlotOptionsLoads, kCmdPlotOptionsWindPanels,
          kCmdPlotOptionsReactions, kCmdPlotOptionsDeflections, kCmdPlotOptionsForceStress, kCmdPlotOptionsText}},
        {"Home", "Limit / CVA", {ID_SETLIMITCURVE, ID_LIMITREPORT, ID_LOADHISTORY, ID_SETCVACURVE}},
        {"Home", "Misc", {ID_EDIT_EDITANDWAIT, ID_REMAP_MEMBER_LABELS, ID_REORDER_MODEL}},
        {"Home",
         "View",
         {ID_VIEW_EDIT, ID_VIEW_DETAILS, ID_VIEW_ANALYSIS, ID_VIEW_DEBUGMESSAGES, ID_VIEW_DATAVIEWER,
          ID_BUTTON_RESTOREWINDOWPOSITIONS3}},
        {"Tools/Export",
         "Analysis Tools",
         {ID_REPORT, ID_MEMBER_CAPACITY, ID_SECTION_PROPERTY, ID_VSTRING_LOAD, ID_CONNECTION_RUTURE, ID_SELECT_OUTPUT}},
        {"Tools/Export",
         "Design Tools",
         {ID_DESIGNREPORT, ID_MEMBER_OPTIMIZATION, ID_TOWER_OPTIMIZATION, ID_LEG_EXTENSION, ID_GRILLAGE_FOOTING,
          ID_PLATE_FOOTING, ID_PAD_PIER_FOOTING, ID_CONDUCTORCLEARANCE}},
        {"Tools/Export",
         "Export",
         {kCmdExportBitmap, kCmdExportEmf, kCmdExportIgs2D, kCmdExportIgs3D, kCmdExportDxf2D, kCmdExportDxf3D,
          kCmdExportSap2000, kCmdExportJointsMembers}},
    };
    std::vector<Panel> shown;
    wxRibbonBar* ribbon = frame_->Ribbon();
    for (size_t i = 0; i < ribbon->GetPageCount(); ++i) {
        wxRibbonPage* page = ribbon->GetPage(i);
        for (wxWindow* child : page->GetChildren()) {
            auto* panel = dynamic_cast<wxRibbonPanel*>(child);
            if (!panel) continue;
            Panel p{page->GetLabel().ToStdString(), panel->GetLabel().ToStdString(), {}};
            for (wxWindow* inner : panel->GetChildren())
                if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(inner))
                    for (size_t b = 0; b < bar->GetButtonCount(); ++b) p.ids.push_back(bar->GetItemId(bar->GetItem(b)));
            shown.push_back(std::move(p));
        }
    }
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].panel);
        EXPECT_EQ(shown[i].page, expected[i].page);
        EXPECT_EQ(shown[i].panel, expected[i].panel);
        EXPECT_EQ(shown[i].ids, expected[i].ids);
    }
    EXPECT_STREQ(FindCommand(ID_LOADHISTORY)->label, "Limit Load History");
    EXPECT_STREQ(FindCommand(ID_EDIT_EDITANDWAIT)->label, "Edit and wait");

    // The button beside the tabs opens the About box.
    EXPECT_TRUE(ribbon->GetWindowStyleFlag() & wxRIBBON_BAR_SHOW_HELP_BUTTON);
    class AboutHook : public wxModalDialogHook {
    public:
        AboutHook() { Register(); }
        ~AboutHook() override { Unregister(); }
        int Enter(wxDialog* dialog) override
        {
            titles.push_back(dialog->GetTitle());
            return wxID_OK;
        }
        void Exit(wxDialog*) override {}
        std::vector<wxString> titles;
    } hook;
    wxRibbonBarEvent help(wxEVT_RIBBONBAR_HELP_CLICK, ribbon->GetId(), nullptr);
    help.SetEventObject(ribbon);
    ribbon->GetEventHandler()->ProcessEvent(help);
    EXPECT_EQ(hook.titles, std::vector<wxString>{"About QUARB"});
}

// Every ribbon button says what it does when the mouse rests on it, disabled or not:
// the tools with a description of their own show it, the others their label.
TEST_F(MainWindowTest, EveryRibbonButtonShowsItsTooltip)
{
    const std::map<int, wxString> described = {
        {ID_PAD_PIER_FOOTING, "Display pad and pier footing design tool"},
        {ID_VSTRING_LOAD, "Display vstring load tool"},
    };
    wxRibbonBar* ribbon = frame_->Ribbon();
    int buttons = 0;
    for (size_t i = 0; i < ribbon->GetPageCount(); ++i) {
        ribbon->SetActivePage(i);
        Settle();
        for (wxWindow* child : ribbon->GetPage(i)->GetChildren()) {
            for (wxWindow* inner : child->GetChildren()) {
                auto* bar = dynamic_cast<wxRibbonButtonBar*>(inner);
                if (!bar) continue;
                for (size_t b = 0; b < bar->GetButtonCount(); ++b) {
                    const int id = bar->GetItemId(bar->GetItem(b));
                    const CommandSpec* command = FindCommand(id);
                    ASSERT_NE(command, nullptr) << id;
                    SCOPED_TRACE(RibbonLabel(*command).ToStdString());
                    // The mouse over the button (the Member Optimization of a frame
                    // without a model is disabled and still shows its tooltip).
                    const wxRect rect = bar->GetItemRect(id);
                    wxMouseEvent move(wxEVT_MOTION);
                    move.SetPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
                    move.SetEventObject(bar);
                    bar->GetEventHandler()->ProcessEvent(move);
                    const auto found = described.find(id);
                    EXPECT_EQ(bar->GetToolTipText(), found != described.end() ? found->second : RibbonLabel(*command));
                    ++buttons;
                }
            }
        }
    }
    // Every button of the layout was met.
    std::size_t laidOut = 0;
    for (const RibbonPageSpec& page : RibbonLayout())
        for (const RibbonPanelSpec& panel : page.panels) laidOut += panel.commands.size();
    EXPECT_EQ(static_cast<std::size_t>(buttons), laidOut);
    ribbon->SetActivePage(static_cast<size_t>(0));
}

TEST_F(MainWindowTest, AboutBoxReopensAtItsSavedPlacement)
{
    wxRect placed;
    {
        CAboutDlg about(frame_);
        about.Show();
        Settle();
        about.SetSize(150, 120, about.GetMinSize().x + 100, about.GetMinSize().y + 80);
        Settle();
        placed = about.GetRect();
    }
    EXPECT_EQ(Profile().GetString("About", "WindowSize", ""),
              Format("%d,%d,%d,%d,1,0", placed.x, placed.y, placed.GetRight() + 1, placed.GetBottom() + 1));
    CAboutDlg again(frame_);
    EXPECT_EQ(again.GetSize(), placed.GetSize());
    EXPECT_EQ(again.GetPosition(), placed.GetPosition());
    // It is never smaller than its first size.
    EXPECT_GT(again.GetMinSize().x, 0);
}

TEST_F(MainWindowTest, AMissingUsersGuideGivesItsMessage)
{
    frame_->ShowUsersGuide();
    EXPECT_TRUE(shell_.opened.empty());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kUsersGuideFailedText});
}

TEST_F(MainWindowTest, TheProfileIsWrittenUnderTheXdgConfigFolderOnly)
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(xdg, nullptr);
    const fs::path file = fs::path(xdg) / "quarb9" / "quarb9.ini";
    EXPECT_EQ(services_->ProfilePath(), file.string());
    Profile().WriteString("Odd/Section", "a/b", "x/y");
    Profile().WriteInt("Plain", "Count", 7);
    EXPECT_EQ(Profile().GetString("Odd/Section", "a/b", ""), "x/y");
    EXPECT_EQ(Profile().GetInt("Plain", "Count", 0), 7);
    const std::string text = ReadBytes(file);
    // A "/" in a name never opens a nested group.
    EXPECT_NE(text.find("[Odd%2FSection]"), std::string::npos) << text;
    EXPECT_NE(text.find("a%2Fb=x/y"), std::string::npos) << text;
    EXPECT_EQ(text.find("[Odd/Section]"), std::string::npos);
    // No profile anywhere else in the home folder (the test run's own).
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        const std::string name = ToLower(entry.path().filename().string());
        if (name.find("quarb9") != std::string::npos) {
            EXPECT_EQ(entry.path().string().rfind(std::string(xdg) + "/", 0), 0u) << entry.path();
        }
    }
}

TEST_F(MainWindowTest, DecimalCommaLocaleOpensAndSavesTheSampleByteForByte)
{
    // Saved once in the "C" locale, once under a decimal comma: the same bytes.
    const fs::path plain = folder_ / "plain.quarb";
    ASSERT_TRUE(frame_->OpenModel(kSample.string()));
    ASSERT_TRUE(frame_->App().Save(plain.string()));

    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const fs::path copy = folder_ / "saved.quarb";
    const bool opened = frame_->OpenModel(kSample.string());
    const bool saved = frame_->App().Save(copy.string());
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_TRUE(opened);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadBytes(copy), ReadBytes(plain));
    EXPECT_GT(ReadBytes(copy).size(), ReadBytes(kSample).size() * 9 / 10);
}

TEST_F(MainWindowTest, DebugPaneShowsTheSwitchedOnCategoriesAfterItsOptions)
{
    // Every category off: lines are numbered and stored but not shown.
    Trace().Trace("Process - SendMessagesToUpdateSystem");
    Trace().Trace("CModelEdit:: Process edit");
    Settle();
    EXPECT_EQ(frame_->DebugList()->GetCount(), 0u);
    {
        CMessageOptionsDlg options(frame_);
        ASSERT_EQ(options.Items()->GetCount(), 10u);
        options.Items()->Check(7); // " Process"
        options.DisplayCount()->SetValue("1000");
        EXPECT_FALSE(options.Apply()); // refused, nothing written
        EXPECT_EQ(messages_.Texts().size(), 1u);
        options.DisplayCount()->SetValue("30");
        ASSERT_TRUE(options.Apply());
    }
    frame_->MessageLog().LoadOptions();
    Trace().Trace("General::Serialize - Begin");
    Settle();
    // Only the Process line: the edit line belongs to Edit, the last to GeneralProcess.
    ASSERT_EQ(frame_->DebugList()->GetCount(), 1u);
    // Lines are numbered as they arrive, shown or not, so only the text after the
    // number is fixed here.
    EXPECT_TRUE(frame_->DebugList()->GetString(0).EndsWith(": Process - SendMessagesToUpdateSystem"))
        << frame_->DebugList()->GetString(0);

    // "Erase All" empties the list only; the stored lines and their numbering stay.
    wxToolBar* tools = nullptr;
    for (wxWindow* sibling : frame_->DebugList()->GetParent()->GetChildren())
        if (auto* bar = dynamic_cast<wxToolBar*>(sibling)) tools = bar;
    ASSERT_NE(tools, nullptr);
    const int running = frame_->MessageLog().RunningNumber();
    wxCommandEvent eraseAll(wxEVT_TOOL, ID_MESSAGE_ERASE_ALL);
    eraseAll.SetEventObject(tools);
    tools->ProcessWindowEvent(eraseAll);
    EXPECT_EQ(frame_->DebugList()->GetCount(), 0u);
    EXPECT_FALSE(frame_->MessageLog().Stored().empty());
    EXPECT_EQ(frame_->MessageLog().RunningNumber(), running);
    MessageLogOff();
}

TEST_F(MainWindowTest, GraphMarksAndReportsThePointNearestToTheMouse)
{
    auto* graph = new CQuarbGraph(frame_, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    graph->Data().AddPoint(1, 0.0, 0.0);
    graph->Data().AddPoint(1, 10.0, 100.0);
    std::vector<std::optional<std::pair<double, double>>> reported;
    graph->onPointHover = [&](std::optional<std::pair<double, double>> p) { reported.push_back(p); };
    graph->Refresh();
    graph->Update();
    Settle();
    const WindowRect plot = graph->PlotRect();
    ASSERT_GT(plot.width, 0);
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(plot.x + plot.width - 2, plot.y + 2));
    graph->GetEventHandler()->ProcessEvent(move);
    move.SetPosition(wxPoint(plot.x + plot.width + 20, plot.y + 2)); // outside the plot
    graph->GetEventHandler()->ProcessEvent(move);
    ASSERT_EQ(reported.size(), 2u);
    ASSERT_TRUE(reported[0].has_value());
    EXPECT_EQ(reported[0]->first, 10.0);
    EXPECT_EQ(reported[0]->second, 100.0);
    EXPECT_FALSE(reported[1].has_value());
    graph->Destroy();
}
