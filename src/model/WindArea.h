#pragma once
// An area in square feet that catches wind at one joint of a configuration.
// Lives only until the next rebuild: the store does not keep WIND AREA lines.
// Owned by its configuration.

#include <cstdint>
#include <string>

class CWindArea {
public:
    std::string SourceLine;
    // Joint label; also the index into the configuration's wind-area index.
    std::uint16_t WindArea = 0;
    // 0 when the TL value is "T", 1 otherwise.
    std::int32_t TL = 0;
    // 1 when the SYM value is "T" or absent.
    std::int32_t SYM = 1;
    double Area = 0.0;
};
