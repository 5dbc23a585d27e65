#pragma once
// Feet-and-inches text, report columns, small vector geometry and the random
// number sources of the capacity variation analysis.

#include <cstdint>
#include <string>

struct dblPoint3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

std::string FormatFeetInches(double feet);
std::string ResolveUnitText(const std::string& text);
std::string FormatColumnInt(int width, const std::string& format, long value);
std::string FormatColumnReal(int width, const std::string& format, double value);
std::string FormatColumnText(int width, const std::string& format, const std::string& value);
// An integer through a format that the caller supplies as data ("%d;", "%ld",
// "%5d"): conversions without a length modifier are read as long, so "%d" and
// "%ld" both print the value whole.
std::string FormatInteger(const std::string& format, long value);

double VectorLength(double x, double y, double z);
double GetDistance(double x1, double y1, double z1, double x2, double y2, double z2);
double DotProduct(double ax, double ay, double az, double bx, double by, double bz);
dblPoint3D& CrossProduct(dblPoint3D& result, const dblPoint3D& a, const dblPoint3D& b);
double GetCosAngle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3);
double GetSinAngle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
                   int sineOnly);

// Sine of the angle of direction c with the plane of directions a and b (unit
// direction cosines); the largest double when any two are parallel within about
// one degree. CMember::GetOutOfPlaneSine calls this on its direction cosines.
double GetOutOfPlaneSine(const dblPoint3D& a, const dblPoint3D& b, const dblPoint3D& c);

// 1..65000 from the program's own 15-bit generator (seeded by SeedRandomSeed).
int GetRandomSeed();
void SeedRandomSeed(unsigned int seed);
// The shuffle table and last output word of one uniform sequence. Each user
// (a capacity variation analysis) owns its own, so sequences never share state.
struct RandomUniformState {
    std::int32_t Shuffle[32] = {};
    std::int32_t LastOutput = 0;
};
// Park-Miller minimal standard with a 32-entry Bays-Durham shuffle; a seed word
// of 0 or less (or a state never used) restarts the sequence.
double GetRandomUniform(std::int32_t& seed, RandomUniformState& state);
