#include "view/ProgramPictures.h"

#include "view/CalculatorPictures.h"
#include "view/RecordPictures.h"
#include "view/FootingPictures.h"
#include "view/PictureSketch.h"

namespace {

// A lattice tower in a 100 x 100 square: two legs, four panels of bracing and a cross arm.
ProgramPicture Logo()
{
    ProgramPicture picture;
    picture.bounds = {0, 0, 100, 100};
    auto line = [&](int x1, int y1, int x2, int y2) {
        DeviceLine l;
        l.from = {x1, y1};
        l.to = {x2, y2};
        l.width = 2;
        picture.drawing.items.push_back(l);
    };
    const int cx = 50, top = 10, base = 90, halfTop = 8, halfBase = 33;
    line(cx - halfTop, top, cx - halfBase, base);
    line(cx + halfTop, top, cx + halfBase, base);
    for (int i = 0; i < 4; ++i) {
        const int y0 = top + (base - top) * i / 4;
        const int y1 = top + (base - top) * (i + 1) / 4;
        const int h0 = halfTop + (halfBase - halfTop) * i / 4;
        const int h1 = halfTop + (halfBase - halfTop) * (i + 1) / 4;
        line(cx - h0, y0, cx + h0, y0);
        line(cx - h0, y0, cx + h1, y1);
        line(cx + h0, y0, cx - h1, y1);
    }
    line(10, top + (base - top) / 6, 90, top + (base - top) / 6);
    return picture;
}

// A leg extension in elevation, support at the lower left, as the designer's
// diagram shows it: the leg rises to its top, the top runs across the face's
// width, and the diagonal comes back down to the support. The brace point
// halfway down the diagonal makes two bracing panels. The heights are marked on
// the right (top, leg, bottom below the ground line) and beside the stub (from
// the ground line up); the width across the top; the leg's slope as a
// triangle whose short side is 1.
ProgramPicture LegDimensions()
{
    using namespace picture_sketch;
    Sketch s;
    constexpr int top = 34, legTop = 56, ground = 150, bottom = 176, stubTop = 124;
    constexpr int supportX = 30, topX = 58, cornerX = 120;
    // x of a point at height y on the leg and on the diagonal.
    const auto onLeg = [&](int y) { return supportX + (topX - supportX) * (bottom - y) / (bottom - top); };
    const auto onDiagonal = [&](int y) { return supportX + (cornerX - supportX) * (bottom - y) / (bottom - top); };

    // The ground, the stub and the members.
    s.SteelRect(0, ground, 200, 200, Rgb(236, 222, 196));
    s.Line(0, ground, 200, ground);
    s.Text(100, ground - 7, "Ground Line");
    s.Steel({{onLeg(stubTop) - 5, stubTop}, {onLeg(stubTop) - 1, stubTop}, {supportX - 1, bottom + 6},
             {supportX - 5, bottom + 6}});
    s.Line(supportX, bottom, topX, top);
    s.Line(topX, top, cornerX, top);
    s.Line(cornerX, top, supportX, bottom);
    const int brace = (top + bottom) / 2;
    s.Line(onLeg(legTop), legTop, onDiagonal(brace), brace);
    s.Line(onLeg(brace), brace, onDiagonal(brace), brace);
    s.Line(onLeg(brace), brace, onDiagonal(ground - 10), ground - 10);

    // The heights on the right, each name beside its dimension.
    constexpr int dimX = 188;
    for (const auto& [x, y] : {std::pair{cornerX, top}, {onLeg(legTop), legTop}, {supportX, bottom}})
        s.Line(x + 3, y, dimX + 6, y, kDimension, kPenDot);
    s.Dimension(dimX, top, dimX, legTop, "Top Height", -35, 0);
    s.Dimension(dimX, legTop, dimX, ground, "Leg Height", -48, 0);
    s.Dimension(dimX, ground, dimX, bottom, "Bottom Height", -68, 2);
    // The stub's height at its left, from the ground line up, named along it.
    constexpr int stubX = 16;
    s.Line(onLeg(stubTop) - 7, stubTop, stubX - 4, stubTop, kDimension, kPenDot);
    s.Arrow(stubX, (stubTop + ground) / 2, stubX, stubTop, kDimension);
    s.Arrow(stubX, (stubTop + ground) / 2, stubX, ground, kDimension);
    s.Text(stubX - 9, (stubTop + ground) / 2, "Stub Height", kDeviceBlack, 900);
    // The width across the top.
    for (int x : {topX, cornerX}) s.Line(x, top - 4, x, 12, kDimension, kPenDot);
    s.Dimension(topX, 16, cornerX, 16, "Width", 0, -9);
    // The slope: across 1, down by the slope, beside the leg.
    constexpr int a = 60, b = 108;
    s.Line(onLeg(a), a, onLeg(b), a, kDimension);
    s.Line(onLeg(b), a, onLeg(b), b, kDimension);
    s.Text((onLeg(a) + onLeg(b)) / 2, a - 8, "1", kDimension);
    s.Text(onLeg(b) - 20, (a + b) / 2, "Slope", kDimension);
    return s.Done();
}

} // namespace

bool GetProgramPicture(int id, ProgramPicture& picture)
{
    // The calculators' pictures (view/CalculatorPictures.cpp).
    if (GetCalculatorPicture(id, picture)) return true;
    // The record dialogs' sketches (view/RecordPictures.cpp).
    if (GetRecordPicture(id, picture)) return true;
    // The footing tools' pictures (view/FootingPictures.cpp).
    if (GetFootingPicture(id, picture)) return true;
    if (id == kLegDimensionsPicture) {
        picture = LegDimensions();
        return true;
    }
    if (id != kProgramLogoPicture) return false;
    picture = Logo();
    return true;
}
