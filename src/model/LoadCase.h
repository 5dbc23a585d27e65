#pragma once
// One load case of the model: a wind from a direction with a velocity, computed
// by one of the wind methods, and the factors on the configuration's dead load.
// Angles in degrees, velocity in mph, profile heights in feet. A factor that the
// line did not give holds kMissingValue. The model owns its load cases; they are
// built on the user-interface thread and only read by the workers.

#include "model/Common.h"

#include <cstdint>
#include <string>

class CWindProfile;

// The wind methods, numbered as the model file and the load calculations know them.
enum WindType : std::int32_t {
    WindTypeNone = 0,
    WindTypeQVR = 1,
    WindTypeNesc250B = 2,
    WindTypeNesc250C = 3,
    WindTypeNesc250D = 4,
    WindTypeAsce74ExpB = 5,
    WindTypeAsce74ExpC = 6,
    WindTypeAsce74ExpD = 7,
};

// Index of each wind-profile value in CLoadCase::Kz and CWindProfile::Kz.
enum WindProfileValue { KzC1 = 0, KzZg = 1, KzC2 = 2, KzAlpha = 3, KzZMin = 4, KzBaseElev = 5, KzCount = 6 };

class CLoadCase {
public:
    std::string SourceLine;
    std::string LoadCase;
    double Angle = 0.0;
    double Vel = 0.0;
    // Set when the six profile values below are in force.
    std::int32_t ProfileGiven = 0;
    // C1, Zg, C2, Alpha, ZMin, BaseElev.
    double Kz[KzCount] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    std::int32_t Type = WindTypeNone;
    std::string Profile;
    double DLF = kMissingValue;
    double DLFX = kMissingValue;
    double DLFY = kMissingValue;
    double DLFZ = kMissingValue;
    std::int32_t OutputSelected = 1;

    // Copies a named profile's six values and marks them given; a null profile
    // (no profile of that name was read) changes nothing.
    void ApplyWindProfile(const CWindProfile* profile);

    // The wind type's built-in profile, for a load case whose C1 is still 0.
    // The base elevation is never touched.
    void ApplyDefaultWindProfile();
};
