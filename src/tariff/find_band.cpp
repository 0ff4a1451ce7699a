// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/find_band.hpp"

#include <optional>

#include "core/fatal_error.hpp"
#include "core/translate.hpp"

namespace quentaro {

namespace {

// Finds the time band in force at a given second and the second at which that answer stops
// holding. The second is split into the start of its day and a minute of that day; the built-in
// rows or the script's ranges turn the minute into a band and an end minute, which is then placed
// back on the line of seconds. FindBand wraps the same lookup for date values, converting on the
// way in and out.
constexpr int64_t kDay = 86400;

int64_t FloorDiv(int64_t a, int64_t b) {
    // C++ division truncates toward zero, which would put seconds before day 0 into the wrong day.
    // For second -1 the quotient 0 is lowered to -1, so its day starts at -86400 and its minute is
    // 1439.
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

struct BandUntil {
    int16_t band;
    int endMinute;  // minute of the day at which the band ends
};

// The fixed rules of the German tariff; the rows are tested in this order, so 05:00 belongs to
// the morning row and 02:00..05:00 only to the minutes before it.
BandUntil BuiltinBand(int minute, bool werktag) {
    constexpr int h = 60;
    if (minute >= 9 * h && minute < 12 * h) {
        return werktag ? BandUntil{0, 12 * h} : BandUntil{2, 21 * h};
    }
    if (minute >= 12 * h && minute < 18 * h) {
        return werktag ? BandUntil{1, 18 * h} : BandUntil{2, 21 * h};
    }
    if (minute >= 18 * h && minute < 21 * h) {
        return {2, 21 * h};
    }
    if (minute >= 5 * h && minute < 9 * h) {
        return {2, 9 * h};
    }
    if (minute >= 21 * h || minute < 2 * h) {
        return {3, 2 * h};
    }
    return werktag ? BandUntil{4, 5 * h} : BandUntil{2, 5 * h};
}

BandUntil ScriptBand(const TariffTables& tables, int minute, DayType dayType) {
    const int group = DayGroup(dayType);
    const int bands = tables.BandCount < kMaxBands ? tables.BandCount : kMaxBands;
    // Where ranges overlap, the lowest band number wins. The stored last minute still belongs to
    // the band, so a range up to 23:59 (minute 1439) ends at minute 1440, the next midnight.
    for (int16_t band = 0; band < bands; ++band) {
        for (const auto& range : tables.BandTimes[band][group]) {
            if (!range) {
                break;
            }
            if (range->first <= minute && minute <= range->last) {
                return {band, range->last + 1};
            }
        }
    }
    throw FatalError(Arg(Tr("TariffScript", "Fehler in %1 Tarife"), {tables.ScriptFile}));
}

}  // namespace

BandLookupSeconds FindBandAtSecond(const TariffTables& tables, int64_t second, DayType dayType) {
    const int64_t dayStart = FloorDiv(second, kDay) * kDay;
    const int minute = static_cast<int>((second - dayStart) / 60);
    const BandUntil found = tables.ScriptCountry == 0 ? BuiltinBand(minute, dayType == DayType::Werktag)
                                                      : ScriptBand(tables, minute, dayType);
    int64_t end = dayStart + static_cast<int64_t>(found.endMinute) * 60;
    // Only the built-in night row can end before the second: at 22:00 its end, 02:00, has passed
    // today and moves to tomorrow, while at 01:00 it stays.
    if (end < second) {
        end += kDay;
    }
    return {found.band, end};
}

int64_t TariffSecond(OleDate moment) {
    const std::optional<int64_t> second = WholeSecondOf(moment);
    if (!second) {
        throw FatalError(Tr("TariffScript", "Ungültiger Zeitpunkt für die Tarifberechnung"));
    }
    return *second;
}

OleDate FromTariffSecond(int64_t second) {
    return FromWholeSecond(second);
}

BandLookup FindBand(const TariffTables& tables, OleDate moment, DayType dayType) {
    const BandLookupSeconds found = FindBandAtSecond(tables, TariffSecond(moment), dayType);
    return {found.band, FromTariffSecond(found.end)};
}

}  // namespace quentaro
