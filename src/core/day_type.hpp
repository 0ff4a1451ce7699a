// SPDX-License-Identifier: GPL-3.0-or-later
// The shared small value types: day type and start mode.
#pragma once

#include <cstdint>
#include <string>

#include "core/translate.hpp"

namespace quentaro {

// Day type of the tariff: a signed 16-bit value as the files and the Parts of the tariff use it.
enum class DayType : int16_t {
    Werktag = 0,   // an ordinary day
    SaSo = -1,     // a reduced day
    Spezial = 2,   // a special day on a weekday (day rule 4)
    Feiertag = 3,  // a holiday, or a special day on a weekend (day rule 4)
};

inline int16_t ToInt(DayType t) {
    return static_cast<int16_t>(t);
}

// "Werktag, " for an ordinary day, "Feiertag, " for every other day type.
inline std::string DayTypeText(DayType t) {
    //: Starts a line such as "Werktag, City-Zone, Vormittagstarif bis 12:00 Uhr"; keep the comma and space
    return t == DayType::Werktag ? Tr("DayType", "Werktag, ") : Tr("DayType", "Feiertag, ");
}

enum class StartMode : int16_t {
    Manuell = 0,
    AutoAktiv = 1,
    AutoPassiv = 2,
};

}  // namespace quentaro
