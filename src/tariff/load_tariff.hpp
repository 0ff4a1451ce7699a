// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the tariff of the program: the tariff script or the built-in tariff.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/ole_date.hpp"
#include "settings/app_settings.hpp"
#include "settings/profile_file.hpp"
#include "tariff/tariff_tables.hpp"

namespace quentaro {

// The extension of a country's tariff script, with at least two digits: 7 gives "07".
std::string ScriptExtension(int16_t countryCode);

// The tariff that the meter prices with, as chosen by its data folder.
struct ScriptChoice {
    std::string file;           // the script's name (QUENTARO.49); unchanged for the built-in tariff
    int16_t country = 0;        // 0 for the built-in tariff
    bool wantedMissing = false;  // the script asked for is not in the folder
};

// The script `file` of `country` when the folder holds it (in any letter case); else QUENTARO.49
// when the folder holds that; else the built-in tariff. A country of 0 asks for the built-in tariff.
ScriptChoice ChooseTariffScript(const std::filesystem::path& programDir, const std::string& file,
                                int16_t country);

// With ScriptCountry 0 the built-in tariff of the date, else the script (read by the caller from
// ScriptFile in the program directory; the date gives the year of its holidays). Sets the
// settings' KostenTakt to the tariff's own. A script tariff needs a script reader; a missing
// file is a reader without keys, which fails the country test.
void LoadTariff(TariffTables& tables, ZoneList& zoneList, AppSettings& settings, const ProfileReader* script,
                OleDate date);

// A script's holidays and special days are dates of one year: this resolves both lists of the
// loaded script tables for `year` from the script (read anew), and leaves every other value as it
// was loaded, so that a running meter prices on with the tables it started with. The fault text
// when the script no longer loads; the tables are then unchanged. Nothing to do for the built-in
// tariff, which finds its holidays for any date.
std::optional<std::string> ResolveSpecialDays(TariffTables& tables, const ProfileReader& script, int year);

}  // namespace quentaro
