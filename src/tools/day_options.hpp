// SPDX-License-Identifier: GPL-3.0-or-later
// The day options "Tage" of the tariff display and the download estimator, by the day rule.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/day_type.hpp"
#include "core/translate.hpp"

namespace quentaro {

inline constexpr int kDayOptionCount = 4;

// How the four option buttons look for a day rule (DayTypeCount 0..4).
struct DayOptionsLook {
    bool frameEnabled = true;
    std::array<std::string, kDayOptionCount> captions{Tr("DayOptions", "Werktag"), Tr("DayOptions", "Sa/So"),
                                                      Tr("DayOptions", "Feiertag"), Tr("DayOptions", "Spezial")};
    std::array<bool, kDayOptionCount> visible{true, true, false, false};
    bool operator==(const DayOptionsLook&) const = default;
};

DayOptionsLook DayOptionsFor(int16_t dayTypeCount);

// The option preselected for the day type of the day: by its absolute value, 0 option 0,
// 1 option 1, 2 option 3, 3 option 2; any other value selects nothing.
std::optional<int> PreselectedDayOption(int16_t currentDayType);

// The day type that option i (0..3) selects under the day rule: Werktag, Sa/So, and Feiertag
// and Spezial only where the rule has them (else Sa/So).
DayType DayTypeOfOption(int option, int16_t dayTypeCount);

}  // namespace quentaro
