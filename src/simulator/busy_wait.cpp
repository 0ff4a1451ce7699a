// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/busy_wait.hpp"

#include <thread>

namespace ravemo {

// BusyWait polls whatever clock it is handed, and SteadyWaitClock backs that interface with the
// standard library.
WaitClock::Duration SteadyWaitClock::Now() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

void SteadyWaitClock::Nap(Duration d) {
    std::this_thread::sleep_for(d);
}

void BusyWait(std::chrono::milliseconds wait, WaitClock& clock, const std::function<bool()>& stop) {
    const WaitClock::Duration start = clock.Now();
    while (clock.Now() - start <= wait) {
        // Asked before each nap, so a stop request cuts the pause short after about a millisecond.
        if (stop && stop()) {
            return;
        }
        clock.Nap(std::chrono::milliseconds(1));
    }
}

}  // namespace ravemo
