// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/pause_random.hpp"

#include <bit>

namespace ravemo {

PauseRandom::PauseRandom(double seed) : m_state(std::bit_cast<std::uint64_t>(seed)) {}

double PauseRandom::Next() {
    m_state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits fill a double's mantissa exactly, so the value never reaches 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace ravemo
