#include "model/FeetInches.h"

#include "model/NumberText.h"

#include <cmath>

namespace {

// Half of 1/32 inch in feet: adding it before truncating rounds to the nearest
// thirty-second, halves up.
constexpr double kHalfThirtySecondFoot = 0.0013020833333333333;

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
