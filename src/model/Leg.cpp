#include "model/Leg.h"

CLeg::CLeg()
{
    // The optimisation record starts at zero; a leg allows full stress and a
    // quarter-inch diagonal unless its sub-lines say otherwise.
    Optimization.MaxStress = 1.0;
    Optimization.DiagonalMinTh = 0.25;
}
