// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the tariff display: one row per time band of the day, with its call cost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/day_type.hpp"
#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "core/rgb.hpp"
#include "settings/app_settings.hpp"
#include "tariff/tariff_tables.hpp"

namespace quentaro {

// Drawing units are twips from the top left of each picture.
inline constexpr int kTariffFirstRowTop = 50;
inline constexpr int kTariffNameLeft = 50;
inline constexpr int kTariffHoursColumn = 18;  // text column of the hours, in average character widths
inline constexpr int kTariffBarLeft = 2300;
inline constexpr int kTariffSecondsLeft = 4500;
inline constexpr int kTariffCostLeft = 500;
inline constexpr int kTariffDayTwips = 2800;  // 24 hours
inline constexpr int kTariffTwipsPerSecond = 15;
inline constexpr int kTariffRowGap = 50;

// The longest call the display prices; longer ones show no cost rather than a figure for
// a call that no tariff day describes.
inline constexpr int64_t kTariffMaxMinutes = 999999;

struct TariffRow {
    int16_t band = 0;
    int top = 0;            // Y of the row's texts and bar
    int height = 0;         // H: the band's duration at 2800 twips a day
    std::string bandName;   // at (50, top)
    std::string hoursText;  // "09:00 - 12:00" from text column 18
    bool current = false;   // the row of the current moment: red, else cyan
    Rgb color;
    int barWidth = 0;         // 15 twips per second of a charge unit, from x 2300
    int barHeight = 0;        // the row height less the gap
    std::string secondsText;  // "90 sec" at (4500, top)
    std::string costText;     // in the cost picture at (500, top); empty above kTariffMaxMinutes
};

struct TariffPicture {
    std::vector<TariffRow> rows;
    // The texts of the two data labels, set by the row of the current moment (last one wins).
    std::optional<std::string> telefonDaten;
    std::optional<std::string> onlineDaten;
};

struct TariffPictureInput {
    DayType dayType = DayType::Werktag;  // SelDayType
    int16_t zone = 0;
    std::string zoneText;     // the text of the chosen zone
    int64_t minutes = 0;      // the call length
    bool withOnline = false;  // "einschl. Online"
    OleDate now = 0;
};

// The minutes of the minutes field: after leading blanks its leading digits as a whole number,
// thousands separators between them skipped; 0 when the text does not begin with a digit.
// Saturates above kTariffMaxMinutes (any larger count is priced as "too long").
int64_t TariffMinutes(std::string_view text, const RegionalSettings& rs);

// DrawTariff: the rows from midnight through the last band of the day, priced with the delays
// at 0. Throws FatalError as the band lookup and the pricing do (a broken tariff script).
TariffPicture DrawTariff(const TariffTables& tables, const AppSettings& settings,
                         const TariffPictureInput& in);

// "ZET-Tarif : 14,93 DM, Stunde: 4,43 DM, Frei: 5": the online fees line shared by the tariff
// display and the estimator.
std::string OnlineFeesText(const AppSettings& settings);

}  // namespace quentaro
