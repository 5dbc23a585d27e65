#include "model/NumberFormat.h"

#include "model/Common.h"
#include "model/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {

// Half of 1/32 inch in feet: adding it before truncating rounds to the nearest
// thirty-second, halves up.
constexpr double kHalfThirtySecondFoot = 0.0013020833333333333;
// The cosine of one degree: directions closer than this are taken as parallel.
constexpr double kParallelCosine = 0.9998477;

std::string PadLeft(std::string text, int width)
{
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

constexpr int kShuffleSize = 32;

void ParkMillerStep(std::int32_t& s)
{
    const std::int32_t k = s / 127773;
    s = 16807 * (s - k * 127773) - 2836 * k;
    if (s < 0) s += 2147483647;
}

// The seed generator keeps its own state so it yields 15 bits whatever rand()
// of the C library returns; the constants are the portable rand() of the C
// standard's example.
std::mutex g_seedMutex;
std::uint32_t g_seedState = 1;

int NextFifteenBits()
{
    std::lock_guard lock(g_seedMutex);
    g_seedState = g_seedState * 1103515245u + 12345u;
    return static_cast<int>((g_seedState / 65536u) % 32768u);
}

} // namespace

std::string FormatFeetInches(double feet)
{
    if (feet == 0.0) return "0'-0\"";
    if (!std::isfinite(feet)) return "INF";
    const double b = std::fabs(feet) + kHalfThirtySecondFoot;
    const double f = std::floor(b);
    const double inches = (b - f) * 12.0;
    const double w = std::floor(inches);
    long n = static_cast<long>(std::floor((inches - w) * 32.0));
    long d = 32;
    if (n != 0)
        while (n % 2 == 0) {
            n /= 2;
            d /= 2;
        }
    // Lengths beyond the range of a long are not tower dimensions; print them
    // through %.0f so nothing overflows.
    const double shownFeet = (feet < 0 ? -f : f) + 0.0; // + 0.0 turns -0 into 0
    const std::string feetText = Format("%.0f", shownFeet);
    if (n != 0) return Format("%s'-%ld %ld/%ld\"", feetText.c_str(), static_cast<long>(w), n, d);
    return Format("%s'-%ld\"", feetText.c_str(), static_cast<long>(w));
}

std::string ResolveUnitText(const std::string& text)
{
    const std::string::size_type open = text.find('<');
    const std::string::size_type bar = text.find('|');
    const std::string::size_type close = text.find('>');
    if (open == std::string::npos || bar == std::string::npos || close == std::string::npos) return text;
    if (!(open < bar && bar < close)) return text;
    return text.substr(0, open) + text.substr(open + 1, bar - open - 1) + text.substr(close + 1);
}

std::string FormatInteger(const std::string& format, long value)
{
    std::string fixed;
    fixed.reserve(format.size() + 2);
    for (std::size_t i = 0; i < format.size(); ++i) {
        fixed += format[i];
        if (format[i] != '%') continue;
        std::size_t j = i + 1;
        if (j < format.size() && format[j] == '%') {
            fixed += '%';
            i = j;
            continue;
        }
        while (j < format.size() && std::string_view("-+ #0123456789.*").find(format[j]) != std::string_view::npos) ++j;
        fixed.append(format, i + 1, j - i - 1);
        if (j < format.size() && std::string_view("diouxX").find(format[j]) != std::string_view::npos) fixed += 'l';
        i = j - 1;
    }
    return FormatLong(fixed, value);
}

std::string FormatColumnInt(int width, const std::string& format, long value)
{
    return PadLeft(FormatInteger(format, value), width);
}

std::string FormatColumnReal(int width, const std::string& format, double value)
{
    std::string text = FormatDouble(format, value);
    if (text == "-0.000") text = "0.000";
    text = PadLeft(std::move(text), width);
    // Decimals are cut, never rounded, so a column never shows a digit that the
    // value does not have; integer parts and exponent forms stay whole.
    while (width >= 0 && text.size() > static_cast<std::size_t>(width) && text.find('.') != std::string::npos &&
           text.find('e') == std::string::npos)
        text.pop_back();
    return text;
}

std::string FormatColumnText(int width, const std::string& format, const std::string& value)
{
    return PadLeft(FormatText(format, value), width);
}

double VectorLength(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

double GetDistance(double x1, double y1, double z1, double x2, double y2, double z2)
{
    return VectorLength(x2 - x1, y2 - y1, z2 - z1);
}

double DotProduct(double ax, double ay, double az, double bx, double by, double bz)
{
    return ax * bx + ay * by + az * bz;
}

dblPoint3D& CrossProduct(dblPoint3D& result, const dblPoint3D& a, const dblPoint3D& b)
{
    // Computed into a copy first: the result may be one of the arguments.
    const dblPoint3D r{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    result = r;
    return result;
}

double GetCosAngle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3)
{
    const double m = GetDistance(x1, y1, z1, x2, y2, z2);
    if (m == 0.0) return 0.0;
    const double o = GetDistance(x1, y1, z1, x3, y3, z3);
    if (o == 0.0) return 0.0;
    return DotProduct(x2 - x1, y2 - y1, z2 - z1, x3 - x1, y3 - y1, z3 - z1) / m / o;
}

double GetSinAngle(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
                   int sineOnly)
{
    const double c = GetCosAngle(x1, y1, z1, x2, y2, z2, x3, y3, z3);
    // Rounding can push |c| a hair above 1 for collinear points; the sine is then 0, not NaN.
    const double s = std::sqrt(std::max(0.0, 1.0 - c * c));
    if (sineOnly) return s;
    return s * GetDistance(x1, y1, z1, x2, y2, z2);
}

double GetOutOfPlaneSine(const dblPoint3D& a, const dblPoint3D& b, const dblPoint3D& c)
{
    if (std::fabs(DotProduct(a.x, a.y, a.z, b.x, b.y, b.z)) > kParallelCosine) return kMissingValue;
    if (std::fabs(DotProduct(c.x, c.y, c.z, b.x, b.y, b.z)) > kParallelCosine) return kMissingValue;
    dblPoint3D n;
    CrossProduct(n, a, b);
    if (std::fabs(DotProduct(c.x, c.y, c.z, a.x, a.y, a.z)) > kParallelCosine) return kMissingValue;
    const double length = VectorLength(n.x, n.y, n.z);
    if (length == 0.0) return kMissingValue;
    return DotProduct(c.x, c.y, c.z, n.x, n.y, n.z) / length;
}

int GetRandomSeed()
{
    const int r = NextFifteenBits();
    return static_cast<int>(r / 32767.0 * 64999 + 1);
}

void SeedRandomSeed(unsigned int seed)
{
    std::lock_guard lock(g_seedMutex);
    g_seedState = seed;
}

double GetRandomUniform(std::int32_t& seed, RandomUniformState& state)
{
    if (seed <= 0 || state.LastOutput == 0) {
        // Widened so that the most negative seed cannot overflow; the modulus
        // itself would stall the generator at 0, so it starts at 1 instead.
        std::int64_t start = -static_cast<std::int64_t>(seed);
        if (start < 1 || start >= 2147483647) start = 1;
        seed = static_cast<std::int32_t>(start);
        for (int j = kShuffleSize + 7; j >= 0; --j) {
            ParkMillerStep(seed);
            if (j < kShuffleSize) state.Shuffle[j] = seed;
        }
        state.LastOutput = state.Shuffle[0];
    }
    ParkMillerStep(seed);
    const int j = state.LastOutput / 67108864;
    state.LastOutput = state.Shuffle[j];
    state.Shuffle[j] = seed;
    const double result = state.LastOutput * (1.0 / 2147483647);
    constexpr double kLargest = 1.0 - 1.2e-7;
    return result > kLargest ? kLargest : result;
}
