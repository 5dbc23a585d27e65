// The 3D view base under a display: a known display list is painted, the
// picture saved as a PNG and its line pixels checked at the positions the
// core's projection gives; mouse drags, the rubber band and the wheel act on
// the plot by the view's rules.
#include "view/ui/View3d.h"

#include "WindowTests.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <filesystem>

#include <unistd.h>

namespace {

constexpr std::uint32_t kRed = 0x0000FF;    // COLORREF
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0xFF0000;

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        frame_ = new wxFrame(nullptr, wxID_ANY, "view");
        view_ = new C3dView(frame_);
        frame_->SetClientSize(400, 300);
        frame_->Show();
        wxTheApp->ProcessPendingEvents();
        view_->SetSize(0, 0, 400, 300);
        C3DPlot& plot = view_->Plot();
        plot.background = 0;  // black
        // A frame in the X-Z plane seen in the X-Z view (x left, z up), and a diagonal.
        plot.A = kViewXZ.A;
        plot.B = kViewXZ.B;
        Vertex* a = plot.AddVertex(0, 0, 0);
        Vertex* b = plot.AddVertex(-100, 0, 0);
        Vertex* c = plot.AddVertex(-100, 0, 80);
        Vertex* d = plot.AddVertex(0, 0, 80);
        for (auto [p, q, colour] : {std::tuple{a, b, kRed}, {b, c, kGreen}, {c, d, kRed}, {d, a, kGreen}, {a, c, kBlue}}) {
            auto* line = plot.AddObject(std::make_unique<C3DLine>(p, q, p));
            line->colour = colour;
        }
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
        // Through a PNG file, as a screenshot of the view would be kept.
        const auto path = std::filesystem::temp_directory_path() /
                          ("quarb_view_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
        EXPECT_TRUE(image.SaveFile(path.string(), wxBITMAP_TYPE_PNG));
        wxImage loaded;
        EXPECT_TRUE(loaded.LoadFile(path.string(), wxBITMAP_TYPE_PNG));
        std::filesystem::remove(path);
        return loaded;
    }
    static std::uint32_t At(const wxImage& image, int x, int y)
    {
        if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return 0xFFFFFFFF;
        return std::uint32_t(image.GetRed(x, y)) | (std::uint32_t(image.GetGreen(x, y)) << 8) |
               (std::uint32_t(image.GetBlue(x, y)) << 16);
    }
    DevicePoint Screen(int vertex) const
    {
        const Vertex& v = *view_->Plot().Vertices()[vertex];
        return view_->Plot().ToScreen(v.px, v.py);
    }
    void Mouse(wxEventType type, DevicePoint p, int wheel = 0)
    {
        wxMouseEvent event(type);
        event.SetEventObject(view_);
        event.SetPosition(wxPoint(p.x, p.y));
        event.m_wheelRotation = wheel;
        event.m_wheelDelta = 120;
        view_->GetEventHandler()->ProcessEvent(event);
    }
    wxFrame* frame_ = nullptr;
    C3dView* view_ = nullptr;
};

} // namespace

TEST_F(ViewTest, LinePixelsLieWhereTheProjectionPutsThem)
{
    const wxImage image = Picture();
    ASSERT_EQ(image.GetWidth(), 400);
    ASSERT_EQ(image.GetHeight(), 300);
    // The fit: the frame's 100 x 80 inches fill the window less two line heights.
    const DevicePoint a = Screen(0), b = Screen(1), c = Screen(2), d = Screen(3);
    EXPECT_LT(a.y, 300);
    EXPECT_GT(b.x, a.x);  // -X is to the right in the X-Z view
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(b.x, c.x);
    EXPECT_LT(c.y, b.y);  // z up
    // Along each side, every pixel between the corners has the side's colour.
    for (int x = a.x + 2; x <= b.x - 2; x += 7) {
        EXPECT_EQ(At(image, x, a.y), kRed) << x;
        EXPECT_EQ(At(image, x, d.y), kRed) << x;
    }
    for (int y = c.y + 2; y <= b.y - 2; y += 7) {
        EXPECT_EQ(At(image, b.x, y), kGreen) << y;
        EXPECT_EQ(At(image, a.x, y), kGreen) << y;
    }
    // The diagonal passes through its midpoint; off the lines the background shows.
    const DevicePoint mid{(a.x + c.x) / 2, (a.y + c.y) / 2};
    bool found = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) found = found || At(image, mid.x + dx, mid.y + dy) == kBlue;
    EXPECT_TRUE(found);
    EXPECT_EQ(At(image, mid.x + 10, mid.y - 30), 0u);
    EXPECT_EQ(At(image, 2, 2), 0u);
}

TEST_F(ViewTest, LeftDragTurnsAboutThePressedVertexAndKeepsItInPlace)
{
    Picture();
    C3DPlot& plot = view_->Plot();
    plot.fitAlways = 0;
    const DevicePoint press = Screen(2);
    const int a0 = plot.A, b0 = plot.B;
    Mouse(wxEVT_LEFT_DOWN, {press.x + 2, press.y + 1});
    EXPECT_EQ(plot.rotating, 1);
    Mouse(wxEVT_MOTION, {press.x + 2 - 21, press.y + 1 + 10});
    // A + (last.x - x) / 2 and B - (last.y - y) / 2.
    EXPECT_EQ(plot.A, a0 + 10);
    EXPECT_EQ(plot.B, b0 + 5);
    Mouse(wxEVT_LEFT_UP, {press.x - 19, press.y + 11});
    EXPECT_EQ(plot.rotating, 0);
    Picture();
    const DevicePoint after = Screen(2);
    EXPECT_NEAR(after.x, press.x, 1);
    EXPECT_NEAR(after.y, press.y, 1);
}

TEST_F(ViewTest, RubberBandAndWheelZoom)
{
    Picture();
    C3DPlot& plot = view_->Plot();
    const float fitted = plot.ScaleFactor;
    // The wheel zooms about the nearest vertex, which stays in place.
    const DevicePoint v = Screen(0);
    Mouse(wxEVT_MOUSEWHEEL, {v.x + 3, v.y - 2}, 120);
    EXPECT_NEAR(plot.ScaleFactor, fitted * 1.25f, fitted * 0.01f);
    Picture();
    EXPECT_EQ(Screen(0), v);
    Mouse(wxEVT_MOUSEWHEEL, {v.x + 3, v.y - 2}, -120);
    EXPECT_NEAR(plot.ScaleFactor, fitted * 1.25f * 0.857f, fitted * 0.01f);
    EXPECT_EQ(Screen(0), v);
    plot.fitRequested = 1;
    view_->InvalidatePlot();
    Picture();
    ASSERT_EQ(plot.ScaleFactor, fitted);

    // Escape during the band: nothing changes.
    Mouse(wxEVT_RIGHT_DOWN, {100, 100});
    Mouse(wxEVT_MOTION, {200, 175});
    EXPECT_TRUE(view_->Tracking());
    EXPECT_EQ(view_->RubberBand(), (DeviceRect{100, 100, 200, 175}));
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    view_->GetEventHandler()->ProcessEvent(escape);
    EXPECT_FALSE(view_->Tracking());
    EXPECT_EQ(plot.ScaleFactor, fitted);
    // A click without a drag does not zoom.
    Mouse(wxEVT_RIGHT_DOWN, {100, 100});
    Mouse(wxEVT_MOTION, {108, 104});
    Mouse(wxEVT_RIGHT_UP, {108, 104});
    EXPECT_EQ(plot.ScaleFactor, fitted);
    // A band of a quarter of the window zooms in four times.
    Mouse(wxEVT_RIGHT_DOWN, {100, 100});
    Mouse(wxEVT_MOTION, {200, 175});
    Mouse(wxEVT_RIGHT_UP, {200, 175});
    EXPECT_FLOAT_EQ(plot.ScaleFactor, fitted * 4.0f);
    EXPECT_EQ(plot.fitRequested, 0);
    Picture();
    EXPECT_FLOAT_EQ(plot.ScaleFactor, fitted * 4.0f);

    // With fit-always, the next pass fits again.
    plot.fitAlways = 1;
    view_->InvalidatePlot();
    Picture();
    EXPECT_FLOAT_EQ(plot.ScaleFactor, fitted);
}

TEST_F(ViewTest, FeedbackIsPaintedOverTheBufferAndForgottenByAPass)
{
    Picture();
    C3DPlot& plot = view_->Plot();
    auto* line = static_cast<C3DLine*>(plot.Items()[0].get());
    plot.SelectLine(line);
    view_->Update();
    EXPECT_EQ(plot.SelectedLines().size(), 1u);
    // The buffer keeps the plain picture.
    const RgbImage buffer = view_->CaptureImage();
    EXPECT_EQ(plot.SelectedLines().size(), 1u);
    view_->InvalidatePlot();
    view_->CaptureImage();
    EXPECT_TRUE(plot.SelectedLines().empty());
    EXPECT_EQ(buffer.width, 400);
}

TEST_F(ViewTest, PrintingPutsTheTitleBlockBelowTheBlackPictureKeepingItsProportions)
{
    Picture();
    // A "page" twice as wide as the window's proportions allow: the picture
    // is scaled uniformly and centred across the area above the title block.
    wxBitmap page(1600, 900, 24);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxSize ppi = dc.GetPPI();
    std::tm noon{};
    noon.tm_year = 126;
    noon.tm_mon = 5;
    noon.tm_mday = 1;
    noon.tm_hour = 12;
    const std::string error = view_->PrintPlot(dc, {0, 0, 1600, 900}, ppi, "/towers/t.quarb", "QUARB9 Version 9",
                                               [&] { return std::optional<std::tm>(noon); });
    dc.SelectObject(wxNullBitmap);
    EXPECT_EQ(error, "");
    const wxImage image = page.ConvertToImage();
    const int band = ppi.y / 2;
    const int areaHeight = 900 - band;
    const double scale = double(areaHeight) / 300.0;  // the height limits the 400 x 300 picture
    const int left = (1600 - int(400 * scale)) / 2;
    // The bottom side of the frame (red on screen) prints black at its scaled place.
    const DevicePoint a = Screen(0), b = Screen(1);
    int black = 0;
    for (int x = int(a.x * scale) + left + 4; x < int(b.x * scale) + left - 4; x += 5) {
        const int y = int(a.y * scale);
        bool dark = false;
        for (int dy = -2; dy <= 2; ++dy) dark = dark || (image.GetRed(x, y + dy) < 64 && image.GetGreen(x, y + dy) < 64);
        black += dark ? 1 : 0;
    }
    EXPECT_GT(black, 0);
    EXPECT_EQ(black, (int(b.x * scale) - int(a.x * scale) - 8 + 4) / 5);
    // Left of the centred picture the page stays white; the title band has text.
    EXPECT_EQ(image.GetRed(left / 2, areaHeight / 2), 255);
    int ink = 0;
    for (int y = areaHeight; y < 900; ++y)
        for (int x = 0; x < 1600; x += 3) ink += image.GetRed(x, y) < 128 ? 1 : 0;
    EXPECT_GT(ink, 50);
    // The logo fills the half-inch square at the band's left with colour.
    int coloured = 0;
    for (int y = areaHeight; y < 900; ++y)
        for (int x = 0; x < ppi.x / 2; ++x)
            coloured += image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255;
    EXPECT_GT(coloured, band * band / 20);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) return 1;
    wxTheApp->CallOnInit();
    FailOnWxAssertions();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
