#pragma once
// A named wind profile of the model (one WIND PROFILE option line): the power-law
// coefficients that load cases naming it copy. Heights in feet. Owned by the
// model; built on the user-interface thread.

#include "model/LoadCase.h"

#include <string>

class CWindProfile {
public:
    std::string SourceLine;
    std::string WindProfile;
    // C1, Zg, C2, Alpha, ZMin, BaseElev (indexes WindProfileValue).
    double Kz[KzCount] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};
