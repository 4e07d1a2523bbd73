/*
 * Reads std::chrono::steady_clock as fractional seconds counted from that clock's own unspecified
 * epoch.
 */
#include "platform/posix/SteadyClock.h"

#include <chrono>

namespace kuzo {

double SteadyClock::uptime() {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace kuzo
