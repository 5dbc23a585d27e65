#pragma once
// The load of a V-shaped insulator string hung from two joints, for one load
// case. Angle in degrees, height in feet, loads in kips. The result fields are
// written by the V-string solver each time a configuration's loads are computed;
// copies into configurations start without them. Owned by its body or
// configuration.

#include <cstdint>
#include <string>

class CVStringLoad {
public:
    std::string SourceLine;
    std::string VStringLoad;
    std::uint16_t Jnt1 = 0;
    std::uint16_t Jnt2 = 0;
    double Angle = 0.0;
    double H = 0.0;
    double PX = 0.0;
    double PY = 0.0;
    double PZ = 0.0;
    // Solver results: 0 = resolved.
    std::uint16_t Status = 0;
    double AngleRadians = 0.0;
    // Forces on Jnt1 (X, Y, Z) then on Jnt2 (X, Y, Z), kips.
    double JointForces[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    // X, Y, Z.
    std::int32_t Inc[3] = {0, 0, 0};
};
