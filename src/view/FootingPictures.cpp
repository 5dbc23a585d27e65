#include "view/FootingPictures.h"

#include "view/PictureSketch.h"

#include <string>

namespace {

using namespace picture_sketch;

constexpr std::uint32_t kSoil = Rgb(236, 222, 196);
constexpr std::uint32_t kConcrete = Rgb(215, 215, 215);

// The ground line across the square at y, with its name at the right.
void Ground(Sketch& s, int y, bool named = true)
{
    s.SteelRect(0, y, 200, 200, kSoil);
    s.Line(0, y, 200, y);
    if (named) s.Text(160, y - 9, "Ground Line");
}

// A battered stub: from (x1, y1) above ground down to (x2, y2).
void Stub(Sketch& s, int x1, int y1, int x2, int y2)
{
    s.Steel({{x1 - 4, y1}, {x1 + 4, y1}, {x2 + 4, y2}, {x2 - 4, y2}});
}

ProgramPicture PlateFooting()
{
    Sketch s;
    Ground(s, 40);
    Stub(s, 92, 15, 104, 160);
    s.SteelRect(50, 160, 150, 168);
    s.Dimension(30, 40, 30, 164, "Depth", 0, 0);
    s.Dimension(50, 182, 150, 182, "Plate Width", 0, 10);
    return s.Done();
}

// The stub in section below the ground with a shear plate near its top.
ProgramPicture ShearPlateSection(const char* depth, const char* height)
{
    Sketch s;
    Ground(s, 40);
    Stub(s, 122, 15, 134, 180);
    s.SteelRect(130, 80, 142, 130);
    s.Leader(166, 62, 142, 86, "Shear Plate");
    // The names stand clear of the steel and of the square's edge.
    s.Dimension(16, 40, 16, 130, depth, 34, -24);
    if (height) s.Dimension(100, 80, 100, 130, height, -42, 20);
    return s.Done();
}

// The stub angle in plan with the shear plate bolted to its legs.
ProgramPicture ShearPlatePlan(const char* edge, const char* width, const char* stub)
{
    Sketch s;
    // The angle's legs and the plate across its heel.
    s.Steel({{60, 60}, {140, 60}, {140, 70}, {70, 70}, {70, 140}, {60, 140}});
    s.Steel({{40, 40}, {52, 40}, {52, 160}, {40, 160}});
    s.Text(105, 85, stub);
    s.Leader(30, 185, 46, 160, "Thickness");
    s.Line(40, 140, 60, 140, kDimension, kPenDot);
    s.Dimension(24, 140, 24, 160, edge, -2, 14);
    s.Leader(160, 30, 52, 48, "Shear Plate");
    if (width) s.Dimension(175, 40, 175, 160, width, 0, 0);
    return s.Done();
}

// The height's name stands in two lines left of the stub, inside the square.
ProgramPicture StubPicture(const char* height, const char* slope)
{
    Sketch s;
    Ground(s, 110);
    Stub(s, 100, 20, 125, 190);
    s.Arrow(16, 65, 16, 20, kDimension);
    s.Arrow(16, 65, 16, 110, kDimension);
    const std::string name = height;
    const std::size_t space = name.rfind(' ');
    if (space == std::string::npos || name.size() < 12) {
        s.Text(58, 65, height);
    } else {
        s.Text(58, 57, name.substr(0, space).c_str());
        s.Text(58, 73, name.substr(space + 1).c_str());
    }
    // The slope's triangle: one across for so many down.
    s.Line(150, 40, 150, 92, kDimension);
    s.Line(150, 92, 168, 92, kDimension);
    s.Text(178, 66, slope);
    s.Text(159, 84, "1");
    return s.Done();
}

ProgramPicture PadPierLoads()
{
    Sketch s;
    Ground(s, 70, false);
    s.SteelRect(80, 40, 120, 150, kConcrete);
    s.SteelRect(40, 150, 160, 175, kConcrete);
    Stub(s, 96, 10, 100, 120);
    s.Arrow(98, 50, 98, 8, Rgb(0, 120, 0));
    s.Text(140, 18, "Uplift");
    s.Arrow(60, 0, 60, 30, Rgb(160, 0, 0));
    s.Text(40, 40, "Compression");
    s.Arrow(140, 52, 185, 52, Rgb(0, 0, 160));
    s.Text(170, 62, "Shear");
    return s.Done();
}

ProgramPicture PadPierSoil()
{
    Sketch s;
    Ground(s, 40, false);
    s.Text(30, 60, "Soil");
    s.SteelRect(85, 30, 115, 150, kConcrete);
    s.SteelRect(60, 150, 140, 170, kConcrete);
    s.Text(100, 185, "Concrete");
    // The soil cone from the pad's edges up to the ground.
    s.Line(140, 150, 180, 40, kDimension, kPenDash);
    s.Line(60, 150, 20, 40, kDimension, kPenDash);
    s.Text(165, 120, "Soil Cone");
    s.Leader(160, 15, 102, 60, "Bond");
    return s.Done();
}

ProgramPicture PadPierDimensions()
{
    Sketch s;
    Ground(s, 40, false);
    s.SteelRect(85, 25, 115, 145, kConcrete);
    s.SteelRect(50, 145, 150, 170, kConcrete);
    s.Dimension(20, 40, 20, 170, "Depth", 0, 0);
    s.Dimension(85, 12, 115, 12, "Pier Width", 0, -6);
    s.Dimension(70, 25, 70, 145, "Pier Height", 0, 0);
    s.Dimension(50, 185, 150, 185, "Pad Width", 0, 8);
    s.Dimension(170, 145, 170, 170, "Pad Height", 0, -18);
    return s.Done();
}

ProgramPicture PadPierStub()
{
    Sketch s;
    Ground(s, 40, false);
    s.SteelRect(60, 30, 140, 180, kConcrete);
    Stub(s, 96, 5, 100, 150);
    s.SteelRect(86, 140, 110, 150);
    s.Leader(165, 150, 111, 145, "Clip angle");
    s.Dimension(40, 30, 40, 150, "Embedment", 0, 0);
    s.Line(100, 150, 100, 165, kDimension, kPenDot);
    s.Dimension(150, 120, 150, 140, "Diagonal height", 10, -18);
    return s.Done();
}

ProgramPicture GrillageSection()
{
    Sketch s;
    Ground(s, 40);
    Stub(s, 92, 15, 100, 150);
    // Cross beams over the pad beams, seen end on.
    s.SteelRect(70, 140, 130, 152);
    for (int x = 40; x <= 150; x += 22) s.SteelRect(x, 152, x + 12, 168);
    s.Dimension(20, 40, 20, 168, "Depth", 0, 0);
    s.Dimension(40, 184, 162, 184, "Width", 0, 10);
    return s.Done();
}

ProgramPicture GrillageBeams()
{
    Sketch s;
    // In plan: the pad beams side by side under two cross beams; the names
    // stand above and below the beams, never on them.
    for (int x = 30; x <= 160; x += 26) s.SteelRect(x, 30, x + 10, 150);
    s.SteelRect(20, 70, 180, 80);
    s.SteelRect(20, 100, 180, 110);
    s.Leader(100, 12, 56, 30, "Pad beams");
    s.Leader(100, 166, 121, 110, "Cross beams");
    s.Dimension(30, 186, 170, 186, "Width", 0, 0);
    return s.Done();
}

ProgramPicture GrillageSpacing()
{
    Sketch s;
    s.SteelRect(20, 60, 180, 72);
    s.SteelRect(20, 128, 180, 140);
    s.Steel({{92, 72}, {108, 72}, {108, 128}, {92, 128}});
    s.Text(100, 100, "Stub");
    s.Dimension(40, 66, 40, 134, "Cross beam spacing", 30, -50);
    return s.Done();
}

ProgramPicture Picture(int id)
{
    switch (id) {
    case 311: return ShearPlatePlan("Bolt Edge Distance", nullptr, "Stub");
    case 314: return PlateFooting();
    case 315: return ShearPlateSection("Depth", nullptr);
    case 316: return StubPicture("Above ground height", "Slope");
    case 344: return PadPierLoads();
    case 345: return PadPierSoil();
    case 346: return PadPierDimensions();
    case 347: return PadPierStub();
    case 350: return StubPicture("Above ground height", "Slope");
    case 351: return GrillageBeams();
    case 352: return GrillageSection();
    case 353: return ShearPlateSection("Plate depth", "Plate height");
    case 354: return ShearPlatePlan("Bolt edge dist.", "Plate width", "Stub");
    case 356: return GrillageSpacing();
    default: return {};
    }
}

} // namespace

const std::vector<int>& FootingPictureIds()
{
    static const std::vector<int> ids{311, 314, 315, 316, 344, 345, 346, 347, 350, 351, 352, 353, 354, 356};
    return ids;
}

bool GetFootingPicture(int id, ProgramPicture& picture)
{
    for (int known : FootingPictureIds())
        if (known == id) {
            picture = Picture(id);
            return true;
        }
    return false;
}
