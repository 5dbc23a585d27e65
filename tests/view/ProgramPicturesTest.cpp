// The leg extension's dimension sketch: every name once, nothing outside its
// square, no two names on top of each other, and the slope triangle on the
// leg with the leg's own proportions.
#include "view/ProgramPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A generous box for a centred text of the sketch's 13-pixel Arial, level or
// turned upright.
DeviceRect TextBox(const DeviceText& t)
{
    const int half = static_cast<int>(t.text.size()) * 7 / 2 + 1;
    if (t.angle == 900 || t.angle == 2700) return {t.at.x - 7, t.at.y - half, t.at.x + 7, t.at.y + half};
    return {t.at.x - half, t.at.y - 7, t.at.x + half, t.at.y + 7};
}

bool Inside(const DevicePoint& p, const DeviceRect& r)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

bool Overlap(const DeviceRect& a, const DeviceRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Distance of p from the segment's line.
double FromLine(const DevicePoint& p, const DeviceLine& l)
{
    const double dx = l.to.x - l.from.x, dy = l.to.y - l.from.y;
    return std::abs(dy * (p.x - l.from.x) - dx * (p.y - l.from.y)) / std::hypot(dx, dy);
}

} // namespace

TEST(ProgramPictures, TheLegDimensionsSketchNamesEveryDimensionOnceInsideItsSquare)
{
    ProgramPicture picture;
    ASSERT_TRUE(GetProgramPicture(kLegDimensionsPicture, picture));
    const DeviceRect bounds = picture.bounds;
    EXPECT_EQ(bounds.Width(), bounds.Height());

    const auto texts = picture.drawing.All<DeviceText>();
    for (const char* name :
         {"Top Height", "Leg Height", "Bottom Height", "Stub Height", "Width", "Slope", "1", "Ground Line"})
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const DeviceText& t) { return t.text == name; }), 1)
            << name;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const DeviceRect box = TextBox(texts[i]);
        EXPECT_TRUE(Inside({box.left, box.top}, bounds) && Inside({box.right, box.bottom}, bounds)) << texts[i].text;
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(Overlap(box, TextBox(texts[j]))) << texts[i].text << " / " << texts[j].text;
    }
    const auto lines = picture.drawing.All<DeviceLine>();
    for (const DeviceLine& l : lines) EXPECT_TRUE(Inside(l.from, bounds) && Inside(l.to, bounds));

    // The slope triangle: a solid blue horizontal and vertical that meet, their
    // far ends on one black member whose run and rise they repeat.
    const auto solidBlue = [](const DeviceLine& l) { return l.colour != kDeviceBlack && l.style == kPenSolid; };
    const DeviceLine* across = nullptr;
    const DeviceLine* down = nullptr;
    for (const DeviceLine& l : lines) {
        if (!solidBlue(l)) continue;
        for (const DeviceLine& m : lines)
            if (&m != &l && solidBlue(m) && l.from.y == l.to.y && m.from.x == m.to.x && l.to.x == m.from.x &&
                l.to.y == m.from.y) {
                across = &l;
                down = &m;
            }
    }
    ASSERT_TRUE(across && down);
    const DeviceLine* leg = nullptr;
    for (const DeviceLine& l : lines)
        if (l.colour == kDeviceBlack && l.style == kPenSolid && l.from.x != l.to.x && l.from.y != l.to.y &&
            FromLine(across->from, l) < 1.0 && FromLine(down->to, l) < 1.0)
            leg = &l;
    ASSERT_TRUE(leg) << "the triangle's corners lie on a member";
    const double run = std::abs(across->to.x - across->from.x);
    const double rise = std::abs(down->to.y - down->from.y);
    EXPECT_GE(run, 8) << "the side marked 1 is big enough to read";
    EXPECT_NEAR(rise / run, std::abs(double(leg->to.y - leg->from.y) / (leg->to.x - leg->from.x)), 0.5);
}
