/*
 * Builds a flat picture of one leg from its sizes. UpdateDrawing puts the support at the origin,
 * works out the top of the leg and of both diagonals, and places the two patterns on those four
 * points, looking up each member's label by its position. Labels and highlights are read only at
 * that moment, so they must be set before UpdateDrawing; Draw merely fits the stored lines into a
 * rectangle.
 */
#include "design/legdesigner/LegDiagram.h"

#include "design/legdesigner/LegDesignCalc.h"
#include "model/LegPattern.h"
#include "model/LegPatternData.h"
#include "model/ReferenceData.h"

#include <algorithm>
#include <cmath>

CDrawStaticLeg::CDrawStaticLeg(const CLegPatternData* patterns)
    : patterns_(patterns ? patterns : GetLegPatternData())
{
    canvas_.Clear();
}

void CDrawStaticLeg::Clear()
{
    Width = Height = TopHeight = BottomHeight = StubHeight = Slope = 0.0;
    LegBracePoints = DiagonalBracePoints = 0;
    HighlightedLegMembers.clear();
    HighlightedDiagonalMembers.clear();
    labels_.clear();
    UpdateDrawing();
}

void CDrawStaticLeg::SetRedundantLabel(const std::string& label, int index, int onLeg)
{
    if (index < 0) {
        labels_.clear();
        return;
    }
    labels_.push_back({label, index, onLeg});
}

std::string CDrawStaticLeg::LabelFor(int index, bool onLeg) const
{
    for (auto it = labels_.rbegin(); it != labels_.rend(); ++it)
        if (it->Index == index && (it->OnLeg != 0) == onLeg) return it->Label;
    return {};
}

void CDrawStaticLeg::UpdateDrawing()
{
    canvas_.Clear();
    canvas_.margins = {Margin, Margin, Margin, Margin};
    // Written as negated comparisons so that a NaN is turned away as well. A width above 0 also
    // keeps f above 0 at zero height, so the divisions by f hold.
    if (!(Width > 0.0) || !(Slope > 0.0)) return;
    const double h = BottomHeight + Height + TopHeight;
    if (h < 0.0) return;

    const dblPoint3D s{0.0, 0.0, 0.0};
    const dblPoint3D p1{h / Slope, h, 0.0};
    const dblPoint3D p2{h / Slope + Width, h, 0.0};
    const double f = std::hypot(p2.x, p2.y);
    const double gArgument = Width * 1.41421356237 * 0.5 / f;
    const double thetaArgument = h / f;
    // The left diagonal's top is P2 turned about the support by the angle whose
    // chord is width x sqrt(2); without such an angle there is nothing to fold.
    if (!(gArgument >= -1.0 && gArgument <= 1.0) || !(thetaArgument >= -1.0 && thetaArgument <= 1.0)) return;
    // Half the fold angle. With h 12, slope 4 and width 2, P1 is (3, 12), P2 is (5, 12) and f is
    // 13; g is about 6.25 degrees and theta 67.38, so P3 lies at 54.89 degrees, about (7.48,
    // 10.63), which is 2.83 or 2 x sqrt(2) from P2.
    const double g = std::asin(gArgument);
    const double theta = std::asin(thetaArgument);
    const dblPoint3D p3{f * std::cos(theta - 2.0 * g), f * std::sin(theta - 2.0 * g), 0.0};

    const std::size_t is = canvas_.AddPoint(s.x, s.y);
    const std::size_t i1 = canvas_.AddPoint(p1.x, p1.y);
    const std::size_t i2 = canvas_.AddPoint(p2.x, p2.y);
    const std::size_t i3 = canvas_.AddPoint(p3.x, p3.y);
    canvas_.AddLine(is, i1, kPenSolid, 0, "");
    canvas_.AddLine(i1, i2, kPenDot, 0, "");
    canvas_.AddLine(i2, is, kPenSolid, 0, "");
    canvas_.AddLine(i3, is, kPenSolid, 0, "");

    const auto place = [&](const std::string& name, int bracePoints) {
        const CLegPattern* pattern = patterns_ && !name.empty() ? patterns_->FindLegPattern(name) : nullptr;
        // Null for a pattern code without a name and for a name the catalogue lacks.
        return pattern ? pattern->GetJointsAndMembers(bracePoints, &p1, &p2, &p3, &s) : nullptr;
    };
    const auto drawMember = [&](const CLegPatternJointsAndMembers::MemberData& m, const std::string& label,
                                bool bold) {
        const std::size_t a = canvas_.AddPoint(m.FromPoint.x, m.FromPoint.y);
        const std::size_t b = canvas_.AddPoint(m.ToPoint.x, m.ToPoint.y);
        canvas_.AddLine(a, b, kPenSolid, bold ? 3 : 0, label);
    };
    const auto highlighted = [](const StringList& list, const std::string& label) {
        return std::find(list.begin(), list.end(), label) != list.end();
    };

    const auto legInstance = place(LegPatternNameOf(LegPattern), LegBracePoints);
    // Without a leg pattern the diagonal's members are left out too; only the outline is drawn.
    if (!legInstance) return;
    int i = 0;
    for (const auto& m : legInstance->GetMembers()) {
        // Skipped members do not advance i, so label indexes count right-face members only: faces
        // R, L, R give 1, none, 2.
        if (m.Face != "R") continue;
        ++i;
        drawMember(m, LabelFor(i, true), highlighted(HighlightedLegMembers, m.Label));
    }
    const auto diagonalInstance = place(DiagonalPatternNameOf(DiagonalPattern), DiagonalBracePoints);
    if (!diagonalInstance) return;
    // The count starts again, and here every member takes a number whatever its face.
    i = 0;
    for (const auto& m : diagonalInstance->GetMembers()) {
        ++i;
        drawMember(m, LabelFor(i, false), highlighted(HighlightedDiagonalMembers, m.Label));
    }
}

DeviceDrawing CDrawStaticLeg::Draw(const DeviceRect& client) const { return canvas_.Draw(client); }
