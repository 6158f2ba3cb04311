/*
 * Converts seconds to a timer interval multiplied by the test time scale; zero, negative and NaN
 * give 0, and tiny positive values round up to 1 ms.
 */
#include "Network/Transport/ZTProtocolTimeout.h"

#include "Foundation/ZTAppSettings.h"

#include <algorithm>
#include <cmath>

namespace ZTProtocolTimeout {

std::chrono::milliseconds scaled(double seconds)
{
    if (!(seconds > 0))
        return std::chrono::milliseconds(0);
    const double ms = seconds * 1000.0 * ZTAppSettings::protocolTimeScale();
    return std::chrono::milliseconds(std::max<long long>(1, std::llround(ms)));
}

} // namespace ZTProtocolTimeout
