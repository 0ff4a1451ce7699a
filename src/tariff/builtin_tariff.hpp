// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in German telephone tariff of 1995 and 1996.
#pragma once

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "tariff/tariff_tables.hpp"

namespace quentaro {

// Fills the tables with the built-in tariff in force on the date: its unit price, the five
// band names and the prices of zones 0 to 3; the day rule becomes 3 and ScriptCountry 0. The
// zone names are added only to an empty zone list, so a reload keeps the names of the first
// load. Throws FatalError for a moment that is no date.
void LoadBuiltinTariff(TariffTables& tables, ZoneList& zoneList, Money& kostenTakt, OleDate date);

}  // namespace quentaro
