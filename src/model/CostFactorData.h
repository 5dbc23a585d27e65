#pragma once
// The section cost factors of member optimisation, read from the "Design" section
// of the user's settings when the record is made. A plain value: each tool that
// needs it (member optimisation, the plot) makes its own.

#include <cstdint>

class CSectionV9;

class CostFactorData {
public:
    CostFactorData();

    std::int32_t Flag = 0;
    double SizeFactor8 = 1.0;
    double SizeFactor6 = 1.0;
    double SizeFactor5 = 1.0;
    double SizeFactor4 = 1.0;
    double AvailabilityFactor = 1.0;
    double StitchFactor = 1.0;
    double WeldedAngleFactor = 1.0;

    // Reads the seven factors; a stored value of 0 or less, or no number, gives
    // the factor's default.
    void Load();
    // Writes the seven factors back to the settings, in the form Load reads.
    void Save() const;
    // The cost factor of a section by its leg width and shape type; 0 for none.
    double GetFactor(const CSectionV9* section) const;
};
