#pragma once
// CSupport: one SUPPORT record. Tx, Ty, Tz are displacements (inches) or spring
// stiffnesses (kips per inch), Rx, Ry, Rz rotations (radians) or stiffnesses
// (kip-inches per radian), by Type; kMissingValue when not given. Plain values.

#include "model/Common.h"

#include <cstdint>
#include <string>

class CSupport {
public:
    enum : std::uint16_t { kNone = 0, kPin = 1, kFixed = 2, kSpring = 3, kSpecDef = 4 };

    std::string SourceLine;
    std::uint16_t Support = 0;
    std::uint16_t Type = kNone;
    double Tx = kMissingValue;
    double Ty = kMissingValue;
    double Tz = kMissingValue;
    double Rx = kMissingValue;
    double Ry = kMissingValue;
    double Rz = kMissingValue;
};
