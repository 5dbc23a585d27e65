#pragma once
// The model options that are codes, with the values the model file's option
// lines give them (the GENERAL INFO line's STRESS, the ANALYSIS line's type).

#include <cstdint>

// ANALYSIS: a truss has three degrees of freedom per joint, a frame six.
enum class AnalysisType : std::uint16_t {
    Truss = 0,
    Frame = 1,
};

// STRESS: the method of the member capacities. Codes 3 and 4 (never read from
// a file) belong to the ASCE 10 family where braced lengths ask for it.
enum class StressMethodCode : std::uint16_t {
    QVR1 = 0,
    ASCE10 = 2,
};

inline bool IsAsce10Family(StressMethodCode method)
{
    const int code = static_cast<int>(method);
    return code >= 2 && code <= 4;
}
