#pragma once
// CPlate: one PLATE record, three to eight joints that a plate connects (0 in a
// slot means no joint). Owned by its body or configuration; plain values.

#include <cstdint>
#include <string>

class CPlate {
public:
    std::string SourceLine;
    std::uint16_t BodyNumber = 0;
    std::uint16_t Plate[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    // True when one of the eight slots holds the label (0 matches an empty slot).
    bool HasJoint(std::uint16_t label) const
    {
        for (std::uint16_t j : Plate)
            if (j == label) return true;
        return false;
    }
};
