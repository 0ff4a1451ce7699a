// SPDX-License-Identifier: GPL-3.0-or-later
// The download cost estimate: transfer time from size and rate, priced by tariff and hourly rate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/day_type.hpp"
#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "settings/app_settings.hpp"
#include "tariff/tariff_tables.hpp"

namespace quentaro {

// The longest transfer the estimator prices. The day type holds for the whole transfer, so a
// figure for a transfer of weeks would describe no real call.
inline constexpr int64_t kEstimateMaxSeconds = 7 * 86400;

// The field whose text cannot be used; the estimate then has no figures and the focus goes there.
enum class EstimateField { None, FByte, DBeginn, BSek };

struct EstimateInput {
    std::string fileBytes;  // FByte
    std::string startTime;  // DBeginn
    std::string rate;       // BSek, bytes per second
    DayType dayType = DayType::Werktag;
    int16_t zone = 0;
    std::string zoneText;
    OleDate now = 0;
};

struct DownloadEstimate {
    EstimateField refused = EstimateField::None;
    std::string DKosten;  // online + telephone cost in "Currency"
    std::string ANote;    // the band in force at the start and its end
    std::string BNote;    // the online fees and the online cost
    // The comparison with the other generation of the built-in tariff ("Bis 31.12.95 : ..."),
    // shown for five seconds; only while the tariff change of 1996 is near.
    std::optional<std::string> VorNach;
    OleDate start = 0;
    int64_t seconds = 0;
    Money online;
    Money telephone;
};

// Estimate (the "Berechnung" button). A refused field, a rate of 0 or below, a start that is
// no time, or a transfer longer than kEstimateMaxSeconds give no figures: the texts then say
// what is wrong. Throws FatalError as the band lookup and the pricing do (a broken script).
DownloadEstimate Estimate(const TariffTables& tables, const AppSettings& settings, const EstimateInput& in);

// The transfer rate for [Tarife] Speed on closing: the whole number in the rate field, or
// nothing when the field holds no usable rate (the key then keeps its value).
std::optional<int32_t> SpeedToSave(std::string_view rateText, const RegionalSettings& rs);

}  // namespace quentaro
