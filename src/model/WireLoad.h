#pragma once
// Forces in kips on a wire attachment, named by its label, for one load case.
// Owned by its body or configuration.

#include <string>

class CWireLoad {
public:
    std::string SourceLine;
    std::string WireLoad;
    std::string Attach;
    double FX = 0.0;
    double FY = 0.0;
    double FZ = 0.0;
};
