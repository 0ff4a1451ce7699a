// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/tariff_tables.hpp"

namespace quentaro {

// Lookups into the tariff tables that answer an index outside them with an empty name or 0.
std::string BandName(const TariffTables& tables, int16_t band) {
    if (band < 0 || band >= kMaxBands) {
        return {};
    }
    return tables.BandNames[band];
}

float UnitSeconds(const TariffTables& tables, int16_t band, DayType dayType, int16_t zone) {
    const int column = PriceColumn(tables, band, dayType);
    // Band needs its own test: -1 on Feiertag with BandCount 3 gives column 2.
    if (band < 0 || zone < 0 || zone >= kMaxZones || column < 0 || column >= kMaxColumns) {
        return 0.0f;
    }
    return tables.SecondsPerUnit[zone][column];
}

}  // namespace quentaro
