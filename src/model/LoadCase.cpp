/*
 * Fills a load case's wind profile values, either from a named profile or from constants chosen by
 * wind type, and sets ProfileGiven to match.
 */
#include "model/LoadCase.h"

#include "model/WindProfile.h"

void CLoadCase::ApplyWindProfile(const CWindProfile* profile)
{
    if (profile == nullptr) return;
    for (int i = 0; i < KzCount; ++i) Kz[i] = profile->Kz[i];
    ProfileGiven = 1;
}

void CLoadCase::ApplyDefaultWindProfile()
{
    // A nonzero C1 means a profile is already in place, so a named profile has to be applied
    // before this call to take precedence.
    if (Kz[KzC1] != 0.0) return;
    double zg = 0.0;
    double alpha = 0.0;
    double zmin = 0.0;
    switch (Type) {
    case WindTypeNesc250C: zg = 900.0; alpha = 9.5; zmin = 15.0; break;
    case WindTypeAsce74ExpB: zg = 1200.0; alpha = 7.0; zmin = 33.0; break;
    case WindTypeAsce74ExpC: zg = 900.0; alpha = 9.5; zmin = 33.0; break;
    case WindTypeAsce74ExpD: zg = 700.0; alpha = 11.5; zmin = 33.0; break;
    default:
        // The other methods carry their height factors themselves.
        ProfileGiven = 0;
        return;
    }
    Kz[KzC1] = 2.01;
    Kz[KzZg] = zg;
    Kz[KzC2] = 2.0;
    Kz[KzAlpha] = alpha;
    Kz[KzZMin] = zmin;
    ProfileGiven = 1;
}
