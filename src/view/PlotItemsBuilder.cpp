// The builders that turn the member draw list and the model's other elements
// into plot items: member lines and section outlines, ladders, platforms,
// plates, joint highlights and labels, supports, wind panels, reactions and
// loads.

#include "analysis/ResultData.h"
#include "generation/DeadLoadData.h"
#include "generation/SeismicLoadData.h"
#include "generation/WindLoadCalcData.h"
#include "generation/WindPanelCalcData.h"
#include "model/Config.h"
#include "model/CostFactorData.h"
#include "model/Joint.h"
#include "model/JointLoad.h"
#include "model/Ladder.h"
#include "model/LoadCase.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Plate.h"
#include "model/Platform.h"
#include "model/SectionV9.h"
#include "model/Support.h"
#include "model/VStringLoad.h"
#include "model/WindPanel.h"
#include "model/WireAttachment.h"
#include "view/PlotBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Turns a signed component into an arrow direction: 0 to 2 for X, Y and Z, plus 3 when the force
// is negative. A Z force of -5 gives 2 + 3 = 5; zero counts as positive.
int DirectionOf(int axis, double f) { return f >= 0.0 ? axis : axis + 3; }

// Joins two vertices and returns the new line so that a caller can still change it, as
// AddMembersToPlot does with the width. The object itself is handed to the plot through the
// unique_ptr. member ties the line to a model member and stays null for outlines, ladders,
// platforms and plates.
C3DLine* AddLine(C3DPlot& plot, Vertex* a, Vertex* b, std::uint32_t colour, int width, int style,
                 const void* member = nullptr)
{
    C3DLine* line = plot.AddObject(std::make_unique<C3DLine>(a, b, member));
    line->colour = colour;
    line->width = width;
    line->style = style;
    return line;
}

} // namespace

// Draws each entry of the member draw list as a line, with a section outline and a label where the
// entry asks for them. An entry picks its vertex map through its own deflected flag, so both
// shapes can stand in one plot. The list and the maps must be filled before this runs; an entry
// whose joints are unknown or have no vertex is skipped.
void CPlotBuilder::AddMembersToPlot()
{
    CConfig* config = GetCurrentConfig();
    if (!IsModelLoaded() || !config) return;
    for (const MemberDrawStruct& item : drawList_) {
        CMember* member = item.member;
        if (!config->GetJoint(member->JtA) || !config->GetJoint(member->JtB)) continue;
        const std::vector<Vertex*>& map = item.deflected == 1 ? deflected_ : undeflected_;
        Vertex* a = Lookup(map, member->JtA);
        Vertex* b = Lookup(map, member->JtB);
        if (!a || !b) continue;
        C3DLine* line = AddLine(plot_, a, b, item.colour, 1, kPenSolid, member);
        // The outline comes in addition to the centre line, and the highlight below thickens the
        // centre line alone.
        if (item.section)
            AddSectionOutline(member, a, b, item.colour, options_.Member_Draw_Shrink, options_.Member_Draw_Exagerate);
        if (item.highlighted == 1) line->width = 3;
        if (item.labelFlag) {
            C3DLineLabel* label = plot_.AddObject(std::make_unique<C3DLineLabel>(a, b, item.label, item.avoid));
            label->colour = item.labelColour;
        }
    }
}

// Draws the cross-section at both ends of a member and joins matching points with lines. It finds
// the unit vector u along the member, builds two axes e1 and e2 square to it, lays out the section
// in those axes by ShapeType and places the layout at each end. Without a group or section, or
// with a shape the switch does not list, it returns before any vertex is added.
void CPlotBuilder::AddSectionOutline(CMember* member, Vertex* first, Vertex* second, std::uint32_t colour,
                                     int shrink, int exaggerate)
{
    if (!member->MemberGroup || !member->MemberGroup->Section) return;
    const CSectionV9& s = *member->MemberGroup->Section;
    const float A[3] = {first->x, first->y, first->z};
    const float B[3] = {second->x, second->y, second->z};
    const float d[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
    const float L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // A member whose ends coincide has no axis to draw a section about.
    if (!(L > 0.0f) || !std::isfinite(L)) return;
    const float u[3] = {d[0] / L, d[1] / L, d[2] / L};
    float E1[3] = {A[0], A[1], A[2]};
    float E2[3] = {B[0], B[1], B[2]};
    // Each end is pulled in by an eighth of the length, so the outline covers the middle three
    // quarters. A 240 inch member loses 30 inches at each end and shows 180.
    if (shrink) {
        for (int i = 0; i < 3; ++i) {
            E1[i] = A[i] + 0.125f * L * u[i];
            E2[i] = B[i] - 0.125f * L * u[i];
        }
    }
    const float beta = static_cast<float>(member->Beta) * 0.017453292f;
    const float sn = std::sin(beta), cs = std::cos(beta);
    float e1[3], e2[3];
    // Along Y the X and Z parts of u vanish, so h in the other branch would be 0 and could not be
    // divided by. Here u[1] is 1 or -1 and the axes are written straight into the X-Z plane.
    if (member->IsAlongYAxis()) {
        e1[0] = -cs * u[1]; e1[1] = 0.0f; e1[2] = -sn;
        e2[0] = -sn * u[1]; e2[1] = 0.0f; e2[2] = cs;
    } else {
        // h is the length of u's projection on the X-Z plane. A member along X, u = (1, 0, 0),
        // gives h = 1, and with beta 0 e1 = (0, 1, 0) and e2 = (0, 0, 1). Beta 90 turns these to
        // (0, 0, -1) and (0, 1, 0).
        const float h = std::sqrt(u[0] * u[0] + u[2] * u[2]);
        if (!(h > 0.0f)) return;
        e1[0] = (sn * u[2] - cs * u[0] * u[1]) / h; e1[1] = cs * h; e1[2] = (-cs * u[1] * u[2] - sn * u[0]) / h;
        e2[0] = (-sn * u[0] * u[1] - cs * u[2]) / h; e2[1] = sn * h; e2[2] = (cs * u[0] - sn * u[1] * u[2]) / h;
    }

    using Part = std::vector<std::pair<double, double>>;
    // Each part is one outline, given as distances in inches along e1 and e2 from the member's
    // line. Sections made of several angles, or with an inner wall, have several parts.
    std::vector<Part> parts;
    double Leg1 = s.Leg1, Leg2 = s.Leg2, Th = s.Th, X = s.X, Y = s.Y;
    double Width = s.Width, Height = s.Height;
    const double Depth = s.Depth, Bf = s.bf, Tf = s.tf, Tw = s.tw;
    const int type = s.ShapeType;
    // Database pipes, tubes and guys carry their sizes in other columns.
    if (type == 19) {
        // Just a zero is replaced, so a size held in the usual column wins over the other one.
        if (Width == 0.0) Width = s.OutDia;
        if (Th == 0.0) Th = s.WallTh;
    } else if (type >= 20 && type <= 22) {
        if (Th == 0.0) Th = s.WallTh;
    } else if (type == 23) {
        if (Th == 0.0) Th = s.Dia;
    }
    // The longer side is drawn at least twice the shorter: for type 3, legs of 3 and 2.5 become 5
    // and 2.5, while equal legs stay equal. The changes go to local copies, so the model keeps its
    // real sizes.
    if (exaggerate) {
        if (type == 6 && Leg1 <= 2 * Leg2) Leg1 = 2 * Leg2;
        if (type == 3 || type == 4) {
            if (Leg1 > Leg2 && Leg1 <= 2 * Leg2)
                Leg1 = 2 * Leg2;
            else if (Leg2 > Leg1 && Leg2 <= 2 * Leg1)
                Leg2 = 2 * Leg1;
        }
        if (type == 21 && Height <= 2 * Width) Height = 2 * Width;
    }
    // Builds one L-shaped outline whose back lies g away from the e2 axis, so a copy mirrored in
    // e1 leaves a gap of 2 * g. The sizes are captured by reference and therefore include the
    // fallbacks and the exaggeration above.
    auto angle = [&](double g, double ox, double oy) {
        return Part{{g + ox, Leg1 - oy}, {g + Th + ox, Leg1 - oy}, {g + Th + ox, Th - oy},
                    {g + Leg2 + ox, Th - oy}, {g + Leg2 + ox, -oy}, {g + ox, -oy}};
    };
    auto negate = [](Part p, bool a, bool b) {
        for (auto& pt : p) {
            if (a) pt.first = -pt.first;
            if (b) pt.second = -pt.second;
        }
        return p;
    };
    auto circle = [](double r) {
        Part p;
        // The points are 15 degrees apart, and the 25th, at 360 degrees, falls on the first again,
        // so the circle closes through its own points.
        for (int i = 0; i <= 24; ++i) {
            const double t = i * 15.0 * 3.14159265358979323846 / 180.0;
            p.emplace_back(r * std::cos(t), r * std::sin(t));
        }
        return p;
    };
    switch (type) {
    // The heel is placed at (-X, -Y), which puts the member's line at the point (X, Y) measured
    // from the heel.
    case 2: case 5: case 6: case 24:
        parts.push_back(Part{{-X, Leg1 - Y}, {Th - X, Leg1 - Y}, {Th - X, Th - Y}, {Leg2 - X, Th - Y}, {Leg2 - X, -Y}, {-X, -Y}});
        break;
    // Two angles back to back: the second is the first mirrored in e1, which leaves 2 * 0.21875 =
    // 0.4375 inch between them.
    case 7: case 8: case 9: case 25: {
        const Part p = angle(0.21875, 0.0, Y);
        parts.push_back(p);
        parts.push_back(negate(p, true, false));
        break;
    }
    // Angles set around the member's line, each half a thickness off both axes. Type 3 fills the
    // four quarters; type 4 keeps the first and the one turned by 180 degrees, which lie in
    // opposite quarters.
    case 3: case 4: {
        const double g = Th / 2;
        const Part p{{g, g + Leg1}, {g + Th, g + Leg1}, {g + Th, g + Th}, {g + Leg2, g + Th}, {g + Leg2, g}, {g, g}};
        parts.push_back(p);
        if (type == 3) parts.push_back(negate(p, true, false));
        parts.push_back(negate(p, true, true));
        if (type == 3) parts.push_back(negate(p, false, true));
        break;
    }
    case 10: case 11: case 12: case 13:
        parts.push_back(Part{{-Bf / 2, Depth / 2}, {Bf / 2, Depth / 2}, {Bf / 2, Depth / 2 - Tf}, {Tw / 2, Depth / 2 - Tf},
                             {Tw / 2, -Depth / 2 + Tf}, {Bf / 2, -Depth / 2 + Tf}, {Bf / 2, -Depth / 2}, {-Bf / 2, -Depth / 2},
                             {-Bf / 2, -Depth / 2 + Tf}, {-Tw / 2, -Depth / 2 + Tf}, {-Tw / 2, Depth / 2 - Tf}, {-Bf / 2, Depth / 2 - Tf}});
        break;
    case 14: case 15:
        parts.push_back(Part{{-X, Depth / 2}, {Bf - X, Depth / 2}, {Bf - X, Depth / 2 - Tf}, {Tw - X, Depth / 2 - Tf},
                             {Tw - X, -Depth / 2 + Tf}, {Bf - X, -Depth / 2 + Tf}, {Bf - X, -Depth / 2}, {-X, -Depth / 2}});
        break;
    // The flange's outer face is at Y and the stem ends at Y - Depth, so the member's line runs Y
    // below the flange face.
    case 16: case 17: case 18:
        parts.push_back(Part{{-Bf / 2, Y}, {Bf / 2, Y}, {Bf / 2, Y - Tf}, {Tw / 2, Y - Tf}, {Tw / 2, Y - Depth},
                             {-Tw / 2, Y - Depth}, {-Tw / 2, Y - Tf}, {-Bf / 2, Y - Tf}});
        break;
    case 19:
        parts.push_back(circle(Width / 2));
        parts.push_back(circle(Width / 2 - Th));
        break;
    case 20: case 21: case 22: {
        // Type 20 is drawn square from Width and ignores Height. The second part is the inner
        // wall, set in by Th on each side: with Width 6 and Th 0.25 the outer faces are at 3 and
        // the inner ones at 2.75.
        const double w = Width / 2, hgt = (type == 20 ? Width : Height) / 2;
        parts.push_back(Part{{-w, hgt}, {w, hgt}, {w, -hgt}, {-w, -hgt}});
        parts.push_back(Part{{-(w - Th), hgt - Th}, {w - Th, hgt - Th}, {w - Th, -(hgt - Th)}, {-(w - Th), -(hgt - Th)}});
        break;
    }
    case 23:
        parts.push_back(circle(Th / 2));
        break;
    default:
        return;
    }
    // The vertices are kept by part and end so that the end outlines and the long edges share
    // them. Point k at one end has to match point k at the other, which holds because both are
    // added in the same pass.
    std::vector<std::vector<Vertex*>> atFirst, atSecond;
    for (const Part& p : parts) {
        std::vector<Vertex*> v1, v2;
        for (const auto& [a, b] : p) {
            const float fa = static_cast<float>(a), fb = static_cast<float>(b);
            v1.push_back(plot_.AddVertex(E1[0] + fa * e1[0] + fb * e2[0], E1[1] + fa * e1[1] + fb * e2[1],
                                         E1[2] + fa * e1[2] + fb * e2[2]));
            v2.push_back(plot_.AddVertex(E2[0] + fa * e1[0] + fb * e2[0], E2[1] + fa * e1[1] + fb * e2[1],
                                         E2[2] + fa * e1[2] + fb * e2[2]));
        }
        atFirst.push_back(v1);
        atSecond.push_back(v2);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        plot_.AddObject(std::make_unique<C3DPolyLine>(atFirst[i], colour, 1));
        plot_.AddObject(std::make_unique<C3DPolyLine>(atSecond[i], colour, 1));
    }
    // Each outline point gets a long edge of its own: 6 for a single angle, 2 * 25 = 50 for a
    // pipe.
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t k = 0; k < atFirst[i].size(); ++k)
            AddLine(plot_, atFirst[i][k], atSecond[i][k], colour, 1, kPenSolid);
}

// ---------------------------------------------------------------- ladders, platforms, plates

void CPlotBuilder::AddLadderToPlot(CJoint* upper, CJoint* lower, double angle)
{
    // Draws the two rails and the rungs from the joints' coordinates and not from their vertices,
    // so the ladder stands where the model puts it even when a deflected shape is shown.
    if (!upper || !lower) return;
    const float xA = static_cast<float>(upper->X) * 12, yA = static_cast<float>(upper->Y) * 12, zA = static_cast<float>(upper->Z) * 12;
    const float xB = static_cast<float>(lower->X) * 12, yB = static_cast<float>(lower->Y) * 12, zB = static_cast<float>(lower->Z) * 12;
    const float horizontal = std::sqrt((xA - xB) * (xA - xB) + (yA - yB) * (yA - yB));
    // A ladder flatter than 45 degrees is not drawn: a run of 10 feet needs a rise of at least 10
    // feet.
    if (horizontal > std::fabs(zA - zB)) return;
    const float t = static_cast<float>(angle * 0.0174532925199);
    // The rails stand 8 inches to either side of the axis. angle turns them in plan: at 0 they are
    // at y + 8 and y - 8, at 90 degrees at x - 8 and x + 8.
    const float s = 8.0f * std::sin(t), c = 8.0f * std::cos(t);
    const std::uint32_t colour = Colour(kColorUndeflected);
    auto line = [&](float x1, float y1, float z1, float x2, float y2, float z2) {
        AddLine(plot_, plot_.AddVertex(x1, y1, z1), plot_.AddVertex(x2, y2, z2), colour, 1, kPenSolid);
    };
    const float d[3] = {xA - xB, yA - yB, zA - zB};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Joints that coincide have no axis: nothing is drawn (no division by 0).
    if (!(len > 0.0f) || !std::isfinite(len)) return;
    line(xA - s, yA + c, zA, xB - s, yB + c, zB);
    line(xA + s, yA - c, zA, xB + s, yB - c, zB);
    const float u[3] = {d[0] / len, d[1] / len, d[2] / len};
    // Rungs start 4 inches from the lower joint and follow every 12 inches along the axis until
    // one would pass the upper joint. A vertical ladder of 120 inches gets 10, at 4 to 112 inches,
    // since the next would be at 124. The test relies on upper being the higher joint, and the
    // counter caps the loop at 1001 rungs.
    for (int k = 0; k < 1001; ++k) {
        const float dist = 4.0f + 12.0f * k;
        const float z = zB + dist * u[2];
        if (z > zA) break;
        line(xB - s + dist * u[0], yB + c + dist * u[1], z, xB + s + dist * u[0], yB - c + dist * u[1], z);
    }
}

// Draws a flat grid over the rectangle that has the two joints as opposite corners and its sides
// along X and Y. Joints more than 1 inch apart in height give no platform. As with ladders, the
// position comes from the model's coordinates, so it does not follow a deflected shape.
void CPlotBuilder::AddPlatformToPlot(CJoint* first, CJoint* second, int railing)
{
    if (!first || !second) return;
    if (std::fabs(first->Z - second->Z) * 12.0 > 1.0) return;
    const float xA = static_cast<float>(first->X) * 12, yA = static_cast<float>(first->Y) * 12, zA = static_cast<float>(first->Z) * 12;
    const float xB = static_cast<float>(second->X) * 12, yB = static_cast<float>(second->Y) * 12, zB = static_cast<float>(second->Z) * 12;
    const std::uint32_t colour = Colour(kColorUndeflected);
    auto line = [&](float x1, float y1, float z1, float x2, float y2, float z2) {
        AddLine(plot_, plot_.AddVertex(x1, y1, z1), plot_.AddVertex(x2, y2, z2), colour, 1, kPenSolid);
    };
    const float P[4][3] = {{xA, yA, zA}, {xA, yB, zA}, {xB, yB, zB}, {xB, yA, zA}};
    for (int i = 0; i < 4; ++i) line(P[i][0], P[i][1], P[i][2], P[(i + 1) % 4][0], P[(i + 1) % 4][1], P[(i + 1) % 4][2]);
    const float y0 = std::min(yA, yB), y1 = std::max(yA, yB);
    const float x0 = std::min(xA, xB), x1 = std::max(xA, xB);
    // ceil keeps the strips at 8 inches or less: 100 inches give ceil(12.5) = 13 strips of about
    // 7.7 inches and so 12 inner lines. A zero span gives ny = 0, and the loop that divides by it
    // does not run.
    const int ny = static_cast<int>(std::ceil((y1 - y0) * 0.125f));
    for (int i = 1; i < ny; ++i) {
        const float y = y0 + (y1 - y0) * i / ny;
        line(x0, y, zA, x1, y, zA);
    }
    // The same rule across X with strips of 4 inches or less: 30 inches give 8 strips of 3.75
    // inches and 7 lines.
    const int nx = static_cast<int>(std::ceil((x1 - x0) * 0.25f));
    for (int i = 1; i < nx; ++i) {
        const float x = x0 + (x1 - x0) * i / nx;
        line(x, y0, zA, x, y1, zA);
    }
    if (railing) {
        for (int i = 0; i < 4; ++i) line(P[i][0], P[i][1], P[i][2], P[i][0], P[i][1], P[i][2] + 42.0f);
        for (int i = 0; i < 4; ++i)
            line(P[i][0], P[i][1], P[i][2] + 42.0f, P[(i + 1) % 4][0], P[(i + 1) % 4][1], P[(i + 1) % 4][2] + 42.0f);
    }
}

// Joins every pair of a plate's joints with a dotted line, so diagonals appear as well as edges:
// four joints give 6 lines, eight give 28. A 0 in Plate is an unused slot. DeflectedShape 0 draws
// on the undeflected vertices, 1 on the deflected ones and other values on both; the deflected
// lines also need results.
void CPlotBuilder::AddPlatesToPlot()
{
    CConfig* config = GetCurrentConfig();
    if (!IsModelLoaded() || !config) return;
    const bool results = HasResults();
    for (const auto& plate : config->Plates) {
        for (int i = 0; i < 8; ++i) {
            for (int k = i + 1; k < 8; ++k) {
                const int a = plate->Plate[i], b = plate->Plate[k];
                if (a == 0 || b == 0) continue;
                CJoint* ja = config->GetJoint(static_cast<std::uint16_t>(a));
                CJoint* jb = config->GetJoint(static_cast<std::uint16_t>(b));
                if (!ja || !jb || !IsJointVisible(a) || !IsJointVisible(b)) continue;
                if (options_.DeflectedShape != 1) {
                    Vertex* va = Lookup(undeflected_, a);
                    Vertex* vb = Lookup(undeflected_, b);
                    if (va && vb) AddLine(plot_, va, vb, Colour(kColorUndeflected), 0, kPenDot);
                }
                if (results && options_.DeflectedShape != 0) {
                    Vertex* va = Lookup(deflected_, a);
                    Vertex* vb = Lookup(deflected_, b);
                    if (va && vb) AddLine(plot_, va, vb, Colour(kColorDeflected), 0, kPenDot);
                }
            }
        }
    }
}

// ---------------------------------------------------------------- joints

void CPlotBuilder::AddJointHighlightsToPlot()
{
    // Marks joints in two independent ways, by restraint and by the highlight options, so one
    // joint can carry two highlight objects on the same vertex. Wire attachments can add further
    // ones after the joint loop.
    CConfig* config = GetCurrentConfig();
    if (!IsModelLoaded() || !config) return;
    PlotOptions& o = options_;
    // options_ refers to the view's own options, so both flags stay set after this build. They
    // have to be set before the test below, which would otherwise return.
    if (config->MemberCount() == 0 && config->PlateCount() == 0 && o.Joint_Label_All == 0) {
        o.Joint_Highlight_All = 1;
        o.AnyJointHighlight = 1;
    }
    if (!o.AnyJointHighlight) return;
    const bool deflectedShown = HasResults() && o.DeflectedShape != 0;
    const std::vector<Vertex*>& map = JointMap();
    const std::uint32_t hl = Colour(kColorJointHighlights), rr = Colour(kColorRotationalRestraints);
    const bool transOn = true;
    for (const auto& joint : config->Joints) {
        const bool secondary = joint->PS != 1;
        if (deflectedShown && secondary) continue;
        if (!IsJointVisible(joint->Joint)) continue;
        const bool translational = o.Joint_Highlight_Trans_Restraints && transOn &&
                                   (joint->RestraintKind != 0);
        const bool rotational = o.Joint_Highlight_Rot_Restraints && joint->RotationalRestraint != 0;
        Vertex* v = Lookup(map, joint->Joint);
        // A joint restrained in both ways gets one object with both flags set. Without a vertex
        // the joint is left altogether, so the option marks below are not tried either.
        if (translational || rotational) {
            if (!v) continue;
            auto* item = plot_.AddObject(std::make_unique<C3DHighLight>(v, hl, rr, o.Joint_Highlight_DrawLarge,
                                                                        translational ? 1 : 0, rotational ? 1 : 0));
            (void)item;
        }
        // The options add up: a joint is marked when at least one of them applies, and gets one
        // mark however many do.
        const bool mark = (secondary && o.Joint_Highlight_Secondary) || (!secondary && o.Joint_Highlight_Primary) ||
                          o.Joint_Highlight_All || (joint->HasNoSlopeJoint() && o.Joint_Highlight_Key) ||
                          (o.Joint_Highlight_Match && InMatchJoints(joint->Joint));
        if (mark && v) plot_.AddObject(std::make_unique<C3DHighLight>(v, hl, rr, o.Joint_Highlight_DrawLarge, 1, 0));
    }
    if (o.Joint_Highlight_Attachments) {
        for (const auto& at : config->WireAttachments) {
            for (std::uint16_t label : {at->Jnt1, at->Jnt2}) {
                if (!config->GetJoint(label)) continue;
                Vertex* v = Lookup(map, label);
                if (!v) break;
                plot_.AddObject(std::make_unique<C3DHighLight>(v, hl, rr, o.Joint_Highlight_DrawLarge, 1, 0));
            }
        }
    }
}

void CPlotBuilder::AddJointLabelsToPlot()
{
    // Takes the same joint filter and vertex map as AddJointHighlightsToPlot, so a label and a
    // highlight of one joint meet on the same vertex. A joint gets at most one number label, even
    // when several options ask for it.
    CConfig* config = GetCurrentConfig();
    const PlotOptions& o = options_;
    if (!o.AnyJointLabel || !IsModelLoaded() || !config) return;
    const bool deflectedShown = HasResults() && o.DeflectedShape != 0;
    const std::vector<Vertex*>& map = JointMap();
    for (const auto& joint : config->Joints) {
        const bool secondary = joint->PS != 1;
        if (deflectedShown && secondary) continue;
        if (!IsJointVisible(joint->Joint)) continue;
        const bool label = (secondary && o.Joint_Label_Secondary) || (!secondary && o.Joint_Label_Primary) ||
                           o.Joint_Label_All || (joint->HasNoSlopeJoint() && o.Joint_Label_Key) ||
                           (o.Joint_Label_Match && InMatchJoints(joint->Joint));
        Vertex* v = Lookup(map, joint->Joint);
        if (label && v) {
            C3DLabel* item = plot_.AddObject(
                std::make_unique<C3DLabel>(v, Format("%d", static_cast<int>(joint->Joint)), o.Joint_Label_Mask));
            item->colour = Colour(kColorJointLabels);
        }
    }
    // These labels show the attachment's own text in place of the joint number and come on top of
    // any number label. They go to as many as four joints, while the highlights use the first two.
    if (o.Joint_Label_Attachments) {
        for (const auto& at : config->WireAttachments) {
            for (std::uint16_t label : {at->Jnt1, at->Jnt2, at->Jnt3, at->Jnt4}) {
                if (!config->GetJoint(label)) continue;
                Vertex* v = Lookup(map, label);
                if (!v) break;
                C3DLabel* item = plot_.AddObject(std::make_unique<C3DLabel>(v, at->WireAttachment, o.Joint_Label_Mask));
                item->colour = Colour(kColorJointLabels);
            }
        }
    }
}

void CPlotBuilder::AddSupportsToPlot()
{
    // A support is drawn when the option for its own type is on: 1 belongs to Supports_Pin, 2 to
    // Supports_Fixed, 3 to Supports_Springs and 4 to Supports_SpecDef. A type outside that range
    // matches none and is not drawn.
    CConfig* config = GetCurrentConfig();
    const PlotOptions& o = options_;
    if (!(o.Supports_Pin || o.Supports_Fixed || o.Supports_SpecDef || o.Supports_Springs) || !IsModelLoaded() || !config)
        return;
    const std::vector<Vertex*>& map = JointMap();
    for (const auto& support : config->Supports) {
        if (!config->GetJoint(support->Support) || !IsJointVisible(support->Support)) continue;
        Vertex* v = Lookup(map, support->Support);
        if (!v) continue;
        const int type = support->Type;
        if ((type == 1 && o.Supports_Pin) || (type == 2 && o.Supports_Fixed) || (type == 3 && o.Supports_Springs) ||
            (type == 4 && o.Supports_SpecDef))
            plot_.AddObject(std::make_unique<C3DSupport>(v, Colour(kColorSupports), type));
    }
}

void CPlotBuilder::AddWindPanelsToPlot()
{
    // Draws a solid panel as a filled polygon, and another kind as thick lines along its members
    // plus an unfilled polygon that carries the label text. With Repeated on, polygons and texts
    // are left out, and the lines show just those members that occur again among the shown panels
    // of the same direction.
    CConfig* config = GetCurrentConfig();
    const PlotOptions& o = options_;
    if (!(o.Longitudinal || o.Transverse || o.MatchToEdit) || !IsModelLoaded() || !config) return;
    const CWindPanelCalcData& panels = config->GetWindPanels();
    // Without results the deflected map is empty: a deflected shape shows no panels.
    const std::vector<Vertex*>& map = o.DeflectedShape != 0 ? deflected_ : undeflected_;
    // Members already met, kept apart by direction for the Repeated option. The lists live outside
    // the panel loop so that a member is compared with earlier panels too.
    std::vector<const CMember*> seen[2]; // [0] transverse, [1] longitudinal
    for (const auto& panelPtr : panels.GetPanels()) {
        const CWindPanelCalc* panel = panelPtr.get();
        if (!panel) continue;
        const bool longitudinal = panel->Longitudinal == 1;
        // The edit list is read when MatchToEdit is on, so matchWindPanels must not be null in
        // that case. A panel found there is shown even if its direction is switched off.
        const bool shown = (longitudinal ? o.Longitudinal : o.Transverse) ||
                           (o.MatchToEdit && std::find((*input_.matchWindPanels).begin(), (*input_.matchWindPanels).end(),
                                                       panel->RecordLine) != (*input_.matchWindPanels).end());
        if (!shown) continue;
        const std::uint32_t colour = Colour(longitudinal ? kColorLWindPanel : kColorTWindPanel);

        // Corners: a missing corner repeats the one before it; the first must exist.
        std::uint16_t corner[4] = {};
        if (!config->GetJoint(panel->CornerJoints[0])) continue;
        corner[0] = panel->CornerJoints[0];
        // Filling in order means corner[k - 1] is already valid when it is copied. Corners 5, 6, 7
        // and an unknown fourth become 5, 6, 7, 7, which draws a triangle.
        for (int k = 1; k < 4; ++k)
            corner[k] = config->GetJoint(panel->CornerJoints[k]) ? panel->CornerJoints[k] : corner[k - 1];
        Vertex* v[4] = {};
        bool haveCorners = true;
        // One hidden corner or missing vertex suppresses the polygon, but the member lines further
        // down are still drawn.
        for (int k = 0; k < 4; ++k) {
            v[k] = IsJointVisible(corner[k]) ? Lookup(map, corner[k]) : nullptr;
            if (!v[k]) haveCorners = false;
        }

        std::string text;
        if (!o.Repeated) {
            if (o.Label == 1) text = Format("%.3f", panel->QVRAreaFactor);
            else if (o.Label == 2) text = Format("%.3f", panel->GetKz(loadCase_));
        }
        auto polygon = [&](int noFill) {
            if (!haveCorners) return;
            C3DPolygon* item = plot_.AddObject(std::make_unique<C3DPolygon>(v[0], v[1], v[2], v[3], colour));
            item->text = text;
            item->textColour = Colour(kColorWindPanelLabel);
            item->avoid = o.Mask;
            item->noFill = noFill;
        };
        if (panel->Inclusion == WindPanelSolid && !o.Repeated) {
            polygon(0);
            continue;
        }
        if (panel->HasMemberList()) {
            std::vector<const CMember*>& list = seen[longitudinal ? 1 : 0];
            for (const WindPanelMember& entry : panel->Members) {
                const CMember* member = entry.Member;
                if (!member) continue;
                // A member without a group counts as primary, so Member_ShowPrimaryOnly does not
                // hide it.
                const bool primary = member->MemberGroup ? member->MemberGroup->IsPrimary() : true;
                if (!primary && o.Member_ShowPrimaryOnly) continue;
                if (!config->GetJoint(member->JtA) || !config->GetJoint(member->JtB)) continue;
                if (o.Repeated) {
                    // The first meeting just records the member; lines are drawn from the second
                    // on, so a member listed three times is drawn twice. Recording comes before
                    // the visibility test, so hidden members are remembered as well.
                    if (std::find(list.begin(), list.end(), member) == list.end()) {
                        list.push_back(member);
                        continue;
                    }
                }
                if (!IsJointVisible(member->JtA) || !IsJointVisible(member->JtB)) continue;
                Vertex* a = Lookup(map, member->JtA);
                Vertex* b = Lookup(map, member->JtB);
                if (!a || !b) continue;
                AddLine(plot_, a, b, colour, 2, kPenSolid, member);
            }
        }
        if (!text.empty()) polygon(1);
    }
}

// ---------------------------------------------------------------- reactions and loads

void CPlotBuilder::AddReactionsToPlot()
{
    // Draws up to three arrows at a joint, one for each component that is not zero. The arrow's
    // direction shows the sign, and the label gives the magnitude. Results are required before the
    // map is chosen.
    CConfig* config = GetCurrentConfig();
    const PlotOptions& o = options_;
    if (!o.ShowReactions || !IsModelLoaded() || !config || !HasResults()) return;
    const std::vector<Vertex*>& map = o.DeflectedShape != 0 ? deflected_ : undeflected_;
    float divisor = 0.0f;
    const auto& reactions = config->GetReactionData().Reactions();
    // The divisor is the largest single component in the load case, hidden joints included, so
    // sizes do not change with the substructure shown. With a largest of 50, a component of 20
    // gets size 0.4. If the divisor stays 0, arrows keep the size they were created with.
    if (o.Reactions_Constant != 0)
        for (const Reaction& r : reactions)
            if (r.LoadCase == loadCase_)
                divisor = std::max({divisor, static_cast<float>(std::fabs(r.FX)), static_cast<float>(std::fabs(r.FY)),
                                    static_cast<float>(std::fabs(r.FZ))});
    for (const Reaction& r : reactions) {
        if (r.LoadCase != loadCase_ || !config->GetJoint(r.Joint) || !IsJointVisible(r.Joint)) continue;
        Vertex* v = Lookup(map, r.Joint);
        if (!v) continue;
        const double f[3] = {r.FX, r.FY, r.FZ};
        for (int axis = 0; axis < 3; ++axis) {
            if (f[axis] == 0.0) continue;
            C3DArrow* arrow = plot_.AddObject(std::make_unique<C3DArrow>(v, DirectionOf(axis, f[axis])));
            arrow->colour = Colour(kColorJointLoads);
            if (divisor > 0.0f) arrow->size = static_cast<float>(std::fabs(f[axis])) / divisor;
            if (o.ReactionsLabel) arrow->text = Format("%.3f", std::fabs(f[axis]));
            arrow->avoid = o.ReactionsMask;
            arrow->textColour = Colour(kColorLoadLabels);
        }
    }
}

namespace {
// Gives 1 when the load case is unknown or its DLF holds the missing marker, so that a weight
// multiplied by the result stays unchanged.
double LoadCaseDlf(CModelData* model, int loadCase)
{
    CLoadCase* lc = model->GetLoadCase(static_cast<std::uint16_t>(loadCase));
    if (!lc || lc->DLF == kMissingValue) return 1.0;
    return lc->DLF;
}
} // namespace

// Finds the largest magnitude on each axis for AddLoadsToPlot to scale its arrows by. Dead weights
// go in without the DLF, because the caller multiplies the Z maximum by it. Loads on hidden joints
// are left out, unlike in the divisor for reactions, so the scale can change with the
// substructure.
void CPlotBuilder::GetMaxPlottedLoads(double max[3])
{
    max[0] = max[1] = max[2] = 0.0;
    CConfig* config = GetCurrentConfig();
    if (!IsModelLoaded() || !config) return;
    const PlotOptions& o = options_;
    auto raise = [&](int axis, double v) {
        if (v != 0.0) max[axis] = std::max(max[axis], std::fabs(v));
    };
    const std::string label = model_->GetLoadCaseLabel(loadCase_);
    if (o.Load_Incremented || o.Load_Joint) {
        for (const auto& load : config->JointLoads) {
            if (load->JointLoad != label || !config->GetJoint(load->Joint) || !IsJointVisible(load->Joint)) continue;
            const double f[3] = {load->FX, load->FY, load->FZ};
            for (int a = 0; a < 3; ++a)
                if (f[a] != 0.0 && ((o.Load_Incremented && load->Inc[a]) || o.Load_Joint)) raise(a, f[a]);
        }
    }
    if (o.Load_Dead) {
        for (const CSeismicLoad& s : config->GetSeismicLoads().GetEntries()) {
            if (!config->GetJoint(s.Joint) || !IsJointVisible(s.Joint)) continue;
            raise(0, s.FX);
            raise(1, s.FY);
            raise(2, s.FZ);
        }
        for (const CDeadLoad& d : config->GetDeadLoads().GetEntries())
            if (config->GetJoint(d.Joint) && IsJointVisible(d.Joint)) raise(2, d.Weight);
    }
    if (o.Load_Wind) {
        std::vector<WindJointTotal> totals;
        config->GetWindLoads().GetJointTotals(loadCase_, totals);
        for (const WindJointTotal& t : totals) {
            if (!config->GetJoint(t.Joint) || !IsJointVisible(t.Joint)) continue;
            raise(0, t.Longitudinal);
            raise(1, t.Transverse);
        }
    }
    if (o.Load_VString || o.Load_Incremented) {
        for (const auto& v : config->VStringLoads) {
            if (v->VStringLoad != label || !config->GetJoint(v->Jnt1) || !config->GetJoint(v->Jnt2) ||
                !IsJointVisible(v->Jnt1) || !IsJointVisible(v->Jnt2))
                continue;
            // JointForces holds X, Y and Z at Jnt1 followed by X, Y and Z at Jnt2. They count when
            // joint loads are asked for and incremented loads are not; otherwise PX, PY and PZ do.
            if (o.Load_VString_Show_Joint_Loads && !o.Load_Incremented) {
                for (int a = 0; a < 3; ++a) {
                    raise(a, v->JointForces[a]);
                    raise(a, v->JointForces[a + 3]);
                }
            } else {
                const double p[3] = {v->PX, v->PY, v->PZ};
                for (int a = 0; a < 3; ++a)
                    if (!o.Load_Incremented || v->Inc[a]) raise(a, p[a]);
            }
        }
    }
}

// Draws the load arrows while adding up totals and moments, then writes the text lines and the
// load centre from those sums. The load blocks must therefore all come before the text. Loads on
// joints that are hidden or have no vertex are skipped before they are added, so the totals
// describe the part of the structure that is shown.
void CPlotBuilder::AddLoadsToPlot()
{
    CConfig* config = GetCurrentConfig();
    const PlotOptions& o = options_;
    if (!(o.Load_Joint || o.Load_VString || o.Load_Wind || o.Load_Member || o.Load_ShowCost || o.Load_ShowWeight ||
          o.Load_Incremented || o.Load_Dead) ||
        !IsModelLoaded() || !config)
        return;
    const double dlf = LoadCaseDlf(model_, loadCase_);
    // D stays 0 when Load_Constant is off, and the arrows then keep the size they were created
    // with.
    float D = 0.0f;
    if (o.Load_Constant != 0) {
        double m[3];
        GetMaxPlottedLoads(m);
        D = static_cast<float>(std::max({m[0], m[1] * dlf, m[2] * dlf}));
    }
    const std::vector<Vertex*>& map = JointMap();
    const std::uint32_t labelColour = Colour(kColorLoadLabels);
    double Sx = 0, Sy = 0, Sz = 0;
    // Adds one arrow and its share of the sums for the load centre. A force has no lever arm for
    // the coordinate along its own axis, so Sx gathers x times the Y and Z forces, and Sy and Sz
    // follow the same pattern. x, y and z are in feet, although the plot's vertices are in inches.
    auto arrow = [&](Vertex* v, int axis, double F, std::uint32_t colour, double x, double y, double z) {
        C3DArrow* a = plot_.AddObject(std::make_unique<C3DArrow>(v, DirectionOf(axis, F)));
        a->colour = colour;
        if (D > 0.0f) a->size = static_cast<float>(std::fabs(F)) / D;
        if (o.Load_Label) {
            a->text = Format("%.3f", std::fabs(F));
            a->TrimZeros();
        }
        a->avoid = o.Load_Mask;
        a->textColour = labelColour;
        const double f[3] = {axis == 0 ? F : 0.0, axis == 1 ? F : 0.0, axis == 2 ? F : 0.0};
        Sx += f[1] * x + f[2] * x;
        Sy += f[0] * y + f[2] * y;
        Sz += f[0] * z + f[1] * z;
    };
    // Gives a vertex for a known, visible joint that has one, else null. Callers depend on this:
    // after a vertex comes back they use the result of GetJoint without testing it.
    auto drawable = [&](int label) -> Vertex* {
        if (!config->GetJoint(static_cast<std::uint16_t>(label)) || !IsJointVisible(label)) return nullptr;
        return Lookup(map, label);
    };
    const std::string lcLabel = model_->GetLoadCaseLabel(loadCase_);
    double joint[3] = {0, 0, 0}, vstring[3] = {0, 0, 0}, dead[3] = {0, 0, 0}, wind[2] = {0, 0};
    double weightTotal = 0.0;
    if (o.Load_Incremented || o.Load_Joint) {
        for (const auto& load : config->JointLoads) {
            if (load->JointLoad != lcLabel) continue;
            Vertex* v = drawable(load->Joint);
            if (!v) continue;
            CJoint* j = config->GetJoint(load->Joint);
            const double f[3] = {load->FX, load->FY, load->FZ};
            for (int a = 0; a < 3; ++a) {
                joint[a] += f[a];
                if (f[a] != 0.0 && ((o.Load_Incremented && load->Inc[a]) || o.Load_Joint))
                    arrow(v, a, f[a], Colour(kColorJointLoads), j->X, j->Y, j->Z);
            }
        }
    }
    if (o.Load_Dead) {
        for (const CSeismicLoad& s : config->GetSeismicLoads().GetEntries()) {
            if (s.LoadCase != loadCase_) continue;
            Vertex* v = drawable(s.Joint);
            if (!v) continue;
            CJoint* j = config->GetJoint(s.Joint);
            const double f[3] = {s.FX, s.FY, s.FZ};
            for (int a = 0; a < 3; ++a) {
                // The missing marker is tested for because it would otherwise be drawn and summed
                // as if it were a force.
                if (std::fabs(f[a]) > 0.001 && f[a] != kMissingValue) {
                    arrow(v, a, f[a], Colour(kColorDeadLoads), j->X, j->Y, j->Z);
                    dead[a] += f[a];
                }
            }
        }
        for (const CDeadLoad& d : config->GetDeadLoads().GetEntries()) {
            Vertex* v = drawable(d.Joint);
            if (!v) continue;
            // Weight acts downward, so it is negated after the DLF is applied: 2 kips at a DLF of
            // 1.2 draw an arrow of -2.4 along Z and add -2.4 to weightTotal.
            const double w = dlf * d.Weight;
            if (std::fabs(w) <= 0.001) continue;
            CJoint* j = config->GetJoint(d.Joint);
            arrow(v, 2, -w, Colour(kColorDeadLoads), j->X, j->Y, j->Z);
            weightTotal += -w;
        }
    }
    if (o.Load_Wind) {
        // The wind records carry the longitudinal force along global X and the
        // transverse force along global Y, as the analysis applies them.
        std::vector<WindJointTotal> totals;
        config->GetWindLoads().GetJointTotals(loadCase_, totals);
        for (const WindJointTotal& t : totals) {
            Vertex* v = drawable(t.Joint);
            if (!v) continue;
            CJoint* j = config->GetJoint(t.Joint);
            if (t.Longitudinal != 0.0) arrow(v, 0, t.Longitudinal, Colour(kColorWindLoads), j->X, j->Y, j->Z);
            if (t.Transverse != 0.0) arrow(v, 1, t.Transverse, Colour(kColorWindLoads), j->X, j->Y, j->Z);
            wind[0] += t.Longitudinal;
            wind[1] += t.Transverse;
        }
    }
    if (o.Load_Incremented || o.Load_VString) {
        for (const auto& vs : config->VStringLoads) {
            if (vs->VStringLoad != lcLabel) continue;
            Vertex* v1 = drawable(vs->Jnt1);
            Vertex* v2 = drawable(vs->Jnt2);
            if (!v1 || !v2) continue;
            CJoint* j1 = config->GetJoint(vs->Jnt1);
            CJoint* j2 = config->GetJoint(vs->Jnt2);
            // The string appears either as forces on its two joints or as loads at its apex. The
            // branches exclude each other, so its total is not counted twice.
            if (o.Load_VString_Show_Joint_Loads && !o.Load_Incremented) {
                for (int a = 0; a < 3; ++a) {
                    vstring[a] += vs->JointForces[a] + vs->JointForces[a + 3];
                    if (vs->JointForces[a] != 0.0)
                        arrow(v1, a, vs->JointForces[a], Colour(kColorVStringLoads), j1->X, j1->Y, j1->Z);
                }
                for (int a = 0; a < 3; ++a)
                    if (vs->JointForces[a + 3] != 0.0)
                        arrow(v2, a, vs->JointForces[a + 3], Colour(kColorVStringLoads), j2->X, j2->Y, j2->Z);
            } else {
                // The apex has the X of joint 2, lies H feet below it and is moved in Y towards
                // joint 1 by H * tan(Angle), with Angle in degrees. For Angle 45, H 10, joint 1 at
                // Y 0 and joint 2 at Y 20, Z 100, d is 10 and the apex is at Y 10, Z 90.
                const double d = std::tan(vs->Angle * 3.14159265358979323846 / 180.0) * vs->H;
                const double ax = j2->X;
                const double ay = j2->Y > j1->Y ? j2->Y - d : j2->Y + d;
                const double az = j2->Z - vs->H;
                Vertex* apex = plot_.AddVertex(static_cast<float>(ax * 12), static_cast<float>(ay * 12),
                                               static_cast<float>(az * 12));
                if (!o.Load_Incremented || vs->Inc[0] || vs->Inc[1] || vs->Inc[2]) {
                    AddLine(plot_, v1, apex, Colour(kColorVStringLoads), 1, kPenSolid);
                    AddLine(plot_, v2, apex, Colour(kColorVStringLoads), 1, kPenSolid);
                }
                const double p[3] = {vs->PX, vs->PY, vs->PZ};
                for (int a = 0; a < 3; ++a) {
                    if (p[a] == 0.0 || (o.Load_Incremented && !vs->Inc[a])) continue;
                    arrow(apex, a, p[a], Colour(kColorVStringLoads), ax, ay, az);
                    vstring[a] += p[a];
                }
            }
        }
    }
    if (o.Load_ShowTotals == 1) {
        if (o.Load_Joint)
            plot_.AddTitleLine(Format("Joint load total X = %3.3f, Y = %3.3f, Z = %3.3f kips", joint[0], joint[1], joint[2]),
                               labelColour);
        if (o.Load_VString)
            plot_.AddTitleLine(
                Format("VString load total X = %3.3f, Y = %3.3f, Z = %3.3f kips", vstring[0], vstring[1], vstring[2]),
                labelColour);
        if (o.Load_Dead) {
            if (dead[0] != 0 || dead[1] != 0 || dead[2] != 0)
                plot_.AddTitleLine(Format("Dead load total X = %3.3f, Y = %3.3f, Z = %3.3f kips", dead[0], dead[1], dead[2]),
                                   labelColour);
            else
                plot_.AddTitleLine(Format("Dead load total = %3.3f kips", weightTotal), labelColour);
        }
        if (o.Load_Wind)
            plot_.AddTitleLine(Format("Wind load total X = %3.3f, Y = %3.3f kips", wind[0], wind[1]), labelColour);
    }
    const bool primaryOnly = o.DeflectedShape == 1;
    // Deflected entries are left out unless DeflectedShape is 1, so a member listed in both shapes
    // counts once. Ladders and platforms come from the configuration and not from the draw list,
    // so hiding joints does not take them out of the total.
    if (o.Load_ShowWeight) {
        double total = 0.0;
        for (const MemberDrawStruct& item : drawList_)
            if (o.DeflectedShape == 1 || item.deflected != 1) total += item.member->Weight;
        for (const auto& ladder : config->Ladders) {
            CJoint* a = config->GetJoint(ladder->Jnt1);
            CJoint* b = config->GetJoint(ladder->Jnt2);
            // Length in feet times weight per foot, divided by 1000 for kips: 20 feet at 10 give
            // 0.2. If either joint's CoordinateStatus is not 0, the ladder is left out.
            if (a && b && a->CoordinateStatus == 0 && b->CoordinateStatus == 0)
                total += a->GetDistanceTo(b) * ladder->UnitWeight / 1000.0;
        }
        for (const auto& platform : config->Platforms) {
            CJoint* a = config->GetJoint(platform->Jnt1);
            CJoint* b = config->GetJoint(platform->Jnt2);
            // Uses the plan area of the rectangle AddPlatformToPlot draws: 10 by 4 feet at 15 give
            // 600 / 1000 = 0.6 kips.
            if (a && b && a->CoordinateStatus == 0 && b->CoordinateStatus == 0)
                total += std::fabs(a->X - b->X) * std::fabs(a->Y - b->Y) * platform->UnitWeight / 1000.0;
        }
        plot_.AddTitleLine(primaryOnly ? Format("Total Weight = %3.3f kips (primary members only)", total)
                                       : Format("Total Weight = %3.3f kips", total),
                           labelColour);
    }
    // Multiplies each member's weight by the factor of its section. Members without a group have
    // no section to look up and drop out, and ladders and platforms are not part of this sum.
    if (o.Load_ShowCost) {
        CostFactorData factors;
        double total = 0.0;
        for (const MemberDrawStruct& item : drawList_)
            if ((o.DeflectedShape == 1 || item.deflected != 1) && item.member->MemberGroup)
                total += factors.GetFactor(item.member->MemberGroup->Section) * item.member->Weight;
        plot_.AddTitleLine(primaryOnly ? Format("Total Weight with Cost Factors = %3.3f kips (primary members only)", total)
                                       : Format("Total Weight with Cost Factors = %3.3f kips", total),
                           labelColour);
    }
    if (o.Load_ShowCenter) {
        const double Tx = joint[0] + vstring[0] + wind[0] + dead[0];
        const double Ty = joint[1] + vstring[1] + wind[1] + dead[1];
        // The dead weights are summed apart from dead[2], so both must go into the Z total.
        const double Tz = joint[2] + vstring[2] + dead[2] + weightTotal;
        // Divides each moment by the same two force directions that arrow put into it. Z loads of
        // -1 at x = 0 and -3 at x = 4 give Sx = -12 and Tz = -4, so X = 3. Where the forces cancel
        // to exactly 0 the coordinate is shown as 0, which avoids the division.
        const double X = (Ty + Tz) != 0.0 ? Sx / (Ty + Tz) : 0.0;
        const double Y = (Tx + Tz) != 0.0 ? Sy / (Tx + Tz) : 0.0;
        const double Z = (Tx + Ty) != 0.0 ? Sz / (Tx + Ty) : 0.0;
        plot_.AddTitleLine(Format("Load center X = %3.3f, Y = %3.3f, Z = %3.3f feet", X, Y, Z), labelColour);
        // The centre goes back to inches for the plot and is marked by a dotted cross, 24 inches
        // long on each axis.
        const float cx = static_cast<float>(X * 12), cy = static_cast<float>(Y * 12), cz = static_cast<float>(Z * 12);
        AddLine(plot_, plot_.AddVertex(cx - 12, cy, cz), plot_.AddVertex(cx + 12, cy, cz), labelColour, 0, kPenDot);
        AddLine(plot_, plot_.AddVertex(cx, cy - 12, cz), plot_.AddVertex(cx, cy + 12, cz), labelColour, 0, kPenDot);
        AddLine(plot_, plot_.AddVertex(cx, cy, cz - 12), plot_.AddVertex(cx, cy, cz + 12), labelColour, 0, kPenDot);
    }
}
