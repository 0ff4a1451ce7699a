// Loading the tariff of the program: the tariff script or the built-in tariff.
#pragma once

#include "core/ole_date.hpp"
#include "settings/app_settings.hpp"
#include "settings/profile_file.hpp"
#include "tariff/tariff_tables.hpp"

namespace quentaro {

// With ScriptCountry 0 the built-in tariff of the date, else the script (read by the caller from
// ScriptFile in the program directory; the date gives the year of its holidays). Sets the
// settings' KostenTakt to the tariff's own. A script tariff needs a script reader; a missing
// file is a reader without keys, which fails the country test.
void LoadTariff(TariffTables& tables, ZoneList& zoneList, AppSettings& settings, const ProfileReader* script,
                OleDate date);

}  // namespace quentaro
