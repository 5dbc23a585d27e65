/*
 * Encodes pictures as Windows files in memory and writes them to disk: RGB pixels become a 24-bit
 * bitmap, and a list of drawing items becomes an enhanced metafile. Both encoders append to a byte
 * vector through the little-endian Put helpers, and both file writers end in WritePictureBytes.
 * The metafile is built record by record: Begin opens a record, fields are appended, and End fills
 * in its length. The header goes first with empty totals, which are patched once the closing
 * record is in place.
 */
#include "view/PictureFiles.h"

#include "model/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Writes the low byte first whatever the byte order of the machine: 0x1234 becomes 34 12. Higher
// bits of the value are dropped.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
// The conversion keeps the two's complement pattern, so -1 is written as FF FF FF FF.
void PutI32(std::vector<std::uint8_t>& b, std::int32_t v)
{
    Put32(b, static_cast<std::uint32_t>(v));
}
// Overwrites four bytes that must already exist; the vector does not grow here.
void Patch32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}
void PutFloat(std::vector<std::uint8_t>& b, float f)
{
    // Copies the bit pattern of the float. A plain conversion would store the rounded number
    // instead.
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(b, v);
}

// Windows-1252 to UTF-16.
std::u16string Utf16(const std::string& text)
{
    // Windows-1252 differs from Latin-1 only in 0x80 to 0x9F, so only these 32 need a table. Its
    // five unassigned bytes, such as 0x81, map to the same number.
    static const char16_t k80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::u16string out;
    // The unsigned loop variable matters: with a signed char, bytes from 0x80 up would be negative
    // and miss the table. Byte 0x80 gives 0x20AC, the euro sign.
    for (unsigned char c : text) out.push_back(c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : char16_t(c));
    return out;
}

} // namespace

// The error text is set only on failure; on success the caller's string is left untouched.
bool WritePictureBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string reason;
    if (WriteFileSafely(path, text, reason)) return true;
    error = "Error - could not write \"" + path + "\": " + reason;
    return false;
}

// ---------------------------------------------------------------------------
// Bitmap

std::vector<std::uint8_t> EncodeBmp(const RgbImage& image)
{
    // Negative sizes become 0, which yields a bitmap of headers alone.
    const int width = std::max(image.width, 0);
    const int height = std::max(image.height, 0);
    // Rows are padded to a multiple of four bytes. Width 3 needs 72 bits: (72 + 31) / 32 = 3
    // words, so 12 bytes, of which 9 are pixels and 3 padding.
    const std::uint32_t row = ((24u * width + 31u) / 32u) * 4u;
    const std::uint32_t imageSize = row * height;
    std::vector<std::uint8_t> b;
    b.reserve(54 + imageSize);
    b.push_back('B');
    b.push_back('M');
    Put32(b, 54 + imageSize);
    Put16(b, 0);
    Put16(b, 0);
    // Pixels start after the 14-byte file header and the 40-byte info header, 54 bytes in all.
    Put32(b, 54);
    Put32(b, 40);
    PutI32(b, width);
    // A positive height declares the rows bottom-up, which is why the loop below starts at the
    // last row.
    PutI32(b, height);
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, imageSize);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    // If the buffer is too short for the stated size, the whole picture is written black, so the
    // loop never reads past its end and the file still has its full length.
    const bool complete = image.rgb.size() >= std::size_t(width) * height * 3;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (std::size_t(y) * width + x) * 3;
            // The bitmap stores blue, green, red, the reverse of the source order.
            b.push_back(complete ? image.rgb[i + 2] : 0);
            b.push_back(complete ? image.rgb[i + 1] : 0);
            b.push_back(complete ? image.rgb[i] : 0);
        }
        for (std::uint32_t pad = 3u * width; pad < row; ++pad) b.push_back(0);
    }
    return b;
}

bool WriteBmpFile(const std::string& path, const RgbImage& image, std::string& error)
{
    // EncodeBmp would turn such an image into a black or empty bitmap, so it is refused here with
    // a message before the file is touched.
    if (image.width <= 0 || image.height <= 0 || image.rgb.size() < std::size_t(image.width) * image.height * 3) {
        error = "Error - the picture is empty; nothing was written to \"" + path + "\"";
        return false;
    }
    return WritePictureBytes(path, EncodeBmp(image), error);
}

// ---------------------------------------------------------------------------
// Enhanced metafile

namespace {

enum : std::uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYPOLYGON = 8,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};
// Stock objects have the high bit set in their handle. They exist in every metafile and are
// neither created nor deleted.
constexpr std::uint32_t kNullBrush = 0x80000005;
constexpr std::uint32_t kNullPen = 0x80000008;

// Appends metafile records to one byte vector and counts them for the header. Handles are fixed: 1
// for the pen, 2 for the brush, 3 for the font. Each slot is reused, so an object has to be
// released with Delete before the next of its kind is made.
class CEmfBuilder {
public:
    explicit CEmfBuilder(const DeviceRect& bounds) : bounds_(bounds) {}

    std::vector<std::uint8_t> bytes;
    int records = 0;

    // Returns an offset instead of a pointer, because the vector may move its storage while the
    // record grows. The length stays 0 until End is called with this offset.
    std::size_t Begin(std::uint32_t type)
    {
        const std::size_t at = bytes.size();
        Put32(bytes, type);
        Put32(bytes, 0);
        ++records;
        return at;
    }
    // The length covers the whole record, with its type and length fields. Records must be a
    // multiple of four bytes long, so whoever adds 16-bit or single-byte data pads before calling
    // this.
    void End(std::size_t at) { Patch32(bytes, at + 4, std::uint32_t(bytes.size() - at)); }
    void Simple(std::uint32_t type, std::uint32_t value)
    {
        const std::size_t r = Begin(type);
        Put32(bytes, value);
        End(r);
    }
    void Bounds(const DeviceRect& r)
    {
        PutI32(bytes, r.left);
        PutI32(bytes, r.top);
        PutI32(bytes, r.right);
        PutI32(bytes, r.bottom);
    }
    // Creates the pen in slot 1 and selects it at once; the caller releases it with Delete.
    void Pen(int style, int width, std::uint32_t colour)
    {
        const std::size_t r = Begin(EMR_CREATEPEN);
        Put32(bytes, 1);
        Put32(bytes, static_cast<std::uint32_t>(style));
        PutI32(bytes, width);
        // The width field is a point, of which only the horizontal part is used.
        PutI32(bytes, 0);
        Put32(bytes, colour);
        End(r);
        Simple(EMR_SELECTOBJECT, 1);
    }
    void Brush(std::uint32_t colour)
    {
        const std::size_t r = Begin(EMR_CREATEBRUSHINDIRECT);
        Put32(bytes, 2);
        Put32(bytes, 0);  // BS_SOLID
        Put32(bytes, colour);
        Put32(bytes, 0);
        End(r);
        Simple(EMR_SELECTOBJECT, 2);
    }
    void Font(const DeviceFont& font, int angle)
    {
        const std::size_t r = Begin(EMR_EXTCREATEFONTINDIRECTW);
        Put32(bytes, 3);
        // A size in tenths of a point is turned into pixels at 96 per inch: 100 gives 100 * 96 /
        // 720 = 13. The negative sign asks for character height rather than cell height.
        const int height = font.pointTenths ? -(font.pointTenths * 96 / 720) : font.height;
        PutI32(bytes, height);
        PutI32(bytes, 0);
        // The angle is written twice, for the text line and for the characters, since compatible
        // graphics mode expects the two to agree.
        PutI32(bytes, angle);
        PutI32(bytes, angle);
        PutI32(bytes, font.weight);
        bytes.push_back(font.italic ? 1 : 0);
        bytes.push_back(0);
        bytes.push_back(0);
        bytes.push_back(1);  // DEFAULT_CHARSET
        bytes.push_back(7);  // OUT_TT_ONLY_PRECIS
        bytes.push_back(0);
        bytes.push_back(0);
        bytes.push_back(0x31);  // FIXED_PITCH | FF_MODERN
        std::u16string face = Utf16(font.face);
        // The face name field is exactly 32 units. Longer names are cut to 31 so that the last
        // unit is a terminating zero.
        face.resize(32, u'\0');
        face[31] = u'\0';
        for (char16_t c : face) Put16(bytes, c);
        End(r);
        Simple(EMR_SELECTOBJECT, 3);
    }
    void Delete(std::uint32_t handle, std::uint32_t stock)
    {
        // The stock object is selected first, because an object should not be deleted while it is
        // still selected.
        Simple(EMR_SELECTOBJECT, stock);
        Simple(EMR_DELETEOBJECT, handle);
    }
    // Needs at least one point, since the first one starts the box. EncodeEmf drops rings of fewer
    // than two points before it gets here.
    static DeviceRect BoxOf(const std::vector<DevicePoint>& pts)
    {
        DeviceRect box{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
        for (const DevicePoint& p : pts) {
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x);
            box.bottom = std::max(box.bottom, p.y);
        }
        return box;
    }
    void Poly(std::uint32_t type, const std::vector<DevicePoint>& pts)
    {
        const std::size_t r = Begin(type);
        Bounds(BoxOf(pts));
        Put32(bytes, std::uint32_t(pts.size()));
        for (const DevicePoint& p : pts) {
            PutI32(bytes, p.x);
            PutI32(bytes, p.y);
        }
        End(r);
    }
    // The layout is fixed: number of rings, total number of points, the size of each ring, then
    // all points in one run. A reader splits the run by the sizes, so rings and points must keep
    // the same order.
    void PolyPolygon(const std::vector<std::vector<DevicePoint>>& rings)
    {
        std::vector<DevicePoint> all;
        for (const auto& ring : rings) all.insert(all.end(), ring.begin(), ring.end());
        const std::size_t r = Begin(EMR_POLYPOLYGON);
        Bounds(BoxOf(all));
        Put32(bytes, std::uint32_t(rings.size()));
        Put32(bytes, std::uint32_t(all.size()));
        for (const auto& ring : rings) Put32(bytes, std::uint32_t(ring.size()));
        for (const DevicePoint& p : all) {
            PutI32(bytes, p.x);
            PutI32(bytes, p.y);
        }
        End(r);
    }
    void Text(const DeviceText& t, const DeviceFont& font)
    {
        Font(font, t.angle);
        std::uint32_t align = 0;  // TA_LEFT | TA_TOP
        // The flags overlap by design of the format: centre (6) contains right (2), and baseline
        // (24) contains bottom (8). When both are set, the or yields centre or baseline.
        if (t.alignRight) align |= 2;
        if (t.centreX) align |= 6;
        if (t.alignBottom) align |= 8;
        if (t.baseline) align |= 24;
        Simple(EMR_SETTEXTALIGN, align);
        Simple(EMR_SETTEXTCOLOR, t.colour);
        // Mode 1 is transparent and 2 opaque; the background colour matters only for the latter.
        Simple(EMR_SETBKMODE, t.transparent ? 1 : 2);
        if (!t.transparent) Simple(EMR_SETBKCOLOR, t.background);
        DevicePoint at = t.at;
        if (t.centreY && !t.baseline && !t.alignBottom) {
            // Vertical centring is not a text alignment: start half a line up.
            const int h = font.pointTenths ? font.pointTenths * 96 / 720 : std::abs(font.height);
            // Screen y grows downward, so subtracting moves the text up.
            at.y -= h / 2;
        }
        const std::u16string text = Utf16(t.text);
        const std::uint32_t n = std::uint32_t(text.size());
        // Space for the string rounded up to four bytes: 5 characters take 10 bytes, and (10 + 3)
        // / 4 * 4 = 12. It must match the padding loop below, because the offset of the advances
        // is computed from it.
        const std::uint32_t stringBytes = (n * 2 + 3) / 4 * 4;
        const std::size_t r = Begin(EMR_EXTTEXTOUTW);
        Bounds({0, 0, -1, -1});
        Put32(bytes, 1);  // GM_COMPATIBLE
        PutFloat(bytes, 0.0f);
        PutFloat(bytes, 0.0f);
        PutI32(bytes, at.x);
        PutI32(bytes, at.y);
        Put32(bytes, n);
        // The fields before the string add up to 76 bytes, counted from the start of the record.
        // Adding a field would shift this offset and the one for the advances.
        Put32(bytes, 76);  // the string follows the fixed part
        Put32(bytes, 0);
        Bounds({0, 0, -1, -1});
        Put32(bytes, 76 + stringBytes);  // character advances follow the string
        for (char16_t c : text) Put16(bytes, c);
        while ((bytes.size() - r) % 4) bytes.push_back(0);
        // Every character gets the same advance, six tenths of the font height: a height of -13
        // gives 13 * 6 / 10 = 7 pixels. The minimum of 1 below keeps tiny fonts from stacking
        // their characters.
        const int advance = font.pointTenths ? font.pointTenths * 96 / 720 * 6 / 10 : std::abs(font.height) * 6 / 10;
        for (std::uint32_t i = 0; i < n; ++i) PutI32(bytes, std::max(advance, 1));
        End(r);
        Delete(3, 0x8000000D);  // SYSTEM_FONT
    }

private:
    DeviceRect bounds_;
};

} // namespace

std::vector<std::uint8_t> EncodeEmf(const DeviceDrawing& drawing, const DeviceRect& bounds,
                                    const std::string& description, int pixelsPerInch)
{
    CEmfBuilder e(bounds);
    // Header; sizes and counts are patched at the end.
    const std::u16string desc = description.empty() ? std::u16string() : Utf16(description) + u'\0' + u'\0';
    const std::size_t header = e.Begin(EMR_HEADER);
    // The header's bounds include their last pixel, so right and bottom are one less than in the
    // drawing's rectangle.
    e.Bounds({bounds.left, bounds.top, bounds.right - 1, bounds.bottom - 1});
    // Hundredths of a millimetre per pixel, about 26.46 at 96 pixels per inch. A resolution of 0
    // or less is treated as 1 to avoid dividing by zero.
    const double mmPerPixel100 = 2540.0 / std::max(pixelsPerInch, 1);
    e.Bounds({int(bounds.left * mmPerPixel100), int(bounds.top * mmPerPixel100), int(bounds.right * mmPerPixel100),
              int(bounds.bottom * mmPerPixel100)});
    Put32(e.bytes, 0x464D4520);  // " EMF"
    Put32(e.bytes, 0x10000);
    // Remembers where the two totals go. The byte count comes first and the record count four
    // bytes later, and the patches at the end depend on that order.
    const std::size_t sizeAt = e.bytes.size();
    Put32(e.bytes, 0);  // bytes
    Put32(e.bytes, 0);  // records
    Put16(e.bytes, 4);  // handles: the table's slot 0, pen, brush, font
    Put16(e.bytes, 0);
    Put32(e.bytes, std::uint32_t(desc.size()));
    // The description starts right after the 108 fixed bytes of the header; without one the offset
    // is 0.
    Put32(e.bytes, desc.empty() ? 0 : 108);
    Put32(e.bytes, 0);  // palette entries
    const int deviceW = std::max(bounds.Width(), 1);
    const int deviceH = std::max(bounds.Height(), 1);
    PutI32(e.bytes, deviceW);
    PutI32(e.bytes, deviceH);
    PutI32(e.bytes, int(deviceW * mmPerPixel100 / 100.0));
    PutI32(e.bytes, int(deviceH * mmPerPixel100 / 100.0));
    Put32(e.bytes, 0);  // no pixel format
    Put32(e.bytes, 0);
    Put32(e.bytes, 0);  // not OpenGL
    // The device size again, in micrometres, for readers that need more precision than whole
    // millimetres.
    PutI32(e.bytes, int(deviceW * mmPerPixel100 * 10.0));
    PutI32(e.bytes, int(deviceH * mmPerPixel100 * 10.0));
    for (char16_t c : desc) Put16(e.bytes, c);
    while (e.bytes.size() % 4) e.bytes.push_back(0);
    e.End(header);

    e.Simple(EMR_SETPOLYFILLMODE, 2);  // WINDING
    // One font serves all text of the drawing; this default applies when the drawing names none.
    const DeviceFont font = drawing.font.value_or(DeviceFont{"Courier New", -13, 400, false, 0});
    for (const DeviceItem& item : drawing.items) {
        if (const auto* f = std::get_if<DeviceFill>(&item)) {
            const DeviceRect& r = f->rect;
            if (r.Width() <= 0 || r.Height() <= 0) continue;
            // The null pen keeps the polygon from gaining an outline in whatever pen is current.
            e.Simple(EMR_SELECTOBJECT, kNullPen);
            e.Brush(f->colour);
            e.Poly(EMR_POLYGON, {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}});
            e.Delete(2, kNullBrush);
        } else if (const auto* l = std::get_if<DeviceLine>(&item)) {
            e.Pen(l->style, l->width, l->colour);
            e.Poly(EMR_POLYLINE, {l->from, l->to});
            e.Delete(1, kNullPen);
        } else if (const auto* p = std::get_if<DevicePixel>(&item)) {
            const std::size_t r = e.Begin(EMR_SETPIXELV);
            PutI32(e.bytes, p->at.x);
            PutI32(e.bytes, p->at.y);
            Put32(e.bytes, p->colour);
            e.End(r);
        } else if (const auto* g = std::get_if<DeviceRegion>(&item)) {
            std::vector<std::vector<DevicePoint>> rings;
            // Rings with fewer than two points are left out. This also keeps empty rings away from
            // BoxOf, and a region with none left writes no record.
            for (const auto& ring : g->rings)
                if (ring.size() >= 2) rings.push_back(ring);
            if (rings.empty()) continue;
            if (g->frameWidth > 0)
                e.Pen(kPenSolid, g->frameWidth, g->frameColour);
            else
                e.Simple(EMR_SELECTOBJECT, kNullPen);
            e.Brush(g->fillColour);
            if (rings.size() == 1)
                e.Poly(EMR_POLYGON, rings.front());
            else
                e.PolyPolygon(rings);
            e.Delete(2, kNullBrush);
            // Repeats the test made when the pen was chosen: without a frame, slot 1 was never
            // filled and there is nothing to delete.
            if (g->frameWidth > 0) e.Delete(1, kNullPen);
        } else if (const auto* el = std::get_if<DeviceEllipse>(&item)) {
            // The outline has the fill's colour, so the ellipse looks solid to its edge. Width 0
            // means a line one pixel wide.
            e.Pen(kPenSolid, 0, el->colour);
            e.Brush(el->colour);
            const std::size_t r = e.Begin(EMR_ELLIPSE);
            e.Bounds(el->box);
            e.End(r);
            e.Delete(2, kNullBrush);
            e.Delete(1, kNullPen);
        } else if (const auto* t = std::get_if<DeviceText>(&item)) {
            // Empty text would only add font and colour records that draw nothing.
            if (!t->text.empty()) e.Text(*t, font);
        }
    }
    const std::size_t eof = e.Begin(EMR_EOF);
    Put32(e.bytes, 0);
    // With no palette entries, the offset of 16 points at the last field, which repeats the
    // record's length of 20 bytes.
    Put32(e.bytes, 16);
    Put32(e.bytes, 20);
    e.End(eof);
    // Patched only after the closing record is complete, so both totals include it.
    Patch32(e.bytes, sizeAt, std::uint32_t(e.bytes.size()));
    Patch32(e.bytes, sizeAt + 4, std::uint32_t(e.records));
    return e.bytes;
}

// Leaves the resolution to EncodeEmf's default argument. The result tells whether the file was
// written.
bool WriteEmfFile(const std::string& path, const DeviceDrawing& drawing, const DeviceRect& bounds, std::string& error,
                  const std::string& description)
{
    return WritePictureBytes(path, EncodeEmf(drawing, bounds, description), error);
}
