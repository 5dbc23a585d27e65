#pragma once
// The rupture capacity of a bolted connection in an angle leg or a plate. The
// holes, in entry order, define the fracture path from the member's end
// (X = 0) through each hole to the free edge (Y = 0); every straight piece
// between hole edges splits into a shear component along the force (V, on
// 0.6 Fu) and a tension component across it (T, on Fy), and the capacity is
// the sum of the pieces' resultants. Inches, ksi, kips. The rupture tool owns
// one object and rebuilds it at every recalculation; it owns its holes and
// segments. User-interface thread only.

#include <string>
#include <vector>

struct RuptureHoleStruct {
    std::string XText;
    double X = 0.0;
    std::string YText;
    double Y = 0.0;
    std::string DiameterText;
    // As entered, plus 1/16 in when hole damage was included as it was added.
    double Diameter = 0.0;
};

struct RuptureSegmentStruct {
    std::string Label;
    double StartX = 0.0, StartY = 0.0, StartDiameter = 0.0;
    double EndX = 0.0, EndY = 0.0, EndDiameter = 0.0;
    // Where the net path leaves the start hole's edge and reaches the end
    // hole's edge (for the sketch).
    double PathStartX = 0.0, PathStartY = 0.0;
    double PathEndX = 0.0, PathEndY = 0.0;
    double CentreDistanceV = 0.0, CentreDistanceT = 0.0;
    double EdgeDistanceV = 0.0, EdgeDistanceT = 0.0;
    double AreaT = 0.0, AreaV = 0.0;
    double ForceT = 0.0, ForceV = 0.0;
    double Resultant = 0.0;
};

inline constexpr double kHoleDamageAllowance = 0.0625;

class RuptureCalcs {
public:
    RuptureCalcs() { Reset(); }

    // Frees every hole and segment; hole damage on, every number 0.
    void Reset();
    // Texts read as their leading numbers (0 when they have none); nothing is
    // validated.
    void AddHole(const std::string& xText, const std::string& yText, const std::string& diameterText);
    // Rebuilds the segments and the capacity from the holes.
    void Calculate();

    int Calculated = 0;
    int HoleDamage = 1;
    double Thickness = 0.0;
    double Fy = 0.0;
    double Fu = 0.0;
    std::vector<RuptureHoleStruct> Holes;
    std::vector<RuptureSegmentStruct> Segments;
    double Capacity = 0.0;
};
