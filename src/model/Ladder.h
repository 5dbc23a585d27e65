#pragma once
// CLadder: one LADDER record, a ladder between two joints whose weight the dead
// loads include. Unit weight in pounds per foot, orientation in degrees.

#include <cstdint>
#include <string>

class CLadder {
public:
    std::string SourceLine;
    std::uint16_t Jnt1 = 0;
    std::uint16_t Jnt2 = 0;
    double UnitWeight = 25.0;
    double Orientation = 0.0;
};
