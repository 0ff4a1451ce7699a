// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed colours of the program's windows.
#pragma once

#include <cstdint>

namespace quentaro {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

namespace colors {
inline constexpr Rgb kGray{128, 128, 128};  // idle
inline constexpr Rgb kRed{255, 0, 0};       // running, late, over budget
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kCyan{0, 255, 255};  // automatic modes, bars
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kLightGreen{128, 255, 128};
inline constexpr Rgb kLightGray{192, 192, 192};  // backgrounds
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kBlack{0, 0, 0};
}  // namespace colors

}  // namespace quentaro
