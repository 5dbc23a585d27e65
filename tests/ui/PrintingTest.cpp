// Text printing: the footer and the pages of a text printout drawn into a
// bitmap in place of a printer (a preview draws the same page smaller), the
// "File Open Errors" window's text and print lines, and the File page's print
// commands on the main view.
#include "app/ui/MainFrame.h"
#include "ui/CommandTable.h"
#include "ui/Printing.h"
#include "ui/WxServices.h"
#include "ui/controls/SmallControls.h"
#include "ui/LockedEdit.h"
#include "support/FakeServices.h"
#include "ui/PrintListHook.h"
#include "view/MainViewState.h"
#include "view/ui/ExportCommands.h"
#include "view/ui/MainView.h"

#include "FrameTests.h"
#include "PrintBench.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/modalhook.h>
#include <wx/prntbase.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

#include <algorithm>
#include <filesystem>

// The hook that reads "File Open Errors" windows for every window test.
namespace {

class PrintListAnswer : public wxModalDialogHook {
public:
    PrintListAnswer() { Register(); }
    int Enter(wxDialog* dialog) override
    {
        auto* list = dynamic_cast<CPrintListDlg*>(dialog);
        if (!list) return wxID_NONE;
        list->InitDialog();
        ShownPrintList& shown = PrintListsShown();
        ++shown.count;
        shown.title = list->GetTitle();
        shown.text = list->Edit()->GetValue();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

const PrintListAnswer kPrintListAnswer;

} // namespace

ShownPrintList& PrintListsShown()
{
    static ShownPrintList shown;
    return shown;
}

namespace {

// A letter page at 100 pixels per inch with no unprintable border: the default
// margins give the body (100, 50) to (800, 1000) and the footer band below it.
constexpr int kPpi = 100;
constexpr int kPageW = 850;
constexpr int kPageH = 1100;

// The shared bench (PrintBench.h) on this page.
struct LetterBench : PageBench {
    explicit LetterBench(wxPrintout& printout, int width = kPageW) : PageBench(printout, kPpi, {kPageW, kPageH}, width) {}
};

class PrintingTest : public ::testing::Test {
protected:
    ScopedFakeServices services_;
};

TEST_F(PrintingTest, TextPrintoutBreaksLinesIntoPagesWithTheFooterBelowTheBody)
{
    StringList lines;
    for (int i = 0; i < 150; ++i) lines.push_back("line " + std::to_string(i));
    lines[3] = std::string(300, 'W'); // continues on the next lines after "»"
    CTextPrintout printout("QUARB9", lines, FixedPrintClock());
    LetterBench bench(printout);
    printout.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    const CPrintText& text = printout.Text();
    ASSERT_GT(text.PageCount(), 1);
    EXPECT_EQ(maxPage, text.PageCount());
    EXPECT_TRUE(printout.HasPage(maxPage));
    EXPECT_FALSE(printout.HasPage(maxPage + 1));
    // The body lies within the default margins above the half-inch footer band.
    EXPECT_EQ(text.Body().left, 100);
    EXPECT_EQ(text.Body().top, 50);
    EXPECT_EQ(text.Body().right, 800);
    EXPECT_EQ(text.Body().bottom, 1000);
    EXPECT_EQ(text.Page(1)[4].substr(0, 1), "\xBB");
    int total = 0;
    for (int page = 1; page <= text.PageCount(); ++page) total += static_cast<int>(text.Page(page).size());
    EXPECT_GT(total, 150);

    const wxImage image = bench.Print(1);
    EXPECT_GT(Ink(image, wxRect(100, 50, 300, 40)), 50);     // the first lines
    EXPECT_GT(Ink(image, wxRect(100, 1000, 50, 50)), 20);    // the logo
    EXPECT_GT(Ink(image, wxRect(160, 1000, 300, 25)), 50);   // the version line
    EXPECT_GT(Ink(image, wxRect(500, 1000, 300, 25)), 50);   // date and time
    EXPECT_GT(Ink(image, wxRect(600, 1025, 200, 25)), 50);   // "Page 1 of n"
    EXPECT_EQ(Ink(image, wxRect(0, 0, 98, kPageH)), 0);     // the left margin
    EXPECT_EQ(Ink(image, wxRect(0, 1051, kPageW, 49)), 0);  // below the bottom margin
    EXPECT_EQ(Ink(image, wxRect(802, 0, 48, kPageH)), 0);   // the right margin
}

TEST_F(PrintingTest, PreviewDrawsTheSamePageSmaller)
{
    const StringList lines = {"first", "second"};
    CTextPrintout printout("QUARB9", lines, FixedPrintClock());
    LetterBench bench(printout, kPageW / 2);
    printout.OnPreparePrinting();
    EXPECT_EQ(printout.Text().PageCount(), 1);
    const wxImage image = bench.Print(1);
    EXPECT_GT(Ink(image, wxRect(50, 25, 100, 20)), 10);   // the lines at half the size
    EXPECT_GT(Ink(image, wxRect(300, 512, 100, 13)), 5);  // the page text
    EXPECT_EQ(Ink(image, wxRect(0, 0, 48, kPageH / 2)), 0);
}

TEST_F(PrintingTest, WithoutTheLocalTimeTheFooterSaysSoAndDrawsNothing)
{
    CTextPrintout printout("QUARB9", {"text"}, [] { return std::optional<std::tm>(); });
    LetterBench bench(printout);
    printout.OnPreparePrinting();
    const wxImage image = bench.Print(1);
    EXPECT_EQ(services_.messages.Texts(),
              std::vector<std::string>{"This isn't supposed to happen. You might want to close and reopen the app."});
    EXPECT_EQ(Ink(image, wxRect(100, 1000, 700, 50)), 0);
    EXPECT_GT(Ink(image, wxRect(100, 50, 200, 20)), 5);
}

TEST_F(PrintingTest, ErrorWindowShowsTheLinesAndPrintsWhatTheBoxHolds)
{
    CPrintListDlg dialog(nullptr, "File Open Errors");
    dialog.AddLine("File: C:\\towers\\a.quarb");
    dialog.AddLine("");
    dialog.AddLine("Errors detected during file load:");
    EXPECT_EQ(dialog.AccumulatedText(), "File: C:\\towers\\a.quarb\r\n\r\nErrors detected during file load:");
    dialog.InitDialog();
    EXPECT_EQ(dialog.Edit()->GetValue(), "File: C:\\towers\\a.quarb\n\nErrors detected during file load:");
    EXPECT_EQ(dialog.PrintLines(), (StringList{"File: C:\\towers\\a.quarb", "", "Errors detected during file load:"}));

    // A box the user emptied prints one page with the footer only.
    dialog.Edit()->Clear();
    std::unique_ptr<CTextPrintout> printout(dialog.MakePrintout());
    LetterBench bench(*printout);
    printout->OnPreparePrinting();
    EXPECT_EQ(printout->Text().PageCount(), 1);
    EXPECT_TRUE(printout->Text().Page(1).empty());
}

// The frame with the sample tower, for the File page's print commands.
class PrintCommandsTest : public FrameTest {
protected:
    void TearDown() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (window != frame_) window->Destroy();
        FrameTest::TearDown();
    }
};

TEST_F(PrintCommandsTest, FilePageHasThePrintCommandsAndTheCyclingPreviewShowsEveryLoadCase)
{
    ASSERT_TRUE(frame_->OpenModel((std::filesystem::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb").string()));
    wxRibbonPage* file = frame_->Ribbon()->GetPage(0);
    ASSERT_EQ(file->GetLabel(), "File");
    std::vector<int> ids;
    for (wxWindow* panel : file->GetChildren())
        for (wxWindow* child : panel->GetChildren())
            if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child))
                for (size_t i = 0; i < bar->GetButtonCount(); ++i) ids.push_back(bar->GetItemId(bar->GetItem(i)));
    for (int id : {int(kCmdPrint), int(kCmdQuickPrint), int(kCmdPrintPreview), int(kCmdPrintPreviewCycle)})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;

    const int before = frame_->View()->State().CurrentLoadCase;
    wxCommandEvent cycle(wxEVT_MENU, kCmdPrintPreviewCycle);
    frame_->GetEventHandler()->ProcessEvent(cycle);
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<wxPreviewFrame*>(window)) preview = found;
    if (!preview) GTEST_SKIP() << "no print preview without a printing system";
    EXPECT_EQ(frame_->View()->State().PrintCycle, 1);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    preview->GetControlBar()->GetPrintPreview()->GetPrintout()->GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(maxPage, frame_->View()->State().PrintPageCount());
    EXPECT_GT(maxPage, 1);
    int portraitW = 0, portraitH = 0;
    preview->GetControlBar()->GetPrintPreview()->GetPrintout()->GetPageSizePixels(&portraitW, &portraitH);
    preview->Close(true);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(frame_->View()->State().CurrentLoadCase, before);

    // The page the user set up is the page of the next preview.
    SharedPrintData().SetOrientation(portraitW < portraitH ? wxLANDSCAPE : wxPORTRAIT);
    wxCommandEvent plain(wxEVT_MENU, kCmdPrintPreview);
    frame_->GetEventHandler()->ProcessEvent(plain);
    preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<wxPreviewFrame*>(window); found && found->IsShown()) preview = found;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(frame_->View()->State().PrintCycle, 0);
    int w = 0, h = 0;
    preview->GetControlBar()->GetPrintPreview()->GetPrintout()->GetPageSizePixels(&w, &h);
    EXPECT_EQ(w < h, !(portraitW < portraitH));
    SharedPrintData() = wxPrintData();

    // "Print Preview" shows its check mark while the preview is up, and a second
    // one closes the preview rather than opening another.
    wxRibbonButtonBar* printBar = FindCommandBar(file, kCmdPrintPreview);
    ASSERT_NE(printBar, nullptr);
    const auto checked = [&] {
        wxUpdateUIEvent update(kCmdPrintPreview);
        update.SetEventObject(printBar);
        printBar->ProcessWindowEvent(update);
        return update.GetSetChecked() && update.GetChecked();
    };
    EXPECT_TRUE(frame_->View()->IsPreviewShown());
    EXPECT_TRUE(checked());
    wxCommandEvent again(wxEVT_MENU, kCmdPrintPreview);
    frame_->GetEventHandler()->ProcessEvent(again);
    wxTheApp->ProcessIdle();
    int shown = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<wxPreviewFrame*>(window); found && found->IsShown() && !found->IsBeingDeleted())
            ++shown;
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(frame_->View()->IsPreviewShown());
    EXPECT_FALSE(checked());
}

TEST_F(PrintCommandsTest, ToolsExportPageHasTheEightExports)
{
    wxRibbonPage* tools = nullptr;
    for (size_t i = 0; i < frame_->Ribbon()->GetPageCount(); ++i)
        if (frame_->Ribbon()->GetPage(i)->GetLabel() == "Tools/Export") tools = frame_->Ribbon()->GetPage(i);
    ASSERT_NE(tools, nullptr);
    std::vector<int> ids;
    for (wxWindow* panel : tools->GetChildren())
        for (wxWindow* child : panel->GetChildren())
            if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child))
                for (size_t i = 0; i < bar->GetButtonCount(); ++i) ids.push_back(bar->GetItemId(bar->GetItem(i)));
    for (int id = kCmdExportBitmap; id <= kCmdExportJointsMembers; ++id)
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;

    // Enabled once a model is loaded.
    auto enabled = [&](int id) {
        for (wxWindow* panel : tools->GetChildren())
            for (wxWindow* child : panel->GetChildren())
                if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child))
                    for (size_t i = 0; i < bar->GetButtonCount(); ++i)
                        if (bar->GetItemId(bar->GetItem(i)) == id) {
                            wxUpdateUIEvent update(id);
                            update.SetEventObject(bar);
                            bar->ProcessWindowEvent(update);
                            return update.GetEnabled();
                        }
        return true;
    };
    EXPECT_FALSE(enabled(kCmdExportIgs3D));
    ASSERT_TRUE(frame_->OpenModel((std::filesystem::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb").string()));
    EXPECT_TRUE(enabled(kCmdExportIgs3D));
    EXPECT_TRUE(enabled(kCmdExportJointsMembers));
}

} // namespace
