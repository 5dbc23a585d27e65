#include "footing/FootingText.h"

#include "model/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>

std::string FormatFootingLine(const char* format, std::va_list args)
{
    std::string line = FormatV(format, args);
    // glibc prints a NaN with its sign bit set as "-nan"; the sign means nothing.
    for (std::string::size_type at = line.find("-nan"); at != std::string::npos; at = line.find("-nan", at))
        line.erase(at, 1);
    return line;
}

std::string FormatFootingText(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string line = FormatFootingLine(format, args);
    va_end(args);
    return line;
}

bool RatioPasses(double ratio, double limit) { return ratio >= 0.0 && ratio <= limit; }

double LargerRatio(double a, double b)
{
    if (std::isnan(a)) return a;
    if (std::isnan(b)) return b;
    return a < b ? b : a;
}

double DevelopedShearPlateWidth(double plateWidth, double stubLeg)
{
    const double r = (plateWidth - stubLeg) / 2.0;
    const double wrapped = stubLeg + r + std::sqrt(2.0) * r;
    // Below the leg's width the wrapped figure falls under the plate's own, and
    // for a narrow enough plate under 0.
    return std::max({0.0, plateWidth, wrapped});
}

std::string FormatThousands(long long value)
{
    if (value < 0) {
        // The magnitude of the most negative value does not fit; it never occurs as a count.
        const unsigned long long magnitude = 0ull - static_cast<unsigned long long>(value);
        if (magnitude > static_cast<unsigned long long>(LLONG_MAX)) return Format("%lld", value);
        return "-" + FormatThousands(static_cast<long long>(magnitude));
    }
    if (value < 1000) return Format("%lld", value);
    return FormatThousands(value / 1000) + Format(",%03lld", value % 1000);
}
