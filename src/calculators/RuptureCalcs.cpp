/*
 * Turns a list of holes into path segments and adds up their strengths. AddHole stores one parsed
 * hole at a time; Calculate discards the earlier segments, lays out the end, hole-to-hole and edge
 * pieces, then runs one loop that gives each piece its lengths, areas, forces and resultant.
 * HoleDamage must be set before holes are added, and Thickness, Fy and Fu before Calculate,
 * because Reset puts them back to their starting values.
 */
#include "calculators/RuptureCalcs.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>

void RuptureCalcs::Reset()
{
    Holes.clear();
    Segments.clear();
    Calculated = 0;
    HoleDamage = 1;
    Thickness = 0.0;
    Fy = 0.0;
    Fu = 0.0;
    Capacity = 0.0;
}

void RuptureCalcs::AddHole(const std::string& xText, const std::string& yText, const std::string& diameterText)
{
    RuptureHoleStruct hole;
    hole.XText = xText;
    hole.X = ParseLeadingDouble(xText);
    hole.YText = yText;
    hole.Y = ParseLeadingDouble(yText);
    hole.DiameterText = diameterText;
    hole.Diameter = ParseLeadingDouble(diameterText);
    // The allowance goes into Diameter only, so DiameterText still gives the entered size: 0.5625
    // is stored as 0.625. Changing HoleDamage later does not alter holes already added.
    if (HoleDamage == 1) hole.Diameter += kHoleDamageAllowance;
    Holes.push_back(std::move(hole));
}

void RuptureCalcs::Calculate()
{
    Segments.clear();
    Capacity = 0.0;
    if (Holes.empty()) {
        Calculated = 1;
        return;
    }

    const RuptureHoleStruct& first = Holes.front();
    RuptureSegmentStruct end;
    end.Label = "End to hole 1";
    end.StartX = 0.0;
    end.StartY = first.Y;
    end.EndX = first.X;
    end.EndY = first.Y;
    end.EndDiameter = first.Diameter;
    end.PathStartX = 0.0;
    end.PathStartY = first.Y;
    end.PathEndX = first.X - first.Diameter / 2.0;
    end.PathEndY = first.Y;
    Segments.push_back(end);

    for (std::size_t i = 0; i + 1 < Holes.size(); ++i) {
        const RuptureHoleStruct& a = Holes[i];
        const RuptureHoleStruct& b = Holes[i + 1];
        RuptureSegmentStruct piece;
        piece.Label = Format("Hole %d to hole %d", static_cast<int>(i + 1), static_cast<int>(i + 2));
        piece.StartX = a.X;
        piece.StartY = a.Y;
        piece.StartDiameter = a.Diameter;
        piece.EndX = b.X;
        piece.EndY = b.Y;
        piece.EndDiameter = b.Diameter;
        // atan2 copes with holes one above the other, where a slope would divide by zero. The
        // angle only places the path's end points; lengths and forces come from the centres in the
        // last loop.
        const double theta = std::atan2(b.Y - a.Y, b.X - a.X);
        piece.PathStartX = a.X + std::cos(theta) * a.Diameter / 2.0;
        piece.PathStartY = a.Y + std::sin(theta) * a.Diameter / 2.0;
        piece.PathEndX = b.X - std::cos(theta) * b.Diameter / 2.0;
        piece.PathEndY = b.Y - std::sin(theta) * b.Diameter / 2.0;
        Segments.push_back(piece);
    }

    const RuptureHoleStruct& last = Holes.back();
    RuptureSegmentStruct edge;
    edge.Label = Format("Hole %d to edge", static_cast<int>(Holes.size()));
    edge.StartX = last.X;
    edge.StartY = last.Y;
    edge.StartDiameter = last.Diameter;
    edge.EndX = last.X;
    edge.EndY = 0.0;
    edge.PathStartX = last.X;
    edge.PathStartY = last.Y - last.Diameter / 2.0;
    edge.PathEndX = last.X;
    edge.PathEndY = 0.0;
    Segments.push_back(edge);

    for (RuptureSegmentStruct& s : Segments) {
        s.CentreDistanceV = s.EndX - s.StartX;
        s.CentreDistanceT = s.EndY - s.StartY;
        const double length = std::sqrt(s.CentreDistanceV * s.CentreDistanceV + s.CentreDistanceT * s.CentreDistanceT);
        // A piece between two points at one centre has no direction and no
        // net length: it adds nothing. Overlapping holes leave no net length
        // either, rather than a negative one that would count as material.
        const double net = std::max(length - s.StartDiameter / 2.0 - s.EndDiameter / 2.0, 0.0);
        if (length > 0.0) {
            // Similar triangles: the net length keeps the centre line's direction. From (0, 3) to
            // (4, 0) with 1 in taken off, length 5 and net 4 give V 3.2 and T 2.4; fabs drops the
            // minus sign of a piece running towards Y = 0.
            s.EdgeDistanceV = std::fabs(s.CentreDistanceV * net / length);
            s.EdgeDistanceT = std::fabs(s.CentreDistanceT * net / length);
        }
        s.AreaV = s.EdgeDistanceV * Thickness;
        s.AreaT = s.EdgeDistanceT * Thickness;
        s.ForceV = 0.6 * Fu * s.AreaV;
        s.ForceT = Fy * s.AreaT;
        s.Resultant = std::sqrt(s.ForceT * s.ForceT + s.ForceV * s.ForceV);
        Capacity += s.Resultant;
    }
    Calculated = 1;
}
