#pragma once
// One INSULATOR block: an I-string or V-string insulator with its height in feet,
// its sub-conductors and its grading rings or yokes, used by the conductor
// clearance tools. The insulator owns its entries. Owned by the model; built on
// the user-interface thread.

#include <cstdint>
#include <string>
#include <vector>

// Diameter, dy, dz of one sub-conductor.
struct InsulatorSubConductorData {
    double Values[3] = {0.0, 0.0, 0.0};
};

// From dx, dy, dz and to dx, dy, dz of one grading ring or yoke.
struct InsulatorGradingRingData {
    double Values[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};

class CInsulator {
public:
    std::string Insulator;
    // I-string when set, V-string when 0.
    std::int32_t IsIString = 1;
    // Degrees, as written.
    std::string VStringAngle;
    std::string HeightText;
    double Height = 0.0;
    std::string Comment;
    std::vector<InsulatorSubConductorData> SubConductors;
    std::vector<InsulatorGradingRingData> GradingRings;

    // Reads one sub-line of the insulator's block; the line kind (66 to 72)
    // decides the setting, a code outside them does nothing. The model is not
    // consulted; the parameter keeps the form of the leg's reader.
    template <class Model>
    void ParseSubLine(const std::string& line, int lineKind, Model* /*model*/)
    {
        ParseSubLine(line, lineKind);
    }
    void ParseSubLine(const std::string& line, int lineKind);
};
