// Bitmap and metafile files written by the core, read back by independent
// readers: Pillow (python3-pil) for the bitmap, emf2svg-conv for the metafile.
#include "view/PictureFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::filesystem::path TempPath(const std::string& name)
{
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return std::filesystem::temp_directory_path() / ("quarb_view_" + test + "_" + name);
}

bool HasTool(const std::string& check)
{
    return std::system((check + " >/dev/null 2>&1").c_str()) == 0;
}

std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::int32_t I32(const std::vector<std::uint8_t>& b, std::size_t at) { return std::int32_t(U32(b, at)); }

} // namespace

TEST(BmpWriter, HeaderRowsAndPixelsReadBack)
{
    // 3 x 2: top row red, green, blue; bottom row white, black, grey.
    RgbImage image{3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128}};
    const std::vector<std::uint8_t> bytes = EncodeBmp(image);
    // A 3-pixel row of 24-bit colour takes 12 bytes (9 padded to 12).
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    EXPECT_EQ(U32(bytes, 2), 54u + 24);
    EXPECT_EQ(U32(bytes, 10), 54u);
    EXPECT_EQ(U32(bytes, 14), 40u);
    EXPECT_EQ(I32(bytes, 18), 3);
    EXPECT_EQ(I32(bytes, 22), 2);
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(U32(bytes, 34), 24u);
    // Bottom row first, blue-green-red: white, black, grey, then padding.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 54, bytes.begin() + 66),
              (std::vector<std::uint8_t>{255, 255, 255, 0, 0, 0, 128, 128, 128, 0, 0, 0}));

    const auto path = TempPath("image.bmp");
    std::string error;
    ASSERT_TRUE(WriteBmpFile(path.string(), image, error)) << error;
    // The system's python3, where python3-pil installs Pillow.
    if (!HasTool("/usr/bin/python3 -c 'import PIL'")) GTEST_SKIP() << "python3-pil is not installed (scripts/setup.sh)";
    const std::string out = RunCommand("/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + path.string() +
                                "'); print(im.format, im.size, im.mode, list(im.getdata()), im.info.get('compression'))\"");
    EXPECT_EQ(out, "BMP (3, 2) RGB [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0), (128, 128, "
                   "128)] 0\n");
    std::filesystem::remove(path);
}

TEST(PictureFiles, AFailedWriteReportsTheSystemsTextAndLeavesNoFile)
{
    const auto dir = TempPath("missing") / "folder";
    const std::string path = (dir / "plot.bmp").string();
    std::string error;
    EXPECT_FALSE(WriteBmpFile(path, RgbImage{1, 1, {1, 2, 3}}, error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir));
    // Writing over an existing file replaces it whole, without a temporary left.
    const auto file = TempPath("replace.emf");
    std::ofstream(file) << "old";
    ASSERT_TRUE(WriteEmfFile(file.string(), DeviceDrawing{}, {0, 0, 10, 10}, error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 3u);
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".quarb-write-", 0), std::string::npos);
    // An empty picture is refused with a message, not written as a broken file.
    EXPECT_FALSE(WriteBmpFile(TempPath("empty.bmp").string(), RgbImage{}, error));
    EXPECT_FALSE(std::filesystem::exists(TempPath("empty.bmp")));
    std::filesystem::remove(file);
}

TEST(EmfWriter, RecordsBoundsAndConversionToSvg)
{
    DeviceDrawing d;
    d.font = DeviceFont{"Courier New", -16, 700, false, 0};
    d.items.push_back(DeviceFill{{0, 0, 200, 100}, 0xFFFFFF});
    d.items.push_back(DeviceLine{{10, 20}, {150, 80}, 0x0000FF, 2});
    DeviceRegion quad;
    quad.rings.push_back({{20, 20}, {40, 20}, {40, 40}, {20, 40}});
    quad.fillColour = quad.frameColour = 0x00FF00;
    quad.frameWidth = 1;
    d.items.push_back(quad);
    d.items.push_back(DevicePixel{{5, 5}, 0xFF0000});
    d.items.push_back(DeviceEllipse{{100, 10, 120, 30}, 0});
    DeviceText text;
    text.at = {60, 50};
    text.text = "Joint 12";
    text.transparent = true;
    text.colour = 0xFF0000;
    d.items.push_back(text);
    const DeviceRect bounds{0, 0, 200, 100};
    const std::vector<std::uint8_t> bytes = EncodeEmf(d, bounds, "QUARB9");

    // Walk the records: every size a multiple of 4 and inside the file, the
    // header's counts true, the last record the end record.
    ASSERT_GE(bytes.size(), 108u);
    EXPECT_EQ(U32(bytes, 0), 1u);
    EXPECT_EQ(U32(bytes, 40), 0x464D4520u);
    EXPECT_EQ(U32(bytes, 48), bytes.size());
    EXPECT_EQ((std::vector<std::int32_t>{I32(bytes, 8), I32(bytes, 12), I32(bytes, 16), I32(bytes, 20)}),
              (std::vector<std::int32_t>{0, 0, 199, 99}));
    std::size_t at = 0;
    std::uint32_t records = 0;
    std::uint32_t last = 0;
    std::vector<std::uint32_t> types;
    while (at < bytes.size()) {
        const std::uint32_t type = U32(bytes, at);
        const std::uint32_t size = U32(bytes, at + 4);
        ASSERT_EQ(size % 4, 0u) << "record " << records;
        ASSERT_GE(size, 8u);
        ASSERT_LE(at + size, bytes.size());
        types.push_back(type);
        last = type;
        at += size;
        ++records;
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(U32(bytes, 52), records);
    EXPECT_EQ(last, 14u);
    for (std::uint32_t kind : {3u, 4u, 15u, 42u, 82u, 84u}) EXPECT_NE(std::find(types.begin(), types.end(), kind), types.end()) << kind;

    const auto emf = TempPath("plot.emf");
    const auto svg = TempPath("plot.svg");
    std::string error;
    ASSERT_TRUE(WriteEmfFile(emf.string(), d, bounds, error, "QUARB9")) << error;
    if (!HasTool("command -v emf2svg-conv")) GTEST_SKIP() << "emf2svg is not installed (scripts/setup.sh)";
    ASSERT_EQ(std::system(("emf2svg-conv -i '" + emf.string() + "' -o '" + svg.string() + "' >/dev/null 2>&1").c_str()), 0);
    std::stringstream content;
    content << std::ifstream(svg).rdbuf();
    const std::string s = content.str();
    EXPECT_NE(s.find("Joint 12"), std::string::npos) << s;
    // The line at its ends in its pen's colour (COLORREF 0x0000FF is red,
    // #RRGGBB in SVG), the square filled, the text in its colour.
    const std::size_t line = s.find("M 10.0000,20.0000 L 150.0000,80.0000");
    ASSERT_NE(line, std::string::npos) << s;
    EXPECT_EQ(s.find("stroke=\"#FF0000\"", line), s.find("stroke=", line)) << s;
    EXPECT_NE(s.find("L 40.0000,40.0000 L 20.0000,40.0000 Z"), std::string::npos) << s;
    EXPECT_NE(s.find("fill=\"#0000FF\""), std::string::npos) << s;
    std::filesystem::remove(emf);
    std::filesystem::remove(svg);
}
