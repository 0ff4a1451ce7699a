// SPDX-License-Identifier: GPL-3.0-or-later
// The injectable clock: every timing rule takes "now" from here.
#pragma once

#include "core/ole_date.hpp"

namespace quentaro {

class Clock {
  public:
    virtual ~Clock() = default;
    // The current local wall-clock time, with the fraction of the second.
    virtual OleDate now() const = 0;
    // Seconds on a clock that only runs forward, also while the machine sleeps, and that no step
    // of the wall clock moves: lengths of sessions are measured on it.
    virtual double monotonicSeconds() const = 0;
    // Seconds since 1970-01-01 00:00 UTC: the moment on the real timeline, which the local time
    // zone turns into the wall-clock time of each moment.
    virtual double realSeconds() const = 0;
};

// The system's local time.
class SystemClock final : public Clock {
  public:
    OleDate now() const override;
    double monotonicSeconds() const override;
    double realSeconds() const override;
};

}  // namespace quentaro
