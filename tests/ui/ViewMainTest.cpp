// The main view window under a display: the sample tower drawn at a fixed
// size, its peak and leg feet found at the pixels the core's projection gives,
// the deflected shape at the displaced top joint, the status panes, and the
// cycling printout with one page per load case.
#include "analysis/Analysis.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "ui/controls/SmallControls.h"
#include "view/ui/MainView.h"
#include "app/PrintLayout.h"
#include "ui/PrintPage.h"

#include "PrintBench.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/modalhook.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include <unistd.h>

namespace {

class MainViewWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        ASSERT_TRUE(LoadReferenceData());
        ASSERT_TRUE(file_.LoadFile(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb"));
        frame_ = new wxFrame(nullptr, wxID_ANY, "main view");
        view_ = new CMainView(frame_);
        frame_->SetClientSize(800, 900);
        frame_->Show();
        wxTheApp->ProcessPendingEvents();
        view_->SetSize(0, 0, 800, 900);
        view_->SetModel(&model_);
    }
    void TearDown() override
    {
        frame_->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    wxImage Picture()
    {
        view_->Refresh(false);
        view_->Update();
        const RgbImage rgb = view_->CaptureImage();
        wxImage image(rgb.width, rgb.height);
        std::copy(rgb.rgb.begin(), rgb.rgb.end(), image.GetData());
        const auto path = std::filesystem::temp_directory_path() /
                          ("quarb_mainview_" + std::to_string(::getpid()) + "_" +
                           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
        EXPECT_TRUE(image.SaveFile(path.string(), wxBITMAP_TYPE_PNG));
        wxImage loaded;
        EXPECT_TRUE(loaded.LoadFile(path.string(), wxBITMAP_TYPE_PNG));
        std::filesystem::remove(path);
        return loaded;
    }
    // True when the colour appears at p or one of its eight neighbours.
    static bool Near(const wxImage& image, DevicePoint p, std::uint32_t colour)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = p.x + dx, y = p.y + dy;
                if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) continue;
                const std::uint32_t c = std::uint32_t(image.GetRed(x, y)) | (std::uint32_t(image.GetGreen(x, y)) << 8) |
                                        (std::uint32_t(image.GetBlue(x, y)) << 16);
                if (c == colour) return true;
            }
        return false;
    }
    DevicePoint Screen(const Vertex* v) const { return view_->Plot().ToScreen(v->px, v->py); }

    ScopedFakeServices services_;
    CModelData model_;
    CModelFile file_{&model_};
    wxFrame* frame_ = nullptr;
    CMainView* view_ = nullptr;
};

} // namespace

TEST_F(MainViewWindowTest, PeakAndLegFeetLieWhereTheProjectionPutsThem)
{
    CMainViewState& state = view_->State();
    CConfig* config = state.GetCurrentConfig();
    ASSERT_NE(config, nullptr);
    const wxImage image = Picture();
    ASSERT_EQ(image.GetWidth(), 800);
    // The peak and the four lowest joints (the leg feet).
    std::vector<CJoint*> joints;
    for (const auto& j : config->Joints) joints.push_back(j.get());
    std::sort(joints.begin(), joints.end(), [](const CJoint* a, const CJoint* b) { return a->Z < b->Z; });
    ASSERT_GE(joints.size(), 5u);
    std::vector<CJoint*> checked{joints.back(), joints[0], joints[1], joints[2], joints[3]};
    const std::uint32_t undeflected = state.colours[kColorUndeflected];
    for (CJoint* j : checked) {
        const Vertex* v = state.UndeflectedVertex(j->Joint);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(Near(image, Screen(v), undeflected)) << "joint " << j->Joint;
    }
    EXPECT_EQ(view_->PaneText(kPaneConfig), "C1: Std-10");
    EXPECT_TRUE(view_->PaneText(kPaneLoadCase).StartsWith("1: "));

    // After an analysis with both shapes the deflected colour is at the
    // displaced top joint.
    model_.AnalysisEngine->Model = &model_;
    model_.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
    ASSERT_NE(model_.AnalysisEngine->ResultsValid.load(), 0);
    state.options.DeflectedShape = 2;
    view_->HandleEvent(1006, 0);
    const wxImage after = Picture();
    const Vertex* top = state.DeflectedVertex(joints.back()->Joint);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(Near(after, Screen(top), state.colours[kColorDeflected]));
}

// Each drawing pass of the window and of a printed page writes its trace
// lines to the debug pane, framed by Begin and Done.
TEST_F(MainViewWindowTest, DrawingAndPrintingWriteTheirTraceLines)
{
    auto drawLines = [&] {
        std::vector<std::string> kept;
        std::lock_guard lock(services_.trace.mutex);
        for (const std::string& line : services_.trace.lines)
            if (line.rfind("General::OnDraw", 0) == 0 || line.rfind("CQUARB9View::OnDraw()", 0) == 0 ||
                line.find("Print") != std::string::npos)
                kept.push_back(line);
        services_.trace.lines.clear();
        return kept;
    };
    drawLines();
    view_->InvalidatePlot();
    Picture();
    const C3DPlot& plot = view_->Plot();
    std::vector<std::string> pass = {
        "General::OnDraw - Begin",
        Format("CQUARB9View::OnDraw() ScaleFactor = %f, OffsetX = %d, OffsetY = %d", double(plot.ScaleFactor),
               plot.OffsetX, plot.OffsetY),
        Format("CQUARB9View::OnDraw() Vertexes = %d, Objects = %d", int(plot.Vertices().size()), int(plot.Items().size())),
        "General::OnDraw - Done"};
    std::vector<std::string> lines = drawLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()), pass);

    view_->clock = [] { return std::optional<std::tm>(std::tm{}); };
    std::unique_ptr<wxPrintout> printout(view_->MakePrintout());
    wxBitmap bitmap(850, 1100);
    wxMemoryDC dc(bitmap);
    printout->SetDC(&dc);
    printout->OnBeginPrinting();
    ASSERT_TRUE(printout->OnPrintPage(1));
    printout->OnEndPrinting();
    lines = drawLines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines.front(), "CQUARB9View::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)");
    EXPECT_EQ(lines.back(), "CQUARB9View::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "OnPrint(CDC* pDC, CPrintInfo* pInfo)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "General::OnDraw - Begin"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "General::OnDraw - Done"), lines.end());
}

TEST_F(MainViewWindowTest, ThePrintedTitleBlockShowsTheVersionLineInTwelvePointsOnA600DpiPrinter)
{
    view_->clock = FixedPrintClock();
    std::unique_ptr<wxPrintout> printout(view_->MakePrintout());
    // A 6 x 3 inch page of a 600 dpi printer, drawn at the printer's own size.
    PageBench bench(*printout, 600, {3600, 1800});
    printout->OnBeginPrinting();
    const wxImage page = bench.Print(1);
    printout->OnEndPrinting();
    ASSERT_TRUE(bench.printed);
    const ScreenRect margins = GetPrintMargins(PrintoutMetrics(*printout));
    // The version line: at the top of the half-inch band (300 pixels), right of
    // the logo's square, well left of the date at the band's right.
    const int bandTop = margins.bottom - 300;
    const int left = margins.left + 300, right = margins.right - 1300;
    int top = -1, bottom = -1, first = -1, last = -1;
    for (int y = bandTop; y < bandTop + 150; ++y)
        for (int x = left; x < right; ++x)
            if (page.GetRed(x, y) < 128) {
                if (top < 0) top = y;
                bottom = y;
                if (first < 0 || x < first) first = x;
                last = std::max(last, x);
            }
    ASSERT_GE(top, 0) << "no version line";
    // Capitals of 12-point type (100 pixels at 600 dpi) stand about 60 pixels
    // high; 12 points taken at the screen's resolution would be a sixth of that.
    EXPECT_GE(bottom - top + 1, 50);
    EXPECT_LE(bottom - top + 1, 100);
    // "QUARB Version 9.1": 17 characters of a monospaced face, each about half
    // as wide as the type is high ("QUARB9" would be six).
    EXPECT_GE(last - first + 1, 16 * 45);
    EXPECT_LE(last - first + 1, 17 * 65);
}

TEST_F(MainViewWindowTest, CyclingPrintoutHasOnePagePerLoadCaseAndRestoresTheLoadCase)
{
    CMainViewState& state = view_->State();
    state.CurrentLoadCase = 2;
    state.PrintCycle = 1;
    view_->clock = [] {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mon = 0;
        t.tm_mday = 5;
        return std::optional<std::tm>(t);
    };
    std::unique_ptr<wxPrintout> printout(view_->MakePrintout());
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout->GetPageInfo(&minPage, &maxPage, &from, &to);
    const int loadCases = model_.LoadCaseCount();
    ASSERT_EQ(maxPage, loadCases);
    wxBitmap bitmap(850, 1100);
    wxMemoryDC dc(bitmap);
    printout->SetDC(&dc);
    printout->OnBeginPrinting();
    for (int page = 1; page <= maxPage; ++page) {
        ASSERT_TRUE(printout->HasPage(page));
        ASSERT_TRUE(printout->OnPrintPage(page));
        EXPECT_EQ(state.CurrentLoadCase, page);
    }
    printout->OnEndPrinting();
    EXPECT_EQ(state.CurrentLoadCase, 2);
    // A plain printout has one page with the current load case.
    state.PrintCycle = 0;
    std::unique_ptr<wxPrintout> plain(view_->MakePrintout());
    plain->GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(maxPage, 1);
}

namespace {

// Answers every list dialog with OK and a chosen row, recording what it offered.
class ListAnswer : public wxModalDialogHook {
public:
    ListAnswer() { Register(); }
    ~ListAnswer() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        auto* list = dynamic_cast<CListDlg*>(dialog);
        if (!list) return wxID_CANCEL;
        captions.push_back(list->GetTitle());
        items.push_back(list->items);
        preselected.push_back(list->selectedIndex);
        list->selectedIndex = answer;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    int answer = 0;
    std::vector<wxString> captions;
    std::vector<std::vector<wxString>> items;
    std::vector<int> preselected;
};

} // namespace

TEST_F(MainViewWindowTest, SelectConfigurationAndSelectLoadCaseAskTheirLists)
{
    CMainViewState& state = view_->State();
    ListAnswer hook;
    // Bodies first, then configurations; the current one (C1) preselected.
    hook.answer = model_.BodyCount() + 1;
    view_->RunCommand(kCmdSelectConfig);
    ASSERT_EQ(hook.captions.size(), 1u);
    EXPECT_EQ(hook.captions[0], "Select Configuration");
    EXPECT_EQ(hook.items[0][0], "B1 - Std");
    EXPECT_EQ(hook.preselected[0], model_.BodyCount());
    EXPECT_EQ(state.CurrentConfig, 2);
    EXPECT_EQ(view_->PaneText(kPaneConfig), "C2: Std-15");
    // A body row makes the body current.
    hook.answer = 1;
    view_->RunCommand(kCmdSelectConfig);
    EXPECT_EQ(hook.preselected[1], model_.BodyCount() + 1);
    EXPECT_EQ(state.CurrentConfig, -2);

    hook.answer = 2;
    view_->RunCommand(kCmdSelectLoadCase);
    ASSERT_EQ(hook.captions.size(), 3u);
    EXPECT_EQ(hook.captions[2], "Select Load Case");
    EXPECT_EQ(hook.items[2].size(), static_cast<std::size_t>(model_.LoadCaseCount()));
    EXPECT_EQ(hook.preselected[2], 0);
    EXPECT_EQ(state.CurrentLoadCase, 3);
    EXPECT_TRUE(view_->PaneText(kPaneLoadCase).StartsWith("3: "));
}
