// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.hpp"

#include <ctime>

namespace quentaro {

namespace {

double SecondsOf(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace

OleDate SystemClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    const OleDate whole = FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, local.tm_sec);
    return whole + (static_cast<double>(ts.tv_nsec) / 1e9) / kSecondsPerDay;
}

// CLOCK_BOOTTIME rather than CLOCK_MONOTONIC: a link that stays up while the machine is suspended
// is still charged for, so the sleep belongs to the session's length.
double SystemClock::monotonicSeconds() const {
    return SecondsOf(CLOCK_BOOTTIME);
}

double SystemClock::realSeconds() const {
    return SecondsOf(CLOCK_REALTIME);
}

}  // namespace quentaro
