// SPDX-License-Identifier: GPL-3.0-or-later
// The program-wide tariff record and the zone list that the tariff loads fill.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/day_type.hpp"
#include "core/ole_date.hpp"

namespace quentaro {

inline constexpr int kMaxBands = 11;        // band indices 0..10
inline constexpr int kMaxZones = 11;        // zone indices 0..10
inline constexpr int kMaxColumns = 11;      // price columns 0..10
inline constexpr int kMaxRanges = 3;        // stored ranges per band and day group
inline constexpr int kDayGroups = 2;        // 0: Werktag and Spezial, 1: Sa/So and Feiertag
inline constexpr int kMaxSpecialDays = 21;  // holidays, and special days, each

// An inclusive range of whole minutes of the day (0 = 00:00 .. 1439 = 23:59).
struct MinuteRange {
    int16_t first = 0;
    int16_t last = 0;
    bool operator==(const MinuteRange&) const = default;
};

// The time ranges of one band: per day group up to three ranges; an unset range ends the list.
using BandRangeList = std::array<std::array<std::optional<MinuteRange>, kMaxRanges>, kDayGroups>;

struct TariffTables {
    std::array<std::string, kMaxBands> BandNames{};
    int16_t BandCount = 0;  // bands read from a script; 0 with the built-in tariff
    // Seconds of telephone time one charge unit buys, as [zone][price column].
    std::array<std::array<float, kMaxColumns>, kMaxZones> SecondsPerUnit{};
    // As [band][day group][range]; used by the script tariff only.
    std::array<BandRangeList, kMaxBands> BandTimes{};
    std::array<std::string, kMaxZones> ZoneNames{};
    int16_t ZoneCount = 0;
    std::array<OleDate, kMaxSpecialDays> Feiertage{};  // calendar dates at 00:00
    int16_t FeiertagCount = 0;
    std::array<OleDate, kMaxSpecialDays> Sondertage{};
    int16_t SondertagCount = 0;
    int SpecialDaysYear = 0;   // the year the script's two lists hold the dates of
    int16_t DayTypeCount = 0;  // the day rule 0..4; 3 with the built-in tariff

    // Copied in by the loader so that the lookups need no settings: 0 = the built-in tariff.
    int16_t ScriptCountry = 0;
    std::string ScriptFile;
};

// The entries of the clock window's zone list TZone, in zone order.
using ZoneList = std::vector<std::string>;

// Day group of the band times: 1 for Sa/So and Feiertag, 0 for Werktag and Spezial.
inline int DayGroup(DayType dayType) {
    return dayType == DayType::SaSo || dayType == DayType::Feiertag ? 1 : 0;
}

// Price column of a band: the band itself, or behind the ordinary columns for the day types
// above 1 (Spezial and Feiertag).
inline int PriceColumn(const TariffTables& tables, int16_t band, DayType dayType) {
    return band + (ToInt(dayType) > 1 ? tables.BandCount : 0);
}

// The name of a band; empty for an index outside the table.
std::string BandName(const TariffTables& tables, int16_t band);

// Seconds one charge unit buys in a band, on a day type, in a zone; 0 for a cell outside the
// table.
float UnitSeconds(const TariffTables& tables, int16_t band, DayType dayType, int16_t zone);

}  // namespace quentaro
