#pragma once
// CWireAttachment: one WIRE ATTACHMENT record, the joints where a conductor or
// ground wire hangs. Angle in degrees, H in feet. Owned by its body or
// configuration; plain values, no owned data.

#include <cstdint>
#include <string>

class CWireAttachment {
public:
    std::string SourceLine;
    std::uint16_t BodyNumber = 0;
    std::string WireAttachment;
    // S1, S2, SV, D1, D2 or D4, kept as the line spells it.
    std::string Type;
    std::uint16_t Jnt1 = 0;
    std::uint16_t Jnt2 = 0;
    std::uint16_t Jnt3 = 0;
    std::uint16_t Jnt4 = 0;
    double Angle = 0.0;
    double H = 0.0;
};
