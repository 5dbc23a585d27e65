// The "Design Report" dialog and its printout: Select All and View with the
// shell faked (the file holds the core's View text), page 1 of the printout
// drawn into a bitmap of a fixed page size, and the command on the ribbon's
// "Design Tools" with the report commands' rule.
#include "analysis/Analysis.h"
#include "app/ui/MainFrame.h"
#include "modeltools/ui/ModelToolCommands.h"
#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "reports/DesignReport.h"
#include "reports/ui/DesignReportDlg.h"
#include "reports/ui/ReportCommands.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"
#include "ui/CommandTable.h"
#include "ui/WxServices.h"

#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/modalhook.h>
#include <wx/imagpng.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A three-legged model small enough to check by hand. The feet lie on a circle of radius 8, since
// 4² + 6.9282² is about 64, and the top joint is at height 6, so each leg is √(64 + 36) = 10 long.
// The load of -30 at the top is shared equally, 10 vertically per foot, which puts about 10 × 10 /
// 6 = 16.7 of axial force in each leg.
const char* kTripod = "QUARB Input File - Version 9\r\n"
                      "General Info = Tripod; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
                      "Analysis = Truss;\r\n"
                      "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
                      "Body = B1;\r\n"
                      "Joint = 1; ICD = 4; X = 8; Y = 0; Z = 0;\r\n"
                      "Joint = 2; ICD = 4; X = -4; Y = 6.9282; Z = 0;\r\n"
                      "Joint = 3; ICD = 4; X = -4; Y = -6.9282; Z = 0;\r\n"
                      "Joint = 4; ICD = 4; X = 0; Y = 0; Z = 6;\r\n"
                      "Member = L; IQ = 15; JtA = 1; JtB = 4;\r\n"
                      "Member = L; IQ = 15; JtA = 2; JtB = 4;\r\n"
                      "Member = L; IQ = 15; JtA = 3; JtB = 4;\r\n"
                      "Member Group = L; Section = L4x4x1/4; Mat = 1;\r\n"
                      "Support = 1; Type = Pin;\r\n"
                      "Support = 2; Type = Pin;\r\n"
                      "Support = 3; Type = Pin;\r\n"
                      "Joint Load = LC1; Joint = 4; FZ = -30;\r\n"
                      "Component Configuration = C1; Body = B1;\r\n";

// Loads and analyses the tripod on construction. The file object keeps a raw pointer to the model,
// so model must stay declared first: members are built in declaration order and destroyed in
// reverse. The checks are EXPECT because the ASSERT macros return from the function, which a
// constructor does not allow.
struct AnalysedTripod {
    std::unique_ptr<CModelData> model = std::make_unique<CModelData>();
    std::unique_ptr<CModelFile> file = std::make_unique<CModelFile>(model.get());
    AnalysedTripod()
    {
        EXPECT_TRUE(file->LoadBytes(kTripod, "tripod.quarb")) << file->GetLastError();
        // The engine works on the model it points to, so this link has to be set before the run.
        // The run is finished when the call returns, as the check of ResultsValid straight after
        // relies on.
        model->AnalysisEngine->Model = model.get();
        model->AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
        EXPECT_TRUE(model->ResultsValid);
    }
};

// A letter page at 100 pixels per inch without an unprintable border.
constexpr int kPpi = 100;
// 8.5 inches at 100 pixels per inch give 850, and 11 inches give 1100. These must change together
// with kPpi.
constexpr int kPageW = 850;
constexpr int kPageH = 1100;

// Counts the pixels of an area that are clearly darker than white. The three channels add up to
// 765 for pure white, and a sum below 720 counts: (240, 240, 240) is still paper, (239, 240, 240)
// is ink. The area is clipped to the image first, so a rectangle reaching over the edge reads no
// pixel outside it.
int Ink(const wxImage& image, const wxRect& area)
{
    int n = 0;
    const wxRect r = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    // GetBottom and GetRight are inclusive, hence the <= in both loops. For an empty intersection
    // they lie before the start, and nothing is counted.
    for (int y = r.y; y <= r.GetBottom(); ++y)
        for (int x = r.x; x <= r.GetRight(); ++x)
            n += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 720;
    return n;
}

// A constant clock for the printout, so the drawn page does not depend on when the test runs. In
// std::tm years count from 1900 and months from 0, which explains the subtraction and the 11.
std::tm FixedTime()
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 15;
    t.tm_hour = 2;
    return t;
}

// Gives each test a hidden parent window and fake services that record messages and shell
// requests. The fakes are a member, so they are still in place while TearDown destroys the window.
class DesignReportWindowTest : public ::testing::Test {
protected:
    void SetUp() override { parent_ = new wxFrame(nullptr, wxID_ANY, "design report"); }
    void TearDown() override
    {
        parent_->Destroy();
        // Destroy on a top-level window just queues the deletion. The idle pass carries it out
        // here, before the next test starts.
        wxTheApp->ProcessIdle();
    }
    ScopedFakeServices services_;
    wxFrame* parent_ = nullptr;
};

} // namespace

TEST_F(DesignReportWindowTest, SelectAllThenViewWritesTheCoresTextAndAsksTheShellToOpenIt)
{
    AnalysedTripod tripod;
    const fs::path path = TempPath("tripod.rpt");
    CDesignReportDlg dialog(parent_, tripod.model.get(), path.string());
    dialog.Show();
    EXPECT_EQ(dialog.GetTitle(), "Design Report");
    for (int i = 0; i < kDesignSummaryCount; ++i) EXPECT_FALSE(dialog.Box(i)->GetValue());

    // Nothing ticked: each button's message, and no file.
    dialog.OnView();
    dialog.OnPrint();
    // Compares the whole list, so it also proves the order and that neither button gave a second
    // message.
    EXPECT_EQ(services_.messages.Texts(),
              (std::vector<std::string>{"Please select a report to view.", "Please select a report to print."}));
    EXPECT_FALSE(fs::exists(path));

    // From here the buttons are pressed through events, which tests their binding to the handlers
    // as well, unlike the direct calls above.
    wxCommandEvent selectAll(wxEVT_BUTTON, kDesignSelectAllId);
    dialog.GetEventHandler()->ProcessEvent(selectAll);
    for (int i = 0; i < kDesignSummaryCount; ++i) EXPECT_TRUE(dialog.Box(i)->GetValue()) << i;
    wxCommandEvent view(wxEVT_BUTTON, kDesignViewId);
    dialog.GetEventHandler()->ProcessEvent(view);

    // The expected text comes from a second choice object with the same selection, independent of
    // the dialog. Each line gets one "\n", and since the file is compared byte for byte, a
    // carriage return or a missing last newline would fail.
    CDesignReportChoice core;
    core.SelectAll();
    std::string expected;
    for (const std::string& line : core.ViewText(tripod.model.get())) expected += line + "\n";
    EXPECT_EQ(ReadBytes(path), expected);
    // Shows that the expected text has real content, so the comparison above can't succeed on two
    // empty strings.
    EXPECT_NE(expected.find("Body Weights"), std::string::npos);
    EXPECT_EQ(services_.shell.opened, std::vector<std::string>{path.string()});
    // Still the two messages from the empty selection: a successful View adds none.
    EXPECT_EQ(services_.messages.Texts().size(), 2u);
    fs::remove(path);
}

// Plays the part of the print framework by hand: resolution, page size, paper and DC are set
// first, because OnPreparePrinting lays out the pages from them, and just then can a page be
// printed.
TEST_F(DesignReportWindowTest, PageOneOfThePrintoutIsDrawnOnAFixedPage)
{
    AnalysedTripod tripod;
    CDesignReportChoice choice;
    choice.SelectAll();
    // The time is passed as a callback, so the printout takes FixedTime and not the system clock.
    CDesignReportPrintout printout(choice, tripod.model.get(), [] { return std::optional<std::tm>(FixedTime()); });
    wxBitmap bitmap(kPageW, kPageH, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Printer and screen get the same resolution, so no scaling between the two enters the
    // measurements below.
    printout.SetPPIPrinter(kPpi, kPpi);
    printout.SetPPIScreen(kPpi, kPpi);
    printout.SetPageSizePixels(kPageW, kPageH);
    printout.SetPaperRectPixels(wxRect(0, 0, kPageW, kPageH));
    printout.SetDC(&dc);
    printout.OnPreparePrinting();
    // On failure the first recorded message is shown as the reason. The test for an empty list
    // keeps the index 0 from reading past it.
    ASSERT_TRUE(printout.LaidOut()) << (services_.messages.Texts().empty() ? "" : services_.messages.Texts()[0]);
    // The default margins leave 700 pixels of width: 120 characters of the font.
    EXPECT_GT(printout.FontTenths(), 0);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    // Nine summaries, each on pages of its own; the tripod's tables each fit one page.
    EXPECT_EQ(maxPage, choice.PageCount());
    EXPECT_EQ(maxPage, 9);
    // Checks both sides of the limit: the last page exists and the one after it does not.
    EXPECT_TRUE(printout.HasPage(9));
    EXPECT_FALSE(printout.HasPage(10));
    // The same layout from the core with the body and line height the printout measured.
    EXPECT_EQ(choice.PageLines(1).front(), "Member Group Summary");
    const DesignPageMetrics measured = choice.Metrics();
    // The rectangle is left, top, right, bottom. At 100 pixels per inch the margins are 1 inch
    // left (100), half an inch at the top (50), half an inch right (850 - 800) and 1 inch at the
    // bottom (1100 - 1000).
    EXPECT_EQ(measured.body, (DeviceRect{100, 50, 800, 1000}));
    CDesignReportChoice again;
    again.SelectAll();
    std::string error;
    // Repeats the layout without a printout, from the measured metrics alone. An equal page count
    // shows that the paging depends on those metrics and not on the device.
    ASSERT_TRUE(again.Layout(tripod.model.get(), measured, error));
    EXPECT_EQ(again.PageCount(), maxPage);

    ASSERT_TRUE(printout.OnPrintPage(1));
    // The bitmap has to be taken out of the DC before it is converted, or the drawing may not be
    // available to the image.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_GT(Ink(image, wxRect(100, 50, 300, 3 * measured.lineHeight)), 30);  // title and headings
    // The strip runs from y = 1025 to 1050, below the body that ends at 1000, so ink found here
    // can't come from the table text.
    EXPECT_GT(Ink(image, wxRect(600, 1025, 200, 25)), 30);                      // "Page 1 of 9"
    // Stops two pixels short of the body's left edge at 100, so a glyph that reaches slightly over
    // the edge does not fail the check.
    EXPECT_EQ(Ink(image, wxRect(0, 0, 98, kPageH)), 0);                         // the left margin
    // The handler is added just when none is registered, and wxImage then owns it and deletes it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const fs::path png = fs::path(QUARB_TEST_OUTPUT_DIR) / "design_report_page1.png";
    EXPECT_TRUE(image.SaveFile(png.string(), wxBITMAP_TYPE_PNG));
}

TEST(DesignReportCommand, SitsOnDesignToolsAndFollowsTheReportRule)
{
    auto services = std::make_unique<CWxServices>();
    auto* frame = new CMainFrame(*services);
    wxRibbonButtonBar* bar = FindCommandBar(frame->Ribbon(), ID_DESIGNREPORT);
    ASSERT_NE(bar, nullptr);
    // Finding the same bar for both ids shows that the command shares its panel with the clearance
    // command, and the parent's label then names that panel.
    EXPECT_EQ(bar, FindCommandBar(frame->Ribbon(), ID_CONDUCTORCLEARANCE));
    EXPECT_EQ(bar->GetParent()->GetLabel(), "Design Tools");
    frame->NewModel();
    wxUpdateUIEvent update(ID_DESIGNREPORT);
    update.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(update);
    // An update event nobody handles also reports "not enabled". GetSetEnabled proves that a
    // handler made the decision, which gives the next check its meaning.
    EXPECT_TRUE(update.GetSetEnabled());
    EXPECT_FALSE(update.GetEnabled());

    const fs::path path = TempPath("tripod.quarb");
    // The temporary stream is destroyed at the end of the statement, so the file is complete and
    // closed before it is opened below. Binary mode keeps the "\r\n" line ends as written.
    std::ofstream(path, std::ios::binary) << kTripod;
    ASSERT_TRUE(frame->OpenModel(path.string()));
    wxUpdateUIEvent again(ID_DESIGNREPORT);
    frame->GetEventHandler()->ProcessEvent(again);
    // No analysis was started in this test, so an opened model with content is enough to enable
    // the command.
    EXPECT_TRUE(again.GetEnabled());
    frame->Destroy();
    // The frame holds a reference to the services and its deletion is delayed, so the pending
    // events and the idle pass must run before services.reset().
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    services.reset();
    fs::remove(path);
}

// As a new user would: the sample tower opened in the main window and
// analysed, then Design Report, Select All and View: "suspension-tower.rpt"
// beside the model holds the nine summaries and the desktop is asked to open it.
TEST(DesignReportCommand, SampleTowerAnalysedThenSelectAllAndViewOpensTheReport)
{
    auto services = std::make_unique<CWxServices>();
    // The desktop and message boxes are the test's own.
    FakeShell shell;
    FakeMessages messages;
    // Starts from the installed set and replaces two entries, so the other services stay as they
    // were. The previous set is put back at the end, before the local fakes go out of scope.
    ServiceSet fakes = CurrentServices();
    fakes.shell = &shell;
    fakes.messages = &messages;
    const ServiceSet previous = InstallServices(fakes);

    // The report is written beside the model, so the tower is copied to a temporary folder first
    // and the examples folder gets no new file.
    const fs::path folder = TempPath("sample");
    fs::create_directories(folder);
    const fs::path model = folder / "suspension-tower.quarb";
    fs::copy_file(fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb", model, fs::copy_options::overwrite_existing);
    auto* frame = new CMainFrame(*services);
    frame->Show();
    ASSERT_TRUE(frame->OpenModel(model.string()));
    ASSERT_TRUE(RunAnalysisAndWait(*frame));

    // The dialog, once shown: Select All, View, then Cancel.
    class Answer : public wxModalDialogHook {
    public:
        int shown = 0;
        // Called when a modal dialog is about to show. Returning wxID_NONE lets it open normally;
        // any other value becomes the result of ShowModal without the dialog appearing. The two
        // buttons are therefore pressed on a constructed dialog that is never displayed, and
        // wxID_CANCEL ends it.
        int Enter(wxDialog* dialog) override
        {
            auto* report = dynamic_cast<CDesignReportDlg*>(dialog);
            if (!report) return wxID_NONE;
            ++shown;
            wxCommandEvent selectAll(wxEVT_BUTTON, kDesignSelectAllId);
            report->GetEventHandler()->ProcessEvent(selectAll);
            wxCommandEvent view(wxEVT_BUTTON, kDesignViewId);
            report->GetEventHandler()->ProcessEvent(view);
            return wxID_CANCEL;
        }
        void Exit(wxDialog*) override {}
    } answer;
    // The hook must be registered before the command is sent, because the command does not return
    // until the dialog has been answered.
    answer.Register();
    wxCommandEvent command(wxEVT_MENU, ID_DESIGNREPORT);
    frame->GetEventHandler()->ProcessEvent(command);
    answer.Unregister();
    // Guards against a command that opened no dialog, or opened it twice.
    EXPECT_EQ(answer.shown, 1);

    const fs::path rpt = folder / "suspension-tower.rpt";
    // The added newline lets a title on the very first line match the same pattern as later ones:
    // a line break, the title, then an empty line. A title that merely occurs inside a table row
    // does not match.
    const std::string text = "\n" + ReadBytes(rpt);
    for (const char* title : {"Member Group Summary", "Utilization Summary", "Member Detail Summary",
                              "Combined Stress Summary", "Connection Summary", "Rupture Summary", "Redundants",
                              "Footing Load Summary", "Body Weights"})
        EXPECT_NE(text.find(std::string("\n") + title + "\n\n"), std::string::npos) << title;
    EXPECT_EQ(shell.opened, std::vector<std::string>{rpt.string()});
    EXPECT_TRUE(messages.Texts().empty());

    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    // Restored after the frame is gone, since the frame may still use the services while it
    // closes.
    InstallServices(previous);
    services.reset();
    fs::remove_all(folder);
}
