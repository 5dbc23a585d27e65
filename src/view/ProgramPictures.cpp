#include "view/ProgramPictures.h"

#include "view/CalculatorPictures.h"
#include "view/RecordPictures.h"
#include "view/FootingPictures.h"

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

} // namespace

bool GetProgramPicture(int id, ProgramPicture& picture)
{
    // The calculators' pictures (view/CalculatorPictures.cpp).
    if (GetCalculatorPicture(id, picture)) return true;
    // The record dialogs' sketches (view/RecordPictures.cpp).
    if (GetRecordPicture(id, picture)) return true;
    // The footing tools' pictures (view/FootingPictures.cpp).
    if (GetFootingPicture(id, picture)) return true;
    if (id != kProgramLogoPicture) return false;
    picture = Logo();
    return true;
}
