// SPDX-License-Identifier: GPL-3.0-or-later
// Small script tariffs built in memory for the band lookup and cost tests.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "tariff/tariff_script.hpp"
#include "tariff/tariff_tables.hpp"

namespace quentaro::test {

// Bands given as (name, value in the script's form); one zone whose prices are `price`.
inline TariffTables ScriptTables(std::initializer_list<std::pair<const char*, const char*>> bands,
                                 float price = 60.0f, int16_t dayRule = 3) {
    TariffTables t;
    t.ScriptCountry = 41;
    t.ScriptFile = "QUENTARO.41";
    t.DayTypeCount = dayRule;
    for (const auto& [name, value] : bands) {
        t.BandNames[t.BandCount] = name;
        t.BandTimes[t.BandCount] = ParseBandValue(value).value();
        ++t.BandCount;
    }
    t.ZoneCount = 1;
    t.ZoneNames[0] = "Zone";
    for (float& cell : t.SecondsPerUnit[0]) {
        cell = price;
    }
    return t;
}

}  // namespace quentaro::test
