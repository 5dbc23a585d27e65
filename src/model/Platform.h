#pragma once
// CPlatform: one PLATFORM record, a platform spanned by two corner joints. Unit
// weight in pounds per square foot; Railing 1 includes the railing.

#include <cstdint>
#include <string>

class CPlatform {
public:
    std::string SourceLine;
    std::uint16_t Jnt1 = 0;
    std::uint16_t Jnt2 = 0;
    double UnitWeight = 125.0;
    int Railing = 1;
};
