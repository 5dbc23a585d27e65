#pragma once
// A load on one joint for one load case: forces in kips, moments in kip-inches,
// and which force components a limit analysis increments. Owned by its body or
// configuration.

#include <cstdint>
#include <string>

class CJointLoad {
public:
    std::string SourceLine;
    // Load-case label; "ALL" (any case) is expanded by the body's adder.
    std::string JointLoad;
    std::uint16_t Joint = 0;
    double FX = 0.0;
    double FY = 0.0;
    double FZ = 0.0;
    double MX = 0.0;
    double MY = 0.0;
    double MZ = 0.0;
    // X, Y, Z.
    std::int32_t Inc[3] = {0, 0, 0};
};
