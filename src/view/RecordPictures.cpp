#include "view/RecordPictures.h"

#include "generation/SymmetryCodes.h"
#include "generation/WindCoefficients.h"
#include "view/PictureSketch.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

using namespace picture_sketch;

constexpr std::uint32_t kDefined = Rgb(200, 0, 0);
constexpr std::uint32_t kGenerated = Rgb(0, 0, 200);
constexpr std::uint32_t kLoad = Rgb(0, 120, 0);

// The plan of the tower (X to the right, Y up) with the joint a JOINT record
// defines (red) and the joints its ICD code creates (blue, with their label
// offsets), as the generation places them.
ProgramPicture JointGeneration(int icd)
{
    Sketch s;
    const int cx = 100, cy = 105, unit = 60;
    s.Line(cx - 85, cy, cx + 85, cy, kDimension, kPenDot);
    s.Line(cx, cy + 80, cx, cy - 85, kDimension, kPenDot);
    s.Text(cx + 88, cy + 10, "X");
    s.Text(cx + 10, cy - 88, "Y");
    s.Text(40, 14, ("ICD = " + std::to_string(icd)).c_str());
    const double x = 1.0, y = 0.8;
    // Codes 5 and 7 put the joint on the Y axis and its X is the distance of the joints on the X axis.
    const bool onAxis = icd == 5 || icd == 7;
    const auto place = [&](double px, double py) {
        return DevicePoint{cx + static_cast<int>(std::lround(px * unit)), cy - static_cast<int>(std::lround(py * unit))};
    };
    if (const auto created = SymmetricJoints(icd, x, y, x)) {
        for (const SymmetricJoint& joint : *created) {
            const DevicePoint p = place(joint.x, joint.y);
            s.SteelCircle(p.x, p.y, 5, kGenerated);
            s.Text(p.x + (joint.x < 0 ? -14 : 14), p.y - 12, ("+" + std::to_string(joint.offset)).c_str(), kGenerated);
        }
    }
    const DevicePoint defined = place(onAxis ? 0.0 : x, y);
    s.SteelCircle(defined.x, defined.y, 6, kDefined);
    s.Text(defined.x + 14, defined.y - 14, "J", kDefined);
    return s.Done();
}

// A joint (the end of a leg) above the ground line, with its restraint.
ProgramPicture Support(int id)
{
    Sketch s;
    const int jx = 100, jy = 70;
    s.Line(70, 10, jx, jy, kDeviceBlack);
    s.Line(130, 10, jx, jy, kDeviceBlack);
    s.SteelCircle(jx, jy, 5, kDefined);
    switch (id) {
    case kSupportFixedPicture:
        s.SteelRect(60, jy, 140, jy + 40);
        for (int x = 60; x < 140; x += 12) s.Line(x, jy + 52, x + 12, jy + 40);
        s.Text(100, 150, "Fixed");
        break;
    case kSupportPinPicture:
        s.Steel({{jx, jy}, {jx + 25, jy + 40}, {jx - 25, jy + 40}});
        s.Line(60, jy + 40, 140, jy + 40);
        for (int x = 60; x < 140; x += 12) s.Line(x, jy + 52, x + 12, jy + 40);
        s.Text(100, 150, "Pin");
        break;
    case kSupportSpecDefPicture:
        s.Line(60, jy + 40, 140, jy + 40);
        for (int x = 60; x < 140; x += 12) s.Line(x, jy + 52, x + 12, jy + 40);
        s.Arrow(jx, jy, jx + 45, jy + 25, kLoad);
        s.Text(jx + 55, jy + 10, "Tx, Ty, Tz");
        s.Text(100, 150, "Specified displacement");
        break;
    default: {
        // A spring between the joint and the ground.
        int y = jy;
        for (int k = 0; k < 6; ++k) {
            const int x = k % 2 == 0 ? jx + 12 : jx - 12;
            s.Line(k == 0 ? jx : (k % 2 == 0 ? jx - 12 : jx + 12), y, x, y + 6);
            y += 6;
        }
        s.Line(jx + 12, y, jx, y + 4);
        s.Line(60, y + 4, 140, y + 4);
        for (int x = 60; x < 140; x += 12) s.Line(x, y + 16, x + 12, y + 4);
        s.Text(100, 150, "Spring");
        break;
    }
    }
    return s.Done();
}

// A panel of four joints with its bracing; the members the inclusion takes
// into the panel are drawn thick in red.
ProgramPicture WindPanel(int inclusion)
{
    Sketch s;
    const DevicePoint j1{40, 40}, j2{160, 40}, j3{175, 160}, j4{25, 160};
    const char* const names[] = {"Both", "Bottom Only", "Top Only", "None", "Solid", "Guy"};
    if (inclusion == 4) s.Steel({j1, j2, j3, j4});
    auto member = [&](DevicePoint a, DevicePoint b, bool included) {
        if (included) {
            for (int d = -1; d <= 1; ++d) s.Line(a.x, a.y + d, b.x, b.y + d, kDefined);
        } else {
            s.Line(a.x, a.y, b.x, b.y);
        }
    };
    if (inclusion == 5) {
        // A guy: one member from the top joint to the ground.
        member(j1, j3, true);
    } else {
        const bool top = inclusion == 0 || inclusion == 2 || inclusion == 4;
        const bool bottom = inclusion == 0 || inclusion == 1 || inclusion == 4;
        member(j1, j2, top);
        member(j4, j3, bottom);
        member(j1, j4, inclusion != 3);
        member(j2, j3, inclusion != 3);
        member(j1, j3, inclusion != 3);
        member(j2, j4, inclusion != 3);
    }
    const DevicePoint joints[] = {j1, j2, j3, j4};
    for (int n = 0; n < 4; ++n) {
        s.SteelCircle(joints[n].x, joints[n].y, 4, kGenerated);
        s.Text(joints[n].x, joints[n].y + (n < 2 ? -14 : 14), ("Jnt" + std::to_string(n + 1)).c_str());
    }
    s.Text(100, 190, names[inclusion]);
    return s.Done();
}

// The plan of the tower with the wind of a load case drawn as its loads act:
// the arrow arrives from the upwind side and points the way the wind pushes
// the tower, at the load case's angle measured from +X toward +Y (the arc).
ProgramPicture LoadCaseWind()
{
    Sketch s;
    const int cx = 100, cy = 98;
    s.SteelRect(cx - 18, cy - 18, cx + 18, cy + 18);
    s.Line(cx - 80, cy, cx + 80, cy, kDimension, kPenDot);
    s.Line(cx, cy + 80, cx, cy - 80, kDimension, kPenDot);
    s.Text(cx + 88, cy + 10, "X");
    s.Text(cx + 10, cy - 86, "Y");
    // The sketch's angles run clockwise on the page (y down): a plan angle is
    // drawn at its negative.
    const WindPush push = WindLoadDirection(kLoadCasePictureAngle);
    const double towards = std::atan2(-push.Transverse, push.Longitudinal) * 180.0 / kPi;
    const DevicePoint tail = Sketch::Polar(cx, cy, 86, towards + 180.0);
    const DevicePoint head = Sketch::Polar(cx, cy, 28, towards + 180.0);
    s.Arrow(tail.x, tail.y, head.x, head.y, kLoad);
    s.Text(tail.x + 6, tail.y + 14, "Wind", kLoad);
    // The line of the push on through the tower, and the angle from +X to it.
    const DevicePoint beyond = Sketch::Polar(cx, cy, 76, towards);
    s.Line(cx, cy, beyond.x, beyond.y, kLoad, kPenDot);
    std::vector<DevicePoint> arc;
    Sketch::Arc(arc, cx, cy, 52, 0, towards);
    for (std::size_t i = 1; i + 1 < arc.size(); ++i) s.Line(arc[i - 1].x, arc[i - 1].y, arc[i].x, arc[i].y, kDimension);
    s.Arrow(arc[arc.size() - 2].x, arc[arc.size() - 2].y, arc.back().x, arc.back().y, kDimension);
    const DevicePoint label = Sketch::Polar(cx, cy, 66, towards / 2.0);
    s.Text(label.x + 6, label.y, "Angle");
    s.Text(100, 190, "Angle 90: load toward +Y");
    return s.Done();
}

// A member generation option: the tower seen from above and aside, with the
// joint set of JtA (its four places, upper) and of JtB (lower), the defining
// member in red and the members the code makes from it in blue, each drawn
// from the generation's own table; the joints the option involves are named.
ProgramPicture MemberOption(int iq)
{
    Sketch s;
    s.Text(100, 12, ("IQ = " + std::to_string(iq)).c_str());
    // Places of A+k and B+k (k = 0..3): the four quadrants of a level, A's
    // level above and narrower than B's; an oblique view.
    const auto place = [](char base, int k) {
        static const int qx[] = {1, 1, -1, -1};
        static const int qy[] = {1, -1, -1, 1};
        const int i = ((k % 4) + 4) % 4;
        // Narrow enough that the names beside the outer joints stay inside the square.
        const double half = base == 'A' ? 28 : 46;
        const double level = base == 'A' ? 70 : 150;
        const double x = qx[i] * half, y = qy[i] * half;
        return DevicePoint{100 + static_cast<int>(std::lround(x + 0.35 * y)),
                           static_cast<int>(std::lround(level - 0.3 * y))};
    };
    s.Text(178, 186, "X");
    s.Arrow(150, 186, 170, 186, kDimension);
    s.Text(22, 40, "Z");
    s.Arrow(22, 75, 22, 50, kDimension);
    const IqRow* row = FindIqRow(iq);
    std::vector<EndRule> named;
    auto name = [&](const EndRule& end) {
        for (const EndRule& n : named)
            if (n.base == end.base && n.offset == end.offset) return;
        named.push_back(end);
    };
    auto member = [&](const EndRule& from, const EndRule& to, std::uint32_t colour) {
        const DevicePoint a = place(from.base, from.offset), b = place(to.base, to.offset);
        for (int d = -1; d <= 1; ++d) s.Line(a.x + d, a.y, b.x + d, b.y, colour);
        name(from);
        name(to);
    };
    if (row) {
        for (const MemberRule& generated : row->generated) member(generated.from, generated.to, kGenerated);
        member({'A', 0}, row->definingEnd, kDefined);
    }
    for (const EndRule& end : named) {
        const DevicePoint p = place(end.base, end.offset);
        s.SteelCircle(p.x, p.y, 4, end.base == 'A' && end.offset == 0 ? kDefined : kDeviceBlack);
        const std::string label =
            std::string(end.base == 'A' ? "JtA" : "JtB") + (end.offset ? "+" + std::to_string(end.offset) : "");
        s.Text(p.x + (p.x < 100 ? -14 : 14), p.y + (end.base == 'A' ? -11 : 11), label.c_str());
    }
    return s.Done();
}

// A ladder between its two joints on a tower face.
ProgramPicture Ladder()
{
    Sketch s;
    s.Line(40, 20, 70, 180);
    s.Line(160, 20, 130, 180);
    s.Line(92, 30, 92, 170, kDefined);
    s.Line(108, 30, 108, 170, kDefined);
    for (int y = 40; y <= 160; y += 15) s.Line(92, y, 108, y, kDefined);
    s.SteelCircle(100, 30, 5, kGenerated);
    s.SteelCircle(100, 170, 5, kGenerated);
    s.Text(125, 30, "Jnt1");
    s.Text(125, 170, "Jnt2");
    return s.Done();
}

// The ladder seen from above: its rotation about the line of its joints, from X.
ProgramPicture LadderOrientation()
{
    Sketch s;
    const int cx = 100, cy = 110;
    s.Line(cx - 85, cy, cx + 85, cy, kDimension, kPenDot);
    s.Line(cx, cy + 85, cx, cy - 85, kDimension, kPenDot);
    s.Text(cx + 88, cy + 10, "X");
    s.Text(cx + 10, cy - 88, "Y");
    const DevicePoint a = Sketch::Polar(cx, cy, 45, -30);
    const DevicePoint b = Sketch::Polar(cx, cy, 45, 150);
    for (int d = -1; d <= 1; ++d) s.Line(a.x, a.y + d, b.x, b.y + d, kDefined);
    std::vector<DevicePoint> arc;
    Sketch::Arc(arc, cx, cy, 60, 0, -30);
    for (std::size_t i = 1; i < arc.size(); ++i) s.Line(arc[i - 1].x, arc[i - 1].y, arc[i].x, arc[i].y, kDimension);
    s.Text(cx + 75, cy - 30, "Orientation");
    return s.Done();
}

// A platform between two corner joints, with its railing.
ProgramPicture Platform()
{
    Sketch s;
    s.Steel({{30, 120}, {130, 120}, {170, 90}, {70, 90}});
    for (const auto& [x, y] : {std::pair{30, 120}, std::pair{130, 120}, std::pair{170, 90}, std::pair{70, 90}})
        s.Line(x, y, x, y - 30, kDefined);
    s.Line(30, 90, 130, 90, kDefined);
    s.Line(130, 90, 170, 60, kDefined);
    s.SteelCircle(30, 120, 5, kGenerated);
    s.SteelCircle(170, 90, 5, kGenerated);
    s.Text(30, 140, "Jnt1");
    s.Text(170, 110, "Jnt2");
    s.Text(100, 175, "Railing");
    return s.Done();
}

// A leg extension beside its body: top, leg, bottom and stub heights.
ProgramPicture LegExtension()
{
    Sketch s;
    s.Line(60, 10, 40, 40);
    s.Line(140, 10, 160, 40);
    s.Line(40, 40, 160, 40, kDeviceBlack, kPenDot);
    s.Line(40, 40, 20, 170, kDefined);
    s.Line(160, 40, 180, 170, kDefined);
    s.Line(100, 40, 20, 170, kGenerated);
    s.Line(100, 40, 180, 170, kGenerated);
    s.Line(10, 170, 190, 170, kDimension, kPenDot);
    s.Line(20, 170, 20, 190, kDeviceBlack);
    s.Text(100, 25, "Body");
    s.Text(100, 120, "Leg height");
    s.Text(100, 185, "Stub");
    return s.Done();
}

} // namespace

bool GetRecordPicture(int id, ProgramPicture& picture)
{
    if (id >= kMemberOptionPicture && id < kMemberOptionPicture + 22) {
        picture = MemberOption(id - kMemberOptionPicture + 1);
        return true;
    }
    if (id == kMemberOptionPictureMinus5 || id == kMemberOptionPictureMinus9 || id == kMemberOptionPictureMinus12) {
        picture = MemberOption(id == kMemberOptionPictureMinus5 ? -5 : id == kMemberOptionPictureMinus9 ? -9 : -12);
        return true;
    }
    if (id >= kJointGenerationPicture && id < kJointGenerationPicture + 7) {
        picture = JointGeneration(id - kJointGenerationPicture + 1);
        return true;
    }
    if (id >= kSupportFixedPicture && id <= kSupportSpringPicture) {
        picture = Support(id);
        return true;
    }
    if (id >= kWindPanelFirstPicture && id < kWindPanelFirstPicture + 6) {
        picture = WindPanel(id - kWindPanelFirstPicture);
        return true;
    }
    if (id == kLoadCasePicture) {
        picture = LoadCaseWind();
        return true;
    }
    switch (id) {
    case kLadderPicture: picture = Ladder(); return true;
    case kLadderOrientationPicture: picture = LadderOrientation(); return true;
    case kPlatformPicture: picture = Platform(); return true;
    case kLegExtensionPicture: picture = LegExtension(); return true;
    default: break;
    }
    return false;
}
