// SPDX-License-Identifier: GPL-3.0-or-later
// The day type of a calendar date, and the date of Easter Sunday.
#pragma once

#include "core/day_type.hpp"
#include "core/ole_date.hpp"
#include "tariff/tariff_tables.hpp"

namespace quentaro {

// Easter Sunday (at 00:00) of a year, by Gauss's rule with the constants of 1900 to 2099, or the
// day that many days from it (OSTERN-2 is Good Friday).
OleDate EasterSunday(int year, int offsetDays = 0);
// Easter Sunday of the year of the date. Throws FatalError for a moment that is no date.
OleDate EasterSunday(OleDate dateInYear);

// The day type of the date (its time of day is ignored): the fixed German holiday calendar when
// ScriptCountry is 0, else the day rule DayTypeCount with the script's holidays and special days.
// Throws FatalError "Fehler in <ScriptFile> Reduziert/Feiertage" for a rule outside 0 to 4, and
// FatalError for a moment that is no date.
DayType ClassifyDay(const TariffTables& tables, OleDate date);

}  // namespace quentaro
