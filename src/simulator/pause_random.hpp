// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's random generator: for a given seed, the same values in every run and build.
#pragma once

#include <cstdint>

namespace ravemo {

// The seed of every run, so that every run pauses alike.
inline constexpr double kPauseSeed = 9.12;

// SplitMix64 over a state taken from the bits of the seed; our own, so that no library version
// can change the sequence.
class PauseRandom {
  public:
    explicit PauseRandom(double seed = kPauseSeed);
    // The next value, uniform in [0, 1).
    double Next();

  private:
    std::uint64_t m_state;
};

}  // namespace ravemo
