#pragma once
// One bolt definition of the model (a BOLT option line), named by member groups
// and legs. Diameter, spacing and distances in inches, Fu in ksi. Owned by the
// model; built on the user-interface thread.

#include <cstdint>
#include <string>

class CBolt {
public:
    std::string SourceLine;
    std::string Bolt;
    double Diameter = 0.0;
    double Fu = 0.0;
    // The threads are excluded from the shear plane.
    std::uint8_t ThreadsExcluded = 0;
    double Spacing = 0.0;
    double EdgeDistance = 0.0;
    double EndDistance = 0.0;
    // Exactly one is set; automatic lets the material thickness decide.
    std::uint8_t Drilled = 0;
    std::uint8_t Punched = 0;
    std::uint8_t AutoHoles = 1;
    // The model's default bolt.
    std::uint8_t IsDefault = 0;
};
