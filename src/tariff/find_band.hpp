// SPDX-License-Identifier: GPL-3.0-or-later
// The time band in force at a moment on a day type, and the moment it ends.
#pragma once

#include <cstdint>

#include "core/day_type.hpp"
#include "core/ole_date.hpp"
#include "tariff/tariff_tables.hpp"

namespace quentaro {

struct BandLookup {
    int16_t band = 0;
    OleDate end = 0;  // the moment from which the band must be looked up anew; after the moment
};

// The band of the moment's minute (the moment is taken to the nearest second, the seconds
// dropped). The built-in rules decide when ScriptCountry is 0, else the script's band times.
// Throws FatalError "Fehler in <ScriptFile> Tarife" when no script band covers the minute, and
// FatalError for a moment that is no date.
BandLookup FindBand(const TariffTables& tables, OleDate moment, DayType dayType);

// The same lookup on a line of whole seconds (days since 30 December 1899 times 86400 plus the
// second of the day), on which the interval walk counts without converting dates.
struct BandLookupSeconds {
    int16_t band = 0;
    int64_t end = 0;
};
BandLookupSeconds FindBandAtSecond(const TariffTables& tables, int64_t second, DayType dayType);

// A moment on that line, taken to the nearest whole second. Throws FatalError for NaN,
// infinities and moments outside the years 100 to 9999.
int64_t TariffSecond(OleDate moment);
OleDate FromTariffSecond(int64_t second);

}  // namespace quentaro
