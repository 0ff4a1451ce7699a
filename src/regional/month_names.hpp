// SPDX-License-Identifier: GPL-3.0-or-later
// The German month names, shared by the date formats, the year values' keys and the companion.
#pragma once

#include <array>
#include <string_view>

namespace quentaro {

inline constexpr std::array<std::string_view, 12> kMonthShortNames = {
    "Jan", "Feb", "M\u00E4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
inline constexpr std::array<std::string_view, 12> kMonthLongNames = {
    "Januar", "Februar", "M\u00E4rz", "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Month 1..12; numbers outside are taken round the year (13 is January, 0 is December).
inline constexpr size_t MonthIndex(int month) {
    return static_cast<size_t>(((month - 1) % 12 + 12) % 12);
}

inline constexpr std::string_view MonthShortName(int month) {
    return kMonthShortNames[MonthIndex(month)];
}

inline constexpr std::string_view MonthLongName(int month) {
    return kMonthLongNames[MonthIndex(month)];
}

}  // namespace quentaro
