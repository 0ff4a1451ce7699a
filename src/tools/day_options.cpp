// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/day_options.hpp"

#include <cstdlib>

#include "core/translate.hpp"

namespace quentaro {

// Turns a day rule into the look of the four option buttons and translates between buttons and day
// types. Day types 2 and 3 sit on options 3 and 2, so the two mappings cross over.
DayOptionsLook DayOptionsFor(int16_t dayTypeCount) {
    DayOptionsLook look;
    switch (dayTypeCount) {
        case 0:
            look.frameEnabled = false;
            break;
        case 1:
            look.captions[1] = Tr("DayOptions", "Sonntag");
            break;
        case 3:
            look.captions[1] = Tr("DayOptions", "Sa/So/F");
            break;
        case 4:
            look.visible[2] = true;
            look.visible[3] = true;
            break;
        // Rule 2 and values outside 0 to 4 keep the default look: Werktag and Sa/So visible.
        default:
            break;
    }
    return look;
}

// The day rule plays no part here, so option 2 or 3 can result while its button is hidden;
// DayTypeOfOption then gives SaSo.
std::optional<int> PreselectedDayOption(int16_t currentDayType) {
    switch (std::abs(static_cast<int>(currentDayType))) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return 3;
        case 3:
            return 2;
        default:
            return std::nullopt;
    }
}

DayType DayTypeOfOption(int option, int16_t dayTypeCount) {
    switch (option) {
        case 0:
            return DayType::Werktag;
        case 2:
            return dayTypeCount == 4 ? DayType::Feiertag : DayType::SaSo;
        case 3:
            return dayTypeCount == 4 ? DayType::Spezial : DayType::SaSo;
        default:
            return DayType::SaSo;
    }
}

}  // namespace quentaro
