// SPDX-License-Identifier: GPL-3.0-or-later
// The minutes of the day that no band of a script tariff covers.
#pragma once

#include <string>
#include <vector>

#include "tariff/tariff_tables.hpp"

namespace quentaro {

struct UncoveredRange {
    int group = 0;  // day group: 0 Werktag and Spezial, 1 Sa/So and Feiertag
    MinuteRange minutes;
};

// The gaps of both day groups, in order; empty when every minute has a band (always so for
// the built-in tariff). The band lookup of such a minute ends the program, so a script is best
// checked before it is used.
std::vector<UncoveredRange> UncoveredMinutes(const TariffTables& tables);

// One line per gap: "Ohne Tarif: 04:00–04:59 an Werktagen" (with day rule 4 "an Werktagen und
// Spezialtagen"; the other group "an Sa/So- und Feiertagen"), joined by line breaks.
std::string UncoveredMinutesText(const std::vector<UncoveredRange>& gaps, int16_t dayTypeCount);

}  // namespace quentaro
