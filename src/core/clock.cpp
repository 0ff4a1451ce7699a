#include "core/clock.hpp"

#include <ctime>

namespace quentaro {

OleDate SystemClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    const OleDate whole = FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, local.tm_sec);
    return whole + (static_cast<double>(ts.tv_nsec) / 1e9) / kSecondsPerDay;
}

}  // namespace quentaro
