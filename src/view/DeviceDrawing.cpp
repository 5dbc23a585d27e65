#include "view/DeviceDrawing.h"

#include <cmath>

namespace {
// Far beyond any page or screen, small enough that a handful of such values
// added together stays inside an int.
constexpr double kDeviceLimit = 100000000.0;
} // namespace

bool ToDeviceUnits(double value, int& out)
{
    if (!std::isfinite(value) || std::fabs(value) > kDeviceLimit) return false;
    out = static_cast<int>(std::trunc(value));
    return true;
}
