// The picture exports of the view under a display: the bitmap holds the
// client area less the toolbar band, a bitmap that cannot be written gets the
// "was not saved correctly" message with the reason, and the metafile
// dialog's preview and file follow its two options.
#include "support/FakeServices.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "view/ui/ModelExportDialogs.h"
#include "view/ui/PictureExportUi.h"
#include "view/ui/View3d.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace {

// These tests run the picture exports and two model export dialogs and then look at the bytes,
// messages and return values they produce. The fixture supplies a bare C3dView with a one-line
// plot, and ReadFileBytes and Le32 pick header fields out of the written files. The dialogs' file
// prompts are replaced by lambdas that return a local string, so changing that string between
// calls changes the next answer. Each test makes its own ScopedFakeServices, so the messages it
// counts are its own.
std::vector<unsigned char> ReadFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes with the lowest first; the caller must have checked that at + 3 is inside the
// vector. The top byte is shifted as unsigned because a value of 128 or more would overflow a
// signed int. For example 2C 01 00 00 gives 0x12C, which is 300.
std::int32_t Le32(const std::vector<unsigned char>& b, std::size_t at)
{
    return std::int32_t(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24));
}

// Holds a view whose plot is built by hand, so no model file is needed unless a test loads one
// itself.
class ViewExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "view");
        view_ = new C3dView(frame_);
        frame_->SetClientSize(400, 300);
        frame_->Show();
        wxTheApp->ProcessPendingEvents();
        // Set after the pending events so that the layout they trigger cannot change the size the
        // tests measure.
        view_->SetSize(0, 0, 400, 300);
        C3DPlot& plot = view_->Plot();
        // A dark grey that differs from white, so the metafile test can tell the plot's own
        // background from the white one.
        plot.background = 0x202020;
        Vertex* a = plot.AddVertex(0, 0, 0);
        Vertex* b = plot.AddVertex(100, 0, 80);
        // One line is enough to give the metafile preview something beyond its background fill.
        plot.AddObject(std::make_unique<C3DLine>(a, b, a));
        dir_ = fs::temp_directory_path() / ("quarb_view_export_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        frame_->Destroy();
        // Runs the deletion that Destroy has only scheduled, before the next test opens its own
        // frame.
        wxTheApp->ProcessPendingEvents();
        fs::remove_all(dir_);
    }
    wxFrame* frame_ = nullptr;
    C3dView* view_ = nullptr;
    fs::path dir_;
};

} // namespace

TEST_F(ViewExportTest, BitmapIsTheClientAreaLessTheToolbar)
{
    ScopedFakeServices services;
    const fs::path path = dir_ / "plot.bmp";
    // The toolbar height is passed in as a number, so a client area 300 pixels high gives a bitmap
    // of 272 rows.
    ASSERT_TRUE(ExportViewBitmap(*view_, path.string(), 28));
    const auto bytes = ReadFileBytes(path);
    ASSERT_GE(bytes.size(), 54u);
    const wxSize client = view_->GetClientSize();
    EXPECT_EQ(Le32(bytes, 18), client.x);
    EXPECT_EQ(Le32(bytes, 22), client.y - 28);
    EXPECT_TRUE(services.messages.Texts().empty());

    // A folder that does not exist: the message with the reason, no file.
    const fs::path missing = dir_ / "missing" / "plot.bmp";
    EXPECT_FALSE(ExportViewBitmap(*view_, missing.string(), 28));
    const auto texts = services.messages.Texts();
    // Exactly one text also shows that the successful export above stayed silent.
    ASSERT_EQ(texts.size(), 1u);
    const std::string start = "Error - the file " + missing.string() +
                              " was not saved correctly. The specific reason is not available, but it may be "
                              "caused by a full drive.\n";
    // Searching backwards from position 0 is a prefix test. The reason that follows the fixed text
    // depends on the system, so only its presence is checked, by length.
    EXPECT_EQ(texts[0].rfind(start, 0), 0u) << texts[0];
    EXPECT_GT(texts[0].size(), start.size());
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(ViewExportTest, MetafilePreviewBackgroundFollowsItsOptions)
{
    ScopedFakeServices services;
    CSelectEMF dialog(frame_, *view_);
    // These are the values a new dialog starts with, before SetOptions changes them.
    EXPECT_FALSE(dialog.drawBackground);
    EXPECT_TRUE(dialog.blackWhite);
    struct Case {
        bool background;
        bool blackWhite;
        std::uint32_t colour;
    };
    // The plot's background colour appears only when the background is on and black and white is
    // off; the other three combinations fill with white.
    for (const Case& c : {Case{true, false, 0x202020u}, Case{true, true, 0xFFFFFFu}, Case{false, false, 0xFFFFFFu},
                          Case{false, true, 0xFFFFFFu}}) {
        SCOPED_TRACE(std::to_string(c.background) + std::to_string(c.blackWhite));
        dialog.SetOptions(c.background, c.blackWhite);
        ASSERT_FALSE(dialog.Preview().items.empty());
        // The fill has to be the first item, since items drawn before it would be covered.
        const auto* fill = std::get_if<DeviceFill>(&dialog.Preview().items.front());
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->colour, c.colour);
        const wxSize client = view_->GetClientSize();
        EXPECT_EQ(fill->rect, (DeviceRect{0, 0, client.x, client.y}));
        // More than the fill must be present, so the plot's line is in the preview as well.
        EXPECT_GT(dialog.Preview().items.size(), 1u);
    }
    const fs::path path = dir_ / "plot.emf";
    std::string error;
    ASSERT_TRUE(dialog.WriteMetafile(path.string(), error)) << error;
    const auto bytes = ReadFileBytes(path);
    // The signature occupies bytes 40 to 43, so 44 bytes are needed before it can be read.
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(Le32(bytes, 0), 1);  // the header record
    EXPECT_EQ(std::string(bytes.begin() + 40, bytes.begin() + 44), " EMF");
    // The missing folder makes the write fail, and the reason comes back through error instead of
    // a message box.
    EXPECT_FALSE(dialog.WriteMetafile((dir_ / "missing" / "plot.emf").string(), error));
    EXPECT_FALSE(error.empty());
    dialog.Destroy();
}

TEST_F(ViewExportTest, JointsAndMembersDialogValidatesThenAsksForTheFile)
{
    ScopedFakeServices services;
    CExportJMD_Dialog dialog(frame_);
    std::vector<std::string> asked;
    std::string answer;
    // The prompt records the filter and extension and reads answer by reference, so it follows
    // each later assignment.
    dialog.prompt = [&](const std::string&, const std::string& filter, const std::string& extension) {
        asked.push_back(filter + " " + extension);
        return answer;
    };
    dialog.Field(3)->SetValue("400");
    EXPECT_FALSE(dialog.OnExport(false));
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{"Please enter a value less than or equal to 360.000000."});
    // The range check runs before the prompt, so a refused value does not ask for a file.
    EXPECT_TRUE(asked.empty());
    // Cancelling the prompt leaves the dialog open; a name closes it with
    // only that format chosen.
    dialog.Field(3)->SetValue("90");
    dialog.Field(0)->SetValue("2.5");
    // The argument true selects the dat format and false the jmd format, as the recorded filters
    // show. The empty answer counts as cancelled.
    EXPECT_FALSE(dialog.OnExport(true));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Wokel3D files (*.dat)|*.dat dat");
    answer = "/tmp/out.jmd";
    EXPECT_TRUE(dialog.OnExport(false));
    EXPECT_EQ(asked.back(), "Joint Member Data (*.jmd)|*.jmd jmd");
    EXPECT_EQ(dialog.jmdPath, "/tmp/out.jmd");
    // The cancelled dat export left no path behind.
    EXPECT_TRUE(dialog.wokelPath.empty());
    // Field 3 supplies the rotation and field 0 the dX1 offset, both converted from text.
    EXPECT_EQ(dialog.transform.rotation, 90.0);
    EXPECT_EQ(dialog.transform.dX1, 2.5);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    dialog.Destroy();
}

TEST_F(ViewExportTest, Sap2000DialogListsConfigurationsAndWritesTheFile)
{
    ScopedFakeServices services;
    LoadReferenceData();
    CModelData model;
    CModelFile file(&model);
    ASSERT_TRUE(file.LoadFile(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb"));
    CExportSAP2000Dlg dialog(frame_, &model);
    ASSERT_GT(dialog.List()->GetCount(), 0u);
    EXPECT_EQ(dialog.List()->GetSelection(), 0);
    std::string answer;
    dialog.prompt = [&](const std::string&, const std::string&, const std::string&) { return answer; };
    // The answer is still empty here, so OK is refused with a message and the dialog can be tried
    // again.
    EXPECT_FALSE(dialog.OnOk());
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"The File Name Was Not Entered"});
    answer = (dir_ / "t.s2k").string();
    EXPECT_TRUE(dialog.OnOk());
    EXPECT_EQ(services.messages.Texts().back(), "SAP input file " + answer + " has been created.");
    EXPECT_TRUE(fs::exists(answer));
    dialog.Destroy();

    // No configurations: an empty list, and OK refuses after the prompt.
    CExportSAP2000Dlg empty(frame_, nullptr);
    EXPECT_EQ(empty.List()->GetCount(), 0u);
    // The answer still holds a usable path, so the refusal below comes from the missing model and
    // not from a cancelled prompt.
    empty.prompt = [&](const std::string&, const std::string&, const std::string&) { return answer; };
    EXPECT_FALSE(empty.OnOk());
    EXPECT_EQ(services.messages.Texts().back(), "Error - could not find valid model data.");
    empty.Destroy();
}
