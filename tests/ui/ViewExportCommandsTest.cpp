// The export commands of the main view under a display: the CAD files are
// written from the view's own plot and configuration with the name the user
// gives, a cancelled prompt writes nothing, the bitmap leaves the toolbar out,
// and the metafile dialog keeps its placement and the view's proportions.
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"
#include "view/export/CadFiles.h"
#include "view/export/ViewExport.h"
#include "ui/DrawEmf.h"
#include "view/ui/ExportCommands.h"
#include "view/ui/MainView.h"
#include "view/ui/PictureExportUi.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include "ui/controls/ToolStrip.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test drives a real CMainView, loaded with the example tower, through RunExportCommand, the
// metafile dialog or the picture control. Answer stands in for the save dialog: it records what
// the command proposes and returns a path under dir_, so the test can then read back the file the
// command wrote. The expected CAD files come from calling the writers directly on the same plot,
// which makes the comparison independent of stored reference files. SetUp replaces the export
// clock and TearDown puts the old one back, so the tests leave no changed clock behind.
class ViewExportCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadReferenceData());
        ASSERT_TRUE(file_.LoadFile(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb"));
        // A fixed date keeps the written files independent of the day the test runs. The previous
        // clock is kept so that TearDown can restore it.
        previousClock_ = SetExportClock([] { return ExportDate{2026, 3, 7}; });
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("quarb_view_commands_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        frame_ = new wxFrame(nullptr, wxID_ANY, "main view");
        view_ = new CMainView(frame_);
        frame_->SetClientSize(600, 700);
        frame_->Show();
        wxTheApp->ProcessPendingEvents();
        // The size is set after the pending events, so that a resize handled there cannot replace
        // it. The bitmap and proportion checks read this client area.
        view_->SetSize(0, 0, 600, 700);
        view_->SetModel(&model_);
    }
    void TearDown() override
    {
        // Destroy only schedules a top-level window for deletion. Processing the pending events
        // afterwards lets that happen while model_, which the view was given, still exists.
        frame_->Destroy();
        wxTheApp->ProcessPendingEvents();
        SetExportClock(previousClock_);
        fs::remove_all(dir_);
    }
    // Answers every file prompt with the next name in dir_ (empty: cancelled).
    SaveFilePrompt Answer(const std::string& name)
    {
        // The name is captured by value because the prompt is called after Answer has returned.
        // The proposal is recorded before the name is looked at, so a cancelled prompt is recorded
        // too.
        return [this, name](const std::string& proposed, const std::string& filter, const std::string& extension) {
            proposals.push_back({proposed, filter, extension});
            return name.empty() ? std::string() : (dir_ / name).string();
        };
    }
    struct Proposal {
        std::string proposed, filter, extension;
    };
    // Entries add up over a test, so a test that counts prompts clears the list first.
    std::vector<Proposal> proposals;

    // Members are built in this order and destroyed in reverse, so the fakes outlive the model and
    // file_ can take the address of a finished model_.
    ScopedFakeServices services_;
    CModelData model_;
    CModelFile file_{&model_};
    ExportClock previousClock_;
    fs::path dir_;
    // Both pointers are owned by wxWidgets: the view is a child of the frame and goes with it.
    wxFrame* frame_ = nullptr;
    CMainView* view_ = nullptr;
};

TEST_F(ViewExportCommandsTest, CadFilesComeFromTheViewsOwnPlotAndConfiguration)
{
    // What the writers make of the view's plot as it is projected, written directly.
    view_->Plot().Project();
    // Built after Project so that it sees projected coordinates, and kept in a local because both
    // IGS writers take its address.
    const ExportView exportView = MakeExportView(view_->State(), view_->Plot());
    CConfig* config = view_->State().GetCurrentConfig();
    ASSERT_NE(config, nullptr);
    CCreateIGSFile((dir_ / "want2.igs").string(), &exportView, config).Write2D();
    CCreateIGSFile((dir_ / "want3.igs").string(), &exportView, config).Write3D();
    ASSERT_TRUE(WriteDxfFile((dir_ / "want2.dxf").string(), &view_->Plot(), false));
    ASSERT_TRUE(WriteDxfFile((dir_ / "want3.dxf").string(), &view_->Plot(), true));

    struct Case {
        int id;
        const char* name;
        const char* want;
        const char* extension;
        const char* filter;
    };
    const Case cases[] = {
        {kCmdExportIgs2D, "a.igs", "want2.igs", "igs", "IGS Files (*.igs)|*.igs"},
        {kCmdExportIgs3D, "b.igs", "want3.igs", "igs", "IGS Files (*.igs)|*.igs"},
        {kCmdExportDxf2D, "a.dxf", "want2.dxf", "dxf", "DXF file format (*.dxf)|*.dxf"},
        {kCmdExportDxf3D, "b.dxf", "want3.dxf", "dxf", "DXF file format (*.dxf)|*.dxf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing here lets the count below show that this one command asked exactly once.
        proposals.clear();
        ASSERT_TRUE(RunExportCommand(*view_, c.id, Answer(c.name)));
        ASSERT_EQ(proposals.size(), 1u);
        EXPECT_EQ(proposals[0].extension, c.extension);
        EXPECT_EQ(proposals[0].filter, c.filter);
        EXPECT_EQ(ReadBytes(dir_ / c.name), ReadBytes(dir_ / c.want));
        // The size check keeps two empty or missing files from passing as equal.
        EXPECT_GT(ReadBytes(dir_ / c.name).size(), 1000u);
    }
    EXPECT_TRUE(services_.messages.Texts().empty());

    // A cancelled prompt writes nothing and says nothing; other ids are no exports.
    ASSERT_TRUE(RunExportCommand(*view_, kCmdExportIgs2D, Answer("")));
    ASSERT_TRUE(RunExportCommand(*view_, kCmdExportDxf3D, Answer("")));
    // Four files written directly plus four from the commands make eight; a file left by a
    // cancelled prompt would make nine.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 8);
    EXPECT_TRUE(services_.messages.Texts().empty());
    EXPECT_FALSE(RunExportCommand(*view_, kCmdRotateXY, Answer("x")));
}

TEST_F(ViewExportCommandsTest, WithoutAModelOnlyTheDxfAndBitmapAreWritten)
{
    view_->SetModel(nullptr);
    proposals.clear();
    ASSERT_TRUE(RunExportCommand(*view_, kCmdExportIgs3D, Answer("none.igs")));
    // The IGS command gives up before it asks for a name, yet still counts as handled.
    EXPECT_TRUE(proposals.empty());
    EXPECT_FALSE(fs::exists(dir_ / "none.igs"));
    ASSERT_TRUE(RunExportCommand(*view_, kCmdExportDxf2D, Answer("empty.dxf")));
    // The eight lines of a file without entities.
    const std::string empty = ReadBytes(dir_ / "empty.dxf");
    EXPECT_EQ(std::count(empty.begin(), empty.end(), '\n'), 8);
}

TEST_F(ViewExportCommandsTest, BitmapCommandLeavesTheToolbarOut)
{
    ASSERT_TRUE(RunExportCommand(*view_, kCmdExportBitmap, Answer("plot.bmp")));
    const std::string bmp = ReadBytes(dir_ / "plot.bmp");
    // A bitmap begins with a 14-byte file header and a 40-byte info header, so 54 bytes keep the
    // reads at 18 and 22 in bounds.
    ASSERT_GE(bmp.size(), 54u);
    auto le32 = [&](std::size_t at) {
        // The casts stop a signed char from spreading its sign bit over the higher bytes. The
        // bytes 58 02 00 00 give 0x258, which is 600.
        return int(std::uint8_t(bmp[at]) | (std::uint8_t(bmp[at + 1]) << 8) | (std::uint8_t(bmp[at + 2]) << 16) |
                   (std::uint32_t(std::uint8_t(bmp[at + 3])) << 24));
    };
    const wxSize client = view_->GetClientSize();
    EXPECT_EQ(le32(18), client.x);
    EXPECT_EQ(le32(22), client.y - view_->ToolBar()->GetSize().y);
    // With a toolbar of height zero the check above would pass even if the band were drawn.
    EXPECT_GT(view_->ToolBar()->GetSize().y, 0);
}

TEST_F(ViewExportCommandsTest, MetafileDialogKeepsItsPlacementAndTheViewsProportions)
{
    wxRect placed;
    {
        // The inner scope destroys this dialog before the profile is read and before the second
        // dialog opens.
        CSelectEMF dialog(frame_, *view_);
        dialog.SetSize(30, 40, 700, 500);
        dialog.Layout();
        dialog.FitPreview();
        const wxSize preview = dialog.PreviewPanel()->GetSize();
        const wxSize client = view_->GetClientSize();
        // The preview has the view's proportions (to a pixel).
        EXPECT_NEAR(double(preview.x) / preview.y, double(client.x) / client.y, 0.02);
        placed = dialog.GetRect();
    }
    EXPECT_FALSE(services_.profile.GetString("SelectEmf", "WindowSize", "").empty());
    CSelectEMF again(frame_, *view_);
    // The second dialog gets no SetSize, so its size can only come from what the first one stored.
    EXPECT_EQ(again.GetSize(), placed.GetSize());
}

TEST_F(ViewExportCommandsTest, PictureControlLoadsItsPictureOnceAndStretchesIt)
{
    auto* picture = new CDrawEmf(frame_, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
    picture->SetEmf(999);
    EXPECT_FALSE(picture->HasPicture());
    picture->SetEmf(kProgramLogoPicture);
    picture->SetEmf(kProgramLogoPicture);
    EXPECT_TRUE(picture->HasPicture());
    // The unknown id 999 does not count as a load, and setting the same id again does not load it
    // a second time.
    EXPECT_EQ(picture->Loads(), 1);

    // Stretched into a 40 x 80 place at (10, 20) of a white bitmap: drawn there only.
    ProgramPicture logo;
    ASSERT_TRUE(GetProgramPicture(kProgramLogoPicture, logo));
    wxBitmap bitmap(100, 120, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CDrawEmf::PaintPicture(dc, logo, wxRect(10, 20, 40, 80));
    // The bitmap is released from the device context before it is read, as wxWidgets requires.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    int inside = 0, outside = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool ink = image.GetRed(x, y) < 128;
            // The rectangle covers x 10 to 49 and y 20 to 99; the wider bounds allow for strokes
            // that spill slightly over its edges.
            const bool within = x >= 9 && x <= 51 && y >= 19 && y <= 101;
            (within ? inside : outside) += ink ? 1 : 0;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

} // namespace
