// The leg extension designer's window on the sample tower: one row per leg,
// the diagram's pixels where its display list puts lines, Esc asking with
// changes pending, Cancel during a held optimisation, and write-back with an
// analysis run that one Undo takes back.
#include "app/Application.h"
#include "app/ModelDocument.h"
#include "leg/ui/LegDesignerDlg.h"
#include "app/ui/MainFrame.h"
#include "modeltools/ui/ModelToolCommands.h"
#include "model/Leg.h"
#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"
#include "ui/DevicePainter.h"
#include "ui/controls/QuickList.h"
#include "ui/WxServices.h"

#include "FrameTests.h"
#include "WindowTests.h"
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/settings.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The windows' services with the messages answered by a fake.
class ScopedFakeMessages {
public:
    ScopedFakeMessages() : previous_(CurrentServices())
    {
        ServiceSet set = previous_;
        set.messages = &fake;
        InstallServices(set);
    }
    ~ScopedFakeMessages() { InstallServices(previous_); }
    FakeMessages fake;

private:
    ServiceSet previous_;
};

class LegDesignerWindowTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        model_ = TempPath("legdesigner-window.quarb");
        fs::copy_file(fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb", model_,
                      fs::copy_options::overwrite_existing);
        ASSERT_TRUE(frame_->OpenModel(model_.string()));
    }
    void TearDown() override
    {
        if (dialog_) dialog_->Destroy();
        dialog_ = nullptr;
        FrameTest::TearDown();
        std::error_code ec;
        fs::remove(model_, ec);
    }
    CLegDesignerDlg& Open()
    {
        dialog_ = new CLegDesignerDlg(frame_, frame_->Document(), &frame_->App().Updates(),
                                      [this] { return RunAnalysisAndWait(*frame_); });
        dialog_->Show();
        Settle();
        return *dialog_;
    }
    std::string Text() { return frame_->Document().File().GetFileText(); }

    fs::path model_;
    CLegDesignerDlg* dialog_ = nullptr;
};

} // namespace

TEST_F(LegDesignerWindowTest, OneRowPerLegAndTheDiagramWhereItsLinesAre)
{
    CLegDesignerDlg& d = Open();
    ASSERT_EQ(d.LegsList()->GetItemCount(), 3);
    EXPECT_EQ(d.LegsList()->GetCellData(0, 0).text, "L10");
    EXPECT_EQ(d.LegsList()->GetCellData(2, 0).text, "L20");
    EXPECT_TRUE(d.LegsList()->IsSelected(0)) << "row 0 selected at first";
    EXPECT_EQ(d.RunButton()->GetLabel(), "Run Analysis");

    // The diagram's display list painted into a bitmap: a dark pixel a quarter
    // along every solid line (labels sit at the middle), white in the corner.
    const wxSize size(300, 320);
    const DeviceDrawing drawing = d.DiagramCtrl()->Diagram.Draw(DeviceRect{0, 0, size.x, size.y});
    const auto lines = drawing.All<DeviceLine>();
    ASSERT_GE(lines.size(), 4u);
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        PaintDrawing(dc, drawing);
    }
    wxImage image = bitmap.ConvertToImage();
    image.SaveFile(wxString::FromUTF8((fs::path(QUARB_TEST_OUTPUT_DIR) / "leg-diagram.png").string()),
                   wxBITMAP_TYPE_PNG);
    EXPECT_EQ(image.GetRed(2, 2), 255);
    int checked = 0;
    for (const DeviceLine& line : lines) {
        if (line.style != kPenSolid) continue;
        const int x = line.from.x + (line.to.x - line.from.x) / 4;
        const int y = line.from.y + (line.to.y - line.from.y) / 4;
        bool dark = false;
        for (int dx = -1; dx <= 1 && !dark; ++dx)
            for (int dy = -1; dy <= 1 && !dark; ++dy)
                dark = image.GetRed(x + dx, y + dy) < 128;
        EXPECT_TRUE(dark) << "line at " << x << "," << y;
        ++checked;
    }
    EXPECT_GE(checked, 3);

    // Two legs selected: the diagram is empty.
    d.State().SetSelection({0, 1});
    d.RefreshAll();
    EXPECT_TRUE(d.DiagramCtrl()->Diagram.Draw(DeviceRect{0, 0, 100, 100}).All<DeviceLine>().empty());
}

// The selected leg's row shows in the highlight colours, also while a page of
// the designer has the focus (not in the faint colour of an unfocused list).
TEST_F(LegDesignerWindowTest, TheSelectedLegShowsInTheHighlightWithoutTheFocus)
{
    CLegDesignerDlg& d = Open();
    CQuickList* legs = d.LegsList();
    ASSERT_TRUE(legs->IsSelected(0));
    d.RunButton()->SetFocus();
    Settle();
    ASSERT_FALSE(legs->HasFocus() || legs->RowsWindow()->HasFocus());
    const wxSize size = legs->RowsWindow()->GetClientSize();
    ASSERT_GT(size.x, 0);
    ASSERT_GT(size.y, 0);
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        legs->PaintRows(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    for (int row : {0, 1}) {
        wxRect cell;
        ASSERT_TRUE(legs->GetCellRect(row, 0, cell));
        cell.Offset(-legs->RowsOffset());
        // Beside the centred label, inside the cell.
        const int x = cell.x + 2;
        const int y = cell.y + cell.height / 2;
        const wxColour seen(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
        if (row == 0)
            EXPECT_EQ(seen, highlight) << "selected row drawn in " << seen.GetAsString().ToStdString();
        else
            EXPECT_NE(seen, highlight) << "a row not selected is drawn as selected";
    }
}

// The Design page shows the selected leg's limits from the moment the designer
// opens (row 0, L10), follows a reload's selection, and "Optimize all legs"
// right after opening copies those limits, not the page's initial ones.
TEST_F(LegDesignerWindowTest, TheDesignPageOpensOnTheSelectedLegsLimits)
{
    ScopedFakeMessages messages; // the zero-force question answered Yes
    CLegDesignerDlg& d = Open();
    auto* grid = dynamic_cast<wxPropertyGrid*>(wxWindow::FindWindowById(2009, &d));
    ASSERT_NE(grid, nullptr);
    const auto shown = [grid](const char* name) {
        wxPGProperty* property = grid->GetPropertyByName(name);
        return property ? property->GetValueAsString().ToStdString() : std::string("(none)");
    };
    ASSERT_EQ(d.State().Selection(), (std::vector<std::size_t>{0}));
    const LegOptimizationData l10 = d.State().Leg(0).Data.Optimization;
    const LegLimitTexts expected = LoadLegLimitTexts(l10, LegLimitTexts{});
    EXPECT_EQ(shown("LegMinklr"), expected.LegMinklr);
    EXPECT_EQ(shown("DiagonalMinklr"), expected.DiagonalMinklr);
    EXPECT_EQ(shown("DiagonalMinTh"), expected.DiagonalMinTh);
    EXPECT_EQ(shown("BraceLimit"), "No limit");
    EXPECT_EQ(shown("MaxStress"), expected.MaxStress);

    // "Optimize all legs" at once: every leg takes L10's limits.
    d.Optimize(false);
    for (std::size_t row = 0; row < d.State().LegCount(); ++row) {
        const LegOptimizationData& o = d.State().Leg(row).Data.Optimization;
        EXPECT_EQ(o.LegMinklr, l10.LegMinklr) << row;
        EXPECT_EQ(o.DiagonalMinklr, l10.DiagonalMinklr) << row;
        EXPECT_EQ(o.DiagonalMinTh, l10.DiagonalMinTh) << row;
        EXPECT_EQ(o.wBraceLimit, l10.wBraceLimit) << row;
        EXPECT_EQ(o.MaxStress, l10.MaxStress) << row;
    }

    // A reload (the model changed) with L20 selected shows L20's limits.
    d.State().SetSelection({2});
    d.State().OnUpdateMessage(EVENT_MESSAGE_UPDATE, 0);
    Settle();
    EXPECT_EQ(shown("BraceLimit"), "Diagonal brace points <= leg brace points");
    EXPECT_EQ(shown("MaxStress"), "0.950");
    // Back on L10 through the list.
    d.LegsList()->SetSelectedItems({0});
    Settle();
    ASSERT_EQ(d.State().Selection(), (std::vector<std::size_t>{0}));
    EXPECT_EQ(shown("BraceLimit"), "No limit");
}

TEST_F(LegDesignerWindowTest, EscWithPendingEditsAsksAndCancelKeepsTheDialog)
{
    ScopedFakeMessages messages;
    CLegDesignerDlg& d = Open();
    d.State().SetBracePoints(LegSide::Leg, "2");
    d.RefreshAll();
    EXPECT_EQ(d.RunButton()->GetLabel(), "Update and Run");
    messages.fake.answers.push_back(MessageResult::Cancel);
    wxKeyEvent esc(wxEVT_CHAR_HOOK);
    esc.m_keyCode = WXK_ESCAPE;
    esc.SetEventObject(&d);
    d.GetEventHandler()->ProcessEvent(esc);
    ASSERT_EQ(messages.fake.Texts(), (StringList{"Update model?"}));
    EXPECT_TRUE(d.IsShown());
    EXPECT_TRUE(d.State().Modified());
    // No: closes without writing.
    const std::string before = Text();
    messages.fake.answers.push_back(MessageResult::No);
    d.RequestClose();
    EXPECT_FALSE(d.IsShown());
    EXPECT_EQ(Text(), before);
}

TEST_F(LegDesignerWindowTest, CancelDuringAHeldOptimisationWaitsForTheWorkerAndChangesNoLeg)
{
    ScopedFakeMessages messages;
    CLegDesignerDlg& d = Open();
    d.State().SetSelection({0});
    CLegDesignerLeg& leg = d.State().Leg(0);
    leg.Calc.LegForce = 60;
    leg.Calc.DiagonalForce = 4;
    const int section = leg.Calc.LegSectionId;
    const std::uint16_t braces = leg.Calc.LegBracePoints;

    std::atomic<bool> release{false};
    std::atomic<bool> held{false};
    CLegOptimizeProgressDlg::testHoldBeforeRun = [&] {
        held = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    bool openAfterCancel = false;
    bool buttonDisabled = false;
    wxString caption;
    class Hook : public wxModalDialogHook {
    public:
        std::function<void(CLegOptimizeProgressDlg&)> act;
        int Enter(wxDialog* dialog) override
        {
            if (auto* p = dynamic_cast<CLegOptimizeProgressDlg*>(dialog)) p->CallAfter([this, p] { act(*p); });
            return wxID_NONE;
        }
        void Exit(wxDialog*) override {}
    } hook;
    hook.act = [&](CLegOptimizeProgressDlg& p) {
        ASSERT_TRUE(WaitUntil([&] { return held.load(); }));
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(p.CancelButton());
        p.GetEventHandler()->ProcessEvent(click);
        // The worker has not returned: the dialog stays, its button disabled.
        Settle();
        caption = p.GetTitle();
        openAfterCancel = p.IsModal();
        buttonDisabled = !p.CancelButton()->IsEnabled();
        release = true;
    };
    hook.Register();
    d.Optimize(true);
    hook.Unregister();
    CLegOptimizeProgressDlg::testHoldBeforeRun = nullptr;
    EXPECT_EQ(caption, "Leg optimization");
    EXPECT_TRUE(openAfterCancel);
    EXPECT_TRUE(buttonDisabled);
    EXPECT_EQ(leg.Calc.LegSectionId, section);
    EXPECT_EQ(leg.Calc.LegBracePoints, braces);
    EXPECT_FALSE(d.State().Modified());
    EXPECT_TRUE(messages.fake.Texts().empty());
}

TEST_F(LegDesignerWindowTest, UpdateAndRunRewritesTheLegsRefreshesTheForcesAndOneUndoRestoresTheBytes)
{
    ScopedFakeMessages messages;
    const std::string original = Text();
    CLegDesignerDlg& d = Open();
    EXPECT_EQ(d.LegsList()->GetCellData(0, 2).text, "0.000");
    d.State().SetSelection({0});
    d.State().SetBracePoints(LegSide::Leg, "3");
    d.RefreshAll();
    d.RunAnalysis();
    EXPECT_EQ(d.RunButton()->GetLabel(), "Run Analysis");
    EXPECT_EQ(frame_->Document().Model().FindLeg("L10")->BracePoints, 3);
    EXPECT_NE(Text(), original);
    EXPECT_NE(d.LegsList()->GetCellData(0, 2).text, "0.000") << "the analysis' forces";
    EXPECT_EQ(d.State().Leg(0).Calc.LegBracePoints, 3);
    ASSERT_TRUE(frame_->Document().Undo());
    EXPECT_EQ(Text(), original);
}

// The printout on a page of 850 x 1100 printer pixels at 100 per inch: 7 pages
// for the three legs, each with ink below its title (the text or the diagram),
// the summary page with the dimension sketch below its text.
TEST_F(LegDesignerWindowTest, ThePrintoutPrintsTwoPagesPerLegAfterTheSummary)
{
    CLegDesignerDlg& d = Open();
    CLegDesignerPrintout printout(d.State());
    constexpr int kW = 850, kH = 1100;
    wxBitmap bitmap(kW, kH, 24);
    wxMemoryDC dc(bitmap);
    printout.SetPPIPrinter(100, 100);
    printout.SetPPIScreen(100, 100);
    printout.SetPageSizePixels(kW, kH);
    printout.SetPaperRectPixels(wxRect(0, 0, kW, kH));
    printout.SetDC(&dc);
    printout.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 7);
    EXPECT_FALSE(printout.HasPage(8));
    for (int page = 1; page <= 7; ++page) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        ASSERT_TRUE(printout.OnPrintPage(page)) << page;
        dc.SetUserScale(1, 1);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        dc.SelectObject(bitmap);
        int dark = 0;
        // Ink between the title and the footer band: the text or the diagram.
        for (int y = kH / 8; y < kH * 3 / 4; ++y)
            for (int x = 0; x < kW; ++x) dark += image.GetRed(x, y) < 128;
        EXPECT_GT(dark, 200) << "page " << page;
        // The summary page ends with the dimension sketch: its blue marks inside
        // the square the page gave it, below the text, above the footer band.
        EXPECT_EQ(printout.PictureSquare().has_value(), page == 1) << "page " << page;
        if (page == 1 && printout.PictureSquare()) {
            const DeviceRect square = *printout.PictureSquare();
            EXPECT_GE(square.Width(), kW / 10);
            EXPECT_GT(square.top, kH / 4);
            EXPECT_LT(square.bottom, kH - 50);
            int blue = 0, blueOutside = 0;
            for (int y = kH / 4; y < kH - 50; ++y)
                for (int x = 0; x < kW; ++x) {
                    const bool isBlue = image.GetBlue(x, y) > 100 && image.GetRed(x, y) < 80 && image.GetGreen(x, y) < 80;
                    if (!isBlue) continue;
                    const bool in = x >= square.left && x < square.right && y >= square.top && y < square.bottom;
                    (in ? blue : blueOutside) += 1;
                }
            EXPECT_GT(blue, 100);
            EXPECT_EQ(blueOutside, 0);
            image.SaveFile(wxString::FromUTF8((fs::path(QUARB_TEST_OUTPUT_DIR) / "leg-print-1.png").string()),
                           wxBITMAP_TYPE_PNG);
        }
        if (page == 3) image.SaveFile(wxString::FromUTF8((fs::path(QUARB_TEST_OUTPUT_DIR) / "leg-print-3.png").string()),
                                      wxBITMAP_TYPE_PNG);
    }
}
