// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's pause: the window's thread waits without handling a single event.
#pragma once

#include <chrono>
#include <functional>

namespace ravemo {

// The clock the pause reads, and the nap between two readings.
class WaitClock {
  public:
    using Duration = std::chrono::steady_clock::duration;
    virtual ~WaitClock() = default;
    virtual Duration Now() = 0;
    virtual void Nap(Duration d) = 0;
};

// The monotonic clock of the system: a pause across midnight or a change of the wall clock
// still lasts as long as asked.
class SteadyWaitClock final : public WaitClock {
  public:
    Duration Now() override;
    void Nap(Duration d) override;
};

// Returns once more than `wait` has passed since the first reading of the clock, or earlier when
// `stop` says so (the program is asked to end). Between readings it naps a millisecond: the
// thread still handles nothing, but a pause does not keep a processor core busy.
void BusyWait(std::chrono::milliseconds wait, WaitClock& clock, const std::function<bool()>& stop = {});

}  // namespace ravemo
