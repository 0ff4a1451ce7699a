// SPDX-License-Identifier: GPL-3.0-or-later
// A clock that stands still until the test moves it.
#pragma once

#include <cmath>

#include "core/clock.hpp"
#include "core/local_timeline.hpp"

namespace quentaro::test {

class FakeClock final : public Clock {
  public:
    explicit FakeClock(OleDate start = FromCivil(1996, 7, 24, 10, 0, 0))
        : m_now(start), m_real(RealOf(start)) {}
    OleDate now() const override { return m_now; }
    double monotonicSeconds() const override { return m_monotonic; }
    double realSeconds() const override { return m_real; }
    // Puts the wall clock to t (its first occurrence in the local zone); the monotonic clock
    // moves on by the same amount, as if the time had passed.
    void set(OleDate t) {
        m_monotonic += (t - m_now) * kSecondsPerDay;
        m_now = t;
        m_real = RealOf(t);
    }
    // Time passes; the wall clock counts on by the seconds whatever the zone's rules.
    void advanceSeconds(double s) {
        m_now += s / kSecondsPerDay;
        m_real += s;
        m_monotonic += s;
    }
    // Time passes; the wall clock shows the local time of the new moment in the zone of the
    // process, so it goes back or forward at a change of the offset from UTC.
    void advanceRealSeconds(double s) {
        m_real += s;
        m_monotonic += s;
        m_now = LocalTimeOf(m_real);
    }
    // The wall clock is set by hand or by a time service: no time passes.
    void stepWallSeconds(double s) {
        m_now += s / kSecondsPerDay;
        m_real += s;
    }

  private:
    static double RealOf(OleDate t) {
        const auto civil = ToCivil(t);
        if (!civil) {
            return 0;
        }
        const double fraction = (t - FromCivil(*civil)) * kSecondsPerDay;
        return static_cast<double>(RealMomentOf(*civil).realSecond) + fraction;
    }

    OleDate m_now;
    double m_real;
    double m_monotonic = 1000.0;
};

}  // namespace quentaro::test
